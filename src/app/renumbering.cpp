// The renumbering run of the log window's engine (see renumbering.h).
#include "app/renumbering.h"

#include "app/contestlogctrl.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/seams.h"
#include "reference/modes.h"
#include "store/connections.h"
#include "store/heldfile.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <array>
#include <tuple>
#include <vector>

namespace {

// Rows a walk over the whole log reads at a time.
constexpr int kSeiteGanzerLauf = 2000;

// Counts per band code and per mode code, from 1 in the order walked.
struct TLaufZaehler {
    std::array<std::int32_t, 256> band{}, mode{};
    std::int32_t naechstesBand(char bc) { return ++band[static_cast<unsigned char>(bc)]; }
    std::int32_t naechsterMode(const std::string& m) {
        return ++mode[static_cast<unsigned char>(Modi().GetModeCode(m))];
    }
};

// The next row added to the QSO table of ziel gets the number nr (SQLite numbers its rows
// on from the highest number it has handed out).
void setzeNaechsteNummer(TdbContest& ziel, std::int32_t nr) {
    TdbTreiber* db = ziel.getDB();
    if (!db || !db->SqLiteTreiber) return;
    TConnection c = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    if (!c) return;
    auto st = c->prepared("UPDATE SQLITE_SEQUENCE SET SEQ=:seq WHERE (NAME=:name)");
    st->bindInt(1, nr - 1);
    st->bindText(2, db->SqLiteTreiber->TabelleName);
    while (st->step()) {
    }
    st->reset();
}

} // namespace

// The progress window of a run, updated every 10 records.
class TNeuNummerFortschritt {
public:
    TNeuNummerFortschritt(const std::string& caption, int max) {
        zv::seams::ProgressRequest anfrage;
        anfrage.caption = caption;
        anfrage.line = caption;
        anfrage.max = max;
        fenster_ = zv::seams::progress().open(anfrage);
    }
    void neuStart(int max) {
        pos_ = 0;
        bool abbruch = false;
        if (fenster_) fenster_->update(zeile(), 0, abbruch, max);
    }
    void schritt() {
        if (++pos_ % 10 != 0 || !fenster_) return;
        bool abbruch = false;
        fenster_->update(zeile(), pos_, abbruch, 0);
    }

private:
    static std::string zeile() { return TextUebersetzen("Neunummerierung"); }
    std::unique_ptr<zv::seams::ProgressWindow> fenster_;
    int pos_ = 0;
};

bool TContestNeuNummerierung::NummertQSOs(const TContestRec& rec) {
    return rec.ZweitRSTs == 7 || rec.DrittRSTs == 7 || rec.ViertRSTs == 7;
}

bool TContestNeuNummerierung::SpaltenJedesMal() const {
    return c_.GetContestTyp() == 'p' && !NummertQSOs(c_.ContestRec);
}

bool TContestNeuNummerierung::NeuaufbauNoetig(bool erzwingen) {
    // Kind 'p' checks every QSO's multiplier columns anew at every run; where its QSOs are
    // numbered (not in time order) only the rebuild checks them as it builds.
    if (erzwingen || (c_.GetContestTyp() == 'p' && NummertQSOs(c_.ContestRec))) return true;
    return ungeordnet();
}

bool TContestNeuNummerierung::AendertLog() {
    if (SpaltenJedesMal() || NeuaufbauNoetig(false)) return true;
    // The recount in place: the serial numbers as its walk gives them.
    const bool nummert = NummertQSOs(c_.ContestRec);
    TdbContest lauf(enumContest::eContestQSO, c_.dbContestQSO->GetLogNummer(), c_.dbContestQSO->getTreiberTyp());
    lauf.SetCacheLimit(kSeiteGanzerLauf);
    const int fehlerVorher = lauf.Fehlerzahl();
    TLaufZaehler zaehler;
    for (bool ok = lauf.Erste(nummert ? 4 : 1, eDBLimitCache); ok; ok = lauf.Naechste(true, true)) {
        const TContLog q = lauf.getRecQSO();
        const std::int32_t bandNr = zaehler.naechstesBand(q.Bandcode);
        const auto modeNr = static_cast<std::uint16_t>(zaehler.naechsterMode(q.Mode.str()));
        if (q.wagNummer != q.Nummer || q.wagBandNr != bandNr || q.wagBandNrIntern != bandNr || q.modenr != modeNr)
            return true;
    }
    // A walk that ended on a failed read has not seen the whole log: the run reads it
    // again and tells what stopped it.
    return lauf.Fehlerzahl() != fehlerVorher;
}

bool TContestNeuNummerierung::ungeordnet() {
    if (NummertQSOs(c_.ContestRec)) return false;
    TdbContest lauf(enumContest::eContestQSO, c_.dbContestQSO->GetLogNummer(), c_.dbContestQSO->getTreiberTyp());
    // The walk reads the log in number order in large pages rather than all at once.
    lauf.SetCacheLimit(kSeiteGanzerLauf);
    std::int32_t vorher = 0;
    std::tuple<std::int32_t, std::int32_t> vorherZeit{0, 0};
    bool erstes = true;
    for (bool ok = lauf.Erste(4, eDBLimitCache); ok; ok = lauf.Naechste(true, true)) {
        const TContLog q = lauf.getRecQSO();
        if (q.ZuBand != '\0' || q.Nummer > vorher + 1) return true;
        // A QSO dated before the one numbered before it belongs further up.
        const std::tuple<std::int32_t, std::int32_t> zeit{q.Datum, q.Zeit};
        if (!erstes && zeit < vorherZeit) return true;
        vorher = q.Nummer;
        vorherZeit = zeit;
        erstes = false;
    }
    return false;
}

bool TContestNeuNummerierung::Lauf(bool erzwingen, bool cmultianpassen) {
    TdbContest* qsos = c_.dbContestQSO.get();
    if (!qsos) return true;
    *c_.Multies = TMultiesArray{};
    const bool nummert = NummertQSOs(c_.ContestRec);
    // The failures of the log's file are held back, from the opening of the run's handles
    // on: at its end the run tells once what became of the log. A read that fails is
    // never the end of the log.
    TStilleFehler still(*qsos);
    TdbContest ziel(enumContest::eContestQSO, qsos->GetLogNummer(), qsos->getTreiberTyp());
    TLaufEnde ende = TLaufEnde::Fertig;
    {
        const int anzahl = ziel.UsedRecs();
        if (still.anzahl() > 0) {
            // The log could not be counted: it is left as it is, never emptied.
            ende = TLaufEnde::Abbruch;
        } else if (nummert && anzahl == 0) {
            ziel.LeereTabelle(false);
            if (still.anzahl() > 0) ende = TLaufEnde::Abbruch;
            else return true;
        } else {
            TNeuNummerFortschritt fortschritt(TextUebersetzen("Neunummerierung"), anzahl);
            const bool neu = NeuaufbauNoetig(erzwingen);
            if (still.anzahl() > 0) ende = TLaufEnde::Abbruch;
            else if (neu) ende = neuAufbau(ziel, nummert, cmultianpassen, fortschritt, still);
            else ende = zaehleNeu(ziel, nummert, cmultianpassen, fortschritt, still);
            // The engine's own handles read the table anew.
            qsos->Clear();
        }
    }
    if (ende == TLaufEnde::Fertig) return true;
    melde(ende, still, ziel);
    return !still.beschaedigt();
}

TContestNeuNummerierung::TLaufEnde TContestNeuNummerierung::neuAufbau(TdbContest& ziel, bool nummert,
                                                                      bool cmultianpassen,
                                                                      TNeuNummerFortschritt& fortschritt,
                                                                      TStilleFehler& still) {
    const std::int32_t logNr = ziel.GetLogNummer();
    TdbContest temp(enumContest::eContestQSOTemp, logNr, eTreiberSQLite);
    TdbContest temp2(enumContest::eContestQSOTemp, logNr, eTreiberSQLite);
    TdbContest quelle(enumContest::eContestQSO, logNr, ziel.getTreiberTyp());
    still.auch(temp);

    // 1. The QSOs without markers into the scratch table, in the order of the new numbers;
    // the old numbers are noted by the scratch number.
    // A phase that cannot begin (another program holds the file) stops here: nothing is
    // changed.
    if (!temp.StartCache(true)) return TLaufEnde::Abbruch;
    temp.LeereTabelle(false);
    std::vector<std::int32_t> alteNummer{0};
    bool kopiert = true;
    for (bool ok = quelle.Erste(nummert ? 4 : 1, eDBLimitAll); ok && still.anzahl() == 0;
         ok = quelle.Naechste(true, true)) {
        fortschritt.schritt();
        if (quelle.ZuBand() != '\0') continue;
        const std::int32_t alt = quelle.getRecQSO().Nummer;
        if (!temp.copyFrom(&quelle, eDBcopyAdd, false, eDBAddStd)) {
            kopiert = false;
            break;
        }
        const std::size_t tnr = static_cast<std::size_t>(temp.getRecQSO().Nummer);
        if (alteNummer.size() <= tnr) alteNummer.resize(tnr + 1, 0);
        alteNummer[tnr] = alt;
    }
    // A walk that could not read the whole log, or a copy that failed, builds nothing.
    if (!kopiert || still.anzahl() > 0) {
        (void)temp.EndCache(false);
        return TLaufEnde::Temp;
    }
    if (!temp.EndCache(true)) return TLaufEnde::Temp;

    // 2. The QSO table anew from the scratch table, all in one transaction: a failed write
    // or read rolls everything back and the table stays as it was.
    if (!ziel.StartCache(true)) return TLaufEnde::Abbruch;
    *c_.Multies = TMultiesArray{};
    fortschritt.neuStart(temp.UsedRecs());
    const char typ = c_.GetContestTyp();
    TLaufZaehler zaehler;
    bool fehler = false;
    // The table is filled anew: only its main key is kept up to date row by row, the
    // other indexes are built once at the end (far faster than row by row over a whole
    // log). Nothing reads the table by them while it is filled.
    const bool indexeAufgeschoben = ziel.IndexeAufschieben();
    ziel.LeereTabelle(false);
    for (bool ok = temp.Erste(1, eDBLimitAll); ok && !fehler; ok = temp.Naechste(true, true)) {
        fortschritt.schritt();
        TContLog q = temp.getRecQSO();
        const std::int32_t tnr = q.Nummer;
        const auto altMulti = q.CMulti;
        c_.PruefeQSOMulties(q, &temp2);
        // A multiplier check that could not search the log gives no row.
        if (still.anzahl() > 0) break;
        const bool leerDurchPruefung = typ == 'p' && altMulti.empty();
        if (!cmultianpassen && !leerDurchPruefung) q.CMulti = altMulti;
        q.wagNummer = tnr;
        q.wagBandNr = q.wagBandNrIntern = zaehler.naechstesBand(q.Bandcode);
        q.modenr = static_cast<std::uint16_t>(zaehler.naechsterMode(q.Mode.str()));
        if (nummert) {
            const std::int32_t alt = static_cast<std::size_t>(tnr) < alteNummer.size() ? alteNummer[tnr] : tnr;
            q.Nummer = q.wagNummer = alt;
            setzeNaechsteNummer(ziel, alt);
        }
        ziel.Clear();
        ziel.setRec(q);
        fehler = !ziel.Add();
    }
    // A walk of the scratch table that ended on a failed read is no end of the log.
    if (still.anzahl() > 0) fehler = true;
    // Indexes that cannot be built roll the whole phase back: the table keeps its old
    // rows and indexes.
    if (!fehler && indexeAufgeschoben && !ziel.IndexeNachholen()) {
        (void)ziel.EndCache(false);
        return TLaufEnde::Abbruch;
    }
    return schliessePhase(ziel, fehler) ? TLaufEnde::Fertig : TLaufEnde::Neuaufbau;
}

TContestNeuNummerierung::TLaufEnde TContestNeuNummerierung::zaehleNeu(TdbContest& ziel, bool nummert,
                                                                      bool cmultianpassen,
                                                                      TNeuNummerFortschritt& fortschritt,
                                                                      const TStilleFehler& still) {
    TLaufZaehler zaehler;
    TdbContest pruef(enumContest::eContestQSO2, ziel.GetLogNummer(), ziel.getTreiberTyp());
    // Kind 'p' writes each QSO's multiplier columns as the rebuild in time order writes
    // them: the check of a QSO sees the QSOs before it in time only, the call multiplier
    // column keeps its text unless asked or empty, and the table numbers on after the last
    // QSO. A log in that order comes out of this walk as the rebuild would leave it.
    const bool spalten = SpaltenJedesMal();
    std::int32_t letzteNummer = 0;
    bool fehler = false;
    if (!ziel.StartCache(true)) return TLaufEnde::Abbruch;
    // In large pages: a log read all at once costs more in memory than the walk itself.
    ziel.SetCacheLimit(kSeiteGanzerLauf);
    for (bool ok = ziel.Erste(nummert ? 4 : 1, eDBLimitCache); ok && !fehler; ok = ziel.Naechste(true, true)) {
        fortschritt.schritt();
        const TContLog q = ziel.getRecQSO();
        TContLog neu = q;
        if (spalten) c_.contlogalle.SetzeZeitGrenze(&q);
        c_.PruefeQSOMulties(neu, &pruef);
        c_.contlogalle.SetzeZeitGrenze(nullptr);
        if (still.anzahl() > 0) break;
        if (!spalten) neu = q;
        else if (!cmultianpassen && !q.CMulti.empty()) neu.CMulti = q.CMulti;
        letzteNummer = q.Nummer;
        neu.wagNummer = q.Nummer;
        neu.wagBandNr = neu.wagBandNrIntern = zaehler.naechstesBand(q.Bandcode);
        neu.modenr = static_cast<std::uint16_t>(zaehler.naechsterMode(q.Mode.str()));
        if (q.wagNummer == neu.wagNummer && q.wagBandNr == neu.wagBandNr && q.wagBandNrIntern == neu.wagBandNrIntern &&
            q.modenr == neu.modenr && q.CMulti.view() == neu.CMulti.view() && q.cmulti2.view() == neu.cmulti2.view() &&
            q.Call2.view() == neu.Call2.view() && q.DXCC.view() == neu.DXCC.view())
            continue;
        ziel.setRec(neu);
        fehler = !ziel.Change();
    }
    // A walk that ended on a failed read has not counted the whole log.
    if (still.anzahl() > 0) fehler = true;
    if (spalten && !fehler) setzeNaechsteNummer(ziel, letzteNummer + 1);
    return schliessePhase(ziel, fehler) ? TLaufEnde::Fertig : TLaufEnde::Neuaufbau;
}

bool TContestNeuNummerierung::schliessePhase(TdbContest& ziel, bool fehler) {
    if (fehler) {
        // A failed write rolled the transaction back already; this ends it (and rolls back
        // what a failed read left).
        (void)ziel.EndCache(false);
        return false;
    }
    // A commit that fails leaves the table as it was, too.
    return ziel.EndCache(true);
}

void TContestNeuNummerierung::melde(TLaufEnde ende, const TStilleFehler& still, TdbContest& ziel) {
    // A read the disk refused leaves an intact log as it was: one message that says so,
    // never that the file is damaged. The next run (at the next opening or closing of the
    // log) tries again.
    if (still.lesefehler()) {
        ToMessages::zvFehler(TextUebersetzen("Das Log konnte nicht gelesen werden") + " (" + still.grund() + "). " +
                             TextUebersetzen("Es wurde nicht neu nummeriert; das wird beim nächsten Öffnen oder Schließen "
                                             "des Logs noch einmal versucht."));
        return;
    }
    if (still.beschaedigt()) {
        still.meldeBeschaedigt(TextUebersetzen("Das Log wurde nicht neu nummeriert."));
        return;
    }
    // Any other failure as the table layer shows it, and what it stopped.
    still.zeige();
    if (ende == TLaufEnde::Temp) ToMessages::zvFehler(TextUebersetzen("Fehler beim Aufbau der temporären Datenbank"));
    if (ende == TLaufEnde::Neuaufbau)
        ToMessages::zvFehler(DateiFehlerText(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContest), {},
                                             TextUebersetzen("Fehler beim Neuaufbau der Datenbank") + " (" +
                                                 TContestLogCtrl::tabelle(ziel) + ")"));
}
