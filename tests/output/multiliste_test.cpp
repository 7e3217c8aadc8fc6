// The multiplier check list as E-log file: DOK-type rows, DXCC rows filtered by the
// contest's multiplier kinds, the head alone without such kinds, the head again after a
// page break on paper, and no cell from a QSO that brings no value (a dupe) in any kind
// that prints the list.
#include "base/dates.h"
#include "contest/catalogue.h"
#include "contest/contlogalle.h"
#include "output_fixture.h"

using namespace ausgabetest;

namespace {

TContLog mitDok(const char* call, char band, const char* dok1, const char* dok2 = "") {
    TContLog q = qso(call, band, "CW", ToDates::DMYtoDate(1, 5, 2021), 12 * 3600, "599001", "599A01");
    q.DOK1 = dok1;
    q.DOK2 = dok2;
    return q;
}

TContLog mitDxcc(const char* call, char band, const char* dxcc, const char* cont) {
    TContLog q = qso(call, band, "CW", ToDates::DMYtoDate(1, 5, 2021), 12 * 3600, "599001", "599001");
    q.DXCC = dxcc;
    q.Cont = cont;
    return q;
}

struct MultiListe : AusgabeTest {
    std::vector<std::string> lauf(const std::vector<TContLog>& qsos, std::initializer_list<int> kinds) {
        InstalliereAusgabeFenster(nullptr); // the real list
        TContestKopf k{};
        k.Call = "N0CALL";
        Logbuch log('j', k, qsos);
        log.rec.BandArray[1] = 'k';
        log.rec.BandArray[2] = 'l';
        log.rec.MultiSet.reset();
        for (int m : kinds) log.rec.MultiSet.set(static_cast<std::size_t>(m));
        log.rec.Druckcaption = "Test";
        const std::string p = dir.file("liste" + std::to_string(++n) + ".MUL");
        dateiDialog(p, true);
        log.lauf(eDruckContest_EMultiListe);
        const auto z = zeilen(lies(p));
        EXPECT_GE(z.size(), 5u);
        if (z.size() >= 5) {
            EXPECT_EQ(z[0], "     " + PadCut("Test Multiplier Check List   N0CALL", 65));
            EXPECT_EQ(z[1], "      ");
            EXPECT_EQ(z[2], "      ");
            EXPECT_EQ(z[3], "     Multi   2 m          70 cm        ");
            EXPECT_EQ(z[4], "      ");
        }
        return z.size() >= 5 ? std::vector<std::string>(z.begin() + 5, z.end()) : z;
    }
    static std::string PadCut(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }
    int n = 0;
};

TEST_F(MultiListe, DokRowTakesTheFirstCallPerBand) {
    EXPECT_EQ(lauf({mitDok("ZZ1AA", 'k', "A01"), mitDok("ZZ2BB", 'l', "A01"), mitDok("ZZ3CC", 'k', "A01")}, {4}),
              (std::vector<std::string>{"     A01     ZZ1AA        ZZ2BB        "}));
}

// A DOK of eight characters stays one row over its QSOs.
TEST_F(MultiListe, LongDokIsOneRow) {
    EXPECT_EQ(lauf({mitDok("ZZ1AA", 'k', "ABCDEF", "GH"), mitDok("ZZ2BB", 'l', "ABCDEF", "GH")}, {17}),
              (std::vector<std::string>{"     ABCDEFGHZZ1AA        ZZ2BB        "}));
}

TEST_F(MultiListe, WithoutListedKindsTheHeadAlone) {
    EXPECT_TRUE(lauf({mitDok("ZZ1AA", 'k', "A01"), mitDxcc("ZZ5EE", 'k', "G", "EU")}, {1, 5}).empty());
}

struct DxccFall {
    const char* name;
    std::initializer_list<int> kinds;
    std::vector<std::string> zeilen;
};

TEST_F(MultiListe, DxccRowsByTheContestsKinds) {
    const std::string dl = "     DL      ZZ4DD                     ", g = "     G       ZZ5EE                     ",
                      w = "     W                    ZZ6FF        ";
    const DxccFall faelle[] = {
        {"ForeignOnly", {2}, {g, w}},
        {"WithHomeCountry", {2, 3}, {dl, g, w}},
        {"EuropeOnly", {2, 9}, {g}},
        {"EuropeWithHomeCountry", {2, 3, 9}, {dl, g}},
    };
    for (const DxccFall& f : faelle) {
        EXPECT_EQ(lauf({mitDxcc("ZZ6FF", 'l', "W", "NA"), mitDxcc("ZZ5EE", 'k', "G", "EU"),
                        mitDxcc("ZZ4DD", 'k', "DL", "EU")},
                       f.kinds),
                  f.zeilen)
            << f.name;
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// Both parts from one log: the DOK rows in the order of the DOK key, whose column ignores
// case, so "A01", "a01", "A01" in the order of their rows make three rows (a row ends
// wherever the value changes); then the DXCC rows. QSOs without a value of a part stay out of it.
TEST_F(MultiListe, DokAndDxccPartsOfOneLog) {
    const std::vector<TContLog> qsos = {
        mitDok("ZZ1AA", 'k', "B05"),           mitDxcc("ZZ5EE", 'l', "G", "EU"), mitDok("ZZ2BB", 'k', "A01"),
        mitDok("ZZ3CC", 'l', "a01"),           mitDxcc("ZZ6FF", 'k', "DL", "EU"), mitDok("ZZ4DD", 'l', "A01"),
        mitDxcc("ZZ7GG", 'k', "G", "EU"),      mitDok("ZZ8HH", 'k', "A0", "1"),
    };
    // "A0" + "1" sorts before "A01" and shows as "A01": it opens the first A01 row and
    // keeps its 2 m cell, ZZ2BB joins that row.
    EXPECT_EQ(lauf(qsos, {4, 2, 3}), (std::vector<std::string>{
                                         "     A01     ZZ8HH                     ",
                                         "     a01                  ZZ3CC        ",
                                         "     A01                  ZZ4DD        ",
                                         "     B05     ZZ1AA                     ",
                                         "     DL      ZZ6FF                     ",
                                         "     G       ZZ7GG        ZZ5EE        ",
                                     }));
}

// On paper a page break repeats the head with the next page number.
TEST_F(MultiListe, PaperRepeatsTheHeadOnTheNextPage) {
    InstalliereAusgabeFenster(nullptr);
    std::vector<TContLog> qsos;
    for (int i = 0; i < 80; ++i) {
        const std::string dok = "A" + std::to_string(10 + i);
        qsos.push_back(mitDok(("ZZ" + std::to_string(i) + "AA").c_str(), 'k', dok.c_str()));
    }
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k, qsos);
    log.rec.MultiSet.reset();
    log.rec.MultiSet.set(4);
    drucker.seitenHoehe = 2000;
    log.lauf(eDruckContest_PapierMultiListe);
    int koepfe = 0, seite2 = 0;
    for (const auto& e : drucker.kopie) {
        if (e.text.find("Multiplier Check List") == std::string::npos) continue;
        ++koepfe;
        if (e.text.find("Page 2") != std::string::npos) seite2 = e.seite;
        EXPECT_TRUE(e.fett);
    }
    EXPECT_GE(koepfe, 2);
    EXPECT_GT(seite2, 0);
}

} // namespace

namespace {

// The rows of the E-log check list of a stored logbook as its kind's rules record has it
// (the head left out), and the number of their filled cells.
struct ListeEinerArt : AusgabeTest {
    std::vector<std::string> zeilenDer(Logbuch& log) {
        InstalliereAusgabeFenster(nullptr); // the real list
        const std::string p = dir.file("art" + std::to_string(++n) + ".MUL");
        // The hint before the file dialog (kinds that write their files in English give
        // none) and the notice after it.
        struct Hinweise : zv::seams::MessageDialogs {
            std::vector<zv::seams::MessageRequest> seen;
            bool show(const zv::seams::MessageRequest& r) override {
                seen.push_back(r);
                return false;
            }
        } hinweise;
        zv::seams::install(&hinweise);
        zvtest::fileDialogs().expectFile(p);
        log.lauf(eDruckContest_EMultiListe);
        zv::seams::install(&zvtest::messages());
        EXPECT_TRUE(zvtest::fileDialogs().allUsed());
        for (const auto& r : hinweise.seen) EXPECT_EQ(r.kind, zv::seams::MessageKind::Notice) << r.text;
        const auto z = zeilen(lies(p));
        return z.size() >= 5 ? std::vector<std::string>(z.begin() + 5, z.end()) : std::vector<std::string>{};
    }
    // A row is five blanks of margin, the value in 8 places, then 13 places per band.
    static int gefuellt(const std::vector<std::string>& zeilen) {
        int n = 0;
        for (const std::string& z : zeilen)
            for (std::size_t a = 13; a < z.size(); a += 13)
                if (z.substr(a, 13).find_first_not_of(' ') != std::string::npos) ++n;
        return n;
    }
    // The multipliers the log's count credits to the kinds the list shows (the DOK-type
    // values and the DXCC entities): per band where the contest counts per band, else once.
    static std::int32_t gezaehlt(Logbuch& log) {
        const TContestRec& r = log.rec;
        TdbContest db(enumContest::eContestQSO, log.nummer, eTreiberSQLite);
        TContLogAlle regeln;
        auto tabelle = std::make_unique<TMultiesArray>();
        std::vector<std::uint8_t> arten;
        if (r.MultiSet.test(4) || r.MultiSet.test(8) || r.MultiSet.test(17)) arten.push_back(4);
        if (r.MultiSet.test(2)) arten.push_back(2);
        const bool proBand = r.MultiPro == 0 || r.MultiPro == 2;
        std::int32_t summe = 0;
        for (std::size_t i = 1; i <= 100; ++i) {
            if (r.BandArray[i] == '\0' || (!proBand && i > 1)) continue;
            for (const std::uint8_t art : arten) {
                std::uint16_t q = 0;
                std::int16_t m1 = 0, m2 = 0, m3 = 0;
                summe += regeln._prim_Zaehle_Multi_auf_Band(art, r.BandArray[i], q, m1, m2, m3, true, false, r, *tabelle,
                                                            "", "", *log.kopf, db, nullptr);
            }
        }
        return summe;
    }
    int n = 0;
};

TContLog station(const char* call, char band, std::int32_t zeit, const char* dok, const char* dxcc, const char* cont,
                 const char* empfangen = "599") {
    TContLog q = qso(call, band, "CW", ToDates::DMYtoDate(20, 3, 2021), zeit, "599", empfangen);
    q.DOK1 = dok;
    q.DXCC = dxcc;
    q.Cont = cont;
    return q;
}

TContLog dupe(TContLog q) {
    q.istdoppelt = 1;
    q.Pkt = 0;
    return q;
}

} // namespace

// Kind 'V', category 1 (160 m and 80 m): DL1ABC worked with V01 on 160 m, and again with
// B05, Z99 and P40 on 160 m, QSOs marked as dupes. The dupes bring nothing in any count,
// and fill no cell: the list shows what the claim counts.
TEST_F(ListeEinerArt, KindVShowsNoValueOnlyItsDupesHold) {
    TContestKopf k{};
    k.Call = "DL0MV";
    k.Teilnahmeart = 1;
    const std::int32_t h = 3600;
    Logbuch log('V', k,
                {station("DL1ABC", 'a', 15 * h + 1, "V01", "DL", "EU"), station("DL2XY", 'b', 13 * h, "V02", "DL", "EU"),
                 dupe(station("DL1ABC", 'a', 15 * h + 60, "B05", "DL", "EU")),
                 dupe(station("DL1ABC", 'a', 15 * h + 120, "Z99", "DL", "EU")),
                 dupe(station("DL1ABC", 'a', 15 * h + 180, "P40", "DL", "EU")),
                 station("G4ABC", 'a', 15 * h + 240, "", "G", "EU"), dupe(station("G4ABC", 'a', 15 * h + 300, "", "F", "EU"))});
    ASSERT_EQ(log.rec.BandArray[1], 'a');
    ASSERT_EQ(log.rec.BandArray[2], 'b');
    const std::vector<std::string> z = zeilenDer(log);
    EXPECT_EQ(z, (std::vector<std::string>{
                     "     V01     DL1ABC                    ",
                     "     V02                  DL2XY        ",
                     "     G       G4ABC                     ",
                 }));
    EXPECT_EQ(gefuellt(z), gezaehlt(log));
}

// Every kind and category whose print menu offers the check list, on a log with dupes:
// each value a station sends (a DOK, the first ones of the kind's lists where it has
// them; an entity of Europe) worked on one band only, and QSOs marked as dupes that hold
// a value no other QSO of their band holds. The filled cells are the multipliers the
// count credits to the listed kinds. (A value worked on two bands fills a cell on each,
// also where the kind counts it once in the contest.)
TEST_F(ListeEinerArt, FilledCellsAreTheMultipliersTheCountCredits) {
    const TEigeneStation eig = EigeneStationAusSetups();
    int gedruckt = 0;
    for (const char typ : kContestArten) {
        for (std::uint8_t kategorie = 0; kategorie <= 9; ++kategorie) {
            TContestKopf k{};
            k.Call = "DL0MV";
            k.DOK = "K01";
            k.Teilnahmeart = kategorie;
            k.typ = typ;
            TContestRec r;
            TContestFkt::BaueContestRec(r, k, typ, eig, -60);
            const bool liste = r.Drucken.test(8) || r.Drucken.test(12);
            const bool teile = r.MultiSet.test(2) || r.MultiSet.test(4) || r.MultiSet.test(8) || r.MultiSet.test(17);
            if (!liste || !teile || r.BandArray[1] == '\0' || r.BandArray[2] == '\0') continue;
            SCOPED_TRACE(std::string("kind ") + typ + " category " + std::to_string(kategorie));
            ++gedruckt;
            // The values the kind counts: from its lists where it has them.
            std::array<std::string, 3> doks = {"A01", "B02", "C03"};
            for (std::size_t i = 0; i < 3; ++i) {
                if (!r.DOKMultiErlaubtArray[i + 1].empty()) doks[i] = r.DOKMultiErlaubtArray[i + 1];
                else if (r.DistriktMultiErlaubtArray[1] != '\0')
                    doks[i] = std::string(1, r.DistriktMultiErlaubtArray[1]) + "0" + std::to_string(i + 1);
            }
            // What the received exchange holds where the kind's rules read it: a member
            // number, the keyword.
            std::string rst = "59912";
            if (r.KennwortInRSTrMulti == "Naval") rst = "599MF";
            else if (!r.KennwortInRSTrMulti.empty()) rst = "599" + r.KennwortInRSTrMulti;
            const char b1 = r.BandArray[1], b2 = r.BandArray[2];
            const std::int32_t t = 12 * 3600;
            const char* e = rst.c_str();
            Logbuch log(typ, k,
                        {station("DL1AA", b1, t, doks[0].c_str(), "DL", "EU", e),
                         station("DL2BB", b1, t + 60, doks[1].c_str(), "DL", "EU", e),
                         station("G4AA", b1, t + 120, "", "G", "EU", e), station("F5AA", b2, t + 180, "", "F", "EU", e),
                         // Dupes: a DOK and an entity no other QSO holds, and values on a
                         // band where only a dupe holds them.
                         dupe(station("DL1AA", b1, t + 240, doks[2].c_str(), "DL", "EU", e)),
                         dupe(station("G4AA", b1, t + 300, "", "OK", "EU", e)),
                         dupe(station("DL2BB", b2, t + 360, doks[1].c_str(), "DL", "EU", e)),
                         dupe(station("F5AA", b1, t + 420, "", "F", "EU", e))});
            const std::vector<std::string> z = zeilenDer(log);
            EXPECT_GT(gefuellt(z), 0);
            EXPECT_EQ(gefuellt(z), gezaehlt(log));
        }
    }
    EXPECT_GT(gedruckt, 0);
}
