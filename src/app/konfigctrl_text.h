// Text pieces the configuration engine's files share when they move values between the
// header records and the dialog's fields.
#pragma once

#include <algorithm>
#include <string>

namespace zv::konfig {

// The text without its blanks (a DOK as the field shows it).
inline std::string OhneBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

// The first n characters of s (all of it when shorter).
inline std::string Links(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

} // namespace zv::konfig
