// The QSO table of an open contest log and the values that follow from a QSO: opening
// and closing the table, the entity, prefix and points of the QSO being typed, the
// distance to a locator, the recount of the points of the whole log, and the position
// the log list starts on.
#include "contest/contlogalle.h"

#include "base/messages.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/contesttable.h"
#include "contest/pointslookup.h"
#include "contest/rulehelpers.h"
#include "platform/seams.h"
#include "reference/callbooktables.h"
#include "reference/callsign.h"
#include "reference/locator.h"
#include "reference/prefixtable.h"
#include "store/datbase.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"

#include <array>
#include <cstddef>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using regelhilfe::IstBandwechsel;
using regelhilfe::IstOhneBand;
using regelhilfe::MultiSetHat;

// The entities whose call areas count as multipliers of their own in contest kind 3.
constexpr std::array<std::string_view, 9> kRufzonenLaender = {"K", "VE", "VK", "ZL", "ZS", "JA", "PY", "RA-EU", "RA-AS"};

// While it lives, rows whose stored record is too short are reported by the table layer
// as a protocol line instead of a message each (the caller reports them at the end).
class TKurzeSaetzeLeise {
public:
    explicit TKurzeSaetzeLeise(TdbContest& db) {
        TdbTreiber* t = db.getDB();
        treiber_ = t != nullptr ? t->SqLiteTreiber : nullptr;
        if (treiber_ != nullptr) {
            vorher_ = treiber_->KurzerSatzNurProtokoll;
            treiber_->KurzerSatzNurProtokoll = true;
        }
    }
    ~TKurzeSaetzeLeise() {
        if (treiber_ != nullptr) treiber_->KurzerSatzNurProtokoll = vorher_;
    }
    TKurzeSaetzeLeise(const TKurzeSaetzeLeise&) = delete;
    TKurzeSaetzeLeise& operator=(const TKurzeSaetzeLeise&) = delete;

private:
    TSqLiteDriver* treiber_ = nullptr;
    bool vorher_ = false;
};

// The table's connection, for ending a failed bulk phase.
TConnection verbindung(TdbContest& db) {
    TdbTreiber* t = db.getDB();
    return t != nullptr && t->SqLiteTreiber != nullptr ? t->SqLiteTreiber->FDConnection : TConnection();
}

// The row numbers of the band-change markers of a QSO table: the rows whose record has a
// band code other than NUL or a blank in its ZuBand byte (the caller checks each record
// read). Only these rows are read when a log is opened.
std::vector<std::int64_t> markerZeilen(TdbContest& db) {
    std::vector<std::int64_t> ids;
    TdbTreiber* t = db.getDB();
    TSqLiteDriver* drv = t != nullptr ? t->SqLiteTreiber : nullptr;
    if (drv == nullptr || !drv->FDConnection) return ids;
    try {
        auto st = drv->FDConnection->prepared("SELECT hrowID FROM " + zv::sqlite::quoteIdentifier(drv->TabelleName) +
                                              " WHERE " + regelhilfe::BandwechselSQL() + " ORDER BY hrowID");
        while (st->step()) ids.push_back(st->columnInt(0));
        st->reset();
    } catch (const zv::sqlite::Error& e) {
        drv->melde(e);
        ids.clear();
    }
    return ids;
}

} // namespace

// ---- opening and closing ----------------------------------------------------------------

bool TContLogAlle::OeffneDateien(std::unique_ptr<TdbContest>& dbContestQSO, std::int32_t LogNr) {
    dbContestQSO = std::make_unique<TdbContest>(enumContest::eContestQSO, LogNr, eTreiberSQLite);
    DatCall().Open({eCallContLoc}, DBFkt().DummyTreiber, eTreiberSQLite);
    TdbContest& db = *dbContestQSO;
    // No band-change marker may carry a multiplier value. All markers are cleaned in one
    // bulk phase: a write that fails rolls back the whole clean-up (the table layer has
    // told the user), and the log opens as it was stored.
    bool geschrieben = true;
    bool phase = false;
    for (const std::int64_t id : markerZeilen(db)) {
        if (!db.FindByRef(static_cast<int>(id))) continue;
        TContLog q = db.getRecQSO();
        if (!IstBandwechsel(q)) continue;
        if (q.DXCC.empty() && q.Cont.empty() && q.Prefix.empty() && q.DOK1.empty() && q.DOK2.empty() &&
            q.LOC.empty() && q.Call2.empty() && q.WAZ_USStaat.empty())
            continue;
        if (!phase) {
            // A phase that cannot begin (another program holds the log; the table layer
            // has said so) cleans nothing: the log opens as it was stored.
            if (!db.StartCache(true)) break;
            phase = true;
        }
        q.DXCC = "";
        q.Cont = "";
        q.Prefix = "";
        q.DOK1 = "";
        q.DOK2 = "";
        q.LOC = "";
        q.Call2 = "";
        q.WAZ_USStaat = "";
        db.neuRecContestQSO = q;
        if (!db.Change(eDBChangeStd)) {
            geschrieben = false;
            break;
        }
    }
    if (phase && !db.EndCache(geschrieben))
        SchreibeProtokoll("OeffneDateien: band-change markers of log " + std::to_string(LogNr) + " not cleaned");
    return db.Letzte(19, eDBLimit1);
}

bool TContLogAlle::SchliesseDateien(std::unique_ptr<TdbContest>& dbContestQSO, TdbContest& dbContestKopf,
                                    TdbContest& dbContestKopfZus) {
    const bool kopfOk = dbContestKopf.Change(eDBChangeStd);
    const bool zusOk = dbContestKopfZus.Change(eDBChangeStd);
    DatCall().Close({eCallContLoc}, false, DBFkt().DummyTreiber, eTreiberSQLite);
    dbContestQSO.reset();
    return kopfOk && zusOk;
}

// ---- derived values of one QSO ------------------------------------------------------------

bool TContLogAlle::GetWerteStd(TdbContest& dbContestQSO, TdbContest& dbContestKopf, const TContestRec& r,
                               const TBerechnePunkteFunc& f) {
    bool ergebnis = true;
    TContLog q = dbContestQSO.getRecQSO();
    if (!q.DXCCfest) {
        const TContestKopf kopf = dbContestKopf.getRecKopf();
        const std::string call = q.CALL.str();
        const std::string vorigerCall = prefixmenuecall;
        TPrefix entity{};
        bool gefunden = false;
        if (warprefmenue && call == vorigerCall) {
            // The choice for this call was offered already: take the entity chosen then.
            entity = prefixmenueergebnis;
            gefunden = prefixmenuegefunden;
        } else {
            // The choice is offered as the header says, but not again for the call of the
            // previous lookup typed further.
            const bool wieder = !vorigerCall.empty() && call.starts_with(vorigerCall);
            const TPrefixMenueSchalter menue(kopf.MitPrefixMenue != 0 && !wieder);
            if (!entitaet_) entitaet_ = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
            TdbPrefix& dPrefix = *entitaet_;
            // Each lookup reads the tables afresh, as from a handle just opened.
            dPrefix.LoescheLetztesErgebnis();
            dPrefix.Clear();
            bool warMenue = false;
            const TPrefixQSODaten daten{call, std::string(), std::string(), q.DXCC.str()};
            gefunden = dPrefix.FindePrefix(call, q.Datum, &daten, warMenue, nullptr, nullptr, true) == 0;
            if (warMenue) warprefmenue = true;
            if (gefunden) entity = dPrefix.GetRecPrefix();
            prefixmenueergebnis = entity;
            prefixmenuegefunden = gefunden;
        }
        prefixmenuecall = call;

        const std::string dxcc = entity.DXCC.str();
        const char typ = kopf.typ;
        if (!gefunden && !MultiSetHat(r, 1) && !MultiSetHat(r, 22)) {
            q.DXCC = "";
            q.Cont = "";
            q.WAE = 0;
            if (call.size() > 2) ergebnis = false;
        } else {
            bool rufzone = false;
            if (MultiSetHat(r, 2) && typ == kTypC3 &&
                std::find(kRufzonenLaender.begin(), kRufzonenLaender.end(), dxcc) != kRufzonenLaender.end()) {
                const std::string wpx = ToPrefix::HolePrefixAusCall(call, true);
                q.DXCC = (dxcc + (wpx.empty() ? std::string() : wpx.substr(wpx.size() - 1))).substr(0, 6);
                rufzone = true;
            }
            if (!rufzone && !(q.DXCC.view() == dxcc && !MultiSetHat(r, 1) && !MultiSetHat(r, 22))) {
                if (MultiSetHat(r, 14)) {
                    const std::string wae = ToStrings::trim(entity.WAE.view());
                    q.DXCC = wae.empty() ? dxcc : wae;
                } else if (MultiSetHat(r, 1) || MultiSetHat(r, 22)) {
                    if (!call.empty()) {
                        const std::string prefix = ToPrefix::HolePrefixAusCall(call, typ != '!').substr(0, 6);
                        q.Prefix = prefix;
                        if (MultiSetHat(r, 2)) q.DXCC = prefix;
                    }
                    if (MultiSetHat(r, 22)) {
                        q.DXCC = dxcc;
                        if (dxcc != "DL") q.Prefix = "";
                    }
                } else {
                    q.DXCC = dxcc;
                }
            }
            q.Cont = entity.Continent.str();
            q.WAE = ToStrings::trim(entity.WAE.view()).empty() ? 0 : 0xFF;
        }
    }
    dbContestQSO.setRec(q);
    if (ergebnis) {
        q.Pkt = static_cast<std::uint16_t>(PunkteKappen(f(r, dbContestKopf, dbContestQSO, nullptr, nullptr, nullptr)));
        dbContestQSO.setRec(q);
    }
    return ergebnis;
}

std::int32_t TContLogAlle::GetContEntf(std::string_view Loc) {
    double entf = 0;
    double beam = 0;
    if (!Locator().LocLoc2Entf(Setups().getEigDaten()->EigLoc.str(), std::string(Loc), entf, beam, "GetContEntf"))
        return 0;
    return static_cast<std::int32_t>(std::nearbyint(entf));
}

// ---- recount --------------------------------------------------------------------------------

bool TContLogAlle::_prim_Zaehle_und_Punkte_alle(char& wagstartband, const TContestRec& contestRec, char,
                                                TArrLongint255& arrPunkte, TArrLongint255& arrQSO,
                                                std::int32_t& wagqso, std::int32_t& wagqsoband,
                                                TdbContest& dbContestQSO, TdbContest& dbContestKopf,
                                                const TBerechnePunkteFunc& f, bool schreiben) {
    TdbPrefix haupt(ePrefix, eTreiberSQLite);
    TdbPrefix eigen(ePrefixEig, eTreiberSQLite);
    TdbPrefix spezial(ePrefixSpecial, eTreiberSQLite);

    // The tallies as they came in, for a recount that cannot be stored.
    const char startbandVorher = wagstartband;
    const TArrLongint255 punkteVorher = arrPunkte;
    const TArrLongint255 qsoVorher = arrQSO;
    const std::int32_t qsoZahlVorher = wagqso;
    const std::int32_t qsoBandVorher = wagqsoband;

    // All writes of the recount are one phase: when it cannot begin (another program
    // holds the log; the table layer has said so), nothing is counted or stored.
    if (schreiben && !dbContestQSO.StartCache(true)) return false;
    arrPunkte.leeren();
    arrQSO.leeren();
    wagqso = 1;
    wagqsoband = 0;

    zv::seams::ProgressRequest anfrage;
    anfrage.line = TextUebersetzen("Neuberechnung QSO-Punkte");
    anfrage.max = 500;
    const std::unique_ptr<zv::seams::ProgressWindow> fortschritt = zv::seams::progress().open(anfrage);

    TConnection conn = verbindung(dbContestQSO);
    const int rollbacksVorher = conn ? conn->rollbacks() : 0;
    TKurzeSaetzeLeise leise(dbContestQSO);
    bool fehler = false;
    int unlesbar = 0;
    int gelesen = 0;
    bool ok = dbContestQSO.Erste(4, eDBLimitCache);
    // A row too short to read is passed over: the walk goes on behind it.
    while (ok || dbContestQSO.SatzFehlerhaft()) {
        if (!ok) {
            ++unlesbar;
        } else {
            TContLog q = dbContestQSO.getRecQSO();
            if (IstBandwechsel(q)) {
                wagstartband = q.ZuBand;
            } else {
                // A QSO without a band counts nowhere. One on a band the contest does not
                // have counts nowhere either: it is scored (with no points) but not counted.
                const std::size_t slot = IstOhneBand(q) ? 0 : BandFuerMulti(q.Bandcode, contestRec.MultiPro, false);
                if (slot > 0) {
                    const std::uint16_t alt = q.Pkt;
                    const std::int32_t p = PunkteKappen(f(contestRec, dbContestKopf, dbContestQSO, &haupt, &eigen, &spezial));
                    if (!regelhilfe::AufKeinemContestBand(contestRec, q)) {
                        arrPunkte[slot] += p;
                        arrQSO[slot] += 1;
                    }
                    if (p != alt && schreiben) {
                        q.Pkt = static_cast<std::uint16_t>(p);
                        dbContestQSO.neuRecContestQSO = q;
                        if (!dbContestQSO.Change(eDBChangeStd)) {
                            fehler = true;
                            break;
                        }
                    }
                }
                ++wagqso;
                // The entry opens on the band of the last QSO, one of the contest's: on any
                // other it would take no QSO.
                if (!regelhilfe::AufKeinemContestBand(contestRec, q)) wagstartband = q.Bandcode;
            }
        }
        if (fortschritt && ++gelesen % 10 == 0) {
            bool abbruch = false;
            fortschritt->update(anfrage.line, gelesen % 500, abbruch, 0);
        }
        ok = dbContestQSO.Naechste(true, true);
    }
    if (fehler && conn && conn->inTransaction()) {
        // The table layer rolls back a phase whose write failed; a write refused before
        // it reached the table leaves that to us.
        const bool gemeldet = conn->rollbacks() != rollbacksVorher;
        try {
            conn->rollback();
        } catch (const zv::sqlite::Error&) {
        }
        if (!gemeldet) ToMessages::zvFehler(TextUebersetzen("Neuberechnung abgebrochen, nichts gespeichert"));
    }
    // A commit that fails (a lock another program holds, a full disk) keeps the stored
    // points; the table layer has shown its message.
    if (schreiben && !dbContestQSO.EndCache(!fehler)) fehler = true;
    if (fehler) {
        wagstartband = startbandVorher;
        arrPunkte = punkteVorher;
        arrQSO = qsoVorher;
        wagqso = qsoZahlVorher;
        wagqsoband = qsoBandVorher;
        return false;
    }
    if (unlesbar > 0)
        ToMessages::zvFehler(AnzahlText(unlesbar, "QSO-Datensatz unvollständig, bei der Neuberechnung übergangen",
                                        "QSO-Datensätze unvollständig, bei der Neuberechnung übergangen"));
    return true;
}

// ---- start position of the log list ------------------------------------------------------------

std::int32_t TContLogAlle::_prim_SetzeBrowser_auf_erstesQSO(char aktband, TdbContest& dbContestQSO) {
    std::int32_t ref = 0;
    if (dbContestQSO.SearchBCINr_ESC(aktband, 0, eDBLimit1, eDBSearchCheckedAlle) &&
        dbContestQSO.getRecQSO().Bandcode == aktband &&
        dbContestQSO.FindeBCNr(aktband, dbContestQSO.getRecQSO().wagBandNrIntern))
        ref = dbContestQSO.getWorkRefNr();
    dbContestQSO.Clear();
    dbContestQSO.neuRecContestQSO.Datum = -1;
    dbContestQSO.neuRecContestQSO.Zeit = -1;
    return ref;
}
