// Contest rules of the QSO parties and other contests that are not scored on DOK lists:
// 'D' DTC-Contest, 'q' Handtastenparty, 'H' Holyland-Contest, 'E' Europatag der
// Schulstationen, '5' Funkertag-QSO-Party, 'P' Februar-QSO-Party, 'N' Nordic Activity
// Contest and 'Z' IPARC-Contest. Per kind one block (on top of the frame of
// InitContestRec) and one points rule, in that order.
#include "base/globals.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// ---- helpers of the blocks --------------------------------------------------------------

void titel(TContestRec& r, std::string druckcaption, const char* imgtitel, const char* progname) {
    r.Druckcaption = std::move(druckcaption);
    r.imgtitelcaption = imgtitel;
    r.Progname = progname;
    r.copyrightcaption = r.Progname + " " + kRechteHinweis2012;
    r.Hilfeindex = 500010401;
}

void termin(TContestRec& r, const char* von, const char* bis, const char* zeitvon, const char* zeitbis) {
    r.DatumVon = von;
    r.Datumbis = bis;
    r.zeitvon = zeitvon;
    r.zeitbis = zeitbis;
    r.ZeitBandAuto = false;
}

struct TKat {
    const char* s;
    const char* sdatei;
};
// The category rows from row 1, all without a time window; the other rows emptied.
void kategorien(TContestRec& r, std::initializer_list<TKat> rows) {
    r.Kategorien.leeren();
    std::size_t i = 1;
    for (const TKat& k : rows) r.Kategorien[i++] = TKategorie{k.s, 0, k.sdatei};
}

void modi(TContestRec& r, std::initializer_list<const char*> namen) {
    r.ModeArray.leeren();
    std::size_t i = 1;
    for (const char* m : namen) r.ModeArray[i++] = m;
}

// Bands by their names in the band table.
void baender(TContestRec& r, std::initializer_list<const char*> namen) {
    r.BandArray.leeren();
    std::size_t i = 1;
    for (const char* b : namen) r.BandArray[i++] = BandCode(b);
}

// The own name up to its first blank; the whole name when it holds no blank.
std::string vorname(const std::string& name) {
    const std::size_t p = name.find(' ');
    return p == std::string::npos ? name : name.substr(0, p);
}

// The hint for filling in the Cabrillo header of a multi-operator station.
std::string CabrilloHinweisMultiOp() {
    return TextUebersetzen("Operator eintragen") + "\r\n" + TextUebersetzen("CATEGORY-TRANSMITTER festlegen") +
           "(ONE,TWO,UNLIMITED)";
}

bool beginntMit(std::string_view s, std::string_view anfang) { return s.substr(0, anfang.size()) == anfang; }
bool enthaelt(std::string_view s, std::string_view teil) { return s.find(teil) != std::string_view::npos; }

// The third part of a received exchange "RST field2/field3/field4": the text after the
// first "/" of what follows the report, up to the next "/"; empty when there is none.
std::string_view drittesFeld(std::string_view rst) {
    if (rst.size() <= 3) return {};
    std::string_view rest = rst.substr(3);
    const std::size_t p = rest.find('/');
    if (p == std::string_view::npos) return {};
    rest.remove_prefix(p + 1);
    return rest.substr(0, rest.find('/'));
}

// The area of the Holyland contest: a letter, two digits and one of the 23 area codes.
bool IstHolylandArea(std::string_view s) {
    static constexpr std::array<std::string_view, 23> kGebiete = {
        "AK", "HF", "RA", "YZ", "AS", "HS", "RM", "ZF", "AZ", "HB", "RH", "BS",
        "JN", "SM", "BL", "JS", "TA", "HD", "KT", "TK", "HG", "PT", "YN",
    };
    if (s.size() != 5) return false;
    if (s[0] < 'A' || s[0] > 'Z' || s[1] < '0' || s[1] > '9' || s[2] < '0' || s[2] > '9') return false;
    for (std::string_view g : kGebiete)
        if (s.substr(3) == g) return true;
    return false;
}

// The points a partner sent: the decimal digits at the start of the text; reading stops
// at the first other character (a sign or "$" reads nothing). Bounded so that a long run
// of digits cannot overflow; the dispatch caps the result to the points field.
std::int32_t gesendetePunkte(std::string_view s) {
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        if (v > 1000000) break;
    }
    return static_cast<std::int32_t>(v);
}

// ---- 'D' DTC-Contest ------------------------------------------------------------------------

void Block_D(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    titel(r, "DTC-Contest " + Jahrestext(kopf), "VELMAR DTC", "Velmar DTC Version 2021-1.0");
    termin(r, "05.04.2021", "05.04.2021", "06:00:00", "09:00:00");
    kategorien(r, {{"Klasse 1: mehr als 25 W Output", "Klasse 1"},
                   {"Klasse 2: 5 - 25 W Output", "Klasse 2"},
                   {"Klasse 3: max. 5 W Output (QRP)", "Klasse 3"},
                   {"Klasse 4: SWLs", "Klasse 4"}});
    r.Callbegrenzung = 2;
    kopf.NutzeZus = 1;

    const std::uint8_t t = kopf.Teilnahmeart;
    if (t > 4) return; // no category of the contest
    modi(r, {"CW"});
    baender(r, {"80 m", "40 m"});
    r.ZweitRSTr = r.ZweitRSTs = 7;
    r.RST2caption = "Nr";
    r.DrittRSTr = r.DrittRSTs = 4;
    r.RST3caption = "DOK";
    if (t <= 3) {
        r.sZweitRSTs = "";
        r.sDrittRSTs = kopf.DOK.view();
    } else {
        r.SWLMode = true;
    }
    r.MultiSet = Menge({2, 3, 4, 10});
    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";
    r.cmulti3name = "Callmulti";
    const auto& clubs = ClubCalls('D', "CallMulti");
    for (std::size_t i = 0; i < clubs.size() && i < 2; ++i) r.CallMultiErlaubtArray[i + 1] = clubs[i];
}

std::int32_t BerechnePunkte_D(const TPunkteKontext& /*k*/) { return 2; }

// ---- 'q' Handtastenparty ----------------------------------------------------------------------

void Block_q(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    titel(r, "Handtastenparty " + Jahrestext(kopf), "VELMAR HTP", "Velmar HTP Version 2021-1.0");
    termin(r, "", "", "", "");
    kategorien(r, {{"HTP80 A: max. 5W Output", "HTP80 Klasse A"},
                   {"HTP80 B: max. 50W Output", "HTP80 Klasse B"},
                   {"HTP80 C: max. 150W Output", "HTP80 Klasse C"},
                   {"HTP80 D: SWL", "HTP80 Klasse D"},
                   {"HTP40 A: max. 5W Output", "HTP40 Klasse A"},
                   {"HTP40 B: max. 50W Output", "HTP40 Klasse B"},
                   {"HTP40 C: max. 150W Output", "HTP40 Klasse C"},
                   {"HTP40 D: SWL", "HTP40 Klasse D"}});

    const std::uint8_t t = kopf.Teilnahmeart;
    modi(r, {"CW"});
    if (t <= 4)
        baender(r, {"80 m"});
    else if (t <= 8)
        baender(r, {"40 m"});
    if (t == 4 || t == 8) r.SWLMode = true;

    r.ZweitRSTr = r.ZweitRSTs = 7;
    r.RST2caption = "Nr";
    r.sZweitRSTs = "";
    r.DrittRSTr = r.DrittRSTs = 99;
    r.RST3caption = "Klasse";
    r.ViertRSTr = r.ViertRSTs = 99;
    r.RST4caption = "Name + Alter";
    switch (t) {
    case 0: case 1: case 5: r.sDrittRSTs = "A"; break;
    case 2: case 6: r.sDrittRSTs = "B"; break;
    case 3: case 7: r.sDrittRSTs = "C"; break;
    case 4: case 8: r.sDrittRSTs = "D"; break;
    default: break;
    }
    std::string nameAlter = vorname(eig.Name);
    if (kopf.ODX > 0) nameAlter += "/" + ToStrings::Str(kopf.ODX, 0);
    r.sViertRSTs = nameAlter;

    r.Callbegrenzung = 2;
}

// Points by the own class and the class the partner sent (the third exchange field).
std::int32_t BerechnePunkte_q(const TPunkteKontext& k) {
    const std::string rst = TContestFkt::GetRSTr(k.qso);
    const std::string_view klasse = drittesFeld(rst);
    int spalte; // received A, B, C
    if (klasse == "A")
        spalte = 0;
    else if (klasse == "B")
        spalte = 1;
    else if (klasse == "C")
        spalte = 2;
    else
        return 0;
    static constexpr std::int32_t kKlasseA[] = {9, 7, 5}, kKlasseB[] = {7, 4, 3}, kKlasseC[] = {5, 3, 2};
    switch (k.dbContestKopf.getRecKopf().Teilnahmeart) {
    case 0: case 1: case 5: return kKlasseA[spalte];
    case 2: case 6: return kKlasseB[spalte];
    case 3: case 7: return kKlasseC[spalte];
    default: return 0; // listeners and values beyond the categories
    }
}

// ---- 'H' Holyland-Contest -------------------------------------------------------------------

void Block_H(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    titel(r, "Holyland-Contest " + Jahrestext(kopf), "Velmar Holyland", "Velmar Holyland Version 2021-1.0");
    r.CabrilloName = "HOLYLAND";
    termin(r, "", "", "21:00:01", "21:00:00");
    kategorien(r, {{"Single Op, Mix", "Klasse SOP Mix"},
                   {"Single Op, SSB", "Klasse SOP SSB"},
                   {"Single Op, CW", "Klasse SOP CW"},
                   {"Single Op, Digital (RTTY, PSK)", "Klasse SOP Digital"},
                   {"Single Op QRP (10W)", "Klasse SOP QRP"},
                   {"Multi Op, Single Tx, Mix", "Klasse MOP"},
                   {"SWL", "Klasse SWL"}});
    baender(r, {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"});

    r.ZweitRSTr = 8;
    r.RST2caption = "Area";
    r.ZweitRSTs = 7;
    r.Callbegrenzung = 1;
    r.MultiSet = Menge({8});
    r.cMultiName = "Area";
    r.cmulti2name.clear();
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloPower = "LOW";
    r.CabrilloOperator = "SINGLE-OP";

    // The Holyland contest is logged in English: the rest of the run, the interface texts
    // and the log outputs are English (the language returns to German only when the main
    // window closes). This is the one place that switches it.
    GlobDeutsch = 0;

    const std::uint8_t t = kopf.Teilnahmeart;
    if (t <= 5) r.sZweitRSTs = kopf.DOK.view();
    switch (t) {
    case 0: case 1:
        modi(r, {"SSB", "CW"});
        r.CabrilloMode = "MIXED";
        break;
    case 2:
        modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        break;
    case 3:
        modi(r, {"CW"});
        r.CabrilloMode = "CW";
        break;
    case 4:
        modi(r, {"DIGITAL"});
        r.CabrilloMode = "MIXED";
        break;
    case 5:
        modi(r, {"SSB", "CW", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.CabrilloPower = "QRP";
        break;
    case 6:
        modi(r, {"SSB", "CW", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 7:
        modi(r, {"SSB", "CW", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.SWLMode = true;
        r.ZweitRSTs = 8;
        break;
    default: break;
    }
}

// Only QSOs with Israel count: 2 on the low bands, 1 on the others, 0 with a received
// area that is no valid area.
std::int32_t BerechnePunkte_H(const TPunkteKontext& k) {
    if (k.qso.DXCC.view() != "4X") return 0;
    const char band = k.qso.Bandcode;
    const std::int32_t punkte = (band == 'a' || band == 'b' || band == 'c') ? 2 : 1;
    return IstHolylandArea(k.qso.DOK1.view()) ? punkte : 0;
}

// ---- 'E' Europatag der Schulstationen ---------------------------------------------------------

void Block_E(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    titel(r, "Europatag der Schulstationen", "Velmar EU-Tag", "Velmar EU-Tag Version 2020-1.0");
    termin(r, "05.05.2020", "05.05.2020", "08:00:00", "18:00:00");
    kategorien(r, {{"A HF", "HF"}, {"B VHF/UHF/SHF", "VHF-UHF-SHF"}});
    modi(r, {"SSB", "CW", "FM", "DIGITAL"});

    r.ZweitRSTr = r.ZweitRSTs = 6;
    r.RST2caption = "LOC";
    r.sZweitRSTs = eig.EigLoc;
    r.DrittRSTr = r.DrittRSTs = 20;
    r.RST3caption = "Name";
    const std::size_t blank = eig.Name.find(' ');
    const std::string teil = blank == std::string::npos ? std::string() : eig.Name.substr(0, blank);
    r.sDrittRSTs = teil.empty() ? eig.Name : teil;

    r.Callbegrenzung = 3;
    r.cMultiName = "WAE";
    r.cmulti2name = "Loc";
    r.MultiPro = 1;
    r.Drucken = Menge({1, 2, 4, 5, 6});
    r.DruckEmpfohlen = Menge({5, 6});
    r.SchalterAuswertungSichtbar = false;

    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        baender(r, {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"});
        r.MultiSet = Menge({2, 3, 9, 14});
        break;
    case 2:
        baender(r, {"2 m", "70 cm"});
        r.MultiSet = Menge({2, 3, 5, 9, 14});
        break;
    default: break;
    }
}

// The distance, for stations in Europe only.
std::int32_t BerechnePunkte_E(const TPunkteKontext& k) { return k.qso.Cont.view() == "EU" ? k.qso.km : 0; }

// ---- '5' Funkertag-QSO-Party --------------------------------------------------------------------

void Block_5(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    titel(r, "Funkertag-QSO-Party 2019", "Velmar Funkertag", "Velmar Funkertag QSO-Party 2020 Version 1.0");
    termin(r, "13.06.2020", "13.06.2020", "06:00:00", "16:00:00");
    kategorien(r, {{"Kategorie A: Sendeamateure Allband (3,5 MHz bis 440 MHz)", "Klasse A"},
                   {"Kategorie B: Sendeamateure UKW (144 u. 440 MHz)", "Klasse B"},
                   {"Kategorie C: Sendeamateure Digital (3,5 MHz bis 440 MHz)", "Klasse C"},
                   {"Kategorie D: SWL (3,5 MHz bis 440 MHz)", "Klasse D"},
                   {"Checklog", "Checklog"}});

    const std::uint8_t t = kopf.Teilnahmeart;
    if (t == 3)
        modi(r, {"DIGITAL"});
    else
        modi(r, {"SSB", "CW", "FM", "DIGITAL"});
    switch (t) {
    case 0: case 1: case 3: case 4: case 5:
        baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m", "6 m", "2 m", "70 cm"});
        break;
    case 2:
        baender(r, {"2 m", "70 cm"});
        break;
    default: break;
    }
    if (t == 4) r.SWLMode = true;

    r.ZweitRSTr = r.ZweitRSTs = 15;
    r.sZweitRSTs = kopf.PLZ.view().substr(0, 2);
    r.Callbegrenzung = 1;
    r.MultiSet = Menge({15});
    r.cMultiName = "PLZ";
    r.MultiPro = 1;
    r.nMultiMal = true;
    r.Drucken = Menge({3, 4, 5, 6});
}

std::int32_t BerechnePunkte_5(const TPunkteKontext& k) { return beginntMit(k.qso.CALL.view(), "DN") ? 5 : 3; }

// ---- 'P' Februar-QSO-Party ----------------------------------------------------------------------

void Block_P(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    titel(r, "Velmar Party Februar-QSO-Party 2021", "Velmar Party", "Velmar Party Februar-QSO-Party 2021 1.0");
    r.DatumVon = "07.02.2021";
    r.Datumbis = "07.02.2021";
    r.zeitvon = "07:00:00";
    r.zeitbis = "16:00:00";
    kategorien(r, {{"Kategorie A:  Sendeamateure Allband  ( 3,5 MHz bis 440 MHz )", "Klasse A"},
                   {"Kategorie B:  Sendeamateure UKW  ( 144 MHz bis 440 MHz )", "Klasse B"},
                   {"Kategorie C:  Sendeamateure nur Digital ( 3,5 MHz bis 440 MHz )", "Klasse C"},
                   {"Kategorie D:  SWL ( 3,5 MHz bis 440 MHz )", "Klasse D"}});

    const std::uint8_t t = kopf.Teilnahmeart;
    if (t == 3)
        modi(r, {"DIGITAL"});
    else
        modi(r, {"SSB", "CW", "FM", "DIGITAL"});
    switch (t) {
    case 0: case 1: case 3: case 4:
        baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m", "2 m", "70 cm"});
        break;
    case 2:
        baender(r, {"2 m", "70 cm"});
        break;
    default: break;
    }
    if (t == 4) r.SWLMode = true;

    // The own number of the header, two places with zeros; -1 sends "XX". A number of
    // three or more digits is sent whole (two places would show it as "**").
    r.ZweitRSTr = r.ZweitRSTs = 99;
    if (kopf.ODX == -1)
        r.sZweitRSTs = "XX";
    else if (kopf.ODX > -100 && kopf.ODX < 100)
        r.sZweitRSTs = ODXNull2(kopf);
    else
        r.sZweitRSTs = ODXText(kopf);
    r.Callbegrenzung = 1;
    r.MultiSet.reset();
    r.MultiPro = 1;
    r.nMultiMal = true;
    r.Drucken = Menge({3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
}

// The points the partner sent after the report; "XX" 20, "00" 100, and 100 for a DN call.
std::int32_t BerechnePunkte_P(const TPunkteKontext& k) {
    const std::string rst = TContestFkt::GetRSTr(k.qso);
    const std::string text = ToStrings::trim(rst.size() > 3 ? std::string_view(rst).substr(3) : std::string_view());
    std::int32_t punkte = gesendetePunkte(text);
    if (text == "XX" || text == "xx") punkte = 20;
    if (text == "00") punkte = 100;
    if (beginntMit(k.qso.CALL.view(), "DN")) punkte = 100;
    return punkte;
}

// ---- 'N' Nordic Activity Contest ----------------------------------------------------------------

void Block_N(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    titel(r, "Nordic Activity Contest", "VELMAR NAC", "Velmar NAC Version 2009-2.0");
    const std::string heute = HeuteISO(); // no fixed edition: the day the record is built
    termin(r, heute.c_str(), heute.c_str(), "17:00:00", "21:00:00");
    kategorien(r, {{"2 m / Mixed", "2m"}, {"2 m / FM", "2m"}, {"70 cm / Mixed", "70cm"}});
    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        modi(r, {"SSB", "CW", "FM"});
        baender(r, {"2 m"});
        break;
    case 2:
        modi(r, {"FM"});
        baender(r, {"2 m"});
        break;
    case 3:
        modi(r, {"SSB", "CW", "FM"});
        baender(r, {"70 cm"});
        break;
    default: break;
    }

    r.ZweitRSTr = r.ZweitRSTs = 6;
    r.RST2caption = "LOC";
    r.sZweitRSTs = eig.EigLoc;
    r.Callbegrenzung = 2;
    r.cMultiName = "Loc";
    r.MultiPro = 0;
    r.MultiSet = Menge({5});
    r.nMultiMal = true;
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 13});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;
}

// Portable and mobile stations score more, maritime mobile the most.
std::int32_t BerechnePunkte_N(const TPunkteKontext& k) {
    const std::string_view call = k.qso.CALL.view();
    std::int32_t punkte = 1;
    if (enthaelt(call, "/P") || enthaelt(call, "/M")) punkte = 2;
    if (enthaelt(call, "/MM")) punkte = 3;
    return punkte;
}

// ---- 'Z' IPARC-Contest --------------------------------------------------------------------------

void Block_Z(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    titel(r, "IPARC-Contest", "VELMAR IPARC", "Velmar IPARC Version 2020-1.0");
    r.CabrilloName = "IPARC-Contest";
    termin(r, "", "", "05:00:00", "12:00:00");
    kategorien(r, {{"A-CW: Multi /Multi  Multi/Single, sowie Klub- und Sonderstationen ", "Klasse A-CW"},
                   {"A-SSB: Multi /Multi  Multi/Single, sowie Klub- und Sonderstationen ", "Klasse A-SSB"},
                   {"B-CW: Single Op./ Single TRX", "Klasse B-CW"},
                   {"B-SSB: Single Op./ Single TRX", "Klasse B-SSB"},
                   {"C-CW: SWL", "Klasse C-CW"},
                   {"C-SSB: SWL", "Klasse C-SSB"}});
    baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    r.ZweitRSTr = r.ZweitRSTs = 7;
    r.DrittRSTr = r.DrittRSTs = 99;
    r.ViertRSTr = 12;
    r.RST4caption = "US-State";
    if (Ja(kopf.eigenbau)) r.sDrittRSTs = "IPA";

    r.Callbegrenzung = 1;
    r.cMultiName = "DXCC";
    r.cmulti2name = "US-State";
    r.MultiPro = 0;
    r.MultiSet = Menge({2, 3, 12});
    r.MultiMalPunkteProBand = true;
    r.KennwortInRSTrMulti = "IPA";
    r.KennwortInRSTrPunkte = "IPA";
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.SchalterAuswertungSichtbar = false;
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloBand = "ALL";
    kopf.NutzeZus = 1;

    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 2:
        modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 3:
        modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloOperator = "SINGLE-OP";
        break;
    case 4:
        modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloOperator = "SINGLE-OP";
        break;
    case 5:
        modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloOperator = "SINGLE-OP";
        r.SWLMode = true;
        break;
    case 6:
        modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloOperator = "SINGLE-OP";
        r.SWLMode = true;
        break;
    default: break;
    }
}

// 5 for a QSO whose received exchange holds the points keyword (an IPARC member), else 1.
// An empty keyword marks nobody.
std::int32_t BerechnePunkte_Z(const TPunkteKontext& k) {
    const std::string& kennwort = k.contestrec.KennwortInRSTrPunkte;
    if (kennwort.empty()) return 1;
    return enthaelt(TContestFkt::GetRSTr(k.qso), kennwort) ? 5 : 1;
}

constexpr std::array<TKatalogEintrag, 8> kEintraege = {{
    {'D', &Block_D, &BerechnePunkte_D},
    {'q', &Block_q, &BerechnePunkte_q},
    {'H', &Block_H, &BerechnePunkte_H},
    {'E', &Block_E, &BerechnePunkte_E},
    {'5', &Block_5, &BerechnePunkte_5},
    {'P', &Block_P, &BerechnePunkte_P},
    {'N', &Block_N, &BerechnePunkte_N},
    {'Z', &Block_Z, &BerechnePunkte_Z},
}};

} // namespace

std::span<const TKatalogEintrag> KatalogQSOParty() { return kEintraege; }
