// TContLogAlle: the duplicate checks, their chain and the running numbers of a new QSO.
//
// Where the checks search: a second handle on the caller's QSO table (kind eContestQSO2
// on the same log, or the scratch table), so the caller's table keeps its position and
// its edit record. Opening a table handle costs far more than a whole check (it makes
// sure of the table and its 27 indexes), so the object opens it on first use and keeps
// it while the log stays the same. Every search runs its query afresh; nothing found
// earlier is kept.
//
// Which QSOs are looked at: the call column holds the call as entered and is indexed
// that way, so the base call cannot be looked up directly. The QSOs that may be of the
// station are read by ranges of the call index instead: every call that is the base call
// or begins with it and a "/" (DL1ABC, DL1ABC/P, DL1ABC/MM), and every call that begins
// with the typed call's part up to its base call (EA8/DL1ABC and EA8/DL1ABC/P for a typed
// EA8/DL1ABC/P). The rule then compares the base calls (duplicaterules.h). Values are
// always bound; "'" and "%" are plain characters of a call. A stored form with another
// part before the base call (EA8/DL1ABC when DL1ABC is typed) is outside these ranges:
// reaching it would take a walk over the whole log for every check.
#include "contest/contlogalle.h"
#include "reference/callbook.h"
#include "reference/prefixtable.h"

#include "base/messages.h"
#include "base/strings.h"
#include "contest/contesttable.h"
#include "contest/duplicaterules.h"
#include "platform/seams.h"
#include "reference/callsign.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Key 6 of the QSO log: the call column alone.
constexpr int kKeyCall = 6;
// Key 13: the serial over the log (wagNummer).
constexpr int kKeyNummer = 13;

// The checks, in the order of the chain.
enum class TPruefung { BandMode, Band, Tag, ModeKlasse, Periode, BandTag, Contest };
constexpr TPruefung kKette[] = {TPruefung::BandMode, TPruefung::Band,    TPruefung::Tag,    TPruefung::ModeKlasse,
                                TPruefung::Periode,  TPruefung::BandTag, TPruefung::Contest};

// Whether a check acts under rule cb in contest kind typ.
bool wirkt(TPruefung p, std::uint8_t cb, char typ) {
    switch (p) {
    case TPruefung::BandMode: return cb == 1 || cb == 7 || cb == 8;
    case TPruefung::Band: return cb == 2 || cb == 9;
    case TPruefung::Tag: return cb == 11 || cb == 12 || cb == 13;
    case TPruefung::ModeKlasse: return cb == 3;
    case TPruefung::Periode: return cb == 4 && typ == '6';
    case TPruefung::BandTag: return cb == 4 && typ == 'o';
    case TPruefung::Contest: return cb == 5 || cb == 10;
    }
    return false;
}

// Whether a dupe under rule cb refuses the QSO (answer 1, or false of a Boolean check).
bool lehntAb(std::uint8_t cb) { return cb == 1 || cb == 2 || cb == 3 || cb == 4 || cb == 5 || cb == 11; }

// The QSO being entered, as far as the checks compare it.
struct TNeuerQSO {
    std::string_view call = {};
    char band = '\0';
    std::string_view mode = {};
    std::int32_t datum = -1;
    std::int32_t zeit = -1;
};

// What a search found.
struct TFund {
    bool doppelt = false;
    bool fehler = false; // a database error; the table layer has shown it
    TContLog frueher{};  // the earlier QSO that makes the new one a dupe
};

// One read transaction around the searches of a check: the database file is locked and
// looked at once, not once for every query. A savepoint, so it nests in a bulk phase of
// the caller; nothing is written under it. Without it the searches run as before. Inside
// a transaction already open (a save's or an import's phase) the searches read under it,
// and a savepoint would add nothing but its cost.
class TLeseKlammer {
public:
    explicit TLeseKlammer(TdbContest& db) {
        const TdbTreiber* t = db.getDB();
        if (t == nullptr || t->SqLiteTreiber == nullptr || !t->SqLiteTreiber->FDConnection) return;
        if (t->SqLiteTreiber->FDConnection->inTransaction()) return;
        try {
            t->SqLiteTreiber->FDConnection->savepoint(kName);
            conn_ = t->SqLiteTreiber->FDConnection;
        } catch (const zv::sqlite::Error&) {
        }
    }
    ~TLeseKlammer() {
        if (!conn_) return;
        try {
            conn_->release(kName);
        } catch (const zv::sqlite::Error&) {
            // After a read the disk refused, the engine keeps the error until the
            // transaction is rolled back: released it would stay open and fail every later
            // read. Nothing was written under it.
            try {
                if (conn_->inTransaction()) conn_->exec("ROLLBACK");
            } catch (const zv::sqlite::Error&) {
            }
        }
    }
    TLeseKlammer(const TLeseKlammer&) = delete;
    TLeseKlammer& operator=(const TLeseKlammer&) = delete;

private:
    static constexpr const char* kName = "duplikatsuche";
    TConnection conn_;
};

// The call as the callsign parser reads it: without outer blanks, upper case, the
// slashed zero as 0.
std::string grossCall(std::string_view call) {
    return ToStrings::AnsiUpperCase(ToStrings::EntferneStrichNull(ToStrings::trim(call)));
}

// The beginnings of the stored calls that may be of the station of `call`: its base call,
// and its part up to the base call when that does not begin with the base call.
std::vector<std::string> anfaenge(std::string_view call) {
    std::vector<std::string> r;
    const std::string gross = grossCall(call);
    const std::string basis = Prefixe().CallAusCall(gross);
    if (basis.empty()) return r;
    r.push_back(basis);
    const std::size_t pos = gross.find(basis);
    const std::string vorn = pos == std::string::npos ? gross : gross.substr(0, pos + basis.size());
    if (vorn.compare(0, basis.size(), basis) != 0) r.push_back(vorn);
    return r;
}

SQLZusatz bandBedingung(char bc) {
    return SQLZusatz::Vergleich("Bandcode", "=", bc == '\0' ? std::string() : std::string(1, bc));
}

// The conditions a check puts on the QSOs beside the call: the band for the band checks,
// the day (and in kind 'h' the band) for the day check. The rules compare the rest.
SQLZusatz bedingung(TPruefung p, const TNeuerQSO& n, char typ) {
    switch (p) {
    case TPruefung::BandMode:
    case TPruefung::Band:
    case TPruefung::Periode:
    case TPruefung::BandTag: return bandBedingung(n.band);
    case TPruefung::Tag: {
        SQLZusatz z = SQLZusatz::Vergleich("Datum", "=", static_cast<std::int64_t>(n.datum));
        return typ == 'h' ? z.Und(bandBedingung(n.band)) : z;
    }
    case TPruefung::ModeKlasse:
    case TPruefung::Contest: return {};
    }
    return {};
}

// Whether the stored QSO q is later in time than the QSO being entered. At the same date
// and time the stored one is the earlier: the new one is numbered after it. A QSO being
// entered without a date yet stands after every stored one, one without a time after
// every stored one of its day.
bool spaeter(const TContLog& q, const TNeuerQSO& n) {
    if (n.datum <= 0) return false;
    const std::int32_t datum = q.Datum, zeit = q.Zeit;
    if (datum != n.datum) return datum > n.datum;
    return n.zeit >= 0 && zeit > n.zeit;
}

// Which check acts under rule cb in kind typ (the rules that mark have one each).
std::optional<TPruefung> pruefungDerRegel(std::uint8_t cb, char typ) {
    for (TPruefung p : kKette)
        if (wirkt(p, cb, typ)) return p;
    return std::nullopt;
}

// Walks the QSOs of the log that may be of the station of n.call and meet the check's
// conditions, and answers the first one that is a dupe under rule cb.
TFund suche(TPruefung p, TdbContest& db, std::uint8_t cb, char typ, const TNeuerQSO& n) {
    TContLog neu{};
    neu.CALL = grossCall(n.call);
    neu.Bandcode = n.band;
    neu.Mode = n.mode;
    neu.Datum = n.datum;
    neu.Zeit = n.zeit;
    const SQLZusatz weitere = bedingung(p, n, typ);

    TFund f;
    const int fehlerVorher = db.Fehlerzahl();
    TLeseKlammer klammer(db);
    for (const std::string& anfang : anfaenge(n.call)) {
        const SQLZusatz bereich = SQLZusatz::Vergleich("Call", ">=", anfang)
                                      .Und(SQLZusatz::Vergleich("Call", "<", anfang + "0"))
                                      .Und(weitere);
        bool ok = db.SearchPrim(anfang, kKeyCall, eDBLimitCache, eDBSearchGleich, bereich) && !db.SatzFehlerhaft();
        for (; ok; ok = db.Naechste(false, true)) {
            // Under a rule that marks, the later QSO in time is the dupe: a QSO of the
            // station stored later in time than the new one is made the dupe by its save
            // (TContLogAlle::MarkiereSpaetereDuplikate), and the new one counts.
            if (DuplikatWirdMarkiert(cb) && spaeter(db.iRecContestQSO, n)) continue;
            if (IstDuplikatVon(cb, typ, db.iRecContestQSO, neu)) {
                f.doppelt = true;
                f.frueher = db.iRecContestQSO;
                return f;
            }
        }
        if (db.Fehlerzahl() != fehlerVorher) {
            f.fehler = true;
            return f;
        }
    }
    return f;
}

// A dupe under rule cb: the beep always, the warning where the rule gives one.
void meldeDuplikat(std::uint8_t cb, char typ, const TFund& f, std::string_view call, bool schonMarkiert) {
    zv::seams::beeper().beep();
    if (DuplikatWarnen(cb, schonMarkiert)) ToMessages::zvAchtung("", DuplikatWarnung(cb, typ, f.frueher, call));
}

bool istMarkiert(const TdbContest& dbContestQSO) { return dbContestQSO.getRecQSO().istdoppelt != 0; }

} // namespace

TContLogAlle::TContLogAlle() = default;
TContLogAlle::~TContLogAlle() = default; // the handles' classes are complete here

TdbContest* TContLogAlle::zweitHandle(const TdbContest& dbContestQSO) {
    const enumContest typ = dbContestQSO.GetTyp();
    if (typ != enumContest::eContestQSO && typ != enumContest::eContestQSO2 && typ != enumContest::eContestQSOTemp)
        return nullptr;
    const enumContest zweit = typ == enumContest::eContestQSOTemp ? typ : enumContest::eContestQSO2;
    if (zweitLog_ && zweitLog_->GetTyp() == zweit && zweitLog_->GetLogNummer() == dbContestQSO.GetLogNummer())
        return zweitLog_.get();
    zweitLog_.reset();
    auto handle = std::make_unique<TdbContest>(zweit, dbContestQSO.GetLogNummer(), eTreiberSQLite);
    if (handle->getDB() == nullptr) return nullptr;
    zweitLog_ = std::move(handle);
    return zweitLog_.get();
}

namespace {

// One check as the public operations run it, once its rule acts: the search on the
// second handle and, on a dupe, beep and warning. Answers whether it found a dupe.
bool einzeln(TPruefung p, TdbContest* such, std::uint8_t cb, char typ, const TdbContest& dbContestQSO,
             const TNeuerQSO& n) {
    if (such == nullptr) return false;
    const TFund f = suche(p, *such, cb, typ, n);
    if (!f.doppelt) return false;
    meldeDuplikat(cb, typ, f, n.call, istMarkiert(dbContestQSO));
    return true;
}

std::uint8_t byteAntwort(std::uint8_t cb, bool doppelt) {
    return static_cast<std::uint8_t>(DuplikatAntwort(cb, doppelt));
}

} // namespace

std::uint8_t TContLogAlle::_prim_Check_CallBandMode_nvorhanden(std::string_view Call, char aktBand,
                                                                std::string_view aktMode, const TContestRec& contestRec,
                                                                TdbContest& dbContestQSO) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::BandMode, cb, '\0')) return kDupNeu;
    const TNeuerQSO n{.call = Call, .band = aktBand, .mode = aktMode};
    return byteAntwort(cb, einzeln(TPruefung::BandMode, zweitHandle(dbContestQSO), cb, '\0', dbContestQSO, n));
}

std::uint8_t TContLogAlle::_prim_Check_CallBand_nvorhanden(std::string_view Call, char aktBand,
                                                            const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                            char typ) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::Band, cb, typ)) return kDupNeu;
    const TNeuerQSO n{.call = Call, .band = aktBand};
    return byteAntwort(cb, einzeln(TPruefung::Band, zweitHandle(dbContestQSO), cb, typ, dbContestQSO, n));
}

bool TContLogAlle::_prim_Check_CallModeCWSSBDigi_nvorhanden(std::string_view Call, std::string_view aMode,
                                                            const TContestRec& contestRec, TdbContest& dbContestQSO) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::ModeKlasse, cb, '\0')) return true;
    const TNeuerQSO n{.call = Call, .mode = aMode};
    return !einzeln(TPruefung::ModeKlasse, zweitHandle(dbContestQSO), cb, '\0', dbContestQSO, n);
}

bool TContLogAlle::_prim_Check_CallSpecial_HSC_nvorhanden(std::string_view Call, char aktband, std::int32_t zeit,
                                                          const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                          char typ) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::Periode, cb, typ)) return true;
    const TNeuerQSO n{.call = Call, .band = aktband, .zeit = zeit};
    return !einzeln(TPruefung::Periode, zweitHandle(dbContestQSO), cb, typ, dbContestQSO, n);
}

bool TContLogAlle::_prim_Check_CallSpecial_VFDBTage_nvorhanden(std::string_view Call, char aktband,
                                                               std::int32_t datum, const TContestRec& contestRec,
                                                               TdbContest& dbContestQSO, char typ) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::BandTag, cb, typ)) return true;
    const TNeuerQSO n{.call = Call, .band = aktband, .datum = datum};
    return !einzeln(TPruefung::BandTag, zweitHandle(dbContestQSO), cb, typ, dbContestQSO, n);
}

std::uint8_t TContLogAlle::_prim_Check_CallDoppelt_nvorhanden(std::string_view Call, const TContestRec& contestRec,
                                                               TdbContest& dbContestQSO) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::Contest, cb, '\0')) return kDupNeu;
    const TNeuerQSO n{.call = Call};
    return byteAntwort(cb, einzeln(TPruefung::Contest, zweitHandle(dbContestQSO), cb, '\0', dbContestQSO, n));
}

std::uint8_t TContLogAlle::_prim_Check_CallTag_nvorhanden(std::string_view Call, std::int32_t datum,
                                                           const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                           char typ) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!wirkt(TPruefung::Tag, cb, typ)) return kDupNeu;
    // Kind 'h' counts per day and band: the band of the QSO being entered.
    const char band = typ == 'h' ? dbContestQSO.getRecQSO().Bandcode : '\0';
    const TNeuerQSO n{.call = Call, .band = band, .datum = datum};
    return byteAntwort(cb, einzeln(TPruefung::Tag, zweitHandle(dbContestQSO), cb, typ, dbContestQSO, n));
}

TDuplikatErgebnis TContLogAlle::CheckDuplikatKette(std::string_view Call, char aktBand, std::string_view aktMode,
                                                   std::int32_t datum, std::int32_t zeit,
                                                   const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                   char typ) {
    const std::uint8_t cb = contestRec.Callbegrenzung;
    const TNeuerQSO n{.call = Call, .band = aktBand, .mode = aktMode, .datum = datum, .zeit = zeit};
    bool markiert = istMarkiert(dbContestQSO);
    TDuplikatErgebnis ergebnis = TDuplikatErgebnis::Neu;

    // No check acts under this rule: nothing to search.
    if (std::none_of(std::begin(kKette), std::end(kKette), [&](TPruefung p) { return wirkt(p, cb, typ); }))
        return ergebnis;

    // The database's stamp before the searches: a chain that finds nothing is kept with it.
    // Only inside an open transaction (a save's or an import's phase), where the stamp is
    // read without locking the file; outside one, reading it would cost as much as a search.
    TLetzteKette diese{.call = std::string(Call), .band = aktBand, .mode = std::string(aktMode), .datum = datum,
                       .zeit = zeit, .cb = cb, .typ = typ, .log = 0, .stand = {}, .gueltig = false};
    if (TdbContest* such = zweitHandle(dbContestQSO)) {
        const TdbTreiber* t = such->getDB();
        if (t != nullptr && t->SqLiteTreiber != nullptr && t->SqLiteTreiber->FDConnection &&
            t->SqLiteTreiber->FDConnection->inTransaction()) {
            // The handle by its number, not its address: a handle opened for another log
            // may lie where a freed one lay.
            diese.log = such->Kennung();
            diese.stand = t->SqLiteTreiber->FDConnection->stand();
            diese.gueltig = diese.stand.eigene >= 0 && diese.stand.fremde >= 0;
        }
    }
    const TLetzteKette& l = letzteKette_;
    if (diese.gueltig && l.gueltig && l.call == diese.call && l.band == aktBand && l.mode == diese.mode &&
        l.datum == datum && l.zeit == zeit && l.cb == cb && l.typ == typ && l.log == diese.log &&
        l.stand == diese.stand)
        return TDuplikatErgebnis::Neu;
    letzteKette_.gueltig = false;

    bool fehler = false;
    for (TPruefung p : kKette) {
        if (!wirkt(p, cb, typ)) continue;
        TdbContest* such = zweitHandle(dbContestQSO);
        if (such == nullptr) {
            fehler = true;
            break;
        }
        const TFund f = suche(p, *such, cb, typ, n);
        if (f.fehler) {
            fehler = true;
            break;
        }
        if (!f.doppelt) continue;
        meldeDuplikat(cb, typ, f, Call, markiert);
        if (lehntAb(cb)) return TDuplikatErgebnis::Abgelehnt;
        markiert = true;
        ergebnis = TDuplikatErgebnis::Markiert;
    }
    if (fehler) return TDuplikatErgebnis::Fehler;
    if (ergebnis == TDuplikatErgebnis::Neu) letzteKette_ = std::move(diese);
    return ergebnis;
}

bool TContLogAlle::MarkiereSpaetereDuplikate(const TContLog& neu, const TContestRec& contestRec,
                                             TdbContest& dbContestQSO, char typ, std::vector<TContLog>& markiert) {
    markiert.clear();
    const std::uint8_t cb = contestRec.Callbegrenzung;
    if (!DuplikatWirdMarkiert(cb) || neu.istdoppelt != 0) return true;
    const std::optional<TPruefung> p = pruefungDerRegel(cb, typ);
    if (!p) return true;
    TdbContest* such = zweitHandle(dbContestQSO);
    if (such == nullptr) return false;
    letzteKette_.gueltig = false;
    const TNeuerQSO n{.call = neu.CALL.view(), .band = neu.Bandcode, .mode = neu.Mode.view(), .datum = neu.Datum,
                      .zeit = neu.Zeit};
    const SQLZusatz weitere = bedingung(*p, n, typ);
    const auto zeit = [](const TContLog& q) { return std::make_tuple(std::int32_t{q.Datum}, std::int32_t{q.Zeit}, std::int32_t{q.Nummer}); };
    // The QSOs found, by their rows: written once the walk is over.
    std::vector<std::pair<int, TContLog>> spaetere;
    const int fehlerVorher = such->Fehlerzahl();
    for (const std::string& anfang : anfaenge(neu.CALL.view())) {
        const SQLZusatz bereich = SQLZusatz::Vergleich("Call", ">=", anfang)
                                      .Und(SQLZusatz::Vergleich("Call", "<", anfang + "0"))
                                      .Und(weitere);
        bool ok = such->SearchPrim(anfang, kKeyCall, eDBLimitCache, eDBSearchGleich, bereich) && !such->SatzFehlerhaft();
        for (; ok; ok = such->Naechste(false, true)) {
            const TContLog q = such->iRecContestQSO;
            if (q.Nummer == neu.Nummer || q.istdoppelt != 0 || zeit(q) < zeit(neu)) continue;
            if (q.ZuBand != '\0' || !IstDuplikatVon(cb, typ, q, neu)) continue;
            if (std::none_of(spaetere.begin(), spaetere.end(), [&](const auto& s) { return s.second.Nummer == q.Nummer; }))
                spaetere.emplace_back(such->getWorkRefNr(), q);
        }
        if (such->Fehlerzahl() != fehlerVorher) return false;
    }
    for (const auto& [ref, q] : spaetere) {
        if (!such->FindByRef(ref)) return false;
        TContLog m = such->getRecQSO();
        m.istdoppelt = 1;
        m.Pkt = 0;
        such->neuRecContestQSO = m;
        if (!such->Change(eDBChangeStd)) return false;
        markiert.push_back(q);
    }
    return such->Fehlerzahl() == fehlerVorher;
}

void TContLogAlle::_prim_get_Maxnummern(bool MitMaxNr, char aktband, std::string_view aktmode, std::int32_t& maxnr,
                                        std::int32_t& ibandnr, std::int32_t& ibandnrintern, std::int32_t& iModeNr,
                                        TdbContest& dbContestQSO) {
    if (MitMaxNr) maxnr = 1;
    ibandnr = 1;
    ibandnrintern = 1;
    iModeNr = 1;
    TdbContest* such = zweitHandle(dbContestQSO);
    if (such == nullptr) return;
    const TContLog& q = such->iRecContestQSO;
    const int fehlerVorher = such->Fehlerzahl();
    auto fehler = [&] { return such->Fehlerzahl() != fehlerVorher; };
    TLeseKlammer klammer(*such);

    if (MitMaxNr && such->Letzte(kKeyNummer, eDBLimit1)) maxnr = q.wagNummer + 1;
    if (fehler()) return;
    if (such->SearchBCNr_ESC(aktband, 0, eDBLimit1, eDBSearchGleich) && q.Bandcode == aktband)
        ibandnr = q.wagBandNr + 1;
    if (fehler()) return;
    if (such->SearchBCINr_ESC(aktband, 0, eDBLimit1, eDBSearchGleich) && q.Bandcode == aktband)
        ibandnrintern = q.wagBandNrIntern + 1;
    if (fehler()) return;
    const std::string mode = ToStrings::trim(aktmode);
    if (such->SearchModeNr_ESC(mode, 0, eDBLimit1, eDBSearchGleich) && ToStrings::trim(q.Mode.view()) == mode)
        iModeNr = q.modenr + 1;
}
