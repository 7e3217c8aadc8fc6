// The message windows shown through the message facade with the kit's dialogs installed:
// texts (designed ones translated, given ones as given), answers, sizes and buttons.
#include "base/messages.h"
#include "base/texttable.h"
#include "kit/message_form.h"
#include "kit/look.h"
#include "kit/message_notice.h"
#include "kit/picture_store.h"
#include "kit/progress_window.h"
#include "kit/qt_message_dialogs.h"
#include "kit/qt_seams.h"
#include "kit/scaling.h"
#include "store/setups.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "screen_fixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace zvtest;
using zv::seams::MessageKind;

namespace {

class MessageWindows : public testing::Test {
protected:
    void SetUp() override {
        zv::kit::InitKit();
        zv::texttable::setEntriesForTest({
            "Abfrage---;---Query", "Abfrage:---;---Query:", "&Ja---;---&Yes", "&Nein---;---&No",
            "Hinweis---;---Note", "Hinweis:---;---Note:", "&Schließen---;---&Close",
            "Meldung nicht mehr anzeigen---;---Do not show again", "&Weiter---;---&Continue",
            "Fehler---;---Error", "Fehlermeldung:---;---Error message:", "&Abbrechen---;---&Cancel",
            "Abbrechen---;---Cancel", "Achtung---;---Attention", "Achtung:---;---Attention:",
            "Warte---;---Wait", "Bestätigen---;---Confirm"});
        zv::seams::install(&dialogs_);
        // The sizes below are those of the classic look; the Vo5 look enlarges fixed
        // dialogs by the screen fit of the scaling service.
        vo5_ = Setups().getLayout()->LayoutVo5;
        Setups().getLayout()->LayoutVo5 = 0;
    }
    void TearDown() override {
        zv::texttable::setEntriesForTest({});
        Setups().getLayout()->LayoutVo5 = vo5_;
    }

    std::uint8_t vo5_ = 0;
    zv::kit::QtMessageDialogs dialogs_;
    Watchdog watchdog_;
};

QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }
QString labelText(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }

} // namespace

TEST_F(MessageWindows, QuestionShowsDesignedTextsTranslatedAndYesAnswersTrue) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Query"));
        EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Query:"));
        EXPECT_EQ(labelText(w, "Label2"), q("Wirklich löschen?"));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(button(w, "zvBitBtn1")->text(), QStringLiteral("&Yes"));
        EXPECT_EQ(button(w, "zvBitBtn2")->text(), QStringLiteral("&No"));
        EXPECT_TRUE(button(w, "zvBitBtn1")->isDefault());
        EXPECT_FALSE(button(w, "zvBitBtn2")->isDefault());
        QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
    });
    EXPECT_TRUE(ToMessages::zvJaNeinFrage("", "", "Wirklich löschen?", true));
}

TEST_F(MessageWindows, QuestionAnswersByKeyAndCloseBox) {
    struct Case {
        bool vorgabe;
        int key; // 0: the close box
        bool answer;
    };
    for (Case c : {Case{true, Qt::Key_Return, true}, Case{false, Qt::Key_Return, false},
                   Case{true, Qt::Key_Escape, false}, Case{false, Qt::Key_Escape, false}, Case{true, 0, false}}) {
        whenModal([c](QWidget* w) {
            if (!c.vorgabe) {
                EXPECT_EQ(w->focusWidget(), button(w, "zvBitBtn2"));
                EXPECT_TRUE(button(w, "zvBitBtn2")->isDefault());
            }
            if (c.key) pressKey(w, c.key);
            else w->close();
        });
        EXPECT_EQ(ToMessages::zvJaNeinFrage("Titel", "Frage:", "Weiter?", c.vorgabe), c.answer)
            << "vorgabe " << c.vorgabe << " key " << c.key;
    }
}

TEST_F(MessageWindows, QuestionShowsGivenCaptionAndHeadingAsGiven) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Abfrage"));
        EXPECT_EQ(labelText(w, "Label1"), q("Überschrift:"));
        pressKey(w, Qt::Key_Escape);
    });
    ToMessages::zvJaNeinFrage("Abfrage", "Überschrift:", "Text", true);
}

TEST_F(MessageWindows, NoticeAnswersTheCheckBox) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Info"));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* box = child<QCheckBox>(w, "ccheck");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("Do not show again"));
        EXPECT_EQ(button(w, "zvBitBtn1")->text(), QStringLiteral("&Close"));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
    });
    EXPECT_TRUE(ToMessages::zvHinweis("Info", "", "Daten gespeichert.", true));

    // Without the box the answer is false, and Escape does not close a notice.
    whenModal([](QWidget* w) {
        EXPECT_FALSE(child<QCheckBox>(w, "ccheck")->isVisible());
        pressKey(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
    });
    EXPECT_FALSE(ToMessages::zvHinweis("", "", "Daten gespeichert.", false));
}

TEST_F(MessageWindows, ContinueButtonIsSetAfterCreationAndTranslated) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Note"));
        EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Note:"));
        // The same caption as the warning's Continue button.
        EXPECT_EQ(button(w, "zvBitBtn1")->text(), QStringLiteral("&Continue"));
        QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
    });
    EXPECT_FALSE(ToMessages::zvWeiter("", "", "Es geht weiter.", false));
}

TEST_F(MessageWindows, DoneShowsTheDesignedCaptionAndClose) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Note"));
        EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Fertig!"));
        EXPECT_FALSE(child<QCheckBox>(w, "ccheck")->isVisible());
        EXPECT_EQ(button(w, "zvBitBtn1")->text(), QStringLiteral("&Close"));
        w->close();
    });
    ToMessages::zvFertig("Fertig!", "Alles erledigt.");
}

TEST_F(MessageWindows, WarningKeepsItsCaptionAndContinues) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Attention"));
        EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Attention:"));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Designed as a Continue button, so its caption is translated here.
        EXPECT_EQ(button(w, "zvBitBtn1")->text(), QStringLiteral("&Continue"));
        QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
    });
    ToMessages::zvAchtung("", "Vorsicht.");
    whenModal([](QWidget* w) {
        EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Gefahr:"));
        pressKey(w, Qt::Key_Return);
    });
    ToMessages::zvAchtung("Gefahr:", "Vorsicht.");
}

// An error window's one closing button says "OK" (there is nothing to cancel once an
// error happened), and Enter, Escape and a click all close it; the window with an info
// button the same.
TEST_F(MessageWindows, ErrorWindowsCloseWithOkByEnterEscapeOrClick) {
    struct Fall {
        const char* was;
        std::function<void()> oeffne;
    };
    const Fall faelle[] = {
        {"error", [] { ToMessages::zvFehler("Datei nicht gefunden"); }},
        {"error with info", [] { ToMessages::zvFehlerInfo("Keine Verbindung", "Hilfe im Netz", "https://example.org"); }},
    };
    for (const Fall& f : faelle)
        for (int weg : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << f.was << ", way " << weg);
            bool gesehen = false;
            whenModal([&](QWidget* w) {
                gesehen = true;
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Error"));
                EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Error message:"));
                EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
                EXPECT_EQ(button(w, "zvBitBtn1")->text(), QStringLiteral("OK"));
                if (weg == 0) pressKey(w, Qt::Key_Return);
                else if (weg == 1) pressKey(w, Qt::Key_Escape);
                else QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
            });
            f.oeffne();
            EXPECT_TRUE(gesehen);
            EXPECT_TRUE(zvtest::shell().urls.empty());
        }
}

TEST_F(MessageWindows, ErrorInfoOpensItsTargetAndStaysOpen) {
    whenModal([](QWidget* w) {
        auto* info = button(w, "zvBitBtn2");
        EXPECT_EQ(info->text(), QStringLiteral("Hilfe im Netz"));
        QTest::mouseClick(info, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        QTest::mouseClick(button(w, "zvBitBtn1"), Qt::LeftButton);
    });
    ToMessages::zvFehlerInfo("Keine Verbindung", "Hilfe im Netz", "https://example.org/hilfe");
    ASSERT_EQ(zvtest::shell().urls.size(), 1u);
    EXPECT_EQ(zvtest::shell().urls[0], "https://example.org/hilfe");

    // A bare mail address is opened as a mailto address.
    whenModal([](QWidget* w) {
        QTest::mouseClick(button(w, "zvBitBtn2"), Qt::LeftButton);
        pressKey(w, Qt::Key_Escape);
    });
    ToMessages::zvFehlerInfo("Fehler", "Mail", "info@example.org");
    ASSERT_EQ(zvtest::shell().urls.size(), 2u);
    EXPECT_EQ(zvtest::shell().urls[1], "mailto:info@example.org");
}

TEST_F(MessageWindows, ModelessNoticeStaysWithItsController) {
    QPointer<QWidget> w;
    {
        THinweisWinCtrl ctrl("", "", "Import läuft", false, false);
        EXPECT_TRUE(ctrl.Execute(false, true));
        ASSERT_TRUE(ctrl.HinweisWin);
        w = ctrl.HinweisWin->Widget();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        w->close(); // closing only hides it
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(ctrl.Execute(false, true));
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_TRUE(w.isNull());
}

TEST_F(MessageWindows, QuestionAtShowsThePlainBoxAtItsPosition) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->pos(), QPoint(140, 90));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_TRUE(child<QLabel>(w, "qt_msgbox_label")->text().contains(QStringLiteral("Speichern?")));
        pressKey(w, Qt::Key_Return);
    });
    EXPECT_TRUE(ToMessages::zvJaNeinFragePos("Speichern?", 140, 90));
    whenModal([](QWidget* w) { pressKey(w, Qt::Key_Escape); });
    EXPECT_FALSE(ToMessages::zvJaNeinFragePos("Speichern?", 140, 90));
}

// A long run's progress window stays on top of the program's windows. A message shown
// while it is open belongs to it and stays on top as well, so the desktop shows the
// message in front of it; once the run is over a message is shown as before.
TEST_F(MessageWindows, AMessageDuringALongRunShowsInFrontOfItsProgressWindow) {
    zv::kit::QtProgress progress;
    zv::seams::ProgressRequest lauf;
    lauf.caption = "ADIF-Import";
    lauf.line = "ADIF-Import";
    std::unique_ptr<zv::seams::ProgressWindow> fortschritt = progress.open(lauf);
    ASSERT_TRUE(zv::kit::OffenerLauf());
    QWidget* laufFenster = zv::kit::OffenerLauf()->Widget();
    ASSERT_TRUE(laufFenster->isVisible());
    ASSERT_TRUE(laufFenster->windowFlags() & Qt::WindowStaysOnTopHint);

    struct Fall {
        const char* name;
        std::function<void()> zeige;
    };
    const Fall faelle[] = {
        {"warning", [] { ToMessages::zvAchtung("", "ZZ1AA wurde schon gearbeitet."); }},
        {"notice", [] { ToMessages::zvHinweis("", "", "Hinweis", false); }},
        {"continue", [] { ToMessages::zvWeiter("", "", "Weiter", false); }},
        {"error", [] { ToMessages::zvFehler("Fehler"); }},
        {"question", [] { ToMessages::zvJaNeinFrage("", "", "Frage?", false); }},
        {"question at", [] { ToMessages::zvJaNeinFragePos("Frage?", 40, 40); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bool gesehen = false;
        whenModal([&](QWidget* w) {
            gesehen = true;
            ASSERT_TRUE(w->windowHandle());
            EXPECT_EQ(w->windowHandle()->transientParent(), laufFenster->windowHandle());
            EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_TRUE(laufFenster->isVisible());
            w->close();
        });
        f.zeige();
        EXPECT_TRUE(gesehen);
    }

    // The run is over: the warning is a window of its own again.
    fortschritt.reset();
    EXPECT_EQ(zv::kit::OffenerLauf(), nullptr);
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowHandle() ? w->windowHandle()->transientParent() : nullptr, nullptr);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        w->close();
    });
    ToMessages::zvAchtung("", "Vorsicht.");
}

// ---- sizes at 96 dpi

namespace {

struct Measured {
    QSize client;
    QRect label2, panel2, button1, button2, bevel;
};

Measured measure(QWidget* w) {
    Measured m;
    m.client = w->size();
    m.label2 = child<QLabel>(w, "Label2")->geometry();
    m.panel2 = child<QWidget>(w, "Panel2")->geometry();
    m.button1 = button(w, "zvBitBtn1")->geometry();
    if (auto* b = button(w, "zvBitBtn2")) m.button2 = b->geometry();
    m.bevel = child<QWidget>(w, "Bevel1")->geometry();
    return m;
}

// A text of `words` words; its one-line width in the message font.
std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string("Rufzeichen");
    return s;
}

QFont messageFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    return f;
}

int lineWidth(const std::string& s) { return QFontMetrics(messageFont()).horizontalAdvance(q(s)); }

} // namespace

TEST_F(MessageWindows, SizeFollowsTheTextBetweenMinimumAndWrapWidth) {
    const int lineHeight = QFontMetrics(messageFont()).height();
    const int pictureBottom = 16 + 64 + 66;

    struct Case {
        std::string text;
    };
    std::string medium = words(1);
    while (128 + lineWidth(medium) + 20 <= 320) medium += " Locator";
    std::string longText = words(40);
    std::string twoLines = words(30) + "\r\n" + words(5);
    ASSERT_LE(128 + lineWidth(medium) + 20, 600);
    ASSERT_GT(128 + lineWidth(longText) + 20, 600);

    for (const std::string& text : {std::string("Kurz"), medium, longText, twoLines}) {
        Measured m;
        whenModal([&m](QWidget* w) {
            m = measure(w);
            w->close();
        });
        ToMessages::zvJaNeinFrage("", "", text, true);

        int oneLine = lineWidth(text.substr(0, text.find('\r')));
        int crs = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
        int width = std::max(128 + oneLine + 20, 320);
        int labelHeight = (crs + 1) * lineHeight;
        if (width > 600) {
            width = 128 + 580 + 20;
            labelHeight = (oneLine / 580 + 1) * 15 + 15 * crs + 40;
            EXPECT_EQ(m.label2.width(), 580) << text;
        }
        EXPECT_EQ(m.client.width(), width) << text;
        EXPECT_EQ(m.label2.height(), labelHeight) << text;
        EXPECT_EQ(m.client.height(), std::max(48 + labelHeight + 66, pictureBottom)) << text;
        // The button strip follows the width: Yes left of the middle, No right of it.
        EXPECT_EQ(m.panel2.width(), width);
        EXPECT_EQ(m.panel2.bottom() + 1, m.client.height());
        EXPECT_EQ(m.bevel.width(), width);
        EXPECT_EQ(m.button1.left(), width / 2 - 81 - 5);
        EXPECT_EQ(m.button2.left(), width / 2 + 6);
    }
}

TEST_F(MessageWindows, ErrorWindowsAddLessBelowAWrappedTextAndPlaceTheirButtons) {
    std::string longText = words(40);
    int oneLine = lineWidth(longText);
    int labelHeight = (oneLine / 580 + 1) * 15 + 20;
    int width = 128 + 580 + 20;

    Measured m;
    whenModal([&m](QWidget* w) {
        m = measure(w);
        pressKey(w, Qt::Key_Escape);
    });
    ToMessages::zvFehler(longText);
    EXPECT_EQ(m.client, QSize(width, std::max(48 + labelHeight + 66, 16 + 61 + 66)));
    EXPECT_EQ(m.button1.left(), width / 2 - 113 / 2);

    whenModal([&m](QWidget* w) {
        m = measure(w);
        pressKey(w, Qt::Key_Escape);
    });
    ToMessages::zvFehlerInfo("Kurz", "Info", "https://example.org");
    // Not W(320): the OK button must fit left of the info button.
    const int infoWidth = 8 + 113 + 8 + 265 + 5;
    EXPECT_EQ(m.client, QSize(infoWidth, 16 + 61 + 66));
    EXPECT_EQ(m.button2.left(), infoWidth - 265 - 5);
    EXPECT_EQ(m.button2.top(), 24);
    EXPECT_EQ(m.button1.left(), (infoWidth - 265 - 5) / 2 - 113 / 2);
    EXPECT_GE(m.button1.left(), 0);
    EXPECT_LE(m.button1.right(), m.button2.left());
}

TEST_F(MessageWindows, NoticeButtonIsCentredAndClearOfTheCheckBox) {
    for (bool check : {false, true}) {
        Measured m;
        QRect box;
        whenModal([&m, &box](QWidget* w) {
            m = measure(w);
            box = child<QCheckBox>(w, "ccheck")->geometry();
            w->close();
        });
        ToMessages::zvHinweis("", "", "Kurz", check);
        EXPECT_EQ(m.client.width(), check ? 2 * (16 + 185 + 8) + 105 : 320);
        EXPECT_EQ(m.button1.left(), m.client.width() / 2 - 105 / 2);
        EXPECT_EQ(m.button1.width(), 105);
        if (check) {
            EXPECT_LT(box.right(), m.button1.left());
        }
    }
}

// At 96, 120 and 144 dpi every button of the message windows lies inside its window and
// its caption fits the button; the message text lies inside the window.
TEST_F(MessageWindows, ButtonsAndCaptionsStayInsideAtEveryResolution) {
    for (int dpi : {96, 120, 144}) {
        ToWinskal::SetDpiSource([dpi] { return dpi; });
        for (int art = 0; art < 3; ++art) {
            int knoepfe = 0;
            whenModal([&](QWidget* w) {
                const QRect fenster(QPoint(0, 0), w->size());
                for (QPushButton* b : w->findChildren<QPushButton*>()) {
                    if (!b->isVisible()) continue;
                    ++knoepfe;
                    const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
                    EXPECT_TRUE(fenster.contains(r)) << dpi << " " << b->objectName().toStdString();
                    QString text = b->text();
                    text.remove(QLatin1Char('&'));
                    QFont fett = b->font();
                    fett.setBold(true);
                    EXPECT_LE(QFontMetrics(fett).horizontalAdvance(text), b->width()) << dpi << " " << text.toStdString();
                }
                auto* label = child<QLabel>(w, "Label2");
                EXPECT_TRUE(fenster.contains(QRect(label->mapTo(w, QPoint(0, 0)), label->size()))) << dpi;
                pressKey(w, Qt::Key_Escape);
                if (w->isVisible()) w->close();
            });
            if (art == 0) ToMessages::zvJaNeinFrage("", "", "Soll das Log gespeichert werden?", true);
            else if (art == 1) ToMessages::zvFehler("Die Datei konnte nicht gelesen werden.");
            else ToMessages::zvHinweis("", "", "Die Liste wurde neu berechnet.", true);
            EXPECT_GT(knoepfe, 0) << dpi << " " << art;
        }
    }
    ToWinskal::SetDpiSource(nullptr);
}

// Every button of every message window, before the main window has made the picture
// store (a message at start) and after: its picture lies beside its caption, left of it
// and centred on it in height, at the same distance in every button; its picture is the
// picture of its kind, and a kind shows the same pixels in every window.
TEST_F(MessageWindows, EveryButtonShowsItsKindsPictureBesideItsCaption) {
    struct Fall {
        const char* was;
        std::function<void()> oeffne;
    };
    const Fall faelle[] = {
        {"question", [] { ToMessages::zvJaNeinFrage("", "", "Soll das Log gespeichert werden?", true); }},
        {"notice", [] { ToMessages::zvHinweis("", "", "Die Liste wurde neu berechnet.", true); }},
        {"continue", [] { ToMessages::zvWeiter("", "", "Es geht weiter.", false); }},
        {"done", [] { ToMessages::zvFertig("Fertig!", "Alles erledigt."); }},
        {"warning", [] { ToMessages::zvAchtung("", "Die Datei hat fehlerhafte Zeilen."); }},
        {"error", [] { ToMessages::zvFehler("Die Datei konnte nicht gelesen werden."); }},
        {"error with info", [] { ToMessages::zvFehlerInfo("Keine Verbindung.", "Webseite", "https://example.org"); }},
    };
    const char* ordner = std::getenv("ZV_MELDUNG_BILD");
    std::map<TzvBitBtnKind, QImage> bildDerArt; // the first pixels seen of each kind
    int abstand = -1;                           // between picture and caption
    for (bool mitStore : {false, true}) {
        std::unique_ptr<TFormBildressourcen> store;
        if (mitStore) store = std::make_unique<TFormBildressourcen>(nullptr);
        for (const Fall& f : faelle) {
            const std::string wo = std::string(f.was) + (mitStore ? " with" : " without") + " the store";
            int knoepfe = 0;
            whenModal([&](QWidget* w) {
                TMessageForm* form = nullptr;
                for (int i = 0; i < zv::vcl::Application()->ComponentCount(); ++i)
                    if (auto* m = dynamic_cast<TMessageForm*>(zv::vcl::Application()->Components(i)); m && m->Widget() == w)
                        form = m;
                if (!form) {
                    ADD_FAILURE() << "no message window " << wo;
                    w->close();
                    return;
                }
                if (ordner)
                    w->grab().save(QString::fromStdString(std::string(ordner) + "/" + wo + ".png"));
                for (int i = 0; i < form->ComponentCount(); ++i) {
                    auto* b = dynamic_cast<TzvBitBtn*>(form->Components(i));
                    if (!b || !b->Visible()) continue;
                    ++knoepfe;
                    const std::string name = wo + " " + TzvBitBtn::KindName(b->zvKind());
                    zv::vcl::TRecordingCanvas c;
                    c.Font = b->Font();
                    b->Paint(c, {});
                    const auto bilder = c.Of("Draw");
                    const auto texte = c.Of("DrawText");
                    if (bilder.size() != 1 || texte.size() != 1) {
                        ADD_FAILURE() << name << ": " << bilder.size() << " pictures, " << texte.size() << " captions";
                        continue;
                    }
                    const zv::vcl::TRect bild = bilder[0].Rect, text = texte[0].Rect;
                    EXPECT_LE(bild.Right, text.Left) << name;
                    EXPECT_LE(std::abs((bild.Top + bild.Bottom) - (text.Top + text.Bottom)), 2) << name;
                    if (abstand < 0) abstand = text.Left - bild.Right;
                    EXPECT_EQ(text.Left - bild.Right, abstand) << name;
                    EXPECT_GE(bild.Left, 0) << name;
                    EXPECT_LE(text.Right, b->Width()) << name;
                    // The kind's own picture where the kinds have one.
                    const TzvBitBtnKind art = b->zvKindVo5();
                    const std::string bildname = ToLayout::BildnameDerArt(art);
                    if (!bildname.empty())
                        EXPECT_TRUE(b->ImageNormal().Image().convertToFormat(QImage::Format_ARGB32) ==
                                    TFormBildressourcen::Zeichne(bildname).convertToFormat(QImage::Format_ARGB32))
                            << name << ": not the picture " << bildname;
                    // The pixels on the screen.
                    const QImage gezeigt = b->Widget()->grab().toImage().copy(
                        bild.Left, bild.Top, bild.Width(), bild.Height()).convertToFormat(QImage::Format_RGB32);
                    auto [it, neu] = bildDerArt.emplace(art, gezeigt);
                    if (!neu) EXPECT_TRUE(gezeigt == it->second) << name << ": other pixels than before";
                }
                w->close();
            });
            f.oeffne();
            EXPECT_GT(knoepfe, 0) << wo;
        }
    }
    EXPECT_GT(abstand, 0);
    for (TzvBitBtnKind art : {TzvBitBtnKind::bkYes, TzvBitBtnKind::bkNo, TzvBitBtnKind::bkClose,
                              TzvBitBtnKind::bkWeiter, TzvBitBtnKind::bkOK})
        EXPECT_EQ(bildDerArt.count(art), 1u) << TzvBitBtn::KindName(art);
}

// The longest messages of the program through every kind of message window, in both
// looks, on screens of 800 x 600 and 1280 x 800: every line of the text shows whole
// (its lines, wrapped at the label's width, fit the label) above the button strip, and
// the window fits the screen. ZV_MELDUNG_BILD names a folder for their pictures.
TEST_F(MessageWindows, EveryLineOfTheLongestMessagesShowsWholeAtBothScreenSizesAndLooks) {
    const std::string texte[] = {
        // The locator correction's question, its lines broken by line feeds alone.
        "New locator of the logbook: JO62QM\nPrevious locator: JO62PK\n"
        "7 QSOs: their distances and points are recalculated.\n"
        "Change the locator? With No the previous locator stays and nothing is saved.",
        // The import's notice: the records stored, those of them marked as dupes and those off
        // the contest's bands, and those left out with why.
        "8 records imported\r\n2 of them marked as dupes\r\n5 of them on a band the contest does not have: they count nowhere until the QSO "
        "correction list gives them a band of the contest; the files of the whole log hold them with 0 points\r\n"
        "3 records not imported: 1 dupe, 1 without a date or time of its own, 1 with a value too long for the log: "
        "ZZ1AAA/P/MM/QRP/ABCD (CALL)",
        // The longest text of the table, then a list of lines under it.
        "The organisers' fixed club-station calls are not known: call multipliers and points for these calls "
        "count only once the calls are in the file clubcalls.txt in the program folder.\r\n"
        "DL0ABC, DL0XYZ, DA0HQ\r\nSWL QSOs can be logged in this contest. The multipliers, however, are not "
        "counted by the program but by the organiser's log-checking software.",
        // The start's settings held by another program: what was not read and not saved, the
        // file with a long folder, what to do.
        "The settings were not read. The current project was not saved (another program holds the file: "
        "/home/operator/Documents/Contest logs 2026/data folder of the program/usereinstellungen.db).\r\n"
        "Please close the other program (or let it finish its work), then try again.",
    };
    struct Art {
        const char* was;
        std::function<void(const std::string&)> zeige;
    };
    const Art arten[] = {
        {"question", [](const std::string& t) { ToMessages::zvJaNeinFrage("", "", t, false); }},
        {"notice", [](const std::string& t) { ToMessages::zvHinweis("", "", t, true); }},
        {"continue", [](const std::string& t) { ToMessages::zvWeiter("", "", t, false); }},
        {"warning", [](const std::string& t) { ToMessages::zvAchtung("", t); }},
        {"error", [](const std::string& t) { ToMessages::zvFehler(t); }},
        {"error with info", [](const std::string& t) { ToMessages::zvFehlerInfo(t, "Webseite", "https://example.org"); }},
    };
    const char* ordner = std::getenv("ZV_MELDUNG_BILD");
    for (const std::uint8_t vo5 : {std::uint8_t{0}, std::uint8_t{1}})
        for (const auto& [breite, hoehe] : {std::pair{800, 600}, std::pair{1280, 800}}) {
            Setups().getLayout()->LayoutVo5 = vo5;
            kittest::TestScreen bildschirm(hoehe, breite);
            for (std::size_t i = 0; i < std::size(texte); ++i)
                for (const Art& art : arten) {
                    const std::string wo = std::string(art.was) + " " + std::to_string(i) + " look " +
                                           std::to_string(vo5) + " " + std::to_string(breite) + "x" +
                                           std::to_string(hoehe);
                    bool gesehen = false;
                    whenModal([&](QWidget* w) {
                        gesehen = true;
                        auto* label = child<QLabel>(w, "Label2");
                        auto* leiste = child<QWidget>(w, "Panel2");
                        const QRect noetig = QFontMetrics(label->font())
                                                 .boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                               Qt::TextWordWrap | Qt::AlignLeft, label->text());
                        EXPECT_LE(noetig.height(), label->height()) << wo;
                        EXPECT_LE(noetig.width(), label->width()) << wo;
                        const QRect text(label->mapTo(w, QPoint(0, 0)), label->size());
                        EXPECT_LE(text.bottom(), leiste->mapTo(w, QPoint(0, 0)).y()) << wo;
                        EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(text)) << wo;
                        EXPECT_LE(w->frameGeometry().width(), breite) << wo;
                        EXPECT_LE(w->frameGeometry().height(), hoehe) << wo;
                        if (ordner) w->grab().save(QString::fromStdString(std::string(ordner) + "/" + wo + ".png"));
                        w->close();
                    });
                    art.zeige(texte[i]);
                    EXPECT_TRUE(gesehen) << wo;
                }
        }
}

TEST(MessageWindowSize, RuleWithWorkedValues) {
    // The design of the windows at 96 dpi: text at (128, 48), picture bottom 16 + 64,
    // button strip 66 high.
    const auto design = [](int labelWidth, int labelHeight, int crs, int zusatz, int minWidth) {
        return TMessageMasseEin{128, 48, labelWidth, labelHeight, crs, 80, 66, zusatz, minWidth};
    };
    const auto w96 = [](int v) { return v; };
    struct Case {
        const char* what;
        TMessageMasseEin in;
        TMessageMasse out;
    };
    const Case cases[] = {
        // 128 + 30 + 20 = 178, raised to 320; the picture reaches lower than the text.
        {"short text", design(30, 15, 0, 40, 0), {false, 30, 15, 320, 80 + 66}},
        {"two lines", design(400, 30, 1, 40, 0), {false, 400, 30, 548, 80 + 66}},
        {"wide button strip", design(30, 15, 0, 40, 500), {false, 30, 15, 500, 146}},
        {"just fits", design(452, 15, 0, 40, 0), {false, 452, 15, 600, 146}},
        // 601 > 600: 453 / 580 = 0, so one line of 15, plus 40.
        {"one pixel too wide", design(453, 15, 0, 40, 0), {true, 580, 55, 728, 48 + 55 + 66}},
        // 1500 / 580 = 2: three lines of 15, one CR adds 15, plus 40.
        {"wrapped with a CR", design(1500, 30, 1, 40, 0), {true, 580, 100, 728, 48 + 100 + 66}},
        // The error windows add 20.
        {"wrapped error", design(1160, 15, 0, 20, 0), {true, 580, 65, 728, 48 + 65 + 66}},
    };
    for (const Case& c : cases) EXPECT_EQ(BerechneMessageMasse(c.in, w96), c.out) << c.what;

    // Where the text needs more than the estimate, its measured height stands: four
    // lines broken by line feeds alone (no CR to count), the longest wrapped in two at
    // W(580); and unwrapped, a label shorter than its lines.
    TMessageMasseEin lf = design(500, 60, 0, 40, 0);
    lf.textHoehe = [](int breite) { return breite == 580 ? 75 : 60; };
    EXPECT_EQ(BerechneMessageMasse(lf, w96), (TMessageMasse{true, 580, 75, 728, 48 + 75 + 66}));
    TMessageMasseEin kurz = design(400, 30, 0, 40, 0);
    kurz.textHoehe = [](int) { return 45; };
    EXPECT_EQ(BerechneMessageMasse(kurz, w96), (TMessageMasse{false, 400, 45, 548, 48 + 45 + 66}));

    // At 144 dpi every design value is scaled by 3/2: W(580) = 870, W(15) = 22, W(40) = 60.
    const auto w144 = [](int v) { return v * 3 / 2; };
    const TMessageMasseEin scaled{192, 72, 900, 22, 0, 120, 99, 40, 0};
    // 192 + 900 + 30 > 900: wraps; 900 / 870 = 1, two lines of 22 + 60 = 104.
    EXPECT_EQ(BerechneMessageMasse(scaled, w144), (TMessageMasse{true, 870, 104, 192 + 870 + 30, 72 + 104 + 99}));
}
