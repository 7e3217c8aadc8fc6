#include "base/numcompare.h"

#include "base/strings.h"

#include <string>

bool ZahlenVergleich(std::uint8_t vor, std::uint8_t nach, char op, double x, double y) {
    std::string mask(vor, '@');
    if (nach > 0) {
        mask += ',';
        mask.append(nach, '@');
    }
    const std::string a = ToStrings::__Form(mask, x);
    const std::string b = ToStrings::__Form(mask, y);
    switch (op) {
    case '!': return a != b;
    case '<': return a < b;
    case '=': return a == b;
    case '>': return a > b;
    default: return false;
    }
}
