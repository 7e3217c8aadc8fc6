#include "kit/scaling.h"

#include "kit/base_window.h"

#include <cfenv>
#include <cmath>
#include <utility>

namespace {

std::function<int()>& dpiSource() {
    static std::function<int()> source;
    return source;
}

TSkalZustand zustand(const TzvForm* f) {
    TSkalZustand z;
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
    if (mode == enumSkalMode::eSkalModeWin10 && (f.Scaled || f.Form_origscaled) && f.PixelsPerInch > 0)
        d = f.PixelsPerInch;
    if (mode == enumSkalMode::eSkalModeNone && (f.Scaled || f.Form_origscaled) && schrift) return 0;
    return d;
}

} // namespace

void ToWinskal::SetDpiSource(std::function<int()> source) { dpiSource() = std::move(source); }

int ToWinskal::getBildschirmAufloesung() {
    int dpi = dpiSource() ? dpiSource()() : 96;
    return dpi > 0 ? dpi : 96;
}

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

bool ToWinskal::Skal10(TzvForm* f) {
    f->Form_origscaled = f->Scaled;
    if (SkalMode == enumSkalMode::eSkalModeWin10) return false;
    return f->Scaled;
}

bool ToWinskal::ScaleForm(TzvForm* f, bool) {
    if (f->Scaled || f->Form_warscaled) {
        f->Form_neuscaled = true;
        return true;
    }
    return false;
}
