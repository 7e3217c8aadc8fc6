/*
 * Tidies strings and converts numbers to and from text. Both number readers, vals and ganzeZahl,
 * trim first, accept a text only when nothing is left over, and write r only on success, so a
 * failed read leaves the caller's value alone. gleich5 compares the texts of text5 instead of the
 * doubles themselves.
 */
#include "reference/textutil.h"

#include "platform/cp1252.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zv::reference::text {

std::string_view trimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string trim(std::string_view s) { return std::string(trimView(s)); }

std::string upper(std::string_view s) { return cp1252::upper(s); }

std::string entferneStrichNull(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (static_cast<unsigned char>(c) == 0xD8) c = '0';
    return r;
}

bool vals(std::string_view s, double& r) {
    s = trimView(s);
    std::string t;
    t.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // std::from_chars refuses a leading plus, so only a minus is carried over into t.
        if (s[i] == '-') t += '-';
        ++i;
    }
    bool digits = false, sep = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            t += c;
        } else if ((c == ',' || c == '.') && !sep) {
            // A second separator ends the loop: 1.234,5 stops at the comma, is not used up and
            // fails.
            sep = true;
            t += '.';
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        t += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) t += s[i++];
        bool expDigits = false;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            t += s[i];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != s.size()) return false;
    double v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
    r = v;
    return true;
}

double str2Double(std::string_view s) {
    double r = 0;
    return vals(s, r) ? r : 0.0;
}

std::string floatToStr(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string text5(double v) {
    // The largest double has 309 digits before the point; with sign, point and five decimals that
    // makes 316 characters, so 400 hold every finite value.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 5);
    if (res.ec != std::errc()) return {};
    return std::string(buf, res.ptr);
}

bool gleich5(double x, double y) { return text5(x) == text5(y); }

bool ganzeZahl(std::string_view s, int& r) {
    s = trimView(s);
    // Drops the plus that std::from_chars would refuse; +-5 keeps it and so fails instead of being
    // read as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    int v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    r = v;
    return true;
}

} // namespace zv::reference::text
