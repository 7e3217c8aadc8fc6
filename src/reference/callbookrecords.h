// The stored records of the call book: the call data (a reference list filled from a
// downloaded list), the user's own call book, the call notes, the contest
// call-to-locator list and the two record kinds of older program generations. All are
// byte-exact, because other programs of the suite read and write the same rows.
//
// The call data and call book records hold their fields in a packed block of coded
// entries (length byte = text length + 2, field-code byte, the text), so that a record
// only grows by what it holds. The block routines below are the only code that reads
// or writes such a block; they never touch a byte outside it, whatever the stored used
// length or the entry length bytes say.
#pragma once

#include "base/zvstring.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

// The table kinds of the call book, in their stored order.
enum enumCall : std::uint8_t {
    eCallHG,       // call data "VO6CALL"
    eCallCB,       // call book "VO6CBUCH"
    eCallHG2,      // second call data table "VO5CALL2"
    eCallCB2,      // second call book "VO5CBUCH2"
    eCallCBNotiz,  // call notes "VOCNOTE"
    eCallCBVo2,    // older call book "VOCBUCH"
    eCallHGVo2,    // older call data "VOCALL"
    eCallContLoc,  // contest call-to-locator list "VOCCL"
    eCallHGUpd     // call data of an update; no table of its own
};

// A set of table kinds (bit 2^kind).
class enumsetCall {
public:
    constexpr enumsetCall() = default;
    constexpr enumsetCall(std::initializer_list<enumCall> kinds) {
        for (enumCall k : kinds) bits_ = static_cast<std::uint16_t>(bits_ | (1u << k));
    }
    constexpr bool contains(enumCall k) const { return (bits_ >> k) & 1u; }
    constexpr std::uint16_t bits() const { return bits_; }

private:
    std::uint16_t bits_ = 0;
};

// Size of the packed field block and the longest text an entry can hold.
inline constexpr std::int32_t kCallBlockGroesse = 2000;
inline constexpr std::size_t kCallFeldMax = 253;
// Bytes in front of the block (deletion mark, call, used length).
inline constexpr std::int32_t kCallKopfGroesse = 23;
// The note area of a call note: the note field and the byte after it.
inline constexpr std::size_t kNotizFeld = 282;
inline constexpr char kNotizEnde = 26;

#pragma pack(push, 1)

// One entry of the call data (2023 bytes).
struct CallDat {
    std::int32_t Dele;                    // deletion mark
    zvstring14 CALL;                      // the call, upper case
    std::int32_t CDLaenge;                // used length of the block, 0..2000
    std::uint8_t cDaten[kCallBlockGroesse]; // packed field block
};

// One entry of the user's call book (2023 bytes), the same layout.
struct TCallbuch {
    std::int32_t Dele;
    zvstring14 cbCALL;
    std::int32_t CBLaenge;
    std::uint8_t cbDaten[kCallBlockGroesse];
};

// A free note on a call (298 bytes). The note area is cnNote and the byte after it:
// up to 282 characters followed by character 26.
struct TCallNotiz {
    std::int32_t dele;
    zvstring10 cnCall;
    char cnNote[kNotizFeld];
    std::uint8_t cnAdresse;
};

// An entry of the older call book (333 bytes).
struct TCallBuchK2000 {
    std::int32_t dele;
    zvstring10 cbCall;
    zvstring6 cbLOC;
    zvstring6 cbAGCW;
    zvstring6 cbDIG;
    zvstring6 altDOK;
    zvstring20 cbName;
    zvstring20 cbQTH;
    zvstring10 _cbQSL_via;
    zvstring10 cbExCALL;
    zvstring4 cbMFno;
    zvstring120 cbCallBem;
    zvstring10 cbM1, cbM2, cbM3, cbM4, cbM5, cbM6;
    zvstring8 cbDOK8;
    std::uint8_t reserviert[25];
};

// An entry of the older call data (71 bytes).
struct CallVo2Dat {
    std::int32_t Dele;
    zvstring10 CALL;
    zvstring5 DIGNr;
    zvstring5 AGCWNr;
    zvstring9 EXCALL;
    char Kennung;
    zvstring20 Name;
    zvstring5 MFNr;
    zvstring5 DOK;
};

// An entry of the contest call-to-locator list (46 bytes).
struct TContCallLoc {
    std::int32_t dele;
    zvstring14 Call;
    zvstring6 Loc;
    std::uint8_t reserviert[20];
};

#pragma pack(pop)

static_assert(sizeof(CallDat) == 2023 && sizeof(TCallbuch) == 2023);
static_assert(offsetof(CallDat, CALL) == 4 && offsetof(CallDat, CDLaenge) == 19 && offsetof(CallDat, cDaten) == 23);
static_assert(offsetof(TCallbuch, cbCALL) == 4 && offsetof(TCallbuch, CBLaenge) == 19 &&
              offsetof(TCallbuch, cbDaten) == 23);
static_assert(sizeof(TCallNotiz) == 298);
static_assert(offsetof(TCallNotiz, cnCall) == 4 && offsetof(TCallNotiz, cnNote) == 15 &&
              offsetof(TCallNotiz, cnAdresse) == 297);
static_assert(sizeof(TCallBuchK2000) == 333);
static_assert(offsetof(TCallBuchK2000, cbCall) == 4 && offsetof(TCallBuchK2000, cbLOC) == 15 &&
              offsetof(TCallBuchK2000, cbAGCW) == 22 && offsetof(TCallBuchK2000, cbDIG) == 29 &&
              offsetof(TCallBuchK2000, altDOK) == 36 && offsetof(TCallBuchK2000, cbName) == 43 &&
              offsetof(TCallBuchK2000, cbQTH) == 64 && offsetof(TCallBuchK2000, _cbQSL_via) == 85 &&
              offsetof(TCallBuchK2000, cbExCALL) == 96 && offsetof(TCallBuchK2000, cbMFno) == 107 &&
              offsetof(TCallBuchK2000, cbCallBem) == 112 && offsetof(TCallBuchK2000, cbM1) == 233 &&
              offsetof(TCallBuchK2000, cbM2) == 244 && offsetof(TCallBuchK2000, cbM3) == 255 &&
              offsetof(TCallBuchK2000, cbM4) == 266 && offsetof(TCallBuchK2000, cbM5) == 277 &&
              offsetof(TCallBuchK2000, cbM6) == 288 && offsetof(TCallBuchK2000, cbDOK8) == 299 &&
              offsetof(TCallBuchK2000, reserviert) == 308);
static_assert(sizeof(CallVo2Dat) == 71);
static_assert(offsetof(CallVo2Dat, CALL) == 4 && offsetof(CallVo2Dat, DIGNr) == 15 &&
              offsetof(CallVo2Dat, AGCWNr) == 21 && offsetof(CallVo2Dat, EXCALL) == 27 &&
              offsetof(CallVo2Dat, Kennung) == 37 && offsetof(CallVo2Dat, Name) == 38 &&
              offsetof(CallVo2Dat, MFNr) == 59 && offsetof(CallVo2Dat, DOK) == 65);
static_assert(sizeof(TContCallLoc) == 46);
static_assert(offsetof(TContCallLoc, Call) == 4 && offsetof(TContCallLoc, Loc) == 19 &&
              offsetof(TContCallLoc, reserviert) == 26);
static_assert(std::is_trivially_copyable_v<CallDat> && std::is_trivially_copyable_v<TCallbuch> &&
              std::is_trivially_copyable_v<TCallNotiz> && std::is_trivially_copyable_v<TCallBuchK2000> &&
              std::is_trivially_copyable_v<CallVo2Dat> && std::is_trivially_copyable_v<TContCallLoc>);

// Field codes of the call data block.
namespace CodeHG {
inline constexpr std::uint8_t DIG = 1, AGCW = 2, ExCall = 3, Kennung = 4, Name = 5, MF = 6, DOK = 7, ExCall2 = 8,
                              ExCall3 = 9, Loc = 10, GebDatum = 11, EMailwww = 12, Mitglied = 13, GebJahr = 14,
                              M1 = 15 /* .. M6 = 20 */, LDK = 21, M7 = 22 /* .. M10 = 25 */, QTH = 26;
}
// Field codes of the call book block.
namespace CodeCB {
inline constexpr std::uint8_t DIG = 1, AGCW = 2, ExCall = 3, Name = 4, MF = 5, DOK = 6, Loc = 7, M1 = 8 /* .. M6 = 13 */,
                              LDK = 14, QTH = 15, QSLvia = 16, CallBem = 17, GebDatum = 18, EMailwww = 19,
                              Mitglied = 20, GebJahr = 21, Op1 = 22 /* .. Op10 = 31 */, M7 = 32 /* .. M10 = 35 */;
}

// Reading a field: the text of the entry with that code, trimmed; empty when absent.
std::string CallDataGetField(std::uint8_t code, const CallDat& rec);
std::string CallbuchDataGetField(std::uint8_t code, const TCallbuch& rec);
// Writing a field: the text is trimmed, ";" becomes "," and it is cut to 253
// characters; an empty text removes the entry. A text that does not fit leaves the
// block as it was.
void CallDataSetField(std::uint8_t code, std::string_view text, CallDat& rec);
void CallbuchDataSetField(std::uint8_t code, std::string_view text, TCallbuch& rec);

// The used length of a block as it may be trusted: the stored value within 0..2000.
std::int32_t CallBlockLaenge(std::int32_t gespeichert);

// The sort key of a birth date ("ddmm" read as month then day, "0312" for 12 March),
// four characters; used for the key and the column of the call data.
std::string CallGebDatumKey(const CallDat& rec);
