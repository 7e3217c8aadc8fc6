// The key builders of the old ISAM contest files: every key has the width of its
// definition, the call part is the base call, descending keys sort backwards.
#include "base/strings.h"
#include "contest/contestfamily.h"
#include "reference/modes.h"

#include <gtest/gtest.h>

namespace {

// A QSO whose values make the key parts tell themselves apart: the call has a prefix to strip, the
// two band numbers differ (5 and 6), and the second call is longer than its key part.
TContLog beispielQSO() {
    TContLog q{};
    q.Nummer = 17;
    q.CALL = "EA8/DL1ABC";
    q.LOC = "JO31";
    q.Datum = 150000;
    q.Zeit = 3600;
    q.Mode = "CW";
    q.DXCC = "EA8";
    q.Bandcode = 'C';
    q.wagBandNr = 5;
    q.wagBandNrIntern = 6;
    q.wagNummer = 17;
    q.SDOK = 'X';
    q.DOK1 = "ABCDEF";
    q.DOK2 = "GH";
    q.CMulti = "M";
    q.Call2 = "DL2ZZZZZ";
    q.Prefix = "EA8";
    q.WAZ_USStaat = "33";
    q.modenr = 4;
    q.selektiert = 1;
    return q;
}

// Key numbers start at 1 while the definitions are indexed from 0, hence k - 1. A key of the wrong
// width would not match its definition.
TEST(IsamKeys, EveryKeyHasTheWidthOfItsDefinition) {
    const TContLog q = beispielQSO();
    const auto keys = ContestKeys(enumContest::eContestQSO);
    for (std::size_t k = 1; k <= keys.size(); ++k)
        EXPECT_EQ(ContestKeyQSO(q, static_cast<int>(k)).size(), static_cast<std::size_t>(keys[k - 1].laenge)) << k;

    TContLog99 alt{};
    // Only the call is filled, so the keys over empty fields must still be padded to full width.
    alt.CALL = "DL1ABC";
    const auto keys99 = ContestKeys(enumContest::eContestQSO99);
    for (std::size_t k = 1; k <= keys99.size(); ++k)
        EXPECT_EQ(ContestKeyQSO99(alt, static_cast<int>(k)).size(), static_cast<std::size_t>(keys99[k - 1].laenge)) << k;

    TContestKopf kopf{};
    // Longer than the name part of the key, so the builder has to cut it instead of widening the
    // key.
    kopf.Name = "Ein sehr langer Logbuchname, länger als 25";
    const auto keysKopf = ContestKeys(enumContest::eContestKopf);
    for (std::size_t k = 1; k <= keysKopf.size(); ++k)
        EXPECT_EQ(ContestKeyKopf(kopf, static_cast<int>(k)).size(), static_cast<std::size_t>(keysKopf[k - 1].laenge))
            << k;
    EXPECT_EQ(ContestKeyKopfZus(TContestKopfZus{}, 1).size(), 5u);
    EXPECT_EQ(ContestKeyQSOTemp(q, 1), ContestKeyQSO(q, 4));
    // Key numbers 29 and 19 yield an empty key here rather than an error.
    EXPECT_EQ(ContestKeyQSO(q, 29), "");
    EXPECT_EQ(ContestKeyQSO99(alt, 19), "");
}

TEST(IsamKeys, ValuesOfTheQSOKeys) {
    TContLog q = beispielQSO();
    // The prefix is stripped and the call padded to 14 characters. Key 9 puts the band letter
    // before that and the mode, padded to 6, after it: 1 + 14 + 6 = 21.
    EXPECT_EQ(ContestKeyQSO(q, 6), "DL1ABC        ");
    EXPECT_EQ(ContestKeyQSO(q, 9), "CDL1ABC        CW    ");
    EXPECT_EQ(ContestKeyQSO(q, 7), "1");
    EXPECT_EQ(ContestKeyQSO(q, 17), "CX"); // no district: the visible special-DOK mark
    EXPECT_EQ(ContestKeyQSO(q, 18), "ABCDEFGH");
    // The eight characters of the second call are cut to six.
    EXPECT_EQ(ContestKeyQSO(q, 20), "DL2ZZZ");
    EXPECT_EQ(ContestKeyQSO(q, 24).front(), Modi().GetModeCode("CW"));
    // The number comes from wagBandNrIntern (6), not from wagBandNr (5).
    EXPECT_EQ(ContestKeyQSO(q, 8), "C" + ToStrings::int2link(6, true));
    // Only the value changes from 1 to 2, and key 7 turns from "1" into a blank.
    q.selektiert = 2;
    EXPECT_EQ(ContestKeyQSO(q, 7), " ");

    // Descending keys: a higher serial number sorts first.
    TContLog spaeter = q;
    spaeter.wagBandNr = 6;
    spaeter.modenr = 5;
    EXPECT_LT(ContestKeyQSO(spaeter, 11), ContestKeyQSO(q, 11));
    // Both QSOs have the same mode and so the same first character; the order comes from the
    // raised numbers behind it.
    EXPECT_LT(ContestKeyQSO(spaeter, 24), ContestKeyQSO(q, 24));

    // The engine calls the builder with the raw record.
    const FuncBuildKey f = ContestKeyBuilder(enumContest::eContestQSO);
    // The builder gets just an address, so the record passed must be the type that belongs to the
    // enum value.
    EXPECT_EQ(f(&q, 6), ContestKeyQSO(q, 6));
    TContestKopf kopf{};
    kopf.typ = 'j';
    kopf.Name = "MS";
    kopf.Nummer = 3;
    // One character for the kind and 25 for the name: "jMS" plus 23 blanks makes 26.
    EXPECT_EQ(ContestKeyBuilder(enumContest::eContestKopf)(&kopf, 1), "jMS" + std::string(23, ' '));
    EXPECT_EQ(ContestKeyBuilder(enumContest::eContestKopf)(&kopf, 3), ToStrings::int2link(3, true));
}

} // namespace
