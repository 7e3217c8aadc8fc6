// The second half of the string service: slicing, separated values, ADIF fields, key
// texts and record links, registry strings and line files; and ZahlenVergleich.
#include "base/globals.h"
#include "base/numcompare.h"
#include "base/strings.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using S = ToStrings;

TEST(StringsSlice, MarkersAndPositions) {
    EXPECT_EQ(S::strAb("abc", "x", false), "abc");
    EXPECT_EQ(S::strBis("abc", "x", false), "");
    EXPECT_EQ(S::strBis("a=b", "=", true), "a=");
    EXPECT_EQ(S::strAb("a=b", "=", false), "b");
    EXPECT_EQ(S::strAb("a=b", "=", true), "=b");
    EXPECT_EQ(S::strAb("abcdef", 3), "cdef");
    EXPECT_EQ(S::strBis("abcdef", 2), "ab");
    EXPECT_EQ(S::strBis("abc", -1), "");
    EXPECT_EQ(S::strZwischen("x[ab]y", "[", "]", false), "ab");
    EXPECT_EQ(S::strZwischen("x[ab]y", "[", "]", true), "[ab]");
    EXPECT_EQ(S::strZwischen("abc;def", 2, ";"), "bc");
    EXPECT_EQ(S::strZwischen("abc", 2, ";"), "");
    EXPECT_EQ(S::strPos1("c", "abcc"), 3);
    EXPECT_EQ(S::strPos1("", "abc"), 0);
    EXPECT_EQ(S::strCopy1("abc", 0, 2), "ab");
    EXPECT_EQ(S::strCopy1("abc", 3, 99), "c");
    EXPECT_EQ(S::strCopy1("abc", 9, 1), "");
    EXPECT_EQ(S::strErsetze("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(S::strErsetze("abc", "", "x"), "abc");

    std::string t = "abc";
    S::strinsert1("XY", t, 2);
    EXPECT_EQ(t, "aXYbc");
    S::strinsert1("!", t, 99);
    EXPECT_EQ(t, "aXYbc!");
    S::strDelete1(t, 2, 2);
    EXPECT_EQ(t, "abc!");
    S::strDelete1(t, 0, 2);
    S::strDelete1(t, 9, 2);
    EXPECT_EQ(t, "abc!");
    S::strDeleteIf(t, "c", 2);
    EXPECT_EQ(t, "abc!");
    S::strDeleteIf(t, "c", 3);
    EXPECT_EQ(t, "ab!");
    TKeyStr k = S::Str2KeyStr("KEY12");
    S::strDelete1(k, 4, 1);
    EXPECT_EQ(S::KeyStr2Str(k), "KEY2");
}

TEST(StringsCsv, ValuesOfTheThreeLayouts) {
    struct Fall {
        int spalte;
        const char* zeile;
        bool dotrim;
        const char* wert;
        bool da;
    } faelle[] = {
        {2, "a; b ;c", true, "b", true},
        {3, "a;b", true, "", false},
        {2, "a;;c", true, "", false},
        {2, "a;   ;c", true, "", false},
        {0, "a;b", true, "", false},
        {3, "\"a\";\"b\";\"c\"", true, "c", true},
        {2, "\"a\";\"b\";\"c\"", true, "b", true},
        {2, "\"a;1\";\"b\";\"c\"", true, "b", true}, // ";" inside quotes
        {4, "\"a\";\"b\";\"c\"", true, "", false},
        {3, "\"a\",\"b\",\"c\"", true, "c", true},
        {1, "\"a\",\"b\",\"c\"", true, "a", true},
        {2, "\"a\",\"b,x\",\"c\"", true, "b,x", true},
        {2, "x; abc", false, " abc", true},  // a leading blank stays for values of 3 or more
        {2, "x; ab", false, "ab", true},
        {2, "\"x\"; \"abc\" ;\"y\"", false, " abc", true},
        {1, "", true, "", false},
    };
    for (const Fall& f : faelle) {
        bool da = !f.da;
        EXPECT_EQ(S::FindeWertCSVPrim(f.spalte, f.zeile, f.dotrim, da), f.wert) << f.zeile << " #" << f.spalte;
        EXPECT_EQ(da, f.da) << f.zeile << " #" << f.spalte;
    }
}

TEST(StringsCsv, FastReaderTakesTheValueAsItStands) {
    EXPECT_EQ(S::FindeWertCSVFast(3, "a;b"), "");
    EXPECT_EQ(S::FindeWertCSVFast(2, "a; \"b\" ;c"), " \"b\" ");
    EXPECT_EQ(S::FindeWertCSVFast(3, "a;b;"), "");
    EXPECT_EQ(S::FindeWertCSVFast(1, ""), "");
    EXPECT_EQ(S::FindeWertCSVFast(0, "a"), "");
}

TEST(StringsCsv, SetzeWertCSVRebuildsAPlainLine) {
    struct Fall {
        int spalte;
        const char* zeile;
        std::string neu;
    } faelle[] = {
        {2, "a;b;c", "a;X;c;"},
        {0, "a;b;c", "a;b;c"},
        {101, "a;b;c", "a;b;c"},
        {5, "a;b", "a;b;;;X;"},
        {1, "\"a\";\"b\";\"c\"", "X;b;c;"},
        {1, "a;;c", "X;;c;"}, // empty values in between lose nothing behind them
        {100, "", std::string(99, ';') + "X;"},
    };
    for (const Fall& f : faelle) {
        std::string z = f.zeile;
        S::SetzeWertCSV(f.spalte, "X", z);
        EXPECT_EQ(z, f.neu) << f.zeile << " #" << f.spalte;
    }
}

TEST(StringsCsv, NumbersFromALine) {
    const std::string zeile = "12;1.500;1,5; 7 ;abc;$10;1 2;2.5 kHz;-3";
    EXPECT_EQ(S::GetIntCSV(1, zeile), 12);
    EXPECT_EQ(S::GetIntCSV(2, zeile), 1500); // "." is a thousands separator
    EXPECT_EQ(S::GetIntCSV(3, zeile), 0);
    EXPECT_EQ(S::GetIntCSV(4, zeile), 7);
    EXPECT_EQ(S::GetIntCSV(5, zeile), 0);
    EXPECT_EQ(S::GetIntCSV(6, zeile), 16);
    EXPECT_THROW(S::GetIntCSV(7, zeile), EKonvertFehler);
    EXPECT_EQ(S::GetIntCSV(9, zeile), 0); // "-" is no digit
    EXPECT_EQ(S::GetIntCSV(20, zeile), 0);
    EXPECT_EQ(S::GetFloatCSV(2, zeile), 1.5L);
    EXPECT_EQ(S::GetFloatCSV(3, zeile), 1.5L);
    EXPECT_EQ(S::GetFloatCSV(5, zeile), 0.0L);
    EXPECT_EQ(S::GetFloatCSV(7, zeile), 1.0L); // cut before the blank
    EXPECT_EQ(S::GetFloatCSV(8, zeile), 0.0L); // letters: no number
    GlobDezimalTrenner = '.';
    EXPECT_EQ(S::GetFloatCSV(3, zeile), 1.5L);
    GlobDezimalTrenner = ',';
}

TEST(StringsCsv, LineConversions) {
    std::vector<std::string> ts = {"a;b;c", "", "x"};
    S::Semikolon2Komma(ts);
    EXPECT_EQ(ts, (std::vector<std::string>{"\"a\",\"b\",\"c\"", "\"\"", "\"x\""}));
    EXPECT_EQ(S::FindeWertCSV(3, ts[0], true), "c");
    S::Komma2Semikolon(ts);
    EXPECT_EQ(ts, (std::vector<std::string>{"a;b;c\"", "\"", "x\""}));
    std::vector<std::string> mitKomma = {"\"a\",\"b\",7"};
    S::Komma2Semikolon(mitKomma);
    EXPECT_EQ(mitKomma[0], "a;b;7");
}

TEST(StringsCsv, CommaTexts) {
    EXPECT_EQ(S::FindeWertComma(2, "a,\"b c\",d"), "b c");
    EXPECT_EQ(S::FindeWertComma(2, "a b"), "b"); // blanks separate too
    EXPECT_EQ(S::FindeWertComma(2, "\"x\"\"y\",z"), "z");
    EXPECT_EQ(S::FindeWertComma(1, "\"x\"\"y\",z"), "x\"y");
    EXPECT_EQ(S::FindeWertComma(3, "a,b,"), "");
    EXPECT_EQ(S::FindeWertComma(4, "a,b"), "");
    EXPECT_EQ(S::FindeWertComma(0, "a,b"), "");
    std::string z = "a, b ,c";
    S::SetzeWertComma(2, "neu wert", z);
    EXPECT_EQ(z, "a,\"neu wert\",c");
    z = "a,\"b\"";
    S::SetzeWertComma(9, "x", z);
    EXPECT_EQ(z, "a,b"); // comes back in the list's quoting
    z = "";
    S::SetzeWertComma(1, "x", z);
    EXPECT_EQ(z, "");
}

TEST(StringsAdif, FindAndWriteFields) {
    const char* zeile = "<MODE:2>CW <BAND:3>20M <call:5>DL1AB<eor>";
    EXPECT_EQ(S::FindeWertADIF("band", zeile, ""), "20M");
    EXPECT_EQ(S::FindeWertADIF("mode", zeile, ""), "CW");
    EXPECT_EQ(S::FindeWertADIF("CALL", zeile, ""), "DL1AB");
    EXPECT_EQ(S::FindeWertADIF("qsl_rcvd", zeile, ""), "");
    EXPECT_EQ(S::FindeWertADIF("band", "<BAND:3>20M", "<band:3>20m"), "20m");
    EXPECT_EQ(S::FindeWertADIF("band", "<BAND:3>20M", "<b"), ""); // original line too short
    EXPECT_EQ(S::FindeWertADIF("band", "<BAND:3", ""), "");
    EXPECT_EQ(S::StrADIF("BAND", " 20M", ""), "<BAND:3>20M ");
    EXPECT_EQ(S::StrADIF("FREQ", "14.074", "N"), "<FREQ:6:N>14.074 ");
}

TEST(StringsKeys, KeyRecordsAreCutTo200AndPadded) {
    TKeyStr k = S::Str2KeyStr(std::string(300, 'k'));
    EXPECT_EQ(k.laenge, 200);
    EXPECT_EQ(S::StrLen(k), 200);
    EXPECT_EQ(S::KeyStr2Str(k), std::string(200, 'k'));

    TKeyStr kurz = S::PadCut(S::Str2KeyStr("AB"), 5, true);
    EXPECT_EQ(S::KeyStr2Str(kurz), "AB   ");
    TKeyStr cut = S::PadCut(S::Str2KeyStr("ABCDEF"), 2, true);
    EXPECT_EQ(cut.laenge, 2);
    EXPECT_EQ(std::string(cut.s, 6), std::string("AB\0\0\0\0", 6));
    EXPECT_EQ(S::PadCut(S::Str2KeyStr("A"), 999, true).laenge, 200);
    EXPECT_EQ(S::PadCut(S::Str2KeyStr("ABC"), 1, false).laenge, 3);

    TKeyStr kaputt{};
    kaputt.laenge = -7; // damaged length from a file
    EXPECT_EQ(S::KeyStr2Str(kaputt), "");
    kaputt.laenge = 5000;
    EXPECT_EQ(S::KeyStr2Str(kaputt).size(), 200u);

    EXPECT_EQ(S::PadCut("abc", 5, true), "abc  ");
    EXPECT_EQ(S::PadCut("abcdef", 3, true), "abc");
    EXPECT_EQ(S::PadCut("abc", 5, false), "abc");
    EXPECT_EQ(S::PadCut("abc", 400, true).size(), 255u);
    EXPECT_EQ(S::PadCutUpcase("äb", 3, true), "ÄB ");

    EXPECT_EQ(S::strCmp("a", "b"), -1);
    EXPECT_EQ(S::strCmp("b", "a"), 1);
    EXPECT_EQ(S::strCmp("\xE4", "z"), 1); // ordinal, high bytes after ASCII
    EXPECT_EQ(S::strCmp(S::Str2KeyStr("ab"), S::Str2KeyStr("ab")), 0);
    EXPECT_TRUE(S::strEqual("Abc", "aBC"));
    EXPECT_FALSE(S::strEqual("Abc", "Abcd"));
    EXPECT_FALSE(S::strEqual("\xE4", "\xC4")); // ASCII case only
}

TEST(StringsKeys, SortableNumberKeysBothWays) {
    const struct {
        std::int32_t zahl;
        const char* key;
    } faelle[] = {
        {0, "\x81\x80\x80\x80\x80"},           {1, "\x81\x80\x80\x80\x81"},
        {127, "\x81\x80\x80\x80\xFF"},         {128, "\x81\x80\x80\x81\x80"},
        {1000, "\x81\x80\x80\x87\xE8"},        {-1, "\x71\xFF\xFF\xFF\xFF"},
        {2147483647, "\xF1\xFF\xFF\xFF\xFF"},  {-2147483647 - 1, "\x01\x80\x80\x80\x80"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(IFDLongToKey(f.zahl), f.key) << f.zahl;
        EXPECT_EQ(IFDKeyToLong(f.key), f.zahl) << f.zahl;
    }
    // The low nibble of byte 1, bit 7 of bytes 2 to 5 and what follows byte 5 are not read:
    // 1000 with all of them changed.
    EXPECT_EQ(IFDKeyToLong(std::string("\x8F\x00\x00\x07\x68", 5)), 1000);
    EXPECT_EQ(IFDKeyToLong(std::string("\x81\x80\x80\x87\xE8xyz")), 1000);
    // -1 with the low nibble cleared and bit 7 of bytes 2 to 5 cleared.
    EXPECT_EQ(IFDKeyToLong("\x70\x7F\x7F\x7F\x7F"), -1);
}

TEST(StringsKeys, SortableNumberKeysOrderAsTheNumbers) {
    const std::int32_t zahlen[] = {-2147483647 - 1, -300000000, -65536, -129, -128, -1, 0, 1,
                                   127,             128,        16383,  16384, 2097152, 268435455,
                                   268435456,       2147483647};
    for (std::size_t i = 1; i < std::size(zahlen); ++i)
        EXPECT_LT(IFDLongToKey(zahlen[i - 1]), IFDLongToKey(zahlen[i])) << zahlen[i];
    for (const std::int32_t z : zahlen) EXPECT_EQ(IFDKeyToLong(IFDLongToKey(z)), z);
}

TEST(StringsKeys, RecordLinks) {
    EXPECT_EQ(S::str2link("", false), "0");
    EXPECT_EQ(S::str2link("", true), IFDLongToKey(0));
    EXPECT_EQ(S::str2link("sonstige", true), "");
    EXPECT_EQ(S::str2link("42", false), "42");
    EXPECT_EQ(S::str2link("42", true), IFDLongToKey(42));
    EXPECT_THROW(S::str2link("4x", false), EKonvertFehler);
    EXPECT_EQ(S::int2link(-5, false), "-5");
    EXPECT_EQ(S::link2KeyStr(7, true), IFDLongToKey(7));
}

namespace {
struct RegistryFixture : testing::Test {
    zvtest::TempDir dir;
    const std::string key = "Software\\Test\\Strings";
    void SetUp() override { zv::registry::setFolders(dir.path().string() + "/user", dir.path().string() + "/machine"); }
    void TearDown() override { zv::registry::resetFolders(); }
    void put(zv::registry::Hive h, const char* name, const char* text) {
        ASSERT_TRUE(zv::registry::write(h, key, name, {false, text, 0}));
    }
};
} // namespace

TEST_F(RegistryFixture, ReadsTheUserFirstThenTheMachine) {
    using zv::registry::Hive;
    std::string r = "vorher";
    EXPECT_FALSE(S::LeseRegistryString(key, "Pfad", r));
    EXPECT_EQ(r, "vorher"); // neither key exists

    put(Hive::LocalMachine, "Pfad", "C:\\Maschine");
    EXPECT_TRUE(S::LeseRegistryString(key, "Pfad", r));
    EXPECT_EQ(r, "C:\\Maschine");

    put(Hive::CurrentUser, "Pfad", "");
    EXPECT_TRUE(S::LeseRegistryString(key, "pfad", r)); // user value empty
    EXPECT_EQ(r, "C:\\Maschine");

    put(Hive::CurrentUser, "Pfad", "C:\\Benutzer");
    EXPECT_TRUE(S::LeseRegistryString(key, "Pfad", r));
    EXPECT_EQ(r, "C:\\Benutzer");

    r = "vorher";
    EXPECT_FALSE(S::LeseRegistryString(key, "Fehlt", r));
    EXPECT_EQ(r, "");
}

TEST_F(RegistryFixture, WritesTextOrNumber) {
    using zv::registry::Hive;
    EXPECT_TRUE(S::SchreibeRegistryString(key, "Text", 0, "Größe"));
    EXPECT_TRUE(S::SchreibeRegistryString(key, "Zahl", 42, "ignoriert"));
    auto t = zv::registry::read(Hive::CurrentUser, key, "Text");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->isInt);
    EXPECT_EQ(t->text, "Größe");
    auto z = zv::registry::read(Hive::CurrentUser, key, "Zahl");
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->isInt);
    EXPECT_EQ(z->number, 42);
    std::string r;
    EXPECT_FALSE(S::LeseRegistryString(key, "Zahl", r)); // a number is no text value
    EXPECT_EQ(r, "");
}

TEST(StringsFiles, LoadIntoStringsReadOnly) {
    zvtest::TempDir dir;
    const std::string pfad = dir.write("liste.txt", "eins\r\nzwei\nDL\xD8\rvier\r\n");
    std::vector<std::string> zeilen = {"alt"};
    ASSERT_TRUE(S::LoadIntoStringsReadOnly(pfad, zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::string>{"eins", "zwei", "DLØ", "vier"}));
    const std::string utf8 = dir.write("utf8.txt", "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F" "e");
    ASSERT_TRUE(S::LoadIntoStringsReadOnly(utf8, zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Größe"}));
    // UTF-16 with either byte order: "Größe" CR LF "ok".
    const std::string le("\xFF\xFEG\0r\0\xF6\0\xDF\0e\0\r\0\n\0o\0k\0", 20);
    const std::string be("\xFE\xFF\0G\0r\0\xF6\0\xDF\0e\0\r\0\n\0o\0k", 20);
    for (const std::string& bytes : {le, be}) {
        ASSERT_TRUE(S::LoadIntoStringsReadOnly(dir.write("utf16.txt", bytes), zeilen));
        EXPECT_EQ(zeilen, (std::vector<std::string>{"Größe", "ok"}));
    }
    ASSERT_TRUE(S::LoadIntoStringsReadOnly(utf8, zeilen));
    EXPECT_FALSE(S::LoadIntoStringsReadOnly(dir.file("fehlt.txt"), zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Größe"})); // left as it was
}

TEST(NumberCompare, ComparesAtFixedPlaces) {
    struct Fall {
        std::uint8_t vor, nach;
        char op;
        double x, y;
        bool ergebnis;
    } faelle[] = {
        {5, 5, '=', 14.074, 14.0740000001, true},
        {5, 5, '<', 7.0, 14.0, true},
        {5, 5, '>', 7.0, 14.0, false},
        {5, 5, '!', 7.0, 14.0, true},
        {5, 5, '?', 1, 2, false},
        {2, 0, '=', 5, -5, true},       // the sign is not shown
        {2, 0, '=', 100, 5000, true},   // both too large: all "*"
        {2, 0, '<', 100, 5, true},      // "**" sorts before "05"
        {3, 1, '=', 3.54, 3.46, true},  // both "003,5"
        {3, 1, '<', 3.44, 3.46, true},
        {0, 0, '=', 1, 2, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZahlenVergleich(f.vor, f.nach, f.op, f.x, f.y), f.ergebnis)
            << int(f.vor) << "," << int(f.nach) << " " << f.op << " " << f.x << " " << f.y;
}
