// The tool dialogs through their facade, driven offscreen: the line input (defaults,
// length limit, cancel, keyer hint, address file button) and the print settings (presets
// after the reset, disabled margins and font, cancel, confirmed values, refused margins),
// and a failing dialog that answers "not confirmed" and frees form and controller.
#include "base/globals.h"
#include "base/printservice.h"
#include "base/texttable.h"
#include "browse/lineinput.h"
#include "browse/printsettings.h"
#include "browse/tooldialogs.h"
#include "kit/qt_seams.h"
#include "platform/desktop_seams.h"
#include "platform/seams.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using zv::seams::MessageKind;

namespace {

// Calls drive(window) once a modal window is shown.
void beiModal(std::function<void(QWidget*)> drive) {
    auto* timer = new QTimer;
    auto uhr = std::make_shared<QElapsedTimer>();
    uhr->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, uhr, drive] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            drive(w);
            return;
        }
        if (uhr->elapsed() > 20000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

template <class T>
T* kind(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

void klick(QWidget* w, const char* name) { QTest::mouseClick(kind<QPushButton>(w, name), Qt::LeftButton); }

class ToolDialogs : public testing::Test {
protected:
    void SetUp() override {
        zv::kit::InitKit();
        zv::texttable::setEntriesForTest({"Eingabe Text:---;---Input text:", "Druckabfrage---;---Print query"});
        deutsch_ = GlobDeutsch;
        GlobDeutsch = 1;
        PrintSS().resetPageParam(true);
    }
    void TearDown() override {
        zv::texttable::setEntriesForTest({});
        GlobDeutsch = deutsch_;
        PrintSS().resetPageParam(true);
        EXPECT_EQ(TToolsForm::Lebende(), 0);
        EXPECT_EQ(TToolsCtrlBasis::Lebende(), 0);
    }
    std::uint8_t deutsch_ = 1;
};

// ---- line input ------------------------------------------------------------------

TEST_F(ToolDialogs, LineInputWithoutCaptionAndPromptShowsDefaultsAndCancelKeepsText) {
    beiModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("VELMAR OFFICE"));
        EXPECT_EQ(kind<QLabel>(w, "lcaption")->text(), QStringLiteral("Input text:"));
        EXPECT_EQ(kind<QLineEdit>(w, "eZeile")->text(), QStringLiteral("DL1ABC"));
        EXPECT_FALSE(kind<QPushButton>(w, "btnemail")->isVisible());
        EXPECT_EQ(kind<QLabel>(w, "lUntereingabe")->text(), QString());
        QLineEdit* e = kind<QLineEdit>(w, "eZeile");
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("XYZ"));
        QTest::keyClick(e, Qt::Key_Escape);
    });
    std::string text = "DL1ABC";
    EXPECT_FALSE(ToolsFkt().EingabeZeile("", "", text, "", false, 0, 0));
    EXPECT_EQ(text, "DL1ABC");
}

TEST_F(ToolDialogs, LineInputCutsTypedTextOnlyAtAPositiveLimit) {
    const struct {
        int maxZeichen;
        std::string erwartet;
    } faelle[] = {{5, "ABCDE"}, {0, "ABCDEFGH"}, {-2, "ABCDEFGH"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.maxZeichen);
        beiModal([](QWidget* w) {
            QLineEdit* e = kind<QLineEdit>(w, "eZeile");
            QTest::keyClicks(e, QStringLiteral("ABCDEFGH"));
            QTest::keyClick(e, Qt::Key_Return);
        });
        std::string text;
        ASSERT_TRUE(ToolsFkt().EingabeZeile("Rufzeichen", "Call:", text, "", false, 0, f.maxZeichen));
        EXPECT_EQ(text, f.erwartet);
    }
}

TEST_F(ToolDialogs, LineInputShowsKeyerHintAndOpensTheAddressFile) {
    beiModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("CW"));
        EXPECT_EQ(kind<QLabel>(w, "lcaption")->text(), QStringLiteral("Text:"));
        EXPECT_EQ(kind<QLabel>(w, "lUntereingabe")->text(),
                  QStringLiteral("Betriebszeichen: - = Bindestrich | + = Ende"));
        ASSERT_TRUE(kind<QPushButton>(w, "btnemail")->isVisible());
        klick(w, "btnemail");
        klick(w, "btnOK");
    });
    std::string text = "TEST";
    EXPECT_TRUE(ToolsFkt().EingabeZeile("CW", "Text:", text, "info@example.org", true, 2, 0));
    EXPECT_EQ(text, "TEST");
    ASSERT_EQ(zvtest::shell().urls.size(), 1u);
    EXPECT_EQ(zvtest::shell().urls[0], "mailto:info@example.org");
}

// A shell that fails by raising.
class WerfendeShell : public zv::seams::Shell {
public:
    bool openUrl(const std::string&) override { throw std::runtime_error("shell down"); }
    bool openDocument(const std::string&) override { throw std::runtime_error("shell down"); }
    bool composeMail(const std::string&, const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("shell down");
    }
};

TEST_F(ToolDialogs, AnExceptionInsideALineInputClosesItAsCancelAndFreesIt) {
    WerfendeShell shell;
    zv::seams::install(&shell);
    int formsWaehrend = -1, ctrlsWaehrend = -1;
    beiModal([&](QWidget* w) {
        formsWaehrend = TToolsForm::Lebende();
        ctrlsWaehrend = TToolsCtrlBasis::Lebende();
        QTest::keyClicks(kind<QLineEdit>(w, "eZeile"), QStringLiteral("NEU"));
        klick(w, "btnemail");
    });
    std::string text = "ALT";
    const bool ok = ToolsFkt().EingabeZeile("", "", text, "info@example.org", false, 0, 0);
    zv::seams::install(&zvtest::shell());
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "ALT");
    EXPECT_EQ(formsWaehrend, 1);
    EXPECT_EQ(ctrlsWaehrend, 1);
    EXPECT_EQ(TToolsForm::Lebende(), 0);
    EXPECT_EQ(TToolsCtrlBasis::Lebende(), 0);
}

// ---- print settings ----------------------------------------------------------------

TEST_F(ToolDialogs, PrintSettingsShowPresetsAfterTheResetAndCancelKeepsThem) {
    TPrintSS& ps = PrintSS();
    ps.DruckRRandmm = 33;
    ps.DruckURandmm = 44;
    ps.DruckFName = "Courier New";
    ps.DruckFSize = 14;
    beiModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Print query"));
        const struct {
            const char* name;
            const char* wert;
            bool an;
        } raender[] = {{"elinks", "15", true}, {"erechts", "20", false}, {"eoben", "20", true}, {"eunten", "20", false}};
        for (const auto& r : raender) {
            SCOPED_TRACE(r.name);
            QLineEdit* e = kind<QLineEdit>(w, r.name);
            EXPECT_EQ(e->text(), QString::fromLatin1(r.wert));
            EXPECT_EQ(e->isEnabled(), r.an);
        }
        EXPECT_FALSE(kind<QPushButton>(w, "btnschrift")->isEnabled());
        EXPECT_EQ(kind<QLabel>(w, "lschrift")->text(), QStringLiteral("Arial  10pt"));
        QImage bild = w->grab().toImage();
        bild.save(QDir::tempPath() + QStringLiteral("/tooldialogs_druckeinstellungen.png"));
        klick(w, "btnAbbrechen");
    });
    EXPECT_FALSE(ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {}));
    EXPECT_EQ(ps.DruckLRandmm, 15);
    EXPECT_EQ(ps.DruckORandmm, 20);
    EXPECT_EQ(ps.DruckRRandmm, 20);
    EXPECT_EQ(ps.DruckURandmm, 20);
    EXPECT_EQ(ps.DruckFName, "Arial");
    EXPECT_EQ(ps.DruckFSize, 10);
}

TEST_F(ToolDialogs, PrintSettingsWriteTypedMarginsAndTheChosenFontBack) {
    TToolsDruckDialogCtrl::SchriftWahl() = [](std::string& name, int& size, zv::print::Color&,
                                              zv::print::FontStyle& style) {
        EXPECT_EQ(name, "Arial");
        EXPECT_EQ(size, 9);
        name = "Courier New";
        size = 12;
        style.bold = true;
        return true;
    };
    beiModal([](QWidget* w) {
        ASSERT_TRUE(kind<QPushButton>(w, "btnschrift")->isEnabled());
        klick(w, "btnschrift");
        EXPECT_EQ(kind<QLabel>(w, "lschrift")->text(), QStringLiteral("Courier New  12pt fett"));
        QLineEdit* links = kind<QLineEdit>(w, "elinks");
        links->selectAll();
        QTest::keyClicks(links, QStringLiteral("12"));
        QLineEdit* unten = kind<QLineEdit>(w, "eunten");
        unten->selectAll();
        QTest::keyClicks(unten, QStringLiteral("x7"));
        klick(w, "btnEndevo4");
    });
    const bool ok = ToolsFkt().DoDruckDialog(7, 10, 10, 10, 10, false, "", 9, 0, {});
    TToolsDruckDialogCtrl::SchriftWahl() = nullptr;
    ASSERT_TRUE(ok);
    TPrintSS& ps = PrintSS();
    EXPECT_EQ(ps.DruckLRandmm, 12);
    EXPECT_EQ(ps.DruckRRandmm, 10);
    EXPECT_EQ(ps.DruckORandmm, 10);
    EXPECT_EQ(ps.DruckURandmm, 0); // "x7" is no whole number
    EXPECT_EQ(ps.DruckFName, "Courier New");
    EXPECT_EQ(ps.DruckFSize, 12);
    EXPECT_TRUE(ps.DruckFStyle.bold);
}

TEST_F(ToolDialogs, PrintSettingsRefuseMarginsThatLeaveNoPrintableArea) {
    zvtest::messages().expect(MessageKind::Warning, false);
    beiModal([](QWidget* w) {
        QLineEdit* links = kind<QLineEdit>(w, "elinks");
        links->selectAll();
        QTest::keyClicks(links, QStringLiteral("999"));
        klick(w, "btnEndevo4");
        EXPECT_TRUE(w->isVisible());
        links->selectAll();
        QTest::keyClicks(links, QStringLiteral("30"));
        klick(w, "btnEndevo4");
    });
    ASSERT_TRUE(ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {}));
    EXPECT_EQ(PrintSS().DruckLRandmm, 30);
}

// A printer dialog that fails by raising.
class WerfenderDruckerDialog : public zv::seams::PrinterDialogs {
public:
    bool printSetupDialog(zv::print::Device&) override { throw std::runtime_error("no spooler"); }
    bool printDialog(zv::print::Device&) override { throw std::runtime_error("no spooler"); }
};

TEST_F(ToolDialogs, AFailingPrinterChoiceClosesThePrintSettingsAsCancel) {
    WerfenderDruckerDialog dlg;
    zv::seams::install(&dlg);
    beiModal([](QWidget* w) { klick(w, "SAPBtn1"); });
    const bool ok = ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {});
    zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr));
    EXPECT_FALSE(ok);
}

TEST(PrintSettingsMargins, RoundHalfwayValuesToTheEvenNeighbour) {
    const struct {
        double mm;
        int ganz;
    } faelle[] = {{12.5, 12}, {13.5, 14}, {0.5, 0}, {2.49, 2}, {2.51, 3}, {20.0, 20}};
    for (const auto& f : faelle) EXPECT_EQ(RandGanzmm(f.mm), f.ganz) << f.mm;
}

} // namespace
