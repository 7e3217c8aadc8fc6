/*
 * Writes both numbers through one mask built from vor and nach, then compares the two texts byte
 * by byte.
 */
#include "base/numcompare.h"

#include "base/strings.h"

std::string ZahlenVergleichsText(std::uint8_t vor, std::uint8_t nach, double x) {
    std::string mask(vor, '@');
    // Without decimals the separator goes too: vor 3, nach 0 gives "@@@".
    if (nach > 0) {
        mask += ',';
        mask.append(nach, '@');
    }
    return ToStrings::__Form(mask, x);
}

bool ZahlenVergleich(std::uint8_t vor, std::uint8_t nach, char op, double x, double y) {
    const std::string a = ZahlenVergleichsText(vor, nach, x);
    const std::string b = ZahlenVergleichsText(vor, nach, y);
    switch (op) {
    case '!': return a != b;
    case '<': return a < b;
    case '=': return a == b;
    case '>': return a > b;
    default: return false;
    }
}
