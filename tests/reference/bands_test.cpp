/*
 * Checks the band table behind Baender(): conversions among band codes, table indexes, names,
 * wavelengths and frequencies, and the FT8 and FT4 frequency lists. The region can be changed on
 * the object that Baender() hands out, so the fixture resets it around each test, which leaves the
 * limits of region 1 in force at the start. A failed lookup is reported through the result itself:
 * a blank for a code, 0 for a frequency or wavelength, and mostly an empty string or question
 * marks for a name.
 */
#include "reference/bands.h"

#include "base/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class BandTest : public ::testing::Test {
protected:
    // Reset on both sides, so that a region chosen in one test reaches neither the next one here
    // nor other users of Baender().
    void SetUp() override { Baender().reset(); }
    void TearDown() override { Baender().reset(); }
    ToBaender& b = Baender();
};

TEST_F(BandTest, CodesIndexesAndNamesOfTheTable) {
    // The index runs from 0, the 6 mm band 't', to 24, the 2190 m band 'r'; one step beyond either
    // end gives a blank.
    EXPECT_EQ(b.Index2BandCode(0), 't');
    EXPECT_EQ(b.Index2BandCode(10), 'k');
    EXPECT_EQ(b.Index2BandCode(24), 'r');
    EXPECT_EQ(b.Index2BandCode(-1), ' ');
    EXPECT_EQ(b.Index2BandCode(25), ' ');
    EXPECT_EQ(b.BandCode2Index('k'), 10);
    EXPECT_EQ(b.BandC2Index('a'), 22);
    EXPECT_EQ(b.BandCode2Index('z'), -1);
    // '0' has the name "all" but no place in the table, so the name lookups have to treat it apart
    // from the index.
    EXPECT_EQ(b.BandCode2Index('0'), -1);
    // Every code of a..y appears once and leads back to its index.
    for (int i = ToBaender::MinIndex(); i <= ToBaender::MaxIndex(); ++i)
        EXPECT_EQ(b.BandCode2Index(b.Index2BandCode(i)), i);

    EXPECT_EQ(b.Code2BandName('0', false), "all");
    EXPECT_EQ(b.Code2BandName('0', true), "all");
    EXPECT_EQ(b.Code2BandName('k', false), "2 m");
    // The flag drops the blank before the unit: "2 m" becomes "2m".
    EXPECT_EQ(b.Code2BandName('k', true), "2m");
    EXPECT_EQ(b.Code2BandName('s', true), "1.25cm");
    EXPECT_EQ(b.Code2BandName('z', false), "???");
    EXPECT_EQ(b.Code2CabName('0', false), "ALL");
    EXPECT_EQ(b.Code2CabName('k', false), "2M");
    // Here the flag swaps the wavelength for a frequency figure, so 'k' changes from "2M" to
    // "144".
    EXPECT_EQ(b.Code2CabName('k', true), "144");
    EXPECT_EQ(b.Code2CabName('l', true), "432");
    EXPECT_EQ(b.Code2CabName('z', true), "-");
    EXPECT_EQ(b.BandCode2Freqname('x'), "920MHz");
    // 'w' is a real band (630 m) without a frequency name, so an empty result does not prove that
    // the code is unknown.
    EXPECT_EQ(b.BandCode2Freqname('w'), "");
    EXPECT_EQ(b.BandCode2Freqname('?'), "");

    EXPECT_EQ(b.Index2Bandname(25, eBandnameNormal), "");
    EXPECT_EQ(b.Index2Bandname(-1, eBandnameADIF), "");
    EXPECT_EQ(b.Index2Bandname(10, eBandnameADIF), "2m");
    EXPECT_EQ(b.Index2Bandname(10, eBandnameMin), "2");
    EXPECT_EQ(b.Index2Bandname(8, eBandnameMin), "70c");
    // The shortest style drops the metre unit and cuts "cm" to "c", and 6 mm is written in
    // centimetres as 0.6.
    EXPECT_EQ(b.Index2Bandname(0, eBandnameMin), "0.6c");
    EXPECT_EQ(b.Index2Bandname(24, eBandnameMin), "2190");
    // The four-character style takes effect in Freq2BandName; by index it yields the normal name,
    // here five characters long.
    EXPECT_EQ(b.Index2Bandname(8, eBandName4Zeichen), "70 cm");
}

TEST_F(BandTest, FrequencyToCodeHonoursTheLimitsOfTheRegion) {
    struct Case {
        double f;
        // Expected code in regions 1, 2 and 3; a blank means outside every band.
        char r1, r2, r3;
    };
    // The limits belong to the band: 144.0 and 146.0 are both 'k' in region 1, while 143.9999 is
    // not. At the low end of 160 m, region 1 still refuses 1.809 and accepts 1.8091.
    const Case cases[] = {
        {144.0, 'k', 'k', 'k'},     {143.9999, ' ', ' ', ' '}, {146.0, 'k', 'k', 'k'},
        {146.5, ' ', 'k', 'k'},     {148.0, ' ', 'k', 'k'},    {148.01, ' ', ' ', ' '},
        {1.809, ' ', 'a', 'a'},     {1.8091, 'a', 'a', 'a'},   {1.8, ' ', 'a', 'a'},
        {7.25, ' ', 'c', ' '},      {3.95, ' ', 'b', ' '},     {425.0, ' ', 'l', ' '},
        {3450.0, 'o', 'o', 'o'},    {3310.0, ' ', 'o', 'o'},   {47000.5, ' ', 't', 't'},
        {0.1357, 'r', 'r', 'r'},    {0.472, ' ', ' ', ' '},    {0.475, 'w', 'w', 'w'},
        {14.074, 'e', 'e', 'e'},    {70.154, 'u', 'u', 'u'},   {5.357, 'v', 'v', 'v'},
        {0.0, ' ', ' ', ' '},       {-14.0, ' ', ' ', ' '},    {1e300, ' ', ' ', ' '},
    };
    for (int region : {1, 2, 3}) {
        b.SetBandgrenzenIARU(region);
        for (const Case& c : cases) {
            char expected = region == 1 ? c.r1 : region == 2 ? c.r2 : c.r3;
            EXPECT_EQ(b.Freq2Code(c.f), expected) << c.f << " MHz in region " << region;
        }
    }
    // Region 0 means region 1; any other value leaves the limits alone.
    b.SetBandgrenzenIARU(2);
    // Region 2 is set first so that a silent fall back to region 1 would show: 146.5 is 'k' in
    // region 2 and blank in region 1.
    b.SetBandgrenzenIARU(4);
    EXPECT_EQ(b.Freq2Code(146.5), 'k');
    b.SetBandgrenzenIARU(-1);
    EXPECT_EQ(b.Freq2Code(146.5), 'k');
    b.SetBandgrenzenIARU(0);
    EXPECT_EQ(b.Freq2Code(146.5), ' ');

    // Every ordered comparison with NaN is false, so a check that only rejects values below or
    // above the limits would let it through.
    EXPECT_EQ(b.Freq2Code(std::numeric_limits<double>::quiet_NaN()), ' ');
    EXPECT_EQ(b.Freq2Code(std::numeric_limits<double>::infinity()), ' ');
    // The result is the wavelength in metres, with 0 for no band.
    EXPECT_DOUBLE_EQ(b.Freq2Band(145.0), 2.0);
    EXPECT_DOUBLE_EQ(b.Freq2Band(0.0), 0.0);
    EXPECT_DOUBLE_EQ(b.Freq2Band(500.0), 0.0);
}

TEST_F(BandTest, FrequencyTextsAreReadTolerantly) {
    EXPECT_EQ(b.FreqS2Code("14,074"), 'e');
    EXPECT_EQ(b.FreqS2Code(" 14.074 "), 'e');
    EXPECT_EQ(b.FreqS2Code("144"), 'k');
    EXPECT_EQ(b.FreqS2Code(""), ' ');
    EXPECT_EQ(b.FreqS2Code("abc"), ' ');
    EXPECT_EQ(b.FreqS2Code("14.074 MHz"), ' ');  // not a number as a whole: 0
    EXPECT_EQ(b.FreqS2Code("1,2,3"), ' ');
    EXPECT_EQ(b.FreqS2Code("1e999"), ' ');
    EXPECT_EQ(b.FreqS2Code(std::string(10000, '7')), ' ');
    std::string high;
    // These bytes are negative where char is signed, and the character functions of the C library
    // are undefined for such values unless they are cast to unsigned char first.
    for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
    EXPECT_EQ(b.FreqS2Code(high), ' ');
    EXPECT_EQ(b.Freq2BandName(std::string("145,2"), eBandnameNormal), "2 m");
    EXPECT_EQ(b.Freq2BandName(high, eBandnameMitFrageZeichen), "???");
}

// The windows' frequency text: a decimal point, the places asked for, right-aligned where a
// width is asked and whole where the frequency is wider; read back as the same frequency.
TEST_F(BandTest, FrequencyTextOfTheWindows) {
    struct Fall {
        float mhz;
        // vorkomma counts the places before the point, filled with blanks: 5 and 3 give a width of
        // 5 + 1 + 3 = 9, as in "  144.300". With 0 nothing is filled.
        int nachkomma, vorkomma;
        const char* text;
    };
    for (const Fall f : {Fall{144.3f, 4, 0, "144.3000"}, Fall{3.61f, 4, 0, "3.6100"}, Fall{144.3f, 3, 5, "  144.300"},
                         Fall{0.0f, 3, 5, "    0.000"}, Fall{241000.0f, 3, 5, "241000.000"},
                         Fall{10368.25f, 4, 0, "10368.2500"}}) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(FrequenzText(f.mhz, f.nachkomma, f.vorkomma), f.text);
        // Compared as float because the text reads back as the double nearest to 144.3, which
        // differs from 144.3f until it is narrowed.
        EXPECT_EQ(static_cast<float>(ToStrings::Str2Double(f.text)), f.mhz);
    }
}

TEST_F(BandTest, BandValuesCompareWithFiveDecimals) {
    EXPECT_EQ(b.Band2Code(2), 'k');
    EXPECT_EQ(b.Band2Code(2.000001), 'k');  // the same with five decimals
    EXPECT_EQ(b.Band2Code(2.0001), ' ');
    // Values are in metres, so 0.23 is the 23 cm band.
    EXPECT_EQ(b.Band2Code(0.23), 'm');
    EXPECT_EQ(b.Band2Code(23), ' ');  // only dWert counts here
    EXPECT_EQ(b.Band2Name(0.7, true), "70cm");
    EXPECT_EQ(b.Band2Name(0.7, false), "70 cm");
    EXPECT_EQ(b.Band2Name(0.5, false), "");
    EXPECT_DOUBLE_EQ(b.Band2Freq(23), 1240);    // alternative value in centimetres
    EXPECT_DOUBLE_EQ(b.Band2Freq(0.12), 2400);  // second value of 13 cm
    EXPECT_DOUBLE_EQ(b.Band2Freq(13), 2400);
    EXPECT_DOUBLE_EQ(b.Band2Freq(2189), 0.137);
    EXPECT_DOUBLE_EQ(b.Band2Freq(-1), 0);  // the "none" marker selects nothing
    EXPECT_DOUBLE_EQ(b.Band2Freq(0), 0);
}

TEST_F(BandTest, BandNamesAndAliases) {
    struct Case {
        const char* name;
        char code;
    };
    // Case and outer blanks are ignored and one blank before the unit is allowed, but not two. The
    // unit separates equal digits: "6", "6 cm" and "6mm" give 'j', 'p' and 't'. Frequency names
    // such as "435MHz" are accepted as well.
    const Case cases[] = {
        {" 2m ", 'k'}, {"2 m", 'k'},   {"2m", 'k'},     {"2", 'k'},      {"144m", 'k'},  {"70M", 'u'},
        {"70 CM", 'l'}, {"70cm", 'l'}, {"435MHz", 'l'}, {"6mm", 't'},    {"6", 'j'},     {"6 cm", 'p'},
        {"1,25cm", 's'}, {"3C", 'q'},  {"2190m", 'r'},  {"2189", 'r'},   {"630", 'w'},   {"", ' '},
        {"   ", ' '},   {"xyz", ' '},  {"2  m", ' '},   {"\xD8", ' '},
    };
    for (const Case& c : cases) EXPECT_EQ(b.BandName2Code(c.name), c.code) << c.name;
    EXPECT_EQ(b.BandName2Code(std::string(10000, 'M')), ' ');

    EXPECT_DOUBLE_EQ(b.BandName2Freq("80m"), 3.5);
    EXPECT_DOUBLE_EQ(b.BandName2Freq("nix"), 0);
    // The text form uses a decimal comma without trailing zeros, and a miss is empty rather than
    // "0".
    EXPECT_EQ(b.BandName2FreqS("80m"), "3,5");
    EXPECT_EQ(b.BandName2FreqS("4m"), "70,01");
    EXPECT_EQ(b.BandName2FreqS("6mm"), "47088");
    EXPECT_EQ(b.BandName2FreqS("xyz"), "");
    EXPECT_EQ(b.BandName2FreqS(""), "");

    EXPECT_EQ(b.FreqName2BandName("144MHz"), "2m");
    EXPECT_EQ(b.FreqName2BandName("144mhz"), "");  // exact
    EXPECT_EQ(b.FreqName2BandName(""), "");
    // The name is a key into the table and not parsed as a number: "920MHz" leads to 902.
    EXPECT_DOUBLE_EQ(b.FreqName2Freq("920MHz"), 902);
    EXPECT_DOUBLE_EQ(b.FreqName2Freq("5,7GHz"), 5650);
    EXPECT_DOUBLE_EQ(b.FreqName2Freq(""), 0);
}

TEST_F(BandTest, StandardFrequencyWithModeExceptions) {
    // The second argument is the mode. A band with an exception for it gets its own frequency,
    // 3.52 or 3.61 on 80 m; otherwise the table value stands, as with 14 for 'e' and 'a'.
    EXPECT_DOUBLE_EQ(b.Code2Freq('b', 'a'), 3.52);
    EXPECT_DOUBLE_EQ(b.Code2Freq('b', 'b'), 3.61);
    EXPECT_DOUBLE_EQ(b.Code2Freq('e', 'b'), 14.126);
    EXPECT_DOUBLE_EQ(b.Code2Freq('e', 'a'), 14);
    EXPECT_DOUBLE_EQ(b.Code2Freq('b', '\0'), 3.5);
    EXPECT_DOUBLE_EQ(b.Code2Freq('x', 'a'), 902);
    EXPECT_DOUBLE_EQ(b.Code2Freq('z', 'a'), 0);
}

TEST_F(BandTest, BandNameStylesOfAFrequency) {
    EXPECT_EQ(b.Freq2BandName(145.0, eBandName4Zeichen), "2m  ");
    EXPECT_EQ(b.Freq2BandName(1.85, eBandName4Zeichen), "160m");
    EXPECT_EQ(b.Freq2BandName(145.0, eBandname5Zeichen), "2 m  ");
    EXPECT_EQ(b.Freq2BandName(432.0, eBandnameOhneLZ), "70cm");
    EXPECT_EQ(b.Freq2BandName(145.0, eBandnameADIF), "2m");
    EXPECT_EQ(b.Freq2BandName(145.0, eBandnameNormal), "2 m");
    // By frequency the shortest style yields the normal name, whereas Index2Bandname gives "2" for
    // the same band.
    EXPECT_EQ(b.Freq2BandName(145.0, eBandnameMin), "2 m");
    EXPECT_EQ(b.Freq2BandName(500.0, eBandnameMitFrageZeichen), "???");
    // The padded styles keep their width on a miss, five or four blanks, where the normal style is
    // empty.
    EXPECT_EQ(b.Freq2BandName(500.0, eBandname5Zeichen), "     ");
    EXPECT_EQ(b.Freq2BandName(500.0, eBandName4Zeichen), "    ");
    EXPECT_EQ(b.Freq2BandName(500.0, eBandnameNormal), "");
    EXPECT_EQ(b.Freq2BandName(500.0, eBandnameADIF), "");
}

TEST_F(BandTest, TypedFrequenciesAreNormalisedToMHz) {
    struct Case {
        double f;
        // Settles the ambiguous input 10: true gives 10.1 MHz, false reads it as the 10 m band and
        // gives 28.
        bool zehn;
        double mhz;
    };
    // Input may be a wavelength, kHz or MHz. 2 and 23 become 144 and 1240, and 14074 is divided
    // down to 14.074, yet 10368 stays because it is already MHz. The pairs 1808.9 and 1809, 146000
    // and 146001 pin edges of the kHz ranges.
    const Case cases[] = {
        {0, false, 0},          {10, true, 10.1},        {10, false, 28},        {2, false, 144},
        {23, false, 1240},      {2190, false, 0.137},    {2189, false, 0.137},   {18, false, 18.1},
        {1.8, false, 1.815},    {24.8, false, 24.89},    {24, false, 24.89},     {14074, false, 14.074},
        {21289, false, 21.289}, {10150, false, 10.15},   {3400, false, 3400},    {5760, false, 5760},
        {10368, false, 10368},  {24048, false, 24048},   {47088, false, 47088},  {70154, false, 70154},
        {144300, false, 144.3}, {432100, false, 432.1},  {14.074, false, 14.074}, {1808.9, false, 1808.9},
        {1809, false, 1.809},   {146000, false, 146},    {146001, false, 146001},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(b.FreqGrenzen(c.f, c.zehn), c.mhz) << c.f;

    // A readable number comes back with a point and five decimals; text that is no number, or
    // exceeds a double like "1e400", comes back unchanged.
    EXPECT_EQ(b.FreqGrenzenStr("144", false), "144.00000");
    EXPECT_EQ(b.FreqGrenzenStr("14074", false), "14.07400");
    EXPECT_EQ(b.FreqGrenzenStr("14,074", false), "14.07400");
    EXPECT_EQ(b.FreqGrenzenStr("abc", false), "abc");
    EXPECT_EQ(b.FreqGrenzenStr("", false), "");
    EXPECT_EQ(b.FreqGrenzenStr("1e400", false), "1e400");
    // 1e300 has 301 digits before the point, so a short fixed buffer would not hold it.
    EXPECT_GT(b.FreqGrenzenStr("1e300", false).size(), 290u);  // written out in full, no overflow
}

TEST_F(BandTest, FT8AndFT4CallingFrequencies) {
    // These functions take whole kHz, so 14074 stands for 14.074 MHz, and only an exact match
    // counts.
    EXPECT_TRUE(b.TestFT8Freq(14074));
    EXPECT_TRUE(b.TestFT8Freq(1840));
    EXPECT_TRUE(b.TestFT8Freq(432174));
    EXPECT_FALSE(b.TestFT8Freq(14075));
    EXPECT_TRUE(b.TestFT4Freq(7047));
    EXPECT_FALSE(b.TestFT4Freq(14074));
    EXPECT_FALSE(b.TestFT4Freq(0));  // the ten empty entries do not count

    // The nearest entry wins if it is less than 100000 kHz away; otherwise the input is returned.
    // 532173 is 99999 from 432174 and is still replaced.
    EXPECT_EQ(b.RoundFT8Freq(14075), 14074);
    EXPECT_EQ(b.RoundFT8Freq(21075), 21074);  // equal distance: the earlier entry
    EXPECT_EQ(b.RoundFT8Freq(500000), 432174);
    EXPECT_EQ(b.RoundFT8Freq(532174), 532174);  // 100000 away: not nearer
    EXPECT_EQ(b.RoundFT8Freq(532173), 432174);
    EXPECT_EQ(b.RoundFT4Freq(3000), 3575);
    EXPECT_EQ(b.RoundFT4Freq(0), 3575);
    // Subtracting an entry from the smallest 64-bit value overflows, which is undefined for signed
    // integers, so the distance needs care at this end.
    EXPECT_EQ(b.RoundFT4Freq(std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(b.RoundFT8Freq(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());

    int filled = 0;
    for (const TFTFreq& e : b.FT4Freqs()) filled += e.freq != 0;
    EXPECT_EQ(filled, 10);
    // Each entry carries the code of the band its frequency lies in.
    for (const auto* list : {&b.FT8Freqs(), &b.FT4Freqs()})
        for (const TFTFreq& e : *list) {
            if (e.freq != 0) {
                // The lists hold kHz, whereas the double values passed to Freq2Code in other tests
                // are MHz, so the entry must keep its own type here.
                EXPECT_EQ(b.Freq2Code(e.freq), e.code) << e.freq;
            }
        }
}

TEST_F(BandTest, MitbandFollowsTheRegionSetting) {
    EXPECT_FALSE(b.Mitband('x'));
    EXPECT_FALSE(b.Mitband('y'));
    EXPECT_TRUE(b.Mitband('k'));
    // This setter is separate from SetBandgrenzenIARU: it switches 'x' and 'y' on for region 2 and
    // leaves the frequency limits where the reset put them.
    b.setSetupBandgrenzenIARU(2);
    EXPECT_EQ(b.getSetupBandgrenzenIARU(), 2);
    EXPECT_TRUE(b.Mitband('x'));
    EXPECT_TRUE(b.Mitband('y'));
    // The setting governs only Mitband, never the limits.
    EXPECT_EQ(b.Freq2Code(146.5), ' ');
    // Moving on from region 2 shows that 'x' is switched off again and does not stay enabled.
    b.setSetupBandgrenzenIARU(3);
    EXPECT_FALSE(b.Mitband('x'));
    EXPECT_TRUE(b.Mitband('k'));
}

} // namespace
