// The German-to-English text table. The interface is written in German; every text
// that has an entry is shown in English. Entries are "German---;---English" with line
// breaks stored as "\N" and backslashes doubled, kept in a sorted list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The English twin of a German interface text, or the text unchanged.
std::string TextUebersetzen(const std::string& s);
// German while GlobDeutsch is 1, else English.
std::string SprachText(const std::string& deutsch, const std::string& englisch);
// A count and the translated text that fits it: "1 dupe", "2 dupes". The table holds
// both texts, so the English follows the count.
std::string AnzahlText(long long anzahl, const std::string& einzahl, const std::string& mehrzahl);

namespace zv::texttable {

// Orders entries: case-sensitive, lower case before the upper case of the same letter,
// hyphens weighing less than any other character. A total order.
bool less(std::string_view a, std::string_view b);

// Builds the process-wide table from the compiled-in pairs and the fixed entries
// (done on first use; calling it again changes nothing).
void InitTranslationTable();
// The end-of-run step of the table: the compiled-in pairs are static data, so nothing is
// released, and the sorted list stays until the process ends (lookups made by later
// shutdown steps keep working).
void FreeTranslationTable();
// The sorted entries (for tests and benchmarks).
const std::vector<std::string>& entries();
// Replaces the table with the given entries (sorted and de-duplicated here); for tests
// and benchmarks that need a table of their own. An empty list restores the built-in one.
void setEntriesForTest(std::vector<std::string> entries);

} // namespace zv::texttable
