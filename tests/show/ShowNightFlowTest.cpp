/*
 * Walks one show night from the welcome panel to the match, the promo or the negotiation and
 * checks the panels, the player's money and inventory, and the info records along the way. The
 * fixture owns plain records and hands the flow pointers to them, so a test sees what the flow
 * wrote by reading the records directly. Lambdas supply the order, the bonus, the price and the
 * save, and the exit listeners note where the flow went in one string. Enter comes first, then a
 * segment, an opponent and, for a match, the promoter's order before the card.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "show/ShowNightFlow.h"
#include "tests/show/ShowFixture.h"

namespace {

using Panel = ShowNightFlow::Panel;
using Pos = Enums::Position;

// A show at "Brasa Pro" with the flow linked to plain records; the promoter's order is what
// the test says.
class ShowNightFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(false);
        promotion = showtest::Promotion({"Alba", "Bruno", "Cida", "Davi", "Edu", "Fia"}, Pos::MID);
        promotion->promoterHappiness = 50;
        player.playerName = "Kai";
        player.level = 10;
        player.money(500);
        show.promotion = promotion;
        ShowNightFlow::Links l;
        l.player = &player;
        l.showInfo = &show;
        l.matchInfo = &match;
        l.promoInfo = &promo;
        l.negotiationInfo = &negotiation;
        l.random = &random;
        // Reads the member when the flow asks, not when the link is made, so a test can still
        // change orderWin after SetUp.
        l.orderWin = [this](const auto&, const auto&) { return orderWin; };
        l.agreeBonus = [] { return 3; };
        l.managerCost = [](const PromotionData&) { return 120; };
        l.saveShowRecord = [this] { ++saves; };
        l.managerReduction = 1.5f;
        flow.SetLinks(l);
        // The exits only leave a word in left, so running SetUp twice on one fixture, which adds
        // these listeners again, changes no outcome.
        flow.goToMatch.AddListener([this] { left = "match"; });
        flow.goToPromo.AddListener([this] { left = "promo"; });
        flow.goToAngle.AddListener([this] { left = "angle"; });
        flow.goingToNegotiation.AddListener([this] { left = "negotiation"; });
    }
    void TearDown() override { engine::Log::SetPrinting(true); }

    // Brings the flow to the opponent panel. A failed ASSERT here ends only this helper, not the
    // test that called it, so a row of later failures may stem from this one.
    void ToOpponents(MatchType kind) {
        flow.Enter();
        ASSERT_EQ(flow.panel(), Panel::Welcome);
        ASSERT_TRUE(flow.SelectSegment(kind));
        flow.ConfirmSegment();
        ASSERT_EQ(flow.panel(), Panel::Opponent);
    }

    std::shared_ptr<PromotionData> promotion;
    PlayerData player;
    ShowInfo show;
    MatchInfo match;
    PromoInfo promo;
    NegotiationInfo negotiation;
    // A fixed seed makes the drawn offers repeat from run to run. A test that needs a certain
    // opponent shapes the roster instead of relying on the seed.
    engine::Random random{7};
    bool orderWin = true;
    int saves = 0;
    // The last exit taken. It keeps its value until cleared, so a test that leaves twice for the
    // same place has to clear it in between.
    std::string left;
    // Declared last because it holds pointers to the members above: members are destroyed in
    // reverse order, so the records outlive the flow.
    ShowNightFlow flow;
};

TEST_F(ShowNightFlowTest, AMatchWithAManagerAndAnOrderedWinReachesTheMatchWithItsInfoFilled) {
    player.inventoryMiddleCard.Manager(1);
    ToOpponents(MatchType::Match);
    EXPECT_FALSE(flow.welcomeLine().empty());
    EXPECT_EQ(player.curMatchType, MatchType::Match);
    ASSERT_EQ(flow.offers().size(), 3u);
    EXPECT_EQ(saves, 1);
    flow.TapOffer(0);
    // A copy taken before the manager is applied, so the later checks subtract from the difficulty
    // as it was drawn.
    const auto chosen = flow.offers()[0];
    EXPECT_EQ(flow.ToggleManager(0), ShowNightFlow::ManagerAnswer::Applied);
    EXPECT_EQ(flow.ManagersOwned(), 0);
    // The reduction stops at 1: a drawn 9 shows as 7.5, while a drawn 2 would give 0.5 and shows
    // as 1.
    EXPECT_FLOAT_EQ(flow.ShownDifficulty(0), std::max(1.0f, chosen.difficulty - 1.5f));
    ASSERT_TRUE(flow.ConfirmOpponent());

    ASSERT_EQ(flow.panel(), Panel::Order);
    EXPECT_EQ(flow.order().bank, ShowPromoterOrder::OrderBank::PromoterWinNormal);
    EXPECT_FALSE(flow.promoterLine().empty());
    // A bracket left in the text would mean that a name placeholder was not replaced.
    EXPECT_EQ(flow.promoterLine().find('['), std::string::npos) << flow.promoterLine();
    flow.OrderNext();
    ASSERT_EQ(flow.replies().size(), 3u);
    // The three replies to an ordered win come from one bank, so the set catches the same line
    // being drawn twice.
    EXPECT_EQ(std::set<std::string>(flow.replies().begin(), flow.replies().end()).size(), 3u);
    flow.PickReply(2);
    ASSERT_EQ(flow.panel(), Panel::Card);
    // Agreeing to a win earns nothing; the 3 from agreeBonus is for accepting a loss that could
    // have been disputed.
    EXPECT_EQ(promotion->promoterHappiness, 50);
    EXPECT_FALSE(flow.card().lines.empty());
    flow.Go();
    ASSERT_EQ(flow.panel(), Panel::Hype);
    flow.HypeNext();

    EXPECT_EQ(left, "match");
    EXPECT_EQ(match.promotion, promotion);
    EXPECT_EQ(match.opponent, chosen.wrestler);
    EXPECT_TRUE(match.isGoingToWin);
    EXPECT_FALSE(match.isDQMatch || match.isCountOutMatch || match.isDoubleDQCountOutMatch || match.withTicket);
    EXPECT_FLOAT_EQ(match.difficulty, std::max(1.0f, chosen.difficulty - 1.5f));
    EXPECT_EQ(match.reward, chosen.reward);
    EXPECT_EQ(flow.ManagersOwned(), 0) << "a confirmed manager stays spent";
}

TEST_F(ShowNightFlowTest, ADisputedLossGoesToTheNegotiationAndComesBackToTheCardWithTheAgreedResult) {
    orderWin = false;
    ToOpponents(MatchType::Match);
    flow.TapOffer(1);
    const auto chosen = flow.offers()[1];
    ASSERT_TRUE(flow.ConfirmOpponent());
    EXPECT_EQ(flow.order().bank, ShowPromoterOrder::OrderBank::PromoterLose);
    flow.OrderNext();
    flow.PickReply(2);
    EXPECT_EQ(left, "negotiation");
    EXPECT_EQ(negotiation.negotiationType, Enums::NegotiationType::MATCH);
    EXPECT_EQ(negotiation.negotiationCaller, KStateManager::states::SHOW_STATE);
    EXPECT_EQ(negotiation.promotionData, promotion);
    EXPECT_EQ(negotiation.opponent, chosen.wrestler);
    EXPECT_EQ(negotiation.lastPlayerResponse, flow.replies()[2]);
    EXPECT_EQ(negotiation.lastPromoterResponse, flow.promoterLine());
    EXPECT_TRUE(match.disagreedWithPromoter);
    EXPECT_EQ(promotion->promoterHappiness, 50);

    // Plays the negotiation's part: the agreed result is written into the shared record, and the
    // next Enter picks it up from there.
    negotiation.promoterSuggestion = Enums::MatchResult::COUNT_OUT_WIN;
    flow.Enter();
    ASSERT_EQ(flow.panel(), Panel::Card) << "the welcome is not shown again";
    EXPECT_TRUE(match.disagreedWithPromoter);
    EXPECT_TRUE(match.isGoingToWin);
    // COUNT_OUT_WIN becomes two flags, the win and the count-out, and replaces the loss that was
    // first ordered.
    EXPECT_TRUE(match.isCountOutMatch);
    EXPECT_FALSE(match.isDQMatch);
    flow.Go();
    flow.HypeNext();
    EXPECT_EQ(left, "match");
    EXPECT_EQ(match.opponent, chosen.wrestler);
    EXPECT_TRUE(match.isGoingToWin);

    // The next show starts afresh.
    flow.Enter();
    EXPECT_EQ(flow.panel(), Panel::Welcome);
    EXPECT_FALSE(match.disagreedWithPromoter);
}

TEST_F(ShowNightFlowTest, AcceptingALossPleasesThePromoterUnlessTheTitleLossWasNeverUpForDebate) {
    // Reply 0 to a plain loss is an agreement and adds agreeBonus, 50 + 3 = 53. A mid champion
    // with an upper-card contract gets an order that cannot be negotiated, so even reply 2, which
    // would dispute a plain loss, counts as acceptance and the happiness stays at 50.
    struct {
        const char* name;
        bool playerMid;
        int reply;
        int happiness;
    } cases[] = {{"plain loss, agreed", false, 0, 53}, {"mid champion moving up, any reply", true, 2, 50}};
    for (const auto& c : cases) {
        // Run again for each case to get a new promotion at happiness 50, since the first case
        // raises it to 53. The player, the flow and left carry over from one case to the next.
        SetUp();
        orderWin = false;
        promotion->contractPosition = Pos::UPPER;
        promotion->midTitleName = "Brasa Dos Championship";
        promotion->playerIsMidTitleChampion = c.playerMid;
        ToOpponents(MatchType::Match);
        flow.TapOffer(0);
        ASSERT_TRUE(flow.ConfirmOpponent());
        flow.OrderNext();
        flow.PickReply(c.reply);
        EXPECT_EQ(flow.panel(), Panel::Card) << c.name;
        EXPECT_EQ(promotion->promoterHappiness, c.happiness) << c.name;
        EXPECT_FALSE(match.isGoingToWin) << c.name;
        EXPECT_TRUE(left.empty()) << c.name;
    }
}

TEST_F(ShowNightFlowTest, TicketsSkipTheGameAndTheHypeAndCostTwoAgainstATitleHolder) {
    promotion->midTitleName = "Brasa Dos Championship";
    promotion->roster.resize(2);  // Alba and Bruno
    // With exactly three wrestlers all of them are offered, so the title holder is on the first
    // card whatever the seed draws.
    promotion->roster.push_back(showtest::Wrestler("Midder", false, true));
    player.tickets(3);
    ToOpponents(MatchType::Promo);
    ASSERT_EQ(flow.offers()[0].wrestler->Name(), "Midder");
    EXPECT_EQ(flow.offers()[0].difficulty, 9);
    flow.TapOffer(0);
    ASSERT_TRUE(flow.ConfirmOpponent());
    ASSERT_EQ(flow.panel(), Panel::Card) << "no order before a promo";
    EXPECT_EQ(flow.ticketsToSpend(), 2);
    ASSERT_TRUE(flow.UseTickets());
    EXPECT_EQ(player.tickets(), 1);
    EXPECT_TRUE(promo.withTicket);
    EXPECT_FALSE(match.withTicket);
    EXPECT_EQ(left, "promo");
    EXPECT_EQ(promo.opponent->Name(), "Midder");
    EXPECT_FLOAT_EQ(promo.difficulty, 9.0f);

    // The same show later today: the same offers; one ticket is not enough.
    left.clear();
    ToOpponents(MatchType::Promo);
    // Still one save: the offers kept on the player were used again, and only newly drawn ones are
    // saved.
    EXPECT_EQ(saves, 1);
    flow.TapOffer(0);
    ASSERT_TRUE(flow.ConfirmOpponent());
    // Refused before anything is spent, because the price is two and one is left. The card stays
    // usable, so Go can follow.
    EXPECT_FALSE(flow.UseTickets());
    EXPECT_EQ(player.tickets(), 1);
    flow.Go();
    EXPECT_EQ(left, "promo");

    // A match against the title holder: two tickets, straight to the match without the hype.
    left.clear();
    player.tickets(2);
    ToOpponents(MatchType::Match);
    ASSERT_EQ(flow.offers()[0].wrestler->Name(), "Midder");
    flow.TapOffer(0);
    ASSERT_TRUE(flow.ConfirmOpponent());
    flow.OrderNext();
    flow.PickReply(0);
    ASSERT_EQ(flow.panel(), Panel::Card);
    EXPECT_EQ(flow.ticketsToSpend(), 2);
    ASSERT_TRUE(flow.UseTickets());
    EXPECT_EQ(player.tickets(), 0);
    EXPECT_TRUE(match.withTicket);
    EXPECT_EQ(left, "match");
    EXPECT_EQ(match.opponent->Name(), "Midder");
}

TEST_F(ShowNightFlowTest, ManagersGoBackWhenTheCardLosesTheSelectionAndAreBoughtOnlyWithTheMoney) {
    player.inventoryMiddleCard.Manager(1);
    ToOpponents(MatchType::InRingAngle);
    EXPECT_EQ(flow.ToggleManager(0), ShowNightFlow::ManagerAnswer::Refused) << "nothing selected yet";
    flow.TapOffer(0);
    EXPECT_EQ(flow.ToggleManager(0), ShowNightFlow::ManagerAnswer::Applied);
    flow.TapOffer(1);
    EXPECT_EQ(flow.ManagersOwned(), 1) << "another card took the selection";
    EXPECT_EQ(flow.ToggleManager(1), ShowNightFlow::ManagerAnswer::Applied);
    flow.TapOffer(1);
    EXPECT_EQ(flow.selectedOffer(), -1);
    EXPECT_EQ(flow.ManagersOwned(), 1) << "the same card tapped again";

    flow.TapOffer(2);
    EXPECT_EQ(flow.ToggleManager(2), ShowNightFlow::ManagerAnswer::Applied);
    flow.TapOffer(0);
    flow.TapOffer(2);
    // Emptied by hand after the manager came back, so the next toggle finds none owned and opens
    // the dialog.
    player.inventoryMiddleCard.Manager(0);
    EXPECT_EQ(flow.ToggleManager(2), ShowNightFlow::ManagerAnswer::NeedToBuy);
    ASSERT_TRUE(flow.buyDialogOpen());
    EXPECT_TRUE(flow.Back()) << "Back closes the dialog before the panel";
    EXPECT_FALSE(flow.buyDialogOpen());
    EXPECT_EQ(flow.panel(), Panel::Opponent);
    EXPECT_EQ(flow.ToggleManager(2), ShowNightFlow::ManagerAnswer::NeedToBuy);
    EXPECT_EQ(flow.managerCost(), 120);
    player.money(100);  // spent elsewhere while the dialog was drawn
    // The price is compared with the money at the moment of buying, 120 against 100. A refusal
    // does not end the purchase, which is why the second BuyManager below works without another
    // toggle.
    EXPECT_FALSE(flow.BuyManager());
    EXPECT_EQ(player.money(), 100);
    EXPECT_FALSE(flow.offers()[2].managerApplied);
    player.money(500);
    ASSERT_TRUE(flow.BuyManager());
    // 500 - 120 = 380. The bought manager is applied to the card at once, so the owned count stays
    // at 0.
    EXPECT_EQ(player.money(), 380);
    EXPECT_TRUE(flow.offers()[2].managerApplied);
    EXPECT_EQ(flow.ManagersOwned(), 0);

    // Back from the opponents gives the applied manager back.
    EXPECT_EQ(flow.ToggleManager(2), ShowNightFlow::ManagerAnswer::Removed);
    EXPECT_EQ(flow.ToggleManager(2), ShowNightFlow::ManagerAnswer::Applied);
    // Removing put the bought manager into the inventory, so applying it again draws on that and
    // asks for no money.
    EXPECT_FALSE(flow.buyDialogOpen());
    EXPECT_EQ(flow.ManagersOwned(), 0);
    EXPECT_TRUE(flow.Back());
    EXPECT_EQ(flow.panel(), Panel::Welcome);
    EXPECT_EQ(flow.ManagersOwned(), 1);
    EXPECT_FALSE(flow.Back()) << "the show is paid for: the welcome stays";
}

TEST_F(ShowNightFlowTest, OnlyTheOfferedKindsCanBePickedAndAFeudFinalSelectsTheRivalAtOnce) {
    // Five angle shows in a row close both angle segments, and a refused selection leaves nothing
    // to confirm.
    player.showTypeConsecutiveCount = 5;
    player.isConsecutiveShowType = Enums::PromotionType::ANGLE;
    flow.Enter();
    EXPECT_FALSE(flow.SelectSegment(MatchType::InRingAngle));
    EXPECT_FALSE(flow.SelectSegment(MatchType::BackstageAngle));
    EXPECT_FALSE(flow.CanConfirmSegment());
    EXPECT_TRUE(flow.SelectSegment(MatchType::Promo));
    EXPECT_TRUE(flow.SelectSegment(MatchType::Match));
    EXPECT_EQ(player.curMatchType, MatchType::Match);

    player.AddFeud(showtest::Feud("Edu", 95, 10));
    // The feud was added after the first Enter; entering again works out the segment offer anew
    // and finds it.
    flow.Enter();
    EXPECT_TRUE(flow.segmentOffer().finalFeudMatch);
    EXPECT_NE(flow.welcomeLine().find("Edu"), std::string::npos) << flow.welcomeLine();
    ASSERT_TRUE(flow.SelectSegment(MatchType::Match));
    flow.ConfirmSegment();
    ASSERT_EQ(flow.offers().size(), 1u);
    EXPECT_EQ(flow.offers()[0].wrestler->Name(), "Edu");
    // Nobody was tapped: the only card is selected on arrival, so ConfirmOpponent succeeds
    // straight away.
    EXPECT_EQ(flow.selectedOffer(), 0);
    EXPECT_TRUE(flow.ConfirmOpponent());
}

}  // namespace
