// The ADIF writer: a two-line header and one record per QSO, each on a line of its own.
// ADI values hold printable ASCII only; modes go out as ADIF modes with their submode.
#include "output/allerout.h"

#include "base/dates.h"
#include "base/strings.h"
#include "contest/contestfkt.h"
#include "output/adifmodus.h"
#include "output/textformat.h"
#include "reference/bands.h"
#include "store/setups.h"

using namespace ausgabe;

namespace {

// Bytes are read as Windows-1252, where the accented letters start at 0xC0. 0xD7 (×) and 0xF7 (÷)
// lie inside those ranges but are no letters, so both tests leave them out.
bool IstGross(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool IstKlein(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7); }

} // namespace

// Goes byte by byte, so the result can be longer than the input: one byte may give up to three
// characters. Control characters, line breaks among them, end in the default branch as "?".
std::string AsciiText(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c <= 126) {
            r += s[i];
            continue;
        }
        // A capital umlaut inside a word in capitals ("MÜNCHEN") keeps the word in capitals.
        const auto vor = i > 0 ? static_cast<unsigned char>(s[i - 1]) : 0;
        const auto nach = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        // The next letter decides first, the previous one only where no small letter follows:
        // "Übung" gives "Uebung", "ÖBB" gives "OEBB", and a lone "Ü" gives "Ue".
        const bool versal = IstGross(nach) || (!IstKlein(nach) && IstGross(vor));
        switch (c) {
        case 0xC4: r += versal ? "AE" : "Ae"; break;
        case 0xE4: r += "ae"; break;
        case 0xD6: r += versal ? "OE" : "Oe"; break;
        case 0xF6: r += "oe"; break;
        case 0xDC: r += versal ? "UE" : "Ue"; break;
        case 0xFC: r += "ue"; break;
        case 0xDF: r += "ss"; break;
        // Typographic quotes, dashes and the ellipsis as their plain forms.
        case 0x82: r += ','; break;
        case 0x84: case 0x93: case 0x94: r += '"'; break;
        case 0x85: r += "..."; break;
        case 0x8B: r += '<'; break;
        case 0x9B: r += '>'; break;
        case 0x91: case 0x92: case 0xB4: r += '\''; break;
        case 0x96: case 0x97: r += '-'; break;
        case 0xA0: r += ' '; break;
        default: {
            // Accented letters of Windows-1252 without their accent.
            static const char* const kOhneAkzent =
                //  C0..CF           D0..DF           E0..EF           F0..FF
                "AAAAAA?CEEEEIIII" "?NOOOOO?OUUUUY??" "aaaaaa?ceeeeiiii" "?nooooo?ouuuuy?y";
            char e = '?';
            // The table has one character for each byte from 0xC0 to 0xFF: 0xC9 (É) is index 9, an
            // "E". Its places for umlauts and ß are not reached, as the cases above take them.
            if (c >= 0xC0) e = kOhneAkzent[c - 0xC0];
            else if (c == 0x8A) e = 'S';
            else if (c == 0x9A) e = 's';
            else if (c == 0x8E) e = 'Z';
            else if (c == 0x9E) e = 'z';
            else if (c == 0x9F) e = 'Y';
            r += e;
        }
        }
    }
    return r;
}

namespace {

// The text is converted before the tag is built because an ADIF tag states its value's length, and
// "ü" grows to two characters.
std::string Feld(std::string_view tag, std::string_view wert) { return ToStrings::StrADIF(tag, AsciiText(wert), ""); }

// The serial fields of an exchange text (after its report).
std::string SerienFelder(const std::string& t, const char* nrTag, const char* textTag) {
    // The first three characters count as the report; a text no longer than that has no serial
    // part.
    if (t.size() <= 3) return {};
    const std::string x = t.substr(3);
    auto zahl = [](const std::string& s) {
        const std::string w = Trim(s);
        return !w.empty() && NurZiffern(w);
    };
    std::string r;
    // "599012/ABC" gives the number field "012" and the text field "012/ABC". Without a slash just
    // one of the two is written: "599012" the number, "599ABC" the text.
    if (const auto p = x.find('/'); p != std::string::npos) {
        if (zahl(x.substr(0, p))) r += Feld(nrTag, x.substr(0, p));
        r += Feld(textTag, x);
    } else {
        r += zahl(x) ? Feld(nrTag, x) : Feld(textTag, x);
    }
    return r;
}

} // namespace

void TAlleRout::Liste_DruckeKopf_ADIF(const TContestRec& rec) {
    // The first line must not start with "<", or ADIF readers take the file as one without a
    // header.
    StrOut("#ADIF-Export generated with Talvex " + rec.Progname + " " + Setups().DomainHTTPS(true, false), true, true);
    StrOut("<EOH>", true, true);
}

// Only builds the record and returns it. With vollrst the exchange is split into report and serial
// fields; without it the RST fields keep the whole text.
std::string TAlleRout::Liste_GetZeile_ADIF(bool vollrst, const TContestRec& rec, const TContestKopf& kopf,
                                           const TContLog& q, const std::string& dxccNr) const {
    const char typ = kopf.typ;
    std::string z;
    if (q.Datum > 0) z += Feld("QSO_DATE", ToDates::DateToDateString(q.Datum, "yyyymmdd"));
    z += Feld("TIME_ON", ToDates::TimeToTimeString(q.Zeit, "hhmm"));
    z += Feld("CALL", q.CALL.view());
    const std::string S = TContestFkt::GetRSTs(q);
    const std::string R = TContestFkt::GetRSTr(q);
    // Here the received text R fills RST_SENT and S goes to the second station's RST_WKD. No
    // serial fields are written, even with vollrst.
    if (rec.SWLMode) {
        z += Feld("RST_SENT", vollrst ? Teil(R, 1, 3) : R);
        z += Feld("CALL_WKD", q.Call2.view());
        z += Feld("RST_WKD", Teil(S, 1, 3));
    } else if (!vollrst) {
        z += Feld("RST_SENT", S);
        z += Feld("RST_RCVD", R);
    } else {
        z += Feld("RST_SENT", Teil(S, 1, 3));
        z += Feld("RST_RCVD", Teil(R, 1, 3));
        z += SerienFelder(S, "STX", "STX_STRING");
        z += SerienFelder(R, "SRX", "SRX_STRING");
    }
    if (typ == 'A' && R.size() > 3) z += Feld("LDK", R.substr(3));

    std::string band = Trim(Baender().Code2BandName(q.Bandcode, true));
    // The log header's band stands in for a missing one. Each lookup replaces the text only if it
    // finds a name, and the second works on the result of the first.
    if (band == "???" && typ == '0') {
        band = kopf.Band.str();
        if (const std::string b = Baender().FreqName2BandName(band); !b.empty()) band = b;
        if (const std::string b = Baender().Freq2BandName(band, eBandnameADIF); !b.empty()) band = b;
    }
    // Turns a name such as "70 cm" into "70cm", as ADIF writes bands.
    if (const auto p = band.find(' '); p != std::string::npos) band.erase(p, 1);
    // A QSO stored without a band gets no BAND field (ADIF knows no value for none); its
    // FREQ, where it has one, stands below.
    if (band != "???") z += Feld("BAND", band);

    const TDateiModus modus = DateiModus(q.Mode.str());
    if (!modus.adif.empty()) z += Feld("MODE", modus.adif);
    if (!modus.adifUnter.empty()) z += Feld("SUBMODE", modus.adifUnter);
    // A mode without an ADIF name is kept in an application-defined field, so the stored text is
    // not lost.
    if (modus.adif.empty() && !IstLeer(q.Mode.view())) z += Feld("APP_TALVEX_MODE", q.Mode.view());
    z += Feld("PTS", std::to_string(q.Pkt));

    const std::string dok = q.DOK1.str() + q.DOK2.str();
    // Bit 8 takes precedence over bit 17 when both are set.
    z += Feld(rec.MultiSet.test(8) ? "AREA" : rec.MultiSet.test(17) ? "LDK" : "DARC_DOK", dok);
    z += Feld("GRIDSQUARE", q.LOC.view());
    if (!IstLeer(q.DXCC.view())) {
        z += Feld("DXCC", dxccNr);
        z += Feld("DXCC_PFX", q.DXCC.view());
    }
    // ADIF numbers need a point as decimal sign.
    if (q.freq > 0) z += Feld("FREQ", ToStrings::Str(static_cast<Extended>(q.freq), 0, 4, '.'));
    if (typ != '0') {
        const std::string land = q.Land.str();
        // "Hans;Köln" gives NAME "Hans" and QTH "Koeln"; a text without a semicolon is all QTH.
        const auto p = land.find(';');
        const std::string name = p == std::string::npos ? std::string() : land.substr(0, p);
        const std::string qth = p == std::string::npos ? land : land.substr(p + 1);
        if (!name.empty()) z += Feld("NAME", name);
        if (!qth.empty()) z += Feld("QTH", qth);
    }
    // ADIF's yes is "Y", the log's "J"; other marks pass unchanged.
    auto qsl = [](char c) { return c == 'J' || c == 'j' ? std::string("Y") : std::string(1, c); };
    if (q.qsls != '\0' && q.qsls != ' ') z += Feld("QSL_SENT", qsl(q.qsls));
    if (q.QSLr != '\0' && q.QSLr != ' ') z += Feld("QSL_RCVD", qsl(q.QSLr));
    return z + "<EOR>";
}
