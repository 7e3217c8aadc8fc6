// The plain lists: QSO list and band log as E-log text and CSV, on paper, their
// column widths, heads, lines and end lines, limited to the scoring period.
#include "base/dates.h"
#include "output_fixture.h"
#include "output/textformat.h"

using namespace ausgabetest;
using zv::seams::MessageKind;

#include <ostream>

namespace {

// Counted in days, so kTag + 1 is the next day. The text lists show it as 121226, the CSV file as
// 2026-12-12.
const std::int32_t kTag = ToDates::DMYtoDate(12, 12, 2026);

// A small log of kind 'j' without multipliers: two QSOs on 80 m, 3 points in the tallies.
struct KleinesLog : AusgabeTest {
    std::unique_ptr<Logbuch> log;
    void baue(std::vector<TContLog> qsos, char typ = 'j') {
        TContestKopf k{};
        k.Call = "N0CALL";
        k.NutzeZus = 1;
        TContestKopfZus z{};
        // The tallies are fixed and do not follow the QSOs passed in: an end line that takes its
        // points from them says 3 even for an empty log.
        z.datzusQSO[0] = 2;
        z.datzusPunkte[0] = 3;
        log = std::make_unique<Logbuch>(typ, k, qsos, z);
        log->rec.Druckcaption = "Testcontest";
        // With no multiplier set and no multiplier names, the expected lines need no multiplier
        // columns.
        log->rec.MultiSet.reset();
        log->rec.cMultiName.clear(), log->rec.cmulti2name.clear(), log->rec.cmulti3name.clear();
        // Only two bands remain, entered from index 1: 'b' appears in the lists as 80 m and 'c' as
        // 40 m.
        log->rec.BandArray.leeren();
        log->rec.BandArray[1] = 'b';
        log->rec.BandArray[2] = 'c';
    }
    void baue() {
        // The second contact is 300 seconds later, 0905. One exchange comes without a blank and
        // one with it, so both ways of storing it are split into report and number.
        baue({qso("DL1ABC", 'b', "CW", kTag, 9 * 3600, "599001", "599123", 1),
              qso("OK1XYZ", 'b', "SSB", kTag, 9 * 3600 + 300, "59 002", "59 045", 2)});
    }
};

TEST_F(KleinesLog, ELogQsoListIsWrittenLineByLine) {
    baue();
    const std::string p = dir.file("log.ALL");
    dateiDialog(p, true);
    log->lauf(eDruckContest_EListe);
    const std::string t = "Testcontest  -  QSO list     CALL: N0CALL";
    // The title is filled up to 77 places behind the indent of five. In the QSO lines the report
    // takes three places, so "59 002" comes out as "59  002" and the numbers stay below each
    // other.
    const std::vector<std::string> erwartet = {
        "     " + t + std::string(77 - t.size(), ' '),
        "      ",
        "     Nr    DATE   UTC  CALL     BAND MODE   SENT      RCVD      P",
        "         1 121226 0900 DL1ABC   80   CW     599 001   599 123   1",
        "         2 121226 0905 OK1XYZ   80   SSB    59  002   59  045   2",
        "      ",
        // The points of the tallies, ending where the longest list line ends (56).
        "     " + std::string(42, ' ') + "      3 Points",
    };
    EXPECT_EQ(zeilen(lies(p)), erwartet);
    // The compared lines carry no line ends, so the closing CR LF is checked on the raw text.
    EXPECT_EQ(lies(p).substr(lies(p).size() - 2), "\r\n");
}

TEST_F(KleinesLog, CsvHasNoTitleAndSeparatesWithSemicolons) {
    baue();
    const std::string p = dir.file("log.CSV");
    dateiDialog(p, true);
    log->lauf(eDruckContest_CSV);
    // Calls and exchanges are padded to the widths of their columns, 8 and 9 here, while band and
    // mode in the QSO lines are not.
    const std::vector<std::string> erwartet = {
        "DATE  ;UTC ;CALL    ;BAND;MODE  ;SENT     ;RCVD     ;P",
        "2026-12-12;09:00;DL1ABC  ;80;CW;599 001  ;599 123  ;1",
        "2026-12-12;09:05;OK1XYZ  ;80;SSB;59  002  ;59  045  ;2",
    };
    EXPECT_EQ(zeilen(lies(p)), erwartet);
}

TEST_F(KleinesLog, ELogBandListSeparatesTheBandsByFourBlankLines) {
    baue({qso("DL1ABC", 'b', "CW", kTag, 9 * 3600, "599001", "599123", 1),
          qso("OK1XYZ", 'c', "CW", kTag, 9 * 3600 + 300, "599002", "599045", 1)});
    const std::string p = dir.file("log.BND");
    dateiDialog(p, true);
    log->lauf(eDruckContest_EBandliste);
    const std::vector<std::string> z = zeilen(lies(p));
    // Each band takes four lines, the last of them its QSO: 4 + 4 blank + 4 = 12, which leaves no
    // room for an end line with points.
    ASSERT_EQ(z.size(), 12u);
    EXPECT_EQ(z[0].substr(0, 36), "     Testcontest  -  Band-Log 80 m  ");
    EXPECT_EQ(z[3].substr(0, 26), "         1 121226 0900 DL1");
    for (int i = 4; i < 8; ++i) EXPECT_EQ(z[static_cast<std::size_t>(i)], "      ");
    EXPECT_EQ(z[8].substr(0, 36), "     Testcontest  -  Band-Log 40 m  ");
    EXPECT_EQ(z[11].substr(0, 26), "         1 121226 0905 OK1"); // numbered per section
}

TEST_F(KleinesLog, AnEmptyLogWritesHeadAndEndAndTheNotice) {
    baue({});
    const std::string p = dir.file("leer.ALL");
    dateiDialog(p, true);
    log->lauf(eDruckContest_EListe);
    const std::vector<std::string> z = zeilen(lies(p));
    // Three head lines, a blank line and the end line. The 3 points come from the tallies, as
    // there is no QSO to add up.
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[2], "     Nr    DATE   UTC  CALL     BAND MODE   SENT      RCVD      P");
    EXPECT_EQ(z[4], "           3 Points"); // no line, so no blanks in front
}

TEST_F(KleinesLog, KindEWithAScoringHourLimitsEveryListAndItsPoints) {
    // The first and last contact lie one second outside the period, at 10:14:59 on the first day
    // and 11:15:00 on the second; the inner two lie exactly on its limits, which both count as
    // inside. With 1, 2, 4 and 8 points each sum tells which contacts went into it.
    baue({qso("DL1AA", 'b', "CW", kTag, 10 * 3600 + 14 * 60 + 59, "599001", "599001", 1),
          qso("DL2BB", 'b', "CW", kTag, 10 * 3600 + 15 * 60, "599002", "599002", 2),
          qso("DL3CC", 'b', "CW", kTag + 1, 11 * 3600 + 14 * 60 + 59, "599003", "599003", 4),
          qso("DL4DD", 'b', "CW", kTag + 1, 11 * 3600 + 15 * 60, "599004", "599004", 8)},
         'E');
    log->rec.MultiSet.reset();
    // The window supplies the hour; the period runs from its start on the first day to its end on
    // the second.
    fenster.stundeOk = true;
    fenster.von = "10:15:00";
    fenster.bis = "11:14:59";
    const std::string p = dir.file("stunde.ALL");
    dateiDialog(p, true);
    log->lauf(eDruckContest_EListe);
    const std::vector<std::string> z = zeilen(lies(p));
    ASSERT_EQ(z.size(), 7u);
    EXPECT_NE(z[3].find("DL2BB"), std::string::npos);
    EXPECT_NE(z[4].find("DL3CC"), std::string::npos);
    // The tallies still say 3, so a 6 shows that the points were summed from the QSOs inside the
    // period. Trim removes the indent, which depends on the line width.
    EXPECT_EQ(ausgabe::Trim(z[6]), "6 Points"); // 2 + 4 inside the hour

    const std::string c = dir.file("stunde.CBR");
    dateiDialog(c, true);
    log->lauf(eDruckContest_Cabrillo);
    int qsoZeilen = 0;
    // rfind with position 0 matches at the start of the line only, so an "X-QSO:" line would not
    // be counted; each match adds 1.
    for (const std::string& s : zeilen(lies(c))) qsoZeilen += s.rfind("QSO:", 0) == 0;
    EXPECT_EQ(qsoZeilen, 2);
}

// ---- single lines, heads and ends ------------------------------------------------------------------

struct Zeilen : AusgabeTest {
    TAlleRout r;
    TContestRec rec;
    TContestKopf kopf{};
    void SetUp() override {
        AusgabeTest::SetUp();
        r.Drucker = ePrinterContest_ELog;
        // The column positions in the tests below rest on these widths: with 8 for the call and 9
        // for each exchange, what follows the received exchange starts at 59.
        r.MaxCall = 8, r.MaxRSTs = 9, r.MaxRSTr = 9, r.MaxPkt = 1;
    }
};

TEST_F(Zeilen, KindZJoinsTheReceivedExchangeBeforeSplittingIt) {
    kopf.typ = 'z';
    // The slash must not reach the list: "599/12" is printed as report 599 and number 12.
    const TContLog q = qso("DL1ABC", 'b', "CW", kTag, 9 * 3600, "599", "599/12");
    EXPECT_EQ(r.Liste_GetZeile_Papier_ELog_CSV(1, rec, kopf, q),
              "    1 121226 0900 DL1ABC   80   CW     599       599 12    1");
}

TEST_F(Zeilen, BandNamesLoseTheirUnit) {
    struct Fall {
        char band;
        const char* spalte;
    };
    for (const Fall& f : {Fall{'k', "2   "}, Fall{'l', "70  "}, Fall{'a', "160 "}}) {
        const std::string z = r.Liste_GetZeile_Papier_ELog_CSV(1, rec, kopf, qso("DL1ABC", f.band, "CW", kTag, 0, "599", "599"));
        // Number, date, time and call with their blanks take 5 + 1 + 6 + 1 + 4 + 1 + 8 + 1 = 27
        // places; the band follows in four.
        EXPECT_EQ(z.substr(27, 4), f.spalte) << f.band;
    }
}

TEST_F(Zeilen, MultiplierColumnsAndTheCallColumnOfKindK) {
    rec.cMultiName = "DOK";
    rec.cmulti3name = "Call";
    // Two columns of 5 and 8 places, each with a blank behind it, now stand between the received
    // exchange and the points, which move from 59 to 59 + 6 + 9 = 74.
    r.MaxCMulti = 5, r.MaxCMulti3 = 8;
    kopf.typ = 'k';
    TContLog q = qso("DL1ABC/P", 'b', "CW", kTag, 0, "599", "599");
    q.CMulti = "A01";
    // Without the organisers' club calls no call is a call multiplier.
    EXPECT_EQ(r.Liste_GetZeile_Papier_ELog_CSV(1, rec, kopf, q).substr(59), "A01            1");
    // A list that names only other calls leaves the column empty too.
    rec.CallMultiErlaubtArray[1] = "DL9XX";
    EXPECT_EQ(r.Liste_GetZeile_Papier_ELog_CSV(1, rec, kopf, q).substr(59), "A01            1");
    // The entry DL1ABC also covers DL1ABC/P, but the column shows the call as it was logged.
    rec.CallMultiErlaubtArray[2] = "DL1ABC";
    EXPECT_EQ(r.Liste_GetZeile_Papier_ELog_CSV(1, rec, kopf, q).substr(59), "A01   DL1ABC/P 1");
}

TEST_F(Zeilen, NameAndQthOfKindsIAndL) {
    kopf.typ = 'I';
    struct Fall {
        const char* land;
        const char* ende;
    };
    // The field holds name and place with a semicolon between them. A missing place drops the
    // slash too, and text without a semicolon is not printed at all, leaving only the blank after
    // the points.
    for (const Fall& f : {Fall{"Hans;Berlin", "1 Hans/Berlin"}, Fall{"Hans;", "1 Hans"}, Fall{"Berlin", "1 "},
                          Fall{";", "1"}}) {
        TContLog q = qso("DL1ABC", 'b', "CW", kTag, 0, "599", "599");
        q.Land = f.land;
        const std::string z = r.Liste_GetZeile_Papier_ELog_CSV(1, rec, kopf, q);
        // None of the names contains a 1, so the last one in the line is the points column and the
        // cut begins there.
        EXPECT_EQ(z.substr(z.rfind('1')), f.ende) << f.land;
    }
}

TEST_F(Zeilen, PaperHeadOfABandLogWithPageNumberAndPointsHead) {
    r.MaxPkt = 3;
    rec.Druckcaption = "Testcontest";
    kopf.Call = "N0CALL";
    ASSERT_TRUE(r.InitDrucker(eDruckContest_PapierBandliste));
    // Set once more after InitDrucker, so that the head is laid out with these widths whatever
    // that call leaves in them. Three places for the points turn the heading "P" into "Pkt".
    r.MaxCall = 8, r.MaxRSTs = 9, r.MaxRSTr = 9, r.MaxPkt = 3;
    r.Liste_DruckeKopf_Papier(rec, kopf, 'k');
    r.Entferne_Drucker();
    ASSERT_EQ(drucker.kopie.size(), 3u);
    const std::string titel = "Testcontest  -  Band-Log 2 m     CALL: N0CALL";
    EXPECT_EQ(drucker.kopie[0].text, titel + std::string(77 - titel.size(), ' ') + "Page 1");
    EXPECT_TRUE(drucker.kopie[0].fett);
    EXPECT_FALSE(drucker.kopie[2].fett);
    EXPECT_EQ(drucker.kopie[2].text, "Nr    DATE   UTC  CALL     BAND MODE   SENT      RCVD      Pkt");
    EXPECT_EQ(drucker.kopie[0].punkte, 8);
    EXPECT_EQ(drucker.kopie[0].schrift, "Courier New");
    // Lines below each other, from 1 cm below the top and 1.4 cm from the left.
    EXPECT_EQ(drucker.kopie[0].y, 236);  // 600 / 2.54
    // 330.7 loses its fraction and is not rounded up to 331.
    EXPECT_EQ(drucker.kopie[0].x, 330);  // 600 * 1.4 / 2.54
    EXPECT_EQ(drucker.kopie[1].y, 236 + 55);
}

struct EndFall {
    const char* name;
    // multi fills the multiplier set. nMultiMal keeps the multipliers out of the product, proBand
    // adds up points times multipliers band by band, and sindPunkte makes the number of
    // multipliers the result.
    bool multi, nMultiMal, proBand, sindPunkte;
    char typ;
    std::vector<std::string> zeilen;
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const EndFall& f, std::ostream* os) { *os << f.name; }

class Ende : public AusgabeTest, public testing::WithParamInterface<EndFall> {};

// Prints the end lines without a list before them: printer and file are opened, the totals set by
// hand, and the file closed before it is read.
TEST_P(Ende, EndLinesFollowTheMultiplierRule) {
    const EndFall& f = GetParam();
    TContestRec rec;
    if (f.multi) rec.MultiSet.set(2);
    rec.nMultiMal = f.nMultiMal, rec.MultiMalPunkteProBand = f.proBand, rec.MultiSindPunkte = f.sindPunkte;
    TContestKopf kopf{};
    kopf.typ = f.typ;
    TContestKopfZus zus{};
    // These differ from the totals set below on purpose of the result: 3 x 10 + 2 x 20 = 70 can
    // only come from the tallies, 12 x 345 = 4140 only from the totals.
    zus.datzusMulti[0] = 3, zus.datzusPunkte[0] = 10;
    zus.datzusMulti[1] = 2, zus.datzusPunkte[1] = 20;
    const std::string p = dir.file("ende.ALL");
    zvtest::messages().expect(MessageKind::Notice, false);
    zvtest::fileDialogs().expectFile(p);
    TAlleRout& r = AlleRout();
    ASSERT_TRUE(r.InitDrucker(eDruckContest_EListe));
    ASSERT_TRUE(r.InitDatei(eDruckContest_EListe, kopf, rec));
    r.zcmultiges = 12, r.zcmulti2ges = 0, r.zcmulti3ges = 0, r.multges = 12, r.pktges = 345;
    // The first argument is the width at which the end lines finish: 16 blanks and the 14 places
    // of "   4140 Points" make 30.
    r.Liste_DruckeEnde_Papier_ELog(30, rec, kopf, zus);
    r.Entferne_Datei(rec, false);
    std::vector<std::string> ohneEinzug;
    // Drops the indent of five blanks. substr throws on a line shorter than that, so a blank line
    // must carry its indent too; the " " expected for it is a sixth blank.
    for (const std::string& z : zeilen(lies(p))) ohneEinzug.push_back(z.substr(5));
    EXPECT_EQ(ohneEinzug, f.zeilen);
}

// The case names become parts of the test names, so they must be unique and free of blanks. For
// kind 'R' 345 stands for 34,5, and 12 x 34,5 gives 414,0. Kind '5' leaves the points alone and
// adds its 12 areas as a line of their own.
INSTANTIATE_TEST_SUITE_P(
    Regeln, Ende,
    testing::Values(
        EndFall{"MultipliersTimesPoints", true, false, false, false, 'X',
                {" ", std::string(12, ' ') + " (   12) x     345", " ", std::string(16, ' ') + "   4140 Points"}},
        EndFall{"NoMultipliers", false, false, false, false, 'X', {" ", std::string(16, ' ') + "    345 Points"}},
        EndFall{"NotMultiplied", true, true, false, false, 'X', {" ", std::string(16, ' ') + "    345 Points"}},
        // 3 x 10 + 2 x 20 from the tallies.
        EndFall{"PerBand", true, false, true, false, 'Z', {" ", std::string(16, ' ') + "     70 Points"}},
        EndFall{"MultipliersArePoints", true, false, false, true, 'X', {" ", std::string(16, ' ') + "     12 Points"}},
        // Kind 'R' keeps its points in tenths.
        EndFall{"TenthsOfKindR", true, false, false, false, 'R',
                {" ", std::string(12, ' ') + " (   12) x    34,5", " ", std::string(16, ' ') + "  414,0 Points"}},
        EndFall{"PostcodeAreas", true, true, false, false, '5',
                {" ", std::string(16, ' ') + "    345 Points", std::string(8, ' ') + "     12 ZIP code areas"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
