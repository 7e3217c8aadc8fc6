// The Cabrillo 3.0 writer: header tags and defaults, the claimed score, and the QSO
// line with its placeholders and the exchange rules of the kinds.
#include "base/dates.h"
#include "contest/catalogue.h"
#include "contest/contlogalle.h"
#include "contest/rulehelpers.h"
#include "format_checks.h"
#include "output/textformat.h"
#include "output_fixture.h"

using namespace ausgabetest;
using ausgabe::PadCut;

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>

namespace {

const std::int32_t kTag = ToDates::DMYtoDate(12, 12, 2026);

TEST_F(AusgabeTest, CabrilloHeaderWithDefaultsAndTheOwnStation) {
    TContestRec rec;
    rec.Progname = "Testcontest 1.0";
    TContestKopf kopf{};
    kopf.Name = "weihnachts-contest ";
    kopf.Call = "DL0ABC/M/P";
    kopf.typ = 'K';
    const auto z = schreibe(eDruckContest_Cabrillo, [&](TAlleRout& r) {
        r.pktges = 345, r.multges = 12;
        r.Liste_DruckeKopf_Cabrillo("", rec, kopf, TContestKopfZus{});
    });
    const std::vector<std::string> erwartet = {
        "START-OF-LOG: 3.0",
        "CONTEST: WEIHNACHTS-CONTEST",
        "CALLSIGN: DL0ABC/M/P",
        "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-BAND: ALL",
        "CATEGORY-MODE: MIXED",
        "CATEGORY-POWER: HIGH",
        "CATEGORY-STATION: PORTABLE",
        "CATEGORY-TRANSMITTER: ONE",
        "CATEGORY-ASSISTED: NON-ASSISTED",
        "LOCATION: DX",
        "CLAIMED-SCORE: 345", // no multiplier kinds: the points
        "CREATED-BY: TESTCONTEST 1.0",
        "NAME: ERIKA MUSTER",
        "ADDRESS: HAUPTSTR. 1",
        "ADDRESS: 12345 BERLIN",
        "ADDRESS: GERMANY",
        "EMAIL: N0CALL@EXAMPLE.ORG",
        "OPERATORS: DL0ABC/M/P",
        "SOAPBOX: ",
        "SOAPBOX: ",
    };
    EXPECT_EQ(z, erwartet);
}

TEST_F(AusgabeTest, CabrilloHeaderOfAListenerWithValuesOfTheRecordAndADok) {
    TContestRec rec;
    rec.SWLMode = true;
    rec.CabrilloName = "DARC-XMAS";
    rec.CabrilloOperator = "MULTI-OP";
    rec.CabrilloBand = "80M";
    rec.CabrilloMode = "CW";
    rec.CabrilloPower = "LOW";
    rec.CabrilloTransmitter = "TWO";
    rec.CabrilloAssi = "ASSISTED";
    TContestKopf kopf{};
    kopf.Call = "DL0ABC";
    kopf.DOK = "A01";
    kopf.typ = 'W';
    kopf.ODX = kTag;
    Setups().getEigDaten()->VLand = "Austria";
    const auto z = schreibe(eDruckContest_Cabrillo,
                            [&](TAlleRout& r) { r.Liste_DruckeKopf_Cabrillo("", rec, kopf, TContestKopfZus{}); });
    ASSERT_EQ(z.size(), 22u);
    EXPECT_EQ(z[1], "CONTEST: DARC-XMAS");
    EXPECT_EQ(z[2], "CALLSIGN: DE-1234");
    EXPECT_EQ(z[3], "CATEGORY-OPERATOR: MULTI-OP");
    EXPECT_EQ(z[4], "CATEGORY-BAND: 80M");
    EXPECT_EQ(z[5], "CATEGORY-MODE: CW");
    EXPECT_EQ(z[6], "CATEGORY-POWER: LOW");
    EXPECT_EQ(z[7], "CATEGORY-STATION: FIXED");
    EXPECT_EQ(z[8], "CATEGORY-TRANSMITTER: SWL");
    EXPECT_EQ(z[9], "CATEGORY-ASSISTED: ASSISTED");
    EXPECT_EQ(z[14], "CLUB: DARC");
    EXPECT_EQ(z[17], "ADDRESS: AUSTRIA");
    EXPECT_EQ(z[19], "OPERATORS: DE-1234");
    EXPECT_EQ(z[20], "SOAPBOX: LIC.DATE: 2026-12-12");
}

// Cabrillo is plain ASCII: the contest's name, the program's, the station's name and
// address and a typed exchange go out as the ADIF writer makes its text.
TEST_F(AusgabeTest, CabrilloFileHoldsOnlyAsciiWhateverTheTextsHold) {
    TContestRec rec;
    rec.Progname = "REZarivo Köln-Aachen";
    TContestKopf kopf{};
    kopf.Name = "Women’s Day";
    kopf.Call = "DL0ABC";
    kopf.typ = 'K';
    auto& eig = *Setups().getEigDaten();
    eig.Name_ = "Jürgen Groß";
    eig.VStrasse = "Hauptstraße 1";
    eig.VOrt = "50667 Köln";
    auto z = schreibe(eDruckContest_Cabrillo,
                      [&](TAlleRout& r) { r.Liste_DruckeKopf_Cabrillo("", rec, kopf, TContestKopfZus{}); });
    TAlleRout r;
    r.Drucker = ePrinterContest_Cabrillo;
    r.MaxCall = 8;
    z.push_back(r.Liste_GetZeile_Cabrillo(rec, kopf, qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600, "599MÜNCHEN", "599ZÜRICH")));
    for (const std::string& zeile : z)
        for (const char c : zeile) EXPECT_TRUE(static_cast<unsigned char>(c) < 128) << zeile;
    EXPECT_EQ(z[1], "CONTEST: WOMEN'S DAY");
    EXPECT_EQ(z[12], "CREATED-BY: REZARIVO KOELN-AACHEN");
    EXPECT_EQ(z[13], "NAME: JUERGEN GROSS");
    EXPECT_EQ(z[14], "ADDRESS: HAUPTSTRASSE 1");
    EXPECT_EQ(z[15], "ADDRESS: 50667 KOELN");
    EXPECT_NE(z.back().find("599 MUENCHEN"), std::string::npos) << z.back();
    EXPECT_NE(z.back().find("599 ZUERICH"), std::string::npos) << z.back();
}

struct ScoreFall {
    const char* name;
    char typ;
    bool multi, nMultiMal, proBand, sindPunkte;
    std::int32_t multges, pktges;
    const char* erwartet;
};
void PrintTo(const ScoreFall& f, std::ostream* os) { *os << f.name; }

class ClaimedScore : public testing::TestWithParam<ScoreFall> {};

TEST_P(ClaimedScore, IsTheFinalScoreOfTheLog) {
    const ScoreFall& f = GetParam();
    TContestRec rec;
    if (f.multi) rec.MultiSet.set(4);
    rec.nMultiMal = f.nMultiMal, rec.MultiMalPunkteProBand = f.proBand, rec.MultiSindPunkte = f.sindPunkte;
    TContestKopf kopf{};
    kopf.typ = f.typ;
    TContestKopfZus zus{};
    zus.datzusMulti[0] = 3, zus.datzusPunkte[0] = 10;
    zus.datzusMulti[1] = 2, zus.datzusPunkte[1] = 20;
    zus.datzusMulti[2] = 0, zus.datzusPunkte[2] = 5;
    TAlleRout r;
    r.multges = f.multges, r.pktges = f.pktges;
    EXPECT_EQ(r.ClaimedScore(rec, kopf, zus), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Regeln, ClaimedScore,
    testing::Values(ScoreFall{"NoMultiplierKinds", 'K', false, false, false, false, 12, 345, "345"},
                    ScoreFall{"MultipliersTimesPoints", 'K', true, false, false, false, 12, 345, "4140"},
                    ScoreFall{"NoMultiplierYet", 'K', true, false, false, false, 0, 345, "345"},
                    ScoreFall{"NotMultiplied", 'N', true, true, false, false, 12, 345, "345"},
                    // 3 x 10 + 2 x 20, and the 5 points of a band without multipliers.
                    ScoreFall{"PerBand", 'Z', true, false, true, false, 5, 35, "75"},
                    ScoreFall{"MultipliersArePoints", 'K', true, false, false, true, 12, 345, "12"},
                    ScoreFall{"TenthsOfKindR", 'R', false, false, false, false, 0, 1234, "  123,4"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- QSO lines --------------------------------------------------------------------------------------

struct ZeilenFall {
    const char* name;
    char typ;
    const char* call;
    const char* gesendet;
    const char* empfangen;
    std::string sendeTeil, empfangsTeil;
};
void PrintTo(const ZeilenFall& f, std::ostream* os) { *os << f.name; }

class CabrilloZeile : public AusgabeTest, public testing::WithParamInterface<ZeilenFall> {};

TEST_P(CabrilloZeile, ExchangePartsFollowTheKindsRules) {
    const ZeilenFall& f = GetParam();
    Setups().GlobCall_.assign("DL0XX");
    TAlleRout r;
    r.Drucker = ePrinterContest_Cabrillo;
    r.MaxCall = 8;
    TContestRec rec;
    TContestKopf kopf{};
    kopf.typ = f.typ;
    kopf.Call = "N0CALL";
    const std::string partner = *f.call == '\0' ? "-" : f.call;
    EXPECT_EQ(r.Liste_GetZeile_Cabrillo(rec, kopf, qso(f.call, 'e', "CW", kTag, 9 * 3600, f.gesendet, f.empfangen)),
              "QSO: 14000 CW  2026-12-12 0900 N0CALL " + f.sendeTeil + " " + PadCut(partner, 8) + " " +
                  f.empfangsTeil);
}

const std::string k15(15, ' ');

INSTANTIATE_TEST_SUITE_P(
    Arten, CabrilloZeile,
    testing::Values(
        ZeilenFall{"Plain", 'K', "OK1XYZ", "599001", "599123", "599 001" + std::string(14, ' '),
                   "599 123" + std::string(19, ' ')},
        ZeilenFall{"EmptyExchanges", 'K', "OK1XYZ", "", "", " -  " " -" + k15, " -  " " -" + k15 + "     "},
        ZeilenFall{"EmptyCall", 'K', "", "599001", "599123", "599 001" + std::string(14, ' '),
                   "599 123" + std::string(19, ' ')},
        ZeilenFall{"TwoPartsSeparated", 'J', "OK1XYZ", "59912/AB", "599", "599 12  AB" + std::string(11, ' '),
                   "599 -    -" + std::string(16, ' ')},
        ZeilenFall{"TwoPartsSecondOnly", 'J', "OK1XYZ", "599/AB", "59912", "599 -    AB" + std::string(10, ' '),
                   "599 12  -" + std::string(17, ' ')},
        ZeilenFall{"TwoPartsEmpty", 'J', "OK1XYZ", "", "", " -  -    -" + std::string(11, ' '),
                   " -  -    -" + std::string(16, ' ')},
        // Every part its own column, an empty one "-", and no "/" left.
        ZeilenFall{"ThreePartsMiddleEmpty", 'J', "OK1XYZ", "599005//128", "599/12/163",
                   "599 005  -  128" + std::string(6, ' '), "599 -    12  163" + std::string(10, ' ')},
        ZeilenFall{"LastPartEmptyOrBlank", 'J', "OK1XYZ", "599005/", "59912/ /AB", "599 005  -" + std::string(11, ' '),
                   "599 12  -  AB" + std::string(13, ' ')},
        // Kind X: a purely numeric exchange counts only for calls outside Germany (the own
        // call here is DL0XX).
        ZeilenFall{"XmasNumbersOfGermanCalls", 'X', "DL1ABC", "599001", "599123", "599  -" + k15,
                   "599  -" + k15 + "     "},
        ZeilenFall{"XmasDokKept", 'X', "OK1XYZ", "599A01", "599123", "599 A01" + std::string(14, ' '),
                   "599 123" + std::string(19, ' ')},
        // Characters beyond position 20 of the received text never show.
        ZeilenFall{"ReceivedCutAt20", 'K', "OK1XYZ", "599", "59912345678901234567890",
                   "599  -" + k15, "599 12345678901234567" + std::string(5, ' ')}),
    [](const auto& info) { return std::string(info.param.name); });

// Every kind: each part of the exchange as the log window stores it (joined by "/",
// empty ones left out at the end) is a column of its own, whichever parts are empty, and
// no "/" is left. A kind with a third field on one side only writes the other side in
// as many columns ("-" for the missing part); sent and received exchange hold as many
// columns unless one side alone has a fourth field: readers of the organisers count them.
TEST_F(AusgabeTest, CabrilloColumnsOfEveryKindCountTheExchangesParts) {
    TAlleRout r;
    r.Drucker = ePrinterContest_Cabrillo;
    r.MaxCall = 8;
    const char* const werte[] = {"005", "A01", "JO62"};
    for (const char typ : kContestArten) {
        SCOPED_TRACE(testing::Message() << "kind " << int(typ));
        TContestKopf kopf{};
        kopf.typ = typ;
        kopf.Call = "N0CALL";
        TContestRec rec;
        TEigeneStation eig = EigeneStationAusSetups();
        TContestFkt::BaueContestRec(rec, kopf, typ, eig, -60);
        // The parts a side stores: the second field always, the third where the kind has
        // exchanges of several parts on that side, the fourth where that side has one.
        const bool mehrteilig = typ == 'J' || typ == 'B' || typ == '1' || typ == '4';
        const auto teile = [&](bool gesendet) -> std::size_t {
            const std::int32_t dritt = gesendet ? rec.DrittRSTs : rec.DrittRSTr;
            const std::int32_t viert = gesendet ? rec.ViertRSTs : rec.ViertRSTr;
            return mehrteilig || dritt != 0 ? viert != 0 ? 3 : 2 : 1;
        };
        const std::size_t ts = teile(true), tr = teile(false);
        // The columns a side writes: at least two where either side has a third field, three
        // where either side has a fourth (kind 'Z' receives one and sends none).
        const bool zweiSpalten = mehrteilig || rec.DrittRSTs != 0 || rec.DrittRSTr != 0;
        const std::size_t mindestens = rec.ViertRSTs != 0 || rec.ViertRSTr != 0 ? 3 : 2;
        const auto spalten = [&](std::size_t t) { return zweiSpalten ? std::max(t, mindestens) : t; };
        // Each side in turn with every set of empty parts, the other side whole.
        for (unsigned leer = 0; leer < (1u << std::max(ts, tr)) * 2; ++leer) {
            const bool sendeSeite = leer & 1;
            const auto text = [&](std::size_t n, unsigned maske) {
                std::string p[3];
                for (std::size_t i = 0; i < n; ++i)
                    if (!(maske & (1u << i))) p[i] = werte[i];
                return TContLogAlle::ErstelleRST("599", p[0], p[1], p[2]);
            };
            const TContLog q = qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600, text(ts, sendeSeite ? leer >> 1 : 0).c_str(),
                                   text(tr, sendeSeite ? 0 : leer >> 1).c_str());
            std::istringstream zeile(r.Liste_GetZeile_Cabrillo(rec, kopf, q));
            std::vector<std::string> w;
            for (std::string s; zeile >> s;) w.push_back(s);
            // "QSO:", frequency, mode, date, time, own call, sent, partner, received (and
            // for kind 'a' the multiplier mark).
            if (typ == 'a') w.pop_back();
            const auto partner = std::find(w.begin(), w.end(), "OK1XYZ");
            ASSERT_TRUE(w.size() > 6 && partner != w.end());
            const std::vector<std::string> gesendet(w.begin() + 6, partner), empfangen(partner + 1, w.end());
            EXPECT_EQ(gesendet.size(), 1 + spalten(ts)) << zeile.str();
            EXPECT_EQ(empfangen.size(), 1 + spalten(tr)) << zeile.str();
            EXPECT_EQ(gesendet.size(), empfangen.size()) << zeile.str();
            EXPECT_EQ(zeile.str().find('/'), std::string::npos) << zeile.str();
        }
    }
}

TEST_F(AusgabeTest, CabrilloColumnsOfModeBandDateAndListener) {
    TAlleRout r;
    r.Drucker = ePrinterContest_Cabrillo;
    r.MaxCall = 8;
    TContestRec rec;
    TContestKopf kopf{};
    kopf.typ = 'K';
    kopf.Call = "N0CALL";
    struct Fall {
        char band;
        const char* mode;
        std::int32_t datum;
        const char* anfang;
    };
    for (const Fall& f : {Fall{'k', "SSB", kTag, "QSO: 144   PH  2026-12-12 0900"},
                          Fall{'m', "FM", kTag, "QSO: 1.2G  FM  2026-12-12 0900"},
                          Fall{'r', "RTTY", kTag, "QSO: 2190M RY  2026-12-12 0900"},
                          Fall{'Z', "SSTV", kTag, "QSO: -     -   2026-12-12 0900"},
                          Fall{'e', "CW", 0, "QSO: 14000 CW      -  -   0900"}}) {
        const std::string z = r.Liste_GetZeile_Cabrillo(rec, kopf, qso("OK1XYZ", f.band, f.mode, f.datum, 9 * 3600, "599", "599"));
        EXPECT_EQ(z.substr(0, 30), f.anfang) << f.band;
    }
    rec.SWLMode = true;
    TContLog q = qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600, "599001", "599123");
    q.Call2 = "DL1ABC";
    EXPECT_EQ(r.Liste_GetZeile_Cabrillo(rec, kopf, q),
              "QSO: 14000 CW  2026-12-12 0900 OK1XYZ   599 123" + std::string(19, ' ') + " DL1ABC    599 001" +
                  std::string(14, ' '));
}

// Cabrillo 3.0 knows the modes CW, PH, FM, RY and DG; a reader refuses the whole file for
// any other. Digital modes the mode table gives no Cabrillo name are DG; RTTY, PSK and
// packet keep RY, and so does the digital mode without a name, which the ADIF file names
// RTTY. SSTV and modes of no group have no Cabrillo mode: the placeholder stays.
TEST_F(AusgabeTest, CabrilloModeOfADigitalModeIsDG) {
    TAlleRout r;
    r.Drucker = ePrinterContest_Cabrillo;
    r.MaxCall = 8;
    TContestRec rec;
    TContestKopf kopf{};
    kopf.Call = "N0CALL";
    struct Fall {
        const char* mode;
        const char* cab;
    };
    for (const Fall& f : {Fall{"FT8", "DG"}, Fall{"FT4", "DG"}, Fall{"ft8", "DG"}, Fall{"DIGI", "RY"}, Fall{"Digita", "RY"},
                          Fall{"JS8", "DG"}, Fall{"OLIVIA", "DG"}, Fall{"AMTOR", "DG"}, Fall{"PACTOR", "DG"},
                          Fall{"FAX", "DG"}, Fall{"ATV", "DG"}, Fall{"RTTY", "RY"}, Fall{"PSK31", "RY"},
                          Fall{"PACKET", "RY"}, Fall{"CW", "CW"}, Fall{"SSB", "PH"}, Fall{"SSTV", "-"},
                          Fall{"SAT", "-"}, Fall{"", "-"}}) {
        SCOPED_TRACE(f.mode);
        for (const char typ : {'K', 'a'}) {
            kopf.typ = typ;
            const std::string z = r.Liste_GetZeile_Cabrillo(rec, kopf, qso("OK1XYZ", 'e', f.mode, kTag, 9 * 3600, "599", "599"));
            // The mode column follows "QSO: " and a frequency of 5 (kind 'a': "QSO:  " and 4);
            // it is 3 wide (kind 'a': 2).
            const std::size_t breite = typ == 'a' ? 2 : 3;
            EXPECT_EQ(z.substr(11, breite), PadCut(f.cab, breite)) << z;
        }
    }
}

// The digital categories of kinds 'H' (category 4) and 'V' (category 8) log in "DIGI" or
// another digital mode: their files pass a reader's check.
TEST_F(AusgabeTest, CabrilloFileOfADigitalCategoryPassesTheFormatCheck) {
    struct Fall {
        char typ;
        std::uint8_t teilnahmeart;
        char band;
        formatcheck::CabrilloVorlage vorlage;
    };
    for (const Fall& f : {Fall{'V', 8, 'k', {3, 3}}, Fall{'H', 4, 'e', {2, 2}}}) {
        SCOPED_TRACE(f.typ);
        TContestKopf k{};
        k.Call = "DK0ZZ";
        k.Name = "Test";
        k.DOK = "K01";
        k.Teilnahmeart = f.teilnahmeart;
        Logbuch log(f.typ, k,
                    {qso("OK1XYZ", f.band, "DIGI", kTag, 9 * 3600, "599001", "599123"),
                     qso("OK2ABC", f.band, "FT8", kTag, 9 * 3600 + 60, "599002", "599045"),
                     qso("F5XYZ", f.band, "FT4", kTag, 9 * 3600 + 120, "599003", "599007")});
        const std::string datei = dir.file(std::string(1, f.typ) + ".CBR");
        // Kind 'H' switches the program to English, which asks for the file without a notice.
        if (GlobDeutsch == 0) {
            zvtest::fileDialogs().expectFile(datei);
            zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created: " + datei);
        } else {
            dateiDialog(datei, true);
        }
        log.lauf(eDruckContest_Cabrillo);
        const std::string text = lies(datei);
        EXPECT_EQ(formatcheck::Cabrillo(text, f.vorlage), std::vector<std::string>{}) << text;
    }
}

// Kind code 3's RTTY categories (7 to 9) list the digital mode "Digital": their QSOs
// stand in the window's start mode "DIGI", in "Digita" where an earlier version stored
// them, or in "RTTY" typed. Every one is RTTY in the ADIF file and RY in the Cabrillo
// file, as the contest's robot expects, and both files pass a reader's check.
TEST_F(AusgabeTest, RttyCategoriesOfKindCode3NameRttyInTheAdifAndTheCabrilloFile) {
    for (const std::uint8_t art : {7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "category " << int(art));
        TContestKopf k{};
        k.Call = "DK0ZZ";
        k.Name = "Test";
        k.Teilnahmeart = art;
        k.ODXLoc = "EU";
        Logbuch log('\x03', k,
                    {qso("OK1XYZ", 'b', "DIGI", kTag, 9 * 3600, "599001", "599123"),
                     qso("OK2ABC", 'c', "Digita", kTag, 9 * 3600 + 60, "599002", "599045"),
                     qso("F5XYZ", 'e', "RTTY", kTag, 9 * 3600 + 120, "599003", "599007")});
        ASSERT_EQ(log.rec.CabrilloMode, "RTTY");
        ASSERT_EQ(regelhilfe::DigitalStartModus(log.rec), "DIGI");

        const std::string cbr = dir.file("waedc" + std::to_string(art) + ".CBR");
        dateiDialog(cbr, true);
        log.lauf(eDruckContest_Cabrillo);
        const std::string text = lies(cbr);
        EXPECT_EQ(formatcheck::Cabrillo(text, {2, 2}), std::vector<std::string>{}) << text;
        int zeilenQSO = 0;
        for (const std::string& z : zeilen(text)) {
            if (z.rfind("QSO:", 0) != 0) continue;
            ++zeilenQSO;
            std::istringstream w(z);
            std::string tag, freq, mode;
            w >> tag >> freq >> mode;
            EXPECT_EQ(mode, "RY") << z;
        }
        EXPECT_EQ(zeilenQSO, 3);

        const std::string adi = dir.file("waedc" + std::to_string(art) + ".ADI");
        dateiDialog(adi, false);
        zvtest::messages().expect(zv::seams::MessageKind::Question, true, "");
        zvtest::messages().expect(zv::seams::MessageKind::Notice, false, "File was created: " + adi);
        log.lauf(eDruckContest_ADIF);
        const std::string adif = lies(adi);
        std::size_t rtty = 0;
        for (std::size_t p = adif.find("<MODE:4>RTTY "); p != std::string::npos; p = adif.find("<MODE:4>RTTY ", p + 1))
            ++rtty;
        EXPECT_EQ(rtty, 3u) << adif;
        EXPECT_EQ(adif.find("APP_TALVEX_MODE"), std::string::npos) << adif;
        int n = 0;
        EXPECT_EQ(formatcheck::Adif(adi, n), std::vector<std::string>{});
        EXPECT_EQ(n, 3);
    }
}

// The header's CATEGORY-MODE is one of the values Cabrillo 3.0 lists, in every category of
// every kind that writes Cabrillo (the digital category of kind '.' among them).
TEST_F(AusgabeTest, CabrilloCategoryModeOfEveryKindIsOneReadersTake) {
    const std::set<std::string> kWerte = {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"};
    std::vector<std::string> faelle;
    const auto z = schreibe(eDruckContest_Cabrillo, [&](TAlleRout& r) {
        for (const char typ : kContestArten)
            for (std::uint8_t art = 0; art <= 20; ++art) {
                TContestKopf k{};
                k.typ = typ;
                k.Teilnahmeart = art;
                TContestRec rec;
                TContestFkt::BaueContestRec(rec, k, typ, EigeneStationAusSetups(), -60);
                if (!rec.Drucken.test(9)) continue;
                faelle.push_back("kind " + std::string(1, typ) + " category " + std::to_string(art));
                r.Liste_DruckeKopf_Cabrillo("", rec, k, TContestKopfZus{});
            }
    });
    std::size_t i = 0;
    for (const std::string& s : z) {
        if (s.rfind("CATEGORY-MODE: ", 0) != 0) continue;
        ASSERT_LT(i, faelle.size());
        EXPECT_EQ(kWerte.count(s.substr(15)), 1u) << faelle[i] << ": " << s;
        ++i;
    }
    EXPECT_EQ(i, faelle.size());
}

TEST_F(AusgabeTest, CabrilloFileOfAStoredLogPassesTheFormatCheck) {
    TContestKopf k{};
    k.Call = "N0CALL";
    k.Name = "Test";
    Logbuch log('K', k,
                {qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600, "599001", "599123"),
                 qso("OK2ABC", 'e', "SSB", kTag, 9 * 3600 + 60, "59 002", "59 045"),
                 qso("F5XYZ", 'c', "CW", kTag + 1, 60, "599003", "599007")});
    dateiDialog(dir.file("k.CBR"), true);
    log.lauf(eDruckContest_Cabrillo);
    // The kind's exchange has two parts after the report; the missing second one is "-".
    EXPECT_EQ(formatcheck::Cabrillo(lies(dir.file("k.CBR")), {3, 3}), std::vector<std::string>{});
}

// Kind 'z' receives a third field (the serial of a station abroad) and sends none: its
// sent exchange gets the "-" column of the missing part too, so a reader of the format
// finds as many sent as received parts on every line.
TEST_F(AusgabeTest, CabrilloFileOfAKindWithAThirdReceivedFieldOnlyHasEvenExchanges) {
    TContestKopf k{};
    k.Call = "HB9ZZ";
    k.Name = "Test";
    k.DOK = "BE";
    k.Teilnahmeart = 1;
    const std::string gesendet = TContLogAlle::ErstelleRST("599", "BE", "", "");
    Logbuch log('z', k,
                {qso("HB9ABC", 'e', "CW", kTag, 9 * 3600, gesendet.c_str(),
                     TContLogAlle::ErstelleRST("599", "ZH", "", "").c_str()),
                 qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600 + 60, gesendet.c_str(),
                     TContLogAlle::ErstelleRST("599", "", "005", "").c_str())});
    ASSERT_EQ(log.rec.DrittRSTs, 0);
    ASSERT_NE(log.rec.DrittRSTr, 0);
    dateiDialog(dir.file("z.CBR"), true);
    log.lauf(eDruckContest_Cabrillo);
    const std::string text = lies(dir.file("z.CBR"));
    EXPECT_EQ(formatcheck::Cabrillo(text, {3, 3}), std::vector<std::string>{});
    EXPECT_NE(text.find("HB9ZZ 599 BE  -" + std::string(17 - 5, ' ') + " HB9ABC   599 ZH  -" + std::string(22 - 5, ' ')),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("OK1XYZ   599 -    005" + std::string(22 - 8, ' ') + "\r\n"), std::string::npos) << text;
}

// Kind 'Z' receives a fourth field (the US state) and sends none: its sent exchange gets
// the "-" column of the missing part, so every line has as many sent as received parts.
TEST_F(AusgabeTest, CabrilloFileOfAKindWithAFourthReceivedFieldOnlyHasEvenExchanges) {
    TContestKopf k{};
    k.Call = "DL0IPA";
    k.Name = "Test";
    Logbuch log('Z', k,
                {qso("W1AW", 'e', "CW", kTag, 9 * 3600, TContLogAlle::ErstelleRST("599", "001", "05", "").c_str(),
                     TContLogAlle::ErstelleRST("599", "001", "05", "NY").c_str()),
                 qso("OK1XYZ", 'e', "CW", kTag, 9 * 3600 + 60, TContLogAlle::ErstelleRST("599", "002", "05", "").c_str(),
                     TContLogAlle::ErstelleRST("599", "017", "", "").c_str())});
    ASSERT_EQ(log.rec.ViertRSTs, 0);
    ASSERT_NE(log.rec.ViertRSTr, 0);
    dateiDialog(dir.file("Z.CBR"), true);
    log.lauf(eDruckContest_Cabrillo);
    const std::string text = lies(dir.file("Z.CBR"));
    EXPECT_EQ(formatcheck::Cabrillo(text, {4, 4}), std::vector<std::string>{});
    EXPECT_NE(text.find("DL0IPA 599 001  05  -" + std::string(17 - 10, ' ') + " W1AW     599 001  05  NY"), std::string::npos)
        << text;
}

} // namespace
