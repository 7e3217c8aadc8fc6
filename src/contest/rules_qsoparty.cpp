// Contest rules of the QSO parties and other contests that are not scored on DOK lists:
// 'D' DTC-Contest, 'q' Handtastenparty, 'H' Holyland-Contest, 'E' Europatag der
// Schulstationen, '5' Funkertag-QSO-Party, 'P' Februar-QSO-Party, 'N' Nordic Activity
// Contest and 'Z' IPARC-Contest. Per kind one block (on top of the frame of
// InitContestRec) and one points rule, in that order.
#include "base/globals.h"
#include "base/strings.h"
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"
#include "contest/contlogalle.h"
#include "contest/rulehelpers.h"

#include <array>
#include <string>
#include <string_view>

using namespace regelhilfe;

namespace {

// The match is case-sensitive and may sit anywhere in the text. An empty search text is found in
// every string, so a caller whose search text can be empty has to test for that first, as
// BerechnePunkte_Z does.
bool enthaelt(std::string_view s, std::string_view teil) { return s.find(teil) != std::string_view::npos; }

// The points a partner sent: the decimal digits at the start of the text; reading stops
// at the first other character (a sign or "$" reads nothing). Bounded so that a long run
// of digits cannot overflow; the dispatch caps the result to the points field.
std::int32_t gesendetePunkte(std::string_view s) {
    std::int64_t v = 0;
    for (char c : s) {
        if (!IstZiffer(c)) break;
        // Each further digit shifts the value one decimal place: "12A" gives 1, then 12, and stops
        // at the letter. Leading zeros add nothing, so "07" gives 7 and "00" gives 0; an empty
        // text also gives 0.
        v = v * 10 + (c - '0');
        // The test runs after the digit is added. The value is therefore at most 1000000 before
        // the last step and at most 10000009 after it, which fits the 32-bit result.
        if (v > 1000000) break;
    }
    return static_cast<std::int32_t>(v);
}

// ---- 'D' DTC-Contest ------------------------------------------------------------------------

void Block_D(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "DTC-Contest " + Jahrestext(kopf), "VELMAR DTC", "Velmar DTC Version 2021-1.0", "2012");
    Termin(r, "05.04.2021", "05.04.2021", "06:00:00", "09:00:00", false);
    Kategorien(r, {{"Klasse 1: mehr als 25 W Output", 0, "Klasse 1"},
                   {"Klasse 2: 5 - 25 W Output", 0, "Klasse 2"},
                   {"Klasse 3: max. 5 W Output (QRP)", 0, "Klasse 3"},
                   {"Klasse 4: SWLs", 0, "Klasse 4"}});
    r.Callbegrenzung = 2;
    kopf.NutzeZus = 1;

    const std::uint8_t t = kopf.Teilnahmeart;
    // The type is unsigned, so only values above 4 leave here. Title, dates, categories,
    // Callbegrenzung and NutzeZus are already set by then; modes, bands, exchange fields and
    // multipliers stay as the frame left them. A value of 0 passes and is handled like a sending
    // category.
    if (t > 4) return; // no category of the contest
    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m"});
    Feld2(r, 7);
    r.RST2caption = "Nr";
    Feld3(r, 4);
    r.RST3caption = "DOK";
    // Only the sending categories get an own exchange text. Category 4 is the listener class and
    // switches the record to SWL mode instead.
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
    CallListe(r.CallMultiErlaubtArray, ClubCalls('D', "CallMulti"), 2);
}

// Flat score: band, partner and category play no part. The unused parameter stays because the
// catalogue table below needs the same signature for each points rule.
std::int32_t BerechnePunkte_D(const TPunkteKontext& /*k*/) { return 2; }

// ---- 'q' Handtastenparty ----------------------------------------------------------------------

void Block_q(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Handtastenparty " + Jahrestext(kopf), "VELMAR HTP", "Velmar HTP Version 2021-1.0", "2012");
    Termin(r, "", "", "", "", false);
    Kategorien(r, {{"HTP80 A: max. 5W Output", 0, "HTP80 Klasse A"},
                   {"HTP80 B: max. 50W Output", 0, "HTP80 Klasse B"},
                   {"HTP80 C: max. 150W Output", 0, "HTP80 Klasse C"},
                   {"HTP80 D: SWL", 0, "HTP80 Klasse D"},
                   {"HTP40 A: max. 5W Output", 0, "HTP40 Klasse A"},
                   {"HTP40 B: max. 50W Output", 0, "HTP40 Klasse B"},
                   {"HTP40 C: max. 150W Output", 0, "HTP40 Klasse C"},
                   {"HTP40 D: SWL", 0, "HTP40 Klasse D"}});

    // The number is the one-based position in the list above: 1 to 4 are the 80 m classes A to D,
    // 5 to 8 the same classes on 40 m. Inserting or reordering a category shifts the band choice,
    // the listener test and the class letter here, and also the switch in BerechnePunkte_q.
    const std::uint8_t t = kopf.Teilnahmeart;
    Modi(r, {"CW"});
    // A value of 0 falls in with the 80 m classes; a value above 8 sets no band at all.
    if (t <= 4)
        Baender(r, {"80 m"});
    else if (t <= 8)
        Baender(r, {"40 m"});
    if (t == 4 || t == 8) r.SWLMode = true;

    Feld2(r, 7);
    r.RST2caption = "Nr";
    r.sZweitRSTs = "";
    Feld3(r, 99);
    r.RST3caption = "Klasse";
    Feld4(r, 99);
    r.RST4caption = "Name + Alter";
    // The own class letter is the third field sent, and it is what BerechnePunkte_q reads from the
    // partner's exchange on the other side. Categories four apart share a letter: 2 and 6 both
    // send "B".
    switch (t) {
    case 0: case 1: case 5: r.sDrittRSTs = "A"; break;
    case 2: case 6: r.sDrittRSTs = "B"; break;
    case 3: case 7: r.sDrittRSTs = "C"; break;
    case 4: case 8: r.sDrittRSTs = "D"; break;
    default: break;
    }
    std::string nameAlter = Vorname(eig.Name);
    // In this contest ODX of the header carries the operator's age. With first name Anna and ODX
    // 45 the field becomes "Anna/45"; with 0 or a negative value the name is sent alone.
    if (kopf.ODX > 0) nameAlter += "/" + ToStrings::Str(kopf.ODX, 0);
    r.sViertRSTs = nameAlter;

    r.Callbegrenzung = 2;
}

// Points by the own class and the class the partner sent (the third exchange field).
std::int32_t BerechnePunkte_q(const TPunkteKontext& k) {
    // Trimming lets a class letter padded with spaces still match. The comparison accepts capital
    // A, B and C only; anything else, such as "D" from a listener or an empty field, scores 0
    // before the own class is looked at.
    const std::string klasse = ToStrings::trim(ZerlegeRST(TContestFkt::GetRSTr(k.qso)).s3);
    int spalte; // received A, B, C
    if (klasse == "A")
        spalte = 0;
    else if (klasse == "B")
        spalte = 1;
    else if (klasse == "C")
        spalte = 2;
    else
        return 0;
    // The array is chosen by the own class, the position in it by the received one. Lower power on
    // either side is worth more: own class B working A scores 7 and working C scores 3, while own
    // class C working A scores 5.
    static constexpr std::int32_t kKlasseA[] = {9, 7, 5}, kKlasseB[] = {7, 4, 3}, kKlasseC[] = {5, 3, 2};
    // These case groups have to stay in step with the class letters in Block_q, otherwise a
    // station would send one class and be scored as another.
    switch (Teilnahmeart(k)) {
    case 0: case 1: case 5: return kKlasseA[spalte];
    case 2: case 6: return kKlasseB[spalte];
    case 3: case 7: return kKlasseC[spalte];
    default: return 0; // listeners and values beyond the categories
    }
}

// ---- 'H' Holyland-Contest -------------------------------------------------------------------

void Block_H(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Holyland-Contest " + Jahrestext(kopf), "Velmar Holyland", "Velmar Holyland Version 2021-1.0", "2012");
    r.CabrilloName = "HOLYLAND";
    Termin(r, "", "", "21:00:01", "21:00:00", false);
    Kategorien(r, {{"Single Op, Mix", 0, "Klasse SOP Mix"},
                   {"Single Op, SSB", 0, "Klasse SOP SSB"},
                   {"Single Op, CW", 0, "Klasse SOP CW"},
                   {"Single Op, Digital (RTTY, PSK)", 0, "Klasse SOP Digital"},
                   {"Single Op QRP (10W)", 0, "Klasse SOP QRP"},
                   {"Multi Op, Single Tx, Mix", 0, "Klasse MOP"},
                   {"SWL", 0, "Klasse SWL"}});
    Baender(r, {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"});

    // The received and the sent second field are set one by one because their kinds differ: 8 for
    // the area received, 7 for what is sent.
    r.ZweitRSTr = 8;
    r.RST2caption = "Area";
    r.ZweitRSTs = 7;
    r.Callbegrenzung = 1;
    r.MultiSet = Menge({8});
    r.cMultiName = "Area";
    r.cmulti2name.clear();
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
    // This general Cabrillo setup has to stay ahead of the switch below, whose cases then
    // overwrite single fields, for example the power for QRP or the operator entry for the
    // multi-operator category.
    CabrilloEinzel(r, "LOW");

    // The Holyland contest is logged in English: the rest of the run, the interface texts
    // and the log outputs are English (the language returns to German only when the main
    // window closes). This is the one place that switches it.
    GlobDeutsch = 0;

    const std::uint8_t t = kopf.Teilnahmeart;
    if (t <= 5) r.sZweitRSTs = kopf.DOK.view();
    switch (t) {
    case 0: case 1:
        Modi(r, {"SSB", "CW"});
        r.CabrilloMode = "MIXED";
        break;
    case 2:
        Modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        break;
    case 3:
        Modi(r, {"CW"});
        r.CabrilloMode = "CW";
        break;
    case 4:
        Modi(r, {"DIGITAL"});
        r.CabrilloMode = "MIXED";
        break;
    case 5:
        Modi(r, {"SSB", "CW", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.CabrilloPower = "QRP";
        break;
    case 6:
        Modi(r, {"SSB", "CW", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 7:
        Modi(r, {"SSB", "CW", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.SWLMode = true;
        // Replaces the 7 set above, so that for a listener the sent field has the same kind as the
        // received one.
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
    // The band only chooses between 2 and 1; the area check in the return can still cancel both. A
    // 4X station on band code 'b' scores 2 with a valid area and 0 without one, and on a code
    // other than 'a', 'b' or 'c' it scores 1 or 0.
    const std::int32_t punkte = (band == 'a' || band == 'b' || band == 'c') ? 2 : 1;
    return TContLogAlle::dokokholyland(k.qso.DOK1.view()) ? punkte : 0;
}

// ---- 'E' Europatag der Schulstationen ---------------------------------------------------------

void Block_E(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Europatag der Schulstationen", "Velmar EU-Tag", "Velmar EU-Tag Version 2020-1.0", "2012");
    Termin(r, "05.05.2020", "05.05.2020", "08:00:00", "18:00:00", false);
    Kategorien(r, {{"A HF", 0, "HF"}, {"B VHF/UHF/SHF", 0, "VHF-UHF-SHF"}});
    Modi(r, {"SSB", "CW", "FM", "DIGITAL"});

    Feld2(r, 6);
    r.RST2caption = "LOC";
    r.sZweitRSTs = eig.EigLoc;
    Feld3(r, 20);
    r.RST3caption = "Name";
    const std::string vorname = Vorname(eig.Name);
    // If no first name can be taken from the own name, the full name is sent, so the field is
    // empty only when the station has no name entered.
    r.sDrittRSTs = vorname.empty() ? eig.Name : vorname;

    r.Callbegrenzung = 3;
    r.cMultiName = "WAE";
    r.cmulti2name = "Loc";
    r.MultiPro = 1;
    r.Drucken = Menge({1, 2, 4, 5, 6});
    r.DruckEmpfohlen = Menge({5, 6});
    r.SchalterAuswertungSichtbar = false;

    // The category decides bands and multiplier kinds together. The VHF category adds kind 5,
    // which the Nordic Activity Contest below uses alone under the name "Loc". A value above 2
    // sets neither.
    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        Baender(r, {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"});
        r.MultiSet = Menge({2, 3, 9, 14});
        break;
    case 2:
        Baender(r, {"2 m", "70 cm"});
        r.MultiSet = Menge({2, 3, 5, 9, 14});
        break;
    default: break;
    }
}

// The distance, for stations in Europe only.
std::int32_t BerechnePunkte_E(const TPunkteKontext& k) { return k.qso.Cont.view() == "EU" ? k.qso.km : 0; }

// ---- '5' Funkertag-QSO-Party --------------------------------------------------------------------

void Block_5(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Funkertag-QSO-Party 2019", "Velmar Funkertag", "Velmar Funkertag QSO-Party 2020 Version 1.0", "2012");
    Termin(r, "13.06.2020", "13.06.2020", "06:00:00", "16:00:00", false);
    Kategorien(r, {{"Kategorie A: Sendeamateure Allband (3,5 MHz bis 440 MHz)", 0, "Klasse A"},
                   {"Kategorie B: Sendeamateure UKW (144 u. 440 MHz)", 0, "Klasse B"},
                   {"Kategorie C: Sendeamateure Digital (3,5 MHz bis 440 MHz)", 0, "Klasse C"},
                   {"Kategorie D: SWL (3,5 MHz bis 440 MHz)", 0, "Klasse D"},
                   {"Checklog", 0, "Checklog"}});

    // Category 3 is the digital one and the only one with a single mode. Category 2 is limited to
    // 2 m and 70 cm; the others, including the checklog (5), get the full band list. Category 4 is
    // the listener class.
    const std::uint8_t t = kopf.Teilnahmeart;
    if (t == 3)
        Modi(r, {"DIGITAL"});
    else
        Modi(r, {"SSB", "CW", "FM", "DIGITAL"});
    switch (t) {
    case 0: case 1: case 3: case 4: case 5:
        Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m", "6 m", "2 m", "70 cm"});
        break;
    case 2:
        Baender(r, {"2 m", "70 cm"});
        break;
    default: break;
    }
    if (t == 4) r.SWLMode = true;

    Feld2(r, 15);
    // Only the first two characters of the postal code are sent. They are handled as text, so a
    // leading zero survives: "01234" sends "01".
    r.sZweitRSTs = Anfang(kopf.PLZ.view(), 2);
    r.Callbegrenzung = 1;
    // The same kind number as the second exchange field above, which makes the received postal
    // code area the multiplier. The two values have to change together.
    r.MultiSet = Menge({15});
    r.cMultiName = "PLZ";
    r.MultiPro = 1;
    r.nMultiMal = true;
    r.Drucken = Menge({3, 4, 5, 6});
}

// Only the start of the call is compared, in capitals. A call with DN further in, for example
// after a country prefix and a slash, scores the normal 3.
std::int32_t BerechnePunkte_5(const TPunkteKontext& k) { return k.qso.CALL.view().starts_with("DN") ? 5 : 3; }

// ---- 'P' Februar-QSO-Party ----------------------------------------------------------------------

void Block_P(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Velmar Party Februar-QSO-Party 2021", "Velmar Party", "Velmar Party Februar-QSO-Party 2021 1.0", "2012");
    Termin(r, "07.02.2021", "07.02.2021", "07:00:00", "16:00:00");
    Kategorien(r, {{"Kategorie A:  Sendeamateure Allband  ( 3,5 MHz bis 440 MHz )", 0, "Klasse A"},
                   {"Kategorie B:  Sendeamateure UKW  ( 144 MHz bis 440 MHz )", 0, "Klasse B"},
                   {"Kategorie C:  Sendeamateure nur Digital ( 3,5 MHz bis 440 MHz )", 0, "Klasse C"},
                   {"Kategorie D:  SWL ( 3,5 MHz bis 440 MHz )", 0, "Klasse D"}});

    // The categories are numbered as in Block_5 but end at 4, as there is no checklog entry, and
    // the full band list has no 6 m.
    const std::uint8_t t = kopf.Teilnahmeart;
    if (t == 3)
        Modi(r, {"DIGITAL"});
    else
        Modi(r, {"SSB", "CW", "FM", "DIGITAL"});
    switch (t) {
    case 0: case 1: case 3: case 4:
        Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m", "2 m", "70 cm"});
        break;
    case 2:
        Baender(r, {"2 m", "70 cm"});
        break;
    default: break;
    }
    if (t == 4) r.SWLMode = true;

    // The own number of the header, two places with zeros; -1 sends "XX". A number of
    // three or more digits is sent whole (two places would show it as "**").
    Feld2(r, 99);
    // The test for -1 has to come first, since -1 also lies inside the two-digit range of the next
    // branch. With the header number 7 the text sent is "07", with 0 it is "00", and with 123 it
    // is "123". On the receiving side BerechnePunkte_P gives "XX" and "00" their own values.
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
    // The first three characters are dropped as the report: "599 25" leaves " 25", trimmed to
    // "25". The length test is needed because substr throws when its start lies beyond the end of
    // the text; a shorter exchange gives an empty text and 0 points. The view points into rst, so
    // rst has to be kept as a local.
    const std::string text = ToStrings::trim(rst.size() > 3 ? std::string_view(rst).substr(3) : std::string_view());
    // From here each later line overrides the earlier ones, so the order is part of the rule. "XX"
    // reads as 0 and is raised to 20, "00" reads as 0 and is raised to 100, while a single "0"
    // stays 0. The DN test comes last, so such a call scores 100 whatever it sent.
    std::int32_t punkte = gesendetePunkte(text);
    if (text == "XX" || text == "xx") punkte = 20;
    if (text == "00") punkte = 100;
    if (k.qso.CALL.view().starts_with("DN")) punkte = 100;
    return punkte;
}

// ---- 'N' Nordic Activity Contest ----------------------------------------------------------------

void Block_N(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Nordic Activity Contest", "VELMAR NAC", "Velmar NAC Version 2009-2.0", "2012");
    const std::string heute = HeuteISO(); // no fixed edition: the day the record is built
    Termin(r, heute, heute, "17:00:00", "21:00:00", false);
    Kategorien(r, {{"2 m / Mixed", 0, "2m"}, {"2 m / FM", 0, "2m"}, {"70 cm / Mixed", 0, "70cm"}});
    // Categories 1 and 2 share the 2 m band and differ only in the modes; 3 has the modes of 1 on
    // 70 cm. A value of 0 is handled like 1, and a value above 3 leaves modes and bands untouched.
    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"2 m"});
        break;
    case 2:
        Modi(r, {"FM"});
        Baender(r, {"2 m"});
        break;
    case 3:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"70 cm"});
        break;
    default: break;
    }

    Feld2(r, 6);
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
    // Has to follow the "/M" test: a call with "/MM" also contains "/M", so it gets 2 first and is
    // then raised to 3. In the reverse order it would end at 2.
    if (enthaelt(call, "/MM")) punkte = 3;
    return punkte;
}

// ---- 'Z' IPARC-Contest --------------------------------------------------------------------------

void Block_Z(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "IPARC-Contest", "VELMAR IPARC", "Velmar IPARC Version 2020-1.0", "2012");
    r.CabrilloName = "IPARC-Contest";
    Termin(r, "", "", "05:00:00", "12:00:00", false);
    Kategorien(r, {{"A-CW: Multi /Multi  Multi/Single, sowie Klub- und Sonderstationen ", 0, "Klasse A-CW"},
                   {"A-SSB: Multi /Multi  Multi/Single, sowie Klub- und Sonderstationen ", 0, "Klasse A-SSB"},
                   {"B-CW: Single Op./ Single TRX", 0, "Klasse B-CW"},
                   {"B-SSB: Single Op./ Single TRX", 0, "Klasse B-SSB"},
                   {"C-CW: SWL", 0, "Klasse C-CW"},
                   {"C-SSB: SWL", 0, "Klasse C-SSB"}});
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    Feld2(r, 7);
    Feld3(r, 99);
    // Only the received side of the fourth field is set here. Its kind 12 appears again in
    // MultiSet below, where the US state counts as a multiplier.
    r.ViertRSTr = 12;
    r.RST4caption = "US-State";
    // The eigenbau switch of the header serves here as the mark of a member: when it is on, the
    // own station sends the same "IPA" that is looked for in received exchanges.
    if (Ja(kopf.eigenbau)) r.sDrittRSTs = "IPA";

    r.Callbegrenzung = 1;
    r.cMultiName = "DXCC";
    r.cmulti2name = "US-State";
    r.MultiPro = 0;
    r.MultiSet = Menge({2, 3, 12});
    r.MultiMalPunkteProBand = true;
    r.KennwortInRSTrMulti = "IPA";
    // BerechnePunkte_Z reads this text back from the contest record, so a change here changes
    // which QSOs score 5.
    r.KennwortInRSTrPunkte = "IPA";
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.SchalterAuswertungSichtbar = false;
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloBand = "ALL";
    kopf.NutzeZus = 1;

    // Odd categories are CW and even ones SSB, in pairs: 1 and 2 multi-operator, 3 and 4 single
    // operator, 5 and 6 listeners. Mode list and Cabrillo mode are set together in each case so
    // that the log header agrees with the modes offered.
    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        Modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 2:
        Modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 3:
        Modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloOperator = "SINGLE-OP";
        break;
    case 4:
        Modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloOperator = "SINGLE-OP";
        break;
    case 5:
        Modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloOperator = "SINGLE-OP";
        r.SWLMode = true;
        break;
    case 6:
        Modi(r, {"SSB"});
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
    // Without this test an empty keyword would be found in every exchange, and each QSO would
    // score 5. With "IPA" set, "599 012 IPA" scores 5 and "599 012" scores 1.
    if (kennwort.empty()) return 1;
    return enthaelt(TContestFkt::GetRSTr(k.qso), kennwort) ? 5 : 1;
}

// Each entry ties a contest kind to its block and its points rule, so a pair must not be mixed up
// between rows. The count is part of the type: a ninth row does not compile until it is raised,
// and a count above the number of rows would leave entries with null functions.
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

// The blocks and rules above are local to this source and are reached through this table only. The
// span refers to static data, so it stays valid for the whole run and the caller owns nothing.
std::span<const TKatalogEintrag> KatalogQSOParty() { return kEintraege; }
