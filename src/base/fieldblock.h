// Packed field blocks: a run of entries [length L][code][L - 2 text bytes] from the
// first byte of a block, covering its first `used` bytes. The call book and the QSO
// record keep their variable fields this way, in blocks of different sizes.
//
// The routines never read or write outside [0, groesse) and trust no length: a scan
// ends at the first length byte below 2 or the first entry ending behind `used`.
#pragma once

#include <cstdint>
#include <string_view>

struct FeldBlockFund {
    std::int32_t pos = -1;   // start of the entry with the code, -1 when absent
    std::int32_t laenge = 0; // its length byte
};

// The entry with the code among the first `used` bytes (used must lie in 0..size of
// the block).
FeldBlockFund FeldBlockSuche(const std::uint8_t* block, std::int32_t used, std::uint8_t code);

// Whether the entries cover exactly the first `used` bytes.
bool FeldBlockHeil(const std::uint8_t* block, std::int32_t used);

// The text of the entry with the code; empty when absent.
std::string_view FeldBlockText(const std::uint8_t* block, std::int32_t used, std::uint8_t code);

// Replaces, appends or (for an empty text) deletes the entry with the code and
// zero-fills the block behind the new used length. `text` holds at most 253 bytes and
// `used` lies in 0..groesse. A text that does not fit changes nothing and answers false.
bool FeldBlockSchreibe(std::uint8_t* block, std::int32_t& used, std::int32_t groesse, std::uint8_t code,
                       std::string_view text);
