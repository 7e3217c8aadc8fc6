#include "base/texttable.h"
#include "base/texttable_recording.h"

#include "base/globals.h"
#include "base/strings.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <set>
#include <unordered_map>

// The table data compiled in from resources/texttable.txt (see src/CMakeLists.txt).
extern const char* const kTextTableData;

namespace zv::texttable {
namespace {

constexpr std::string_view kSep = "---;---";

bool gBuilt = false;
std::vector<std::string> gEntries;

// What the lookup compares and answers, worked out once per entry: the German part with
// its separator as stored and with doubled backslashes reduced, and the two answers.
struct EntryInfo {
    std::string_view german;        // into gEntries
    std::string germanReduced;
    std::string answer;             // English part, "\N" as CR LF
    std::string answerReduced;
};
std::vector<EntryInfo> gInfo;
// Sort keys of the entries (see sortKey), in list order, for the binary search.
std::vector<std::string> gKeys;
// The answers of the search for every German text of the table, so that a text without
// carriage returns costs one hash lookup. Filled from the search itself, so both agree.
std::unordered_map<std::string, std::string> gFast;

std::string searchLookup(const std::string& s);

bool gRecording = false;
std::set<std::string> gMisses;

// The answer of a lookup; a miss is kept while recording is on.
const std::string& noteAnswer(const std::string& s, const std::string& answer) {
    if (gRecording && answer == s) gMisses.insert(s);
    return answer;
}

struct FastCase {
    unsigned char low[256];
    bool up[256];
    FastCase() {
        for (int c = 0; c < 256; ++c) {
            low[c] = cp1252::lower(static_cast<unsigned char>(c));
            up[c] = cp1252::isUpper(static_cast<unsigned char>(c));
        }
    }
};
const FastCase& fastCase() {
    static const FastCase t;
    return t;
}

int primaryCompare(std::string_view a, std::string_view b) {
    const FastCase& fc = fastCase();
    size_t i = 0, j = 0;
    while (true) {
        while (i < a.size() && a[i] == '-') ++i;
        while (j < b.size() && b[j] == '-') ++j;
        if (i == a.size() || j == b.size()) return (i == a.size()) - (j == b.size()) == 0 ? 0 : (i == a.size() ? -1 : 1);
        unsigned char x = fc.low[static_cast<unsigned char>(a[i])];
        unsigned char y = fc.low[static_cast<unsigned char>(b[j])];
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
}

int caseCompare(std::string_view a, std::string_view b) {
    const FastCase& fc = fastCase();
    size_t i = 0, j = 0;
    while (true) {
        while (i < a.size() && a[i] == '-') ++i;
        while (j < b.size() && b[j] == '-') ++j;
        if (i == a.size() || j == b.size()) return 0; // lengths were settled by the first key
        bool ua = fc.up[static_cast<unsigned char>(a[i])];
        bool ub = fc.up[static_cast<unsigned char>(b[j])];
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

// The German part with its separator ("DOK---;---"), or empty when there is none.
std::string_view germanPart(std::string_view entry) {
    size_t p = entry.find(kSep);
    return p == std::string_view::npos ? std::string_view() : entry.substr(0, p + kSep.size());
}

std::string englishAnswer(std::string_view entry) {
    size_t p = entry.find(kSep);
    return ToStrings::strErsetze(std::string(entry.substr(p + kSep.size())), "\\N", "\r\n");
}

// A byte string whose plain comparison orders texts as less() does: the lower-cased
// characters without hyphens, then the case of each of them, then the raw text.
void sortKey(std::string_view t, std::string& key) {
    const FastCase& fc = fastCase();
    key.clear();
    for (char c : t)
        if (c != '-') key += static_cast<char>(fc.low[static_cast<unsigned char>(c)]);
    key += '\0';
    for (char c : t)
        if (c != '-') key += fc.up[static_cast<unsigned char>(c)] ? '1' : '0';
    key += '\0';
    key.append(t);
}

// Sorts, removes identical entries and works out what the lookup needs of each.
void finish() {
    sortUnique(gEntries);
    gInfo.clear();
    gInfo.reserve(gEntries.size());
    gKeys.assign(gEntries.size(), {});
    for (size_t i = 0; i < gEntries.size(); ++i) sortKey(gEntries[i], gKeys[i]);
    for (const auto& e : gEntries) {
        EntryInfo info;
        info.german = germanPart(e);
        std::string reduced = ToStrings::strErsetze(e, "\\\\", "\\");
        info.germanReduced = std::string(germanPart(reduced));
        info.answer = e.find(kSep) == std::string::npos ? std::string() : englishAnswer(e);
        info.answerReduced = reduced.find(kSep) == std::string::npos ? std::string() : englishAnswer(reduced);
        gInfo.push_back(std::move(info));
    }
    gFast.clear();
    for (const auto& info : gInfo) {
        for (std::string_view g : {info.german, std::string_view(info.germanReduced)}) {
            if (g.size() < kSep.size()) continue;
            std::string text(g.substr(0, g.size() - kSep.size()));
            if (text.empty() || text.find('\r') != std::string::npos || gFast.count(text)) continue;
            gFast.emplace(text, searchLookup(text));
        }
    }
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
    finish();
}

void FreeTranslationTable() {}

void setRecording(bool on) {
    if (on && !gRecording) gMisses.clear();
    gRecording = on;
}

bool recording() { return gRecording; }

std::vector<std::string> recordedMisses() { return {gMisses.begin(), gMisses.end()}; }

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
    finish();
}

} // namespace zv::texttable

namespace zv::texttable {
namespace {
// The lookup by search: the entry at the position where s would be inserted and the two
// after it are the only candidates.
std::string searchLookup(const std::string& s) {
    const auto& list = gEntries;
    // Reused buffers: the lookup runs for every text of every window.
    static std::string probe, key;
    if (s.find('\r') == std::string::npos) {
        probe.assign(s);
    } else {
        probe = ToStrings::strErsetze(s, "\r\n", "\\N");
    }
    key.assign(probe);
    key.erase(std::remove(key.begin(), key.end(), '\r'), key.end());
    key.append(kSep);
    probe.append(kSep);

    static std::string probeKey;
    sortKey(probe, probeKey);
    auto it = std::lower_bound(gKeys.begin(), gKeys.end(), probeKey);
    if (it == gKeys.end()) return s;
    size_t i = static_cast<size_t>(it - gKeys.begin());
    // The entry at the search position is compared with doubled backslashes reduced,
    // the two after it as stored.
    if (gInfo[i].germanReduced == key) return gInfo[i].answerReduced;
    for (size_t k = i + 1; k < i + 3 && k < list.size(); ++k)
        if (gInfo[k].german == key) return gInfo[k].answer;
    return s;
}
} // namespace
} // namespace zv::texttable

std::string TextUebersetzen(const std::string& s) {
    using namespace zv::texttable;
    if (s.empty()) return s;
    entries(); // builds the table on first use
    if (s.find('\r') != std::string::npos) return noteAnswer(s, searchLookup(s));
    auto hit = gFast.find(s);
    return noteAnswer(s, hit == gFast.end() ? s : hit->second);
}

std::string SprachText(const std::string& deutsch, const std::string& englisch) {
    return GlobDeutsch == 1 ? deutsch : englisch;
}

std::string AnzahlText(long long anzahl, const std::string& einzahl, const std::string& mehrzahl) {
    return std::to_string(anzahl) + " " + TextUebersetzen(anzahl == 1 ? einzahl : mehrzahl);
}
