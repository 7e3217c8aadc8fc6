#include "contest/clubcalls.h"

#include "base/strings.h"
#include "platform/cp1252.h"

#include <string_view>
#include <utility>

extern const char* const kClubCallsData;

namespace {

// A dozen lists at most: a walk that compares the kind first is the quickest lookup, and
// the points rules look a list up for every QSO.
struct Liste {
    char typ;
    std::string zweck;
    std::vector<std::string> calls;
};
using Listen = std::vector<Liste>;

Liste* finde(Listen& l, char typ, std::string_view zweck) {
    for (Liste& e : l)
        if (e.typ == typ && e.zweck == zweck) return &e;
    return nullptr;
}

Listen lies(std::string_view text, int& anzahl) {
    Listen l;
    anzahl = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string_view::npos) ende = text.size();
        std::string zeile = ToStrings::trim(text.substr(pos, ende - pos));
        pos = ende + 1;
        if (zeile.empty() || zeile[0] == '#') continue;
        const std::size_t a = zeile.find(';');
        const std::size_t b = a == std::string::npos ? std::string::npos : zeile.find(';', a + 1);
        if (a != 1 || b == std::string::npos) continue; // no kind character, purpose and call
        const std::string zweck = ToStrings::trim(zeile.substr(a + 1, b - a - 1));
        const std::string call = ToStrings::trim(zeile.substr(b + 1));
        if (zweck.empty() || call.empty()) continue;
        Liste* e = finde(l, zeile[0], zweck);
        if (!e) e = &l.emplace_back(Liste{zeile[0], zweck, {}});
        e->calls.push_back(call);
        ++anzahl;
    }
    return l;
}

Listen& listen() {
    static Listen l = [] {
        int n = 0;
        return lies(zv::cp1252::fromUtf8(kClubCallsData), n);
    }();
    return l;
}

} // namespace

const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck) {
    static const std::vector<std::string> keine;
    const Liste* e = finde(listen(), typ, zweck);
    return e ? e->calls : keine;
}

int InstalliereClubCalls(std::string_view text) {
    int n = 0;
    listen() = lies(text, n);
    return n;
}

void InstalliereProgrammClubCalls() {
    int n = 0;
    listen() = lies(zv::cp1252::fromUtf8(kClubCallsData), n);
}
