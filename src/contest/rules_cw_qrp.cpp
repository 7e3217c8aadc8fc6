// Contest rules of the telegraphy, low-power and member-number clubs: Deutscher
// Telegraphie-Contest ('A'), Happy New Year-Contest ('f'), HSC-CW-Contest ('6'),
// DIG-QSO-Party ('7'), AGCW VHF/UHF-Contest ('8'), QRP/QRP-Party ('s'), AGCW-DL QRP
// Contest ('w'), Original-QRP-Contest ('b') and RTC-Party ('4'). One block and one
// points rule per kind, in catalogue order.
//
// Several kinds keep the own member number in the header's ODX. The short names of some
// categories carry the own call as the file-name stem the outputs use.
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"
#include "contest/rulehelpers.h"

#include "base/dates.h"
#include "base/strings.h"

#include <array>
#include <string>
#include <string_view>

using namespace regelhilfe;

namespace {

// ---- Kind 'A': Deutscher Telegraphie-Contest -----------------------------------------

void Block_A(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Deutscher Telegraphie-Contest " + Jahrestext(kopf), "VELMAR CW", "Velmar CW Version 2020-1.0", "2012");

    Termin(r, "03.10.2020", "03.10.2020", "07:00:00", "10:00:00");

    // The short name takes the current year, not the logbook's.
    const std::string datei = "DTC" + ToDates::TodayString("yyyy") + "-" + EigenerCall(false);
    // All four entries share one file-name stem. Their order matters: counted from 1, the position
    // is the Teilnahmeart that the switch and the listener test below compare with, so the
    // listener, in fourth place, has to stay 4.
    Kategorien(r, {
                      {"1. QRP = bis 5 W Output", 0, datei},
                      {"2. LP = 5 bis 100 W Output (low Power)", 0, datei},
                      {"3. HP = mehr als 100 W Output (high Power)", 0, datei},
                      {"4. SWL", 0, datei},
                  });

    r.Callbegrenzung = 2;

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
    r.CabrilloName = "DTC";
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloMode = "CW";
    r.CabrilloBand = "ALL";
    // 0 is handled like the first category and gets QRP. The listener category 4 ends in default
    // and keeps the CabrilloPower that r already holds.
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: r.CabrilloPower = "QRP"; break;
    case 2: r.CabrilloPower = "LOW"; break;
    case 3: r.CabrilloPower = "HIGH"; break;
    default: break;
    }

    // Categories 1 to 4 (4 is the listener) log CW on 80 and 40 m and receive the LDK;
    // beyond them there is nothing to log.
    if (kopf.Teilnahmeart <= 4) {
        Modi(r, {"CW"});
        Baender(r, {"80 m", "40 m"});
        r.ZweitRSTr = 17;
        r.RST2caption = "LDK";
        r.ZweitRSTs = 0;
        r.sZweitRSTs = kopf.LDK.view();
        r.SWLMode = kopf.Teilnahmeart == 4;
    }
}

std::int32_t BerechnePunkte_A(const TPunkteKontext& k) {
    // The club list decides alone; band, mode and exchange play no part.
    return CallInListe(ClubCalls('A', "2 Punkte"), k.qso.CALL.view()) ? 2 : 1;
}

// ---- Kind 'f': Happy New Year-Contest ------------------------------------------------

void Block_f(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Happy New Year-Contest " + Jahrestext(kopf), "Velmar HappyNewYear",
          "Velmar HappyNewYear Version 2021-1.0", "2012");

    Termin(r, "01.01.2021", "01.01.2021", "09:00:00", "12:00:00");

    // Here the year is the logbook's, so a log of 2021 keeps its stem when the block runs again in
    // 2022. The stem of kind 'A' would change.
    const std::string datei = "HNYC" + Jahrestext(kopf) + "-" + EigenerCall(true);
    Kategorien(r, {
                      {"1: über 150W Output (300W Input)", 0, datei},
                      {"2: max. 150W Output (300W Input)", 0, datei},
                      {"3: max. 5W Output (10W Input)", 0, datei},
                  });

    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m", "20 m"});

    Feld2(r, 7);
    // The code 16 of the member-number field appears again in MultiSet below, next to the
    // multiplier name AGCW; the two have to be changed together.
    Feld3(r, 16);
    r.sDrittRSTs = Mitgliedsnummer(kopf, "");

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({16});
    r.MultiPro = 0;
    r.cMultiName = "AGCW";

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
    r.CabrilloName = "AGCW HNY";
    // The helper puts "1" in as the power and the switch below replaces it for the higher
    // categories. With the two swapped every category would end at "1"; as it stands, 0 and 1 keep
    // that value.
    CabrilloEinzel(r, "1");
    r.CabrilloMode = "CW";
    r.CabrilloBand = "ALL";

    // The block writes to the header as well as to r. Blocks without such a line, Block_A for
    // example, leave NutzeZus as they find it and do not switch it off.
    kopf.NutzeZus = 1;
    switch (kopf.Teilnahmeart) {
    case 2: r.CabrilloPower = "2"; break;
    case 3: r.CabrilloPower = "3"; break;
    case 4:
        r.CabrilloPower = "4";
        r.SWLMode = true;
        break;
    default: break;
    }
}

std::int32_t BerechnePunkte_f(const TPunkteKontext&) { return 1; }

// ---- Kind '6': HSC-CW-Contest --------------------------------------------------------

void Block_6(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "HSC-CW-Contest", "VELMAR HSC", "Velmar HSC Version 2021-1.0", "2012");

    Termin(r, "28.02.2021", "28.02.2021", "14:00:00", "17:00:00");
    // Two dates a year share this kind. The second number of each category below is the index of
    // its window: category 5, "Nov. 2", carries a 2 and so belongs to 07.11.2021. Termin itself
    // names only the February date.
    r.BandBisZeit[1] = Zeitfenster("28.02.2021", "14:00:00", "17:00:00", {"80 m", "40 m", "15 m", "20 m", "10 m"});
    r.BandBisZeit[2] = Zeitfenster("07.11.2021", "14:00:00", "17:00:00", {"80 m", "40 m", "15 m", "20 m", "10 m"});

    Kategorien(r, {
                      {"Febr. 1- HSC-Mitglieder (max. 150W Output)", 1, ""},
                      {"Febr. 2- Nichtmitglieder (max. 150W Output)", 1, ""},
                      {"Febr. 3- QRP Stationen (max. 5W Output)", 1, ""},
                      {"Nov. 1- HSC-Mitglieder (max. 150W Output)", 2, ""},
                      {"Nov. 2- Nichtmitglieder (max. 150W Output)", 2, ""},
                      {"Nov. 3- QRP Stationen (max. 5W Output)", 2, ""},
                  });

    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    // A station without a member number sends "NM" (no member).
    Feld2(r, 99);
    r.sZweitRSTs = Mitgliedsnummer(kopf, "NM");

    r.Callbegrenzung = 4;

    r.MultiSet = Menge({2, 3});
    r.MultiPro = 0;

    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.CabrilloName = "HSC-CONTEST";
    // LOW is a starting value. The switch below replaces it with HIGH or QRP for categories 1 to
    // 6, so it remains only for 0 or a number past the list. The switch therefore has to follow
    // this call.
    CabrilloEinzel(r, "LOW");
    r.CabrilloMode = "CW";

    kopf.NutzeZus = 1;
    switch (kopf.Teilnahmeart) {
    case 1:
    case 2:
    case 4:
    case 5: r.CabrilloPower = "HIGH"; break;
    case 3:
    case 6: r.CabrilloPower = "QRP"; break;
    default: break;
    }
}

// A member sends its number behind the report, a non-member "NM".
std::int32_t BerechnePunkte_6(const TPunkteKontext& k) {
    // Text other than "NM" counts as a number without further checks, so "1234" brings 5 points
    // and "0" does too, which rule '7' handles differently. NM is compared by its start, so "NM"
    // with more text behind it still scores 1.
    const std::string nach = NachRapport(TContestFkt::GetRSTr(k.qso));
    if (nach.empty() || nach.starts_with("NM")) return 1;
    return 5;
}

// ---- Kind '7': DIG-QSO-Party ---------------------------------------------------------

void Block_7(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "DIG-QSO-Party", "VELMAR DIG", "Velmar DIG Version 2021-3.0", "2012");

    r.ZeitBandAuto = true;
    r.BandBisZeit[1] = Zeitfenster("13.03.2021", "12:00:00", "17:00:00", {"20 m", "15 m", "10 m"});
    r.BandBisZeit[2] = Zeitfenster("14.03.2021", "07:00:00", "09:00:00", {"80 m"});
    r.BandBisZeit[3] = Zeitfenster("14.03.2021", "09:00:00", "11:00:00", {"40 m"});
    r.BandBisZeit[4] = Zeitfenster("10.04.2021", "12:00:00", "17:00:00", {"20 m", "15 m", "10 m"});
    r.BandBisZeit[5] = Zeitfenster("11.04.2021", "07:00:00", "09:00:00", {"80 m"});
    r.BandBisZeit[6] = Zeitfenster("11.04.2021", "09:00:00", "11:00:00", {"40 m"});
    r.BandBisZeit[7] = Zeitfenster("10.05.2021", "13:00:00", "16:00:00", {"2 m"});
    r.BandBisZeit[8] = Zeitfenster("10.05.2021", "16:00:00", "18:00:00", {"70 cm"});

    Kategorien(r, {
                      {"KW Sendeamateure SSB", 0, "KW-SSB"},
                      {"KW Sendeamateure CW", 0, "KW-CW"},
                      {"VHF Sendeamateure", 0, "VHF"},
                      {"UHF Sendeamateure ", 0, "UHF"},
                  });

    Feld2(r, 16);
    r.sZweitRSTs = Mitgliedsnummer(kopf, "");

    r.Callbegrenzung = 1;

    // Member numbers count once per contest, the entities once per band.
    r.MultiPro = 0;
    r.MultiProAbweichendMulti4 = 1;
    // This is the short-wave set. The ukw lambda replaces it with {16}, so the assignment has to
    // stay above the switch; placed below, it would undo that for categories 3 and 4.
    r.MultiSet = Menge({2, 3, 14, 16});

    r.Drucken = Menge({1, 2, 3, 4, 5, 6});

    kopf.NutzeZus = 1;
    const auto kurzwelle = [&](const char* mode) {
        Modi(r, {mode});
        Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});
        r.cMultiName = "DXCC";
        r.cmulti2name = "DIG";
    };
    // The VHF and UHF categories exchange the locator and score the distance.
    const auto ukw = [&](const char* band) {
        Modi(r, {"SSB", "CW", "FM"});
        Baender(r, {band});
        r.MultiSet = Menge({16});
        r.cMultiName = "DIG";
        Feld3(r, 6);
        r.sDrittRSTs = eig.EigLoc;
    };
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: kurzwelle("SSB"); break;
    case 2: kurzwelle("CW"); break;
    case 3: ukw("2 m"); break;
    case 4:
        ukw("70 cm");
        r.RST3caption = "LOC";
        break;
    default: break;
    }
}

std::int32_t BerechnePunkte_7(const TPunkteKontext& k) {
    // The own category comes first: on VHF and UHF the distance alone counts and the exchange is
    // not read, so k.qso.km has to be filled before. A contact over 250 km brings 250 there, on
    // short wave 1 or 10.
    const std::uint8_t art = Teilnahmeart(k);
    if (art == 3 || art == 4) return k.qso.km;
    // A member sends its number behind the report; "NM", "0" or nothing is no member.
    const std::string nach = NachRapport(TContestFkt::GetRSTr(k.qso));
    // "0" is compared as a whole, not by its start: "0" scores 1, while "0815" passes as a member
    // number and scores 10.
    if (nach.empty() || nach == "0" || nach.starts_with("NM")) return 1;
    return 10;
}

// ---- Kind '8': AGCW - VHF/UHF-Contest ------------------------------------------------

void Block_8(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "AGCW - VHF/UHF-Contest 2021", "VELMAR AGCW", "Velmar AGCW Version 2021-2.0", "2012");

    // The month is that of the day the block runs, and the suffix below adds the band. Run in
    // March 2021, the first entry starts with "VHFUHF202103-" and ends with "_VHF".
    const std::string datei = "VHFUHF" + ToDates::TodayString("yyyymm") + "-" + EigenerCall(true);
    Kategorien(r, {
                      {"A: bis 5 Watt Output VHF 2m", 0, datei + "_VHF"},
                      {"A: bis 5 Watt Output UHF 70cm", 0, datei + "_UHF"},
                      {"B: 5-50W Output VHF 2m", 0, datei + "_VHF"},
                      {"B: 5-50W Output UHF 70cm", 0, datei + "_UHF"},
                      {"C: mehr als 50W Output VHF 2m", 0, datei + "_VHF"},
                      {"C: mehr als 50W Output UHF 70cm", 0, datei + "_UHF"},
                  });

    Modi(r, {"CW"});

    Feld2(r, 7);
    Feld3(r, 99);
    Feld4(r, 6);
    r.RST4caption = "LOC";
    r.sViertRSTs = eig.EigLoc;

    r.Callbegrenzung = 9;

    // No multipliers here: reset() clears whatever the set held when the block began, and the
    // points rule brings in the distance.
    r.MultiSet.reset();
    r.MultiPro = 0;

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 10, 13});

    // The power class letter is sent as the third field.
    const auto klasse = [&](const char* buchstabe, const char* band) {
        r.sDrittRSTs = buchstabe;
        Baender(r, {band});
    };
    // The band changes fastest: 1 and 2 are class A on 2 m and 70 cm, 3 and 4 class B, 5 and 6
    // class C. This has to match the order of the list above, or a station would send another
    // class's letter.
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: klasse("A", "2 m"); break;
    case 2: klasse("A", "70 cm"); break;
    case 3: klasse("B", "2 m"); break;
    case 4: klasse("B", "70 cm"); break;
    case 5: klasse("C", "2 m"); break;
    case 6: klasse("C", "70 cm"); break;
    default: break; // no band, no class
    }
}

std::int32_t BerechnePunkte_8(const TPunkteKontext& k) { return k.qso.km; }

// ---- Kind 's': QRP/QRP-Party der AGCW ------------------------------------------------

void Block_s(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "QRP/QRP-Party der AGCW 2020", "Velmar QRP-Party", "Velmar QRP-Party Version 2020-1.0", "2012");

    Termin(r, "01.05.2020", "01.05.2020", "13:00", "19:00");

    Kategorien(r, {{"A: max 5 Watt Output", 0, "Klasse A 5W"}, {"B: max 20 Watt Output", 0, "Klasse B 20W"}});

    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    Feld2(r, 7);
    Feld3(r, 99);
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: r.sDrittRSTs = "A"; break;
    case 2: r.sDrittRSTs = "B"; break;
    default: break;
    }

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({2, 3});
    r.MultiPro = 0;
    r.cMultiName = "DXCC";
    r.MultiMalPunkteProBand = true;

    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 10});

    kopf.NutzeZus = 1;
}

// A QSO with a class-A (5 W) station scores double. The third part of the exchange is a
// pure split of the text, so the rule does not need the log window's shared rules.
std::int32_t BerechnePunkte_s(const TPunkteKontext& k) {
    // Only a capital "A" standing alone after trimming doubles the score: " A " gives 2, while
    // "a", "B" or an empty part gives 1. The temporaries live until the end of the full
    // expression, so the comparison still reads valid text.
    return ToStrings::trim(ZerlegeRST(TContestFkt::GetRSTr(k.qso)).s3) == "A" ? 2 : 1;
}

// ---- Kind 'w': AGCW-DL QRP Contest ---------------------------------------------------

void Block_w(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "AGCW-DL QRP Contest 2021", "VELMAR AGCW-QRP", "Velmar AGCW-QRP Version 2021-1.0", "2012");

    Termin(r, "13.03.2021", "13.03.2021", "14:00", "20:00");

    Kategorien(r, {
                      {"VLP  (1W out / 2W in)", 0, "VLP"},
                      {"QRP  (5W out / 10W in)", 0, "QRP"},
                      {"MP    (25W out / 50W in)", 0, "MP"},
                      {"QRO  (> 25W out / 50W in)", 0, "QRO"},
                  });

    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    Feld2(r, 7);
    Feld3(r, 99);
    r.RST3caption = "Klasse";
    Feld4(r, 16);
    r.RST4caption = "AGCW";
    r.sViertRSTs = Mitgliedsnummer(kopf, "NM");

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({16});
    r.MultiPro = 0;
    r.cMultiName = "AGCW";

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.CabrilloName = "AGCW-QRP";

    // The own power class is sent and names the Cabrillo power.
    const char* klasse = nullptr;
    switch (kopf.Teilnahmeart) {
    case 1: klasse = "VLP"; break;
    case 2: klasse = "QRP"; break;
    case 3: klasse = "MP"; break;
    case 4: klasse = "QRO"; break;
    default: break;
    }
    // For 0 or a number past 4 the pointer stays null, and the third field's text and the Cabrillo
    // power and mode remain as they were.
    if (klasse != nullptr) {
        r.sDrittRSTs = klasse;
        CabrilloEinzel(r, klasse);
        r.CabrilloMode = "CW";
    }
}

// Points by the own class (the category) and the class the partner sent.
std::int32_t BerechnePunkte_w(const TPunkteKontext& k) {
    // Kept in a named string because the views below point into it; a view of the temporary would
    // dangle.
    const std::string rst = TContestFkt::GetRSTr(k.qso);
    const std::size_t strich = rst.find('/');
    // The class is the text behind the first "/", cut to three places: "599001/QRP/1234" gives
    // "QRP". From "599001/MP/1234" the cut leaves "MP/", which is why MP is compared by two places
    // only. Without a slash the whole text is taken, so "599001" becomes "599" and stays in the
    // last column.
    const std::string klasse = Anfang(ToStrings::trim(strich == std::string::npos ? std::string_view(rst)
                                                                                   : std::string_view(rst).substr(strich + 1)),
                                      3);
    // Columns: VLP, QRP, MP, QRO, any other text.
    int spalte = 4;
    // Unknown or empty text needs no branch, because spalte starts at 4. That keeps the index
    // within 0 to 4, the bounds of the tables below. compare from position 0 is valid on an empty
    // string too.
    if (klasse == "VLP")
        spalte = 0;
    else if (klasse == "QRP")
        spalte = 1;
    else if (klasse.compare(0, 2, "MP") == 0)
        spalte = 2;
    else if (klasse == "QRO")
        spalte = 3;

    // The table is chosen by the own class, the column by the partner's. QRP working VLP gets
    // kVLPoderQRP[0] = 3, QRO working QRO gets kQRO[3] = 0. A further class needs a new column in
    // all three tables.
    static constexpr std::int32_t kVLPoderQRP[5] = {3, 3, 2, 2, 1};
    static constexpr std::int32_t kMP[5] = {2, 2, 2, 2, 1};
    static constexpr std::int32_t kQRO[5] = {2, 2, 2, 0, 1};
    switch (Teilnahmeart(k)) {
    case 0:
    case 1:
    case 2: return kVLPoderQRP[spalte];
    case 3: return kMP[spalte];
    case 4: return kQRO[spalte];
    default: return 1;
    }
}

// ---- Kind 'b': Original-QRP-Contest --------------------------------------------------

void Block_b(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Original-QRP-Contest " + Jahrestext(kopf), "VELMAR O-QRP", "Velmar O-QRP Version 2021-1.0", "2012");

    Termin(r, "02.01.2021", "03.01.2021", "15:00", "15:00");

    Kategorien(r, {
                      {"V L P  (1W out / 2W in)", 0, "VLP"},
                      {"Q R P  (5W out / 10W in)", 0, "QRP"},
                      {"M P    (20W out / 40W in)", 0, "MP"},
                      {"Keine QRO-Klasse", 0, "keine QRO-Klasse"},
                  });

    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m", "20 m"});

    Feld2(r, 7);
    Feld3(r, 99);
    r.RST3caption = "Klasse";
    // Only the first three entries have a class to send; 0 and the fourth entry leave the text of
    // the third field unchanged.
    switch (kopf.Teilnahmeart) {
    case 1: r.sDrittRSTs = "VLP"; break;
    case 2: r.sDrittRSTs = "QRP"; break;
    case 3: r.sDrittRSTs = "MP"; break;
    default: break;
    }

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({2, 3});
    r.MultiPro = 0;
    r.cMultiName = "DXCC";

    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 10});
}

std::int32_t BerechnePunkte_b(const TPunkteKontext&) { return 1; }

// ---- Kind '4': RTC-Party -------------------------------------------------------------

void Block_4(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "RTC-Party " + Jahrestext(kopf), "Velmar RTC-Party", "Velmar RTC-Party Version 2015-2.0", "2012");

    Termin(r, "20.12.2015", "20.12.2015", "08:00:00", "10:00:00", true);
    // The two hours given to Termin are split by band, with the change at 09:00. A new date has to
    // be entered in all three lines.
    r.BandBisZeit[1] = Zeitfenster("20.12.2015", "08:00:00", "09:00:00", {"80 m"});
    r.BandBisZeit[2] = Zeitfenster("20.12.2015", "09:00:00", "10:00:00", {"40 m"});

    Kategorien(r, {{"alle", 0, ""}});

    Modi(r, {"CW"});
    Baender(r, {"80 m", "40 m"});

    Feld2(r, 99);
    r.RST2caption = "RTC-Nr";
    r.sZweitRSTs = Mitgliedsnummer(kopf, "");
    Feld3(r, 5);
    r.RST3caption = "Loc";
    // Only the first four places of the locator are sent, "JO31" for "JO31AB". Code 5 goes with
    // this short form; Block_8 uses 6 with the whole locator.
    r.sDrittRSTs = Anfang(eig.EigLoc, 4);

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({5});
    r.MultiPro = 1;
    r.cMultiName = "Nr";
    r.cmulti2name = "Loc";

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
    r.CabrilloName = "RTC-PARTY";
}

// A QSO whose exchange carries a locator behind the "/" scores double.
std::int32_t BerechnePunkte_4(const TPunkteKontext& k) {
    const std::string rst = TContestFkt::GetRSTr(k.qso);
    const std::size_t strich = rst.find('/');
    // The npos test has to come first: npos + 1 wraps to 0, and substr would then return the whole
    // text. "12/JO31" scores 2, "12/" and "12" score 1. The form of the locator is not checked, so
    // anything but blanks behind the slash counts.
    return strich != std::string::npos && !ToStrings::trim(std::string_view(rst).substr(strich + 1)).empty() ? 2 : 1;
}

// The functions above have internal linkage and are reached from outside through these pointers.
// The key is case-sensitive: 'A' here and 'a' among the district contests are different kinds. The
// 9 has to match the rows: with more rows the array does not compile, with fewer it ends in empty
// entries.
constexpr std::array<TKatalogEintrag, 9> kEintraege = {{
    {'A', &Block_A, &BerechnePunkte_A},
    {'f', &Block_f, &BerechnePunkte_f},
    {'6', &Block_6, &BerechnePunkte_6},
    {'7', &Block_7, &BerechnePunkte_7},
    {'8', &Block_8, &BerechnePunkte_8},
    {'s', &Block_s, &BerechnePunkte_s},
    {'w', &Block_w, &BerechnePunkte_w},
    {'b', &Block_b, &BerechnePunkte_b},
    {'4', &Block_4, &BerechnePunkte_4},
}};

} // namespace

// The span owns nothing; it stays valid because kEintraege lives as long as the program.
std::span<const TKatalogEintrag> KatalogCWQRP() { return kEintraege; }
