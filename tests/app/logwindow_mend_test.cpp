// What the operator typed is what the log window stores: a received part whose text its
// kind refuses stops every save (the save buttons, Enter in any field) with one word that
// names the text, and the cursor goes back to the text to be mended, also behind the
// program's real message window; no locator an earlier key filled in is ever stored. A
// time or a date typed in part is completed and stored as completed; one that is no time
// or date is refused in the same way. And Tab walks the entry's fields and the save
// button, which shows that it has the focus.
#include "logwindow_entry_fixture.h"
#include "kit/qt_message_dialogs.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace apptest;
using namespace zv::vcl;
using zv::seams::MessageKind;
using zv::seams::MessageRequest;

namespace {

// The program's own message windows in place of the scripted ones: each message is a real
// modal window that takes the focus while it shows and is closed with Enter, as the
// operator closes it. What was asked is kept.
class EchteMeldungen : public zv::seams::MessageDialogs {
public:
    EchteMeldungen() { zv::seams::install(this); }
    ~EchteMeldungen() override { zv::seams::install(&zvtest::messages()); }
    bool show(const MessageRequest& r) override {
        seen.push_back(r);
        zvtest::whenModal([this](QWidget* fenster) {
            fokusDabei.push_back(QApplication::focusWidget());
            if (const char* png = std::getenv("ZV_KEEP_MESSAGE_PNG")) fenster->grab().save(QString::fromUtf8(png));
            zvtest::pressKey(fenster, Qt::Key_Return);
        });
        return zv::kit::QtMessageDialogs().show(r);
    }
    std::vector<MessageRequest> seen;
    // The widget with the input focus while each window showed.
    std::vector<QWidget*> fokusDabei;
};

// How a QSO is to be stored.
enum class Weg { Knopf, EnterKnopf, EnterZeit, EnterDatum, EnterLocator };

const char* name(Weg w) {
    switch (w) {
    case Weg::Knopf: return "the save button";
    case Weg::EnterKnopf: return "Enter on the save button";
    case Weg::EnterZeit: return "Enter in the time";
    case Weg::EnterDatum: return "Enter in the date";
    case Weg::EnterLocator: return "Enter in the locator";
    }
    return "";
}

struct Mende : LogFensterEingabe {
    // The window of kind typ with the time and date typed; the call typed and left with
    // Enter, time and date filled in.
    void oeffneMitZeit(char typ) {
        fenster(typ, [typ](TContestKopf& k) {
            if (typ == 'j') ohneRapporte(k);
            k.ZeitAuto = 0;
            k.DatumAuto = 0;
        });
        ASSERT_TRUE(w->eRSTr2->Visible());
        ASSERT_TRUE(w->ezeit->Visible());
        ASSERT_TRUE(w->eDatum->Visible());
        w->eCall->SetFocus();
        tippe("DL1ABC");
        w->ctrl->SetzeText(TFeld::ezeit, "12:00:00");
        w->ctrl->SetzeText(TFeld::eDatum, "2024-06-15");
        w->ZeigeModell();
    }
    // The keys of text typed into the locator field, one by one.
    void tippeLocator(const std::string& text) {
        w->eRSTr2->SetFocus();
        QTest::keyClicks(w->eRSTr2->Widget(), QString::fromLatin1(text.c_str()));
        ASSERT_EQ(zeigt(TFeld::eRSTr2), text);
    }
    // Stores by way weg (the focus where that way starts).
    void speichere(Weg weg) {
        switch (weg) {
        case Weg::Knopf: QTest::mouseClick(w->btnSpeicherna->Widget(), Qt::LeftButton); break;
        case Weg::EnterKnopf:
            w->btnSpeicherna->SetFocus();
            QTest::keyClick(w->btnSpeicherna->Widget(), Qt::Key_Return);
            break;
        case Weg::EnterZeit:
            w->ezeit->SetFocus();
            QTest::keyClick(w->ezeit->Widget(), Qt::Key_Return);
            break;
        case Weg::EnterDatum:
            w->eDatum->SetFocus();
            QTest::keyClick(w->eDatum->Widget(), Qt::Key_Return);
            break;
        case Weg::EnterLocator:
            w->eRSTr2->SetFocus();
            QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Return);
            break;
        }
    }
    QLineEdit* zeile(TzvEdit* e) const {
        if (auto* l = qobject_cast<QLineEdit*>(e->Widget())) return l;
        return e->Widget()->findChild<QLineEdit*>();
    }
    // The cursor on the whole of text in the locator field, as the desktop has it.
    void cursorAufLocator(const std::string& text) {
        // What the desktop still has to deliver after a window closed (its activation).
        QTest::qWait(30);
        QLineEdit* l = zeile(w->eRSTr2);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), l)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(l->selectedText().toStdString(), text);
        EXPECT_EQ(zeigt(TFeld::eRSTr2), text);
    }
    // Nothing of the QSO stored or counted.
    void nichtsGezaehlt() {
        EXPECT_TRUE(gespeichert().empty());
        EXPECT_EQ(w->ctrl->wagQSO, 0);
        EXPECT_EQ(w->ctrl->wagPunkte, 0);
        EXPECT_EQ(w->ctrl->wagMulti, 0);
        EXPECT_EQ(w->lNummer->Caption(), "1");
    }
};

} // namespace

// A locator the kind refuses, typed key by key and left with Tab (told there once, the
// cursor back on it; left again unchanged it is not told twice), stops every save: the
// save button by mouse and by Enter, and Enter in each later field, in the sprint scored
// by distance and in a kind with locator multipliers. Each save tells it once by name,
// stores and counts nothing, and puts the cursor back on the text. Mended, the same way
// stores the QSO with the locator as typed, never the "JO62" an earlier key filled in.
TEST_F(Mende, ARefusedLocatorLeftWithTabIsStoredByNoPathUntilItIsMended) {
    for (const char typ : {'j', 'N'})
        for (const char* falsch : {"XX99", "JO62ZZ"})
            for (const Weg weg : {Weg::Knopf, Weg::EnterKnopf, Weg::EnterZeit, Weg::EnterDatum, Weg::EnterLocator}) {
                SCOPED_TRACE(std::string("kind ") + typ + ", " + falsch + ", " + name(weg));
                zvtest::messages().clear();
                ASSERT_NO_FATAL_FAILURE(oeffneMitZeit(typ));
                ASSERT_NO_FATAL_FAILURE(tippeLocator(falsch));
                EXPECT_TRUE(zvtest::messages().seen.empty());
                // No locator in the QSO being typed: not the refused text, not its start.
                EXPECT_EQ(w->ctrl->dbContestQSO->getRecQSO().LOC.str(), "");

                const std::string warnung = std::string("Not a locator: ") + falsch;
                zvtest::messages().expect(MessageKind::Warning, false, warnung);
                QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Tab);
                ASSERT_EQ(zvtest::messages().seen.size(), 1u);
                cursorAufLocator(falsch);
                QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Tab);
                EXPECT_EQ(zvtest::messages().seen.size(), 1u);
                EXPECT_EQ(fokus(), w->ezeit);

                zvtest::messages().expect(MessageKind::Warning, false, warnung);
                speichere(weg);
                ASSERT_EQ(zvtest::messages().seen.size(), 2u);
                EXPECT_EQ(zvtest::messages().seen[1].text, warnung);
                nichtsGezaehlt();
                cursorAufLocator(falsch);

                // Mended over the selected text; the same way stores it (Enter in the
                // locator goes on to the time, whose Enter stores).
                QTest::keyClicks(w->eRSTr2->Widget(), QStringLiteral("JO62QM"));
                ASSERT_EQ(zeigt(TFeld::eRSTr2), "JO62QM");
                speichere(weg == Weg::EnterLocator ? Weg::EnterZeit : weg);
                EXPECT_EQ(zvtest::messages().seen.size(), 2u);
                const std::vector<TContLog> q = gespeichert();
                ASSERT_EQ(q.size(), 1u);
                EXPECT_EQ(q[0].LOC.str(), "JO62QM");
                EXPECT_EQ(static_cast<int>(q[0].km), TContLogAlle::GetContEntf("JO62QM"));
                EXPECT_NE(TContestFkt::GetRSTr(q[0]).find("JO62QM"), std::string::npos);
                EXPECT_GT(static_cast<int>(q[0].Pkt), 0);
                EXPECT_EQ(w->ctrl->wagQSO, 1);
                EXPECT_EQ(fokus(), w->eCall);
            }
}

// A locator typed and then shortened or emptied leaves no locator behind: the QSO holds
// what the field shows when it is stored.
TEST_F(Mende, ALocatorShortenedAfterTypingLeavesNoEarlierLocatorBehind) {
    struct Fall {
        const char* getippt;
        int zurueck;
        const char* gespeichert;
    };
    for (const Fall f : {Fall{"JO62QM", 3, ""}, Fall{"JO62QM", 6, ""}, Fall{"JO62QM", 2, "JO62"}}) {
        SCOPED_TRACE(std::string(f.getippt) + " less " + std::to_string(f.zurueck));
        zvtest::messages().clear();
        ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
        ASSERT_NO_FATAL_FAILURE(tippeLocator(f.getippt));
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_End);
        for (int i = 0; i < f.zurueck; ++i) QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Backspace);
        speichere(Weg::Knopf);
        const std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].LOC.str(), f.gespeichert);
        EXPECT_EQ(static_cast<int>(q[0].km), *f.gespeichert ? TContLogAlle::GetContEntf(f.gespeichert) : 0);
    }
}

// Behind the program's real message window, which takes the focus while it shows and is
// closed with Enter: after each warning about the locator the cursor is on its text, for
// Enter in the locator, Tab out of it, Enter in the last field and the save button.
TEST_F(Mende, AfterTheRealMessageWindowTheCursorIsOnTheTextToMend) {
    for (const Weg weg : {Weg::EnterLocator, Weg::Knopf, Weg::EnterDatum}) {
        SCOPED_TRACE(name(weg));
        ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
        ASSERT_NO_FATAL_FAILURE(tippeLocator("XX99"));
        QLineEdit* locator = zeile(w->eRSTr2);
        zvtest::Watchdog wache;
        EchteMeldungen echt;

        // Tab out of it: told, and the cursor back on the text.
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Tab);
        ASSERT_EQ(echt.seen.size(), 1u);
        EXPECT_EQ(echt.seen[0].text, "Not a locator: XX99");
        // The window had the focus while it showed.
        ASSERT_EQ(echt.fokusDabei.size(), 1u);
        EXPECT_NE(echt.fokusDabei[0], locator);
        cursorAufLocator("XX99");

        // Left again unchanged (not told twice), then a save.
        if (weg != Weg::EnterLocator) QTest::keyClick(locator, Qt::Key_Tab);
        speichere(weg);
        ASSERT_EQ(echt.seen.size(), 2u);
        EXPECT_EQ(echt.seen[1].text, "Not a locator: XX99");
        cursorAufLocator("XX99");
        EXPECT_TRUE(gespeichert().empty());
    }
}

namespace {
// The text of field e replaced by text typed key by key.
void tippeStatt(TzvEdit* e, const std::string& text) {
    e->SetFocus();
    e->SelectAll();
    QTest::keyClicks(e->Widget(), QString::fromLatin1(text.c_str()));
}
constexpr std::int32_t umUhr(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }
} // namespace

// With the automatic time and date off, a time typed in part ("2130", "930", "9:30",
// "9,30") is the time stored by every save path, straight from the field as well as
// after leaving it: completed and shown whole when the field is left, never midnight.
// A date of one or two digits is completed from today (15 June 2024).
TEST_F(Mende, ATimeOrDateTypedInPartIsStoredAsCompletedByEveryPath) {
    struct Fall {
        const char* zeit;
        std::int32_t gespeichert;
    };
    for (const Fall f : {Fall{"2130", umUhr(21, 30)}, Fall{"930", umUhr(9, 30)}, Fall{"9:30", umUhr(9, 30)},
                         Fall{"9,30", umUhr(9, 30)}, Fall{"21:30:15", umUhr(21, 30, 15)}, Fall{"0005", umUhr(0, 5)}})
        for (const Weg weg : {Weg::Knopf, Weg::EnterKnopf, Weg::EnterZeit, Weg::EnterDatum}) {
            SCOPED_TRACE(std::string(f.zeit) + ", " + name(weg));
            ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
            ASSERT_NO_FATAL_FAILURE(tippeLocator("JO62QM"));
            tippeStatt(w->ezeit, f.zeit);
            if (weg == Weg::EnterDatum || weg == Weg::EnterKnopf) {
                // Left with Tab first: shown whole, nothing told.
                QTest::keyClick(w->ezeit->Widget(), Qt::Key_Tab);
                EXPECT_EQ(zeigt(TFeld::ezeit), ToDates::TimeToTimeString(f.gespeichert, "hh:mm:ss"));
                if (const char* png = std::getenv("ZV_KEEP_TIME_PNG"))
                    w->Widget()->grab().save(QString::fromUtf8(png));
            }
            if (weg == Weg::Knopf) QTest::mouseClick(w->btnSpeicherna->Widget(), Qt::LeftButton);
            else if (weg == Weg::EnterZeit) QTest::keyClick(w->ezeit->Widget(), Qt::Key_Return);
            else speichere(weg);
            EXPECT_TRUE(zvtest::messages().seen.empty());
            const std::vector<TContLog> q = gespeichert();
            ASSERT_EQ(q.size(), 1u);
            EXPECT_EQ(static_cast<int>(q[0].Zeit), f.gespeichert);
            EXPECT_EQ(static_cast<int>(q[0].Datum), k15Jun2024);
            EXPECT_EQ(fokus(), w->eCall);
        }
    struct Tag {
        const char* datum;
        std::int32_t gespeichert;
    };
    for (const Tag t : {Tag{"16", k15Jun2024 + 1}, Tag{"3", k15Jun2024 - 12}, Tag{"0", k15Jun2024},
                        Tag{"2024.06.14", k15Jun2024 - 1}, Tag{"14.06.2024", k15Jun2024 - 1}}) {
        SCOPED_TRACE(t.datum);
        ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
        ASSERT_NO_FATAL_FAILURE(tippeLocator("JO62QM"));
        tippeStatt(w->eDatum, t.datum);
        QTest::keyClick(w->eDatum->Widget(), Qt::Key_Tab);
        EXPECT_EQ(zeigt(TFeld::eDatum), ToDates::DateToDateString(t.gespeichert, ToDates::DatumBildISO));
        speichere(Weg::EnterDatum);
        const std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(static_cast<int>(q[0].Datum), t.gespeichert);
        EXPECT_EQ(static_cast<int>(q[0].Zeit), umUhr(12, 0));
    }
}

// A time or a date that stays none once completed is told when its field is left (once:
// left again unchanged it is not told twice) and stops every save with one word naming
// it; nothing is stored or counted and the cursor is on the text. Mended, the same path
// stores the QSO at the time and on the date typed.
TEST_F(Mende, ATimeOrDateThatIsNoneIsStoredByNoPathUntilItIsMended) {
    struct Fall {
        TFeld feld;
        const char* falsch;
        const char* wort;
        const char* richtig;
    };
    for (const Fall f : {Fall{TFeld::ezeit, "21:60", "Not a time: ", "2130"},
                         Fall{TFeld::ezeit, "2560", "Not a time: ", "930"}, Fall{TFeld::ezeit, "AB", "Not a time: ", "9:30"},
                         Fall{TFeld::ezeit, "21300", "Not a time: ", "2130"},
                         Fall{TFeld::eDatum, "2024-02-30", "Not a date: ", "16"},
                         Fall{TFeld::eDatum, "X", "Not a date: ", "2024-06-16"}})
        for (const Weg weg : {Weg::Knopf, Weg::EnterKnopf, Weg::EnterZeit, Weg::EnterDatum}) {
            SCOPED_TRACE(std::string(f.falsch) + ", " + name(weg));
            zvtest::messages().clear();
            ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
            ASSERT_NO_FATAL_FAILURE(tippeLocator("JO62QM"));
            TzvEdit* e = feld(f.feld);
            tippeStatt(e, f.falsch);
            const std::string warnung = f.wort + std::string(f.falsch);
            zvtest::messages().expect(MessageKind::Warning, false, warnung);
            QTest::keyClick(e->Widget(), Qt::Key_Tab);
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            auto cursorAufText = [&] {
                QTest::qWait(30);
                EXPECT_EQ(fokus(), e);
                EXPECT_EQ(zeile(e)->selectedText().toStdString(), f.falsch);
                EXPECT_EQ(zeigt(f.feld), f.falsch);
            };
            cursorAufText();
            QTest::keyClick(e->Widget(), Qt::Key_Tab);
            EXPECT_EQ(zvtest::messages().seen.size(), 1u);

            zvtest::messages().expect(MessageKind::Warning, false, warnung);
            speichere(weg);
            ASSERT_EQ(zvtest::messages().seen.size(), 2u);
            EXPECT_EQ(zvtest::messages().seen[1].text, warnung);
            nichtsGezaehlt();
            cursorAufText();

            // Mended over the selected text and stored the same way.
            QTest::keyClicks(e->Widget(), QString::fromLatin1(f.richtig));
            speichere(weg);
            EXPECT_EQ(zvtest::messages().seen.size(), 2u);
            const std::vector<TContLog> q = gespeichert();
            ASSERT_EQ(q.size(), 1u);
            if (f.feld == TFeld::ezeit) {
                EXPECT_EQ(static_cast<int>(q[0].Zeit), ToDates::EingabeZeit(f.richtig));
                EXPECT_EQ(static_cast<int>(q[0].Datum), k15Jun2024);
            } else {
                EXPECT_EQ(static_cast<int>(q[0].Datum), k15Jun2024 + 1);
                EXPECT_EQ(static_cast<int>(q[0].Zeit), umUhr(12, 0));
            }
            EXPECT_EQ(w->ctrl->wagQSO, 1);
            EXPECT_EQ(fokus(), w->eCall);
        }
}

// An emptied time field is no midnight: Tab out of it says nothing yet (the operator may
// fill the other fields first), each save says that no time was given and stores nothing;
// the time typed then is stored.
TEST_F(Mende, AnEmptyTimeIsNoTimeAndEverySaveSaysSo) {
    for (const Weg weg : {Weg::Knopf, Weg::EnterZeit, Weg::EnterDatum}) {
        SCOPED_TRACE(name(weg));
        zvtest::messages().clear();
        ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
        ASSERT_NO_FATAL_FAILURE(tippeLocator("JO62QM"));
        tippeStatt(w->ezeit, "");
        QTest::keyClick(w->ezeit->Widget(), Qt::Key_Delete);
        ASSERT_EQ(zeigt(TFeld::ezeit), "");
        QTest::keyClick(w->ezeit->Widget(), Qt::Key_Tab);
        EXPECT_TRUE(zvtest::messages().seen.empty());
        zvtest::messages().expect(MessageKind::Warning, false, "No time given");
        speichere(weg);
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        nichtsGezaehlt();
        QTest::qWait(30);
        EXPECT_EQ(fokus(), w->ezeit);
        QTest::keyClicks(w->ezeit->Widget(), QStringLiteral("2130"));
        speichere(weg);
        const std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(static_cast<int>(q[0].Zeit), umUhr(21, 30));
    }
}

// Behind the program's real message window the cursor is on the time to mend, after Tab
// out of it and after the save button.
TEST_F(Mende, AfterTheRealMessageWindowTheCursorIsOnTheTimeToMend) {
    ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
    ASSERT_NO_FATAL_FAILURE(tippeLocator("JO62QM"));
    tippeStatt(w->ezeit, "2575");
    QLineEdit* zeit = zeile(w->ezeit);
    zvtest::Watchdog wache;
    EchteMeldungen echt;
    auto cursorAufZeit = [&] {
        QTest::qWait(30);
        EXPECT_EQ(QApplication::focusWidget(), zeit);
        EXPECT_EQ(zeit->selectedText().toStdString(), "2575");
    };
    QTest::keyClick(zeit, Qt::Key_Tab);
    ASSERT_EQ(echt.seen.size(), 1u);
    cursorAufZeit();
    QTest::keyClick(zeit, Qt::Key_Tab);
    QTest::mouseClick(w->btnSpeicherna->Widget(), Qt::LeftButton);
    ASSERT_EQ(echt.seen.size(), 2u);
    for (const MessageRequest& r : echt.seen) EXPECT_EQ(r.text, "Not a time: 2575");
    cursorAufZeit();
    EXPECT_TRUE(gespeichert().empty());
}

// Tab walks the entry's fields in the entry's tab order and then the save button, and from
// there round to the call; Shift+Tab the other way. The import button and the links of
// the window are never reached. Enter on the save button stores the QSO.
TEST_F(Mende, TabWalksTheEntryFieldsAndTheSaveButtonOnly) {
    ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('N'));
    w->eCall->SetFocus();
    const std::vector<QWidget*> erwartet = {w->eCall->Widget(),  w->eRSTs1->Widget(), w->eRSTr1->Widget(),
                                            w->eRSTr2->Widget(), w->ezeit->Widget(),  w->eDatum->Widget(),
                                            w->btnSpeicherna->Widget()};
    auto fokusWidget = [&](QWidget* soll) {
        QWidget* f = QApplication::focusWidget();
        // An edit's line takes the focus inside its widget.
        return f == soll || (f && soll->isAncestorOf(f));
    };
    for (std::size_t runde = 0; runde < 2 * erwartet.size(); ++runde) {
        QWidget* soll = erwartet[(runde + 1) % erwartet.size()];
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(fokusWidget(soll)) << "step " << runde << ": "
                                       << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                       : "none");
        EXPECT_FALSE(fokusWidget(w->btnadifimport->Widget()));
    }
    for (std::size_t runde = 0; runde < erwartet.size(); ++runde) {
        QWidget* soll = erwartet[(2 * erwartet.size() - runde - 1) % erwartet.size()];
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(fokusWidget(soll)) << "back step " << runde;
    }
    EXPECT_TRUE(gespeichert().empty());

    // The locator typed, Tab to the save button, Enter there: stored.
    w->eRSTr2->SetFocus();
    QTest::keyClicks(w->eRSTr2->Widget(), QStringLiteral("JO62QM"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(fokusWidget(w->btnSpeicherna->Widget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(gespeichert().size(), 1u);
    EXPECT_EQ(gespeichert()[0].LOC.str(), "JO62QM");
    EXPECT_EQ(fokus(), w->eCall);
}

// The save button with the focus is drawn with a mark the same button without it lacks:
// dark dots inside its edges, wherever the face is light.
TEST_F(Mende, TheSaveButtonShowsThatItHasTheFocus) {
    ASSERT_NO_FATAL_FAILURE(oeffneMitZeit('j'));
    TzvBitBtn* b = w->btnSpeicherna;
    w->eCall->SetFocus();
    const QImage ohne = b->Widget()->grab().toImage();
    b->SetFocus();
    ASSERT_TRUE(b->Widget()->hasFocus());
    const QImage mit = b->Widget()->grab().toImage();
    ASSERT_EQ(ohne.size(), mit.size());
    // The mark runs along the top inside the edges: pixels that turned dark there.
    int dunkler = 0;
    const int y = 4 * mit.height() / b->Height();
    for (int x = mit.width() / 4; x < 3 * mit.width() / 4; ++x)
        if (qGray(mit.pixel(x, y)) + 60 < qGray(ohne.pixel(x, y))) ++dunkler;
    EXPECT_GT(dunkler, mit.width() / 10) << "no focus mark";
    if (const char* png = std::getenv("ZV_KEEP_FOCUS_PNG")) {
        w->SetBounds(0, 0, 1100, 760);
        w->Widget()->grab().save(QString::fromUtf8(png));
    }
}
