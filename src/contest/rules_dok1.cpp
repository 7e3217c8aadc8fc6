// Contest rules of regional DOK contests, first group: seven activity contests of German
// regions whose exchange carries the DOK (the local-chapter code) and whose points or
// multipliers favour the DOKs and the district letter of the region.
//   V  MVP-Contest (Mecklenburg-Vorpommern)
//   B  BWA-Contest (Baden-Württemberg)
//   F  Aktivitätswettbewerb Franken
//   J  Hamburg Contest
//   R  Rheinland-Pfalz - Aktivitätsabende
//   G  Hessencontest
//   S  Aktivitätswettbewerbe H, S, W
// Each kind has its block (what it sets on top of the frame of the rules record) and its
// points rule, in this order. The blocks switch on the header's Teilnahmeart, the chosen
// category row (0 = none chosen yet, which takes the branch of row 1); a value no branch
// lists sets nothing of that branch, so a stored byte beyond the category rows gives a
// record without modes and bands.
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"

#include <array>

using namespace regelhilfe;

namespace {

// ---- V: MVP-Contest -----------------------------------------------------------------------

void Block_V(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    // Whatever stands ahead of the switch is written for each category value, so a value no branch
    // lists still gets the title, the dates, the category rows and the region lists. The branches
    // then add to these values or replace them, which is why the switch comes last.
    Titel(r, "MVP-Contest " + Jahrestext(kopf), "VELMAR MVP", "Velmar MVP Version 2021-2.0", "2021");
    r.CabrilloName = "MVP-Contest";
    r.Hilfeindex = 500010201;

    // The period runs from the start of the first window below to the end of the last one. The
    // four windows follow each other without a gap, so a shifted time has to be changed in the
    // neighbouring window too, and here as well if it is an outer edge.
    Termin(r, "20.03.2021", "20.03.2021", "13:00:00", "18:30:00", true);
    Zeitfenster(r, {
                       Zeitfenster("20.03.2021", "13:00:00", "15:00:00", {"80 m"}),
                       Zeitfenster("20.03.2021", "15:00:00", "16:30:00", {"160 m"}),
                       Zeitfenster("20.03.2021", "16:30:00", "17:30:00", {"70 cm"}),
                       Zeitfenster("20.03.2021", "17:30:00", "18:30:00", {"2 m"}),
                   });

    // The position of a row is the Teilnahmeart that the switch below and BerechnePunkte_V test:
    // row 6 is F1, row 8 the guests, row 9 the listeners. A row inserted in the middle shifts the
    // numbers of all rows behind it, and both places must follow.
    Kategorien(r, {
                      {"A:KW,QRO Stn aus MVP,CW", 0, "Klasse A"},
                      {"B:KW,QRO Stn aus MVP,SSB", 0, "Klasse B"},
                      {"C:KW,QRO Stn aus MVP,DIGIMODE", 0, "Klasse C"},
                      {"D:KW,QRO Stn aus MVP,MIXED MODE", 0, "Klasse D"},
                      {"E:KW,QRP<15 Watt,Stn aus MVP", 0, "Klasse E"},
                      {"F1:VHF und UHF > 10 Watt", 0, "Klasse F1"},
                      {"F2:VHF und UHF =< 10 Watt", 0, "Klasse F2"},
                      {"G:Gäste", 0, "Klasse G"},
                      {"S:KW, SWLs", 0, "Klasse S"},
                  });

    r.Callbegrenzung = 1;

    // This list and the district letter below must be filled before the switch, because the
    // guests' branch copies both into four further lists.
    DOKListe(r.DOKPunkteArray, {"MCM", "", "MVP", "Z87", "Z89", "YLV", "DVV", "VO"});
    Distrikte(r.DistriktPunkteArray, "V");

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 12});
    // High power, all bands and mixed mode are the starting values. Only the CW and SSB branches
    // replace the mode; the other branches keep MIXED.
    CabrilloEinzel(r, "HIGH");
    r.CabrilloBand = "ALL";
    r.CabrilloMode = "MIXED";

    // Every category: the DOK and a third field (the postcode on short wave, the locator
    // with distance on VHF), multipliers DXCC and DOK; a listener sends nothing.
    enum class Art { KW, UKW, SWL };
    // Captures by reference, so it writes straight into the record of this call. Each listed
    // branch calls it once with the kind of station; a value without a branch gets neither the
    // exchange fields nor the multiplier set.
    const auto austausch = [&](Art art) {
        Feld2(r, 4);
        r.RST2caption = "DOK";
        Feld3(r, art == Art::UKW ? 6 : 99);
        // The received fields are set up for a listener as well, since he logs what he hears. Only
        // the sent texts are skipped and stay as they were before the block ran.
        if (art != Art::SWL) {
            r.sZweitRSTs = kopf.DOK.view();
            // The two sources differ: the locator comes from the data of the own station, the
            // postcode from the contest header, where the DOK comes from too.
            if (art == Art::UKW)
                r.sDrittRSTs = eig.EigLoc;
            else
                r.sDrittRSTs = kopf.PLZ.view();
        }
        r.MultiSet = Menge({2, 4});
        r.cMultiName = "DOK";
        r.cmulti2name = "DXCC";
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Modi(r, {"CW"});
        Baender(r, {"160 m", "80 m"});
        austausch(Art::KW);
        r.CabrilloMode = "CW";
        break;
    case 2:
        Modi(r, {"SSB"});
        Baender(r, {"160 m", "80 m"});
        austausch(Art::KW);
        r.CabrilloMode = "SSB";
        break;
    case 3:
        Modi(r, {"DIGITAL"});
        Baender(r, {"160 m", "80 m"});
        austausch(Art::KW);
        break;
    case 4:
    // D and E differ in modes allowed by their names and in power, but the record gets the same
    // bands and modes for both, so they share one branch.
    case 5:
        Modi(r, {"SSB", "CW", "DIGITAL"});
        Baender(r, {"160 m", "80 m"});
        austausch(Art::KW);
        break;
    case 6:
    // F1 and F2 are told apart by the 10 watt limit alone, which changes neither bands nor modes
    // nor exchange.
    case 7:
        Modi(r, {"SSB", "CW", "FM", "PR"});
        Baender(r, {"2 m", "70 cm"});
        austausch(Art::UKW);
        break;
    case 8: // guests: only stations of the region count
        Modi(r, {"SSB", "CW", "FM", "PR", "DIGITAL"});
        Baender(r, {"160 m", "80 m", "2 m", "70 cm"});
        // Guests work short wave and VHF in one category, yet the third field can have only one
        // kind per record. It is the postcode here, on 2 m and 70 cm as well.
        austausch(Art::KW);
        // The allowed lists limit which stations count, the multiplier lists which of them give a
        // multiplier; both become the region's lists. No other branch of this block fills them.
        r.DOKErlaubtArray = r.DOKPunkteArray;
        r.DOKMultiErlaubtArray = r.DOKPunkteArray;
        r.DistriktErlaubtArray = r.DistriktPunkteArray;
        r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;
        break;
    case 9:
        Modi(r, {"SSB", "CW", "DIGITAL"});
        Baender(r, {"160 m", "80 m"});
        // The kind SWL gives the third field the same kind as on short wave and leaves the sent
        // texts alone.
        austausch(Art::SWL);
        r.SWLMode = true;
        break;
    default:
        break;
    }
}

// Stations of the region (points DOKs and district V) are worth 3, others 1; guests and
// listeners score only the stations of the region, 1 each.
std::int32_t BerechnePunkte_V(const TPunkteKontext& k) {
    // Guests and listeners are tested first, so the 3 points never reach them. Example: a station
    // with a points DOK gives 3 in category 1 and 1 in category 8; a station outside the region
    // gives 1 in category 1 and 0 in category 8. A category of 0 scores like row 1.
    const std::uint8_t art = Teilnahmeart(k);
    const bool region = IstPunkteDOKOderDistrikt(k);
    if (art == 8 || art == 9) return region ? 1 : 0;
    return region ? 3 : 1;
}

// ---- B: BWA-Contest -----------------------------------------------------------------------

void Block_B(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "BWA-Contest " + Jahrestext(kopf), "VELMAR BWA", "Velmar BWA Version 2021-1.0", "2021");
    r.Hilfeindex = 500010301;

    Termin(r, "03.04.2021", "03.04.2021", "07:00:00", "12:00:00", false);
    Zeitfenster(r, {
                       Zeitfenster("03.04.2021", "07:00:00", "09:00:00", {"80 m", "40 m"}),
                       Zeitfenster("03.04.2021", "09:00:00", "11:00:00", {"2 m"}),
                       Zeitfenster("03.04.2021", "11:00:00", "12:00:00", {"70 cm"}),
                   });

    // The number in each row matches the position of the category's window in the list above: 144
    // MHz has 2, the second window. The listeners, who cover all three windows, have 0. Reordering
    // the windows therefore means changing these numbers.
    Kategorien(r, {
                      {"1. 3.5 und 7.0 MHz", 1, "Klasse 1"},
                      {"2. 144 MHz", 2, "Klasse 2"},
                      {"3. 432 MHz", 3, "Klasse 3"},
                      {"4. SWL (Sektionen 1 - 3)", 0, "Klasse 4"},
                  });

    Feld2(r, 4);
    r.RST2caption = "DOK";

    r.Callbegrenzung = 1;

    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";
    // Only the multiplier list is filled here, not the points list: the region matters for the
    // multipliers, while BerechnePunkte_B looks at the category, the distance and the own DOK.
    DOKListe(r.DOKMultiErlaubtArray,
             {"Z06", "Z09", "Z26",   "Z29",   "Z17",   "Z18",   "Z46", "Z48",  "Z49",    "Z55",
              "Z58", "Z66", "Z68",   "BWA",   "IM",    "DVP",   "DVA", "AWG",  "DW",     "FIH",
              "JR",  "RDP", "YLA",   "YLP",   "AFP",   "DCW",   "DIG", "UKW",  "AND",    "VO",
              "HE",  "YL",  "40A46", "50KTL", "50P35", "75P06", "AJW", "FUBP", "LEORUT", "LIOBA"});
    // Two letters, because the region covers two districts.
    Distrikte(r.DistriktMultiErlaubtArray, "AP");
    // The own DOK is barred as a multiplier. This goes with the points rule, which gives a
    // transmitting station nothing for a QSO with its own DOK.
    r.DOKMultiNichtErlaubt = kopf.DOK.str();

    // Every category: SSB and CW; multipliers DXCC (DL counting too) and DOK.
    const auto modiUndMultis = [&] {
        // Called inside each branch instead of once ahead of the switch, so that an unlisted
        // category value sets neither modes nor multipliers.
        Modi(r, {"SSB", "CW"});
        r.MultiSet = Menge({2, 3, 4});
    };
    // VHF and listeners: the locator with distance as third field.
    const auto locator = [&] {
        // Sets only the kind and the caption. The locator to send is assigned in the branches of 2
        // m and 70 cm, because the listeners share this step but send nothing.
        Feld3(r, 6);
        r.RST3caption = "LOC";
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        modiUndMultis();
        Baender(r, {"80 m", "40 m"});
        // Short wave exchanges no locator, so the third field is given kind 0 here instead of the
        // 6 used by the other branches.
        Feld3(r, 0);
        r.sZweitRSTs = kopf.DOK.view();
        r.sDrittRSTs = "";
        break;
    case 2:
        modiUndMultis();
        Baender(r, {"2 m"});
        locator();
        r.sZweitRSTs = kopf.DOK.view();
        r.sDrittRSTs = eig.EigLoc;
        break;
    case 3:
        modiUndMultis();
        Baender(r, {"70 cm"});
        locator();
        r.sZweitRSTs = kopf.DOK.view();
        r.sDrittRSTs = eig.EigLoc;
        break;
    case 4:
        modiUndMultis();
        Baender(r, {"80 m", "40 m", "2 m", "70 cm"});
        // A listener logs all four bands in one category and so has the locator field on short
        // wave too.
        locator();
        r.SWLMode = true;
        break;
    default:
        break;
    }
}

// 1 per QSO, the distance on VHF; a listener scores 2 per QSO. A QSO with the own DOK
// scores nothing (a listener 1).
std::int32_t BerechnePunkte_B(const TPunkteKontext& k) {
    const std::uint8_t art = Teilnahmeart(k);
    std::int32_t p = 1;
    // Only the two VHF categories replace the 1 by the kilometres of the QSO. Example: 143 km in
    // category 2 gives 143, or 0 if the other station has the own DOK.
    if (art == 2 || art == 3) p = k.qso.km;
    const bool eigenerDOK = IstEigenerDOK(k.dbContestKopf, k.dbContestQSO);
    // The listener's result leaves before p is used, so the distance never counts for him, even on
    // 2 m and 70 cm.
    if (art == 4) return eigenerDOK ? 1 : 2;
    return eigenerDOK ? 0 : p;
}

// ---- F: Aktivitätswettbewerb Franken -----------------------------------------------------

void Block_F(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Aktivitätswettbewerb Franken", "Velmar Franken", "Velmar Franken Version 2020-1.0", "2020");

    // The contest runs overnight, from Saturday 16:00 to Sunday 10:00, with no window between
    // 19:00 and 07:00.
    Termin(r, "09.05.2020", "10.05.2020", "16:00:00", "10:00:00", false);
    // The short wave window stands first although it is the last in time. The category rows below
    // refer to the windows by position, so sorting them by date would point the categories at the
    // wrong bands.
    Zeitfenster(r, {
                       Zeitfenster("10.05.2020", "07:00:00", "10:00:00", {"40 m", "80 m"}),
                       Zeitfenster("09.05.2020", "16:00:00", "18:00:00", {"2 m"}),
                       Zeitfenster("09.05.2020", "18:00:00", "19:00:00", {"70 cm"}),
                   });

    // The numbers match the window positions: 1 for the three short wave categories, 2 for 2 m, 3
    // for 70 cm. Category F spans two windows and has 0.
    Kategorien(r, {
                      {"A- KW 80/40m CW", 1, "Klasse A"},
                      {"B- KW 80/40m SSB", 1, "Klasse B"},
                      {"C- 2m (alle Betriebsarten)", 2, "Klasse C"},
                      {"D- 70cm (alle Betriebsarten)", 3, "Klasse D"},
                      {"E- SWL, 80/40m, CW/SSB", 1, "Klasse E"},
                      {"F- SWL, 2m/70cm (alle Betriebsarten)", 0, "Klasse F"},
                  });

    // The serial number takes the second field and the DOK moves to the third. That is why the
    // locator on VHF has to go into the fourth, unlike in the other blocks.
    Feld2(r, 7);
    r.RST2caption = "Nr";
    Feld3(r, 4);
    r.RST3caption = "DOK";
    r.sDrittRSTs = kopf.DOK.view();

    r.Callbegrenzung = 2;

    r.cMultiName = "DOK";
    r.MultiPro = 0;
    r.MultiSet = Menge({4});
    DOKListe(r.DOKPunkteArray, {"Z15", "Z42", "Z51", "Z52", "Z61", "DC", "DVB", "YLB", "VO"});
    Distrikte(r.DistriktPunkteArray, "B");
    // Has to follow the two lists above, since it takes them over as they stand; an entry added to
    // them further down would count for points only.
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    // This changes the contest header and not the rules record, so it outlasts the filling of r.
    // It is set for each category value.
    kopf.NutzeZus = 1;

    // VHF: the locator with distance as fourth field, and locators count as multipliers.
    const auto ukw = [&] {
        // Runs from the switch, after the general settings, because it replaces the multiplier set
        // of DOKs alone by one of DOKs and locators. The listeners' branches do not call it:
        // category F covers VHF but keeps the plain DOK multiplier.
        Feld4(r, 6);
        r.sViertRSTs = eig.EigLoc;
        r.cmulti2name = "Loc";
        r.MultiSet = Menge({4, 5});
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"CW"});
        break;
    case 2:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"SSB"});
        break;
    case 3:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW", "FM", "PR", "DIGITAL"});
        ukw();
        break;
    case 4:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW", "FM", "PR", "DIGITAL"});
        ukw();
        break;
    case 5:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"SSB", "CW"});
        r.SWLMode = true;
        break;
    case 6:
        Baender(r, {"2 m", "70 cm"});
        Modi(r, {"SSB", "CW", "FM", "PR", "DIGITAL"});
        r.SWLMode = true;
        break;
    default:
        break;
    }
}

// Nothing for the own DOK; the distance for the VHF stations, 1 per QSO otherwise.
std::int32_t BerechnePunkte_F(const TPunkteKontext& k) {
    // The own DOK is tested before the category, so a long VHF distance cannot save such a QSO.
    // Example: 212 km in category 3 gives 212, or 0 with the own DOK. Listeners on VHF get 1, as
    // category 6 is not among those scored by distance.
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 0;
    const std::uint8_t art = Teilnahmeart(k);
    return art == 3 || art == 4 ? k.qso.km : 1;
}

// ---- J: Hamburg Contest -------------------------------------------------------------------

void Block_J(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Hamburg Contest", "Velmar Hamburg", "Velmar Hamburg Version 2020-1.0", "2020");
    r.CabrilloName = "HAMBURG-CONTEST";

    Termin(r, "24.05.2020", "24.05.2020", "10:00:00", "18:00:00", true);
    // The bands follow each other through the day, with a pause from 14:00 to 14:30 between 2 m
    // and 70 cm.
    Zeitfenster(r, {
                       Zeitfenster("24.05.2020", "10:00:00", "12:00:00", {"40 m"}),
                       Zeitfenster("24.05.2020", "12:00:00", "14:00:00", {"2 m"}),
                       Zeitfenster("24.05.2020", "14:30:00", "16:00:00", {"70 cm"}),
                       Zeitfenster("24.05.2020", "16:00:00", "18:00:00", {"80 m"}),
                   });

    // One category per band, numbered like its window above; the listeners may use all windows and
    // have 0.
    Kategorien(r, {
                      {"40 m alle (außer SWL)", 1, "40m"},
                      {"2 m alle (außer SWL)", 2, "2m"},
                      {"70 cm alle (außer SWL)", 3, "70cm"},
                      {"80 m alle (außer SWL)", 4, "80m"},
                      {"SWL", 0, "SWL"},
                  });

    DOKAustausch(r, kopf);
    // The locator is set ahead of the switch and so belongs to the exchange of each category, on
    // 40 m and 80 m too, where it counts as a multiplier but brings no distance points.
    Feld3(r, 6);
    r.RST3caption = "LOC";
    r.sDrittRSTs = eig.EigLoc;

    r.Callbegrenzung = 2;

    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";
    r.cmulti3name = "Loc";
    r.MultiPro = 0;
    DOKListe(r.DOKPunkteArray, {"Z07", "Z27",  "Z28",   "Z50",   "Z70",     "Z72",   "Z87", "Z89",  "HMB",
                                "FTG", "DVE",  "60E05", "50E12", "DCW",     "CW",    "MF",  "QCWA", "YLE",
                                "VO",  "DARC", "40E27", "25E38", "40E2840", "50E13", "AIS", "AFM",  "40E27"});
    Distrikte(r.DistriktPunkteArray, "E");
    MultiListenGleichPunkteListen(r);
    r.AlleSDOKalsMulti = true;

    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.SchalterAuswertungSichtbar = false;
    CabrilloEinzel(r, "HIGH");
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";
    kopf.NutzeZus = 1;

    // Every category: SSB and CW; multipliers DXCC (DL counting too), DOK and locator.
    const auto modiUndMultis = [&] {
        Modi(r, {"SSB", "CW"});
        r.MultiSet = Menge({2, 3, 4, 5});
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        modiUndMultis();
        Baender(r, {"40 m"});
        break;
    case 2:
        modiUndMultis();
        Baender(r, {"2 m"});
        break;
    case 3:
        modiUndMultis();
        Baender(r, {"70 cm"});
        break;
    case 4:
        modiUndMultis();
        Baender(r, {"80 m"});
        break;
    case 5:
        modiUndMultis();
        Baender(r, {"80 m", "40 m", "2 m", "70 cm"});
        r.SWLMode = true;
        break;
    default:
        break;
    }
}

// The distance on 2 m and 70 cm, 1 per QSO on short wave.
std::int32_t BerechnePunkte_J(const TPunkteKontext& k) {
    // Scores by the band of the QSO and not by the category, because the listeners' category mixes
    // short wave and VHF. Example: a listener gets 85 for 85 km on 70 cm and 1 for the same
    // distance on 40 m.
    const char band = k.qso.Bandcode;
    return band == kBand2m || band == kBand70cm ? k.qso.km : 1;
}

// ---- R: Rheinland-Pfalz - Aktivitätsabende ----------------------------------------------

void Block_R(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Rheinland-Pfalz - Aktivitätsabende", "Velmar Rheinland-Pfalz",
          "Velmar Rheinland-Pfalz Version 2020-4.0", "2020");

    // The date here is that of the last evening in the list below, the one on 80 m. The other
    // three evenings are found only in the windows, so a new season needs changes in both places.
    Termin(r, "03.10.2020", "03.10.2020", "16:00:00", "18:00:00", false);
    Zeitfenster(r, {
                       Zeitfenster("20.05.2020", "16:00:00", "18:00:00", {"2 m"}),
                       Zeitfenster("30.05.2020", "16:00:00", "18:00:00", {"70 cm"}),
                       Zeitfenster("22.08.2020", "16:00:00", "18:00:00", {"10 m"}),
                       Zeitfenster("03.10.2020", "16:00:00", "18:00:00", {"80 m"}),
                   });

    // Category, window and branch of the switch share one number per evening: 3 is 10 m in all of
    // them.
    Kategorien(r, {
                      {"2 m", 1, "2m"},
                      {"70cm", 2, "70cm"},
                      {"10m", 3, "10m"},
                      {"80m", 4, "80m"},
                  });

    DOKAustausch(r, kopf);

    r.Callbegrenzung = 2;

    r.cMultiName = "DOK";
    r.cmulti2name = "Callmulti";
    r.MultiPro = 0;
    r.MultiSet = Menge({4, 10});
    DOKListe(r.DOKPunkteArray, {"Z11", "Z22", "Z74", "Z77", "DVK", "CPU", "EPG", "70RLP", "70K04", "VO", "MMSN IG",
                                "NOTK", "IPA", "RTA", "70GG"});
    Distrikte(r.DistriktPunkteArray, "K");
    MultiListenGleichPunkteListen(r);
    // The club stations of the region that count as call multipliers (slots 1 to 10).
    CallListe(r.CallMultiErlaubtArray, ClubCalls('R', "CallMulti"), 10);

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;

    // One band per evening; no category chosen yet: no mode and no band.
    switch (kopf.Teilnahmeart) {
    case 1:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"2 m"});
        break;
    case 2:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"70 cm"});
        // Replaces the 2 set above for the 70 cm evening alone. Block_S uses the same 0 to let
        // listeners log without duplicate check.
        r.Callbegrenzung = 0;
        break;
    case 3:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"10 m"});
        break;
    case 4:
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {"80 m"});
        break;
    default:
        break;
    }
}

// 10 per QSO, 15 in CW; nothing for the own DOK.
std::int32_t BerechnePunkte_R(const TPunkteKontext& k) {
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 0;
    // The mode is compared as exact text, so it must match the "CW" handed to Modi above. Example:
    // SSB and FM give 10, CW gives 15. The region's DOK lists play no part in the points; they
    // work through the multipliers.
    return k.qso.Mode.view() == "CW" ? 15 : 10;
}

// ---- G: Hessencontest ---------------------------------------------------------------------

void Block_G(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Hessencontest 2020", "Velmar Hessen", "Velmar Hessen Version 2020-1.0", "2020");
    r.CabrilloName = "HESSENCONTEST";

    // One period of two days without time windows per band, which fits the 0 in all category rows
    // below.
    Termin(r, "16.05.2020", "17.05.2020", "07:00:00", "17:00:00", false);

    Kategorien(r, {
                      {"80m/40m CW", 0, "80m_40m_CW"},
                      {"80m/40m SSB", 0, "80m_40m_SSB"},
                      {"80m/40m MIXED", 0, "80m_40m_MIXED"},
                      {"80m SSB low power", 0, "80m_SSB_LP"},
                      {"2m CW/SSB", 0, "2m_CW_SSB"},
                      {">70cm CW/SSB", 0, "70cm_CW_SSB"},
                  });

    DOKAustausch(r, kopf);

    r.Callbegrenzung = 1;

    r.cMultiName = "DOK";
    r.MultiPro = 0;
    r.MultiSet = Menge({4});
    r.AlleSDOKalsMulti = true;
    DOKListe(r.DOKPunkteArray,
             {"Z05", "Z21", "Z25", "Z33",  "Z54", "Z62",   "CW",  "DARC", "DVF",  "ATV", "JK",  "JR", "HSC",
              "FIH", "HES", "YL",  "YLCW", "YLF", "YLUKW", "SWL", "MPK",  "NOTF", "",    "MAR", "VO", "IPA"});
    Distrikte(r.DistriktPunkteArray, "F");
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.SchalterAuswertungSichtbar = false;
    // Must stay ahead of the switch, because the low power category replaces HIGH there. Mode and
    // band get no common value here; each listed branch sets both.
    CabrilloEinzel(r, "HIGH");
    kopf.NutzeZus = 1;

    // VHF and above: the locator with distance as third field.
    const auto locator = [&] {
        // Called only by the branches of 2 m and above; on short wave the exchange stays as
        // DOKAustausch left it.
        Feld3(r, 6);
        r.RST3caption = "LOC";
        r.sDrittRSTs = eig.EigLoc;
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"CW"});
        r.CabrilloMode = "CW";
        r.CabrilloBand = "ALL";
        break;
    case 2:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloBand = "ALL";
        break;
    case 3:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"CW", "SSB", "FM", "DIGITAL"});
        r.CabrilloMode = "MIXED";
        r.CabrilloBand = "ALL";
        break;
    case 4:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        // Gets nothing but the record, so it is called after Baender has entered the single band.
        // Keep this order when adding another category with one band.
        CabrilloEinBand(r);
        r.CabrilloPower = "LOW";
        break;
    case 5:
        Baender(r, {"2 m"});
        Modi(r, {"CW", "SSB"});
        r.CabrilloMode = "MIXED";
        CabrilloEinBand(r);
        locator();
        break;
    case 6:
        Baender(r, {"70 cm", "23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm", "0.6cm"});
        Modi(r, {"CW", "SSB"});
        r.CabrilloMode = "MIXED";
        // This category covers eight bands from 70 cm upwards, hence ALL and not the single band
        // step of the 2 m branch.
        r.CabrilloBand = "ALL";
        locator();
        break;
    default:
        break;
    }
}

// The distance on VHF and above, 1 per QSO on short wave.
std::int32_t BerechnePunkte_G(const TPunkteKontext& k) {
    const std::uint8_t art = Teilnahmeart(k);
    // The category is enough to decide here, since none mixes short wave with the higher bands.
    // The kilometres count the same on each band: 310 km give 310 on 70 cm as on 3 cm.
    return art == 5 || art == 6 ? k.qso.km : 1;
}

// ---- S: Aktivitätswettbewerbe H, S, W -----------------------------------------------------

void Block_S(TContestRec& r, TContestKopf& kopf, const TEigeneStation& /*eig*/) {
    Titel(r, "Aktivitätswettbewerbe H, S, W", "VELMAR HSW", "Velmar HSW Version 2020-1.0", "2020");

    Termin(r, "29.08.2020", "29.08.2020", "06:00:00", "15:00:00", false);
    // The first two windows cover the same bands and overlap from 07:00 to 09:00: one belongs to
    // SSB, the other to CW. They must remain two rows, as a single one could not give each mode
    // its own hours.
    Zeitfenster(r, {
                       Zeitfenster("29.08.2020", "06:00:00", "09:00:00", {"80 m", "10 m"}),
                       Zeitfenster("29.08.2020", "07:00:00", "10:00:00", {"80 m", "10 m"}),
                       Zeitfenster("29.08.2020", "12:00:00", "14:00:00", {"2 m"}),
                       Zeitfenster("29.08.2020", "14:00:00", "15:00:00", {"70 cm"}),
                   });

    // The numbers are the window positions, not the row numbers: CW is row 1 but uses window 2
    // (07:00 to 10:00), SSB is row 2 but uses window 1 (06:00 to 09:00). The listeners' rows
    // repeat the numbers of rows 1 to 4.
    Kategorien(r, {
                      {"A=80 m/10 m CW", 2, "Klasse A"},
                      {"B=80 m/10 m SSB", 1, "Klasse B"},
                      {"C=2 m CW, SSB, FM", 3, "Klasse C"},
                      {"D=70 cm CW, SSB, FM", 4, "Klasse D"},
                      {"A-SWL=80 m/10 m CW", 2, "Klasse A-SWL"},
                      {"B-SWL=80 m/10 m SSB", 1, "Klasse B-SWL"},
                      {"C-SWL=2 m CW, SSB, FM", 3, "Klasse C"},
                      {"D-SWL=70 cm CW, SSB, FM", 4, "Klasse D"},
                  });

    // Number and DOK are the whole exchange on each band. No locator is needed on VHF, because
    // BerechnePunkte_S does not use the distance.
    Feld2(r, 7);
    r.RST2caption = "Nr";
    Feld3(r, 4);
    r.RST3caption = "DOK";
    r.sDrittRSTs = kopf.DOK.view();

    r.Callbegrenzung = 9;

    r.cMultiName = "DOK";
    r.MultiPro = 0;
    r.MultiSet = Menge({4});
    DOKListe(r.DOKPunkteArray,
             {"Z01",   "Z08",   "Z35",   "Z47",    "Z78",    "Z84",    "Z85",    "Z91",    "AWG",    "CW",
              "DMC",   "DN",    "DRF",   "DRK",    "DSA",    "DSW",    "DVH",    "DVS",    "DVW",    "FIH",
              "FUBZ",  "GDM",   "IPA",   "JR",     "JSZ19",  "JUH",    "KIDS",   "LMM",    "MF",     "NOTH",
              "QRP",   "RTC",   "SAX",   "SWL",    "VO",     "VFDB",   "VFDB70", "VFDBHQ", "WFFDL",  "YL",
              "YLH",   "YLS",   "YLW",   "2025CH", "25BVS",  "25H65",  "25Z91",  "30H63",  "500DOM", "60SBK",
              "60WOF", "70H07", "MORSE", "70IPA",  "70LBFA", "BOWA20", "ERZ19"});
    Distrikte(r.DistriktPunkteArray, "HSW");
    MultiListenGleichPunkteListen(r);

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});
    r.SchalterAuswertungSichtbar = false;
    kopf.NutzeZus = 1;

    // Listeners log without duplicate check.
    const auto swl = [&] {
        r.SWLMode = true;
        // Takes back the 9 set above, so this step must run after it; called from the switch, it
        // does.
        r.Callbegrenzung = 0;
    };

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m", "10 m"});
        Modi(r, {"CW"});
        break;
    case 2:
        Baender(r, {"80 m", "10 m"});
        Modi(r, {"SSB"});
        break;
    case 3:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW", "FM"});
        break;
    case 4:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW", "FM"});
        break;
    // Categories 5 to 8 repeat the bands and modes of 1 to 4 and add the listener settings: 7 has
    // the 2 m setup of 3. A change to one of a pair usually concerns the other.
    case 5:
        Baender(r, {"80 m", "10 m"});
        Modi(r, {"CW"});
        swl();
        break;
    case 6:
        Baender(r, {"80 m", "10 m"});
        Modi(r, {"SSB"});
        swl();
        break;
    case 7:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW", "FM"});
        swl();
        break;
    case 8:
        Baender(r, {"70 cm"});
        Modi(r, {"SSB", "CW", "FM"});
        swl();
        break;
    default:
        break;
    }
}

// 1 per QSO that is not marked as dupe.
std::int32_t BerechnePunkte_S(const TPunkteKontext& k) { return k.qso.istdoppelt != 0 ? 0 : 1; }

// Ties each letter to its block and its points rule; a mismatched pair would compile, since all
// blocks and all rules have the same signature. The size is part of the type: an eighth entry
// without raising the 7 does not compile, while a size too large would leave entries with null
// function pointers.
constexpr std::array<TKatalogEintrag, 7> kEintraege = {{
    {'V', &Block_V, &BerechnePunkte_V},
    {'B', &Block_B, &BerechnePunkte_B},
    {'F', &Block_F, &BerechnePunkte_F},
    {'J', &Block_J, &BerechnePunkte_J},
    {'R', &Block_R, &BerechnePunkte_R},
    {'G', &Block_G, &BerechnePunkte_G},
    {'S', &Block_S, &BerechnePunkte_S},
}};

} // namespace

// The span only refers to the table. It stays valid after the return because kEintraege lives for
// the whole run of the program, and the caller has nothing to release. The blocks and rules are
// local to this source, so this is their way out.
std::span<const TKatalogEintrag> KatalogDOK1() { return kEintraege; }
