// The configuration dialog, also as the closing dialog, on a screen too low for it: scaled
// down to fit, every button still shows its picture and its caption whole inside its frame.
#include "konfig_fixture.h"

#include "kit/button.h"
#include "kit/picture_store.h"
#include "platform/screen.h"
#include "platform/vcl/text_measure.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cstdlib>
#include <functional>

using namespace konfigtest;
using namespace zv::vcl;

namespace {

struct KleinerSchirm : zv::screen::SystemScreen {
    zv::screen::Rect flaeche{0, 0, 800, 600};
    KleinerSchirm() { zv::screen::install(this); }
    KleinerSchirm(int breite, int hoehe) : flaeche{0, 0, breite, hoehe} { zv::screen::install(this); }
    ~KleinerSchirm() override { zv::screen::install(nullptr); }
    zv::screen::Rect virtualDesktop() const override { return flaeche; }
    zv::screen::Rect primary() const override { return flaeche; }
    zv::screen::Rect workArea(zv::screen::Point) const override { return flaeche; }
};

std::vector<TzvBitBtn*> knoepfe(TComponent* c) {
    std::vector<TzvBitBtn*> r;
    std::function<void(TComponent*)> suche = [&](TComponent* k) {
        for (int i = 0; i < k->ComponentCount(); ++i) {
            TComponent* u = k->Components(i);
            if (auto* b = dynamic_cast<TzvBitBtn*>(u); b && b->Visible() && b->Parent() && b->Parent()->Visible())
                r.push_back(b);
            suche(u);
        }
    };
    suche(c);
    return r;
}

std::string bereich(const TRect& r) {
    return "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + "]";
}

// What the button draws in each of its states: its picture inside its one-pixel frame, and
// its caption inside the button, as wide as the caption's text.
void pruefeKnopf(TzvBitBtn* b, int& mitBild) {
    TButtonDrawState normal, fokus, maus, gedrueckt;
    fokus.focused = true;
    maus.hot = true;
    gedrueckt.down = true;
    bool bild = false;
    for (const TButtonDrawState& st : {normal, fokus, maus, gedrueckt}) {
        // Pressed, the button draws its face a pixel to the right and down.
        const TRect innen = st.down ? TRect{2, 2, b->Width(), b->Height()} : TRect{1, 1, b->Width() - 1, b->Height() - 1};
        TRecordingCanvas c;
        c.Font = b->Font();
        b->Paint(c, st);
        for (const char* op : {"Draw", "StretchDraw"})
            for (const auto& call : c.Of(op)) {
                bild = true;
                const TRect& r = call.Rect;
                EXPECT_TRUE(r.Left >= innen.Left && r.Top >= innen.Top && r.Right <= innen.Right &&
                            r.Bottom <= innen.Bottom)
                    << b->Name() << " " << b->Width() << "x" << b->Height() << (st.down ? " pressed" : "")
                    << ": picture at " << bereich(r);
            }
        for (const auto& call : c.Of("DrawText")) {
            const TRect& r = call.Rect;
            TFont f = b->Font();
            if (b->Default()) f.Style.bold = true;
            const TRect noetig = MeasureText(f, call.Text, 10000, 0);
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= b->Width() && r.Bottom <= b->Height())
                << b->Name() << " \"" << call.Text << "\" at " << bereich(r);
            EXPECT_GE(r.Width(), noetig.Width()) << b->Name() << " \"" << call.Text << "\"";
        }
    }
    mitBild += bild;
}

} // namespace

TEST_F(Konfig, OnAScreenTooLowEveryButtonOfTheScaledDialogShowsItsPictureAndCaptionWhole) {
    lege('j', sprintKopf());
    GlobUTCVersatz = 0;
    KleinerSchirm schirm;
    // The program's pictures, as the program holds them while it runs.
    TFormBildressourcen bilder(nullptr);
    for (const bool ende : {false, true}) {
        SCOPED_TRACE(ende ? "closing" : "configuration");
        auto f = oeffne('j', 1, ende);
        f->Show();
        QApplication::processEvents();
        // Scaled down to the screen's height (less room for the desktop's bars).
        EXPECT_LE(f->Height(), 550);
        EXPECT_LT(f->Width(), 800);
        int mitBild = 0;
        for (TzvBitBtn* b : knoepfe(f.get())) pruefeKnopf(b, mitBild);
        // Rules, help, finish and print; start and cancel where the dialog starts a log.
        EXPECT_GE(mitBild, ende ? 4 : 6);
        if (const char* ordner = std::getenv("ZV_SHOT_DIR")) {
            f->SetBounds(0, 0, f->Width(), f->Height());
            QTest::qWait(300);
            const std::string befehl = std::string("import -window root '") + ordner + "/konfig_800_" +
                                       (ende ? "ende" : "start") + ".png'";
            EXPECT_EQ(std::system(befehl.c_str()), 0);
        }
    }
}

// The program settings' check boxes on the dialog scaled down to a low screen, and at
// 1280 x 800: "Set date automatically" and "Set time automatically" stand apart, each as
// high as its box and caption need, and every row of the frame lies inside it, under its
// caption and top line as the desktop's style draws them.
TEST_F(Konfig, TheProgramSettingsBoxesStandApartInsideTheirFrameOnEveryScreen) {
    lege('j', sprintKopf());
    GlobUTCVersatz = 0;
    for (const auto& [breite, hoehe] : {std::pair{800, 600}, std::pair{1280, 800}}) {
        KleinerSchirm schirm(breite, hoehe);
        for (const bool ende : {false, true}) {
            SCOPED_TRACE(std::to_string(breite) + "x" + std::to_string(hoehe) + (ende ? " closing" : " configuration"));
            auto f = oeffne('j', 1, ende);
            f->Show();
            QApplication::processEvents();
            auto* gruppe = static_cast<QGroupBox*>(f->groupProgramm->Widget());
            QStyleOptionGroupBox o;
            o.initFrom(gruppe);
            o.text = gruppe->title();
            o.lineWidth = 1;
            o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxContents;
            const QRect rahmen =
                gruppe->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, gruppe);
            const QRect titel =
                gruppe->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, gruppe);
            const int innenOben = std::max(rahmen.top(), titel.bottom()) + 1;
            for (TCheckBox* b : {f->edatumauto, f->ezeitauto}) {
                ASSERT_TRUE(b->Visible());
                EXPECT_GE(b->Height(), static_cast<QWidget*>(b->Widget())->sizeHint().height()) << b->Name();
            }
            EXPECT_LT(f->edatumauto->Top() + f->edatumauto->Height(), f->ezeitauto->Top())
                << "date " << f->edatumauto->Top() << "+" << f->edatumauto->Height() << ", time "
                << f->ezeitauto->Top();
            for (int i = 0; i < f->groupProgramm->ControlCount(); ++i) {
                TControl* c = f->groupProgramm->Controls(i);
                if (!c->Visible()) continue;
                EXPECT_GT(c->Top(), innenOben) << c->Name() << " at " << c->Top() << ", the frame's line at "
                                               << rahmen.top() << ", its caption to " << titel.bottom();
                EXPECT_LE(c->Top() + c->Height(), rahmen.bottom()) << c->Name();
            }
            if (const char* ordner = std::getenv("ZV_SHOT_DIR")) {
                f->SetBounds(0, 0, f->Width(), f->Height());
                QTest::qWait(300);
                const std::string befehl = std::string("import -window root '") + ordner + "/programm_" +
                                           std::to_string(breite) + (ende ? "_ende" : "_start") + ".png'";
                EXPECT_EQ(std::system(befehl.c_str()), 0);
            }
        }
    }
}
