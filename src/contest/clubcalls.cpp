#include "contest/clubcalls.h"

namespace {

// Every list the catalogue knows. Each is empty until the organisers' rules give its
// calls; the comment names what they must supply.
const std::vector<TClubCallListe>& listen() {
    static const std::vector<TClubCallListe> l = {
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
    return l;
}

} // namespace

const std::vector<std::string>& ClubCalls(char typ, std::string_view zweck) {
    static const std::vector<std::string> leer;
    for (const TClubCallListe& l : listen())
        if (l.typ == typ && zweck == l.zweck) return l.calls;
    return leer;
}
