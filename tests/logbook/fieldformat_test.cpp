// Format strings, the column conversions of foreign layouts and the conversion back
// when a text is written into a foreign column.
#include "qso_fixture.h"

#include "base/dates.h"
#include "logbook/fieldformat.h"

using namespace qsotest;

TEST(FieldFormat, FormatStrings) {
    struct Fall {
        const char* text;
        const char* fs;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"14.025", "BAND", "20 m"},   {"500", "BAND", "???"},
        {"ABCDEF", "-3", "CDEF"},     {"ABCDEF", "1-", "A"},      {"ABCDEF", "-2-", "B"},
        {"ABCDEF", "-300", "ABCD"},   // 300 is no position: the text is cut to the format's length
        {"ABCD", "XX XX", "AB CD"},   {"ABC", "XX XX", "AB C"},
        {"12:34", "hhmm", "1234"},    {"12:34:56", "hhmmss", "123456"},
        {"ABCDEF", "xyz", "ABC"},     {"  DL1ABC ", "", "DL1ABC"},
        {"JO40HD", "QRBJO40HD", "    0"}, {"JO40", "QRBJO40HD", ""}, {"XX99ZZ", "QRBJO40HD", ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(FormatAnwenden(f.text, f.fs), f.erwartet) << f.text << " / " << f.fs;
}

// The fourth value of a column is either a pattern such as "hhmm" or a sample from the foreign
// data. A sample shows the order of the parts: "1.2.99" means day first, "19990201" year first.
// Without either, a width of 8 or 6 decides between a four- and a two-digit year. The format
// string fs, where given, shapes the result afterwards.
TEST(FieldFormat, ColumnConversionsOnReading) {
    const int tag = ToDates::DMYtoDate(13, 4, 2021);
    struct Fall {
        Spalte spalte;
        const char* roh;
        const char* fs;
        const char* erwartet;
        bool istDatum;
        int datum;
    };
    const Fall faelle[] = {
        {{"QSO_DATE", 'D', 8, ""}, "20210413", "", "2021-04-13", true, tag},
        {{"QSO_DATE", 'D', 6, ""}, "210413", "", "2021-04-13", true, tag},
        {{"QSO_DATE", 'D', 8, ""}, "20210413", "dd.mm.yyyy", "13.04.2021", true, tag},
        {{"DATUM", 'd', 8, "1.2.99"}, "1.2.99", "", "1999-02-01", true, ToDates::DMYtoDate(1, 2, 1999)},
        {{"DATUM", 'd', 10, "01.02.19"}, "13.04.2021", "", "2021-04-13", true, tag},
        {{"DATUM", 'd', 8, "19990201"}, "20210413", "", "2021-04-13", true, tag},
        {{"TIME_ON", 'T', 4, "hhmm"}, "0930", "", "09:30", false, 0},
        {{"TIME_ON", 't', 8, "hh:mm"}, "09:30:15", "", "09:30", false, 0},
        {{"TIME_ON", 'T', 4, "0123"}, "0930", "", "09:30", false, 0},
        {{"CALL", 'C', 10, ""}, "DL1ABC", "-2-", "L", false, 0},
    };
    // The layout has this one column, so its position is 1 in the call below.
    for (const Fall& f : faelle) {
        const TProjektSicht p = fremd(1, {f.spalte});
        std::string fs = f.fs;
        bool istDatum = false;
        std::int32_t datum = 0;
        EXPECT_EQ(LogbuchFeldFormat(f.roh, 1, p.LL(), fs, istDatum, datum), f.erwartet) << f.roh;
        EXPECT_EQ(istDatum, f.istDatum) << f.roh;
        // The day number is compared for date columns alone; for the others the test makes no
        // demand on it.
        if (f.istDatum) {
            EXPECT_EQ(datum, f.datum) << f.roh;
        }
    }
}

// In the packed layout a date without a format stays in its stored form "13.04.2021", while the
// foreign columns above give "2021-04-13". The day number is delivered either way.
TEST(FieldFormat, PackedDateAndStartTime) {
    const TProjektSicht p = standard();
    std::string fs;
    bool istDatum = false;
    std::int32_t datum = 0;
    EXPECT_EQ(LogbuchFeldFormat("13.04.2021", 1, p.LL(), fs, istDatum, datum), "13.04.2021");
    EXPECT_TRUE(istDatum);
    EXPECT_EQ(datum, ToDates::DMYtoDate(13, 4, 2021));
    fs = "yyyymmdd";
    EXPECT_EQ(LogbuchFeldFormat("13.04.2021", 1, p.LL(), fs, istDatum, datum), "20210413");
    // The date pattern has to go before a time is converted with the same variable.
    fs.clear();
    EXPECT_EQ(LogbuchFeldFormat("1234", 44, p.LL(), fs, istDatum, datum), "12:34");
    fs = "hhmm";
    EXPECT_EQ(LogbuchFeldFormat("12:34:00", 44, p.LL(), fs, istDatum, datum), "1234");
}

// The way back from the user's form to the column's. Type and width decide for D8 and D6, the
// pattern for T. DT shows that a pattern makes even a text column a date, whereas C without one
// passes its text through unchanged.
TEST(FieldFormat, ConversionForWriting) {
    const TProjektSicht p = fremd(1, {{"D8", 'D', 8, ""},
                                      {"D6", 'D', 6, ""},
                                      {"T", 'T', 4, "hhmm"},
                                      {"C", 'C', 10, ""},
                                      {"DT", 'C', 10, "dd.mm.yy"}});
    EXPECT_EQ(SpaltenWertKonvertieren("2021-04-13", p.LL(), 1), "20210413");
    EXPECT_EQ(SpaltenWertKonvertieren("2021-04-13", p.LL(), 2), "210413");
    EXPECT_EQ(SpaltenWertKonvertieren("09:30", p.LL(), 3), "0930");
    EXPECT_EQ(SpaltenWertKonvertieren("any text", p.LL(), 4), "any text");
    EXPECT_EQ(SpaltenWertKonvertieren("2021-04-13", p.LL(), 5), "13.04.21");
}
