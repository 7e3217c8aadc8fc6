// The log layout of a project and its parts: the column descriptor of a foreign
// layout (DBFeld), the entry of a field list (TLBFeld) and the layout itself
// (TLLogbuch), which the project, evaluation and label records embed. The layout code
// DateiTyp tells how the project's QSO table is laid out: 9 the own packed layout,
// 5 the older fixed record, 6 an imported text table with the columns Fe1..FeN
// (N = LBIndexe), 7 a foreign layout addressed by field codes 1..52, any other value a
// foreign layout found through the column-number fields (...Nr, 0 = no column) and
// described by DBBlock. Everything not read by this program is carried unchanged.
#pragma once

#include "base/fieldtypes.h"
#include "base/zvstring.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Arrays of the layout records (entries numbered from 1 by their accessors).
using TarrByteMaxDBBlock = std::uint8_t[52];
using TarrSmallIntMaxDBBlock = std::int16_t[52];
using TarrByte20 = std::uint8_t[20];

struct DBFeld {
    zvstring<11> s;          // column name
    char typ;                // column type character
    std::uint8_t dummy[4];   // reserved
    std::uint8_t anz;        // column width
    std::uint8_t NKomma;     // decimal places
    zvstring<8> Format;      // display format
    std::uint8_t dummy2[5];  // reserved
};
static_assert(sizeof(DBFeld) == 33);
static_assert(offsetof(DBFeld, s) == 0);
static_assert(offsetof(DBFeld, typ) == 12);
static_assert(offsetof(DBFeld, dummy) == 13);
static_assert(offsetof(DBFeld, anz) == 17);
static_assert(offsetof(DBFeld, NKomma) == 18);
static_assert(offsetof(DBFeld, Format) == 19);
static_assert(offsetof(DBFeld, dummy2) == 28);

// Columns 1 to 52 of a foreign layout.
using TDBBlock = DBFeld[52];
static_assert(sizeof(TDBBlock) == 1716);

struct TLBFeld {
    std::uint8_t benutzt;          // entry in use
    std::uint8_t keylen;           // key length when the field is indexed (0 = not indexed)
    std::uint8_t keylenempfohlen;  // recommended key length
    zvstring<15> FeldName;         // field name shown to the user
    zvstring<25> Bemerkung;        // remark
    std::int32_t Optionen;         // option bits
    zvstring<12> Datei;            // name of a lookup file
    std::uint8_t Wert;             // field code (0 = entry not defined)
    std::uint8_t Fest;             // fixed field
    std::uint8_t FeldLaenge;       // field length in characters
    std::uint8_t stat;             // statistics mark
    std::uint8_t intern;           // internal mark: an entry with 1 gets no display name in the field catalogue
    std::uint8_t dummy[53];        // reserved, zero
};
static_assert(sizeof(TLBFeld) == 120);
static_assert(offsetof(TLBFeld, benutzt) == 0);
static_assert(offsetof(TLBFeld, keylen) == 1);
static_assert(offsetof(TLBFeld, keylenempfohlen) == 2);
static_assert(offsetof(TLBFeld, FeldName) == 3);
static_assert(offsetof(TLBFeld, Bemerkung) == 19);
static_assert(offsetof(TLBFeld, Optionen) == 45);
static_assert(offsetof(TLBFeld, Datei) == 49);
static_assert(offsetof(TLBFeld, Wert) == 62);
static_assert(offsetof(TLBFeld, Fest) == 63);
static_assert(offsetof(TLBFeld, FeldLaenge) == 64);
static_assert(offsetof(TLBFeld, stat) == 65);
static_assert(offsetof(TLBFeld, intern) == 66);
static_assert(offsetof(TLBFeld, dummy) == 67);

// The stored field lists: entries 1..50 and 51..60 of a project's list. In memory the
// list has 100 entries; an entry whose Wert is 0 is undefined.
using TLBFelderVO3_50 = TLBFeld[50];
using TLBFelderVO3_10 = TLBFeld[10];
using TLBFelderVO3_100 = TLBFeld[100];
static_assert(sizeof(TLBFelderVO3_50) == 6000 && sizeof(TLBFelderVO3_10) == 1200 && sizeof(TLBFelderVO3_100) == 12000);

struct TLLogbuch {
    zvstring<255> ImportDatei;               // path of the file the logbook was imported from
    std::uint8_t dummy1[10];                 // reserved, zero
    std::uint16_t Satzlaenge;                // record length of a foreign logbook file
    TDBBlock DBBlock;                        // column descriptors of a foreign layout, 52 entries (DBFeld)
    std::uint8_t DateiTyp;                   // layout code of the QSO table (see below)
    std::uint8_t _LBSchluessel[52];          // former key definitions of the log list, 52 bytes
    std::uint8_t _QSOSchluessel[52];         // former key definitions of the QSO list, 52 bytes
    std::int32_t QSOIndexe;                  // index count of the QSO list
    std::int32_t LBIndexe;                   // index count of the log list; for layout 6 the number of columns Fe1..FeN
    char Trennz;                             // text import: field separator
    std::uint8_t TrennzZusammen;             // text import: consecutive separators count as one
    std::int32_t ErsteZeile;                 // text import: first line to read
    char TextZeichen;                        // text import: quote character
    zvstring<20> Logbuchprogramm;            // name of the logbook program that wrote the table (see below)
    std::int32_t QSOAnzahl;                  // number of QSOs in the QSO list
    std::int32_t LogbuchAnzahl;              // number of QSOs in the logbook table
    TarrSmallIntMaxDBBlock LBSpalten_;       // log list column widths, 52 entries
    TarrSmallIntMaxDBBlock QSOSpalten_;      // QSO list column widths, 52 entries
    std::uint8_t LBAktSchluessel;            // current sort key of the log list
    std::uint8_t QSOAktSchluessel;           // current sort key of the QSO list
    std::uint8_t maximized;                  // logbook window maximized
    std::int16_t MHeight;                    // logbook window height
    std::int16_t MWidth;                     // logbook window width
    std::int16_t MTop;                       // logbook window top
    std::int16_t MLeft;                      // logbook window left
    std::uint8_t waagerecht;                 // panes split horizontally
    std::int16_t LinksWidth;                 // width of the left pane
    std::int16_t RechtsWidth;                // width of the right pane
    std::int32_t RufZNr;                     // column number of this field in a foreign layout
    std::int32_t ModeNr;                     // column number of this field in a foreign layout
    std::int32_t FreqNr;                     // column number of this field in a foreign layout
    std::int32_t BandNr;                     // column number of this field in a foreign layout
    std::uint8_t IstNichtLogbuch;            // the table is not a logbook
    TarrByteMaxDBBlock LBSpaltenIndexe;      // log list column order, 52 entries
    TarrByteMaxDBBlock QSOSpaltenIndexe;     // QSO list column order, 52 entries
    std::uint8_t Suchindex;                  // search: index used
    std::uint8_t suchesortchecked;           // search: sorted
    std::uint8_t suchebeginnchecked;         // search: match at the beginning
    std::uint8_t suchewer;                   // search: what is searched
    std::int32_t QSLrNr;                     // column number of this field in a foreign layout
    std::int32_t DXCCNr;                     // column number of this field in a foreign layout
    std::int32_t DOKNr;                      // column number of this field in a foreign layout
    std::int32_t IOTANr;                     // column number of this field in a foreign layout
    std::int32_t LocatorNr;                  // column number of this field in a foreign layout
    std::int32_t DatumNr;                    // column number of this field in a foreign layout
    std::int32_t UTCNr;                      // column number of this field in a foreign layout
    TarrByteMaxDBBlock ExportSpaltenIndexe;  // export column order, 52 entries
    std::uint8_t CQNr;                       // column number of this field in a foreign layout
    std::uint8_t KontinentNr;                // column number of this field in a foreign layout
    std::uint8_t StateNr;                    // column number of this field in a foreign layout
    std::uint8_t CountyNr;                   // column number of this field in a foreign layout
    std::uint8_t WAENr;                      // column number of this field in a foreign layout
    std::uint8_t QSLsNr;                     // column number of this field in a foreign layout
    std::uint8_t QEAktSchluessel;            // QSO-entry list: current sort key
    TarrByteMaxDBBlock QESchluessel;         // QSO-entry list: keys, 52 entries
    std::int32_t QEIndexe;                   // QSO-entry list: index count
    TarrByteMaxDBBlock QESpaltenIndexe;      // QSO-entry list: column order, 52 entries
    TarrSmallIntMaxDBBlock QESpalten_;       // QSO-entry list: column widths, 52 entries
    std::uint8_t _K32LBNr;                   // logbook number in the older product's 32-bit generation (also named _KS32LBNr)
    std::uint8_t ITUNr;                      // column number of this field in a foreign layout
    std::uint8_t NameNr;                     // column number of this field in a foreign layout
    std::uint8_t QTHNr;                      // column number of this field in a foreign layout
    TarrByteMaxDBBlock LElSpaltenIndexe;     // log-entry window, list l: column order
    TarrByteMaxDBBlock LEcSpaltenIndexe;     // log-entry window, list c: column order
    TarrByteMaxDBBlock LEoSpaltenIndexe;     // log-entry window, list o: column order
    std::uint8_t RSTsNr;                     // column number of this field in a foreign layout
    std::uint8_t RSTrNr;                     // column number of this field in a foreign layout
    std::uint8_t SATNr;                      // column number of this field in a foreign layout
    std::uint8_t QSLviaNr;                   // column number of this field in a foreign layout
    std::uint8_t UTCEndNr;                   // column number of this field in a foreign layout
    std::uint8_t Freq2Nr;                    // column number of this field in a foreign layout
    std::uint8_t Band2Nr;                    // column number of this field in a foreign layout
    std::uint8_t NrNr;                       // column number of this field in a foreign layout
    std::uint8_t RemNr;                      // column number of this field in a foreign layout
    std::uint8_t RSTWKDNr;                   // column number of this field in a foreign layout
    std::uint8_t WKDNr;                      // column number of this field in a foreign layout
    std::uint8_t EigLocNr;                   // column number of this field in a foreign layout
    std::uint8_t MyTRXNr;                    // column number of this field in a foreign layout
    std::uint8_t MyAntNr;                    // column number of this field in a foreign layout
    std::uint8_t MyPWrNr;                    // column number of this field in a foreign layout
    std::uint8_t SpecialNr;                  // column number of this field in a foreign layout
    std::uint8_t L1Nr;                       // column number of this field in a foreign layout
    std::uint8_t L2Nr;                       // column number of this field in a foreign layout
    std::uint8_t L3Nr;                       // column number of this field in a foreign layout
    std::uint8_t L4Nr;                       // column number of this field in a foreign layout
    std::uint8_t L5Nr;                       // column number of this field in a foreign layout
    std::uint8_t L6Nr;                       // column number of this field in a foreign layout
    std::uint8_t LDKNr;                      // column number of this field in a foreign layout
    std::uint8_t M1Nr;                       // column number of this field in a foreign layout
    std::uint8_t M2Nr;                       // column number of this field in a foreign layout
    std::uint8_t M3Nr;                       // column number of this field in a foreign layout
    std::uint8_t M4Nr;                       // column number of this field in a foreign layout
    std::uint8_t M5Nr;                       // column number of this field in a foreign layout
    std::uint8_t M6Nr;                       // column number of this field in a foreign layout
    std::uint8_t AGCWNr;                     // column number of this field in a foreign layout
    std::uint8_t DIGNr;                      // column number of this field in a foreign layout
    std::uint8_t MFNr;                       // column number of this field in a foreign layout
    std::uint8_t ExCallNr;                   // column number of this field in a foreign layout
    std::uint8_t CallRemNr;                  // column number of this field in a foreign layout
    TarrByte20 ExportSpaltenIndexe2;         // further export columns, 20 entries
    std::uint8_t LogNotizNr;                 // column number of this field in a foreign layout
    std::uint8_t CallNotizNr;                // column number of this field in a foreign layout
    std::uint8_t cprefixnr;
    std::uint8_t csuffixnr;
    std::uint8_t L7Nr;                       // column number of this field in a foreign layout
    std::uint8_t L8Nr;                       // column number of this field in a foreign layout
    std::uint8_t L9Nr;                       // column number of this field in a foreign layout
    std::uint8_t L10Nr;                      // column number of this field in a foreign layout
    std::uint8_t M7Nr;                       // column number of this field in a foreign layout
    std::uint8_t M8Nr;                       // column number of this field in a foreign layout
    std::uint8_t M9Nr;                       // column number of this field in a foreign layout
    std::uint8_t M10Nr;                      // column number of this field in a foreign layout
    std::uint8_t SubModeNr;                  // column number of this field in a foreign layout
    std::uint8_t dummy[65];                  // reserved, zero
};
static_assert(sizeof(TLLogbuch) == 3073);
static_assert(offsetof(TLLogbuch, ImportDatei) == 0);
static_assert(offsetof(TLLogbuch, dummy1) == 256);
static_assert(offsetof(TLLogbuch, Satzlaenge) == 266);
static_assert(offsetof(TLLogbuch, DBBlock) == 268);
static_assert(offsetof(TLLogbuch, DateiTyp) == 1984);
static_assert(offsetof(TLLogbuch, _LBSchluessel) == 1985);
static_assert(offsetof(TLLogbuch, _QSOSchluessel) == 2037);
static_assert(offsetof(TLLogbuch, QSOIndexe) == 2089);
static_assert(offsetof(TLLogbuch, LBIndexe) == 2093);
static_assert(offsetof(TLLogbuch, Trennz) == 2097);
static_assert(offsetof(TLLogbuch, TrennzZusammen) == 2098);
static_assert(offsetof(TLLogbuch, ErsteZeile) == 2099);
static_assert(offsetof(TLLogbuch, TextZeichen) == 2103);
static_assert(offsetof(TLLogbuch, Logbuchprogramm) == 2104);
static_assert(offsetof(TLLogbuch, QSOAnzahl) == 2125);
static_assert(offsetof(TLLogbuch, LogbuchAnzahl) == 2129);
static_assert(offsetof(TLLogbuch, LBSpalten_) == 2133);
static_assert(offsetof(TLLogbuch, QSOSpalten_) == 2237);
static_assert(offsetof(TLLogbuch, LBAktSchluessel) == 2341);
static_assert(offsetof(TLLogbuch, QSOAktSchluessel) == 2342);
static_assert(offsetof(TLLogbuch, maximized) == 2343);
static_assert(offsetof(TLLogbuch, MHeight) == 2344);
static_assert(offsetof(TLLogbuch, MWidth) == 2346);
static_assert(offsetof(TLLogbuch, MTop) == 2348);
static_assert(offsetof(TLLogbuch, MLeft) == 2350);
static_assert(offsetof(TLLogbuch, waagerecht) == 2352);
static_assert(offsetof(TLLogbuch, LinksWidth) == 2353);
static_assert(offsetof(TLLogbuch, RechtsWidth) == 2355);
static_assert(offsetof(TLLogbuch, RufZNr) == 2357);
static_assert(offsetof(TLLogbuch, ModeNr) == 2361);
static_assert(offsetof(TLLogbuch, FreqNr) == 2365);
static_assert(offsetof(TLLogbuch, BandNr) == 2369);
static_assert(offsetof(TLLogbuch, IstNichtLogbuch) == 2373);
static_assert(offsetof(TLLogbuch, LBSpaltenIndexe) == 2374);
static_assert(offsetof(TLLogbuch, QSOSpaltenIndexe) == 2426);
static_assert(offsetof(TLLogbuch, Suchindex) == 2478);
static_assert(offsetof(TLLogbuch, suchesortchecked) == 2479);
static_assert(offsetof(TLLogbuch, suchebeginnchecked) == 2480);
static_assert(offsetof(TLLogbuch, suchewer) == 2481);
static_assert(offsetof(TLLogbuch, QSLrNr) == 2482);
static_assert(offsetof(TLLogbuch, DXCCNr) == 2486);
static_assert(offsetof(TLLogbuch, DOKNr) == 2490);
static_assert(offsetof(TLLogbuch, IOTANr) == 2494);
static_assert(offsetof(TLLogbuch, LocatorNr) == 2498);
static_assert(offsetof(TLLogbuch, DatumNr) == 2502);
static_assert(offsetof(TLLogbuch, UTCNr) == 2506);
static_assert(offsetof(TLLogbuch, ExportSpaltenIndexe) == 2510);
static_assert(offsetof(TLLogbuch, CQNr) == 2562);
static_assert(offsetof(TLLogbuch, KontinentNr) == 2563);
static_assert(offsetof(TLLogbuch, StateNr) == 2564);
static_assert(offsetof(TLLogbuch, CountyNr) == 2565);
static_assert(offsetof(TLLogbuch, WAENr) == 2566);
static_assert(offsetof(TLLogbuch, QSLsNr) == 2567);
static_assert(offsetof(TLLogbuch, QEAktSchluessel) == 2568);
static_assert(offsetof(TLLogbuch, QESchluessel) == 2569);
static_assert(offsetof(TLLogbuch, QEIndexe) == 2621);
static_assert(offsetof(TLLogbuch, QESpaltenIndexe) == 2625);
static_assert(offsetof(TLLogbuch, QESpalten_) == 2677);
static_assert(offsetof(TLLogbuch, _K32LBNr) == 2781);
static_assert(offsetof(TLLogbuch, ITUNr) == 2782);
static_assert(offsetof(TLLogbuch, NameNr) == 2783);
static_assert(offsetof(TLLogbuch, QTHNr) == 2784);
static_assert(offsetof(TLLogbuch, LElSpaltenIndexe) == 2785);
static_assert(offsetof(TLLogbuch, LEcSpaltenIndexe) == 2837);
static_assert(offsetof(TLLogbuch, LEoSpaltenIndexe) == 2889);
static_assert(offsetof(TLLogbuch, RSTsNr) == 2941);
static_assert(offsetof(TLLogbuch, RSTrNr) == 2942);
static_assert(offsetof(TLLogbuch, SATNr) == 2943);
static_assert(offsetof(TLLogbuch, QSLviaNr) == 2944);
static_assert(offsetof(TLLogbuch, UTCEndNr) == 2945);
static_assert(offsetof(TLLogbuch, Freq2Nr) == 2946);
static_assert(offsetof(TLLogbuch, Band2Nr) == 2947);
static_assert(offsetof(TLLogbuch, NrNr) == 2948);
static_assert(offsetof(TLLogbuch, RemNr) == 2949);
static_assert(offsetof(TLLogbuch, RSTWKDNr) == 2950);
static_assert(offsetof(TLLogbuch, WKDNr) == 2951);
static_assert(offsetof(TLLogbuch, EigLocNr) == 2952);
static_assert(offsetof(TLLogbuch, MyTRXNr) == 2953);
static_assert(offsetof(TLLogbuch, MyAntNr) == 2954);
static_assert(offsetof(TLLogbuch, MyPWrNr) == 2955);
static_assert(offsetof(TLLogbuch, SpecialNr) == 2956);
static_assert(offsetof(TLLogbuch, L1Nr) == 2957);
static_assert(offsetof(TLLogbuch, L2Nr) == 2958);
static_assert(offsetof(TLLogbuch, L3Nr) == 2959);
static_assert(offsetof(TLLogbuch, L4Nr) == 2960);
static_assert(offsetof(TLLogbuch, L5Nr) == 2961);
static_assert(offsetof(TLLogbuch, L6Nr) == 2962);
static_assert(offsetof(TLLogbuch, LDKNr) == 2963);
static_assert(offsetof(TLLogbuch, M1Nr) == 2964);
static_assert(offsetof(TLLogbuch, M2Nr) == 2965);
static_assert(offsetof(TLLogbuch, M3Nr) == 2966);
static_assert(offsetof(TLLogbuch, M4Nr) == 2967);
static_assert(offsetof(TLLogbuch, M5Nr) == 2968);
static_assert(offsetof(TLLogbuch, M6Nr) == 2969);
static_assert(offsetof(TLLogbuch, AGCWNr) == 2970);
static_assert(offsetof(TLLogbuch, DIGNr) == 2971);
static_assert(offsetof(TLLogbuch, MFNr) == 2972);
static_assert(offsetof(TLLogbuch, ExCallNr) == 2973);
static_assert(offsetof(TLLogbuch, CallRemNr) == 2974);
static_assert(offsetof(TLLogbuch, ExportSpaltenIndexe2) == 2975);
static_assert(offsetof(TLLogbuch, LogNotizNr) == 2995);
static_assert(offsetof(TLLogbuch, CallNotizNr) == 2996);
static_assert(offsetof(TLLogbuch, cprefixnr) == 2997);
static_assert(offsetof(TLLogbuch, csuffixnr) == 2998);
static_assert(offsetof(TLLogbuch, L7Nr) == 2999);
static_assert(offsetof(TLLogbuch, L8Nr) == 3000);
static_assert(offsetof(TLLogbuch, L9Nr) == 3001);
static_assert(offsetof(TLLogbuch, L10Nr) == 3002);
static_assert(offsetof(TLLogbuch, M7Nr) == 3003);
static_assert(offsetof(TLLogbuch, M8Nr) == 3004);
static_assert(offsetof(TLLogbuch, M9Nr) == 3005);
static_assert(offsetof(TLLogbuch, M10Nr) == 3006);
static_assert(offsetof(TLLogbuch, SubModeNr) == 3007);
static_assert(offsetof(TLLogbuch, dummy) == 3008);

#pragma pack(pop)
