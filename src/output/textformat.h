// Small column helpers the output writers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ausgabe {

// Cut to n characters or filled with blanks on the right to exactly n.
inline std::string PadCut(std::string_view s, int n) {
    if (n <= 0) return {};
    const auto w = static_cast<std::size_t>(n);
    if (s.size() >= w) return std::string(s.substr(0, w));
    std::string r(s);
    r.append(w - s.size(), ' ');
    return r;
}

// Filled with blanks on the left to n characters; a longer text stays whole.
inline std::string Rechts(std::string_view s, int n) {
    const auto w = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (s.size() >= w) return std::string(s);
    return std::string(w - s.size(), ' ') + std::string(s);
}
inline std::string Rechts(std::int64_t z, int n) { return Rechts(std::to_string(z), n); }

// Without leading and trailing blanks.
inline std::string Trim(std::string_view s) {
    std::size_t a = 0, e = s.size();
    while (a < e && s[a] == ' ') ++a;
    while (e > a && s[e - 1] == ' ') --e;
    return std::string(s.substr(a, e - a));
}

// Without leading and trailing blanks and control characters.
inline std::string TrimSteuer(std::string_view s) {
    auto leer = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t a = 0, e = s.size();
    while (a < e && leer(s[a])) ++a;
    while (e > a && leer(s[e - 1])) --e;
    return std::string(s.substr(a, e - a));
}

// Characters from (1-based) position von, at most n of them.
inline std::string Teil(std::string_view s, std::size_t von, std::size_t n = std::string_view::npos) {
    if (von < 1 || von > s.size()) return {};
    return std::string(s.substr(von - 1, n));
}

inline bool IstLeer(std::string_view s) { return Trim(s).empty(); }

inline bool NurZiffern(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Before and after the first blank of a text (vor empty and the whole text after when
// it has none).
inline void TeileAmBlank(const std::string& s, std::string& vor, std::string& nach) {
    const auto p = s.find(' ');
    if (p == std::string::npos) {
        vor.clear();
        nach = s;
    } else {
        vor = s.substr(0, p);
        nach = s.substr(p + 1);
    }
}

} // namespace ausgabe
