#include "contest/clubcalls.h"

namespace {

const std::vector<TClubCallListe>& tabelle() {
    static const std::vector<TClubCallListe> t = {
        // Kind 'R' (Rheinland-Pfalz evenings): up to ten club stations of the region that
        // count as call multipliers; the organisers must name them.
        {'R', "CallMulti", {}},
        // Kind 'L' (Kurzcontest Ruhrgebiet): five club stations of the organisers worth
        // 10 points per QSO; the organisers must name them.
        {'L', "Bonus", {}},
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
