// The scoring-period test and the log totals.
#include "base/dates.h"
#include "output_fixture.h"
#include "contest/contlogalle.h"

using namespace ausgabetest;

#include <ostream>

namespace {

struct ZeitFall {
    const char* name;
    TZeitraumVonBis z;
    std::int32_t zeit, datum;
    bool drin;
};
void PrintTo(const ZeitFall& f, std::ostream* os) { *os << f.name; }

constexpr std::int32_t h(int std, int min = 0, int sek = 0) { return std * 3600 + min * 60 + sek; }
constexpr std::int32_t kD1 = 157000, kD2 = 157002;

TZeitraumVonBis fenster1(std::int32_t zv, std::int32_t zb, std::int32_t dv = 0, std::int32_t db = 0) {
    TZeitraumVonBis z;
    z.zv1 = zv, z.zb1 = zb, z.dv1 = dv, z.db1 = db;
    return z;
}
TZeitraumVonBis zweiFenster() {
    TZeitraumVonBis z = fenster1(h(1), h(1, 59, 59));
    z.zv2 = h(10), z.zb2 = h(10, 59, 59);
    return z;
}
TZeitraumVonBis nurFenster2() {
    TZeitraumVonBis z;
    z.zv2 = h(10), z.zb2 = h(10, 59, 59);
    return z;
}

class Wertungszeitraum : public testing::TestWithParam<ZeitFall> {};

TEST_P(Wertungszeitraum, HoldsAQsoAsItsWindowsSay) {
    const ZeitFall& f = GetParam();
    EXPECT_EQ(TAlleRout::inzeit(f.zeit, f.datum, f.z), f.drin);
}

INSTANTIATE_TEST_SUITE_P(
    Fenster, Wertungszeitraum,
    testing::Values(ZeitFall{"AllZeroMidnight", {}, 0, kD1, true},
                    ZeitFall{"AllZeroAnyTime", {}, h(23, 59, 59), kD2, true},
                    ZeitFall{"WindowOneUnsetWithWindowTwoSet", nurFenster2(), h(5), kD1, true},
                    ZeitFall{"AcrossMidnightLate", fenster1(h(22), h(2)), h(23), kD1, false},
                    ZeitFall{"AcrossMidnightEarly", fenster1(h(22), h(2)), h(1), kD1, false},
                    ZeitFall{"AcrossMidnightAtStart", fenster1(h(22), h(2)), h(22), kD1, false},
                    ZeitFall{"DatedBeforeStart", fenster1(h(8), h(8), kD1, kD2), h(7, 59, 59), kD1, false},
                    ZeitFall{"DatedAtStart", fenster1(h(8), h(8), kD1, kD2), h(8), kD1, true},
                    ZeitFall{"DatedDayBetween", fenster1(h(8), h(8), kD1, kD2), h(3), kD1 + 1, true},
                    ZeitFall{"DatedAtEnd", fenster1(h(8), h(8), kD1, kD2), h(8), kD2, true},
                    ZeitFall{"DatedAfterEnd", fenster1(h(8), h(8), kD1, kD2), h(8, 0, 1), kD2, false},
                    ZeitFall{"DatedDayBefore", fenster1(h(8), h(8), kD1, kD2), h(12), kD1 - 1, false},
                    ZeitFall{"SecondWindowHolds", zweiFenster(), h(10, 30), kD1, true},
                    ZeitFall{"NeitherWindowHolds", zweiFenster(), h(5), kD1, false},
                    ZeitFall{"FirstWindowHolds", zweiFenster(), h(1, 59, 59), kD1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gesamtzahlen, TallyRowSumsAllHundredBandSlots) {
    TContestKopf k{};
    k.NutzeZus = 1;
    k.typ = 'X';
    TContestKopfZus z{};
    z.datzusQSO[0] = 10, z.datzusQSO[99] = 5;
    z.datzusMulti[0] = 4, z.datzusMulti[1] = 3;
    z.datzusPunkte[0] = 100, z.datzusPunkte[50] = 20;
    z.datzuscmulti1[0] = 2, z.datzuscmulti2[1] = 7, z.datzuscmulti3[2] = 1;
    TAlleRout r;
    r.Deckblatt_ZaehleGesamt(TContestRec{}, k, z);
    EXPECT_EQ(r.qsoges, 15);
    EXPECT_EQ(r.multges, 7);
    EXPECT_EQ(r.pktges, 120);
    EXPECT_EQ(r.zcmultiges, 2);
    EXPECT_EQ(r.zcmulti2ges, 7);
    EXPECT_EQ(r.zcmulti3ges, 1);

    // The kind with code 3 weighs the multipliers of its first five bands 4, 3, 2, 2, 2.
    k.typ = '\x03';
    z.datzusMulti[0] = 10, z.datzusMulti[1] = 5, z.datzusMulti[2] = 0, z.datzusMulti[3] = 0, z.datzusMulti[4] = 1;
    z.datzusMulti[5] = 9;
    r.Deckblatt_ZaehleGesamt(TContestRec{}, k, z);
    EXPECT_EQ(r.multges, 57);
}

TEST(Gesamtzahlen, OlderHeaderLayoutCountsSevenBandPositions) {
    TContestKopf k{};
    k.NutzeZus = 0;
    k.typ = 'X';
    for (int i = 0; i < 5; ++i) {
        k.wagKopf1[i] = static_cast<std::uint16_t>(i + 1);     // QSOs 1..5
        k.wagKopf1[5 + i] = 1;                                // one multiplier each
        k.wagKopf2[i] = 10;                                   // 10 points each
        k.zcmultiKopf1[i] = 2;
        k.zcmultiKopf2[i] = 1;
    }
    k.wagKopf1[12] = 99; // reserved counters do not count
    k.wagKopf1_6_1 = 6, k.wagKopf1_7_1 = 7;
    k.wagKopf1_6_2 = 2, k.wagKopf1_7_2 = 0;
    k.wagKopf2_6 = 5, k.wagKopf2_7 = 1;
    k.zcmultiKopf1_6 = 3, k.zcmultiKopf2_7 = 4;
    TContestKopfZus z{};
    z.datzusQSO[0] = 1000; // not read in this layout
    TAlleRout r;
    r.Deckblatt_ZaehleGesamt(TContestRec{}, k, z);
    EXPECT_EQ(r.qsoges, 15 + 6 + 7);
    EXPECT_EQ(r.multges, 5 + 2);
    EXPECT_EQ(r.pktges, 50 + 5 + 1);
    EXPECT_EQ(r.zcmultiges, 10 + 3);
    EXPECT_EQ(r.zcmulti2ges, 5 + 4);
    EXPECT_EQ(r.zcmulti3ges, 0);

    // Kind '0' takes its points from the distance total.
    k.typ = '0';
    k.GesKm = 1234;
    k.PunktepKm = 2;
    r.Deckblatt_ZaehleGesamt(TContestRec{}, k, z);
    EXPECT_EQ(r.pktges, 2468);
}

TEST_F(AusgabeTest, WalksCountPeriodPointsBestQsoEntitiesAndSquares) {
    TContLog marke{};
    marke.ZuBand = 'c';
    marke.Datum = kD1;
    marke.Zeit = h(9, 30);
    std::vector<TContLog> qsos = {qso("DL1AA", 'b', "CW", kD1, h(9), "599", "599", 7),
                                  qso("OK1BB", 'b', "CW", kD1, h(10), "599", "599", 9),
                                  qso("F5CC", 'b', "CW", kD1, h(11), "599", "599", 9),
                                  qso("G4DD", 'b', "CW", kD1, h(12), "599", "599", 3), marke};
    qsos[0].DXCC = "DL", qsos[0].LOC = "JO62QM";
    qsos[1].DXCC = "OK", qsos[1].LOC = "JO62AB";
    qsos[2].DXCC = "", qsos[2].LOC = "JN18";
    qsos[3].DXCC = "DL", qsos[3].LOC = "";
    Logbuch log('X', TContestKopf{}, qsos);
    TdbContest db(enumContest::eContestQSO, log.nummer, eTreiberSQLite);
    TAlleRout r;
    r.Deckblatt_ZaehlePunkte_im_Wertungszeitraum(log.rec, fenster1(h(10), h(11)), db);
    EXPECT_EQ(r.pktges, 9 + 9);

    std::int32_t odx = -1, loc = -1, dxcc = -1;
    std::string odxs;
    r.Deckblatt_Get_GesODX_Loc_DXCC(log.rec, odx, loc, dxcc, odxs, db);
    EXPECT_EQ(odx, 9);
    EXPECT_EQ(odxs, "OK1BB;JO62AB;9");  // the earlier of the two 9-point QSOs
    EXPECT_EQ(dxcc, 2);                 // DL and OK; a QSO without entity adds none
    EXPECT_EQ(loc, 2);                  // JO62 and JN18; no square from an empty locator
}

// Kind 'i' counts each member number once in the contest. Its per-band rows count by the
// same rule as its total: a number counts once, on the band of the QSO that claims it,
// whether or not a QSO carries the window's mark of a new multiplier (QSOs stored by an
// import or another program carry none). A QSO on a band the contest does not have
// counts in no row.
TEST_F(AusgabeTest, PerBandCodeTalliesOfKindICountByValue) {
    auto naval = [](const char* call, char band, std::int32_t zeit, const char* nr, std::uint16_t pkt) {
        TContLog q = qso(call, band, "CW", kD1, zeit, "599", (std::string("599") + nr).c_str(), pkt);
        q.Call2 = nr;
        return q;
    };
    std::vector<TContLog> qsos = {naval("DL1AA", 'b', h(9), "MF1", 7),     // MF1 on 80 m
                                  naval("OK1BB", 'c', h(10), "MF2", 2),    // MF2 on 40 m
                                  naval("F5CC", 'b', h(11), "MF1", 1),     // MF1 again
                                  naval("G4DD", 'c', h(12), "MF3", 3),     // MF3 on 40 m
                                  naval("SM5EE", 'k', h(13), "MF4", 5),    // 2 m: no band of the contest
                                  naval("OH1FF", 'b', h(14), "NM", 4)};    // no member number
    qsos[0].CMulti = "MF1"; // the one QSO whose mark the window set
    Logbuch log('i', TContestKopf{}, qsos);
    TdbContest db(enumContest::eContestQSO, log.nummer, eTreiberSQLite);
    TInt255 anz, multi, pts;
    TAlleRout r;
    r.Deckblatt_Vorbereitung_Naval(anz, multi, pts, log.rec, *log.kopf, db);
    EXPECT_EQ(anz['b'], 3);
    EXPECT_EQ(pts['b'], 12);
    EXPECT_EQ(anz['c'], 2);
    EXPECT_EQ(pts['c'], 5);
    EXPECT_EQ(multi['b'], 1);
    EXPECT_EQ(multi['c'], 2);
    EXPECT_EQ(anz['k'], 0);
    EXPECT_EQ(multi['k'], 0);

    // The rows add up to the column total the header tallies hold: the same count.
    TContLogAlle regeln;
    std::uint16_t q = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    auto tabelle = std::make_unique<TMultiesArray>();
    const std::int32_t gesamt = regeln._prim_Zaehle_Multi_auf_Band(19, log.rec.BandArray[1], q, m1, m2, m3, true, false,
                                                                    log.rec, *tabelle, "", "", *log.kopf, db, nullptr);
    EXPECT_EQ(gesamt, 3);
    EXPECT_EQ(m1, 3);
}

} // namespace

namespace {

// The one-statement read hands out the records in the order the table's date-and-time
// key walks them, equal times included.
TEST_F(AusgabeTest, QsoRecordsComeInTheOrderOfTheDateAndTimeKey) {
    std::vector<TContLog> qsos;
    const char* calls[] = {"C3", "A1", "B2", "E5", "D4", "F6"};
    const std::int32_t zeiten[] = {h(12), h(9), h(12), h(9), h(23), h(0)};
    const std::int32_t tage[] = {kD1, kD1, kD1, kD1, kD1 - 1, kD2};
    for (int i = 0; i < 6; ++i) qsos.push_back(qso(calls[i], 'b', "CW", tage[i], zeiten[i], "599", "599"));
    Logbuch log('X', TContestKopf{}, qsos);
    TdbContest db(enumContest::eContestQSO, log.nummer, eTreiberSQLite);
    std::vector<std::string> gelesen, gewandert;
    TAlleRout::JederQSO(db, [&](const TContLog& q) { gelesen.push_back(q.CALL.str()); });
    for (bool ok = db.Erste(1, eDBLimitCache); ok; ok = db.Naechste(true, true))
        gewandert.push_back(db.getRecQSO().CALL.str());
    EXPECT_EQ(gelesen, (std::vector<std::string>{"D4", "A1", "E5", "C3", "B2", "F6"}));
    EXPECT_EQ(gelesen, gewandert);
}

} // namespace
