// Field types of the stored records that the suite's programs share: the fixed-capacity
// text with a length byte, the one-byte flags and the older 6-byte floating-point form.
// Every record built from them is declared with #pragma pack(push, 1); each type here
// has alignment 1 so that its members may be used in place inside such a record.
//
// zvstr<N> stands in for the program's fixed-capacity string type until that lands;
// it has the same bytes (one length byte, then N characters).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A text of at most N one-byte characters in N + 1 bytes. The bytes behind the length
// are not part of the value and are left as they are when the text is set.
template <int N>
struct zvstr {
    static_assert(N >= 1 && N <= 255, "capacity 1 to 255");
    std::uint8_t len;
    char s[N];

    static constexpr int capacity = N;

    // The length byte clamped to the capacity: a stored length above N is read as N.
    int length() const { return std::min<int>(len, N); }
    std::string get() const { return std::string(s, static_cast<std::size_t>(length())); }
    // Stores t cut to N characters.
    void set(std::string_view t) {
        const std::size_t n = std::min<std::size_t>(t.size(), N);
        len = static_cast<std::uint8_t>(n);
        if (n) std::memcpy(s, t.data(), n);
    }
    bool empty() const { return length() == 0; }
};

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
