/*
 * Turns file bytes into Windows-1252 text and back, and cuts text into lines. The byte-order mark
 * alone decides the decoding: decode tests for the three marks in turn and takes bytes without one
 * unchanged. readLines joins the steps: it loads the file whole, decodes only when a mark is
 * present and then splits. isUtf8WithMultibyte stands apart from this path; it judges bytes by
 * their content, and decode does not consult it.
 */
#include "platform/textcodec.h"

#include "platform/cp1252.h"

#include <cstdio>

namespace zv::textcodec {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

void appendCodePoint(std::string& out, char32_t u) {
    int b = cp1252::fromUnicode(u);
    out += b < 0 ? '?' : static_cast<char>(b);
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](size_t i) -> char16_t {
        auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<char16_t>(hi << 8 | lo);
    };
    // Takes whole units only, so an odd byte at the end is dropped. A surrogate half without its
    // partner goes on alone as a code point.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // A pair becomes one code point, so it ends as one "?" and not two: D83D DE00
                // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendCodePoint(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendCodePoint(out, u);
    }
    return out;
}

} // namespace

std::string decode(std::string_view bytes, Encoding& found) {
    if (bytes.starts_with(kUtf8Bom)) {
        found = Encoding::Utf8Bom;
        return cp1252::fromUtf8(bytes.substr(kUtf8Bom.size()));
    }
    if (bytes.starts_with(kUtf16LEBom)) {
        found = Encoding::Utf16LE;
        return decodeUtf16(bytes.substr(2), false);
    }
    if (bytes.starts_with(kUtf16BEBom)) {
        found = Encoding::Utf16BE;
        return decodeUtf16(bytes.substr(2), true);
    }
    found = Encoding::Ansi;
    return std::string(bytes);
}

std::string encode(std::string_view text, Encoding encoding) {
    switch (encoding) {
    case Encoding::Ansi: return std::string(text);
    case Encoding::Utf8Bom: return std::string(kUtf8Bom) + cp1252::toUtf8(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool be = encoding == Encoding::Utf16BE;
        std::string out(be ? kUtf16BEBom : kUtf16LEBom);
        out.reserve(2 + 2 * text.size());
        for (char c : text) {
            char32_t u = cp1252::toUnicode(static_cast<unsigned char>(c)); // always in the BMP
            char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += be ? hi : lo;
            out += be ? lo : hi;
        }
        return out;
    }
    }
    // Reached only by a value outside the enumerators; each named one returns above.
    return std::string(text);
}

bool isUtf8WithMultibyte(std::string_view s) {
    bool multi = false;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n;
        char32_t u;
        // n counts the continuation bytes and u starts with the payload bits of the lead byte: C3
        // A4 gives 3 << 6 | 0x24 = U+00E4. C0 and C1 could only begin overlong forms, F5 and above
        // would pass U+10FFFF, so none of them is taken as a lead.
        if (c >= 0xC2 && c <= 0xDF) n = 1, u = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, u = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, u = c & 0x07;
        else return false;
        for (int k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            u = u << 6 | (d & 0x3F);
        }
        // No overlong forms, no surrogates, nothing above U+10FFFF.
        if ((n == 2 && u < 0x800) || (n == 3 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        multi = true;
        i += n + 1;
    }
    return multi;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one break, so its LF is skipped here; "a\r\n\nb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// On failure lines keeps its old content, while found has already been set to Ansi.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines, Encoding& found) {
    found = Encoding::Ansi;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    // One buffer of the file's size: a list of some megabytes is read without regrowing.
    std::string bytes;
    std::error_code ec;
    const auto groesse = std::filesystem::file_size(file, ec);
    // The size is only a hint: when it cannot be told, the loop below still reads to the end,
    // regrowing as it goes.
    if (!ec) bytes.reserve(static_cast<std::size_t>(groesse) + 1);
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
    const bool mitBom = bytes.starts_with(kUtf8Bom) || bytes.starts_with(kUtf16LEBom) || bytes.starts_with(kUtf16BEBom);
    lines = mitBom ? splitLines(decode(bytes, found)) : splitLines(bytes); // plain bytes need no decoded copy
    return true;
}

} // namespace zv::textcodec
