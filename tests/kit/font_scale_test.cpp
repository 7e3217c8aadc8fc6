// Quick font scaling: the factor and the scaled font size, noting, restoring and scaling
// a panel of real controls, and the dialog driven offscreen.
#include "kit/font_scale.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv::vcl;

namespace {

struct LayoutGuard {
    ToSetupLayout alt = *Setups().getLayout();
    ToSetupLayout& L = *Setups().getLayout();
    ~LayoutGuard() { *Setups().getLayout() = alt; }
};

struct Bereich {
    std::unique_ptr<TzvForm> form = CreateForm<TzvForm>(nullptr);
    TPanel* panel;
    TLabel *a, *b;
    TEdit* edit;
    TPanel* innen;
    TLabel* tief;
    Bereich() {
        form->SetBounds(0, 0, 600, 400);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 500, 300);
        // Two unnamed labels: each keeps its own noted values.
        a = label(panel, 10, 20, 100, 16, 10);
        b = label(panel, 10, 60, 120, 18, 12);
        edit = new TEdit(form.get());
        edit->SetName("eCall");
        edit->SetParent(panel);
        edit->SetBounds(150, 20, 80, 22);
        innen = new TPanel(form.get());
        innen->SetName("pInnen");
        innen->SetParent(panel);
        innen->SetBounds(10, 100, 200, 100);
        tief = label(innen, 4, 10, 50, 16, 9);
    }
    TLabel* label(TWinControl* auf, int l, int t, int w, int h, int pt) {
        auto* x = new TLabel(form.get());
        x->SetParent(auf);
        x->SetAutoSize(false);
        x->SetBounds(l, t, w, h);
        TFont f = x->Font();
        f.SetSize(pt);
        x->SetFont(f);
        return x;
    }
};

} // namespace

TEST(FontScale, FactorAndScaledFontSize) {
    struct Fall {
        int fsize;
        double faktor;
    } faktoren[] = {{0, 0}, {10, 0}, {11, 0.08}, {12, 0.16}, {15, 0.4}};
    for (const Fall& f : faktoren) EXPECT_NEAR(TFontScaleCtrl::getAfaktor(f.fsize), f.faktor, 1e-9) << f.fsize;

    LayoutGuard g;
    struct Groesse {
        bool felder;
        int prozent;
        std::uint8_t vo5;
        int fsize, erwartet;
    } groessen[] = {
        {false, 130, 1, 0, 9},   // switch off: 100 %, size 0 is the new look's 9
        {false, 130, 0, 0, 10},  // classic look: 10
        {true, 0, 1, 0, 9},      // a stored 0 scales nothing
        {true, -20, 1, 12, 12},  // neither does a negative one
        {true, 130, 1, 10, 13},
        {true, 125, 1, 10, 12},  // 12.5: the half goes to the even neighbour
        {true, 135, 1, 10, 14},  // 13.5
        {true, 32767, 1, 10, 40}, // a damaged percentage stays within four times
    };
    for (const Groesse& f : groessen) {
        g.L.ContScaleFelder = f.felder;
        g.L.ContScalei = f.prozent;
        g.L.LayoutVo5 = f.vo5;
        EXPECT_EQ(TFontScaleCtrl::getFSize(0, f.fsize, nullptr), f.erwartet) << f.prozent << " " << f.fsize;
    }
    // Without a project the project's scale is 100 %; other sources too.
    EXPECT_EQ(TFontScaleCtrl::getFSize(1, 10, nullptr), 10);
    EXPECT_EQ(TFontScaleCtrl::getFSize(7, 10, nullptr), 10);
}

TEST(FontScale, NoteScaleAndRestore) {
    Bereich x;
    TFontScaleCtrl s;
    s.init(x.form.get());
    EXPECT_FALSE(s.notiert());
    EXPECT_TRUE(s.getGeaendert(x.a)); // never noted
    s.NotiereEinWC(x.panel);
    EXPECT_TRUE(s.notiert());
    EXPECT_FALSE(s.getGeaendert(x.a));

    // Factor 0.5: top and height x 1.5 (cut), fonts x 1.5 (nearest); left and width only
    // with their switch.
    s.SetEinWC(x.panel, 0.5, 0.5, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(x.b->Top(), 90);
    EXPECT_EQ(x.b->Height(), 27);
    EXPECT_EQ(x.b->Left(), 10);
    EXPECT_EQ(x.b->Width(), 120);
    EXPECT_EQ(x.b->Font().Size(), 18);
    EXPECT_EQ(x.tief->Top(), 15);         // inside the inner panel too
    EXPECT_EQ(x.tief->Font().Size(), 14); // 13.5 to the even 14
    EXPECT_TRUE(s.getGeaendert(x.a));
    const int nachEinmal = x.b->Top();

    // Restoring gives every control its own noted values back, unnamed ones included.
    auto* neu = new TLabel(x.form.get());
    neu->SetParent(x.panel);
    neu->SetAutoSize(false);
    neu->SetBounds(300, 33, 44, 17);
    s.ResetEinWC(x.panel, true, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(x.a->Top(), 20);
    EXPECT_EQ(x.a->Height(), 16);
    EXPECT_EQ(x.a->Font().Size(), 10);
    EXPECT_EQ(x.b->Top(), 60);
    EXPECT_EQ(x.b->Height(), 18);
    EXPECT_EQ(x.b->Font().Size(), 12);
    EXPECT_EQ(x.tief->Font().Size(), 9);
    EXPECT_EQ(neu->Top(), 33); // added after noting: unchanged
    EXPECT_EQ(neu->Height(), 17);

    // Restore then scale equals one scaling; exclusions keep their values.
    s.SetEinWC(x.panel, 0.5, 0.5, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(x.b->Top(), nachEinmal);
    s.ResetEinWC(x.panel, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    s.SetEinWC(x.panel, 1.0, 1.0, true, true, x.innen, nullptr, nullptr, nullptr, x.a, nullptr, true);
    EXPECT_EQ(x.a->Top(), 20);            // top excluded
    EXPECT_EQ(x.a->Height(), 16);         // unnamed: excluded altogether
    EXPECT_EQ(x.edit->Top(), 40);         // named: scaled
    EXPECT_EQ(x.edit->Width(), 160);
    EXPECT_EQ(x.tief->Top(), 10);         // inside an excluded panel
    EXPECT_EQ(x.innen->Top(), 100);

    s.reinit();
    EXPECT_FALSE(s.notiert());
    EXPECT_TRUE(s.getGeaendert(x.edit));
}

TEST(FontScale, RemovingTheScaleStoresTheBoxesAndCancelChangesNothing) {
    zvtest::Watchdog wache;
    LayoutGuard g;
    g.L.ContScaleFelder = false;
    g.L.ContScaleListe = true;
    g.L.ContScaleSpeichern = true;
    g.L.ContScalei = 130;

    TLEFontscaleCtrl ctrl;
    ctrl.Init(nullptr, false, nullptr, nullptr);
    zvtest::whenModal([](QWidget* w) {
        EXPECT_TRUE(zvtest::child<QCheckBox>(w, "cListe")->isChecked());
        EXPECT_FALSE(zvtest::child<QCheckBox>(w, "cAndere")->isVisible());
        zvtest::child<QCheckBox>(w, "cFelder")->setChecked(true);
        QTest::mouseClick(zvtest::child<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    EXPECT_TRUE(ctrl.Execute());
    EXPECT_TRUE(g.L.ContScaleFelder);
    EXPECT_TRUE(g.L.ContScaleListe);
    EXPECT_EQ(g.L.ContScalei, 100);
    EXPECT_FALSE(g.L.ContScaleSpeichern);

    const ToSetupLayout vorher = g.L;
    zvtest::whenModal([](QWidget* w) {
        zvtest::child<QCheckBox>(w, "cListe")->setChecked(false);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(ctrl.Execute());
    EXPECT_EQ(g.L.ContScaleListe, vorher.ContScaleListe);
    EXPECT_EQ(g.L.ContScalei, vorher.ContScalei);
}
