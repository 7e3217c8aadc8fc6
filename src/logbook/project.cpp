// The project table object: its default field layout, the plain and ruled accessors of
// its records, finding and saving, the upgrades of older layouts, and the project
// service with its current project. Its other jobs have files of their own: the field
// lists (project_fieldlists.cpp), the log-entry window's layouts (project_layout.cpp),
// the export and web logbook settings (project_webdb.cpp), the current label
// (project_labels.cpp) and the field catalogue's pictures (project_catalogue.cpp).
#include "logbook/project.h"
#include "logbook/projectrecordaccess.h"

#include "base/strings.h"
#include "base/screenservice.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <type_traits>

#include <algorithm>
#include <cstring>

using projektsatz::liesElement;
using projektsatz::projektKind;
using projektsatz::schreibElement;

namespace {

// One row of the built-in field list. The rows below are filled by position, so the member order
// is fixed: the row for "Call" gives Wert 2, key length 14, recommended key length 14, field
// length 14 and Fest 1.
struct TDefaultFeld {
    const char* name;
    const char* bemerkung;
    std::uint8_t wert, keylen, empfohlen, laenge, fest, stat, intern;
};

// Entries 1..47 and 51..55 of the default field list (48..50 depend on the kind).
const TDefaultFeld kDefault[] = {
    {"Call", "Rufzeichen Gegenstation", 2, 14, 14, 14, 1, 0, 0},
    {"Datum", "Datum des QSO", 1, 8, 8, 10, 1, 0, 0},
    {"UTC", "Startzeit des QSO (UTC)", 44, 0, 8, 8, 1, 0, 0},
    {"End", "Endzeit des QSO (UTC)", 37, 0, 8, 8, 0, 0, 0},
    {"Mode", "Mode", 16, 0, 6, 6, 0, 0, 0},
    {"Freq1", "Frequenz 1", 18, 0, 12, 12, 1, 0, 0},
    {"Freq2", "Frequenz 2", 41, 0, 12, 12, 0, 0, 0},
    {"Locator", "Locator der Gegenstation", 6, 6, 6, 6, 1, 1, 0},
    {"RSTs", "RST gesendet", 30, 0, 3, 10, 0, 0, 0},
    {"RSTr", "RST empfangen", 31, 0, 3, 10, 0, 0, 0},
    {"Name", "Name des QSO-Partners", 19, 0, 5, 255, 0, 0, 0},
    {"QTH", "QTH des QSO-Partners", 20, 0, 5, 255, 0, 0, 0},
    {"QSLs", "QSL senden", 13, 0, 1, 1, 0, 0, 0},
    {"QSLr", "QSL empfangen", 12, 0, 1, 1, 0, 0, 0},
    {"DXCC", "DXCC-Prefix QSO-Partner", 3, 6, 6, 6, 0, 1, 0},
    {"DOK", "DOK / Gebiete 1", 7, 8, 8, 8, 1, 0, 0},
    {"IOTA", "IOTA-Nummer", 10, 6, 6, 6, 0, 1, 0},
    {"WAZ", "CQ-Zone QSO-Partner", 4, 2, 2, 2, 0, 1, 0},
    {"ITU", "ITU-Zone QSO-Partner", 21, 2, 2, 2, 0, 1, 0},
    {"Kontinent", "Kontinent QSO-Partner", 5, 2, 2, 2, 0, 1, 0},
    {"US-State", "US-Staat QSO-Partner", 8, 2, 2, 2, 0, 1, 0},
    {"US-County", "US-County QSO-Partner", 9, 10, 10, 27, 0, 1, 0},
    {"WAE", "WAE QSO-Partner", 11, 6, 6, 6, 0, 1, 0},
    {"SAT", "Satellit", 35, 6, 6, 255, 0, 0, 0},
    {"QSLvia", "QSL via", 36, 7, 7, 14, 0, 0, 0},
    {"Nummer", "Nummer des QSO", 59, 8, 8, 8, 1, 0, 0},
    {"Remarks", "Anmerkungen zum QSO", 29, 0, 10, 255, 0, 0, 0},
    {"Lognotiz", "weitere QSO-Notizen", 66, 0, 10, 255, 0, 0, 0},
    {"RST WKD", "RST 2.QSO-Partner (SWL)", 48, 0, 3, 10, 0, 0, 0},
    {"WKD", "Call 2.QSO-Partner (SWL)", 45, 14, 14, 14, 0, 0, 0},
    {"Eig.Loc", "eigene Locator", 42, 0, 6, 6, 0, 0, 0},
    {"Eig.PWR", "Eigene Power (Watt)", 32, 0, 10, 10, 0, 0, 0},
    {"Eig.Ant", "Eigene Antenne", 33, 0, 10, 255, 0, 0, 0},
    {"Eig.TRX", "Eigene Station", 34, 0, 10, 255, 0, 0, 0},
    {"Special", "keine Inhaltsvorgabe", 38, 6, 8, 255, 0, 1, 0},
    {"L 1", "keine Inhaltsvorgabe", 60, 6, 10, 255, 0, 0, 0},
    {"L 2", "keine Inhaltsvorgabe", 61, 6, 10, 255, 0, 0, 0},
    {"L 3", "keine Inhaltsvorgabe", 62, 6, 10, 255, 0, 0, 0},
    {"L 4", "keine Inhaltsvorgabe", 63, 6, 10, 255, 0, 0, 0},
    {"L 5", "keine Inhaltsvorgabe", 64, 6, 10, 255, 0, 0, 0},
    {"L 6", "keine Inhaltsvorgabe", 65, 6, 10, 255, 0, 0, 0},
    {"LDK", "LDK / Gebiete 2", 69, 6, 10, 10, 0, 0, 0},
    {"KM", "Entfernung", 68, 6, 6, 255, 0, 0, 0},
    {"LCZus", "Feld wird intern genutzt.", 46, 6, 6, 6, 1, 0, 1},
    {"LocPref", "Feld wird intern genutzt.", 49, 0, 0, 6, 1, 0, 1},
    {"Selektiert", "Feld wird intern genutzt", 47, 1, 1, 1, 1, 0, 1},
    {"FESTDXCC", "Feld wird intern genutzt", 22, 0, 1, 1, 1, 0, 1},
};
// InitProjectVO3 reads this table with i - 51, so entry 51 is row 0. Its five rows match the upper
// bound 55 there; a longer list needs both changed.
const TDefaultFeld kDefault51[] = {
    {"L 7", "keine Inhaltsvorgabe", 75, 6, 10, 255, 0, 0, 0},
    {"L 8", "keine Inhaltsvorgabe", 76, 6, 10, 255, 0, 0, 0},
    {"L 9", "keine Inhaltsvorgabe", 77, 6, 10, 255, 0, 0, 0},
    {"L 10", "keine Inhaltsvorgabe", 78, 6, 10, 255, 0, 0, 0},
    {"Datum ESC", "Datum des QSO", 83, 8, 8, 10, 1, 0, 0},
};

// Writes the defined parts of a default entry (the rest of the entry stays).
void setzeFeld(TLBFeld& f, const TDefaultFeld& d) {
    // An entry counts as used as soon as it is filled; setzeStatusFeld takes this back for its
    // reserve entries, so it must do so after calling here.
    f.benutzt = 1;
    f.keylen = d.keylen;
    f.keylenempfohlen = d.empfohlen;
    f.FeldName = d.name;
    f.Bemerkung = d.bemerkung;
    f.Wert = d.wert;
    f.Fest = d.fest;
    f.FeldLaenge = d.laenge;
    f.stat = d.stat;
    f.intern = d.intern;
}

// Entries 48..50: the evaluation's status fields, or reserve entries for other kinds.
void setzeStatusFeld(TLBFeld& f, int i, bool auswertung) {
    // Indexed with i = 0..2 for entries 48..50. An evaluation gets Wert 70 + i, so entry 49
    // becomes "Bestätigt" with Wert 71.
    static const char* const status[] = {"Eingreicht", "Bestätigt", "Gesperrt"};
    if (auswertung) {
        setzeFeld(f, {status[i], "Diplomverwaltung", static_cast<std::uint8_t>(70 + i), 8, 8, 10, 0, 0, 0});
    } else {
        // Outside evaluations the three places stay occupied by entries with Wert 0, which keeps
        // the numbering of entries 51 and up the same for all kinds.
        setzeFeld(f, {"res", "reserviert", 0, 0, 0, 0, 1, 0, 1});
        f.benutzt = 0;
    }
}

// These are the kinds whose object holds a TRecProject. The Vo2 kind is among them, although
// Change and Add refuse to write it.
bool istProjektArt(enumProject k) { return k == eProjectProject || k == eProjectProjectVo2 || k == eProjectProjectTemp; }
// A range test: it relies on the label kinds lying next to each other in enumProject, from
// eProjectLabel to eProjectLabelTemp. A kind inserted between them counts as a label.
bool istLabelArt(enumProject k) { return k >= eProjectLabel && k <= eProjectLabelTemp; }

// ---- the plain accessors ----------------------------------------------------------------------

constexpr int kK1 = 1, kAkt = 2, kInv = 4, kAus33 = 8, kAus125 = 16, kEin33 = 32, kEin125 = 64, kRoh = 128;

// Whether a row serves an object of kind typ through the project record.
bool dientProjekt(enumProject typ, int regeln) {
    // The Vo2 kind holds a project record too, but a row reaches it only with kK1. Without that
    // flag its getter gives the default value and its setter does nothing.
    return typ == eProjectProject || typ == eProjectProjectTemp || ((regeln & kK1) && typ == eProjectProjectVo2);
}

// Fields are read by value and written by assignment: the record is packed, so no
// reference may bind to one of its numbers.
template <typename R, typename F>
R liesFeld(F f, int regeln) {
    // For bool the stored number is first reduced to zero or not zero and then flipped by kInv: a
    // stored 0 reads as true with kInv and as false without it.
    if constexpr (std::is_same_v<R, bool>) return (f != 0) != ((regeln & kInv) != 0);
    else if constexpr (std::is_same_v<R, std::string>) return f.str();
    else return static_cast<R>(f);
}

// The counterpart of liesFeld: with the same rule flags a bool written here reads back unchanged.
// Numbers are cast to the field's type, so a value too wide for it is cut.
template <typename F, typename V>
F alsFeld(const V& v, int regeln) {
    // True is stored as 0xFF, or as 1 with kRoh; false as 0. With kInv the two swap: true is
    // stored as 0, and liesFeld turns that 0 into true again.
    if constexpr (std::is_same_v<V, bool>)
        return static_cast<F>((v != ((regeln & kInv) != 0)) ? ((regeln & kRoh) ? 1 : 0xFF) : 0);
    else if constexpr (std::is_same_v<V, std::string>) {
        // The text goes into a local value of the field's own type first, so the caller can assign
        // one whole field and needs no reference into the packed record.
        F f{};
        f = v;
        return f;
    } else return static_cast<F>(v);
}

// The bands 33 cm (x) and 1.25 m (y) are offered only in one IARU region; while one is
// not, its statistics flags answer as "not shown".
template <typename R>
R bandRegel(R w, int regeln) {
    // Only bool values follow the band rules; numbers and texts pass through whatever the flags
    // say.
    if constexpr (std::is_same_v<R, bool>) {
        // The flag decides which answer means "not shown": kAus33 and kAus125 answer true, kEin33
        // and kEin125 answer false. The stored value is not touched, so it counts again once the
        // band is offered.
        if ((regeln & kAus33) && !Baender().Mitband('x')) return true;
        if ((regeln & kAus125) && !Baender().Mitband('y')) return true;
        if ((regeln & kEin33) && !Baender().Mitband('x')) return false;
        if ((regeln & kEin125) && !Baender().Mitband('y')) return false;
    }
    return w;
}

} // namespace

// Generates one getter. The object's own project record comes first; an evaluation with kAkt asks
// the current project, and one without kAkt runs the expression passed as auswertung, which may
// set w. If none of these applies, w keeps its zero or empty start value. The band rule comes
// last, on every path.
#define ZV_PF_LIES(art, feld, GET, regeln, auswertung)                                               \
    TdbProjectBase::PF##art TdbProjectBase::GET() const {                                               \
        PF##art w{};                                                                                    \
        if (neuRecProject && dientProjekt(Typ, regeln)) w = liesFeld<PF##art>(neuRecProject->feld, regeln); \
        else if (Typ == eProjectAuswertung && ((regeln) & kAkt)) w = Projecte().getAktProject()->GET();  \
        else if (Typ == eProjectAuswertung) auswertung;                                                 \
        return bandRegel(w, regeln);                                                                    \
    }
// Generates the matching setter. kAkt has no part here: an evaluation that reads a value from the
// current project does not write it back there. On the project path geaendert() is called here;
// code passed as auswertung has to call it itself.
#define ZV_PF_SCHREIB(art, feld, SET, regeln, auswertung)                                               \
    void TdbProjectBase::SET(PF##art##Arg v) {                                                          \
        using F = std::remove_cvref_t<decltype(neuRecProject->feld)>;                                   \
        if (neuRecProject && dientProjekt(Typ, regeln)) {                                               \
            neuRecProject->feld = alsFeld<F>(PF##art(v), regeln);                                       \
            geaendert();                                                                                \
        } else if (Typ == eProjectAuswertung) {                                                         \
            auswertung;                                                                                 \
        }                                                                                               \
    }
// For rows without a field in the evaluation record: (void)0 fills the evaluation branch, so an
// evaluation gets the default value, or the current project's with kAkt, and ignores writes.
#define ZV_PF(art, feld, GET, SET, regeln)              \
    ZV_PF_LIES(art, feld, GET, regeln, (void)0)         \
    ZV_PF_SCHREIB(art, feld, SET, regeln, (void)0)
// For rows that an evaluation keeps in a field of its own, named by ausw. That field is read and
// written with rules 0, so kInv and kRoh apply to the project's field only and a true is stored
// there as 0xFF.
#define ZV_PFA(art, feld, GET, SET, regeln, ausw)                                                     \
    ZV_PF_LIES(art, feld, GET, regeln, w = liesFeld<PF##art>(neuRecAuswertung->ausw, 0))               \
    ZV_PF_SCHREIB(art, feld, SET, regeln, {                                                           \
        neuRecAuswertung->ausw =                                                                      \
            alsFeld<std::remove_cvref_t<decltype(neuRecAuswertung->ausw)>>(PF##art(v), 0);            \
        geaendert();                                                                                  \
    })
#include "logbook/projectfields.def"
#undef ZV_PFA

// Accessors for fields of one record type. No kind test is needed: the constructor creates only
// the record of the object's kind, so a null pointer already means "wrong kind"; reading then
// gives the default and writing does nothing.
#define ZV_RF(rec, art, feld, GET, SET, regeln)                                                     \
    TdbProjectBase::PF##art TdbProjectBase::GET() const {                                           \
        return neuRec##rec ? liesFeld<PF##art>(neuRec##rec->feld, regeln) : PF##art{};              \
    }                                                                                               \
    void TdbProjectBase::SET(PF##art##Arg v) {                                                      \
        if (!neuRec##rec) return;                                                                   \
        neuRec##rec->feld = alsFeld<std::remove_cvref_t<decltype(neuRec##rec->feld)>>(PF##art(v), regeln); \
        geaendert();                                                                                \
    }
#include "logbook/recordfields.def"
#undef ZV_RF
#undef ZV_PF

// ---- TdbProjectBase --------------------------------------------------------------------------

TdbProjectBase::TdbProjectBase(enumProject typ, std::uint8_t nr, enumTreiberTyp treiberTyp)
    : TdbBase(treiberTyp), Typ(typ), Nr(nr) {
    // Each object gets one pair of records of the type its kind needs: iRec as the row was last
    // read or written, neuRec for editing. Kinds that are neither project, evaluation nor label
    // fall through to the note record, so one pair always exists.
    if (istProjektArt(Typ)) {
        iRecProject = std::make_unique<TRecProject>();
        neuRecProject = std::make_unique<TRecProject>();
    } else if (Typ == eProjectAuswertung) {
        iRecAuswertung = std::make_unique<TAuswertung>();
        neuRecAuswertung = std::make_unique<TAuswertung>();
    } else if (istLabelArt(Typ)) {
        iRecLabel = std::make_unique<TRecLabel>();
        neuRecLabel = std::make_unique<TRecLabel>();
    } else {
        iRecNotiz = std::make_unique<TRecLabelNotiz>();
        neuRecNotiz = std::make_unique<TRecLabelNotiz>();
    }
    // Opens the table only if it is not open yet and keeps the result in mitopendb, so that the
    // destructor closes just what this object opened.
    if (!getDB()) mitopendb = DatProject().Open({Typ}, TreiberLocal, Nr, TreiberTyp);
}

TdbProjectBase::~TdbProjectBase() {
    // An object that found the table already open leaves it open for the others.
    if (mitopendb) DatProject().Close({Typ}, false, TreiberLocal, TreiberTyp);
}

// The driver is asked for at each call and not kept in the object. Callers test the result for
// null before they use it.
TdbTreiber* TdbProjectBase::getDB() { return DatProject().GetDB(Typ, TreiberTyp, TreiberLocal, false); }

// The stored image as an untyped pointer. At most one of the three tested pointers is set, so
// their order does not matter; notes are what remains.
void* TdbProjectBase::iRec() {
    if (iRecProject) return iRecProject.get();
    if (iRecAuswertung) return iRecAuswertung.get();
    if (iRecLabel) return iRecLabel.get();
    return iRecNotiz.get();
}

// The edit image, chosen in the same way as iRec(), so both pointers refer to the same record type
// and can be copied onto each other with ProjectSatzGroesse(Typ) bytes.
void* TdbProjectBase::neuRec() {
    if (neuRecProject) return neuRecProject.get();
    if (neuRecAuswertung) return neuRecAuswertung.get();
    if (neuRecLabel) return neuRecLabel.get();
    return neuRecNotiz.get();
}

// The length handed to AddZeile and ChangeZeile beside the full record size. It is worked out from
// the edit image, so it follows the present content; evaluations pass 0 instead.
int TdbProjectBase::schreibLaenge() const {
    if (neuRecProject) return static_cast<int>(GespeicherteLaenge(*neuRecProject));
    if (neuRecAuswertung) return 0;
    if (neuRecLabel) return static_cast<int>(GespeicherteLaenge(*neuRecLabel));
    return static_cast<int>(GespeicherteLaenge(*neuRecNotiz));
}

// Loads the current row into one or both images. Without a driver, with too small a buffer or
// without a row it returns early and leaves both images and refNr_ as they were. Refreshing the
// edit image discards unsaved edits.
void TdbProjectBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) {
    TdbTreiber* db = getDB();
    if (!db) return;
    const auto n = static_cast<std::size_t>(ProjectSatzGroesse(Typ));
    // AusSpeicherBild is given n bytes to read, so a work buffer shorter than the record must be
    // turned away here.
    if (db->SqLiteTreiber && db->SqLiteTreiber->WorkBuffer.size() < n) return;
    const auto* p = static_cast<const std::uint8_t*>(getPRec(erzwingen));
    if (!p) return;
    // Change writes to the row with this number, so it has to belong to the row whose content is
    // loaded below.
    refNr_ = db->trGetWorkRefNr();
    // Bytes behind a block's used part are no part of the value.
    auto lade = [&](void* ziel) {
        // ziel is untyped; the record that exists tells its real type. This works for both targets
        // because iRec and neuRec are always created as a pair of one type.
        if (neuRecProject) AusSpeicherBild(p, n, *static_cast<TRecProject*>(ziel));
        else if (neuRecAuswertung) AusSpeicherBild(p, n, *static_cast<TAuswertung*>(ziel));
        else if (neuRecLabel) AusSpeicherBild(p, n, *static_cast<TRecLabel*>(ziel));
        else AusSpeicherBild(p, n, *static_cast<TRecLabelNotiz*>(ziel));
    };
    // The stored image carries the field list, so either image read makes a new view.
    if (updateIRec) lade(iRec());
    // The two images are loaded independently. With updateNeuRec false the edits stay while the
    // stored image is renewed.
    if (updateNeuRec) lade(neuRec());
    if (updateIRec || updateNeuRec) geaendert();
}

// The row's main key. Labels are keyed by group, name and running number joined with sqlTrenner();
// for ISAM, group and name are brought to 10 and 20 characters. FindeGruppeName builds the same
// key for its search, so both must change together. The other kinds use the record number alone.
std::string TdbProjectBase::getHauptKeyStr() {
    const bool isam = TreiberTyp == eTreiberIsam;
    if (neuRecLabel) {
        const std::string t = sqlTrenner();
        return ToStrings::PadCut(neuRecLabel->Gruppe.str(), isam ? 10 : 0, isam) + t +
               ToStrings::PadCut(neuRecLabel->Name.str(), isam ? 20 : 0, isam) + t +
               ToStrings::int2link(neuRecLabel->lfdNummer, isam);
    }
    return ToStrings::int2link(autore(), isam);
}

// Hands both images to ChangeZeile, the stored one and the edited one, together with the row
// number noted by reload_ or Add. The Vo2 kind is never written.
bool TdbProjectBase::Change(enumDBChangeTyp Fast) {
    if (Typ == eProjectProjectVo2) return false;
    if (!ChangeZeile(Fast, refNr_, iRec(), neuRec(), static_cast<std::size_t>(ProjectSatzGroesse(Typ)),
                     schreibLaenge()))
        return false;
    // The row written is the stored image now, and the field list with it.
    geaendert();
    return true;
}

// Adds the edit image as a new row. On failure neither image has been changed by this method, so
// the caller still has its data.
bool TdbProjectBase::Add(enumDBAddTyp Fast) {
    if (Typ == eProjectProjectVo2) return false;
    ClearPrim();
    TdbTreiber* db = getDB();
    if (!db) return false;
    const auto n = static_cast<std::size_t>(ProjectSatzGroesse(Typ));
    if (!AddZeile(Fast, neuRec(), n, schreibLaenge(), refNr_)) return false;
    // The new row's number is the record's number.
    if (db->SqLiteTreiber && refNr_ > 0) std::memcpy(static_cast<std::uint8_t*>(neuRec()) + 4, &refNr_, 4);
    std::memcpy(iRec(), neuRec(), n);
    geaendert();
    return true;
}

// Zeroes both images and sets the row number to -1, so the object no longer refers to a row. A Vo2
// object only goes through ClearPrim and keeps its content.
void TdbProjectBase::Clear() {
    ClearPrim();
    if (Typ == eProjectProjectVo2) return;
    refNr_ = -1;
    const auto n = static_cast<std::size_t>(ProjectSatzGroesse(Typ));
    std::memset(iRec(), 0, n);
    std::memset(neuRec(), 0, n);
    geaendert();
}

// The record number from the edit image; 0 after Clear. The last line needs no test, since the
// constructor creates a note record whenever it creates none of the other three.
std::int32_t TdbProjectBase::autore() const {
    if (neuRecProject) return neuRecProject->autore;
    if (neuRecAuswertung) return neuRecAuswertung->autore;
    if (neuRecLabel) return neuRecLabel->autore;
    return neuRecNotiz->autore;
}

std::string TdbProjectBase::Name() const {
    if (neuRecProject) return neuRecProject->Name.str();
    if (neuRecAuswertung) return neuRecAuswertung->Name.str();
    if (neuRecLabel) return neuRecLabel->Name.str();
    return {};
}

// The name is part of what Sicht() hands out, so a change has to reach geaendert(). Notes have no
// name and return before that.
void TdbProjectBase::setName(const std::string& s) {
    if (neuRecProject) neuRecProject->Name = s;
    else if (neuRecAuswertung) neuRecAuswertung->Name = s;
    else if (neuRecLabel) neuRecLabel->Name = s;
    else return;
    geaendert();
}

// Only projects and evaluations carry a remark; labels and notes give an empty text.
std::string TdbProjectBase::Bemerkung() const {
    if (neuRecProject) return neuRecProject->Bemerkung.str();
    if (neuRecAuswertung) return neuRecAuswertung->Bemerkung.str();
    return {};
}

void TdbProjectBase::setBemerkung(const std::string& s) {
    // No geaendert() here: the view is built from number, name, group, logbook block, field list
    // and RefLBProject, and the remark is not among them.
    if (neuRecProject) neuRecProject->Bemerkung = s;
    else if (neuRecAuswertung) neuRecAuswertung->Bemerkung = s;
}

// The record counters: the project's for projects (not the older kind), the label's
// for labels. The records are packed, so each field is named, never addressed.
#define ZV_ZAEHLER(GET, SET, projektFeld, labelFeld)                                  \
    std::int32_t TdbProjectBase::GET() const {                                        \
        if (neuRecProject && dientProjekt(Typ, 0)) return neuRecProject->projektFeld; \
        if (neuRecLabel) return neuRecLabel->labelFeld;                               \
        return 0;                                                                     \
    }                                                                                 \
    void TdbProjectBase::SET(std::int32_t i) {                                        \
        if (neuRecProject && dientProjekt(Typ, 0)) neuRecProject->projektFeld = i;    \
        else if (neuRecLabel) neuRecLabel->labelFeld = i;                             \
    }
// The macro takes the two field names separately because they can differ, as with _lfdNummer in
// projects and lfdNummer in labels. Evaluations, notes and Vo2 projects read 0 and ignore writes.
ZV_ZAEHLER(LBlockgroesse, setLBlockgroesse, LBlockGroesse, LBlockGroesse)
ZV_ZAEHLER(lfdNummer, setlfdNummer, _lfdNummer, lfdNummer)
ZV_ZAEHLER(DSAnzahl, setDSAnzahl, DSAnzahl, DSAnzahl)
#undef ZV_ZAEHLER

std::int32_t TdbProjectBase::LEScaleI() const {
    // A stored 0 stands for "not set" and reads as 100, so a record fresh from Clear() gives 100.
    // Kinds other than project give 0.
    if (!neuRecProject || !dientProjekt(Typ, 0)) return 0;
    return neuRecProject->LEScaleI == 0 ? 100 : neuRecProject->LEScaleI;
}
void TdbProjectBase::setLEScaleI(std::int32_t i) {
    // The field has 16 bits, so only values from -32768 to 32767 read back unchanged.
    if (neuRecProject && dientProjekt(Typ, 0)) neuRecProject->LEScaleI = static_cast<std::int16_t>(i);
}


// Points straight into the edit image, so it is valid only as long as this object. Whoever writes
// through it has to call geaendert() and save, as Korrektur does. Notes have no such block and
// give null.
TLLogbuch* TdbProjectBase::getLLP() {
    if (neuRecProject) return &neuRecProject->LL;
    if (neuRecAuswertung) return &neuRecAuswertung->LL;
    if (neuRecLabel) return &neuRecLabel->LL;
    return nullptr;
}

// getLLP is not const because it hands out a writable pointer; the getters here only read through
// it, which is why they cast const away. For notes they give an empty text or 0.
std::string TdbProjectBase::LogbuchProgramm() const {
    const TLLogbuch* ll = const_cast<TdbProjectBase*>(this)->getLLP();
    return ll ? ll->Logbuchprogramm.str() : std::string();
}
std::uint8_t TdbProjectBase::DateiTyp() const {
    const TLLogbuch* ll = const_cast<TdbProjectBase*>(this)->getLLP();
    return ll ? ll->DateiTyp : 0;
}
std::string TdbProjectBase::ImportDatei() const {
    const TLLogbuch* ll = const_cast<TdbProjectBase*>(this)->getLLP();
    return ll ? ll->ImportDatei.str() : std::string();
}
std::int32_t TdbProjectBase::LogbuchAnzahl() const {
    const TLLogbuch* ll = const_cast<TdbProjectBase*>(this)->getLLP();
    return ll ? ll->LogbuchAnzahl : 0;
}
std::int32_t TdbProjectBase::QSOAnzahl() const {
    const TLLogbuch* ll = const_cast<TdbProjectBase*>(this)->getLLP();
    return ll ? ll->QSOAnzahl : 0;
}
void TdbProjectBase::setLogbuchAnzahl(std::int32_t i) {
    if (TLLogbuch* ll = getLLP()) ll->LogbuchAnzahl = i;
}
void TdbProjectBase::setQSOAnzahl(std::int32_t i) {
    if (TLLogbuch* ll = getLLP()) ll->QSOAnzahl = i;
}

// A copy of the whole logbook block; for notes LL is reset, so no old content of the caller's
// variable survives.
void TdbProjectBase::getLL_(TLLogbuch& LL) {
    if (const TLLogbuch* ll = getLLP()) LL = *ll;
    else LL = TLLogbuch{};
}

// Replaces the block in the edit image only; Change has to follow to store it. Notes ignore the
// call.
void TdbProjectBase::setLL(const TLLogbuch& LL) {
    if (TLLogbuch* ll = getLLP()) {
        *ll = LL;
        geaendert();
    }
}

// One field list entry, index counted from 1. For projects and evaluations the pointer leads into
// the edit image and writing through it edits the record; where a default stands in, it leads to a
// copy. Null means that the index is out of range or the kind has no list.
TLBFeld* TdbProjectBase::getLBFeldP(int index, bool) {
    const TLBFeld* vorgabe = Projecte().VO3LBFelder;
    // A default entry goes out as this object's copy of it.
    auto alsVorgabe = [&](int i) {
        // The copy protects the list shared by all objects: writing to it does not change
        // Projecte().VO3LBFelder. It is filled afresh at each call for this index, so such writes
        // do not last.
        vorgabeKopie_[i] = vorgabe[i];
        return &vorgabeKopie_[i];
    };
    // Labels keep no list of their own; all 100 entries come from the defaults.
    if (istLabelArt(Typ)) return index >= 1 && index <= 100 ? alsVorgabe(index - 1) : nullptr;
    if (index < 1 || index > 60) return nullptr;
    const auto i = static_cast<std::size_t>(index - 1);
    TLBFeld* f50 = nullptr;
    TLBFeld* f10 = nullptr;
    if (!feldListen(f50, f10)) return nullptr;
    // Entries 51..60 lie in a second block of ten: index 53 gives i = 52 and f10[2]. An entry with
    // Wert 0 counts as missing and is answered by the default without being stored in the record.
    if (index > 50) return f10[i - 50].Wert != 0 ? &f10[i - 50] : alsVorgabe(index - 1);
    TLBFeld& f = f50[i];
    // In projects a missing entry among the first 50 is filled in place from the defaults. The
    // comparison is needed for entries 48..50, whose own default has Wert 0: without it each call
    // would write them again and call geaendert(), and the view would never stay valid.
    if (f.Wert == 0 && projektKind(Typ) && std::memcmp(&f, &vorgabe[i], sizeof(TLBFeld)) != 0) {
        f = vorgabe[i];
        geaendert();
    }
    return &f;
}

// A copy of the entry, zeroed where getLBFeldP gives null. The call can still fill a missing entry
// of a project's edit image.
TLBFeld TdbProjectBase::getLBFeld(int index, bool EGB) {
    const TLBFeld* f = getLBFeldP(index, EGB);
    return f ? *f : TLBFeld{};
}

// Joins the two stored blocks to one list: places 1..50 from the first, 51..60 from the second or
// the defaults, 61..100 zero. The parameter is a reference to the array, so sizeof covers the
// whole list and not a pointer.
void TdbProjectBase::PackLBFelder(TLBFelderVO3_100& aLBFelder) {
    // For kinds without a project record the target keeps what it held.
    if (!projektKind(Typ)) return;
    std::memset(static_cast<void*>(aLBFelder), 0, sizeof(aLBFelder));
    // The list as the row was last read or written: entries changed in the edit image
    // count once the record is written.
    const TRecProject& r = *iRecProject;
    std::memcpy(static_cast<void*>(aLBFelder), r.LBFelder_50, sizeof(r.LBFelder_50));
    // Entry 51 decides for all ten: if its Wert is 0, the whole block comes from the defaults,
    // starting at entry 51. getLBFeldP decides this for each entry separately.
    const TLBFeld* weitere = r.LBFelder_10[0].Wert != 0 ? r.LBFelder_10 : Projecte().VO3LBFelder + 50;
    std::memcpy(static_cast<void*>(aLBFelder + 50), weitere, sizeof(r.LBFelder_10));
}

// The whole list of 100 entries, or null for notes. For projects the pointer leads to this
// object's buffer, which the next call overwrites; getLBFelder gives a copy that lasts.
const TLBFeld* TdbProjectBase::getLBFelderP(bool egb) {
    if (projektKind(Typ)) {
        // Packed at every call: the list follows the row the object last read or wrote.
        PackLBFelder(LBFelderIntern);
        return LBFelderIntern;
    }
    if (Typ == eProjectAuswertung) {
        PackLBFelder(LBFelderIntern);
        // egb affects just the three status entries. With it, one whose Wert is 0 gets its
        // evaluation default, such as Wert 70 for entry 48; without it, their key length is set to
        // 0.
        for (int nr = 48; nr <= 50; ++nr) {
            if (egb && LBFelderIntern[nr - 1].Wert == 0) ToProjecte::InitProjectVO3(nr, LBFelderIntern, Typ);
            if (!egb) LBFelderIntern[nr - 1].keylen = 0;
        }
        return LBFelderIntern;
    }
    // This is the shared default list itself, not a copy, hence the const result.
    if (istLabelArt(Typ)) return Projecte().VO3LBFelder;
    return nullptr;
}

// For callers that index without testing: where the kind has no list they get 100 zeroed entries
// in place of null.
const TLBFeld* TdbProjectBase::LBFelderOderLeer(bool egb) {
    static const TLBFelderVO3_100 leer{};
    const TLBFeld* f = getLBFelderP(egb);
    return f ? f : leer;
}

std::array<TLBFeld, 100> TdbProjectBase::getLBFelder(bool EGB) {
    std::array<TLBFeld, 100> a{};
    // Copying 100 entries is right for each list that getLBFelderP can return, since they all have
    // that size. With null the array stays zeroed.
    if (const TLBFeld* f = getLBFelderP(EGB)) std::memcpy(static_cast<void*>(a.data()), f, sizeof(TLBFeld) * 100);
    return a;
}

// The view is kept and rebuilt only when sichtAlt_ is set, so repeated calls are cheap. The
// returned reference leads to the member: a later rebuild changes what a caller sees through it.
const TProjektSicht& TdbProjectBase::Sicht() {
    if (!sichtAlt_) return sicht_;
    // For a project the field list comes from the stored image, while name, number and logbook
    // block come from the edit image. An edited field list therefore shows in the view only after
    // the record has been written.
    TLBFeld felder[100]{};
    if (const TLBFeld* f = getLBFelderP(false)) std::memcpy(static_cast<void*>(felder), f, sizeof(felder));
    TLLogbuch ll{};
    getLL_(ll);
    sicht_ = TProjektSicht(Typ, autore(), Name(), Gruppe(), ll, felder, 100, RefLBProject());
    sichtAlt_ = false;
    return sicht_;
}

// ---- TdbProject ------------------------------------------------------------------------------

TdbProject::TdbProject(enumProject typ, std::uint8_t nr, enumDBFlushMode flush_, enumTreiberTyp treiberTyp)
    : TdbProjectBase(typ, nr, treiberTyp), flush(flush_) {}

// The flush mode chosen at construction is applied around the base class's Change. The qualified
// call is needed; a plain Change would call this method again.
bool TdbProject::Change(enumDBChangeTyp Fast) {
    if (!getDB()) return false;
    return mitFlush(flush, [&] { return TdbProjectBase::Change(Fast); });
}

// Works like Change: the missing driver is caught first, then the base class adds the row inside
// mitFlush.
bool TdbProject::Add(enumDBAddTyp Fast) {
    if (!getDB()) return false;
    return mitFlush(flush, [&] { return TdbProjectBase::Add(Fast); });
}

// Search by record number, possible only for kinds whose main key is that number. Labels are keyed
// by group and name and give false here, as does the Vo2 kind; for labels there is
// FindeGruppeName.
bool TdbProject::FindeNr(std::int32_t i) {
    switch (Typ) {
    case eProjectProject:
    case eProjectAuswertung:
    case eProjectLabelNotiz:
    case eProjectVorlageNotiz:
    case eProjectAuswertungNotiz:
    case eProjectProjectTemp: break;
    default: return false;
    }
    if (!getDB()) return false;
    return Finde(ToStrings::link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1);
}

bool TdbProject::Loesche() {
    if (!getDB()) return false;
    return mitFlush(flush, [&] { return TdbBase::Loesche(); });
}

// Back to the start in all eight lists; the positions belong to the record that was current
// before.
void TdbProject::nullePositionen() {
    logitemindex = logVorauswahlitemindex = logAuswahlitemindex = logEingereichtitemindex = 0;
    logBestaetigtitemindex = logGesperrtitemindex = log2itemindex = qsoitemindex = 0;
}

void TdbProject::Clear() {
    TdbProjectBase::Clear();
    nullePositionen();
}

// The positions are dropped only when a next record was reached; if the step fails, they stay as
// they were.
bool TdbProject::Naechste(bool mitFindeIntern, bool mitFuelleRec) {
    const bool r = TdbProjectBase::Naechste(mitFindeIntern, mitFuelleRec);
    if (r) nullePositionen();
    return r;
}

void TdbProject::SaveLogIndexe() {
    // The order in this list is the index order that ResetLogIndexe reads back, so a new position
    // must be added at the same place in both. There is one set only: saving again replaces the
    // earlier one.
    gespeichert_ = {logitemindex,           logVorauswahlitemindex, logAuswahlitemindex, logEingereichtitemindex,
                    logBestaetigtitemindex, logGesperrtitemindex,   log2itemindex,       qsoitemindex};
}

void TdbProject::ResetLogIndexe() {
    logitemindex = gespeichert_[0];
    logVorauswahlitemindex = gespeichert_[1];
    logAuswahlitemindex = gespeichert_[2];
    logEingereichtitemindex = gespeichert_[3];
    logBestaetigtitemindex = gespeichert_[4];
    logGesperrtitemindex = gespeichert_[5];
    log2itemindex = gespeichert_[6];
    qsoitemindex = gespeichert_[7];
}

// The key has to match getHauptKeyStr part by part, including the widths 10 and 20 for ISAM, or
// existing labels are not found. Kinds other than labels give false.
bool TdbProject::FindeGruppeName(const std::string& Gruppe, const std::string& Name, std::int32_t lfdNummer) {
    if (!istLabelArt(Typ) || !getDB()) return false;
    const bool isam = TreiberTyp == eTreiberIsam;
    const std::string t = sqlTrenner();
    const std::string key = ToStrings::PadCut(Gruppe, isam ? 10 : 0, isam) + t + ToStrings::PadCut(Name, isam ? 20 : 0, isam) +
                            t + ToStrings::int2link(lfdNummer, isam);
    return Finde(key, 1, true, eDBLimit1);
}

namespace {
// The note kind of a record kind; eProjectProject when the kind has no notes.
enumProject notizArt(enumProject typ) {
    // eProjectProject serves as the "no notes" answer because it is never a note kind itself;
    // getNotiz and setNotiz test for it. Both template kinds share one kind of note.
    switch (typ) {
    case eProjectAuswertung: return eProjectAuswertungNotiz;
    case eProjectLabel: return eProjectLabelNotiz;
    case eProjectLabelVorlage:
    case eProjectLabelVorlage2: return eProjectVorlageNotiz;
    default: return eProjectProject;
    }
}
} // namespace

// The text lives in a row of its own, which this record refers to by number. A reference below 1,
// a kind without notes or a row that is not found all give an empty text.
std::string TdbProject::getNotiz() {
    const enumProject art = notizArt(Typ);
    if (art == eProjectProject || RefNotiz() < 1) return {};
    // A short-lived object for the note table: it opens the table if needed and closes it again at
    // the end of the method.
    TdbProject n(art, 0, eDBFlushNein, eTreiberSQLite);
    return n.FindeNr(RefNotiz()) ? n.SNotiz() : std::string();
}

// Writes the note's text and returns the note's number, or 0 when the kind has no notes or no row
// could be added.
std::int32_t TdbProject::setNotiz(const std::string& s, bool speichern) {
    const enumProject art = notizArt(Typ);
    if (art == eProjectProject) return 0;
    TdbProject n(art, 0, eDBFlushNein, eTreiberSQLite);
    // An existing note is overwritten in its own row, so the reference in this record stays right
    // and the record need not be saved.
    if (RefNotiz() > 0 && n.FindeNr(RefNotiz())) {
        n.setSNotiz(s);
        n.Change(eDBChangeFast);
        return n.autore();
    }
    n.Clear();
    // A note that cannot be added leaves the record's reference as it was: a search
    // failed by a locked table must not cut an existing note loose.
    if (!n.Add(eDBAddStd)) return 0;
    // The empty row has to exist first: Add gives it the number to refer to, and the Change that
    // follows writes the text into that row.
    n.setSNotiz(s);
    n.Change(eDBChangeFast);
    setRefNotiz(n.autore());
    // The new reference stands only in the edit image so far. With speichern false the caller has
    // to save this record, or the link to the note is lost.
    if (speichern) Change(eDBChangeFast);
    return n.autore();
}

// A byte copy of the edit image; for kinds other than labels all bytes are zero.
TRecLabel TdbProject::getRecLabel() const {
    TRecLabel r;
    if (neuRecLabel) std::memcpy(&r, neuRecLabel.get(), sizeof(r));
    else std::memset(static_cast<void*>(&r), 0, sizeof(r));
    return r;
}

// Takes over the whole record, including its number, group and name. refNr_ stays, so a later
// Change still writes to the row this object stands on.
void TdbProject::setRecLabel(const TRecLabel& trec) {
    if (!neuRecLabel) return;
    std::memcpy(neuRecLabel.get(), &trec, sizeof(trec));
    geaendert();
}

// Takes over another object's edit image, with unsaved edits. It works between two project kinds
// or between two label kinds, which share a record type; evaluations, notes and mixed pairs give
// false.
bool TdbProject::copyFrom_(TdbProject* d, enumDBcopyWie wie) {
    if (!d) return false;
    const bool projekte = istProjektArt(Typ) && istProjektArt(d->Typ);
    const bool labels = istLabelArt(Typ) && istLabelArt(d->Typ);
    if (!projekte && !labels) return false;
    // Must come before the copy, since Clear zeroes the records. The copied number is the
    // source's; for SQLite, Add then replaces it with the new row's.
    if (wie == eDBcopyAdd) Clear();
    if (projekte) std::memcpy(neuRecProject.get(), d->neuRecProject.get(), sizeof(TRecProject));
    else std::memcpy(neuRecLabel.get(), d->neuRecLabel.get(), sizeof(TRecLabel));
    geaendert();
    if (wie == eDBcopyAdd) return Add(eDBAddStd);
    if (wie == eDBcopyChange) return Change(eDBChangeStd);
    // Any other mode fills only the edit image and stores nothing.
    return true;
}

// Resets entries 1..55 to the defaults in the edit image. It starts from the present list because
// the defaults set only some members of an entry, and entries from 56 on must stay. The kind must
// have a list, as notes get null from getLBFelderP.
void TdbProject::InitProjectVO3() {
    TLBFeld liste[100];
    std::memcpy(static_cast<void*>(liste), getLBFelderP(false), sizeof(liste));
    ToProjecte::InitProjectVO3(0, liste, Typ);
    setLBFelder(liste);
}

// Gives a new project its starting settings. Only the edit image is filled; the caller has to add
// or change the record afterwards.
void TdbProject::InitProjectVonNull() {
    // On a screen less than 700 high, further flags start as true: at a height of 600 setStabnam
    // gets true, at 768 false.
    const bool klein = TScreenSS().height() < 700;
    setExportart(0);
    setStab0p6c(false);
    set_stab1p2c(false);
    // statistics table 1: bands
    for (auto set : {&TdbProject::setStabn3c, &TdbProject::setStabn6c, &TdbProject::setStabn9c, &TdbProject::setStabn13c,
                     &TdbProject::setStabn23c, &TdbProject::setStabn2189m, &TdbProject::setStabn60m,
                     &TdbProject::setStabn630m})
        (this->*set)(true);
    // The loops go over pointers to member functions. The braces need one common type, so only
    // setters with the same signature can stand in such a list.
    for (auto set : {&TdbProject::setStabn33c, &TdbProject::setStabn70c_, &TdbProject::setStabn1p25m,
                     &TdbProject::setStabn2m, &TdbProject::setStabn6m, &TdbProject::setStabn10m, &TdbProject::setStabn12m,
                     &TdbProject::setStabn15m, &TdbProject::setStabn17m, &TdbProject::setStabn20m, &TdbProject::setStabn30m,
                     &TdbProject::setStabn40m, &TdbProject::setStabn80m, &TdbProject::setStabn160m})
        (this->*set)(false);
    // modes
    setStabncw(false);
    setStabnssb(false);
    setStabnam(klein);
    setStabnfm(false);
    setStabnrtty(false);
    for (auto set : {&TdbProject::setStabnamtor, &TdbProject::setStabnpactor, &TdbProject::setStabnfax,
                     &TdbProject::setStabnatv, &TdbProject::setStabnsstv, &TdbProject::setStabnsonstige})
        (this->*set)(klein);
    setStabnpsk(false);
    setStabnpacket(false);
    setStab2page(0);
    setStabndxcc(false);
    setStabnwae(true);
    setStabnDOK(false);
    setStabniota(false);
    setStabncq(true);
    setStabnstate(true);
    setStabnloc(false);
    // the second table
    setStabcl1p2c(false);
    // In this table the rarer modes are set to true at any screen height, while the first table
    // lets klein decide on them.
    for (auto set : {&TdbProject::setStabcln3c, &TdbProject::setStabcln6c, &TdbProject::setStabcln9c,
                     &TdbProject::setStabcln13c, &TdbProject::setStabcln23c, &TdbProject::setStabcln2189m,
                     &TdbProject::setStabcln630m, &TdbProject::setStabcln60m, &TdbProject::setStabclnam,
                     &TdbProject::setStabclnrtty, &TdbProject::setStabclnamtor, &TdbProject::setStabclnpactor,
                     &TdbProject::setStabclnfax, &TdbProject::setStabclnatv, &TdbProject::setStabclnsstv,
                     &TdbProject::setStabclnsonstige})
        (this->*set)(true);
    for (auto set : {&TdbProject::setStabcln33c, &TdbProject::setStabcln70c_, &TdbProject::setStabcln1p25m,
                     &TdbProject::setStabcln2m, &TdbProject::setStabcln6m, &TdbProject::setStabcln10m,
                     &TdbProject::setStabcln12m, &TdbProject::setStabcln15m, &TdbProject::setStabcln17m,
                     &TdbProject::setStabcln20m, &TdbProject::setStabcln30m, &TdbProject::setStabcln40m,
                     &TdbProject::setStabcln80m, &TdbProject::setStabcln160m, &TdbProject::setStabclncw,
                     &TdbProject::setStabclnssb, &TdbProject::setStabclnfm, &TdbProject::setStabclnpsk,
                     &TdbProject::setStabclnpacket, &TdbProject::setStabclndxcc, &TdbProject::setStabclniota})
        (this->*set)(false);
    // The other way round here: the first table sets these five columns to fixed values, this one
    // makes them depend on the screen height.
    for (auto set : {&TdbProject::setStabclnwae, &TdbProject::setStabclnDOK, &TdbProject::setStabclncq,
                     &TdbProject::setStabclnstate, &TdbProject::setStabclnloc})
        (this->*set)(klein);
    // log defaults: no QSL marks, the own locator of the settings
    TLogVorgabe lv = getLogVorgabe_();
    // lv is a copy of the defaults; members not named here keep their values, and nothing reaches
    // the record before setLogVorgabe.
    lv.L_.ksQSL_w = ' ';
    lv.L_.ksQSL_r = ' ';
    const std::string loc = Setups().getEigDaten()->EigLoc.str();
    // At most six characters of the locator are used: JO62QM12 becomes JO62QM, and a shorter one
    // is taken whole.
    lv.L_.ksEigLoc = loc.substr(0, std::min<std::size_t>(6, loc.size()));
    setLogVorgabe(lv);
    setAbgleichnachimport(true);
    InitProjectVO3();
}

// Upgrades the rows of one kind, walking through the whole table. Rows already upgraded no longer
// match a name in kAlt, so running the label branches again changes nothing more.
void TdbProject::Korrektur(std::uint8_t Durchgang) {
    static const char* const kAlt[] = {"VEZARAZIZUDI3", "VEZARAZIZUDI4", "VEZARAZIZUDI5"};
    static const char* const kDatei[] = {"LB30", "LB40", "LB50"};
    // Gives the index into kAlt, or -1 for any other program name. kDatei is read with the same
    // index, so both lists must keep the same order and length.
    auto alteVersion = [&]() -> int {
        const std::string p = LogbuchProgramm();
        for (int i = 0; i < 3; ++i)
            if (p == kAlt[i]) return i;
        return -1;
    };
    // Labels are treated in pass 1 only; the two kinds below do not look at Durchgang.
    if (Typ == eProjectLabel && Durchgang == 1) {
        for (bool da = Erste(0, eDBLimitAll); da; da = Naechste(false, true)) {
            const int v = alteVersion();
            if (v < 0) continue;
            // Not null here, since each label kind has a logbook block.
            TLLogbuch* ll = getLLP();
            ll->Logbuchprogramm = "VEZARAZIZUDI6";
            std::string datei = ll->ImportDatei.str();
            if (ToStrings::AnsiUpperCase(datei).find(kDatei[v]) != std::string::npos) {
                // Replaces one match of four characters per round, so LB400012.DAT becomes
                // LB600012.DAT. The loop ends because LB60 contains none of the old names.
                for (std::size_t pos; (pos = datei.find(kDatei[v])) != std::string::npos;) datei.replace(pos, 4, "LB60");
                ll->ImportDatei = datei;
            }
            // The fields were written directly through the pointer from getLLP, past the setters,
            // so geaendert() has to be called by hand before saving.
            geaendert();
            Change(eDBChangeStd);
        }
    } else if (Typ == eProjectLabelBsp) {
        for (bool da = Erste(0, eDBLimitAll); da; da = Naechste(false, true)) {
            if (alteVersion() < 0) continue;
            TLLogbuch* ll = getLLP();
            ll->Logbuchprogramm = "VEZARAZIZUDI6";
            // Sample labels all get this one file name, whatever stood there, unlike the labels
            // above, where only the old part of the name is replaced.
            ll->ImportDatei = "LB600000.DAT";
            geaendert();
            Change(eDBChangeStd);
        }
    } else if (Typ == eProjectLabelVorlage) {
        // Walks again after each deletion, until a walk deletes nothing.
        for (bool geloescht = true; geloescht;) {
            // Of three equal templates in a row, the first walk deletes the second, the next walk
            // deletes the third, and the last one finds nothing and ends the loop.
            geloescht = false;
            std::string name, gruppe;
            bool erstes = true;
            for (bool da = Erste(0, eDBLimitAll); da; da = Naechste(false, true)) {
                // Each row is compared only with the one just before it, so equal templates are
                // found when they follow each other in the walk. erstes keeps the first row from
                // being compared with the empty start values.
                if (!erstes && Name() == name && Gruppe() == gruppe) {
                    // A failed deletion gives false and ends the outer loop too, so a row that
                    // cannot be deleted does not cause endless walks.
                    geloescht = Loesche();
                    break;
                }
                erstes = false;
                name = Name();
                gruppe = Gruppe();
            }
        }
    }
}

// ---- ToProjecte ------------------------------------------------------------------------------

ToProjecte::ToProjecte() { InitProjectVO3(0, VO3LBFelder, eProjectLabel); }

ToProjecte::~ToProjecte() = default;

// Writes defaults into a list: nr 0 fills entries 1..55, another nr just that entry. The list must
// reach that far. Numbers outside 0..55 and a null list do nothing. Example: nr 50 for an
// evaluation leads to setzeStatusFeld with index 2, which gives "Gesperrt" with Wert 72.
void ToProjecte::InitProjectVO3(int nr, TLBFeld* LBFelder, enumProject eProj) {
    if (!LBFelder || nr < 0 || nr > 55) return;
    const int von = nr == 0 ? 1 : nr, bis = nr == 0 ? 55 : nr;
    for (int i = von; i <= bis; ++i) {
        TLBFeld& f = LBFelder[i - 1];
        if (i <= 47) setzeFeld(f, kDefault[i - 1]);
        else if (i <= 50) setzeStatusFeld(f, i - 48, eProj == eProjectAuswertung);
        else setzeFeld(f, kDefault51[i - 51]);
    }
}

namespace {
// A new current project object on the first project; erste tells whether there was one.
std::unique_ptr<TdbProject> neuesAktProject(bool& erste) {
    auto p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // erste is false both when the table has no driver and when it has no project; the object is
    // returned in either case.
    erste = p->getDB() && p->Erste(0, eDBLimit1);
    return p;
}
} // namespace

// Moves the current object to project Nr. The old number is read first, because the search may
// already have changed the object when it fails. akt_ must exist.
bool ToProjecte::positioniere(std::int32_t Nr) {
    const std::int32_t alt = akt_->autore();
    if (akt_->FindeNr(Nr)) return true;
    // A failed search leaves the object on the record it held.
    if (alt > 0) akt_->FindeNr(alt);
    return false;
}

// Created at the first call and placed on the first project. The result is not null, but it may
// stand on no record when the table is empty. The pointer stays owned by this service and ends
// with closeAktProject or FreigebenAktProject.
TdbProject* ToProjecte::getAktProject() {
    bool erste = false;
    if (!akt_) akt_ = neuesAktProject(erste);
    return akt_.get();
}

bool ToProjecte::setAktProject(std::int32_t Nr) {
    bool ok = true;
    if (akt_) {
        // Edits of the project being left are saved before the move, since the search below loads
        // another record. An object without a number has no row to write.
        if (akt_->autore() > 0) akt_->Change(eDBChangeStd);
    } else {
        akt_ = neuesAktProject(ok);
    }
    // With ok still false from a table without a first project there is nothing to search. If the
    // object already stands on Nr, it is not searched again.
    if (ok && Nr != akt_->autore()) ok = positioniere(Nr);
    GlobAktProject = Nr;
    return ok;
}

void ToProjecte::reloadAktProject(std::int32_t Nr) {
    // Both images are read anew, so unsaved edits of the current project are dropped. Without a
    // current object nothing happens, and none is created.
    if (akt_ && akt_->FindeNr(Nr)) akt_->reload_(true, true, false);
}

// Saves the current project and then destroys the object. Pointers obtained from getAktProject are
// invalid afterwards; the next call there creates a new object.
void ToProjecte::closeAktProject() {
    if (!akt_) return;
    if (akt_->autore() > 0) akt_->Change(eDBChangeStd);
    FreigebenAktProject();
}

// Gives the object away: the caller owns it from here on and has to delete it. Nothing is saved.
TdbProject* ToProjecte::AktProjectNil() { return akt_.release(); }

// Destroys the object without saving, unlike closeAktProject.
void ToProjecte::FreigebenAktProject() { akt_.reset(); }

ToProjecte& Projecte() {
    // The table manager outlives the current project object, which closes its table.
    DatProject();
    // Created at the first call. Local statics are destroyed in reverse order of their completion,
    // which is why the table manager has to be called up before this line.
    static ToProjecte p;
    return p;
}

// ---- accessors with rules of their own -----------------------------------------------------

std::string TdbProjectBase::getStabnEinzelModi(int index) const {
    // Places count from 1 to 30; others give an empty text. An evaluation has no such list and
    // shows the current project's.
    if (index < 1 || index > 30) return {};
    if (Typ == eProjectAuswertung) return Projecte().getAktProject()->getStabnEinzelModi(index);
    return projektKind(Typ) ? neuRecProject->stabnEinzelModi[index - 1].str() : std::string();
}
void TdbProjectBase::setStabnEinzelModi(int index, const std::string& s) {
    // Only project kinds are written. An evaluation does not pass the text on to the current
    // project, although it reads from there.
    if (index >= 1 && index <= 30 && projektKind(Typ)) neuRecProject->stabnEinzelModi[index - 1] = s;
}
std::string TdbProjectBase::getStatalleEinzelModi(int index) const {
    // Unlike getStabnEinzelModi, this list is not taken from the current project: an evaluation
    // gets an empty text.
    if (index < 1 || index > 30 || !projektKind(Typ)) return {};
    return neuRecProject->statalleEinzelModi[index - 1].str();
}
void TdbProjectBase::setStatalleEinzelModi(int index, const std::string& s) {
    if (index >= 1 && index <= 30 && projektKind(Typ)) neuRecProject->statalleEinzelModi[index - 1] = s;
}

// -- log-entry defaults and the field list

TLogVorgabe* TdbProjectBase::getLogVorgabeP() {
    // Leads into the edit image. An evaluation uses the current project's defaults, so writing
    // through the pointer then edits that project. Labels and notes give null.
    if (neuRecProject) return &neuRecProject->LogVorgabe;
    if (Typ == eProjectAuswertung) return Projecte().getAktProject()->getLogVorgabeP();
    return nullptr;
}

TLogBuchK2000* TdbProjectBase::getLogVorgabePL() {
    // The L_ part of the same defaults, found along the same path as in getLogVorgabeP.
    if (neuRecProject) return &neuRecProject->LogVorgabe.L_;
    if (Typ == eProjectAuswertung) return Projecte().getAktProject()->getLogVorgabePL();
    return nullptr;
}

TLogVorgabe TdbProjectBase::getLogVorgabe_() {
    TLogVorgabe lv{};
    // Copied as bytes into a value of the caller's own; without defaults it stays zeroed.
    if (const TLogVorgabe* p = getLogVorgabeP()) std::memcpy(&lv, p, sizeof(lv));
    return lv;
}

void TdbProjectBase::setLogVorgabe(const TLogVorgabe& LV) {
    // For an evaluation the values go into the current project's edit image and are stored when
    // that project is saved.
    if (neuRecProject) std::memcpy(&neuRecProject->LogVorgabe, &LV, sizeof(LV));
    else if (Typ == eProjectAuswertung) Projecte().getAktProject()->setLogVorgabe(LV);
}

int TdbProjectBase::LBFeldMin() const {
    // The value 0 means "no list" and lets FindeLBFeld end at once.
    return (projektKind(Typ) || Typ == eProjectAuswertung || (Typ >= eProjectLabel && Typ <= eProjectLabelTemp)) ? 1
                                                                                                              : 0;
}

// 60 entries are the two stored blocks of 50 and 10; labels use the default list with its 100
// places. The limits agree with those in getLBFeldP.
int TdbProjectBase::LBFeldMax() const {
    if (projektKind(Typ) || Typ == eProjectAuswertung) return 60;
    if (Typ >= eProjectLabel && Typ <= eProjectLabelTemp) return 100;
    return 0;
}

// The place of the first entry with this Wert, or -1. In the default list Wert 6 gives 8, the
// place of "Locator". For kinds without a list the start value 0 fails the loop condition, so
// nothing is read.
int TdbProjectBase::FindeLBFeld(int wert, bool EGB) {
    const int bis = LBFeldMax();
    for (int i = LBFeldMin(); i >= 1 && i <= bis; ++i) {
        const TLBFeld* f = getLBFeldP(i, EGB);
        if (f && f->Wert == wert) return i;
    }
    return -1;
}

// Sets both pointers to the two blocks of the edit image; they have 50 and 10 entries and must not
// be read as one array. With false the pointers are left as they were.
bool TdbProjectBase::feldListen(TLBFeld*& f50, TLBFeld*& f10) {
    if (projektKind(Typ)) {
        f50 = neuRecProject->LBFelder_50;
        f10 = neuRecProject->LBFelder_10;
    } else if (Typ == eProjectAuswertung) {
        f50 = neuRecAuswertung->LBFelder_50;
        f10 = neuRecAuswertung->LBFelder_10;
    } else {
        return false;
    }
    return true;
}

// felder must have at least 60 entries; anything behind them is ignored. The list goes to the edit
// image, so for projects getLBFelderP shows it only after the record has been written.
void TdbProjectBase::setLBFelder(const TLBFeld* felder) {
    if (!felder) return;
    TLBFeld* f50 = nullptr;
    TLBFeld* f10 = nullptr;
    if (!feldListen(f50, f10)) return;
    std::memcpy(static_cast<void*>(f50), felder, 50 * sizeof(TLBFeld));
    std::memcpy(static_cast<void*>(f10), felder + 50, 10 * sizeof(TLBFeld));
    geaendert();
}

// -- evaluation, label and note records

std::int32_t TdbProjectBase::RefNotiz() const {
    // Number of the row with the note's text; setNotiz writes it and getNotiz follows it. 0 means
    // no note, and is also the answer for projects and notes.
    if (neuRecAuswertung) return neuRecAuswertung->RefNotiz;
    if (neuRecLabel) return neuRecLabel->RefNotiz;
    return 0;
}
void TdbProjectBase::setRefNotiz(std::int32_t i) {
    if (neuRecAuswertung) neuRecAuswertung->RefNotiz = i;
    else if (neuRecLabel) neuRecLabel->RefNotiz = i;
}

// Generates the column accessors for one list of the evaluation; L is the prefix of both the
// method and the field names. The fields are copied as bytes because the record is packed. size()
// is enough for the byte array, while the 16-bit array needs sizeof. The Spalte setter takes
// places 1..52 and returns true only when the value really changed; a wrong place, another kind
// and an equal value all give false.
#define ZV_SPALTEN(L)                                                                                     \
    TdbProjectBase::TarrByteMaxDBBlock_ TdbProjectBase::L##SpaltenIndexe() const {                        \
        TarrByteMaxDBBlock_ t{};                                                                          \
        if (neuRecAuswertung) std::memcpy(t.data(), &neuRecAuswertung->L##SpaltenIndexe, t.size());       \
        return t;                                                                                         \
    }                                                                                                     \
    void TdbProjectBase::set##L##SpaltenIndexe(const TarrByteMaxDBBlock_& t) {                            \
        if (neuRecAuswertung) std::memcpy(&neuRecAuswertung->L##SpaltenIndexe, t.data(), t.size());       \
    }                                                                                                     \
    TdbProjectBase::TarrSmallIntMaxDBBlock_ TdbProjectBase::L##Spalten_() const {                         \
        TarrSmallIntMaxDBBlock_ t{};                                                                      \
        if (neuRecAuswertung)                                                                             \
            std::memcpy(t.data(), reinterpret_cast<const std::uint8_t*>(neuRecAuswertung.get()) +         \
                                      offsetof(TAuswertung, L##Spalten), sizeof(t));                      \
        return t;                                                                                         \
    }                                                                                                     \
    void TdbProjectBase::set##L##Spalten_(const TarrSmallIntMaxDBBlock_& t) {                             \
        if (neuRecAuswertung)                                                                             \
            std::memcpy(reinterpret_cast<std::uint8_t*>(neuRecAuswertung.get()) +                         \
                            offsetof(TAuswertung, L##Spalten), t.data(), sizeof(t));                      \
    }                                                                                                     \
    bool TdbProjectBase::set##L##Spalte(int index, int wert) {                                            \
        if (!neuRecAuswertung || index < 1 || index > 52) return false;                                   \
        const std::size_t o = offsetof(TAuswertung, L##Spalten);                                          \
        const auto neu = static_cast<std::int16_t>(wert & 0xFFFF);                                        \
        if (liesElement<std::int16_t>(neuRecAuswertung.get(), o, index - 1) == neu) return false;         \
        schreibElement<std::int16_t>(neuRecAuswertung.get(), o, index - 1, neu);                          \
        return true;                                                                                      \
    }
ZV_SPALTEN(Vorauswahl)
ZV_SPALTEN(Auswahl)
ZV_SPALTEN(Eingereicht)
ZV_SPALTEN(Bestaetigt)
ZV_SPALTEN(Gesperrt)
#undef ZV_SPALTEN

std::string TdbProjectBase::drucker() const {
    // The printer name is kept in two fields, since one holds too little; joined they give the
    // full name.
    return neuRecLabel ? neuRecLabel->drucker_.str() + neuRecLabel->drucker2.str() : std::string();
}
void TdbProjectBase::setdrucker(const std::string& s) {
    if (!neuRecLabel) return;
    neuRecLabel->drucker_ = s.substr(0, std::min<std::size_t>(15, s.size()));
    // The first field takes 15 characters and the second the next 14, so 29 are kept: a name of 20
    // is split into 15 and 5. A short name empties the second field, so no rest of a longer one
    // remains.
    neuRecLabel->drucker2 = s.size() > 15 ? s.substr(15, 14) : std::string();
}

std::vector<std::uint8_t> TdbProjectBase::getLBB() const {
    if (!neuRecLabel) return {};
    // The whole block is returned at its fixed size, with the zeros behind the used part.
    return std::vector<std::uint8_t>(std::begin(neuRecLabel->LBB), std::end(neuRecLabel->LBB));
}
void TdbProjectBase::setLBB(const std::vector<std::uint8_t>& b) {
    if (!neuRecLabel) return;
    // Zeroed first, so a shorter block leaves nothing of the earlier one behind. Bytes beyond the
    // field's size are dropped.
    std::memset(neuRecLabel->LBB, 0, sizeof(neuRecLabel->LBB));
    std::memcpy(neuRecLabel->LBB, b.data(), std::min(b.size(), sizeof(neuRecLabel->LBB)));
}
void TdbProjectBase::clearLBB() {
    if (neuRecLabel) std::memset(neuRecLabel->LBB, 0, sizeof(neuRecLabel->LBB));
}

std::string TdbProjectBase::SNotiz() const {
    if (!neuRecNotiz) return {};
    // The text is not ended by a zero byte, so its length has to come from the record.
    const std::size_t n = NotizBlockLaenge(*neuRecNotiz);
    return std::string(reinterpret_cast<const char*>(neuRecNotiz->LBB), n);
}
void TdbProjectBase::setSNotiz(const std::string& s) {
    if (!neuRecNotiz) return;
    // The block holds 60000 characters; a longer text keeps its first 60000.
    const std::size_t n = std::min(s.size(), sizeof(neuRecNotiz->LBB));
    std::memcpy(neuRecNotiz->LBB, s.data(), n);
    // The length marks where the text ends. Bytes of an earlier, longer text stay behind it in the
    // block, so it must be set with each write.
    neuRecNotiz->Laenge = static_cast<std::int32_t>(n);
}
