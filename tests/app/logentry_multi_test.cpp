// The multiplier table of the log window's engine with the check of the QSO being typed,
// the multiplier strip, the score panel and the recounts of tallies and header records.
#include "duplikat_warnungen.h"
#include "ein_ergebnis.h"

#include "app/contesteingabestd2.h"
#include "base/texttable.h"
#include "contest/contestfenster.h"
#include "contest/clubcalls.h"
#include "contest/contlogalle.h"
#include "contest/finalscore.h"
#include "output/allerout.h"
#include "output/ausgabefenster.h"
#include "output/format_checks.h"
#include "output/jobrun.h"
#include "output/seitengeraet.h"
#include "output/textformat.h"
#include "platform/printer_device.h"
#include "store/connections.h"
#include "support/club_calls.h"
#include "support/disk_faults.h"
#include "support/pdf_text.h"
#include "support/seam_guard.h"
#include "support/zahlen.h"

#include <fstream>
#include <regex>
#include <sstream>

using apptest::Abschluss;
using apptest::EinErgebnis;
using apptest::k15Jun2024;
using apptest::LogFenster;
using apptest::DuplikatWarnungen;
using zvtest::zahlenIn;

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
    // The logbook's header and tallies row as stored.
    void gespeichert(TContestKopf& hk, TContestKopfZus& zk) const {
        const std::int32_t nr = kopf->getRecKopf().Nummer;
        TdbContest h(enumContest::eContestKopf, 0, eTreiberSQLite);
        TdbContest z(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        ASSERT_TRUE(h.FindeNr(nr));
        ASSERT_TRUE(z.FindeNr(nr));
        hk = h.getRecKopf();
        zk = z.getRecKopfZus();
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
    // Without a column caption the first column takes the multiplier.
    EXPECT_EQ(edit().CMulti.str(), "EA8   ");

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

        TContestKopf hk{};
        TContestKopfZus zk{};
        ASSERT_NO_FATAL_FAILURE(gespeichert(hk, zk));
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

// The older header layout has counters for seven band positions. A log of that layout
// whose contest has a band on the eighth position goes over to the tallies row with the
// recount, which then holds every band; a log whose bands fit stays as it is.
TEST_F(Multis, ARecountPastTheSeventhBandPositionMovesTheTalliesToTheTalliesRow) {
    speichereDirekt(qso("F5AAA", "F", 'k', 10));
    speichereDirekt(qso("I1ABC", "I", 'l', 20));
    speichereDirekt(qso("F6XYZ", "F", 'l', 5));
    for (const std::size_t position : {std::size_t{7}, std::size_t{8}}) {
        SCOPED_TRACE(testing::Message() << "70 cm on position " << position);
        TContestKopf k = kopf->getRecKopf();
        k.NutzeZus = 0;
        kopf->setRec(k);
        ASSERT_TRUE(kopf->Change(eDBChangeStd));
        TContestRec& r = ctrl->ContestRec;
        r.BandArray.leeren();
        r.BandArray[1] = 'k';
        r.BandArray[position] = 'l';
        ctrl->ZaehleAktMulties(true);
        ASSERT_EQ(ctrl->arrPunkte['l'], 25);
        ctrl->BerechneAlleMultiesUndAnzQSO();

        TContestKopf hk{};
        TContestKopfZus zk{};
        ASSERT_NO_FATAL_FAILURE(gespeichert(hk, zk));
        TAlleRout& a = AlleRout();
        a.Deckblatt_ZaehleGesamt(r, hk, zk);
        EXPECT_EQ(a.qsoges, 3);
        EXPECT_EQ(a.pktges, 35);
        if (position == 7) {
            EXPECT_EQ(static_cast<int>(hk.NutzeZus), 0);
            EXPECT_EQ(static_cast<int>(hk.wagKopf1_7_1), 2);
            EXPECT_EQ(static_cast<int>(hk.wagKopf2_7), 25);
        } else {
            EXPECT_NE(static_cast<int>(hk.NutzeZus), 0);
            EXPECT_EQ(static_cast<int>(zk.datzusQSO[7]), 2);
            EXPECT_EQ(static_cast<int>(zk.datzusPunkte[7]), 25);
            EXPECT_EQ(static_cast<int>(zk.datzusQSO[0]), 1);
            EXPECT_EQ(static_cast<int>(zk.datzusPunkte[0]), 10);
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
    // Kind 'h' counts the organisers' club calls as call multipliers.
    const zvtest::ClubCallsGeladen clubs("h;Callmulti;DL1AA\nh;Callmulti;DL2BB\nh;Callmulti;DL3CC\n"
                                         "h;Callmulti;DL5EE\nh;Callmulti;DL6FF\n");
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
    apptest::ZeileEinerListe liste;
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

// A typed QSO the save refuses as a dupe takes back the multiplier its check claimed
// (a member number, a second call not yet in the log): the band tallies stay as the
// stored log has them, and the next QSO typed counts as the recount has it.
TEST_F(Abschluss, ARefusedDupeLeavesTheTalliesAsTheRecountHasThem) {
    using F = TFeld;
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t kategorie;
        Eingabe erste, dupe, naechste;
        std::int64_t neu; // the multipliers the next QSO adds
    };
    const Fall faelle[] = {
        {"kind 7: a member number", '7', 2, {1, 1, "DL1AA", {{F::eRSTr2, "1234"}}}, {2, 0, "DL1AA", {{F::eRSTr2, "5678"}}},
         {3, 0, "F5AAA", {{F::eRSTr2, "2345"}}}, 2}, // the entity F and 2345
        {"kind w: a member number", 'w', 2, {1, 1, "DL1AA", {{F::eRSTr2, "001"}, {F::eRSTr3, "QRP"}, {F::eRSTr4, "1234"}}},
         {2, 0, "DL1AA", {{F::eRSTr2, "002"}, {F::eRSTr3, "QRP"}, {F::eRSTr4, "5678"}}},
         {3, 0, "DL2BB", {{F::eRSTr2, "003"}, {F::eRSTr3, "QRP"}, {F::eRSTr4, "2345"}}}, 1},
        {"kind n: a member number", 'n', 1, {1, 1, "DL1AA", {{F::eRSTr2, "123"}}}, {2, 0, "DL1AA", {{F::eRSTr2, "456"}}},
         {3, 0, "DL2BB", {{F::eRSTr2, "789"}}}, 1},
        {"kind n: a listener's member number heard", 'n', 2,
         {1, 1, "DL1AA", {{F::eRSTs2, "0001"}, {F::eCall2, "DL9ZZ"}}},
         {2, 0, "DL1AA", {{F::eRSTs2, "0002"}, {F::eCall2, "DK2ZZ"}}},
         {3, 0, "DL2BB", {{F::eRSTs2, "0003"}, {F::eCall2, "F5XYZ"}}}, 1},
    };
    // Typed as the operator does: the call, the exchange, then the save button.
    auto tippe = [&](const Eingabe& e) {
        uhr.time.minute = e.minute;
        ctrl->timerzeitTimer();
        ctrl->Fokussiere(F::eCall);
        ctrl->SetzeText(F::eCall, e.call);
        for (const auto& [feld, text] : e.felder) {
            ctrl->Fokussiere(feld);
            ctrl->SetzeText(feld, text);
        }
        return ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf);
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(tippeLog(f.typ, f.kategorie, {f.erste}));
        ASSERT_TRUE(ctrl->Schliesse());
        // Opened again with the kind's own dupe rule.
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        ASSERT_NE(static_cast<int>(ctrl->ContestRec.Callbegrenzung), 0);
        const TArrLongint255 vorher = ctrl->arrMulties;
        const std::int64_t multiVorher = ctrl->panelMulti;

        zvtest::messages().expect(zv::seams::MessageKind::Warning, false, f.dupe.call);
        EXPECT_FALSE(tippe(f.dupe));
        EXPECT_TRUE(zvtest::messages().allUsed());
        ASSERT_EQ(qsos().size(), 1u);
        for (std::size_t i = 1; i <= 255; ++i) EXPECT_EQ(ctrl->arrMulties[i], vorher[i]) << "slot " << i;
        ctrl->ZeigePunkteMultiQSO();
        EXPECT_EQ(ctrl->panelMulti, multiVorher);

        // The operator types the next QSO over the refused one.
        EXPECT_TRUE(tippe(f.naechste));
        ASSERT_EQ(qsos().size(), 2u);
        const TArrLongint255 getippt = ctrl->arrMulties;
        const std::int64_t multi = ctrl->panelMulti;
        EXPECT_EQ(multi, multiVorher + f.neu);
        ctrl->ZaehleAktMulties(true);
        for (std::size_t i = 1; i <= 255; ++i) EXPECT_EQ(ctrl->arrMulties[i], getippt[i]) << "slot " << i;
        EXPECT_EQ(ctrl->panelMulti, multi);
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

// A field the window writes with its change handlers muted (as when it shows a record)
// runs no multiplier check: the save checks the multipliers again because the record to
// be stored differs from the one last checked, and counts those of the record it stores.
TEST_F(Abschluss, TheSaveCountsTheExchangeItStoresThoughNoCheckSawIt) {
    ASSERT_NO_FATAL_FAILURE(oeffne('X', [](TContestKopf& k) {
        k.Teilnahmeart = 1;
        k.Call = "DK0ZZ";
        k.DOK = "K01";
    }));
    ctrl->timerzeitTimer();
    rufzeichen("DL1ABC");
    ctrl->RSTChangeSperre = true;
    ctrl->SetzeText(TFeld::eRSTr2, "A01");
    ctrl->RSTChangeSperre = false;
    ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(qsos()[0].DOK1.str(), "A01");
    // The prefix DL1 and the DOK A01.
    EXPECT_EQ(ctrl->panelMulti, 2);
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelMulti, 2);
}

// ---- points in tenths, a third received field only, eight bands: every file ----------------

// The print menu's items by the element of the contest's Drucken that offers them (0:
// always offered) and whether the job says "File was created".
struct MenuePunkt {
    int drucken;
    enumDruckContest job;
    const char* ext; // empty: paper
    bool fertigMeldung;
};
const MenuePunkt kMenue[] = {
    {9, eDruckContest_Cabrillo, "CBR", true},          {3, eDruckContest_STF, "STF", true},
    {13, eDruckContest_EDI, "EDI", true},              {0, eDruckContest_EGesamt, "TXT", true},
    {1, eDruckContest_ELogDeckblatt, "SUM", false},    {2, eDruckContest_EListe, "ALL", true},
    {10, eDruckContest_EBandliste, "BND", true},       {4, eDruckContest_ADIF, "ADI", true},
    {0, eDruckContest_CSV, "CSV", true},               {5, eDruckContest_PapierDeckblatt, "", false},
    {6, eDruckContest_PapierListe, "", false},         {7, eDruckContest_PapierBandliste, "", false},
};

// Paper jobs print into a recording; its lines are kept when the job ends.
struct PapierWahl : TDruckerWahl {
    std::vector<std::string> zeilen;
    struct Geraet : TAufzeichnungsGeraet {
        explicit Geraet(std::vector<std::string>& z) : ziel(z) {}
        ~Geraet() override {
            for (const Eintrag& e : eintraege) ziel.push_back(e.text);
        }
        std::vector<std::string>& ziel;
    };
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override {
        zeilen.clear();
        return std::make_unique<Geraet>(zeilen);
    }
};

struct AbschlussDateien : Abschluss {
    PapierWahl papier;
    void SetUp() override {
        Abschluss::SetUp();
        InstalliereDruckerWahl(&papier);
    }
    void TearDown() override {
        InstalliereDruckerWahl(nullptr);
        InstalliereProgrammClubCalls();
        Abschluss::TearDown();
    }
    // The text of job p of the open log: the file, or the paper's lines joined by CR LF.
    std::string lauf(const MenuePunkt& p, char typ) {
        std::string pfad;
        if (*p.ext != '\0') {
            pfad = dir.file(std::string(1, typ) + "." + p.ext);
            zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
            zvtest::fileDialogs().expectFile(pfad);
            if (p.job == eDruckContest_ADIF) zvtest::messages().expect(zv::seams::MessageKind::Question, false);
            if (p.fertigMeldung) zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created");
        }
        DruckeContestJob(p.job, ctrl->ContestRec, *kopf, *kopfZus);
        std::string t;
        if (*p.ext != '\0') {
            std::ifstream f(pfad, std::ios::binary);
            std::stringstream s;
            s << f.rdbuf();
            t = s.str();
        } else {
            for (const std::string& z : papier.zeilen) t += z + "\r\n";
        }
        return t;
    }
};

std::vector<std::string> Zeilen(const std::string& t) {
    std::vector<std::string> r;
    std::istringstream s(t);
    for (std::string z; std::getline(s, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        r.push_back(z);
    }
    return r;
}

// Kind 'R' counts points in tenths (15 for a CW QSO of 1,5 points), kind 'z' receives a
// third field it does not send, kind '5' logs on eight bands (70 cm on the eighth
// position, past the seven counters of the older header layout). Each log gives the
// same QSOs, points, multipliers and score on the panel while typing, after reopening
// and after a recount, on the cover sheet and in every file of its print menu.
TEST_F(AbschlussDateien, TenthsThirdFieldAndEighthBandGiveOneScoreEverywhere) {
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t teilnahmeart;
        const char* clubCalls;
        std::vector<Eingabe> qsos;
        // counted by hand, points in the kind's stored unit
        std::int64_t punkte, multi, score;
        // points and score as the panel and the files write them
        const char *punkteText, *scoreText;
        // the final-score line of the cover sheet after its points: rule F or the postcode
        // areas of kind '5'
        bool malMulti;
        // exchange parts of the Cabrillo lines (sent, received), where the kind writes them
        formatcheck::CabrilloVorlage vorlage;
    };
    using F = TFeld;
    const Fall faelle[] = {
        // 2 m in CW, 15 tenths a QSO. DOK multipliers of district K (K02, K03) and the club
        // call DL0RLP: 3 multipliers, 7,5 points, score 22,5.
        {"points in tenths", 'R', 1, "R;CallMulti;DL0RLP\n",
         {{1, 0, "DL1AA", {{F::eRSTr2, "K02"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "K03"}}},
          {3, 0, "DL0RLP", {{F::eRSTr2, "K02"}}},
          {4, 0, "DL4DD", {{F::eRSTr2, "L01"}}},
          {5, 0, "DL5EE", {{F::eRSTr2, "K02"}}}},
         75, 3, 225, "7,5", "22,5", true, {}},
        // Cantons and serials on 20 m and 40 m: Europe 1 point, elsewhere 3. Entities per
        // band (DL, K and F on 20 m, DL on 40 m) and the canton ZH: 5 multipliers, 6
        // points, score 30. Sent exchange: report and own canton; received: report,
        // canton and serial.
        {"third received field only", 'z', 1, "",
         {{1, 4, "DL1AA", {{F::eRSTr3, "001"}}},
          {2, 0, "W1AW", {{F::eRSTr3, "002"}}},
          {3, 0, "F5AAA", {{F::eRSTr2, "ZH"}}},
          {4, 3, "DL1AA", {{F::eRSTr3, "003"}}}},
         6, 5, 30, "6", "30", true, {3, 3}},
        // Two QSOs on 80 m and three on 70 cm (position 8), 3 points each; postcode areas
        // 12 to 15 once per contest; the score is the points.
        {"eighth band", '5', 1, "",
         {{1, 1, "DL1AA", {{F::eRSTr2, "12"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "13"}}},
          {3, 8, "DL3CC", {{F::eRSTr2, "12"}}},
          {4, 0, "DL4DD", {{F::eRSTr2, "14"}}},
          {5, 0, "DL5EE", {{F::eRSTr2, "15"}}}},
         15, 4, 15, "15", "15", false, {}},
    };
    const std::regex qsoZeile(R"(^\s*\d+ \d{6} \d{4} )");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        InstalliereClubCalls(f.clubCalls);
        ASSERT_NO_FATAL_FAILURE(tippeLog(f.typ, f.teilnahmeart, f.qsos));
        const auto Q = static_cast<std::int64_t>(f.qsos.size());
        const auto panel = [&](const char* wann) {
            SCOPED_TRACE(wann);
            EXPECT_EQ(ctrl->panelQSO, Q);
            EXPECT_EQ(ctrl->panelPunkte, f.punkte);
            EXPECT_EQ(ctrl->panelMulti, f.multi);
            EXPECT_EQ(ctrl->panelScore, f.score);
            EXPECT_EQ(ausgabe::Trim(label("Label21")), std::string(f.scoreText) + " " + TextUebersetzen("Pkt."));
        };
        panel("as typed");
        ASSERT_TRUE(ctrl->Schliesse());
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        panel("reopened");
        ctrl->ZaehleAktMulties(true);
        panel("recounted");

        const std::string P = f.punkteText, S = f.scoreText;
        const std::string M = std::to_string(f.multi), Qt = std::to_string(Q);
        const auto enthaelt = [](const std::string& t, const std::string& teil) {
            return t.find(teil) != std::string::npos;
        };
        // The value behind a file's tag, without the blanks that align it.
        const auto nach = [](const std::string& t, const std::string& tag) {
            for (const std::string& s : Zeilen(t))
                if (s.rfind(tag, 0) == 0) return ausgabe::Trim(s.substr(tag.size()));
            return std::string("no ") + tag;
        };
        for (const MenuePunkt& p : kMenue) {
            if (p.drucken > 0 && !ctrl->ContestRec.Drucken.test(static_cast<std::size_t>(p.drucken))) continue;
            SCOPED_TRACE(testing::Message() << "job " << static_cast<int>(p.job));
            const std::string t = lauf(p, f.typ);
            const std::vector<std::string> z = Zeilen(t);
            const bool deckblatt = p.job == eDruckContest_EGesamt || p.job == eDruckContest_ELogDeckblatt ||
                                   p.job == eDruckContest_PapierDeckblatt;
            const bool liste = p.job == eDruckContest_EGesamt || p.job == eDruckContest_EListe ||
                               p.job == eDruckContest_PapierListe;
            const bool bandliste = p.job == eDruckContest_EBandliste || p.job == eDruckContest_PapierBandliste;
            if (deckblatt) {
                // The final score; the sum row of QSOs and points where the table is printed.
                const std::string pWort = " " + TextUebersetzen("Punkte");
                std::string zeile;
                for (const std::string& s : z)
                    if (enthaelt(s, TextUebersetzen("Endergebnis") + ":")) zeile = s;
                EXPECT_TRUE(enthaelt(zeile, ":  " + P + pWort)) << zeile;
                const std::string multi = f.malMulti ? " x " + M + " Multi = " + S + pWort : " /  " + M + " ";
                EXPECT_TRUE(enthaelt(zeile, multi)) << zeile;
                if (ctrl->ContestRec.MultiPro == 0) {
                    EXPECT_TRUE(enthaelt(t, ausgabe::Rechts(Qt, 7) + "  " + ausgabe::Rechts(P, 7) + "  ")) << t;
                }
            }
            if (liste) {
                // The end lines: points times multipliers (the postcode areas of kind '5')
                // and the score.
                EXPECT_TRUE(enthaelt(t, ausgabe::Rechts(S, 7) + " " + TextUebersetzen("Punkte") + "\r\n")) << t;
                const std::string multi = f.malMulti ? ") x " + ausgabe::Rechts(P, 7) + "\r\n"
                                                     : ausgabe::Rechts(M, 7) + " " + TextUebersetzen("PLZ-Bereiche");
                EXPECT_TRUE(enthaelt(t, multi)) << t;
            }
            if (liste || bandliste) {
                std::int64_t n = 0;
                for (const std::string& s : z) n += std::regex_search(s, qsoZeile) ? 1 : 0;
                EXPECT_EQ(n, Q) << t;
            }
            switch (p.job) {
            case eDruckContest_STF: {
                EXPECT_TRUE(enthaelt(t, "CLAIMEDQSO   " + Qt + "\r\n")) << t;
                EXPECT_EQ(nach(t, "CLAIMEDPTS"), P) << t;
                EXPECT_EQ(nach(t, "CLAIMEDSCORE"), S) << t;
                const auto a = t.find("QSOLIST\r\n"), e = t.find("ENDQSOLIST");
                ASSERT_TRUE(a != std::string::npos && e != std::string::npos);
                EXPECT_EQ(static_cast<std::int64_t>(Zeilen(t.substr(a, e - a)).size()) - 1, Q) << t;
                break;
            }
            case eDruckContest_Cabrillo: {
                EXPECT_EQ(nach(t, "CLAIMED-SCORE:"), S) << t;
                std::int64_t n = 0;
                for (const std::string& s : z) n += s.rfind("QSO: ", 0) == 0 ? 1 : 0;
                EXPECT_EQ(n, Q);
                EXPECT_EQ(formatcheck::Cabrillo(t, f.vorlage), std::vector<std::string>{});
                break;
            }
            case eDruckContest_ADIF: {
                std::int64_t n = 0, pts = 0;
                for (std::size_t i = t.find("<EOR>"); i != std::string::npos; i = t.find("<EOR>", i + 1)) ++n;
                const std::regex ptsFeld(R"(<PTS:\d+>(\d+))");
                for (auto it = std::sregex_iterator(t.begin(), t.end(), ptsFeld); it != std::sregex_iterator(); ++it)
                    pts += std::stoll((*it)[1].str());
                EXPECT_EQ(n, Q);
                EXPECT_EQ(pts, f.punkte);
                break;
            }
            case eDruckContest_CSV: {
                // A head line, then one line a QSO with its points last.
                ASSERT_EQ(static_cast<std::int64_t>(z.size()), Q + 1) << t;
                std::int64_t pts = 0;
                for (std::size_t i = 1; i < z.size(); ++i) pts += std::stoll(z[i].substr(z[i].rfind(';') + 1));
                EXPECT_EQ(pts, f.punkte);
                break;
            }
            default: break;
            }
        }
    }
}

// ---- one log, one score: DOKs once in the contest, club calls, multipliers without a caption

TEST_F(EinErgebnis, PanelReopenRecountCoverSheetAndEveryFileClaimTheSameScore) {
    using F = TFeld;
    // Two QSOs with each club call, five QSOs of 2 points on 80 m and 40 m.
    const std::vector<Eingabe> dtc = {{1, 1, "DL0DTC", {{F::eRSTr2, "001"}, {F::eRSTr3, "A01"}}},
                                      {2, 0, "DL1AA", {{F::eRSTr2, "002"}, {F::eRSTr3, "A01"}}},
                                      {3, 0, "DL0XYZ", {{F::eRSTr2, "003"}, {F::eRSTr3, "B02"}}},
                                      {4, 2, "DL0DTC", {{F::eRSTr2, "004"}, {F::eRSTr3, "A01"}}},
                                      {5, 0, "F5AAA", {{F::eRSTr2, "005"}}}};
    const Fall faelle[] = {
        // DOKs once in the contest: L01, L02 and Z40 on 80 m and 40 m; six QSOs of 1 point.
        {"kind L: a DOK counts once", 'L', 0, "", false, true,
         {{1, 1, "DL1AA", {{F::eRSTr2, "L01"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "L01"}}},
          {3, 0, "DL3CC", {{F::eRSTr2, "L02"}}},
          {4, 2, "DL4DD", {{F::eRSTr2, "L01"}}},
          {5, 0, "DL5EE", {{F::eRSTr2, "Z40"}}},
          {6, 1, "DL6FF", {{F::eRSTr2, "Z40"}}}},
         {6, 6, 3, 18}, true},
        // Per band: DOKs, entities ("DL" counts) and the two club calls of the organisers.
        // 80 m: A01, B02, DL, DL0DTC, DL0XYZ; 40 m: A01, DL, F, DL0DTC.
        {"kind D with the organisers' club calls", 'D', 1, "D;CallMulti;DL0DTC\nD;CallMulti;DL0XYZ\n", false, false,
         dtc,
         {5, 10, 9, 90}, true},
        // The same log without the club calls: no call counts, and the log says why.
        {"kind D without club calls", 'D', 1, "", true, false,
         dtc,
         {5, 10, 6, 60}, true},
        // DOKs of district I without a column caption: I01, I02, I03; A05 is none. Club
        // stations of the district score 2.
        {"kind I: multipliers without a caption", 'I', 1, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "I01"}}},
          {2, 0, "DL0AB", {{F::eRSTr2, "I02"}}},
          {3, 0, "DL2BB", {{F::eRSTr2, "I01"}}},
          {4, 0, "DL3CC", {{F::eRSTr2, "A05"}}},
          {5, 0, "DL0XY", {{F::eRSTr2, "I03"}}}},
         {5, 7, 3, 21}, false},
    };
    for (const Fall& f : faelle) pruefeUeberall(f);
}

// Multiplier kinds that no column caption names, each in a column of its own; regions
// (kind ^4) and zones or society abbreviations (kind ^7) counted by their own test while
// typing, after reopening, in a recount and in every file ("DL" of the DXCC column is no
// region, "ZH" and "DL" are neither zone nor society); the EDI file of kind 'e' claims
// points times multipliers as its total score. Points as the panel shows them typed.
TEST_F(EinErgebnis, KindsWithoutACaptionAndOwnValueTestsClaimOneScoreEverywhere) {
    using F = TFeld;
    const std::int64_t wiePanel = -1;
    const Fall faelle[] = {
        // 160 m: DXCC DL, F, I and the regions DE12, FR05; 80 m: DXCC DL.
        {"EU regions", kTypC4, 1, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "DE12"}}},
          {2, 0, "F5AAA", {{F::eRSTr2, "FR05"}}},
          {3, 0, "DL2BB", {{F::eRSTr2, "DL"}}},
          {4, 0, "I1ABC", {{F::eRSTr2, "DE12"}}},
          {5, 2, "DL3CC", {{F::eRSTr2, "DL"}}}},
         {5, wiePanel, 6, wiePanel}, true},
        // 160 m: zones 28, 27 and the society DARC; 80 m: zone 28.
        {"ITU zones or societies", kTypC7, 1, "", false, true,
         {{1, 1, "DL1AA", {{F::eRSTr2, "28"}}},
          {2, 0, "F5AAA", {{F::eRSTr2, "27"}}},
          {3, 0, "DL2BB", {{F::eRSTr2, "DARC"}}},
          {4, 0, "I1ABC", {{F::eRSTr2, "ZH"}}},
          {5, 0, "DL3CC", {{F::eRSTr2, "DL"}}},
          {6, 2, "DL4DD", {{F::eRSTr2, "28"}}}},
         {6, wiePanel, 4, wiePanel}, true},
        // Zones 14 and 26 under "CQ-Zone", entities DL, F and HS under "DXCC".
        {"CQ zones as member numbers", kTypC2, 1, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "14"}}},
          {2, 0, "F5AAA", {{F::eRSTr2, "14"}}},
          {3, 0, "HS1AB", {{F::eRSTr2, "26"}}}},
         {3, wiePanel, 5, wiePanel}, true},
        // Member numbers under "IBFD": 123 and 456.
        {"member numbers under another caption", 'n', 0, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "123"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "456"}}},
          {3, 0, "DL3CC", {{F::eRSTr2, "123"}}}},
         {3, wiePanel, 2, wiePanel}, true},
        // A number typed with a blank before it is the number: 123 and 456.
        {"member numbers typed with a blank before them", 'n', 0, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "123"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, " 123"}}},
          {3, 0, "DL3CC", {{F::eRSTr2, "456"}}}},
         {3, wiePanel, 2, wiePanel}, true},
        // A station outside Europe: of the European entities only F ("DL" counts not), on
        // the first band, whose multipliers the kind weighs 4.
        {"entities under WAE", kTypC3, 1, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "001"}}},
          {2, 0, "F5AAA", {{F::eRSTr2, "002"}}},
          {3, 0, "HS1AB", {{F::eRSTr2, "003"}}},
          {4, 0, "DL2BB", {{F::eRSTr2, "004"}}}},
         {4, wiePanel, 4, wiePanel}, true, "AS"},
        // Locator fields JO43, JO44 and DOKs Z01, DSW on 2 m; A01 is no multiplier.
        {"points times multipliers in EDI", 'e', 1, "", false, false,
         {{1, 0, "DL1AA", {{F::eRSTr2, "001"}, {F::eRSTr3, "JO43"}, {F::eRSTr4, "Z01"}}},
          {2, 0, "DL2BB", {{F::eRSTr2, "002"}, {F::eRSTr3, "JO44"}, {F::eRSTr4, "DSW"}}},
          {3, 0, "DL3CC", {{F::eRSTr2, "003"}, {F::eRSTr3, "JO43"}, {F::eRSTr4, "A01"}}}},
         {3, wiePanel, 4, wiePanel}, true},
    };
    for (const Fall& f : faelle) pruefeUeberall(f);
}

// The third multiplier column of kinds whose second call field holds what was received
// (a member number, a listener's second call): a new multiplier of the column leaves that
// field as typed, and counts the same while typing, reopened, recounted and in every file.
TEST_F(EinErgebnis, AThirdColumnMultiplierKeepsTheSecondCallFieldAsReceived) {
    using F = TFeld;
    const std::int64_t wiePanel = -1;
    struct Mit {
        Fall fall;
        std::vector<std::string> call2; // stored per QSO, in the order typed
    };
    const Mit faelle[] = {
        // QCWA numbers 12345, 23456, 345; entities DL, F; the club station DL0QCW, whose
        // number 23456 is met again with DL2BB.
        {{"member numbers with a club call", 'k', 0, "k;Clubstation;DL0QCW\n", false, false,
          {{1, 0, "DL1AA", {{F::eRSTr2, "12345"}}},
           {2, 0, "DL0QCW", {{F::eRSTr2, "23456"}}},
           {3, 0, "DL2BB", {{F::eRSTr2, "23456"}}},
           {4, 0, "F5AAA", {{F::eRSTr2, "345"}}}},
          {4, wiePanel, 6, wiePanel}, true},
         {"12345", "23456", "23456", "345"}},
        // "NM", sent by a station without a member number, is none: the entity DL and the
        // number P77; each QSO keeps "NM" as received.
        {{"no member number", 'k', 0, "k;Clubstation;DL0QCW\n", false, false,
          {{1, 0, "DL1AA", {{F::eRSTr2, "P77"}}}, {2, 0, "DL2BB", {{F::eRSTr2, "NM"}}}, {3, 0, "DL3CC", {{F::eRSTr2, "NM"}}}},
          {3, wiePanel, 2, wiePanel}, true},
         {"P77", "NM", "NM"}},
        // A listener: the club call DL0DTC, DOKs A01, B02 and DL on 80 m.
        {{"a listener's club call", 'D', 4, "D;CallMulti;DL0DTC\n", false, false,
          {{1, 1, "DL0DTC", {{F::eCall2, "DL9ZZ"}, {F::eRSTs2, "001"}, {F::eRSTs3, "A01"}}},
           {2, 0, "DL1AA", {{F::eCall2, "DL0DTC"}, {F::eRSTs2, "002"}, {F::eRSTs3, "B02"}}}},
          {2, wiePanel, 4, wiePanel}, true},
         {"DL9ZZ", "DL0DTC"}},
        // A listener on 2 m: DOKs E01, E02, DL and the locator fields JO31, JO32.
        {{"a listener's locator field", 'J', 5, "", false, false,
          {{1, 3, "DL1AA", {{F::eCall2, "DL9ZZ"}, {F::eRSTs2, "E01"}, {F::eRSTs3, "JO31AA"}}},
           {2, 0, "DL2BB", {{F::eCall2, "DL8YY"}, {F::eRSTs2, "E02"}, {F::eRSTs3, "JO32AA"}}}},
          {2, wiePanel, 5, wiePanel}, true},
         {"DL9ZZ", "DL8YY"}},
    };
    for (const Mit& m : faelle) {
        SCOPED_TRACE(m.fall.name);
        pruefeUeberall(m.fall);
        const zvtest::ClubCallsGeladen clubs(m.fall.clubCalls);
        const auto call2 = [&] {
            std::vector<std::string> r;
            for (const TContLog& q : qsos()) r.push_back(ausgabe::Trim(q.Call2.view()));
            return r;
        };
        EXPECT_EQ(call2(), m.call2) << "as typed";
        // The log rebuilt in time order checks every QSO's multipliers again.
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        ctrl->NeuNummerierung(true, false);
        EXPECT_EQ(call2(), m.call2) << "rebuilt";
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(ctrl->panelMulti, m.fall.zahlen.multi) << "rebuilt";
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

// A listener log whose heard station sends a member number (kind 'n', "IBFD": a part of
// kind 16) counts the member numbers heard, as an operator's log counts those received, and
// each QSO keeps its second call: the same while typing, reopened, recounted and in every
// file. Three QSOs heard with member 0001 and one with 0002, beside second calls of which
// one comes twice: two multipliers. The log list shows the value counted.
TEST_F(EinErgebnis, AListenerCountsTheMemberNumbersHeardAndKeepsTheSecondCalls) {
    using F = TFeld;
    const std::vector<Eingabe> qsos = {{1, 0, "DL1AA", {{F::eRSTs2, "0001"}, {F::eCall2, "DK7AB"}}},
                                       {2, 0, "DL2BB", {{F::eRSTs2, "0001"}, {F::eCall2, "OK1KHL"}}},
                                       {3, 0, "DL3CC", {{F::eRSTs2, "0001"}, {F::eCall2, "SP9XYZ"}}},
                                       {4, 0, "DL4DD", {{F::eRSTs2, "0002"}, {F::eCall2, "DK7AB"}}}};
    for (const std::uint8_t kategorie : {2, 5, 6}) {
        SCOPED_TRACE(static_cast<int>(kategorie));
        pruefeUeberall({"a listener's member numbers", 'n', kategorie, "", false, false, qsos, {4, 4, 2, 8}, true});
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        std::vector<std::string> spalte, zweit;
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) {
            spalte.push_back(ausgabe::Trim(ctrl->SpaltenText("Multi1", log)));
            zweit.push_back(log.getRecQSO().Call2.str());
        }
        EXPECT_EQ(spalte, (std::vector<std::string>{"0001", "", "", "0002"}));
        EXPECT_EQ(zweit, (std::vector<std::string>{"DK7AB", "OK1KHL", "SP9XYZ", "DK7AB"}));
        ctrl->AktualisiereMultiesUndPunkteImEditor(true);
        std::vector<std::string> strip;
        for (const auto& l : ctrl->modell.strip)
            if (l.caption != "." && !l.caption.empty()) strip.push_back(ausgabe::Trim(l.caption));
        EXPECT_EQ(strip, (std::vector<std::string>{"0001", "0002"}));
        // The full recount of the closing (header and column tallies) claims the same.
        ctrl->NeuNummerierung(true, false);
        EXPECT_EQ(panel(), (Zahlen{4, 4, 2, 8})) << "renumbered";
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

// The member numbers a listener heard, member numbers received and postcodes of QSOs
// stored into the log by another program (through the table layer, no multiplier column filled, as the suite's
// other programs, an earlier version or a migrated log leave them) count by the values
// the QSOs hold: the panel as the log opens, its recount, the header the closing writes,
// the cover sheet and every file claim one score, and the log opened again the same.
TEST_F(EinErgebnis, ValuesOfQSOsStoredWithoutTheWindowCountTheSameEverywhere) {
    const std::int64_t wiePanel = -1;
    // One stored QSO: minute, band position, call, and what the other program stored.
    struct Satz {
        int minute;
        int band;
        const char* call;
        const char* call2;
        const char* waz;
        const char* dxcc;
        const char* gehoert = ""; // a listener's heard exchange behind the report
    };
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t kategorie;
        const char* mode;
        std::vector<Satz> qsos;
        Zahlen zahlen; // points and score below 0: as the panel shows them at opening
    };
    // A listener's QSOs: second calls (one met again) beside the member numbers heard, of
    // which two come twice.
    const std::vector<Satz> zweitCalls = {
        {1, 1, "DL1AA", "OK1KHL/P", "", "", "0001"},  {2, 1, "DL2BB", "OK1KHL/M", "", "", "0002"},
        {3, 1, "DL3CC", "DR100DARC", "", "", "0003"}, {4, 1, "DL4DD", "DL9ZZ", "", "", "0004"},
        {5, 1, "DL5EE", "DK2ZZ", "", "", "0005"},     {6, 1, "DL6FF", "OK1KHL/P", "", "", "0001"},
        {7, 1, "DL7GG", "DK2ZZ", "", "", "0005"},     {8, 1, "DL8HH", "F5XYZ", "", "", "0006"}};
    const Fall faelle[] = {
        // Six member numbers heard, eight QSOs of one point.
        {"kind n, listener on 80 m", 'n', 2, "SSB", zweitCalls, {8, 8, 6, 48}},
        {"kind n, listener on 2 m", 'n', 5, "SSB", zweitCalls, {8, 8, 6, 48}},
        {"kind n, listener on 70 cm", 'n', 6, "SSB", zweitCalls, {8, 8, 6, 48}},
        // Member numbers 123 and 456.
        {"kind n, member numbers", 'n', 1, "SSB",
         {{1, 1, "DL1AA", "123", "", ""}, {2, 1, "DL2BB", "456", "", ""}, {3, 1, "DL3CC", "123", "", ""}},
         {3, 3, 2, 6}},
        // A number an earlier version stored with the blank typed before it is the number.
        {"kind n, a member number stored with a blank before it", 'n', 1, "SSB",
         {{1, 1, "DL1AA", "123", "", ""}, {2, 1, "DL2BB", " 123", "", ""}, {3, 1, "DL3CC", "456", "", ""}},
         {3, 3, 2, 6}},
        // A blank before a number sorts it before every number in the second call's key,
        // away from the same number stored without it: " 45" and "45" are one value, 123
        // another, on the panel as in the header's and the cover sheet's counts.
        {"kind n, one number stored with and without a blank, another between them", 'n', 1, "SSB",
         {{1, 1, "DL1AA", " 45", "", ""}, {2, 1, "DL2BB", "123", "", ""}, {3, 1, "DL3CC", "45", "", ""}},
         {3, 3, 2, 6}},
        // Another program's lower case is the number as typed (the entry writes upper case).
        {"kind n, a member number stored in lower case", 'n', 1, "SSB",
         {{1, 1, "DL1AA", "A12", "", ""}, {2, 1, "DL2BB", "a12", "", ""}, {3, 1, "DL3CC", "456", "", ""}},
         {3, 3, 2, 6}},
        // Member numbers per band: 1234 and 2345 on 80 m, 1234 on 40 m; "NM" is none.
        {"kind w, member numbers per band", 'w', 2, "CW",
         {{1, 1, "DL1AA", "1234", "", ""},
          {2, 1, "DL2BB", "2345", "", ""},
          {3, 1, "DL3CC", "NM", "", ""},
          {4, 2, "DL1AA", "1234", "", ""}},
         {4, wiePanel, 3, wiePanel}},
        // Entities per band (80 m: DL, F; 40 m: DL, I), member numbers once in the contest:
        // 1234 first on 40 m, then on 80 m; 3456, 2345.
        {"kind 7, member numbers once beside entities per band", '7', 2, "CW",
         {{1, 2, "DL2BB", "1234", "", "DL"},
          {2, 2, "I1ABC", "3456", "", "I"},
          {3, 1, "DL1AA", "1234", "", "DL"},
          {4, 1, "F5AAA", "2345", "", "F"}},
         {4, wiePanel, 7, wiePanel}},
        // Postcode areas once in the contest: 12, 34; points as the kind scores them.
        {"kind 5, postcode areas", '5', 0, "SSB",
         {{1, 1, "DL1AA", "", "12", ""}, {2, 2, "DL2BB", "", "34", ""}, {3, 1, "DL3CC", "", "12", ""}},
         {3, 9, 2, 9}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(oeffne(f.typ, [&](TContestKopf& k) {
            k.Teilnahmeart = f.kategorie;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
            k.startinssb = 0;
        }));
        const TContestRec rec = ctrl->ContestRec;
        ASSERT_TRUE(ctrl->Schliesse());
        std::vector<std::string> calls;
        for (const Satz& g : f.qsos) {
            TContLog q{};
            q.CALL = g.call;
            q.Call2 = g.call2;
            q.WAZ_USStaat = g.waz;
            q.DXCC = g.dxcc;
            q.Bandcode = rec.BandArray[static_cast<std::size_t>(g.band)];
            q.Mode = f.mode;
            q.Datum = k15Jun2024;
            q.Zeit = 12 * 3600 + 60 * g.minute;
            TContestFkt::SetRSTs("59", q);
            TContestFkt::SetRSTr(std::string(*g.gehoert ? "59 " : "59") + g.gehoert, q);
            ASSERT_NO_FATAL_FAILURE(speichereDirekt(q));
            calls.emplace_back(g.call);
        }
        for (const TContLog& q : qsos()) ASSERT_TRUE(q.CMulti.empty() && q.cmulti2.empty()) << q.CALL.str();

        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        Zahlen z = f.zahlen;
        if (z.punkte < 0) z.punkte = ctrl->panelPunkte, z.score = ctrl->panelScore;
        EXPECT_EQ(panel(), z) << "opened";
        EXPECT_EQ(z.score, rec.nMultiMal ? z.punkte : z.punkte * z.multi);
        ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(panel(), z) << "recounted";
        const TArrLongint255 proBand = ctrl->arrMulties;
        ASSERT_TRUE(ctrl->Schliesse());
        // Counted per band: each band's multipliers in the header as on the panel (a
        // member number on the band of its first QSO only).
        if (rec.MultiPro == 0) {
            const TContestKopf hk = kopf->getRecKopf();
            const TContestKopfZus zus = kopfZus->getRecKopfZus();
            auto kopfMulti = [&](std::size_t n) -> std::int32_t {
                if (hk.NutzeZus != 0) return zus.datzusMulti[n - 1];
                if (n <= 5) return hk.wagKopf1[5 + n - 1];
                return n == 6 ? hk.wagKopf1_6_2 : hk.wagKopf1_7_2;
            };
            for (std::size_t n = 1; n <= 7; ++n)
                if (rec.BandArray[n] != '\0')
                    EXPECT_EQ(kopfMulti(n), proBand[TallySlot(rec.BandArray[n])]) << "band position " << n;
            if (f.typ == '7') {
                EXPECT_EQ(kopfMulti(1), 3); // 80 m: DL, F, 2345
                EXPECT_EQ(kopfMulti(2), 4); // 40 m: DL, I, 1234, 3456
            }
        }
        pruefeDateien(z, true, calls, std::string(1, f.typ));
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(panel(), z) << "opened again";
        ASSERT_TRUE(ctrl->Schliesse());
    }
}

// Multipliers that weigh by their value: a number on the DSW club's list (dsw.csv) 1 + 4,
// with a club station's call 1 + 9; the DOK WN 1 + 5 and the N DOKs 1 + 2; the UKA DOKs
// 1 + 1. The entry checks a value each time the call field is left and each time a key
// changes the number; each check takes back what the one before claimed, weight for
// weight. The panel as typed claims what the reopened log, its recount, the cover sheet
// and every file claim, in every category of the DSW contest.
TEST_F(EinErgebnis, AValueOfItsOwnWeightCountsOnceHoweverOftenTheEntryChecksIt) {
    using F = TFeld;
    const std::int64_t wiePanel = -1;
    dir.write("dsw.csv", "DL1AA;Hans;D123\nDL2BB;Otto;P456\nDL0DSW;Club;D789\n");
    // D123 typed at once, P456 key by key, D789 from a club station, X999 not on the
    // list, D123 again: 5 + 5 + 10. On 2 m the locator fields JO62, JO31 and JO40 count 1
    // each; a listener types the number heard and the second call.
    struct Dsw {
        const char* call;
        std::vector<const char*> nummer;
        const char* loc;
    };
    const Dsw dsw[] = {{"DL1AA", {"D123"}, "JO62QM"},
                       {"DL2BB", {"P", "P4", "P45", "P456"}, "JO62QN"},
                       {"DL0DSW", {"D789"}, "JO31AA"},
                       {"DL4DD", {"X999"}, "JO31AB"},
                       {"DL5EE", {"D123"}, "JO40AA"}};
    auto dswLog = [&](std::uint8_t kategorie) {
        std::vector<Eingabe> r;
        int minute = 0;
        for (const Dsw& d : dsw) {
            ++minute;
            Eingabe e{minute, minute == 1 ? 1 : 0, d.call, {}};
            for (const char* n : d.nummer) e.felder.emplace_back(kategorie == 4 ? F::eRSTs2 : F::eRSTr2, n);
            if (kategorie == 3) e.felder.emplace_back(F::eRSTr3, d.loc);
            if (kategorie == 4) e.felder.emplace_back(F::eCall2, "DK7AB");
            r.push_back(std::move(e));
        }
        return r;
    };
    std::vector<Fall> faelle;
    for (const std::uint8_t kategorie : {0, 1, 2, 4})
        faelle.push_back({"DSW numbers", 'p', kategorie, "", false, false, dswLog(kategorie), {5, 5, 20, 100}, true});
    faelle.push_back({"DSW numbers and locator fields on 2 m", 'p', 3, "", false, false, dswLog(3), {5, wiePanel, 23, wiePanel}, true});
    // D123 typed with a blank before it at 12:03, then the club station's QSO with D123 at
    // 12:01, typed later: the number is the first QSO's in time, the club station's
    // (1 + 9); P456 5.
    faelle.push_back({"DSW number first in time typed last", 'p', 1, "", false, false,
                      {{3, 1, "DL1AA", {{F::eRSTr2, " D123"}}},
                       {1, 0, "DL0DSW", {{F::eRSTr2, "D123"}}},
                       {4, 0, "DL2BB", {{F::eRSTr2, "P456"}}}},
                      {3, 3, 15, 45}, true});
    // 2 m: WN 6 and 5N (typed key by key) 3, A01 is none; locator fields 1 + 2 each.
    faelle.push_back({"WN and N DOKs", '2', 0, "", false, false,
                      {{1, 1, "DL1AA", {{F::eRSTr2, "WN"}, {F::eRSTr3, "JO62QM"}}},
                       {2, 0, "DL2BB", {{F::eRSTr2, "5"}, {F::eRSTr2, "5N"}, {F::eRSTr3, "JO62QN"}}},
                       {3, 0, "DL3CC", {{F::eRSTr2, "A01"}, {F::eRSTr3, "JO31AA"}}}},
                      {3, wiePanel, 15, wiePanel}, true});
    // 80 m: the UKA DOK Z16 (typed key by key) 2, B01 1.
    faelle.push_back({"UKA DOKs", 'U', 0, "", false, false,
                      {{1, 1, "DL1AA", {{F::eRSTr2, "Z"}, {F::eRSTr2, "Z1"}, {F::eRSTr2, "Z16"}}},
                       {2, 0, "DL2BB", {{F::eRSTr2, "B01"}}}},
                      {2, wiePanel, 3, wiePanel}, true});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.teilnahmeart));
        pruefeUeberall(f);
    }
}

// An operator's member number "0" (a station without one) is no member number in the kinds
// that say so (DIG '7', IBFD 'n', Naval 'i', AGCW Happy New Year 'f', QCWA 'k'): no
// multiplier while typing, after reopening (the QSO keeps the "0" as received, as earlier
// versions stored it), in a recount, on the cover sheet and in every file.
TEST_F(EinErgebnis, AZeroIsNoMemberNumberTypedReopenedAndInEveryFile) {
    using F = TFeld;
    const std::int64_t wiePanel = -1;
    // 123 and 456, "0" twice: two multipliers.
    const std::vector<Eingabe> ibfd = {{1, 1, "DL1AA", {{F::eRSTr2, "123"}}},
                                       {2, 0, "DL2BB", {{F::eRSTr2, "0"}}},
                                       {3, 0, "DL3CC", {{F::eRSTr2, "456"}}},
                                       {4, 0, "DL4DD", {{F::eRSTr2, "0"}}},
                                       {5, 0, "DL5EE", {{F::eRSTr2, "123"}}}};
    // 1234 and 2345 on 80 m, "0" on 80 m and on 40 m.
    const std::vector<Eingabe> agcw = {{1, 1, "DL1AA", {{F::eRSTr2, "1"}, {F::eRSTr3, "1234"}}},
                                       {2, 0, "DL2BB", {{F::eRSTr2, "2"}, {F::eRSTr3, "0"}}},
                                       {3, 0, "DL3CC", {{F::eRSTr2, "3"}, {F::eRSTr3, "2345"}}},
                                       {4, 2, "DL4DD", {{F::eRSTr2, "4"}, {F::eRSTr3, "0"}}},
                                       {5, 1, "DL5EE", {{F::eRSTr2, "5"}, {F::eRSTr3, "1234"}}}};
    // Naval club abbreviations MF1 and MF2; a "0" typed behind a blank is stored as "0":
    // no member, and no naval club (a digit behind the report).
    const std::vector<Eingabe> naval = {{1, 1, "DL1AA", {{F::eRSTr2, "MF1"}}},
                                        {2, 0, "DL2BB", {{F::eRSTr2, " 0"}}},
                                        {3, 0, "DL3CC", {{F::eRSTr2, "MF2"}}},
                                        {4, 0, "DL4DD", {{F::eRSTr2, " 0"}}},
                                        {5, 0, "DL5EE", {{F::eRSTr2, "MF1"}}}};
    struct Mit {
        Fall fall;
        std::vector<std::string> call2; // stored per QSO, in the order typed
    };
    const std::vector<std::string> ibfdCall2 = {"123", "0", "456", "0", "123"};
    std::vector<Mit> faelle;
    for (const std::uint8_t kategorie : {1, 3, 4})
        faelle.push_back({{"IBFD", 'n', kategorie, "", false, false, ibfd, {5, 5, 2, 10}, true}, ibfdCall2});
    for (const std::uint8_t kategorie : {1, 2, 3})
        faelle.push_back({{"AGCW", 'f', kategorie, "", false, true, agcw, {5, 5, 2, 10}, true},
                          {"1234", "0", "2345", "0", "1234"}});
    // Entities per band beside the numbers once in the contest: DL, 123 and 456.
    faelle.push_back({{"DIG", '7', 0, "", false, false, ibfd, {5, wiePanel, 3, wiePanel}, true}, ibfdCall2});
    // The entity DL, 123 and 456 (no call of the log is a club station).
    faelle.push_back({{"QCWA", 'k', 0, "k;Clubstation;DL0QCW\n", false, false, ibfd, {5, wiePanel, 3, wiePanel}, true},
                      ibfdCall2});
    faelle.push_back({{"Naval", 'i', 0, "", false, false, naval, {5, wiePanel, 2, wiePanel}, true},
                      {"MF1", "0", "MF2", "0", "MF1"}});
    for (const Mit& m : faelle) {
        SCOPED_TRACE(static_cast<int>(m.fall.teilnahmeart));
        pruefeUeberall(m.fall);
        std::vector<std::string> call2;
        for (const TContLog& q : qsos()) call2.push_back(q.Call2.str());
        EXPECT_EQ(call2, m.call2);
    }
}

// The kinds whose call multipliers are the organisers' club calls say at opening, once,
// that none are known while their list is empty; with the list loaded they say nothing.
TEST_F(Abschluss, OpeningWithoutTheOrganisersClubCallsTellsWhyNoCallCounts) {
    const char* const hinweis =
        "call multipliers and points for these calls count only once the calls are in the file clubcalls.txt";
    struct Art {
        char typ;
        const char* liste; // one club call in the file's form
    };
    for (const Art& a : {Art{'R', "R;CallMulti;DL0ABC"}, Art{'D', "D;CallMulti;DL0ABC"}, Art{'!', "!;Callmulti;DL0ABC"},
                         Art{'h', "h;Callmulti;DL0ABC"}, Art{'k', "k;Clubstation;DL0ABC"}}) {
        SCOPED_TRACE(a.typ);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, hinweis);
        ASSERT_NO_FATAL_FAILURE(oeffne(a.typ));
        ASSERT_TRUE(ctrl->Schliesse());
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, hinweis); // at every opening
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_TRUE(zvtest::messages().allUsed());

        const std::size_t gesehen = zvtest::messages().seen.size();
        const zvtest::ClubCallsGeladen clubs(a.liste);
        ASSERT_EQ(clubs.anzahl, 1);
        ASSERT_NO_FATAL_FAILURE(oeffne(a.typ));
        EXPECT_EQ(zvtest::messages().seen.size(), gesehen);
    }
}

// ---- a QSO stored without a band: counted nowhere until the correction dialog --------------

struct AlteZeilen : Abschluss {
    // A QSO of call at 12:m on band and mode, 59 both ways with a locator.
    void speichere(const std::string& call, int m, char band, const std::string& mode, const std::string& loc) {
        TContLog q{};
        q.CALL = call;
        q.Bandcode = band;
        q.Mode = mode;
        q.Datum = k15Jun2024;
        q.Zeit = 12 * 3600 + 60 * m;
        q.LOC = loc;
        q.km = TContLogAlle::GetContEntf(loc);
        TContestFkt::SetRSTs("59 JN58TD", q);
        TContestFkt::SetRSTr("59 " + loc, q);
        speichereDirekt(q);
    }
    // The QSO lines of the log's Cabrillo file; its claimed score must be the panel's.
    int dateiZeilen(const std::string& name) {
        const std::string pfad = dir.file(name);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(pfad);
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created");
        DruckeContestJob(eDruckContest_Cabrillo, ctrl->ContestRec, *kopf, *kopfZus);
        EXPECT_TRUE(zvtest::messages().allUsed());
        std::ifstream f(pfad, std::ios::binary);
        std::string zeile;
        int n = 0;
        while (std::getline(f, zeile)) {
            n += zeile.rfind("QSO:", 0) == 0;
            if (zeile.rfind("CLAIMED-SCORE: ", 0) == 0) {
                EXPECT_EQ(std::stoll(zeile.substr(15)), ctrl->panelScore);
            }
        }
        return n;
    }
    // The QSOs of the header recount (the closing dialog's figure).
    std::int32_t kopfQSO() {
        ctrl->BerechneAlleMultiesUndAnzQSO();
        const TContestKopfZus z = kopfZus->getRecKopfZus();
        const TContestKopf k = kopf->getRecKopf();
        std::int32_t n = 0;
        if (k.NutzeZus)
            for (std::int32_t v : z.datzusQSO) n += v;
        else
            for (std::uint16_t v : k.wagKopf1) n += v;
        return n;
    }
};

// A log that holds a QSO without band and mode (as a save that took them from a cleared
// record stored it) and one on a band without a mode: the panel, the header recount and
// the file's claimed score count the first nowhere and the second as any QSO of its band,
// while the file, a list of the whole log, holds all three; given a band and a mode in the
// correction dialog, the first counts everywhere.
TEST_F(AlteZeilen, AQSOWithoutABandCountsNowhereUntilCorrected) {
    oeffne('j');
    speichere("DL1ABC", 0, 'k', "CW", "JO62QM");
    speichere("OH1ABC", 1, '\0', "", "KP20AA");
    speichere("SM5ABC", 2, 'k', "", "JO89XX");
    // The recount of the log's opening.
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelQSO, 2);
    EXPECT_EQ(label("Label28"), "2 QSO");
    const std::int64_t punkte = ctrl->panelPunkte;
    EXPECT_EQ(kopfQSO(), 2);
    EXPECT_EQ(dateiZeilen("vorher.CBR"), 3);

    // The correction dialog gives each the band and the mode it lacks.
    for (const char* call : {"OH1ABC", "SM5ABC"}) {
        SCOPED_TRACE(call);
        std::int32_t nr = 0;
        for (const TContLog& q : qsos())
            if (q.CALL.str() == call) nr = q.Nummer;
        ASSERT_TRUE(ctrl->dbContestQSO->FindByRef(nr));
        TContestEingabeStd2Ctrl dialog;
        dialog.Init(nullptr, ctrl->ContestRec, *ctrl->dbContestQSO, *kopf, true, true, true, ctrl->contlogalle,
                    ctrl->BerechnePunkte);
        TContestEingabeStd2CtrlRec R;
        dialog.DatenInRec(R);
        EXPECT_EQ(R.band_ts, std::vector<std::string>{"2 m"});
        R.band_tss = "2 m";
        R.bandGewaehlt = true;
        R.mode_tss = "SSB";
        R.modeGewaehlt = true;
        ASSERT_TRUE(dialog.DatenAusRec(R));
        EXPECT_TRUE(dialog.dosetze) << "the log is recounted";
    }
    for (const TContLog& q : qsos()) {
        EXPECT_EQ(static_cast<char>(q.Bandcode), 'k') << q.CALL.str();
        EXPECT_FALSE(q.Mode.empty()) << q.CALL.str();
    }
    ctrl->ZaehleAktMulties(true);
    EXPECT_EQ(ctrl->panelQSO, 3);
    EXPECT_GT(ctrl->panelPunkte, punkte);
    EXPECT_EQ(kopfQSO(), 3);
    EXPECT_EQ(dateiZeilen("nachher.CBR"), 3);
}

// Kind '6' counts an entity once a member's QSO from it is in the log: a non-member's QSO
// ("NM") from the same entity before it, typed, in time or in the key's order, takes
// nothing from it. Entities DL, F and I on 80 m; members score 5, non-members 1.
TEST_F(EinErgebnis, AnEntityCountsOnceAMembersQSOFromItIsInTheLogWhateverComesFirst) {
    using F = TFeld;
    const std::vector<Eingabe> nichtMitgliedZuerst = {{1, 1, "DL1AA", {{F::eRSTr2, "NM"}}},
                                                      {2, 0, "DL2AA", {{F::eRSTr2, "123"}}},
                                                      {3, 0, "F1AA", {{F::eRSTr2, "NM"}}},
                                                      {4, 0, "F2AA", {{F::eRSTr2, "456"}}},
                                                      {5, 0, "I1AA", {{F::eRSTr2, "789"}}}};
    const std::vector<Eingabe> mitgliedZuerst = {{1, 1, "DL2AA", {{F::eRSTr2, "123"}}},
                                                 {2, 0, "DL1AA", {{F::eRSTr2, "NM"}}},
                                                 {3, 0, "F2AA", {{F::eRSTr2, "456"}}},
                                                 {4, 0, "F1AA", {{F::eRSTr2, "NM"}}},
                                                 {5, 0, "I1AA", {{F::eRSTr2, "789"}}}};
    for (const std::uint8_t kategorie : {1, 4}) {
        SCOPED_TRACE(static_cast<int>(kategorie));
        pruefeUeberall({"HSC, non-member first", '6', kategorie, "", false, false, nichtMitgliedZuerst, {5, 17, 3, 51}, false});
        pruefeUeberall({"HSC, member first", '6', kategorie, "", false, false, mitgliedZuerst, {5, 17, 3, 51}, false});
    }
}

// A blank typed before a part of the exchange is no character of it: the QSO is stored
// and scores as the same QSO imported (which stores its parts trimmed). Naval: " 12" is a
// number (1 point, no naval club), MF1 a club (10); DIG: " NM" and " 0" no member (1
// point each), 1234 a member (10), with the entity DL; HSC: " NM" no member (1 point, no
// entity), 123 a member (5) from F.
TEST_F(EinErgebnis, ABlankTypedBeforeAnExchangePartIsNoCharacterOfIt) {
    using F = TFeld;
    const Fall faelle[] = {
        {"Naval", 'i', 0, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, "MF1"}}}, {2, 0, "DL2BB", {{F::eRSTr2, " 12"}}}, {3, 0, "DL3CC", {{F::eRSTr2, " NM"}}}},
         {3, 12, 1, 12}, true},
        {"DIG", '7', 1, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, " NM"}}}, {2, 0, "DL2BB", {{F::eRSTr2, " 0"}}}, {3, 0, "DL3CC", {{F::eRSTr2, "1234"}}}},
         {3, 12, 2, 24}, true},
        {"HSC", '6', 1, "", false, false,
         {{1, 1, "DL1AA", {{F::eRSTr2, " NM"}}}, {2, 0, "F1AA", {{F::eRSTr2, "123"}}}},
         {2, 6, 1, 6}, false},
    };
    for (const Fall& f : faelle) {
        pruefeUeberall(f);
        for (const TContLog& q : qsos()) {
            const std::string rst = TContestFkt::GetRSTr(q);
            EXPECT_TRUE(rst.size() > 3 && rst[3] != ' ') << f.name << ": " << rst;
        }
    }
}

// A dupe brings no multiplier: neither the check of the QSO marked as one, nor any count
// of the log. Kind 'K' (80 m SSB): DL1AA with G01, then twice more with G02, marked as
// dupes (no points); DL2BB with Z12. Multipliers G01 and Z12, 2 points.
TEST_F(EinErgebnis, ADupeBringsNoMultiplierTypedReopenedRecountedOrInAnyFile) {
    using F = TFeld;
    const DuplikatWarnungen warnungen("DL1AA");
    mitCallbegrenzung = true;
    pruefeUeberall({"Cologne-Aachen with dupes", 'K', 1, "", false, false,
                    {{1, 1, "DL1AA", {{F::eRSTr2, "001"}, {F::eRSTr3, "G01"}}},
                     {2, 0, "DL1AA", {{F::eRSTr2, "002"}, {F::eRSTr3, "G02"}}},
                     {3, 0, "DL1AA", {{F::eRSTr2, "003"}, {F::eRSTr3, "G02"}}},
                     {4, 0, "DL2BB", {{F::eRSTr2, "004"}, {F::eRSTr3, "Z12"}}}},
                    {4, 2, 2, 4}, true});
    std::vector<int> doppelt;
    for (const TContLog& q : qsos()) doppelt.push_back(q.istdoppelt != 0);
    EXPECT_EQ(doppelt, (std::vector<int>{0, 1, 1, 0}));
}

} // namespace
