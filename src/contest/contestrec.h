// The rules record of one contest (TContestRec): captions and edition data, allowed modes
// and bands, time windows, participation categories, what the exchange holds, the
// duplicate rule, the multipliers and how they count, the allowed and point-giving
// lists, the outputs offered and the Cabrillo header values. It lives in memory only and
// is rebuilt by TContestFkt::InitContestRec from the contest kind, the logbook header and
// the own station data: first the frame (ContestRecRahmen), then the block of the kind
// (catalogue.h).
//
// Arrays of the record are counted from 1 as the rules count them (TArray1); texts are
// Windows-1252 std::strings.
//
// Value-kind codes (exchange fields ZweitRSTr .. ViertRSTs and members of MultiSet):
//   1 prefix, 2 DXCC (multiplier), 3 with 2: DL counts too, 4 DOK, 5 locator,
//   6 locator with live distance and beam, 7 serial number over the log, 8 area,
//   9 with 2: only EU counts, 10 call multiplier, 11 serial number within the mode,
//   12 US state, 13 serial number within the band, 14 WAE, 15 postcode, 16 member number,
//   17 LDK, 18 district, 19 club exchange, 20 name, 21 with 18: long district values,
//   22 prefix of German calls, 99 free field.
// Callbegrenzung (duplicate rule) and its answers: duplicaterules.h.
// MultiPro: 0 once per band, 1 once per contest, 2 once per band and mode, other values pool like 1.
// Drucken members: 1 E-Log cover sheet, 2 E-Log QSO list, 3 STF file, 4 ADIF export,
//   5 paper cover sheet, 6 paper QSO list, 7 paper band list, 8 paper multiplier check list,
//   9 Cabrillo file, 10 E-Log band list, 12 E-Log multiplier check list, 13 EDI file.
#pragma once

#include "base/zvstring.h"
#include "contest/contestrecords.h"

#include <array>
#include <bitset>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// A fixed array addressed from 1 to N, as the rules number their slots.
template <class T, std::size_t N>
struct TArray1 {
    std::array<T, N> werte{};

    static constexpr std::size_t size() { return N; }
    T& operator[](std::size_t i) {
        assert(i >= 1 && i <= N);
        return werte[i - 1];
    }
    const T& operator[](std::size_t i) const {
        assert(i >= 1 && i <= N);
        return werte[i - 1];
    }
    auto begin() { return werte.begin(); }
    auto end() { return werte.end(); }
    auto begin() const { return werte.begin(); }
    auto end() const { return werte.end(); }
    void leeren() { werte.fill(T{}); }
    friend bool operator==(const TArray1&, const TArray1&) = default;
};

// A set of 0..255 (MultiSet, Drucken, DruckEmpfohlen).
using TMenge256 = std::bitset<256>;
TMenge256 Menge(std::initializer_list<int> glieder);

using TBandArray = TArray1<char, 100>;       // band codes; '\0' = no band in this slot
using TDOKArray = TArray1<std::string, 100>; // empty entries never match
using TDistriktArray = TArray1<char, 26>;    // district letters; '\0' never matches

// One time window: dates "dd.mm.yyyy", times "hh:mm:ss", bands by code.
struct TBandBisZeit {
    std::string Datumvon, Datumbis, zeitvon, zeitbis;
    TArray1<char, 10> band;
    friend bool operator==(const TBandBisZeit&, const TBandBisZeit&) = default;
};

// One participation category: as listed, the time window its choice copies into the
// header (0 = none), and its short name for the outputs.
struct TKategorie {
    std::string s;
    std::uint8_t BandBisZeitRef = 0;
    std::string sdatei;
    friend bool operator==(const TKategorie&, const TKategorie&) = default;
};

struct TContestRec {
    bool SWLMode = false;                 // listener logging (second call field)
    TArray1<std::string, 100> ModeArray;  // allowed modes in display order
    TBandArray BandArray;                 // allowed bands; the slot is the tally index
    TMenge256 MultiSet;                   // multiplier kinds that count; empty = none
    TArray1<TBandBisZeit, 10> BandBisZeit;
    std::int32_t Hilfeindex = 0;          // help context number
    std::string cMultiName;               // caption of multiplier column 1; empty = no column
    std::string cmulti2name;
    std::string cmulti3name;
    std::string copyrightcaption;         // footer: Progname and the notice of rights
    std::int32_t ZweitRSTr = 0;           // value kinds of received fields 2..4 (0 = none)
    std::int32_t DrittRSTr = 0;
    std::int32_t ViertRSTr = 0;
    std::int32_t ZweitRSTs = 0;           // value kinds of sent fields 2..4
    std::int32_t DrittRSTs = 0;
    std::int32_t ViertRSTs = 0;
    zvstring255 sZweitRSTs;               // default texts of sent fields 2..4
    zvstring255 sDrittRSTs;
    zvstring255 sViertRSTs;
    std::uint8_t Callbegrenzung = 0;      // duplicate rule
    TDOKArray DOKErlaubtArray;            // when entry 1 is set: the DOKs allowed
    TDistriktArray DistriktErlaubtArray;  // districts that pass the DOK check too
    TDOKArray CallMultiErlaubtArray;      // calls that count as call multipliers
    TDOKArray DOKMultiErlaubtArray;       // DOKs that count as DOK multipliers
    TDistriktArray DistriktMultiErlaubtArray;
    TDOKArray DOKPunkteArray;             // DOKs that earn extra points
    TDistriktArray DistriktPunkteArray;   // districts that earn extra points
    std::string Druckcaption;             // contest name on captions and outputs
    std::string Progname;                 // edition name of the rules
    std::string imgtitelcaption;          // edition title
    TArray1<TKategorie, 20> Kategorien;   // header Teilnahmeart is the row (0 = none)
    std::string DatumVon;                 // "dd.mm.yyyy"
    std::string Datumbis;
    std::string zeitvon;                  // "hh:mm:ss"
    std::string zeitbis;
    std::int32_t UTCVersatz = 0;          // whole hours to add to the local clock to get UTC
    std::string DOKMultiNichtErlaubt;     // one DOK that never counts as multiplier
    bool SchalterAuswertungSichtbar = false;
    std::uint8_t MultiPro = 0;
    std::uint8_t MultiProAbweichendMulti4 = 0; // 4 = no deviation for member numbers
    TMenge256 Drucken;                    // outputs the print menu offers
    TMenge256 DruckEmpfohlen;
    bool nMultiMal = false;               // score = points
    bool AlleSDOKalsMulti = false;
    bool MultiMalPunkteProBand = false;
    std::string KennwortInRSTrMulti;
    std::string KennwortInRSTrPunkte;
    bool ZeitBandAuto = false;
    std::string RST2caption;              // replaces the value kind's caption when set
    std::string RST3caption;
    std::string RST4caption;
    std::string CabrilloBand;
    std::string CabrilloMode;
    std::string CabrilloTransmitter;
    std::string CabrilloName;
    std::string CabrilloPower;
    std::string CabrilloAssi;
    std::string CabrilloHinweis;
    std::string CabrilloOperator;
    bool MultiSindPunkte = false;         // score = number of multipliers
    std::string Digimode;                 // start mode of "DIGITAL"; empty = "DIGI"
    bool LfdNr000 = false;                // serial numbers with three places ("001")

    friend bool operator==(const TContestRec&, const TContestRec&) = default;
};

using PContestRec = TContestRec*;

// The own station data a block may copy into the record.
struct TEigeneStation {
    std::string EigLoc;  // own locator
    std::string Name;    // own name
    std::string VOrt;    // own town
};
// The own station data of the program settings.
TEigeneStation EigeneStationAusSetups();

// The frame every kind starts from: all fields zero or empty, then UTCVersatz from the
// clock's time-zone bias (minutes to add to local time to get UTC) in whole hours,
// truncated toward zero, Drucken [1..7], DruckEmpfohlen empty, MultiProAbweichendMulti4 4.
void ContestRecRahmen(TContestRec& r, int utcBiasMinuten);

// ---- small helpers of the blocks --------------------------------------------------------

// The year of the header's DatumVon as "yyyy"; of today when DatumVon is 0 or less.
std::string Jahrestext(const TContestKopf& kopf);
// The header's ODX as text: zero-padded to two places, blank-padded to five, or plain.
std::string ODXNull2(const TContestKopf& kopf);
std::string ODXPad5(const TContestKopf& kopf);
std::string ODXText(const TContestKopf& kopf);
// Today's date as "yyyy-mm-dd".
std::string HeuteISO();
// Band code of a band name ("2 m", "80 m", "70 cm"); '\0' for a name the band table lacks.
char BandCode(const std::string& bandname);
// Whether a call is German: more than one character, "D" first, then one of A to H or
// J to R.
bool CallDeutsch(std::string_view call);
// Whether the header's own call is German (CallDeutsch).
bool KopfCallDeutsch(const TContestKopf& kopf);
// A Boolean byte as the rules read it.
inline bool Ja(std::uint8_t b) { return b != 0; }
