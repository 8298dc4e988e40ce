/*
 * Pins down the number functions behind the minigames: grades, easing curves, difficulty, ratings,
 * answer times and deals. Tables pair inputs with expected results, and many values lie right on a
 * bound or just beside it, because that is where a changed comparison shows. The tests share no
 * objects and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "show/MinigameMath.h"

namespace {

using namespace MinigameMath;

struct FloatGrade {
    float value;
    int grade;
};

TEST(MinigameMathTest, PowerGradesAtTheirExclusiveBounds) {
    // The grades fall off in the same way on both sides of 0.5, and a value on a bound gets the
    // lower grade: 0.4701 is a 5, but 0.47 and 0.53 are a 4.
    const FloatGrade cases[] = {
        {0.5f, 5},  {0.4701f, 5}, {0.47f, 4}, {0.53f, 4},  {0.38f, 3}, {0.62f, 3}, {0.3801f, 4},
        {0.26f, 2}, {0.74f, 2},   {0.17f, 1}, {0.83f, 1},  {0.09f, 0}, {0.91f, 0}, {0.0f, 0},
        {1.0f, 0},  {0.1f, 1},    {0.9f, 1},  {0.2f, 2},   {0.7f, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(PowerScore(c.value), c.grade) << "v = " << c.value;
}

TEST(MinigameMathTest, AerialGradesAndTheTapPromptAtTheirBounds) {
    // Here a band holds its lower edge and not its upper one: 193 up to just under 226 is a 5, and
    // 226 itself is a 4.
    const FloatGrade cases[] = {
        {515, 0}, {441, 0}, {440.9f, 1}, {367, 1}, {366.9f, 2}, {293, 2}, {292.9f, 3}, {260, 3},
        {259.9f, 4}, {226, 4}, {225.9f, 5}, {193, 5}, {192.9f, 4}, {159, 4}, {158.9f, 3}, {126, 3},
        {125.9f, 2}, {84, 2}, {83.9f, 1}, {42, 1}, {41.9f, 0}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AerialScore(c.value), c.grade) << "w = " << c.value;
    // the prompt marks the widths that grade 3 or more, except its own exclusive lower bound
    EXPECT_FALSE(AerialTapPromptShown(126.0f));
    EXPECT_TRUE(AerialTapPromptShown(126.5f));
    EXPECT_TRUE(AerialTapPromptShown(292.9f));
    EXPECT_FALSE(AerialTapPromptShown(293.0f));
}

TEST(MinigameMathTest, FiveEasingCurvesMeetTheirEndsAndMiddle) {
    struct Curve {
        int type;
        float atHalf;
    };
    // f(0.5): linear 0.5; in*out 0.125*0.875; cubic in 0.125; mean of in and out 0.5;
    // the blend (1-t)in + t out is 0.5 at the middle.
    const Curve curves[] = {{0, 0.5f}, {1, 0.109375f}, {2, 0.125f}, {3, 0.5f}, {4, 0.5f}};
    for (const auto& c : curves) {
        EXPECT_FLOAT_EQ(PowerEasing(c.type, 0.0f), 0.0f) << c.type;
        EXPECT_FLOAT_EQ(PowerEasing(c.type, 1.0f), 1.0f) << c.type;
        EXPECT_FLOAT_EQ(PowerEasing(c.type, 0.5f), c.atHalf) << c.type;
    }
    // 0.2 cubed is 0.008, and the backward sweep below gives 1 - 0.008 = 0.992.
    EXPECT_FLOAT_EQ(PowerEasing(2, 0.2f), 0.008f);
    // The way in is 0.25 cubed = 0.015625, the way out is 1 - 0.75 cubed = 0.578125, and the
    // weights 0.75 and 0.25 make 0.15625.
    EXPECT_FLOAT_EQ(PowerEasing(4, 0.25f), 0.75f * 0.015625f + 0.25f * (1.0f - 0.421875f));
    // a backward sweep mirrors the curve
    EXPECT_FLOAT_EQ(PowerSliderValue(2, 0.2f, true), 0.992f);
    // an unknown curve number eases linearly
    EXPECT_FLOAT_EQ(PowerEasing(9, 0.3f), 0.3f);
}

TEST(MinigameMathTest, StatusDifficultyIsHeldAtOneToTenBeforeTheModifier) {
    // The bonus runs from 1 at a stat of 0 to -3 at 100, so a stat of 50 gives -1 and difficulty 5
    // becomes 4.
    const Range bonus{1.0f, -3.0f};
    // The factor runs from 1.5 at difficulty 1 to 0.5 at 10, and is 1 halfway, at 5.5.
    const Range modifier{1.5f, 0.5f};
    EXPECT_FLOAT_EQ(StatusDifficulty(5.0f, 0.0f, bonus), 6.0f);
    EXPECT_FLOAT_EQ(StatusDifficulty(5.0f, 50.0f, bonus), 4.0f);
    EXPECT_FLOAT_EQ(StatusDifficulty(5.0f, 250.0f, bonus), 2.0f);  // the stat counts up to 100
    EXPECT_FLOAT_EQ(StatusDifficulty(1.0f, 100.0f, bonus), 1.0f);  // -2 held at 1
    EXPECT_FLOAT_EQ(StatusDifficulty(10.0f, 0.0f, bonus), 10.0f);  // 11 held at 10
    EXPECT_FLOAT_EQ(DifficultyModifier(1.0f, modifier), 1.5f);
    EXPECT_FLOAT_EQ(DifficultyModifier(10.0f, modifier), 0.5f);
    EXPECT_FLOAT_EQ(DifficultyModifier(5.5f, modifier), 1.0f);
    // held before the modifier: a difficulty past 10 does not push the factor past M.y
    EXPECT_FLOAT_EQ(MoveGameValue(1.2f, 10.0f, 0.0f, bonus, modifier), 1.2f * 0.5f);
    // 1 - 3 = -2 is held at 1, which gives the factor 1.5.
    EXPECT_FLOAT_EQ(MoveGameValue(1.2f, 1.0f, 100.0f, bonus, modifier), 1.2f * 1.5f);
}

TEST(MinigameMathTest, SubmissionEndGradesCountFifthsOfTheBalance) {
    // The balance times five is cut to a whole number: 0.79 * 5 = 3.95 gives 3. A negative balance
    // gives 0, not a grade below it.
    const FloatGrade cases[] = {{0.79f, 3}, {0.5f, 2}, {0.0f, 0}, {0.19f, 0}, {0.21f, 1}, {0.99f, 4}, {-0.3f, 0}};
    for (const auto& c : cases) EXPECT_EQ(SubmissionEndScore(c.value), c.grade) << "r = " << c.value;
}

TEST(MinigameMathTest, MatchRatingRoundsTheAverageDownToAHalfStar) {
    struct Case {
        int total, moves;
        float rating;
    };
    // 7 / 3 = 2.33 becomes 2.0 and 11 / 3 = 3.67 becomes 3.5. A match without moves gives 0
    // instead of dividing by zero.
    const Case cases[] = {{14, 3, 4.5f}, {1, 3, 0.0f}, {11, 3, 3.5f}, {7, 3, 2.0f},
                          {15, 3, 5.0f}, {25, 5, 5.0f}, {12, 5, 2.0f}, {0, 0, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MatchRating(c.total, c.moves), c.rating) << c.total << "/" << c.moves;
}

TEST(MinigameMathTest, BandsAndPromoAnswerTime) {
    // Both thresholds belong to the easier band: 3 is Easy and 6 is Medium.
    EXPECT_EQ(DifficultyBand(3.0f, 3.0f, 6.0f), Band::Easy);
    EXPECT_EQ(DifficultyBand(3.5f, 3.0f, 6.0f), Band::Medium);
    EXPECT_EQ(DifficultyBand(6.0f, 3.0f, 6.0f), Band::Medium);
    EXPECT_EQ(DifficultyBand(6.5f, 3.0f, 6.0f), Band::Hard);
    // difficulty on the easy threshold uses the easy base; charisma 60 gives three seconds more
    EXPECT_FLOAT_EQ(PromoAnswerTime(3.0f, 60.0f, 3.0f, 7.0f, 12.0f, 9.0f, 7.0f), 15.0f);
    EXPECT_FLOAT_EQ(PromoAnswerTime(7.0f, 0.0f, 3.0f, 7.0f, 12.0f, 9.0f, 7.0f), 9.0f);
    // 8 is past the second threshold, so the base is 7, and charisma 10 adds half a second.
    EXPECT_FLOAT_EQ(PromoAnswerTime(8.0f, 10.0f, 3.0f, 7.0f, 12.0f, 9.0f, 7.0f), 7.5f);
}

TEST(MinigameMathTest, PromoGridGivesTenDistinctCells) {
    std::set<std::pair<int, int>> cells;
    for (int p = 0; p < 10; ++p) cells.insert(PromoCell(p));
    EXPECT_EQ(cells.size(), 10u);
    // Ten distinct cells could still lie in the wrong order, so three are checked by value.
    EXPECT_EQ(PromoCell(1), std::make_pair(1, 1));
    EXPECT_EQ(PromoCell(5), std::make_pair(1, 0));
    EXPECT_EQ(PromoCell(8), std::make_pair(0, 3));
}

TEST(MinigameMathTest, AngleRatingsAndTheirRounding) {
    // in-ring: sixths summed in single precision, two decimals, then half stars on the screen
    struct Case {
        int presses;
        float twoDecimals, halfStars;
    };
    // 7 / 6 = 1.1667 becomes 1.17. Doubled that is 2.34, which rounds to 2 halves, or 1 star.
    const Case cases[] = {{0, 0.0f, 0.0f},   {7, 1.17f, 1.0f}, {9, 1.5f, 1.5f},
                          {13, 2.17f, 2.0f}, {15, 2.5f, 2.5f}, {30, 5.0f, 5.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(InRingRating(c.presses), c.twoDecimals) << c.presses;
        EXPECT_FLOAT_EQ(HalfStars(InRingRating(c.presses)), c.halfStars) << c.presses;
    }
    // the screen's half stars take exact quarters away from zero
    EXPECT_FLOAT_EQ(HalfStars(1.25f), 1.5f);
    // 1.24 doubled is 2.48 and rounds to 2 halves, while 1.25 doubled is 2.5 and goes up to 3.
    // MatchRating, in contrast, cuts down.
    EXPECT_FLOAT_EQ(HalfStars(1.24f), 1.0f);
    EXPECT_FLOAT_EQ(HalfStars(4.75f), 5.0f);

    EXPECT_FLOAT_EQ(InRingStartReactTime(Band::Easy), 1.6f);
    EXPECT_FLOAT_EQ(InRingStartReactTime(Band::Medium), 1.3f);
    EXPECT_FLOAT_EQ(InRingStartReactTime(Band::Hard), 1.0f);
}

TEST(MinigameMathTest, StarDrawingOfTheBackstageGame) {
    struct Case {
        float rating;
        int full;
        bool half;
    };
    const Case cases[] = {{0.0f, 0, false}, {0.5f, 0, true}, {4.5f, 4, true}, {5.0f, 5, false},
                          {2.0f, 2, false}, {1.0f, 1, false}, {3.5f, 3, true}};
    for (const auto& c : cases) {
        const Stars s = AngleStars(c.rating);
        EXPECT_EQ(s.full, c.full) << c.rating;
        EXPECT_EQ(s.half, c.half) << c.rating;
    }
}

TEST(MinigameMathTest, BackstageDealsAndRevealTimes) {
    const BoxDeal easy = BackstageDeal(Band::Easy), medium = BackstageDeal(Band::Medium), hard = BackstageDeal(Band::Hard);
    // Each deal has six boxes. Medium turns one star of the easy deal into a half star, and Hard
    // then turns a half star into a circle.
    EXPECT_EQ(std::make_tuple(easy.stars, easy.halfStars, easy.circles), std::make_tuple(3, 2, 1));
    EXPECT_EQ(std::make_tuple(medium.stars, medium.halfStars, medium.circles), std::make_tuple(2, 3, 1));
    EXPECT_EQ(std::make_tuple(hard.stars, hard.halfStars, hard.circles), std::make_tuple(2, 2, 2));
    EXPECT_FLOAT_EQ(BackstageRevealTime(0.7f, 1), 0.7f * 2.2f);
    // By turn 4 the first turn's 1.54 seconds are divided by 1.06, which leaves about 1.453.
    EXPECT_NEAR(BackstageRevealTime(0.7f, 4), 0.7f * 2.2f / 1.06f, 1e-5);
}

TEST(MinigameMathTest, ResultWordsByWholeScore) {
    EXPECT_STREQ(ResultKey(0.0f), "result_botch");
    // The fraction is cut off, not rounded, so 2.99 still counts as 2.
    EXPECT_STREQ(ResultKey(2.99f), "result_poor");
    EXPECT_STREQ(ResultKey(3.0f), "result_good");
    EXPECT_STREQ(ResultKey(5.0f), "result_perfect");
    EXPECT_FALSE(IsGoodResult(2.5f));
    EXPECT_TRUE(IsGoodResult(3.0f));
}

}  // namespace
