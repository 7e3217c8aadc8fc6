// Files that replacements killed half-way left in the program's folders.
#pragma once

#include "platform/atomicfile.h"

#include <vector>

namespace zv::app {

// At start: in the program's data, export and update folders, the sets of files a killed
// process left half replaced are finished or put back, then the new files and kept
// previous contents that killed replacements left there are removed (those of a running
// process stay). A set whose journal was damaged is told in one message.
void RaeumeDateiresteAuf();

// One message for the sets among these whose journal was damaged or whose previous
// content was gone; nothing when there is none.
void MeldeUnterbrocheneErsetzungen(const std::vector<zv::files::InterruptedSet>& saetze);

} // namespace zv::app
