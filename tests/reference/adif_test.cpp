/*
 * Checks the two-way mapping between entity prefixes and ADIF numbers, and the test for entities
 * that have states and counties. A failed prefix lookup gives 0 and a number outside the table
 * gives an empty string, so the first test can sweep 1 to 522 and demand that each named entry
 * leads back to its own number.
 */
#include "reference/adif.h"
#include "reference/callsign.h"

#include <gtest/gtest.h>

namespace {

TEST(AdifEntities, NumberToCodeAndBack) {
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("DL"), 230);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("  DL  "), 230);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("Z6"), 522);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("VE"), 1);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("3Y/B"), 24);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("HK0SB"), 228);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("PJ2-"), 85);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr(""), 0);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("     "), 0);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("XYZ"), 0);
    // Case matters although outer blanks do not: "  DL  " gives 230, "dl" gives 0.
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr("dl"), 0);
    EXPECT_EQ(ToPrefix::DXCC2ADIFNr(std::string(10000, 'D')), 0);

    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("230"), "DL   ");
    // A number inside the table without an entity gives five blanks, not the empty string used
    // outside 1 to 522.
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("73"), "     ");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("228"), "HK0SB");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("0"), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("523"), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("-1"), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("2x"), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("2.0"), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC(""), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("99999999999999999999"), "");
    EXPECT_EQ(ToPrefix::ADIFNr2DXCC("+-5"), "");
    EXPECT_EQ(ToPrefix::ADIFNrInt2DXCC(522), "Z6   ");
    EXPECT_EQ(ToPrefix::ADIFNrInt2DXCC(81), "DLDM ");
    EXPECT_EQ(ToPrefix::ADIFNrInt2DXCC(0), "");
    // The smallest 32-bit int, written as a subtraction because 2147483648 itself does not fit.
    EXPECT_EQ(ToPrefix::ADIFNrInt2DXCC(-2147483647 - 1), "");

    // The whole table: every entry five characters, every code back to its number.
    int belegt = 0;
    for (int n = 1; n <= 522; ++n) {
        std::string e = ToPrefix::ADIFNrInt2DXCC(n);
        ASSERT_EQ(e.size(), 5u) << n;
        EXPECT_EQ(ToPrefix::ADIFNr2DXCC(std::to_string(n)), e);
        // Blank entries must be skipped: five blanks map to 0, not to n.
        if (e != "     ") {
            ++belegt;
            EXPECT_EQ(ToPrefix::DXCC2ADIFNr(e), n) << e;
        }
    }
    EXPECT_EQ(belegt, 402);
}

TEST(AdifEntities, StatesAndCounties) {
    for (const char* d : {"K", "KL7", "KH6", "KP5", "KP2", "KP4"}) EXPECT_TRUE(ToPrefix::HatStateCounty(d)) << d;
    // No trimming here, unlike DXCC2ADIFNr: one trailing blank turns a hit into a miss.
    EXPECT_FALSE(ToPrefix::HatStateCounty("KL7 "));
    EXPECT_FALSE(ToPrefix::HatStateCounty("KH7"));
    EXPECT_FALSE(ToPrefix::HatStateCounty(""));
}

} // namespace
