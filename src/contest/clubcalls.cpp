#include "contest/clubcalls.h"

namespace {

// One entry per kind and purpose. Each list is empty until the organisers' rules name
// the calls; the comment says what they have to supply.
const std::vector<TClubCallListe>& tabelle() {
    static const std::vector<TClubCallListe> t = {
        // DTC-Contest: the two club stations of the organisers that count as call
        // multipliers (slots 1 and 2 of the call-multiplier list).
        {'D', "CallMulti", {}},
        // Schwaben-Contest: the two club calls of the organiser that raise a points QSO to 10.
        {'Q', "Klubstation", {}},
        // SAAR-Contest: the four special calls of the organiser that score 3 on a points DOK.
        {'d', "Sonderstation", {}},
        // WNQAC and WNC: the one club call of the organiser (6 points in WNQAC, 10 in WNC).
        {'2', "Klubstation", {}},
    };
    return t;
}

} // namespace

const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck) {
    static const std::vector<std::string> leer;
    for (const TClubCallListe& e : tabelle())
        if (e.typ == typ && zweck == e.zweck) return e.calls;
    return leer;
}
