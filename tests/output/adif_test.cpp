// The ADIF writer: the report and serial fields, the whole record, ADIF modes with
// their submodes for every mode of the mode table, and ASCII-only values.
#include "base/dates.h"
#include "format_checks.h"
#include "output/adifmodus.h"
#include "output_fixture.h"
#include "reference/modes.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"

using namespace ausgabetest;

#include <ostream>

namespace {

// Passed as the QSO date, this comes out as 20261212 in QSO_DATE; a date of 0 leaves that field
// out altogether, which the area test below uses.
const std::int32_t kTag = ToDates::DMYtoDate(12, 12, 2026);

// One row of the report test. With vollrst the exchange is split into the report and what follows
// it; without it the exchange goes out whole. The name becomes part of the generated test name, so
// it must be unique and hold only letters, digits and underscores.
struct RapportFall {
    const char* name;
    bool vollrst, swl;
    const char* gesendet;
    const char* empfangen;
    const char* felder; // the fields between CALL and BAND
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing row is printed as raw bytes.
void PrintTo(const RapportFall& f, std::ostream* os) { *os << f.name; }

class AdifRapport : public testing::TestWithParam<RapportFall> {};

TEST_P(AdifRapport, ReportAndSerialFields) {
    const RapportFall& f = GetParam();
    TAlleRout r;
    r.Drucker = ePrinterContest_ADIF;
    TContestRec rec;
    rec.SWLMode = f.swl;
    TContestKopf kopf{};
    kopf.typ = 'K';
    TContLog q = qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600, f.gesendet, f.empfangen);
    // Set in every row, although only the listener rows expect CALL_WKD, so the other rows also
    // prove that the second call stays out of a normal log.
    q.Call2 = "DL1ABC";
    const std::string z = r.Liste_GetZeile_ADIF(f.vollrst, rec, kopf, q, "");
    // The CALL field with its closing blank is 15 characters long (8 for the tag, 6 for the call,
    // 1 blank), so the cut starts right behind it. It ends just before BAND, which is why each
    // expected text closes with a blank.
    const auto a = z.find("<CALL:6>OK1XYZ ") + 15, e = z.find("<BAND:");
    EXPECT_EQ(z.substr(a, e - a), f.felder);
}

// Digits up to the end or a slash become STX or SRX. "599001/A01" therefore gives STX 001, and
// because more follows, the whole rest 001/A01 goes to STX_STRING as well. "599AB/12" has no
// leading number and gives only the string. For a listener the sides change places: RST_SENT comes
// from the received exchange, and RST_WKD is the report of the sent one, cut to 599 even where the
// exchange is written whole.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AdifRapport,
    testing::Values(
        RapportFall{"Serials", true, false, "599001", "599123",
                    "<RST_SENT:3>599 <RST_RCVD:3>599 <STX:3>001 <SRX:3>123 "},
        RapportFall{"TextAfterTheReport", true, false, "599A01", "59", "<RST_SENT:3>599 <RST_RCVD:2>59 <STX_STRING:3>A01 "},
        RapportFall{"NumberAndSlash", true, false, "599001/A01", "599",
                    "<RST_SENT:3>599 <RST_RCVD:3>599 <STX:3>001 <STX_STRING:7>001/A01 "},
        RapportFall{"TextBeforeSlash", true, false, "599AB/12", "599", "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:5>AB/12 "},
        // Only digits make an ADIF Integer.
        RapportFall{"DecimalIsText", true, false, "599 1.5", "599", "<RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:3>1.5 "},
        RapportFall{"WholeExchange", false, false, "599001", "599123", "<RST_SENT:6>599001 <RST_RCVD:6>599123 "},
        RapportFall{"ListenerWhole", false, true, "599001", "599123",
                    "<RST_SENT:6>599123 <CALL_WKD:6>DL1ABC <RST_WKD:3>599 "},
        RapportFall{"ListenerReports", true, true, "599001", "579123",
                    "<RST_SENT:3>579 <CALL_WKD:6>DL1ABC <RST_WKD:3>599 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AusgabeTest, AdifRecordWithAllFieldsInAsciiAndTheHeader) {
    TContestRec rec;
    rec.Progname = "Testcontest 1.0";
    TContestKopf kopf{};
    kopf.typ = 'K';
    // Band 'k' is written as 2m and PR as PKT; 9 * 3600 + 5 * 60 seconds give 0905, and the last
    // argument is the QSO's points.
    TContLog q = qso("OK1XYZ", 'k', "PR", kTag, 9 * 3600 + 5 * 60, "599001", "599123", 4);
    q.DOK1 = "A01";
    q.LOC = "JO70FD";
    q.DXCC = "OK";
    q.freq = 144.3f;
    // The semicolon divides name from QTH. Lengths count the text after conversion: "Krakow
    // Strasse ?" is 16 characters, with ß grown to two and the euro sign replaced by one.
    q.Land = "Jürgen;Kraków Straße €";
    q.qsls = 'J';
    q.QSLr = 'N';
    const auto z = schreibe(eDruckContest_ADIF, [&](TAlleRout& r) {
        r.Liste_DruckeKopf_ADIF(rec);
        r.StrOut(r.Liste_GetZeile_ADIF(true, rec, kopf, q, "503"), true, true);
    });
    const std::vector<std::string> erwartet = {
        "#ADIF-Export generated with Talvex Testcontest 1.0 https://www.rezarivo.example",
        "<EOH>",
        "<QSO_DATE:8>20261212 <TIME_ON:4>0905 <CALL:6>OK1XYZ <RST_SENT:3>599 <RST_RCVD:3>599 <STX:3>001 "
        "<SRX:3>123 <BAND:2>2m <MODE:3>PKT <PTS:1>4 <DARC_DOK:3>A01 <GRIDSQUARE:6>JO70FD <DXCC:3>503 "
        "<DXCC_PFX:2>OK <FREQ:8>144.3000 <NAME:7>Juergen <QTH:16>Krakow Strasse ? <QSL_SENT:1>Y <QSL_RCVD:1>N <EOR>",
    };
    EXPECT_EQ(z, erwartet);
    int n = 0;
    // The finished file is read back by the checker, which returns its complaints and puts the
    // number of records in n; the header must not count as one.
    EXPECT_EQ(formatcheck::Adif(pfad, n), std::vector<std::string>{});
    EXPECT_EQ(n, 1);
}

TEST(AdifFelder, AreaFieldFollowsTheMultiplierKindsAndOptionalFieldsStayAway) {
    TAlleRout r;
    r.Drucker = ePrinterContest_ADIF;
    TContestKopf kopf{};
    kopf.typ = '0';
    // The date of 0 makes TIME_ON the first field, so the rfind from position 0 below works as a
    // test of how the line begins.
    TContLog q = qso("OK1XYZ", 'e', "CW", 0, 9 * 3600, "599", "599");
    q.DOK1 = "B12";
    q.Land = "Praha";
    TContestRec rec;
    rec.MultiSet.set(8);
    const std::string z = r.Liste_GetZeile_ADIF(false, rec, kopf, q, "");
    EXPECT_EQ(z.rfind("<TIME_ON:4>0900 ", 0), 0u); // no date field
    EXPECT_NE(z.find("<AREA:3>B12 "), std::string::npos);
    EXPECT_EQ(z.find("FREQ"), std::string::npos);
    EXPECT_EQ(z.find("QTH"), std::string::npos); // kind '0' writes no name and QTH
    EXPECT_EQ(z.find("DXCC"), std::string::npos);
    // Kind 8 has to go before 17 is set, so that the same B12 moves from AREA to LDK through kind
    // 17 alone.
    rec.MultiSet.reset(8);
    rec.MultiSet.set(17);
    EXPECT_NE(r.Liste_GetZeile_ADIF(false, rec, kopf, q, "").find("<LDK:3>B12 "), std::string::npos);
    kopf.typ = 'K';
    // With no multiplier kind set, B12 falls back to DARC_DOK. An empty locator is still written
    // with length 0, and a text without a semicolon goes to QTH as a whole.
    EXPECT_NE(r.Liste_GetZeile_ADIF(false, TContestRec{}, kopf, q, "").find("<DARC_DOK:3>B12 <GRIDSQUARE:0> <QTH:5>Praha <EOR>"),
              std::string::npos);
    // Kind A writes the received exchange as LDK.
    kopf.typ = 'A';
    EXPECT_NE(r.Liste_GetZeile_ADIF(true, TContestRec{}, kopf, qso("OK1XYZ", 'e', "CW", 0, 0, "599", "599W12"), "")
                  .find("<LDK:3>W12 "),
              std::string::npos);
}

// A stored mode text and the three names expected for it. An empty string means that the format
// gets no such name: SSTV has an ADIF mode but no Cabrillo one.
struct ModusFall {
    const char* gespeichert;
    const char* mode;
    const char* submode;
    const char* cabrillo;
};
void PrintTo(const ModusFall& f, std::ostream* os) { *os << f.gespeichert; }

class DateiModi : public testing::TestWithParam<ModusFall> {};

// One QSO's mode in the ADIF and the Cabrillo file: the same mode in both, a data mode
// as a data mode, RTTY as RTTY.
TEST_P(DateiModi, EveryStoredModeBecomesAnAdifModeWithItsSubmodeAndItsCabrilloMode) {
    const TDateiModus m = DateiModus(GetParam().gespeichert);
    EXPECT_EQ(m.adif, GetParam().mode);
    EXPECT_EQ(m.adifUnter, GetParam().submode);
    EXPECT_EQ(m.cabrillo, GetParam().cabrillo);
}

// There is no name generator here, so the cases are numbered by position and a new row in the
// middle renumbers those after it. Lookup ignores case and outer blanks: " cw " gives CW.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, DateiModi,
    testing::Values(
        // The modes of the mode table.
        ModusFall{"CW", "CW", "", "CW"}, ModusFall{"SSB", "SSB", "", "PH"}, ModusFall{"AM", "AM", "", "PH"},
        ModusFall{"FM", "FM", "", "FM"}, ModusFall{"RTTY", "RTTY", "", "RY"}, ModusFall{"AMTOR", "TOR", "", "DG"},
        ModusFall{"PACTOR", "PAC", "", "DG"}, ModusFall{"FAX", "FAX", "", "DG"}, ModusFall{"ATV", "ATV", "", "DG"},
        ModusFall{"SSTV", "SSTV", "", ""}, ModusFall{"PSK", "PSK", "", "RY"}, ModusFall{"PKT", "PKT", "", "RY"},
        // "sonstige" names no mode at all: it goes into the program's own field.
        ModusFall{"sonstige", "", "", ""},
        // Texts the contest logs store.
        ModusFall{"USB", "SSB", "USB", "PH"}, ModusFall{"LSB", "SSB", "LSB", "PH"},
        ModusFall{"PSK31", "PSK", "PSK31", "RY"}, ModusFall{"FT4", "MFSK", "FT4", "DG"},
        ModusFall{"FT8", "FT8", "", "DG"}, ModusFall{"FSK441", "FSK441", "", "DG"}, ModusFall{"PR", "PKT", "", "RY"},
        ModusFall{" cw ", "CW", "", "CW"}, ModusFall{"psk31", "PSK", "PSK31", "RY"}, ModusFall{"fax", "FAX", "", "DG"}, ModusFall{"JT65B", "JT65", "JT65B", "DG"},
        ModusFall{"ASCI", "RTTY", "ASCI", "RY"}, ModusFall{"", "", "", ""},
        // The digital mode without a name: "DIGI" as a digital category starts in it,
        // "Digita" as an earlier version stored the contest's "Digital" in six characters.
        ModusFall{"DIGI", "RTTY", "", "RY"}, ModusFall{"digi", "RTTY", "", "RY"},
        ModusFall{"Digita", "RTTY", "", "RY"}, ModusFall{"DIGITA", "RTTY", "", "RY"},
        ModusFall{"DIGITAL", "RTTY", "", "RY"}));

// A plain TEST may share the name with the fixture because the parameterised suite is registered
// as Tabelle/DateiModi.
TEST(DateiModi, ModeNamesOfTheModeTableAreCovered) {
    // Every name of the table maps (or is the one "other" entry).
    for (const VO3Mode& m : Modi().arrModi()) {
        // Compares two truth values, so it fails both for a named mode without a mapping and for
        // an "other" entry that gets one. It checks only that a name exists; the exact names need
        // a row above.
        EXPECT_EQ(DateiModus(m.Name).adif.empty(), m.code == 'k') << m.Name;
    }
}

TEST(AdifAsciiText, UmlautsAccentsAndOtherCharacters) {
    EXPECT_EQ(AsciiText("ÄäÖöÜüß"), "AeaeOeoeUeuess");
    EXPECT_EQ(AsciiText("éèêàçñøÅŠž"), "eeeacnoASz");
    EXPECT_EQ(AsciiText("a€b\tc"), "a?b?c");
    EXPECT_EQ(AsciiText("WOMEN’S DAY – „Köln“…"), "WOMEN'S DAY - \"Koeln\"...");
    // The second letter follows the case of the neighbouring letters: UE in MÜNCHEN and at the end
    // of MÜ, Ue before the small b of Übach, and Ae for an Ä standing alone.
    EXPECT_EQ(AsciiText("MÜNCHEN, ÜBACH, Übach, MÜ, Ä"), "MUENCHEN, UEBACH, Uebach, MUE, Ae");
}

} // namespace

namespace {

TEST_F(AusgabeTest, AdifJobTakesTheEntityNumbersFromThePrefixTable) {
    // Two lines of the update's main list: prefix, entity, ..., the ADIF number in field 19.
    std::vector<std::string> zeilen;
    for (const auto& [dxcc, nr] : {std::pair<const char*, const char*>{"DL", "230"}, {"OK", "503"}}) {
        // The array counts from 0, so field 19 is f[18]. Unset entries stay empty but still get
        // their semicolon below, which keeps the number in its column.
        std::string f[28];
        f[0] = dxcc, f[1] = dxcc, f[3] = "14", f[4] = "28", f[5] = "EU", f[6] = std::string("Land ") + dxcc;
        f[8] = "JO50", f[18] = nr;
        std::string z;
        for (const std::string& t : f) z += t + ";";
        zeilen.push_back(z);
    }
    {
        // The inner block destroys the table object before the export job runs.
        TdbPrefix h(ePrefix, eTreiberSQLite);
        ASSERT_GT(FuellePrefixTabelle(h, zeilen), 0);
    }
    TContLog a = qso("DL1ABC", 'b', "CW", kTag, 9 * 3600, "599001", "599002");
    a.DXCC = "DL";
    TContLog b = qso("OK1XYZ", 'b', "CW", kTag, 9 * 3600 + 60, "599002", "599003");
    b.DXCC = "OK";
    // ZZ is in neither table line, so this QSO covers the failed lookup: the prefix is kept and
    // the number is written with length 0.
    TContLog c = qso("ZZ9ZZ", 'b', "CW", kTag, 9 * 3600 + 120, "599003", "599004");
    c.DXCC = "ZZ";
    Logbuch log('A', TContestKopf{}, {a, b, c});
    const std::string p = dir.file("dxcc.ADI");
    // The answer to the file dialog must be queued before the job starts, since the job asks for
    // the file name while it runs.
    dateiDialog(p, true);
    log.lauf(eDruckContest_ADIF); // kind 'A' asks no question
    const std::string text = lies(p);
    EXPECT_NE(text.find("<DXCC:3>230 <DXCC_PFX:2>DL "), std::string::npos);
    EXPECT_NE(text.find("<DXCC:3>503 <DXCC_PFX:2>OK "), std::string::npos);
    EXPECT_NE(text.find("<DXCC:0> <DXCC_PFX:2>ZZ "), std::string::npos); // unknown entity
}

} // namespace
