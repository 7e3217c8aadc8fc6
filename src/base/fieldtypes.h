// Field types of the stored records that the suite's programs share, besides the
// fixed-capacity texts of base/zvstring.h: the one-byte flags and the older 6-byte
// floating-point form. Every record built from them is declared with
// #pragma pack(push, 1); each type here has alignment 1 so that its members may be used
// in place inside such a record.
#pragma once

#include <cstdint>

// A stored one-byte flag: any value but 0 reads as true; the program writes 255.
inline bool flagGesetzt(std::uint8_t b) { return b != 0; }
inline std::uint8_t flagByte(bool v) { return v ? 255 : 0; }

// The older 48-bit floating-point form: byte 0 is the exponent biased by 129 (0 means
// the value 0), bytes 1 to 5 the 39-bit fraction, least significant byte first, and the
// top bit of byte 5 the sign.
struct Real48 {
    std::uint8_t b[6];
};
static_assert(sizeof(Real48) == 6 && alignof(Real48) == 1);

double Real48ZuDouble(const Real48& r);
// The nearest 48-bit value; values too small for the form become 0, values too large
// the largest value of that sign; not-a-number becomes 0.
Real48 DoubleZuReal48(double d);
