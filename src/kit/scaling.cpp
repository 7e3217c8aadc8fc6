/*
 * Converts 96-dpi design values to screen pixels and back, and scales and fits whole windows. The
 * conversions that take a window state go through divisor, which decides from the flags, the
 * resolution and the mode whether a value changes at all. ScaleForm ends by way of RescaleForm,
 * which records its factor in Form_SkalFaktorRescale so that ReRescaleForm can take it back. The
 * resolution source, the log sink and SkalMode are shared by the whole process.
 */
#include "kit/scaling.h"

#include "base/protocol.h"
#include "base/screenservice.h"
#include "platform/cp1252.h"
#include "kit/base_window.h"
#include "kit/line.h"
#include "kit/look.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <utility>
#include <vector>

using namespace zv::vcl;

namespace {

// A static inside the function exists from the first call on, so a source can be set even while
// other files' globals are still being built.
std::function<int()>& dpiSource() {
    static std::function<int()> source;
    return source;
}

std::function<void(const std::string&)>& protokoll() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void prot(const std::string& s) {
    if (protokoll()) protokoll()(s);
    else SchreibeProtokoll(s);
}

TSkalZustand zustand(const TzvForm* f) {
    TSkalZustand z;
    // Without a window all flags stay false, so divisor answers 0 and the value passes through
    // unchanged.
    if (!f) return z;
    z.Scaled = f->Scaled;
    z.Form_origscaled = f->Form_origscaled;
    z.Form_warscaled = f->Form_warscaled;
    z.Form_neuscaled = f->Form_neuscaled;
    z.PixelsPerInch = f->PixelsPerInch;
    return z;
}

// Steps 1 to 4 of the conversion: the divisor, or 0 when the value stays as it is.
int divisor(const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift) {
    if (!f.Scaled && !f.Form_origscaled && !f.Form_warscaled && !f.Form_neuscaled) return 0;
    if (dpi == 96) return 0;
    int d = 96;
    // Per monitor, the value counts as already laid out at the window's own resolution: with
    // PixelsPerInch 120 and dpi 144, 100 becomes 144 * 100 / 120 = 120, while the divisor 96 would
    // give 150.
    if (mode == enumSkalMode::eSkalModeWin10 && (f.Scaled || f.Form_origscaled) && f.PixelsPerInch > 0)
        d = f.PixelsPerInch;
    if (mode == enumSkalMode::eSkalModeNone && (f.Scaled || f.Form_origscaled) && schrift) return 0;
    return d;
}

bool sizeable(const TzvForm* f) {
    return f->BorderStyle() == TBorderStyle::bsSizeable || f->BorderStyle() == TBorderStyle::bsSizeToolWin;
}

// Fixed windows, and sizeable ones told to scale like fixed ones.
bool wieFest(const TzvForm* f) { return !sizeable(f) || f->Form_scale_wie_nosizeable; }

int screenHeight() { return ScreenSS.height(); }

std::string modeText() {
    switch (ToWinskal::SkalMode) {
    case enumSkalMode::eSkalModeWin10: return " 10 ";
    case enumSkalMode::eSkalModeWin7: return " 7 ";
    default: return " None ";
    }
}

// Visits owned components depth first, each one before those it owns itself.
template <class Fn>
void eachComponent(TComponent* c, Fn&& fn) {
    for (int i = 0; i < c->ComponentCount(); ++i) {
        TComponent* k = c->Components(i);
        fn(k);
        eachComponent(k, fn);
    }
}

// Follows the parent chain, not ownership, and does not descend into a rich edit. At 144 dpi a
// font height of -18 goes back to -12.
void richEdits(TWinControl* w, bool skaliert) {
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (auto* r = dynamic_cast<TRichEdit*>(c)) {
            TFont f = r->Font();
            f.Height = ToWinskal::Screen2Wertalt2(skaliert, f.Height);
            r->SetFont(f);
        } else if (auto* wc = dynamic_cast<TWinControl*>(c)) {
            richEdits(wc, skaliert);
        }
    }
}

} // namespace

void ToWinskal::SetDpiSource(std::function<int()> source) { dpiSource() = std::move(source); }

void ToWinskal::SetProtokoll(std::function<void(const std::string&)> sink) { protokoll() = std::move(sink); }

int ToWinskal::getBildschirmAufloesung() {
    int dpi = dpiSource() ? dpiSource()() : 96;
    return dpi > 0 ? dpi : 96;
}

// Sets the rounding mode for the one call and restores it, so the result does not depend on the
// caller's mode: 2.5 gives 2 and 3.5 gives 4.
int ToWinskal::NearD(double v) {
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    std::fesetround(old);
    return static_cast<int>(r);
}

// The product is formed in floating point, so it cannot overflow an integer. A divisor of 0
// answers 0. Near(144, 3, 96) is 4.5 and gives 4; Near(144, 5, 96) is 7.5 and gives 8.
int ToWinskal::Near(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return 0;
    long double q = static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(c);
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long double r = std::nearbyint(q);
    std::fesetround(old);
    return static_cast<int>(r);
}

int ToWinskal::Wert2ScreenX(int i, const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift) {
    int d = divisor(f, dpi, mode, schrift);
    return d == 0 ? i : Near(dpi, i, d);
}

int ToWinskal::Screen2WertX(int i, const TSkalZustand& f, int dpi, enumSkalMode mode, bool schrift) {
    int d = divisor(f, dpi, mode, schrift);
    return d == 0 ? i : Near(d, i, dpi);
}

int ToWinskal::Wert2ScreenX(int i, const TzvForm* f, bool schrift) {
    return Wert2ScreenX(i, zustand(f), getBildschirmAufloesung(), SkalMode, schrift);
}

int ToWinskal::Screen2WertX(int i, const TzvForm* f, bool schrift) {
    return Screen2WertX(i, zustand(f), getBildschirmAufloesung(), SkalMode, schrift);
}

// This pair converts in mode None, the "alt2" pair in the other two modes, so for a given mode one
// of the pairs leaves its value alone.
int ToWinskal::Wert2Screenalt(bool skaliert, int i) {
    int dpi = getBildschirmAufloesung();
    if (!skaliert || dpi == 96 || SkalMode != enumSkalMode::eSkalModeNone) return i;
    return Near(i, dpi, 96);
}

int ToWinskal::Screen2Wertalt(bool skaliert, int i) {
    int dpi = getBildschirmAufloesung();
    if (!skaliert || dpi == 96 || SkalMode != enumSkalMode::eSkalModeNone) return i;
    return Near(i, 96, dpi);
}

int ToWinskal::Wert2Screenalt2(bool skaliert, int i) {
    int dpi = getBildschirmAufloesung();
    if (!skaliert || dpi == 96 || SkalMode == enumSkalMode::eSkalModeNone) return i;
    return Near(dpi, i, 96);
}

int ToWinskal::Screen2Wertalt2(bool skaliert, int i) {
    int dpi = getBildschirmAufloesung();
    if (!skaliert || dpi == 96 || SkalMode == enumSkalMode::eSkalModeNone) return i;
    return Near(i, 96, dpi);
}

// In Win10 mode the answer is false even for a scaled window; Form_origscaled then still tells
// divisor and ScaleRichEditInForm that the window was designed as scaled.
bool ToWinskal::Skal10(TzvForm* f) {
    f->Form_origscaled = f->Scaled;
    if (SkalMode == enumSkalMode::eSkalModeWin10) return false;
    return f->Scaled;
}

void ToWinskal::ScaleRichEditInForm(TzvForm* f) {
    if (SkalMode != enumSkalMode::eSkalModeWin10) return;
    richEdits(f, f->Form_neuscaled || f->Scaled || f->Form_origscaled);
}

bool ToWinskal::ScaleForm(TzvForm* f, bool, TControl* testobject) {
    const int dpi = getBildschirmAufloesung();
    prot("ScaleF: " + f->Name() + modeText() + (f->Scaled ? " s " : "") + (f->Form_warscaled ? " w " : "") +
         std::to_string(dpi) + " " + std::to_string(f->PixelsPerInch) + " 96 " +
         std::to_string(f->MonitorPixelsPerInch()) + " " + std::to_string(f->Width()) + " " +
         std::to_string(f->Height()));
    bool result;
    if (f->Scaled || f->Form_warscaled) {
        // The platform scales this window.
        f->Form_neuscaled = true;
        // Form_neuscaled must be set before this call: a window with just Form_warscaled set would
        // otherwise count as unscaled there and keep its rich-edit fonts.
        ScaleRichEditInForm(f);
        RescaleForm(f);
        result = true;
    } else if (dpi == 96) {
        RescaleForm(f);
        result = false;
    } else {
        const bool maximiert = f->WindowState() == TWindowState::wsMaximized;
        // Read before any scaling, because the bounds of a sizeable window are worked out from
        // these values at the end.
        const int l = f->Left(), t = f->Top(), w = f->Width(), h0 = f->Height();
        // Tool-bar buttons by their tops, so they can be put back on the bar's top line.
        std::vector<std::string> tops;
        eachComponent(f, [&](TComponent* c) {
            if (auto* tb = dynamic_cast<TToolBar*>(c))
                for (int i = 0; i < tb->ButtonCount(); ++i)
                    tops.push_back(std::to_string(tb->Buttons(i)->Top()) + ";" + tb->Buttons(i)->Name());
        });
        std::sort(tops.begin(), tops.end(), [](const std::string& a, const std::string& b) {
            return zv::cp1252::upper(a) < zv::cp1252::upper(b);
        });
        const int h = testobject ? testobject->Height() : 1;
        // A percentage, cut off rather than rounded: 144 dpi gives 150, 110 dpi gives 114.
        const int faktor = static_cast<int>(static_cast<std::int64_t>(dpi) * 100 / 96);
        auto scale = [&](int M, int D) {
            if (wieFest(f)) f->ChangeScale(M, D);
            else f->ChildScale(M, D);
        };
        scale(faktor, 100);
        // The fonts grew more than the layout: shrink everything by half the excess. A
        // test object without height gives no measure.
        if (testobject && h > 0 && testobject->Height() > NearD(faktor * h * 1.1 / 100)) {
            double e = static_cast<double>(h) * faktor;
            int x = NearD(testobject->Height() / (e / 100) * 100) - 100;
            int b = NearD(x / 2.0);
            scale(100, 100 + b);
        }
        eachComponent(f, [&](TComponent* c) {
            if (BrowGridScaleHook) BrowGridScaleHook(c, faktor);
            if (auto* tb = dynamic_cast<TToolBar*>(c)) {
                // The inverse of the main step, so in the Vo5 layout a tool bar does not keep that
                // growth.
                if (ToLayout::layoutVo5()) tb->ChangeScale(100, faktor);
                for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
                    std::string name = it->substr(it->find(';') + 1);
                    for (int i = 0; i < tb->ButtonCount(); ++i)
                        if (tb->Buttons(i)->Name() == name) tb->Buttons(i)->SetTop(0);
                }
            }
        });
        if (maximiert) f->SetWindowState(TWindowState::wsMaximized);
        f->Form_neuscaled = true;
        result = true;
        const int sh = screenHeight();
        // Cutting the percentage off keeps the window within the limit: on a 1080 pixel screen a
        // height of 1200 gives 103000 / 1200 = 85, so about 1020. This factor is not recorded, so
        // ReRescaleForm does not undo it.
        if (sh > 50 && f->Height() > sh - 50 && wieFest(f) && f->Height() > 0)
            f->ChangeScale(static_cast<int>((static_cast<std::int64_t>(sh) * 100 - 5000) / f->Height()), 100);
        eachComponent(f, [&](TComponent* c) {
            if (BrowColWidthsHook) BrowColWidthsHook(c, dpi);
            if (auto* line = dynamic_cast<TQelLinie*>(c)) line->SetHeight(2);
        });
        // For these windows ChildScale was used above, so the outer bounds are set here from the
        // design values: at 120 dpi a width of 800 becomes 1000.
        if (!wieFest(f) && f->WindowState() == TWindowState::wsNormal) {
            auto tr = [dpi](int v) { return static_cast<int>(static_cast<std::int64_t>(dpi) * v / 96); };
            f->SetBounds(tr(l), tr(t), tr(w), tr(h0));
        }
        RescaleForm(f);
    }
    prot("ScaleF out:" + std::to_string(f->Width()) + " " + std::to_string(f->Height()));
    return result;
}

void ToWinskal::RescaleForm(TzvForm* f) {
    prot("wsrf1:" + std::to_string(f->Width()) + " " + std::to_string(f->Height()));
    const int sh = screenHeight();
    // A screen of 50 pixels or less gives no measure to fit to.
    if (sh > 50 && f->Height() > 0) {
        const int c = sh - 50;
        const int h = f->Height();
        if (getBildschirmAufloesung() == 96 && !f->Form_norescale && h < c && ToLayout::layoutVo5() && wieFest(f) &&
            !f->AutoSize) {
            int t = std::min(NearD(h * 1.15), c);
            // A gain of 20 pixels or less is not worth a rescale. A height of 120 would reach 138
            // and stays; 400 reaches 460 and gives k = 115.
            if (t - h > 20) {
                int k = static_cast<int>(static_cast<std::int64_t>(t) * 100 / h);
                f->ChangeScale(k, 100);
                f->Form_SkalFaktorRescale = k;
            }
        }
        // A window that already carries a factor is not shrunk on top of it, as ReRescaleForm can
        // undo one factor only.
        if (f->Height() > c && f->Form_SkalFaktorRescale == 0 && wieFest(f) && !f->AutoSize) {
            int k = static_cast<int>(static_cast<std::int64_t>(c) * 100 / f->Height());
            // A factor of 0 would collapse the window, and 0 in Form_SkalFaktorRescale means that
            // none is recorded.
            if (k > 0) {
                f->ChangeScale(k, 100);
                f->Form_SkalFaktorRescale = k;
            }
        }
    }
    prot("wsrf2:" + std::to_string(f->Width()) + " " + std::to_string(f->Height()));
}

// Clearing the factor afterwards makes a second call do nothing and lets RescaleForm shrink the
// window again.
void ToWinskal::ReRescaleForm(TzvForm* f) {
    if (f->Form_SkalFaktorRescale == 0) return;
    f->ScaleBy(100, f->Form_SkalFaktorRescale);
    f->Form_SkalFaktorRescale = 0;
}

// Both resolutions are ignored; the window is just fitted to the screen's height again.
void ToWinskal::AfterMonitorDpiChanged(TzvForm* f, int, int) { RescaleForm(f); }
