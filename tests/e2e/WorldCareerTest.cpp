#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "shell/KStateManager.h"
#include "shell/ScreenBlackboards.h"
#include "tests/e2e/ShellScreensGame.h"
#include "world/NegotiationContractManager.h"
#include "world/NegotiationDataManager.h"
#include "world/NegotiationOtherManager.h"

using S = KStateManager::states;

namespace {

constexpr const char* Negotiation = "Screens/Negotiation/Panel";

// The whole game in the harness, started on the home screen with a career in memory.
class WorldCareerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start(S::HOME_STATE, false);
        game->Tick(0.5f);
        player = PlayerDataManager::instance->playerData.get();
        ASSERT_NE(player, nullptr);
        // The catalogues the start-up screen reads.
        if (WrestlerDataManager::instance) WrestlerDataManager::instance->LoadWrestlersInfo();
        if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
        ASSERT_FALSE(PromotionDataManager::instance->AllPromotionData().empty());
        promotion = PromotionDataManager::instance->AllPromotionData().front();
    }
    void Tap(const std::string& path) {
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message;
        game->Frame();
    }
    void Go(S state) {
        KStateManager::instance->SwitchState(state);
        game->Tick(0.2f);
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SHOTS")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    NegotiationInfo& Info() { return ScreenBlackboards::instance->negotiationInfo; }

    ShellScreensGame game;
    PlayerData* player = nullptr;
    std::shared_ptr<PromotionData> promotion;
};

TEST_F(WorldCareerTest, AMatchOrderFromTheShowIsHaggledAndGoesBackToTheShow) {
    // A promoter in a giving mood, a player who works well: the haggle can climb.
    promotion->isUnlocked = true;
    promotion->hasContract = true;
    promotion->contractPosition = Enums::Position::MID;
    promotion->promoterHappiness = 100;
    promotion->promotionPerformance = 5.0f;
    promotion->isFirstMatch = false;
    promotion->isInitialMatchStreak = false;
    player->level = promotion->promotionUnlockUpperCard;
    NegotiationDataManager::instance->_matchNegotiationMaxDisagreesRange = {6, 6};
    // No clean win on offer tonight: the best the player can reach is a win by a technicality.
    NegotiationDataManager::instance->_upgradeWinHappinessFactorRange = {0.0f, 0.0f};
    auto opponent = promotion->PromotionRosterWithoutChampions().front();
    Go(S::SHOW_STATE);
    NegotiationInfo& info = Info();
    info.promotionData = promotion;
    info.opponent = opponent;
    info.negotiationType = Enums::NegotiationType::MATCH;
    info.negotiationCaller = S::SHOW_STATE;
    info.lastPromoterResponse = "You're taking the loss tonight.";
    info.lastPlayerResponse = "I don't think so.";
    Go(S::NEGOTIATION_STATE);
    EXPECT_TRUE(game->IsShown(std::string(Negotiation) + "/Match"));
    EXPECT_FALSE(game->IsShown(std::string(Negotiation) + "/Contract"));
    auto* match = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationOtherManager>();
    ASSERT_NE(match, nullptr);
    // Push until the promoter offers a finish by disqualification or count-out, then take it.
    for (int push = 0; push < 6 && !match->Ended(); ++push) {
        ASSERT_TRUE(game->RunUntil([&] { return !match->PromoterIsAnswering() && !match->startRequested(); }, 5.0f));
        game->Frame();
        if (push == 0) Shot("negotiation-match-open");
        if (match->Ended()) break;
        const auto now = match->currentSuggestion();
        if (now == Enums::MatchResult::DQ_WIN || now == Enums::MatchResult::COUNT_OUT_WIN) {
            Shot("negotiation-match");
            Tap(std::string(Negotiation) + "/Match/Options/Option0");
            Tap(std::string(Negotiation) + "/Match/Buttons/SelectButton");
            break;
        }
        Tap(std::string(Negotiation) + "/Match/Options/Option2");
        Tap(std::string(Negotiation) + "/Match/Buttons/SelectButton");
    }
    ASSERT_TRUE(game->RunUntil([&] { return match->Ended(); }, 5.0f));
    game->Frame();
    const auto result = info.promoterSuggestion;
    EXPECT_TRUE(result == Enums::MatchResult::DQ_WIN || result == Enums::MatchResult::COUNT_OUT_WIN)
        << static_cast<int>(result);
    Tap(std::string(Negotiation) + "/Match/ContinueButton");
    game->Tick(0.2f);
    EXPECT_EQ(KStateManager::instance->currentStateValue(), S::SHOW_STATE);
    EXPECT_EQ(info.promoterSuggestion, result);
}

}  // namespace
