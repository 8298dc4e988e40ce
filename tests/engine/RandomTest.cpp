/*
 * Checks the random generator in two ways: exact rules, such as replay from a seed, range limits
 * and empty input, and statistical ones, such as even spread. Almost every generator has a fixed
 * seed, so a statistical check gives the same result on each run and its tolerance is not a source
 * of chance failures. Changing how many engine steps a draw takes changes the sequences, which
 * matters above all to the test that names exact draw numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <regex>
#include <set>

#include "engine/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.Range(0, 1000));
        db.push_back(b.Range(0, 1000));
        dc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);

    // The shared generator is static state, so it is seeded again before the second draw to go
    // back to the start of the sequence.
    Random::Seed(7);
    int first = Random::Shared().Range(0, 1 << 30);
    Random::Seed(7);
    EXPECT_EQ(Random::Shared().Range(0, 1 << 30), first);
}

TEST(RandomTest, IntegerRangeExcludesTopAndCoversTheRest) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-1, 2);  // the -1..1 idiom
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    // With 2000 draws over three values, a missing value points to a wrong range and not to bad
    // luck.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
}

TEST(RandomTest, DegenerateAndExtremeIntegerRanges) {
    Random r(2);
    struct Case { int a, b, expected; };
    for (Case c : {Case{5, 5, 5}, Case{7, 3, 7}, Case{INT_MIN, INT_MIN, INT_MIN}}) {
        // An empty or reversed range returns its first argument, so Range(7, 3) gives 7.
        EXPECT_EQ(r.Range(c.a, c.b), c.expected) << c.a << ".." << c.b;
    }
    EXPECT_EQ(r.RangeInclusive(9, 9), 9);
    EXPECT_EQ(r.RangeInclusive(10, 3), 10);  // min above max yields min
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 4294967295, which does not fit in an int, so the subtraction
        // must be done in a wider or unsigned type.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        int w = r.RangeInclusive(INT_MAX - 1, INT_MAX);
        ASSERT_TRUE(w == INT_MAX - 1 || w == INT_MAX);
        // The inclusive span has 4294967296 values, one more than an unsigned 32-bit count can
        // hold.
        int u = r.RangeInclusive(INT_MIN, INT_MAX);  // the full span must not overflow
        (void)u;
    }
    // Over many draws the top of an inclusive range is reached.
    bool sawTop = false;
    // Stops at the first hit. Each draw has an even chance, so 500 misses in a row would mean the
    // top is excluded.
    for (int i = 0; i < 500 && !sawTop; ++i) sawTop = r.RangeInclusive(INT_MAX - 1, INT_MAX) == INT_MAX;
    EXPECT_TRUE(sawTop);
}

TEST(RandomTest, InclusiveRangeIsRoughlyUniform) {
    Random r(3);
    std::map<int, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i) counts[r.RangeInclusive(1, 3)]++;
    ASSERT_EQ(counts.size(), 3u);
    // Expects 20000 of each value, give or take 2000. The standard deviation is about 115, so only
    // a real bias falls outside.
    for (auto [v, c] : counts) EXPECT_NEAR(c, n / 3, n / 30) << v;
}

// Both ends are real outcomes, not just limits: with this seed, draw 27247989 is exactly 1 and
// draw 48933433 exactly 0 (found once by search; a seed replays the same draws).
TEST(RandomTest, FloatDrawsReachBothEndsExactly) {
    // Both generators share a seed and make one draw per pass, so they stay in step: the draw that
    // gives 1 from Value() must give the top of the span, 2.5, and the one that gives 0 must give
    // -1.5.
    Random unit(2024), span(2024);
    bool sawOne = false, sawZero = false, sawTop = false, sawBottom = false;
    // Draws are counted from 0, and the loop includes the last index because that is the draw
    // expected to be 0.
    for (long i = 0; i <= 48933433; ++i) {
        float v = unit.Value();
        float w = span.Range(-1.5f, 2.5f);
        // The plain condition keeps the assertion machinery out of the normal path, which matters
        // over some 49 million passes.
        if (v < 0.0f || v > 1.0f || w < -1.5f || w > 2.5f) FAIL() << "out of range at draw " << i;
        if (i == 27247989) {
            sawOne = v == 1.0f;
            sawTop = w == 2.5f;
        }
        if (i == 48933433) {
            sawZero = v == 0.0f;
            sawBottom = w == -1.5f;
        }
    }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawTop);
    EXPECT_TRUE(sawBottom);
    Random r(4);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    float reversed = r.Range(2.0f, -2.0f);  // a reversed range is still a range
    EXPECT_TRUE(reversed >= -2.0f && reversed <= 2.0f);
}

TEST(RandomTest, ChanceIsCertainAtOneAndImpossibleAtZero) {
    Random r(5);
    int hits = 0;
    for (int i = 0; i < 100000; ++i) {
        ASSERT_TRUE(r.Chance(1.0f));
        ASSERT_TRUE(r.Chance(1.5f));
        ASSERT_FALSE(r.Chance(0.0f));
        ASSERT_FALSE(r.Chance(-0.1f));
        // NaN counts as no chance at all.
        ASSERT_FALSE(r.Chance(std::nanf("")));
        hits += r.Chance(0.25f);
    }
    // The standard deviation is about 137, so 1000 leaves wide room around the expected 25000.
    EXPECT_NEAR(hits, 25000, 1000);
}

TEST(RandomTest, PickFromEmptyGivesNoneAndOtherwiseAnElement) {
    Random r(6);
    std::vector<std::string> none;
    // Pick answers with a pointer, null for an empty list, while PickValue and PickIndex answer
    // with an optional.
    EXPECT_EQ(r.Pick(none), nullptr);
    EXPECT_FALSE(r.PickValue(none).has_value());
    EXPECT_FALSE(r.PickIndex(0).has_value());
    EXPECT_FALSE(r.PickIndex(-3).has_value());

    std::vector<std::string> names{"Ana", "Bo", "Cy"};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string* p = r.Pick(names);
        ASSERT_NE(p, nullptr);
        seen.insert(*p);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomTest, DistinctGivesKDifferentPositions) {
    Random r(7);
    // Equal values at different positions are distinct elements.
    std::vector<int> list{4, 4, 4, 9, 1};
    struct Case { int k; size_t expected; };
    // A request above the list size is cut to it, so 8 gives 5, and a negative request gives
    // nothing.
    for (Case c : {Case{3, 3}, Case{5, 5}, Case{8, 5}, Case{0, 0}, Case{-2, 0}}) {
        auto idx = r.DistinctIndexes(static_cast<int>(list.size()), c.k);
        EXPECT_EQ(idx.size(), c.expected) << c.k;
        std::set<int> unique(idx.begin(), idx.end());
        // The set drops repeats, so equal sizes prove that no position was chosen twice.
        EXPECT_EQ(unique.size(), idx.size());
        for (int i : idx) EXPECT_TRUE(i >= 0 && i < 5);
        auto picked = r.Distinct(list, c.k);
        EXPECT_EQ(picked.size(), c.expected);
    }
    // k > n returns every element, as a multiset.
    auto all = r.Distinct(list, 99);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 4, 4, 4, 9}));
    EXPECT_TRUE(r.DistinctIndexes(0, 3).empty());

    // Every element is equally likely to be among the chosen.
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 20000; ++i)
        for (int j : r.DistinctIndexes(5, 2)) counts[static_cast<size_t>(j)]++;
    // Each of the 5 positions should be chosen in 2 of 5 cases, and 20000 * 2 / 5 is 8000.
    for (int c : counts) EXPECT_NEAR(c, 8000, 400);
}

TEST(RandomTest, ShuffleIsAUniformPermutation) {
    Random r(8);
    std::vector<int> v(10);
    std::iota(v.begin(), v.end(), 0);
    r.Shuffle(v);
    auto sorted = v;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    // Sorting the shuffled list must give 0 to 9 again, so no item was lost or doubled.
    EXPECT_EQ(sorted, expected);

    // All 6 orders of three items appear about equally often.
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 60000; ++i) {
        std::vector<int> t{1, 2, 3};
        r.Shuffle(t);
        orders[t]++;
    }
    ASSERT_EQ(orders.size(), 6u);
    // 60000 shuffles over 6 orders give 10000 each. A biased shuffle, such as one that swaps every
    // item with any position, would favour some orders beyond the 600 allowed.
    for (auto& [order, c] : orders) EXPECT_NEAR(c, 10000, 600);

    std::vector<int> empty, one{5};
    r.Shuffle(empty);
    r.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(RandomTest, GuidsAreLowercaseVersion4Text) {
    // The fixed 4 is the version digit. The digit that opens the next group holds the variant bits
    // 10, which leaves 8, 9, a or b.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    Random r(9), same(9);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string g = r.NewGuid();
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        // NewGuid draws from its own seeded generator, so the twin repeats it even with UniqueGuid
        // called in between.
        EXPECT_EQ(g, same.NewGuid());
        seen.insert(g);
        EXPECT_TRUE(std::regex_match(Random::UniqueGuid(), form));
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_NE(Random::UniqueGuid(), Random::UniqueGuid());
}
