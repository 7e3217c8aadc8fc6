/*
 * Checks how ToPrefix takes a call sign apart: into the base call, the part that decides the
 * prefix, and the number that a suffix rule gives. Most tests run a table of calls through several
 * functions, so that one row fixes answers that must agree with each other. The suffix rules and
 * switches live in the one object behind Prefixe(), which the tests change and the fixture resets
 * around each of them. Splitting into WPX prefixes, the older splitter and the special entities
 * are called as static functions, without that object. The last test fixes the byte layout of the
 * prefix record.
 */
#include "platform/cp1252.h"
#include "reference/callsign.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Resets the shared object before and after each test: before, so that nothing set elsewhere
// alters the answers, and after, so that rules set here do not reach later tests in the same
// process.
class CallTest : public ::testing::Test {
protected:
    void SetUp() override { Prefixe().reset(); }
    void TearDown() override { Prefixe().reset(); }
    // A reference, not a copy: rules set through p are those of the shared object.
    ToPrefix& p = Prefixe();
};

// Builds a suffix rule from a zeroed record, so the two spare bytes and the unused end of the text
// have known values when whole records are compared.
TCallSuffix regel(const char* c, std::uint8_t d) {
    TCallSuffix r{};
    r.C.assign(c);
    r.D = d;
    return r;
}

TEST_F(CallTest, BaseCallPrefixPartAndSuffixValue) {
    struct Case {
        const char* call;
        // The base call, with a special ending kept: "JW5XX/B" stays whole, while the "/P" of
        // "DL1XXX/P" is dropped.
        const char* haupt;
        // The part that decides the prefix. It equals the base call when no other part does, and
        // is empty when the second part is neither a prefix nor a known suffix, as in
        // "DL1XXX/QRP".
        const char* pref;
        // The value of the matching suffix rule, 0 for "MM" and "AM"; 255 also stands for no
        // match.
        int suffix;
    };
    const Case cases[] = {
        {"DL1XXX", "DL1XXX", "DL1XXX", 255},
        {"DL1XXX/P", "DL1XXX", "DL1XXX", 255},
        {"DL1XXX/MM", "DL1XXX", "DL1XXX", 0},
        {"DL1XXX/AM", "DL1XXX", "DL1XXX", 0},
        {"EA8/DL1XXX", "DL1XXX", "EA8", 255},
        {"DL1XXX/EA8", "DL1XXX", "EA8", 255},
        {"K1XXX/VP2E", "K1XXX", "VP2E", 255},
        {"VP2E/K1XX", "K1XX", "VP2E", 255},      // equal length: the second is the base call
        {"VP2E/K1X", "K1X", "VP2E", 255},        // a DXCC code is never the base call
        {"DL/OE", "DL", "OE", 255},              // OE, a DXCC code, swapped back
        {"W1XX/4", "W1XX/4", "", 255},
        {"DL1XXX/QRP", "DL1XXX", "", 255},
        {"DL1XXX/123", "DL1XXX", "", 255},
        {"QRP/DL1XXX", "DL1XXX", "", 255},
        {"JW5XX/B", "JW5XX/B", "JW5XX/B", 255},
        {"GM3XXX/SH", "GM3XXX/SH", "GM3XXX/SH", 255},
        {"dl1xxx//p", "DL1XXX", "DL1XXX", 255},
        {"DL1XXX/", "DL1XXX", "DL1XXX", 255},
        {"/DL1XXX", "DL1XXX", "", 255},
        {"DL1XXX P", "DL1XXX", "DL1XXX", 255},   // every other character separates
        {"DL1XXX-P", "DL1XXX-P", "DL1XXX-P", 255},
        {"DL\xD8XX", "DL0XX", "DL0XX", 255},      // slashed zero
        {"EA8/DL1XXX/P", "DL1XXX", "EA8", 255},
        {"EA8/DL1XXX/MM", "DL1XXX", "EA8", 0},
        {"JW5XX/B/P", "JW5XX/B", "JW5XX/B", 255},
        {"JW5XX/B/LA", "JW5XX/B", "LA", 255},
        {"JW5XX/B/MM/LA", "JW5XX/B", "LA", 0},   // four parts, first two special
        {"JW5XX/B/LA/MM", "JW5XX/B", "LA", 0},
        {"JW5XX/B/P/MM", "JW5XX/B", "", 255},
        {"EA8/DL1XXX/P/QRP", "DL1XXX", "EA8", 255},
        {"A/B/C/D/E", "B", "A", 255},
        {"", "", "", 255},
        {"/", "", "", 255},
        {"///", "", "", 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.CallAusCall(c.call), c.haupt) << c.call;
        EXPECT_EQ(p.PrefAusCall(c.call), c.pref) << c.call;
        EXPECT_EQ(p.GetCallK99_(c.call, true), c.haupt) << c.call;
        EXPECT_EQ(p.GetCallSuffixNoStat(c.call), c.suffix) << c.call;
        // True whenever the two parts differ, an empty prefix part included: "DL1XXX/QRP" gives
        // "DL1XXX" and "", hence true.
        EXPECT_EQ(p.CallhatPrefix(c.call), std::string(c.haupt) != c.pref) << c.call;
    }
}

TEST_F(CallTest, BadInputGivesDefinedAnswers) {
    EXPECT_EQ(p.CallAusCall(std::string(10000, 'a')), std::string(10000, 'A'));
    // 9996 characters in three parts: the long middle one must come back uncut.
    std::string lang = "EA8/" + std::string(9990, 'K') + "/P";
    EXPECT_EQ(p.CallAusCall(lang), std::string(9990, 'K'));
    EXPECT_EQ(p.PrefAusCall(lang), "EA8");
    std::string slashes(10000, '/');
    EXPECT_EQ(p.CallAusCall(slashes), "");
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
    EXPECT_EQ(p.CallAusCall(high), "0");  // only the slashed zero survives, as a digit
    // Byte 0xC4 is no letter here but a separator, so the text falls into "DL1" and "XX", and the
    // second part becomes the prefix.
    EXPECT_EQ(p.CallAusCall("DL1\xC4XX"), "DL1");
    EXPECT_EQ(p.PrefAusCall("DL1\xC4XX"), "XX");
    // Every byte value, over and over: the text after its last "/" (bytes "0" to 0xFF)
    // is no portable suffix.
    std::string alles;
    // 10000 bytes are 39 full rounds of 0 to 255 and then bytes 0 to 15.
    for (int i = 0; i < 10000; ++i) alles += static_cast<char>(i % 256);
    EXPECT_EQ(p.GetCallSuffixNoStat(alles), 255);
    // The older splitter separates at every byte but A..Z and 0..9: bytes 0 and 1 leave
    // two empty parts, so the rest of the text (in capitals) is the only part.
    EXPECT_EQ(ToPrefix::GetCallK98(alles, false), zv::cp1252::upper(alles).substr(2));
    // The WPX prefix runs from the first byte to the first digit ("0" is byte 48) and
    // takes the digits that follow it: bytes 0 to "9".
    EXPECT_EQ(ToPrefix::HolePrefixAusCall(alles, true), alles.substr(0, '9' + 1));
}

TEST_F(CallTest, SuffixRulesAndTheirSettingsRoundTrip) {
    EXPECT_EQ(p.getCallSuffix(1).C.str(), "A");
    EXPECT_EQ(p.getCallSuffix(4).C.str(), "MM");
    EXPECT_EQ(p.getCallSuffix(4).D, 0);
    EXPECT_EQ(p.getCallSuffix(8).C.str(), "LT");
    EXPECT_EQ(p.getCallSuffix(9).C.str(), "");
    EXPECT_EQ(p.getCallSuffix(9).D, 255);

    // A new rule takes effect before the ordering of the parts.
    p.setCallSuffix(9, regel("QRP", 7));
    EXPECT_EQ(p.GetCallSuffixNoStat("DL1XXX/QRP"), 7);
    EXPECT_EQ(p.PrefAusCall("DL1XXX/QRP"), "DL1XXX");

    // Numbers outside 1..18: get gives rule 18, set does nothing.
    p.setCallSuffix(18, regel("X", 3));
    EXPECT_EQ(p.getCallSuffix(0).C.str(), "X");
    EXPECT_EQ(p.getCallSuffix(19).D, 3);
    p.setCallSuffix(19, regel("Y", 4));
    p.setCallSuffix(0, regel("Y", 4));
    p.setCallSuffix(-3, regel("Y", 4));
    // Looks at all 18 rules, since a set with number 19, 0 or -3 might have landed in a
    // neighbouring one.
    for (int i = 1; i <= 18; ++i) EXPECT_NE(p.getCallSuffix(i).C.str(), "Y");

    // What the settings store comes back byte for byte, the two spare bytes included.
    TCallSuffix stored[18];
    for (int i = 0; i < 18; ++i) {
        stored[i] = regel(std::string(1, static_cast<char>('A' + i)).c_str(), static_cast<std::uint8_t>(i));
        // This byte differs from rule to rule, so records stored under the wrong number would
        // show.
        stored[i].reserve[0] = static_cast<std::uint8_t>(0xA0 + i);
        stored[i].reserve[1] = 0x5A;
        p.setCallSuffix(i + 1, stored[i]);
    }
    for (int i = 0; i < 18; ++i) {
        TCallSuffix back = p.getCallSuffix(i + 1);
        EXPECT_EQ(std::memcmp(&back, &stored[i], sizeof back), 0) << i + 1;
    }
    // Rule 2 held "B" and rule 18 held "R" from the loop above; both return to their start texts.
    p.resetCallSuffix();
    EXPECT_EQ(p.getCallSuffix(2).C.str(), "AM");
    EXPECT_EQ(p.getCallSuffix(18).C.str(), "");
}

// The second part must match completely ("SHX" is refused) and must belong to the call's own
// prefix ("GW3XXX" with "SH" is refused). The length is 2 for JW and 3 for 3D2; calls shorter than
// that, such as "J" or "3D", are refused.
TEST_F(CallTest, SpecialEntities) {
    struct Case {
        const char* c1;
        const char* c2;
        bool special;
        int laenge;
    };
    const Case cases[] = {
        {"JW5XX", "B", true, 2},   {"JW5XX", "S", true, 2},    {"3Y0X", "P", true, 2},   {"FR5XX", "T", true, 2},
        {"FO0XX", "M", true, 2},   {"3D2XX", "R", true, 3},    {"3D2XX", "C", true, 3},  {"VQ9XX", "D", true, 3},
        {"ZK1XX", "N", true, 3},   {"GM3XXX", "SH", true, 2},  {"GM3XXX", "SC", true, 2}, {"DL1XXX", "P", false, 0},
        {"JW5XX", "P", false, 0},  {"GM3XXX", "SHX", false, 0}, {"GW3XXX", "SH", false, 0}, {"", "", false, 0},
        {"J", "B", false, 0},      {"3D", "C", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 99 so that the 0 expected for a refused pair must really be written.
        std::uint8_t laenge = 99;
        EXPECT_EQ(ToPrefix::SpecialCall(c.c1, c.c2, laenge), c.special) << c.c1 << '/' << c.c2;
        EXPECT_EQ(laenge, c.laenge) << c.c1 << '/' << c.c2;
    }
}

// With true all digits of the run are kept, with false just the first: "OE2008XXX" gives "OE2008"
// or "OE2". A digit in first place does not end the prefix ("9A1XX" gives "9A1"), and a call
// without a digit comes back whole.
TEST_F(CallTest, WpxPrefix) {
    struct Case {
        const char* call;
        const char* wpx;
        const char* kurz;
    };
    const Case cases[] = {
        {"DL10XXX", "DL10", "DL1"}, {"W1XX", "W1", "W1"},     {"9A1XX", "9A1", "9A1"},
        {"OE2008XXX", "OE2008", "OE2"}, {"ABCD", "ABCD", "ABCD"}, {"K10ABC", "K10", "K10"},
        {"", "", ""},               {"D", "D", "D"},         {"2E0ABC", "2E0", "2E0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToPrefix::HolePrefixAusCall(c.call, true), c.wpx) << c.call;
        EXPECT_EQ(ToPrefix::HolePrefixAusCall(c.call, false), c.kurz) << c.call;
    }
}

// The flag selects the base call (true) or the prefix part (false). Answers differ from the newer
// splitter: "DL1XXX/EA8" keeps "DL1XXX" as prefix, and "//" gives a blank, not an empty text.
TEST_F(CallTest, OlderSplitter) {
    struct Case {
        const char* call;
        const char* haupt;
        const char* pref;
    };
    const Case cases[] = {
        {"DL1XXX", "DL1XXX", "DL1XXX"},   {"EA8/DL1XXX", "DL1XXX", "EA8"},   {"dl1xxx/p", "DL1XXX", "DL1XXX"},
        {"DL1XXX/EA8", "DL1XXX", "DL1XXX"}, {"JW5XX/B", "JW5XX/B", "JW5XX/B"}, {"EA8/DL1XXX/P", "DL1XXX", "EA8"},
        {"DL1XXX/P/EA8", "DL1XXX", "EA8"}, {"SV1XX/A", "SV1XX/A", "SV1XX/A"}, {"GM3XXX/SH", "GM3XXX/SH", "GM3XXX/SH"},
        {"/DL1XXX", "DL1XXX", "DL1XXX"},  {"", "", ""},                      {"//", " ", " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToPrefix::GetCallK98(c.call, true), c.haupt) << c.call;
        EXPECT_EQ(ToPrefix::GetCallK98(c.call, false), c.pref) << c.call;
    }
}

// Changes a switch, a stored record and a rule, so that each kind of state is seen to return.
TEST_F(CallTest, ResetRestoresTheStartState) {
    p.GlobPrefixMenue = false;
    p.PrefixDL.DXCC.assign("DL");
    p.setCallSuffix(1, regel("Z", 1));
    p.reset();
    EXPECT_TRUE(p.GlobPrefixMenue);
    EXPECT_EQ(p.PrefixDL.DXCC.str(), "");
    EXPECT_EQ(p.getCallSuffix(1).C.str(), "A");
}

TEST(PrefixRecord, FixedTextsClampAndTheRecordCopiesByteForByte) {
    zvstring6 t;
    t.assign("DL1XXXYZ");
    EXPECT_EQ(t.str(), "DL1XXX");
    EXPECT_EQ(t.laenge, 6);
    t.laenge = 200;  // a damaged length byte never reads past the field
    EXPECT_EQ(t.str(), "DL1XXX");
    t.assign("");
    EXPECT_EQ(t.str(), "");

    unsigned char bytes[sizeof(TPrefix)];
    // The factor 7 is odd, so the pattern runs through all 256 byte values before it repeats, and
    // a shifted or dropped byte would show.
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    TPrefix rec;
    std::memcpy(&rec, bytes, sizeof rec);
    unsigned char back[sizeof(TPrefix)];
    std::memcpy(back, &rec, sizeof back);
    EXPECT_EQ(std::memcmp(bytes, back, sizeof bytes), 0);

    TPrefix leer{};
    leer.DXCC.assign("E5/N");
    leer.ADIFNr = 191;
    leer.sel = 'H';
    // The offsets below are the layout of the record: a field that is moved or resized breaks
    // these checks, even when the copy above still works.
    std::memcpy(back, &leer, sizeof back);
    EXPECT_EQ(back[11], 4);  // length byte of DXCC
    EXPECT_EQ(std::memcmp(back + 12, "E5/N", 4), 0);
    // The number 191 lies low byte first: byte 108 holds it and byte 109 is 0.
    EXPECT_EQ(back[108], 191);
    EXPECT_EQ(back[109], 0);
    EXPECT_EQ(back[179], 'H');
}

} // namespace
