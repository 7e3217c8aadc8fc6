/*
 * Searches, checks and edits length-prefixed entries inside a block the caller owns. Reading and
 * writing a text both start with FeldBlockSuche, so the first entry with a code is the one that
 * counts. Writing also updates the caller's used count.
 */
#include "base/fieldblock.h"

#include <cstring>

FeldBlockFund FeldBlockSuche(const std::uint8_t* block, std::int32_t used, std::uint8_t code) {
    FeldBlockFund f;
    std::int32_t p = 0;
    while (p + 2 <= used) {
        const std::int32_t L = block[p];
        // L includes its own byte and the code byte; an L of 0 would keep the loop on the spot
        // forever.
        if (L < 2 || p + L > used) break; // damaged entry: nothing behind it is read
        if (block[p + 1] == code) {
            f.pos = p;
            f.laenge = L;
            return f;
        }
        p += L;
    }
    return f;
}

bool FeldBlockHeil(const std::uint8_t* block, std::int32_t used) {
    std::int32_t p = 0;
    while (p + 2 <= used) {
        const std::int32_t L = block[p];
        if (L < 2 || p + L > used) return false;
        p += L;
    }
    // A single leftover byte ends the loop with p at used - 1 and fails here.
    return p == used;
}

std::string_view FeldBlockText(const std::uint8_t* block, std::int32_t used, std::uint8_t code) {
    const FeldBlockFund f = FeldBlockSuche(block, used, code);
    if (f.pos < 0) return {};
    return {reinterpret_cast<const char*>(block + f.pos + 2), static_cast<std::size_t>(f.laenge - 2)};
}

bool FeldBlockSchreibe(std::uint8_t* block, std::int32_t& used, std::int32_t groesse, std::uint8_t code,
                       std::string_view text) {
    // 253 text bytes and the two leading bytes make 255, the most a length byte can hold.
    if (text.size() > 253) text = text.substr(0, 253);
    const FeldBlockFund f = FeldBlockSuche(block, used, code);
    const auto neuL = static_cast<std::int32_t>(text.size() + 2);
    std::int32_t neuUsed = used;
    if (f.pos >= 0) {
        const std::int32_t rest = used - (f.pos + f.laenge); // bytes after the entry
        if (text.empty()) {
            std::memmove(block + f.pos, block + f.pos + f.laenge, static_cast<std::size_t>(rest));
            neuUsed = used - f.laenge;
        } else {
            neuUsed = used - f.laenge + neuL;
            if (neuUsed > groesse) return false; // does not fit: the entries stay as they are
            // The tail moves before the text is written, because a longer text would overwrite it:
            // growing from length 5 to 8 shifts it by 3. The ranges may overlap, hence memmove.
            std::memmove(block + f.pos + neuL, block + f.pos + f.laenge, static_cast<std::size_t>(rest));
            block[f.pos] = static_cast<std::uint8_t>(neuL);
            block[f.pos + 1] = code;
            std::memcpy(block + f.pos + 2, text.data(), text.size());
        }
    } else {
        if (text.empty()) return true;
        if (used + neuL > groesse) return false;
        block[used] = static_cast<std::uint8_t>(neuL);
        block[used + 1] = code;
        std::memcpy(block + used + 2, text.data(), text.size());
        neuUsed = used + neuL;
    }
    std::memset(block + neuUsed, 0, static_cast<std::size_t>(groesse - neuUsed));
    used = neuUsed;
    return true;
}
