/*
 * Checks the calendar and clock arithmetic of ToDates against fixed tables and against an
 * independent calendar built on <chrono>. Dates travel as day numbers from 0 (1 January 1600) to
 * MaxTag (31 December 3999), times as seconds since midnight, and -1 stands for no date or no time
 * in both. Tests that read the current time share a fixture that installs a fixed clock and sets
 * the global hour shifts, then takes both back. The waiting tests likewise replace process-wide
 * hooks and must reset them before their local objects go away; the last one also needs a process
 * without a Qt application.
 */
#include "base/dates.h"
#include "base/globals.h"
#include "platform/clock.h"
#include "platform/eventwait.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// The reference calendar for the day numbers: the proleptic Gregorian calendar of
// <chrono>, counted from 1 January 1600.
const sys_days kTagNull = sys_days(year(1600) / January / 1);

// The inverse of tagVon: 0 gives 1 January 1600 and 59 gives 29 February 1600.
year_month_day kalender(int tag) { return year_month_day(kTagNull + days(tag)); }

// Takes the year literally, so the tables must pass 2021 where the code under test is given 21.
// Example: 29 February 1600 is 31 + 28 = 59 days after the start.
int tagVon(int d, int m, int y) {
    return static_cast<int>((sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d))) -
                             kTagNull)
                                .count());
}

// ISO 8601 week by the Thursday rule, independent of the code under test.
int isoWoche(sys_days t) {
    const int isoWt = static_cast<int>(weekday(t).iso_encoding()); // Monday 1 .. Sunday 7
    // Back to the Monday of the week, then on to its Thursday, whose year owns the week. For
    // Friday 1 January 2021 that is Thursday 31 December 2020, day 365 counted from 0, and 365 / 7
    // + 1 gives week 53.
    const sys_days donnerstag = t - days(isoWt - 1) + days(3);
    const year isoJahr = year_month_day(donnerstag).year();
    return static_cast<int>((donnerstag - sys_days(isoJahr / January / 1)).count() / 7 + 1);
}

// Freezes the time at Tuesday, 13 April 2021, 09:05:31.250. The clock is installed by address, so
// a test that assigns to clock.time changes the current time at once, without installing it again.
struct ClockFixture : testing::Test {
    zv::FixedClock clock;
    void SetUp() override {
        clock.time = {2021, 4, 13, 9, 5, 31, 250};
        zv::setClock(&clock);
        GlobUTCVersatz = -2;
        GlobLokalVersatz = 0;
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture and must be withdrawn before
        // the fixture is destroyed. The shifts are globals, so a value left by one test would
        // otherwise reach the next.
        zv::setClock(nullptr);
        GlobUTCVersatz = -2;
        GlobLokalVersatz = 0;
    }
};

} // namespace

// --- Day numbers ---------------------------------------------------------------------

TEST(DatesDayNumbers, AnchorsTwoDigitYearsAndInvalidDates) {
    struct Fall {
        int d, m, y, erwartet;
    };
    // Years 0 to 39 mean 2000 to 2039 and 40 to 99 mean 1940 to 1999; 100 to 1599 and anything
    // from 4000 on give no date. 1900 and 2100 have no 29 February, 2000 has one. The huge day
    // number must be refused rather than overflow into a valid result.
    const Fall faelle[] = {
        {1, 1, 1600, 0},        {31, 1, 1600, 30},      {29, 2, 1600, 59},    {1, 3, 1600, 60},
        {1, 1, 1900, 109573},   {1, 1, 2000, 146097},   {31, 12, 3999, 876581},
        {5, 4, 21, tagVon(5, 4, 2021)}, {5, 4, 40, tagVon(5, 4, 1940)}, {1, 1, 0, 146097},
        {31, 12, 39, tagVon(31, 12, 2039)}, {1, 1, 99, tagVon(1, 1, 1999)},
        {1, 1, 4000, -1},       {31, 12, 1599, -1},     {29, 2, 1900, -1},    {29, 2, 2100, -1},
        {29, 2, 2000, tagVon(29, 2, 2000)}, {0, 1, 2000, -1}, {32, 1, 2000, -1},  {1, 0, 2000, -1},
        {1, 13, 2000, -1},      {31, 4, 2000, -1},      {1, 1, -5, -1},       {1, 1, 100, -1},
        {-1, -1, -1, -1},       {2147483647, 12, 2000, -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToDates::DMYtoDate(f.d, f.m, f.y), f.erwartet) << f.d << "." << f.m << "." << f.y;
}

TEST(DatesDayNumbers, CalendarRules) {
    EXPECT_TRUE(ToDates::IsLeapYear(1600));
    EXPECT_TRUE(ToDates::IsLeapYear(2024));
    EXPECT_FALSE(ToDates::IsLeapYear(1900));
    EXPECT_FALSE(ToDates::IsLeapYear(2023));
    // By the Gregorian rule 4000 would be a leap year, but it lies beyond the last supported year,
    // 3999.
    EXPECT_FALSE(ToDates::IsLeapYear(4000));
    EXPECT_EQ(ToDates::DaysInMonth(2, 24), 29); // two-digit 2024
    EXPECT_EQ(ToDates::DaysInMonth(2, 1900), 28);
    EXPECT_EQ(ToDates::DaysInMonth(4, 2021), 30);
    EXPECT_EQ(ToDates::DaysInMonth(12, 2021), 31);
    // A month outside 1 to 12 has no days, so no day can be valid in it.
    EXPECT_EQ(ToDates::DaysInMonth(0, 2021), 0);
    EXPECT_EQ(ToDates::DaysInMonth(13, 2021), 0);
    EXPECT_EQ(ToDates::DaysInMonth(-3, 2021), 0);
    EXPECT_EQ(ToDates::DayOfWeek(0), DayType::Saturday);
    EXPECT_EQ(ToDates::DayOfWeekDMY(13, 4, 2021), DayType::Tuesday);
    // Weekdays run from 0 for Sunday to 6 for Saturday, so 7 is the answer for a day number
    // outside the calendar or for a date that does not exist.
    EXPECT_EQ(static_cast<int>(ToDates::DayOfWeek(-1)), 7);
    EXPECT_EQ(static_cast<int>(ToDates::DayOfWeek(876582)), 7);
    EXPECT_EQ(static_cast<int>(ToDates::DayOfWeekDMY(30, 2, 2021)), 7);
}

// Every valid day number against the reference calendar: conversion both ways, the
// weekday, and the two common pictures formatted and read back.
TEST(DatesDayNumbers, EveryDayAgreesWithTheGregorianCalendar) {
    char iso[16], deutsch[16];
    // MaxTag itself is included. Day numbers run without gaps, so the loop also crosses each month
    // end and each 29 February up to the year 3999.
    for (int t = 0; t <= ToDates::MaxTag; ++t) {
        const year_month_day k = kalender(t);
        const int y = static_cast<int>(k.year()), m = static_cast<int>(static_cast<unsigned>(k.month())),
                  d = static_cast<int>(static_cast<unsigned>(k.day()));
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, d);
        std::snprintf(deutsch, sizeof deutsch, "%02d.%02d.%04d", d, m, y);
        int dd, mm, yy;
        ToDates::DateToDMY(t, dd, mm, yy);
        // Plain comparisons first: the loop runs 876,582 times.
        const bool gut = dd == d && mm == m && yy == y && ToDates::DMYtoDate(d, m, y) == t &&
                         static_cast<unsigned>(ToDates::DayOfWeek(t)) == weekday(sys_days(k)).c_encoding() &&
                         ToDates::DateToDateString(t, ToDates::DatumBildISO) == iso &&
                         ToDates::DateToDateString(t, ToDates::DatumBildDeutsch) == deutsch &&
                         ToDates::DateStringToDate(iso, ToDates::DatumBildISO) == t &&
                         ToDates::DateStringToDate(deutsch, ToDates::DatumBildDeutsch) == t;
        // ASSERT ends the test at the first wrong day instead of reporting hundreds of thousands.
        // The message calls the conversions again, which happens only on failure, to show which of
        // them disagrees.
        ASSERT_TRUE(gut) << "day " << t << " (" << iso << "): DateToDMY " << dd << "." << mm << "." << yy
                         << ", DMYtoDate " << ToDates::DMYtoDate(d, m, y) << ", weekday "
                         << static_cast<int>(ToDates::DayOfWeek(t)) << ", "
                         << ToDates::DateToDateString(t, ToDates::DatumBildISO) << ", "
                         << ToDates::DateToDateString(t, ToDates::DatumBildDeutsch) << ", read "
                         << ToDates::DateStringToDate(iso, ToDates::DatumBildISO) << " / "
                         << ToDates::DateStringToDate(deutsch, ToDates::DatumBildDeutsch);
    }
    // Starting from 9 shows that the call itself writes the zeros for an invalid day number and
    // does not just leave the variables alone.
    int d = 9, m = 9, y = 9;
    ToDates::DateToDMY(-1, d, m, y);
    EXPECT_TRUE(d == 0 && m == 0 && y == 0);
    ToDates::DateToDMY(ToDates::MaxTag + 1, d, m, y);
    EXPECT_TRUE(d == 0 && m == 0 && y == 0);
}

// --- Date pictures -----------------------------------------------------------------------

TEST(DatesPictures, Formatting) {
    struct Fall {
        int tag;
        std::string bild, erwartet;
    };
    const int t13april = tagVon(13, 4, 2021);
    // Only the first run of a letter is filled, so the second d in "ddd, d." stays a letter.
    // Lower-case places pad numbers with zeros, upper-case ones with blanks. Names are cut or
    // filled to the length of their run: NNNN makes "JANU" of January, and ten w make "Tuesday"
    // plus three blanks. For an invalid day number the places become blanks and the separators
    // stay.
    const Fall faelle[] = {
        {146097, "dd.mm.yyyy", "01.01.2000"},
        {146097, "DD.MM.YY", " 1. 1.00"},
        {146097, "ddd, d. nnn yyyy", "001, d. Jan 2000"},
        {146097, "www", "Sat"},
        {146097, "WWW nnnnnnnnnn|", "SAT January   |"},
        {146097, "NNNN yyyyy", "JANU 02000"},
        {t13april, "wwwwwwwwww", "Tuesday   "},
        {t13april, "Dd/mM/yY", "D3/04/21"}, // the d run starts at the lower-case d
        {t13april, "yyyymmdd", "20210413"},
        {t13april, "m/d/yyyy", "4/3/2021"}, // one-place runs keep the last digit
        {t13april, "Datum: dd.mm.", "Datu4: 13.mm."}, // the first m is the m of "Datum"
        {-1, "yyyy-mm-dd", "    -  -  "},
        {-1, "Www, DD. nNN YyYy", "   ,   .         "},
        {-2, "dd.mm.yyyy", "  .  .    "},
        {ToDates::MaxTag + 1, "dd.mm.yyyy", "  .  .    "},
        {t13april, "", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToDates::DateToDateString(f.tag, f.bild), f.erwartet) << f.tag << " " << f.bild;

    // The picture comes first here but last in DateToDateString. Both arguments are convertible
    // from plain text, so take care with the order. The two-digit year is completed before it is
    // printed: 21 becomes 2021.
    EXPECT_EQ(ToDates::DMYtoDateString("dd.mm.yyyy www", 5, 4, 21), "05.04.2021 Mon");
    // Invalid fields are shown as they are, without names.
    EXPECT_EQ(ToDates::DMYtoDateString("dd.mm.yyyy|nnn|www", 31, 13, 2021), "31.13.2021|   |   ");
}

TEST(DatesPictures, Reading) {
    struct Fall {
        std::string text, bild;
        int erwartet;
    };
    // A blank in front of a digit is accepted, a wholly blank place is not. Month names match in
    // either case, and an unknown one such as "Jux" refuses the whole date. Digits that read well
    // but name no real day, such as 29.02.2021, give -1 too.
    const Fall faelle[] = {
        {"13.04.2021", "yyyy-mm-dd", tagVon(13, 4, 2021)}, // German date in an ISO field
        {"2021-4-13", "yyyy-mm-dd", -1},                    // length mismatch: month 0
        {"2021-04-13", "yyyy-mm-dd", tagVon(13, 4, 2021)},
        {"2021.04.13", "yyyy-mm-dd", tagVon(13, 4, 2021)},  // other characters are passed over
        {" 5. 4.21", "DD.MM.YY", tagVon(5, 4, 2021)},
        {"05.04.40", "dd.mm.yy", tagVon(5, 4, 1940)},
        {"  .04.2021", "dd.mm.yyyy", -1},                   // empty field
        {"1x.04.2021", "dd.mm.yyyy", -1},
        {"29.02.2021", "dd.mm.yyyy", -1},
        {"13 Apr 2021", "dd nnn yyyy", tagVon(13, 4, 2021)},
        {"13 apr 2021", "dd NNN yyyy", tagVon(13, 4, 2021)},
        {"13 May  2021", "dd nnnn yyyy", tagVon(13, 5, 2021)}, // "MAY " against "MAY "
        {"13 Jux 2021", "dd nnn yyyy", -1},
        {"04/2021", "mm/yyyy", tagVon(1, 4, 2021)},          // no day: the 1st
        {"13.04.", "dd.mm.", tagVon(13, 4, 2000)},            // no year: 0, that is 2000
        {"13.2021", "dd.yyyy", -1},                          // no month never gives a date
        {"", "", -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToDates::DateStringToDate(f.text, f.bild), f.erwartet) << f.text << " / " << f.bild;

    int d, m, y;
    // Picture first, then text, the reverse of DateStringToDate; both are strings, so the compiler
    // does not notice a swap. The year comes back as written, 21 and not 2021.
    EXPECT_TRUE(ToDates::DateStringToDMY("dd.mm.yy", "05.04.21", d, m, y));
    EXPECT_TRUE(d == 5 && m == 4 && y == 21);
}

TEST(DatesPictures, BadInputGivesDefinedAnswers) {
    // Exactly 40 characters, so whatever is appended to it below falls beyond the limit.
    const std::string lang40 = "dd.mm.yyyy" + std::string(30, '-');
    // Pictures and texts are cut to 40 characters.
    EXPECT_EQ(ToDates::DateToDateString(146097, lang40 + "yyyy"), "01.01.2000" + std::string(30, '-'));
    // The text has 43 characters and the picture 44. Only after both are cut to 40 do they match
    // place by place.
    EXPECT_EQ(ToDates::DateStringToDate("01.01.2000" + std::string(30, '-') + "xyz", lang40 + "yyyy"), 146097);
    EXPECT_EQ(ToDates::DateToDateString(-1, std::string(10'000, 'y')), std::string(40, ' '));
    EXPECT_EQ(ToDates::DateStringToDate(std::string(10'000, '9'), std::string(10'000, 'y')), -1);
    EXPECT_EQ(ToDates::DateStringToDate(std::string(10'000, '1'), ToDates::DatumBildISO), -1);
    EXPECT_EQ(ToDates::TimeStringToTime(std::string(10'000, '1'), std::string(10'000, 'h')), -1);
    // 100 seconds are 00:01:40, so the seconds field holds 40; the other 38 of the 40 remaining
    // places are filled with zeros.
    EXPECT_EQ(ToDates::TimeToTimeString(100, std::string(50, 's')), std::string(38, '0') + "40");
    // Bytes 0x80..0xFF in pictures are copied; in texts they are unreadable.
    EXPECT_EQ(ToDates::DateToDateString(146097, "\xE4\xFF dd.mm.yyyy \x80"), "\xE4\xFF 01.01.2000 \x80");
    // In code page 1252 these two bytes are the superscript digits 1 and 2, which must not pass as
    // ordinary digits.
    EXPECT_EQ(ToDates::DateStringToDate("\xB9\xB2.01.2000", ToDates::DatumBildDeutsch), -1);
    EXPECT_EQ(ToDates::DateStringToDate("01 \xC4PR 2000", "dd nnn yyyy"), -1);
    EXPECT_EQ(ToDates::TimeStringToTime("\xFF\xFF:00", "hh:mm"), -1);
    // The picture stays under 40 characters, so nothing is cut here: the twenty-digit day itself,
    // too large even for 64 bits, has to be refused.
    EXPECT_EQ(ToDates::DateStringToDate("99999999999999999999.01.2000", "dddddddddddddddddddd.mm.yyyy"), -1);
}

// --- Times ------------------------------------------------------------------------------

TEST(DatesTimes, Formatting) {
    struct Fall {
        int zeit;
        std::string bild, erwartet;
    };
    // A t place switches the hour to the 12-hour clock and shows a or p; an e place adds the m.
    // Midnight and noon both print as 12, told apart by am and pm. Without a valid time the number
    // places turn blank, but "te" stays as it is. 86400 is already the next day and therefore no
    // time.
    const Fall faelle[] = {
        {45000, "hh:mm:ss", "12:30:00"},   {3600, "hh:mm te", "01:00 am"}, {0, "hh:mm te", "12:00 am"},
        {43200, "hh:mm te", "12:00 pm"},   {50400, "hh:mm t", "02:00 p"},  {86399, "hh:mm:ss", "23:59:59"},
        {3723, "HH:MM:SS", " 1: 2: 3"},    {3723, "hhmm", "0102"},          {-1, "hh:mm", "  :  "},
        {-1, "Hh:mM:Ss te", "  :  :   te"}, {86400, "hh:mm", "  :  "},       {45000, "[HH.MM]", "[12.30]"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToDates::TimeToTimeString(f.zeit, f.bild), f.erwartet) << f.zeit << " " << f.bild;

    // This call uses the 12-hour clock even if the picture has no t place: 50400 is 14:00 and
    // prints as "02:00". Its picture comes first, unlike in TimeToTimeString.
    EXPECT_EQ(ToDates::TimeToAmPmString("hh:mm", 50400), "02:00");
    EXPECT_EQ(ToDates::TimeToAmPmString("hh:mm t", 50400), "02:00 p");
    EXPECT_EQ(ToDates::TimeToAmPmString("hh:mm e", 0), "12:00 m");
    // A full 40-character picture still shows the 12-hour clock.
    EXPECT_EQ(ToDates::TimeToAmPmString("hh" + std::string(38, '.'), 50400), "02" + std::string(38, '.'));
}

TEST(DatesTimes, Reading) {
    struct Fall {
        std::string text, bild;
        int erwartet;
    };
    // Sixty minutes or seconds are still read and carried on: 10:60:60 is 11:00:00 plus 60
    // seconds, 39660. With 61 the time is refused. With am or pm the hour must lie between 1 and
    // 12, in either letter case, and a blank t place leaves the hour as written.
    const Fall faelle[] = {
        {"12:30", "hh:mm:ss", 45000},   {"12:30:15", "hh:mm:ss", 45015}, {"1230", "hh:mm", 0},
        {"ab:cd", "hh:mm", -1},         {"  :30", "hh:mm", -1},          {"24:00", "hh:mm", -1},
        {"23:60", "hh:mm", 0}, // 60 minutes carry into midnight
        {"10:60:60", "hh:mm:ss", 39600 + 60},
        {"10:61", "hh:mm", -1},         {"00:00", "hh:mm", 0},           {"9:30", "h:mm", 34200},
        {" 9:30", "hh:mm", 34200},      {"0930", "hhmm", 34200},          {"30", "mm", 1800},
        {"01:00 am", "hh:mm te", 3600}, {"12:00 AM", "hh:mm te", 0},      {"12:00 pm", "hh:mm te", 43200},
        {"01:00 PM", "hh:mm te", 46800}, {"01:00  m", "hh:mm te", 3600},  {"00:00 am", "hh:mm te", -1},
        {"13:00 am", "hh:mm te", -1},   {"01:00 xm", "hh:mm te", -1},     {"01:00 ax", "hh:mm te", -1},
        {"01:00", "hh:mm t", -1},    // length mismatch: the t place lies outside the text
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToDates::TimeStringToTime(f.text, f.bild), f.erwartet) << f.text << " / " << f.bild;
}

TEST(DatesTimes, Arithmetic) {
    // Sums wrap around at 86400 seconds: 25 hours are 90000, which leaves 3600.
    EXPECT_EQ(ToDates::HMStoTime(25, 0, 0), 3600);
    EXPECT_EQ(ToDates::HMStoTime(23, 60, 0), 0);
    EXPECT_EQ(ToDates::HMStoTime(1, 2, 3), 3723);
    EXPECT_EQ(ToDates::IncTime(86000, 0, 10, 0), 200);
    EXPECT_EQ(ToDates::IncTime(0, 26, 0, 0), 7200);
    // Going back past midnight lands on the evening before: 100 - 120 = -20, and -20 + 86400 =
    // 86380.
    EXPECT_EQ(ToDates::DecTime(100, 0, 2, 0), 86380);
    EXPECT_EQ(ToDates::DecTime(7200, 25, 0, 0), 3600);
    // -1 means no time and is passed through; it must not be treated as one second before
    // midnight.
    EXPECT_EQ(ToDates::IncTime(-1, 1, 0, 0), -1);
    EXPECT_EQ(ToDates::DecTime(-1, 1, 0, 0), -1);

    int h, m, s;
    ToDates::TimeToHMS(45015, h, m, s);
    EXPECT_TRUE(h == 12 && m == 30 && s == 15);
    ToDates::TimeToHMS(-1, h, m, s);
    EXPECT_TRUE(h == 0 && m == 0 && s == 0);
    // The difference has no sign: 45015 - 3600 = 41415 seconds, or 11:30:15, in either order of
    // the arguments. It does not run over midnight.
    ToDates::TimeDiff(3600, 45015, h, m, s);
    EXPECT_TRUE(h == 11 && m == 30 && s == 15);
    ToDates::TimeDiff(45015, 3600, h, m, s);
    EXPECT_TRUE(h == 11 && m == 30 && s == 15);
}

// --- Clock, UTC and local time ---------------------------------------------------------------

TEST_F(ClockFixture, TodayAndUtcShift) {
    const int heute = tagVon(13, 4, 2021);
    struct Fall {
        int stunde, minute, versatz, utcTag, utcZeit;
    };
    // The shift is added to the clock's hour, and the date moves when that crosses midnight: 01:30
    // with -2 is 23:30 of the day before. Only the remainder after whole days counts, so -26 acts
    // like -2 and 12:00 becomes 10:00 of the same day.
    const Fall faelle[] = {
        {1, 30, -2, heute - 1, 23 * 3600 + 1800}, {2, 0, -2, heute, 0},          {9, 5, -2, heute, 7 * 3600 + 300},
        {23, 0, 2, heute + 1, 3600},               {21, 59, 2, heute, 23 * 3600 + 59 * 60},
        {12, 0, 0, heute, 12 * 3600},              {12, 0, -26, heute, 10 * 3600}, {0, 0, 25, heute, 3600},
    };
    for (const Fall& f : faelle) {
        clock.time.hour = f.stunde;
        clock.time.minute = f.minute;
        clock.time.second = 0;
        GlobUTCVersatz = f.versatz;
        // Today follows the clock alone, so it stays the same under each shift in the table.
        EXPECT_EQ(ToDates::Today(), heute);
        EXPECT_EQ(ToDates::TodayUTC(), f.utcTag) << f.stunde << " " << f.versatz;
        EXPECT_EQ(ToDates::CurrentTimeUTC(), f.utcZeit) << f.stunde << " " << f.versatz;
    }
    clock.time = {2021, 4, 13, 1, 30, 0, 0};
    GlobUTCVersatz = -2;
    EXPECT_EQ(ToDates::TodayStringUTC(ToDates::DatumBildDeutsch), "12.04.2021");
    EXPECT_EQ(ToDates::TodayString(ToDates::DatumBildISO), "2021-04-13");
    EXPECT_EQ(ToDates::CurrentTimeStringUTC("hh:mm"), "23:30");
    EXPECT_EQ(ToDates::CurrentTimeString("hh:mm:ss"), "01:30:00");
    // The local shift is added to the clock's own time and not to UTC: 01:30 + 3 hours is 04:30,
    // although UTC stands at 23:30.
    GlobLokalVersatz = 3;
    EXPECT_EQ(ToDates::CurrentTimeLocal(), 4 * 3600 + 1800);
    EXPECT_EQ(ToDates::CurrentTimeStringLocal("hh:mm"), "04:30");
    GlobLokalVersatz = -2;
    EXPECT_EQ(ToDates::CurrentTimeStringLocal("hh:mm"), "23:30");

    // At the ends of the calendar the UTC date is no date rather than a wrong one.
    clock.time = {1600, 1, 1, 0, 30, 0, 0};
    EXPECT_EQ(ToDates::TodayUTC(), -1);
    clock.time = {4000, 1, 1, 12, 0, 0, 0};
    EXPECT_EQ(ToDates::Today(), -1);
    EXPECT_EQ(ToDates::TodayUTC(), -1);
}

TEST_F(ClockFixture, ClockFieldsTimeZoneAndElapsedMilliseconds) {
    int j, m, t, wt;
    // The order is year, month, day, weekday, with Tuesday as 2.
    ToDates::GetDate(j, m, t, wt);
    EXPECT_TRUE(j == 2021 && m == 4 && t == 13 && wt == 2);
    int h, mi, s, u;
    ToDates::GetTime(h, mi, s, u);
    EXPECT_TRUE(h == 9 && mi == 5 && s == 31 && u == 250);
    EXPECT_EQ(ToDates::CurrentTime(), 9 * 3600 + 5 * 60 + 31);

    clock.bias = -120;
    clock.dst = true;
    EXPECT_TRUE(ToDates::Sommerzeit_eingestellt());
    EXPECT_EQ(ToDates::getZeitZoneVersatz(), -120);
    clock.bias = -60;
    clock.dst = false;
    EXPECT_FALSE(ToDates::Sommerzeit_eingestellt());
    EXPECT_EQ(ToDates::getZeitZoneVersatz(), -60);

    // The arguments are the earlier time, and the clock gives the later one: 09:05:31.250 less
    // 09:05:30.000 is 1250 ms. The result stays within 0 to 65535, so a span of 65.536 seconds or
    // more cannot be measured with it: 91250 comes back as 25714.
    EXPECT_EQ(ToDates::DiffTimeMS(9, 5, 30, 0), 1250);
    EXPECT_EQ(ToDates::DiffTimeMS(9, 5, 31, 250), 0);
    EXPECT_EQ(ToDates::DiffTimeMS(9, 4, 0, 0), 91250 - 65536);   // kept in 16 bits
    EXPECT_EQ(ToDates::DiffTimeMS(9, 5, 31, 251), 65535);        // a clock that went back

    // Date, time and milliseconds share one double, so this also shows that the 250 ms survive the
    // conversion.
    const double jetzt = ToDates::Now();
    EXPECT_EQ(ToDates::DateTimeToDate(jetzt), tagVon(13, 4, 2021));
    EXPECT_EQ(ToDates::DateTimeToTime(jetzt), 9 * 3600 + 5 * 60 + 31);
    int hh, mm, ss, ms;
    ToDates::DecodeTime(jetzt, hh, mm, ss, ms);
    EXPECT_TRUE(hh == 9 && mm == 5 && ss == 31 && ms == 250);
    int yy, mo, dd;
    ToDates::DecodeDate(jetzt, yy, mo, dd);
    EXPECT_TRUE(yy == 2021 && mo == 4 && dd == 13);
}

// --- Date arithmetic ---------------------------------------------------------------------

TEST(DatesArithmetic, IncDate) {
    struct Fall {
        int tag, tage, monate, jahre, erwartet;
    };
    // A day missing in the target month runs over into the next: 31 January 2021 plus a month
    // would be 31 February, three days past the 28th, hence 3 March. Months carry into the years
    // in both directions. A result outside the calendar is -1, and so is one from counts at the
    // limit of int.
    const Fall faelle[] = {
        {tagVon(31, 1, 2021), 0, 1, 0, tagVon(3, 3, 2021)},
        {tagVon(31, 1, 2024), 0, 1, 0, tagVon(2, 3, 2024)},
        {tagVon(15, 11, 2021), 0, 3, 0, tagVon(15, 2, 2022)},
        {tagVon(15, 1, 2021), 0, -1, 0, tagVon(15, 12, 2020)},
        {tagVon(15, 1, 2021), 0, -25, 0, tagVon(15, 12, 2018)},
        {tagVon(15, 1, 2021), 0, 24, 0, tagVon(15, 1, 2023)},
        {tagVon(29, 2, 2024), 0, 0, 1, tagVon(1, 3, 2025)},
        {tagVon(13, 4, 2021), 20, 0, 0, tagVon(3, 5, 2021)},
        {tagVon(13, 4, 2021), -13, 0, -1, tagVon(31, 3, 2020)},
        {tagVon(1, 1, 2000), 0, 0, -1950, -1}, // year 50 is not 1950
        {tagVon(1, 1, 2000), 0, 0, 2000, -1},
        {ToDates::MaxTag, 1, 0, 0, -1},
        {0, -1, 0, 0, -1},
        {-1, 5, 0, 0, -1},
        {tagVon(1, 1, 2000), 2147483647, 2147483647, 2147483647, -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToDates::IncDate(f.tag, f.tage, f.monate, f.jahre), f.erwartet)
            << f.tag << " " << f.tage << " " << f.monate << " " << f.jahre;
}

TEST(DatesArithmetic, IncDateWochentage) {
    struct Fall {
        int tag, tage, erwartet;
    };
    const int freitag = tagVon(16, 4, 2021), montag = tagVon(19, 4, 2021), samstag = tagVon(17, 4, 2021);
    // Only Monday to Friday are counted: from Monday 19 April, five steps back reach Monday the
    // 12th and the sixth jumps to Friday the 9th. A count of 0 leaves even a Saturday unchanged.
    // Leaving the calendar at either end gives -1, also for extreme counts.
    const Fall faelle[] = {
        {freitag, 1, montag},         {montag, -1, freitag},        {freitag, 5, tagVon(23, 4, 2021)},
        {montag, -6, tagVon(9, 4, 2021)}, {samstag, 1, montag},      {samstag, 0, samstag},
        {freitag, 0, freitag},        {-1, 3, -1},                   {ToDates::MaxTag - 3, 10, -1},
        {2, -5, -1},                  {100000, 2147483647, -1},      {800000, -2147483647 - 1, -1},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ToDates::IncDateWochentage(f.tag, f.tage), f.erwartet) << f.tag << " " << f.tage;
}

// --- ISO weeks and quarters --------------------------------------------------------------

TEST(DatesWeeks, ExamplesAndQuarters) {
    // Around New Year the week can belong to the neighbouring year: 1 January 2021 is still in
    // week 53 of 2020, and 31 December 2024 is already in week 1 of 2025.
    EXPECT_EQ(ToDates::GetKW(tagVon(1, 1, 2021)), 53);
    EXPECT_EQ(ToDates::GetKW(tagVon(4, 1, 2021)), 1);
    EXPECT_EQ(ToDates::GetKW(tagVon(31, 12, 2024)), 1);
    EXPECT_EQ(ToDates::GetKW(tagVon(31, 12, 2020)), 53);
    // Day 0 is a Saturday, whose week began in 1599, before the calendar; 0 means no week.
    EXPECT_EQ(ToDates::GetKW(0), 0);
    EXPECT_EQ(ToDates::GetKW(-1), 0);
    EXPECT_EQ(ToDates::GetKW(ToDates::MaxTag + 1), 0);

    const int quartal[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(ToDates::GetVJahr(tagVon(15, m, 2021)), quartal[m - 1]);
    EXPECT_EQ(ToDates::GetVJahr(-1), 0);
}

// From the first Monday of 1600 (earlier days have no week of their own year) to the
// last day of 3999.
TEST(DatesWeeks, AgreesWithIsoWeeksOnEveryDay) {
    for (int t = 2; t <= ToDates::MaxTag; ++t) ASSERT_EQ(ToDates::GetKW(t), isoWoche(kTagNull + days(t))) << t;
}

// --- Sort keys and platform date-times ----------------------------------------------------

TEST(DatesKeys, SortStrings) {
    EXPECT_EQ(ToDates::DateToSortString(146097, false), "146097");
    // The binary key is four bytes, highest first: 146097 is 0x00023AB1. The length has to be
    // given because the first byte is zero and would end a plain literal.
    EXPECT_EQ(ToDates::DateToSortString(146097, true), std::string("\x00\x02\x3A\xB1", 4));
    EXPECT_EQ(ToDates::TimeToSortString(-1, true), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(ToDates::TimeToSortString(-1, false), "-1");
    EXPECT_EQ(ToDates::VDefDatestringToSortString("2000-01-01", false), "146097");
    EXPECT_EQ(ToDates::VDefDatestringToSortString("kein Datum", false), "-1");
    EXPECT_EQ(ToDates::VDefTimestringToSortString("12:30", false), "45000");
    EXPECT_EQ(ToDates::VDefTimestringToSortString("12:30:01", true), std::string("\x00\x00\xAF\xC9", 4));
    // Isam keys of valid dates order like the dates.
    EXPECT_LT(ToDates::DateToSortString(255, true), ToDates::DateToSortString(256, true));
    EXPECT_LT(ToDates::DateToSortString(65535, true), ToDates::DateToSortString(65536, true));
}

TEST(DatesKeys, DescendingDateTimeKey) {
    struct Fall {
        std::string datum, zeit, erwartet;
    };
    // The key is 1000000000000 minus the number yyyymmddhhmm, so later entries get smaller keys:
    // 1000000000000 - 202104131230 = 797895868770. A date that does not exist counts as 0 while
    // its time still counts, so "00:01" leaves 999999999999. An unreadable time drops the date as
    // well.
    const Fall faelle[] = {
        {"2021-04-13", "12:30", "797895868770"},
        {"", "", "1000000000000"},
        {"2021-04-13", "", "797895870000"},
        {"", "12:30", "999999998770"},        // no date: only the time counts
        {"2021-02-30", "00:01", "999999999999"},
        {"2021-04-13", "1.30", "1000000000000"},  // a "." among the digits
        {"2021-04-13", "ab:cd", "1000000000000"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ToDates::GetDatumESC(f.datum, f.zeit), f.erwartet) << f.datum << " " << f.zeit;
}

TEST(DatesKeys, PlatformDateTimes) {
    EXPECT_EQ(ToDates::DateToDateTime(109573), 2.0); // 1 January 1900
    // Zero of this scale is 30 December 1899, day number 109571, and a quarter of a day is 21600
    // seconds.
    EXPECT_EQ(ToDates::DateToDateTime(109571), 0.0);
    EXPECT_EQ(ToDates::DateUndTimeToDateTime(146097, 21600), 36526.25);
    // Before the zero day the fraction still counts the time forward from midnight, so one day
    // earlier at 06:00 is -1.25 and not -0.75. Reading it back must split off the fraction without
    // its sign.
    EXPECT_EQ(ToDates::DateUndTimeToDateTime(109570, 21600), -1.25); // before 30 December 1899
    EXPECT_EQ(ToDates::DateTimeToDate(-1.25), 109570);
    EXPECT_EQ(ToDates::DateTimeToTime(-1.25), 21600);
    EXPECT_EQ(ToDates::DateTimeToDate(36526.999999999), 146098); // rounds to the next midnight
    EXPECT_EQ(ToDates::DateTimeToTime(36526.999999999), 0);
    EXPECT_EQ(ToDates::DateTimeToDate(1e300), -1);
    EXPECT_EQ(ToDates::DateTimeToDate(std::nan("")), -1);
    EXPECT_EQ(ToDates::DateTimeToTime(std::nan("")), -1);
    EXPECT_EQ(ToDates::DateTimeToDate(-109572.0), -1);
    // Both ends of the calendar, the days around 29 February 1600 and the zero of the scale, each
    // with the first and last second of the day, where a rounding error would slip into a
    // neighbouring day.
    for (int t : {0, 59, 60, 109571, 146097, ToDates::MaxTag})
        for (int z : {0, 1, 43200, 86399}) {
            const double dt = ToDates::DateUndTimeToDateTime(t, z);
            EXPECT_EQ(ToDates::DateTimeToDate(dt), t) << t << " " << z;
            EXPECT_EQ(ToDates::DateTimeToTime(dt), z) << t << " " << z;
        }
}

// --- Typed input and fixed layouts ------------------------------------------------------

TEST(DatesInput, TimeCompletion) {
    struct Fall {
        std::string ein, aus;
    };
    // Completion works on the form and does not check digits: four characters without a separator
    // get a colon in the middle, whatever bytes they are. In "12,30" just the comma becomes a dot.
    // Texts of more than ten characters come back unchanged.
    const Fall faelle[] = {
        {"9,30", "09:30"}, {"9:30", "09:30"},  {"9.30", "09:30"},  {"0930", "09:30"},   {"930", "09:30"},
        {"12:30", "12:30"}, {" 930 ", "09:30"}, {"", ""},           {"12,30", "12.30"},  {"7", "7"},
        {"12345678901", "12345678901"},          {"\x80\x81\x82\x83", "\x80\x81:\x82\x83"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ToDates::VervollstaendigeUhrzeit(f.ein), f.aus) << f.ein;
    EXPECT_EQ(ToDates::VervollstaendigeUhrzeit(std::string(10'000, '1')), std::string(10'000, '1'));
}

TEST_F(ClockFixture, DateCompletion) {
    clock.time = {2021, 4, 13, 9, 0, 0, 0};
    struct Fall {
        std::string ein, aus;
    };
    // A number up to 31 is a day of the current month; a larger one is read as month digit and day
    // digit, so "97" is 7 September and "45" is 5 April. Whether the day exists is not checked
    // here: "31" gives 31 April, which only the later reading refuses.
    const Fall faelle[] = {
        {"0", "2021-04-13"},       {"00", "2021.04.13"},      {"5", "2021.04.05"},  {"05", "2021.04.05"},
        {"17", "2021.04.17"},      {"31", "2021.04.31"},      {"45", "2021.04.05"}, {"97", "2021.09.07"},
        {" 7 ", "2021.04.07"},     {"1,5", "1.5"},            {"13.04.2021", "13.04.2021"},
        {"", ""},                  {"x", "x"},                {"1x", "1x"},
        {"13.04.2021 ", "13.04.2021 "}, // longer than 10: unchanged
    };
    for (const Fall& f : faelle) EXPECT_EQ(ToDates::VervollstaendigeDatum(f.ein), f.aus) << f.ein;
    // The date field reads the completed texts with the ISO picture.
    EXPECT_EQ(ToDates::DateStringToDate(ToDates::VervollstaendigeDatum("5"), ToDates::DatumBildISO), tagVon(5, 4, 2021));
    EXPECT_EQ(ToDates::DateStringToDate(ToDates::VervollstaendigeDatum("0"), ToDates::DatumBildISO), tagVon(13, 4, 2021));
    EXPECT_EQ(ToDates::DateStringToDate(ToDates::VervollstaendigeDatum("97"), ToDates::DatumBildISO), tagVon(7, 9, 2021));
}

// What an entry field reads: completed, then every digit where it was typed; anything
// else is none (-1), never a neighbouring date or time. Once left, the field shows what it
// read written whole, or a text that is none as typed.
TEST_F(ClockFixture, TypedDatesAndTimesAreReadWholeOrNotAtAll) {
    clock.time = {2021, 4, 13, 9, 0, 0, 0};
    struct Zeit {
        const char* ein;
        int aus;
    };
    // Stricter than TimeStringToTime, which carries 60 minutes into the next hour: here "21:60" is
    // no time. "12,30" is read although its completion still shows a dot.
    for (const Zeit z : {Zeit{"2130", 77400}, Zeit{"930", 34200}, Zeit{"9:30", 34200}, Zeit{"9,30", 34200},
                         Zeit{"12,30", 45000}, Zeit{"21:30:15", 77415}, Zeit{"00:00", 0}, Zeit{"23:59:59", 86399},
                         Zeit{"", -1}, Zeit{"ab", -1}, Zeit{"21:60", -1}, Zeit{"2160", -1}, Zeit{"24:00", -1},
                         Zeit{"21300", -1}, Zeit{"9:30:15", -1}, Zeit{"21:30:60", -1}, Zeit{"9.3", -1}, Zeit{"21", -1},
                         Zeit{"21:3x", -1}}) {
        EXPECT_EQ(ToDates::EingabeZeit(z.ein), z.aus) << z.ein;
        // A refused text must come back exactly as typed, so the expected value is either the
        // input or the time written with seconds.
        EXPECT_EQ(ToDates::VervollstaendigteZeit(z.ein), z.aus < 0 ? z.ein : ToDates::TimeToTimeString(z.aus, "hh:mm:ss"));
    }
    struct Datum {
        const char* ein;
        int aus;
    };
    for (const Datum d : {Datum{"2021-04-20", tagVon(20, 4, 2021)}, Datum{"2021.04.20", tagVon(20, 4, 2021)},
                          Datum{"20.04.2021", tagVon(20, 4, 2021)}, Datum{"20.04.21", tagVon(20, 4, 2021)},
                          Datum{"16", tagVon(16, 4, 2021)}, Datum{"0", tagVon(13, 4, 2021)}, Datum{"97", tagVon(7, 9, 2021)},
                          Datum{"", -1}, Datum{"x", -1}, Datum{"2021-02-29", -1}, Datum{"2021-13-01", -1},
                          Datum{"2021-4-20", -1}, Datum{"2021-04-2x", -1}, Datum{"2021-04-200", -1}}) {
        EXPECT_EQ(ToDates::EingabeDatum(d.ein), d.aus) << d.ein;
        EXPECT_EQ(ToDates::VervollstaendigtesDatum(d.ein), d.aus < 0 ? d.ein : ToDates::DateToDateString(d.aus, "yyyy-mm-dd"));
    }
    // Completing alone would insert a colon and show "25:75"; because that is no time, the typed
    // text stays.
    EXPECT_EQ(ToDates::VervollstaendigteZeit("2575"), "2575");
}

TEST(DatesInput, FixedLayoutTexts) {
    EXPECT_EQ(ToDates::DMY2YMD("13.04.2021"), "20210413");
    EXPECT_EQ(ToDates::YMD2DMY("20210413"), "13.04.2021");
    EXPECT_EQ(ToDates::H_M2HM("12:30"), "1230");
    // The parts are cut out by position and not checked: day "13", month "4" and an empty year
    // join to "413".
    EXPECT_EQ(ToDates::DMY2YMD("13.4"), "413");
    EXPECT_EQ(ToDates::YMD2DMY(""), "..");
    EXPECT_EQ(ToDates::H_M2HM("1"), "1");
    EXPECT_EQ(ToDates::DatumDeutsch("2021-04-13"), "13.04.2021");
    // This conversion goes through the day number, so a date that does not exist leaves a blank
    // picture rather than rearranged digits.
    EXPECT_EQ(ToDates::DatumDeutsch("2021-02-30"), "  .  .    ");
    EXPECT_EQ(ToDates::DatumConvert("13.04.2021"), "2021-04-13");
    EXPECT_EQ(ToDates::DatumConvert("13.4.2021"), "    -  -  ");
}

// --- Waiting ----------------------------------------------------------------------------

TEST(DatesWaiting, WaitsTheGivenTime) {
    std::vector<int> geschlafen;
    // Records the waits instead of sleeping. The lambda refers to the local vector, so it must be
    // removed before the test ends. Waits of 0 or less never reach it, which leaves just 30 and
    // 40.
    zv::eventwait::setSleeper([&](int ms) { geschlafen.push_back(ms); });
    ToDates::waitms(30);
    ToDates::waitms2(40);
    ToDates::waitms(0);
    ToDates::waitms(-5);
    zv::eventwait::setSleeper(nullptr);
    EXPECT_EQ(geschlafen, (std::vector<int>{30, 40}));
}

TEST(DatesWaiting, HandlesEventsWhileWaiting) {
    // Qt allows one application object per process, and this test creates its own, so none may
    // exist yet.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    // QCoreApplication keeps referring to argc and argv, so both are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "test_base";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // A program clock that stands still must not keep the wait from ending.
    zv::FixedClock stehend;
    zv::setClock(&stehend);
    int gefeuert = 0;
    QTimer::singleShot(10, [&] { ++gefeuert; });
    // The 10 ms timer can fire only if the wait runs the event loop, and 100 ms leave it ample
    // time.
    ToDates::waitms(100);
    EXPECT_EQ(gefeuert, 1);
    QTimer::singleShot(10, [&] { ++gefeuert; });
    ToDates::waitms2(100);
    EXPECT_EQ(gefeuert, 2);
    // The fixed clock is a local object and must be uninstalled before it is destroyed.
    zv::setClock(nullptr);
}
