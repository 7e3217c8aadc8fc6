// The final score from per-band tallies: one case per scoring rule, with the totals worked
// out by hand.
#include "contest/finalscore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ostream>

namespace {

struct Tally {
    char band;
    std::int32_t multi, punkte, qso;
};

struct ScoreFall {
    std::string name;
    char typ;
    bool mitMulti;  // MultiSet holds a kind
    bool nMultiMal, multiSindPunkte, proBand;
    std::vector<Tally> tallies;
    TEndergebnis erwartet;
};
void PrintTo(const ScoreFall& f, std::ostream* os) { *os << f.name; }

class FinalScore : public ::testing::TestWithParam<ScoreFall> {};

TEST_P(FinalScore, FollowsTheContestsMultiplierRule) {
    const ScoreFall& f = GetParam();
    TContestRec rec;
    const char baender[] = {'a', 'b', 'c', 'd', 'e', 'f'};
    for (std::size_t i = 0; i < sizeof baender; ++i) rec.BandArray[i + 1] = baender[i];
    if (f.mitMulti) rec.MultiSet.set(2);
    rec.nMultiMal = f.nMultiMal;
    rec.MultiSindPunkte = f.multiSindPunkte;
    rec.MultiMalPunkteProBand = f.proBand;
    TArrLongint255 multi, punkte, qso;
    for (const Tally& t : f.tallies) {
        const auto slot = static_cast<std::size_t>(static_cast<unsigned char>(t.band));
        multi[slot] += t.multi;
        punkte[slot] += t.punkte;
        qso[slot] += t.qso;
    }
    const TEndergebnis e = BerechneEndergebnis(rec, f.typ, multi, punkte, qso);
    EXPECT_EQ(e.multi, f.erwartet.multi);
    EXPECT_EQ(e.punkte, f.erwartet.punkte);
    EXPECT_EQ(e.qso, f.erwartet.qso);
    EXPECT_EQ(e.score, f.erwartet.score);
}

// Two bands: 'a' 3 multi / 10 points / 5 QSOs, 'b' 2 / 20 / 7 -> M 5, P 30, Q 12.
const std::vector<Tally> kZweiBaender = {{'a', 3, 10, 5}, {'b', 2, 20, 7}};

INSTANTIATE_TEST_SUITE_P(
    Rules, FinalScore,
    ::testing::Values(
        ScoreFall{"MultipliersTimesPoints", 'X', true, false, false, false, kZweiBaender, {5, 30, 12, 150}},
        ScoreFall{"NoMultiplierKindsGivesPoints", 'X', false, false, false, false, kZweiBaender, {5, 30, 12, 30}},
        ScoreFall{"NotMultipliedGivesPoints", 'N', true, true, false, false, kZweiBaender, {5, 30, 12, 30}},
        ScoreFall{"NoMultiplierYetCountsAsOne", 'X', true, false, false, false,
                  {{'a', 0, 10, 5}, {'b', 0, 20, 7}}, {1, 30, 12, 30}},
        ScoreFall{"EmptyLogScoresZero", 'X', true, false, false, false, {}, {0, 0, 0, 0}},
        ScoreFall{"MultipliersAreThePoints", 'X', true, false, true, false, kZweiBaender, {5, 30, 12, 5}},
        // 3*10 + 2*20 = 70; a band with points but no multiplier adds 4 unmultiplied.
        ScoreFall{"PerBandProducts", 'Z', true, false, false, true,
                  {{'a', 3, 10, 5}, {'b', 2, 20, 7}, {'c', 0, 4, 2}}, {5, 34, 14, 74}},
        // The "points" rule wins over the per-band products when both are set.
        ScoreFall{"NotMultipliedBeforePerBand", 's', true, true, false, true, kZweiBaender, {5, 30, 12, 30}},
        // Pooled multipliers sit in slot 1 and count like any other slot.
        ScoreFall{"PooledMultipliersInSlotOne", 'X', true, false, false, false,
                  {{'\x01', 7, 0, 0}, {'a', 0, 10, 5}, {'b', 0, 20, 7}}, {7, 30, 12, 210}},
        // Kind #3: bands 1..5 weigh 4, 3, 2, 2, 2; band 6 is ignored.
        // 4*1 + 3*2 + 2*(3+4+5) = 34; P = 6 * 10 = 60; S = 34 * 60 = 2040.
        ScoreFall{"KindThreeWeightsTheFirstFiveBands", '\x03', true, false, false, false,
                  {{'a', 1, 10, 1}, {'b', 2, 10, 1}, {'c', 3, 10, 1}, {'d', 4, 10, 1}, {'e', 5, 10, 1},
                   {'f', 6, 10, 1}},
                  {34, 60, 6, 2040}},
        // 4*10 + 3*5 + 2*(0+0+1) = 57; one multiplier on each band: 4+3+2+2+2 = 13.
        ScoreFall{"KindThreeWeightsTenFiveZeroZeroOne", '\x03', true, false, false, false,
                  {{'a', 10, 1, 1}, {'b', 5, 1, 1}, {'c', 0, 1, 1}, {'d', 0, 1, 1}, {'e', 1, 1, 1}},
                  {57, 5, 5, 285}},
        ScoreFall{"KindThreeOneMultiplierPerBand", '\x03', true, false, false, false,
                  {{'a', 1, 2, 1}, {'b', 1, 0, 1}, {'c', 1, 0, 1}, {'d', 1, 0, 1}, {'e', 1, 0, 1}},
                  {13, 2, 5, 26}}),
    [](const auto& info) { return info.param.name; });

// Scores kept in tenths show five integer places, a comma and one decimal.
TEST(ZehntelText, OneDecimalWithAComma) {
    EXPECT_EQ(ZehntelText(1234), "  123,4");
    EXPECT_EQ(ZehntelText(0), "    0,0");
    EXPECT_EQ(ZehntelText(5), "    0,5");
}

// A figure with more places than its column keeps all of them: no "*" ever stands for it.
TEST(ZahlenText, FiguresWiderThanTheirPlacesKeepEveryDigit) {
    struct Fall {
        std::int64_t wert;
        int stellen;
        const char* zehntel;
        const char* ganz;
    };
    const Fall faelle[] = {
        {123, 5, "   12,3", "  123"},
        {123456, 5, "12345,6", "123456"},
        {7606440, 5, "760644,0", "7606440"},
        {65535, 2, "6553,5", "65535"},
        {15, 2, " 1,5", "15"},
        {15, 4, "   1,5", "  15"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(ZehntelText(f.wert, f.stellen), f.zehntel);
        EXPECT_EQ(ZahlText(f.wert, f.stellen), f.ganz);
    }
}

} // namespace
