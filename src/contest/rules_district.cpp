// Contest rules of the German district and regional activity contests, in which the
// exchange carries the DOK and the multipliers are DOKs of the organising district or
// club: 'K' Herbst-Contest Köln-Aachen, 'Q' Schwaben-Contest, 'a' Nordrhein-Aktivität,
// 'd' SAAR-Contest, 'c' Westfalen Nord and 'y' Westfalen Süd Aktivitätstag, '2' WNQAC,
// '3' WNC, 'O' Aktivitätswochenende SH and 'e' Nord-Contest. Per kind one block (on top
// of the frame of InitContestRec) and one points rule, in that order.
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

using namespace regelhilfe;

namespace {

// One band with its modes, the Cabrillo mode and the band's Cabrillo name.
void einBand(TContestRec& r, const char* band, std::initializer_list<const char*> modes, const char* cabMode) {
    // CabrilloEinBand receives nothing but r, so the band has to be in place before it runs.
    // Baender must therefore stay ahead of the last line.
    Modi(r, modes);
    Baender(r, {band});
    r.CabrilloMode = cabMode;
    CabrilloEinBand(r);
}

// ---- 'K' Herbst-Contest Köln-Aachen -------------------------------------------------------------

void Block_K(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Herbst-Contest Köln-Aachen " + Jahrestext(kopf), "Velmar Köln-Aachen",
          "Velmar Köln-Aachen Version 2020-2.0", "2012");
    Termin(r, "21.11.2020", "22.11.2020", "08:30:00", "20:30:00");
    // Each band has two windows in a row, and the categories below point to them by index: class
    // A, 80 m SSB, names window 7 (14:00 to 15:00), class E, 80 m CW, window 8 (15:00 to 16:30).
    // Inserting or moving a window means changing the second number of the categories as well.
    r.BandBisZeit[1] = Zeitfenster("16.11.2019", "15:30:00", "17:00:00", {"2 m"});
    r.BandBisZeit[2] = Zeitfenster("16.11.2019", "17:00:00", "18:00:00", {"2 m"});
    r.BandBisZeit[3] = Zeitfenster("16.11.2019", "18:00:00", "19:30:00", {"70 cm"});
    r.BandBisZeit[4] = Zeitfenster("16.11.2019", "19:30:00", "20:30:00", {"70 cm"});
    r.BandBisZeit[5] = Zeitfenster("17.11.2019", "08:30:00", "10:00:00", {"10 m"});
    r.BandBisZeit[6] = Zeitfenster("17.11.2019", "10:00:00", "11:00:00", {"10 m"});
    r.BandBisZeit[7] = Zeitfenster("17.11.2019", "14:00:00", "15:00:00", {"80 m"});
    r.BandBisZeit[8] = Zeitfenster("17.11.2019", "15:00:00", "16:30:00", {"80 m"});
    Kategorien(r, {{"A: 80m  SSB", 7, "Klasse A"},
                   {"B: 10m  SSB", 5, "Klasse B"},
                   {"C:  2m (Fonie)SSB/FM", 1, "Klasse C"},
                   {"D: 70cm (Fonie)SSB/FM", 3, "Klasse D"},
                   {"E: 80m  CW", 8, "Klasse E"},
                   {"F: 10m  CW", 6, "Klasse F"},
                   {"G:  2m  CW", 2, "Klasse G"},
                   {"H: 70cm CW", 4, "Klasse H"}});

    Feld2(r, 13);
    r.sZweitRSTs = "";
    Feld3(r, 4);
    r.RST3caption = "DOK";
    r.sDrittRSTs = kopf.DOK.view();
    r.Callbegrenzung = 8;
    r.MultiSet = Menge({4});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    // Two conditions side by side decide which DOKs may count as multipliers: the special DOKs
    // named here and, through the letter in the next line, those of district G.
    DOKListe(r.DOKMultiErlaubtArray, {"Z12", "Z32", "Z37", "KA", "DVG", "VO", "YLG"});
    Distrikte(r.DistriktMultiErlaubtArray, "G");
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.CabrilloName = "HERBSTCONTEST KOELN-AACHEN";
    CabrilloEinzel(r, "HIGH");
    kopf.NutzeZus = 1;

    // 0 is treated as class A. Each branch goes through einBand, so the modes, the band and the
    // Cabrillo values of a class are changed in one place. The two classes that allow both SSB and
    // FM carry MIXED.
    switch (kopf.Teilnahmeart) {
    case 0: case 1: einBand(r, "80 m", {"SSB"}, "SSB"); break;
    case 2: einBand(r, "10 m", {"SSB"}, "SSB"); break;
    case 3: einBand(r, "2 m", {"SSB", "FM"}, "MIXED"); break;
    case 4: einBand(r, "70 cm", {"SSB", "FM"}, "MIXED"); break;
    case 5: einBand(r, "80 m", {"CW"}, "CW"); break;
    case 6: einBand(r, "10 m", {"CW"}, "CW"); break;
    case 7: einBand(r, "2 m", {"CW"}, "CW"); break;
    case 8: einBand(r, "70 cm", {"CW"}, "CW"); break;
    default: break;
    }
}

// 1 per QSO; of the QSOs with the own DOK only the first counts.
std::int32_t BerechnePunkte_K(const TPunkteKontext& k) {
    // This rule passes on the data sets of header and QSO instead of reading k.qso, because the
    // result depends on what is already logged. With own DOK G01 the first G01 contact brings 1
    // and the next 0, while repeated G05 contacts bring 1 each.
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return IstDOKSchonVorhanden(k.dbContestQSO) ? 0 : 1;
    return 1;
}

// ---- 'Q' Schwaben-Contest -----------------------------------------------------------------------

void Block_Q(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Schwaben-Contest 2021", "Velmar Schwaben", "Velmar Schwaben Version 2021-1.0", "2012");
    Termin(r, "02.01.2021", "02.01.2021", "07:00:00", "16:00:00");
    r.BandBisZeit[1] = Zeitfenster("02.01.2021", "07:00:00", "11:00:00", {"80 m", "40 m"});
    r.BandBisZeit[2] = Zeitfenster("02.01.2021", "12:00:00", "16:00:00", {"2 m", "70 cm"});
    Kategorien(r, {{"A: KW SSB", 0, "A: KW SSB"},
                   {"B: KW CW", 0, "B: KW CW"},
                   {"C: KW Mixed (SSB/CW)", 0, "C: KW Mixed (SSB/CW)"},
                   {"D: UKW", 0, "D: UKW"}});

    // Received and sent side are written separately because they can differ: code 4 is expected
    // from the partner, while the own side changes to 7 when the header has no DOK. That check has
    // to follow these defaults, or they would overwrite its result.
    r.ZweitRSTr = 4;
    r.DrittRSTr = 0;
    r.ZweitRSTs = 4;
    r.RST2caption = "DOK";
    r.sZweitRSTs = kopf.DOK.view();
    if (kopf.DOK.empty()) { // without an own DOK the station sends a serial number
        r.ZweitRSTs = 7;
        r.sZweitRSTs = "";
    }
    r.Callbegrenzung = 1;
    // There are no multipliers in this contest. The organiser's DOKs raise the points instead, so
    // the lists below go into the points arrays and not into the multiplier arrays that Block_K
    // fills.
    r.MultiSet.reset();
    r.MultiPro = 1;
    DOKListe(r.DOKPunkteArray, {"Z30", "DVT", "VO", "YLT", "SQ"});
    Distrikte(r.DistriktPunkteArray, "T");
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 8, 10});
    kopf.NutzeZus = 1;

    switch (kopf.Teilnahmeart) {
    case 0: case 1:
        Modi(r, {"SSB"});
        Baender(r, {"80 m", "40 m"});
        break;
    case 2:
        Modi(r, {"CW"});
        Baender(r, {"80 m", "40 m"});
        break;
    case 3:
        Modi(r, {"SSB", "CW"});
        Baender(r, {"80 m", "40 m"});
        break;
    case 4: // VHF: the second sent field carries the own locator
        Modi(r, {"CW", "SSB", "FM"});
        Baender(r, {"2 m", "70 cm"});
        r.RST3caption = "LOC";
        r.ZweitRSTr = 4;
        r.DrittRSTr = 6;
        r.ZweitRSTs = 4;
        r.sZweitRSTs = eig.EigLoc;
        break;
    default: break;
    }
}

// 5 for a points DOK or a DOK of a points district, 10 when such a QSO is with a club
// station, a call with "N" in second place, the DOK Z30 or a club call of the organiser.
std::int32_t BerechnePunkte_Q(const TPunkteKontext& k) {
    // Without a points DOK nothing below is reached, so a club station with some other DOK scores
    // 1. Z30 gets to the 10 because Block_Q also names it in the points list; taken out there, it
    // would end here with 1.
    if (!IstPunkteDOKOderDistrikt(k)) return 1;
    const std::string_view call = k.qso.CALL.view();
    // The length is tested before call[1] is read, since a view must not be indexed past its end.
    // A call beginning with "DN" has its "N" in second place and so gets 10. The club list is
    // looked up last and only when the earlier tests fail.
    if (IstClubStation(call) || (call.size() >= 2 && call[1] == 'N') || k.qso.DOK1.view() == "Z30" ||
        CallInListe(ClubCalls('Q', "Klubstation"), call))
        return 10;
    return 5;
}

// ---- 'a' Nordrhein-Aktivität --------------------------------------------------------------------

void Block_a(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Nordrhein-Aktivität 2021", "Velmar Nordrhein", "Velmar Nordrhein Version 2021-1.0", "2012");
    Termin(r, "09.01.2021", "09.01.2021", "09:00", "12:00");
    Kategorien(r, {{"Klasse A:80m  CW", 0, "Klasse A"},
                   {"Klasse B:80m  SSB", 0, "Klasse B"},
                   {"Klasse C:40m  CW", 0, "Klasse C"},
                   {"Klasse D:40m  SSB", 0, "Klasse D"},
                   {"Klasse E:2m   SSB/CW", 0, "Klasse E"},
                   {"Klasse F:70cm SSB/CW", 0, "Klasse F"},
                   {"Klasse G:23cm SSB/CW", 0, "Klasse G"}});

    DOKAustausch(r, kopf);
    r.Callbegrenzung = 2;
    r.MultiSet = Menge({4});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    DOKListe(r.DOKMultiErlaubtArray, {"BY", "DIG", "DVR", "XRAY", "XX", "YL", "YLR", "CM86", "RDP", "VO", "ARDFR"});
    Distrikte(r.DistriktMultiErlaubtArray, "R");
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
    r.CabrilloName = "Nordrhein-Contest";
    CabrilloEinzel(r, "HIGH");

    // 0 has no branch here, unlike in Block_K: until a category is chosen, the modes and bands
    // stay as the block found them. The case numbers follow the list above, so a category inserted
    // there shifts them.
    switch (kopf.Teilnahmeart) {
    case 1: einBand(r, "80 m", {"CW"}, "CW"); break;
    case 2: einBand(r, "80 m", {"SSB"}, "SSB"); break;
    case 3: einBand(r, "40 m", {"CW"}, "CW"); break;
    case 4: einBand(r, "40 m", {"SSB"}, "SSB"); break;
    case 5: einBand(r, "2 m", {"SSB", "CW"}, "MIXED"); break;
    case 6: einBand(r, "70 cm", {"SSB", "CW"}, "MIXED"); break;
    case 7: einBand(r, "23 cm", {"SSB", "CW"}, "MIXED"); break;
    default: break; // no category chosen
    }
}

// A flat score: the DOK matters for this contest only as a multiplier.
std::int32_t BerechnePunkte_a(const TPunkteKontext& /*k*/) { return 1; }

// ---- 'd' SAAR-Contest ---------------------------------------------------------------------------

void Block_d(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "SAAR-Contest " + Jahrestext(kopf), "VELMAR SAAR", "Velmar SAAR Version 2016-1.0", "2012");
    Termin(r, "16.07.2016", "17.07.2016", "06:00", "10:00");
    Kategorien(r, {{"Klasse A: 80m SSB", 0, "Klasse A"},
                   {"Klasse B: 80m CW", 0, "Klasse B"},
                   {"Klasse C: 40m SSB", 0, "Klasse C"},
                   {"Klasse D: 40m CW", 0, "Klasse D"},
                   {"Klasse E: 10m  Phonie und CW", 0, "Klasse E"},
                   {"Klasse F: 2m SSB und CW", 0, "Klasse F"},
                   {"Klasse G: 80m DIGITAL", 0, "Klasse G"}});

    DOKAustausch(r, kopf);
    r.Callbegrenzung = 1;
    r.MultiSet = Menge({4});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    DOKListe(r.DOKMultiErlaubtArray, {"Z19", "YLQ"});
    Distrikte(r.DistriktMultiErlaubtArray, "Q");
    // Points and multipliers have lists of their own. District Q and Z19 stand in both, YLQ only
    // among the multipliers.
    DOKListe(r.DOKPunkteArray, {"Z19"});
    Distrikte(r.DistriktPunkteArray, "Q");
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 10});

    // Modes and bands are set directly and not through einBand, so this block fills in no Cabrillo
    // mode or band.
    switch (kopf.Teilnahmeart) {
    case 1: Modi(r, {"SSB"}); Baender(r, {"80 m"}); break;
    case 2: Modi(r, {"CW"}); Baender(r, {"80 m"}); break;
    case 3: Modi(r, {"SSB"}); Baender(r, {"40 m"}); break;
    case 4: Modi(r, {"CW"}); Baender(r, {"40 m"}); break;
    case 5: Modi(r, {"SSB", "CW", "FM"}); Baender(r, {"10 m"}); break;
    case 6: Modi(r, {"SSB", "CW"}); Baender(r, {"2 m"}); break;
    case 7: Modi(r, {"DIGITAL"}); Baender(r, {"80 m"}); break;
    default: break; // no category chosen
    }
}

// The own DOK scores nothing; a points DOK or a DOK of a points district 2, or 3 from a
// special call of the organiser or a club station; any other QSO 1.
std::int32_t BerechnePunkte_d(const TPunkteKontext& k) {
    // The own DOK has to be tested first, because it can itself lie in district Q and would
    // otherwise score. With own DOK Q05, a Q05 contact brings 0, Q07 brings 2, Q07 from a club
    // station 3, and a DOK outside the points lists 1.
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 0;
    if (IstPunkteDOKOderDistrikt(k)) {
        const std::string_view call = k.qso.CALL.view();
        // The || binds tighter than the ?:, so one of the two conditions is enough for the 3, and
        // both together do not add up.
        return CallInListe(ClubCalls('d', "Sonderstation"), call) || IstClubStation(call) ? 3 : 2;
    }
    return 1;
}

// ---- 'c' and 'y' Westfalen Nord and Westfalen Süd Aktivitätstag -------------------------------

struct TWestfalen {
    // These fields hold what differs between the two contests; BlockWestfalen does the rest for
    // both. Block_c and Block_y fill them by position, and four of the five share one type, so a
    // swapped pair would still compile.
    const char* druckcaption;
    const char* imgtitel;
    const char* progname;
    // A view without ownership: the array behind it has to outlive the call, which the static
    // tables in Block_c and Block_y do.
    std::span<const char* const> doks;
    const char* distrikt;
};

void BlockWestfalen(TContestRec& r, TContestKopf& kopf, const TWestfalen& w) {
    Titel(r, w.druckcaption, w.imgtitel, w.progname, "2012");
    Termin(r, "", "", "19:00", "21:00");
    Kategorien(r, {{"alle", 0, ""}});
    Modi(r, {"SSB", "CW", "FM"});
    Baender(r, {"2 m", "70 cm"});
    DOKAustausch(r, kopf);
    r.Callbegrenzung = 5;
    r.MultiSet = Menge({4});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    DOKListe(r.DOKMultiErlaubtArray, w.doks);
    Distrikte(r.DistriktMultiErlaubtArray, w.distrikt);
    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    kopf.NutzeZus = 1;
}

void Block_c(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    static constexpr const char* kDOKs[] = {"WN", "Z14", "Z34", "Z41", "Z60", "Z80", "DVN", "YLN"};
    BlockWestfalen(r, kopf,
                   {"Westfalen Nord Aktivitätstag", "VELMAR WNA", "Velmar WNA Version 2020-1.0", kDOKs, "N"});
}

void Block_y(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    static constexpr const char* kDOKs[] = {"DWS", "Z03", "Z38", "Z92", "Z93", "DVO", "YLO"};
    BlockWestfalen(r, kopf,
                   {"Westfalen Süd Aktivitätstag", "VELMAR WSA", "Velmar WSA Version 2020-1.0", kDOKs, "O"});
}

// Points by mode: FM 2, SSB 4, CW 6, any other mode 1.
std::int32_t PunkteWestfalen(const TPunkteKontext& k) {
    // The text is compared exactly, so any other spelling, "DIGITAL" for example, ends at 1. The
    // DOK has no influence on the points.
    const std::string_view mode = k.qso.Mode.view();
    if (mode == "FM") return 2;
    if (mode == "SSB") return 4;
    if (mode == "CW") return 6;
    return 1;
}
// The catalogue wants one points rule per kind. Both pass straight on, so a change in
// PunkteWestfalen reaches the two contests together.
std::int32_t BerechnePunkte_c(const TPunkteKontext& k) { return PunkteWestfalen(k); }
std::int32_t BerechnePunkte_y(const TPunkteKontext& k) { return PunkteWestfalen(k); }

// ---- '2' WNQAC ----------------------------------------------------------------------------------

void Block_2(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "WNQAC", "VELMAR WNQAC", "Velmar WNQAC Version 2006-1.0", "2012");
    Termin(r, "", "", "19:00:00", "21:00:00");
    Kategorien(r, {{"alle", 0, ""}});
    Modi(r, {"SSB", "CW", "FM"});
    Baender(r, {"2 m"});
    DOKAustausch(r, kopf);
    Feld3(r, 5);
    r.RST3caption = "LOC";
    // Four places of the own locator are sent, "JO42" for "JO42AB". The field's code 5 returns in
    // MultiSet below beside the 4, and the two multiplier names are DOK and Loc.
    r.sDrittRSTs = Anfang(eig.EigLoc, 4);
    r.Callbegrenzung = 2;
    r.MultiSet = Menge({4, 5});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    r.cmulti2name = "Loc";
    DOKListe(r.DOKMultiErlaubtArray,
          {"1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N", "10N", "11N", "12N", "13N", "WN"});
    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    kopf.NutzeZus = 1;
}

// Later tests override earlier ones: 1; 2 for a club station; 3 for a DOK of two or
// three characters ending in "N"; 6 for the organiser's club call.
std::int32_t BerechnePunkte_2(const TPunkteKontext& k) {
    const std::string_view call = k.qso.CALL.view();
    const std::string_view dok = k.qso.DOK1.view();
    std::int32_t punkte = 1;
    if (IstClubStation(call)) punkte = 2;
    // The size test keeps back() away from an empty view, where it would be undefined. "5N", "13N"
    // and "WN" give 3, "N" and "105N" do not. A club station with "5N" ends at 3 and not at 2 + 3,
    // because the value is replaced, not added.
    if ((dok.size() == 2 || dok.size() == 3) && dok.back() == 'N') punkte = 3;
    if (CallInListe(ClubCalls('2', "Klubstation"), call)) punkte = 6;
    return punkte;
}

// ---- '3' WNC ------------------------------------------------------------------------------------

void Block_3(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "WNC", "VELMAR WNC", "Velmar WNC Version 2006-1.0", "2012");
    Termin(r, "", "", "", "");
    Kategorien(r, {{"SSB/CW", 0, ""}, {"SWL", 0, ""}});
    Modi(r, {"SSB", "CW"});
    Baender(r, {"80 m", "40 m", "10 m"});
    DOKAustausch(r, kopf);
    r.Callbegrenzung = 2;
    r.MultiSet = Menge({4});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    DOKListe(r.DOKMultiErlaubtArray, {"1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N", "10N", "11N", "12N", "13N",
                                   "WN", "Z14", "Z41", "Z60", "Z80"});
    Distrikte(r.DistriktMultiErlaubtArray, "N");
    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    kopf.NutzeZus = 1;
    // Only the second entry, SWL, turns the listener mode on; otherwise the flag stays as it was.
    // Modes and bands above are the same for both categories.
    if (kopf.Teilnahmeart == 2) r.SWLMode = true;
}

// 1; 5 for a club station; 10 for the organiser's club call (the same call as in WNQAC).
std::int32_t BerechnePunkte_3(const TPunkteKontext& k) {
    const std::string_view call = k.qso.CALL.view();
    // The highest value is tested first and returns at once, so the organiser's call gets 10 even
    // if it is a club station too. Rule '2' reaches the same precedence the other way round, by
    // letting its last test win.
    if (CallInListe(ClubCalls('2', "Klubstation"), call)) return 10;
    return IstClubStation(call) ? 5 : 1;
}

// ---- 'O' Aktivitätswochenende SH ----------------------------------------------------------------

void Block_O(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Aktivitätswochenende SH", "VELMAR SH", "Velmar SH Version 2020-1.0", "2012");
    Termin(r, "14.11.2020", "15.11.2020", "07:00:00", "19:00:00");
    Kategorien(r, {{"Sa A: KW CW", 0, "Sa_A"},
                   {"Sa B: KW SSB", 0, "Sa_B"},
                   {"Sa C: UKW (CW/SSB/FM)", 0, "Sa_C"},
                   {"Sa D: KW (Lizenzklasse E)", 0, "Sa_D"},
                   {"Sa E: UKW (Lizenzklasse E)", 0, "Sa_E"},
                   {"Sa F: SWL KW", 0, "Sa_F"},
                   {"Sa G: SWL UKW", 0, "Sa_G"},
                   {"So A: KW CW", 0, "So_A"},
                   {"So B: KW SSB", 0, "So_B"},
                   {"So C: UKW (CW/SSB/FM)", 0, "So_C"},
                   {"So D: KW (Lizenzklasse E)", 0, "So_D"},
                   {"So E: UKW (Lizenzklasse E)", 0, "So_E"},
                   {"So F: SWL KW", 0, "So_F"},
                   {"So G: SWL UKW", 0, "So_G"}});

    const std::uint8_t t = kopf.Teilnahmeart;
    // The Sunday categories repeat those of Saturday seven places later: 3, 5 and 7 return as 10,
    // 12 and 14. These six have to be the same as the cases that call locator() below; otherwise
    // the name would be shortened for a locator that is not sent, or not shortened for one that
    // is.
    const bool ukw = t == 3 || t == 5 || t == 7 || t == 10 || t == 12 || t == 14;

    // Name, DOK and (on VHF) locator share the sixteen places of the sent exchange.
    Feld2(r, 20);
    r.RST2caption = "Name";
    // With a DOK of three places the name gets 16 - 3 = 13 places, on VHF 16 - 3 - 7 = 6, so
    // "Christian" becomes "Christ". The size is cast to int first, as an unsigned subtraction
    // would wrap instead of going negative. A DOK of ten places on VHF gives -1; std::max turns
    // that into 0 before the cast to size_t would make it huge.
    const int platz = 16 - static_cast<int>(kopf.DOK.size()) - (ukw ? 7 : 0);
    r.sZweitRSTs = Anfang(Vorname(eig.Name), static_cast<std::size_t>(std::max(platz, 0)));
    Feld3(r, 4);
    r.RST3caption = "DOK";
    r.sDrittRSTs = kopf.DOK.view();

    r.Callbegrenzung = 2;
    r.MultiSet = Menge({2, 3, 4, 14});
    r.MultiPro = 1;
    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";
    DOKListe(r.DOKMultiErlaubtArray, {"Z10", "Z71", "Z79", "DVM", "ITU", "MF", "SH", "SHF", "YLM", "DSW", "IPA", "VO",
                                   "OSTSEE", "40YLM", "60M12", "MFS"});
    Distrikte(r.DistriktMultiErlaubtArray, "M");
    r.Drucken = Menge({1, 2, 4, 5, 6});
    kopf.NutzeZus = 1;

    // Called from the VHF branches alone; on short wave the block does not touch the fourth field.
    const auto locator = [&] {
        Feld4(r, 6);
        r.RST4caption = "LOC";
        r.sViertRSTs = eig.EigLoc;
    };
    // Each group joins a Saturday category with its Sunday twin, and 0 goes with short-wave CW.
    // Categories 4 and 11 have the same modes and bands as the listeners 6 and 13 and differ from
    // them just in SWLMode.
    switch (t) {
    case 0: case 1: case 8:
        Modi(r, {"CW"});
        Baender(r, {"40 m", "80 m"});
        break;
    case 2: case 9:
        Modi(r, {"SSB"});
        Baender(r, {"40 m", "80 m"});
        break;
    case 3: case 5: case 10: case 12:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"2 m", "70 cm"});
        locator();
        break;
    case 4: case 11:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"40 m", "80 m"});
        break;
    case 6: case 13:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"40 m", "80 m"});
        r.SWLMode = true;
        break;
    case 7: case 14:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"2 m", "70 cm"});
        locator();
        r.SWLMode = true;
        break;
    default: break;
    }
}

// On 2 m and 70 cm the distance, on the short-wave bands 1.
std::int32_t BerechnePunkte_O(const TPunkteKontext& k) {
    // The band of the single QSO decides, not the chosen category. A contact over 180 km brings
    // 180 on 2 m and 1 on 40 m, so km has to be filled before the rule runs.
    return k.qso.Bandcode == kBand2m || k.qso.Bandcode == kBand70cm ? k.qso.km : 1;
}

// ---- 'e' Nord-Contest ---------------------------------------------------------------------------

void Block_e(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Nord-Contest " + Jahrestext(kopf), "Velmar Nord", "Velmar Nord Version 2021-3.0", "2012");
    Termin(r, "17.04.2021", "17.04.2021", "12:00", "16:00");
    r.ZeitBandAuto = true;
    // Both windows take their date from r.DatumVon, so Termin has to run before them. A new date
    // is then changed in Termin alone; placed above it, these lines would pick up whatever
    // DatumVon held earlier.
    r.BandBisZeit[1] = Zeitfenster(r.DatumVon, "12:00:00", "14:30:00", {"2 m"});
    r.BandBisZeit[2] = Zeitfenster(r.DatumVon, "14:30:00", "16:00:00", {"70 cm"});
    Kategorien(r, {{"Sektion A - 144MHz", 0, "Sektion A"}, {"Sektion B - 432MHz", 0, "Sektion B"}});

    Feld2(r, 7);
    Feld3(r, 5);
    r.sDrittRSTs = Anfang(eig.EigLoc, 4);
    Feld4(r, 4);
    r.RST4caption = "DOK";
    r.sViertRSTs = kopf.DOK.view();
    r.Callbegrenzung = 1;
    r.MultiSet = Menge({4, 5});
    r.MultiPro = 0;
    r.cMultiName = "Loc";
    r.cmulti2name = "DOK";
    Distrikte(r.DistriktMultiErlaubtArray, "EHIMV");

    // District DOKs of the organising districts (slot 20 stays empty), then special DOKs.
    DOKListe(r.DOKPunkteArray,
          {"Z01",   "Z02",    "Z07",  "Z08",  "Z10",    "Z24",   "Z27",   "Z28",  "Z31",  "Z35",   "Z36",
           "Z43",   "Z47",    "Z50",  "Z53",  "Z65",    "Z70",   "Z71",   "Z72",  "",     "Z78",   "Z79",
           "Z84",   "Z87",    "Z89",  "AFM",  "AIS",    "CW",    "DCW",   "DI",   "DN",   "DOK",   "DSW",
           "DVE",   "DVH",    "DVI",  "DVM",  "DVV",    "DVZ",   "EUDXF", "FIH",  "FTG",  "FUBZ",  "FZH",
           "GDM",   "HFC",    "HHC",  "HMB",  "IBF",    "IPA",   "JR",    "JUH",  "MCM",  "MF",    "MFP",
           "MVP",   "ND",     "NOTH", "QCWA", "QRP",    "RDP",   "SH",    "SKCC", "SWL",  "U995",  "VFDB",
           "VFDBHQ", "VO",    "WFFDL", "WWFF", "YL",    "YLE",   "YLH",   "YLI",  "YLM",  "YLV",   "YLZ",
           "100JL", "GDXF",   "AGCW50", "40I47", "60H33", "30H63", "DOK21", "JSZ20", "SOP21", "VHV20"});
    // The two copies run in opposite directions: the multiplier DOKs come from the points list,
    // the points districts from the multiplier districts, so both sources have to be filled first.
    // In the list above the empty text holds place 20, which puts Z78 at 21 and AFM, the first
    // special DOK, at 26; dropping it would move all later entries up by one.
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    r.DistriktPunkteArray = r.DistriktMultiErlaubtArray;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 10, 13});

    // Without a chosen section modes and bands stay as they were. The time windows above name both
    // bands whichever section is taken.
    switch (kopf.Teilnahmeart) {
    case 1: Modi(r, {"CW", "SSB"}); Baender(r, {"2 m"}); break;
    case 2: Modi(r, {"CW", "SSB"}); Baender(r, {"70 cm"}); break;
    default: break;
    }
}

// The locator ring from the own locator, plus 10 for a special points DOK (the district
// DOKs of the points list count only as multipliers).
std::int32_t BerechnePunkte_e(const TPunkteKontext& k) { return LocRingVomEigenenLocator(k) + SonderDOKBonus(k); }

// 'c' and 'y' have a row each although they share their code, because the key alone selects the
// pair of functions. The 10 has to grow with the table. The other rules file uses the name
// kEintraege as well; the unnamed namespaces keep the two apart.
constexpr std::array<TKatalogEintrag, 10> kEintraege = {{
    {'K', &Block_K, &BerechnePunkte_K},
    {'Q', &Block_Q, &BerechnePunkte_Q},
    {'a', &Block_a, &BerechnePunkte_a},
    {'d', &Block_d, &BerechnePunkte_d},
    {'c', &Block_c, &BerechnePunkte_c},
    {'y', &Block_y, &BerechnePunkte_y},
    {'2', &Block_2, &BerechnePunkte_2},
    {'3', &Block_3, &BerechnePunkte_3},
    {'O', &Block_O, &BerechnePunkte_O},
    {'e', &Block_e, &BerechnePunkte_e},
}};

} // namespace

// The one function here with external linkage. It hands out a view of the constant table, so the
// caller has nothing to release.
std::span<const TKatalogEintrag> KatalogDistrikt() { return kEintraege; }
