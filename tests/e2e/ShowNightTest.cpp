/*
 * Drives one booked show through the headless game by clicking its panels, from the welcome to the
 * state that follows the card. SetUp puts a promotion with a running contract in place, a test
 * that depends on the ordered result calls OrderWill, and GoToShow then hands the promotion over
 * on the blackboard and switches state. From there Tap moves the panels on, while the checks read
 * the screen texts, the manager's flow and the blackboards. The managers and blackboards are
 * reached through static instances, so the game has to be started before a test touches them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "screens/ScreenBuildContext.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/AngleManager.h"
#include "show/ShowManager.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/Input.h"
#include "world/NegotiationManager.h"

using S = KStateManager::states;

namespace {

constexpr const char* Show = "Screens/Show/Panel/";
// The dialog lies beside the panel and not under it, so its full path goes straight to the game
// instead of through Shown.
constexpr const char* BuyDialog = "Screens/Show/BuyManager/Dialog";

// A booked show at the first promotion of the shipped documents: the player has driven there,
// the home screen has put the promotion on the show's blackboard.
class ShowNightTest : public ::testing::Test {
protected:
    // A fatal failure in here makes googletest skip the test body, so the tests can use player and
    // promotion without checking them again.
    void SetUp() override {
        game.Start(S::HOME_STATE, false);
        auto* players = PlayerDataManager::instance;
        ASSERT_NE(players, nullptr);
        if (!players->playerData) players->playerData = std::make_shared<PlayerData>();
        // A borrowed pointer: the manager's shared record owns the object, and replacing that
        // record during a test would leave this one dangling.
        player = players->playerData.get();
        player->playerName = "Kai Brennan";
        player->level = 3;
        // Tickets start at zero so that a test which spends them has to grant its own number.
        player->tickets(0);
        promotion = PromotionDataManager::instance
                        ? PromotionDataManager::instance->GetPromotionWithName("Brickworks Grappling Federation")
                        : nullptr;
        if (!promotion) promotion = BuiltPromotion();
        // These values are set whichever way the promotion was obtained, so a test meets the same
        // contract with loaded and with built data.
        promotion->hasContract = true;
        promotion->contractPosition = Enums::Position::OPENER;
        promotion->_contractDatesLeft = 4;
        promotion->promoterHappiness = 50;
    }

    // The shipped promotion as the documents describe it, for a start that skipped their load.
    std::shared_ptr<PromotionData> BuiltPromotion() {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = "Brickworks Grappling Federation";
        p->promotionStreamingPartner = "Kilnstream";
        p->promoterName = "Clive Harrower";
        p->eventName = "Friday Furnace";
        p->eventLocation = "Tannery Lane Hall, Sheffield";
        p->midTitleName = "Brickworks Heritage Title";
        p->promotionUnlockLevel = 1;
        p->promotionUnlockLowerCard = 2;
        p->promotionUnlockMidCard = 4;
        p->promotionUnlockUpperCard = 6;
        p->promotionUnlockMainEvent = 8;
        const char* names[] = {"Brannoc Vell",   "Hamish Coldbrook", "Saoirse Dunleavy", "Rhys Penrose",     "Callum Treharne",
                               "Fergal Ashby",   "Dolly Brannagh",   "Niamh Carrow",     "Nigel Braithwaite"};
        for (const char* n : names) {
            auto e = std::make_shared<PromotionData::PromotionWrestlerData>();
            // The manager's wrestler is used where it can supply one. Otherwise a record with
            // nothing but a name set takes its place, so no roster entry is left with a null
            // wrestler.
            if (WrestlerDataManager::instance) e->wrestlerData = WrestlerDataManager::instance->GetWrestlerByName(n);
            if (!e->wrestlerData) {
                e->wrestlerData = std::make_shared<WrestlerData>();
                e->wrestlerData->wrestlerName = n;
            }
            p->roster.push_back(e);
        }
        // The two titles go to the first two names of the list, so reordering the names moves the
        // titles too.
        p->roster[0]->isChampion = true;
        p->roster[1]->isMidTitleChampion = true;
        return p;
    }

    // The promoter orders a win (a first match) or, after four poor shows, a loss.
    void OrderWill(bool win) {
        // Both flags are written for either order, so the result does not depend on what the
        // loaded promotion held before.
        promotion->isFirstMatch = win;
        promotion->isInitialMatchStreak = false;
        // Old ratings go first, which makes the four ratings of 1.5 the whole history when a loss
        // is wanted. For a win the history stays empty.
        promotion->_showRatings.clear();
        if (!win)
            for (int i = 0; i < 4; ++i) promotion->AddShowRating(1.5f);
    }

    // The promotion has to be on the blackboard before the switch, because the show takes it from
    // there. An ASSERT inside a helper like this ends the helper alone; the calling test runs on
    // with the failure recorded.
    void GoToShow() {
        ScreenBlackboards::instance->showInfo.promotion = promotion;
        KStateManager::instance->SwitchState(S::SHOW_STATE);
        game->Frame();
        ASSERT_EQ(game->CurrentState(), "SHOW_STATE");
    }
    // Takes a path below the show panel: "Welcome/NextButton" clicks
    // "Screens/Show/Panel/Welcome/NextButton". The frame after the click lets the change reach the
    // screen before the next check.
    void Tap(const std::string& path) {
        auto r = game->Click(std::string(Show) + path);
        ASSERT_TRUE(r) << path << ": " << r.message;
        game->Frame();
    }
    bool Shown(const std::string& path) { return game->IsShown(std::string(Show) + path); }
    // Looked up again on each call, so no pointer is held across a state switch.
    ShowManager* Manager() { return ScreenBuildContext::FindInScene<ShowManager>(); }
    // A reference to the shared blackboard, not a snapshot: a later read through it sees what the
    // screens have written since.
    MatchInfo& Match() { return ScreenBlackboards::instance->matchInfo; }

    // Welcome, a match, the first card.
    void PickMatchAndFirstOpponent() {
        // Needs GoToShow first, and leaves the first opponent selected with the Next button of
        // that card showing. The caller decides when to tap it.
        ASSERT_TRUE(Shown("Welcome"));
        EXPECT_FALSE(Shown("Welcome/NextButton")) << "Next waits for a kind of segment";
        EXPECT_FALSE(game->TextOf(std::string(Show) + "Welcome/Promoter/Talk/Bubble/Message").empty());
        Tap("Welcome/Options/MatchOption");
        Tap("Welcome/NextButton");
        ASSERT_TRUE(Shown("Opponents"));
        ASSERT_TRUE(Shown("Opponents/Opponent0"));
        // Checked before and after the tap, which proves that picking the card is what brings its
        // Next button up.
        EXPECT_FALSE(Shown("Opponents/Opponent0/Manager/NextButton"));
        Tap("Opponents/Opponent0");
        ASSERT_TRUE(Shown("Opponents/Opponent0/Manager/NextButton"));
    }

    ShellScreensGame game;
    PlayerData* player = nullptr;
    std::shared_ptr<PromotionData> promotion;
};

// The road without a dispute: the ordered win is accepted, so the card follows the order directly
// and the match gets a win with no special ending.
TEST_F(ShowNightTest, APlayerPicksAMatchAndAnOpponentAcceptsTheOrderAndReachesTheMatch) {
    OrderWill(true);
    GoToShow();
    PickMatchAndFirstOpponent();
    // The back key steps back a panel, and the same offers wait on the way in again.
    const auto offered = Manager()->flow.offers();
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_TRUE(Shown("Welcome"));
    Tap("Welcome/NextButton");
    ASSERT_EQ(Manager()->flow.offers().size(), offered.size());
    // This compares the wrestler pointers, so an equal name on another object would not pass.
    EXPECT_EQ(Manager()->flow.offers()[0].wrestler, offered[0].wrestler);
    Tap("Opponents/Opponent0");
    Tap("Opponents/Opponent0/Manager/NextButton");

    ASSERT_TRUE(Shown("Order"));
    EXPECT_TRUE(Shown("Order/NextButton"));
    // The replies stay hidden until Next is tapped, so the order panel takes two steps before an
    // answer can be given.
    EXPECT_FALSE(Shown("Order/Reply0"));
    Tap("Order/NextButton");
    ASSERT_TRUE(Shown("Order/Reply2"));
    // With a win ordered this reply leads to the card. The same button opens the negotiation when
    // a loss is ordered, as a later test shows.
    Tap("Order/Reply1");
    ASSERT_TRUE(Shown("Card"));
    EXPECT_GT(Manager()->flow.card().lines.size(), 5u);
    Tap("Card/Buttons/GoButton");
    ASSERT_TRUE(Shown("Hype"));
    EXPECT_EQ(game->TextOf(std::string(Show) + "Hype/NameBar/OpponentName"), offered[0].wrestler->Name());
    Tap("Hype/NextButton");

    EXPECT_EQ(game->CurrentState(), "MATCH_STATE");
    const MatchInfo& m = Match();
    EXPECT_EQ(m.promotion, promotion);
    EXPECT_EQ(m.opponent, offered[0].wrestler);
    EXPECT_TRUE(m.isGoingToWin);
    EXPECT_FALSE(m.isDQMatch || m.isCountOutMatch || m.isDoubleDQCountOutMatch || m.disagreedWithPromoter ||
                 m.withTicket);
    // The offer's difficulty is converted to float for the match, hence the cast and the float
    // comparison.
    EXPECT_FLOAT_EQ(m.difficulty, static_cast<float>(offered[0].difficulty));
    EXPECT_EQ(m.reward, offered[0].reward);
    EXPECT_EQ(player->curMatchType, MatchType::Match);
    ASSERT_EQ(player->matchOpponentList.size(), 1u) << "today's offers are kept";
    EXPECT_EQ(player->matchOpponentList[0].promotion, promotion->promotionName);
}

TEST_F(ShowNightTest, ADisputedLossGoesToTheNegotiationAndTheAgreedResultComesBackToTheCard) {
    OrderWill(false);
    GoToShow();
    PickMatchAndFirstOpponent();
    const auto chosen = Manager()->flow.offers()[0].wrestler;
    Tap("Opponents/Opponent0/Manager/NextButton");
    ASSERT_TRUE(Shown("Order"));
    Tap("Order/NextButton");
    // Read before the tap, since the tap leaves the show. The negotiation must receive the very
    // words the player saw on the button.
    const std::string reply = game->TextOf(std::string(Show) + "Order/Reply2/Text");
    Tap("Order/Reply2");

    ASSERT_EQ(game->CurrentState(), "NEGOTIATION_STATE");
    const NegotiationInfo& n = ScreenBlackboards::instance->negotiationInfo;
    EXPECT_EQ(n.negotiationType, Enums::NegotiationType::MATCH);
    EXPECT_EQ(n.negotiationCaller, S::SHOW_STATE);
    EXPECT_EQ(n.promotionData, promotion);
    EXPECT_EQ(n.opponent, chosen);
    EXPECT_EQ(n.lastPlayerResponse, reply);
    EXPECT_FALSE(n.lastPromoterResponse.empty());
    EXPECT_TRUE(Match().disagreedWithPromoter);

    // The promoter gives in to a win by disqualification and the talk ends.
    ScreenBlackboards::instance->negotiationInfo.promoterSuggestion = Enums::MatchResult::DQ_WIN;
    // Called directly to skip playing the talk. The suggestion has to be on the blackboard by now,
    // because the result that reaches the card comes from it.
    ScreenBuildContext::FindInScene<NegotiationManager>()->FinishedNegotiation();
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "SHOW_STATE");
    EXPECT_TRUE(Shown("Card")) << "back on the card, not the welcome";
    EXPECT_FALSE(Shown("Welcome"));
    Tap("Card/Buttons/GoButton");
    Tap("Hype/NextButton");
    ASSERT_EQ(game->CurrentState(), "MATCH_STATE");
    EXPECT_EQ(Match().opponent, chosen);
    // DQ_WIN becomes two flags, a win and a disqualification, while the count-out flag stays off.
    // The disagreement stays recorded even though the player got a win.
    EXPECT_TRUE(Match().isGoingToWin);
    EXPECT_TRUE(Match().isDQMatch);
    EXPECT_FALSE(Match().isCountOutMatch);
    EXPECT_TRUE(Match().disagreedWithPromoter);
}

// Here the talk is left through its own buttons, so the show must receive the result that the
// negotiation itself settles on.
TEST_F(ShowNightTest, LeavingTheNegotiationTalkAcceptsTheLossAndTheShowGoesOn) {
    OrderWill(false);
    GoToShow();
    PickMatchAndFirstOpponent();
    Tap("Opponents/Opponent0/Manager/NextButton");
    Tap("Order/NextButton");
    Tap("Order/Reply1");
    ASSERT_EQ(game->CurrentState(), "NEGOTIATION_STATE");
    const std::string talk = "Screens/Negotiation/Panel/Match/";
    // Tap cannot serve here because these paths lie outside the show panel. The talk brings its
    // buttons up in its own time, so each step waits with a limit before it clicks.
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(talk + "Buttons/ExitTalkButton"); }, 5.0f));
    ASSERT_TRUE(game->Click(talk + "Buttons/ExitTalkButton"));
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(talk + "ContinueButton"); }, 10.0f));
    ASSERT_TRUE(game->Click(talk + "ContinueButton"));
    ASSERT_TRUE(game->RunUntil([&] { return game->CurrentState() == "SHOW_STATE"; }, 5.0f));
    EXPECT_TRUE(Shown("Card"));
    Tap("Card/Buttons/GoButton");
    Tap("Hype/NextButton");
    ASSERT_EQ(game->CurrentState(), "MATCH_STATE");
    EXPECT_EQ(ScreenBlackboards::instance->negotiationInfo.promoterSuggestion, Enums::MatchResult::LOSS);
    EXPECT_FALSE(Match().isGoingToWin);
    EXPECT_FALSE(Match().isDQMatch || Match().isCountOutMatch);
    EXPECT_TRUE(Match().disagreedWithPromoter);
}

TEST_F(ShowNightTest, APromoAndAnAngleReachTheirScreensAndTicketsSkipTheirGames) {
    struct {
        const char* option;
        const char* state;
        bool ticket;
    } cases[] = {{"PromoOption", "PROMO_STATE", false},
                 {"BackstageOption", "ANGLE_STATE", true},
                 {"InRingOption", "ANGLE_STATE", false}};
    // One ticket serves the whole loop. The backstage case spends it, so the in-ring case and the
    // last check run with none.
    player->tickets(1);
    for (const auto& c : cases) {
        GoToShow();
        Tap(std::string("Welcome/Options/") + c.option);
        Tap("Welcome/NextButton");
        Tap("Opponents/Opponent2");
        // Offers and opponent cards share their index, so entry 2 belongs to Opponent2. The copy
        // is taken before the segment screen replaces the show.
        const auto chosen = Manager()->flow.offers()[2];
        EXPECT_EQ(chosen.difficulty, 3) << c.option;
        Tap("Opponents/Opponent2/Manager/NextButton");
        ASSERT_TRUE(Shown("Card")) << c.option << ": no order before a promo or an angle";
        if (c.ticket) {
            Tap("Card/Buttons/TicketButton");
            EXPECT_EQ(player->tickets(), 0);
        } else {
            Tap("Card/Buttons/GoButton");
        }
        ASSERT_EQ(game->CurrentState(), c.state) << c.option << ": no hype before a promo or an angle";
        const PromoInfo& p = ScreenBlackboards::instance->promoInfo;
        EXPECT_EQ(p.promotion, promotion);
        EXPECT_EQ(p.opponent, chosen.wrestler);
        EXPECT_FLOAT_EQ(p.difficulty, 3.0f);
        // The segment screen takes the ticket off the blackboard as it opens: with one, the game
        // is skipped and the rating is the best at once.
        EXPECT_FALSE(p.withTicket) << c.option;
        auto* angle = game->scene().root()->GetComponentInChildren<AngleManager>(true);
        // The string_view makes this a comparison of text; two const char pointers would be
        // compared by address.
        if (std::string_view(c.state) == "ANGLE_STATE" && angle) {
            // Checks both directions: the ticket case must end at 5, and the case without one must
            // not already show 5.
            EXPECT_EQ(angle->LastRating() == 5.0f, c.ticket) << c.option;
        }
        KStateManager::instance->SwitchState(S::HOME_STATE);
        game->Frame();
    }
    // With no ticket left the skip does not react.
    GoToShow();
    Tap("Welcome/Options/PromoOption");
    Tap("Welcome/NextButton");
    Tap("Opponents/Opponent0");
    Tap("Opponents/Opponent0/Manager/NextButton");
    // Clicked without Tap, which would turn the expected refusal into a failure.
    EXPECT_FALSE(game->Click(std::string(Show) + "Card/Buttons/TicketButton"));
    // A language change reaches the card's texts at once.
    LanguageDataManager::instance->SetLanguage(Enums::Lang::Deutsch);
    // The language has to be set before this call, or the listeners would refresh their texts in
    // the old one.
    LanguageCtrl::RaiseLangSelect();
    game->Frame();
    EXPECT_EQ(game->TextOf(std::string(Show) + "Card/Title"), "Die Card des Abends");
    EXPECT_EQ(game->TextOf(std::string(Show) + "Card/Buttons/GoButton/Text"), "Zur Promo");
    EXPECT_EQ(game->TextOf(std::string(Show) + "Card/Header/Event/Place"), "Live aus " + promotion->eventLocation);
}

TEST_F(ShowNightTest, ScreenshotsOfThePanelsInEveryLanguage) {
    OrderWill(true);
    // With no manager owned, Apply has to open the buy dialog. Of the fallback prices below, 40
    // covers the 30 but not the 50.
    player->inventoryOpener.Manager(0);
    player->money(40);
    player->tickets(2);
    // The shop's prices, for a start that skipped the designer data.
    if (auto* shop = ShopBoostsDataManager::instance; shop && shop->_managerUnitPricePosition.empty())
        shop->_managerUnitPricePosition = {30, 50, 80, 120, 180, 250};
    for (Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian, Enums::Lang::Francais,
                             Enums::Lang::Portugues, Enums::Lang::Espanol, Enums::Lang::Italino}) {
        const std::string name = EnumToString(lang);
        player->playerLanguage = lang;
        LanguageDataManager::instance->SetLanguage(lang);
        LanguageCtrl::RaiseLangSelect();
        // Offers are kept for the day, so without this each language would show the offers made
        // for the one before.
        player->matchOpponentList.clear();
        GoToShow();
        Tap("Welcome/Options/MatchOption");
        EXPECT_TRUE(game->Screenshot("/tmp/show-welcome-" + name + ".png"));
        Tap("Welcome/NextButton");
        Tap("Opponents/Opponent1");
        EXPECT_TRUE(game->Screenshot("/tmp/show-opponents-" + name + ".png"));
        Tap("Opponents/Opponent1/Manager/ApplyButton");
        EXPECT_TRUE(game->IsShown(BuyDialog)) << "no manager owned: the buy dialog";
        EXPECT_TRUE(game->Screenshot("/tmp/show-buy-" + name + ".png"));
        // With the dialog open, Escape closes the dialog and leaves the opponents panel up.
        // Without one, the same key steps back to the welcome.
        game->Key(ui::Key::Escape);
        game->Frame();
        EXPECT_FALSE(game->IsShown(BuyDialog));
        EXPECT_TRUE(Shown("Opponents"));
        Tap("Opponents/Opponent1/Manager/NextButton");
        Tap("Order/NextButton");
        EXPECT_TRUE(game->Screenshot("/tmp/show-order-" + name + ".png"));
        Tap("Order/Reply0");
        game->Tick(2.5f);  // the card scrolls to the player's line
        EXPECT_TRUE(game->Screenshot("/tmp/show-card-" + name + ".png"));
        Tap("Card/Buttons/GoButton");
        EXPECT_TRUE(game->Screenshot("/tmp/show-hype-" + name + ".png"));
        Tap("Hype/NextButton");
        EXPECT_EQ(game->CurrentState(), "MATCH_STATE");
        // Leaves the match unplayed, so the win ordered before the loop also holds for the next
        // language.
        KStateManager::instance->SwitchState(S::HOME_STATE);
        game->Frame();
    }
}

}  // namespace
