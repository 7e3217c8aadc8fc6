#include "logbook/project.h"

#include "base/strings.h"
#include "base/screenservice.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <type_traits>

#include <algorithm>
#include <cstring>

namespace {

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
const TDefaultFeld kDefault51[] = {
    {"L 7", "keine Inhaltsvorgabe", 75, 6, 10, 255, 0, 0, 0},
    {"L 8", "keine Inhaltsvorgabe", 76, 6, 10, 255, 0, 0, 0},
    {"L 9", "keine Inhaltsvorgabe", 77, 6, 10, 255, 0, 0, 0},
    {"L 10", "keine Inhaltsvorgabe", 78, 6, 10, 255, 0, 0, 0},
    {"Datum ESC", "Datum des QSO", 83, 8, 8, 10, 1, 0, 0},
};

// Writes the defined parts of a default entry (the rest of the entry stays).
void setzeFeld(TLBFeld& f, const TDefaultFeld& d) {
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
    static const char* const status[] = {"Eingreicht", "Bestätigt", "Gesperrt"};
    if (auswertung) {
        setzeFeld(f, {status[i], "Diplomverwaltung", static_cast<std::uint8_t>(70 + i), 8, 8, 10, 0, 0, 0});
    } else {
        setzeFeld(f, {"res", "reserviert", 0, 0, 0, 0, 1, 0, 1});
        f.benutzt = 0;
    }
}

void fuelleDefault(TLBFeld* liste, bool auswertung) {
    for (int nr = 1; nr <= 55; ++nr)
        ToProjecte::InitProjectVO3(nr, liste, auswertung ? eProjectAuswertung : eProjectLabel);
}

bool istProjektArt(enumProject k) { return k == eProjectProject || k == eProjectProjectVo2 || k == eProjectProjectTemp; }
bool istLabelArt(enumProject k) { return k >= eProjectLabel && k <= eProjectLabelTemp; }

// ---- the plain accessors ----------------------------------------------------------------------

constexpr int kK1 = 1, kAkt = 2, kInv = 4, kAus33 = 8, kAus125 = 16, kEin33 = 32, kEin125 = 64, kRoh = 128;

// Whether a row serves an object of kind typ through the project record.
bool dientProjekt(enumProject typ, int regeln) {
    return typ == eProjectProject || typ == eProjectProjectTemp || ((regeln & kK1) && typ == eProjectProjectVo2);
}

// Fields are read by value and written by assignment: the record is packed, so no
// reference may bind to one of its numbers.
template <typename R, typename F>
R liesFeld(F f, int regeln) {
    if constexpr (std::is_same_v<R, bool>) return (f != 0) != ((regeln & kInv) != 0);
    else if constexpr (std::is_same_v<R, std::string>) return f.str();
    else return static_cast<R>(f);
}

template <typename F, typename V>
F alsFeld(const V& v, int regeln) {
    if constexpr (std::is_same_v<V, bool>)
        return static_cast<F>((v != ((regeln & kInv) != 0)) ? ((regeln & kRoh) ? 1 : 0xFF) : 0);
    else if constexpr (std::is_same_v<V, std::string>) {
        F f{};
        f = v;
        return f;
    } else return static_cast<F>(v);
}

// The bands 33 cm (x) and 1.25 m (y) are offered only in one IARU region; while one is
// not, its statistics flags answer as "not shown".
template <typename R>
R bandRegel(R w, int regeln) {
    if constexpr (std::is_same_v<R, bool>) {
        if ((regeln & kAus33) && !Baender().Mitband('x')) return true;
        if ((regeln & kAus125) && !Baender().Mitband('y')) return true;
        if ((regeln & kEin33) && !Baender().Mitband('x')) return false;
        if ((regeln & kEin125) && !Baender().Mitband('y')) return false;
    }
    return w;
}

} // namespace

#define ZV_PF_LIES(art, feld, GET, regeln, auswertung)                                               \
    TdbProjectBase::PF##art TdbProjectBase::GET() const {                                               \
        PF##art w{};                                                                                    \
        if (neuRecProject && dientProjekt(Typ, regeln)) w = liesFeld<PF##art>(neuRecProject->feld, regeln); \
        else if (Typ == eProjectAuswertung && ((regeln) & kAkt)) w = Projecte().getAktProject()->GET();  \
        else if (Typ == eProjectAuswertung) auswertung;                                                 \
        return bandRegel(w, regeln);                                                                    \
    }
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
#define ZV_PF(art, feld, GET, SET, regeln)              \
    ZV_PF_LIES(art, feld, GET, regeln, (void)0)         \
    ZV_PF_SCHREIB(art, feld, SET, regeln, (void)0)
#define ZV_PFA(art, feld, GET, SET, regeln, ausw)                                                     \
    ZV_PF_LIES(art, feld, GET, regeln, w = liesFeld<PF##art>(neuRecAuswertung->ausw, 0))               \
    ZV_PF_SCHREIB(art, feld, SET, regeln, {                                                           \
        neuRecAuswertung->ausw =                                                                      \
            alsFeld<std::remove_cvref_t<decltype(neuRecAuswertung->ausw)>>(PF##art(v), 0);            \
        geaendert();                                                                                  \
    })
#include "logbook/projectfields.def"
#undef ZV_PFA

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
    if (!getDB()) mitopendb = DatProject().Open({Typ}, TreiberLocal, Nr, TreiberTyp);
}

TdbProjectBase::~TdbProjectBase() {
    if (mitopendb) DatProject().Close({Typ}, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbProjectBase::getDB() { return DatProject().GetDB(Typ, TreiberTyp, TreiberLocal, false); }

void* TdbProjectBase::iRec() {
    if (iRecProject) return iRecProject.get();
    if (iRecAuswertung) return iRecAuswertung.get();
    if (iRecLabel) return iRecLabel.get();
    return iRecNotiz.get();
}

void* TdbProjectBase::neuRec() {
    if (neuRecProject) return neuRecProject.get();
    if (neuRecAuswertung) return neuRecAuswertung.get();
    if (neuRecLabel) return neuRecLabel.get();
    return neuRecNotiz.get();
}

int TdbProjectBase::schreibLaenge() const {
    if (neuRecProject) return static_cast<int>(GespeicherteLaenge(*neuRecProject));
    if (neuRecAuswertung) return 0;
    if (neuRecLabel) return static_cast<int>(GespeicherteLaenge(*neuRecLabel));
    return static_cast<int>(GespeicherteLaenge(*neuRecNotiz));
}

void TdbProjectBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) {
    TdbTreiber* db = getDB();
    if (!db) return;
    const auto n = static_cast<std::size_t>(ProjectSatzGroesse(Typ));
    if (db->SqLiteTreiber && db->SqLiteTreiber->WorkBuffer.size() < n) return;
    const auto* p = static_cast<const std::uint8_t*>(getPRec(erzwingen));
    if (!p) return;
    refNr_ = db->trGetWorkRefNr();
    // Bytes behind a block's used part are no part of the value.
    auto lade = [&](void* ziel) {
        if (neuRecProject) AusSpeicherBild(p, n, *static_cast<TRecProject*>(ziel));
        else if (neuRecAuswertung) AusSpeicherBild(p, n, *static_cast<TAuswertung*>(ziel));
        else if (neuRecLabel) AusSpeicherBild(p, n, *static_cast<TRecLabel*>(ziel));
        else AusSpeicherBild(p, n, *static_cast<TRecLabelNotiz*>(ziel));
    };
    if (updateIRec) lade(iRec());
    if (updateNeuRec) {
        lade(neuRec());
        geaendert();
    }
}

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

bool TdbProjectBase::Change(enumDBChangeTyp Fast) {
    if (Typ == eProjectProjectVo2) return false;
    return ChangeZeile(Fast, refNr_, iRec(), neuRec(), static_cast<std::size_t>(ProjectSatzGroesse(Typ)),
                       schreibLaenge());
}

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

void TdbProjectBase::Clear() {
    ClearPrim();
    if (Typ == eProjectProjectVo2) return;
    refNr_ = -1;
    const auto n = static_cast<std::size_t>(ProjectSatzGroesse(Typ));
    std::memset(iRec(), 0, n);
    std::memset(neuRec(), 0, n);
    geaendert();
}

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

void TdbProjectBase::setName(const std::string& s) {
    if (neuRecProject) neuRecProject->Name = s;
    else if (neuRecAuswertung) neuRecAuswertung->Name = s;
    else if (neuRecLabel) neuRecLabel->Name = s;
    else return;
    geaendert();
}

std::string TdbProjectBase::Bemerkung() const {
    if (neuRecProject) return neuRecProject->Bemerkung.str();
    if (neuRecAuswertung) return neuRecAuswertung->Bemerkung.str();
    return {};
}

void TdbProjectBase::setBemerkung(const std::string& s) {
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
ZV_ZAEHLER(LBlockgroesse, setLBlockgroesse, LBlockGroesse, LBlockGroesse)
ZV_ZAEHLER(lfdNummer, setlfdNummer, _lfdNummer, lfdNummer)
ZV_ZAEHLER(DSAnzahl, setDSAnzahl, DSAnzahl, DSAnzahl)
#undef ZV_ZAEHLER

std::int32_t TdbProjectBase::LEScaleI() const {
    if (!neuRecProject || !dientProjekt(Typ, 0)) return 0;
    return neuRecProject->LEScaleI == 0 ? 100 : neuRecProject->LEScaleI;
}
void TdbProjectBase::setLEScaleI(std::int32_t i) {
    if (neuRecProject && dientProjekt(Typ, 0)) neuRecProject->LEScaleI = static_cast<std::int16_t>(i);
}


TLLogbuch* TdbProjectBase::getLLP() {
    if (neuRecProject) return &neuRecProject->LL;
    if (neuRecAuswertung) return &neuRecAuswertung->LL;
    if (neuRecLabel) return &neuRecLabel->LL;
    return nullptr;
}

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

void TdbProjectBase::getLL_(TLLogbuch& LL) {
    if (const TLLogbuch* ll = getLLP()) LL = *ll;
    else LL = TLLogbuch{};
}

void TdbProjectBase::setLL(const TLLogbuch& LL) {
    if (TLLogbuch* ll = getLLP()) {
        *ll = LL;
        geaendert();
    }
}

TLBFeld* TdbProjectBase::getLBFeldP(int index, bool) {
    TLBFeld* f = nullptr;
    if (index < 1 || index > 60) return nullptr;
    const auto i = static_cast<std::size_t>(index - 1);
    if (neuRecProject) f = index <= 50 ? &neuRecProject->LBFelder_50[i] : &neuRecProject->LBFelder_10[i - 50];
    else if (neuRecAuswertung) f = index <= 50 ? &neuRecAuswertung->LBFelder_50[i] : &neuRecAuswertung->LBFelder_10[i - 50];
    if (f && f->Wert == 0 && (Typ == eProjectProject || Typ == eProjectProjectTemp)) {
        const TLBFeld& d = Projecte().DefaultFelder(Typ)[i];
        if (d.Wert != 0) {
            *f = d;
            geaendert();
        }
    }
    return f;
}

const TLBFeld* TdbProjectBase::getLBFelderP(bool egb) {
    std::memset(static_cast<void*>(felder100_), 0, sizeof(felder100_));
    for (int i = 1; i <= 60; ++i)
        if (const TLBFeld* f = getLBFeldP(i, egb)) felder100_[i - 1] = *f;
    if (egb && Typ == eProjectAuswertung) {
        const TLBFeld* d = Projecte().DefaultFelder(eProjectAuswertung);
        for (int i = 47; i < 50; ++i)
            if (felder100_[i].Wert == 0) felder100_[i] = d[i];
    }
    return felder100_;
}

const TProjektSicht& TdbProjectBase::Sicht() {
    if (!sichtAlt_) return sicht_;
    getLBFelderP(false);
    TLBFeld felder[100];
    std::memcpy(static_cast<void*>(felder), felder100_, sizeof(felder));
    TLLogbuch ll{};
    getLL_(ll);
    sicht_ = TProjektSicht(Typ, autore(), Name(), Gruppe(), ll, felder, 100, RefLBProject());
    sichtAlt_ = false;
    return sicht_;
}

// ---- TdbProject ------------------------------------------------------------------------------

TdbProject::TdbProject(enumProject typ, std::uint8_t nr, enumDBFlushMode flush_, enumTreiberTyp treiberTyp)
    : TdbProjectBase(typ, nr, treiberTyp), flush(flush_) {}

bool TdbProject::Change(enumDBChangeTyp Fast) {
    if (!getDB()) return false;
    return mitFlush(flush, [&] { return TdbProjectBase::Change(Fast); });
}

bool TdbProject::Add(enumDBAddTyp Fast) {
    if (!getDB()) return false;
    return mitFlush(flush, [&] { return TdbProjectBase::Add(Fast); });
}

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

void TdbProject::nullePositionen() {
    logitemindex = logVorauswahlitemindex = logAuswahlitemindex = logEingereichtitemindex = 0;
    logBestaetigtitemindex = logGesperrtitemindex = log2itemindex = qsoitemindex = 0;
}

void TdbProject::Clear() {
    TdbProjectBase::Clear();
    nullePositionen();
}

bool TdbProject::Naechste(bool mitFindeIntern, bool mitFuelleRec) {
    const bool r = TdbProjectBase::Naechste(mitFindeIntern, mitFuelleRec);
    if (r) nullePositionen();
    return r;
}

void TdbProject::SaveLogIndexe() {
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
    switch (typ) {
    case eProjectAuswertung: return eProjectAuswertungNotiz;
    case eProjectLabel: return eProjectLabelNotiz;
    case eProjectLabelVorlage:
    case eProjectLabelVorlage2: return eProjectVorlageNotiz;
    default: return eProjectProject;
    }
}
} // namespace

std::string TdbProject::getNotiz() {
    const enumProject art = notizArt(Typ);
    if (art == eProjectProject || RefNotiz() < 1) return {};
    TdbProject n(art, 0, eDBFlushNein, eTreiberSQLite);
    return n.FindeNr(RefNotiz()) ? n.SNotiz() : std::string();
}

std::int32_t TdbProject::setNotiz(const std::string& s, bool speichern) {
    const enumProject art = notizArt(Typ);
    if (art == eProjectProject) return 0;
    TdbProject n(art, 0, eDBFlushNein, eTreiberSQLite);
    if (RefNotiz() > 0 && n.FindeNr(RefNotiz())) {
        n.setSNotiz(s);
        n.Change(eDBChangeFast);
        return n.autore();
    }
    n.Clear();
    // A note that cannot be added leaves the record's reference as it was: a search
    // failed by a locked table must not cut an existing note loose.
    if (!n.Add(eDBAddStd)) return 0;
    n.setSNotiz(s);
    n.Change(eDBChangeFast);
    setRefNotiz(n.autore());
    if (speichern) Change(eDBChangeFast);
    return n.autore();
}

TRecLabel TdbProject::getRecLabel() const {
    TRecLabel r;
    if (neuRecLabel) std::memcpy(&r, neuRecLabel.get(), sizeof(r));
    else std::memset(static_cast<void*>(&r), 0, sizeof(r));
    return r;
}

void TdbProject::setRecLabel(const TRecLabel& trec) {
    if (!neuRecLabel) return;
    std::memcpy(neuRecLabel.get(), &trec, sizeof(trec));
    geaendert();
}

bool TdbProject::copyFrom_(TdbProject* d, enumDBcopyWie wie) {
    if (!d) return false;
    const bool projekte = istProjektArt(Typ) && istProjektArt(d->Typ);
    const bool labels = istLabelArt(Typ) && istLabelArt(d->Typ);
    if (!projekte && !labels) return false;
    if (wie == eDBcopyAdd) Clear();
    if (projekte) std::memcpy(neuRecProject.get(), d->neuRecProject.get(), sizeof(TRecProject));
    else std::memcpy(neuRecLabel.get(), d->neuRecLabel.get(), sizeof(TRecLabel));
    geaendert();
    if (wie == eDBcopyAdd) return Add(eDBAddStd);
    if (wie == eDBcopyChange) return Change(eDBChangeStd);
    return true;
}

void TdbProject::InitProjectVO3() {
    TLBFeld liste[100];
    std::memcpy(static_cast<void*>(liste), getLBFelderP(false), sizeof(liste));
    ToProjecte::InitProjectVO3(0, liste, Typ);
    setLBFelder(liste);
}

void TdbProject::InitProjectVonNull() {
    const bool klein = TScreenSS().height() < 700;
    setExportart(0);
    setStab0p6c(false);
    set_stab1p2c(false);
    // statistics table 1: bands
    for (auto set : {&TdbProject::setStabn3c, &TdbProject::setStabn6c, &TdbProject::setStabn9c, &TdbProject::setStabn13c,
                     &TdbProject::setStabn23c, &TdbProject::setStabn2189m, &TdbProject::setStabn60m,
                     &TdbProject::setStabn630m})
        (this->*set)(true);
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
    for (auto set : {&TdbProject::setStabclnwae, &TdbProject::setStabclnDOK, &TdbProject::setStabclncq,
                     &TdbProject::setStabclnstate, &TdbProject::setStabclnloc})
        (this->*set)(klein);
    // log defaults: no QSL marks, the own locator of the settings
    TLogVorgabe lv = getLogVorgabe_();
    lv.L_.ksQSL_w = ' ';
    lv.L_.ksQSL_r = ' ';
    const std::string loc = Setups().getEigDaten()->EigLoc.str();
    lv.L_.ksEigLoc = loc.substr(0, std::min<std::size_t>(6, loc.size()));
    setLogVorgabe(lv);
    setAbgleichnachimport(true);
    InitProjectVO3();
}

void TdbProject::Korrektur(std::uint8_t Durchgang) {
    static const char* const kAlt[] = {"VEZARAZIZUDI3", "VEZARAZIZUDI4", "VEZARAZIZUDI5"};
    static const char* const kDatei[] = {"LB30", "LB40", "LB50"};
    auto alteVersion = [&]() -> int {
        const std::string p = LogbuchProgramm();
        for (int i = 0; i < 3; ++i)
            if (p == kAlt[i]) return i;
        return -1;
    };
    if (Typ == eProjectLabel && Durchgang == 1) {
        for (bool da = Erste(0, eDBLimitAll); da; da = Naechste(false, true)) {
            const int v = alteVersion();
            if (v < 0) continue;
            TLLogbuch* ll = getLLP();
            ll->Logbuchprogramm = "VEZARAZIZUDI6";
            std::string datei = ll->ImportDatei.str();
            if (ToStrings::AnsiUpperCase(datei).find(kDatei[v]) != std::string::npos) {
                for (std::size_t pos; (pos = datei.find(kDatei[v])) != std::string::npos;) datei.replace(pos, 4, "LB60");
                ll->ImportDatei = datei;
            }
            geaendert();
            Change(eDBChangeStd);
        }
    } else if (Typ == eProjectLabelBsp) {
        for (bool da = Erste(0, eDBLimitAll); da; da = Naechste(false, true)) {
            if (alteVersion() < 0) continue;
            TLLogbuch* ll = getLLP();
            ll->Logbuchprogramm = "VEZARAZIZUDI6";
            ll->ImportDatei = "LB600000.DAT";
            geaendert();
            Change(eDBChangeStd);
        }
    } else if (Typ == eProjectLabelVorlage) {
        // Walks again after each deletion, until a walk deletes nothing.
        for (bool geloescht = true; geloescht;) {
            geloescht = false;
            std::string name, gruppe;
            bool erstes = true;
            for (bool da = Erste(0, eDBLimitAll); da; da = Naechste(false, true)) {
                if (!erstes && Name() == name && Gruppe() == gruppe) {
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

namespace {

// The settings the field names are read from: the ADIF names of DOK and LDK and the
// extra fields with their visibility, in a fixed order.
template <class Fn>
void einstellungsNamen(Fn&& fn) {
    const ToSetupWeitere& w = *Setups().getWeitere();
    fn(w.DOK);
    fn(w.LDK);
    const ToSetupZusatzfelder& z = *Setups().getZusatzfelderP();
    static const std::string unsichtbar(1, '\0');
    for (const auto* gruppe : {z.M, z.L})
        for (int i = 0; i < 10; ++i) fn(gruppe[i].vis ? gruppe[i].Name : unsichtbar);
}

std::uint32_t merkerSchluessel(enumsetProjectFeldOptions e, bool a, bool b) {
    return (static_cast<std::uint32_t>(e) << 2) | (a ? 2u : 0u) | (b ? 1u : 0u);
}

} // namespace

void TdbProject::merkerBild(std::vector<std::uint8_t>& ziel) {
    ziel.clear();
    auto add = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        ziel.insert(ziel.end(), b, b + n);
    };
    if (const TLLogbuch* ll = getLLP()) add(ll, sizeof(TLLogbuch));
    if (neuRecProject) {
        add(neuRecProject->LBFelder_50, sizeof(neuRecProject->LBFelder_50));
        add(neuRecProject->LBFelder_10, sizeof(neuRecProject->LBFelder_10));
    } else if (neuRecAuswertung) {
        add(neuRecAuswertung->LBFelder_50, sizeof(neuRecAuswertung->LBFelder_50));
        add(neuRecAuswertung->LBFelder_10, sizeof(neuRecAuswertung->LBFelder_10));
    }
}

bool TdbProject::merkerGilt() {
    if (!merker_) return false;
    const std::vector<std::uint8_t>& b = merker_->bild;
    std::size_t pos = 0;
    auto gleich = [&](const void* p, std::size_t n) {
        if (pos + n > b.size() || std::memcmp(b.data() + pos, p, n) != 0) return false;
        pos += n;
        return true;
    };
    if (const TLLogbuch* ll = getLLP())
        if (!gleich(ll, sizeof(TLLogbuch))) return false;
    if (neuRecProject) {
        if (!gleich(neuRecProject->LBFelder_50, sizeof(neuRecProject->LBFelder_50)) ||
            !gleich(neuRecProject->LBFelder_10, sizeof(neuRecProject->LBFelder_10)))
            return false;
    } else if (neuRecAuswertung) {
        if (!gleich(neuRecAuswertung->LBFelder_50, sizeof(neuRecAuswertung->LBFelder_50)) ||
            !gleich(neuRecAuswertung->LBFelder_10, sizeof(neuRecAuswertung->LBFelder_10)))
            return false;
    }
    if (pos != b.size()) return false;
    std::size_t i = 0;
    bool ok = true;
    einstellungsNamen([&](const std::string& n) {
        if (ok && (i >= merker_->einstellungen.size() || merker_->einstellungen[i] != n)) ok = false;
        ++i;
    });
    return ok && i == merker_->einstellungen.size();
}

TdbProject::FeldMerker& TdbProject::merker() {
    if (merkerGilt()) return *merker_;
    // The record or the settings changed behind the accessors: the read view goes too.
    geaendert();
    // Entries without a code take their defaults on the first read; that write comes
    // before the picture, so the picture stays valid afterwards.
    getLBFelderP(false);
    if (!merker_) merker_ = std::make_unique<FeldMerker>();
    FeldMerker& m = *merker_;
    merkerBild(m.bild);
    m.einstellungen.clear();
    einstellungsNamen([&](const std::string& n) { m.einstellungen.push_back(n); });
    m.sortItems.clear();
    m.sortCodes.clear();
    m.sqlFeld.fill(-1);
    return m;
}

void TdbProject::getSortItems(std::vector<std::string>& list, bool LC, enumsetProjectFeldOptions e) {
    FeldMerker& m = merker();
    const std::uint32_t k = merkerSchluessel(e, LC, false);
    if (auto it = m.sortItems.find(k); it != m.sortItems.end()) {
        list = it->second;
        return;
    }
    sortItemsNeu(list, LC, e);
    merker().sortItems[k] = list;
}

void TdbProject::sortItemsNeu(std::vector<std::string>& list, bool LC, enumsetProjectFeldOptions e) {
    list.clear();
    const bool mitNr = (e & FeldOpt(eProjectFeldMitNr)) != 0;
    auto add = [&](const std::string& name, int nr) {
        list.push_back(mitNr ? "(" + ToStrings::NullStr(static_cast<std::int32_t>(nr), 2) + ")  " + name : name);
    };
    if (DateiTyp() == kLayoutGepackt) {
        const TLBFeld* f = getLBFelderP(false);
        const TProjektSicht& s = Sicht();
        for (int i = 0; i < 100; ++i) {
            if (f[i].keylen == 0) continue;
            const std::string n = s.GlobCNr2Feldname(f[i].Wert, LC, e, false, true);
            if (!n.empty()) add(n, static_cast<int>(list.size()) + 1);
        }
        return;
    }
    if (LogbuchProgramm() != kLogbuchprogrammAlt) {
        const TLLogbuch* ll = getLLP();
        if (!ll) return;
        for (int i = 0; i < 52; ++i) {
            const std::string n = ll->DBBlock[i].s.str();
            if (n.empty()) break;
            add(n, i + 1);
        }
        return;
    }
    for (const char* n : {"Datum", "Call", "DOK", "DXCC"}) add(n, static_cast<int>(list.size()) + 1);
    if (LC) add("Zusatz", 5);
}

int TdbProject::SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool egb, bool LC) {
    if (sortlistindex < 0) return 0;
    FeldMerker& m = merker();
    const std::uint32_t k = merkerSchluessel(e, egb, LC);
    auto it = m.sortCodes.find(k);
    if (it == m.sortCodes.end()) {
        // The codes of the keyed entries with a name, in list order.
        std::vector<std::uint8_t> codes;
        const TLBFeld* f = getLBFelderP(egb);
        const TProjektSicht& s = Sicht();
        for (int i = 0; i < 100; ++i) {
            if (f[i].keylen == 0) continue;
            if (s.GlobCNr2Feldname(f[i].Wert, LC, e, egb, true).empty()) continue;
            codes.push_back(f[i].Wert);
        }
        it = merker().sortCodes.insert_or_assign(k, std::move(codes)).first;
    }
    const auto& codes = it->second;
    return static_cast<std::size_t>(sortlistindex) < codes.size() ? codes[static_cast<std::size_t>(sortlistindex)] : 0;
}

int TdbProject::GlobCNr2KeyNr_neu(int GlobCNr, bool EGB) {
    if (DateiTyp() != kLayoutGepackt) return 4;
    const TLBFeld* f = getLBFelderP(EGB);
    int key = 4;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        ++key;
        if (f[i].Wert == GlobCNr) return key;
    }
    return -1;
}

// ---- ToProjecte ------------------------------------------------------------------------------

ToProjecte::ToProjecte() {
    fuelleDefault(VO3LBFelder, false);
    fuelleDefault(VO3LBFelderAuswertung, true);
}

ToProjecte::~ToProjecte() = default;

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
    erste = p->getDB() && p->Erste(0, eDBLimit1);
    return p;
}
} // namespace

bool ToProjecte::positioniere(std::int32_t Nr) {
    const std::int32_t alt = akt_->autore();
    if (akt_->FindeNr(Nr)) {
        nichtGefunden_ = 0;
        return true;
    }
    // A failed search leaves the object on the record it held.
    if (alt > 0) akt_->FindeNr(alt);
    nichtGefunden_ = Nr;
    return false;
}

TdbProject* ToProjecte::getAktProject() {
    bool erste = false;
    if (!akt_) akt_ = neuesAktProject(erste);
    if (GlobAktProject > 0 && akt_->autore() != GlobAktProject && GlobAktProject != nichtGefunden_)
        positioniere(GlobAktProject);
    return akt_.get();
}

bool ToProjecte::setAktProject(std::int32_t Nr) {
    bool ok = true;
    if (akt_) {
        if (akt_->autore() > 0) akt_->Change(eDBChangeStd);
    } else {
        akt_ = neuesAktProject(ok);
    }
    if (ok && Nr != akt_->autore()) ok = positioniere(Nr);
    GlobAktProject = Nr;
    return ok;
}

void ToProjecte::reloadAktProject(std::int32_t Nr) {
    if (akt_ && akt_->FindeNr(Nr)) akt_->reload_(true, true, false);
}

void ToProjecte::closeAktProject() {
    if (!akt_) return;
    if (akt_->autore() > 0) akt_->Change(eDBChangeStd);
    FreigebenAktProject();
}

TdbProject* ToProjecte::AktProjectNil() {
    nichtGefunden_ = 0;
    return akt_.release();
}

void ToProjecte::FreigebenAktProject() {
    akt_.reset();
    nichtGefunden_ = 0;
}

ToProjecte& Projecte() {
    // The table manager outlives the current project object, which closes its table.
    DatProject();
    static ToProjecte p;
    return p;
}

// ---- accessors with rules of their own -----------------------------------------------------

namespace {

// Multi-byte elements of the packed record's arrays are copied, never addressed.
template <typename T>
T liesElement(const void* rec, std::size_t offset, int i) {
    T v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(rec) + offset + static_cast<std::size_t>(i) * sizeof(T), sizeof(T));
    return v;
}
template <typename T>
void schreibElement(void* rec, std::size_t offset, int i, T v) {
    std::memcpy(static_cast<std::uint8_t*>(rec) + offset + static_cast<std::size_t>(i) * sizeof(T), &v, sizeof(T));
}

bool projektKind(enumProject typ) { return typ == eProjectProject || typ == eProjectProjectTemp; }

} // namespace

std::string TdbProjectBase::getStabnEinzelModi(int index) const {
    if (index < 1 || index > 30) return {};
    if (Typ == eProjectAuswertung) return Projecte().getAktProject()->getStabnEinzelModi(index);
    return projektKind(Typ) ? neuRecProject->stabnEinzelModi[index - 1].str() : std::string();
}
void TdbProjectBase::setStabnEinzelModi(int index, const std::string& s) {
    if (index >= 1 && index <= 30 && projektKind(Typ)) neuRecProject->stabnEinzelModi[index - 1] = s;
}
std::string TdbProjectBase::getStatalleEinzelModi(int index) const {
    if (index < 1 || index > 30 || !projektKind(Typ)) return {};
    return neuRecProject->statalleEinzelModi[index - 1].str();
}
void TdbProjectBase::setStatalleEinzelModi(int index, const std::string& s) {
    if (index >= 1 && index <= 30 && projektKind(Typ)) neuRecProject->statalleEinzelModi[index - 1] = s;
}

std::string TdbProjectBase::exportnachadresse() const {
    if (projektKind(Typ)) return neuRecProject->exportnachadresse1.str() + neuRecProject->exportnachadresse2.str();
    if (Typ == eProjectAuswertung) return neuRecAuswertung->exportnachadresse.str();
    return {};
}
void TdbProjectBase::setExportnachAdresse(const std::string& s) {
    if (projektKind(Typ)) {
        neuRecProject->exportnachadresse1 = s.substr(0, std::min<std::size_t>(30, s.size()));
        neuRecProject->exportnachadresse2 = s.size() > 30 ? s.substr(30, 30) : std::string();
    } else if (Typ == eProjectAuswertung) {
        neuRecAuswertung->exportnachadresse = s;
    }
}

// -- web services. e = 3..7 are the slots 1..5 of the webdb arrays.

std::string TdbProjectBase::webdbcall(enumExternWebdb e) const {
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslcall_.str();
    case eExternWebDBLotW: return r.lotwcall.str();
    case eExternWebDBOnlineLog: return r.OnlineLogcall_.str();
    default: return e >= 3 && e <= 7 ? r.webdbcall[e - 3].str() : std::string();
    }
}
void TdbProjectBase::setwebdbcall(enumExternWebdb e, const std::string& s) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslcall_ = s; break;
    case eExternWebDBLotW: r.lotwcall = s; break;
    case eExternWebDBOnlineLog: r.OnlineLogcall_ = s; break;
    default:
        if (e >= 3 && e <= 7) r.webdbcall[e - 3] = s;
    }
}
std::string TdbProjectBase::webdbpasswort(enumExternWebdb e) const {
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslpasswort_.str();
    case eExternWebDBLotW: return r.lotwpasswort_.str();
    case eExternWebDBOnlineLog: return r.OnlineLogpasswort_.str();
    default: return {};
    }
}
void TdbProjectBase::setwebdbpasswort(enumExternWebdb e, const std::string& s) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslpasswort_ = s; break;
    case eExternWebDBLotW: r.lotwpasswort_ = s; break;
    case eExternWebDBOnlineLog: r.OnlineLogpasswort_ = s; break;
    default: break;
    }
}
std::string TdbProjectBase::webdbspezial(enumExternWebdb e) const {
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslnickname_.str();
    case eExternWebDBLotW: return r.lotwusername_.str();
    case eExternWebDBOnlineLog: return r.OnlineLogname.str();
    default: return {};
    }
}
void TdbProjectBase::setwebdbspezial(enumExternWebdb e, const std::string& s) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslnickname_ = s; break;
    case eExternWebDBLotW: r.lotwusername_ = s; break;
    case eExternWebDBOnlineLog: r.OnlineLogname = s; break;
    default: break;
    }
}
std::string TdbProjectBase::webdbqsosince(enumExternWebdb e) const {
    return projektKind(Typ) && e == eExternWebDBLotW ? neuRecProject->lotwqsosince_.str() : std::string();
}
void TdbProjectBase::setwebdbqsosince(enumExternWebdb e, const std::string& s) {
    if (projektKind(Typ) && e == eExternWebDBLotW) neuRecProject->lotwqsosince_ = s;
}
std::int32_t TdbProjectBase::webdbletztdatum(enumExternWebdb e) const {
    if (!projektKind(Typ)) return 0;
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslletztdatum_;
    case eExternWebDBLotW: return r.lotwletztdatum_;
    case eExternWebDBOnlineLog: return r.OnlineLogletztdatum_;
    default:
        return e >= 3 && e <= 7
                   ? liesElement<std::int32_t>(&r, offsetof(TRecProject, webdbexportletztdatum), e - 3)
                   : 0;
    }
}
void TdbProjectBase::setwebdbletztdatum(enumExternWebdb e, std::int32_t d) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslletztdatum_ = d; break;
    case eExternWebDBLotW: r.lotwletztdatum_ = d; break;
    case eExternWebDBOnlineLog: r.OnlineLogletztdatum_ = d; break;
    default:
        if (e >= 3 && e <= 7) schreibElement<std::int32_t>(&r, offsetof(TRecProject, webdbexportletztdatum), e - 3, d);
    }
}
bool TdbProjectBase::webdbauto(enumExternWebdb e) const {
    if (!projektKind(Typ)) return false;
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslauto_ != 0;
    case eExternWebDBLotW: return r.lotwauto_ != 0;
    case eExternWebDBOnlineLog: return r.OnlineLogauto_ != 0;
    default: return e >= 3 && e <= 7 && r.webdbexportauto[e - 3] != 0;
    }
}
void TdbProjectBase::setwebdbauto(enumExternWebdb e, bool b) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    const std::uint8_t v = b ? 0xFF : 0;
    switch (e) {
    case eExternWebDBEQSL: r.eqslauto_ = v; break;
    case eExternWebDBLotW: r.lotwauto_ = v; break;
    case eExternWebDBOnlineLog: r.OnlineLogauto_ = v; break;
    default:
        if (e >= 3 && e <= 7) r.webdbexportauto[e - 3] = v;
    }
}
std::string TdbProjectBase::webdbexportnicht(enumExternWebdb e) const {
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL) return neuRecAuswertung->seqslnicht.str();
        if (e == eExternWebDBLotW) return neuRecAuswertung->slotwnicht.str();
        return {};
    }
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.seqslnicht_.str();
    case eExternWebDBLotW: return r.slotwnicht_.str();
    case eExternWebDBOnlineLog: return r.sOnlineLognicht_.str();
    default: return e >= 3 && e <= 7 ? std::string(1, r.webdbexportnicht[e - 3]) : std::string();
    }
}
void TdbProjectBase::setwebdbexportnicht(enumExternWebdb e, const std::string& s) {
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL) neuRecAuswertung->seqslnicht = s;
        else if (e == eExternWebDBLotW) neuRecAuswertung->slotwnicht = s;
        return;
    }
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.seqslnicht_ = s; break;
    case eExternWebDBLotW: r.slotwnicht_ = s; break;
    case eExternWebDBOnlineLog: r.sOnlineLognicht_ = s; break;
    default:
        if (e >= 3 && e <= 7) r.webdbexportnicht[e - 3] = s.empty() ? '\0' : s[0];
    }
}
char TdbProjectBase::webdbexportsent(enumExternWebdb e) const {
    if (Typ == eProjectAuswertung) {
        switch (e) {
        case eExternWebDBEQSL: return neuRecAuswertung->cexporteqslsent;
        case eExternWebDBLotW: return neuRecAuswertung->cexportlotwsent;
        case eExternWebDBOnlineLog: return neuRecAuswertung->cexportOnlineLogsent;
        default: return '\0';
        }
    }
    if (!projektKind(Typ)) return '\0';
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.cexporteqslsent_;
    case eExternWebDBLotW: return r.cexportlotwsent_;
    case eExternWebDBOnlineLog: return r.cexportOnlineLogsent_;
    default: return e >= 3 && e <= 7 ? r.webdbexportsent[e - 3] : '\0';
    }
}
void TdbProjectBase::setwebdbexportsent(enumExternWebdb e, char c) {
    if (Typ == eProjectAuswertung) {
        switch (e) {
        case eExternWebDBEQSL: neuRecAuswertung->cexporteqslsent = c; break;
        case eExternWebDBLotW: neuRecAuswertung->cexportlotwsent = c; break;
        case eExternWebDBOnlineLog: neuRecAuswertung->cexportOnlineLogsent = c; break;
        default: break;
        }
        return;
    }
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.cexporteqslsent_ = c; break;
    case eExternWebDBLotW: r.cexportlotwsent_ = c; break;
    case eExternWebDBOnlineLog: r.cexportOnlineLogsent_ = c; break;
    default:
        if (e >= 3 && e <= 7) r.webdbexportsent[e - 3] = c;
    }
}

namespace {
// The program-end slot of a service: eQSL, LoTW, online log 5..7, the others 0..4, the
// picture exchange 8; -1 for none.
int endeSlot(enumExternWebdb e) {
    if (e <= 2) return e + 5;
    if (e <= 7) return e - 3;
    if (e == eExternWebDBBildertausch) return 8;
    return -1;
}
int woBit(int wo) { return wo == 1 ? 1 : wo == 2 ? 2 : wo == 3 ? 4 : 0; }
} // namespace

bool TdbProjectBase::webdbprogrammende(enumExternWebdb e, int wo) const {
    const int slot = endeSlot(e), bit = woBit(wo);
    if (!projektKind(Typ) || slot < 0 || bit == 0) return false;
    return (neuRecProject->webdbexportProgrammende[slot] & bit) != 0;
}
void TdbProjectBase::setwebdbProgrammende(enumExternWebdb e, int wo, bool b) {
    const int slot = endeSlot(e), bit = woBit(wo);
    if (!projektKind(Typ) || slot < 0 || bit == 0) return;
    std::uint8_t& v = neuRecProject->webdbexportProgrammende[slot];
    const bool gesetzt = (v & bit) != 0;
    if (b && !gesetzt) v = static_cast<std::uint8_t>(v + bit);
    else if (!b && gesetzt) v = static_cast<std::uint8_t>(v - bit);
}
std::uint8_t TdbProjectBase::webdbprogrammendeWann(enumExternWebdb e, int wo) const {
    const int slot = endeSlot(e);
    if (!projektKind(Typ) || slot < 0 || wo < 1 || wo > 3) return 0;
    return neuRecProject->webdbexportProgrammendeWann[3 * slot + wo - 1];
}
void TdbProjectBase::setwebdbProgrammendeWann(enumExternWebdb e, int wo, std::uint8_t b) {
    const int slot = endeSlot(e);
    if (!projektKind(Typ) || slot < 0 || wo < 1 || wo > 3) return;
    neuRecProject->webdbexportProgrammendeWann[3 * slot + wo - 1] = b;
}

// -- the log-entry window's layouts

enumLEFenster TdbProjectBase::Byte2LEFenster(std::uint8_t b) {
    static const enumLEFenster kFenster[] = {efNone, efLog,     efStat,     efCluster,        efKarte,
                                             efSat,  efNone,    efRunde,    efWeitere,        efQuickCheck,
                                             efSchnelleingabe, efWebBrowserHaupt1, efNone, efWebBrowserHaupt2};
    return b < std::size(kFenster) ? kFenster[b] : efNone;
}

std::uint8_t TdbProjectBase::LEFenster2byte(enumLEFenster f) {
    switch (f) {
    case efEingabe: return 0;
    case efLog: return 1;
    case efStat: return 2;
    case efCluster: return 3;
    case efKarte: return 4;
    case efSat: return 5;
    case efNone: return 6;
    case efRunde: return 7;
    case efWeitere: return 8;
    case efQuickCheck: return 9;
    case efSchnelleingabe: return 10;
    case efWebBrowserHaupt1: return 11;
    case efWebBrowserHaupt2: return 13;
    }
    return 6;
}

enumLELayoutMode TdbProjectBase::aktlbmode() const {
    if (!projektKind(Typ)) return eLELayoutStd;
    switch (neuRecProject->aktlbmode) {
    case 2: return eLELayoutPapier;
    case 3: return eLELayoutXPress;
    default: return eLELayoutStd;
    }
}
void TdbProjectBase::setaktlbmode(enumLELayoutMode m) {
    if (!projektKind(Typ)) return;
    neuRecProject->aktlbmode = m == eLELayoutPapier ? 2 : m == eLELayoutXPress ? 3 : 0;
}

// One byte of each layout: the standard, paper and express field of a group.
#define ZV_LE_BYTE(NAME, feldStd, feldPapier, feldXPress)                            \
    namespace {                                                                      \
    std::uint8_t* NAME(TRecProject* r, enumLELayoutMode m) {                         \
        switch (m) {                                                                 \
        case eLELayoutStd: return &r->feldStd;                                       \
        case eLELayoutPapier: return &r->feldPapier;                                 \
        case eLELayoutXPress: return &r->feldXPress;                                 \
        }                                                                            \
        return nullptr;                                                              \
    }                                                                                \
    }
ZV_LE_BYTE(unten1Byte, LEAnzeigeUnten1Std, LEAnzeigeUnten1Papier, LEAnzeigeUnten1XPress)
ZV_LE_BYTE(unten2Byte, LEAnzeigeUnten2Std, LEAnzeigeUnten2Papier, LEAnzeigeUnten2XPress)
ZV_LE_BYTE(unten3Byte, LEAnzeigeUnten3Std, LEAnzeigeUnten3Papier, LEAnzeigeUnten3XPress)
ZV_LE_BYTE(rechts1Byte, LEAnzeigerechts1Std, LEAnzeigeRechts1Papier, LEAnzeigeRechts1XPress)
ZV_LE_BYTE(rechts2Byte, LEAnzeigeRechts2Std, LEAnzeigeRechts2Papier, LEAnzeigeRechts2XPress)
ZV_LE_BYTE(splitterVHByte, splittervh_untenStd, splittervh_untenPapier, splittervh_untenXPress)
ZV_LE_BYTE(eingabeUntenByte, LEEingabeuntenStd, LEEingabeUntenPapier, LEEingabeUntenXPress)
ZV_LE_BYTE(externAutoByte, externautoStd, externautoPapier, externautoXPress)
ZV_LE_BYTE(clusterByte, externclusternichtschliessenStd, externclusternichtschliessenPapier,
           externclusternichtschliessenXPress)
#undef ZV_LE_BYTE

#define ZV_LE_FENSTER(GET, SET, BYTE)                                                                 \
    enumLEFenster TdbProjectBase::GET(enumLELayoutMode lbmode) const {                                \
        const std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr;       \
        return b ? Byte2LEFenster(*b) : efNone;                                                       \
    }                                                                                                 \
    void TdbProjectBase::SET(enumLEFenster fenster, enumLELayoutMode lbmode) {                        \
        if (std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr)         \
            *b = LEFenster2byte(fenster);                                                             \
    }
ZV_LE_FENSTER(LEAnzeigeUnten1, setLEAnzeigeUnten1, unten1Byte)
ZV_LE_FENSTER(LEAnzeigeUnten2, setLEAnzeigeUnten2, unten2Byte)
ZV_LE_FENSTER(LEAnzeigeUnten3, setLEAnzeigeUnten3, unten3Byte)
ZV_LE_FENSTER(LEAnzeigerechts1, setLEAnzeigerechts1, rechts1Byte)
ZV_LE_FENSTER(LEAnzeigerechts2, setLEAnzeigerechts2, rechts2Byte)
#undef ZV_LE_FENSTER

#define ZV_LE_WERT(T, GET, SET, BYTE, LIES, SCHREIB)                                                  \
    T TdbProjectBase::GET(enumLELayoutMode lbmode) const {                                            \
        const std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr;       \
        return b ? LIES : T{};                                                                        \
    }                                                                                                 \
    void TdbProjectBase::SET(T v, enumLELayoutMode lbmode) {                                          \
        if (std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr)         \
            *b = SCHREIB;                                                                             \
    }
ZV_LE_WERT(bool, splittervh_unten, setSplittervh_unten, splitterVHByte, *b != 0, v ? 0xFF : 0)
ZV_LE_WERT(bool, LEEingabeunten, setLEEingabeunten, eingabeUntenByte, *b != 0, v ? 0xFF : 0)
ZV_LE_WERT(std::uint8_t, externauto, setexternauto, externAutoByte, *b, v)
ZV_LE_WERT(std::uint8_t, externclusternichtschliessen, setexternclusternichtschliessen, clusterByte, *b, v)
#undef ZV_LE_WERT

// Splitters: element LEFenster2byte(f) (1..20) of the standard layout's arrays.
#define ZV_SPLITTER(GET, SET, feld)                                                                   \
    std::uint16_t TdbProjectBase::GET(enumLEFenster f, enumLELayoutMode m) const {                    \
        const int b = LEFenster2byte(f);                                                              \
        if (!projektKind(Typ) || m != eLELayoutStd || b < 1 || b > 20) return 0;                      \
        return liesElement<std::uint16_t>(neuRecProject.get(), offsetof(TRecProject, feld), b - 1);   \
    }                                                                                                 \
    void TdbProjectBase::SET(enumLEFenster f, int wert, enumLELayoutMode m) {                         \
        const int b = LEFenster2byte(f);                                                              \
        if (!projektKind(Typ) || m != eLELayoutStd || b < 1 || b > 20) return;                        \
        schreibElement<std::uint16_t>(neuRecProject.get(), offsetof(TRecProject, feld), b - 1,        \
                                      static_cast<std::uint16_t>(wert & 0xFFFF));                     \
    }
ZV_SPLITTER(getSplitterrechts1, setsplitterrechts1, splitterrechts1)
ZV_SPLITTER(getSplitterrechts2, setsplitterrechts2, splitterrechts2)
ZV_SPLITTER(getSplitterrechtsv1, setsplitterrechtsv1, splitterrechtsv1)
ZV_SPLITTER(getSplitterrechtsv2, setsplitterrechtsv2, splitterrechtsv2)
ZV_SPLITTER(getsplitterunten1, setsplitterunten1, splitterunten1)
ZV_SPLITTER(getsplitterunten2, setsplitterunten2, splitterunten2)
ZV_SPLITTER(getsplitterunten3, setsplitterunten3, splitterunten3)
ZV_SPLITTER(getsplitteruntenv1, setsplitteruntenv1, splitteruntenv1)
ZV_SPLITTER(getsplitteruntenv2, setsplitteruntenv2, splitteruntenv2)
ZV_SPLITTER(getsplitteruntenv3, setsplitteruntenv3, splitteruntenv3)
#undef ZV_SPLITTER

// -- log-entry defaults and the field list

TLogVorgabe* TdbProjectBase::getLogVorgabeP() {
    if (neuRecProject) return &neuRecProject->LogVorgabe;
    if (Typ == eProjectAuswertung) return Projecte().getAktProject()->getLogVorgabeP();
    return nullptr;
}

TLogVorgabe TdbProjectBase::getLogVorgabe_() {
    TLogVorgabe lv{};
    if (const TLogVorgabe* p = getLogVorgabeP()) std::memcpy(&lv, p, sizeof(lv));
    return lv;
}

void TdbProjectBase::setLogVorgabe(const TLogVorgabe& LV) {
    if (neuRecProject) std::memcpy(&neuRecProject->LogVorgabe, &LV, sizeof(LV));
    else if (Typ == eProjectAuswertung) Projecte().getAktProject()->setLogVorgabe(LV);
}

int TdbProjectBase::LBFeldMin() const {
    return (projektKind(Typ) || Typ == eProjectAuswertung || (Typ >= eProjectLabel && Typ <= eProjectLabelTemp)) ? 1
                                                                                                              : 0;
}

int TdbProjectBase::LBFeldMax() const {
    if (projektKind(Typ) || Typ == eProjectAuswertung) return 60;
    if (Typ >= eProjectLabel && Typ <= eProjectLabelTemp) return 100;
    return 0;
}

int TdbProjectBase::FindeLBFeld(int wert, bool EGB) {
    const int bis = LBFeldMax();
    for (int i = LBFeldMin(); i >= 1 && i <= bis; ++i) {
        const bool label = Typ >= eProjectLabel && Typ <= eProjectLabelTemp;
        const TLBFeld* f = label ? &Projecte().VO3LBFelder[i - 1] : getLBFeldP(i, EGB);
        if (f && f->Wert == wert) return i;
    }
    return -1;
}

void TdbProjectBase::setLBFelder(const TLBFeld* felder) {
    if (!felder) return;
    TLBFeld* f50 = nullptr;
    TLBFeld* f10 = nullptr;
    if (projektKind(Typ)) {
        f50 = neuRecProject->LBFelder_50;
        f10 = neuRecProject->LBFelder_10;
    } else if (Typ == eProjectAuswertung) {
        f50 = neuRecAuswertung->LBFelder_50;
        f10 = neuRecAuswertung->LBFelder_10;
    } else {
        return;
    }
    std::memcpy(static_cast<void*>(f50), felder, 50 * sizeof(TLBFeld));
    std::memcpy(static_cast<void*>(f10), felder + 50, 10 * sizeof(TLBFeld));
    geaendert();
}

// -- evaluation, label and note records

std::int32_t TdbProjectBase::RefNotiz() const {
    if (neuRecAuswertung) return neuRecAuswertung->RefNotiz;
    if (neuRecLabel) return neuRecLabel->RefNotiz;
    return 0;
}
void TdbProjectBase::setRefNotiz(std::int32_t i) {
    if (neuRecAuswertung) neuRecAuswertung->RefNotiz = i;
    else if (neuRecLabel) neuRecLabel->RefNotiz = i;
}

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
    return neuRecLabel ? neuRecLabel->drucker_.str() + neuRecLabel->drucker2.str() : std::string();
}
void TdbProjectBase::setdrucker(const std::string& s) {
    if (!neuRecLabel) return;
    neuRecLabel->drucker_ = s.substr(0, std::min<std::size_t>(15, s.size()));
    neuRecLabel->drucker2 = s.size() > 15 ? s.substr(15, 14) : std::string();
}

std::vector<std::uint8_t> TdbProjectBase::getLBB() const {
    if (!neuRecLabel) return {};
    return std::vector<std::uint8_t>(std::begin(neuRecLabel->LBB), std::end(neuRecLabel->LBB));
}
void TdbProjectBase::setLBB(const std::vector<std::uint8_t>& b) {
    if (!neuRecLabel) return;
    std::memset(neuRecLabel->LBB, 0, sizeof(neuRecLabel->LBB));
    std::memcpy(neuRecLabel->LBB, b.data(), std::min(b.size(), sizeof(neuRecLabel->LBB)));
}
void TdbProjectBase::clearLBB() {
    if (neuRecLabel) std::memset(neuRecLabel->LBB, 0, sizeof(neuRecLabel->LBB));
}

std::string TdbProjectBase::SNotiz() const {
    if (!neuRecNotiz) return {};
    const std::size_t n = NotizBlockLaenge(*neuRecNotiz);
    return std::string(reinterpret_cast<const char*>(neuRecNotiz->LBB), n);
}
void TdbProjectBase::setSNotiz(const std::string& s) {
    if (!neuRecNotiz) return;
    // The block holds 60000 characters; a longer text keeps its first 60000.
    const std::size_t n = std::min(s.size(), sizeof(neuRecNotiz->LBB));
    std::memcpy(neuRecNotiz->LBB, s.data(), n);
    neuRecNotiz->Laenge = static_cast<std::int32_t>(n);
}

// ---- columns, sort and match lists -----------------------------------------------------------

namespace {

// Default column orders: packed layout (field codes) and the older record (its columns).
constexpr std::uint8_t kSpaltenGepackt[] = {1,  44, 2,  16, 17, 13, 12, 19, 20, 7,  6,  10, 3,  29, 36,
                                            30, 31, 18, 37, 59, 68, 38, 8,  9,  48, 4,  21, 5,  11, 69,
                                            60, 61, 62, 63, 64, 65, 41, 35, 32, 33, 34, 42, 25, 24, 23,
                                            26, 27, 51, 52, 53, 54, 55, 56, 66, 57, 67, 58, 58, 46};
constexpr std::uint8_t kSpaltenAlt[] = {2,  3,  1,  5,  47, 23, 22, 8,  21, 18, 15, 27, 24, 10, 9,  6,  7,
                                        4,  11, 12, 13, 14, 16, 17, 19, 20, 26, 25, 28, 29, 30, 31, 32, 33,
                                        34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 49};

bool istProgrammFamilie(const std::string& p) {
    return p == kLogbuchprogrammAlt || p == "VEZARAZIZUDI3" || p == "VEZARAZIZUDI4" || p == "VEZARAZIZUDI5" ||
           p == "VEZARAZIZUDI6";
}

std::string mitNummer(const std::string& name, int nr) {
    return "(" + ToStrings::NullStr(static_cast<std::int32_t>(nr), 2) + ")  " + name;
}

} // namespace

int TdbProject::SpaltenNr2GlobCNr(int index, enumLbWas was) {
    const TLLogbuch* ll = getLLP();
    const std::uint8_t* liste = nullptr;
    int i = index;
    if (ll) {
        switch (was) {
        case eLbLog:
        case eLbLog2: liste = ll->LBSpaltenIndexe; break;
        case eLbQSO: liste = ll->QSOSpaltenIndexe; break;
        case eLbExpLog:
            if (ll->ExportSpaltenIndexe[0] != 0) {
                if (index >= 1 && index <= 52) return ll->ExportSpaltenIndexe[index - 1];
                if (index >= 53 && index <= 72) return ll->ExportSpaltenIndexe2[index - 53];
                return 0;
            }
            break;
        case eLbQsoEing: liste = ll->QESpaltenIndexe; break;
        case eLbLabelLog: liste = Setups().getLayout()->spalten.LabelLinksSpaltenIndexe; break;
        case eLbLabelQSO: liste = Setups().getLayout()->spalten.LabelRechtsSpaltenIndexe; break;
        default: break;
        }
    }
    if (liste && liste[0] != 0) return index >= 1 && index <= 52 ? liste[index - 1] : 0;
    const std::uint8_t d = DateiTyp();
    if (d != kLayoutGepackt && d != kLayoutAlt) return index;
    // The QSO list shows the check mark (46) in front.
    if (was == eLbQSO) {
        if (index == 1) return 46;
        i = index - 1;
        if (d == kLayoutAlt && i >= 25) ++i; // the 25th default entry is not shown
    }
    const std::uint8_t* vorgabe = d == kLayoutGepackt ? kSpaltenGepackt : kSpaltenAlt;
    const int n = d == kLayoutGepackt ? static_cast<int>(std::size(kSpaltenGepackt)) : static_cast<int>(std::size(kSpaltenAlt));
    if (i < 1 || i > n || vorgabe[i - 1] == 0) return index;
    return vorgabe[i - 1];
}

bool TdbProject::IstSQLFeld(int GlobCNr) {
    switch (GlobCNr) {
    case 12: case 13: case 14: case 15: case 16: case 18: case 19: case 29: case 44: return true;
    default: break;
    }
    if (GlobCNr < 0 || GlobCNr > 255) return false;
    FeldMerker& m = merker();
    std::int8_t& bekannt = m.sqlFeld[static_cast<std::size_t>(GlobCNr)];
    if (bekannt >= 0) return bekannt != 0;
    bool ist = false;
    const std::string name = GlobCNr2Feldname(GlobCNr, true, FeldOpt(eProjectFeldSQL), true, true);
    if (!name.empty()) {
        std::vector<std::string> ts;
        getSortItems(ts, true, FeldOpt(eProjectFeldSQL));
        ist = std::find(ts.begin(), ts.end(), name) != ts.end();
    }
    merker().sqlFeld[static_cast<std::size_t>(GlobCNr)] = ist ? 1 : 0;
    return ist;
}

int TdbProject::GlobCNr2SortListIndex(int GlobCNr, bool LC, bool EGB) {
    if (DateiTyp() != kLayoutGepackt) return -1;
    const TLBFeld* f = getLBFelderP(EGB);
    const TProjektSicht& s = Sicht();
    int n = 0;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        if (s.GlobCNr2Feldname(f[i].Wert, LC, FeldOpt(eProjectFeldKlein), EGB, true).empty()) continue;
        if (f[i].Wert == GlobCNr) return n;
        ++n;
    }
    return -1;
}

int TdbProject::SortlistIndex2KeyNr(int sortlistindex, enumLbWas, bool& neuschluessel, bool LC, bool EGB) {
    neuschluessel = false;
    if (sortlistindex < 0) return 0;
    if (DateiTyp() != kLayoutGepackt) return sortlistindex == 2 ? 4 : sortlistindex == 3 ? 17 : sortlistindex + 1;
    const TLBFeld* f = getLBFelderP(EGB);
    const TProjektSicht& s = Sicht();
    int key = 4, n = 0;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        ++key;
        if (s.GlobCNr2Feldname(f[i].Wert, LC, 0, EGB, false).empty()) continue;
        if (n++ == sortlistindex) return key;
    }
    return 0;
}

int TdbProject::GlobCNr2KeyNr_(int GlobCNr, enumLbWas was, bool LC) {
    const bool egb = LbWasMitEGB(was);
    bool neu = false;
    return SortlistIndex2KeyNr(GlobCNr2SortListIndex(GlobCNr, LC, egb), was, neu, LC, egb);
}

int TdbProject::KeyNr2GlobCNr(int key) {
    if (DateiTyp() != kLayoutGepackt) return 1;
    const TLBFeld* f = getLBFelderP(false);
    int k = 4;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        if (++k == key) return f[i].Wert;
    }
    return 1;
}

std::string TdbProject::getSortStringmin(int index) {
    const std::uint8_t d = DateiTyp();
    if (d == kLayoutAlt || d == kLayoutGepackt) {
        if (!istProgrammFamilie(LogbuchProgramm())) return {};
        switch (index) {
        case 1: return "Datum";
        case 2: return "Call";
        case 3: return Setups().getWeitere()->DOK;
        case 4: return "DXCC";
        case 5:
        case 17: return "LogCheck";
        default: return {};
        }
    }
    const TLLogbuch* ll = getLLP();
    return ll && index >= 1 && index <= 52 ? ll->DBBlock[index - 1].s.str() : std::string();
}

void TdbProject::getMatchItems(std::vector<std::string>& ts, bool LC, enumsetProjectFeldOptions e, bool EGB,
                               bool nurSQLFelder) {
    ts.clear();
    const int bis = DateiTyp() == kLayoutGepackt ? 100 : 52;
    for (int nr = 1; nr <= bis; ++nr) {
        if (nurSQLFelder && !IstSQLFeld(nr)) continue;
        const std::string name = GlobCNr2Feldname(nr, LC, e, EGB, false);
        if (name.empty()) continue;
        ts.push_back((e & FeldOpt(eProjectFeldMitNr)) ? mitNummer(name, nr) : name);
    }
}

int TdbProject::Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder) {
    if (DateiTyp() != kLayoutGepackt) return matchfeldnr;
    int n = 0;
    for (int nr = 1; nr <= 100; ++nr) {
        if (GlobCNr2Feldname(nr, false, FeldOpt(eProjectFeldKlein), EGB, false).empty()) continue;
        if (nurSQLFelder && !IstSQLFeld(nr)) continue;
        if (++n == matchfeldnr) return nr;
    }
    return 0;
}

void TdbProject::getMatchItemsFromIndex(std::vector<std::string>& ts, enumLbWas was, bool LC,
                                        enumsetProjectFeldOptions e) {
    ts.clear();
    const bool egb = LbWasMitEGB(was);
    const bool export_ = was == eLbExpLog;
    for (int spalte = 1; spalte <= (export_ ? 72 : 52); ++spalte) {
        const int code = SpaltenNr2GlobCNr(spalte, was);
        const std::string name = GlobCNr2Feldname(code, LC, e, egb, !export_);
        if (!name.empty()) ts.push_back(mitNummer(name, code));
    }
}

void TdbProject::setIndexe_und_Feldnummern() {
    TLLogbuch* ll = getLLP();
    if (!ll) return;
    const std::string p = ll->Logbuchprogramm.str();
    const bool neu = p == "VEZARAZIZUDI3" || p == "VEZARAZIZUDI4" || p == "VEZARAZIZUDI5" || p == "VEZARAZIZUDI6";
    const std::int32_t indexe = p == "VEZARAZIZUDI3" ? 30 : neu ? 35 : 16;
    ll->QSOIndexe = indexe;
    ll->LBIndexe = indexe;
    if (p == kLogbuchprogrammAlt) {
        ll->DatumNr = 2; ll->QSLrNr = 22; ll->DXCCNr = 24; ll->DOKNr = 18; ll->IOTANr = 27; ll->LocatorNr = 15;
        ll->UTCNr = 3; ll->CQNr = 29; ll->KontinentNr = 31; ll->StateNr = 26; ll->CountyNr = 25; ll->WAENr = 32;
        ll->QSLsNr = 23; ll->RufZNr = 1; ll->ModeNr = 5; ll->FreqNr = 4; ll->BandNr = 0; ll->ITUNr = 30;
        ll->NameNr = 8; ll->QTHNr = 21; ll->RSTsNr = 6; ll->RSTrNr = 7; ll->SATNr = 13; ll->QSLviaNr = 9;
    } else if (neu) {
        ll->DatumNr = 1; ll->QSLrNr = 12; ll->DXCCNr = 3; ll->DOKNr = 7; ll->IOTANr = 10; ll->LocatorNr = 6;
        ll->UTCNr = 28; ll->CQNr = 4; ll->KontinentNr = 5; ll->StateNr = 8; ll->CountyNr = 9; ll->WAENr = 11;
        ll->QSLsNr = 13; ll->RufZNr = 2; ll->ModeNr = 16; ll->FreqNr = 18; ll->BandNr = 17; ll->ITUNr = 21;
        ll->NameNr = 19; ll->QTHNr = 20; ll->RSTsNr = 30; ll->RSTrNr = 31; ll->SATNr = 35; ll->QSLviaNr = 36;
        ll->UTCEndNr = 37; ll->Freq2Nr = 41; ll->Band2Nr = 40; ll->NrNr = 59; ll->RemNr = 29; ll->RSTWKDNr = 48;
        ll->WKDNr = 45; ll->EigLocNr = 42; ll->MyTRXNr = 34; ll->MyAntNr = 33; ll->MyPWrNr = 32; ll->SpecialNr = 38;
        ll->L1Nr = 60; ll->L2Nr = 61; ll->L3Nr = 62; ll->L4Nr = 63; ll->L5Nr = 64; ll->L6Nr = 65; ll->LDKNr = 69;
        ll->M1Nr = 51; ll->M2Nr = 52; ll->M3Nr = 53; ll->M4Nr = 54; ll->M5Nr = 55; ll->M6Nr = 56;
        ll->AGCWNr = 25; ll->DIGNr = 24; ll->MFNr = 26; ll->ExCallNr = 23; ll->CallRemNr = 27; ll->LogNotizNr = 66;
        ll->CallNotizNr = 57; ll->L7Nr = 75; ll->L8Nr = 76; ll->L9Nr = 77; ll->L10Nr = 78;
        ll->M7Nr = 79; ll->M8Nr = 80; ll->M9Nr = 81; ll->M10Nr = 82;
    }
    geaendert();
}
