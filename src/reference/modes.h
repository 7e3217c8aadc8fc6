// The mode table: the 13 operating modes, stored everywhere else as a one-character
// mode code 'a'..'m'. Parses the many ways a mode is written (ADIF texts, emission
// designators, digital sub-modes, the user's own names and alias lists) into a code,
// gives a code's group, Cabrillo text and display text, sorts a mode into the award
// classes, and keeps the user's mode names and alias lists for the settings load and
// save. One process-wide instance: Modi().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum enumModeGruppe : std::uint8_t {
    eModeGruppeCW,
    eModeGruppeFM,
    eModeGruppePhone,
    eModeGruppeDigi,
    eModeGruppeSonst,
    eModeGruppeNotDef
};

enum enumDXAwMode : std::uint8_t {
    eDXAWModeCW,
    eDXAWModePhone,
    eDXAWModeMixed,
    eDXAWModeAndere,
    eDXAwModeKeiner,
    eDXawModeDigital
};

// One mode (in memory only).
struct VO3Mode {
    char code = ' ';
    std::string Name;
    enumModeGruppe Gruppe = eModeGruppeNotDef;
    std::string CabName;                 // Cabrillo mode text, may be empty
    std::array<std::string, 30> wNamen;  // built-in alternative names
    std::uint8_t Gruppe_ = 0;            // 1 CW, 2 SSB/AM, 3 FM, 4 RTTY/AMTOR, 5 other, 0 rest
};

using TarrVO3Mode = std::array<VO3Mode, 13>;  // entry k-1 holds mode index k

class ToModi {
public:
    ToModi();

    // Back to the state after creation (default names, empty lists, built-in table).
    void reset();

    void setModeRTTY(const std::string& s);
    void setModeAMTOR(const std::string& s);
    void setModePactor(const std::string& s);
    void setModeSSTV(const std::string& s);
    void setModeATV(const std::string& s);
    void setModeFAX(const std::string& s);
    const std::string& getModeRTTY() const { return sModeRTTY_; }
    const std::string& getModeAMTOR() const { return sModeAMTOR_; }
    const std::string& getModePactor() const { return sModePactor_; }
    const std::string& getModeSSTV() const { return sModeSSTV_; }
    const std::string& getModeATV() const { return sModeATV_; }
    const std::string& getModeFAX() const { return sModeFAX_; }

    // Mode code of a mode text; blank when none applies.
    char GetModeCode(const std::string& Mode) const;
    static char GetModeCodeK98(const std::string& mode);
    enumModeGruppe GetModeGruppe(char c) const;
    void SetModeGruppe(char c, enumModeGruppe e);
    std::string GetModeCode2Cab(char c) const;
    std::string GetModeCode2string(char mode, const std::string& sfreq = {}) const;
    enumDXAwMode GetModeCodeAward(const std::string& mode, bool DXCC_DLD) const;
    static char DXAwMode2Char(enumDXAwMode e);
    static enumDXAwMode Char2DXAwMode(char c);
    static char GetMaxModeCode() { return 'm'; }
    static int ModeCode2Index(char mc);
    static char Index2ModeCode(int i);

    // The user's alias list of mode code 'a' + i (i = 0..12).
    static int AnzModiZus() { return 13; }
    std::string GetModiZus(int i) const;
    void ClearModiZus();
    void AddModiZus(const std::string& s, int i);

    // The table of extra mode names kept by ModeHinzufuegen (slots 0..19).
    static int AnzModiZusTab() { return 20; }
    std::string GetModiZusTab(int i) const;
    void ClearModiZusTab();
    void AddModiZusTab(const std::string& s);

    // Single mode names kept for the settings, without duplicates.
    int AnzEinzelModi() const { return static_cast<int>(tsEinzelModi_.size()); }
    std::string GetEinzelModi(int i) const;
    void ClearEinzelModi() { tsEinzelModi_.clear(); }
    void AddEinzelModi(const std::string& s);

    // Whether mode text m2 is a form of mode m1.
    bool InMode(const std::string& m1, const std::string& m2) const;
    void ModeHinzufuegen(const std::string& NeuerMode, const std::string& Gruppe);
    // "FT8" or "FT4" for a frequency text (MHz) on one of their calling frequencies.
    static std::string SpecialFreq2Modestring(const std::string& sfreq);

    const TarrVO3Mode& arrModi() const { return arrModi_; }

private:
    char modeCodeUncached(const std::string& Mode) const;
    void changed() {
        if (++generation_ == 0) {  // wrapped: no old slot may look current
            cache_.clear();
            generation_ = 1;
        }
    }

    std::string sModeRTTY_, sModeAMTOR_, sModePactor_, sModeSSTV_, sModeATV_, sModeFAX_;
    std::vector<std::string> tsEinzelModi_;
    std::array<std::string, 13> arrModiZus_;
    std::array<std::string, 13> zusUpper_;  // arrModiZus_ upper-cased, for GetModeCode
    TarrVO3Mode arrModi_;
    std::array<std::string, 20> arrModiZusTab_;
    // Answers of GetModeCode by mode text, one slot per hash value; a slot of an older
    // generation (before a list or name changed) counts as empty.
    struct CacheSlot {
        std::string text;
        std::uint32_t generation = 0;
        char code = ' ';
    };
    mutable std::vector<CacheSlot> cache_;
    std::uint32_t generation_ = 1;
};

// The process-wide mode table.
ToModi& Modi();
