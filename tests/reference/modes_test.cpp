/*
 * Pins down how amateur-radio mode texts become one-letter codes, and how codes become groups,
 * Cabrillo texts, display names and award classes. An alias list beats a user name, a user name
 * beats a fixed name, and a blank code means that nothing matched. The tests work on the one
 * shared object behind Modi(), so each starts and ends with a reset. Within a test the order of
 * calls matters, because later expectations build on the settings made before them.
 */
#include "reference/modes.h"

#include "base/globals.h"
#include "base/texttable.h"

#include <gtest/gtest.h>

namespace {

// The member m is a reference to the shared object, so what a test sets through it outlives the
// test body. Resetting before as well as after keeps a test independent of whatever ran earlier in
// the same process.
class ModeTest : public ::testing::Test {
protected:
    void SetUp() override { Modi().reset(); }
    void TearDown() override { Modi().reset(); }
    ToModi& m = Modi();
};

TEST_F(ModeTest, FixedNamesAndDefaultUserNames) {
    struct Case {
        const char* text;
        char code;
    };
    // Outer blanks are dropped, but case counts: " CW " gives 'a' and "cw" gives a blank. Only the
    // leading doubling mark is taken in either case, so "2xCW" is read as CW and "2XSSB" as SSB.
    // HELL stays blank although the default RTTY user name contains that word, because the name is
    // not searched for its parts. The last row holds bytes outside ASCII, which are negative where
    // char is signed.
    const Case cases[] = {
        {"", ' '},        {"   ", ' '},    {"cw", ' '},     {" CW ", 'a'},   {"2xCW", 'a'},   {"2XSSB", 'b'},
        {"2x", ' '},      {"2x ", ' '},    {"A1A", 'a'},    {"LSB", 'b'},    {"A3E", 'c'},    {"F3", 'd'},
        {"WSPR", 'e'},    {"G-TOR", 'e'},  {"TOR", 'g'},    {"SAT", 'k'},    {"JT65", 'l'},   {"THROB", 'l'},
        {"PR", 'm'},      {"PKT", 'm'},    {"FT8", ' '},    {"AMTOR", 'f'},  {"PACTOR", 'g'}, {"FAX", 'h'},
        {"ATV", 'i'},     {"SSTV", 'j'},   {"HELL", ' '},   {"sonstige", ' '}, {"x2CW", ' '}, {"C W", ' '},
        {"\xD8\xFF\x80", ' '},
    };
    for (const Case& c : cases) EXPECT_EQ(m.GetModeCode(c.text), c.code) << '"' << c.text << '"';
    // Very long texts must neither match by accident nor break the trimming: 5000 blanks on each
    // side still leave CW.
    EXPECT_EQ(m.GetModeCode(std::string(10000, 'C')), ' ');
    EXPECT_EQ(m.GetModeCode(std::string(5000, ' ') + "CW" + std::string(5000, ' ')), 'a');
}

// A user name replaces the default one instead of adding to it, so after each setter the old text
// falls back to its fixed name, if it has one.
TEST_F(ModeTest, UserNamesOverrideTheFixedNames) {
    EXPECT_EQ(m.GetModeCode("AMTOR"), 'f');
    m.setModeAMTOR("AMT");
    EXPECT_EQ(m.GetModeCode("AMTOR"), 'l');  // back to its fixed name
    EXPECT_EQ(m.GetModeCode("AMT"), 'f');
    m.setModeSSTV("CW");  // a later user name wins over the fixed one
    EXPECT_EQ(m.GetModeCode("CW"), 'j');
    m.setModeFAX("HELL");
    EXPECT_EQ(m.GetModeCode("HELL"), 'h');
    m.setModeATV("HELL");  // ATV is checked after FAX
    EXPECT_EQ(m.GetModeCode("HELL"), 'i');
}

TEST_F(ModeTest, AliasListsMatchOnSubstringsAndComeFirst) {
    // List slots count from 0 in code order, so slot 4 belongs to 'e' and slot 12 to 'm'. That is
    // one less than ModeCode2Index gives, which keeps 0 for "no mode".
    m.AddModiZus("FT8,JT9", 4);
    EXPECT_EQ(m.GetModeCode("FT8"), 'e');  // followed by ","
    EXPECT_EQ(m.GetModeCode("JT9"), 'e');  // ends the list (JT9 is 'l' by its fixed name)
    EXPECT_EQ(m.GetModeCode("ft8"), ' ');  // the mode text is not upper-cased
    EXPECT_EQ(m.GetModeCode("T8"), 'e');   // substring, as stored lists rely on
    EXPECT_EQ(m.GetModeCode("FT"), ' ');   // neither before a separator nor at the end

    m.AddModiZus("usb,lsb", 1);  // lists are compared upper-cased
    EXPECT_EQ(m.GetModeCode("SB"), 'b');
    // A semicolon separates entries just as a comma does: JS8 is found before the ";" and FT4 at
    // the end of the list.
    m.AddModiZus("JS8;FT4", 12);
    EXPECT_EQ(m.GetModeCode("JS8"), 'm');
    EXPECT_EQ(m.GetModeCode("FT4"), 'm');

    // The first matching list wins, and a list match is final (no user names after it).
    m.AddModiZus("JS8", 3);
    // JS8 now stands in slots 3 and 12; the lower slot is met first, hence 'd'.
    EXPECT_EQ(m.GetModeCode("JS8"), 'd');
    // AMTOR is still the default user name of 'f', so getting 'l' shows that the list in slot 11
    // decides alone.
    m.AddModiZus("AMTOR", 11);
    EXPECT_EQ(m.GetModeCode("AMTOR"), 'l');

    // The end-of-list form is measured with the untrimmed length.
    m.ClearModiZus();
    m.AddModiZus("FT8", 4);
    EXPECT_EQ(m.GetModeCode("FT8"), 'e');
    // The trimmed text is found at 0, but the untrimmed length is 5, and 0 + 5 is not the list
    // length 3.
    EXPECT_EQ(m.GetModeCode(" FT8 "), ' ');
    // Despite its name the call replaces the slot's content: the list is now "FT8X" with length 4,
    // not "FT8,FT8X".
    m.AddModiZus("FT8X", 4);
    EXPECT_EQ(m.GetModeCode("FT8 "), 'e');  // first FT8 at 0, plus the length 4, ends the list

    m.ClearModiZus();
    EXPECT_EQ(m.GetModeCode("FT8"), ' ');
    m.AddModiZus("A,B", 0);
    EXPECT_EQ(m.GetModeCode("2x"), ' ');  // no mode left after the doubling mark
}

TEST_F(ModeTest, GroupsCabrilloAndDisplayTexts) {
    EXPECT_EQ(m.GetModeGruppe('a'), eModeGruppeCW);
    EXPECT_EQ(m.GetModeGruppe('j'), eModeGruppePhone);
    EXPECT_EQ(m.GetModeGruppe('i'), eModeGruppeDigi);
    EXPECT_EQ(m.GetModeGruppe('k'), eModeGruppeSonst);
    EXPECT_EQ(m.GetModeGruppe(' '), eModeGruppeNotDef);
    EXPECT_EQ(m.GetModeGruppe('n'), eModeGruppeNotDef);
    // The group table can be changed at run time; an unknown code such as 'z' must not create an
    // entry.
    m.SetModeGruppe('j', eModeGruppeDigi);
    EXPECT_EQ(m.GetModeGruppe('j'), eModeGruppeDigi);
    m.SetModeGruppe('z', eModeGruppeCW);  // not in the table: nothing
    EXPECT_EQ(m.GetModeGruppe('z'), eModeGruppeNotDef);

    EXPECT_EQ(m.GetModeCode2Cab('a'), "CW");
    EXPECT_EQ(m.GetModeCode2Cab('c'), "PH");
    EXPECT_EQ(m.GetModeCode2Cab('m'), "RY");
    // Codes without a Cabrillo text give an empty string, the same answer as for a character that
    // is no code.
    EXPECT_EQ(m.GetModeCode2Cab('f'), "");
    EXPECT_EQ(m.GetModeCode2Cab('?'), "");

    // A user name with commas is a list of modes and unfit for display, so plain "RTTY" is shown.
    // Once a single name is set, that name appears.
    EXPECT_EQ(m.GetModeCode2string('e'), "RTTY");  // the default name list holds commas
    m.setModeRTTY("RTTY-X");
    EXPECT_EQ(m.GetModeCode2string('e'), "RTTY-X");
    m.setModeSSTV("BILD");
    EXPECT_EQ(m.GetModeCode2string('j'), "BILD");
    EXPECT_EQ(m.GetModeCode2string('b', "14.2"), "SSB");
    EXPECT_EQ(m.GetModeCode2string('m'), "PKT");
    EXPECT_EQ(m.GetModeCode2string('z'), "");
    // The text for 'k' goes through the translation table. The first check ties it to that table,
    // the second to the word the table must deliver here.
    EXPECT_EQ(m.GetModeCode2string('k'), TextUebersetzen("sonstige"));
    EXPECT_EQ(m.GetModeCode2string('k'), "other");

    EXPECT_EQ(ToModi::GetMaxModeCode(), 'm');
    // Indexes run from 1 to 13 for 'a' to 'm'. Anything outside maps to 0 in one direction and to
    // a blank in the other, and a capital 'A' is not accepted as a code.
    EXPECT_EQ(ToModi::ModeCode2Index('a'), 1);
    EXPECT_EQ(ToModi::ModeCode2Index('m'), 13);
    EXPECT_EQ(ToModi::ModeCode2Index('n'), 0);
    EXPECT_EQ(ToModi::ModeCode2Index('A'), 0);
    EXPECT_EQ(ToModi::Index2ModeCode(1), 'a');
    EXPECT_EQ(ToModi::Index2ModeCode(13), 'm');
    EXPECT_EQ(ToModi::Index2ModeCode(0), ' ');
    EXPECT_EQ(ToModi::Index2ModeCode(14), ' ');
}

// The older parser is called on the class, without an object. It drops outer blanks too, but
// leaves RY and PSK without a code.
TEST_F(ModeTest, OlderParser) {
    EXPECT_EQ(ToModi::GetModeCodeK98(" USB "), 'b');
    EXPECT_EQ(ToModi::GetModeCodeK98("SAT"), 'k');
    EXPECT_EQ(ToModi::GetModeCodeK98("RY"), ' ');
    EXPECT_EQ(ToModi::GetModeCodeK98("PSK"), ' ');
    EXPECT_EQ(ToModi::GetModeCodeK98("SSTV"), 'j');
}

TEST_F(ModeTest, AwardClasses) {
    struct Case {
        const char* mode;
        bool dld;
        enumDXAwMode award;
    };
    // The flag dld changes the class of some modes: FM is Phone with it and Andere without, FT8 is
    // digital with it and Andere without. Blanks are not treated alike either: " HELL " still
    // counts as digital, while " FT8" falls to Andere.
    const Case cases[] = {
        {"FM", true, eDXAWModePhone},      {"FM", false, eDXAWModeAndere},  {"FT8", true, eDXawModeDigital},
        {"FT8", false, eDXAWModeAndere},   {"SSTV", false, eDXAWModePhone}, {"CW", false, eDXAWModeCW},
        {"RTTY", false, eDXawModeDigital}, {"SAT", true, eDXAWModeAndere},  {"", true, eDXAWModeAndere},
        {" HELL ", true, eDXawModeDigital}, {"JT4", true, eDXawModeDigital}, {"JTX", true, eDXawModeDigital},
        {" FT8", true, eDXAWModeAndere},   {"OLIVIA", false, eDXAWModeAndere}, {"AM", true, eDXAWModePhone},
    };
    for (const Case& c : cases) EXPECT_EQ(m.GetModeCodeAward(c.mode, c.dld), c.award) << c.mode << ' ' << c.dld;

    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModeCW), '2');
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModePhone), '1');
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModeAndere), '9');
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXawModeDigital), '3');
    // Writing loses a distinction: Mixed and Keiner both become '0', and '0' reads back as Keiner.
    // In the same way '4' reads as Andere, which is written as '9'.
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModeMixed), '0');
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAwModeKeiner), '0');
    EXPECT_EQ(ToModi::Char2DXAwMode('1'), eDXAWModePhone);
    EXPECT_EQ(ToModi::Char2DXAwMode('2'), eDXAWModeCW);
    EXPECT_EQ(ToModi::Char2DXAwMode('3'), eDXawModeDigital);
    EXPECT_EQ(ToModi::Char2DXAwMode('4'), eDXAWModeAndere);
    EXPECT_EQ(ToModi::Char2DXAwMode('9'), eDXAWModeAndere);
    EXPECT_EQ(ToModi::Char2DXAwMode('0'), eDXAwModeKeiner);
}

TEST_F(ModeTest, InMode) {
    struct Case {
        const char* m1;
        const char* m2;
        bool in;
    };
    // An empty second text fits, but one of blanks alone does not. Otherwise names of the same
    // kind match in both directions, with case and outer blanks ignored, and two equal texts match
    // even if they are listed nowhere, like PSK.
    const Case cases[] = {
        {"SSB/USB", "LSB", true}, {"CW", "", true},     {"RTTY", "PSK", false}, {"cw", " a1a ", true},
        {"A1", "CW", true},       {"USB", "J3E", true}, {"J3E", "LSB", true},   {"F3E", "FM", true},
        {"AM", "A3", true},       {"A3E", "A3", true},  {"FM", "F3", true},     {"SSB", "CW", false},
        {"PSK", "PSK", true},     {"XYZ", "ABC", false}, {"CW", "  ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(m.InMode(c.m1, c.m2), c.in) << c.m1 << " / " << c.m2;

    // Slot 0 extends the name CW, not its synonyms, which is why A1A does not accept HSCW below.
    // RSS matches as the tail of QRSS in front of the comma.
    m.AddModiZus("QRSS,HSCW", 0);
    EXPECT_TRUE(m.InMode("CW", "hscw"));
    EXPECT_TRUE(m.InMode("CW", "RSS"));  // occurrence, as in the lists
    EXPECT_FALSE(m.InMode("A1A", "HSCW"));
}

TEST_F(ModeTest, ListsAndTablesStayInsideTheirSlots) {
    EXPECT_EQ(ToModi::AnzModiZus(), 13);
    EXPECT_EQ(m.GetModiZus(-1), "");
    EXPECT_EQ(m.GetModiZus(13), "");
    // Writes just past either end must be dropped; the loop then checks that they did not land in
    // a neighbouring slot.
    m.AddModiZus("X", 13);
    m.AddModiZus("X", -1);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(m.GetModiZus(i), "");

    EXPECT_EQ(ToModi::AnzModiZusTab(), 20);
    EXPECT_EQ(m.GetModiZusTab(20), "");
    EXPECT_EQ(m.GetModiZusTab(-5), "");
    for (int i = 0; i < 20; ++i) m.AddModiZusTab("M" + std::to_string(i));
    m.AddModiZusTab("M3");
    m.AddModiZusTab("NEU");  // full: nothing
    for (int i = 0; i < 20; ++i) EXPECT_EQ(m.GetModiZusTab(i), "M" + std::to_string(i));
    m.ClearModiZusTab();
    m.AddModiZusTab("A");
    // The table has room here, so only the duplicate check can keep the second "A" out. With M3
    // above, the full table alone would have done it.
    m.AddModiZusTab("A");
    EXPECT_EQ(m.GetModiZusTab(0), "A");
    EXPECT_EQ(m.GetModiZusTab(1), "");

    EXPECT_EQ(m.GetEinzelModi(0), "");
    m.AddEinzelModi("FT8");
    m.AddEinzelModi("JS8");
    // The repeated FT8 is dropped, so the count stays at 2 and JS8 keeps index 1.
    m.AddEinzelModi("FT8");
    EXPECT_EQ(m.AnzEinzelModi(), 2);
    EXPECT_EQ(m.GetEinzelModi(1), "JS8");
    EXPECT_EQ(m.GetEinzelModi(2), "");
    EXPECT_EQ(m.GetEinzelModi(-1), "");
}

TEST_F(ModeTest, SettingsRoundTrip) {
    // What the settings loader writes, the saver reads back unchanged.
    const std::string zus[13] = {"QRSS", "", "", "", "FT8,FT4", "", "", "", "", "", "", "JS8;VARA", ""};
    m.ClearModiZus();
    for (int k = 0; k < 13; ++k) m.AddModiZus(zus[k], k);
    m.ClearEinzelModi();
    for (const char* s : {"FT8", "JS8", "VARA"}) m.AddEinzelModi(s);
    m.setModeRTTY("RTTY");
    m.setModeAMTOR("AMTOR2");
    m.setModePactor("PACTOR3");
    m.setModeFAX("WEFAX");
    m.setModeSSTV("SSTV-R");
    m.setModeATV("DATV");

    for (int k = 0; k < 13; ++k) EXPECT_EQ(m.GetModiZus(k), zus[k]);
    ASSERT_EQ(m.AnzEinzelModi(), 3);
    EXPECT_EQ(m.GetEinzelModi(2), "VARA");
    EXPECT_EQ(m.getModeRTTY(), "RTTY");
    EXPECT_EQ(m.getModeAMTOR(), "AMTOR2");
    EXPECT_EQ(m.getModePactor(), "PACTOR3");
    EXPECT_EQ(m.getModeFAX(), "WEFAX");
    EXPECT_EQ(m.getModeSSTV(), "SSTV-R");
    EXPECT_EQ(m.getModeATV(), "DATV");
    // And the loaded values are in force.
    EXPECT_EQ(m.GetModeCode("FT4"), 'e');
    EXPECT_EQ(m.GetModeCode("DATV"), 'i');
    // ATV has no fixed name to fall back on, unlike AMTOR, which would still give 'l'.
    EXPECT_EQ(m.GetModeCode("ATV"), ' ');

    // A reset brings back the default names and empties the alias lists and the single modes.
    m.reset();
    EXPECT_EQ(m.getModeRTTY(), "RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY");
    EXPECT_EQ(m.GetModiZus(4), "");
    EXPECT_EQ(m.AnzEinzelModi(), 0);
}

TEST_F(ModeTest, ModeHinzufuegenExtendsListsAndTable) {
    // An empty mode is refused before anything is touched: not even the default names are put into
    // the table.
    m.ModeHinzufuegen("", "CW");
    EXPECT_EQ(m.GetModiZus(0), "");
    EXPECT_EQ(m.GetModiZusTab(0), "");

    m.ModeHinzufuegen("FT8", "RTTY");  // the default RTTY name holds a comma
    EXPECT_EQ(m.GetModiZus(4), "FT8");
    // Adding the same mode again leaves both list and table as they are; a new one is joined with
    // a comma.
    m.ModeHinzufuegen("FT8", "RTTY");
    m.ModeHinzufuegen("JS8", "RTTY");
    EXPECT_EQ(m.GetModiZus(4), "FT8,JS8");
    EXPECT_EQ(m.GetModeCode("JS8"), 'e');

    // The table started from the 13 default names, then FT8 and JS8 were appended.
    EXPECT_EQ(m.GetModiZusTab(0), "CW");
    EXPECT_EQ(m.GetModiZusTab(10), "sonstige");
    EXPECT_EQ(m.GetModiZusTab(13), "FT8");
    EXPECT_EQ(m.GetModiZusTab(14), "JS8");
    EXPECT_EQ(m.GetModiZusTab(15), "");

    m.ModeHinzufuegen("QRSS", "CW");
    m.ModeHinzufuegen("ROBOT", "SSTV");  // equals the SSTV user name
    // An unknown group selects no list, yet the mode still enters the table. The 13 defaults fill
    // 0 to 12, then come FT8, JS8, QRSS and ROBOT, so X lands at 17.
    m.ModeHinzufuegen("X", "UNBEKANNT");
    EXPECT_EQ(m.GetModiZus(0), "QRSS");
    EXPECT_EQ(m.GetModiZus(9), "ROBOT");
    EXPECT_EQ(m.GetModiZusTab(17), "X");

    m.setModeRTTY("RY");  // a single name: the group "RTTY" no longer selects list e
    m.ModeHinzufuegen("OLIVIA", "RTTY");
    EXPECT_EQ(m.GetModiZus(4), "FT8,JS8");
    m.ModeHinzufuegen("OLIVIA", "RY");
    EXPECT_EQ(m.GetModiZus(4), "FT8,JS8,OLIVIA");
}

TEST_F(ModeTest, SpecialFrequencies) {
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("14.074"), "FT8");
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("14,074"), "FT8");
    // 14.0742 MHz is 14074.2 kHz, which rounds to 14074 and so meets the FT8 entry.
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("14.0742"), "FT8");  // rounded to whole kHz
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("14.080"), "FT4");
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("144.174"), "FT8");
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("14.2"), "");
    EXPECT_EQ(ToModi::SpecialFreq2Modestring(""), "");
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("abc"), "");
    // A number far too large for a whole count of kHz must end as "no mode", and so must a
    // negative one.
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("1e300"), "");
    EXPECT_EQ(ToModi::SpecialFreq2Modestring("-14.074"), "");
}

} // namespace
