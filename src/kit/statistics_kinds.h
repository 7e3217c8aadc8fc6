// The statistic kinds and their code letters, with the process-wide object
// ToStatistiken that answers them.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

enum class enumStatTyp : std::uint8_t {
    stDXCC, stDOK, stCounty, stState, stIOTA, stLoc2, stLoc4, stLoc6, stCQ, stWAE, stCont, stSpecial, stLDK,
    stITU, stLog1, stLog2, stLog3, stLog4, stLog5, stLog6, stListLang, stListKurz, stUebersicht, stEuropa, stLog7,
    stLog8, stLog9, stLog10, stCall, stNone
};

// A set of statistic kinds.
class enumsetStatTyp {
public:
    enumsetStatTyp() = default;
    enumsetStatTyp(std::initializer_list<enumStatTyp> l) {
        for (enumStatTyp e : l) bits_.set(static_cast<std::size_t>(e));
    }
    bool has(enumStatTyp e) const { return bits_.test(static_cast<std::size_t>(e)); }

private:
    std::bitset<30> bits_;
};

class ToStatistiken {
public:
    static ToStatistiken& Instance();
    bool GlobReportStop = false;
    // The code letter of a kind (character 0 for kinds without one).
    static char GetStatChar(enumStatTyp was);
    // The first kind of the set in the fixed order, stDXCC when none of them is in it.
    static enumStatTyp GetStatTypFromSet(const enumsetStatTyp& was);
    static char GetStatChar(const enumsetStatTyp& was) { return GetStatChar(GetStatTypFromSet(was)); }
    static std::string GetStatString(const enumsetStatTyp&, std::uint8_t) { return {}; }
};
