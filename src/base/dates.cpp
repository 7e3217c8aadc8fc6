#include "base/dates.h"

#include "base/globals.h"
#include "base/strings.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/eventwait.h"


#include <chrono>
#include <cmath>
#include <cstdlib>

// Formatting and reading run on every list line and every export, so the helpers below
// work in place on the result string and on stack buffers; the numbers of a date or a
// time are short enough to stay in a string's own buffer.

namespace {

constexpr int kKeinDatum = -1;
constexpr int kTagSekunden = 86400;
constexpr std::int64_t kTagMs = 86'400'000;
// Day number of 30 December 1899, day 0 of the platform date-time values.
constexpr int kDateTimeNull = 109571;

bool gueltigerTag(int julian) { return julian >= 0 && julian <= ToDates::MaxTag; }
bool gueltigeZeit(int t) { return t >= 0 && t < kTagSekunden; }

std::string_view cut40(std::string_view s) { return s.substr(0, std::min(s.size(), ToDates::MaxBild)); }

// Two-digit years: 00..39 are 2000..2039, 40..99 are 1940..1999.
int vollesJahr(int year) {
    if (year >= 0 && year < 100) return 1900 + year < 1940 ? 2000 + year : 1900 + year;
    return year;
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool istKlein(char c) { return c >= 'a' && c <= 'z'; }

// Day number of a valid Gregorian date of the years 1600..3999 (no two-digit rule).
// Months are counted from March so the leap day ends the counting year.
int tagNummer(int day, int month, int year) {
    if (year == 1600 && month <= 2) return month == 1 ? day - 1 : day + 30;
    int m = month - 3;
    int y = year - 1600;
    if (m < 0) {
        m += 12;
        y -= 1;
    }
    return (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (153 * m + 2) / 5 + day + 59;
}

// A field of digits only, read as a number; -1 for anything else (a sign or a
// hexadecimal form is no date or time field) and for numbers beyond 32 bits.
int liesZahl(std::string_view s) {
    if (!ToStrings::IstZahl(s, true)) return -1;
    try {
        return ToStrings::StrToInt(s);
    } catch (const EKonvertFehler&) {
        return -1;
    }
}

// --- Pictures ----------------------------------------------------------------------

struct Lauf {
    std::size_t start = std::string_view::npos;
    std::size_t len = 0;
    bool da() const { return start != std::string_view::npos; }
};

std::size_t laufLaenge(std::string_view pic, std::size_t start, char klein) {
    const char gross = upperAscii(klein);
    std::size_t e = start;
    while (e < pic.size() && (pic[e] == klein || pic[e] == gross)) ++e;
    return e - start;
}

// The run filled when formatting: from the first lower-case letter, else the first
// upper-case one.
Lauf laufZumSchreiben(std::string_view pic, char klein) {
    Lauf r;
    r.start = pic.find(klein);
    if (r.start == std::string_view::npos) r.start = pic.find(upperAscii(klein));
    if (r.da()) r.len = laufLaenge(pic, r.start, klein);
    return r;
}

// The run read when parsing: from whichever case occurs first.
Lauf laufZumLesen(std::string_view pic, char klein) {
    Lauf r;
    r.start = std::min(pic.find(klein), pic.find(upperAscii(klein)));
    if (r.da()) r.len = laufLaenge(pic, r.start, klein);
    return r;
}

// Writes v right-aligned into the run, cut on the left; leading free places become "0"
// under a lower-case letter and stay blank under an upper-case one.
void setzeZahl(std::string& out, std::string_view pic, char klein, std::int64_t v) {
    const Lauf r = laufZumSchreiben(pic, klein);
    if (!r.da()) return;
    const std::string ziffern = ToStrings::IntToStr(v);
    const std::size_t n = ziffern.size();
    for (std::size_t i = 0; i < r.len; ++i) {
        const std::size_t p = r.start + r.len - 1 - i; // from the right
        if (i < n)
            out[p] = ziffern[n - 1 - i];
        else
            out[p] = istKlein(pic[p]) ? '0' : ' ';
    }
}

// Writes a name left-aligned into the run, cut or blank-filled; upper-cased under
// upper-case letters. An empty name blanks the run.
void setzeName(std::string& out, std::string_view pic, char klein, std::string_view name) {
    const Lauf r = laufZumSchreiben(pic, klein);
    if (!r.da()) return;
    for (std::size_t i = 0; i < r.len; ++i) {
        const std::size_t p = r.start + i;
        const char c = i < name.size() ? name[i] : ' ';
        out[p] = istKlein(pic[p]) ? c : upperAscii(c);
    }
}

void leereBuchstaben(std::string& out, std::string_view buchstaben) {
    for (char& c : out)
        for (char b : buchstaben)
            if (c == b || c == upperAscii(b)) c = ' ';
}

// One field read from a text through a picture: the default when the letter is missing
// or the lengths differ, -1 when the field is empty or unreadable.
int liesFeld(std::string_view pic, std::string_view txt, char klein, int vorgabe) {
    if (pic.size() != txt.size()) return vorgabe;
    const Lauf r = laufZumLesen(pic, klein);
    if (!r.da()) return vorgabe;
    char buf[ToDates::MaxBild];
    std::size_t n = 0;
    for (std::size_t i = r.start; i < r.start + r.len; ++i)
        if (txt[i] != ' ') buf[n++] = txt[i];
    if (n == 0) return -1;
    if (klein != 'n') return liesZahl(std::string_view(buf, n));
    for (std::size_t i = 0; i < n; ++i) buf[i] = static_cast<char>(zv::cp1252::upper(static_cast<unsigned char>(buf[i])));
    for (std::size_t i = n; i < r.len; ++i) buf[i] = ' ';
    for (int monat = 0; monat < 12; ++monat) {
        const std::string_view name = ToDates::MonatsNamen[static_cast<std::size_t>(monat)];
        bool gleich = true;
        for (std::size_t i = 0; i < r.len && gleich; ++i)
            gleich = buf[i] == (i < name.size() ? upperAscii(name[i]) : ' ');
        if (gleich) return monat + 1;
    }
    return -1;
}

DateString formatiereDatum(std::string_view picture, int day, int month, int year) {
    const std::string_view pic = cut40(picture);
    DateString out(pic);
    setzeZahl(out, pic, 'm', month);
    setzeZahl(out, pic, 'd', day);
    setzeZahl(out, pic, 'y', vollesJahr(year));
    setzeName(out, pic, 'n', month >= 1 && month <= 12 ? ToDates::MonatsNamen[static_cast<std::size_t>(month - 1)] : "");
    if (pic.find_first_of("wW") != std::string_view::npos) {
        const int wt = static_cast<int>(ToDates::DayOfWeekDMY(day, month, year));
        setzeName(out, pic, 'w', wt <= 6 ? ToDates::TagesNamen[static_cast<std::size_t>(wt)] : "");
    }
    // The date separator is "/" itself, so pictures keep their "/" unchanged.
    return out;
}

// force12: the 12-hour clock even without a "t" in the picture.
DateString formatiereZeit(std::string_view picture, int t, bool force12) {
    const std::string_view pic = cut40(picture);
    DateString out(pic);
    if (!gueltigeZeit(t)) {
        leereBuchstaben(out, "hms");
        return out;
    }
    int h = t / 3600;
    const std::size_t tPos = pic.find('t');
    if (force12 || tPos != std::string_view::npos) {
        if (tPos != std::string_view::npos) out[tPos] = h < 12 ? 'a' : 'p';
        const std::size_t ePos = pic.find('e');
        if (ePos != std::string_view::npos) out[ePos] = 'm';
        if (h == 0)
            h = 12;
        else if (h > 12)
            h -= 12;
    }
    setzeZahl(out, pic, 'h', h);
    setzeZahl(out, pic, 'm', t / 60 % 60);
    setzeZahl(out, pic, 's', t % 60);
    // The time separator is ":" itself.
    return out;
}

std::string sortText(int v, bool isam) {
    if (!isam) return ToStrings::IntToStr(v);
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                       static_cast<char>(u)};
    return std::string(b, 4);
}

int zeitVerschoben(int t, int stunden) {
    const int h = stunden % 24;
    if (h > 0) return ToDates::IncTime(t, h, 0, 0);
    if (h < 0) return ToDates::DecTime(t, -h, 0, 0);
    return t;
}

std::int64_t msDesTages(std::int64_t h, std::int64_t m, std::int64_t s, std::int64_t u) {
    return h * 3'600'000 + m * 60'000 + s * 1000 + u;
}

// Splits a platform date-time into its day number (unchecked) and the milliseconds of
// the day; false for values that are no number or lie far outside any calendar.
bool zerlege(double dt, std::int64_t& tag, std::int64_t& ms) {
    if (!std::isfinite(dt) || std::fabs(dt) > 1e8) return false;
    const double ganz = std::trunc(dt);
    ms = std::llround(std::fabs(dt - ganz) * static_cast<double>(kTagMs));
    tag = static_cast<std::int64_t>(ganz) + kDateTimeNull;
    if (ms >= kTagMs) { // rounded up to the next midnight
        ms = 0;
        tag += 1;
    }
    return true;
}

} // namespace

// --- Platform date-time ------------------------------------------------------------------

double ToDates::Now() {
    const zv::LocalDateTime n = zv::clock().now();
    const int tag = DMYtoDate(n.day, n.month, n.year);
    return DateUndTimeToDateTime(tag, 0) +
           static_cast<double>(msDesTages(n.hour, n.minute, n.second, n.msec)) / static_cast<double>(kTagMs);
}

void ToDates::DecodeDate(double dateTime, int& year, int& month, int& day) {
    DateToDMY(DateTimeToDate(dateTime), day, month, year);
}

void ToDates::DecodeTime(double dateTime, int& hour, int& minute, int& second, int& msec) {
    std::int64_t tag = 0, ms = 0;
    if (!zerlege(dateTime, tag, ms)) ms = 0;
    hour = static_cast<int>(ms / 3'600'000);
    minute = static_cast<int>(ms / 60'000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

double ToDates::DateToDateTime(int date) { return DateUndTimeToDateTime(date, 0); }

// No date counts as the platform's day 0, no time as midnight.
double ToDates::DateUndTimeToDateTime(int date, int time) {
    const double tag = gueltigerTag(date) ? date - kDateTimeNull : 0;
    const double bruch = gueltigeZeit(time) ? static_cast<double>(time) / kTagSekunden : 0.0;
    return tag >= 0 ? tag + bruch : tag - bruch;
}

int ToDates::DateTimeToDate(double dateTime) {
    std::int64_t tag = 0, ms = 0;
    if (!zerlege(dateTime, tag, ms) || tag < 0 || tag > MaxTag) return kKeinDatum;
    return static_cast<int>(tag);
}

int ToDates::DateTimeToTime(double dateTime) {
    std::int64_t tag = 0, ms = 0;
    if (!zerlege(dateTime, tag, ms)) return -1;
    return static_cast<int>(ms / 1000);
}

// --- Calendar ----------------------------------------------------------------------

bool ToDates::IsLeapYear(int year) {
    return year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
}

int ToDates::DaysInMonth(int month, int year) {
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return IsLeapYear(vollesJahr(year)) ? 29 : 28;
    default:
        return 0;
    }
}

bool ToDates::ValidDate(int day, int month, int year) {
    const int jahr = vollesJahr(year);
    return day >= 1 && month >= 1 && month <= 12 && jahr >= 1600 && jahr <= 3999 && day <= DaysInMonth(month, jahr);
}

int ToDates::DMYtoDate(int day, int month, int year) {
    if (!ValidDate(day, month, year)) return kKeinDatum;
    return tagNummer(day, month, vollesJahr(year));
}

void ToDates::DateToDMY(int julian, int& day, int& month, int& year) {
    if (!gueltigerTag(julian)) {
        day = month = year = 0;
        return;
    }
    if (julian < 60) { // January and February 1600 precede the first counting year
        year = 1600;
        month = julian < 31 ? 1 : 2;
        day = julian < 31 ? julian + 1 : julian - 30;
        return;
    }
    // The same cycles as tagNummer, run backwards from 1 March 1600.
    int n = julian - 60;
    const int jh = (4 * n + 3) / 146097;
    n -= jh * 146097 / 4;
    const int jr = (4 * n + 3) / 1461;
    n -= jr * 1461 / 4;
    const int m = (5 * n + 2) / 153;
    day = n - (153 * m + 2) / 5 + 1;
    month = m < 10 ? m + 3 : m - 9;
    year = 1600 + jh * 100 + jr + (m < 10 ? 0 : 1);
}

DayType ToDates::DayOfWeek(int julian) {
    return static_cast<DayType>(gueltigerTag(julian) ? (julian + 6) % 7 : 7);
}

DayType ToDates::DayOfWeekDMY(int day, int month, int year) { return DayOfWeek(DMYtoDate(day, month, year)); }

// --- Date pictures ---------------------------------------------------------------------

DateString ToDates::DMYtoDateString(std::string_view picture, int day, int month, int year) {
    return formatiereDatum(picture, day, month, year);
}

DateString ToDates::DateToDateString(int julian, std::string_view picture) {
    if (!gueltigerTag(julian)) {
        DateString out(cut40(picture));
        leereBuchstaben(out, "mndyw");
        return out;
    }
    int d, m, y;
    DateToDMY(julian, d, m, y);
    return formatiereDatum(picture, d, m, y);
}

bool ToDates::DateStringToDMY(std::string_view picture, std::string_view s, int& day, int& month, int& year) {
    const std::string_view pic = cut40(picture);
    const std::string_view txt = cut40(s);
    month = liesFeld(pic, txt, 'n', 0);
    if (month == 0) month = liesFeld(pic, txt, 'm', 0);
    day = liesFeld(pic, txt, 'd', 1);
    year = liesFeld(pic, txt, 'y', 0);
    return ValidDate(day, month, year);
}

int ToDates::DateStringToDate(std::string_view s, std::string_view picture) {
    // A German date typed into an ISO field.
    if (picture == DatumBildISO && s.size() == 10 && s[2] == '.' && s[5] == '.') picture = DatumBildDeutsch;
    int d, m, y;
    if (!DateStringToDMY(picture, s, d, m, y)) return kKeinDatum;
    return DMYtoDate(d, m, y);
}

// --- Today and the clock -----------------------------------------------------------------

int ToDates::Today() {
    const zv::LocalDateTime n = zv::clock().now();
    return DMYtoDate(n.day, n.month, n.year);
}

int ToDates::TodayUTC() {
    const int heute = Today();
    if (heute == kKeinDatum) return kKeinDatum;
    const int h = zv::clock().now().hour;
    const int versatz = GlobUTCVersatz;
    const int utcStunde = ((h + versatz % 24) % 24 + 24) % 24;
    int tag = heute;
    if (versatz < 0 && utcStunde > h)
        tag = heute - 1;
    else if (versatz > 0 && utcStunde < h)
        tag = heute + 1;
    return gueltigerTag(tag) ? tag : kKeinDatum;
}

DateString ToDates::TodayString(std::string_view picture) { return DateToDateString(Today(), picture); }
DateString ToDates::TodayStringUTC(std::string_view picture) { return DateToDateString(TodayUTC(), picture); }

void ToDates::GetDate(int& jahr, int& monat, int& tag, int& wochentag) {
    const zv::LocalDateTime n = zv::clock().now();
    jahr = n.year;
    monat = n.month;
    tag = n.day;
    wochentag = static_cast<int>(DayOfWeekDMY(n.day, n.month, n.year));
}

void ToDates::GetTime(int& h, int& m, int& s, int& u) {
    const zv::LocalDateTime n = zv::clock().now();
    h = n.hour;
    m = n.minute;
    s = n.second;
    u = n.msec;
}

int ToDates::CurrentTime() {
    const zv::LocalDateTime n = zv::clock().now();
    const int t = n.hour * 3600 + n.minute * 60 + n.second;
    return gueltigeZeit(t) ? t : -1;
}

int ToDates::CurrentTimeUTC() { return zeitVerschoben(CurrentTime(), GlobUTCVersatz); }
int ToDates::CurrentTimeLocal() { return zeitVerschoben(CurrentTime(), GlobLokalVersatz); }

DateString ToDates::CurrentTimeString(std::string_view picture) { return TimeToTimeString(CurrentTime(), picture); }
DateString ToDates::CurrentTimeStringUTC(std::string_view picture) {
    return TimeToTimeString(CurrentTimeUTC(), picture);
}
DateString ToDates::CurrentTimeStringLocal(std::string_view picture) {
    return TimeToTimeString(CurrentTimeLocal(), picture);
}

// --- Times of day ----------------------------------------------------------------------

void ToDates::TimeToHMS(int t, int& hours, int& minutes, int& seconds) {
    if (!gueltigeZeit(t)) {
        hours = minutes = seconds = 0;
        return;
    }
    hours = t / 3600;
    minutes = t / 60 % 60;
    seconds = t % 60;
}

int ToDates::HMStoTime(int hours, int minutes, int seconds) {
    const std::int64_t t = static_cast<std::int64_t>(hours % 24) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    return static_cast<int>((t % kTagSekunden + kTagSekunden) % kTagSekunden);
}

// A time that is no time stays no time.
int ToDates::IncTime(int t, int hours, int minutes, int seconds) {
    if (!gueltigeZeit(t)) return -1;
    return (t + HMStoTime(hours, minutes, seconds)) % kTagSekunden;
}

int ToDates::DecTime(int t, int hours, int minutes, int seconds) {
    if (!gueltigeZeit(t)) return -1;
    const int r = t - HMStoTime(hours % 24, minutes, seconds);
    return r < 0 ? r + kTagSekunden : r;
}

void ToDates::TimeDiff(int time1, int time2, int& hours, int& minutes, int& seconds) {
    const std::int64_t d = std::llabs(static_cast<std::int64_t>(time1) - time2);
    hours = static_cast<int>(d / 3600);
    minutes = static_cast<int>(d / 60 % 60);
    seconds = static_cast<int>(d % 60);
}

DateString ToDates::TimeToTimeString(int t, std::string_view picture) { return formatiereZeit(picture, t, false); }

// Always the 12-hour clock; a picture without "t" gets no "a"/"p" place of its own.
DateString ToDates::TimeToAmPmString(std::string_view picture, int t) { return formatiereZeit(picture, t, true); }

int ToDates::TimeStringToTime(std::string_view s, std::string_view picture) {
    const std::string_view pic = cut40(picture);
    std::string_view txt = cut40(s);
    char mitSekunden[8];
    if (pic == "hh:mm:ss" && txt.size() == 5) {
        txt.copy(mitSekunden, 5);
        mitSekunden[5] = ':';
        mitSekunden[6] = mitSekunden[7] = '0';
        txt = std::string_view(mitSekunden, 8);
    }
    int h = liesFeld(pic, txt, 'h', 0);
    const int m = liesFeld(pic, txt, 'm', 0);
    const int sek = liesFeld(pic, txt, 's', 0);
    if (h < 0 || m < 0 || sek < 0) return -1;
    const auto zeichen = [&](std::size_t pos) { return pos < txt.size() ? upperAscii(txt[pos]) : '\0'; };
    if (const std::size_t tPos = pic.find('t'); tPos != std::string_view::npos) {
        const char c = zeichen(tPos);
        if (c == ' ' || c == 'A') {
            if (h == 12)
                h = 0;
            else if (h < 1 || h > 12)
                return -1;
        } else if (c == 'P') {
            if (h < 12) h += 12;
        } else {
            return -1;
        }
    }
    if (const std::size_t ePos = pic.find('e'); ePos != std::string_view::npos) {
        const char c = zeichen(ePos);
        if (c != ' ' && c != 'M') return -1;
    }
    if (h > 23 || m > 60 || sek > 60) return -1;
    return HMStoTime(h, m, sek);
}

// --- Date arithmetic -----------------------------------------------------------------

int ToDates::IncDate(int julian, int days, int months, int years) {
    if (!gueltigerTag(julian)) return kKeinDatum;
    int d, m, y;
    DateToDMY(julian, d, m, y);
    // Days past the 28th are added back after the month move: 31 January + 1 month is
    // 3 March (2 March in a leap year).
    const int ueber = d > 28 ? d - 28 : 0;
    d -= ueber;
    std::int64_t jahr = static_cast<std::int64_t>(y) + years + months / 12;
    std::int64_t monat = m + months % 12;
    if (monat > 12) {
        monat -= 12;
        ++jahr;
    } else if (monat < 1) {
        monat += 12;
        --jahr;
    }
    // The years are whole years here: no two-digit rule.
    if (jahr < 1600 || jahr > 3999) return kKeinDatum;
    const std::int64_t r = static_cast<std::int64_t>(tagNummer(d, static_cast<int>(monat), static_cast<int>(jahr))) +
                           days + ueber;
    return r >= 0 && r <= MaxTag ? static_cast<int>(r) : kKeinDatum;
}

int ToDates::IncDateWochentage(int julian, int days) {
    if (!gueltigerTag(julian)) return kKeinDatum;
    const int schritt = days < 0 ? -1 : 1;
    const auto wochenende = [](int t) {
        const DayType w = DayOfWeek(t);
        return w == DayType::Saturday || w == DayType::Sunday;
    };
    std::int64_t n = std::llabs(static_cast<std::int64_t>(days));
    int t = julian;
    while (n-- > 0) {
        t += schritt;
        for (int extra = 0; extra < 2 && gueltigerTag(t) && wochenende(t); ++extra) t += schritt;
        if (!gueltigerTag(t)) return kKeinDatum;
    }
    return t;
}

// --- Sort keys -------------------------------------------------------------------------

std::string ToDates::DateToSortString(int date, bool isam) { return sortText(date, isam); }
std::string ToDates::TimeToSortString(int time, bool isam) { return sortText(time, isam); }

std::string ToDates::VDefDatestringToSortString(std::string_view date, bool isam) {
    return DateToSortString(DateStringToDate(date, DatumBildISO), isam);
}

std::string ToDates::VDefTimestringToSortString(std::string_view time, bool isam) {
    return TimeToSortString(TimeStringToTime(time, "hh:mm:ss"), isam);
}

// --- Time zone ------------------------------------------------------------------------

bool ToDates::Sommerzeit_eingestellt() { return zv::clock().daylightSaving(); }

// The clock's bias already holds the daylight-saving part when it is in force.
int ToDates::getZeitZoneVersatz() { return zv::clock().utcBiasMinutes(); }

// --- Weeks and quarters --------------------------------------------------------------------

int ToDates::GetKW(int date) {
    if (date <= 0 || date > MaxTag) return 0;
    int d, m, y;
    DateToDMY(date, d, m, y);
    const int neujahr = tagNummer(1, 1, y);
    const int wt = (neujahr + 6) % 7; // 0 Sunday .. 6 Saturday
    // Week 1 holds 4 January: with 1 January on Tuesday to Thursday it is already week 1.
    int kw = wt >= 2 && wt <= 4 ? 1 : 0;
    const int ersterMontag = neujahr + (8 - wt) % 7;
    if (date >= ersterMontag) kw += (date - ersterMontag) / 7 + 1;
    if (kw == 53) {
        // tagNummer reaches 1 January 4000 by the same arithmetic.
        const int wtNeu = (tagNummer(1, 1, y + 1) + 6) % 7;
        if (wtNeu >= 1 && wtNeu <= 4) kw = 1;
    }
    if (kw == 0) return GetKW(date - 1); // the last week of the previous year
    return kw;
}

int ToDates::GetVJahr(int date) {
    int d, m, y;
    DateToDMY(date, d, m, y);
    return m == 0 ? 0 : (m - 1) / 3 + 1;
}

// --- Waiting ---------------------------------------------------------------------------

// Both waits are the program's one wait that goes on handling events.
void ToDates::waitms(int milliseconds) { zv::eventwait::waitMs(milliseconds); }
void ToDates::waitms2(int milliseconds) { zv::eventwait::waitMs(milliseconds); }

// --- Typed input ---------------------------------------------------------------------------

std::string ToDates::VervollstaendigeUhrzeit(std::string_view leer) {
    const std::string text = ToStrings::trim(leer);
    if (text.size() > 10) return text;
    const std::string s = ToStrings::CharReplace(text, ',', '.');
    const bool mitTrenner = s.find_first_of(":.") != std::string::npos;
    if (s.size() == 4 && mitTrenner) return "0" + s.substr(0, 1) + ":" + s.substr(2, 2); // "9:30"
    if (s.size() == 4) return s.substr(0, 2) + ":" + s.substr(2, 2);                    // "0930"
    if (s.size() == 3 && s.find(':') == std::string::npos)
        return "0" + s.substr(0, 1) + ":" + s.substr(1, 2); // "930"
    return s;
}

// One or two typed characters are completed with the current date; the result is read
// later with the picture "yyyy-mm-dd", which passes over the separators.
std::string ToDates::VervollstaendigeDatum(std::string_view leer) {
    if (leer.size() > 10) return std::string(leer);
    const std::string s = ToStrings::trim(ToStrings::CharReplace(leer, ',', '.'));
    if (s.empty() || s.size() > 2) return s;
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    if (!ziffer(s[0]) || (s.size() == 2 && !ziffer(s[1]))) return s;

    const std::string heute = TodayString(DatumBildDeutsch);
    const std::string jahr = ToStrings::strCopy1(heute, 7, 4), monat = ToStrings::strCopy1(heute, 4, 2),
                      tag = ToStrings::strCopy1(heute, 1, 2);
    if (s == "0") return jahr + "-" + monat + "-" + tag;
    if (s == "00") return jahr + "." + monat + "." + tag;
    if (s.size() == 1) return jahr + "." + monat + ".0" + s;
    if (s[0] <= '3') return jahr + "." + monat + "." + s;
    return jahr + ".0" + s.substr(0, 1) + ".0" + s.substr(1, 1); // month and day
}

namespace {
// Whether text is written as soll: the same length, each digit of soll typed at its
// place, a separator where soll has one.
bool gleicheStellen(std::string_view text, std::string_view soll) {
    if (text.size() != soll.size()) return false;
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ziffer(soll[i]) ? text[i] != soll[i] : std::string_view("-./:, ").find(text[i]) == std::string_view::npos)
            return false;
    }
    return true;
}
} // namespace

int ToDates::EingabeDatum(std::string_view getippt) {
    const std::string t = VervollstaendigeDatum(ToStrings::trim(getippt));
    if (t.empty()) return kKeinDatum;
    std::string_view bild = DatumBildISO;
    if (t.size() == 8 && t[2] == '.' && t[5] == '.') bild = "dd.mm.yy";
    else if (t.size() == 10 && t[2] == '.' && t[5] == '.') bild = DatumBildDeutsch;
    const int tag = DateStringToDate(t, bild);
    if (tag <= 0 || !gleicheStellen(t, DateToDateString(tag, bild))) return kKeinDatum;
    return tag;
}

int ToDates::EingabeZeit(std::string_view getippt) {
    std::string t = VervollstaendigeUhrzeit(getippt);
    if (t.size() == 5) t += ":00";
    if (t.size() != 8) return -1;
    const int z = TimeStringToTime(t, "hh:mm:ss");
    if (z < 0 || !gleicheStellen(t, TimeToTimeString(z, "hh:mm:ss"))) return -1;
    return z;
}

std::string ToDates::EingabeDatumText(int tag) { return DateToDateString(tag, DatumBildISO); }

std::string ToDates::EingabeZeitText(int zeit) { return TimeToTimeString(zeit, "hh:mm:ss"); }

std::string ToDates::VervollstaendigtesDatum(std::string_view getippt) {
    const int tag = EingabeDatum(getippt);
    return tag > 0 ? EingabeDatumText(tag) : std::string(getippt);
}

std::string ToDates::VervollstaendigteZeit(std::string_view getippt) {
    const int zeit = EingabeZeit(getippt);
    return zeit >= 0 ? EingabeZeitText(zeit) : std::string(getippt);
}

// --- Fixed-layout texts -------------------------------------------------------------------

std::string ToDates::DMY2YMD(std::string_view d) {
    return ToStrings::strCopy1(d, 7, 4) + ToStrings::strCopy1(d, 4, 2) + ToStrings::strCopy1(d, 1, 2);
}

std::string ToDates::YMD2DMY(std::string_view d) {
    return ToStrings::strCopy1(d, 7, 2) + "." + ToStrings::strCopy1(d, 5, 2) + "." + ToStrings::strCopy1(d, 1, 4);
}

std::string ToDates::H_M2HM(std::string_view t) {
    return ToStrings::strCopy1(t, 1, 2) + ToStrings::strCopy1(t, 4, 2);
}

std::string ToDates::DatumDeutsch(std::string_view s) {
    return DateToDateString(DateStringToDate(s, DatumBildISO), DatumBildDeutsch);
}

std::string ToDates::DatumConvert(std::string_view s) {
    return DateToDateString(DateStringToDate(s, DatumBildDeutsch), DatumBildISO);
}

// Descending key of a date and a time: 10^12 minus yyyymmddhhmm. Blanks of an invalid
// date are passed over; digits that cannot be read count as 0.
std::string ToDates::GetDatumESC(std::string_view datums, std::string_view zeits) {
    static constexpr std::int64_t kBasis = 1'000'000'000'000;
    if (datums.empty() && zeits.empty()) return ToStrings::IntToStr(kBasis);
    const std::string deutsch = DatumDeutsch(datums);
    const std::string_view zeit = zeits.empty() ? std::string_view("00:00") : zeits;
    const std::string ziffern = ToStrings::strCopy1(deutsch, 7, 4) + ToStrings::strCopy1(deutsch, 4, 2) +
                                ToStrings::strCopy1(deutsch, 1, 2) + ToStrings::strCopy1(zeit, 1, 2) +
                                ToStrings::strCopy1(zeit, 4, 2);
    std::int64_t k = 0;
    for (char c : ziffern) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return ToStrings::IntToStr(kBasis);
        k = k * 10 + (c - '0');
    }
    return ToStrings::IntToStr(kBasis - k);
}

std::uint16_t ToDates::DiffTimeMS(int h, int m, int s, int u) {
    const zv::LocalDateTime n = zv::clock().now();
    const std::int64_t diff = msDesTages(n.hour, n.minute, n.second, n.msec) - msDesTages(h, m, s, u);
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(diff));
}
