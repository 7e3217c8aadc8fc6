// The print and export menu of the configuration dialog opens wholly on the screen at the
// common screen sizes, also when the dialog stands in the screen's bottom right corner:
// upwards from the button when it would pass the bottom, moved left at the right edge.
// In the accessible mode a window's popup menus are drawn the system's way.
#include "konfig_fixture.h"

#include "kit/layout_colours.h"
#include "support/modal_driver.h"
#include "platform/screen.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

using namespace konfigtest;

namespace {

// A screen of a given size for the menu's placement.
struct Bildschirm : zv::screen::SystemScreen {
    zv::screen::Rect flaeche;
    zv::screen::Rect virtualDesktop() const override { return flaeche; }
    zv::screen::Rect primary() const override { return flaeche; }
};

TEST_F(Konfig, PrintMenuOpensWhollyOnTheScreen) {
    TContestKopf k = sprintKopf();
    lege('j', k);
    GlobUTCVersatz = 0;
    auto f = oeffne('j', 1, true);
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    f->Show();
    zvtest::Watchdog wache;
    Bildschirm schirm;
    zv::screen::install(&schirm);
    for (const auto& [breite, hoehe] : {std::pair{1280, 800}, std::pair{1366, 768}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(breite) + "x" + std::to_string(hoehe));
        schirm.flaeche = {0, 0, breite, hoehe};
        // The dialog in the bottom right corner: its button near both edges.
        f->SetBounds(breite - f->Width(), hoehe - f->Height(), f->Width(), f->Height());
        const zv::vcl::TPoint knopf = f->btnDruck->ClientToScreen({0, 0});
        bool gesehen = false;
        zvtest::whenShown<QWidget>(
            [&]() -> QWidget* {
                QWidget* m = f->druckwagpopup->PopupWindow();
                return m && m->isVisible() ? m : nullptr;
            },
            [&](QWidget* menue) {
                gesehen = true;
                const QRect g = menue->geometry();
                EXPECT_GE(g.left(), 0);
                EXPECT_GE(g.top(), 0);
                EXPECT_LE(g.right(), breite - 1);
                EXPECT_LE(g.bottom(), hoehe - 1);
                // Opened upwards from the button when there is room above it.
                if (knopf.Y + g.height() > hoehe && knopf.Y - g.height() >= 0) {
                    EXPECT_EQ(g.bottom(), knopf.Y - 1);
                }
                if (breite == 1280) {
                    if (const char* ordner = std::getenv("ZV_SHOT_DIR")) {
                        QTest::qWait(300);
                        const std::string befehl = std::string("import -window root '") + ordner + "/konfig_menue.png'";
                        EXPECT_EQ(std::system(befehl.c_str()), 0);
                    }
                }
                menue->close();
            },
            "the print menu");
        f->btnDruckClick();
        EXPECT_TRUE(gesehen);
    }
    zv::screen::install(nullptr);
}

TEST(LayoutFarben, PopupMenusAreDrawnTheSystemWayInTheAccessibleMode) {
    const bool vorher = Setups().Layout.Blinde;
    for (const bool blinde : {false, true}) {
        auto f = zv::vcl::CreateForm<TzvForm>(nullptr);
        auto* menue = new zv::vcl::TPopupMenu(f.get());
        menue->OwnerDraw = true;
        Setups().Layout.Blinde = blinde;
        SetzeLayoutFarben(f.get(), nullptr, nullptr, nullptr);
        EXPECT_EQ(menue->OwnerDraw, !blinde);
    }
    Setups().Layout.Blinde = vorher;
}

} // namespace
