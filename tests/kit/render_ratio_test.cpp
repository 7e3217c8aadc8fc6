// The demo window with every control class, laid out at 96, 120 and 144 dpi in both
// looks and rendered at device pixel ratios 1, 1.25 and 1.5: frames stay unbroken lines
// and no text is cut by its control.
#include "base/messages.h"
#include "demo_form.h"
#include "kit/qt_message_dialogs.h"
#include "kit/qt_seams.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "kit/scaling.h"
#include "screen_fixture.h"
#include "store/setups.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QtMath>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv::vcl;

namespace {

// Both sizes are rounded up so that a partly covered last device pixel still gets a place: a width
// of 101 at ratio 1.25 is 126.25 and gives 127 columns. The ratio is set before rendering so the
// widget paints in its own logical coordinates. The black ground keeps pixels nobody painted from
// passing as red.
QImage render(QWidget* w, double dpr) {
    QImage img(QSize(qCeil(w->width() * dpr), qCeil(w->height() * dpr)), QImage::Format_ARGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    w->render(&img);
    return img;
}

// The text a control shows without its access-key mark.
QString shown(QWidget* w) {
    QString t;
    if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    // Drops an ampersand unless another follows it, so a doubled one shrinks to the single one on
    // display: "A && &B" becomes "A & B". Widgets other than labels and buttons leave the text
    // empty, and the callers skip them.
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t;
}

} // namespace

TEST(RenderRatio, FramesStaySolidAndNoTextIsCut) {
    zv::kit::InitKit();
    kittest::TestScreen screen(1080);
    ToWinskal::SetProtokoll([](const std::string&) {});
    // The layout setting is shared by the whole process, so the old value is put back after the
    // loops.
    const std::uint8_t vo5 = Setups().getLayout()->LayoutVo5;
    for (int look : {0, 1})
    for (int dpi : {96, 120, 144}) {
        // Look and resolution have to be in place before the form is made and shown, because the
        // width expected below depends on both.
        Setups().getLayout()->LayoutVo5 = static_cast<std::uint8_t>(look);
        ToWinskal::SetDpiSource([dpi] { return dpi; });
        auto f = kittest::makeDemoForm();
        f->Show();
        QWidget* w = f->Widget();
        // Vo5 at 96 dpi: 470 high, t = Near(540.5) = 540, factor Trunc(54000 / 470) = 114.
        EXPECT_EQ(f->Width(), dpi == 96 ? (look ? 730 : 640) : 640 * dpi / 96);
        for (double dpr : {1.0, 1.25, 1.5}) {
            SCOPED_TRACE("look " + std::to_string(look) + ", dpi " + std::to_string(dpi) + ", ratio " +
                         std::to_string(dpr));
            QImage img = render(w, dpr);
            // The red frame of the framed panel: every device column of its top and
            // bottom edge and every device row of its sides holds red.
            QRect r = f->framed->Widget()->geometry();
            // Takes device pixels of the image, not the widget's logical coordinates.
            auto red = [&](int x, int y) {
                QColor c = img.pixelColor(x, y);
                return c.red() > 200 && c.green() < 60 && c.blue() < 60;
            };
            auto anyRed = [&](int x0, int x1, int y0, int y1) {
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        if (red(x, y)) return true;
                return false;
            };
            // First and last device pixel the panel touches. QRect's right() is the last column
            // inside, hence the + 1: left 10 and width 101 at ratio 1.25 give L = floor(12.5) = 12
            // and R = ceil(138.75) - 1 = 138. The geometry is relative to the parent, so the panel
            // must sit directly on the rendered window.
            const int L = qFloor(r.left() * dpr), T = qFloor(r.top() * dpr);
            const int R = qCeil((r.right() + 1) * dpr) - 1, B = qCeil((r.bottom() + 1) * dpr) - 1;
            int gaps = 0;
            // The corners are left out, since there the side lines could supply the red. Looking
            // two pixels deep allows for a line that a fractional ratio moves by one.
            for (int x = L + 2; x <= R - 2; ++x) {
                if (!anyRed(x, x, T, T + 1)) ++gaps;
                if (!anyRed(x, x, B - 1, B)) ++gaps;
            }
            for (int y = T + 2; y <= B - 2; ++y) {
                if (!anyRed(L, L + 1, y, y)) ++gaps;
                if (!anyRed(R - 1, R, y, y)) ++gaps;
            }
            EXPECT_EQ(gaps, 0);
            // Texts fit their controls at this ratio.
            for (TControl* c : f->texts) {
                QWidget* cw = c->Widget();
                QString text = shown(cw);
                if (text.isEmpty()) continue;
                QFontMetricsF fm(cw->font(), &img);
                double need = fm.horizontalAdvance(text);
                if (qobject_cast<QAbstractButton*>(cw)) need += 8; // the button's frame
                // The advance is fractional and the width whole, hence the half pixel: 60.4 fits a
                // width of 60, 60.6 does not.
                EXPECT_LE(need, cw->width() + 0.5) << qPrintable(text);
            }
        }
    }
    Setups().getLayout()->LayoutVo5 = vo5;
    ToWinskal::SetDpiSource(nullptr);
    ToWinskal::SetProtokoll(nullptr);
}

TEST(RenderRatio, MessageWindowsKeepTheirTextsInBothLooksAtEveryResolution) {
    zv::kit::InitKit();
    kittest::TestScreen screen(1080);
    zvtest::Watchdog watchdog;
    zv::kit::QtMessageDialogs dialogs;
    zv::seams::install(&dialogs);
    ToWinskal::SetProtokoll([](const std::string&) {});
    const std::uint8_t vo5 = Setups().getLayout()->LayoutVo5;
    for (int look : {0, 1})
        for (int dpi : {96, 120, 144}) {
            SCOPED_TRACE("look " + std::to_string(look) + ", dpi " + std::to_string(dpi));
            Setups().getLayout()->LayoutVo5 = static_cast<std::uint8_t>(look);
            ToWinskal::SetDpiSource([dpi] { return dpi; });
            int checked = 0;
            // Registered before the message is opened, because the checks run while it is up and
            // closing it at the end lets the call below return.
            zvtest::whenModal([&](QWidget* w) {
                for (QWidget* cw : w->findChildren<QWidget*>()) {
                    QString text = shown(cw);
                    if (text.isEmpty() || !cw->isVisible()) continue;
                    QFontMetricsF fm(cw->font());
                    // A wrapping label may be narrower than its text on one line, so it needs no
                    // width here.
                    double need = qobject_cast<QLabel*>(cw) && qobject_cast<QLabel*>(cw)->wordWrap()
                                      ? 0
                                      : fm.horizontalAdvance(text) + (qobject_cast<QAbstractButton*>(cw) ? 8 : 0);
                    EXPECT_LE(need, cw->width() + 0.5) << qPrintable(text);
                    ++checked;
                }
                w->close();
            });
            ToMessages::zvFertig("Fertig", "Die Liste wurde neu berechnet.");
            // Without this the test would also pass if the callback never ran or found no texts.
            EXPECT_GT(checked, 1);
        }
    Setups().getLayout()->LayoutVo5 = vo5;
    ToWinskal::SetDpiSource(nullptr);
    ToWinskal::SetProtokoll(nullptr);
    // The dialogs object is local to this test, so the seam must not keep pointing at it
    // afterwards.
    zvtest::installSeamGuard();
}
