/*
 * Converts between the packed 48-bit form and double with integer shifts, so the byte order of the
 * machine has no effect on the result.
 */
#include "base/fieldtypes.h"

#include <cmath>

namespace {
constexpr int kBias = 129;
constexpr std::uint64_t kFracBits = 39;
constexpr std::uint64_t kFracMask = (std::uint64_t{1} << kFracBits) - 1;
} // namespace

double Real48ZuDouble(const Real48& r) {
    if (r.b[0] == 0) return 0.0;
    std::uint64_t frac = 0;
    for (int i = 5; i >= 1; --i) frac = (frac << 8) | r.b[i];
    const bool negativ = (frac >> kFracBits) & 1;
    frac &= kFracMask;
    // The leading 1 is not stored, so 1.0 is the byte 129 followed by five zero bytes.
    const double m = 1.0 + std::ldexp(static_cast<double>(frac), -static_cast<int>(kFracBits));
    const double v = std::ldexp(m, r.b[0] - kBias);
    return negativ ? -v : v;
}

Real48 DoubleZuReal48(double d) {
    Real48 r{};
    if (std::isnan(d) || d == 0.0) return r;
    const bool negativ = std::signbit(d);
    int exp2 = 0;
    double m = std::frexp(std::fabs(d), &exp2); // fabs(d) = m * 2^exp2, m in [0.5, 1)
    // In the form 1.f x 2^e: e = exp2 - 1.
    int e = exp2 - 1 + kBias;
    std::uint64_t frac = 0;
    if (std::isinf(d) || e > 255) {
        e = 255;
        frac = kFracMask;
    } else {
        // For 3.0 frexp gives 0.75 and 2, so e becomes 130 and f is half of 2^39.
        const double f = (m * 2.0 - 1.0) * static_cast<double>(std::uint64_t{1} << kFracBits);
        frac = static_cast<std::uint64_t>(std::llround(f));
        if (frac > kFracMask) { // rounding carried into the exponent
            frac = 0;
            ++e;
        }
        if (e > 255) {
            e = 255;
            frac = kFracMask;
        }
        // Tested after the rounding, because a carry can still lift an exponent of 0 to 1. An
        // exponent byte of 0 would read back as 0.0.
        if (e < 1) return r; // below the smallest value of the form
    }
    if (negativ) frac |= std::uint64_t{1} << kFracBits;
    r.b[0] = static_cast<std::uint8_t>(e);
    for (int i = 1; i <= 5; ++i) {
        r.b[i] = static_cast<std::uint8_t>(frac & 0xFF);
        frac >>= 8;
    }
    return r;
}
