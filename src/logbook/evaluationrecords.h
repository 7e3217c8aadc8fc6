// The other records of the project tables: the award evaluation (TAuswertung, stored
// whole), the QSL label design (TRecLabel, a fixed part and the used part of its
// 60000-byte block LBB) and the note of a label, template or evaluation
// (TRecLabelNotiz, a fixed part and the used part of its note text LBB).
// Reserved fields are written back as they were read.
#pragma once

#include "base/fieldtypes.h"
#include "base/zvstring.h"
#include "logbook/logbooklayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)

using TLabelBlock = std::uint8_t[60000];

struct TAuswertung {
    std::int32_t Dele;                            // row marker of the table layer; zero in new records
    std::int32_t autore;                          // record number (auto key)
    zvstring<100> Name;                           // name of the evaluation
    zvstring<100> Bemerkung;                      // remark
    std::int32_t RefFilterOrig;                   // reference to the filter it was made from
    std::int32_t RefLBProject;                    // number of the logbook project evaluated
    char Mark;                                    // mark character
    char Kennz;                                   // identifier character
    std::int32_t RefNotiz;                        // number of the note record
    char FilterEig;                               // own-filter character
    TarrByteMaxDBBlock VorauswahlSpaltenIndexe;   // list pre-selection: column order, 52 entries
    TarrByteMaxDBBlock AuswahlSpaltenIndexe;      // list selection: column order, 52 entries
    TarrByteMaxDBBlock EingereichtSpaltenIndexe;  // list submitted: column order, 52 entries
    TarrByteMaxDBBlock BestaetigtSpaltenIndexe;   // list confirmed: column order, 52 entries
    TarrByteMaxDBBlock GesperrtSpaltenIndexe;     // list blocked: column order, 52 entries
    std::int32_t VorauswahlAnzahl;                // list pre-selection: number of QSOs
    std::int32_t AuswahlAnzahl;                   // list selection: number of QSOs
    std::int32_t EingereichtAnzahl;               // list submitted: number of QSOs
    std::int32_t BestaetigtAnzahl;                // list confirmed: number of QSOs
    std::int32_t GesperrtAnzahl;                  // list blocked: number of QSOs
    TLLogbuch LL;                                 // logbook layout
    TLBFelderVO3_50 LBFelder_50;                  // field list entries 1..50
    std::uint8_t VorauswahlAktSchluessel;         // list pre-selection: current sort key
    std::uint8_t AuswahlAktSchluessel;            // list selection: current sort key
    std::uint8_t EingereichtAktSchluessel;        // list submitted: current sort key
    std::uint8_t BestaetigtAktSchluessel;         // list confirmed: current sort key
    std::uint8_t GesperrtAktSchluessel;           // list blocked: current sort key
    TarrSmallIntMaxDBBlock VorauswahlSpalten;     // list pre-selection: column widths, 52 entries (index 1..52)
    TarrSmallIntMaxDBBlock AuswahlSpalten;        // list selection: column widths, 52 entries (index 1..52)
    TarrSmallIntMaxDBBlock EingereichtSpalten;    // list submitted: column widths, 52 entries (index 1..52)
    TarrSmallIntMaxDBBlock BestaetigtSpalten;     // list confirmed: column widths, 52 entries (index 1..52)
    TarrSmallIntMaxDBBlock GesperrtSpalten;       // list blocked: column widths, 52 entries (index 1..52)
    std::uint8_t Exportart;                       // export kind
    zvstring<255> exportdatei;                    // export file path
    std::uint8_t exportqsls_std;                  // export: mark QSL as sent (standard)
    std::uint8_t checkQSOLE_schnell;              // check QSOs in the log entry, fast
    std::uint8_t ergebnis;                        // result code
    zvstring<100> DName;                          // award name
    zvstring<100> DMName;                         // award manager: name
    zvstring<100> DMStrasse;                      // award manager: street
    zvstring<100> DMOrt;                          // award manager: town
    std::uint8_t DLinien;                         // print with lines
    std::uint8_t DSchriftart;                     // print font switch
    std::uint8_t DGCR;                            // GCR list
    std::uint8_t DBereich;                        // print range kind
    std::int32_t DBereichVon;                     // print range from
    std::int32_t DBereichBis;                     // print range to
    std::int32_t exportletztvon;                  // export: last range from (date)
    std::int32_t exportletztbis;                  // export: last range to (date)
    zvstring<10> exportqslsr;                     // export: QSL-received characters (exportqslsr)
    zvstring<10> exportqslsszuY;                  // export: QSL-sent characters set to Y
    std::uint8_t exportqslcomment;                // export: QSL comment option 1
    std::uint8_t exportqslcomment2;               // export: QSL comment option 2
    std::uint8_t exportfskrtty;                   // export: FSK as RTTY
    std::uint8_t exportqslcomment3;               // export: QSL comment option 3
    char _exportqslnicht;                         // export: former single not character
    zvstring<4> sexportqslnicht;                  // export: characters meaning do not export
    std::int32_t eqslletztdatum;                  // eQSL: date of the last transfer
    std::int32_t lotwletztdatum;                  // LoTW: date of the last transfer
    zvstring<4> seqslnicht;                       // eQSL: characters meaning do not send
    zvstring<4> slotwnicht;                       // LoTW: characters meaning do not send
    TLBFelderVO3_10 LBFelder_10;                  // field list entries 51..60
    char cexporteqslsent;                         // eQSL: character set as sent after export
    char cexportlotwsent;                         // LoTW: character set as sent after export
    char cexportOnlineLogsent;                    // online log: character set as sent after export
    std::uint8_t exportendzeit;                   // export: end time
    char cexportnormalsent;                       // export: character set as QSL-sent on a normal export
    std::uint8_t exportnach;                      // export target kind
    zvstring<60> exportnachadresse;               // export target address
    zvstring<2> exportqslsszuN;                   // export: QSL-sent characters set to N
    std::uint8_t checkQSOLE_voll;                 // check QSOs in the log entry, full
    std::uint8_t exportstationcallsign;           // export: write the station callsign
    std::uint8_t dummy[7989];                     // reserved, zero
};
static_assert(sizeof(TAuswertung) == 20098);
static_assert(offsetof(TAuswertung, Dele) == 0);
static_assert(offsetof(TAuswertung, autore) == 4);
static_assert(offsetof(TAuswertung, Name) == 8);
static_assert(offsetof(TAuswertung, Bemerkung) == 109);
static_assert(offsetof(TAuswertung, RefFilterOrig) == 210);
static_assert(offsetof(TAuswertung, RefLBProject) == 214);
static_assert(offsetof(TAuswertung, Mark) == 218);
static_assert(offsetof(TAuswertung, Kennz) == 219);
static_assert(offsetof(TAuswertung, RefNotiz) == 220);
static_assert(offsetof(TAuswertung, FilterEig) == 224);
static_assert(offsetof(TAuswertung, VorauswahlSpaltenIndexe) == 225);
static_assert(offsetof(TAuswertung, AuswahlSpaltenIndexe) == 277);
static_assert(offsetof(TAuswertung, EingereichtSpaltenIndexe) == 329);
static_assert(offsetof(TAuswertung, BestaetigtSpaltenIndexe) == 381);
static_assert(offsetof(TAuswertung, GesperrtSpaltenIndexe) == 433);
static_assert(offsetof(TAuswertung, VorauswahlAnzahl) == 485);
static_assert(offsetof(TAuswertung, AuswahlAnzahl) == 489);
static_assert(offsetof(TAuswertung, EingereichtAnzahl) == 493);
static_assert(offsetof(TAuswertung, BestaetigtAnzahl) == 497);
static_assert(offsetof(TAuswertung, GesperrtAnzahl) == 501);
static_assert(offsetof(TAuswertung, LL) == 505);
static_assert(offsetof(TAuswertung, LBFelder_50) == 3578);
static_assert(offsetof(TAuswertung, VorauswahlAktSchluessel) == 9578);
static_assert(offsetof(TAuswertung, AuswahlAktSchluessel) == 9579);
static_assert(offsetof(TAuswertung, EingereichtAktSchluessel) == 9580);
static_assert(offsetof(TAuswertung, BestaetigtAktSchluessel) == 9581);
static_assert(offsetof(TAuswertung, GesperrtAktSchluessel) == 9582);
static_assert(offsetof(TAuswertung, VorauswahlSpalten) == 9583);
static_assert(offsetof(TAuswertung, AuswahlSpalten) == 9687);
static_assert(offsetof(TAuswertung, EingereichtSpalten) == 9791);
static_assert(offsetof(TAuswertung, BestaetigtSpalten) == 9895);
static_assert(offsetof(TAuswertung, GesperrtSpalten) == 9999);
static_assert(offsetof(TAuswertung, Exportart) == 10103);
static_assert(offsetof(TAuswertung, exportdatei) == 10104);
static_assert(offsetof(TAuswertung, exportqsls_std) == 10360);
static_assert(offsetof(TAuswertung, checkQSOLE_schnell) == 10361);
static_assert(offsetof(TAuswertung, ergebnis) == 10362);
static_assert(offsetof(TAuswertung, DName) == 10363);
static_assert(offsetof(TAuswertung, DMName) == 10464);
static_assert(offsetof(TAuswertung, DMStrasse) == 10565);
static_assert(offsetof(TAuswertung, DMOrt) == 10666);
static_assert(offsetof(TAuswertung, DLinien) == 10767);
static_assert(offsetof(TAuswertung, DSchriftart) == 10768);
static_assert(offsetof(TAuswertung, DGCR) == 10769);
static_assert(offsetof(TAuswertung, DBereich) == 10770);
static_assert(offsetof(TAuswertung, DBereichVon) == 10771);
static_assert(offsetof(TAuswertung, DBereichBis) == 10775);
static_assert(offsetof(TAuswertung, exportletztvon) == 10779);
static_assert(offsetof(TAuswertung, exportletztbis) == 10783);
static_assert(offsetof(TAuswertung, exportqslsr) == 10787);
static_assert(offsetof(TAuswertung, exportqslsszuY) == 10798);
static_assert(offsetof(TAuswertung, exportqslcomment) == 10809);
static_assert(offsetof(TAuswertung, exportqslcomment2) == 10810);
static_assert(offsetof(TAuswertung, exportfskrtty) == 10811);
static_assert(offsetof(TAuswertung, exportqslcomment3) == 10812);
static_assert(offsetof(TAuswertung, _exportqslnicht) == 10813);
static_assert(offsetof(TAuswertung, sexportqslnicht) == 10814);
static_assert(offsetof(TAuswertung, eqslletztdatum) == 10819);
static_assert(offsetof(TAuswertung, lotwletztdatum) == 10823);
static_assert(offsetof(TAuswertung, seqslnicht) == 10827);
static_assert(offsetof(TAuswertung, slotwnicht) == 10832);
static_assert(offsetof(TAuswertung, LBFelder_10) == 10837);
static_assert(offsetof(TAuswertung, cexporteqslsent) == 12037);
static_assert(offsetof(TAuswertung, cexportlotwsent) == 12038);
static_assert(offsetof(TAuswertung, cexportOnlineLogsent) == 12039);
static_assert(offsetof(TAuswertung, exportendzeit) == 12040);
static_assert(offsetof(TAuswertung, cexportnormalsent) == 12041);
static_assert(offsetof(TAuswertung, exportnach) == 12042);
static_assert(offsetof(TAuswertung, exportnachadresse) == 12043);
static_assert(offsetof(TAuswertung, exportqslsszuN) == 12104);
static_assert(offsetof(TAuswertung, checkQSOLE_voll) == 12107);
static_assert(offsetof(TAuswertung, exportstationcallsign) == 12108);
static_assert(offsetof(TAuswertung, dummy) == 12109);

struct TRecLabel {
    std::int32_t dele;                     // row marker of the table layer; zero in new records
    std::int32_t autore;                   // record number (auto key)
    zvstring<10> Gruppe;                   // label group
    zvstring<20> Name;                     // label project name
    zvstring<30> _Etikette;                // label sheet name
    zvstring<30> _Karte;                   // card name
    TLLogbuch LL;                          // logbook layout
    std::int32_t LBlockGroesse;            // used length of LBB; stored length is 3317 + this value
    std::int32_t DSAnzahl;                 // record count
    std::int32_t lfdNummer;                // running number (third part of the main key)
    std::uint8_t ausricht;                 // alignment
    std::uint8_t druckeinzel;              // print one confirmation per QSO (accessor BestaetigungJeder)
    std::uint8_t druckorient;              // print orientation
    std::int16_t druckqualitaet;           // print quality
    std::int16_t papiergroesse;            // paper size
    double vhoehe;                         // label height
    double vbreite;                        // label width
    std::int32_t RefNotiz;                 // number of the note record
    std::uint8_t reserve1;                 // reserved, carried unchanged
    char reserve2;                         // reserved, carried unchanged
    std::int16_t schacht;                  // paper tray
    zvstring<15> drucker_;                 // printer name, characters 1..15
    std::uint8_t benutzerformat;           // user-defined format
    std::uint8_t nvl3kompatibel;           // sheet orientation compatible with the older label program version 3
    std::uint8_t druckeinzel1;             // print the first confirmation only (accessor BestaetigungErster)
    std::uint8_t nichtanzeigen;            // do not show
    std::int16_t yresolution;              // vertical resolution
    std::uint8_t einedruckdatei;           // one print file
    std::uint8_t EMailTyp;                 // e-mail card kind
    std::uint8_t EMailBildgroesse;         // e-mail picture size
    std::uint8_t EMailBildtyp;             // e-mail picture type
    std::uint8_t EMailBildqualitaet;       // e-mail picture quality
    zvstring<30> EMailBetreff;             // e-mail subject
    std::uint8_t EMailFeld;                // e-mail address field
    std::uint8_t nEMailSpeichern;          // e-mail: store switch (n)
    std::uint8_t nEMailAbfrage;            // e-mail: query switch (n)
    std::uint8_t nEMailDialog;             // e-mail: dialog switch (n)
    std::uint8_t emailspeichernkeineMail;  // e-mail: store without mail
    std::uint8_t emailgroesse;             // e-mail size
    zvstring<14> drucker2;                 // printer name, characters 16..29
    std::int8_t VersatzH_neu;              // horizontal print offset
    std::int8_t VersatzV_neu;              // vertical print offset
    std::uint8_t ausricht_neu;             // alignment (newer field, no accessor)
    std::uint8_t dummy[17];                // reserved, zero
    TLabelBlock LBB;                       // label layout block; only the first LBlockGroesse bytes are stored
};
static_assert(sizeof(TRecLabel) == 63317);
static_assert(offsetof(TRecLabel, dele) == 0);
static_assert(offsetof(TRecLabel, autore) == 4);
static_assert(offsetof(TRecLabel, Gruppe) == 8);
static_assert(offsetof(TRecLabel, Name) == 19);
static_assert(offsetof(TRecLabel, _Etikette) == 40);
static_assert(offsetof(TRecLabel, _Karte) == 71);
static_assert(offsetof(TRecLabel, LL) == 102);
static_assert(offsetof(TRecLabel, LBlockGroesse) == 3175);
static_assert(offsetof(TRecLabel, DSAnzahl) == 3179);
static_assert(offsetof(TRecLabel, lfdNummer) == 3183);
static_assert(offsetof(TRecLabel, ausricht) == 3187);
static_assert(offsetof(TRecLabel, druckeinzel) == 3188);
static_assert(offsetof(TRecLabel, druckorient) == 3189);
static_assert(offsetof(TRecLabel, druckqualitaet) == 3190);
static_assert(offsetof(TRecLabel, papiergroesse) == 3192);
static_assert(offsetof(TRecLabel, vhoehe) == 3194);
static_assert(offsetof(TRecLabel, vbreite) == 3202);
static_assert(offsetof(TRecLabel, RefNotiz) == 3210);
static_assert(offsetof(TRecLabel, reserve1) == 3214);
static_assert(offsetof(TRecLabel, reserve2) == 3215);
static_assert(offsetof(TRecLabel, schacht) == 3216);
static_assert(offsetof(TRecLabel, drucker_) == 3218);
static_assert(offsetof(TRecLabel, benutzerformat) == 3234);
static_assert(offsetof(TRecLabel, nvl3kompatibel) == 3235);
static_assert(offsetof(TRecLabel, druckeinzel1) == 3236);
static_assert(offsetof(TRecLabel, nichtanzeigen) == 3237);
static_assert(offsetof(TRecLabel, yresolution) == 3238);
static_assert(offsetof(TRecLabel, einedruckdatei) == 3240);
static_assert(offsetof(TRecLabel, EMailTyp) == 3241);
static_assert(offsetof(TRecLabel, EMailBildgroesse) == 3242);
static_assert(offsetof(TRecLabel, EMailBildtyp) == 3243);
static_assert(offsetof(TRecLabel, EMailBildqualitaet) == 3244);
static_assert(offsetof(TRecLabel, EMailBetreff) == 3245);
static_assert(offsetof(TRecLabel, EMailFeld) == 3276);
static_assert(offsetof(TRecLabel, nEMailSpeichern) == 3277);
static_assert(offsetof(TRecLabel, nEMailAbfrage) == 3278);
static_assert(offsetof(TRecLabel, nEMailDialog) == 3279);
static_assert(offsetof(TRecLabel, emailspeichernkeineMail) == 3280);
static_assert(offsetof(TRecLabel, emailgroesse) == 3281);
static_assert(offsetof(TRecLabel, drucker2) == 3282);
static_assert(offsetof(TRecLabel, VersatzH_neu) == 3297);
static_assert(offsetof(TRecLabel, VersatzV_neu) == 3298);
static_assert(offsetof(TRecLabel, ausricht_neu) == 3299);
static_assert(offsetof(TRecLabel, dummy) == 3300);
static_assert(offsetof(TRecLabel, LBB) == 3317);

struct TRecLabelNotiz {
    std::int32_t dele;         // row marker of the table layer; zero in new records
    std::int32_t autore;       // record number (auto key)
    std::int32_t LabelRef;     // number of the record the note belongs to
    std::int32_t Laenge;       // length of the note text in characters (0..60000)
    std::uint8_t dummy[1000];  // reserved, zero
    TLabelBlock LBB;           // note text, one ANSI character per byte; only the first Laenge bytes are stored
};
static_assert(sizeof(TRecLabelNotiz) == 61016);
static_assert(offsetof(TRecLabelNotiz, dele) == 0);
static_assert(offsetof(TRecLabelNotiz, autore) == 4);
static_assert(offsetof(TRecLabelNotiz, LabelRef) == 8);
static_assert(offsetof(TRecLabelNotiz, Laenge) == 12);
static_assert(offsetof(TRecLabelNotiz, dummy) == 16);
static_assert(offsetof(TRecLabelNotiz, LBB) == 1016);

#pragma pack(pop)

inline constexpr std::size_t kLabelFesterTeil = offsetof(TRecLabel, LBB);
inline constexpr std::size_t kNotizFesterTeil = offsetof(TRecLabelNotiz, LBB);
inline constexpr std::size_t kLabelBlockGroesse = sizeof(TLabelBlock);
static_assert(kLabelFesterTeil == 3317 && kNotizFesterTeil == 1016);

// The used length of LBB: LBlockGroesse (label) or Laenge (note) clamped to 0..60000.
std::size_t LabelBlockLaenge(const TRecLabel& r);
std::size_t NotizBlockLaenge(const TRecLabelNotiz& r);

// The number of bytes the table stores: the fixed part and the used part of the block;
// an evaluation is stored whole.
std::size_t GespeicherteLaenge(const TAuswertung& r);
std::size_t GespeicherteLaenge(const TRecLabel& r);
std::size_t GespeicherteLaenge(const TRecLabelNotiz& r);

// The stored image: the first GespeicherteLaenge bytes of the record.
std::vector<std::uint8_t> SpeicherBild(const TAuswertung& r);
std::vector<std::uint8_t> SpeicherBild(const TRecLabel& r);
std::vector<std::uint8_t> SpeicherBild(const TRecLabelNotiz& r);

// Reads a stored image of any length: at most the record's size is taken, the rest and
// the bytes of the block behind its used part become 0.
void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TAuswertung& r);
void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TRecLabel& r);
void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TRecLabelNotiz& r);
