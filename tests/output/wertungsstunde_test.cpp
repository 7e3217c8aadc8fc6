// The best scoring hour: the proposal and the decision-aid lines over a stored log.
#include "base/dates.h"
#include "output/wertungsstunde.h"
#include "output_fixture.h"

using namespace ausgabetest;

namespace {

// Stores small logs and checks the one-hour windows BerechneWertungsstunde sums over them, both
// the text line of each window and the window proposed. Windows start every minute from 08:00 to
// 17:00, which gives 9 * 60 + 1 = 541 lines, so line i starts i minutes after 08:00.
std::int32_t um(int h, int m, int s) { return h * 3600 + m * 60 + s; }

struct Stunde : AusgabeTest {
    // Repeats the same QSOs on `tage` consecutive days from 1 May 2021; an empty list stores an
    // empty log.
    TWertungsstunde rechne(const std::vector<std::pair<std::int32_t, std::uint16_t>>& qsos, int tage = 1) {
        std::vector<TContLog> log;
        for (int t = 0; t < tage; ++t)
            for (const auto& [zeit, pkt] : qsos)
                log.push_back(qso("ZZ1AA", 'k', "CW", ToDates::DMYtoDate(1 + t, 5, 2021), zeit, "599001", "599001", pkt));
        TContestKopf k{};
        Logbuch buch('E', k, log);
        TdbContest db(enumContest::eContestQSO, buch.nummer, eTreiberSQLite);
        return BerechneWertungsstunde(db);
    }
};

TEST_F(Stunde, ProposesTheFirstWindowHoldingEveryQso) {
    const TWertungsstunde e = rechne({{um(10, 20, 0), 3}, {um(10, 35, 0), 4}, {um(10, 50, 0), 5}});
    // The window from 09:50 ends at 10:49:59 and misses the last QSO, so 09:51 is the first to
    // reach 3 + 4 + 5 = 12.
    EXPECT_EQ(e.von, "09:51:00");
    EXPECT_EQ(e.bis, "10:50:59");
    ASSERT_EQ(e.zeilen.size(), 541u);
    EXPECT_EQ(e.zeilen[0], "08:00:00 -> 08:59:59 = 0");
    // 09:20 holds 10:20 only; 09:51 to 10:20 hold all three; 10:21 loses the first.
    EXPECT_EQ(e.zeilen[80], "09:20:00 -> 10:19:59 = 0");
    EXPECT_EQ(e.zeilen[81], "09:21:00 -> 10:20:59 = 3");
    EXPECT_EQ(e.zeilen[111], "09:51:00 -> 10:50:59 = 12");
    EXPECT_EQ(e.zeilen[140], "10:20:00 -> 11:19:59 = 12");
    EXPECT_EQ(e.zeilen[141], "10:21:00 -> 11:20:59 = 9");
    EXPECT_EQ(e.zeilen[540], "17:00:00 -> 17:59:59 = 0");
}

TEST_F(Stunde, WindowEdgesAndDates) {
    // 08:00:00 is in the first window only, 17:59:59 in the last only; 07:59:59 and
    // 18:00:00 in none. The same time on two dates counts twice.
    const TWertungsstunde e =
        rechne({{um(8, 0, 0), 1}, {um(17, 59, 59), 2}, {um(7, 59, 59), 100}, {um(18, 0, 0), 100}}, 2);
    EXPECT_EQ(e.zeilen[0], "08:00:00 -> 08:59:59 = 2");
    EXPECT_EQ(e.zeilen[1], "08:01:00 -> 09:00:59 = 0");
    EXPECT_EQ(e.zeilen[539], "16:59:00 -> 17:58:59 = 0");
    // Two days of 2 points each; the 100-point QSOs outside the hours add nothing.
    EXPECT_EQ(e.zeilen[540], "17:00:00 -> 17:59:59 = 4");
    EXPECT_EQ(e.von, "17:00:00");
}

TEST_F(Stunde, EqualSumsKeepTheEarlierAndAnEmptyLogProposesMidnight) {
    const TWertungsstunde gleich = rechne({{um(9, 0, 0), 5}, {um(15, 0, 0), 5}});
    // 08:01 is the first window that still includes 09:00:00; the one from 08:00 ends a second
    // earlier.
    EXPECT_EQ(gleich.von, "08:01:00");
    EXPECT_EQ(gleich.bis, "09:00:59");
    const TWertungsstunde leer = rechne({});
    // Midnight is none of the 541 windows, so it marks a log without points.
    EXPECT_EQ(leer.von, "00:00:00");
    EXPECT_EQ(leer.bis, "00:59:59");
    EXPECT_EQ(leer.zeilen.size(), 541u);
}

} // namespace
