// The STF1 writer: the header block with the station description file, and the QSO
// columns of the kinds.
#include "base/dates.h"
#include "base/globals.h"
#include "output/textformat.h"
#include "output_fixture.h"

using namespace ausgabetest;
using ausgabe::PadCut;

#include <ostream>

namespace {

// Checks the text of the STF1 export in two independent halves. The header tests fill a contest
// record and header, run Liste_DruckeKopf_STF with fixed totals and compare the lines; a station
// file put in the temporary program folder feeds the equipment line. The row tests call
// Liste_GetZeile_STF directly for one QSO and compare the whole row, padding included. In both
// halves the kind in kopf.typ decides which lines or columns appear.
const std::int32_t kTag = ToDates::DMYtoDate(12, 12, 2026);

struct Stf : AusgabeTest {
    std::string alterProgDir;
    TContestRec rec;
    TContestKopf kopf{};
    void SetUp() override {
        AusgabeTest::SetUp();
        alterProgDir = GlobProgDir;
        // GlobProgDir is a global, so it is saved above and put back in TearDown; otherwise later
        // tests would look for their files in this test's folder.
        GlobProgDir = dir.file("");
        rec.Progname = "Testcontest 1.0";
        rec.MultiSet.set(2);
        rec.Kategorien[2].s = "B: Einmann QRP";
        kopf.Name = " Rezarivo-Contest ";
        kopf.Call = "N0CALL";
        kopf.DOK = "A01";
        kopf.Nummer = 7;
        // Picks Kategorien[2], hence "B: EINMANN QRP" in the header; the multiplier bit set above
        // has the same index.
        kopf.Teilnahmeart = 2;
    }
    void TearDown() override {
        GlobProgDir = alterProgDir;
        AusgabeTest::TearDown();
    }
    std::vector<std::string> kopfZeilen() {
        return schreibe(eDruckContest_STF, [&](TAlleRout& r) {
            // The claimed score is 345 * 12 = 4140. The 3 appears as CLAIMEDMULT2 without entering
            // the product, and the 0 gets no line.
            r.qsoges = 2, r.pktges = 345, r.multges = 12, r.zcmultiges = 12, r.zcmulti2ges = 3, r.zcmulti3ges = 0;
            r.Liste_DruckeKopf_STF("", rec, kopf, TContestKopfZus{});
        });
    }
};

TEST_F(Stf, HeaderOfKindJWithItsStationFile) {
    kopf.typ = 'j';
    // The name is built from the contest name and Nummer, with five blanks before the 7. The two
    // CRLF lines come out joined by one blank and in capitals.
    dir.write("rezarivo     7.STN", "IC-7300\r\nDipol\r\n");
    const std::vector<std::string> erwartet = {
        "STF1",
        "#DATA WRITTEN \"2026-12-14  10:20\"",
        "#STF-EXPORT GENERATED WITH TALVEX TESTCONTEST 1.0 HTTPS://WWW.REZARIVO.EXAMPLE",
        "HEADER",
        "CONTEST      REZARIVO-CONTEST",
        "MYCALL       N0CALL",
        "OPERATORS    N0CALL",
        "CATEGORY     B: EINMANN QRP",
        "MAILADDRESS  ERIKA MUSTER",
        "MAILADDRESS  HAUPTSTR. 1",
        "MAILADDRESS  BERLIN",
        "MAILADDRESS  12345",
        "MAILADDRESS  GERMANY",
        "EMAIL        N0CALL@EXAMPLE.ORG",
        "CLAIMEDQSO   2",
        "CLAIMEDPTS   345",
        "CLAIMEDMULT  12",
        "CLAIMEDMULT2 3",
        "CLAIMEDSCORE 4140",
        "CLUB",
        "SPECIFIC     A01",
        "EQUIPMENT     IC-7300 DIPOL",
        "POWER",
        "SOAPBOX",
        "SOAPBOX",
        "QSOORDER     DATE TIME BAND MODE CALL SRST SENT RRST RCVD",
        "ENDHEADER",
        "",
        "QSOLIST",
    };
    EXPECT_EQ(kopfZeilen(), erwartet);
}

TEST_F(Stf, HeaderVariantsOfTheKinds) {
    // Each string in enthaelt must equal a whole line; each in fehlt must not begin any line.
    struct Fall {
        char typ;
        std::int32_t odx;
        bool multi;
        const char* stationsDatei; // nullptr: none
        std::vector<std::string> enthaelt, fehlt;
    };
    // Kind 'W' takes ODX as a date, so kTag returns as 2026-12-12. The 'K' case runs without the
    // multiplier bit, so its score is the bare 345 points. A null station file means none exists,
    // "" an empty one; both give no equipment line.
    const Fall faelle[] = {
        {'j', 0, true, nullptr, {"SPECIFIC     A01", "", "POWER"}, {"EQUIPMENT"}},
        {'j', 0, true, "", {"POWER"}, {"EQUIPMENT"}},
        // Byte-order mark, LF line ends and no line break at the end.
        {'j', 0, true, "\xEF\xBB\xBFIC-7300\nDipol", {"EQUIPMENT     IC-7300 DIPOL"}, {}},
        {'b', 3, true, "FT-817\n",
         {"EQUIPMENT    IM OQRPC HABE ICH AUF DEM 80/40/20M-BAND MIT EINEM INDIVIDUELLEN UNIKAT TEILGENOMMEN.  FT-817"},
         {}},
        {'P', 0, true, nullptr, {"CLAIMEDMULT  12"}, {"CLAIMEDSCORE 4140"}},
        {'K', 0, false, nullptr, {"CLAIMEDSCORE 345"}, {"CLAIMEDMULT  12", "CLAIMEDMULT2 3"}},
        {'X', 0, true, nullptr, {"CONTEST      DARC-XMAS", "QSOORDER     DATE TIME BAND MODE CALL SRST SENT RRST RCVD MULT MULT2 PTS"}, {}},
        {'W', kTag, true, nullptr, {"SOAPBOX      LIC.DATE: 2026-12-12", "QSOORDER     DATE TIME CALL SRST SENT RRST RCVD BAND MODE PTS MULT"}, {}},
    };
    for (const Fall& f : faelle) {
        kopf.typ = f.typ;
        kopf.ODX = f.odx;
        // rec and the folder live on through all cases, so the bit and the station file of the
        // case before must go first.
        rec.MultiSet.reset();
        if (f.multi) rec.MultiSet.set(2);
        const std::string name = std::string(f.typ == 'b' ? "OQRP" : "rezarivo") + "     7.STN";
        std::filesystem::remove(dir.path() / name);
        if (f.stationsDatei != nullptr) dir.write(name, f.stationsDatei);
        const std::vector<std::string> z = kopfZeilen();
        for (const std::string& s : f.enthaelt) EXPECT_NE(std::find(z.begin(), z.end(), s), z.end()) << f.typ << ": " << s;
        // rfind with position 0 matches only at the start of a line, so "EQUIPMENT" rules out that
        // line whatever its value.
        for (const std::string& s : f.fehlt)
            for (const std::string& zeile : z) EXPECT_NE(zeile.rfind(s, 0), 0u) << f.typ << ": " << s;
        // An empty line also follows ENDHEADER, so finding "" somewhere does not prove its place;
        // the line just before POWER is checked instead.
        if (f.typ == 'j' && (f.stationsDatei == nullptr || *f.stationsDatei == '\0')) {
            // Without station lines an empty line stands between "Specific" and "Power".
            const auto p = std::find(z.begin(), z.end(), "POWER");
            // If POWER were missing, p would be end() and p - 1 the last line, so the test stops
            // here.
            ASSERT_NE(p, z.end());
            EXPECT_EQ(*(p - 1), "");
        }
    }
}

struct StfZeile {
    const char* name;
    char typ;
    char band;
    std::int32_t datum;
    const char* gesendet;
    const char* empfangen;
    std::string erwartet;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StfZeile& f, std::ostream* os) { *os << f.name; }

class StfZeilen : public AusgabeTest, public testing::WithParamInterface<StfZeile> {};

TEST_P(StfZeilen, ColumnsOfTheKinds) {
    const StfZeile& f = GetParam();
    TAlleRout r;
    r.Drucker = ePrinterContest_STF;
    // Sets the width of the call column: "OK1XYZ" is filled to 8 characters, then one blank
    // separates it from the report.
    r.MaxCall = 8;
    TContestRec rec;
    TContestKopf kopf{};
    kopf.typ = f.typ;
    // 9 * 3600 seconds print as 0900. The 12 points, like the "OK" set below, show only in the row
    // of kind 'X'.
    TContLog q = qso("OK1XYZ", f.band, "CW", f.datum, 9 * 3600, f.gesendet, f.empfangen, 12);
    q.CMulti = "OK";
    EXPECT_EQ(r.Liste_GetZeile_STF(rec, kopf, q), f.erwartet);
}

// Fill three-character numbers to the column widths: 3 + 14 = 17 for the sent exchange, 3 + 19 =
// 22 for the received one.
const std::string s14(14, ' '), s19(19, ' ');

// The two-part row keeps the same widths: "12 AB" is 5 + 12 = 17 and "-   ABC" is 7 + 15 = 22.
// Date 0 prints a dash within the eight date characters. The case names become test names, so they
// must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Arten, StfZeilen,
    testing::Values(
        StfZeile{"Plain", 'K', 'e', kTag, "599001", "599123",
                 "20261212 0900 20   CW     OK1XYZ   599 001" + s14 + " 599 123" + s19},
        StfZeile{"SixCentimetres", 'K', 'p', kTag, "599001", "599123",
                 "20261212 0900 5    CW     OK1XYZ   599 001" + s14 + " 599 123" + s19},
        StfZeile{"SeventyCentimetres", 'K', 'l', kTag, "599001", "599123",
                 "20261212 0900 70   CW     OK1XYZ   599 001" + s14 + " 599 123" + s19},
        StfZeile{"NoDate", 'K', 'e', 0, "599001", "599123",
                 "    -    0900 20   CW     OK1XYZ   599 001" + s14 + " 599 123" + s19},
        // Two-part kinds: a leading "/" marks a missing first part, the "/" becomes a blank.
        StfZeile{"TwoParts", 'B', 'e', kTag, "59912/AB", "599/ABC",
                 "20261212 0900 20   CW     OK1XYZ   599 12 AB" + std::string(12, ' ') + " 599 -   ABC" + std::string(15, ' ')},
        StfZeile{"XmasWithMultipliersAndPoints", 'X', 'e', kTag, "599001", "599123",
                 "20261212 0900 20   CW     OK1XYZ   599 001" + s14 + " 599 123" + s19 + " OK        -       12  "},
        StfZeile{"NamesOfKindL", 'l', 'e', kTag, "599001", "599123",
                 "20261212 0900 20   CW     OK1XYZ   599 001" + s14 + " " + PadCut("-", 25) + " " + PadCut("-", 25) +
                     " 599 123" + s19 + " " + PadCut("-", 25) + " " + PadCut("-", 25)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
