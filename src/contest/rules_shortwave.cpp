// Contest rules of the national short-wave contests: Worked All Germany ('W'), the
// training contest ('u'), the Easter contest ('t'), the Christmas contest ('X'), the
// FUNK.TAG Kassel contest (control code 8) and the STAYHOME event ('.').
//
// Several blocks tell German stations from stations abroad: the blocks of 'W' and
// control code 8 and the points rule of control code 8 by the header's call or DOK
// (DLTeilnehmer), 't' and 'X' by the call alone, and the points rule of 'W' by a test of
// its own that does not require a call. The points rule of control code 8 looks the
// worked call up for a station abroad (pointslookup.h).
#include "base/strings.h"
#include "contest/catalogue.h"
#include "contest/pointslookup.h"
#include "contest/rulehelpers.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

using namespace regelhilfe;

namespace {

// The own DOK as sent default: "NM" (no member) when the header has none.
std::string DOKoderNM(const TContestKopf& kopf) { return kopf.DOK.empty() ? std::string("NM") : kopf.DOK.str(); }

// ---- 'W': Worked All Germany (WAG) Contest ---------------------------------------------

void Block_W(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Worked All Germany (WAG) Contest", "VELMAR WAG", "Velmar WAG Version 2020-2.0", "2021");
    r.CabrilloName = "WAG";
    Termin(r, "17.10.2020", "18.10.2020", "15:00:00", "14:59:59", false);
    Kategorien(r, {
                      {"Single operator, CW, low power", 0, "Single-CW-low"},
                      {"Single operator, CW, high power", 0, "Single-CW-high"},
                      {"Single operator, SSB, low power", 0, "Single-SSB-low"},
                      {"Single operator, SSB, high power", 0, "Single-SSB-high"},
                      {"Single operator, mixed, low power", 0, "Single-mixed-low"},
                      {"Single operator, mixed, high power", 0, "Single-mixed-high"},
                      {"Single operator, mixed, QRP", 0, "Single-mixed-qrp"},
                      {"Multi operator", 0, "multiOp"},
                      {"SWL, single operator", 0, "SWL"},
                  });
    Modi(r, {"SSB", "CW"});
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    // A German station receives serial number and DOK; a station abroad receives the
    // DOK and sends serial numbers.
    const bool deutsch = DLTeilnehmer(kopf);
    r.ZweitRSTr = 7;
    r.RST2caption = "lfd.Nr. / DOK";
    if (!deutsch) {
        r.ZweitRSTr = 4;
        r.ZweitRSTs = 7;
        r.RST2caption = "DOK";
    }
    r.sZweitRSTs = DOKoderNM(kopf);
    if (!deutsch) r.sZweitRSTs = "";

    r.Callbegrenzung = 8;

    if (deutsch) {
        r.MultiSet = Menge({2, 3, 14});
        r.cMultiName = "DXCC";
    } else {
        r.MultiSet = Menge({18, 21});
        r.cMultiName = "Distrikt";
    }
    r.MultiPro = 0;

    r.SchalterAuswertungSichtbar = true;
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});

    kopf.NutzeZus = 1;
    auto cabrillo = [&r](const char* power, const char* mode) {
        CabrilloEinzel(r, power);
        r.CabrilloMode = mode;
    };
    switch (kopf.Teilnahmeart) {
    case 0:
        Modi(r, {"CW"});
        r.ZweitRSTs = 4;
        break;
    case 1:
        cabrillo("LOW", "CW");
        Modi(r, {"CW"});
        r.ZweitRSTs = 4;
        break;
    case 2:
        cabrillo("HIGH", "CW");
        Modi(r, {"CW"});
        r.ZweitRSTs = 4;
        break;
    case 3:
        cabrillo("LOW", "SSB");
        Modi(r, {"SSB"});
        r.ZweitRSTs = 4;
        break;
    case 4:
        cabrillo("HIGH", "SSB");
        Modi(r, {"SSB"});
        r.ZweitRSTs = 4;
        break;
    case 5:
        cabrillo("LOW", "MIXED");
        break;
    case 6:
        cabrillo("HIGH", "MIXED");
        break;
    case 7:
        cabrillo("QRP", "MIXED");
        break;
    case 8:
        cabrillo("HIGH", "MIXED");
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 9: // listener
        cabrillo("LOW", "MIXED");
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        r.SWLMode = true;
        r.ZweitRSTr = 4;
        r.ZweitRSTs = 7;
        r.RST2caption = "DOK";
        r.cMultiName = "Distrikt";
        r.MultiSet = Menge({18});
        break;
    default:
        break;
    }
}

// The points rule's own test of a German station: a German call, or else a district
// DOK (with or without an own call).
bool IstDLTeilnehmer(const TContestKopf& kopf) { return KopfCallDeutsch(kopf) || IstDistriktDOK(kopf.DOK.view()); }

std::int32_t BerechnePunkte_W(const TPunkteKontext& k) {
    const TContLog& q = k.qso;
    if (q.istdoppelt != 0) return 0;
    const TContestKopf& kopf = k.dbContestKopf.leseKopf();
    const std::string dxcc = ToStrings::trim(q.DXCC.view());
    if (kopf.Teilnahmeart == 9) { // listener: German stations only
        if (dxcc != "DL") return 0;
        return q.Mode.view() == "CW" ? 3 : 1;
    }
    if (IstDLTeilnehmer(kopf)) {
        if (dxcc == "DL") return 1;
        if (q.WAE != 0) return 3;
        return dxcc.empty() ? 0 : 5;
    }
    // Abroad: only German stations count, the entity exactly as stored.
    return q.DXCC.view() == "DL" ? 3 : 0;
}

// ---- 'u': DARC-Ausbildungscontest -------------------------------------------------------

void Block_u(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "DARC-Ausbildungscontest", "Velmar Starter", "Velmar Starter Version 2020-1.0", "2021");
    r.CabrilloName = "AC";
    Termin(r, "17.10.2020", "17.10.2020", "12:00:00", "14:30:00", true);
    Kategorien(r, {
                      {"Einsteiger: Stationen mit einem DN- oder DO-Rufzeichen", 0, "Einsteiger"},
                      {"Fortgeschrittene: Alle anderen deutschen Stationen", 0, "Fortgeschrittene"},
                      {"Stationen aus dem Ausland", 0, "Ausland"},
                  });
    Modi(r, {"SSB", "CW"});
    Baender(r, {"80 m", "40 m"});

    Feld2(r, 4);
    r.RST2caption = "DOK / lfd.Nr.";
    r.sZweitRSTs = DOKoderNM(kopf);

    r.Callbegrenzung = 1;

    r.MultiSet = Menge({2, 3, 14, 18});
    r.MultiPro = 0;
    r.cMultiName = "Distrikt";
    r.cmulti2name = "DXCC";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});

    kopf.NutzeZus = 1;
    if (kopf.Teilnahmeart == 3) { // abroad: serial numbers
        r.ZweitRSTs = 7;
        r.sZweitRSTs = "";
    }
}

// Newcomers (DO and DN calls) count double.
std::int32_t BerechnePunkte_u(const TPunkteKontext& k) {
    const std::string_view call = k.qso.CALL.view();
    if (k.qso.istdoppelt != 0 || call.size() < 3) return 0;
    return call.starts_with("DO") || call.starts_with("DN") ? 2 : 1;
}

// ---- 't' and 'X': DARC-Ostercontest and DARC-Weihnachtscontest --------------------------

// One category row of the Easter and Christmas contests: the modes (a second one or
// none), the power and the Cabrillo mode.
struct TFeiertagZeile {
    const char* modus1;
    const char* modus2;
    const char* power;
    const char* mode;
};
using TFeiertagZeilen = std::array<TFeiertagZeile, 6>;

// What the Easter and Christmas contests share; the rows by Teilnahmeart 1..6.
void FeiertagsBlock(TContestRec& r, TContestKopf& kopf, const TFeiertagZeilen& zeilen) {
    Baender(r, {"80 m", "40 m"});

    Feld2(r, 4);
    r.RST2caption = "DOK / lfd.Nr.";
    r.sZweitRSTs = DOKoderNM(kopf);
    // A station abroad sends serial numbers; the default text stays.
    if (kopf.Call.size() > 1 && !KopfCallDeutsch(kopf)) r.ZweitRSTs = 7;

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({1, 4});
    r.MultiPro = 0;
    r.cMultiName = "DOK";
    r.cmulti2name = "Prefix";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 9});

    kopf.NutzeZus = 1;
    const std::size_t art = kopf.Teilnahmeart;
    if (art >= 1 && art <= zeilen.size()) {
        const TFeiertagZeile& z = zeilen[art - 1];
        if (z.modus2 != nullptr)
            Modi(r, {z.modus1, z.modus2});
        else
            Modi(r, {z.modus1});
        CabrilloEinzel(r, z.power);
        r.CabrilloMode = z.mode;
    }
}

const TKategorie kMixedLow{"Single operator, mixed, low power", 0, "Single-mixed-low"};
const TKategorie kMixedHigh{"Single operator, mixed, high power", 0, "Single-mixed-high"};
const TKategorie kSSBLow{"Single operator, SSB, low power", 0, "Single-SSB-low"};
const TKategorie kSSBHigh{"Single operator, SSB, high power", 0, "Single-SSB-high"};
const TKategorie kCWLow{"Single operator, CW, low power", 0, "Single-CW-low"};
const TKategorie kCWHigh{"Single operator, CW, high power", 0, "Single-CW-high"};

void Block_t(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "DARC-Ostercontest", "Velmar Ostercontest", "Velmar Ostercontest Version 2021-1.0", "2021");
    r.CabrilloName = "EASTER";
    Termin(r, "05.04.2021", "05.04.2021", "15:00:00", "17:30:00", false);
    Kategorien(r, {kMixedLow, kMixedHigh, kSSBLow, kSSBHigh, kCWLow, kCWHigh});
    static constexpr TFeiertagZeilen zeilen = {{
        {"SSB", "CW", "LOW", "MIXED"},
        {"SSB", "CW", "HIGH", "MIXED"},
        {"SSB", nullptr, "LOW", "SSB"},
        {"SSB", nullptr, "HIGH", "SSB"},
        {"CW", nullptr, "LOW", "CW"},
        {"CW", nullptr, "HIGH", "CW"},
    }};
    FeiertagsBlock(r, kopf, zeilen);
}

std::int32_t BerechnePunkte_t(const TPunkteKontext&) { return 1; }

void Block_X(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "DARC-Weihnachtscontest", "VELMAR XMAS", "Velmar XMAS Version 2020-1.0", "2021");
    r.CabrilloName = "DARC-XMAS";
    Termin(r, "26.12.2020", "26.12.2020", "08:30:00", "10:59:00", false);
    Kategorien(r, {kMixedLow, kMixedHigh, kCWLow, kCWHigh, kSSBLow, kSSBHigh});
    static constexpr TFeiertagZeilen zeilen = {{
        {"SSB", "CW", "LOW", "MIXED"},
        {"SSB", "CW", "HIGH", "MIXED"},
        {"CW", nullptr, "LOW", "CW"},
        {"CW", nullptr, "HIGH", "CW"},
        {"SSB", nullptr, "LOW", "SSB"},
        {"SSB", nullptr, "HIGH", "SSB"},
    }};
    FeiertagsBlock(r, kopf, zeilen);
}

std::int32_t BerechnePunkte_X(const TPunkteKontext&) { return 1; }

// ---- control code 8: FUNK.TAG Kassel Contest ---------------------------------------------

void Block_C8(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "FUNK.TAG Kassel Contest", "VELMAR FUNK.TAG", "Velmar FUNK.TAG Version 2021-2.0", "2021");
    r.CabrilloName = "FUNK.TAG";
    Termin(r, "18.04.2021", "18.04.2021", "07:00:00", "18:00:00", false);
    Kategorien(r, {
                      {"SOP AB SSB LP", 0, "SOP_AB_SSB_LP"},
                      {"SOP AB CW LP", 0, "SOP_AB_CW_LP"},
                      {"SOP AB Mixed LP", 0, "SOP_AB_Mixed_LP"},
                      {"SWL KW", 0, "SWL_KW"},
                      {"SOP 2m Mixed, LP", 0, "SOP_2m_Mixed_LP"},
                  });

    const bool deutsch = DLTeilnehmer(kopf);
    Feld2(r, 7);
    r.RST2caption = "lfd.Nr.";
    Feld3(r, 4);
    r.RST3caption = "DOK";
    r.sDrittRSTs = DOKoderNM(kopf);
    if (!deutsch) r.sDrittRSTs = "";
    r.LfdNr000 = true;

    r.Callbegrenzung = 8;

    r.MultiSet = deutsch ? Menge({1, 18, 21}) : Menge({18, 21, 22});
    r.MultiPro = 0;
    r.cMultiName = "Distrikt";
    r.cmulti2name = "Prefix";

    r.Drucken = Menge({1, 2, 4, 5, 6, 9});

    kopf.NutzeZus = 1;
    auto kurzwelle = [&r](std::initializer_list<const char*> m, const char* mode) {
        Baender(r, {"80 m", "40 m"});
        Modi(r, m);
        r.CabrilloMode = mode;
        CabrilloEinzel(r, "LOW");
        r.CabrilloBand = "ALL";
    };
    switch (kopf.Teilnahmeart) {
    case 0:
        Baender(r, {"80 m", "40 m"});
        Modi(r, {"SSB"});
        break;
    case 1:
        kurzwelle({"SSB"}, "SSB");
        break;
    case 2:
        kurzwelle({"CW"}, "CW");
        break;
    case 3:
        kurzwelle({"CW", "SSB"}, "MIXED");
        break;
    case 4: // listener
        kurzwelle({"CW", "SSB"}, "MIXED");
        r.SWLMode = true;
        break;
    case 5: // 2 m: the locator, scored by distance, no multipliers
        Baender(r, {"2 m"});
        Modi(r, {"CW", "SSB", "FM"});
        r.Callbegrenzung = 2;
        r.sZweitRSTs = "";
        Feld3(r, 6);
        r.RST3caption = "LOC";
        r.sDrittRSTs = kopf.MLOC.view();
        r.RST2caption = "lfd.Nr.";
        r.cMultiName.clear();
        r.cmulti2name.clear();
        r.MultiSet.reset();
        r.Drucken = Menge({1, 2, 4, 5, 6, 13});
        break;
    default:
        break;
    }
}

std::int32_t BerechnePunkte_C8(const TPunkteKontext& k) {
    const TContestKopf& kopf = k.dbContestKopf.leseKopf();
    std::int32_t punkte = 1;
    if (kopf.Teilnahmeart == 5) punkte = k.qso.km;
    if (kopf.Teilnahmeart == 4 && k.qso.Mode.view() == "CW") punkte = 3;
    // A station abroad scores German stations only; an unresolved call is none.
    if (!DLTeilnehmer(kopf) && DXCCHeute(k.qso.CALL.str(), k.dPrefix, nullptr, nullptr) != "DL") return 0;
    return punkte;
}

// ---- '.': STAYHOME Contest (COVID-19 RC-EVENT) -------------------------------------------

void Block_Punkt(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "STAYHOME Contest (COVID-19 RC-EVENT)", "VELMAR COVID", "Velmar COVID Version 2020-2.0", "2021");
    r.CabrilloName = "COVID-19 RADIO COMMUNICATION EVENT";
    Termin(r, "06.06.2020", "07.06.2020", "10:00:00", "09:59:00", false);
    Kategorien(r, {
                      {"STAYHOME-Station CW", 0, ""},
                      {"STAYHOME-Station SSB", 0, ""},
                      {"STAYHOME-Station Digital", 0, ""},
                      {"STAYHOME-Station Mixed", 0, ""},
                      {"andere Station CW", 0, ""},
                      {"andere Station SSB", 0, ""},
                      {"andere Station Digital", 0, ""},
                      {"andere Station Mixed", 0, ""},
                  });
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    // The exchange is the operator's age.
    Feld2(r, 99);
    r.RST2caption = "Alter";
    r.sZweitRSTs = ODXNull2(kopf);

    r.Callbegrenzung = 1;

    if (kopf.Teilnahmeart >= 5 && kopf.Teilnahmeart <= 8) { // other stations
        r.MultiSet = Menge({2, 3, 10});
        r.MultiPro = 1;
        r.cmulti2name = "DXCC";
        r.cmulti3name = "Callmulti";
    }

    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 12});
    CabrilloEinzel(r, "HIGH");
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
    case 5:
        Modi(r, {"CW"});
        r.CabrilloMode = "CW";
        break;
    case 2:
    case 6:
        Modi(r, {"SSB"});
        r.CabrilloMode = "SSB";
        break;
    case 3:
    case 7:
        Modi(r, {"DIGITAL"});
        r.CabrilloMode = "DIGITAL";
        break;
    case 4:
    case 8:
        Modi(r, {"CW", "SSB", "DIGITAL"});
        break;
    default:
        break;
    }
}

std::int32_t BerechnePunkte_Punkt(const TPunkteKontext&) { return 1; }

constexpr std::array<TKatalogEintrag, 6> kEintraege = {{
    {'W', &Block_W, &BerechnePunkte_W},
    {'u', &Block_u, &BerechnePunkte_u},
    {'t', &Block_t, &BerechnePunkte_t},
    {'X', &Block_X, &BerechnePunkte_X},
    {kTypC8, &Block_C8, &BerechnePunkte_C8},
    {'.', &Block_Punkt, &BerechnePunkte_Punkt},
}};

} // namespace

std::span<const TKatalogEintrag> KatalogKurzwelle() { return kEintraege; }
