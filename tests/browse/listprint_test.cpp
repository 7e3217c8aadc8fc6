// The list print through the tool facade over a browse list on a SQLite table, printed on
// the recording printer: a number range over two pages with vertical lines, a cancel
// while printing, columns without width, and the refusal outside the "Details" view.
// The dialog is grabbed into a PNG in the folder named by ZV_LISTE_BILD when it is set.
#include "browse/listprint.h"

#include "base/globals.h"
#include "base/printservice.h"
#include "base/texttable.h"
#include "browse/tooldialogs.h"
#include "datenliste_fixture.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "platform/recording_printer.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

using namespace datenlistetest;
using namespace zv::vcl;
using zv::print::RecordingPrinter;
using zv::seams::MessageKind;

namespace {

// Calls drive(dialog) once the list print dialog shows.
void beiDialog(std::function<void(TToolsListeDruckForm*)> drive) {
    zvtest::whenShown<TToolsListeDruckForm>(
        []() -> TToolsListeDruckForm* {
            for (int i = 0; i < Application()->ComponentCount(); ++i)
                if (auto* f = dynamic_cast<TToolsListeDruckForm*>(Application()->Components(i));
                    f && f->Modal() && f->Widget()->isVisible())
                    return f;
            return nullptr;
        },
        std::move(drive), "no list print dialog appeared");
}

// A range over the record number field of the test table.
struct NummernBereich : TZDVonBis {
    TabellenTest& tab;
    NummernBereich(TzvBrow* b, TdbBase* db, TabellenTest& tab) : TZDVonBis(b, nullptr, db, "Testliste"), tab(tab) {
        VBTyp = eVonBisLong;
        FrageName = "Nummer";
    }
    std::int32_t HoleVergleichsZahl(std::int32_t ref) override {
        return tab.t.local->trFindByRef(ref) ? tab.t.rec(true)->nummer : 0;
    }
};

struct ListenDruckTest : TabellenTest {
    RecordingPrinter drucker;
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;
    std::string callVorher = Setups().GetGlobCall(false, false);

    void SetUp() override {
        zv::print::install(&drucker);
        PrintSS().resetPageParam(true);
        Setups().GlobCall_.assign("DL1ABC");
    }
    void TearDown() override {
        form.reset();
        PrintSS().resetPageParam(true);
        zv::print::install(nullptr);
        Setups().GlobCall_.assign(callVorher);
        TabellenTest::TearDown();
    }
    void fenster(int n) {
        fuelle(n);
        form = CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        liste = nummernListe(form.get(), t, "Rufzeichen;Nummer", "", false);
        ASSERT_TRUE(liste->InitBrowser(1, db.get(), kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(),
                                       eBrowListe, false));
        form->Show();
        QApplication::processEvents();
    }
    std::vector<RecordingPrinter::Op> ops(RecordingPrinter::OpKind k) const {
        std::vector<RecordingPrinter::Op> v;
        for (const auto& o : drucker.ops)
            if (o.kind == k) v.push_back(o);
        return v;
    }
    std::vector<std::string> texte(RecordingPrinter::OpKind k) const {
        std::vector<std::string> v;
        for (const auto& o : ops(k)) v.push_back(o.text);
        return v;
    }
};

TEST_F(ListenDruckTest, ANumberRangePrintsItsRowsOverTwoPagesWithLines) {
    fenster(80);
    NummernBereich zd(liste, db.get(), *this);
    beiDialog([](TToolsListeDruckForm* f) {
        EXPECT_TRUE(f->eVon->Visible());
        EXPECT_FALSE(f->dvon->Visible());
        EXPECT_FALSE(f->lalle->Visible());
        EXPECT_EQ(f->ldruckbereich->Caption(), TextUebersetzen("Auswahlbereich") + " : Nummer");
        f->eVon->SetText("2");
        f->eBis->SetText("70");
        f->eSenkrecht->SetChecked(true);
        const char* ordner = std::getenv("ZV_LISTE_BILD");
        if (ordner) f->Widget()->grab().save(QString::fromStdString(std::string(ordner) + "/listendruck.png"));
        f->btnEndevo4->Click();
    });
    ToolsFkt().DoListeDruck(3, zd);
    EXPECT_EQ(drucker.jobs, 1);
    EXPECT_EQ(zd.Vlong, 2);
    EXPECT_EQ(zd.BLong, 70);

    // Titles on every page, then the cells of the rows 2 to 70 in order.
    std::vector<std::string> soll;
    const std::vector<std::string> zellen = texte(RecordingPrinter::OpKind::TextRect);
    std::vector<std::string> ohneTitel;
    int titel = 0;
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        if (zellen[i] == "Rufzeichen") {
            ++titel;
            ASSERT_LT(i + 1, zellen.size());
            EXPECT_EQ(zellen[i + 1], "Nummer");
            ++i;
            continue;
        }
        ohneTitel.push_back(zellen[i]);
    }
    for (int n = 2; n <= 70; ++n) {
        char call[16];
        std::snprintf(call, sizeof call, "N%06d", n);
        soll.push_back(call);
        soll.push_back(std::to_string(n));
    }
    EXPECT_EQ(ohneTitel, soll);
    EXPECT_EQ(titel, 2);
    EXPECT_EQ(drucker.pageNumber(), 2);

    // Head lines: the title with the own call on each page, the range on the first only.
    const std::vector<std::string> zeilen = texte(RecordingPrinter::OpKind::Text);
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), "Testliste  (DL1ABC)"), 2);
    const std::string bereich = TextUebersetzen("Auswahlbereich") + " : Nummer  2-70";
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), bereich), 1);

    // Two lines per printed line (the head's and each row's), each 5 pixels left of the
    // next column's cell.
    const auto linien = ops(RecordingPrinter::OpKind::Line);
    EXPECT_EQ(linien.size(), 2u * (2 + 69));
    const auto rects = ops(RecordingPrinter::OpKind::TextRect);
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(linien[0].x, rects[1].clip.left - 5);
    EXPECT_EQ(linien[0].x, linien[0].x2);
}

TEST_F(ListenDruckTest, CancelWhilePrintingStopsAtTheNextRow) {
    fenster(30);
    NummernBereich zd(liste, db.get(), *this);
    zd.VBTyp = eVonBisNone;
    beiDialog([](TToolsListeDruckForm* f) {
        EXPECT_TRUE(f->lalle->Visible());
        EXPECT_EQ(f->lalle->Caption(), TextUebersetzen("Druck der angezeigten Liste"));
        EXPECT_FALSE(f->eVon->Visible());
        QTimer::singleShot(0, [f] { f->btnAbbruch->Click(); });
        f->btnEndevo4->Click();
    });
    ToolsFkt().DoListeDruck(3, zd);
    EXPECT_EQ(drucker.jobs, 1);
    const auto zellen = texte(RecordingPrinter::OpKind::TextRect);
    // The titles and fewer rows than the list holds.
    ASSERT_GE(zellen.size(), 2u);
    EXPECT_LT(zellen.size(), 2u + 2u * 30u);
}

TEST_F(ListenDruckTest, ColumnsWithoutWidthPrintTwoHundredPixelsWide) {
    fenster(2);
    TzvMouseGrid* g = liste->BrowStringGridCtrl->BrowGridIsam;
    for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, 0);
    NummernBereich zd(liste, db.get(), *this);
    ASSERT_TRUE(ToolsListeDruckFkt().DruckeListe(zd, false, nullptr));
    const auto rects = ops(RecordingPrinter::OpKind::TextRect);
    ASSERT_GE(rects.size(), 4u);
    // Column 1 from the left margin, 200 wide plus 8; column 2 starts 210 further.
    const int links = rects[0].clip.left;
    EXPECT_EQ(rects[0].clip.right, links + 208);
    EXPECT_EQ(rects[1].clip.left, links + 210);
    EXPECT_EQ(rects[3].text, "1");
    EXPECT_EQ(rects[3].clip.left, links + 210);
}

TEST_F(ListenDruckTest, OnlyTheDetailsViewPrints) {
    fenster(3);
    liste->brLayout = ebrLayoutKurz;
    NummernBereich zd(liste, db.get(), *this);
    zvtest::messages().expect(MessageKind::Notice, false);
    EXPECT_FALSE(ToolsListeDruckFkt().DruckeListe(zd, false, nullptr));
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].caption, TextUebersetzen("Drucken"));
    EXPECT_EQ(drucker.jobs, 0);
    liste->brLayout = ebrLayoutLang;
}

} // namespace
