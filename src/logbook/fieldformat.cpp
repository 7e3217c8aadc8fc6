/*
 * Turns stored field texts into display texts and back. On reading, LogbuchFeldFormat picks a
 * column type and picture from the layout, runs FormatAnwenden over the text, and keeps that
 * result only when no date or time conversion applies. Dates and times go through a number: the
 * text is parsed with a reading picture and printed with FS. FS is both input and output, so a
 * default filled in here stays with the caller. SpaltenWertKonvertieren goes the other way and
 * expects the system forms as input.
 */
#include "logbook/fieldformat.h"

#include "base/dates.h"
#include "base/strings.h"
#include "reference/bands.h"
#include "reference/locator.h"

#include <cstring>

namespace {

// A whole number 1..255 written with digits only; 0 otherwise.
int bereichsZahl(const std::string& s) {
    // Three digits at most keep n at 999 or below, so the sum cannot overflow before the range
    // check.
    if (s.empty() || s.size() > 3) return 0;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n > 0 && n < 256 ? n : 0;
}

bool nurZeichen(const std::string& s, const char* erlaubt) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::strchr(erlaubt, c)) return false;
    return true;
}

// Layout positions count from 1 and DBBlock from 0. A position outside 1..52 gives null, which
// callers treat as a column without conversion.
const DBFeld* spalte(const TLLogbuch& ll, int i) { return i >= 1 && i <= 52 ? &ll.DBBlock[i - 1] : nullptr; }

// The reading picture of a date form given by example, and the blanks that line up
// one-digit days and months.
std::string datumNachBeispiel(const std::string& bild, std::string& v) {
    auto blankVor = [&](std::size_t pos1) { v.insert(pos1 - 1, 1, ' '); };
    auto zeichen = [&](std::size_t pos1) { return pos1 <= v.size() ? v[pos1 - 1] : '\0'; };
    // The day must be padded before the month, because the second test counts on the shifted text:
    // "1.2.99" becomes " 1.2.99", then position 5 is the dot and the result is " 1. 2.99".
    auto tagMonat = [&](char t, std::size_t mind) {
        if (v.size() < mind) return;
        if (zeichen(2) == t) blankVor(1);
        if (zeichen(5) == t) blankVor(4);
    };
    if (bild == "1.2.99") { tagMonat('.', 6); return "dd.mm.yy"; }
    if (bild == "01.02.99") return "DD.MM.yy";
    // Format holds at most eight characters, so a ten-character example ends after "19". That
    // ending means a four-digit year, while "99" means two digits; "1999/02/" below is cut the
    // same way.
    if (bild == "01.02.19") return "DD.MM.yyyy";
    if (bild == "1/2/99") { tagMonat('/', 6); return "d/m/yy"; }
    if (bild == "1/2/1999") { tagMonat('/', 8); return "dd/mm/yyyy"; }
    if (bild == "01/02/99") return "DD/MM/yy";
    if (bild == "01/02/19") return "DD/MM/yyyy";
    if (bild == "99/2/1") {
        if (v.size() >= 6) {
            // The month is padded first, so the length then shows whether the day has one digit:
            // "99/2/1" becomes "99/ 2/1" with 7 characters, then "99/ 2/ 1".
            if (zeichen(5) == '/') blankVor(4);
            if (v.size() == 7) blankVor(7);
        }
        return "yy/mm/dd";
    }
    if (bild == "1999/2/1") {
        if (v.size() >= 8) {
            if (zeichen(7) == '/') blankVor(6);
            if (v.size() == 9) blankVor(9);
        }
        return "yyyy/mm/dd";
    }
    if (bild == "99/02/01") return "yy/MM/DD";
    if (bild == "1999/02/") return "yyyy/MM/DD";
    if (bild == "010299") return "MMDDyy";
    if (bild == "310199") return "DDMMyy";
    if (bild == "01021999") return "MMDDyyyy";
    if (bild == "31011999") return "DDMMyyyy";
    if (bild == "19990201") return "yyyyMMDD";
    if (bild == "990201") return "yyMMDD";
    // A picture that matches no example is taken as a reading picture already.
    return bild;
}

} // namespace

std::string FormatAnwenden(const std::string& v, const std::string& FS) {
    // A single character is not trimmed, so a lone blank survives.
    std::string out = v.size() > 1 ? ToStrings::trim(v) : v;
    if (FS.empty()) return out;
    if (FS == "BAND") return Baender().Freq2BandName(v, eBandnameMitFrageZeichen);
    std::string fs = FS;
    // A numeric picture such as "999.99" becomes "###,##" for __Form. There is no return here: the
    // number still passes the steps below and is cut to the picture's length at the end.
    if (nurZeichen(fs, ",.9")) {
        std::string bild = fs;
        for (char& c : bild) c = c == '9' ? '#' : ',';
        out = ToStrings::trim(ToStrings::__Form(bild, ToStrings::Str2Double(v)));
    }
    // The text after "QRB" is the own locator and v the other one. Unless both have six characters
    // after trimming and LocLoc2Entf succeeds, the result is empty.
    if (const std::size_t q = fs.find("QRB"); q != std::string::npos) {
        const std::string eigen = fs.substr(q + 3, 255);
        double entf = 0;
        double beam = 0;
        if (Locator().LocLoc2Entf(eigen, v, entf, beam, "GetQSOStr") && ToStrings::trim(eigen).size() == 6 &&
            ToStrings::trim(v).size() == 6)
            return ToStrings::Str(static_cast<Extended>(entf), 5, 0, ',');
        return {};
    }
    if (fs[0] == '-') {
        const std::string rest = fs.substr(1);
        if (rest.find('-') == std::string::npos) {
            if (const int n = bereichsZahl(rest)) return ToStrings::strAb(out, n);
        }
    }
    // With "ABCDEF", "-3-" gives the single character "C" and "3-" gives "ABC". A single position
    // past the end gives an empty text.
    if (const std::size_t s1 = fs.find('-'); s1 != std::string::npos) {
        const std::string nach = fs.substr(s1 + 1);
        if (const std::size_t s2 = nach.find('-'); s2 != std::string::npos) {
            if (const int n = bereichsZahl(nach.substr(0, s2)))
                return n <= static_cast<int>(out.size()) ? std::string(1, out[static_cast<std::size_t>(n - 1)])
                                                         : std::string();
        }
        if (const int n = bereichsZahl(fs.substr(0, s1))) return out.substr(0, static_cast<std::size_t>(n));
    }
    // A blank in the mask inserts a blank and any other mask character takes the next text
    // character: "DL1ABC" under "xxx xxx" becomes "DL1 ABC". Text beyond the mask is dropped.
    if (fs.find(' ') != std::string::npos) {
        std::string maske;
        std::size_t k = 0;
        for (char c : fs) {
            if (k >= out.size()) break;
            if (c == ' ')
                maske += ' ';
            else
                maske += out[k++];
        }
        return maske;
    }
    // Only the first colon goes for "hhmm", so "12:34:56" becomes "1234:56" and the cut below
    // leaves "1234".
    if (fs == "hhmm" || fs == "hhmmss") {
        for (int n = fs == "hhmm" ? 1 : 2; n > 0; --n)
            if (const std::size_t p = out.find(':'); p != std::string::npos) out.erase(p, 1);
    }
    // Any format string not handled above acts only through its length, as a maximum width.
    if (out.size() > fs.size()) out.resize(fs.size());
    return out;
}

std::string LogbuchFeldFormat(const std::string& v, int i, const TLLogbuch& ll, std::string& FS, bool& IstDatum,
                              std::int32_t& IstDatumWert) {
    char typ = 0;
    std::string bild;
    std::string wert = v;
    if (ll.DateiTyp == 9) {
        if (i == 1) {
            IstDatum = true;
            IstDatumWert = ToDates::DateStringToDate(v, ToDates::DatumBildISO);
            if (!FS.empty()) {
                typ = 'd';
                bild = std::string(ToDates::DatumBildDeutsch);
            }
        } else if (i == 44) {
            // Without a format string "1234" is returned as "12:34", since typ and bild stay empty
            // and no later conversion applies.
            if (FS.empty()) {
                if (wert.size() == 4 && wert.find(':') == std::string::npos)
                    wert = wert.substr(0, 2) + ":" + wert.substr(2, 2);
            } else {
                typ = 't';
                bild = "hh:mm:ss";
            }
        }
    } else if (const DBFeld* f = spalte(ll, i)) {
        typ = f->typ;
        bild = f->Format.str();
    }
    // This must run before FS gets a default below, or the default's length would cut the text.
    std::string out = FormatAnwenden(wert, FS);

    if (typ == 'D') {
        const DBFeld* f = spalte(ll, i);
        const int anz = f ? f->anz : 0;
        // A width or text length of 6 means a two-digit year. For any other length except 8, the
        // FormatAnwenden text stands and IstDatumWert keeps the caller's value.
        if (anz == 6 || wert.size() == 6 || wert.size() == 8) {
            const int tag = ToDates::DateStringToDate(wert, anz == 6 || wert.size() == 6 ? "yymmdd" : "yyyymmdd");
            if (FS.empty()) FS = ToDates::DatumBildISO;
            out = ToDates::DateToDateString(tag, FS);
            IstDatumWert = tag;
        }
        IstDatum = true;
        return out;
    }
    if (typ == 'd') {
        // Trimmed before the blanks that line up one-digit days and months go in.
        std::string w = ToStrings::trim(wert);
        // The call also pads w, so it has to come before w is parsed.
        const std::string lesen = datumNachBeispiel(bild, w);
        const int tag = ToDates::DateStringToDate(w, lesen);
        if (FS.empty()) FS = ToDates::DatumBildISO;
        IstDatumWert = tag;
        IstDatum = true;
        return ToDates::DateToDateString(tag, FS);
    }
    if ((typ == 'T' || typ == 't') && FS.empty()) FS = "hh:mm";
    if (FS.empty() && bild.empty()) return out;
    // The value's own shape overrides the column picture: "12:34" is read as "hh:mm" whatever the
    // layout says.
    if (wert.size() == 5 && wert[2] == ':') bild = "hh:mm";
    if (bild.empty()) return out;
    const std::string ausgabe = FS.empty() ? std::string("hh:mm") : FS;
    if (bild.find_first_of("hH") != std::string::npos) {
        std::string w = ToStrings::trim(wert);
        if (bild.find(':') != std::string::npos && w.find(':') == std::string::npos) {
            // "930" becomes "0930" and then "09:30". Digits after the fourth are dropped.
            if (w.size() == 3) w = "0" + w;
            w = w.substr(0, 2) + ":" + (w.size() > 2 ? w.substr(2, 2) : std::string());
        }
        std::string lesen = bild;
        // The reading picture follows the length of the value, so seconds may be absent or extra:
        // "1234" under "hhmmss" is read with "hhmm", and "123456" under "hhmm" with "hhmmss".
        if (w.size() == 4 && bild == "hhmmss")
            lesen = bild.substr(0, 4);
        else if (w.size() == 5 && bild == "hh:mm:ss")
            lesen = bild.substr(0, 5);
        else if (w.size() == 6 && bild == "hhmm")
            lesen = bild + "ss";
        else if (w.size() == 8 && bild == "hh:mm")
            lesen = bild + ":ss";
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(w, lesen), ausgabe);
    }
    const std::string w = ToStrings::trim(wert);
    // Time pictures given by example contain no h, so they must be caught before the remaining
    // pictures are read as dates.
    if (bild == "01:23") return ToDates::TimeToTimeString(ToDates::TimeStringToTime(w, "hh:mm"), ausgabe);
    if (bild == "1:23")
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(w, w.size() == 4 ? "H:mm" : "HH:mm"), ausgabe);
    if (bild == "0123") return ToDates::TimeToTimeString(ToDates::TimeStringToTime(w, "hhmm"), ausgabe);
    const int tag = ToDates::DateStringToDate(w, bild);
    IstDatum = true;
    IstDatumWert = tag;
    return ToDates::DateToDateString(tag, ausgabe);
}

std::string SpaltenWertKonvertieren(const std::string& t, const TLLogbuch& ll, int i) {
    const DBFeld* f = spalte(ll, i);
    if (!f) return t;
    // Width 6 selects the two-digit year: "1999-02-01" is stored as "990201", otherwise as
    // "19990201".
    if (f->typ == 'D')
        return ToDates::DateToDateString(ToDates::DateStringToDate(t, ToDates::DatumBildISO),
                                         // digits with leading zeros, as date columns hold them
                                         f->anz == 6 ? "yymmdd" : "yyyymmdd");
    const std::string bild = f->Format.str();
    if (bild.empty()) return t;
    if (f->typ == 'T' || f->typ == 't') {
        // A time picture without h or H, such as "01:23", is not used for output; the text is
        // stored as given.
        if (bild.find_first_of("hH") == std::string::npos) return t;
        return ToDates::TimeToTimeString(ToDates::TimeStringToTime(t, "hh:mm"), bild);
    }
    return ToDates::DateToDateString(ToDates::DateStringToDate(t, ToDates::DatumBildISO), bild);
}
