#include "contest/clubcalls.h"

namespace {

// One entry per kind and purpose. Each list is empty until the organisers' rules name
// the calls; the comment says what they have to supply.
const std::vector<TClubCallListe>& tabelle() {
    static const std::vector<TClubCallListe> t = {
        // All kinds ('*'): the built-in special-station call that always counts as a club
        // station (IstClubStation).
        {'*', "Sonderstation", {}},
        // Kind 'R' (Rheinland-Pfalz evenings): up to ten club stations of the region that
        // count as call multipliers.
        {'R', "CallMulti", {}},
        // Kind 'L' (Kurzcontest Ruhrgebiet): five club stations of the organisers worth
        // 10 points per QSO.
        {'L', "Bonus", {}},
        // DTC-Contest: the two club stations of the organisers that count as call
        // multipliers (slots 1 and 2 of the call-multiplier list).
        {'D', "CallMulti", {}},
        // Schwaben-Contest: the two club calls of the organiser that raise a points QSO to 10.
        {'Q', "Klubstation", {}},
        // SAAR-Contest: the four special calls of the organiser that score 3 on a points DOK.
        {'d', "Sonderstation", {}},
        // WNQAC and WNC: the one club call of the organiser (6 points in WNQAC, 10 in WNC).
        {'2', "Klubstation", {}},
        // VFDB-Contest: the ten club and special calls of the organiser that score 10.
        {'Y', "10 Punkte", {}},
        // VFDB-Contest: the two further calls of the organiser that score 5.
        {'Y', "5 Punkte", {}},
        // VFDB-Aktivitätstage: the nine club calls of the organiser that score 2.
        {'o', "2 Punkte", {}},
        // DLPX-Contest: the nine club calls of the organiser that count as call multipliers.
        {'!', "Callmulti", {}},
        // Deutscher Telegraphie-Contest: the eight club calls of the organisers that score 2.
        {'A', "2 Punkte", {}},
        // Rheinland-Pfalz - Aktivitätswoche: the nine club and event calls of the region
        // that count as call multipliers.
        {'h', "Callmulti", {}},
        // QCWA-Party: the three club-station calls of the organiser (call multipliers and 10 points).
        {'k', "Clubstation", {}},
    };
    return t;
}

} // namespace

const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck) {
    static const std::vector<std::string> keine;
    for (const TClubCallListe& l : tabelle())
        if (l.typ == typ && zweck == l.zweck) return l.calls;
    return keine;
}
