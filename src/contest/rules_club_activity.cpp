// Contest rules of club, interest-group and activity contests: UKW Nordsee-Contest
// ('g'), Rheinland-Pfalz Aktivitätswoche ('h'), Naval-Contest ('i'), QCWA-Party ('k'),
// IBFD-Aktivitätstag ('n'), DSW-Kurzcontest ('p'), YL-Party ('r'), Women's Day (control
// code 6) and the MRR's Military on the Air activity ('v'). One block and one points
// rule per kind, in catalogue order.
//
// The configuration dialog keeps club numbers in header fields of other names: ODXLoc
// holds the club abbreviation and number of kinds 'i', 'p' and 'v', ODX the member
// number of kinds 'k' and 'n'.
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"
#include "contest/points.h"
#include "contest/rulehelpers.h"

#include "base/filebase.h"
#include "base/fileobject.h"
#include "base/globals.h"
#include "base/strings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

using namespace regelhilfe;

namespace {

// ---- Kind 'g': UKW Nordsee-Contest ---------------------------------------------------

void Block_g(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "UKW Nordsee-Contest " + Jahrestext(kopf), "Velmar UKW Nordsee", "Velmar UKW Nordsee Version 2008-2.0",
          "2012");

    Termin(r, "15.11.2008", "16.11.2008", "08:30", "17:00", true);
    r.BandBisZeit[1] = Zeitfenster("15.11.2008", "14:00:00", "17:00:00", {"2 m"});
    r.BandBisZeit[2] = Zeitfenster("16.11.2008", "08:30:00", "10:30:00", {"70 cm"});
    r.BandBisZeit[3] = Zeitfenster("16.11.2008", "11:00:00", "12:00:00", {"23 cm"});

    Kategorien(r, {
                      {"Sektion A - Stationen aus dem DARC-Distrikt I", 0, "Sektion A"},
                      {"Sektion B - Stationen außerhalb DARC-Distrikt I", 0, "Sektion B"},
                  });

    Modi(r, {"CW", "SSB"});
    Baender(r, {"2 m", "70 cm", "23 cm"});

    Feld2(r, 7);
    Feld3(r, 5);
    r.RST3caption = "LOC";
    r.sDrittRSTs = Anfang(eig.EigLoc, 4);
    Feld4(r, 4);
    r.RST4caption = "DOK";
    r.sViertRSTs = kopf.DOK.view();

    r.Callbegrenzung = 1;

    r.MultiSet = Menge({4, 5});
    r.MultiPro = 0;
    r.cMultiName = "Loc";
    r.cmulti2name = "DOK";
    r.DistriktMultiErlaubtArray[1] = 'I';

    DOKListe(r.DOKPunkteArray, {"Z02", "Z31", "Z36", "Z43", "Z53", "Z65", "40I23", "DVI", "IPAHB", "DOK", "33I28",
                                "DKTOS", "OL900", "60I15", "60VEGESACK", "75I04", "QCWA08", "30I37", "60I08",
                                "50I19", "60BHVI05", "QCWA", "YLI", "AWG", "YL", "RDP", "ND", "JR", "HFC", "FZH",
                                "DSW", "CW", "VO"});
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    r.DistriktPunkteArray = r.DistriktMultiErlaubtArray;

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 10});
}

// Nothing for the own DOK; else the locator ring from the own locator, and 10 more for a
// special DOK of the region (a district DOK of the points list adds nothing).
std::int32_t BerechnePunkte_g(const TPunkteKontext& k) {
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 0;
    return LocRingVomEigenenLocator(k) + SonderDOKBonus(k);
}

// ---- Kind 'h': Rheinland-Pfalz - Aktivitätswoche -------------------------------------

void Block_h(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Rheinland-Pfalz - Aktivitätswoche", "Velmar RLP-Woche", "Velmar RLP-Woche Version 2021-1.0", "2012");

    Termin(r, "01.01.2021", "07.01.2021", "00:00:00", "23:59:59", false);

    const std::string datei = EigenerCall(false) + "-" + kopf.DOK.str();
    Kategorien(r, {
                      {"A: 80m SSB", 0, datei},
                      {"B: 80m CW", 0, datei},
                      {"C: 10m SSB/FM/CW", 0, datei},
                      {"D: 2m Allmode", 0, datei},
                      {"E: 70cm und höher, Allmode", 0, datei},
                      {"F: alle anderen Bänder, SSB/FM/CW", 0, datei},
                      {"G: alle Bänder unter 2m, Digimodes", 0, datei},
                  });

    DOKAustausch(r, kopf);

    r.Callbegrenzung = 13;

    r.MultiSet = Menge({4, 10});
    r.MultiPro = 1;
    r.cMultiName = "DOK";
    r.cmulti2name = "Callmulti";
    CallListe(r.CallMultiErlaubtArray, ClubCalls('h', "Callmulti"));

    DOKListe(r.DOKPunkteArray, {"Z11", "Z22", "Z74", "Z77", "Z82", "DVK", "YLK"});
    r.DistriktPunkteArray[1] = 'K';
    MultiListenGleichPunkteListen(r);

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 3, 4, 5, 6});

    kopf.NutzeZus = 1;
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        break;
    case 2:
        Baender(r, {"80 m"});
        Modi(r, {"CW"});
        break;
    case 3:
        Baender(r, {"10 m"});
        Modi(r, {"SSB", "CW", "FM"});
        break;
    case 4:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW", "FM", "DIGITAL"});
        break;
    case 5:
        Baender(r, {"70 cm", "23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm", "0.6cm"});
        Modi(r, {"SSB", "CW", "FM", "DIGITAL"});
        break;
    case 6:
        Baender(r, {"160 m", "80 m", "40 m",  "30 m", "20 m", "17 m",  "15 m",  "12 m",
                    "10 m",  "6 m",  "2 m",   "70 cm", "23 cm", "13 cm", "9 cm", "6 cm",
                    "3 cm",  "2190m", "1.2cm", "0.6cm", "4 m",   "60 m",  "630 m"});
        Modi(r, {"SSB", "CW", "FM"});
        break;
    case 7:
        Baender(r, {"160 m", "80 m", "40 m", "30 m", "20 m", "17 m", "15 m", "12 m", "10 m", "6 m", "4 m", "60 m",
                    "630 m", "2190m"});
        Modi(r, {"DIGITAL"});
        break;
    default: break; // no bands, no modes
    }
}

std::int32_t BerechnePunkte_h(const TPunkteKontext& k) {
    std::int32_t punkte = 1;
    const std::string_view mode = k.qso.Mode.view();
    if (mode == "FM" || mode == "SSB")
        punkte = 2;
    else if (mode == "CW")
        punkte = 3;
    // 23 cm doubles, the bands from 13 cm up triple.
    switch (k.qso.Bandcode) {
    case 'm': punkte *= 2; break; // 23 cm
    case 'n':                     // 13 cm
    case 'o':                     // 9 cm
    case 'p':                     // 6 cm
    case 'q':                     // 3 cm
    case 's':                     // 1.2 cm
    case 't': punkte *= 3; break; // 0.6 cm
    default: break;
    }
    if (IstEigenerDOK(k.dbContestKopf, k.dbContestQSO)) return 0;
    return punkte;
}

// ---- Kind 'i': Naval-Contest ---------------------------------------------------------

void Block_i(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Naval-Contest", "VELMAR NAVAL", "Velmar NAVAL Version 2020-1.0", "2012");

    Termin(r, "", "", "16:00:00", "15:59:00", false);

    Kategorien(r, {
                      {"A = Naval Station All Band mixed mode (Single OP)", 0, "Klasse A"},
                      {"B = Naval Station All Band CW (Single OP)", 0, "Klasse B"},
                      {"C = Naval Station All Band SSB (Single OP)", 0, "Klasse C"},
                      {"E =  Naval Clubstation (Multi OP)", 0, "Klasse E"},
                      {"F = Non Naval Station", 0, "Klasse F"},
                  });

    Modi(r, {"CW", "SSB"});
    Baender(r, {"80 m", "40 m", "15 m", "20 m", "10 m"});

    Feld2(r, 19);
    r.sZweitRSTs = kopf.ODXLoc.view();

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({19});
    r.MultiPro = 1;
    r.cMultiName = "Naval";
    r.KennwortInRSTrMulti = "Naval";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 10});

    kopf.NutzeZus = 1;
    if (kopf.Teilnahmeart == 2) {
        r.ModeArray[2].clear(); // CW only
    } else if (kopf.Teilnahmeart == 3) {
        r.ModeArray[1] = "SSB"; // SSB only
        r.ModeArray[2].clear();
    }
}

// A naval club abbreviation behind the report scores 10; "NM", a number or nothing 1.
std::int32_t BerechnePunkte_i(const TPunkteKontext& k) {
    const std::string nach = NachRapport(TContestFkt::GetRSTr(k.qso));
    if (nach.empty()) return 1;
    if (nach[0] >= '0' && nach[0] <= '9') return 1;
    if (nach.starts_with("NM")) return 1;
    return 10;
}

// ---- Kind 'k': QCWA-Party ------------------------------------------------------------

void Block_k(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "QCWA-Party", "VELMAR QCWA", "Velmar QCWA Version 2020-1.0", "2012");

    Termin(r, "07.09.2020", "07.09.2020", "15:00:00", "16:00:00", false);

    Kategorien(r, {{"alle", 0, ""}});

    Modi(r, {"SSB"});
    Baender(r, {"80 m"});

    Feld2(r, 19);
    // The QCWA number travels as a default text though field 3 has no kind of its own.
    r.sDrittRSTs = Mitgliedsnummer(kopf, "");

    r.Callbegrenzung = 1;

    r.MultiSet = Menge({2, 3, 10, 14, 19});
    r.MultiPro = 1;
    r.cMultiName = "DXCC";
    r.cmulti2name = "QCWA";
    r.cmulti3name = "Callmulti";
    CallListe(r.CallMultiErlaubtArray, ClubCalls('k', "Clubstation"));

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7});

    kopf.NutzeZus = 1;
}

// A member's number (five characters behind the report) or a club station scores 10.
std::int32_t BerechnePunkte_k(const TPunkteKontext& k) {
    const std::string_view call = k.qso.CALL.view();
    if (call.size() < 2) return 0;
    std::int32_t punkte = 1;
    if (NachRapport(TContestFkt::GetRSTr(k.qso)).size() >= 5) punkte = 10;
    if (CallInListe(ClubCalls('k', "Clubstation"), call)) punkte = 10;
    return punkte;
}

// ---- Kind 'n': IBFD-Aktivitätstag ----------------------------------------------------

void Block_n(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "IBFD-Aktivitätstag", "VELMAR IBFD", "Velmar IBFD Version 2010-1.0", "2012");

    Termin(r, "15.10.2010", "15.10.2010", "15:00", "19:00", false);
    r.BandBisZeit[1] = Zeitfenster("15.10.2010", "15:00:00", "19:00:00", {"20 m", "15 m", "10 m"});

    Kategorien(r, {
                      {"1. Kurzwelle", 0, "Kurzwelle"},
                      {"2.Kurzwelle SWL", 0, "Kurzwelle SWL"},
                      {"3. UHF/VHF 2m", 0, "UHFVHF 2m"},
                      {"3. UHF/VHF 70cm", 0, "UHFVHF 70cm"},
                      {"4. UHF/VHF SWL 2m", 0, "UHFVHF SWL 2m"},
                      {"4. UHF/VHF SWL 70m", 0, "UHFVHF SWL 70m"},
                  });

    Modi(r, {"SSB", "CW", "FM"});

    Feld2(r, 16);
    r.sZweitRSTs = Mitgliedsnummer(kopf, "");

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({19});
    r.MultiPro = 0;
    r.cMultiName = "IBFD";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6});

    kopf.NutzeZus = 1;
    // Each category gets the band and listener mode its caption names.
    const auto kategorie = [&](const char* band, bool swl) {
        Baender(r, {band});
        r.SWLMode = swl;
    };
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1: kategorie("80 m", false); break;
    case 2: kategorie("80 m", true); break;
    case 3: kategorie("2 m", false); break;
    case 4: kategorie("70 cm", false); break;
    case 5: kategorie("2 m", true); break;
    case 6: kategorie("70 cm", true); break;
    default: break; // no band
    }
}

std::int32_t BerechnePunkte_n(const TPunkteKontext&) { return 1; }

// ---- Kind 'p': DSW-Kurzcontest -------------------------------------------------------

void Block_p(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "DSW-Kurzcontest", "VELMAR DSW", "Velmar DSW Version 2020-1.0", "2012");

    Termin(r, "30.12.2020", "30.12.2020", "13:00:00", "18:00:00", false);
    r.BandBisZeit[1] = Zeitfenster("30.12.2020", "13:00:00", "14:00:00", {"2 m"});
    r.BandBisZeit[2] = Zeitfenster("30.12.2020", "15:00:00", "17:00:00", {"80 m"});
    r.BandBisZeit[3] = Zeitfenster("30.12.2020", "17:00:00", "18:00:00", {"80 m"});

    Kategorien(r, {
                      {"A - 80m (SSB)", 2, "80m SSB"},
                      {"B - 80m (CW)", 3, "80m CW"},
                      {"C - 2 m (SSB/CW/FM)", 1, "2m"},
                  });

    // Only a station with a DSW or paddle number sends it.
    r.sZweitRSTs = kopf.ODXLoc.view();
    r.ZweitRSTr = 19;
    r.ZweitRSTs = kopf.ODXLoc.empty() ? 0 : 19;
    r.RST2caption = "DSW/Paddel";

    r.Callbegrenzung = 1;

    r.MultiSet = Menge({19});
    r.MultiPro = 1;
    r.cMultiName = "DSW";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 3, 4, 5, 6});

    kopf.NutzeZus = 1;
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        break;
    case 2:
        Baender(r, {"80 m"});
        Modi(r, {"CW"});
        break;
    case 3:
        // On 2 m the locator is exchanged, scored by distance and counted.
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "CW", "FM"});
        r.cmulti2name = "Loc";
        Feld3(r, 6);
        r.RST3caption = " Loc";
        r.sDrittRSTs = eig.EigLoc;
        r.MultiSet = Menge({5, 19});
        break;
    case 4:
        Baender(r, {"80 m", "2 m"});
        Modi(r, {"SSB", "CW", "FM"});
        r.ZweitRSTs = 19;
        r.SWLMode = true;
        break;
    default: break; // no bands, no modes
    }
}

std::int32_t BerechnePunkte_p(const TPunkteKontext& k) {
    if (Teilnahmeart(k) == 3) return k.qso.km;
    return 1;
}

// ---- Kind 'r': YL-Party --------------------------------------------------------------

void Block_r(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    const std::string jahr = Jahrestext(kopf);
    Titel(r, "YL-Party " + jahr, "Velmar YL-Party", "Velmar YL-Party Version 2021-2.0", "2012");

    Termin(r, "14.03." + jahr, "15.03." + jahr, "19:00:00", "21:00:00", false);
    r.BandBisZeit[1] = Zeitfenster("14.03." + jahr, "19:00:00", "20:59:00", {"80 m"});
    r.BandBisZeit[2] = Zeitfenster("15.03." + jahr, "19:30:00", "20:29:00", {"2 m"});

    Kategorien(r, {{"14.3. - 80m (SSB)", 1, "80m"}, {"15.3. - 2m (SSB,FM)", 2, "2m"}});

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
        Baender(r, {"80 m"});
        Modi(r, {"SSB"});
        break;
    case 2:
        Baender(r, {"2 m"});
        Modi(r, {"SSB", "FM"});
        break;
    default: break; // no bands, no modes
    }

    Feld2(r, 20);
    r.RST2caption = "Name";
    r.sZweitRSTs = Vorname(eig.Name);
    Feld3(r, 7);
    r.RST3caption = "Nr";
    Feld4(r, 4);
    r.RST4caption = "DOK";
    r.sViertRSTs = kopf.DOK.view();

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({2, 3, 4});
    r.cMultiName = "DXCC";
    r.cmulti2name = "DOK";

    r.Drucken = Menge({1, 2, 4, 5, 6, 7});
}

std::int32_t BerechnePunkte_r(const TPunkteKontext& k) {
    if (k.qso.istdoppelt != 0 || k.qso.CALL.size() < 2) return 0;
    return 1;
}

// ---- Control code 6: Women's Day (printed as YL-Party) -------------------------------

void Block_C6(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    const std::string jahr = Jahrestext(kopf);
    Titel(r, "YL-Party " + jahr, "Velmar Women’s Day", "Velmar Women’s Day Version 2021-2.0", "2012");
    r.CabrilloName = "Women’s Day";

    Termin(r, "08.03." + jahr, "08.03." + jahr, "19:00:00", "22:00:00", false);

    Kategorien(r, {{"YL", 0, "YL"}, {"OM", 0, "OM"}});

    Modi(r, {"SSB", "CW"});
    Baender(r, {"80 m", "40 m"});

    Feld2(r, 20);
    r.RST2caption = "Name";
    r.sZweitRSTs = Vorname(eig.Name);
    Feld3(r, 99);
    r.RST3caption = "YL / OM";

    r.Callbegrenzung = 2;

    r.MultiSet.reset();

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
    CabrilloEinzel(r, "HIGH");
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    kopf.NutzeZus = 1;
}

// The third exchange part says whether the partner is a YL or an OM. It is a pure split
// of the text, so the rule does not need the log window's shared rules.
std::int32_t BerechnePunkte_C6(const TPunkteKontext& k) {
    const bool yl = ToStrings::trim(ZerlegeRST(TContestFkt::GetRSTr(k.qso)).s3) == "YL";
    switch (Teilnahmeart(k)) {
    case 0:
    case 1: return yl ? 3 : 1; // a YL participant
    case 2: return yl ? 1 : 0; // an OM participant
    default: return 0;
    }
}

// ---- Kind 'v': Military on the Air Aktivität der MRR ---------------------------------

// The station memo of the configuration dialog is a few short lines. A file far beyond
// that is not one, and only its first line's start is ever used.
constexpr std::int64_t kStationsdateiMax = 64 * 1024;
constexpr std::uint16_t kStationsdateiLesen = 512;

// The first 12 characters of the first line of the logbook's station file; empty when
// the file is missing, empty, not a short text file or its first line holds control
// characters. Nothing is shown to the user.
std::string StationsdateiRig(std::int32_t nummer) {
    const std::string name = GlobProgDir + "mrr" + ToStrings::Str(nummer, 6) + ".STN";
    if (!TFileBaseSS::fileexists(name)) return {};
    const std::int64_t groesse = TFileBaseSS::SizeDat(name);
    if (groesse <= 0 || groesse > kStationsdateiMax) return {};

    TFileSS datei(name, eFileStream, false, true);
    if (!datei.open()) return {};
    char puffer[kStationsdateiLesen];
    std::int64_t gelesen = 0;
    datei.GetBuf(puffer, sizeof puffer, gelesen);
    datei.close();
    const std::string_view anfang(puffer, static_cast<std::size_t>(std::max<std::int64_t>(gelesen, 0)));
    if (anfang.find('\0') != std::string_view::npos) return {}; // binary

    const std::string_view zeile = anfang.substr(0, anfang.find_first_of("\r\n"));
    for (char c : zeile)
        if (static_cast<unsigned char>(c) < 0x20) return {};
    return Anfang(zeile, 12);
}

void Block_v(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Military on the Air Aktivität der MRR", "VELMAR MRR", "Velmar MRR Version 2021-3.0", "2012");
    r.CabrilloName = "MRR";

    Termin(r, "", "", "17:00:00", "20:00:00", false);

    Kategorien(r, {
                      {"01.März (1956: Gründung der NVA)", 0, ""},
                      {"12.November (1955: Gründung der Bundeswehr)", 0, ""},
                  });

    Modi(r, {"SSB", "CW", "FM"});
    Baender(r, {"10 m", "80 m", "160 m"});

    Feld2(r, 19);
    r.RST2caption = "MRR";
    r.sZweitRSTs = kopf.ODXLoc.view();
    Feld3(r, 99);
    r.RST3caption = "RIG";
    r.sDrittRSTs = StationsdateiRig(kopf.Nummer);

    r.Callbegrenzung = 7;

    r.MultiSet = Menge({19});
    r.MultiPro = 1;
    r.cMultiName = "MRR";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});
    r.CabrilloBand = "ALL";
    r.CabrilloMode = "MIXED";

    kopf.NutzeZus = 1;
}

std::int32_t BerechnePunkte_v(const TPunkteKontext& k) { return k.qso.Mode.view() == "CW" ? 2 : 1; }

constexpr std::array<TKatalogEintrag, 9> kEintraege = {{
    {'g', &Block_g, &BerechnePunkte_g},
    {'h', &Block_h, &BerechnePunkte_h},
    {'i', &Block_i, &BerechnePunkte_i},
    {'k', &Block_k, &BerechnePunkte_k},
    {'n', &Block_n, &BerechnePunkte_n},
    {'p', &Block_p, &BerechnePunkte_p},
    {'r', &Block_r, &BerechnePunkte_r},
    {kTypC6, &Block_C6, &BerechnePunkte_C6},
    {'v', &Block_v, &BerechnePunkte_v},
}};

} // namespace

std::span<const TKatalogEintrag> KatalogClubAktivitaet() { return kEintraege; }
