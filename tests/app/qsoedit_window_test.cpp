// The QSO edit dialog's window driven offscreen on a real contest log: Esc on an untouched
// QSO leaves its row as it was, Enter walks the tab order, choosing CW completes the
// reports, the frequency field moves the band choice, the DXCC button fills the entity
// field, and an unreadable date keeps the dialog open until it is mended.
#include "app/contesteingabestd2.h"
#include "app/contesteingabestd2form.h"
#include "logentry_fixture.h"

#include "reference/bands.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>

using apptest::k15Jun2024;
using apptest::LogFenster;

using zvtest::whenModal;

namespace {

struct QsoFenster : LogFenster {
    TContestEingabeStd2Ctrl dialog;
    std::int32_t nr = 0;

    void SetUp() override {
        LogFenster::SetUp();
        oeffne('j');
        // The sprint's 2 m and a second band to move to.
        ctrl->ContestRec.BandArray[2] = 'l';
        TContLog q{};
        q.CALL = "DL1ABC";
        q.Datum = k15Jun2024;
        q.Zeit = 10 * 3600 + 5 * 60 + 17;
        q.Mode = "SSB";
        q.Bandcode = 'k';
        q.freq = 144.3f;
        q.wagNummer = 1;
        q.DXCC = "DL";
        q.Land = "Hans;Berlin";
        TContestFkt::SetRSTs("59 JN58TD", q);
        TContestFkt::SetRSTr("59 JO62QM", q);
        speichereDirekt(q);
        nr = qsos().back().Nummer;
        ASSERT_TRUE(ctrl->dbContestQSO->FindByRef(nr));
        dialog.Init(nullptr, ctrl->ContestRec, *ctrl->dbContestQSO, *kopf, true, false, false, ctrl->contlogalle,
                    ctrl->BerechnePunkte);
    }
    void TearDown() override {
        SetzeHolePrefix({});
        LogFenster::TearDown();
    }
    std::unique_ptr<TContestEingabeStd2Form> zeige(TContestEingabeStd2CtrlRec& R) {
        auto form = zv::vcl::CreateForm<TContestEingabeStd2Form>(nullptr, dialog);
        dialog.DatenInRec(R);
        form->DatenInForm(R);
        form->Show();
        return form;
    }
    static std::string text(const TzvEdit* e) { return e->Text(); }
    // A list entry chosen as the user does (the box's own change signal).
    static void waehle(zv::vcl::TComboBox* c, const std::string& s) {
        static_cast<QComboBox*>(c->Widget())->setCurrentIndex(c->Items().IndexOf(s));
    }
    static void tippe(TzvEdit* e, const char* s) {
        e->SetText("");
        QTest::keyClicks(e->Widget(), QString::fromLatin1(s));
    }
};

TEST_F(QsoFenster, EscOnAnUntouchedQsoLeavesItsRow) {
    const TContLog vorher = qsos().back();
    whenModal([](QWidget* w) {
        QTest::keyClick(w->findChild<QWidget*>(QStringLiteral("eCall")), Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Execute());
    const TContLog nachher = qsos().back();
    EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
    EXPECT_FALSE(dialog.dosetze);
}

TEST_F(QsoFenster, ShowsTheQsoAndWalksTheTabOrderWithEnter) {
    TContestEingabeStd2CtrlRec R;
    auto form = zeige(R);
    EXPECT_EQ(form->Caption(), "Edit QSO");
    EXPECT_EQ(text(form->eCall), "DL1ABC");
    EXPECT_EQ(text(form->eRSTs1), "59 ");
    EXPECT_EQ(text(form->eRSTs2), "JN58TD");
    EXPECT_EQ(text(form->eRSTr2), "JO62QM");
    EXPECT_EQ(text(form->eDatum), "2024-06-15");
    EXPECT_EQ(text(form->ezeit), "10:05");
    EXPECT_EQ(text(form->eName), "Hans");
    EXPECT_EQ(text(form->eQTH), "Berlin");
    EXPECT_EQ(form->combomode->Text(), "SSB");
    EXPECT_EQ(form->comboband->Text(), "2 m");
    EXPECT_FALSE(form->eCall2->Visible()); // no listener log
    EXPECT_TRUE(form->eRSTr2->Enabled());
    EXPECT_FALSE(form->eRSTr3->Enabled());
    EXPECT_TRUE(form->btnHoleDXCC->Visible());

    // Enter from the call skips the hidden second call; from the last enabled field of
    // the bottom row it skips the disabled ones.
    form->eCall->SetFocus();
    QTest::keyClick(form->eCall->Widget(), Qt::Key_Return);
    EXPECT_TRUE(form->eRSTs1->Focused());
    form->eRSTr2->SetFocus();
    QTest::keyClick(form->eRSTr2->Widget(), Qt::Key_Return);
    EXPECT_TRUE(form->eDatum->Focused());

    if (const char* png = std::getenv("ZV_KEEP_QSOEDIT_PNG")) form->Widget()->grab().save(QString::fromUtf8(png));
}

TEST_F(QsoFenster, ModeBandFrequencyAndEntityAids) {
    TContestEingabeStd2CtrlRec R;
    auto form = zeige(R);
    // CW completes the reports of both rows, SSB takes the 9 back.
    waehle(form->combomode, "CW");
    EXPECT_EQ(text(form->eRSTs1), "599");
    EXPECT_EQ(text(form->eRSTr1), "599");
    waehle(form->combomode, "SSB");
    EXPECT_EQ(text(form->eRSTs1), "59 ");

    // A frequency on another band moves the band choice; one on no band takes the
    // chosen band's default.
    tippe(form->eFreq, "432,2");
    form->eFreqExit();
    EXPECT_EQ(form->comboband->Text(), "70 cm");
    tippe(form->eFreq, "150");
    form->eFreqExit();
    EXPECT_EQ(form->comboband->Text(), "70 cm");
    float f = 0;
    form->eFreq->GetValueX(f);
    EXPECT_EQ(Baender().Freq2Code(f), 'l');

    // The DXCC button puts the picked entity into the entity field.
    SetzeHolePrefix([](zv::vcl::TComponent*, std::string& prefix, std::string& dxcc) {
        prefix = "TM";
        dxcc = "F";
        return true;
    });
    form->btnHoleDXCC->Click();
    EXPECT_EQ(text(form->eMulti), "F");

    // A new call shows its own entity; the mode and band chosen stay.
    tippe(form->eCall, "UA9ABC");
    EXPECT_EQ(text(form->eMulti), "RA-AS");
    EXPECT_EQ(form->combomode->Text(), "SSB");
    EXPECT_EQ(form->comboband->Text(), "70 cm");

    form->DatenAusForm(R);
    ASSERT_TRUE(dialog.DatenAusRec(R));
    const TContLog q = qsos().back();
    EXPECT_EQ(q.CALL.str(), "UA9ABC");
    EXPECT_EQ(q.Bandcode, 'l');
    EXPECT_EQ(q.DXCC.str(), "RA-AS");
    EXPECT_TRUE(dialog.dosetze);
}

TEST_F(QsoFenster, UnreadableDateKeepsTheDialogOpen) {
    zvtest::messages().expect(zv::seams::MessageKind::Warning, false, "Not a date: 2024-13-45");
    int versuche = 0;
    QWidget* dialogFenster = nullptr;
    std::function<void(QWidget*)> arbeite = [&](QWidget* w) {
        auto* datum = w->findChild<QWidget*>(QStringLiteral("eDatum"));
        ASSERT_NE(datum, nullptr);
        if (versuche++ == 0) {
            dialogFenster = w;
            QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(datum, QStringLiteral("2024-13-45"));
            QTest::keyClick(datum, Qt::Key_Escape);
            // Still open: mend the date and close again.
            whenModal(arbeite);
            return;
        }
        EXPECT_EQ(w, dialogFenster);
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QStringLiteral("2024-06-16"));
        QTest::keyClick(datum, Qt::Key_Escape);
    };
    whenModal(arbeite);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(versuche, 2);
    EXPECT_EQ(static_cast<int>(qsos().back().Datum), k15Jun2024 + 1);
}

// A time typed in part is completed and stored as completed; one that stays none keeps the
// dialog open with a word naming it as typed, the cursor on it, until it is mended. The
// seconds of a time typed with them are kept.
TEST_F(QsoFenster, ATimeTypedInPartIsStoredAsCompletedAndOneThatIsNoneIsTold) {
    struct Fall {
        const char* falsch; // nullptr: none
        const char* getippt;
        std::int32_t gespeichert;
    };
    for (const Fall f : {Fall{nullptr, "2130", 21 * 3600 + 30 * 60}, Fall{nullptr, "930", 9 * 3600 + 30 * 60},
                         Fall{nullptr, "9,30", 9 * 3600 + 30 * 60}, Fall{nullptr, "21:30:15", 21 * 3600 + 30 * 60 + 15},
                         Fall{"21:60", "2131", 21 * 3600 + 31 * 60}, Fall{"25:75", "0001", 60},
                         Fall{"2575", "2130", 21 * 3600 + 30 * 60}, Fall{"2160", "0005", 5 * 60}}) {
        SCOPED_TRACE(f.getippt);
        if (f.falsch) zvtest::messages().expect(zv::seams::MessageKind::Warning, false, std::string("Not a time: ") + f.falsch);
        ASSERT_TRUE(ctrl->dbContestQSO->FindByRef(nr));
        dialog.Init(nullptr, ctrl->ContestRec, *ctrl->dbContestQSO, *kopf, true, false, false, ctrl->contlogalle,
                    ctrl->BerechnePunkte);
        bool offen = false;
        std::function<void(QWidget*)> arbeite = [&](QWidget* w) {
            auto* zeit = w->findChild<QWidget*>(QStringLiteral("ezeit"));
            ASSERT_NE(zeit, nullptr);
            if (f.falsch && !offen) {
                offen = true;
                QTest::keyClick(zeit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(zeit, QString::fromLatin1(f.falsch));
                QTest::keyClick(zeit, Qt::Key_Escape);
                whenModal(arbeite);
                return;
            }
            if (f.falsch) {
                // Still open, the cursor on the whole text.
                EXPECT_TRUE(zeit->hasFocus() || zeit->isAncestorOf(QApplication::focusWidget()));
                auto* zeile = zeit->findChild<QLineEdit*>();
                if (!zeile) zeile = qobject_cast<QLineEdit*>(zeit);
                ASSERT_NE(zeile, nullptr);
                EXPECT_EQ(zeile->selectedText().toStdString(), f.falsch);
            }
            QTest::keyClick(zeit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(zeit, QString::fromLatin1(f.getippt));
            QTest::keyClick(zeit, Qt::Key_Escape);
        };
        whenModal(arbeite);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(static_cast<int>(qsos().back().Zeit), f.gespeichert);
        EXPECT_EQ(static_cast<int>(qsos().back().Datum), k15Jun2024);
    }
}

// A date or a time field left shows what it will store, written whole as the log window
// shows it; a text that is none stays as typed, and so does the untouched text (a stored
// time keeps its seconds).
TEST_F(QsoFenster, ATimeOrDateLeftShowsCompletedAndOneThatIsNoneAsTyped) {
    struct Fall {
        const char* feld;
        const char* getippt;
        const char* gezeigt;
    };
    for (const Fall f : {Fall{"ezeit", "2130", "21:30:00"}, Fall{"ezeit", "930", "09:30:00"},
                         Fall{"ezeit", "9,45", "09:45:00"}, Fall{"ezeit", "21:30:15", "21:30:15"},
                         Fall{"ezeit", "2575", "2575"}, Fall{"ezeit", "10:05", "10:05"},
                         Fall{"eDatum", "16", "2024-06-16"}, Fall{"eDatum", "14.06.2024", "2024-06-14"},
                         Fall{"eDatum", "39", "39"}, Fall{"eDatum", "31.02.", "31.02."}}) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.getippt);
        TContestEingabeStd2CtrlRec R;
        auto form = zeige(R);
        QApplication::setActiveWindow(form->Widget());
        TzvEdit* e = std::string(f.feld) == "ezeit" ? form->ezeit : form->eDatum;
        e->SetFocus();
        tippe(e, f.getippt);
        QTest::keyClick(e->Widget(), Qt::Key_Tab);
        EXPECT_FALSE(e->Focused());
        EXPECT_EQ(text(e), f.gezeigt);
        if (const char* png = std::getenv("ZV_KEEP_QSOEDIT_TIME_PNG"); png && std::string(f.getippt) == "2130")
            form->Widget()->grab().save(QString::fromUtf8(png));
    }
    EXPECT_TRUE(zvtest::messages().seen.empty());
    // Left untouched, then closed: the stored seconds stay.
    TContestEingabeStd2CtrlRec R;
    auto form = zeige(R);
    QApplication::setActiveWindow(form->Widget());
    form->ezeit->SetFocus();
    QTest::keyClick(form->ezeit->Widget(), Qt::Key_Tab);
    form->DatenAusForm(R);
    ASSERT_TRUE(dialog.DatenAusRec(R));
    EXPECT_EQ(static_cast<int>(qsos().back().Zeit), 10 * 3600 + 5 * 60 + 17);
}

// The frequency shows with a decimal point, whatever the language flag, and reads back what
// it shows: typed with a point or a comma it stores the same value, and shown and passed
// through it leaves the stored value as it was.
TEST_F(QsoFenster, TheFrequencyShowsWithAPointAndReadsBackWhatItShows) {
    struct Fall {
        float gespeichert;
        const char* getippt; // nullptr: only passed through
        const char* gezeigt;
        float danach;
    };
    struct Zurueck {
        const std::uint8_t deutsch = GlobDeutsch;
        ~Zurueck() { GlobDeutsch = deutsch; }
    } zurueck;
    for (const std::uint8_t flagge : {std::uint8_t{1}, std::uint8_t{0}})
        for (const Fall f : {Fall{144.3f, nullptr, "144.3000", 144.3f}, Fall{144.30012f, nullptr, "144.3001", 144.30012f},
                             Fall{144.3f, "432,2", "432.2000", 432.2f}, Fall{144.3f, "432.2", "432.2000", 432.2f},
                             Fall{144.3f, "144,0", "144.0000", 144.0f}}) {
            SCOPED_TRACE(std::to_string(flagge) + " " + (f.getippt ? f.getippt : f.gezeigt));
            GlobDeutsch = flagge;
            ASSERT_TRUE(ctrl->dbContestQSO->FindByRef(nr));
            TContLog q = ctrl->dbContestQSO->getRecQSO();
            q.freq = f.gespeichert;
            q.Bandcode = 'k';
            ctrl->dbContestQSO->setRec(q);
            ASSERT_TRUE(ctrl->dbContestQSO->Change());
            TContestEingabeStd2CtrlRec R;
            auto form = zeige(R);
            if (!f.getippt) EXPECT_EQ(text(form->eFreq), f.gezeigt);
            form->eFreq->SetFocus();
            if (f.getippt) tippe(form->eFreq, f.getippt);
            form->eFreqExit();
            EXPECT_EQ(text(form->eFreq), f.gezeigt);
            form->DatenAusForm(R);
            ASSERT_TRUE(dialog.DatenAusRec(R));
            EXPECT_EQ(static_cast<float>(qsos().back().freq), f.danach);
        }
}

} // namespace
