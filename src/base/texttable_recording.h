// Recording of texts that the text table cannot translate: while it is on, every text
// that TextUebersetzen answers unchanged (and that is not empty) is kept, each once, so
// that a run of the program can list what the table still lacks.
#pragma once

#include <string>
#include <vector>

namespace zv::texttable {

void setRecording(bool on);  // switching it on starts an empty list
bool recording();
// The texts kept since recording was last switched on, in sorted order.
std::vector<std::string> recordedMisses();

} // namespace zv::texttable
