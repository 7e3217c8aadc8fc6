#include "base/globals.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>

TEST(TextTable, FixedEntriesAndDoubleKeys) {
    EXPECT_EQ(TextUebersetzen("Datum ESC"), "Date Desc");
    EXPECT_EQ(TextUebersetzen("Beenden"), "Exit");
    EXPECT_EQ(TextUebersetzen("DOK"), "Area");
    EXPECT_EQ(TextUebersetzen("alle"), "all");
    EXPECT_EQ(TextUebersetzen("Abbruch"), "&Cancel");
    EXPECT_EQ(TextUebersetzen("Xyz"), "Xyz");
    EXPECT_EQ(TextUebersetzen(""), "");
}

TEST(Messages, FacadeGoesThroughTheSeam) {
    zvtest::messages().expect(zv::seams::MessageKind::Question, true, "Löschen");
    EXPECT_TRUE(ToMessages::zvJaNeinFrage("", "", "Wirklich Löschen?", false));
    zvtest::messages().expect(zv::seams::MessageKind::Notice, true);
    EXPECT_FALSE(ToMessages::zvHinweis("", "", "ohne Box", false));
    zvtest::messages().expect(zv::seams::MessageKind::Error);
    ToMessages::zvFehler("kaputt");
    EXPECT_EQ(zvtest::messages().seen.back().text, "kaputt");
}
