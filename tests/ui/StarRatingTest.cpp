/*
 * Spells the star states of a rating as F, H and '.' and compares them with expected rows: a
 * rating drops to the half step below (2.99 shows two and a half), stays within five stars, and
 * NaN gives an empty row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/StarRating.h"

namespace {

std::string Row(float rating) {
    std::string s;
    for (auto st : ui::StarRating::Stars(rating))
        s += st == ui::StarRating::Star::Full ? 'F' : st == ui::StarRating::Star::Half ? 'H' : '.';
    return s;
}

TEST(StarRating, HalfStepsTruncateAndClampToTheRow) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "....."}, {0.4f, "....."}, {0.5f, "H...."}, {1.0f, "F...."}, {2.3f, "FF..."},
        {2.5f, "FFH.."}, {2.7f, "FFH.."}, {2.99f, "FFH.."}, {4.5f, "FFFFH"}, {5.0f, "FFFFF"},
        {7.0f, "FFFFF"}, {-1.0f, "....."},
    };
    for (const auto& [rating, row] : cases) EXPECT_EQ(Row(rating), row) << rating;
    EXPECT_EQ(Row(std::nanf("")), ".....");
}

}  // namespace
