// Callsign parsing shared by all parts of the program. A call may carry portable parts
// separated by "/" (EA8/DL1XXX, DL1XXX/P, W1XX/4, JW5XX/B); the program needs the base
// call (duplicate checks, searches, keys, the call book) and the part that decides the
// DXCC entity (the prefix lookup). Also: the WPX prefix of a call, the value of a call's
// suffix rule, the calls whose portable part forms a special DXCC entity, and the ADIF
// entity table (adif.cpp). One process-wide instance: Prefixe().
#pragma once

#include "reference/prefixrecord.h"
#include "store/setuprecords.h" // TCallSuffix: one suffix rule as the settings records store it

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ToPrefix {
public:
    ToPrefix();

    // Back to the state after creation: default suffix rules, menu allowed, empty
    // German entity records and text cache.
    void reset();

    // Suffix rules 1..18; other numbers: set does nothing, get gives rule 18.
    void setCallSuffix(int i, const TCallSuffix& cs);
    TCallSuffix getCallSuffix(int i) const;
    void resetCallSuffix();

    // The base call (Haupt true) or the part that decides the DXCC (Haupt false).
    std::string GetCallK99_(const std::string& c, bool Haupt) const;
    std::string CallAusCall(const std::string& s) const { return GetCallK99_(s, true); }
    std::string PrefAusCall(const std::string& s) const { return GetCallK99_(s, false); }
    bool CallhatPrefix(const std::string& s) const;
    // The value D of the suffix rule that matched while taking the call apart; 255 when
    // none matched.
    std::uint8_t GetCallSuffixNoStat(const std::string& c) const;

    // Whether call c1 with portable part c2 forms a special DXCC entity (JW/B, FR/G,
    // 3D2/C, GM/SH ...); Laenge = leading characters of c1 that form the entity prefix.
    static bool SpecialCall(const std::string& c1, const std::string& c2, std::uint8_t& Laenge);
    // The WPX-style prefix of a call (DL10XXX: DL10, or DL1 when not wpxkonform).
    static std::string HolePrefixAusCall(const std::string& Call, bool wpxkonform);
    // The older splitter.
    static std::string GetCallK98(const std::string& c, bool Haupt);

    // ADIF entity table (adif.cpp).
    static int DXCC2ADIFNr(const std::string& dxcc);
    static std::string ADIFNr2DXCC(const std::string& Nr);
    static std::string ADIFNrInt2DXCC(int b);
    static bool HatStateCounty(const std::string& DXCC);

    // The key QSL cards are sorted to bureaus by (qslbureau.cpp): the QSL manager's
    // entity when the manager is found, else adxcc; for sorting, the key in 6 places
    // followed by the manager, or for "K" without manager "W" and the call's first
    // digit, or the base call (8 places).
    std::string GetQSLBureau(const std::string& acall, const std::string& aqslvia, const std::string& adxcc,
                             bool FuerSortierung);
    // The entity list of the choosers: DXCC codes (dxcc_wae) or WAE codes; haupt/mitDel
    // choose main entries only or every entity with deleted ones; each line optionally
    // with ";" country and ";" deletion mark. The plain main list is kept after its
    // first build.
    void getPrefixListe(std::vector<std::string>& ts, bool haupt, bool mitDel, bool dxcc_wae, bool mitLand,
                        bool mitDelKennung);
    // Marks the entry "FK/C" of the main table as the main entry of its entity.
    void KorrekturPrefixDateiVO();

    // Whether the DXCC lookup may show its choice dialog.
    bool GlobPrefixMenue = true;
    // The German entities, filled by the prefix lookup's cache.
    TPrefix PrefixDL{};
    TPrefix PrefixDLDM{};
    TPrefix PrefixDMY2{};
    // Lines "DXCC code;ADIF number;country" answered by the prefix table's text caches;
    // it only grows during the run.
    std::set<std::string> TSAdifCache;

private:
    struct Teile {
        std::string haupt;
        std::string pref;
        std::uint8_t suffix = 255;
    };
    Teile zerlege(const std::string& c) const;
    bool suffixRegel(std::string_view teil, std::uint8_t& wert) const;

    std::array<TCallSuffix, 18> CallSuffixe_{};
    std::optional<std::vector<std::string>> PrefixListe;
};

// The process-wide callsign object.
ToPrefix& Prefixe();
