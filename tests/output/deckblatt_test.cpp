// The cover sheet: the E-log summary file of a sprint logbook byte for byte in both
// languages, the final-score rules, the table's underlines and sum-row shift, the
// declaration's line breaks, and the paper sheet through the platform's printer into a PDF.
#include "base/dates.h"
#include "base/globals.h"
#include "output_fixture.h"
#include "platform/paths.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace ausgabetest;

namespace {

std::string datei(const std::vector<std::string>& zeilen) {
    std::string r;
    for (const std::string& z : zeilen) r += "     " + z + "\r\n";
    return r;
}

// A sprint logbook (kind 'j': no multipliers, points counted once per contest) with the
// first category chosen and a station description of two lines.
struct Deckblatt : AusgabeTest {
    std::unique_ptr<Logbuch> log;
    std::string altProgDir;
    void SetUp() override {
        AusgabeTest::SetUp();
        InstalliereAusgabeFenster(nullptr); // the real cover sheet
        altProgDir = GlobProgDir;
        GlobProgDir = zv::paths::fromFs(dir.path()) + "\\";
        const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
        TContestKopf k{};
        k.Call = "N0CALL";
        k.Teilnahmeart = 1;
        k.NutzeZus = 1;
        TContestKopfZus z{};
        z.datzusQSO[0] = 2;
        z.datzusPunkte[0] = 1150;
        TContLog a = qso("SM5ABC", 'k', "CW", tag, 12 * 3600 + 5 * 60, "599JO62QM", "599JP90XX", 850);
        TContLog b = qso("OK1KHL", 'k', "CW", tag, 13 * 3600, "599JO62QM", "599JO70FD", 300);
        log = std::make_unique<Logbuch>('j', k, std::vector<TContLog>{a, b}, z);
        std::ofstream(dir.path() / ("rezarivo     " + std::to_string(log->nummer) + ".STN"), std::ios::binary)
            << "IC-9700\r\n4x 17el\r\n";
    }
    void TearDown() override {
        GlobProgDir = altProgDir;
        AlleRout().englisch = false;
        AusgabeTest::TearDown();
    }
};

TEST_F(Deckblatt, SummaryFileInGerman) {
    ASSERT_EQ(log->nummer, 1);
    const std::string p = dir.file("deckblatt.SUM");
    dateiDialog(p, false);
    log->lauf(eDruckContest_ELogDeckblatt);
    const std::string titel = std::string(22, ' ') + "REZarivo-Contest" + std::string(22, ' ');
    EXPECT_EQ(lies(p), datei({
                           " ",
                           " ",
                           " ",
                           "Name:       Erika Muster",
                           "Address:    Hauptstr. 1",
                           "City:       12345 Berlin",
                           " ",
                           " ",
                           " ",
                           titel,
                           " ",
                           "Call: N0CALL       DOK:              Loc: JO62QM   ",
                           "",
                           "Category:     QRP (max. 1,5 KW ERP/2.5KW EIRP)",
                           "",
                           " ",
                           " ",
                           "          Claimed score:  1150 Points",
                           "          _______________________________________________",
                           " ",
                           " ",
                           "Angaben zur Station:",
                           "IC-9700",
                           "4x 17el",
                           " ",
                           "Ich erkl\xe4re, dass ich die Regeln f\xfcr \"REZarivo-Contest\"",
                           "beachtet und die Lizenzbestimmungen meines Landes eingehalten habe.",
                           "The details of this log are true.",
                           " ",
                           "City: 12345 Berlin     Date: 2026-12-14   Call: N0CALL",
                           " ",
                           " ",
                           "Dieses ContestLog wurde mit Velmar REZarivo Version 2012-1.0 erstellt. "
                           "(https://www.rezarivo.example)",
                           " ",
                           " ",
                           " ",
                       }));
    ASSERT_EQ(memo.memos.size(), 1u);
    EXPECT_EQ(memo.memos[0].Dateiname, p);
}

TEST_F(Deckblatt, SummaryFileInEnglish) {
    GlobDeutsch = 0;
    const std::string p = dir.file("cover.SUM");
    zvtest::fileDialogs().expectFile(p);
    log->lauf(eDruckContest_ELogDeckblatt);
    EXPECT_EQ(lies(p), datei({
                           " ",
                           " ",
                           " ",
                           "Name:       Erika Muster",
                           "Address:    Hauptstr. 1",
                           "            12345 Berlin",
                           " ",
                           "Country:    ",
                           " ",
                           std::string(22, ' ') + "REZarivo-Contest" + std::string(22, ' '),
                           " ",
                           "Callsign: N0CALL              Loc: JO62QM   ",
                           "",
                           "Category: QRP (max. 1,5 KW ERP/2.5KW EIRP)",
                           "",
                           " ",
                           " ",
                           "          Final Score:  1150  Points",
                           "          _______________________________________________",
                           " ",
                           " ",
                           "Angaben zur Station:",
                           "IC-9700",
                           "4x 17el",
                           " ",
                           "I affirm that I have observed all rules of ",
                           "REZarivo-Contest.",
                           " ",
                           " City:12345 Berlin Date 2026-12-14 Call N0CALL    ",
                           " ",
                           " ",
                           "Printed with Velmar Office https://www.rezarivo.example",
                       }));
}

// Without a station description file the supplement is a single blank line.
TEST_F(Deckblatt, MissingStationFileLeavesOneBlankLine) {
    std::filesystem::remove(dir.path() / "rezarivo     1.STN");
    const std::string p = dir.file("ohne.SUM");
    dateiDialog(p, false);
    log->lauf(eDruckContest_ELogDeckblatt);
    const std::string text = lies(p);
    EXPECT_EQ(text.find("Angaben zur Station"), std::string::npos);
    EXPECT_NE(text.find("_\r\n      \r\n      \r\n     Ich erkl"), std::string::npos) << text;
}

// The final-score line by the contest's multiplier rule: P points, M multipliers.
struct Endergebnis {
    const char* name;
    char typ;
    bool multi, nMultiMal, proBand;
    std::int32_t P, M;
    const char* deutsch;
    const char* englisch;
    std::int32_t multgesDanach;
};

const Endergebnis kEndergebnisse[] = {
    {"Multiplied", 'D', true, false, false, 120, 30, "  120 Points x 30 Multi = 3600 Points",
     "  120 Points x 30 Multi = 3600  Points", 30},
    {"NoMultiplierCountsAsOne", 'D', true, false, false, 250, 0, "  250 Points x 1 Multi = 250 Points",
     "  250 Points x 1 Multi = 250  Points", 1},
    {"NothingLogged", 'D', true, false, false, 0, 0, "  0 Points x 0 Multi = 0 Points", "  0 Points x 0 Multi = 0  Points",
     0},
    {"WithoutMultipliers", 'j', false, false, false, 250, 0, "  250 Points", "  250  Points", 0},
    {"PointsTwiceNeverMultiplied", 'N', true, true, false, 300, 7, "  300 Points (7 Multi) = 300 Points",
     "  300 Points (7 Multi) = 300  Points", 7},
    {"PostcodeAreas", '5', true, true, false, 300, 7, "  300 Points /  7 ZIP code areas",
     "  300 Points /  7 postcode areas", 7},
    {"Prefixes", 'P', true, true, false, 300, 7, "  300 Points   7 Prefixes", "  300 Points   7 prefixes", 7},
    // Band 1: 10 multipliers, 100 points; band 2: no multiplier, 50 points.
    {"PerBand", 'Z', true, false, true, 150, 10, "    1050", "    1050", 10},
    {"PerBandWithoutMultiplying", 'Z', true, true, true, 150, 10, "     150", "     150", 10},
    // Kind 'R' keeps its points in tenths.
    {"TenthsOfKindR", 'R', true, false, false, 1065, 49, "  106,5 Points x 49 Multi = 5218,5 Points",
     "  106,5 Points x 49 Multi = 5218,5  Points", 49},
};

struct EndergebnisZeile : AusgabeTest, testing::WithParamInterface<Endergebnis> {};

TEST_P(EndergebnisZeile, FollowsTheMultiplierRule) {
    const Endergebnis& c = GetParam();
    for (const bool englisch : {false, true}) {
        GlobDeutsch = englisch ? 0 : 1;
        TContestRec rec;
        if (c.multi) rec.MultiSet.set(4);
        rec.nMultiMal = c.nMultiMal;
        rec.MultiMalPunkteProBand = c.proBand;
        TContestKopf kopf{};
        kopf.typ = c.typ;
        TContestKopfZus zus{};
        zus.datzusMulti[0] = 10, zus.datzusPunkte[0] = 100;
        zus.datzusMulti[1] = 0, zus.datzusPunkte[1] = 50;
        std::int32_t danach = -1;
        const auto z = schreibe(eDruckContest_ELogDeckblatt, [&](TAlleRout& r) {
            r.englisch = englisch;
            r.pktges = c.P, r.multges = c.M;
            r.Deckblatt_DruckeEndergebnis(rec, kopf, zus);
            danach = r.multges;
        });
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0], "      ");
        EXPECT_EQ(z[1], std::string(15, ' ') + (englisch ? "Final Score:" : "Claimed score:") +
                            (englisch ? c.englisch : c.deutsch));
        EXPECT_EQ(danach, c.multgesDanach);
    }
    AlleRout().englisch = false;
}

INSTANTIATE_TEST_SUITE_P(Regeln, EndergebnisZeile, testing::ValuesIn(kEndergebnisse),
                         [](const auto& info) { return std::string(info.param.name); });

// The per-band table: band values stand behind their blanks, the sums in front of
// theirs; contests multiplying per band get the total column and the longer underline.
TEST_F(AusgabeTest, CoverSheetTableRowsSumAndUnderlines) {
    TContestRec rec;
    rec.BandArray[1] = 'k';
    rec.cMultiName = "DOK";
    TContestKopf kopf{};
    kopf.typ = 'D';
    kopf.NutzeZus = 1;
    TContestKopfZus zus{};
    zus.datzusQSO[0] = 12, zus.datzusPunkte[0] = 340, zus.datzuscmulti1[0] = 5, zus.datzusMulti[0] = 5;
    TInt255 leer;
    const std::string r10(10, ' ');
    auto tabelle = [&](bool proBand) {
        rec.MultiMalPunkteProBand = proBand;
        return schreibe(eDruckContest_ELogDeckblatt, [&](TAlleRout& r) {
            r.qsoges = 12, r.pktges = 340, r.zcmultiges = 5;
            r.Deckblatt_DruckeTabelle_Titelzeile(rec, kopf);
            for (std::size_t i = 1; i <= 100; ++i) r.Deckblatt_DruckeTabelle_Bandzeile(i, rec, leer, leer, leer, kopf, zus);
            r.Deckblatt_DruckeLinie(rec, kopf);
            r.Deckblatt_DruckeSummenzeile(rec, kopf);
        });
    };
    // Band rows: two blanks before QSOs and points, three before each extra column; the
    // sum row puts them after its numbers.
    const std::string band = "2 m     ", qsos = "     12", punkte = "    340", dok = "      5";
    EXPECT_EQ(tabelle(false), (std::vector<std::string>{
                                  "     " + r10 + "Band    " + "    QSO  " + " Points  " + "     DOK",
                                  "     " + r10 + band + "  " + qsos + "  " + punkte + "   " + dok,
                                  "     " + r10 + std::string(47, '_'),
                                  "     " + r10 + "Total   " + qsos + "  " + punkte + "  " + dok + "   ",
                              }));
    const auto mitGesamt = tabelle(true);
    ASSERT_EQ(mitGesamt.size(), 4u);
    EXPECT_EQ(mitGesamt[0], "     " + r10 + "Band    " + "    QSO  " + " Points  " + "     DOK" + "    Total");
    EXPECT_EQ(mitGesamt[1], "     " + r10 + band + "  " + qsos + "  " + punkte + "   " + dok + "  " + "  1700");
    EXPECT_EQ(mitGesamt[2], "     " + r10 + std::string(55, '_'));
}

// Kind 'R' keeps its points in tenths: the band rows and the sum row show them with a
// comma in the places of the whole numbers.
TEST_F(AusgabeTest, CoverSheetTableOfKindRShowsTenthsOfPoints) {
    TContestRec rec;
    rec.BandArray[1] = 'k';
    rec.BandArray[2] = 'l';
    TContestKopf kopf{};
    kopf.typ = 'R';
    kopf.NutzeZus = 1;
    TContestKopfZus zus{};
    zus.datzusQSO[0] = 70, zus.datzusPunkte[0] = 1050;
    zus.datzusQSO[1] = 1, zus.datzusPunkte[1] = 15;
    TInt255 leer;
    const auto z = schreibe(eDruckContest_ELogDeckblatt, [&](TAlleRout& r) {
        r.Deckblatt_ZaehleGesamt(rec, kopf, zus);
        for (std::size_t i = 1; i <= 2; ++i) r.Deckblatt_DruckeTabelle_Bandzeile(i, rec, leer, leer, leer, kopf, zus);
        r.Deckblatt_DruckeSummenzeile(rec, kopf);
    });
    const std::string r15(15, ' ');
    EXPECT_EQ(z, (std::vector<std::string>{r15 + "2 m     " + "       70" + "    105,0",
                                           r15 + "70 cm   " + "        1" + "      1,5",
                                           r15 + "Total   " + "     71" + "    106,5" + "  "}));
}

// The kind with code 3 weighs a band's multipliers by the band (4, 3, 2, 2, 2): the sum
// row counts them under the multiplier column as the final score does.
TEST_F(AusgabeTest, CoverSheetSumRowOfKindThreeCountsTheWeightedMultipliers) {
    TContestRec rec;
    for (int art : {2, 9, 14}) rec.MultiSet.set(static_cast<std::size_t>(art));
    rec.cMultiName = "WAE";
    TContestKopf kopf{};
    kopf.typ = '\x03';
    kopf.NutzeZus = 1;
    TContestKopfZus zus{};
    const std::int32_t multi[] = {10, 5, 0, 0, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        zus.datzusQSO[i] = zus.datzusPunkte[i] = 2 * multi[i];
        zus.datzusMulti[i] = multi[i];
        zus.datzuscmulti1[i] = static_cast<std::int16_t>(multi[i]);
    }
    const auto z = schreibe(eDruckContest_ELogDeckblatt, [&](TAlleRout& r) {
        r.englisch = true;
        r.Deckblatt_ZaehleGesamt(rec, kopf, zus);
        r.Deckblatt_DruckeSummenzeile(rec, kopf);
        r.Deckblatt_DruckeEndergebnis(rec, kopf, zus);
    });
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0], "     " + std::string(10, ' ') + "Sum     " + "     32" + "  " + "     32" + "  " + "     57" + "   ");
    EXPECT_NE(z[2].find("32 Points x 57 Multi = 1824"), std::string::npos) << z[2];
}

// Place, date and call: a call that would pass column 80 starts its own line after a
// blank line, and the signature field follows on that line on paper only.
TEST_F(AusgabeTest, DeclarationBreaksBeforeALongCall) {
    Setups().getEigDaten()->VOrt = "12345 Gross-Musterstadt an der Oberen Au";
    TContestRec rec;
    rec.Druckcaption = "Test";
    rec.Progname = "P";
    TContestKopf kopf{};
    kopf.Call = "DL1234567890";
    const auto z = schreibe(eDruckContest_ELogDeckblatt,
                            [&](TAlleRout& r) { r.Deckblatt_DruckeErklaerung(rec, kopf); });
    ASSERT_GE(z.size(), 7u);
    EXPECT_EQ(z[4], "     City: 12345 Gross-Musterstadt an der Oberen Au     Date: 2026-12-14");
    EXPECT_EQ(z[5], "      ");
    EXPECT_EQ(z[6], "      Call: DL1234567890" + std::string(43 - 19, ' '));

    // On paper the same line carries the signature field.
    AlleRout().englisch = false;
    ASSERT_TRUE(AlleRout().InitDrucker(eDruckContest_PapierDeckblatt));
    AlleRout().Deckblatt_DruckeErklaerung(rec, kopf);
    AlleRout().Entferne_Drucker();
    std::vector<std::string> texte;
    for (const auto& e : drucker.kopie) texte.push_back(e.text);
    ASSERT_GE(texte.size(), 7u);
    EXPECT_EQ(texte[6], " Call: DL1234567890" + std::string(43 - 19, ' ') + "Signature _______________");
}

TEST_F(Deckblatt, PaperCoverSheetToPdf) {
    PdfDrucker pdf;
    pdf.pfad = dir.file("deckblatt.pdf");
    InstalliereDruckerWahl(&pdf);
    log->lauf(eDruckContest_PapierDeckblatt);
    InstalliereDruckerWahl(&drucker);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "deckblatt.pdf"));

    const std::string info = Befehl("pdfinfo '" + pdf.pfad + "' 2>&1");
    const auto seiten = info.find("Pages:");
    ASSERT_NE(seiten, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(seiten + 6)), 1) << info;
    const std::string text = PdfText(pdf.pfad);
    for (const char* zeile : {"Name: Erika Muster", "Address: Hauptstr. 1", "City: 12345 Berlin", "REZarivo-Contest",
                              "Call: N0CALL DOK: Loc: JO62QM", "Category: QRP (max. 1,5 KW ERP/2.5KW EIRP)",
                              "Claimed score: 1150 Points", "Angaben zur Station:", "IC-9700", "4x 17el",
                              "City: 12345 Berlin Date: 2026-12-14 Call: N0CALL", "Signature _______________",
                              "Dieses ContestLog wurde mit Velmar REZarivo Version 2012-1.0 erstellt."})
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile << "\n" << text;

    // Rendered at 100 dpi: the text starts 1.4 cm (55 px) from the left edge; the lines
    // start 1 cm (39 px) below the top edge, the first printed one after three blank
    // lines of about 14 px.
    const std::string png = dir.file("deckblatt");
    Befehl("pdftoppm -r 100 -png -singlefile '" + pdf.pfad + "' '" + png + "'");
    QImage bild(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(bild.isNull());
    int links = bild.width(), oben = bild.height();
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                links = std::min(links, x);
                oben = std::min(oben, y);
            }
    EXPECT_NEAR(links, 55, 3);
    EXPECT_GT(oben, 39 + 3 * 12);
    EXPECT_LT(oben, 39 + 4 * 16);
    if (const char* ablage = std::getenv("ZV_DECKBLATT_PNG")) bild.save(QString::fromStdString(ablage));
}

// The words of a printed page joined by one blank each, and a text with each run of
// blanks made one blank: a line broken over two lines reads as the same words.
std::string Verbunden(const std::vector<zvtest::PdfWort>& woerter) {
    std::string r;
    for (const auto& w : woerter) r += (r.empty() ? "" : " ") + w.text;
    return r;
}
std::string Verbunden(const std::string& text) {
    std::string r;
    for (char c : text)
        if (c != ' ' || (!r.empty() && r.back() != ' ')) r += c;
    return r;
}

struct DeckblattRaender : Deckblatt {
    // A station description longer than a printed line.
    const std::string station = "Antenna 2x 17 element Yagi at 12 m on the mast, preamplifier 0.6 dB, transverter "
                                "28/144 MHz with 50 W, cable 20 m Ecoflex 15, site at the edge of the forest";
    std::string schluss;
    void SetUp() override {
        Deckblatt::SetUp();
        std::ofstream(dir.path() / ("rezarivo     " + std::to_string(log->nummer) + ".STN"), std::ios::binary)
            << "IC-9700\r\n" << station << "\r\n";
        schluss = "Dieses ContestLog wurde mit " + log->rec.Progname + " erstellt. (" + Setups().DomainHTTPS(true, false) + ")";
    }
    // The cover sheet printed into a PDF on the paper; its words.
    std::vector<zvtest::PdfWort> drucke(const std::string& name, const zv::print::DeviceMode& papier) {
        PdfDrucker pdf;
        pdf.pfad = dir.file(name);
        pdf.papier = papier;
        InstalliereDruckerWahl(&pdf);
        log->lauf(eDruckContest_PapierDeckblatt);
        InstalliereDruckerWahl(&drucker);
        if (const char* ordner = std::getenv("ZV_DECKBLATT_DIR"))
            Befehl("pdftoppm -r 100 -png '" + pdf.pfad + "' '" + std::string(ordner) + "/" + name + "'");
        return zvtest::PdfWoerter(pdf.pfad);
    }
};

// Every printed word keeps the page's margins on both sides, on A4 and on Letter: the
// closing line with the web address and a station description longer than the room go
// on on the next line, whole, and the sheet stays on one page.
TEST_F(DeckblattRaender, EveryLineKeepsTheMarginsOnA4AndLetter) {
    struct Fall {
        const char* name;
        std::int16_t papier;
        double breite, hoehe;
    };
    for (const Fall& f : {Fall{"a4.pdf", 9, 595.3, 841.9}, Fall{"letter.pdf", 1, 612, 792}}) {
        const std::vector<zvtest::PdfWort> woerter = drucke(f.name, Papier(f.papier));
        ASSERT_FALSE(woerter.empty()) << "pdftotext (poppler-utils) missing or no text";
        EXPECT_NEAR(woerter[0].seitenBreite, f.breite, 1) << f.name;
        EXPECT_NEAR(woerter[0].seitenHoehe, f.hoehe, 1) << f.name;
        EXPECT_EQ(WoerterAusserhalbDerRaender(woerter), std::vector<std::string>{}) << f.name;
        EXPECT_EQ(woerter.back().seite, 1) << f.name;
        const std::string text = Verbunden(woerter);
        for (const std::string& z : {schluss, station, std::string("Name: Erika Muster"), std::string("Claimed score: 1150 Points")})
            EXPECT_NE(text.find(Verbunden(z)), std::string::npos) << f.name << ": " << z << "\n" << text;
    }
}

// A page smaller than the sheet (10 x 12 cm): its lines go on on the next lines and the
// sheet on further pages; no word passes an edge and none is lost.
TEST_F(DeckblattRaender, PaperSmallerThanTheSheetGoesOnNotCut) {
    const std::vector<zvtest::PdfWort> woerter = drucke("klein.pdf", Papier(0, 1000, 1200));
    ASSERT_FALSE(woerter.empty()) << "pdftotext (poppler-utils) missing or no text";
    EXPECT_NEAR(woerter[0].seitenBreite, 283.5, 1);
    EXPECT_EQ(WoerterAusserhalbDerRaender(woerter), std::vector<std::string>{});
    EXPECT_GE(woerter.back().seite, 2);
    const std::string text = Verbunden(woerter);
    for (const std::string& z : {schluss, station, std::string("Category: QRP (max. 1,5 KW ERP/2.5KW EIRP)"),
                                 std::string("Claimed score: 1150 Points"), std::string("City: 12345 Berlin Date: 2026-12-14")})
        EXPECT_NE(text.find(Verbunden(z)), std::string::npos) << z << "\n" << text;
}

// On paper the address, title, numbers and category print bold, the rest normal.
TEST_F(Deckblatt, PaperBoldWhereTheLayoutSays) {
    log->lauf(eDruckContest_PapierDeckblatt);
    ASSERT_TRUE(drucker.beendet);
    std::map<std::string, bool> fett;
    for (const auto& e : drucker.kopie) fett[e.text] = e.fett;
    for (const char* z : {"Name:       Erika Muster", "City:       12345 Berlin", "Category:     QRP (max. 1,5 KW ERP/2.5KW EIRP)"})
        EXPECT_TRUE(fett.at(z)) << z;
    for (const char* z : {"          Claimed score:  1150 Points", "IC-9700", "The details of this log are true."})
        EXPECT_FALSE(fett.at(z)) << z;
    EXPECT_TRUE(fett.at(std::string(22, ' ') + "REZarivo-Contest" + std::string(22, ' ')));
}

// A station description longer than the page goes on on a second page; nothing is
// drawn below the page's end.
TEST_F(Deckblatt, LongSheetContinuesOnANewPage) {
    {
        std::ofstream f(dir.path() / "rezarivo     1.STN", std::ios::binary);
        for (int i = 1; i <= 300; ++i) f << "Zeile " << i << "\r\n";
    }
    drucker.seitenHoehe = 4000;
    log->lauf(eDruckContest_PapierDeckblatt);
    ASSERT_FALSE(drucker.kopie.empty());
    int letzteSeite = 0;
    bool zeile300 = false;
    for (const auto& e : drucker.kopie) {
        EXPECT_LT(e.y, 4000) << e.text;
        letzteSeite = std::max(letzteSeite, e.seite);
        zeile300 = zeile300 || e.text == "Zeile 300";
    }
    EXPECT_GE(letzteSeite, 2);
    EXPECT_TRUE(zeile300);
    EXPECT_FALSE(AlleRout().zeilenUmbruch);
}

} // namespace
