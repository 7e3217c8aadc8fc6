/*
 * Converts between Windows-1252 bytes and Unicode, and maps case by table. The UTF-8 and QString
 * functions walk the text and pass each character through toUnicode or fromUnicode, which share
 * kHigh for 0x80..0x9F and take ASCII and 0xA0..0xFF as equal to their code points. The case
 * functions read kCase, which is constant, so no call depends on an earlier one.
 */
#include "platform/cp1252.h"

#include <QString>
#include <array>

namespace zv::cp1252 {
namespace {

// 0x80..0x9F; the five undefined positions keep their C1 value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct CaseTables {
    std::array<unsigned char, 256> up{};
    std::array<unsigned char, 256> low{};
    constexpr CaseTables() {
        // Each byte starts as its own partner, so one without a pair, such as a digit, maps to
        // itself.
        for (int i = 0; i < 256; ++i) {
            up[i] = static_cast<unsigned char>(i);
            low[i] = static_cast<unsigned char>(i);
        }
        // Sets only the two crossing entries: up of a capital and low of a small letter stay the
        // byte itself, which isUpper and isLower rely on.
        auto pair = [this](int u, int l) {
            up[l] = static_cast<unsigned char>(u);
            low[u] = static_cast<unsigned char>(l);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        pair(0x8A, 0x9A); // Š š
        pair(0x8C, 0x9C); // Œ œ
        pair(0x8E, 0x9E); // Ž ž
        pair(0x9F, 0xFF); // Ÿ ÿ
        // The distance is 32 here too: 0xC4 pairs with 0xE4. The loop ends before 0xDF (ß), which
        // has no capital in this code page.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32); // × and ÷ are no letters
    }
};
constexpr CaseTables kCase;

void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

} // namespace

char32_t toUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80];
    return c;
}

int fromUnicode(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    // Gives 0x80 for 0x20AC, found at index 0. A C1 code such as 0x80 that is not in the table
    // ends at -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

std::string toUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) appendUtf8(out, toUnicode(c));
    return out;
}

std::string fromUtf8(std::string_view s, char replacement) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell the length: 0xE2 >> 4 is 14, so three bytes. A
        // continuation byte (0x80..0xBF) in lead position gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        char32_t u = 0;
        if (ok) {
            // The lead byte gives its payload bits and each further byte six more: E2 82 AC goes
            // 0x2, 0x82, 0x20AC, which becomes byte 0x80.
            u = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            for (int k = 1; k < len; ++k) {
                unsigned char d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) { ok = false; break; }
                u = (u << 6) | (d & 0x3F);
            }
        }
        if (!ok) { // not UTF-8: keep the byte as it stands
            out += static_cast<char>(c);
            // Steps over one byte only, so the bytes after it are tried afresh: E4 62 lacks a
            // third byte, so E4 is kept and 62 is then read as ASCII.
            ++i;
            continue;
        }
        int b = fromUnicode(u);
        out += b < 0 ? replacement : static_cast<char>(b);
        i += len;
    }
    return out;
}

QString toQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text) out.append(QChar(static_cast<char16_t>(toUnicode(c))));
    return out;
}

std::string fromQString(const QString& text, char replacement) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Goes by UTF-16 units, so a character outside the basic plane, held as two surrogates,
    // becomes two replacements.
    for (QChar ch : text) {
        int b = fromUnicode(ch.unicode());
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

unsigned char upper(unsigned char c) { return kCase.up[c]; }
unsigned char lower(unsigned char c) { return kCase.low[c]; }
bool isUpper(unsigned char c) { return kCase.low[c] != c; }
// ß and µ are small letters without a capital in the table, so they are named here.
bool isLower(unsigned char c) { return kCase.up[c] != c || c == 0xDF || c == 0xB5; }
bool isLetter(unsigned char c) { return isUpper(c) || isLower(c) || c == 0x83 || c == 0xAA || c == 0xBA; }

std::string upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(upper(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(lower(static_cast<unsigned char>(c)));
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(static_cast<unsigned char>(a[i])) != upper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace zv::cp1252
