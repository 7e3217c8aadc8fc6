// Small text helpers of the table layer that the shared string service has in no
// equal form: trimming with the 255 cap that keeps a lone blank, a substring test, and
// whole-number reading that answers false instead of raising.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv::store {

inline bool istLeerzeichen(char c) { return c == ' ' || c == '\t'; }

// Cuts trailing blanks and tabs; a text that is exactly one blank stays one blank.
// The result is at most 255 characters.
inline std::string schneideRechts(std::string s) {
    if (s == " ") return s;
    while (!s.empty() && istLeerzeichen(s.back())) s.pop_back();
    if (s.size() > 255) s.resize(255);
    return s;
}

inline bool enthaelt(std::string_view s, std::string_view t) { return s.find(t) != std::string_view::npos; }

// Decimal text to number; `def` when the text is not a whole number.
inline bool zahlAusText(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '-' || s[0] == '+') {
        neg = s[0] == '-';
        i = 1;
    }
    if (i >= s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        if (v > (INT64_MAX - 9) / 10) return false;
        v = v * 10 + (s[i] - '0');
    }
    out = neg ? -v : v;
    return true;
}

inline std::int64_t zahlOder(std::string_view s, std::int64_t def) {
    std::int64_t v;
    return zahlAusText(s, v) ? v : def;
}

} // namespace zv::store
