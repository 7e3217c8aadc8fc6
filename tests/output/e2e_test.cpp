// Small logs stored through the contest tables, exported through the job run with
// scripted dialogs, compared byte for byte with the files the rules give, and read back
// by the format checks.
#include "base/dates.h"
#include "base/globals.h"
#include "format_checks.h"
#include "output_fixture.h"

#include <regex>

using namespace ausgabetest;
using zv::seams::MessageKind;

namespace {

// Ends every line, the last one too, with CR LF, so a comparison with it also checks that the file
// closes with a line end. An empty entry becomes a bare CR LF, and an empty list gives an empty
// string, which would match an empty file.
std::string datei(const std::vector<std::string>& zeilen) {
    std::string r;
    for (const std::string& z : zeilen) r += z + "\r\n";
    return r;
}

// Kind 'j', the meteor-scatter sprint on 2 m: the exchange is the locator, the points
// the distance; no multipliers.
struct Sprint : AusgabeTest {
    // Held by pointer because the log can only be built in SetUp, after the fixture's own SetUp
    // has run.
    std::unique_ptr<Logbuch> log;
    void SetUp() override {
        // The override hides the base version, so it has to be called by hand, and first: the log
        // below is stored through what the fixture prepares.
        AusgabeTest::SetUp();
        const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
        TContestKopf k{};
        k.Call = "N0CALL";
        k.Name = "Sprint";
        TContestKopfZus z{};
        // Claimed totals are stored data, not worked out here, and index 0 is the contest's only
        // band. They have to be kept in step with the QSOs below by hand: three QSOs with 1000 +
        // 850 + 300 = 2150 points.
        z.datzusQSO[0] = 3;
        z.datzusPunkte[0] = 2150;
        // Makes one 2 m QSO. The distance goes in twice, as the points handed to qso and as the km
        // field, because in this contest a kilometre is a point. The report takes the first three
        // characters of an exchange, so a two-digit report needs a blank behind it: "55 JO62QM" is
        // report 55 and locator JO62QM.
        auto q = [](const char* call, const char* mode, std::int32_t datum, std::int32_t zeit, const char* s,
                    const char* r, const char* loc, const char* dxcc, std::uint16_t km) {
            TContLog c = qso(call, 'k', mode, datum, zeit, s, r, km);
            c.LOC = loc, c.DXCC = dxcc, c.km = km;
            return c;
        };
        // Times are seconds since midnight, so 2 * 3600 + 44 * 60 is 02:44. The QSO of the second
        // day is stored first on purpose: the expected files list it last, which shows that the
        // export orders by date and time and not by the order of storing.
        log = std::make_unique<Logbuch>(
            'j', k,
            std::vector<TContLog>{q("G4ASR", "SSB", tag + 1, 2 * 3600 + 44 * 60, "55 JO62QM", "57 IO91HP", "IO91HP", "G", 1000),
                                  q("SM5ABC", "CW", tag, 12 * 3600 + 5 * 60, "599JO62QM", "599JP90XX", "JP90XX", "SM", 850),
                                  q("OK1KHL", "FSK441", tag, 13 * 3600 + 10 * 60, "27 JO62QM", "27 JO70FD", "JO70FD", "OK", 300)},
            z);
    }
};

// The whole-log list ends with a blank line and the points total, and the run leaves one memo
// behind. The band list below has neither.
TEST_F(Sprint, ELogQsoList) {
    const std::string p = dir.file("sprint.ALL");
    // The answers have to be scripted before the run, since lauf opens the dialog itself. With
    // true the closing notice is covered as well; tests in which other messages come up pass false
    // and queue the rest themselves.
    dateiDialog(p, true);
    log->lauf(eDruckContest_EListe);
    // The title line is filled with blanks to 77 columns behind a margin of five. This title has
    // 46 characters, so 31 blanks follow. The subtraction is unsigned: a title longer than 77
    // would wrap to a huge count and make the string constructor throw.
    const std::string titel = "REZarivo-Contest  -  QSO list     CALL: N0CALL";
    EXPECT_EQ(lies(p), datei({
                           "     " + titel + std::string(77 - titel.size(), ' '),
                           "      ",
                           "     Nr    DATE   UTC  CALL     BAND MODE   SENT        RCVD         Pkt",
                           "         1 120812 1205 SM5ABC   2    CW     599 JO62QM  599 JP90XX   850",
                           "         2 120812 1310 OK1KHL   2    FSK441 27  JO62QM  27  JO70FD   300",
                           "         3 130812 0244 G4ASR    2    SSB    55  JO62QM  57  IO91HP  1000",
                           "      ",
                           "     " + std::string(49, ' ') + "   2150 Points",
                       }));
    ASSERT_EQ(memo.memos.size(), 1u);
}

// The same three lines as in the QSO list, since all QSOs are on the one band, but under a title
// that names the band. That title has 50 characters, so the fill is 27 blanks here.
TEST_F(Sprint, ELogBandList) {
    const std::string p = dir.file("sprint.BND");
    dateiDialog(p, true);
    log->lauf(eDruckContest_EBandliste);
    const std::string titel = "REZarivo-Contest  -  Band-Log 2 m     CALL: N0CALL";
    EXPECT_EQ(lies(p), datei({
                           "     " + titel + std::string(77 - titel.size(), ' '),
                           "      ",
                           "     Nr    DATE   UTC  CALL     BAND MODE   SENT        RCVD         Pkt",
                           "         1 120812 1205 SM5ABC   2    CW     599 JO62QM  599 JP90XX   850",
                           "         2 120812 1310 OK1KHL   2    FSK441 27  JO62QM  27  JO70FD   300",
                           "         3 130812 0244 G4ASR    2    SSB    55  JO62QM  57  IO91HP  1000",
                       }));
    EXPECT_TRUE(memo.memos.empty());
}

// The call, the exchanges and the points keep a fixed width, while band and mode are written
// without fill although their headings have it. The points stand last in each line, right-aligned
// to four places, so 850 has a leading blank and 1000 has none.
TEST_F(Sprint, Csv) {
    const std::string p = dir.file("sprint.CSV");
    dateiDialog(p, true);
    log->lauf(eDruckContest_CSV);
    EXPECT_EQ(lies(p), datei({
                           "DATE  ;UTC ;CALL    ;BAND;MODE  ;SENT       ;RCVD       ; Pkt",
                           "2012-08-12;12:05;SM5ABC  ;2;CW;599 JO62QM ;599 JP90XX ; 850",
                           "2012-08-12;13:10;OK1KHL  ;2;FSK441;27  JO62QM ;27  JO70FD ; 300",
                           "2012-08-13;02:44;G4ASR   ;2;SSB;55  JO62QM ;57  IO91HP ;1000",
                       }));
}

// The number in each ADIF tag is the length of the value behind it, so an edit to a value in the
// expected text needs its tag changed too: SM5ABC goes with CALL:6, G4ASR with CALL:5. Fields
// without a value are still written, with length 0.
TEST_F(Sprint, Adif) {
    const std::string p = dir.file("sprint.ADI");
    dateiDialog(p, false);
    // Answering yes splits the exchange: 599JO62QM gives 599 in RST_SENT and JO62QM in STX_STRING.
    // The question comes up during the run, so the closing notice is queued by hand after it.
    zvtest::messages().expect(MessageKind::Question, true, "Write only the report (RS(T)) into the report fields and the rest of the exchange into fields of its own?");
    zvtest::messages().expect(MessageKind::Notice, false, "File was created: " + p);
    log->lauf(eDruckContest_ADIF);
    EXPECT_EQ(lies(p),
              datei({
                  "#ADIF-Export generated with Talvex Velmar REZarivo Version 2012-1.0 https://www.rezarivo.example",
                  "<EOH>",
                  "<QSO_DATE:8>20120812 <TIME_ON:4>1205 <CALL:6>SM5ABC <RST_SENT:3>599 <RST_RCVD:3>599 "
                  "<STX_STRING:6>JO62QM <SRX_STRING:6>JP90XX <BAND:2>2m <MODE:2>CW <PTS:3>850 <DARC_DOK:0> "
                  "<GRIDSQUARE:6>JP90XX <DXCC:0> <DXCC_PFX:2>SM <EOR>",
                  "<QSO_DATE:8>20120812 <TIME_ON:4>1310 <CALL:6>OK1KHL <RST_SENT:2>27 <RST_RCVD:2>27 "
                  "<STX_STRING:6>JO62QM <SRX_STRING:6>JO70FD <BAND:2>2m <MODE:6>FSK441 <PTS:3>300 <DARC_DOK:0> "
                  "<GRIDSQUARE:6>JO70FD <DXCC:0> <DXCC_PFX:2>OK <EOR>",
                  "<QSO_DATE:8>20120813 <TIME_ON:4>0244 <CALL:5>G4ASR <RST_SENT:2>55 <RST_RCVD:2>57 "
                  "<STX_STRING:6>JO62QM <SRX_STRING:6>IO91HP <BAND:2>2m <MODE:3>SSB <PTS:4>1000 <DARC_DOK:0> "
                  "<GRIDSQUARE:6>IO91HP <DXCC:0> <DXCC_PFX:1>G <EOR>",
              }));
    int n = 0;
    // The comparison above only shows that the file equals the text typed in here. The reader
    // checks the same file against the format on its own and hands back the number of records
    // through n.
    EXPECT_EQ(formatcheck::Adif(p, n), std::vector<std::string>{});
    EXPECT_EQ(n, 3);
}

// The sprint's log (2 m only) with two QSOs the contest does not count, as an older
// version or another program stored them: one on 80 m and one without a band but with its
// frequency, each with points and distance of its own. Every whole-log file holds all
// four QSOs, those two with 0 points, so that each points column adds up to the claimed
// 1150; the files' band fields name the band as stored, or for the QSO without one its
// frequency where the format has a place for it; the claimed totals, the band log and the
// EDI file (the log of one band by its format) keep to the contest's band. ADIF, Cabrillo
// and EDI pass the strict readers.
TEST_F(AusgabeTest, WholeLogFilesHoldEveryQsoAndOffBandOnesWithNoPoints) {
    const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
    TContestKopf k{};
    k.Call = "N0CALL";
    k.Name = "Sprint";
    k.DatumVon = k.DatumBis = tag;
    TContestKopfZus z{};
    // Only the two 2 m QSOs are claimed: 850 + 300 = 1150. If the other two were counted with
    // their stored 120 and 40 points, a column would add up to 1310, so the sums below tell the
    // two cases apart.
    z.datzusQSO[0] = 2;
    z.datzusPunkte[0] = 1150;
    auto q = [&](const char* call, char band, std::int32_t zeit, const char* r, const char* loc, std::uint16_t km) {
        TContLog c = qso(call, band, "CW", tag, zeit, "599JO62QM", r, km);
        c.LOC = loc, c.km = km;
        return c;
    };
    // Band code 'b' is 80 m, a band this contest does not have. The 120 points are stored on
    // purpose, so that a 0 in the files can only come from the export.
    TContLog achtzig = q("DL1ABC", 'b', 11 * 3600, "599JO31AA", "JO31AA", 120);
    achtzig.CMulti = "JO31"; // a mark an older version set
    TContLog ohneBand = q("F5CC", ' ', 12 * 3600 + 30 * 60, "599JN18CC", "JN18CC", 40);
    // The frequency is in MHz. It is the only hint of a band for this QSO and turns up as 5.3570
    // in ADIF and as 5357, in kHz, in Cabrillo.
    ohneBand.freq = 5.357f;
    Logbuch log('j', k,
                {q("SM5ABC", 'k', 12 * 3600 + 5 * 60, "599JP90XX", "JP90XX", 850), achtzig, ohneBand,
                 q("OK1KHL", 'k', 13 * 3600 + 10 * 60, "599JO70FD", "JO70FD", 300)},
                z);
    // In order of time, which differs from the order of storing above. For the files the order in
    // this list does not matter, since each call is merely searched for; for the printed list at
    // the end it is compared.
    const std::vector<std::string> alle = {"DL1ABC", "SM5ABC", "F5CC", "OK1KHL"};
    // Matches only QSO lines: a running number, a date of six digits and a time of four. Title,
    // heading and the line with the total do not fit, so their numbers stay out of the sums.
    const std::regex listenZeile(R"(^\s*\d+ \d{6} \d{4} )");
    const std::regex ptsFeld(R"(<PTS:\d+>(\d+))");
    struct Job {
        enumDruckContest job;
        const char* ext;
    };
    // All formats are written from the same stored log, one after the other. The two that hold a
    // single band are checked completely inside their case and leave with continue; the others
    // break and share the checks behind the switch.
    for (const Job& j : {Job{eDruckContest_EListe, "ALL"}, Job{eDruckContest_CSV, "CSV"}, Job{eDruckContest_ADIF, "ADI"},
                         Job{eDruckContest_Cabrillo, "CBR"}, Job{eDruckContest_STF, "STF"},
                         Job{eDruckContest_EDI, "EDI"}, Job{eDruckContest_EBandliste, "BND"}}) {
        SCOPED_TRACE(j.ext);
        const std::string p = dir.file(std::string("sprint.") + j.ext);
        // ADIF asks its question before the closing notice, so for that job both messages are
        // queued here and not by the helper.
        dateiDialog(p, j.job != eDruckContest_ADIF);
        if (j.job == eDruckContest_ADIF) {
            zvtest::messages().expect(MessageKind::Question, true);
            zvtest::messages().expect(MessageKind::Notice, false, "File was created: " + p);
        }
        log.lauf(j.job);
        // Stops the test if a scripted message was not used, because the remaining one would still
        // be waiting when the next format runs and would blame the wrong job.
        ASSERT_TRUE(zvtest::messages().allUsed());
        const std::string t = lies(p);
        const std::vector<std::string> z = zeilen(t);
        // Collects the calls that occur anywhere in the text, in the order of alle. It therefore
        // shows which QSOs the file holds, not where they stand or how often.
        std::vector<std::string> gefunden;
        for (const std::string& c : alle)
            if (t.find(c) != std::string::npos) gefunden.push_back(c);
        std::int64_t pts = 0;
        switch (j.job) {
        case eDruckContest_EDI: {
            // The log of one band: the contest's one band, its two QSOs.
            EXPECT_EQ(gefunden, (std::vector<std::string>{"SM5ABC", "OK1KHL"})) << t;
            EXPECT_EQ(formatcheck::Edi(t), std::vector<std::string>{});
            EXPECT_NE(t.find("CQSOs=2;1\r\n"), std::string::npos) << t;
            EXPECT_NE(t.find("CToSc=1150\r\n"), std::string::npos) << t;
            // Looks for the section head by its beginning, as the count behind the semicolon
            // varies. The head and two records make the three lines that must remain. Without a
            // head, i stops at the end, the count fails and the loop below does not run.
            std::size_t i = 0;
            while (i < z.size() && z[i].rfind("[QSORecords;", 0) != 0) ++i;
            EXPECT_EQ(z.size() - i, 3u) << t;
            for (++i; i < z.size(); ++i) {
                std::vector<std::string> f;
                std::stringstream feld(z[i]);
                // Empty fields between two semicolons are kept by getline, so the positions stay
                // fixed. Counted from 0, the points are field 10, right behind the locator in
                // field 9.
                for (std::string w; std::getline(feld, w, ';');) f.push_back(w);
                // Guards the access to f[10] below: a record with fewer fields ends the test here
                // instead of reading past the vector.
                ASSERT_GT(f.size(), 10u) << z[i];
                pts += std::stoll(f[10]);
            }
            EXPECT_EQ(pts, 1150) << t;
            // Goes on with the next format, not merely out of the switch: the checks behind it ask
            // for all four QSOs, and this file rightly has two.
            continue;
        }
        case eDruckContest_EBandliste:
            // The band log: the contest's one band, its two QSOs.
            EXPECT_EQ(gefunden, (std::vector<std::string>{"SM5ABC", "OK1KHL"})) << t;
            // The points are the last word of a list line, so everything behind the last blank is
            // the number. A blank after the points would leave stoll an empty string, and it would
            // throw.
            for (const std::string& s : z)
                if (std::regex_search(s, listenZeile)) pts += std::stoll(s.substr(s.find_last_of(' ') + 1));
            EXPECT_EQ(pts, 1150) << t;
            continue;
        // The list shows all four QSOs but claims 1150. A QSO without a band keeps its column
        // blank: ten blanks separate F5CC from CW, the rest of the call's eight places, the four
        // of the band and the two gaps.
        case eDruckContest_EListe:
            for (const std::string& s : z)
                if (std::regex_search(s, listenZeile)) pts += std::stoll(s.substr(s.find_last_of(' ') + 1));
            EXPECT_NE(t.find("   1150 Points\r\n"), std::string::npos) << t;
            EXPECT_NE(t.find(" 80   CW "), std::string::npos) << t;
            EXPECT_NE(t.find(" F5CC          CW "), std::string::npos) << t; // no band
            break;
        case eDruckContest_CSV:
            // One heading and four QSOs. The sum starts at index 1 because the heading ends in a
            // word, which stoll cannot read; the blanks in front of short numbers are skipped by
            // it.
            ASSERT_EQ(z.size(), 5u) << t;
            for (std::size_t i = 1; i < z.size(); ++i) pts += std::stoll(z[i].substr(z[i].rfind(';') + 1));
            EXPECT_NE(t.find("DL1ABC  ;80;CW;"), std::string::npos) << t;
            EXPECT_NE(t.find("F5CC    ;;CW;"), std::string::npos) << t;
            break;
        case eDruckContest_ADIF: {
            for (auto it = std::sregex_iterator(t.begin(), t.end(), ptsFeld); it != std::sregex_iterator(); ++it)
                pts += std::stoll((*it)[1].str());
            int n = 0;
            EXPECT_EQ(formatcheck::Adif(p, n), std::vector<std::string>{});
            EXPECT_EQ(n, 4);
            EXPECT_NE(t.find("<CALL:6>DL1ABC <RST_SENT:3>599 <RST_RCVD:3>599 <STX_STRING:6>JO62QM "
                             "<SRX_STRING:6>JO31AA <BAND:3>80m <MODE:2>CW <PTS:1>0 "),
                      std::string::npos)
                << t;
            // The text from this call on also holds the record of OK1KHL, which does have a band,
            // so the search for BAND is cut off at the first EOR. The two searches after it need
            // no cut, as OK1KHL has 300 points and no such frequency.
            const std::string f5 = t.substr(t.find("<CALL:4>F5CC"));
            EXPECT_EQ(f5.substr(0, f5.find("<EOR>")).find("<BAND:"), std::string::npos) << t;
            EXPECT_NE(f5.find("<PTS:1>0 "), std::string::npos) << t;
            EXPECT_NE(f5.find("<FREQ:6>5.3570 "), std::string::npos) << t;
            break;
        }
        case eDruckContest_Cabrillo:
            EXPECT_EQ(formatcheck::Cabrillo(t, {2, 2}), std::vector<std::string>{});
            // A band without a stored frequency is written as its lower edge in kHz, 3500 for 80
            // m. The QSO without a band gives its own frequency instead, 5.357 MHz as 5357.
            EXPECT_NE(t.find("\r\nQSO: 3500  CW  2012-08-12 1100 N0CALL "), std::string::npos) << t;
            EXPECT_NE(t.find("\r\nQSO: 5357  CW  2012-08-12 1230 N0CALL "), std::string::npos) << t;
            EXPECT_NE(t.find("CLAIMED-SCORE: 1150\r\n"), std::string::npos) << t;
            pts = 1150; // Cabrillo has no points column
            break;
        case eDruckContest_STF:
            EXPECT_NE(t.find("\r\n20120812 1100 80   CW     DL1ABC "), std::string::npos) << t;
            // The band column shows a dash when there is no band, so the mode stays the fourth
            // word of the line. The claims further up in the file still speak of two QSOs and 1150
            // points.
            EXPECT_NE(t.find("\r\n20120812 1230 -    CW     F5CC "), std::string::npos) << t;
            EXPECT_NE(t.find("CLAIMEDQSO   2\r\n"), std::string::npos) << t;
            EXPECT_NE(t.find("CLAIMEDSCORE 1150\r\n"), std::string::npos) << t;
            pts = 1150; // the sprint's STF lines have no points column
            break;
        default: break;
        }
        // Reached only by the formats that hold the whole log. Where a file has no points column,
        // its case sets pts itself and checks the claimed score in the text instead.
        EXPECT_EQ(gefunden, alle) << t;
        EXPECT_EQ(pts, 1150) << t;
    }

    // The printed QSO list: the same four lines and the claimed points.
    log.lauf(eDruckContest_PapierListe);
    // The list goes to the printer double, so no file dialog is scripted. Calls are collected as
    // they come and may repeat, which makes the comparison with alle check order and number too,
    // unlike the search in the files.
    std::vector<std::string> gedruckt;
    std::int64_t pts = 0;
    for (const auto& e : drucker.kopie)
        if (std::regex_search(e.text, listenZeile)) {
            std::istringstream w(e.text);
            std::string nr, datum, zeit, call;
            w >> nr >> datum >> zeit >> call;
            gedruckt.push_back(call);
            pts += std::stoll(e.text.substr(e.text.find_last_of(' ') + 1));
        }
    EXPECT_EQ(gedruckt, alle);
    EXPECT_EQ(pts, 1150);
}

// Kind 'X', the Christmas contest on 80 and 40 m: DOK or serial number, multipliers DOK
// and prefix. The own call is German, so numeric exchanges of German stations go out
// as the placeholder.
TEST_F(AusgabeTest, ChristmasContestCabrillo) {
    Setups().GlobCall_.assign("DL0XM");
    const std::int32_t tag = ToDates::DMYtoDate(26, 12, 2020);
    TContestKopf k{};
    k.Call = "DL0XM";
    k.DOK = "A01";
    k.Teilnahmeart = 1;
    TContestKopfZus z{};
    // Index 0 is 80 m and index 1 is 40 m. The score multiplies the sums over both bands, (3 + 2)
    // * (2 + 2) = 20; adding up the bands one by one would give 3 * 2 + 2 * 2 = 10.
    z.datzusQSO[0] = 2, z.datzusQSO[1] = 2;
    z.datzusPunkte[0] = 2, z.datzusPunkte[1] = 2;
    z.datzusMulti[0] = 3, z.datzusMulti[1] = 2;
    // Covers the kinds of received exchange: a DOK with a digit part (B05), a serial number from
    // abroad (012, kept as it is), a DOK of letters only (NM) and a serial number from a German
    // station (007, written as a dash).
    Logbuch log('X', k,
                {qso("DL1ABC", 'b', "CW", tag, 8 * 3600 + 31 * 60, "599A01", "599B05"),
                 qso("OK1XYZ", 'b', "SSB", tag, 8 * 3600 + 45 * 60, "59 A01", "59 012"),
                 qso("DK2ZZ", 'c', "CW", tag, 9 * 3600 + 2 * 60, "599A01", "599NM"),
                 qso("DF3QQ", 'c', "CW", tag, 9 * 3600 + 10 * 60, "599A01", "599007")},
                z);
    const std::string p = dir.file("xmas.CBR");
    dateiDialog(p, true);
    log.lauf(eDruckContest_Cabrillo);
    // Fill behind the exchanges: A01 and 14 blanks take 17 places, B05 and 19 blanks take 22. NM
    // and the dash with its leading blank are one character shorter, hence the extra blank at the
    // end of those lines.
    const std::string s14(14, ' '), s19(19, ' ');
    EXPECT_EQ(lies(p), datei({
                           "START-OF-LOG: 3.0",
                           "CONTEST: DARC-XMAS",
                           "CALLSIGN: DL0XM",
                           "CATEGORY-OPERATOR: SINGLE-OP",
                           "CATEGORY-BAND: ALL",
                           "CATEGORY-MODE: MIXED",
                           "CATEGORY-POWER: LOW",
                           "CATEGORY-STATION: FIXED",
                           "CATEGORY-TRANSMITTER: ONE",
                           "CATEGORY-ASSISTED: NON-ASSISTED",
                           "LOCATION: DX",
                           "CLAIMED-SCORE: 20", // 5 multipliers x 4 points
                           "CREATED-BY: VELMAR XMAS VERSION 2020-1.0",
                           "NAME: ERIKA MUSTER",
                           "CLUB: DARC",
                           "ADDRESS: HAUPTSTR. 1",
                           "ADDRESS: 12345 BERLIN",
                           "ADDRESS: GERMANY",
                           "EMAIL: N0CALL@EXAMPLE.ORG",
                           "OPERATORS: DL0XM",
                           "SOAPBOX: ",
                           "SOAPBOX: ",
                           "QSO: 3500  CW  2020-12-26 0831 DL0XM 599 A01" + s14 + " DL1ABC   599 B05" + s19,
                           "QSO: 3500  PH  2020-12-26 0845 DL0XM 59  A01" + s14 + " OK1XYZ   59  012" + s19,
                           "QSO: 7000  CW  2020-12-26 0902 DL0XM 599 A01" + s14 + " DK2ZZ    599 NM" + s19 + " ",
                           "QSO: 7000  CW  2020-12-26 0910 DL0XM 599 A01" + s14 + " DF3QQ    599  -" + s19 + " ",
                           "END-OF-LOG:",
                       }));
    EXPECT_EQ(formatcheck::Cabrillo(lies(p), {2, 2}), std::vector<std::string>{});
}

// Kind 'b', the O-QRP contest, with its station file: serial number and class.
TEST_F(AusgabeTest, QrpContestStfWithTheStationFile) {
    const std::string alterProgDir = GlobProgDir;
    // The station file is looked for in the program folder, so the global is pointed at the test's
    // folder for the run. It outlives this test and has to be put back.
    GlobProgDir = dir.file("");
    const std::int32_t tag = ToDates::DMYtoDate(2, 1, 2021);
    TContestKopf k{};
    k.Call = "N0CALL";
    k.Name = "OQRP 2021";
    k.Teilnahmeart = 2;
    k.ODX = 3;
    k.DatumVon = tag;
    // This kind keeps its claims in these arrays, with the multipliers five places behind the QSOs
    // of the same band, so no TContestKopfZus is passed. The file gets the sums over the bands: 3
    // QSOs, 3 points and 3 multipliers, which give 3 * 3 = 9.
    k.wagKopf1[0] = 2, k.wagKopf1[1] = 1;       // QSOs of 80 and 40 m
    k.wagKopf1[5] = 2, k.wagKopf1[6] = 1;       // their multipliers
    k.wagKopf2[0] = 2, k.wagKopf2[1] = 1;       // their points
    k.zcmultiKopf1[0] = 2, k.zcmultiKopf1[1] = 1;
    Logbuch log('b', k,
                {qso("OK1XYZ", 'b', "CW", tag, 15 * 3600 + 60, "599001/QRP", "599012/VLP"),
                 qso("DL1ABC", 'b', "CW", tag, 15 * 3600 + 20 * 60, "599002/QRP", "599003/MP"),
                 qso("F5ABC", 'c', "CW", tag, 16 * 3600 + 5 * 60, "599003/QRP", "599044/QRP")});
    // The log's number is part of the file name, so this can only be written once the log is
    // stored, and it must be there before the run. Its two lines arrive in EQUIPMENT joined by a
    // blank.
    dir.write("OQRP" + std::string(5, ' ') + std::to_string(log.nummer) + ".STN", "FT-817\r\n5 W\r\n");
    const std::string p = dir.file("oqrp.STF");
    dateiDialog(p, true);
    log.lauf(eDruckContest_STF);
    // Put back before the checks, since a failing ASSERT leaves the function at once and would
    // skip it.
    GlobProgDir = alterProgDir;
    const std::string s10(10, ' ');
    // Blanks at line ends count: SPECIFIC keeps its fill, while CLUB, POWER and SOAPBOX end right
    // after the word. The time of writing is among the bytes too, so the comparison depends on the
    // fixture's clock standing still.
    EXPECT_EQ(lies(p),
              datei({
                  "STF1",
                  "#DATA WRITTEN \"2026-12-14  10:20\"",
                  "#STF-EXPORT GENERATED WITH TALVEX VELMAR O-QRP VERSION 2021-1.0 HTTPS://WWW.REZARIVO.EXAMPLE",
                  "HEADER",
                  "CONTEST      OQRP 2021",
                  "MYCALL       N0CALL",
                  "OPERATORS    N0CALL",
                  "CATEGORY     Q R P  (5W OUT / 10W IN)",
                  "MAILADDRESS  ERIKA MUSTER",
                  "MAILADDRESS  HAUPTSTR. 1",
                  "MAILADDRESS  BERLIN",
                  "MAILADDRESS  12345",
                  "MAILADDRESS  GERMANY",
                  "EMAIL        N0CALL@EXAMPLE.ORG",
                  "CLAIMEDQSO   3",
                  "CLAIMEDPTS   3",
                  "CLAIMEDMULT  3",
                  "CLAIMEDSCORE 9",
                  "CLUB",
                  "SPECIFIC     ",
                  "EQUIPMENT    IM OQRPC HABE ICH AUF DEM 80/40/20M-BAND MIT EINEM INDIVIDUELLEN UNIKAT "
                  "TEILGENOMMEN.  FT-817 5 W",
                  "POWER",
                  "SOAPBOX",
                  "SOAPBOX",
                  "QSOORDER     DATE TIME BAND MODE CALL SRST SENT RRST RCVD",
                  "ENDHEADER",
                  "",
                  "QSOLIST",
                  "20210102 1501 80   CW     OK1XYZ   599 001/QRP" + s10 + " 599 012/VLP" + std::string(15, ' '),
                  "20210102 1520 80   CW     DL1ABC   599 002/QRP" + s10 + " 599 003/MP" + std::string(16, ' '),
                  "20210102 1605 40   CW     F5ABC    599 003/QRP" + s10 + " 599 044/QRP" + std::string(15, ' '),
                  "ENDQSOLIST",
              }));
    ASSERT_EQ(memo.memos.size(), 1u);
}

} // namespace
