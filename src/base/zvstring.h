// Fixed-capacity texts of the stored records: one length byte followed by N one-byte
// characters (Windows-1252), and the 204-byte key text of the ISAM tables. Their byte
// layout is part of the stored record formats, so they are packed and their sizes are
// checked. A length byte read from a file may be larger than N; every read and write
// clamps it to N.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#pragma pack(push, 1)

template <std::size_t N>
struct zvstring {
    static_assert(N >= 1 && N <= 255, "a one-byte length holds at most 255 characters");
    static constexpr std::size_t capacity = N;

    std::uint8_t laenge = 0;
    char zeichen[N] = {};

    zvstring() = default;
    // A longer text is cut to N characters.
    zvstring(std::string_view s) { assign(s); }
    zvstring(const char* s) { assign(s); }
    zvstring(const std::string& s) { assign(s); }
    zvstring& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    zvstring& operator=(const char* s) {
        assign(s);
        return *this;
    }
    zvstring& operator=(const std::string& s) {
        assign(s);
        return *this;
    }

    // Stores at most N characters: the length byte and the characters. The bytes
    // behind the text are not part of the value and keep what they held, as the other
    // programs sharing the stored records do, so that a record read and written again
    // stays byte-identical. A new value holds zeros there.
    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if (n > 0) std::memcpy(zeichen, s.data(), n);
        laenge = static_cast<std::uint8_t>(n);
    }

    std::size_t size() const { return laenge < N ? laenge : N; }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return std::string_view(zeichen, size()); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const zvstring& a, const zvstring& b) { return a.view() == b.view(); }
};

// Key text of the ISAM tables: the number of characters used and 200 characters
// (stored as the low byte of each character). Reads clamp `laenge` to 0..200.
struct TKeyStr {
    static constexpr std::int32_t kMax = 200;
    std::int32_t laenge = 0;
    char s[kMax] = {};

    std::size_t size() const { return laenge < 0 ? 0 : laenge > kMax ? kMax : static_cast<std::size_t>(laenge); }
    std::string_view view() const { return std::string_view(s, size()); }
};

#pragma pack(pop)

using zvstring1 = zvstring<1>;
using zvstring2 = zvstring<2>;
using zvstring3 = zvstring<3>;
using zvstring4 = zvstring<4>;
using zvstring5 = zvstring<5>;
using zvstring6 = zvstring<6>;
using zvstring7 = zvstring<7>;
using zvstring8 = zvstring<8>;
using zvstring9 = zvstring<9>;
using zvstring10 = zvstring<10>;
using zvstring11 = zvstring<11>;
using zvstring12 = zvstring<12>;
using zvstring14 = zvstring<14>;
using zvstring15 = zvstring<15>;
using zvstring19 = zvstring<19>;
using zvstring20 = zvstring<20>;
using zvstring23 = zvstring<23>;
using zvstring24 = zvstring<24>;
using zvstring25 = zvstring<25>;
using zvstring30 = zvstring<30>;
using zvstring49 = zvstring<49>;
using zvstring50 = zvstring<50>;
using zvstring60 = zvstring<60>;
using zvstring70 = zvstring<70>;
using zvstring100 = zvstring<100>;
using zvstring120 = zvstring<120>;
using zvstring200 = zvstring<200>;
using zvstring255 = zvstring<255>;

static_assert(sizeof(zvstring1) == 2 && sizeof(zvstring2) == 3 && sizeof(zvstring3) == 4);
static_assert(sizeof(zvstring4) == 5 && sizeof(zvstring5) == 6 && sizeof(zvstring6) == 7);
static_assert(sizeof(zvstring7) == 8 && sizeof(zvstring8) == 9 && sizeof(zvstring9) == 10);
static_assert(sizeof(zvstring10) == 11 && sizeof(zvstring11) == 12 && sizeof(zvstring12) == 13);
static_assert(sizeof(zvstring14) == 15 && sizeof(zvstring15) == 16 && sizeof(zvstring19) == 20);
static_assert(sizeof(zvstring20) == 21 && sizeof(zvstring23) == 24 && sizeof(zvstring24) == 25);
static_assert(sizeof(zvstring25) == 26 && sizeof(zvstring30) == 31 && sizeof(zvstring49) == 50);
static_assert(sizeof(zvstring50) == 51 && sizeof(zvstring60) == 61 && sizeof(zvstring70) == 71);
static_assert(sizeof(zvstring100) == 101 && sizeof(zvstring120) == 121 && sizeof(zvstring200) == 201);
static_assert(sizeof(zvstring255) == 256 && alignof(zvstring255) == 1);
static_assert(offsetof(zvstring<10>, zeichen) == 1);
static_assert(sizeof(TKeyStr) == 204 && offsetof(TKeyStr, s) == 4);
