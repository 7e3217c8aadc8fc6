/*
 * Splits the compiled-in prefix text into entry lines on the first call and returns the same
 * vector from then on, so callers may keep the reference.
 */
#include "app/standardprefixe.h"

#include <sstream>

extern const char* const kStandardPrefixeData;

const std::vector<std::string>& StandardPrefixZeilen() {
    static const std::vector<std::string> zeilen = [] {
        std::vector<std::string> r;
        std::istringstream in(kStandardPrefixeData);
        for (std::string z; std::getline(in, z);) {
            if (!z.empty() && z.back() == '\r') z.pop_back();
            if (z.empty() || z[0] == '#') continue;
            r.push_back(z);
        }
        return r;
    }();
    return zeilen;
}
