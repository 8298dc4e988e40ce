/*
 * Checks the promoter's order in tables: which bank the line comes from, whether a belt is lost,
 * where each reply leads, and how names are put into the text. The order that ChooseOrder returns
 * is what PlanReplies and OutcomeOfReply work from. A negotiated result takes another way and is
 * turned into match flags by FlagsFor.
 */
#include <gtest/gtest.h>

#include "show/ShowPromoterOrder.h"
#include "tests/show/ShowFixture.h"

namespace {

using namespace ShowPromoterOrder;
using B = OrderBank;
using Pos = Enums::Position;

TEST(ShowPromoterOrderTest, TheOrderLineAndWhetherALostTitleCanBeDisputedFollowTheTable) {
    // The rows pin which condition wins. A win ignores dates and ratings, as the plain win with
    // one date left and a rating of 1 shows, and so does a loss without a title. For a world
    // champion the last date outweighs the ratings, so a 5 does not help. A mid champion in the
    // upper card loses the title even with dates to spare.
    struct {
        const char* name;
        bool win;
        bool playerWorld, playerMid;
        Pos pos;
        int datesLeft;
        std::vector<float> ratings;
        bool opponentWorld, opponentMid;
        B bank;
        bool losingBelt, canNegotiate;
    } cases[] = {
        {"win against the mid champion", true, false, false, Pos::MID, 5, {}, false, true, B::PromoterWinChampion,
         false, true},
        {"plain win", true, true, false, Pos::MAIN, 1, {1}, false, false, B::PromoterWinNormal, false, true},
        {"mid champion in the upper card", false, false, true, Pos::UPPER, 5, {5}, false, false,
         B::PromoterLoseMidTierGrowth, true, false},
        {"mid champion in the mid card, last date", false, false, true, Pos::MID, 1, {}, false, false,
         B::PromoterLoseChampionLastDate, true, false},
        {"no title", false, false, false, Pos::MAIN, 1, {1}, true, false, B::PromoterLose, false, true},
        {"world champion, last date", false, true, false, Pos::MAIN, 1, {5}, false, false,
         B::PromoterLoseChampionLastDate, true, false},
        {"world champion rated 3.5", false, true, false, Pos::MAIN, 4, {5, 3.5f, 4}, false, false,
         B::PromoterLoseChampionBadPerformance, true, true},
        {"world champion rated well", false, true, false, Pos::MAIN, 4, {4, 4.5f, 5, 4}, false, false,
         B::PromoterLose, false, true},
    };
    for (const auto& c : cases) {
        auto p = showtest::Promotion({}, c.pos);
        p->playerIsChampion = c.playerWorld;
        p->playerIsMidTitleChampion = c.playerMid;
        p->_contractDatesLeft = c.datesLeft;
        for (float r : c.ratings) p->AddShowRating(r);
        auto opponent = showtest::Wrestler("Alba", c.opponentWorld, c.opponentMid);
        const Order o = ChooseOrder(c.win, *p, *opponent);
        EXPECT_EQ(o.bank, c.bank) << c.name;
        // A champion told to lose is not always losing the belt: the well-rated row gets the plain
        // losing bank and no belt loss.
        EXPECT_EQ(o.isLosingBelt, c.losingBelt) << c.name;
        EXPECT_EQ(o.canNegotiateLosingBelt, c.canNegotiate) << c.name;
    }
}

TEST(ShowPromoterOrderTest, RepliesAcceptEverythingUnlessALossCanStillBeDisputed) {
    // When the three replies share one bank, distinct is true so that the same line is not drawn
    // twice. Replies from three different banks do not need it.
    struct {
        const char* name;
        Order order;
        B banks[3];
        bool distinct;
        ReplyOutcome outcomes[3];
    } cases[] = {
        {"win", {true, B::PromoterWinNormal, false, true}, {B::PlayerWin, B::PlayerWin, B::PlayerWin}, true,
         {ReplyOutcome::Accept, ReplyOutcome::Accept, ReplyOutcome::Accept}},
        {"title loss that stands", {false, B::PromoterLoseMidTierGrowth, true, false},
         {B::PlayerLoseBeltPositive, B::PlayerLoseBeltPositive, B::PlayerLoseBeltPositive}, true,
         {ReplyOutcome::Accept, ReplyOutcome::Accept, ReplyOutcome::Accept}},
        {"title loss after bad ratings", {false, B::PromoterLoseChampionBadPerformance, true, true},
         {B::PlayerLoseBeltPositive, B::PlayerLoseBeltChange, B::PlayerLoseRefuse}, false,
         {ReplyOutcome::AcceptWithBonus, ReplyOutcome::Negotiate, ReplyOutcome::Negotiate}},
        {"plain loss", {false, B::PromoterLose, false, true},
         {B::PlayerLosePositive, B::PlayerLoseChange, B::PlayerLoseRefuse}, false,
         {ReplyOutcome::AcceptWithBonus, ReplyOutcome::Negotiate, ReplyOutcome::Negotiate}},
    };
    for (const auto& c : cases) {
        const ReplyPlan plan = PlanReplies(c.order);
        for (int i = 0; i < ReplyCount; ++i) {
            EXPECT_EQ(plan.banks[i], c.banks[i]) << c.name << " reply " << i;
            // The win row has its negotiate flag set and is still accepted on all replies, so the
            // flag counts only for a loss.
            EXPECT_EQ(OutcomeOfReply(c.order, i), c.outcomes[i]) << c.name << " reply " << i;
        }
        EXPECT_EQ(plan.distinct, c.distinct) << c.name;
    }
}

TEST(ShowPromoterOrderTest, ANegotiatedResultBecomesTheMatchFlags) {
    using R = Enums::MatchResult;
    // The flags read win, disqualification, count-out; the fourth stays false for these six
    // results. DQ_WIN therefore sets the first two.
    struct {
        R result;
        MatchFlags flags;
    } cases[] = {
        {R::LOSS, {false, false, false, false}},      {R::DQ_LOSS, {false, true, false, false}},
        {R::COUNT_OUT_LOSS, {false, false, true, false}}, {R::DQ_WIN, {true, true, false, false}},
        {R::COUNT_OUT_WIN, {true, false, true, false}},   {R::WIN, {true, false, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(FlagsFor(c.result), c.flags) << static_cast<int>(c.result);
}

TEST(ShowPromoterOrderTest, OrderLinesNameTheOpponentAndTheTitleAtStake) {
    auto p = showtest::Promotion({});
    p->midTitleName = "Brasa Dos Championship";
    auto plain = showtest::Wrestler("Alba");
    auto midder = showtest::Wrestler("Midder", false, true);
    // The dash has no space before it because cutting Championship from the mid title leaves a
    // trailing blank. The same blank gives the two spaces before "title" in the second expected
    // text.
    const std::string line = "[Wrestler] vs (Wrestler B) for the [TITLE] title, [mid card title]- [Promoter]";
    EXPECT_EQ(ReplaceOrderNames(line, *p, *plain, "Kai"),
              "<uppercase>Kai</uppercase> vs Alba for the World title, Brasa Dos - Dona Ilse");
    EXPECT_EQ(ReplaceOrderNames(line, *p, *midder, "Kai"),
              "<uppercase>Kai</uppercase> vs Midder for the Brasa Dos  title, Brasa Dos - Dona Ilse");
    // The mid title fills [TITLE] when either side holds it: the opponent in the check above, the
    // player here.
    p->playerIsMidTitleChampion = true;
    EXPECT_EQ(ReplaceOrderNames("[TITLE]|[Opponent]|(opponent)", *p, *plain, "Kai"), "Brasa Dos |Alba|Alba");
    // Without a mid title name the text falls back to the world title, although both sides are
    // still marked as mid champions.
    p->midTitleName.clear();
    EXPECT_EQ(ReplaceOrderNames("[TITLE]", *p, *midder, "Kai"), "World");
}

}  // namespace
