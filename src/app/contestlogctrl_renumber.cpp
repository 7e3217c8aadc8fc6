// The renumbering of the log window's engine: the run itself is TContestNeuNummerierung
// (renumbering.h); these are the engine's operations that start it.
#include "app/contestlogctrl.h"

#include "app/renumbering.h"
#include "contest/duplicaterules.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Rows a walk over the whole log reads at a time.
constexpr int kSeiteGanzerLauf = 2000;

} // namespace

bool TContestLogCtrl::NummertQSOs() const { return TContestNeuNummerierung::NummertQSOs(ContestRec); }

bool TContestLogCtrl::NeuNummerierung(bool erzwingen, bool cmultianpassen) {
    Beschaeftigt beschaeftigt(*this);
    const bool ganz = TContestNeuNummerierung(*this).Lauf(erzwingen, cmultianpassen);
    // The log in order: the dupes are its later QSOs in time.
    if (ganz) (void)MarkiereDuplikateNachZeit();
    // The run checks every QSO of the log: what the checks found new is the log's, not
    // claimed by a QSO being entered, and no later taking back may withdraw it.
    NeuMulties.leeren();
    return ganz;
}

std::string TContestLogCtrl::tabelle(TdbContest& t) {
    TdbTreiber* db = t.getDB();
    return db && db->SqLiteTreiber ? db->SqLiteTreiber->TabelleName : std::string();
}

bool TContestLogCtrl::MarkiereDuplikateNachZeit() {
    markenGeschrieben_ = true;
    const std::uint8_t cb = ContestRec.Callbegrenzung;
    if (!dbContestQSO || !DuplikatWirdMarkiert(cb)) return true;
    markenGeschrieben_ = false;
    const char typ = GetContestTyp();
    struct TSatz {
        int ref;
        std::string schluessel;
        std::tuple<std::int32_t, std::int32_t, std::int32_t> zeit;
        bool markiert;
    };
    std::vector<TSatz> saetze;
    // The first QSO in time of each station under the rule.
    std::unordered_map<std::string, std::tuple<std::int32_t, std::int32_t, std::int32_t>> erste;
    TdbContest log(enumContest::eContestQSO, dbContestQSO->GetLogNummer(), dbContestQSO->getTreiberTyp());
    TStilleFehler still(log);
    log.SetCacheLimit(kSeiteGanzerLauf);
    for (bool ok = log.Erste(4, eDBLimitCache); ok; ok = log.Naechste(true, true)) {
        const TContLog q = log.getRecQSO();
        if (q.ZuBand != '\0') continue;
        TSatz s{log.getWorkRefNr(), DuplikatSchluessel(cb, typ, q), std::make_tuple(std::int32_t{q.Datum}, std::int32_t{q.Zeit}, std::int32_t{q.Nummer}),
                q.istdoppelt != 0};
        const auto [it, neu] = erste.try_emplace(s.schluessel, s.zeit);
        if (!neu && s.zeit < it->second) it->second = s.zeit;
        saetze.push_back(std::move(s));
    }
    // A log not read whole is left as it is.
    if (still.anzahl() > 0) {
        still.zeige();
        return false;
    }
    // The marks that move, with the multiplier columns of their values and the points of
    // the log, are one transaction: a failure (a lock refused, a full disk, a kill) leaves
    // the log as stored, and the next run finds the same marks to move.
    std::vector<const TSatz*> aendern;
    for (const TSatz& s : saetze)
        if ((s.zeit != erste[s.schluessel]) != s.markiert) aendern.push_back(&s);
    if (aendern.empty()) return markenGeschrieben_ = true;
    // A phase that cannot begin (another program holds the file, a folder that became
    // read-only) writes nothing: told once, the log stays as it was stored.
    if (!log.StartCache(true)) {
        still.zeige();
        return false;
    }
    bool ok = true;
    // The QSOs whose mark changes: who brings their values changes with it.
    std::vector<TContLog> geaendert;
    for (const TSatz* s : aendern) {
        const bool soll = s->markiert == false;
        if (!log.FindByRef(s->ref)) {
            ok = false;
            break;
        }
        TContLog q = log.getRecQSO();
        q.istdoppelt = soll ? 1 : 0;
        // A dupe scores nothing; the points of a QSO no longer marked are the recount's below.
        if (soll) q.Pkt = 0;
        log.neuRecContestQSO = q;
        if (!log.Change(eDBChangeStd)) {
            ok = false;
            break;
        }
        geaendert.push_back(q);
    }
    // The multiplier columns of the QSOs of their values, as the log in time order
    // writes them (the renumbering's checks saw the marks as they were).
    if (ok && ContestRec.MultiSet.any()) {
        TdbContest& spalten = zaehlHandle();
        if (spalten.StartCache(true)) {
            const bool geschrieben = SchreibeSpaltenNachZeit(geaendert);
            ok = spalten.EndCache(geschrieben) && geschrieben;
        } else {
            ok = false;
        }
    }
    // The points the marks move: a dupe's, a QSO's no longer marked, and those that read
    // the first QSO of a DOK that counts.
    if (ok) {
        TdbContest punkte(enumContest::eContestQSO, dbContestQSO->GetLogNummer(), dbContestQSO->getTreiberTyp());
        TArrLongint255 arrP{}, arrQ{};
        char startband = '\0';
        std::int32_t naechste = 0, aufBand = 0;
        ok = contlogalle._prim_Zaehle_und_Punkte_alle(startband, ContestRec, GetContestTyp(), arrP, arrQ, naechste, aufBand,
                                                      punkte, dbContestKopf, BerechnePunkte);
    }
    ok = log.EndCache(ok) && ok;
    if (still.anzahl() > 0) still.zeige();
    // The engine's own handles read the table anew.
    dbContestQSO->Clear();
    markenGeschrieben_ = ok && still.anzahl() == 0;
    return markenGeschrieben_;
}
