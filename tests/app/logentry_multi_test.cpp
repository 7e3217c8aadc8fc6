// The multiplier table of the log window's engine with the check of the QSO being typed,
// the multiplier strip, the score panel and the recounts of tallies and header records.
#include "logentry_fixture.h"

#include "base/texttable.h"
#include "contest/contestfenster.h"
#include "contest/contlogalle.h"
#include "output/allerout.h"
#include "output/jobrun.h"
#include "store/connections.h"
#include "support/disk_faults.h"
#include "support/seam_guard.h"

#include <fstream>
#include <sstream>

using apptest::k15Jun2024;
using apptest::LogFenster;

namespace {

struct Multis : LogFenster {
    void SetUp() override {
        LogFenster::SetUp();
        oeffne();
        dxccMultisAufZweiBaendern();
    }
    TContLog qso(const char* call, const char* dxcc, char band, std::int32_t km) {
        TContLog q{};
        q.CALL = call;
        q.DXCC = dxcc;
        q.Bandcode = band;
        q.Mode = "SSB";
        q.Datum = k15Jun2024;
        q.Zeit = 3600;
        q.km = km;
        return q;
    }
    const TMultiItem& eintrag(std::uint8_t art, std::size_t n) const {
        return MultiSlot(*ctrl->Multies, MultiSlotErster(art) + n - 1);
    }
    std::string dxcc(std::size_t n) const { return eintrag(2, n).s.str(); }
    int flag(std::size_t n) const { return eintrag(2, n).si; }
    void setze(std::uint8_t art, std::size_t n, const char* text, std::uint8_t si) {
        TMultiItem& e = MultiSlot(*ctrl->Multies, MultiSlotErster(art) + n - 1);
        e.s = text;
        e.si = si;
    }
    // A QSO typed with its locator and stored with Enter in the locator field.
    void logge(const char* call) {
        ctrl->timerzeitTimer();
        ctrl->Fokussiere(TFeld::eCall);
        ctrl->SetzeText(TFeld::eCall, call);
        ctrl->Enter(TFeld::eCall);
        ctrl->Fokussiere(TFeld::eRSTr2);
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        ctrl->Enter(TFeld::eRSTr2);
    }
};

TEST_F(Multis, NewDXCCIsEnteredInOrderAndTakenBackWhenTheCallChanges) {
    speichereDirekt(qso("F5AAA", "F", 'k', 100));
    ctrl->ZaehleAktMulties(true);
    ASSERT_EQ(dxcc(1), "F       ");
    ASSERT_EQ(ctrl->wagMulti, 1);

    // A smaller entity goes to entry 1 and is new.
    ctrl->SetzeText(TFeld::eCall, "EA8ABC");
    EXPECT_EQ(dxcc(1), "EA8     ");
    EXPECT_EQ(flag(1), 1);
    EXPECT_EQ(dxcc(2), "F       ");
    EXPECT_EQ(flag(2), 0);
    EXPECT_EQ(ctrl->wagMulti, 2);
    EXPECT_EQ(ctrl->arrMulties['k'], 2);
    EXPECT_EQ(edit().CMulti.str(), "");

    // Another call: the first entity leaves the table again.
    ctrl->SetzeText(TFeld::eCall, "I1ABC");
    EXPECT_EQ(dxcc(1), "F       ");
    EXPECT_EQ(dxcc(2), "I       ");
    EXPECT_EQ(flag(2), 1);
    EXPECT_EQ(dxcc(3), "");
    EXPECT_EQ(ctrl->wagMulti, 2);

    // An entity of the log is met again, nothing new.
    ctrl->SetzeText(TFeld::eCall, "F6XYZ");
    EXPECT_EQ(dxcc(1), "F       ");
    EXPECT_EQ(flag(1), 2);
    EXPECT_EQ(dxcc(2), "");
    EXPECT_EQ(ctrl->wagMulti, 1);
    EXPECT_EQ(ctrl->arrMulties['k'], 1);
}

// A search of the log that fails says nothing of the entity: it is not claimed as new
// (a check that could not be done is no "not found"), and the save checks again before
// it stores the QSO.
TEST_F(Multis, AFailedSearchClaimsNoMultiplierAndTheSaveChecksAgain) {
    speichereDirekt(qso("F5AAA", "F", 'k', 100));
    ctrl->ZaehleAktMulties(true);
    ASSERT_EQ(ctrl->wagMulti, 1);
    zvtest::DiskFaults platte;
    platte.arm(zvtest::DiskFaults::Kind::Read, SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, logTabelle());
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "F6XYZ");
    platte.disarm();
    ASSERT_TRUE(platte.fired());
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text.find("malformed"), std::string::npos);
    EXPECT_EQ(ctrl->wagMulti, 1) << "F is in the log: never new because its search failed";
    EXPECT_EQ(flag(1), 0);

    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    ASSERT_EQ(qsos().size(), 2u);
    EXPECT_EQ(ctrl->wagMulti, 1);
    EXPECT_EQ(ctrl->arrMulties['k'], 1);
}

TEST_F(Multis, EmptyMultiSetChangesOnlyTheColumns) {
    ctrl->ContestRec.MultiSet.reset();
    TContLog q = qso("F5AAA", "F", 'k', 0);
    q.CMulti = "X";
    q.cmulti2 = "Y";
    q.Call2 = "DL1ABC";
    ctrl->PruefeQSOMulties(q, nullptr);
    EXPECT_EQ(q.CMulti.str(), "");
    EXPECT_EQ(q.cmulti2.str(), "");
    EXPECT_EQ(q.Call2.str(), "");
    EXPECT_EQ(ctrl->wagMulti, 0);
    EXPECT_EQ(eintrag(2, 1).s.str(), "");
}

TEST_F(Multis, StripMergesTheKindsInTextOrderAndRedrawsOnlyOnChange) {
    setze(2, 1, "AB", 0);
    setze(5, 1, "AB", 1);
    setze(10, 1, "AA", 2);
    const auto vorher = ctrl->modell.stripSchreibvorgaenge;
    ctrl->AktualisiereMultiesUndPunkteImEditor(false);
    const auto& s = ctrl->modell.strip;
    EXPECT_EQ(s[0].caption, "AA");
    EXPECT_FALSE(s[0].transparent);
    EXPECT_EQ(s[0].backColor, farbe::kStripAltGrund);
    EXPECT_EQ(s[1].caption, "AB");
    EXPECT_EQ(s[1].fontColor, farbe::kGrau); // the copy of kind 2 first
    EXPECT_TRUE(s[1].transparent);
    EXPECT_EQ(s[2].caption, "AB");
    EXPECT_EQ(s[2].backColor, farbe::kStripNeuGrund);
    EXPECT_TRUE(s[2].bold);
    EXPECT_EQ(s[3].caption, ".");
    EXPECT_EQ(ctrl->modell.stripSchreibvorgaenge - vorher, 3);

    ctrl->AktualisiereMultiesUndPunkteImEditor(false);
    EXPECT_EQ(ctrl->modell.stripSchreibvorgaenge - vorher, 3) << "an unchanged table writes no label";

    // The newest multiplier's label is scrolled into view when its timer fires.
    ctrl->MerkeLetztenMulti("AB");
    EXPECT_TRUE(ctrl->timerMultiSichtbarAktiv);
    ctrl->TimerMultiInScrollboxsichtbarTimer();
    EXPECT_FALSE(ctrl->timerMultiSichtbarAktiv);
    EXPECT_EQ(view.calls.back(), "Scrolle 1");

    ctrl->modell.checkboxmulti = true;
    ctrl->checkboxmultiClick();
    EXPECT_EQ(ctrl->modell.stripSchreibvorgaenge - vorher, 6);
    EXPECT_TRUE(s[2].underline);
    EXPECT_EQ(s[2].fontColor, farbe::kRot);
    EXPECT_EQ(s[0].fontColor, farbe::kGruen);
    EXPECT_TRUE(s[0].transparent);

    // Entries gone: the labels behind the list show "." again.
    setze(10, 1, "", 0);
    ctrl->AktualisiereMultiesUndPunkteImEditor(false);
    EXPECT_EQ(s[2].caption, ".");
    EXPECT_EQ(s[2].fontColor, farbe::kGrau);
}

TEST_F(Multis, ScorePanelByTheContestsScoringRules) {
    struct Fall {
        const char* name;
        std::function<void(TContestLogCtrl&, TContestKopf&)> setze;
        std::string zeile19, zeile20;
        std::int64_t score;
    };
    const std::string punkte = TextUebersetzen("Punkte");
    const Fall faelle[] = {
        {"no multiplier yet counts as one",
         [](TContestLogCtrl& c, TContestKopf&) { c.arrPunkte['k'] = 50; }, "1 Multi x", "50 " + punkte + " =", 50},
        {"no multipliers at all",
         [](TContestLogCtrl& c, TContestKopf&) {
             c.ContestRec.MultiSet.reset();
             c.arrPunkte['k'] = 50;
         },
         "", "", 50},
        {"multipliers times points per band",
         [](TContestLogCtrl& c, TContestKopf&) {
             c.ContestRec.MultiMalPunkteProBand = true;
             c.arrMulties['k'] = 2;
             c.arrPunkte['k'] = 10;
             c.arrPunkte['j'] = 5;
         },
         "2 Multi", "15 " + punkte, 25},
        {"pooled multipliers",
         [](TContestLogCtrl& c, TContestKopf&) {
             c.ContestRec.MultiPro = 1;
             c.arrMulties[1] = 3;
             c.arrPunkte['k'] = 10;
         },
         "3 Multi x", "10 " + punkte + " =", 30},
        {"kind code 3 weights the first five bands",
         [](TContestLogCtrl& c, TContestKopf& k) {
             k.typ = '\x03';
             const char baender[] = "abcdef";
             for (std::size_t i = 0; i < 6; ++i) {
                 c.ContestRec.BandArray[i + 1] = baender[i];
                 c.arrMulties[TallySlot(baender[i])] = 1;
                 c.arrPunkte[TallySlot(baender[i])] = 2;
             }
         },
         "13 Multi x", "12 " + punkte + " =", 13 * 12},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne();
        ctrl->ContestRec.MultiSet = Menge({2});
        ctrl->ContestRec.MultiPro = 0;
        TContestKopf k = kopf->getRecKopf();
        f.setze(*ctrl, k);
        kopf->setRec(k);
        ctrl->ZeigePunkteMultiQSO();
        EXPECT_EQ(label("Label19"), f.zeile19);
        EXPECT_EQ(label("Label20"), f.zeile20);
        EXPECT_EQ(label("Label21"), std::to_string(f.score) + " " + TextUebersetzen("Pkt."));
        EXPECT_EQ(ctrl->panelScore, f.score);
    }
}

TEST_F(Multis, TenthsOfPointsInKindR) {
    TContestKopf k = kopf->getRecKopf();
    k.typ = 'R';
    kopf->setRec(k);
    ctrl->ContestRec.MultiSet.reset();
    ctrl->arrPunkte['k'] = 1234;
    ctrl->ZeigePunkteMultiQSO();
    EXPECT_NE(label("Label21").find("123,4"), std::string::npos);
    EXPECT_NE(label("lePunkte1").find("123,4"), std::string::npos);
    EXPECT_EQ(ctrl->modell.label("lePunkte1").fontColor, farbe::kGelb);
    EXPECT_EQ(ctrl->modell.label("lePunkte2").fontColor, farbe::kSilber);
}

TEST_F(Multis, HeaderRecordsTakeTheCountsInBothLayouts) {
    speichereDirekt(qso("F5AAA", "F", 'k', 10));
    speichereDirekt(qso("I1ABC", "I", 'k', 20));
    speichereDirekt(qso("F6XYZ", "F", 'j', 5));
    for (bool zus : {false, true}) {
        SCOPED_TRACE(zus ? "tallies row" : "header");
        TContestKopf k = kopf->getRecKopf();
        k.NutzeZus = zus;
        kopf->setRec(k);
        ctrl->ZaehleAktMulties(true);
        ASSERT_EQ(ctrl->arrPunkte['k'], 30);
        ctrl->BerechneAlleMultiesUndAnzQSO();

        const std::int32_t nr = kopf->getRecKopf().Nummer;
        TdbContest h(enumContest::eContestKopf, 0, eTreiberSQLite);
        TdbContest z(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        ASSERT_TRUE(h.FindeNr(nr));
        ASSERT_TRUE(z.FindeNr(nr));
        const TContestKopf hk = h.getRecKopf();
        const TContestKopfZus zk = z.getRecKopfZus();
        if (!zus) {
            EXPECT_EQ(static_cast<int>(hk.wagKopf1[0]), 2);
            EXPECT_EQ(static_cast<int>(hk.wagKopf1[1]), 1);
            EXPECT_EQ(static_cast<int>(hk.wagKopf1[5]), 2);
            EXPECT_EQ(static_cast<int>(hk.wagKopf1[6]), 1);
            EXPECT_EQ(static_cast<int>(hk.wagKopf2[0]), 30);
            EXPECT_EQ(static_cast<int>(hk.wagKopf2[1]), 5);
        } else {
            EXPECT_EQ(static_cast<int>(zk.datzusQSO[0]), 2);
            EXPECT_EQ(static_cast<int>(zk.datzusQSO[1]), 1);
            EXPECT_EQ(static_cast<int>(zk.datzusMulti[0]), 2);
            EXPECT_EQ(static_cast<int>(zk.datzusMulti[1]), 1);
            EXPECT_EQ(static_cast<int>(zk.datzusPunkte[0]), 30);
            EXPECT_EQ(static_cast<int>(zk.datzusPunkte[1]), 5);
        }
    }
}

TEST_F(Multis, RunningTalliesEqualTheRecount) {
    ctrl->ContestRec.Callbegrenzung = 0;
    logge("F5AAA");
    ctrl->SetzeText(TFeld::eCall, "EA8ABC");
    logge("I1ABC");
    ctrl->WechsleBand('j', false);
    logge("F5AAA");
    ctrl->SetzeText(TFeld::eCall, "UA3ABC");
    ctrl->WechsleBand('k', false);
    logge("F6XYZ");
    ctrl->SetzeText(TFeld::eCall, "EA8XYZ");
    ctrl->btnClearaClick();
    ASSERT_EQ(qsos().size(), 4u);

    const std::int32_t wagMulti = ctrl->wagMulti, wagPunkte = ctrl->wagPunkte, wagQSO = ctrl->wagQSO,
                       wagQSOBand = ctrl->wagQSOBand;
    const TArrLongint255 multies = ctrl->arrMulties, punkte = ctrl->arrPunkte, qsoZahl = ctrl->arrQSO;
    EXPECT_EQ(wagMulti, 2);
    EXPECT_EQ(multies['j'], 1);
    EXPECT_EQ(wagQSO, 4);
    EXPECT_EQ(wagQSOBand, 3);
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->wagMulti, wagMulti);
    EXPECT_EQ(ctrl->wagPunkte, wagPunkte);
    EXPECT_EQ(ctrl->wagQSO, wagQSO);
    EXPECT_EQ(ctrl->wagQSOBand, wagQSOBand);
    for (std::size_t i = 1; i <= 255; ++i) EXPECT_EQ(ctrl->arrMulties[i], multies[i]) << "slot " << i;
    EXPECT_EQ(ctrl->arrPunkte, punkte);
    EXPECT_EQ(ctrl->arrQSO, qsoZahl);
}

// ---- a log typed, closed and opened again: panel, recount and files agree ----------------

struct NurMemo : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};

struct Abschluss : LogFenster {
    NurMemo memo;
    void SetUp() override {
        LogFenster::SetUp();
        InstalliereContestFenster(&memo);
    }
    void TearDown() override {
        InstalliereContestFenster(nullptr);
        LogFenster::TearDown();
    }
    // One QSO: minute, band position (0: stay), call, and the texts typed into the
    // exchange fields after the call.
    struct Eingabe {
        int minute;
        int band;
        const char* call;
        std::vector<std::pair<TFeld, const char*>> felder;
    };
    // A new logbook of kind typ and category teilnahmeart with the QSOs typed and stored.
    void tippeLog(char typ, std::uint8_t teilnahmeart, const std::vector<Eingabe>& eingaben) {
        oeffne(typ, [&](TContestKopf& k) {
            k.Teilnahmeart = teilnahmeart;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
            k.startinssb = 0;
        });
        ctrl->ContestRec.Callbegrenzung = 0;
        const TContestRec rec = ctrl->ContestRec;
        for (const Eingabe& e : eingaben) {
            uhr.time.minute = e.minute;
            if (e.band != 0) ctrl->WechsleBand(rec.BandArray[static_cast<std::size_t>(e.band)], false);
            ctrl->timerzeitTimer();
            const std::size_t vorher = qsos().size();
            ctrl->Fokussiere(TFeld::eCall);
            ctrl->SetzeText(TFeld::eCall, e.call);
            ctrl->Enter(TFeld::eCall);
            for (const auto& [feld, text] : e.felder) {
                ctrl->Fokussiere(feld);
                ctrl->SetzeText(feld, text);
            }
            ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf)) << e.call;
            ASSERT_EQ(qsos().size(), vorher + 1) << e.call;
        }
    }
    // The engine opened anew on the stored logbook, as the main window starts it.
    void oeffneWieder() {
        ctrl.reset();
        ASSERT_TRUE(kopf->FindeNr(kopf->getRecKopf().Nummer));
        ASSERT_TRUE(kopfZus->FindeNr(kopf->getRecKopf().Nummer));
        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
        ASSERT_TRUE(ctrl->Oeffne());
    }
    // The STF file of the log, written by the print job.
    std::string stf(const std::string& name) {
        const std::string pfad = dir.file(name + ".STF");
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created");
        DruckeContestJob(eDruckContest_STF, ctrl->ContestRec, *kopf, *kopfZus);
        std::ifstream f(pfad, std::ios::binary);
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    }
};

TEST_F(Abschluss, PanelRecountAndFilesAgreeInEveryCountingMode) {
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t teilnahmeart;
        std::vector<Eingabe> qsos;
        std::int64_t multi; // counted by hand
        bool stfScore;      // the kind's STF file carries a score line
    };
    using F = TFeld;
    const Fall faelle[] = {
        // Calls and DOKs once per contest, typed on three bands: five calls and one DOK on
        // two bands. The DOK first comes with a call met before, so the QSO that opens
        // the log has no call column and the log is renumbered as it opens.
        {"calls and DOKs once per contest", 'h', 6,
         {{1, 0, "DL1AA", {}},
          {2, 0, "DL2BB", {}},
          {3, 3, "DL3CC", {}},
          {4, 3, "DL1AA", {{F::eRSTr2, "K02"}}},
          {5, 12, "DL5EE", {}},
          {6, 12, "DL6FF", {{F::eRSTr2, "K02"}}}},
         6, true},
        // Locator fields once per contest on two bands: JO31 twice counts once.
        {"locator fields once per contest", '4', 0,
         {{1, 0, "DL1AA", {{F::eRSTr2, "0001"}, {F::eRSTr3, "JO31"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "0002"}, {F::eRSTr3, "JO40"}}},
          {3, 2, "DL3CC", {{F::eRSTr2, "0003"}, {F::eRSTr3, "JO31"}}},
          {4, 0, "DL4DD", {{F::eRSTr2, "0004"}, {F::eRSTr3, "JN58"}}}},
         3, true},
        // Entities per band, member numbers once per contest.
        {"entities per band, member numbers once", '7', 0,
         {{1, 0, "DL1AA", {{F::eRSTr2, "1234"}}},
          {2, 0, "F5AAA", {{F::eRSTr2, "2345"}}},
          {3, 2, "DL2BB", {{F::eRSTr2, "1234"}}},
          {4, 2, "I1ABC", {{F::eRSTr2, "3456"}}}},
         7, true},
        // DOKs once per contest, the contest's counting mode 3.
        {"DOKs once per contest, kind 3", 'L', 0,
         {{1, 0, "DL1AA", {{F::eRSTr2, "L01"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "L02"}}},
          {3, 2, "DL3CC", {{F::eRSTr2, "L04"}}},
          {4, 2, "DL4DD", {{F::eRSTr2, "L03"}}}},
         4, true},
        // No multipliers, QSOs on all seven bands (2 m and 70 cm on positions 6 and 7).
        {"no multipliers, seven bands", 'P', 0,
         {{1, 0, "DL1AA", {{F::eRSTr2, "10"}}},
          {2, 2, "DL2BB", {{F::eRSTr2, "11"}}},
          {3, 5, "DL3CC", {{F::eRSTr2, "12"}}},
          {4, 6, "DL4DD", {{F::eRSTr2, "13"}}},
          {5, 6, "DL5EE", {{F::eRSTr2, "14"}}},
          {6, 7, "DL6FF", {{F::eRSTr2, "15"}}}},
         0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(tippeLog(f.typ, f.teilnahmeart, f.qsos));
        const auto qsoZahl = static_cast<std::int64_t>(f.qsos.size());
        EXPECT_EQ(ctrl->panelMulti, f.multi) << "as typed";
        ASSERT_TRUE(ctrl->Schliesse());
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());

        // The panel as the window opens, and after a recount.
        EXPECT_EQ(ctrl->panelMulti, f.multi);
        EXPECT_EQ(ctrl->panelQSO, qsoZahl);
        const std::int64_t score = ctrl->panelScore;
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(ctrl->panelMulti, f.multi);
        EXPECT_EQ(ctrl->panelQSO, qsoZahl);
        EXPECT_EQ(ctrl->panelScore, score);

        // The totals every file prints (cover sheet, lists, STF, Cabrillo).
        TAlleRout& r = AlleRout();
        r.Deckblatt_ZaehleGesamt(ctrl->ContestRec, kopf->getRecKopf(), kopfZus->getRecKopfZus());
        const TEndergebnis e = r.Endergebnis(ctrl->ContestRec, kopfZus->getRecKopfZus());
        EXPECT_EQ(r.qsoges, qsoZahl);
        EXPECT_EQ(e.score, score);
        if (f.multi > 0) EXPECT_EQ(r.multges, f.multi);
        const std::string datei = stf(std::string(1, f.typ));
        EXPECT_NE(datei.find("CLAIMEDQSO   " + std::to_string(qsoZahl) + "\r\n"), std::string::npos) << datei;
        if (f.stfScore)
            EXPECT_NE(datei.find("CLAIMEDSCORE " + std::to_string(score) + "\r\n"), std::string::npos) << datei;
    }
}

TEST_F(Abschluss, DeletingAQSOLeavesThePanelAsTheRecountHasIt) {
    using F = TFeld;
    // Locator fields once per contest; the QSO deleted repeats a locator.
    ASSERT_NO_FATAL_FAILURE(tippeLog('4', 0,
                                     {{1, 0, "DL1AA", {{F::eRSTr2, "0001"}, {F::eRSTr3, "JO31"}}},
                                      {2, 0, "DL2BB", {{F::eRSTr2, "0002"}, {F::eRSTr3, "JO40"}}},
                                      {3, 2, "DL3CC", {{F::eRSTr2, "0003"}, {F::eRSTr3, "JO31"}}},
                                      {4, 2, "DL4DD", {{F::eRSTr2, "0004"}, {F::eRSTr3, "JN58"}}}}));
    struct Liste : ILogListe {
        std::int32_t ref = 0;
        void SetHeaderFooter(const std::string&, const std::string&, const std::string&) override {}
        bool iAktueller(std::int32_t& r) override {
            r = ref;
            return true;
        }
        void SetAndUpdateBrowser(std::int32_t) override {}
    } liste;
    liste.ref = qsos()[2].Nummer;
    zvtest::messages().expect(zv::seams::MessageKind::Warning);
    zvtest::messages().expect(zv::seams::MessageKind::Question, true);
    ASSERT_EQ(ctrl->LoeschenPrim(liste), TLoeschErgebnis::Geloescht);
    // The window resets the entry after a deletion from its list.
    ctrl->LeereEingabe(0);
    EXPECT_EQ(ctrl->panelMulti, 3);
    EXPECT_EQ(ctrl->panelQSO, 3);
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelMulti, 3);
}

} // namespace
