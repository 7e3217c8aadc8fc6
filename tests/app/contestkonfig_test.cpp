// The configuration dialog driven offscreen over temporary contest tables: a sprint
// logbook created through the catalogue and started, the checks of the save, what the
// save writes, the creation's fill from header, station data and contest record, and the
// participation-kind reaction.
#include "konfig_fixture.h"

#include "base/dates.h"
#include "kit/button.h"
#include "support/foreign_lock.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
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
    // Choosing the team stores the header without checks, but the empty station memo
    // still warns; so does the first category, which is chosen next.
    zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
    zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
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

        klicke(knopfMitText(gruppe, QStringLiteral("TEAM")));
        EXPECT_FALSE(pr->isEnabled());
        klicke(knopfMitText(gruppe, QStringLiteral("QRP")));
        EXPECT_TRUE(pr->isEnabled());
        EXPECT_EQ(pr->text(), QStringLiteral("FSK441"));

        auto* name = w->findChild<QWidget*>(QStringLiteral("eName"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("sprint"));
        auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("memogroupzusatz3"));
        auto* memoText = w->findChild<QTextEdit*>(QStringLiteral("memogroupzusatz3"));
        if (memo) memo->setPlainText(QStringLiteral("IC-9700\n4x 17el"));
        else if (memoText) memoText->setPlainText(QStringLiteral("IC-9700\n4x 17el"));
        else ADD_FAILURE() << "no station memo";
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

// ---- the checks of the save -------------------------------------------------------------------

struct Pruefung {
    const char* name;
    char typ;
    std::function<void(TEingContestStd&)> aendere;
    std::function<TWinControl*(TEingContestStd&)> feld; // the control painted red
    const char* meldung;                                  // part of the English message
};

const Pruefung kPruefungen[] = {
    {"NameEmpty", 'j', [](TEingContestStd& f) { f.eName->SetValue(""); }, [](TEingContestStd& f) { return f.eName; },
     "Entering a contest name is required."},
    {"PostcodeEmpty", 'j', [](TEingContestStd& f) { f.ePLZ->SetValue(""); },
     [](TEingContestStd& f) { return f.ePLZ; }, "ZIP and city necessary."},
    {"LocatorRequiredForTheSprint", 'j', [](TEingContestStd& f) { f.eLoc->SetValue(""); },
     [](TEingContestStd& f) { return f.eLoc; }, "Specification of the location locator is necessary."},
    {"EMailRequiredWithCabrillo", 'A', [](TEingContestStd& f) { f.eEMail->SetValue(""); },
     [](TEingContestStd& f) { return f.eEMail; }, "Specification of the email address is required."},
    {"NeitherCallNorListenerNumber", 'j',
     [](TEingContestStd& f) {
         f.eCall_->SetValue("");
         f.eSWL->SetValue("");
     },
     [](TEingContestStd& f) { return f.eCall_; }, "Entering the callsign is necessary."},
    {"StartDateThatDoesNotExist", 'j', [](TEingContestStd& f) { f.eDatumvon->SetValue("31.02.2021"); },
     [](TEingContestStd& f) { return f.eDatumvon; }, "Entering a contest date is required."},
    {"EndDateWithLetters", 'j', [](TEingContestStd& f) { f.eDatumbis->SetValue("2012-O8-13"); },
     [](TEingContestStd& f) { return f.eDatumbis; }, "Entering a contest date is required."},
    {"ComputerTimeNotChosen", 'j',
     [](TEingContestStd& f) {
         f.rZeitUTC->SetChecked(false);
         f.rZeitOrt->SetChecked(false);
     },
     [](TEingContestStd& f) { return f.grouputc; }, "It has not been determined whether the computer is running"},
    {"NoParticipationKind", 'j', [](TEingContestStd& f) { f.eteilnahmeart->SetItemIndex(-1); },
     [](TEingContestStd& f) { return f.groupteilnahmeart; }, "You have not specified a participation type."},
};

struct SpeicherPruefung : Konfig, testing::WithParamInterface<Pruefung> {};

TEST_P(SpeicherPruefung, MarksTheFieldAndStoresNothing) {
    const Pruefung& p = GetParam();
    // The sprint's first category stores the new header at once (no checks): start from
    // a stored header so that the checks decide alone what is written.
    TContestKopf k{};
    k.Name = "Vorher";
    k.Call = "N0CALL";
    k.Teilnahmeart = 0;
    const std::int32_t nr = lege(p.typ, k);
    auto f = oeffne(p.typ, 1);
    f->Show();
    f->eName->SetValue("Sprint");
    f->eDOK->SetValue("ABC");
    f->rZeitUTC->SetChecked(true);
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    if (f->eteilnahmeart->ItemIndex() < 0) f->eteilnahmeart->SetItemIndex(0);
    const std::string vorher = gespeicherterKopf(nr).Name.str();
    p.aendere(*f);
    zvtest::messages().expect(MessageKind::Warning, false, p.meldung);
    f->btnOKClick(TSpeicherAnlass::Beenden);
    TWinControl* feld = p.feld(*f);
    EXPECT_EQ(feld->Color(), kFehlerFarbe);
    TWinControl* fokus = feld == f->groupteilnahmeart ? f->eteilnahmeart : feld;
    EXPECT_TRUE(fokus->Focused() || f->ActiveControl() == fokus);
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(gespeicherterKopf(nr).Name.str(), vorher);
    f->Hide();
}

INSTANTIATE_TEST_SUITE_P(Felder, SpeicherPruefung, testing::ValuesIn(kPruefungen),
                         [](const testing::TestParamInfo<Pruefung>& i) { return std::string(i.param.name); });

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

TEST_F(Konfig, EMailIsOptionalWithoutCabrillo) {
    auto f = oeffne('j', 0);
    gueltig(*f);
    f->eEMail->SetValue("");
    f->btnstartClick();
    EXPECT_EQ(f->ModalResult(), mrOk);
}

TEST_F(Konfig, SaveWithoutSenderSkipsTheChecksButWarnsPerKind) {
    // An empty name and no computer time would stop a button; the reaction stores.
    auto f = oeffne('j', 0);
    f->eName->SetValue("");
    zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
    f->eteilnahmeart->SetItemIndex(2);
    EXPECT_EQ(f->Ctrl().wie, 1);
    ASSERT_EQ(zeilen(enumContest::eContestKopf), 1);
    const TContestKopf k = f->dbContestKopf.getRecKopf();
    EXPECT_EQ(+(gespeicherterKopf(k.Nummer).Teilnahmeart), 3);
    EXPECT_EQ(gespeicherterKopf(k.Nummer).Name.str(), "");
    // An empty memo writes no station file.
    EXPECT_FALSE(std::filesystem::exists(stationsDatei(k.Nummer)));
    // The team logs no FSK441: the PR button goes and is no longer chosen.
    EXPECT_FALSE(f->rPR->Enabled());
    EXPECT_FALSE(f->rPR->Checked());
}

TEST_F(Konfig, SprintStationMemoStopsEveryButton) {
    auto f = oeffne('j', 0);
    gueltig(*f); // the first category stored the header without checks
    f->memogroupzusatz3->Lines().Clear();
    f->eName->SetValue("Anders");
    for (TSpeicherAnlass a : {TSpeicherAnlass::Beenden, TSpeicherAnlass::Start}) {
        zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
        f->btnOKClick(a);
        EXPECT_EQ(f->ModalResult(), mrNone);
    }
    EXPECT_EQ(gespeicherterKopf(f->dbContestKopf.getRecKopf().Nummer).Name.str(), "Sprint");
}

TEST_F(Konfig, KitStationMemoWarnsAndKeepsTheKitChoice) {
    TContestKopf k{};
    k.Name = "QRP";
    k.Call = "N0CALL";
    k.Teilnahmeart = 1;
    k.DatumVon = k.DatumBis = ToDates::DMYtoDate(1, 3, 2021);
    const std::int32_t nr = lege('b', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('b', 1);
    ASSERT_TRUE(f->checkboxgroupzusatz3_2->Visible());
    f->checkboxgroupzusatz3_2->SetChecked(true);
    zvtest::messages().expect(MessageKind::Warning, false, "details about the station");
    f->btnOKClick(TSpeicherAnlass::Beenden);
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(+(f->dbContestKopf.getRecKopf().ODX), 3);
    EXPECT_EQ(+(gespeicherterKopf(nr).ODX), 0);
}

TEST_F(Konfig, StationFileThatCannotBeWrittenIsNamedWithItsReason) {
    TContestKopf k{};
    k.Name = "Sprint";
    k.Call = "N0CALL";
    k.Teilnahmeart = 1;
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1);
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    // A folder where the file belongs.
    std::filesystem::create_directory(stationsDatei(nr));
    zvtest::messages().expect(MessageKind::Error, false, "rezarivo     " + std::to_string(nr) + ".STN (");
    f->btnOKClick(TSpeicherAnlass::Beenden);
    // The header is stored all the same.
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_TRUE(std::filesystem::is_directory(stationsDatei(nr)));
}

TEST_F(Konfig, SaveWritesPostcodeTownAndStationDataButNotTheHeaderLocator) {
    TContestKopf k{};
    k.Name = "Sprint";
    k.Call = "N0CALL";
    k.MLOC = "JO62QM";
    k.Teilnahmeart = 1;
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1);
    EXPECT_EQ(f->ePLZ->Text(), "12345");
    EXPECT_EQ(f->eOrt->Text(), "Musterstadt");
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    f->eLoc->SetValue("JN58TD");
    f->ePLZ->SetValue("12345 7");
    f->eOrt->SetValue("Musterstadt");
    f->eName->SetValue("meteor scatter sprint 2012 august"); // 33 characters
    f->btnOKClick(TSpeicherAnlass::Beenden);
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_EQ(Setups().getEigDaten()->VOrt.str(), "12345 7 Musterstadt");
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JN58TD");
    const TContestKopf g = gespeicherterKopf(nr);
    EXPECT_EQ(g.PLZ.str(), "12345");
    EXPECT_EQ(g.Name.str(), "Meteor scatter sprint 201");
    EXPECT_EQ(g.MLOC.str(), "JO62QM");
    EXPECT_EQ(+(g.Teilnahmeart), 1); // the locked group writes the stored kind again
    // The next opening shows the header's locator again.
    auto g2 = oeffne('j', 1);
    EXPECT_EQ(g2->eLoc->Text(), "JO62QM");
    EXPECT_EQ(g2->ePLZ->Text(), "12345");
    EXPECT_EQ(g2->eOrt->Text(), "7 Musterstadt");
}

TEST_F(Konfig, EscapeThenYesSavesAndClosesWithCancel) {
    TContestKopf k{};
    k.Name = "Sprint";
    k.Call = "N0CALL";
    k.Teilnahmeart = 1;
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

TEST_F(Konfig, LockedDatabaseKeepsTheDialogAndStoresNeitherRow) {
    auto f = oeffne('j', 0);
    f->eName->SetValue("Sprint");
    f->rZeitUTC->SetChecked(true);
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    // Another program holds the contest database: one message, which says so.
    {
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
        const std::size_t vorher = zvtest::messages().seen.size();
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
        f->eteilnahmeart->SetItemIndex(0);
        EXPECT_EQ(zvtest::messages().seen.size(), vorher + 1);
    }
    EXPECT_EQ(f->Ctrl().wie, 0);
    EXPECT_EQ(f->eName->Text(), "Sprint");
    EXPECT_EQ(+(f->dbContestKopf.getRecKopf().Nummer), 0);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 0);
    EXPECT_EQ(zeilen(enumContest::eContestKopfZus), 0);
    // No station file for a header without its number.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()) ||
                !std::filesystem::exists(dir.path() / "rezarivo     0.STN"));
    // Once the database is free the same dialog stores one header with its tallies.
    f->btnstartClick();
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 1);
    EXPECT_EQ(zeilen(enumContest::eContestKopfZus), 1);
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

TEST_F(Konfig, SingleCategoryIsChosenForANewHeaderWithoutAStore) {
    auto f = oeffne('y', 0);
    EXPECT_EQ(f->eteilnahmeart->ItemIndex(), 0);
    EXPECT_EQ(f->Ctrl().wie, 0);
    EXPECT_EQ(zeilen(enumContest::eContestKopf), 0);
}

TEST_F(Konfig, StoredCategoryBeyondTheListSelectsNothing) {
    TContestKopf k{};
    k.Teilnahmeart = 40;
    lege('j', k);
    auto f = oeffne('j', 1);
    EXPECT_EQ(f->eteilnahmeart->ItemIndex(), -1);
    EXPECT_FALSE(f->eteilnahmeart->Enabled());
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

TEST_F(Konfig, MidnightStartSurvivesOpenAndSave) {
    TContestKopf k{};
    k.Name = "Sprint";
    k.Call = "N0CALL";
    k.Teilnahmeart = 1;
    k.DatumVon = ToDates::DMYtoDate(12, 8, 2012);
    k.DatumBis = k.DatumVon;
    k.ZeitVon = 0;
    k.ZeitBis = 23 * 3600;
    const std::int32_t nr = lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1);
    EXPECT_EQ(f->eZeitvon->Text(), "00:00");
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    f->btnOKClick(TSpeicherAnlass::Beenden);
    EXPECT_EQ(+(gespeicherterKopf(nr).ZeitVon), 0);
    EXPECT_EQ(+(gespeicherterKopf(nr).ZeitBis), 23 * 3600);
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

TEST(StartModi, FollowTheContestsModes) {
    struct Fall {
        std::vector<std::string> modi;
        bool cw, ssb, fm, pr;
        std::string caption;
    };
    const Fall faelle[] = {
        {{"CW", "RTTY"}, true, false, false, true, "RTTY"},
        {{"CW", "SSB", "FSK441"}, true, true, false, true, "FSK441"},
        {{"SSB", "FM", "PR"}, false, true, true, true, ""},
        {{"RTTY", "DIGITAL"}, false, false, false, true, "DIGI"},
        {{}, false, false, false, false, ""},
    };
    for (const Fall& f : faelle) {
        TArray1<std::string, 100> a;
        for (std::size_t i = 0; i < f.modi.size(); ++i) a[i + 1] = f.modi[i];
        const TStartModi m = StartModi(a);
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(m.cw, f.cw);
        EXPECT_EQ(m.ssb, f.ssb);
        EXPECT_EQ(m.fm, f.fm);
        EXPECT_EQ(m.pr, f.pr);
        EXPECT_EQ(m.prCaption, f.caption);
    }
}

} // namespace
