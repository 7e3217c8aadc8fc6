// The Enter road of the log window's entry fields on the real window: where each Enter
// moves the focus, which Enter stores the QSO, exits by Tab and mouse that check but never
// store, and the band-plan notice when the call field is left.
#include "logwindow_entry_fixture.h"
#include "base/texttable.h"
#include "support/seam_guard.h"

#include <cstdlib>
#include <tuple>

using namespace apptest;
using namespace zv::vcl;

namespace {

using EnterWeg = LogFensterEingabe;

} // namespace

TEST_F(EnterWeg, CallAndLocatorTypedWithEnterStoreTheQSOAndTheEntryStartsAgain) {
    fenster('j', ohneRapporte);
    tippe("dl1abc");
    EXPECT_EQ(zeigt(TFeld::eCall), "DL1ABC");
    EXPECT_EQ(fokus(), w->eRSTr2);
    EXPECT_TRUE(gespeichert().empty());
    tippe("jo62qm");
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].CALL.str(), "DL1ABC");
    EXPECT_EQ(q[0].LOC.str(), "JO62QM");
    EXPECT_EQ(fokus(), w->eCall);
    EXPECT_EQ(zeigt(TFeld::eCall), "");
    EXPECT_EQ(zeigt(TFeld::eRSTr2), "");
}

TEST_F(EnterWeg, ThreeQSOsAreCountedInTheScoreTableAndTheNumber) {
    fenster('j', ohneRapporte);
    for (auto [call, loc] : {std::pair{"DL1ABC", "JO62QM"}, std::pair{"F4ABC", "JN18EU"}, std::pair{"DL2XYZ", "JO31MF"}}) {
        tippe(call);
        tippe(loc);
    }
    EXPECT_EQ(gespeichert().size(), 3u);
    EXPECT_EQ(w->LabelNamens("Label28")->Caption(), "3 QSO");
    EXPECT_EQ(w->lNummer->Caption(), "4");
    // ZV_KEEP_ENTRY_PNG names a file for a picture of the window.
    if (const char* png = std::getenv("ZV_KEEP_ENTRY_PNG")) {
        w->SetBounds(0, 0, 1100, 760);
        w->Widget()->grab().save(QString::fromUtf8(png));
    }
}

TEST_F(EnterWeg, EachEnterMovesToItsFieldAndOnlyTheLastFieldStores) {
    struct Fall {
        const char* name;
        bool rapporte, zeit, datum;
        std::function<void(TContestRec&)> regeln;
        TFeld von;
        TFeld ziel;
        bool gespeichert;
        const char* call = "DL1ABC";
    };
    const auto sprint = [](TContestRec& r) {
        r.ZweitRSTs = 6;
        r.ZweitRSTr = 6;
        r.sZweitRSTs = "JN58TD";
    };
    const auto nurCall = [](TContestRec& r) {
        r.ZweitRSTs = r.ZweitRSTr = r.DrittRSTr = r.ViertRSTr = 0;
        r.sZweitRSTs = "";
    };
    const Fall faelle[] = {
        {"sprint: the call goes on to the locator", false, false, false, sprint, TFeld::eCall, TFeld::eRSTr2, false},
        {"sprint: the locator stores, back to the call", false, false, false, sprint, TFeld::eRSTr2, TFeld::eCall, true},
        {"a lone call field stores in place", false, false, false, nurCall, TFeld::eCall, TFeld::eCall, true},
        {"the received report never stores", true, false, false, sprint, TFeld::eRSTr1, TFeld::eRSTr2, false},
        {"the last slot jumps to the shown time", false, true, false, sprint, TFeld::eRSTr2, TFeld::ezeit, false},
        {"the time stores, the date hidden", false, true, false, sprint, TFeld::ezeit, TFeld::eCall, true},
        // Without a call the entry check stores nothing and the focus stays where Enter put it.
        {"the time jumps to the shown date", false, true, true, sprint, TFeld::ezeit, TFeld::eDatum, false, ""},
        {"the date stores", false, true, true, sprint, TFeld::eDatum, TFeld::eCall, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster('j', [&](TContestKopf& k) {
            k.aktRSTs = k.aktRSTr = f.rapporte;
            k.ZeitAuto = !f.zeit;
            k.DatumAuto = !f.datum;
        });
        maske(f.regeln);
        w->ZeigeModell();
        // A call, locator, time and date that pass the entry check.
        w->ctrl->SetzeText(TFeld::eCall, f.call);
        if (w->ctrl->modell.sichtbar(TFeld::eRSTr2)) w->ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        w->ctrl->SetzeText(TFeld::ezeit, "12:00:00");
        w->ctrl->SetzeText(TFeld::eDatum, "2024-06-15");
        w->ZeigeModell();
        feld(f.von)->SetFocus();
        ASSERT_EQ(fokus(), feld(f.von));
        QTest::keyClick(feld(f.von)->Widget(), Qt::Key_Return);
        EXPECT_EQ(fokus(), feld(f.ziel)) << (fokus() ? fokus()->Name() : std::string("none"));
        EXPECT_EQ(gespeichert().size(), f.gespeichert ? 1u : 0u);
        EXPECT_EQ(w->ctrl->GetLastCommand, 0);
    }
}

TEST_F(EnterWeg, TabAndMouseLeaveTheLastFieldWithoutStoring) {
    fenster('j', ohneRapporte);
    tippe("dl1abc");
    tippe("jo62qm", false);
    QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Tab);
    EXPECT_NE(fokus(), w->eRSTr2);
    EXPECT_TRUE(gespeichert().empty());
    // The exit took the locator into the QSO being entered.
    EXPECT_EQ(w->ctrl->dbContestQSO->getRecQSO().LOC.str(), "JO62QM");

    w->eRSTr2->SetFocus();
    QTest::mouseClick(w->eCall->Widget(), Qt::LeftButton);
    EXPECT_EQ(fokus(), w->eCall);
    EXPECT_TRUE(gespeichert().empty());
    // Enter in the locator after all stores the QSO.
    w->eRSTr2->SetFocus();
    tippe("");
    EXPECT_EQ(gespeichert().size(), 1u);
}

TEST_F(EnterWeg, TheBandPlanNoticeOnlyWhenTheCallIsLeftOutsideThePlan) {
    fenster('W');
    w->ctrl->aktMode = "CW";
    // 3.7000 MHz lies in the CW range the kind keeps clear.
    auto frequenz = [&](const char* f) {
        w->ctrl->SetzeText(TFeld::eFreq, f);
        w->ZeigeModell();
    };
    tippe("dl1abc", false);
    frequenz("3,7000");
    // The notice asks to keep to the band plan, in the language of the text table.
    zvtest::messages().expect(
        zv::seams::MessageKind::Notice, false,
        TextUebersetzen("Bitte beachten Sie die Bandplanempfehlungen in der Contest-Ausschreibung."));
    tippe("");
    EXPECT_NE(fokus(), w->eCall);
    // Leaving another field never shows it.
    frequenz("3,7000");
    tippe("");
    // Outside the kept range: no notice.
    w->eCall->SetFocus();
    tippe("dl2abc", false);
    frequenz("3,5000");
    tippe("");
}

// A report typed into a report field reached with Enter replaces what the field shows:
// the sprint's blank report and another contest's filled-in "599" alike. Stored as typed
// (CW completes a two-figure report with "9"), and the QSO after it starts blank again.
TEST_F(EnterWeg, AReportTypedAfterEnterReplacesTheShownOne) {
    struct Fall {
        char typ;
        const char* mode;
        const char* gesendet;
        const char* empfangen;
        const char* gespeichertS;
        const char* gespeichertR;
    };
    const Fall faelle[] = {
        {'j', "FSK441", "26", "27", "26 ", "27 "},
        {'j', "CW", "26", "27", "269", "279"},
        {'n', "CW", "57", "55", "579", "559"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + " " + f.mode);
        fenster(f.typ);
        w->WechsleMode(f.mode);
        ASSERT_EQ(w->ctrl->aktMode, f.mode);
        tippe("DL1ABC");
        ASSERT_EQ(fokus(), w->eRSTs1);
        tippe(f.gesendet);
        ASSERT_EQ(fokus(), w->eRSTr1);
        tippe(f.empfangen);
        const TContLog e = w->ctrl->dbContestQSO->getRecQSO();
        EXPECT_EQ(TContestFkt::GetRSTs(e).substr(0, 3), f.gespeichertS);
        EXPECT_EQ(TContestFkt::GetRSTr(e).substr(0, 3), f.gespeichertR);
        if (f.typ != 'j') continue;
        // The sprint's locator stores the QSO with the typed reports.
        tippe("JO62QM");
        std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(TContestFkt::GetRSTs(q[0]).substr(0, 3), f.gespeichertS);
        EXPECT_EQ(TContestFkt::GetRSTr(q[0]).substr(0, 3), f.gespeichertR);
        // The next QSO: its reports typed the same way, stored with it.
        tippe("F4ABC");
        tippe("35");
        tippe("37");
        tippe("JN18EU");
        q = gespeichert();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(TContestFkt::GetRSTs(q[1]).substr(0, 2), "35");
        EXPECT_EQ(TContestFkt::GetRSTr(q[1]).substr(0, 2), "37");
    }
}

// A received locator typed key by key: no warning while it is typed, whatever it holds;
// a text that is no locator is told once, whole, when the field is left with Enter or Tab,
// and stays in the field with the cursor. Enter stores nothing then; mended, Enter stores the QSO with the
// locator and its points.
TEST_F(EnterWeg, ALocatorIsToldOnceWhenItsFieldIsLeftAndStaysToBeMended) {
    struct Fall {
        const char* falsch;
        Qt::Key taste;
    };
    for (const Fall f : {Fall{"XX99", Qt::Key_Return}, Fall{"SS11AA", Qt::Key_Return}, Fall{"XX99", Qt::Key_Tab}}) {
        SCOPED_TRACE(std::string(f.falsch) + (f.taste == Qt::Key_Tab ? " Tab" : " Enter"));
        zvtest::messages().clear();
        fenster('j', ohneRapporte);
        tippe("DL1ABC");
        ASSERT_EQ(fokus(), w->eRSTr2);
        QTest::keyClicks(w->eRSTr2->Widget(), QString::fromLatin1(f.falsch));
        EXPECT_TRUE(zvtest::messages().seen.empty());
        EXPECT_EQ(zeigt(TFeld::eRSTr2), f.falsch);

        const std::string warnung = std::string("Not a locator: ") + f.falsch;
        zvtest::messages().expect(zv::seams::MessageKind::Warning, false, warnung);
        QTest::keyClick(w->eRSTr2->Widget(), f.taste);
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, warnung);
        EXPECT_TRUE(gespeichert().empty());
        EXPECT_EQ(zeigt(TFeld::eRSTr2), f.falsch);
        // Enter and Tab alike: the cursor back on the text told.
        EXPECT_EQ(fokus(), w->eRSTr2);

        // Mended key by key: no further warning; Enter stores the QSO with its locator.
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_End);
        for (std::size_t i = 0; i < std::string(f.falsch).size(); ++i)
            QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Backspace);
        EXPECT_EQ(zeigt(TFeld::eRSTr2), "");
        tippe("JO62QM");
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        const std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].CALL.str(), "DL1ABC");
        EXPECT_EQ(q[0].LOC.str(), "JO62QM");
        EXPECT_EQ(static_cast<int>(q[0].km), TContLogAlle::GetContEntf("JO62QM"));
        EXPECT_GT(static_cast<int>(q[0].Pkt), 0);
        EXPECT_EQ(fokus(), w->eCall);
    }
}

// A listener log of kind 'n' typed in the real window and stored with the save button: the
// member numbers heard are its multipliers (the score table shows two for four QSOs), each
// QSO keeps its second call, and the number beside "QSO" is the next one.
TEST_F(EnterWeg, AListenersMemberNumbersHeardAreCountedInTheScoreTable) {
    fenster('n', [](TContestKopf& k) {
        k.Teilnahmeart = 2;
        k.Call = "DK0ZZ";
    });
    ASSERT_TRUE(w->ctrl->ContestRec.SWLMode);
    for (auto [call, mitglied, zweit] : {std::tuple{"DL1AA", "0001", "DK7AB"}, std::tuple{"DL2BB", "0001", "OK1KHL"},
                                         std::tuple{"DL3CC", "0001", "SP9XYZ"}, std::tuple{"DL4DD", "0002", "DK7AB"}}) {
        for (auto [f, text] : {std::pair{TFeld::eCall, call}, std::pair{TFeld::eRSTs2, mitglied}, std::pair{TFeld::eCall2, zweit}}) {
            feld(f)->SetFocus();
            tippe(text, false);
        }
        QTest::mouseClick(w->btnSpeicherna->Widget(), Qt::LeftButton);
    }
    std::vector<std::string> log;
    for (const TContLog& q : gespeichert()) log.push_back(q.CALL.str() + "/" + q.Call2.str());
    EXPECT_EQ(log, (std::vector<std::string>{"DL1AA/DK7AB", "DL2BB/OK1KHL", "DL3CC/SP9XYZ", "DL4DD/DK7AB"}));
    EXPECT_EQ(w->ctrl->panelMulti, 2);
    EXPECT_EQ(w->lNummer->Caption(), "5");
    // ZV_KEEP_LISTENER_PNG names a file for a picture of the window.
    if (const char* png = std::getenv("ZV_KEEP_LISTENER_PNG")) {
        w->SetBounds(0, 0, 1100, 760);
        w->Widget()->grab().save(QString::fromUtf8(png));
    }
}

// A DSW number on the club's list (dsw.csv) weighs 1 + 4, with a club station's call 1 + 9.
// Typed in the real window, one QSO stored with Enter from the number field and one with
// the save button, the entry checks each number several times (the call field left, each
// key of the number): the score panel shows what the log counted afresh shows.
TEST_F(EnterWeg, ANumberOnTheClubsListCountsOnThePanelAsInTheRecount) {
    dir.write("dsw.csv", "DL9XX;Hans;D123\nDL8YY;Club;D789\n");
    fenster('p', [](TContestKopf& k) {
        ohneRapporte(k);
        k.Teilnahmeart = 1;
        k.Call = "DK0ZZ";
    });
    tippe("DL1AA");
    ASSERT_EQ(fokus(), w->eRSTr2);
    tippe("D123");
    ASSERT_EQ(gespeichert().size(), 1u);
    tippe("DL0DSW");
    tippe("D789", false);
    QTest::mouseClick(w->btnSpeicherna->Widget(), Qt::LeftButton);
    ASSERT_EQ(gespeichert().size(), 2u);
    const auto panel = [&] {
        return w->LabelNamens("Label19")->Caption() + " " + w->LabelNamens("Label20")->Caption() + " " +
               w->LabelNamens("Label21")->Caption();
    };
    const std::string getippt = panel();
    EXPECT_EQ(w->ctrl->panelMulti, 15);
    EXPECT_EQ(w->ctrl->panelScore, 30);
    w->ctrl->ZaehleAktMulties(true);
    w->ZeigeModell();
    EXPECT_EQ(panel(), getippt);
    EXPECT_EQ(w->ctrl->panelMulti, 15);
}

// A member number longer than its kind takes (4 characters for IBFD 'n', 6 for Naval 'i')
// is refused with a word when Enter leaves its field, as a DOK or a locator the field
// refuses is, and never stored cut into another number; mended, the QSO is stored with it.
TEST_F(EnterWeg, AMemberNumberTooLongForItsKindIsRefusedNeverCut) {
    struct Fall {
        char typ;
        const char* zuLang;
        const char* warnung;
        const char* nummer;
    };
    const Fall faelle[] = {{'n', "12345", "Value too long (at most 4 characters): 12345", "1234"},
                           {'i', "MF12345", "Value too long (at most 6 characters): MF12345", "MF123"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        fenster(f.typ, [](TContestKopf& k) {
            ohneRapporte(k);
            k.Teilnahmeart = 1;
            k.Call = "DK0ZZ";
        });
        tippe("DL1AA");
        ASSERT_EQ(fokus(), w->eRSTr2);
        zvtest::messages().expect(zv::seams::MessageKind::Warning, false, f.warnung);
        tippe(f.zuLang);
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_TRUE(gespeichert().empty());
        EXPECT_EQ(w->ctrl->panelMulti, 0);
        ASSERT_EQ(fokus(), w->eRSTr2);
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Backspace);
        tippe(f.nummer);
        const std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].Call2.str(), f.nummer);
        EXPECT_EQ(w->ctrl->panelMulti, 1);
    }
}
