// The packed field block of the call data and call book records: reading and writing
// one field by its code, and the birth-date key of the call data.
//
// Positions below count from 0. Every scan stops at the first entry that cannot be an
// entry (length byte below 2, or an end behind the used length); the used length itself
// is never trusted beyond the block, so no read or write leaves the 2000 bytes.
#include "reference/callbookrecords.h"

#include "base/strings.h"

#include <algorithm>
#include <cstring>

namespace {

// The entry with that code: its start, or -1. Also gives the end of the last entry
// that could be read (the append position when the block is sound).
struct Fund {
    std::int32_t pos = -1;
    std::int32_t laenge = 0;
};

Fund suche(const std::uint8_t* block, std::int32_t used, std::uint8_t code) {
    Fund f;
    std::int32_t p = 0;
    while (p + 2 <= used) {
        const std::int32_t L = block[p];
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

std::string lese(const std::uint8_t* block, std::int32_t gespeichert, std::uint8_t code) {
    const std::int32_t used = CallBlockLaenge(gespeichert);
    const Fund f = suche(block, used, code);
    if (f.pos < 0) return {};
    return ToStrings::trim(std::string_view(reinterpret_cast<const char*>(block + f.pos + 2),
                                            static_cast<std::size_t>(f.laenge - 2)));
}

// Writes the field into the block; the used length is read and updated (a stored value
// out of range is set into range even when the field is not written).
void schreibe(std::uint8_t* block, std::int32_t& gespeichert, std::uint8_t code, std::string_view roh) {
    std::string text = ToStrings::strErsetze(ToStrings::trim(roh), ";", ",");
    if (text.size() > kCallFeldMax) text.resize(kCallFeldMax);
    // A used length of 0 or 1 holds no entry.
    std::int32_t used = CallBlockLaenge(gespeichert);
    if (used < 2) used = 0;
    const Fund f = suche(block, used, code);
    const auto neuL = static_cast<std::int32_t>(text.size() + 2);

    std::int32_t neuUsed = used;
    if (f.pos >= 0) {
        const std::int32_t rest = used - (f.pos + f.laenge); // bytes after the entry
        if (text.empty()) {
            std::memmove(block + f.pos, block + f.pos + f.laenge, static_cast<std::size_t>(rest));
            neuUsed = used - f.laenge;
        } else {
            neuUsed = used - f.laenge + neuL;
            if (neuUsed > kCallBlockGroesse) { // does not fit: the entries stay as they are
                gespeichert = used;
                return;
            }
            std::memmove(block + f.pos + neuL, block + f.pos + f.laenge, static_cast<std::size_t>(rest));
            block[f.pos] = static_cast<std::uint8_t>(neuL);
            block[f.pos + 1] = code;
            std::memcpy(block + f.pos + 2, text.data(), text.size());
        }
    } else {
        if (text.empty() || used + neuL > kCallBlockGroesse) {
            gespeichert = used;
            return;
        }
        block[used] = static_cast<std::uint8_t>(neuL);
        block[used + 1] = code;
        std::memcpy(block + used + 2, text.data(), text.size());
        neuUsed = used + neuL;
    }
    std::memset(block + neuUsed, 0, static_cast<std::size_t>(kCallBlockGroesse - neuUsed));
    gespeichert = neuUsed;
}

} // namespace

std::int32_t CallBlockLaenge(std::int32_t gespeichert) { return std::clamp(gespeichert, 0, kCallBlockGroesse); }

std::string CallDataGetField(std::uint8_t code, const CallDat& rec) { return lese(rec.cDaten, rec.CDLaenge, code); }

std::string CallbuchDataGetField(std::uint8_t code, const TCallbuch& rec) {
    return lese(rec.cbDaten, rec.CBLaenge, code);
}

void CallDataSetField(std::uint8_t code, std::string_view text, CallDat& rec) {
    std::int32_t used = rec.CDLaenge;
    schreibe(rec.cDaten, used, code, text);
    rec.CDLaenge = used;
}

void CallbuchDataSetField(std::uint8_t code, std::string_view text, TCallbuch& rec) {
    std::int32_t used = rec.CBLaenge;
    schreibe(rec.cbDaten, used, code, text);
    rec.CBLaenge = used;
}

std::string CallGebDatumKey(const CallDat& rec) {
    std::string s = CallDataGetField(CodeHG::GebDatum, rec);
    if (s == "01.01.1600" || s == "2000") s.clear();
    s = ToStrings::trim(ToStrings::strBis(s, 6));
    if (s.size() == 5 && s[4] == '.') {
        if (s[2] == '.')
            s.insert(3, "0"); // 12.3. -> 12.03.
        else if (s[1] == '.')
            s.insert(0, "0"); // 1.12. -> 01.12.
    }
    return ToStrings::PadCut(ToStrings::strCopy1(s, 4, 2) + ToStrings::strCopy1(s, 1, 2), 4, true);
}
