#include "base/zvstring.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(FixedText, LengthIsClampedAndAssigningCutsToTheCapacity) {
    zvstring<6> t;
    std::memset(t.zeichen, 'x', sizeof t.zeichen);
    t.laenge = 200; // written by other software
    EXPECT_EQ(t.str(), "xxxxxx");
    EXPECT_EQ(t.size(), 6u);

    t.assign("JO62MMAB");
    EXPECT_EQ(t.laenge, 6);
    EXPECT_EQ(t.str(), "JO62MM");
    EXPECT_EQ(sizeof(zvstring<255>), 256u);
}

// Assigning writes the length byte and the characters only: the bytes behind the text
// keep what they held, so a stored record read and written again stays byte-identical.
TEST(FixedText, AssigningLeavesTheBytesBehindTheText) {
    zvstring<6> t;
    EXPECT_EQ(std::string(t.zeichen, 6), std::string(6, '\0')); // a new value is all zeros
    t = "JO62MM";
    t.assign("AB");
    EXPECT_EQ(t.str(), "AB");
    EXPECT_EQ(std::string(t.zeichen, 6), "AB62MM");
    t.assign("");
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(std::string(t.zeichen, 6), "AB62MM");

    // Equality compares the texts, not the bytes behind them.
    zvstring<6> u = "AB";
    t.assign("AB");
    EXPECT_TRUE(t == u);
}
