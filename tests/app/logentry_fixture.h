// Shared fixture of the log-window engine tests: a contest logbook in a fresh current
// folder (header and tallies rows in SQLite, prefix tables filled from the reference
// fixture lines), a fixed clock on 15 June 2024 at 12:00:00 UTC, the own locator
// JN58TD, and the engine opened on the logbook with a view that records its calls.
#pragma once

#include "app/contestlogctrl.h"
#include "base/globals.h"
#include "contest/contestfkt.h"
#include "reference/prefix_fixture.h"
#include "store/setups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

constexpr std::int32_t k15Jun2024 = prefixtest::k15Jun2024;

struct RecordingView : ILogFensterView {
    std::vector<std::string> calls;
    bool fontDialogAnswer = false;
    void LogListeZumEnde() override { calls.push_back("LogListeZumEnde"); }
    void PositioniereLog(std::int32_t ref) override { calls.push_back("Log " + std::to_string(ref)); }
    void Nachrichtenschleife() override { calls.push_back("Nachrichtenschleife"); }
    void ZeigeKorrekturListe(std::uint8_t mode, char band) override {
        calls.push_back("Korrektur " + std::to_string(mode) + (band ? std::string(1, band) : std::string("-")));
    }
    void ZeigePartyAuswertung(std::int32_t) override { calls.push_back("Party"); }
    void ZeigeStrategieAuswertung() override { calls.push_back("Strategie"); }
    bool FontScaleEinstellung() override {
        calls.push_back("FontScale");
        return fontDialogAnswer;
    }
    void WendeSchriftgroesseAn() override { calls.push_back("Schrift"); }
    void StarteTimerAnordnen() override { calls.push_back("TimerAnordnen"); }
    void StarteTimerMultiSichtbar() override {}
    void OrdneMultiesAn() override { calls.push_back("Anordnen"); }
    void ScrolleZuMultiLabel(std::size_t i) override { calls.push_back("Scrolle " + std::to_string(i)); }
    void FokusAufListe(bool band) override { calls.push_back(band ? "FokusBand" : "FokusMode"); }
    // The QSO edit dialog as the test plays it (none: cancelled).
    std::function<bool(TContestLogCtrl&, bool&)> bearbeite;
    bool BearbeiteQSO(TContestLogCtrl& c, bool& dosetze) override {
        calls.push_back("Bearbeite");
        dosetze = false;
        return bearbeite ? bearbeite(c, dosetze) : false;
    }
};

// A QSO list standing on the row of record ref, as a list window hands it to the deletion.
struct ZeileEinerListe : ILogListe {
    std::int32_t ref = 0;
    void SetHeaderFooter(const std::string&, const std::string&, const std::string&) override {}
    bool iAktueller(std::int32_t& r) override {
        r = ref;
        return true;
    }
    void SetAndUpdateBrowser(std::int32_t) override {}
};

struct LogFenster : prefixtest::PrefixTest {
    std::unique_ptr<TdbContest> kopf, kopfZus;
    RecordingView view;
    std::unique_ptr<TContestLogCtrl> ctrl;
    std::int32_t altVersatz = 0;

    void SetUp() override {
        PrefixTest::SetUp();
        altVersatz = GlobUTCVersatz;
        GlobUTCVersatz = 0;
        uhr.bias = 0;
        fuelleAlle();
        Setups().getEigDaten()->EigLoc = "JN58TD";
    }
    void TearDown() override {
        ctrl.reset();
        kopfZus.reset();
        kopf.reset();
        GlobUTCVersatz = altVersatz;
        PrefixTest::TearDown();
    }

    // A new engine on the stored logbook, not yet opened (the header and tallies read anew).
    void neueEngine() {
        ctrl.reset();
        ASSERT_TRUE(kopf->FindeNr(kopf->getRecKopf().Nummer));
        ASSERT_TRUE(kopfZus->FindeNr(kopf->getRecKopf().Nummer));
        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
    }
    // The engine opened anew on the stored logbook, as the main window starts it.
    void oeffneWieder() {
        ASSERT_NO_FATAL_FAILURE(neueEngine());
        ASSERT_TRUE(ctrl->Oeffne());
    }

    // The entry switches the tests start from: reports typed, date and time from the
    // clock, no QSL card.
    static TContestKopf eingabeKopf(char typ) {
        TContestKopf k{};
        k.typ = typ;
        k.aktRSTs = 1;
        k.aktRSTr = 1;
        k.DatumAuto = 1;
        k.ZeitAuto = 1;
        k.kqslw = 'N';
        return k;
    }
    // A new logbook: header k stored, then its tallies (zusAnpassen may change them), with
    // kopf and kopfZus standing on both; nr is the logbook's number.
    void legeLogbuchAn(const TContestKopf& k, const std::function<void(TContestKopfZus&)>& zusAnpassen,
                       std::int32_t& nr) {
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        kopf->setRec(k);
        ASSERT_TRUE(kopf->Add());
        nr = kopf->getRecKopf().Nummer;
        TContestKopfZus z{};
        z.Nummer = nr;
        if (zusAnpassen) zusAnpassen(z);
        kopfZus->setRec(z);
        ASSERT_TRUE(kopfZus->Add());
        ASSERT_TRUE(kopf->FindeNr(nr));
        ASSERT_TRUE(kopfZus->FindeNr(nr));
    }

    // The header of kind typ with the entry switches of the meteor-scatter sprint
    // (reports typed, date and time from the clock, start in SSB); anpassen may change it.
    void oeffne(char typ = 'j', const std::function<void(TContestKopf&)>& anpassen = {}) {
        ctrl.reset();
        TContestKopf k = eingabeKopf(typ);
        k.startinssb = 1;
        if (anpassen) anpassen(k);
        std::int32_t nr = 0;
        ASSERT_NO_FATAL_FAILURE(legeLogbuchAn(k, {}, nr));
        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
        ASSERT_TRUE(ctrl->Oeffne());
    }

    // The open log counts DXCC entities (multiplier 2) once over the whole log, on the
    // two bands 'k' and 'j'.
    void dxccMultisAufZweiBaendern() {
        TContestRec& r = ctrl->ContestRec;
        r.MultiSet = Menge({2});
        r.MultiPro = 0;
        r.BandArray.leeren();
        r.BandArray[1] = 'k';
        r.BandArray[2] = 'j';
    }

    // The stored QSOs of the logbook in number order.
    std::vector<TContLog> qsos() const {
        std::vector<TContLog> r;
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) r.push_back(log.getRecQSO());
        return r;
    }
    // The log table's name, "VOLK" and the logbook number in four places.
    std::string logTabelle() const {
        char n[16];
        std::snprintf(n, sizeof n, "VOLK%04d", kopf->getRecKopf().Nummer);
        return n;
    }
    TContLog edit() const { return ctrl->dbContestQSO->getRecQSO(); }
    std::string text(TFeld f) const { return ctrl->modell.text(f); }
    std::string label(std::string_view name) const {
        const TLabelModell* l = ctrl->modell.findeLabel(name);
        return l ? l->caption : std::string();
    }
    // A QSO stored straight into the log.
    void speichereDirekt(TContLog q) {
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        log.setRec(q);
        ASSERT_TRUE(log.Add());
    }
    // A QSO of call on band and mode, on 15 June 2024 at 01:00, stored straight into the log.
    void speichereDirekt(const std::string& call, char band = 'k', const std::string& mode = "SSB") {
        TContLog q{};
        q.CALL = call;
        q.Bandcode = band;
        q.Mode = mode;
        q.Datum = k15Jun2024;
        q.Zeit = 3600;
        speichereDirekt(q);
    }
    // The call typed and the call field left with Enter.
    void rufzeichen(const std::string& call) {
        ctrl->Fokussiere(TFeld::eCall);
        ctrl->SetzeText(TFeld::eCall, call);
        ctrl->Enter(TFeld::eCall);
    }
};

} // namespace apptest
