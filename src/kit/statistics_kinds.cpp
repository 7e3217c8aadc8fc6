/*
 * Answers the code letter of a statistic kind and picks one kind out of a set, both from fixed
 * tables.
 */
#include "kit/statistics_kinds.h"

using S = enumStatTyp;

ToStatistiken& ToStatistiken::Instance() {
    static ToStatistiken objekt;
    return objekt;
}

char ToStatistiken::GetStatChar(enumStatTyp was) {
    // Indexed by the numeric value of enumStatTyp, so both orders must stay in step: stLoc6 is 7
    // and yields 'K'.
    static const char kBuchstaben[] = {'X', 'O', 'Y', 'S', 'I', 'G', 'M', 'K', 'W', 'E', 'C', 'Z', 'L', 'U', 'A',
                                       'B', 'D', 'F', 'H', 'J', 0,   0,   0,   0,   '7', '8', '9', '1', '2', 0};
    const auto i = static_cast<std::size_t>(was);
    return i < sizeof kBuchstaben ? kBuchstaben[i] : 0;
}

enumStatTyp ToStatistiken::GetStatTypFromSet(const enumsetStatTyp& was) {
    static const S kReihe[] = {S::stDXCC,  S::stDOK,   S::stLoc6,  S::stLog1,   S::stLog2,  S::stCont,   S::stLog3,
                               S::stWAE,   S::stLog4,  S::stLoc2,  S::stLog5,   S::stIOTA,  S::stLog6,   S::stLog7,
                               S::stLog8,  S::stLog9,  S::stLog10, S::stLDK,    S::stLoc4,  S::stState,  S::stITU,
                               S::stCQ,    S::stCounty, S::stSpecial, S::stCall};
    // Table order decides, not enum order: stCounty with stLog1 yields stLog1. Kinds absent from
    // the table, such as stUebersicht, end at stDXCC.
    for (S s : kReihe)
        if (was.has(s)) return s;
    return S::stDXCC;
}
