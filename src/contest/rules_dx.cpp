// Contest rules of the international DX contests: the Helvetia contest ('z') and the
// IARU (control code 7), CQ world-wide DX (2), WPX (5), WAEDC (3) and EU DX (4) contests.
//
// The configuration dialog keeps the own station's data in header fields named for
// something else: the own continent in ODXLoc (control codes 7, 2, 3, 4, 5), the own
// DXCC prefix in ANT (2, 3, 4, 5) and the own ITU or CQ zone in DOK (7, 2); for 'z' the
// DOK is the own canton and ODX tells a station in Switzerland (0) from one abroad. An
// own continent or prefix the dialog has not filled in matches nothing, so every QSO
// then counts as one with another continent and another country. The WPX rule looks
// the worked call up when it is on the own continent (pointslookup.h).
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest/pointslookup.h"
#include "contest/rulehelpers.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

using namespace regelhilfe;

namespace {

// Five of the six blocks here call this; Block_C3 lists its bands itself because it leaves out 160
// m.
void sechsBaender(TContestRec& r) { Baender(r, {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"}); }

// The Cabrillo hints of this group besides the shared ones: P power, B band, PB power
// and band, OP operators and power.
std::string HinweisP() { return TextUebersetzen("CATEGORY-POWER festlegen") + " (HIGH,LOW,QRP)"; }
// The band list ends with all six bands of sechsBaender; Block_C4 builds a shorter list of its own
// for its single-band row.
std::string HinweisB() { return TextUebersetzen("CATEGORY-BAND festlegen") + " (160M, 80M, 40M, 20M, 15M, 10M)"; }
std::string HinweisPB() { return HinweisP() + "\r\n" + HinweisB(); }
std::string HinweisOP() {
    // Unlike HinweisP this offers no QRP. It serves the multi-operator rows with a single
    // transmitter in Block_C2 and Block_C5.
    return CabrilloHinweisOperator() + "\r\n" + TextUebersetzen("CATEGORY-POWER festlegen") + " (HIGH,LOW)";
}

// A value of the QSO equals the own station's value of the header; an own value the
// configuration dialog has not filled in matches nothing.
bool wieEigen(std::string_view qsoWert, std::string_view eigenerWert) {
    // The empty test is needed because two empty texts are equal. Without it a QSO with an empty
    // DXCC and a header with an empty ANT would match, and BerechnePunkte_C2 would return 0
    // instead of going on to the continent.
    return !eigenerWert.empty() && qsoWert == eigenerWert;
}

// The high bands 20 m, 15 m and 10 m.
bool hoheBaender(char bandcode) { return bandcode == 'e' || bandcode == 'g' || bandcode == 'i'; }

// ---- 'z': Helvetia-Contest --------------------------------------------------------------

void Block_z(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "Helvetia-Contest " + Jahrestext(kopf), "Velmar Helvetia", "Velmar Helvetia Version 2021-1.0", "2021");
    // The title carries the year text of the header, while the Cabrillo name is a fixed text
    // without it. Keep the two apart when the title changes.
    r.CabrilloName = "HELVETIA";
    // The block writes to the header as well as to the record, which is why kopf comes in as a
    // non-const reference.
    kopf.NutzeZus = 1;
    Termin(r, "24.04.2021", "25.04.2021", "13:00:00", "12:59:00", false);
    // The switch at the end of the block goes by the position in this list, counted from 1. A row
    // inserted or moved here shifts the meaning of the case numbers, so both have to change
    // together.
    Kategorien(r, {
                      {"Single operator, CW, high power  (SOAB-CW-HP)", 0, ""},
                      {"Single operator, SSB, high power  (SOAB-SSB-HP)", 0, ""},
                      {"Single operator, mixed, QRP  (SOAB-CW + SSB + Digital-QRP)", 0, ""},
                      {"Single operator, mixed, high power  (SOAB-CW + SSB + Digital-HP)", 0, ""},
                      {"Multi operator, CW, high power  (MOAB-CW-HP)", 0, ""},
                      {"Multi operator, SSB, high power  (MOAB-SSB-HP)", 0, ""},
                      {"Multi operator, mixed, high power  (MOAB-CW + SSB + Digital-HP)", 0, ""},
                  });
    sechsBaender(r);

    // Swiss stations send their canton, stations abroad serial numbers.
    Feld2(r, 4);
    r.RST2caption = "Kanton";
    r.sZweitRSTs = kopf.DOK.view();
    // Runs after the canton has been entered as the sent text, because it replaces that text. Just
    // the sending side changes to kind 7; the receiving side stays as Feld2 left it, since a
    // station abroad still receives cantons from Swiss stations.
    if (kopf.ODX > 0) {
        r.ZweitRSTs = 7;
        r.sZweitRSTs = "";
    }
    // Gives the serial number of a station abroad a received field of its own, beside the canton
    // in the second field. Nothing is set here for the sending side of the third field.
    r.DrittRSTr = 7;
    r.RST3caption = "lfd.Nr";

    r.Callbegrenzung = 8;

    r.MultiSet = Menge({2, 3, 4});
    r.MultiPro = 0;
    r.cMultiName = "Kanton";
    r.cmulti2name = "DXCC";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});

    // Sets what differs between the categories in one call: the modes and the Cabrillo power,
    // operator and mode. The assisted entry is the same for all rows. The hint is not touched, so
    // the multi-operator cases add it after the call.
    auto zeile = [&r](std::initializer_list<const char*> m, const char* power, const char* op, const char* mode) {
        Modi(r, m);
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloPower = power;
        r.CabrilloOperator = op;
        r.CabrilloMode = mode;
    };
    // Case numbers are row positions in Kategorien: case 5 is "Multi operator, CW, high power" and
    // sets CW, HIGH and MULTI-OP. A value outside 1 to 7 leaves the modes and these Cabrillo
    // fields as they were before the switch.
    switch (kopf.Teilnahmeart) {
    case 1:
        zeile({"CW"}, "HIGH", "SINGLE-OP", "CW");
        break;
    case 2:
        zeile({"SSB"}, "HIGH", "SINGLE-OP", "SSB");
        break;
    case 3:
        zeile({"CW", "SSB", "DIGITAL"}, "QRP", "SINGLE-OP", "MIXED");
        break;
    case 4:
        zeile({"CW", "SSB", "DIGITAL"}, "HIGH", "SINGLE-OP", "MIXED");
        break;
    case 5:
        zeile({"CW"}, "HIGH", "MULTI-OP", "CW");
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 6:
        zeile({"SSB"}, "HIGH", "MULTI-OP", "SSB");
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    case 7:
        zeile({"CW", "SSB", "DIGITAL"}, "HIGH", "MULTI-OP", "MIXED");
        r.CabrilloHinweis = CabrilloHinweisMultiOp();
        break;
    default:
        break;
    }
}

// Swiss stations 10, Europe 1, the rest of the world 3.
std::int32_t BerechnePunkte_z(const TPunkteKontext& k) {
    // The dupe test comes first, so a repeated QSO with a Swiss station gives 0 and not 10.
    if (k.qso.istdoppelt != 0) return 0;
    // Must stand before the continent test: Switzerland lies in Europe, so the other order would
    // give 1 for HB9. Trimming keeps blanks around the stored text from spoiling the comparison.
    // Examples: HB9 gives 10, DL in EU gives 1, K in NA gives 3.
    if (ToStrings::trim(k.qso.DXCC.view()) == "HB9") return 10;
    if (ToStrings::trim(k.qso.Cont.view()) == "EU") return 1;
    // A QSO whose continent is empty ends up here too and counts 3.
    return 3;
}

// ---- control code 7: IARU-Contest -------------------------------------------------------

void Block_C7(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "IARU-Contest " + Jahrestext(kopf), "VELMAR IARU", "Velmar IARU Version 2021-1.0", "2021");
    r.CabrilloName = "IARU HF World Championship";
    kopf.NutzeZus = 1;
    Termin(r, "10.07.2021", "11.07.2021", "12:00:00", "11:59:00", false);
    Kategorien(r, {
                      {"Single operator, Phone", 0, "SingleOP_Phone"},
                      {"Single operator, CW", 0, "SingleOP_CW"},
                      {"Single operator, Mixed", 0, "SingleOP_Mixed"},
                      {"Single OP unlimeted, Phone", 0, "SingleOP_unlimeted_Phone"},
                      {"Single OP unlimeted, CW", 0, "SingleOP_unlimeted_CW"},
                      {"Single OP unlimeted, Mixed", 0, "SingleOP_unlimeted_Mixed"},
                      {"Multi Operator", 0, "Multi Operator"},
                      {"IARU Member Society HQ Station", 0, "IARU Member Society HQ Station"},
                  });
    sechsBaender(r);

    // The exchange is the ITU zone, or the society's abbreviation for an HQ station.
    r.ZweitRSTr = 19;
    // The two sides are set one by one because their kinds differ, 19 for receiving and 99 for
    // sending, whereas Feld2 takes a single kind.
    r.ZweitRSTs = 99;
    r.RST2caption = "ITU/HQ";
    r.sZweitRSTs = kopf.DOK.view();

    r.Callbegrenzung = 1;

    // Holds the same number as the received second field, 19, and goes by the same name, ITU/HQ.
    // Change them together.
    r.MultiSet = Menge({19});
    r.MultiPro = 0;
    r.cMultiName = "ITU/HQ";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.CabrilloBand = "ALL";

    // Each call overwrites the hint along with the modes and the Cabrillo fields, so a case cannot
    // keep an older hint. The text is taken by value and moved into the record. Power is left to
    // the hint, because the rows of this contest do not name it.
    auto zeile = [&r](std::initializer_list<const char*> m, const char* op, const char* mode, std::string hinweis) {
        Modi(r, m);
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloOperator = op;
        r.CabrilloMode = mode;
        r.CabrilloHinweis = std::move(hinweis);
    };
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
    case 4:
        zeile({"SSB"}, "SINGLE-OP", "SSB", HinweisP());
        break;
    case 2:
    case 5:
        zeile({"CW"}, "SINGLE-OP", "CW", HinweisP());
        break;
    case 3:
    case 6:
        zeile({"CW", "SSB"}, "SINGLE-OP", "MIXED", HinweisP());
        break;
    case 7:
        zeile({"CW", "SSB"}, "MULTI-OP", "MIXED", CabrilloHinweisOperator());
        break;
    case 8:
        // The empty text clears the hint, so the row for headquarters stations asks for nothing.
        zeile({"CW", "SSB"}, "SINGLE-OP", "MIXED", "");
        break;
    default:
        break;
    }
}

// Own zone and headquarters 1, own continent 3, another continent 5; no zone 0.
std::int32_t BerechnePunkte_C7(const TPunkteKontext& k) {
    const TContestKopf& kopf = k.dbContestKopf.leseKopf();
    // The received text is split into its parts and the second one is taken as the exchange. It is
    // trimmed first, so that an exchange of blanks counts as empty in the next test and gives 0.
    const std::string teil = ToStrings::trim(ZerlegeRST(TContestFkt::GetRSTr(k.qso)).s2);
    if (teil.empty()) return 0;
    // A zone is a number of at most two characters. Anything else that is not empty counts as a
    // society: with own zone 28, "28" gives 1, "XYZ" gives 1 as a headquarters station, and "14"
    // goes on to the continent test.
    const bool zone = teil.size() < 3 && ToStrings::IstZahl(teil, false);
    if (!zone) return 1; // a society's headquarters station
    // Compared as text, so the zone in the header has to be written the same way as the received
    // one. The test stands before the continent, so a station in the own zone but on another
    // continent also gives 1.
    if (teil == kopf.DOK.view()) return 1;
    // With zone 14 received and own zone 28, a QSO on the own continent gives 3 and one elsewhere
    // gives 5.
    return wieEigen(k.qso.Cont.view(), kopf.ODXLoc.view()) ? 3 : 5;
}

// ---- control code 2: WWDX-Contest -------------------------------------------------------

void Block_C2(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "WWDX-Contest " + Jahrestext(kopf), "VELMAR WWDX", "Velmar WWDX Version 2021-1.0", "2021");
    r.CabrilloName = "CQ-WWDX";
    kopf.NutzeZus = 1;
    Termin(r, "23.10.2021", "24.10.2021", "00:00:00", "23:59:59", false);
    Kategorien(r, {
                      {"SingleOP, All band, SSB", 0, "SingleOP_All_band_SSB"},
                      {"SingleOP, Single band, SSB", 0, "SingleOP_Single_band_SSB"},
                      {"SingleOP Assisted, All band, SSB", 0, "SingleOP_Assisted_All_band_SSB"},
                      {"SingleOP Assisted, Single band, SSB", 0, "SingleOP_Assisted_Single_band_SSB"},
                      {"MultiOP Single TX, SSB", 0, "MultiOP_Single_TX_SSB"},
                      {"MultiOP Two TX, SSB", 0, "MultiOP_Two_TX_SSB"},
                      {"MultiOP Multi TX, SSB", 0, "MultiOP_Multi_TX_SSB"},
                      {"SingleOP, All band, CW", 0, "SingleOP_All_band_CW"},
                      {"SingleOP, Single band, CW", 0, "SingleOP_Single_band_CW"},
                      {"SingleOP Assisted, All band, CW", 0, "SingleOP_Assisted_All_band_CW"},
                      {"SingleOP Assisted, Single band, CW", 0, "SingleOP_Assisted_Single_band_CW"},
                      {"MultiOP Single TX, CW", 0, "MultiOP_Single_TX_CW"},
                      {"MultiOP Two TX, CW", 0, "MultiOP_Two_TX_CW"},
                      {"MultiOP Multi TX, CW", 0, "MultiOP_Multi_TX_CW"},
                  });
    sechsBaender(r);

    // The exchange is the CQ zone.
    r.ZweitRSTr = 16;
    // Receiving and sending kinds differ here as well, 16 against 99, so they are set directly and
    // not through Feld2.
    r.ZweitRSTs = 99;
    r.RST2caption = "CQ-Zone";
    r.sZweitRSTs = kopf.DOK.view();

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({2, 3, 14, 16});
    r.MultiPro = 0;
    r.cMultiName = "CQ-Zone";
    r.cmulti2name = "DXCC";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    // The default for the all-band and multi-operator rows; the two single-band cases of the
    // switch replace it.
    r.CabrilloBand = "ALL";

    // Rows 0 to 7 are the SSB categories, 8 to 14 the same in CW.
    const int art = kopf.Teilnahmeart;
    // Leaves before any category setting is made. Without this a value of 15 would pass as CW,
    // because cw tests for 8 and above, and would set modes for a row that does not exist. The
    // settings above still apply.
    if (art > 14) return;
    const bool cw = art >= 8;
    Modi(r, {cw ? "CW" : "SSB"});
    r.CabrilloMode = cw ? "CW" : "SSB";
    // Set ahead of the switch for all rows; the assisted cases 3 and 4 override it.
    r.CabrilloAssi = "NON-ASSISTED";
    // Folds the CW rows onto the SSB ones so that each category is written once. The offset is 7
    // because the SSB rows start at 1: row 8 becomes 1, row 14 becomes 7, and row 11, "SingleOP
    // Assisted, Single band, CW", becomes 4. Row 0 stays 0 and shares the branch of row 1.
    switch (cw ? art - 7 : art) {
    case 0:
    case 1:
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloHinweis = HinweisP();
        break;
    case 2:
        r.CabrilloOperator = "SINGLE-OP";
        // A placeholder instead of "ALL": the category does not tell which band was used, so the
        // hint asks for it together with the power.
        r.CabrilloBand = "???";
        r.CabrilloHinweis = HinweisPB();
        break;
    case 3:
        r.CabrilloAssi = "ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloHinweis = HinweisP();
        break;
    case 4:
        r.CabrilloAssi = "ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloBand = "???";
        r.CabrilloHinweis = HinweisPB();
        break;
    case 5:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = HinweisOP();
        break;
    case 6:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloTransmitter = "TWO";
        r.CabrilloHinweis = CabrilloHinweisOperator();
        break;
    case 7:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloTransmitter = "UNLIMITED";
        r.CabrilloHinweis = CabrilloHinweisOperator();
        break;
    default:
        break;
    }
}

// Own country 0, own continent 1, another continent 3.
std::int32_t BerechnePunkte_C2(const TPunkteKontext& k) {
    const TContestKopf& kopf = k.dbContestKopf.leseKopf();
    // The country goes first, since a station of the own country is normally on the own continent
    // too and would otherwise give 1. For an own station with DL and EU: DL gives 0, F gives 1, K
    // gives 3. An empty prefix in the header skips this test.
    if (wieEigen(k.qso.DXCC.view(), kopf.ANT.view())) return 0;
    if (wieEigen(k.qso.Cont.view(), kopf.ODXLoc.view())) return 1;
    return 3;
}

// ---- control code 5: WPX-Contest --------------------------------------------------------

void Block_C5(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "WPX-Contest " + Jahrestext(kopf), "VELMAR WPX", "Velmar WPX Version 2021-3.0", "2021");
    // Replaced further down by a name with the mode in it. It remains in force when the row number
    // is above 10, because the block returns before that.
    r.CabrilloName = "CQ-WPX";
    kopf.NutzeZus = 1;
    Termin(r, "27.03.2021", "28.03.2021", "00:00:00", "23:59:59", false);
    Kategorien(r, {
                      {"SingleOP, All band, SSB", 0, "SingleOP_All_band_SSB"},
                      {"SingleOP, Single band, SSB", 0, "SingleOP_Single_band_SSB"},
                      {"MultiOP Single TX, SSB", 0, "MultiOP_Single_TX_SSB"},
                      {"MultiOP Two TX, SSB", 0, "MultiOP_Two_TX_SSB"},
                      {"MultiOP Multi TX, SSB", 0, "MultiOP_Multi_TX_SSB"},
                      {"SingleOP, All band, CW", 0, "SingleOP_All_band_CW"},
                      {"SingleOP, Single band, CW", 0, "SingleOP_Single_band_CW"},
                      {"MultiOP Single TX, CW", 0, "MultiOP_Single_TX_CW"},
                      {"MultiOP Two TX, CW", 0, "MultiOP_Two_TX_CW"},
                      {"MultiOP Multi TX, CW", 0, "MultiOP_Multi_TX_CW"},
                  });
    sechsBaender(r);

    Feld2(r, 7);
    r.RST2caption = "Nr";
    r.sZweitRSTs = kopf.DOK.view();

    r.Callbegrenzung = 2;

    r.MultiSet = Menge({1});
    r.MultiPro = 1;
    r.cMultiName = "Prefix";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.CabrilloBand = "ALL";
    // Stands before the early return and is not changed later, as no row of this contest is an
    // assisted one.
    r.CabrilloAssi = "NON-ASSISTED";

    // Rows 0 to 5 are the SSB categories, 6 to 10 the same in CW.
    const int art = kopf.Teilnahmeart;
    // The same guard as in Block_C2, here for ten rows: a higher number would otherwise pass as
    // CW.
    if (art > 10) return;
    const bool cw = art >= 6;
    Modi(r, {cw ? "CW" : "SSB"});
    r.CabrilloMode = cw ? "CW" : "SSB";
    r.CabrilloName = cw ? "CQ-WPX CW" : "CQ-WPX SSB";
    // The offset is 5 here, as there are five rows per mode: row 6 becomes 1, row 7, "SingleOP,
    // Single band, CW", becomes 2, and row 10 becomes 5.
    switch (cw ? art - 5 : art) {
    case 0:
    case 1:
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloHinweis = HinweisP();
        break;
    case 2:
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloBand = "???";
        r.CabrilloHinweis = HinweisPB();
        break;
    case 3:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = HinweisOP();
        break;
    case 4:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloTransmitter = "TWO";
        r.CabrilloHinweis = CabrilloHinweisOperator();
        break;
    case 5:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloTransmitter = "UNLIMITED";
        r.CabrilloHinweis = CabrilloHinweisOperator();
        break;
    default:
        break;
    }
    // The multi-transmitter CW categories count serial numbers per band.
    if (art == 9 || art == 10) {
        // Replaces the kind 7 set by Feld2 near the top, so it has to run after that call. The
        // condition tests the unfolded row number; the folded values 4 and 5 would also match the
        // SSB rows.
        Feld2(r, 13);
    }
}

// Another continent 3 on the high bands and 6 on the low ones; own country 1; own
// continent 1 and 2, and 2 and 4 between the United States and Canada.
std::int32_t BerechnePunkte_C5(const TPunkteKontext& k) {
    const TContestKopf& kopf = k.dbContestKopf.leseKopf();
    const bool hoch = hoheBaender(k.qso.Bandcode);
    // Tested in the negative, so an own continent that is not filled in lands here as well. QSOs
    // with other continents are settled before the country lookup, which they do not need.
    if (!wieEigen(k.qso.Cont.view(), kopf.ODXLoc.view())) return hoch ? 3 : 6;

    // The country is determined from the call with the prefix tables of the context, and not read
    // from k.qso.DXCC as in BerechnePunkte_C2 and BerechnePunkte_C4.
    const std::string dxcc = DXCCHeute(k.qso.CALL.str(), k.dPrefix, k.dbPrefixEig, k.dbPrefixSpezial);
    const std::string_view ant = kopf.ANT.view();
    // Independent of the band, and needed before the test for the United States and Canada: K
    // working K satisfies that test too and would give 2 or 4 instead of 1.
    if (wieEigen(dxcc, ant)) return 1;
    std::int32_t punkte = hoch ? 1 : 2;
    // Both sides must be K or VE; equal ones have already returned above, so this is one working
    // the other. With own prefix K, VE on 40 m gives 4 and on 20 m gives 2, while another country
    // of the same continent gives 2 and 1.
    if ((ant == "K" || ant == "VE") && (dxcc == "K" || dxcc == "VE")) punkte = hoch ? 2 : 4;
    return punkte;
}

// ---- control code 3: WAEDC-Contest ------------------------------------------------------

void Block_C3(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "WAEDC-Contest " + Jahrestext(kopf), "VELMAR WAEDC", "Velmar WAEDC Version 2021-1.0", "2021");
    r.CabrilloName = "WAEDC";
    kopf.NutzeZus = 1;
    Termin(r, "", "", "00:00:00", "23:59:59", false);
    Kategorien(r, {
                      {"Single-OP LOW, CW", 0, "SingleOP_Low_CW"},
                      {"Single-OP HIGH, CW", 0, "SingleOP_High_CW"},
                      {"Multi-OP, CW", 0, "MultiOP_CW"},
                      {"Single-OP LOW, SSB", 0, "SingleOP_Low_SSB"},
                      {"Single-OP HIGH, SSB", 0, "SingleOP_High_SSB"},
                      {"Multi-OP, SSB", 0, "MultiOP_SSB"},
                      {"Single-OP LOW, RTTY", 0, "SingleOP_Low_RTTY"},
                      {"Single-OP HIGH, RTTY", 0, "SingleOP_High_RTTY"},
                      {"Multi-OP, RTTY", 0, "MultiOP_RTTY"},
                  });
    Baender(r, {"80 m", "40 m", "20 m", "15 m", "10 m"});

    Feld2(r, 7);
    r.RST2caption = "Nr";

    r.Callbegrenzung = 2;

    // Europeans count the entities of the world, everyone else the WAE entities of Europe.
    if (kopf.ODXLoc.view() == "EU") {
        // The continent is read when the block runs, so the multipliers follow the header as it is
        // at that moment.
        r.MultiSet = Menge({2, 3});
        r.cMultiName = "DXCC";
    } else {
        // An own continent that is not filled in differs from "EU" and takes this branch too. A
        // European station therefore needs ODXLoc set before the block runs.
        r.MultiSet = Menge({2, 9, 14});
        r.cMultiName = "WAE";
    }
    r.MultiPro = 0;

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.CabrilloBand = "ALL";
    r.CabrilloAssi = "NON-ASSISTED";

    // Takes one mode, since no row here is mixed. The mode of the record and the Cabrillo mode are
    // separate arguments because their names differ for RTTY. The hint is written for
    // multi-operator rows and otherwise left alone.
    auto zeile = [&r](const char* m, const char* op, const char* mode, bool multi) {
        Modi(r, {m});
        r.CabrilloOperator = op;
        r.CabrilloMode = mode;
        if (multi) r.CabrilloHinweis = CabrilloHinweisMultiOp();
    };
    switch (kopf.Teilnahmeart) {
    case 0:
    case 1:
    case 2:
        zeile("CW", "SINGLE-OP", "CW", false);
        break;
    case 3:
        zeile("CW", "MULTI-OP", "CW", true);
        break;
    case 4:
    case 5:
        zeile("SSB", "SINGLE-OP", "SSB", false);
        break;
    case 6:
        zeile("SSB", "MULTI-OP", "SSB", true);
        break;
    case 7:
    case 8:
        zeile("Digital", "SINGLE-OP", "RTTY", false);
        break;
    case 9:
        zeile("Digital", "MULTI-OP", "RTTY", true);
        break;
    default:
        break;
    }
}

// The score depends on neither country, continent nor band, so the context stays unnamed.
std::int32_t BerechnePunkte_C3(const TPunkteKontext&) { return 1; }

// ---- control code 4: EUDX-Contest -------------------------------------------------------

void Block_C4(TContestRec& r, TContestKopf& kopf, const TEigeneStation&) {
    Titel(r, "EUDX-Contest " + Jahrestext(kopf), "VELMAR EUDX", "Velmar EUDX Version 2021-1.0", "2021");
    r.CabrilloName = "EUDX";
    kopf.NutzeZus = 1;
    Termin(r, "06.02.2021", "07.02.2021", "18:00:00", "18:00:00", false);
    Kategorien(r, {
                      {"SingleOP, All band, Mixed, HP", 0, "SingleOP_All_band_Mixed_HP"},
                      {"SingleOP, All band, Mixed, LP", 0, "SingleOP_All_band_Mixed_LP"},
                      {"SingleOP, All band, Mixed, QRP", 0, "SingleOP_All_band_Mixed_QRP"},
                      {"SingleOP, All band, CW", 0, "SingleOP_All_band_CW"},
                      {"SingleOP, All band, CW, LP", 0, "SingleOP_All_band_CW_LP"},
                      {"SingleOP, All band, SSB", 0, "SingleOP_All_band_SSB"},
                      {"SingleOP, All band, SSB, LP", 0, "SingleOP_All_band_SSB_LP"},
                      {"SingleOP, Single band, Mixed", 0, "SingleOP_Single_band_Mixed"},
                      {"MOST - MultiOP", 0, "MOST_MultiOP"},
                      {"M/M - MultiOP", 0, "M_M_MultiOP"},
                  });
    sechsBaender(r);

    // The exchange is the EU region of a member country, or a serial number.
    r.ZweitRSTr = 19;
    // Sending and receiving kinds differ as in Block_C7, so they are set separately.
    r.ZweitRSTs = 99;
    r.RST2caption = "EUR";
    r.sZweitRSTs = kopf.DOK.view();

    r.Callbegrenzung = 1;

    // Contains 19, the kind of the received second field; the two names below label the EU region
    // and the DXCC country.
    r.MultiSet = Menge({2, 3, 19});
    r.MultiPro = 0;
    r.cMultiName = "EUR";
    r.cmulti2name = "DXCC";

    r.SchalterAuswertungSichtbar = false;
    r.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    r.CabrilloBand = "ALL";
    r.CabrilloAssi = "NON-ASSISTED";

    const int art = kopf.Teilnahmeart;
    // Leaves before the operator entry is set. Without it a number above 10 would be written as
    // MULTI-OP by the next line.
    if (art > 10) return;
    // Rows 1 to 8 are the single-operator ones and 9 and 10 the multi-operator ones; 0 falls in
    // with the first group. Moving a row across that limit means changing the 8.
    r.CabrilloOperator = art <= 8 ? "SINGLE-OP" : "MULTI-OP";
    // Power is a fixed argument here, unlike in Block_C7, so the single-operator all-band rows
    // need no hint.
    auto zeile = [&r](std::initializer_list<const char*> m, const char* mode, const char* power) {
        Modi(r, m);
        r.CabrilloMode = mode;
        r.CabrilloPower = power;
    };
    switch (art) {
    case 0:
    case 1:
        zeile({"CW", "SSB", "FM"}, "MIXED", "HIGH");
        break;
    case 2:
        zeile({"CW", "SSB", "FM"}, "MIXED", "LOW");
        break;
    case 3:
        zeile({"CW", "SSB", "FM"}, "MIXED", "QRP");
        break;
    case 4:
        zeile({"CW"}, "CW", "HIGH");
        break;
    case 5:
        zeile({"CW"}, "CW", "LOW");
        break;
    case 6:
        zeile({"SSB"}, "SSB", "HIGH");
        break;
    case 7:
        zeile({"SSB"}, "SSB", "LOW");
        break;
    case 8:
        zeile({"CW", "SSB", "FM"}, "MIXED", "HIGH");
        r.CabrilloBand = "???";
        // Written out instead of using HinweisB, which would also offer 15M and 10M.
        r.CabrilloHinweis = TextUebersetzen("CATEGORY-BAND festlegen") + " (160M, 80M, 40M, 20M)";
        break;
    case 9:
        zeile({"CW", "SSB", "FM"}, "MIXED", "HIGH");
        r.CabrilloHinweis = CabrilloHinweisOperator();
        break;
    case 10:
        zeile({"CW", "SSB", "FM"}, "MIXED", "HIGH");
        // Tells this row from row 9, which has the same modes and power but does not set the
        // transmitter entry.
        r.CabrilloTransmitter = "UNLIMITED";
        r.CabrilloHinweis = CabrilloHinweisOperator();
        break;
    default:
        break;
    }
}

// The DXCC prefixes of the member countries of the European Union and their outlying
// territories, compared exactly.
constexpr std::array<std::string_view, 36> kEUPrefixe = {
    "OE", "ON", "LZ", "OK",  "5B", "9A",  "OZ",  "ES",  "OH",   "F",  "DL", "SV",
    "HA", "EI", "I",  "YL",  "LY", "LX",  "9H",  "PA",  "SP",   "CT", "YO", "OM",
    "S5", "EA", "SM", "OX",  "PJ4", "P4", "PJ7", "PJ6", "FO/F", "FK", "FW", "FJ",
};

bool EUPrefix(std::string_view dxcc) {
    // The whole text has to be equal. Matching by the beginning would be wrong, as the entry "F"
    // would then take in any prefix starting with F. An empty text finds nothing.
    for (std::string_view p : kEUPrefixe)
        if (p == dxcc) return true;
    return false;
}

// Own country 1, an EU country 10, own continent 3, the rest of the world 5.
std::int32_t BerechnePunkte_C4(const TPunkteKontext& k) {
    const TContestKopf& kopf = k.dbContestKopf.leseKopf();
    const std::string_view dxcc = k.qso.DXCC.view();
    // Comes before the EU list, because the own country may be in it: for an own station with DL,
    // DL gives 1 and not 10.
    if (wieEigen(dxcc, kopf.ANT.view())) return 1;
    // Comes before the continent, so that EU countries on the own continent give 10 and not 3.
    // With own DL and EU: F gives 10, HB9 gives 3, K gives 5. FK gives 10 although it lies on
    // another continent.
    if (EUPrefix(dxcc)) return 10;
    if (wieEigen(k.qso.Cont.view(), kopf.ODXLoc.view())) return 3;
    return 5;
}

// Ties each kind to the block that fills its record and the rule that scores its QSOs; the two
// belong together, as the rules rely on the header fields the block's contest uses. Adjust the
// size with the rows: too many do not compile, too few leave default entries at the end.
constexpr std::array<TKatalogEintrag, 6> kEintraege = {{
    {'z', &Block_z, &BerechnePunkte_z},
    {kTypC7, &Block_C7, &BerechnePunkte_C7},
    {kTypC2, &Block_C2, &BerechnePunkte_C2},
    {kTypC5, &Block_C5, &BerechnePunkte_C5},
    {kTypC3, &Block_C3, &BerechnePunkte_C3},
    {kTypC4, &Block_C4, &BerechnePunkte_C4},
}};

} // namespace

// The span does not own the entries. It stays valid after the return because the table has static
// storage duration.
std::span<const TKatalogEintrag> KatalogDX() { return kEintraege; }
