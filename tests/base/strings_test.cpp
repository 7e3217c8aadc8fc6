// The string service: number texts and picture masks, tolerant number reading, padding
// and trimming, key counting, record fields and fixed-capacity texts.
#include "base/globals.h"
#include "base/strings.h"
#include "base/zvstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using S = ToStrings;

namespace {
// Restores the process-wide number and display settings after each test.
struct StringsTest : testing::Test {
    void TearDown() override {
        GlobDezimalTrenner = ',';
        GlobMitNull = false;
    }
};
} // namespace

TEST(StringsFormat, WholeNumbersRightAlignedZeroPaddedOrStars) {
    EXPECT_EQ(S::Str(7, 0), "7");
    EXPECT_EQ(S::Str(7, 3), "  7");
    EXPECT_EQ(S::NullStr(7, 3), "007");
    EXPECT_EQ(S::Str(1234, 3), "***");
    EXPECT_EQ(S::Str(-1, 3), " -1");
    EXPECT_EQ(S::Str(-12, 2), "**"); // no room for the sign
    EXPECT_EQ(S::NullStr(-5, 3), "005");
    EXPECT_EQ(S::Str(5, -2), "");
    EXPECT_EQ(S::NullStr(5, -1), "");
    EXPECT_EQ(S::Str(std::uint8_t{255}, 4), " 255");
    EXPECT_EQ(S::Str(std::int64_t{9000000000}, 12), "  9000000000");
    EXPECT_EQ(S::NullStr(std::int64_t{-9000000000}, 11), "09000000000");
    EXPECT_EQ(S::Str(std::int64_t{-9223372036854775807 - 1}, 0), "-9223372036854775808");
    EXPECT_EQ(S::Str(42, 1000).size(), 255u); // the mask holds at most 255 places
}

TEST(StringsFormat, RealsWithWidthDecimalsAndSeparator) {
    EXPECT_EQ(S::Str(2.5L, 0, -1, ','), "2,5");
    EXPECT_EQ(S::Str(2.0L, 0, -1, ','), "2");
    EXPECT_EQ(S::Str(0.12346L, 0, -1, ','), "0,1235"); // four decimals at most
    EXPECT_EQ(S::Str(2.5L, 6, 2, '.'), "     2.50");
    EXPECT_EQ(S::Str(-2.5L, 0, 1, ','), "-2,5");
    EXPECT_EQ(S::NullStr(3.5L, 4, 2, ','), "0003,50");
    EXPECT_EQ(S::Str(3.0L, 4, 0, ','), "   3");
    EXPECT_EQ(S::Double2Str(14.074), "14,0740000");
    EXPECT_EQ(S::Double2Str(1e12), "***********,*******");
}

TEST(StringsFormat, PictureMasks) {
    struct Fall {
        const char* mask;
        long double wert;
        const char* text;
    } faelle[] = {
        {"", 5, ""},
        {"Wert: ###", 5, "Wert:   5"},
        {"#####", 42, "   42"},
        {"@@@@@", 42, "00042"},
        {"*****", 42, "***42"},
        {"###,##", 3.14159L, "  3,14"},
        {"#,###.##", 1234.5L, "1,234.50"},
        {"#,###.##", 12.5L, "   12.50"}, // grouping separator left of all digits
        {"##,###", 1234, "**,***"},      // "," is the decimal point here
        {"###", 12345, "***"},
        {"###", -5, " -5"},
        {"@@@", -5, "005"},
        {"$###", 5, "  $5"},
        {"$###", -5, " -$5"},
        {"$@@@", 5, "0005"}, // zero fill cancels the currency sign
        {"+###", -5, "-  5"},
        {"###-", 5, "  5 "},
        {"###-", -5, "  5-"},
        {"+##", -512, "-**"},
        {"Nr ## Stk", 7, "Nr  7 Stk"},
        {"ohne Feld", 7, "ohne Feld"},
        {"##.#", 0.05L, " 0.1"}, // halves may round either way; 0.05 is just above
    };
    for (const Fall& f : faelle) EXPECT_EQ(S::__Form(f.mask, f.wert), f.text) << f.mask << " " << (double)f.wert;
}

TEST(StringsFormat, WholeNumberMasksGroupWithEverySeparator) {
    EXPECT_EQ(S::__LongIntForm("##,###", 1234), " 1,234");
    EXPECT_EQ(S::__LongIntForm("##,###", 12), "    12");
    EXPECT_EQ(S::__LongIntForm("##.###.###", -1234567), "-1.234.567");
    EXPECT_EQ(S::__LongIntForm("#.###.###", -1234567), "*.***.***"); // no place for the sign
    EXPECT_EQ(S::__LongIntForm("", 5), "");
    EXPECT_EQ(S::__LongIntForm(std::string(255, '#'), 5).size(), 255u);
}

TEST(StringsFormat, VariableLengthMaskKeepsEveryPosition) {
    std::string mask = std::string(300, 'x') + "###";
    EXPECT_EQ(S::_Formansi(mask, 7), std::string(300, 'x') + "  7");
    EXPECT_EQ(S::__Form(mask, 7), std::string(255, 'x')); // one-byte-length mask is cut
}

TEST(StringsFormat, NonFiniteValuesDoNotFit) {
    EXPECT_EQ(S::__Form("###.##", std::numeric_limits<long double>::quiet_NaN()), "***.**");
    EXPECT_EQ(S::__Form("###", std::numeric_limits<long double>::infinity()), "***");
    EXPECT_EQ(S::__Form("###", 1e4000L), "***");
}

// Without a width the common values take a shorter way than the picture mask; the text
// must be the mask's to the last character: ties, rounding into an eleventh digit,
// negative zero, values a double does not hold, the trimmed form of decimals -1.
TEST(StringsFormat, RealsWithoutWidthGiveTheMasksText) {
    auto maske = [](int decimals, char komma) {
        std::string m(11, '#');
        if (decimals > 0) m += komma + std::string(static_cast<std::size_t>(decimals), '#');
        return m;
    };
    std::vector<long double> werte = {0.0L, -0.0L, 0.125L, 0.375L, 2.5L, 144.31L, 1296.2L, 0.00005L, 9999999999.99996L,
                                      9999999999.4L, 1e10L, 12345678901.0L, -3.25L, 0.1L, 144.31L + 1e-15L};
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const double d = static_cast<double>(x % 100000000000ull) / static_cast<double>(1ull << (x % 40));
        werte.push_back(d);
        werte.push_back(static_cast<float>(d));
        werte.push_back(static_cast<long double>(std::round(d * 1000.0) / 1000.0) + 0.00005L); // near a tie
    }
    for (const long double w : werte)
        for (const char komma : {',', '.'})
            for (int decimals = 0; decimals <= 7; ++decimals) {
                const std::string mask = S::trim(S::__Form(maske(decimals, komma), w));
                ASSERT_EQ(S::Str(w, 0, decimals, komma), mask) << static_cast<double>(w) << " " << decimals;
                if (decimals == 4) {
                    std::string kurz = mask;
                    if (kurz.find(komma) != std::string::npos) {
                        while (kurz.back() == '0') kurz.pop_back();
                        if (kurz.back() == komma) kurz.pop_back();
                    }
                    ASSERT_EQ(S::Str(w, 0, -1, komma), kurz) << static_cast<double>(w);
                }
            }
}

TEST_F(StringsTest, FloatTextsUseTheProcessWideSeparator) {
    EXPECT_EQ(S::FloatToStr(1.5), "1,5");
    EXPECT_EQ(S::FloatToStr(0.1), "0,1");
    EXPECT_EQ(S::FloatToStr(-100), "-100");
    EXPECT_EQ(S::FloatToStr(0.00001L), "0,00001");
    EXPECT_EQ(S::FloatToStr(1e20), "1E20");
    EXPECT_EQ(S::FloatToStr(1.5e-7L), "1,5E-7");
    EXPECT_EQ(S::GetStringPreis(1234.5), "1.234,50");
    EXPECT_EQ(S::GetStringPreis(-0.001), "0,00");
    EXPECT_EQ(S::FloatToStrF(3.14159L, TFloatFormat::ffFixed, 15, 3), "3,142");
    EXPECT_EQ(S::FloatToStrF(1234.56L, TFloatFormat::ffExponent, 4, 2), "1,235E+03");
    EXPECT_EQ(S::FloatToStrF(1234567.891L, TFloatFormat::ffNumber, 15, 2), "1.234.567,89");
    GlobDezimalTrenner = '.';
    EXPECT_EQ(S::FloatToStr(1.5), "1.5");
    EXPECT_EQ(S::GetStringPreis(1234567.5), "1,234,567.50");
}

TEST_F(StringsTest, StrToFloatReadsEitherSeparator) {
    EXPECT_EQ(S::StrToFloat("1.234,5"), 1234.5L);
    EXPECT_EQ(S::StrToFloat("1.5"), 1.5L);
    EXPECT_EQ(S::StrToFloat(" -2,25 "), -2.25L);
    EXPECT_EQ(S::StrToFloat("1,5E3"), 1500.0L);
    EXPECT_EQ(S::StrToFloat(""), 0.0L);
    EXPECT_EQ(S::StrToFloat("   "), 0.0L);
    for (const char* bad : {"abc", "1.2.3", "1,5x", "--1", "e5", "1e"})
        EXPECT_THROW(S::StrToFloat(bad), EKonvertFehler) << bad;
    GlobDezimalTrenner = '.';
    EXPECT_EQ(S::StrToFloat("1,5"), 1.5L);
    EXPECT_EQ(S::StrToFloat("1,234.5"), 1234.5L);
}

TEST(StringsRead, StrToIntAndItsConversionError) {
    EXPECT_EQ(S::StrToInt("1,5"), 0);
    EXPECT_EQ(S::StrToInt(""), 0);
    EXPECT_EQ(S::StrToInt("  -42"), -42);
    EXPECT_EQ(S::StrToInt("$FF"), 255);
    EXPECT_EQ(S::StrToInt("0x10"), 16);
    EXPECT_EQ(S::StrToInt("$FFFFFFFF"), -1);
    EXPECT_EQ(S::StrToInt("-2147483648"), -2147483647 - 1);
    for (const char* bad : {"12a", "1 2", "2147483648", " ", "$", "1.5", "99999999999999999999999"})
        EXPECT_THROW(S::StrToInt(bad), EKonvertFehler) << bad;
    try {
        S::StrToInt("x7y");
        FAIL();
    } catch (const EKonvertFehler& e) {
        EXPECT_EQ(e.wert(), "x7y");
        EXPECT_NE(std::string(e.what()).find(EKonvertFehler::kText), std::string::npos);
    }
}

TEST(StringsRead, StrictTolerantReading) {
    struct Fall {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {
        {"12a", false, 0},     {"-5", false, 0},    {"3,", true, 3},     {" 1.5 ", true, 1.5},
        {"", false, 0},        {"1.234,5", true, 1.734}, {"0,05", true, 0.05}, {"42", true, 42},
        {",5", false, 0.5}, // the empty part fails, the computation goes on
        {"1,2,3", false, 1},
    };
    for (const Fall& f : faelle) {
        double r = -99;
        EXPECT_EQ(S::vals(f.text, r), f.ok) << f.text;
        EXPECT_DOUBLE_EQ(r, f.wert) << f.text;
    }
    EXPECT_DOUBLE_EQ(S::Str2Double("7.25"), 7.25);
    // Fractions of any length scale by the exact power of ten.
    std::string bruch;
    for (int n = 1; n <= 32; ++n) {
        bruch += static_cast<char>('0' + n % 10);
        const long double nach = std::strtold(bruch.c_str(), nullptr);
        const double erwartet = 144 + static_cast<double>(nach / std::pow(10.0L, static_cast<long double>(n)));
        EXPECT_EQ(S::Str2Double("144," + bruch), erwartet) << n;
        long double r = 0;
        S::vals1000000e("144," + bruch, r);
        EXPECT_EQ(r, std::trunc(144 * 1000000.0L + nach * 1000000.0L / std::pow(10.0L, static_cast<long double>(n)))) << n;
    }
}

TEST(StringsRead, FrequenciesScaledByAMillion) {
    struct Fall {
        const char* text;
        bool ok;
        long double wert;
    } faelle[] = {
        {"7", true, 7000000},       {"14,074", true, 14074000}, {"14.074", true, 14074000},
        {" 3.5 ", true, 3500000},   {"7,1x", false, 0},          {"-7", false, 0},
        {"1 2", false, 0},          {"144,", true, 144000000},   {"0,0000015", true, 1},
        {"", false, 0},
    };
    for (const Fall& f : faelle) {
        long double r = -99;
        EXPECT_EQ(S::vals1000000e(f.text, r), f.ok) << f.text;
        EXPECT_EQ(r, f.wert) << f.text;
    }
    EXPECT_EQ(S::Str2Double1000000("1,8"), 1800000.0L);
}

TEST(StringsRead, IstZahl) {
    EXPECT_FALSE(S::IstZahl("", false));
    EXPECT_TRUE(S::IstZahl("0123", true));
    EXPECT_FALSE(S::IstZahl("1,5", true));
    EXPECT_TRUE(S::IstZahl("$1.234,5 ", false));
    EXPECT_FALSE(S::IstZahl("-1", false));
}

TEST(StringsKeys, IncStrCountsTheLastPlaceUp) {
    struct Fall {
        const char* text;
        std::uint8_t b;
        char leer;
        std::string ergebnis;
    } faelle[] = {
        {"AB9", 3, ' ', "ABA"},   {"ABZ", 3, ' ', "ABa"},   {"AB ", 3, ' ', "AB0"},
        {"AB!", 3, ' ', "AB0"},   {"AB:", 3, ' ', "AB;"},   {"0zz", 3, ' ', "100"},
        {"A", 3, '0', "A01"},     {"ABCD", 2, ' ', "AC"},   {"Az", 2, ' ', "B0"},
        {"zzz", 3, ' ', std::string(3, '\xFF')},
        {"AB\xE4", 3, ' ', "AC0"}, // codes above "z" carry too
        {"ABCzz", 5, ' ', "ABD00"},
        {"", 0, ' ', ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(S::IncStr(f.text, f.b, f.leer), f.ergebnis) << f.text;
}

TEST(StringsTrim, TrimPadAndCenter) {
    EXPECT_EQ(S::trim("\t x y \r\n"), "x y");
    EXPECT_EQ(S::trim("\xA0x\xA0"), "\xA0x\xA0"); // no-break space is no blank
    EXPECT_EQ(S::_TrimSpaces("\t a b \t"), "a b");
    EXPECT_EQ(S::_TrimLastSpaces(" a \t"), " a");
    EXPECT_EQ(S::TrimSpacesmit0(std::string("\0 ab  ", 6)), "ab");
    EXPECT_TRUE(S::Empty(std::string(" \0 ", 3)));
    EXPECT_TRUE(S::Empty(""));
    EXPECT_FALSE(S::Empty(" \t"));
    EXPECT_EQ(S::Pad("ab", 4), "ab  ");
    EXPECT_EQ(S::PadCh("abcde", '.', 3), "abcde");
    EXPECT_EQ(S::LeftPadCh("7", '0', 3), "007");
    EXPECT_EQ(S::LeftPad(std::string(300, 'a'), 302).size(), 302u); // variable-length form
    EXPECT_EQ(S::LeftPadCh(std::string(300, 'a'), ' ', 302).size(), 255u);
    EXPECT_EQ(S::Center("ab", 7), "  ab   ");
    EXPECT_EQ(S::CenterCh("ab", '-', 1), "ab");
    EXPECT_EQ(S::CharStr('x', 3), "xxx");
    std::string t = "abc";
    S::SetLenShort(t, 300);
    EXPECT_EQ(t.size(), 255u);
    S::SetLenShort(t, -4);
    EXPECT_EQ(t, "");
}

TEST(StringsTrim, CaseByTheCodePageTables) {
    EXPECT_EQ(S::AnsiUpperCase("grüße ÿ"), "GRÜßE Ÿ");
    EXPECT_EQ(S::AnsiLowerCase("ÄÖÜ Š"), "äöü š");
    EXPECT_EQ(S::FastUpperCase("grüße"), "GRüßE");
    EXPECT_EQ(S::FastLowerCase("ÄBC"), "Äbc");
    EXPECT_EQ(S::UpCase('q'), 'Q');
    EXPECT_EQ(S::UpCase('\xE4'), '\xE4');
    EXPECT_EQ(S::StUpcase(std::string(300, 'a')), std::string(255, 'A'));
}

TEST_F(StringsTest, SmallRepairs) {
    EXPECT_EQ(S::Konv2MW("Gr\xE1\x9A\x84\x94\x99\x8E\xFB"), "GrßÜäöÖÄY");
    EXPECT_EQ(S::Konv2MW(std::string(300, 'x') + "\x84"), std::string(300, 'x') + "ä");
    EXPECT_EQ(S::DoStrichNull("DL0AB"), "DL0AB");
    GlobMitNull = true;
    EXPECT_EQ(S::DoStrichNull("DL0AB"), "DLØAB");
    EXPECT_EQ(S::EntferneStrichNull("DLØAB"), "DL0AB");
    EXPECT_EQ(S::Konvert2Filename("a/b\\c:d"), "a_b_c_d");
    EXPECT_EQ(S::char2str('\0'), "");
    EXPECT_EQ(S::char2str(U'€'), "€");
    EXPECT_EQ(S::char2str(U'\u2603'), "?");
    EXPECT_EQ(S::str2char(""), '\0');
    EXPECT_EQ(S::IntToHex(std::int32_t{-1}, 2), "FFFFFFFF");
    EXPECT_EQ(S::IntToHex(std::int32_t{255}, 4), "00FF");
}

TEST(StringsRecords, RecordFieldsAndFixedCapacityTexts) {
    const char feld[4] = {'A', 'B', '\0', 'C'};
    EXPECT_EQ(S::dbStr(feld, 4), "AB C");
    EXPECT_EQ(S::dbStrmove(feld, 4), std::string(feld, 4));
    char ziel[4] = {'q', 'q', 'q', 'q'};
    S::putdbStr(ziel, 4, "xy");
    EXPECT_EQ(std::string(ziel, 4), "xy  ");
    S::putdbStr(ziel, 2, "lang");
    EXPECT_EQ(std::string(ziel, 4), "la  ");

    zvstring5 z = "abcdefg";
    EXPECT_EQ(z.str(), "abcde");
    z = "xy";
    EXPECT_EQ(z.laenge, 2);
    EXPECT_EQ(std::string(z.zeichen, 5), "xycde");
    z.laenge = 250; // a damaged length byte from a file
    EXPECT_EQ(S::StrLen(z), 5);
    EXPECT_EQ(S::Str(z), "xycde");
    S::Short(z, 1, "pq");
    EXPECT_EQ(z.str(), "p");
    std::string kurz;
    S::Short(kurz, 400, std::string(300, 'k'));
    EXPECT_EQ(kurz.size(), 255u);
    EXPECT_EQ(S::Str2zvShortString(std::string(300, 's')).size(), 255u);
    char puffer[4];
    EXPECT_STREQ(S::StrPCopy(puffer, sizeof puffer, "abcdef"), "abc");
}

// Every operation gives a defined answer for long texts full of high bytes, empty
// texts and unreadable numbers (the sanitizer build checks the accesses).
TEST(StringsRobust, LongHighByteAndEmptyTexts) {
    std::string lang;
    for (int i = 0; i < 10000; ++i) lang += static_cast<char>(0x80 + i % 128);
    std::string mitNull = lang;
    mitNull[5000] = '\0';
    for (const std::string& t : {lang, mitNull, std::string(), std::string(10000, ';'), std::string(10000, '"')}) {
        EXPECT_LE(S::_TrimSpaces(t).size(), 255u);
        EXPECT_LE(S::TrimSpacesmit0(t).size(), 255u);
        EXPECT_LE(S::CenterCh(t, '*', 300).size(), 255u);
        EXPECT_EQ(S::IncStr(t, 20, '0').size(), 20u);
        EXPECT_EQ(S::AnsiUpperCase(t).size(), t.size());
        EXPECT_EQ(S::Konv2MW(t).size(), t.size());
        EXPECT_LE(S::__Form(t, 12.5).size(), 255u);
        EXPECT_EQ(S::_Formansi(t, -3).size(), t.size());
        double d;
        long double e;
        EXPECT_FALSE(S::vals(t, d));
        EXPECT_FALSE(S::vals1000000e(t, e));
        EXPECT_FALSE(S::IstZahl(t, false));
        if (!t.empty()) {
            EXPECT_THROW(S::StrToInt(t + "x"), EKonvertFehler);
        }
        if (!S::trim(t).empty()) {
            EXPECT_THROW(S::StrToFloat(t), EKonvertFehler);
        }
    }
    double d;
    EXPECT_FALSE(S::vals(std::string(10000, '9'), d)); // beyond the range of a Double
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(S::vals("1," + std::string(300, '9'), d));
    EXPECT_DOUBLE_EQ(d, 2.0);
}
