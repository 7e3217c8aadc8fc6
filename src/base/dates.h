// Dates and times of the whole program. A date is a day number counted from 1 January
// 1600 (day 0, a Saturday) in the Gregorian calendar, valid from 0 (1 January 1600) to
// 876581 (31 December 3999); -1 means no date. A time of day is a count of seconds since
// midnight, 0..86399; -1 means no time. ToDates turns both into texts and back through
// pictures such as "yyyy-mm-dd", "dd.mm.yyyy" and "hh:mm:ss", does date arithmetic and ISO
// weeks, shifts the clock to UTC by GlobUTCVersatz hours and completes typed input.
//
// ToDates keeps no state: other services call it during start-up. Every picture and every
// formatted result is at most 40 characters; longer pictures and texts are cut to 40.
// Bad input never throws: it gives -1, a blanked picture or an empty field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A formatted date or time (at most 40 characters, so short results need no allocation).
using DateString = std::string;

// Weekdays by their ordinal; DayOfWeek of no date gives the value 7, outside the names.
enum class DayType : std::uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class ToDates {
public:
    static constexpr std::string_view DatumBildDeutsch = "dd.mm.yyyy";
    static constexpr std::string_view DatumBildISO = "yyyy-mm-dd";
    static constexpr int MaxTag = 876581;         // 31 December 3999
    static constexpr std::size_t MaxBild = 40;    // longest picture and result

    // Names for the picture letters n and w.
    static constexpr std::array<std::string_view, 12> MonatsNamen = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    static constexpr std::array<std::string_view, 7> TagesNamen = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr std::array<std::string_view, 7> TagesNamenDeutsch = {
        "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};

    // Platform date-time values are plain doubles: days since 30 December 1899 with the
    // time of day as the fraction (the common desktop date-time form; before 1899 the
    // whole part counts back and the fraction still runs forward within that day).
    static double Now();
    static void DecodeDate(double dateTime, int& year, int& month, int& day);
    static void DecodeTime(double dateTime, int& hour, int& minute, int& second, int& msec);

    // Calendar. Years 0..99 are two-digit years: 00..39 are 2000..2039, 40..99 1940..1999.
    static bool IsLeapYear(int year);
    static int DaysInMonth(int month, int year);
    static bool ValidDate(int day, int month, int year);
    static int DMYtoDate(int day, int month, int year);
    static void DateToDMY(int julian, int& day, int& month, int& year);
    static DayType DayOfWeek(int julian);
    static DayType DayOfWeekDMY(int day, int month, int year);

    // Date pictures: y year, m month, n month name, d day, w weekday name.
    static DateString DMYtoDateString(std::string_view picture, int day, int month, int year);
    static DateString DateToDateString(int julian, std::string_view picture);
    static bool DateStringToDMY(std::string_view picture, std::string_view s, int& day, int& month, int& year);
    static int DateStringToDate(std::string_view s, std::string_view picture);

    // Today and the clock.
    static int Today();
    static int TodayUTC();
    static DateString TodayString(std::string_view picture);
    static DateString TodayStringUTC(std::string_view picture);
    static void GetDate(int& jahr, int& monat, int& tag, int& wochentag);
    static void GetTime(int& h, int& m, int& s, int& u);
    static int CurrentTime();
    static int CurrentTimeUTC();
    static int CurrentTimeLocal();
    static DateString CurrentTimeString(std::string_view picture);
    static DateString CurrentTimeStringUTC(std::string_view picture);
    static DateString CurrentTimeStringLocal(std::string_view picture);

    // Times of day.
    static void TimeToHMS(int t, int& hours, int& minutes, int& seconds);
    static int HMStoTime(int hours, int minutes, int seconds);
    static int IncTime(int t, int hours, int minutes, int seconds);
    static int DecTime(int t, int hours, int minutes, int seconds);
    static void TimeDiff(int time1, int time2, int& hours, int& minutes, int& seconds);
    // Time pictures: h hours, m minutes, s seconds; a lower-case t switches to the 12-hour
    // clock and receives "a" or "p", the first lower-case e then receives "m".
    static DateString TimeToTimeString(int t, std::string_view picture);
    static DateString TimeToAmPmString(std::string_view picture, int t);
    static int TimeStringToTime(std::string_view s, std::string_view picture);

    // Date arithmetic.
    static int IncDate(int julian, int days, int months, int years);
    static int IncDateWochentage(int julian, int days);

    // Sort keys: the decimal number, or with isam the four bytes of the number, most
    // significant first.
    static std::string DateToSortString(int date, bool isam);
    static std::string TimeToSortString(int time, bool isam);
    static std::string VDefDatestringToSortString(std::string_view date, bool isam);
    static std::string VDefTimestringToSortString(std::string_view time, bool isam);

    static double DateToDateTime(int date);
    static double DateUndTimeToDateTime(int date, int time);
    static int DateTimeToDate(double dateTime);
    static int DateTimeToTime(double dateTime);

    // Time zone of the clock: daylight saving in force, and the minutes to add to local
    // time to get UTC (central Europe -120 in summer, -60 in winter).
    static bool Sommerzeit_eingestellt();
    static int getZeitZoneVersatz();

    static int GetKW(int date);
    static int GetVJahr(int date);

    // Waits the given time while pending Qt events go on being handled (when a
    // QCoreApplication exists; otherwise it just sleeps).
    static void waitms(int milliseconds);
    static void waitms2(int milliseconds);

    // Typed input in the date and time fields.
    static std::string VervollstaendigeDatum(std::string_view leer);
    static std::string VervollstaendigeUhrzeit(std::string_view leer);
    // A date or a time as an operator types it into a QSO's field, read in one place for
    // every window: completed first (above), then read whole. The ISO date with any
    // separators, "dd.mm.yyyy" and the short "dd.mm.yy"; "hh:mm" and "hh:mm:ss". Every
    // digit counts where it was typed: a text that would read as another date or time
    // ("2024-02-30", "21:60", "21300") is none. Answers the day number or the seconds of
    // the day, -1 for an empty text or one that is no date or time.
    static int EingabeDatum(std::string_view getippt);
    static int EingabeZeit(std::string_view getippt);
    // A QSO's date or time written whole, as its field shows it once read: "yyyy-mm-dd" and
    // "hh:mm:ss".
    static std::string EingabeDatumText(int tag);
    static std::string EingabeZeitText(int zeit);
    // What a QSO's date or time field shows once it is left: the text typed, read as above
    // and written whole ("16" as "2024-06-16", "2130" as "21:30:00"); a text that reads as
    // none (or is empty) stays as typed, so that what is told names what was typed.
    static std::string VervollstaendigtesDatum(std::string_view getippt);
    static std::string VervollstaendigteZeit(std::string_view getippt);

    // Rearranging fixed-layout texts.
    static std::string DMY2YMD(std::string_view d);
    static std::string YMD2DMY(std::string_view d);
    static std::string H_M2HM(std::string_view t);
    static std::string DatumDeutsch(std::string_view s);
    static std::string DatumConvert(std::string_view s);
    static std::string GetDatumESC(std::string_view datums, std::string_view zeits);

    // Milliseconds since the given clock time, modulo 65536.
    static std::uint16_t DiffTimeMS(int h, int m, int s, int u);
};
