/*
 * Pins the rules that turn a finished segment into rewards, belts and retries, and two helpers
 * that present them. MatchGrant and PromoGrant compute a Grant without touching the player;
 * SegmentStatsGrant then applies it once per segment. ApplyTitles moves belts by changing the
 * flags of the promotion and the opponent, and RefereeRetry takes its rising price out of an
 * inventory inside PlayerData. Several tests carry state from one step to the next, so their steps
 * can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "show/SegmentParts.h"
#include "show/SegmentRules.h"

namespace {

using namespace SegmentRules;

TEST(SegmentRulesTest, MatchApprovalsAndFansByRatingAndFinish) {
    // The last three fields are the expected approval changes. By the rows below, a rating of 3 is
    // enough for the fans after a clean win, while promoters and wrestlers stay at 0 there and
    // gain at 4.
    struct Case {
        float rating;
        bool won, dq, countOut, disagreed;
        int promoters, wrestlers, fans;
    };
    const Case cases[] = {
        {2.5f, true, false, false, false, 0, 0, -2},  // a clean win below 3 still costs fans
        {4.0f, true, false, false, false, 2, 2, 2},
        {2.0f, true, false, false, false, -2, -2, -2},
        {5.0f, true, false, false, true, -2, 2, 2},   // disagreeing costs the promoter only
        {5.0f, true, true, false, false, 2, 2, 0},    // a disqualification leaves the fans be
        {5.0f, true, false, true, false, 2, 2, 0},
        {5.0f, false, false, false, false, 2, 2, -2}, // a clean loss
        {3.0f, true, false, false, false, 0, 0, 2},
    };
    for (const auto& c : cases) {
        MatchFacts f;
        f.rating = c.rating;
        f.won = c.won;
        f.dq = c.dq;
        f.countOut = c.countOut;
        f.disagreedWithPromoter = c.disagreed;
        const Grant g = MatchGrant(f);
        EXPECT_EQ(g.promoters.delta, c.promoters) << c.rating;
        EXPECT_EQ(g.wrestlers.delta, c.wrestlers) << c.rating;
        EXPECT_EQ(g.fans.delta, c.fans) << c.rating << " dq " << c.dq << " co " << c.countOut;
    }
}

TEST(SegmentRulesTest, OverDividesFirstForMatchesAndMultipliesFirstForPromos) {
    MatchFacts f;
    f.reward = 45;
    f.rating = 4.5f;
    // 4.5 / 5 x 45 is 40.5, floored to 40.
    EXPECT_EQ(MatchGrant(f).overGain, 40);
    f.rating = 0.0f;
    f.feudFinishBonus = 12;
    // The reward is still 45, but a rating of 0 makes its share 0, which leaves just the bonus of
    // 12.
    EXPECT_EQ(MatchGrant(f).overGain, 12) << "only a feud bonus raises over after a botched match";
    // in single precision the order shows: 4.2 / 5 x 25 floors to 21, 25 x 4.2 / 5 to 20, and
    // the other way round for 4.6
    f = {};
    // The reset above also drops the feud bonus of 12, which would otherwise be added to the gains
    // expected here.
    f.reward = 25;
    f.rating = 4.2f;
    EXPECT_EQ(MatchGrant(f).overGain, 21);
    EXPECT_EQ(PromoGrant(4.2f, 25, 50).overGain, 20);
    f.rating = 4.6f;
    EXPECT_EQ(MatchGrant(f).overGain, 22);
    EXPECT_EQ(PromoGrant(4.6f, 25, 50).overGain, 23);
    // 7 x 3.5 / 5 is 4.9, floored to 4.
    EXPECT_EQ(PromoGrant(3.5f, 7, 50).overGain, 4);
}

TEST(SegmentRulesTest, PromoFansAtTheirBounds) {
    // The arguments are the rating, the reward and the fans' approval before the grant. That
    // approval matters for a gain: a rating of 4 adds nothing at exactly 100.
    EXPECT_EQ(PromoGrant(1.5f, 0, 0).fans.delta, -2);
    EXPECT_EQ(PromoGrant(2.0f, 0, 50).fans.delta, 0);
    EXPECT_EQ(PromoGrant(4.0f, 0, 100).fans.delta, 0);
    EXPECT_EQ(PromoGrant(4.0f, 0, 99).fans.delta, 2) << "99 becomes 101";
    EXPECT_EQ(PromoGrant(4.0f, 0, 101).fans.delta, 2);
    const Grant none = PromoGrant(3.0f, 0, 10);
    EXPECT_EQ(none.promoters.Sign(), "");
    EXPECT_EQ(none.fans.Variation(), "0");
    // Sign and Variation split a change into two texts, so -2 reads "-" and "2", and no change has
    // an empty sign.
    EXPECT_EQ(PromoGrant(1.0f, 0, 10).fans.Sign(), "-");
    EXPECT_EQ(PromoGrant(1.0f, 0, 10).fans.Variation(), "2");
}

// The stats step grants once per segment, even when its screen is activated twice.
TEST(SegmentRulesTest, TheStatsGrantIsAppliedOncePerSegment) {
    PlayerData player;
    player.FansApproval(99);
    SegmentStatsGrant stats;
    // BeginSegment arms the next grant. Without the second call further down, the later GrantOnce
    // would be refused as a repeat.
    stats.BeginSegment();
    const Grant g = PromoGrant(5.0f, 0, player.FansApproval());
    EXPECT_TRUE(stats.GrantOnce(&player, g));
    EXPECT_FALSE(stats.GrantOnce(&player, g));
    // 99 plus one grant of 2; a second application would show 103 already here.
    EXPECT_EQ(player.FansApproval(), 101);
    stats.BeginSegment();
    EXPECT_TRUE(stats.GrantOnce(&player, PromoGrant(5.0f, 0, player.FansApproval())));
    EXPECT_EQ(player.FansApproval(), 103);
}

TEST(SegmentRulesTest, BeltsChangeOnlyOnACleanFinish) {
    auto promotion = std::make_shared<PromotionData>();
    PromotionData::PromotionWrestlerData opponent;
    PlayerData player;

    opponent.isChampion = true;
    // The first flag says whether the player won and the second whether it was by
    // disqualification. The belts set by each call are the starting point of the next one.
    EXPECT_EQ(ApplyTitles(promotion, opponent, &player, true, true, false), TitleChange::None);
    EXPECT_TRUE(opponent.isChampion) << "a disqualification keeps the belt with its holder";
    EXPECT_EQ(ApplyTitles(promotion, opponent, &player, true, false, false), TitleChange::WonWorld);
    EXPECT_TRUE(promotion->playerIsChampion);
    EXPECT_FALSE(opponent.isChampion);

    // a clean loss hands both belts the player holds to the opponent
    promotion->playerIsMidTitleChampion = true;
    // A fresh opponent without belts, so both flags checked below can have come from the player
    // alone.
    PromotionData::PromotionWrestlerData challenger;
    EXPECT_EQ(ApplyTitles(promotion, challenger, &player, false, false, false), TitleChange::Lost);
    EXPECT_FALSE(promotion->playerIsChampion);
    EXPECT_FALSE(promotion->playerIsMidTitleChampion);
    EXPECT_TRUE(challenger.isChampion);
    EXPECT_TRUE(challenger.isMidTitleChampion);

    // a win over the mid-title holder takes that belt only
    PromotionData::PromotionWrestlerData midHolder;
    midHolder.isMidTitleChampion = true;
    EXPECT_EQ(ApplyTitles(promotion, midHolder, &player, true, false, false), TitleChange::WonMid);
    EXPECT_TRUE(promotion->playerIsMidTitleChampion);
    // The world belt went to the challenger above, so this shows that the mid-title win did not
    // bring it back.
    EXPECT_FALSE(promotion->playerIsChampion);
    // a clean win over someone without a belt changes nothing
    PromotionData::PromotionWrestlerData plain;
    // The player holds the mid title at this point; keeping a belt is reported as None too.
    EXPECT_EQ(ApplyTitles(promotion, plain, &player, true, false, false), TitleChange::None);
}

TEST(SegmentRulesTest, RefereeRetriesCostOneMoreEachTimeFromThePositionsInventory) {
    PlayerData player;
    EXPECT_EQ(RefereeRetry::InventoryFor(player, Enums::Position::MID, false), &player.inventoryMiddleCard);
    // The champion flag overrides the position, so a mid-card champion pays from the champion
    // inventory.
    EXPECT_EQ(RefereeRetry::InventoryFor(player, Enums::Position::MID, true), &player.inventoryChampion);
    EXPECT_EQ(RefereeRetry::InventoryFor(player, Enums::Position::OPENER, false), &player.inventoryOpener);
    player.inventoryMainEvent.Referee(3);
    // The pointer leads into player itself, so the three referees stocked above are what Pay takes
    // from.
    PlayerData::Inventory* inventory = RefereeRetry::InventoryFor(player, Enums::Position::MAIN, false);
    RefereeRetry referee;
    // The price is 1, then 2, then 3: a stock of 3 falls to 2 and then to 0, and the third retry
    // can't be paid.
    EXPECT_TRUE(referee.Pay(inventory));
    EXPECT_EQ(inventory->Referee(), 2);
    EXPECT_TRUE(referee.Pay(inventory));
    EXPECT_EQ(inventory->Referee(), 0);
    EXPECT_FALSE(referee.CanPay(inventory)) << "the third costs three";
    EXPECT_FALSE(referee.Pay(inventory));
    EXPECT_EQ(inventory->Referee(), 0) << "never below nothing";
    referee.ResetCost();
    EXPECT_EQ(referee.Cost(), 1);
    // The price is back at 1 here, so it is the null inventory that makes this fail.
    EXPECT_FALSE(referee.Pay(nullptr));
    // A perfect rating needs to be close to 5 and not equal to it, which leaves room for float
    // rounding.
    EXPECT_TRUE(IsPerfect(4.995f));
    EXPECT_FALSE(IsPerfect(4.5f));
}

TEST(SegmentRulesTest, PerksShowTheirItemsInOrderSkippingEmptyOnes) {
    LevelProgressionDataManager::LevelUpPerks a, b;
    a.money = 50;
    a.referee = 1;
    a.inventoryPosition = Enums::InventoryPosition::MID_CARD;
    // Both a zero and a negative amount count as empty, so of the second set only the contract is
    // left.
    b.miles = 0;
    b.contract = 2;
    b.manager = -1;
    b.inventoryPosition = Enums::InventoryPosition::CHAMPION;
    const auto items = segment::PerkItems({a, b});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].key, "cash");
    // Cash carries no position although its perk set names the mid card; the referee from the same
    // set does.
    EXPECT_EQ(items[0].position, "");
    EXPECT_EQ(items[1].key, "referee");
    EXPECT_EQ(items[1].position, "mid_card");
    EXPECT_EQ(items[2].key, "contract");
    EXPECT_EQ(items[2].position, "champion");
    EXPECT_TRUE(segment::PerkItems({}).empty());
}

TEST(SegmentRulesTest, StatsTotalsCountTowardZeroAndEndOnTheTotal) {
    EXPECT_EQ(segment::StatsPanel::CountedValue(7, 0.5f, 1.0f), 3);
    // Half of -7 is -3.5, which is cut toward zero to -3; flooring would give -4.
    EXPECT_EQ(segment::StatsPanel::CountedValue(-7, 0.5f, 1.0f), -3) << "a negative total counts down from 0";
    EXPECT_EQ(segment::StatsPanel::CountedValue(7, 2.0f, 1.0f), 7);
    // The elapsed time is clamped at both ends: 2 seconds of 1 stay at the full total, and -1
    // counts as 0.
    EXPECT_EQ(segment::StatsPanel::CountedValue(7, -1.0f, 1.0f), 0) << "a row not started shows 0";
}

}  // namespace
