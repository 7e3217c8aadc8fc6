// Contest rules of the VFDB club's two contests (VFDB-Contest 'Y', VFDB-Aktivitätstage
// 'o'), the DLPX-Contest ('!') and three nationwide events: the DARC 10-m-Contest ('1'),
// the IARU Region 1 Fieldday ('9') and the 80-m mobile contest ('m'). One block and one
// points rule per kind, in catalogue order.
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"

#include "base/strings.h"

#include <array>
#include <string_view>

using namespace regelhilfe;

namespace {

// ---- Kind 'Y': VFDB-Contest ----------------------------------------------------------

void Block_Y(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "VFDB-Contest", "VELMAR VFDB", "Velmar VFDB Version 2021-1.0", "2012");

    // The record's own term covers just the February date; the six band windows that follow carry
    // the June and October dates.
    Termin(r, "13.02.2021", "13.02.2021", "07:00:00", "12:00:00");
    // Slots 1 to 6 run parallel to the category rows and to the Teilnahmeart cases below: slot 3
    // is 12.06. from 12:00 to 14:00 on 2 m, as in row 3 and case 3. The row captions repeat dates
    // and times as text, so a new date has to be entered in both places.
    r.BandBisZeit[1] = Zeitfenster("13.02.2021", "07:00:00", "09:00:00", {"80 m"});
    r.BandBisZeit[2] = Zeitfenster("13.02.2021", "10:00:00", "12:00:00", {"40 m"});
    r.BandBisZeit[3] = Zeitfenster("12.06.2021", "12:00:00", "14:00:00", {"2 m"});
    r.BandBisZeit[4] = Zeitfenster("12.06.2021", "14:00:00", "15:00:00", {"70 cm"});
    r.BandBisZeit[5] = Zeitfenster("09.10.2021", "06:00:00", "08:00:00", {"80 m"});
    r.BandBisZeit[6] = Zeitfenster("09.10.2021", "09:00:00", "11:00:00", {"40 m"});

    Kategorien(r, {
                      {"1: 13.02. 07.00-09.00 80 m SSB", 1, "Klasse 1"},
                      {"2: 13.02. 10.00-12.00 40 m SSB", 2, "Klasse 2"},
                      {"3: 12.06. 12.00-14.00 2 m SSB/CW", 3, "Klasse 3"},
                      {"4: 12.06. 14.00-15.00 70 cm SSB/CW", 4, "Klasse 4"},
                      {"5: 09.10. 06.00-08.00 80 m CW", 5, "Klasse 5"},
                      {"6: 09.10. 09.00-11.00 40 m CW", 6, "Klasse 6"},
                  });

    DOKAustausch(r, kopf);

    r.Callbegrenzung = 1;

    r.MultiPro = 0;
    r.cMultiName = "DOK";
    // This list does double duty: BerechnePunkte_Y walks the same array in the finished record and
    // gives 5 points for a DOK found in it. A DOK added here therefore changes the score as well
    // as the multipliers.
    DOKListe(r.DOKMultiErlaubtArray, {"VFDB", "CPU", "VO", "MORSE", "YLZ", "0POLIO", "VFDBHV", "FUBZ", "WWFF",
                                      "VFDBHQ", "VFDB70", "GDM", "VHV20", "LIBOA", "LIOBA", "JSZ20"});
    r.DistriktMultiErlaubtArray[1] = 'Z';
    r.DistriktPunkteArray[1] = 'Z';

    r.Drucken = Menge({1, 2, 4, 5, 6});

    kopf.NutzeZus = 1;
    // Listening is independent of the class here: ODX equal to 2 makes a listener of any of the
    // six classes, whereas Block_o has Teilnahmeart values of its own for listeners.
    r.SWLMode = kopf.ODX == 2;

    // Each class is one band and its modes; the 2-m and 70-cm classes also exchange the
    // locator square and count it.
    const auto klasse = [&](std::initializer_list<const char*> modi, const char* band, bool mitLocator) {
        Modi(r, modi);
        Baender(r, {band});
        // The DOK-only set holds for the 80-m and 40-m classes, which leave at the next line with
        // the third field untouched. The 2-m and 70-cm classes replace it with the larger set at
        // the end.
        r.MultiSet = Menge({4});
        if (!mitLocator) return;
        Feld3(r, 5);
        r.RST3caption = "LOC";
        // Only the four-character square is offered as sent text, for example JO41 out of JO41RH;
        // Block_m sends the station's locator in full.
        r.sDrittRSTs = Anfang(eig.EigLoc, 4);
        r.cmulti2name = "Loc";
        r.MultiSet = Menge({4, 5});
    };
    // Teilnahmeart 0 is handled like class 1, so such a header still gets a band, a mode and a
    // multiplier set.
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: klasse({"SSB"}, "80 m", false); break;
    case 2: klasse({"SSB"}, "40 m", false); break;
    case 3: klasse({"SSB", "CW"}, "2 m", true); break;
    case 4: klasse({"SSB", "CW"}, "70 cm", true); break;
    case 5: klasse({"CW"}, "80 m", false); break;
    case 6: klasse({"CW"}, "40 m", false); break;
    default: break; // no modes, bands or multipliers
    }
}

std::int32_t BerechnePunkte_Y(const TPunkteKontext& k) {
    const std::string_view call = k.qso.CALL.view();
    // The first match decides, so the order of the tests is part of the rule. A call in both lists
    // scores 10, and a listed call keeps its points even if the own-DOK test further down would
    // give 0.
    if (CallInListe(ClubCalls('Y', "10 Punkte"), call)) return 10;
    if (CallInListe(ClubCalls('Y', "5 Punkte"), call)) return 5;
    // This has to stay ahead of the district and DOK tests: a contact with the own DOK scores 0
    // even when that DOK is in the list that otherwise brings 5 points.
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 0;
    if (IstPunkteDistrikt(k.contestrec, k.dbContestQSO)) return 5;
    const std::string_view dok1 = k.qso.DOK1.view();
    // An empty DOK1 would compare equal to any empty entry of the array and earn 5 points; the
    // guard sends it to the single point at the end. The comparison is exact, including upper and
    // lower case.
    if (!dok1.empty())
        for (const std::string& d : k.contestrec.DOKMultiErlaubtArray)
            if (d == dok1) return 5;
    return 1;
}

// ---- Kind 'o': VFDB-Aktivitätstage ---------------------------------------------------

void Block_o(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "VFDB-Aktivitätstage", "Velmar VFDB-Tage", "Velmar VFDB-Tage Version 2020-2.0", "2012");

    Termin(r, "09.11.2020", "15.11.2020", "00:00:00", "23:59:59");

    // The two dashed rows hold places 1 and 3, so that the KW rows stay at 2 and 4, the numbers
    // the switch below tests. Removing them would shift the KW categories onto the wrong cases.
    Kategorien(r, {
                      {"---", 0, "UKW"},
                      {"09.11.-15.11.2020 KW \"Lizensierte\"", 0, "KW"},
                      {"--", 0, "UKW SWL"},
                      {"09.11.-15.11.2020 KW SWL", 0, "KW SWL"},
                  });

    Modi(r, {"SSB", "CW", "FM", "DIGITAL"});

    DOKAustausch(r, kopf);

    r.Callbegrenzung = 4;

    r.MultiSet = Menge({4, 18});
    r.MultiPro = 1;
    r.cMultiName = "DOK";
    DOKListe(r.DOKMultiErlaubtArray, {"VFDB", "CPU", "VO", "MORSE", "YLZ", "0POLIO", "VFDBHV", "FUBZ", "WWFF",
                                      "OPLIO", "VFDBHQ", "VFDB70", "GDM", "VHV20", "LIBOA", "LIOBA", "JSZ20"});
    std::size_t slot = 1;
    for (char d = 'A'; d <= 'Z'; ++d)
        if (d != 'J') r.DistriktMultiErlaubtArray[slot++] = d;
    r.DistriktPunkteArray[1] = 'Z';

    r.Drucken = Menge({1, 2, 4, 5, 6});

    kopf.NutzeZus = 1;
    const auto ukw = [&] { Baender(r, {"2 m", "70 cm", "23 cm", "13 cm", "9 cm", "6 cm", "3 cm"}); };
    const auto kw = [&] { Baender(r, {"80 m", "40 m"}); };
    // Values 3 and 4 repeat the bands of 1 and 2 for listeners; 0 is treated as 1.
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: ukw(); break;
    case 2: kw(); break;
    case 3:
        ukw();
        r.SWLMode = true;
        break;
    case 4:
        kw();
        r.SWLMode = true;
        break;
    default: break; // no bands
    }
}

std::int32_t BerechnePunkte_o(const TPunkteKontext& k) {
    // The call alone decides; unlike in the rule of 'Y', the own DOK does not reduce a contact to
    // 0.
    return CallInListe(ClubCalls('o', "2 Punkte"), k.qso.CALL.view()) ? 2 : 1;
}

// ---- Kind '!': DLPX-Contest ----------------------------------------------------------

void Block_Ausruf(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "DLPX-Contest", "VELMAR DLPX", "Velmar DLPX Version 2021-2.0", "2012");

    Termin(r, "17.01.2021", "17.01.2021", "13:00:00", "17:00:00");

    Kategorien(r, {{"VFDB", 0, "VFDB"}, {"Gäste", 0, "Gaeste"}});

    Modi(r, {"CW", "SSB", "DIGITAL", "FM"});
    Baender(r, {"80 m", "40 m"});

    Feld2(r, 7);
    r.RST2caption = "lfd.Nr";
    Feld3(r, 4);
    r.RST3caption = "DOK";
    // With an empty DOK in the header the default text is empty but the field stays in the
    // exchange. Block_1 differs: it sets the sent field to 0 as well.
    r.sDrittRSTs = kopf.DOK.view();

    r.Callbegrenzung = 1;

    r.MultiSet = Menge({10, 22});
    r.MultiPro = 1;
    r.cMultiName = "Prefix";
    r.cmulti2name = "Callmulti";
    CallListe(r.CallMultiErlaubtArray, ClubCalls('!', "Callmulti"));

    r.Drucken = Menge({1, 2, 4, 5, 6});

    kopf.NutzeZus = 1;
    if (kopf.Teilnahmeart == 3) r.SWLMode = true;
}

// The club call list set up in the block does not affect the points; each contact counts 1,
// whatever the call.
std::int32_t BerechnePunkte_Ausruf(const TPunkteKontext&) { return 1; }

// ---- Kind '1': DARC 10-m-Contest -----------------------------------------------------

void Block_1(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "DARC 10-m-Contest " + Jahrestext(kopf), "VELMAR DARC10", "Velmar DARC10 Version 2021-1.0", "2012");

    Termin(r, "10.01.2021", "10.01.2021", "09:00:00", "11:00:00");

    Kategorien(r, {
                      {"Single operator, mixed, low power", 0, "DL_mixed_low"},
                      {"Single operator, mixed, high power", 0, "DL_mixed_high"},
                      {"Single operator, CW, low power", 0, "DL_CW_low"},
                      {"Single operator, CW, high power", 0, "DL_CW_high"},
                      {"Single operator, SSB, low power", 0, "DL_SSB_low"},
                      {"Single operator, SSB, high power", 0, "DL_SSB_high"},
                      {"Ausland Single operator, mixed", 0, "Ausland_mixed"},
                      {"Ausland Single operator, CW", 0, "Ausland_CW"},
                      {"Ausland Single operator, SSB", 0, "Ausland_SSB"},
                  });

    Baender(r, {"10 m"});

    Feld2(r, 7);
    r.sZweitRSTs = "";
    // The received and the sent side are set one by one, because they can differ: a DOK may be
    // received even when the own station has none to send.
    r.DrittRSTr = 4;
    r.RST3caption = "DOK";
    // A station without a DOK sends no third field.
    if (kopf.DOK.empty()) {
        r.DrittRSTs = 0;
        r.sDrittRSTs = "";
    } else {
        r.DrittRSTs = 4;
        r.sDrittRSTs = kopf.DOK.view();
    }

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({2, 3, 4, 14});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.CabrilloName = "10M";

    kopf.NutzeZus = 1;
    const auto kategorie = [&](std::initializer_list<const char*> modi, const char* mode, const char* power) {
        Modi(r, modi);
        r.CabrilloMode = mode;
        CabrilloEinzel(r, power);
    };
    switch (kopf.Teilnahmeart) {
    case 1: kategorie({"SSB", "CW"}, "MIXED", "LOW"); break;
    case 2: kategorie({"SSB", "CW"}, "MIXED", "HIGH"); break;
    case 3: kategorie({"CW"}, "CW", "LOW"); break;
    case 4: kategorie({"CW"}, "CW", "HIGH"); break;
    case 5: kategorie({"SSB"}, "SSB", "LOW"); break;
    case 6: kategorie({"SSB"}, "SSB", "HIGH"); break;
    // The three categories for stations abroad name no power in their rows and are entered as
    // HIGH. Their settings thus equal those of 2, 4 and 6.
    case 7: kategorie({"SSB", "CW"}, "MIXED", "HIGH"); break;
    case 8: kategorie({"CW"}, "CW", "HIGH"); break;
    case 9: kategorie({"SSB"}, "SSB", "HIGH"); break;
    default: break; // no modes, no Cabrillo category
    }
}

std::int32_t BerechnePunkte_1(const TPunkteKontext&) { return 1; }

// ---- Kind '9': IARU-Region-1-Fieldday ------------------------------------------------

void Block_9(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "IARU-Region-1-Fieldday " + Jahrestext(kopf), "Velmar Fieldday", "Velmar Fieldday Version 2020-1.0",
          "2012");

    Kategorien(r, {
                      {"Portable, single operator, QRP, assisted", 0, "Portable-single operator-QRP-assisted"},
                      {"Portable, multi operator, low power, non-assisted", 0,
                       "Portable-multi operator-low power-non-assisted"},
                      {"Portable, multi operator, low power, assisted", 0, "Portable-multi operator-low power-assisted"},
                      {"Portable, multi operator, QRP, assisted", 0, "Portable-multi operator-QRP-assisted"},
                      {"Portable, multi operator, high power, assisted", 0,
                       "Portable-multi operator-high power-assisted"},
                      {"Fixed", 0, "Fixed"},
                  });

    Modi(r, {"CW", "SSB"});
    Baender(r, {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"});

    Feld2(r, 7);

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({2, 3, 14});
    r.MultiPro = 0;
    r.cMultiName = "DXCC";

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
    r.CabrilloName = "IARU-FD-R1-DARC";

    const auto cabrillo = [&](const char* assi, const char* power, const char* op) {
        r.CabrilloAssi = assi;
        r.CabrilloPower = power;
        r.CabrilloOperator = op;
    };
    // The case numbers follow the category rows. Reordering the rows also affects the range 2 to 5
    // below and the test for 6 in BerechnePunkte_9.
    switch (kopf.Teilnahmeart) {
    case 1: cabrillo("ASSISTED", "QRP", "SINGLE-OP"); break;
    case 2: cabrillo("NON-ASSISTED", "LOW", "MULTI-OP"); break;
    case 3: cabrillo("ASSISTED", "LOW", "MULTI-OP"); break;
    case 4: cabrillo("ASSISTED", "QRP", "MULTI-OP"); break;
    case 5: cabrillo("ASSISTED", "HIGH", "MULTI-OP"); break;
    case 6: cabrillo("NON-ASSISTED", "HIGH", "SINGLE-OP"); break;
    default: break;
    }
    // A multi-operator station names its operators and transmitter class by hand.
    if (kopf.Teilnahmeart >= 2 && kopf.Teilnahmeart <= 5)
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
}

// Portable and mobile stations are recognised by their suffix, exactly as written.
bool IstPortabelOderMobil(std::string_view call) {
    // The search covers the whole call, so a portable mark followed by another suffix, as in
    // /p/QRP, still counts. A hit on /m already covers /mm, but /am contains no /m and needs its
    // own entry; the same goes for the capitals.
    for (std::string_view s : {"/p", "/P", "/m", "/M", "/mm", "/MM", "/am", "/AM"})
        if (call.find(s) != std::string_view::npos) return true;
    return false;
}

std::int32_t BerechnePunkte_9(const TPunkteKontext& k) {
    const bool portabel = IstPortabelOderMobil(k.qso.CALL.view());
    // A fixed station scores only its QSOs with portable and mobile stations.
    if (Teilnahmeart(k) == 6 && !portabel) return 0;
    const bool europa = k.qso.Cont.view() == "EU";
    // Portable and mobile contacts bring double: 4 instead of 2 within Europe, 6 instead of 3
    // outside. A continent other than exactly "EU", an empty one included, counts as outside. For
    // a fixed station just the 4 and the 6 can occur, since the test above has already returned 0
    // for the rest.
    if (portabel) return europa ? 4 : 6;
    return europa ? 2 : 3;
}

// ---- Kind 'm': Großraum-Mobilwettbewerb 80m ------------------------------------------

void Block_m(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "Großraum-Mobilwettbewerb 80m " + Jahrestext(kopf), "Velmar Großraum 80m",
          "Velmar Großraum 80m Version 2010-1.0", "2012");

    // The dates stay empty; only the times of day are fixed here.
    Termin(r, "", "", "05:30", "07:30");

    Kategorien(r, {{"alle", 0, ""}});

    Modi(r, {"CW", "SSB", "FM"});
    Baender(r, {"80 m", "2 m", "70 cm"});

    Feld2(r, 99);
    r.RST2caption = "Teiln.Nr.";
    // The participant number comes from ODX, the header field that Block_Y reads as its listener
    // mark. Zero or a negative value leaves the sent text empty.
    r.sZweitRSTs = kopf.ODX > 0 ? ToStrings::NullStr(kopf.ODX, 5) : std::string();
    Feld3(r, 6);
    r.RST3caption = "LOC";
    r.sDrittRSTs = eig.EigLoc;

    r.Callbegrenzung = 2;

    r.MultiSet.reset();
    r.MultiPro = 0;

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 10});
}

// The points are the distance stored in the contact, which has to be filled in before this rule
// runs; a stored distance of 0 scores nothing.
std::int32_t BerechnePunkte_m(const TPunkteKontext& k) { return k.qso.km; }

// Each row ties a kind to its block and its points rule; 'Y', 'o' and '!' are also the keys under
// which the code above asks ClubCalls for its lists. The size is written out: a seventh row
// without raising it does not compile, but a missing row would leave an empty entry at the end.
constexpr std::array<TKatalogEintrag, 6> kEintraege = {{
    {'Y', &Block_Y, &BerechnePunkte_Y},
    {'o', &Block_o, &BerechnePunkte_o},
    {'!', &Block_Ausruf, &BerechnePunkte_Ausruf},
    {'1', &Block_1, &BerechnePunkte_1},
    {'9', &Block_9, &BerechnePunkte_9},
    {'m', &Block_m, &BerechnePunkte_m},
}};

} // namespace

// The span points into the constant table, which lives as long as the program, so a caller may
// keep it.
std::span<const TKatalogEintrag> KatalogVFDBFieldday() { return kEintraege; }
