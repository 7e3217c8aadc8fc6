// The stored records of a contest logbook: the header (TContestKopf), its per-band
// tallies (TContestKopfZus), one QSO (TContLog) and the QSO of a log imported from the
// older product generation (TContLog99). They are stored byte for byte (the SQLite `Rec`
// column, the old ISAM files) and shared with the suite's other programs, so every field
// keeps its place; the static_asserts pin the sizes and offsets.
//
// Types: 32-bit signed for dates (day numbers since 1 January 1600), times (seconds since
// midnight) and numbers; a Boolean byte is 0 for false and any other value for true; a
// character is one Windows-1252 byte; zvstringN is one length byte and N characters.
// Arrays that the rules count from 1 (band slots 1..5, columns 1..20) are plain C arrays
// here, so slot k is element k - 1.
#pragma once

#include "base/zvstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#pragma pack(push, 1)

// Header of one contest logbook (379 bytes). `Nummer` is the logbook number: the tally
// row carries the same number and the logbook's QSO table is named after it.
struct TContestKopf {
    std::int32_t Dele;           // deletion word of the record format; 0 in new records
    std::int32_t Nummer;         // logbook number, the auto key of the header table
    std::int32_t DatumVon;       // contest start date (0 or less: not set)
    std::int32_t DatumBis;       // contest end date
    std::int32_t ZeitVon;        // start time
    std::int32_t ZeitBis;        // end time
    zvstring25 Name;             // name of the logbook as the user gave it
    zvstring6 MLOC;              // own locator of this logbook
    zvstring6 DOK;               // own DOK
    zvstring6 Band;              // band text of the header
    std::uint8_t EinMann;        // Boolean: single operator
    std::uint8_t PunktepKm;      // points per km
    zvstring30 TRX;              // transceiver text
    zvstring10 PWR;              // power text
    zvstring30 ANT;              // antenna text (some kinds: own DXCC prefix)
    std::int16_t HoeheGrund;     // antenna height above ground
    std::int16_t HoeheNN;        // height above sea level
    std::uint16_t GrossF;        // carried unchanged
    std::uint16_t Laender;       // number of countries
    std::uint16_t PunktepQSO;    // points per QSO
    std::uint16_t Verbindg;      // number of QSOs
    std::int32_t ODX;            // best distance, or the own member / entry number of some kinds
    std::int32_t dummy;          // reserved; written back as read
    zvstring12 Call;             // own call used in this logbook
    std::int32_t GesKm;          // total km
    zvstring6 ODXLoc;            // locator of the best distance (some kinds: club number, continent)
    std::uint8_t _InArbeit;      // in-work mark of the logbook (own key)
    char typ;                    // contest kind; NUL or '0' = no contest chosen
    std::uint8_t DatumAuto;      // Boolean: QSO date set automatically
    std::uint8_t ZeitAuto;       // Boolean: QSO time set automatically
    char Kategorie;              // category letter
    std::uint8_t InsideDL;       // Boolean: the station operates inside Germany
    std::uint16_t wagKopf1[15];  // 1..5 QSOs of band slots 1..5, 6..10 their multipliers, 11..15 reserved
    std::int32_t wagKopf2[5];    // points of band slots 1..5
    std::uint8_t aktRSTs;        // Boolean: sent RST not fixed at 59(9)
    std::uint8_t aktRSTr;        // Boolean: received RST not fixed at 59(9)
    std::uint8_t nurCall;        // Boolean: call-only entry
    char kqslw;                  // default QSL-sent mark
    char kqslr;                  // default QSL-received mark
    std::uint8_t Teilnahmeart;   // chosen category: row (from 1) of TContestRec::Kategorien; 0 = none
    std::uint8_t startinssb;     // Boolean: the log starts in SSB
    std::int16_t notiztop;       // note window placement
    std::int16_t notizleft;
    std::int16_t notizwidth;
    std::int16_t notizheight;
    std::int16_t zcmultiKopf1[5];      // multiplier column 1 per band slot 1..5
    std::int16_t zsonderkennerKopf[5]; // reserved counters of band slots 1..5
    std::int16_t zcmultiKopf2[5];      // multiplier column 2 per band slot 1..5
    std::uint8_t startinFM;      // Boolean: the log starts in FM
    std::uint8_t startinPR;      // Boolean: the log starts in the digital mode
    std::uint8_t Bandauto;       // Boolean: band set automatically from the time
    zvstring5 PLZ;               // own postcode
    std::uint8_t eigenbau;       // Boolean: home-made equipment
    std::int16_t KopfSpalten_[20]; // widths of the log list's columns 1..20 (unscaled)
    std::uint16_t wagKopf1_6_1;  // QSOs of band slot 6
    std::uint16_t wagKopf1_6_2;  // multipliers of band slot 6
    std::int32_t wagKopf2_6;     // points of band slot 6
    std::int16_t zcmultiKopf1_6;
    std::int16_t zsonderkennerKopf_6;
    std::int16_t zcmultiKopf2_6;
    std::uint16_t wagKopf1_7_1;  // QSOs of band slot 7
    std::uint16_t wagKopf1_7_2;  // multipliers of band slot 7
    std::int32_t wagKopf2_7;     // points of band slot 7
    std::int16_t zcmultiKopf1_7;
    std::int16_t zsonderkennerKopf_7;
    std::int16_t zcmultiKopf2_7;
    std::uint8_t NutzeZus;       // Boolean: tallies kept in the tally row (100 band slots)
    zvstring3 LDK;               // own LDK
    std::uint8_t DatumZeitFest;  // bits 1 DatumVon, 2 DatumBis, 4 ZeitVon, 8 ZeitBis fixed by the user
    std::uint8_t MitPrefixMenue; // Boolean: ask when a station can belong to several entities
    std::uint8_t FreqAnzeigen;   // frequency display setting
    std::uint8_t doppelqso;      // Boolean: dupe option of the header
    std::uint8_t dummy2;         // reserved; written back as read
};

// Per-band tallies of one logbook (11608 bytes); the arrays hold band slots 1..100.
struct TContestKopfZus {
    std::int32_t Dele;
    std::int32_t Nummer;              // number of the header it belongs to (key)
    std::int32_t datzusQSO[100];      // QSOs per band slot
    std::int32_t datzusMulti[100];    // multipliers per band slot
    std::int32_t datzusPunkte[100];   // points per band slot
    std::int16_t datzuscmulti1[100];  // multiplier column 1 per band slot
    std::int16_t datzuscmulti2[100];  // multiplier column 2
    std::int16_t datzuscmulti3[100];  // multiplier column 3
    std::uint8_t showRSTs;            // Boolean: the sent RST field is not locked
    std::uint8_t doppelqso;           // Boolean: dupes are logged without points
    zvstring10 keyer_cq;              // CQ text for the keyer
    std::uint8_t dummy[9787];         // reserved; written back as read
};

// One QSO of a contest log (216 bytes). The sent exchange is spread over _wrsts,
// wrstsZus, wrstsZus2 and RSTs (characters 1..9, 10..11, 12..13, 14..20), the received
// one over _wrstr, wrstrZus, wrstrZus2, RSTr and wrstrZus3 (1..9, 10..11, 12..13,
// 14..20, 21..24); TContestFkt joins and splits them.
struct TContLog {
    std::int32_t Dele;
    std::int32_t Nummer;          // QSO number, the auto key of the table
    zvstring12 CALL;              // partner's call as entered
    zvstring6 LOC;                // partner's locator
    std::int32_t Datum;           // QSO date (day number)
    std::int32_t Zeit;            // QSO time
    zvstring6 Mode;               // mode text
    zvstring7 RSTs;               // characters 14..20 of the sent exchange
    zvstring7 RSTr;               // characters 14..20 of the received exchange
    zvstring6 cmulti2;            // value of multiplier column 2
    std::int32_t km;              // distance from the own locator in whole km
    zvstring6 Prefix;             // prefix (multiplier value)
    zvstring6 DXCC;               // DXCC entity
    zvstring25 Land;              // country name
    zvstring4 wrstrZus3;          // characters 21..24 of the received exchange
    std::uint8_t selektiert;      // 1 = selected
    zvstring2 WAZ_USStaat;        // WAZ zone or US state
    zvstring2 ITU;                // ITU zone
    zvstring2 Cont;               // continent
    zvstring6 DOK1;               // DOK, first six characters
    char Bandcode;                // band code
    std::int32_t wagBandNr;       // serial number on the band
    std::uint16_t Pkt;            // points of the QSO
    char QSLr;                    // QSL received mark
    zvstring12 Call2;             // second call (listener logs)
    zvstring6 CMulti;             // value of multiplier column 1
    std::int32_t wagBandNrIntern; // internal running number on the band
    std::uint8_t DXCCfest;        // Boolean: DXCC fixed by hand
    char ZuBand;                  // non-NUL: a band-change marker row (the band it switches to)
    std::int32_t wagNummer;       // serial number over the log
    char District;                // district letter
    char SDOK;                    // special-DOK mark
    std::uint8_t WAE;             // Boolean: the entity is a WAE entity
    zvstring9 _wrsts;             // characters 1..9 of the sent exchange
    zvstring9 _wrstr;             // characters 1..9 of the received exchange
    char qsls;                    // QSL sent mark
    zvstring2 DOK2;               // DOK, characters 7..8
    zvstring2 wrstrZus;           // characters 10..11 of the received exchange
    zvstring2 wrstsZus;           // characters 10..11 of the sent exchange
    float freq;                   // frequency
    zvstring2 wrstrZus2;          // characters 12..13 of the received exchange
    zvstring2 wrstsZus2;          // characters 12..13 of the sent exchange
    std::uint16_t modenr;         // serial number within the mode
    std::uint8_t istdoppelt;      // Boolean: marked as dupe
};

// QSO of an imported log of the older product generation (215 bytes): the fields of
// TContLog where they share a place, MyLOC where TContLog has cmulti2, a longer Land and
// reserved bytes where the newer record has CMulti and the later fields.
struct TContLog99 {
    std::int32_t Dele;
    std::int32_t Nummer;
    zvstring12 CALL;
    zvstring6 LOC;
    std::int32_t Datum;
    std::int32_t Zeit;
    zvstring6 Mode;
    zvstring7 RSTs;
    zvstring7 RSTr;
    zvstring6 MyLOC;              // own locator of that QSO
    std::int32_t km;
    zvstring6 Prefix;
    zvstring6 DXCC;
    zvstring30 Land;
    std::uint8_t selektiert;
    zvstring2 WAZ;
    zvstring2 ITU;
    zvstring2 Cont;
    zvstring6 DOK1;
    char Bandcode;
    std::int32_t wagBandNr;
    std::uint16_t Pkt;
    char QSLr;
    zvstring12 Call2;
    zvstring6 dummy2;             // reserved
    std::int32_t wagBandNrIntern;
    std::uint8_t DXCCfest;
    char ZuBand;
    std::int32_t wagNummer;
    char District;
    char SDOK;
    std::uint8_t WAE;
    zvstring9 wrsts;
    zvstring9 wrstr;
    char qsls;
    zvstring2 DOK2;
    std::uint8_t dummy[18];       // reserved
};

// One multiplier slot of an open contest log: the text and a flag byte beside it.
struct TMultiItem {
    zvstring8 s;
    std::uint8_t si;
};

#pragma pack(pop)

// The multiplier table of an open contest log: multiplier kind k (1..100) owns the 1000
// slots (k - 1) * 1000 + 1 .. k * 1000 (element index one less). About 1 MB: keep it in
// an object that lives on the heap.
using TMultiesArray = std::array<TMultiItem, 100000>;

// Which table a table object works on.
enum class enumContest : std::uint8_t {
    eContestKopf = 0,     // headers
    eContestKopfZus = 1,  // header tallies
    eContestQSO = 2,      // QSO log of one logbook
    eContestQSO99 = 3,    // imported log
    eContestQSO2 = 4,     // a second handle on a QSO log, opened without migration
    eContestQSOTemp = 5,  // the scratch QSO table
};

// ---- layout checks --------------------------------------------------------------------

static_assert(sizeof(TContestKopf) == 379);
static_assert(offsetof(TContestKopf, Nummer) == 4 && offsetof(TContestKopf, DatumVon) == 8);
static_assert(offsetof(TContestKopf, DatumBis) == 12 && offsetof(TContestKopf, ZeitVon) == 16);
static_assert(offsetof(TContestKopf, ZeitBis) == 20 && offsetof(TContestKopf, Name) == 24);
static_assert(offsetof(TContestKopf, MLOC) == 50 && offsetof(TContestKopf, DOK) == 57);
static_assert(offsetof(TContestKopf, Band) == 64 && offsetof(TContestKopf, EinMann) == 71);
static_assert(offsetof(TContestKopf, PunktepKm) == 72 && offsetof(TContestKopf, TRX) == 73);
static_assert(offsetof(TContestKopf, PWR) == 104 && offsetof(TContestKopf, ANT) == 115);
static_assert(offsetof(TContestKopf, HoeheGrund) == 146 && offsetof(TContestKopf, HoeheNN) == 148);
static_assert(offsetof(TContestKopf, GrossF) == 150 && offsetof(TContestKopf, Laender) == 152);
static_assert(offsetof(TContestKopf, PunktepQSO) == 154 && offsetof(TContestKopf, Verbindg) == 156);
static_assert(offsetof(TContestKopf, ODX) == 158 && offsetof(TContestKopf, dummy) == 162);
static_assert(offsetof(TContestKopf, Call) == 166 && offsetof(TContestKopf, GesKm) == 179);
static_assert(offsetof(TContestKopf, ODXLoc) == 183 && offsetof(TContestKopf, _InArbeit) == 190);
static_assert(offsetof(TContestKopf, typ) == 191 && offsetof(TContestKopf, DatumAuto) == 192);
static_assert(offsetof(TContestKopf, ZeitAuto) == 193 && offsetof(TContestKopf, Kategorie) == 194);
static_assert(offsetof(TContestKopf, InsideDL) == 195 && offsetof(TContestKopf, wagKopf1) == 196);
static_assert(offsetof(TContestKopf, wagKopf2) == 226 && offsetof(TContestKopf, aktRSTs) == 246);
static_assert(offsetof(TContestKopf, aktRSTr) == 247 && offsetof(TContestKopf, nurCall) == 248);
static_assert(offsetof(TContestKopf, kqslw) == 249 && offsetof(TContestKopf, kqslr) == 250);
static_assert(offsetof(TContestKopf, Teilnahmeart) == 251 && offsetof(TContestKopf, startinssb) == 252);
static_assert(offsetof(TContestKopf, notiztop) == 253 && offsetof(TContestKopf, notizleft) == 255);
static_assert(offsetof(TContestKopf, notizwidth) == 257 && offsetof(TContestKopf, notizheight) == 259);
static_assert(offsetof(TContestKopf, zcmultiKopf1) == 261 && offsetof(TContestKopf, zsonderkennerKopf) == 271);
static_assert(offsetof(TContestKopf, zcmultiKopf2) == 281 && offsetof(TContestKopf, startinFM) == 291);
static_assert(offsetof(TContestKopf, startinPR) == 292 && offsetof(TContestKopf, Bandauto) == 293);
static_assert(offsetof(TContestKopf, PLZ) == 294 && offsetof(TContestKopf, eigenbau) == 300);
static_assert(offsetof(TContestKopf, KopfSpalten_) == 301 && offsetof(TContestKopf, wagKopf1_6_1) == 341);
static_assert(offsetof(TContestKopf, wagKopf1_6_2) == 343 && offsetof(TContestKopf, wagKopf2_6) == 345);
static_assert(offsetof(TContestKopf, zcmultiKopf1_6) == 349 && offsetof(TContestKopf, zsonderkennerKopf_6) == 351);
static_assert(offsetof(TContestKopf, zcmultiKopf2_6) == 353 && offsetof(TContestKopf, wagKopf1_7_1) == 355);
static_assert(offsetof(TContestKopf, wagKopf1_7_2) == 357 && offsetof(TContestKopf, wagKopf2_7) == 359);
static_assert(offsetof(TContestKopf, zcmultiKopf1_7) == 363 && offsetof(TContestKopf, zsonderkennerKopf_7) == 365);
static_assert(offsetof(TContestKopf, zcmultiKopf2_7) == 367 && offsetof(TContestKopf, NutzeZus) == 369);
static_assert(offsetof(TContestKopf, LDK) == 370 && offsetof(TContestKopf, DatumZeitFest) == 374);
static_assert(offsetof(TContestKopf, MitPrefixMenue) == 375 && offsetof(TContestKopf, FreqAnzeigen) == 376);
static_assert(offsetof(TContestKopf, doppelqso) == 377 && offsetof(TContestKopf, dummy2) == 378);

static_assert(sizeof(TContestKopfZus) == 11608);
static_assert(offsetof(TContestKopfZus, Nummer) == 4 && offsetof(TContestKopfZus, datzusQSO) == 8);
static_assert(offsetof(TContestKopfZus, datzusMulti) == 408 && offsetof(TContestKopfZus, datzusPunkte) == 808);
static_assert(offsetof(TContestKopfZus, datzuscmulti1) == 1208 && offsetof(TContestKopfZus, datzuscmulti2) == 1408);
static_assert(offsetof(TContestKopfZus, datzuscmulti3) == 1608 && offsetof(TContestKopfZus, showRSTs) == 1808);
static_assert(offsetof(TContestKopfZus, doppelqso) == 1809 && offsetof(TContestKopfZus, keyer_cq) == 1810);
static_assert(offsetof(TContestKopfZus, dummy) == 1821);

static_assert(sizeof(TContLog) == 216);
static_assert(offsetof(TContLog, Nummer) == 4 && offsetof(TContLog, CALL) == 8);
static_assert(offsetof(TContLog, LOC) == 21 && offsetof(TContLog, Datum) == 28);
static_assert(offsetof(TContLog, Zeit) == 32 && offsetof(TContLog, Mode) == 36);
static_assert(offsetof(TContLog, RSTs) == 43 && offsetof(TContLog, RSTr) == 51);
static_assert(offsetof(TContLog, cmulti2) == 59 && offsetof(TContLog, km) == 66);
static_assert(offsetof(TContLog, Prefix) == 70 && offsetof(TContLog, DXCC) == 77);
static_assert(offsetof(TContLog, Land) == 84 && offsetof(TContLog, wrstrZus3) == 110);
static_assert(offsetof(TContLog, selektiert) == 115 && offsetof(TContLog, WAZ_USStaat) == 116);
static_assert(offsetof(TContLog, ITU) == 119 && offsetof(TContLog, Cont) == 122);
static_assert(offsetof(TContLog, DOK1) == 125 && offsetof(TContLog, Bandcode) == 132);
static_assert(offsetof(TContLog, wagBandNr) == 133 && offsetof(TContLog, Pkt) == 137);
static_assert(offsetof(TContLog, QSLr) == 139 && offsetof(TContLog, Call2) == 140);
static_assert(offsetof(TContLog, CMulti) == 153 && offsetof(TContLog, wagBandNrIntern) == 160);
static_assert(offsetof(TContLog, DXCCfest) == 164 && offsetof(TContLog, ZuBand) == 165);
static_assert(offsetof(TContLog, wagNummer) == 166 && offsetof(TContLog, District) == 170);
static_assert(offsetof(TContLog, SDOK) == 171 && offsetof(TContLog, WAE) == 172);
static_assert(offsetof(TContLog, _wrsts) == 173 && offsetof(TContLog, _wrstr) == 183);
static_assert(offsetof(TContLog, qsls) == 193 && offsetof(TContLog, DOK2) == 194);
static_assert(offsetof(TContLog, wrstrZus) == 197 && offsetof(TContLog, wrstsZus) == 200);
static_assert(offsetof(TContLog, freq) == 203 && offsetof(TContLog, wrstrZus2) == 207);
static_assert(offsetof(TContLog, wrstsZus2) == 210 && offsetof(TContLog, modenr) == 213);
static_assert(offsetof(TContLog, istdoppelt) == 215);

static_assert(sizeof(TContLog99) == 215);
static_assert(offsetof(TContLog99, RSTr) == 51 && offsetof(TContLog99, MyLOC) == 59);
static_assert(offsetof(TContLog99, km) == 66 && offsetof(TContLog99, DXCC) == 77);
static_assert(offsetof(TContLog99, Land) == 84 && offsetof(TContLog99, selektiert) == 115);
static_assert(offsetof(TContLog99, WAZ) == 116 && offsetof(TContLog99, Bandcode) == 132);
static_assert(offsetof(TContLog99, Call2) == 140 && offsetof(TContLog99, dummy2) == 153);
static_assert(offsetof(TContLog99, wagBandNrIntern) == 160 && offsetof(TContLog99, ZuBand) == 165);
static_assert(offsetof(TContLog99, wrsts) == 173 && offsetof(TContLog99, wrstr) == 183);
static_assert(offsetof(TContLog99, qsls) == 193 && offsetof(TContLog99, DOK2) == 194);
static_assert(offsetof(TContLog99, dummy) == 197);

static_assert(sizeof(TMultiItem) == 10);
static_assert(sizeof(TMultiesArray) == 1000000);

static_assert(std::is_trivially_copyable_v<TContestKopf> && std::is_trivially_copyable_v<TContestKopfZus>);
static_assert(std::is_trivially_copyable_v<TContLog> && std::is_trivially_copyable_v<TContLog99>);

// ---- stored image -----------------------------------------------------------------------

// The record as the bytes of its `Rec` column.
template <class T>
std::string SatzAlsRec(const T& satz) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::string(reinterpret_cast<const char*>(&satz), sizeof(T));
}

// Reads a record from the bytes of its `Rec` column. A shorter image is an error: the
// answer is false and `satz` stays as it was (no partial read). Bytes beyond the record
// are ignored.
template <class T>
bool SatzAusRec(std::string_view rec, T& satz) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (rec.size() < sizeof(T)) return false;
    std::memcpy(static_cast<void*>(&satz), rec.data(), sizeof(T));
    return true;
}
