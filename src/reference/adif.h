// The ADIF entity table: ADIF entity numbers 1..522 (the DXCC entity list of the ADIF
// standard) and the system's own DXCC codes, as the prefix table stores them in its DXCC
// column. The operations on it are those of ToPrefix (callsign.h); this header gives the
// table itself to the call parsing.
#pragma once

#include <string>
#include <string_view>

namespace zv::reference::adif {

constexpr int kAnzahl = 522;

// The code of entity number nr (1..522) without padding; empty for a number without an
// entity or outside the table.
std::string_view code(int nr);
// The first number whose code equals the trimmed text; 0 when none.
int nummer(std::string_view code);

} // namespace zv::reference::adif
