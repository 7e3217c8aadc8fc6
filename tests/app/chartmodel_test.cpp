// The evaluation charts as drawing models: the hour slots from 15:00 UTC of the start
// date with early and late QSOs, the membership counters in one-, five- and ten-year
// steps, the scale and its labels, the axis labels and the messages of an empty chart.
#include "app/chartmodel.h"

#include "logentry_fixture.h"
#include "support/seam_guard.h"

#include "contest/contestcolumns.h"
#include "platform/sqlite_db.h"
#include "store/sqlite_driver.h"
#include "store/treiber.h"

#include <algorithm>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

struct Chart : LogFenster {
    void SetUp() override {
        LogFenster::SetUp();
        oeffne();
    }
    // The defaults describe a QSO that counts: one point, no multiplier, no band change. A test
    // changes just the argument whose effect it wants to see. Hour and minute become seconds of
    // the day, 15:30 giving 55800.
    void qso(std::int32_t datum, int h, int min, const char* rstr = "599", const char* multi = "", int pkt = 1,
             char zuBand = '\0') {
        TContLog q{};
        q.CALL = "ZZ1A";
        q.Bandcode = 'k';
        q.Datum = datum;
        q.Zeit = h * 3600 + min * 60;
        q.CMulti = multi;
        q.Pkt = static_cast<std::uint16_t>(pkt);
        q.ZuBand = zuBand;
        TContestFkt::SetRSTr(rstr, q);
        speichereDirekt(q);
    }
    // Position and text have to match exactly, including padding blanks such as in " 0".
    static bool hatText(const TChartModell& m, int x, int y, const std::string& t) {
        return std::any_of(m.texte.begin(), m.texte.end(),
                           [&](const TChartText& e) { return e.x == x && e.y == y && e.text == t; });
    }
    static bool hatRechteck(const TChartModell& m, const TChartRechteck& r) {
        return std::find(m.rechtecke.begin(), m.rechtecke.end(), r) != m.rechtecke.end();
    }
    // The value labels at the left edge, top to bottom.
    static std::vector<std::string> werte(const TChartModell& m) {
        std::vector<std::string> r;
        // The title also stands at x 0, but at y 0; the limit of 25 keeps it out of the value
        // labels.
        for (const TChartText& e : m.texte)
            if (e.x == 0 && e.y >= 25) r.push_back(e.text);
        return r;
    }
};

// A slot is the number of full hours since 15:00 of the start date, plus one: 17:10 gives 2 + 1 =
// 3, and 14:30 of the next day, 23 full hours on, gives 24.
TEST_F(Chart, HourSlotsFromThreePmWithEarlyAndLateQSOs) {
    const std::int32_t d = k15Jun2024;
    qso(d, 14, 59);              // early
    qso(d, 15, 0, "599", "DL");  // slot 1 with a multiplier
    // If it were counted, slot 1 would hold 2.
    qso(d, 15, 30, "599", "", 1, 'k'); // a band change counts nowhere
    qso(d, 17, 10);              // slot 3
    qso(d + 1, 14, 30);          // slot 24
    TStundenZaehlung z = ZaehleStunden(*ctrl->dbContestQSO, d);
    EXPECT_EQ(z.frueh, 1);
    EXPECT_FALSE(z.spaet);
    TStundenZaehlung soll;
    soll.qso[1] = 1;
    soll.qso[3] = 1;
    soll.qso[24] = 1;
    soll.multi[1] = 1;
    // Whole arrays are compared, so a stray count in some other slot fails as well.
    EXPECT_EQ(z.qso, soll.qso);
    EXPECT_EQ(z.multi, soll.multi);

    zvtest::messages().expect(MessageKind::Warning, false, "1 QSOs were worked before the start");
    MeldeStundenZaehlung(z);

    // Two days on: the walk ends with the late warning.
    qso(d + 2, 10, 0);
    z = ZaehleStunden(*ctrl->dbContestQSO, d);
    EXPECT_TRUE(z.spaet);
    // The late QSO is not pushed into the last slot, which keeps its single count.
    EXPECT_EQ(z.qso[24], 1);
    zvtest::messages().expect(MessageKind::Warning, false, "1 QSOs were worked before the start");
    zvtest::messages().expect(MessageKind::Warning, false, "after the end of the contest");
    MeldeStundenZaehlung(z);
}

// 15:05 on the next day is 24 hours and 5 minutes after the start. Judged by the hour of day alone
// it would land in slot 1 and make that 2.
TEST_F(Chart, TwentyFourHoursLaterIsLateNotSlotOne) {
    qso(k15Jun2024, 15, 10);
    qso(k15Jun2024 + 1, 15, 5);
    const TStundenZaehlung z = ZaehleStunden(*ctrl->dbContestQSO, k15Jun2024);
    EXPECT_EQ(z.qso[1], 1);
    EXPECT_TRUE(z.spaet);
}

TEST_F(Chart, RowsCountAsTheTableReadsThem) {
    qso(k15Jun2024, 15, 10); // slot 1
    qso(k15Jun2024, 16, 10); // its record loses the date below: the date column gives it
    qso(k15Jun2024, 17, 10); // its record is cut short below: left out
    TSqLiteDriver* d = ctrl->dbContestQSO->getDB()->SqLiteTreiber;
    ASSERT_NE(d, nullptr);
    // A table name cannot be bound as a parameter, so it is quoted into the SQL text.
    const std::string tabelle = zv::sqlite::quoteIdentifier(d->TabelleName);
    TContLog q{};
    {
        auto st = d->FDConnection->prepared("SELECT \"Rec\" FROM " + tabelle + " WHERE \"hrowID\" = 2");
        ASSERT_TRUE(st->step());
        // The record is decoded before the reset, since SQLite keeps a column's blob valid only
        // until the statement is stepped or reset.
        ASSERT_TRUE(SatzAusRec(std::string_view(static_cast<const char*>(st->columnBlob(0)),
                                                static_cast<std::size_t>(st->columnBytes(0))),
                               q));
        st->reset();
    }
    // Makes sure that row 2 really is the 16:10 QSO before its record is altered.
    ASSERT_EQ(q.Zeit, 16 * 3600 + 600);
    // Only the record loses its date. The UPDATE sets "Rec" alone, so the row's date column keeps
    // the right value.
    q.Datum = 0;
    const std::string rec = SatzAlsRec(q);
    {
        auto st = d->FDConnection->prepared("UPDATE " + tabelle + " SET \"Rec\" = @r WHERE \"hrowID\" = 2");
        st->bindBlob(1, rec.data(), static_cast<int>(rec.size()));
        st->step();
        st->reset();
    }
    {
        auto st = d->FDConnection->prepared("UPDATE " + tabelle + " SET \"Rec\" = @r WHERE \"hrowID\" = 3");
        // Binds just the first 100 bytes, too few for a complete record. Whose bytes they are does
        // not matter, as the row is to be left out.
        st->bindBlob(1, rec.data(), 100);
        st->step();
        st->reset();
    }
    const TStundenZaehlung z = ZaehleStunden(*ctrl->dbContestQSO, k15Jun2024);
    EXPECT_EQ(z.qso[1], 1);
    EXPECT_EQ(z.qso[2], 1);
    EXPECT_EQ(z.qso[3], 0);
    // A date of 0 taken at its word would lie before the start and be counted here.
    EXPECT_EQ(z.frueh, 0);
}

TEST_F(Chart, HourChartModel) {
    TStundenZaehlung z;
    z.qso[3] = 7;
    z.multi[3] = 2;
    const TChartModell m = StundenChart(z, k15Jun2024);
    EXPECT_TRUE(m.meldung.empty());
    // Scale 10: a bar of 7 reaches from 20+30+60 to 20+230.
    EXPECT_TRUE(hatRechteck(m, {100, 110, 106, 250, TChartFarbe::Blau}));
    // Each unit is 20 pixels high above the base line y 250: 2 multipliers reach up to 210, 7 QSOs
    // to 110. Slot n starts at x 34 + 22n, so slot 3 at 100, with the red bar directly after the 6
    // pixels of the blue one.
    EXPECT_TRUE(hatRechteck(m, {106, 210, 112, 250, TChartFarbe::Rot}));
    EXPECT_EQ(werte(m), (std::vector<std::string>{" 10", "  9", "  8", "  7", "  6", "  5", "  4", "  3", "  2", "  1"}));
    EXPECT_TRUE(hatText(m, 57, 265, "15"));  // slot 1
    // The label is the hour the slot begins, (14 + slot) modulo 24, padded to two places: slot 10
    // wraps to " 0".
    EXPECT_TRUE(hatText(m, 255, 265, " 0")); // slot 10
    EXPECT_TRUE(hatText(m, 563, 265, "14")); // slot 24
    EXPECT_TRUE(hatText(m, 40, 285, "2024-06-15"));
    EXPECT_TRUE(hatText(m, 495, 285, "2024-06-16"));
    EXPECT_TRUE(hatText(m, 0, 0, "QSOs per hour"));

    const TChartModell leer = StundenChart(TStundenZaehlung{}, k15Jun2024);
    EXPECT_EQ(leer.meldung, "No QSOs in the contest period");
    EXPECT_TRUE(hatText(leer, 200, 170, "No QSOs in the contest period"));
    // With nothing to count there is no scale either, only the message.
    EXPECT_TRUE(werte(leer).empty());
}

// The two characters after 599 give the years; "XX" counts as one year. The last three QSOs must
// stay out in every step.
TEST_F(Chart, MembershipCountsByStep) {
    const std::int32_t d = k15Jun2024;
    qso(d, 15, 0, "599XX");
    qso(d, 15, 1, "59995");
    qso(d, 15, 2, "59907");
    qso(d, 15, 3, "59925");
    qso(d, 15, 4, "59907", "", 0);         // no points
    qso(d, 15, 5, "59907", "", 1, 'k');    // band change
    qso(d, 15, 6, "599AB");                // no number
    struct Fall {
        int schritt;
        std::vector<std::pair<int, int>> soll;
    };
    // Years are rounded down to the step: 7 goes to 5 or 0, 25 to 25 or 20. From 90 on they share
    // one counter, so 95 goes to 90 even in single steps. "XX" stays at 1 and is not rounded.
    const Fall faelle[] = {
        {1, {{1, 1}, {7, 1}, {25, 1}, {90, 1}}},
        {5, {{1, 1}, {5, 1}, {25, 1}, {90, 1}}},
        {10, {{0, 1}, {1, 1}, {20, 1}, {90, 1}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        TAlterZaehler soll{};
        for (auto [i, n] : f.soll) soll[static_cast<std::size_t>(i)] = n;
        EXPECT_EQ(ZaehleMitgliedschaft(*ctrl->dbContestQSO, f.schritt), soll);
    }
}

TEST_F(Chart, MembershipChartModel) {
    TAlterZaehler z{};
    z[5] = 7;
    TChartModell m = MitgliedschaftChart(z, 5);
    EXPECT_TRUE(hatText(m, 0, 0, "Anzahl QSO pro Alter der DARC-Mitgliedschaft (5-Jahres-Schritte)"));
    EXPECT_TRUE(hatText(m, 60, 265, "5-9"));
    EXPECT_TRUE(hatText(m, 85, 275, "10-14"));
    EXPECT_TRUE(hatText(m, 485, 275, "90 und mehr"));
    // Year i starts at x 42 + 5i, so 5 gives 67, and a five-year bar is 15 pixels wide.
    EXPECT_TRUE(hatRechteck(m, {67, 110, 82, 250, TChartFarbe::Blau}));
    EXPECT_TRUE(hatRechteck(m, {67, 250, 69, 260, TChartFarbe::Schwarz}));  // tick at 5
    // Ticks follow the step: five-year steps mark 5 but not 6, ten-year steps not even 5, single
    // years both.
    EXPECT_FALSE(hatRechteck(m, {72, 250, 74, 257, TChartFarbe::Schwarz})); // none at 6
    EXPECT_EQ(werte(m).size(), 10u);

    m = MitgliedschaftChart(z, 10);
    EXPECT_TRUE(hatText(m, 85, 265, "10-19"));
    EXPECT_TRUE(hatText(m, 485, 265, "90 und mehr"));
    EXPECT_FALSE(hatRechteck(m, {67, 250, 69, 260, TChartFarbe::Schwarz}));

    m = MitgliedschaftChart(z, 1);
    EXPECT_TRUE(hatText(m, 0, 0, "Anzahl QSO pro Alter der DARC-Mitgliedschaft"));
    EXPECT_TRUE(hatText(m, 60, 265, "5"));
    EXPECT_TRUE(hatRechteck(m, {72, 250, 74, 257, TChartFarbe::Schwarz}));

    m = MitgliedschaftChart(TAlterZaehler{}, 1);
    EXPECT_EQ(m.meldung, "keine gültigen QSO im Log");
}

// Date 0 means that none was given. With a real date the check passes silently, so one expected
// warning covers both calls.
TEST_F(Chart, NoStartDateWarnsAndOpensNothing) {
    zvtest::messages().expect(MessageKind::Warning, false, "The start of the contest was not given.");
    EXPECT_FALSE(ChartStartdatumPruefen(0));
    EXPECT_TRUE(ChartStartdatumPruefen(k15Jun2024));
}

} // namespace
