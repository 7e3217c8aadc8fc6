// Contest rules of regional DOK contests, second group: six further activity contests of
// German regions scored on DOKs, district letters and club stations.
//   T  Thüringen-Contest
//   L  Kurzcontest Ruhrgebiet
//   U  Bayern-Ost-Contest
//   I  Kurzwellenaktivitätstag des Distriktes Nordsee
//   l  Aktivitätstag des Distriktes Nordsee
//   C  Brandenburg-Berlin-Contest
// Each kind has its block (what it sets on top of the frame of the rules record) and its
// points rule, in this order. The blocks switch on the header's Teilnahmeart, the chosen
// category row (0 = none chosen yet, which takes the branch of row 1); a value no branch
// lists sets nothing of that branch.
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"

#include <array>
#include <string>
#include <string_view>

using namespace regelhilfe;

namespace {

// ---- T: Thüringen-Contest -----------------------------------------------------------------

void Block_T(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Thüringen-Contest", "Velmar Thüringen", "Velmar Thüringen Version 2020-3.0", "2020");

    Termin(r, "19.09.2020", "20.09.2020", "06:00:00", "15:00:00", false);
    Zeitfenster(
        r, {
               Zeitfenster("19.09.2020", "06:00:00", "07:00:00", {"80 m"}),
               Zeitfenster("19.09.2020", "07:00:00", "08:00:00", {"80 m"}),
               Zeitfenster("19.09.2020", "12:30:00", "14:00:00", {"2 m"}),
               Zeitfenster("19.09.2020", "14:00:00", "15:00:00", {"70 cm"}),
               Zeitfenster("19.09.2020", "14:00:00", "15:00:00", {"23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm"}),
               Zeitfenster("20.09.2020", "09:00:00", "10:00:00", {"2 m"}),
               Zeitfenster("20.09.2020", "08:00:00", "09:00:00", {"2 m"}),
           });

    Kategorien(r, {
                      {"A: 3,5 MHz CW", 1, "Klasse A"},
                      {"B: 3,5 MHz SSB", 2, "Klasse B"},
                      {"C: 144 MHz CW, SSB", 3, "Klasse C"},
                      {"D: 144 MHz FM", 3, "Klasse D"},
                      {"E: 432 MHz CW, SSB", 4, "Klasse E"},
                      {"F: 432 MHz FM", 4, "Klasse F"},
                      {"G: ab 1,2 GHz", 5, "Klasse G"},
                      {"H: 144 MHz RTTY", 7, "Klasse H"},
                      {"I: 144 MHz FT4", 6, "Klasse I"},
                      {"A-SWL: 3,5 MHz CW", 1, "Klasse A-SWL"},
                      {"B-SWL: 3,5 MHz SSB", 2, "Klasse B-SWL"},
                      {"C-SWL: 144 MHz CW, SSB", 3, "Klasse C-SWL"},
                      {"D-SWL: 144 MHz FM", 3, "Klasse D-SWL"},
                      {"E-SWL: 432 MHz CW, SSB", 4, "Klasse E-SWL"},
                      {"F-SWL: 432 MHz FM", 4, "Klasse F-SWL"},
                  });

    DOKAustausch(r, kopf);

    r.Callbegrenzung = 10;

    r.cMultiName = "DOK";
    r.MultiPro = 1;
    r.MultiSet = Menge({4});
    DOKListe(r.DOKPunkteArray, {"Z83", "Z88", "Z90", "THR", "DVX", "VO", "YLX"});
    Distrikte(r.DistriktPunkteArray, "X");
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        Modi(r, {"CW"});
        break;
    case 2:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        break;
    case 3:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW"});
        break;
    case 4:
        Baender(r, {"2 m"});
        Modi(r, {"FM"});
        break;
    case 5:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW"});
        break;
    case 6:
        Baender(r, {"70 cm"});
        Modi(r, {"FM"});
        break;
    case 7: // from 23 cm up: once per band
        Baender(r, {"23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm"});
        Modi(r, {"SSB", "CW", "FM"});
        r.Callbegrenzung = 9;
        break;
    case 8: // RTTY
        Baender(r, {"2 m"});
        Modi(r, {"DIGITAL"});
        break;
    case 9: // FT4: no DOK exchanged, no multipliers
        Baender(r, {"2 m"});
        Modi(r, {"DIGITAL"});
        r.MultiSet.reset();
        r.cMultiName.clear();
        Feld2(r, 0);
        r.RST2caption.clear();
        r.sZweitRSTs = "";
        r.Digimode = "FT4";
        break;
    case 10:
        Baender(r, {"80 m"});
        Modi(r, {"CW"});
        r.SWLMode = true;
        break;
    case 11:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        r.SWLMode = true;
        break;
    case 12:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW"});
        r.SWLMode = true;
        break;
    case 13:
        Baender(r, {"2 m"});
        Modi(r, {"FM"});
        r.SWLMode = true;
        break;
    case 14:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW"});
        r.SWLMode = true;
        break;
    case 15:
        Baender(r, {"70 cm"});
        Modi(r, {"FM"});
        r.SWLMode = true;
        break;
    default:
        break;
    }
}

// 1 per QSO that is not marked as dupe.
std::int32_t BerechnePunkte_T(const TPunkteKontext& k) { return k.qso.istdoppelt != 0 ? 0 : 1; }

// ---- L: Kurzcontest Ruhrgebiet ------------------------------------------------------------

void Block_L(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Kurzcontest Ruhrgebiet", "Velmar Ruhrgebiet", "Velmar Ruhrgebiet Version 2020-1.0", "2020");

    Termin(r, "27.09.2020", "27.09.2020", "07:00:00", "11:00:00", false);
    Zeitfenster(r, {
                       Zeitfenster("27.09.2020", "07:00:00", "08:00:00", {"80 m", "40 m"}),
                       Zeitfenster("27.09.2020", "08:00:00", "09:00:00", {"80 m", "40 m"}),
                       Zeitfenster("27.09.2020", "09:00:00", "10:00:00", {"2 m"}),
                       Zeitfenster("27.09.2020", "10:00:00", "11:00:00", {"70 cm"}),
                   });

    Kategorien(r, {
                      {"A: Kurzwelle 80m/40m SSB", 1, "A"},
                      {"B: Kurzwelle 80m/40m CW", 2, "B"},
                      {"C: UKW 2 Meter", 3, "C"},
                      {"D: UKW 70 CM", 4, "D"},
                      {"E: SWL 80m/40m SSB", 1, "E"},
                      {"F: SWL 80m/40m CW", 2, "F"},
                      {"G: SWL 2m", 3, "G"},
                      {"H: SWL 70cm", 4, "H"},
                  });

    // The DOK field keeps the caption of its value kind.
    Feld2(r, 4);
    r.sZweitRSTs = kopf.DOK.view();

    r.Callbegrenzung = 10;

    r.cMultiName = "DOK";
    r.MultiPro = 3;
    r.MultiSet = Menge({4});
    DOKListe(r.DOKPunkteArray, {"Z40", "Z45", "Z59", "Z63", "Z81", "DRG", "YLL", "DVL", "VO"});
    Distrikte(r.DistriktPunkteArray, "L");
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;

    // Classes 5 to 8 are the listener twins of classes 1 to 4.
    const std::uint8_t art = kopf.Teilnahmeart;
    const int klasse = art >= 5 && art <= 8 ? art - 4 : art;
    switch (klasse) {
    case 0:
    case 1:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"SSB"});
        break;
    case 2:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"CW"});
        break;
    case 3:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW"});
        break;
    case 4:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW"});
        break;
    default:
        break;
    }
    if (art >= 5 && art <= 8) r.SWLMode = true;
}

// 1 per QSO; 5 for a club station; 10 for one of the organisers' club stations; 20 for a
// station of the district association's DOK DVL. Each step overrides the one before.
std::int32_t BerechnePunkte_L(const TPunkteKontext& k) {
    if (k.qso.istdoppelt != 0) return 0;
    const std::string_view call = k.qso.CALL.view();
    std::int32_t p = 1;
    if (IstClubStation(call)) p = 5;
    if (CallInListe(ClubCalls('L', "Bonus"), call)) p = 10;
    if (k.qso.DOK1.view() == "DVL") p = 20;
    return p;
}

// ---- U: Bayern-Ost-Contest ----------------------------------------------------------------

void Block_U(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Bayern-Ost-Contest", "VELMAR BOC", "Velmar BOC Version 2020-1.0", "2020");

    Termin(r, "17.10.2020", "18.10.2020", "06:00:00", "10:00:00", true);
    Zeitfenster(r, {
                       Zeitfenster("17.10.2020", "06:00:00", "07:00:00", {"80 m"}),
                       Zeitfenster("17.10.2020", "07:00:00", "08:00:00", {"80 m"}),
                       Zeitfenster("17.10.2020", "08:00:00", "09:00:00", {"40 m"}),
                       Zeitfenster("17.10.2020", "09:00:00", "10:00:00", {"40 m"}),
                       Zeitfenster("18.10.2020", "07:00:00", "08:30:00", {"2 m"}),
                       Zeitfenster("18.10.2020", "09:00:00", "10:00:00", {"70 cm"}),
                   });

    Kategorien(r, {
                      {"A 80m-KW (CW)", 0, "Klasse A80"},
                      {"A 40m-KW (CW)", 0, "Klasse A40"},
                      {"B 80m-KW (SSB)", 0, "Klasse B80"},
                      {"B 40m-KW (SSB)", 0, "Klasse B40"},
                      {"C 2m - VHF", 5, "Klasse C"},
                      {"D 70cm - UHF", 6, "Klasse D"},
                      {"A-SWL: KW80 (CW)", 0, "Klasse A80-SWL"},
                      {"A-SWL: KW40 (CW)", 0, "Klasse A40-SWL"},
                      {"B-SWL: KW80 (SSB)", 0, "Klasse B80-SWL"},
                      {"B-SWL: KW40 (SSB)", 0, "Klasse B40-SWL"},
                      {"C-SWL: VHF", 5, "Klasse C-SWL"},
                      {"D-SWL: UHF", 6, "Klasse D-SWL"},
                  });

    DOKAustausch(r, kopf);
    Feld3(r, 0);

    r.Callbegrenzung = 1;

    r.cMultiName = "DOK";
    r.MultiPro = 0;
    r.MultiSet = Menge({4});

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;

    // VHF: no automatic band choice; the locator square (four characters) as third
    // field, and locators count as multipliers.
    const auto ukw = [&] {
        r.ZeitBandAuto = false;
        Feld3(r, 5);
        r.RST3caption = "LOC";
        r.sDrittRSTs = Anfang(eig.EigLoc, 4);
        r.MultiSet = Menge({4, 5});
        r.cmulti2name = "Loc";
    };

    // Classes 7 to 12 are the listener twins of classes 1 to 6.
    const std::uint8_t art = kopf.Teilnahmeart;
    const int klasse = art >= 7 && art <= 12 ? art - 6 : art;
    switch (klasse) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        Modi(r, {"CW"});
        break;
    case 2:
        Baender(r, {"40 m"});
        Modi(r, {"CW"});
        break;
    case 3:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        break;
    case 4:
        Baender(r, {"40 m"});
        Modi(r, {"SSB"});
        break;
    case 5:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW", "FM"});
        ukw();
        break;
    case 6:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW", "FM"});
        ukw();
        break;
    default:
        break;
    }
    if (art >= 7 && art <= 12) r.SWLMode = true;
}

// 1 per QSO; a QSO with the own DOK scores only when no other QSO of the log has it yet.
std::int32_t BerechnePunkte_U(const TPunkteKontext& k) {
    if (!IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 1;
    return IstDOKSchonVorhanden(k.dbContestQSO) ? 0 : 1;
}

// ---- I: Kurzwellenaktivitätstag des Distriktes Nordsee ----------------------------------

void Block_I(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Kurzwellenaktivitätstag des Distriktes Nordsee", "Velmar KW Nordsee",
          "Velmar KW Nordsee Version 2008-1.0", "2008");

    Termin(r, "03.10.2008", "03.10.2008", "08:00:00", "11:30:00", false);
    Zeitfenster(r, {
                       Zeitfenster("03.10.2008", "08:00:00", "10:00:00", {"80 m"}),
                       Zeitfenster("03.10.2008", "10:00:00", "11:30:00", {"40 m"}),
                   });

    Kategorien(r, {
                      {"A: 80 m", 0, "Klasse A"},
                      {"B: 40 m", 0, "Klasse B"},
                  });

    Modi(r, {"SSB", "CW", "DIGITAL"});

    DOKAustausch(r, kopf);
    Feld3(r, 0);

    r.Callbegrenzung = 1;

    r.cMultiName.clear();
    r.MultiPro = 0;
    r.MultiSet = Menge({4});
    Distrikte(r.DistriktPunkteArray, "I");
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        break;
    case 2:
        Baender(r, {"40 m"});
        break;
    default:
        break;
    }
}

// 2 for a club station of the district (its DOK begins with I), 1 for any other QSO.
std::int32_t BerechnePunkte_I(const TPunkteKontext& k) {
    const std::string_view dok1 = k.qso.DOK1.view();
    const bool distrikt = !dok1.empty() && dok1[0] == 'I';
    return distrikt && IstClubStation(k.qso.CALL.view()) ? 2 : 1;
}

// ---- l: Aktivitätstag des Distriktes Nordsee ---------------------------------------------

// The name and town sent as default third field: the first word of the own name and the
// town without a leading postcode (the part after the first blank). Empty parts are left
// out, so an empty name or town never leaves a stray blank.
std::string NameUndOrt(const TEigeneStation& eig) {
    std::string s = Vorname(eig.Name);
    std::string_view ort = eig.VOrt;
    if (const auto b = ort.find(' '); b != std::string_view::npos) ort = ort.substr(b + 1);
    if (!s.empty() && !ort.empty()) s += ' ';
    s.append(ort);
    return s;
}

void Block_l(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Aktivitätstag des Distriktes Nordsee", "Velmar Nordsee", "Velmar Nordsee Version 2020-2.0", "2020");
    r.CabrilloName = r.Druckcaption;

    Termin(r, "03.10.2020", "03.10.2020", "08:00:00", "14:00:00", false);
    Zeitfenster(r, {
                       Zeitfenster("03.10.2020", "08:00:00", "10:00:00", {"80 m"}),
                       Zeitfenster("03.10.2020", "10:00:00", "11:00:00", {"10 m"}),
                       Zeitfenster("03.10.2020", "11:00:00", "13:00:00", {"2 m"}),
                       Zeitfenster("03.10.2020", "13:00:00", "14:00:00", {"70 cm"}),
                   });

    Kategorien(r, {
                      {"Sektion A: 80 m CW+SSB", 1, "Sektion A"},
                      {"Sektion B: 10 m ALL", 2, "Sektion B"},
                      {"Sektion C: 2 m CW+SSB", 3, "Sektion C"},
                      {"Sektion D: 70 cm CW+SSB", 4, "Sektion D"},
                  });

    DOKAustausch(r, kopf);
    // No third exchange field, yet name and town are prepared as its sent text.
    Feld3(r, 0);
    r.sDrittRSTs = NameUndOrt(eig);

    r.Callbegrenzung = 2;

    r.cMultiName = "DOK";
    r.MultiPro = 0;
    r.MultiSet = Menge({4});
    DOKListe(r.DOKPunkteArray, {"Z02", "Z31", "Z36", "Z43", "Z53", "Z65", "ND", "DVI", "VO", "125BV2"});
    Distrikte(r.DistriktPunkteArray, "I");
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    CabrilloEinzel(r, "HIGH");
    r.CabrilloMode = "MIXED";
    kopf.NutzeZus = 1;

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        Modi(r, {"CW", "SSB"});
        break;
    case 2:
        Baender(r, {"10 m"});
        Modi(r, {"SSB", "CW"});
        break;
    case 3:
        Baender(r, {"2 m"});
        Modi(r, {"CW", "SSB"});
        break;
    case 4:
        Baender(r, {"70 cm"});
        Modi(r, {"CW", "SSB"});
        break;
    default:
        break;
    }
    // The section's band; "-" when no section band is set.
    CabrilloEinBand(r);
}

std::int32_t BerechnePunkte_l(const TPunkteKontext& k) { return BerechnePunkte_I(k); }

// ---- C: Brandenburg-Berlin-Contest --------------------------------------------------------

void Block_C(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Brandenburg-Berlin-Contest " + Jahrestext(kopf), "VELMAR BB", "Velmar BB Version 2020-1.0", "2020");
    r.CabrilloName = "Brandenburg-Berlin-Contest";

    Termin(r, "06.12.2020", "06.12.2020", "07:00:00", "15:00:00");
    Zeitfenster(r, {
                       Zeitfenster("06.12.2020", "07:00:00", "08:00:00", {"80 m"}),
                       Zeitfenster("06.12.2020", "08:00:00", "09:00:00", {"80 m"}),
                       Zeitfenster("06.12.2020", "09:00:00", "10:00:00", {"40 m"}),
                       Zeitfenster("06.12.2020", "10:00:00", "11:00:00", {"40 m"}),
                       Zeitfenster("06.12.2020", "13:00:00", "15:00:00", {"2 m", "70 cm"}),
                   });

    Kategorien(r, {
                      {"1: KW-Stationen", 0, "Klasse 1"},
                      {"2: UKW-Stationen", 0, "Klasse 2"},
                      {"3: KW-Stationen, nur Zeugnisklasse E", 0, "Klasse 3"},
                      {"4: SWL KW", 0, "Klasse 4"},
                      {"5: SWL UKW", 0, "Klasse 5"},
                  });

    DOKAustausch(r, kopf);
    // A station without DOK sends a serial number and still receives DOKs.
    if (kopf.DOK.empty()) {
        r.ZweitRSTs = 7;
        r.RST2caption = "Nr";
        r.sZweitRSTs = "";
    }

    r.Callbegrenzung = 1;

    r.cMultiName = "DOK";
    r.MultiPro = 0;
    r.MultiSet = Menge({4});
    DOKListe(r.DOKPunkteArray, {"Z20", "Z86", "Z94", "BLN", "BRA", "DVD", "DVY", "YLY", "NOTY", "NOTD", "YLD", "VO"});
    Distrikte(r.DistriktPunkteArray, "DY");
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.SchalterAuswertungSichtbar = false;
    CabrilloEinzel(r, "HIGH");
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";
    kopf.NutzeZus = 1;

    // Listeners send a serial number as third field.
    const auto swl = [&] {
        r.SWLMode = true;
        r.DrittRSTs = 7;
        r.RST3caption = "Nr";
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Modi(r, {"SSB", "CW"});
        Baender(r, {"80 m", "40 m"});
        r.ZeitBandAuto = true;
        break;
    case 2:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"2 m", "70 cm"});
        r.ZeitBandAuto = false;
        break;
    case 3:
        Modi(r, {"SSB", "CW"});
        Baender(r, {"80 m", "40 m"});
        r.ZeitBandAuto = false;
        break;
    case 4:
        Modi(r, {"SSB", "CW"});
        Baender(r, {"80 m", "40 m"});
        r.ZeitBandAuto = true;
        swl();
        break;
    case 5:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"2 m", "70 cm"});
        r.ZeitBandAuto = false;
        swl();
        break;
    default:
        break;
    }
}

// A listener scores 1 per QSO. Short-wave stations (class 1, and no class chosen yet,
// which the block sets up as class 1) score 3 for a station of the region (points DOKs,
// districts D and Y) and 1 for any other; every other class scores 3 per QSO.
std::int32_t BerechnePunkte_C(const TPunkteKontext& k) {
    if (k.contestrec.SWLMode) return 1;
    const std::uint8_t art = Teilnahmeart(k);
    if (art == 0 || art == 1 || art == 4) {
        return IstPunkteDOKOderDistrikt(k) ? 3 : 1;
    }
    return 3;
}

constexpr std::array<TKatalogEintrag, 6> kEintraege = {{
    {'T', &Block_T, &BerechnePunkte_T},
    {'L', &Block_L, &BerechnePunkte_L},
    {'U', &Block_U, &BerechnePunkte_U},
    {'I', &Block_I, &BerechnePunkte_I},
    {'l', &Block_l, &BerechnePunkte_l},
    {'C', &Block_C, &BerechnePunkte_C},
}};

} // namespace

std::span<const TKatalogEintrag> KatalogDOK2() { return kEintraege; }
