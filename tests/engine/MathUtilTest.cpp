/*
 * Pins the edge cases of the math helpers: rounding of halves, conversion of out-of-range doubles
 * to integers, clamping, interpolation and 64-bit products. Tables pair an input with its expected
 * result, and many comparisons are exact, so a changed rounding rule or order of operations shows
 * up as a failure. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/MathUtil.h"

namespace M = engine::MathUtil;

TEST(MathUtilTest, HalvesGoToTheEvenNeighbour) {
    struct Case { double in, out; };
    for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0},
                   Case{1.5, 2}, Case{2.4999, 2}, Case{2.5001, 3}, Case{-0.4, -0.0}, Case{12.5, 12},
                   Case{7.5, 8}}) {
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the -0.4 row does not check the sign of the
        // zero.
        EXPECT_EQ(M::RoundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(M::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    // The no-show halving of happiness works in float: 25 * 0.5 = 12.5 -> 12, 15 * 0.5 -> 8.
    EXPECT_EQ(M::RoundToInt(25.0f * 0.5f), 12);
    EXPECT_EQ(M::RoundToInt(15.0f * 0.5f), 8);
}

TEST(MathUtilTest, TwoDecimalsAndHalvesAwayFromZero) {
    // 13 presses over 6: 2.1666... -> 2.17; then to half stars away from zero: 4.34 -> 4 -> 2.0.
    double rating = M::RoundHalfEven(13.0 / 6.0, 2);
    EXPECT_DOUBLE_EQ(rating, 2.17);
    EXPECT_DOUBLE_EQ(M::RoundHalfAwayFromZero(rating * 2.0) / 2.0, 2.0);
    EXPECT_DOUBLE_EQ(M::RoundHalfEven(0.125, 2), 0.12);  // exact half in binary goes even
    EXPECT_DOUBLE_EQ(M::RoundHalfEven(0.375, 2), 0.38);
    // 0.125 * 100 is exactly 12.5, which goes to 13 here but to 12 in the half-even case above.
    EXPECT_DOUBLE_EQ(M::RoundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_EQ(M::RoundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(M::RoundHalfAwayFromZero(-2.5), -3.0);
    // Doubles near 1e17 are 16 apart, so there are no decimals to round and the value must come
    // back unchanged.
    EXPECT_EQ(M::RoundHalfEven(1e17, 2), 1e17);
}

TEST(MathUtilTest, SafeCastsAreDefinedForEveryInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double in; int out; };
    for (Case c : {Case{nan, 0}, Case{inf, INT_MAX}, Case{-inf, INT_MIN}, Case{3e9, INT_MAX},
                   Case{-3e9, INT_MIN}, Case{2147483647.0, INT_MAX}, Case{-2147483648.0, INT_MIN},
                   Case{2.9, 2}, Case{-2.9, -2}}) {
        // A plain cast of NaN or of a value outside int is undefined in C++. Here NaN gives 0,
        // values past a limit give that limit, and the rest are cut toward zero.
        EXPECT_EQ(M::SafeToInt(c.in), c.out) << c.in;
    }
    EXPECT_EQ(M::SafeToInt(nan, -1), -1);
    EXPECT_EQ(M::RoundToInt(nan), 0);
    EXPECT_EQ(M::RoundToInt(inf), INT_MAX);
    EXPECT_EQ(M::SafeToInt64(1e30), INT64_MAX);
    EXPECT_EQ(M::SafeToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(M::SafeToInt64(nan), 0);
    EXPECT_EQ(M::SafeToInt64(-9.5e18), INT64_MIN);
    EXPECT_EQ(M::SafeToInt64(4e15), 4000000000000000LL);
    EXPECT_EQ(M::CeilToInt(2.1), 3);
    EXPECT_EQ(M::FloorToInt(-2.1), -3);
    EXPECT_EQ(M::CeilToInt(inf), INT_MAX);
}

TEST(MathUtilTest, ClampAndLerp) {
    EXPECT_EQ(M::Clamp(5, 0, 3), 3);
    EXPECT_EQ(M::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(M::Clamp(2, 4, 1), 4);  // lo above hi yields lo
    // NaN compares false with both bounds, so comparisons alone could let it through; the low
    // bound is expected.
    EXPECT_EQ(M::Clamp(std::nanf(""), 0.0f, 100.0f), 0.0f);
    EXPECT_EQ(M::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(M::Lerp(10.0f, 20.0f, 1.7f), 20.0f);
    EXPECT_EQ(M::Lerp(10.0f, 20.0f, -3.0f), 10.0f);
    EXPECT_EQ(M::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(M::Lerp(0.1f, 0.7f, 1.0f), 0.7f);  // exact at the top end
    EXPECT_EQ(M::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    // Equal ends would mean dividing by a zero span, so the answer is fixed at 0.
    EXPECT_EQ(M::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathUtilTest, SixtyFourBitProducts) {
    int level = 30000;
    EXPECT_EQ(M::Mul64(level, 100000), 3000000000LL);
    // 30000 * 100000 is 3000000000, above INT_MAX (2147483647), so the product must be formed in
    // 64 bits before it is clamped.
    EXPECT_EQ(M::ClampToInt(M::Mul64(level, 100000)), INT_MAX);
    EXPECT_EQ(M::ClampToInt(-M::Mul64(level, 100000)), INT_MIN);
    EXPECT_EQ(M::ClampToInt(123), 123);
}
