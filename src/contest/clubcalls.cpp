#include "contest/clubcalls.h"

#include "base/filebase.h"
#include "base/strings.h"
#include "platform/cp1252.h"

#include <algorithm>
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

// The lists the rules read: kind, purpose, the places the rule has for the calls, and
// whether the calls are the kind's call multipliers.
struct TZweck {
    char typ;
    std::string_view zweck;
    std::size_t plaetze;
    bool callMulti;
};
constexpr TZweck kZwecke[] = {
    {'*', "Sonderstation", 1, false}, {'R', "CallMulti", 10, true},  {'L', "Bonus", 5, false},
    {'D', "CallMulti", 2, true},      {'Q', "Klubstation", 2, false}, {'d', "Sonderstation", 4, false},
    {'2', "Klubstation", 1, false},   {'Y', "10 Punkte", 10, false},  {'Y', "5 Punkte", 2, false},
    {'o', "2 Punkte", 9, false},      {'!', "Callmulti", 9, true},   {'A', "2 Punkte", 8, false},
    {'h', "Callmulti", 9, true},      {'k', "Clubstation", 3, true},
};

const TZweck* findeZweck(char typ, std::string_view zweck) {
    for (const TZweck& z : kZwecke)
        if (z.typ == typ && z.zweck == zweck) return &z;
    return nullptr;
}

// The longest call a line may hold (a call as the log's call field takes it).
constexpr std::size_t kCallMax = 12;

bool callZeichen(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// The lists of the text; the numbers of the lines passed over go to fehler when given.
Listen lies(std::string_view text, int& anzahl, std::vector<int>* fehler = nullptr) {
    Listen l;
    anzahl = 0;
    std::size_t pos = 0;
    for (int nummer = 1; pos <= text.size(); ++nummer) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string_view::npos) ende = text.size();
        std::string zeile = ToStrings::trim(text.substr(pos, ende - pos));
        pos = ende + 1;
        if (zeile.empty() || zeile[0] == '#') continue;
        const std::size_t a = zeile.find(';');
        const std::size_t b = a == std::string::npos ? std::string::npos : zeile.find(';', a + 1);
        const std::string zweck = b == std::string::npos ? std::string() : ToStrings::trim(zeile.substr(a + 1, b - a - 1));
        std::string call = b == std::string::npos ? std::string() : ToStrings::trim(zeile.substr(b + 1));
        call = ToStrings::AnsiUpperCase(call);
        const TZweck* z = a == 1 ? findeZweck(zeile[0], zweck) : nullptr;
        Liste* e = z ? finde(l, z->typ, zweck) : nullptr;
        const bool gut = z != nullptr && !call.empty() && call.size() <= kCallMax &&
                         std::all_of(call.begin(), call.end(), callZeichen) &&
                         (e == nullptr || (e->calls.size() < z->plaetze &&
                                           std::find(e->calls.begin(), e->calls.end(), call) == e->calls.end()));
        if (!gut) {
            if (fehler) fehler->push_back(nummer);
            continue;
        }
        if (!e) e = &l.emplace_back(Liste{z->typ, zweck, {}});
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

bool CallMultiAusClubCalls(char typ) {
    return std::any_of(std::begin(kZwecke), std::end(kZwecke),
                       [typ](const TZweck& z) { return z.typ == typ && z.callMulti; });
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

TClubCallDatei LadeClubCallDatei(const std::string& pfad) {
    TClubCallDatei r;
    std::vector<std::string> zeilen;
    if (!TFileBaseSS::fileexists(pfad) || !ToStrings::LoadIntoStringsReadOnly(pfad, zeilen)) return r;
    std::string text;
    for (const std::string& z : zeilen) text.append(z).push_back('\n');
    int n = 0;
    listen() = lies(text, n, &r.fehlerZeilen);
    r.gelesen = true;
    return r;
}
