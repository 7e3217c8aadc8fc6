// The tool windows with every text they pass through the text table recorded: the prefix
// list in its "Details" view, the locator calculator with a search and a refused input,
// the insert question, the line input, the memo and the print settings. What has no
// English twin fails the test, listed in the table's form.
#include "base/printservice.h"
#include "browse/listprint.h"
#include "browse/prefixliste.h"
#include "browse/zvbrow.h"
#include "browse/tooldialogs.h"
#include "support/modal_driver.h"
#include "reference/prefix_fixture.h"
#include "store/setups.h"
#include "support/seam_guard.h"
#include "untranslated_check.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using apptest::Bildschirmfoto;
using apptest::Unuebersetzt;
using zvtest::child;
using zv::seams::MessageKind;

namespace {

void klick(QWidget* w, const char* name) {
    QWidget* k = child<QWidget>(w, name);
    ASSERT_NE(k, nullptr) << name;
    QTest::mouseClick(k, Qt::LeftButton, Qt::NoModifier, QPoint(k->width() / 2, k->height() / 2));
}

struct Werkzeuge : prefixtest::PrefixTest {
    zvtest::Watchdog wache;
    void SetUp() override {
        PrefixTest::SetUp();
        fuelleAlle();
        Setups().getEigDaten()->EigLoc = "JN58TD";
        PrintSS().resetPageParam(true);
    }
};

TEST_F(Werkzeuge, PrefixListAndLocatorCalculatorSpeakEnglish) {
    Unuebersetzt rest;
    // The list in "Details" on the DB grid, with its calculated columns under English
    // captions; Escape leaves it.
    zvtest::whenModal([](QWidget* w) {
        QApplication::processEvents();
        Bildschirmfoto("prefixliste");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    std::string dxcc;
    EXPECT_EQ(DatenPrefixFkt().HolePrefixPrefix(dxcc, ""), "");

    // The calculator: a locator's coordinates, a refused minute, then cancelled.
    zvtest::whenModal([](QWidget* w) {
        QTest::keyClicks(child<QLineEdit>(w, "eKLoc1"), QStringLiteral("jo62qm"));
        klick(w, "btnKoordinaten1");
        QTest::keyClicks(child<QLineEdit>(w, "eLoc1"), QStringLiteral("JO62QM"));
        QTest::keyClicks(child<QLineEdit>(w, "eLoc2"), QStringLiteral("JN58TD"));
        klick(w, "btnEntfernung");
        QApplication::processEvents();
        Bildschirmfoto("kalkloc");
        zvtest::messages().expect(MessageKind::Notice);
        auto* minute = child<QLineEdit>(w, "eSBMin1");
        minute->setFocus();
        minute->selectAll();
        QTest::keyClicks(minute, QStringLiteral("61"));
        child<QLineEdit>(w, "eSBsec1")->setFocus();
        QApplication::processEvents();
        minute->setText(QStringLiteral("30"));
        klick(w, "btnAbbruch");
    });
    EXPECT_EQ(ToolsFkt().ZeigeKalkloc(), "");
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}

TEST_F(Werkzeuge, ToolDialogsSpeakEnglish) {
    // The list print window keeps its design name as its caption.
    Unuebersetzt rest({"DL1ABC", "Notiz", "ToolsListeDruckForm"});
    zvtest::whenModal([](QWidget* w) {
        Bildschirmfoto("frageeinfuegen");
        klick(w, "BitBtn2");
    });
    (void)ToolsFkt().FrageEinfuegen("DL1ABC 14.06.2024");

    zvtest::whenModal([](QWidget* w) {
        EXPECT_EQ(child<QLabel>(w, "lUntereingabe")->text(),
                  QStringLiteral("Special characters: - = hyphen | + = end"));
        Bildschirmfoto("eingabezeile");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    std::string text = "DL1ABC";
    (void)ToolsFkt().EingabeZeile("", "", text, "info@example.org", true, 2, 0);

    zvtest::whenModal([](QWidget* w) {
        Bildschirmfoto("memo");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    std::vector<std::string> zeilen = {"DL1ABC"};
    (void)ToolsFkt().EingabeMemo("Notiz", &zeilen, text, "", true, true, true, "", nullptr, "");

    zvtest::whenModal([](QWidget* w) {
        Bildschirmfoto("druckeinstellungen");
        klick(w, "btnAbbrechen");
    });
    EXPECT_FALSE(ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {}));

    // The list print of a prefix list in its "Details" view, cancelled.
    auto form = zv::vcl::CreateForm<TzvForm>(nullptr);
    form->SetBounds(0, 0, 900, 400);
    auto* brow = new TzvBrow(form.get());
    brow->SetAlign(zv::vcl::TAlign::alClient);
    TdbPrefix tabelle{ePrefix, eTreiberSQLite};
    TDatenPrefixBrowCtrl ctrl(brow, true, "", 14, false, &tabelle, form.get(), eBrowListeInfo);
    brow->OnSetHeaderFooter = [&ctrl] { ctrl.DoBrowSetHeaderFooter(); };
    ctrl.reinit(14);
    form->Show();
    {
        TZDVonBis zd(brow, nullptr, &tabelle, "Prefix");
        zvtest::whenModal([](QWidget* w) {
            Bildschirmfoto("listendruck");
            klick(w, "btnAbbruch");
        });
        ToolsFkt().DoListeDruck(3, zd);
    }
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}

} // namespace
