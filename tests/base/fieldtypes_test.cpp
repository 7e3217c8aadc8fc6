/*
 * Converts flag bytes and six-byte reals in both directions, first against fixed bytes, then by
 * round trips and values outside the range.
 */
#include "base/fieldtypes.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

TEST(ByteFlag, AnyNonZeroByteIsTrueAndTrueIsWrittenAs255) {
    EXPECT_FALSE(flagGesetzt(0));
    EXPECT_TRUE(flagGesetzt(1));
    EXPECT_TRUE(flagGesetzt(255));
    EXPECT_TRUE(flagGesetzt(0x80));
    EXPECT_EQ(flagByte(true), 255);
    EXPECT_EQ(flagByte(false), 0);
}

TEST(Real48, KnownBytes) {
    struct Fall {
        double wert;
        Real48 bytes;
    };
    // The first byte is the exponent, 0x81 standing for 2^0; the top bit of the last byte is the
    // sign. For 2.5 the fraction 0.25 becomes 0x20 of 0x80.
    const Fall faelle[] = {
        {0.0, {{0, 0, 0, 0, 0, 0}}},
        {1.0, {{0x81, 0, 0, 0, 0, 0}}},
        {-1.0, {{0x81, 0, 0, 0, 0, 0x80}}},
        {2.5, {{0x82, 0, 0, 0, 0, 0x20}}}, // 1.25 x 2^1
        {0.5, {{0x80, 0, 0, 0, 0, 0}}},
        {144.3, {{0x88, 0xCD, 0xCC, 0xCC, 0x4C, 0x10}}},
    };
    for (const Fall& f : faelle) {
        const Real48 r = DoubleZuReal48(f.wert);
        EXPECT_EQ(std::memcmp(r.b, f.bytes.b, 6), 0) << f.wert;
        EXPECT_NEAR(Real48ZuDouble(f.bytes), f.wert, std::fabs(f.wert) * 1e-11) << f.wert;
    }
}

TEST(Real48, RoundTripAndLimits) {
    for (double d : {3.573, 7.0125, 14.0251, 28.5, 50.1501, 144.3, 432.1, 1296.2, 10368.1, -0.001}) {
        // With 39 fraction bits one step is 2^-39, about 1.8e-12 relative, so the bound allows two
        // steps.
        EXPECT_NEAR(Real48ZuDouble(DoubleZuReal48(d)), d, std::fabs(d) * 4e-12) << d;
    }
    // Below the smallest value: 0; above the largest: the largest of that sign.
    EXPECT_EQ(Real48ZuDouble(DoubleZuReal48(1e-60)), 0.0);
    const double gross = Real48ZuDouble(DoubleZuReal48(1e300));
    EXPECT_GT(gross, 1e38);
    EXPECT_EQ(Real48ZuDouble(DoubleZuReal48(-1e300)), -gross);
    // Not-a-number is stored as 0.
    EXPECT_EQ(Real48ZuDouble(DoubleZuReal48(std::nan(""))), 0.0);
}
