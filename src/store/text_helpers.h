// Small text helpers of the table layer that the shared string service has in no
// equal form: trimming with the 255 cap that keeps a lone blank, a substring test, and
// whole-number reading that answers false instead of raising.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A key text "part||part||..." split at its "||" separators into at most hoechstens
// parts: the last part keeps the rest of the text, separators and all. A text without a
// separator is one part (an empty text one empty part).
inline std::vector<std::string> keyTeile(std::string_view ks, std::size_t hoechstens = std::string_view::npos) {
    std::vector<std::string> teile;
    for (;;) {
        const std::size_t pos = teile.size() + 1 < hoechstens ? ks.find("||") : std::string_view::npos;
        if (pos == std::string_view::npos) {
            teile.emplace_back(ks);
            return teile;
        }
        teile.emplace_back(ks.substr(0, pos));
        ks.remove_prefix(pos + 2);
    }
}

// One part of a key value ("part||part||rest") on the column it belongs to.
struct KeyTeil {
    std::size_t spalte; // index of the key column
    int teil;           // number of the part, from 1
    std::string wert;
    bool letzter;       // the last part the value gives
};

// A key value split over the columns of its key, as the table layer compares it: every
// column but the last takes one "||"-separated part, the last one the rest. An empty part
// without a separator behind it names no column; the last column is named when the value
// reaches it or names no column at all.
inline std::vector<KeyTeil> teileKeyWert(std::string_view wert, std::size_t spalten) {
    std::vector<KeyTeil> r;
    if (spalten == 0) return r;
    std::string v(wert);
    int teil = 1;
    for (std::size_t k = 0; k + 1 < spalten; ++k) {
        std::string p;
        bool getrennt = false;
        if (const auto pos = v.find("||"); pos != std::string::npos) {
            p = v.substr(0, pos);
            v.erase(0, pos + 2);
            ++teil;
            getrennt = true;
        } else {
            p = v;
            v.clear();
        }
        if (p.empty() && !getrennt) continue;
        r.push_back({k, teil, std::move(p), v.empty()});
    }
    if (!v.empty() || r.empty()) r.push_back({spalten - 1, teil, std::move(v), true});
    return r;
}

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
