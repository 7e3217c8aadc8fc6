// The multiplier check list as E-log file: DOK-type rows, DXCC rows filtered by the
// contest's multiplier kinds, the head alone without such kinds, and the head again
// after a page break on paper.
#include "base/dates.h"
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
