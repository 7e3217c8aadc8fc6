/*
 * Checks three text jobs of TContestFkt: cutting a QSO's exchange texts into fixed-width fields
 * and joining them again, giving a contest kind its list caption and picture, and supplying the
 * captions of the edition. The exchange tests need only a bare TContLog. The list tests also
 * depend on the shared settings and text table, so their fixture clears both after each test.
 */
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "store/setups.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExchangeTexts, SplitAtTheFixedPositionsAndJoinBack) {
    TContLog q{};
    TContestFkt::SetRSTr("599001/JO31", q);
    EXPECT_EQ(q._wrstr.str(), "599001/JO");
    EXPECT_EQ(q.wrstrZus.str(), "31");
    EXPECT_TRUE(q.wrstrZus2.empty());
    EXPECT_TRUE(q.RSTr.empty());
    EXPECT_TRUE(q.wrstrZus3.empty());
    EXPECT_EQ(TContestFkt::GetRSTr(q), "599001/JO31");

    // Every part filled: positions 1..9, 10..11, 12..13, 14..20 and 21..24.
    const std::string empfangen = "123456789ABCDEFGHIJKLMNO";
    // The widths are 9 + 2 + 2 + 7 + 4 = 24, exactly the length of this text, so a part cut one
    // character off shows up in its neighbour too.
    TContestFkt::SetRSTr(empfangen, q);
    EXPECT_EQ(q._wrstr.str(), "123456789");
    EXPECT_EQ(q.wrstrZus.str(), "AB");
    EXPECT_EQ(q.wrstrZus2.str(), "CD");
    EXPECT_EQ(q.RSTr.str(), "EFGHIJK");
    EXPECT_EQ(q.wrstrZus3.str(), "LMNO");
    EXPECT_EQ(TContestFkt::GetRSTr(q), empfangen);

    // A shorter text empties the parts beyond its end.
    TContestFkt::SetRSTr("599", q);
    EXPECT_EQ(TContestFkt::GetRSTr(q), "599");
    EXPECT_TRUE(q.wrstrZus.empty() && q.wrstrZus2.empty() && q.RSTr.empty() && q.wrstrZus3.empty());
}

TEST(ExchangeTexts, TextsLongerThanTheirFieldsAreCut) {
    TContLog q{};
    TContestFkt::SetRSTs("599001/JO62MM/ABCDEFGHIJ", q); // 25 characters
    // The sent parts hold 9 + 2 + 2 + 7 = 20 characters, so "GHIJ" is dropped; RSTs begins at
    // position 14, on the second slash.
    EXPECT_EQ(TContestFkt::GetRSTs(q), "599001/JO62MM/ABCDEF");
    EXPECT_EQ(q.RSTs.str(), "/ABCDEF");

    TContestFkt::SetRSTr(std::string(300, 'x'), q);
    EXPECT_EQ(TContestFkt::GetRSTr(q), std::string(24, 'x'));
    // The sent fields were left alone by the received split.
    EXPECT_EQ(TContestFkt::GetRSTs(q), "599001/JO62MM/ABCDEF");
}

TEST(ExchangeTexts, PartsShorterThanTheirWidthMoveTheLaterPartsForward) {
    TContLog q{};
    q._wrsts = "599";
    q.wrstsZus = "AB";
    EXPECT_EQ(TContestFkt::GetRSTs(q), "599AB");
    q.RSTs = "XY";
    // Joining pads nothing: "XY" lands at positions 6 and 7 instead of 14 and 15, so splitting
    // this text again would not restore the parts.
    EXPECT_EQ(TContestFkt::GetRSTs(q), "599ABXY");
}

class ListCaptions : public ::testing::Test {
protected:
    void SetUp() override { Setups().Dirs.DirContest = "contest\\"; }
    void TearDown() override {
        Setups().Dirs.DirContest.clear();
        zv::texttable::setEntriesForTest({});
    }
};

TEST_F(ListCaptions, EveryKindButTheTwoWithoutAListHasCaptionAndPicture) {
    for (char typ : kContestArten) {
        // The preset values reveal whether the call wrote its outputs: kinds 'X' and 't' must
        // leave both as they were.
        std::string caption = "vorher", img = "vorher.bmp";
        TContestFkt::GetListeCaptionLinksImg(typ, caption, img);
        if (typ == 'X' || typ == 't') {
            EXPECT_EQ(caption, "vorher");
            EXPECT_EQ(img, "vorher.bmp");
            continue;
        }
        ASSERT_GE(caption.size(), 3u) << "kind " << int(typ);
        EXPECT_EQ(caption.front(), '"');
        EXPECT_EQ(caption.back(), '"');
        if (typ == 'i') {
            EXPECT_EQ(img, "");
        } else if (typ != 'j') {
            // Kind 'j' is left out because its picture carries no contest folder, as the next test
            // shows.
            EXPECT_EQ(img.rfind("contest\\", 0), 0u) << "kind " << int(typ) << ": " << img;
        }
    }
}

TEST_F(ListCaptions, CaptionsAndPicturesOfSingleKinds) {
    std::string caption, img;
    TContestFkt::GetListeCaptionLinksImg('G', caption, img);
    EXPECT_EQ(caption, "\"Hessencontest\"");
    // 13 letters plus the two quotes that belong to the caption.
    EXPECT_EQ(caption.size(), 15u);
    EXPECT_EQ(img, "contest\\hessen.bmp");

    TContestFkt::GetListeCaptionLinksImg('j', caption, img);
    EXPECT_EQ(caption, "\"VEDudURO MS SPRINT CONTEST\"");
    EXPECT_EQ(img, "rovidaduvododu.rov");

    TContestFkt::GetListeCaptionLinksImg('B', caption, img);
    // The hex escapes end by themselves because 'r' and 't' are no hex digits; a letter from a to
    // f there would be read into the escape.
    EXPECT_EQ(caption, "\"Baden - W\xFCrttemberg Aktivit\xE4t\""); // one byte per umlaut

    // Filled beforehand to show that kind 'i' empties the picture rather than leaving it alone.
    img = "bleibt";
    TContestFkt::GetListeCaptionLinksImg('i', caption, img);
    EXPECT_EQ(caption, "\"Naval-Contest\"");
    EXPECT_EQ(img, "");

    caption = "bleibt";
    TContestFkt::GetListeCaptionLinksImg('0', caption, img);
    EXPECT_EQ(caption, "bleibt");
}

TEST_F(ListCaptions, OnlyTheIARUCaptionGoesThroughTheTextTable) {
    // The second pair is the control: it would turn the Hessen caption into "Hesse Contest" if
    // that caption were looked up as well. The quotes are part of the key.
    zv::texttable::setEntriesForTest({"\"IARU Kurzwellen-Contest\"---;---\"IARU HF Contest\"",
                                      "\"Hessencontest\"---;---\"Hesse Contest\""});
    std::string caption, img;
    TContestFkt::GetListeCaptionLinksImg(kTypC7, caption, img);
    EXPECT_EQ(caption, "\"IARU HF Contest\"");
    EXPECT_EQ(img, "contest\\iaru.bmp");
    TContestFkt::GetListeCaptionLinksImg('G', caption, img);
    EXPECT_EQ(caption, "\"Hessencontest\"");
}

TEST(EditionCaptions, TheEditionAlwaysRunsTheSprint) {
    // The kind is passed by reference: it goes in as 'G' and must come back as 'j'.
    char typ = 'G';
    std::string caption, copyright, titel;
    TContestFkt::InitTypCaptionTitelImg(typ, caption, copyright, titel);
    EXPECT_EQ(typ, 'j');
    EXPECT_EQ(caption, "Talvex Velmar REZARIVO Version 2012-1.0 VEDudURO MS SPRINT CONTEST");
    EXPECT_EQ(titel, "titel_rurizezirerovi");
    EXPECT_FALSE(copyright.empty());
}

} // namespace
