#include "base/texttable.h"

#include "base/globals.h"
#include "platform/cp1252.h"

#include <algorithm>

// The table data compiled in from resources/texttable.txt (see src/CMakeLists.txt).
extern const char* const kTextTableData;

namespace zv::texttable {
namespace {

constexpr std::string_view kSep = "---;---";

bool gBuilt = false;
std::vector<std::string> gEntries;

int primaryCompare(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (true) {
        while (i < a.size() && a[i] == '-') ++i;
        while (j < b.size() && b[j] == '-') ++j;
        if (i == a.size() || j == b.size()) return (i == a.size()) - (j == b.size()) == 0 ? 0 : (i == a.size() ? -1 : 1);
        unsigned char x = cp1252::lower(static_cast<unsigned char>(a[i]));
        unsigned char y = cp1252::lower(static_cast<unsigned char>(b[j]));
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
}

int caseCompare(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (true) {
        while (i < a.size() && a[i] == '-') ++i;
        while (j < b.size() && b[j] == '-') ++j;
        if (i == a.size() || j == b.size()) return 0; // lengths were settled by the first key
        bool ua = cp1252::isUpper(static_cast<unsigned char>(a[i]));
        bool ub = cp1252::isUpper(static_cast<unsigned char>(b[j]));
        if (ua != ub) return ua ? 1 : -1; // lower case first
        ++i;
        ++j;
    }
}

void sortUnique(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end(), less);
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

void addFixed(std::vector<std::string>& v) {
    v.emplace_back("Datum ESC---;---Date Desc");
    v.emplace_back("Beenden und Velmar Atlas starten---;---Exit and start Velmar Atlas");
    v.emplace_back("Beenden und Velmar Label starten---;---Exit and start Velmar Label");
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

// The German part with its separator ("DOK---;---"), or empty when there is none.
std::string_view germanPart(std::string_view entry) {
    size_t p = entry.find(kSep);
    return p == std::string_view::npos ? std::string_view() : entry.substr(0, p + kSep.size());
}

std::string englishAnswer(std::string_view entry) {
    size_t p = entry.find(kSep);
    return replaceAll(std::string(entry.substr(p + kSep.size())), "\\N", "\r\n");
}

} // namespace

bool less(std::string_view a, std::string_view b) {
    int c = primaryCompare(a, b);
    if (c == 0) c = caseCompare(a, b);
    if (c == 0) return a < b;
    return c < 0;
}

void InitTranslationTable() {
    if (gBuilt) return;
    gBuilt = true;
    gEntries.clear();
    std::string_view data(kTextTableData);
    while (!data.empty()) {
        size_t nl = data.find('\n');
        std::string_view line = data.substr(0, nl);
        data = nl == std::string_view::npos ? std::string_view() : data.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || line.find(kSep) == std::string_view::npos) continue;
        gEntries.emplace_back(line);
    }
    addFixed(gEntries);
    sortUnique(gEntries);
}

void FreeTranslationTable() {}

const std::vector<std::string>& entries() {
    InitTranslationTable();
    return gEntries;
}

void setEntriesForTest(std::vector<std::string> v) {
    if (v.empty()) {
        gBuilt = false;
        InitTranslationTable();
        return;
    }
    gBuilt = true;
    gEntries = std::move(v);
    sortUnique(gEntries);
}

} // namespace zv::texttable

std::string TextUebersetzen(const std::string& s) {
    using namespace zv::texttable;
    if (s.empty()) return s;
    const auto& list = entries();
    std::string s1 = replaceAll(s, "\r\n", "\\N");
    std::string probe = s1 + std::string(kSep);
    auto it = std::lower_bound(list.begin(), list.end(), probe,
                               [](const std::string& e, const std::string& p) { return less(e, p); });
    std::string key = s1;
    key.erase(std::remove(key.begin(), key.end(), '\r'), key.end());
    key += kSep;

    if (it == list.end()) return s;
    std::string first = replaceAll(*it, "\\\\", "\\");
    if (germanPart(first) == key) return englishAnswer(first);
    for (int k = 0; k < 2; ++k) {
        if (++it == list.end()) break;
        if (germanPart(*it) == key) return englishAnswer(*it);
    }
    return s;
}

std::string SprachText(const std::string& deutsch, const std::string& englisch) {
    return GlobDeutsch == 1 ? deutsch : englisch;
}
