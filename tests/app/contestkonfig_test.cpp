// The configuration dialog driven offscreen over temporary contest tables: a sprint
// logbook created through the catalogue and started, a failed check painting and
// focusing its field, the keys, the categories' columns, the date fields' tracking and
// the end mode. The engine's logic behind it is tested in contestkonfig_engine_test.cpp.
#include "konfig_fixture.h"

#include "base/dates.h"
#include "kit/button.h"
#include "support/modal_driver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include <sqlite3.h>

using namespace konfigtest;
using namespace zv::vcl;

namespace {

QRadioButton* knopfMitText(QWidget* w, const QString& text) {
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (r->text() == text || r->text().startsWith(text)) return r;
    return nullptr;
}

// A radio button takes a click on its indicator.
void klicke(QRadioButton* r) {
    ASSERT_NE(r, nullptr);
    QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(6, r->height() / 2));
}

TEST_F(Konfig, NewSprintLogbookIsCreatedAndStartedThroughTheCatalogue) {
    TKonfigContestFenster fenster;
    fenster.SetzeContestRec(&rec);
    InstalliereContestFenster(&fenster);
    // Choosing the team stores the header without checks; the station memo below, still
    // empty, does not warn, and what is typed into it next reaches it whole.
    bool gesehen = false;
    zvtest::whenModal([&](QWidget* w) {
        auto text = [w](const char* name) {
            auto* e = w->findChild<QWidget*>(QString::fromLatin1(name));
            return e ? e->property("text").toString() : QStringLiteral("?");
        };
        EXPECT_EQ(text("eDatumvon"), QStringLiteral("2012-08-12"));
        EXPECT_EQ(text("eDatumbis"), QStringLiteral("2012-08-13"));
        EXPECT_EQ(text("eZeitvon"), QStringLiteral("12:00"));
        EXPECT_EQ(text("eZeitbis"), QStringLiteral("12:00"));
        auto* utc = w->findChild<QRadioButton*>(QStringLiteral("rZeitUTC"));
        auto* ort = w->findChild<QRadioButton*>(QStringLiteral("rZeitOrt"));
        ASSERT_TRUE(utc && ort);
        EXPECT_FALSE(utc->isChecked());
        EXPECT_FALSE(ort->isChecked());
        QWidget* gruppe = w->findChild<QWidget*>(QStringLiteral("eteilnahmeart"));
        ASSERT_NE(gruppe, nullptr);
        const auto kategorien = gruppe->findChildren<QRadioButton*>();
        ASSERT_EQ(kategorien.size(), 3);
        for (QRadioButton* r : kategorien) {
            EXPECT_FALSE(r->isChecked());
            EXPECT_EQ(r->x(), kategorien.front()->x()); // one column
        }
        auto* pr = w->findChild<QRadioButton*>(QStringLiteral("rPR"));
        ASSERT_NE(pr, nullptr);
        EXPECT_EQ(pr->text(), QStringLiteral("FSK441"));

        klicke(knopfMitText(gruppe, QStringLiteral("TEAM")));
        EXPECT_FALSE(pr->isEnabled());
        klicke(knopfMitText(gruppe, QStringLiteral("QRP")));
        EXPECT_TRUE(pr->isEnabled());
        EXPECT_EQ(pr->text(), QStringLiteral("FSK441"));

        auto* name = w->findChild<QWidget*>(QStringLiteral("eName"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("sprint"));
        auto* memo = w->findChild<QWidget*>(QStringLiteral("memogroupzusatz3"));
        ASSERT_NE(memo, nullptr);
        QTest::mouseClick(memo, Qt::LeftButton);
        EXPECT_EQ(w->focusWidget(), memo);
        QTest::keyClicks(memo, QStringLiteral("IC-9700"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("4x 17el"));
        klicke(utc);
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
        gesehen = true;
    });
    const std::int32_t ref = TContestFkt::DoEingabeConteste('j', 0, false, *kopf, *zus);
    InstalliereContestFenster(nullptr);
    ASSERT_TRUE(gesehen);
    ASSERT_GT(ref, 0);

    // One header and one tallies row with the same number; the header answered.
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 1);
    EXPECT_EQ(zeilen(enumContest::eContestKopfZus), 1);
    const TContestKopf k = kopf->getRecKopf();
    EXPECT_EQ(ref, +k.Nummer); // the row the main window selects
    const TContestKopf gespeichert = gespeicherterKopf(k.Nummer);
    EXPECT_EQ(gespeichert.Name.str(), "Sprint");
    EXPECT_EQ(+(gespeichert.Teilnahmeart), 1);
    EXPECT_EQ(gespeichert.typ, 'j');
    EXPECT_EQ(+(gespeichert.DatumVon), ToDates::DMYtoDate(12, 8, 2012));
    EXPECT_EQ(+(gespeichert.ZeitVon), 12 * 3600);
    const TContestKopfZus z = gespeicherteZus(k.Nummer);
    EXPECT_EQ(+(z.Nummer), +k.Nummer);
    EXPECT_EQ(+(z.showRSTs), 255);
    EXPECT_EQ(GlobUTCVersatz, 0);

    // The station file byte for byte, and the next opening shows it.
    EXPECT_EQ(lies(stationsDatei(k.Nummer)), "IC-9700\r\n4x 17el\r\n");
    auto f = oeffne('j', 1);
    EXPECT_EQ(f->memogroupzusatz3->Lines().Lines(), (std::vector<std::string>{"IC-9700", "4x 17el"}));
    EXPECT_FALSE(f->eteilnahmeart->Enabled());
    EXPECT_EQ(f->eteilnahmeart->ItemIndex(), 0);
}

// ---- a failed check ------------------------------------------------------------------------------

TEST_F(Konfig, FailedCheckPaintsAndFocusesItsField) {
    TContestKopf k{};
    k.Name = "Vorher";
    k.Call = "N0CALL";
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1);
    f->Show();
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    f->eDOK->SetValue("ABC");
    // No participation kind: the group and its buttons go red, the buttons take the focus.
    zvtest::messages().expect(MessageKind::Warning, false, "You have not chosen a category.");
    f->btnOKClick(TSpeicherAnlass::Beenden);
    EXPECT_EQ(f->groupteilnahmeart->Color(), kFehlerFarbe);
    EXPECT_EQ(f->eteilnahmeart->Color(), kFehlerFarbe);
    EXPECT_TRUE(f->eteilnahmeart->Focused() || f->ActiveControl() == f->eteilnahmeart);
    EXPECT_EQ(f->ModalResult(), mrNone);
    // A start date completed by the save and then refused keeps its colour.
    f->eDatumvon->SetValue("31.02.2021");
    zvtest::messages().expect(MessageKind::Warning, false, "A contest date is required.");
    f->btnOKClick(TSpeicherAnlass::Beenden);
    EXPECT_EQ(f->eDatumvon->Color(), kFehlerFarbe);
    EXPECT_TRUE(f->eDatumvon->Focused() || f->ActiveControl() == f->eDatumvon);
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), "Vorher");
    f->Hide();
}

TEST_F(Konfig, ChangedFieldLosesItsErrorColour) {
    auto f = oeffne('j', 0);
    f->eName->SetValue("");
    zvtest::messages().expect(MessageKind::Warning, false, "contest name");
    f->btnOKClick(TSpeicherAnlass::Beenden);
    ASSERT_EQ(f->eName->Color(), kFehlerFarbe);
    f->eName->SetValue("S");
    EXPECT_EQ(f->eName->Color(), clWindow);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 0);
}

TEST_F(Konfig, EscapeThenYesSavesAndClosesWithCancel) {
    TContestKopf k = sprintKopf();
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1);
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    f->eName->SetValue("Neu");
    f->Show();
    zvtest::messages().expect(MessageKind::Question, true, "Apply changes?");
    QTest::keyClick(f->eName->Widget(), Qt::Key_Escape);
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), "Neu");

    // No: closes with cancel, stores nothing.
    auto g = oeffne('j', 1);
    g->eName->SetValue("Anders");
    g->Show();
    zvtest::messages().expect(MessageKind::Question, false, "Apply changes?");
    QTest::keyClick(g->eName->Widget(), Qt::Key_Escape);
    EXPECT_EQ(g->ModalResult(), mrCancel);
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), "Neu");
}

// Esc with nothing changed since the window opened, or since the fields were last stored,
// closes without a question and stores nothing, in end mode as before the contest; a field
// changed then still asks.
TEST_F(Konfig, EscapeWithNothingChangedClosesWithoutAQuestion) {
    TContestKopf k = sprintKopf();
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    for (const bool ende : {true, false}) {
        SCOPED_TRACE(ende ? "end mode" : "before the contest");
        auto f = oeffne('j', 1, ende);
        f->Show();
        QTest::keyClick(f->eName->Widget(), Qt::Key_Escape);
        EXPECT_EQ(f->ModalResult(), mrCancel);
        EXPECT_TRUE(zvtest::messages().seen.empty());

        // Stored by the print button's save: nothing left to apply.
        auto g = oeffne('j', 1, ende);
        g->memogroupzusatz3->Lines().Assign({"IC-9700"});
        g->eName->SetValue("Gedruckt");
        g->Show();
        g->btnOKClick(TSpeicherAnlass::Druck);
        ASSERT_EQ(gespeicherterKopf(nr).Name.str(), "Gedruckt");
        QTest::keyClick(g->eName->Widget(), Qt::Key_Escape);
        EXPECT_EQ(g->ModalResult(), mrCancel);
        EXPECT_TRUE(zvtest::messages().seen.empty());

        // A change typed then asks.
        QTest::keyClicks(g->eName->Widget(), QStringLiteral("x"));
        zvtest::messages().expect(MessageKind::Question, false, "Apply changes?");
        QTest::keyClick(g->eName->Widget(), Qt::Key_Escape);
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(gespeicherterKopf(nr).Name.str(), "Gedruckt");
        zvtest::messages().clear();
    }
}

// ---- creation -------------------------------------------------------------------------------------

TEST_F(Konfig, CategoriesFillOneOrTwoColumnsAndAStoredKindLocksTheGroup) {
    {
        auto f = oeffne('1', 0);
        EXPECT_EQ(f->eteilnahmeart->Items().Count(), 9);
        EXPECT_EQ(f->eteilnahmeart->Columns(), 2);
        EXPECT_EQ(f->eteilnahmeart->ItemIndex(), -1);
        EXPECT_TRUE(f->eteilnahmeart->Enabled());
    }
    {
        TContestKopf k{};
        k.Teilnahmeart = 3;
        lege('j', k);
        auto f = oeffne('j', 1);
        EXPECT_EQ(f->eteilnahmeart->Columns(), 1);
        EXPECT_EQ(f->eteilnahmeart->ItemIndex(), 2);
        EXPECT_FALSE(f->eteilnahmeart->Enabled());
    }
}

// A new logbook's start-mode buttons name the contest's own modes from the first showing,
// before any category is chosen: the fourth one its digital mode where the contest has one.
TEST_F(Konfig, ANewLogbooksModeButtonsNameTheContestsModesFromTheFirstShowing) {
    const struct {
        char typ;
        const char* vierter;
    } faelle[] = {
        {'j', "FSK441"}, // CW, SSB and FSK441 in every category
        {'I', "DIGI"},   // SSB, CW and DIGITAL in every category
        {'h', "PR"},     // the first category's SSB alone: no digital mode to name
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        auto d = oeffne(f.typ, 0);
        EXPECT_EQ(d->eteilnahmeart->ItemIndex(), -1);
        EXPECT_EQ(d->rcw->Caption(), "CW");
        EXPECT_EQ(d->rssb->Caption(), "SSB");
        EXPECT_EQ(d->rFM->Caption(), "FM");
        EXPECT_EQ(d->rPR->Caption(), f.vierter);
    }
}

// The sprint has no FM: its button is greyed from the first showing. The team logs no
// FSK441: choosing it greys that button and CW, the sprint's first mode, is chosen in its
// place, in the model and on the screen.
TEST_F(Konfig, CategoryThatRulesOutTheChosenStartModeChoosesAnAllowedOne) {
    auto f = oeffne('j', 0);
    f->Show();
    auto knopf = [&](const char* name) { return f->Widget()->findChild<QRadioButton*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(knopf("rFM") && knopf("rPR") && knopf("rcw"));
    EXPECT_FALSE(knopf("rFM")->isEnabled());
    EXPECT_TRUE(knopf("rcw")->isChecked());
    klicke(knopf("rPR"));
    ASSERT_TRUE(knopf("rPR")->isChecked());

    QWidget* gruppe = f->Widget()->findChild<QWidget*>(QStringLiteral("eteilnahmeart"));
    ASSERT_NE(gruppe, nullptr);
    klicke(knopfMitText(gruppe, QStringLiteral("TEAM")));
    EXPECT_FALSE(knopf("rPR")->isEnabled());
    EXPECT_FALSE(knopf("rPR")->isChecked());
    EXPECT_FALSE(knopf("rFM")->isEnabled());
    EXPECT_TRUE(knopf("rcw")->isChecked());
    EXPECT_FALSE(f->rPR->Checked());
    EXPECT_TRUE(f->rcw->Checked());
    // What the dialog stores: the start in CW (no start flag).
    f->LiesFelder();
    EXPECT_TRUE(f->Ctrl().felder.cw);
    EXPECT_FALSE(f->Ctrl().felder.pr);
    if (const char* png = std::getenv("ZV_KEEP_KONFIG_MODE_PNG")) {
        f->Widget()->grab().toImage().save(QString::fromUtf8(png));
        // Where the window stands on the screen (under a window system).
        if (QTest::qWaitForWindowExposed(f->Widget(), 2000)) {
            QTest::qWait(200);
            if (QScreen* s = QGuiApplication::primaryScreen())
                s->grabWindow(0).toImage().save(QString::fromUtf8(png) + QStringLiteral(".screen.png"));
        }
    }
    f->Hide();
}

TEST_F(Konfig, HandTypedStartDateSurvivesACategoryChange) {
    TContestKopf k{};
    k.Name = "K";
    lege('K', k);
    auto f = oeffne('K', 1);
    f->eDatumvon->DoEnter();
    f->eDatumvon->SetValue("2020-01-05");
    f->eDatumvon->DoExit();
    EXPECT_EQ(+(f->dbContestKopf.getRecKopf().DatumZeitFest & 1), 1);
    f->eteilnahmeart->SetItemIndex(1);
    const std::uint8_t b = rec.Kategorien[2].BandBisZeitRef;
    ASSERT_GT(b, 0);
    EXPECT_EQ(f->eDatumvon->Text(), "2020-01-05");
    const std::string bis = rec.BandBisZeit[b].Datumbis.empty() ? rec.BandBisZeit[b].Datumvon
                                                                   : rec.BandBisZeit[b].Datumbis;
    EXPECT_EQ(f->eDatumbis->Text(),
              ToDates::DateToDateString(ToDates::DateStringToDate(bis, "yyyy-mm-dd"), "yyyy-mm-dd"));
}

TEST_F(Konfig, EndModeShowsTheNameAloneAndOffersOnlyEndHelpAndPrint) {
    TContestKopf k{};
    k.Teilnahmeart = 1;
    lege('j', k);
    auto f = oeffne('j', 1, true);
    EXPECT_EQ(f->Caption(), "\"" + rec.Druckcaption + "\"");
    EXPECT_FALSE(f->btnstart->Visible());
    EXPECT_FALSE(f->btnAbbruch->Visible());
    EXPECT_TRUE(f->btnOK->Visible());
    EXPECT_TRUE(f->btnOK->Default());
    EXPECT_TRUE(f->btnHilfe->Visible());
    EXPECT_TRUE(f->btnDruck->Visible());
    auto g = oeffne('j', 1);
    EXPECT_EQ(g->Caption(), "\"" + rec.Druckcaption + "\"  Contest configuration");
}

} // namespace
