/*
 * Checks how a segment's rating becomes a mood, a bank name and finally the quotes shown. The
 * threshold functions turn a rating into a Mood, ReplaceNames fills the tags of a line, and
 * ForMatch and ForPromo return the finished quotes. The last test runs those two over two
 * languages, three ratings and twenty seeds, since the lines are drawn at random.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"
#include "engine/Log.h"
#include "show/SegmentFeedback.h"

namespace {

using namespace SegmentFeedback;

TEST(SegmentFeedbackTest, TheFansJudgeAHarderMatchMoreKindly) {
    for (float difficulty : {1.0f, 5.0f, 10.0f}) {
        const auto [neutral, positive] = FanThresholds(difficulty);
        // At difficulty 10 the bounds are 2.25 and 3.875, so 2.5 lies between them and is neutral,
        // 4.0 is above both and 2.0 below both.
        EXPECT_EQ(ByThresholds(2.5f, neutral, positive), Mood::Neutral) << difficulty;
        EXPECT_EQ(ByThresholds(4.0f, neutral, positive), Mood::Positive) << difficulty;
        EXPECT_EQ(ByThresholds(2.0f, neutral, positive), Mood::Negative) << difficulty;
    }
    EXPECT_FLOAT_EQ(FanThresholds(10.0f).first, 2.25f);
    EXPECT_FLOAT_EQ(FanThresholds(10.0f).second, 3.875f);
}

TEST(SegmentFeedbackTest, BanksByRatingFeudAndDisagreement) {
    EXPECT_EQ(MatchPromoter(3.5f, true), Mood::Neutral);
    EXPECT_EQ(MatchPromoter(3.4f, true), Mood::Negative);
    // With true as second argument a 4.0 stays neutral, where the same rating with false is
    // positive.
    EXPECT_EQ(MatchPromoter(4.0f, true), Mood::Neutral);
    EXPECT_EQ(MatchPromoter(4.0f, false), Mood::Positive);
    EXPECT_EQ(MatchPromoter(3.5f, false), Mood::Neutral);
    EXPECT_EQ(PromoMood(2.0f), Mood::Neutral);
    EXPECT_EQ(PromoMood(1.5f), Mood::Negative);
    EXPECT_EQ(PromoMood(4.0f), Mood::Positive);
    EXPECT_EQ(FinalFeudBank(5.0f, 75.0f), "good feud good match");
    // A middling value on either side, a rating of 3 or a second argument of 50, gives an empty
    // name, meaning no bank.
    EXPECT_EQ(FinalFeudBank(3.0f, 75.0f), "");
    EXPECT_EQ(FinalFeudBank(5.0f, 50.0f), "");
    EXPECT_EQ(FinalFeudBank(2.0f, 30.0f), "bad feud bad match");
    EXPECT_EQ(FinalFeudBank(5.0f, 39.5f), "bad feud good match");
    EXPECT_EQ(FinalFeudBank(2.0f, 70.0f), "good feud bad match");
}

TEST(SegmentFeedbackTest, NamesFillTheirTags) {
    // Tags work in round or square brackets and in any of the letter cases used here; only
    // Wrestler A's name gets the uppercase style.
    EXPECT_EQ(ReplaceNames("(Wrestler B) told [Wrestler A] about [PROMOTION]", "Harbour", "Bo", "Rita", "Dox"),
              "Dox told <uppercase>Rita</uppercase> about Harbour");
    EXPECT_EQ(ReplaceNames("[Promoter] (promoter)", "H", "Bo", "R", "D"), "Bo (Bo)");
    // a typed name cannot style the line
    EXPECT_EQ(ReplaceNames("[Wrestler A]", "", "", "<b>x", ""), "<uppercase><noparse><</noparse>b>x</uppercase>")
        << "escaped as the rich-text layer does";
}

TEST(SegmentFeedbackTest, EveryBankIsThereAndTheTwoFansNeverRepeatALine) {
    engine::Log::SetPrinting(false);
    PlayerData player;
    player.playerName = "Rita";
    for (Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Russian}) {
        player.playerLanguage = lang;
        MatchInfo match;
        match.promotion = std::make_shared<PromotionData>();
        match.promotion->promotionName = "Harbour";
        match.opponent = std::make_shared<PromotionData::PromotionWrestlerData>();
        // For promos these ratings lie below, between and above the bounds 2 and 4 tested earlier.
        for (float r : {0.0f, 3.0f, 5.0f}) {
            for (int seed = 0; seed < 20; ++seed) {
                // One generator per seed serves the match and then both promo folders, so a
                // failing seed replays the same draws as long as the order of the calls stays.
                engine::Random random(static_cast<uint64_t>(seed));
                const Quotes q = ForMatch(r, match, &player, random);
                EXPECT_FALSE(q.fan1.empty());
                EXPECT_FALSE(q.promoter.empty());
                EXPECT_NE(q.fan1, q.fan2);
                PromoInfo promo;
                promo.promotion = match.promotion;
                for (const char* folder : {"Promo", "Angle"}) {
                    const Quotes p = ForPromo(folder, r, promo, &player, random);
                    EXPECT_FALSE(p.opponent.empty()) << folder;
                    EXPECT_NE(p.fan1, p.fan2) << folder;
                }
            }
        }
    }
    engine::Log::SetPrinting(true);
}

}  // namespace
