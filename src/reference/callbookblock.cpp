// The packed field block of the call data and call book records: reading and writing
// one field by its code, and the birth-date key of the call data.
//
// The entries are those of base/fieldblock.h; the used length itself is never trusted
// beyond the block, so no read or write leaves the 2000 bytes.
#include "reference/callbookrecords.h"

#include "base/fieldblock.h"
#include "base/strings.h"

#include <algorithm>
#include <cstring>

namespace {

std::string lese(const std::uint8_t* block, std::int32_t gespeichert, std::uint8_t code) {
    return ToStrings::trim(FeldBlockText(block, CallBlockLaenge(gespeichert), code));
}

// Writes the field into the block; the used length is read and updated (a stored value
// out of range is set into range even when the field is not written).
void schreibe(std::uint8_t* block, std::int32_t& gespeichert, std::uint8_t code, std::string_view roh) {
    std::string text = ToStrings::strErsetze(ToStrings::trim(roh), ";", ",");
    if (text.size() > kCallFeldMax) text.resize(kCallFeldMax);
    // A used length of 0 or 1 holds no entry.
    std::int32_t used = CallBlockLaenge(gespeichert);
    if (used < 2) used = 0;
    FeldBlockSchreibe(block, used, kCallBlockGroesse, code, text);
    gespeichert = used;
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
