// One whole career in the headless game, from the very first start, with nothing of the record
// set by hand: the language and the wrestler are picked, the tutorial is left, a contract is
// signed at the negotiation table and its dates booked, and then show after show is played
// well, day after day, re-signing whenever the dates run out, until the wrestler has won a mid
// title and then a world title and seen both belts. The career is then found again after a
// restart. Everything is driven by taps and frames; the seed is fixed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Random.h"
#include "shell/KStateManager.h"
#include "show/AngleManager.h"
#include "show/MatchManager.h"
#include "show/MatchMoveManager.h"
#include "show/PromoManager.h"
#include "show/ShowManager.h"
#include "tests/e2e/OfflineGame.h"
#include "home/HomeMainManager.h"
#include "world/NegotiationContractManager.h"
#include "world/WorldTerritoriesManager.h"

namespace {

constexpr const char* World = "Screens/World/Panel";
constexpr const char* Negotiation = "Screens/Negotiation/Panel";
constexpr const char* Show = "Screens/Show/Panel/";
constexpr const char* HomeShowButton = "Screens/Home/Panel/Content/Main/Schedule/ShowButton";
constexpr const char* Creation = "Screens/CharacterCreation/Panel/";

PlayerData& Player() { return *PlayerDataManager::instance->playerData; }

class Career {
public:
    explicit Career(OfflineGame& game) : game(game) {}

    OfflineGame& game;
    // What the road saw on the way.
    int shows = 0, days = 0, contracts = 0;
    bool sawMidBelt = false, sawWorldBelt = false;
    std::shared_ptr<PromotionData> promotion;  // where the career is made

    bool Shown(const std::string& path) { return game->IsShown(path); }
    std::string State() { return game->CurrentState(); }

    // A tap on something that may still be fading or sliding in.
    void Tap(const std::string& path) {
        if (!Shown(path)) game->RunUntil([&] { return Shown(path); }, 3.0f);
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message << " (in " << State() << ")";
        game->Frame();
    }

    void FirstStart() {
        ASSERT_EQ(game.Settle(), "LANGUAGE_STATE");
        Tap("Screens/Language/Panel/Lang_English");
        Tap("Screens/Language/Panel/Confirm");
        ASSERT_EQ(State(), "CHARACTER_CREATION_STATE");
        game->Frame();
        ASSERT_TRUE(game->Type(std::string(Creation) + "NameField", "Oren Vask"));
        ASSERT_TRUE(game->Type(std::string(Creation) + "FinisherField", "Lowtide"));
        Tap(std::string(Creation) + "Style/Next");
        Tap(std::string(Creation) + "NextButton");
        ASSERT_EQ(State(), "TUTORIAL_STATE");
        game->Frame();
        // the practice is for another day
        Tap("Screens/Tutorial/TutorialExit/ExitButton");
        game->Tick(0.5f);
        ASSERT_EQ(State(), "HOME_STATE");
    }

    void ToHome() {
        if (State() == "HOME_STATE") return;
        KStateManager::instance->SwitchState(KStateManager::states::HOME_STATE);
        game->Tick(0.2f);
    }

    void CloseHomeDialogs() {
        for (int i = 0; i < 8; ++i) {
            bool closed = false;
            for (const char* next : {"Screens/Home/LevelUpHints/Dialog/NextButton", "Screens/Home/Reward/Dialog/NextButton"}) {
                if (Shown(next)) {
                    Tap(next);
                    closed = true;
                }
            }
            if (!closed) return;
        }
    }

    // The world screen, the promotion's card and its promoter: a tape (or a request for more
    // dates), the tier taken, and the offer signed at the table. False when the promoter
    // turned the talk down today.
    bool Sign() {
        ToHome();
        CloseHomeDialogs();
        Tap("Screens/Home/Panel/TabBar/WorldButton");
        game->Tick(0.2f);
        EXPECT_EQ(State(), "WORLD_STATE");
        auto* territories = game->scene().Find("Screens/World")->GetComponent<WorldTerritoriesManager>();
        if (!territories || territories->cards.empty()) {
            ADD_FAILURE() << "no promotion on the world screen";
            return false;
        }
        int card = 0;
        if (promotion)
            for (int i = 0; i < static_cast<int>(territories->cards.size()); ++i)
                if (territories->cards[static_cast<std::size_t>(i)].promotion == promotion) card = i;
        const std::string cardPath = std::string(World) + "/Territories/Promotions/Card" + std::to_string(card);
        if (!promotion) promotion = territories->cards[static_cast<std::size_t>(card)].promotion;
        Tap(cardPath);
        if (!Shown(std::string(World) + "/Promotion")) Tap(cardPath);  // the first tap unlocked it
        Tap(std::string(World) + "/Promotion/TalkButton");
        Tap(std::string(World) + "/Talk/Subjects/SendTapeButton");
        Tap(std::string(World) + "/Talk/Buttons/NextButton");
        Tap(std::string(World) + "/Talk/Subjects/Option0");
        if (Shown(std::string(World) + "/Talk/Subjects/AgreeTierButton")) {
            Tap(std::string(World) + "/Talk/Subjects/AgreeTierButton");
            Tap(std::string(World) + "/Talk/Buttons/NextButton");
        }
        game->Tick(0.2f);
        if (State() != "NEGOTIATION_STATE") {
            ToHome();
            return false;
        }
        auto* contract = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationContractManager>();
        EXPECT_TRUE(contract && contract->shown);
        Tap(std::string(Negotiation) + "/Contract/Buttons/SignButton");
        EXPECT_TRUE(game->RunUntil([&] { return contract->continueButton.Pressable(); }, 5.0f));
        game->Frame();
        Tap(std::string(Negotiation) + "/Contract/ContinueButton");
        game->Tick(0.3f);
        EXPECT_EQ(State(), "WORLD_STATE");
        for (int i = 0; i < 40 && Shown("Screens/World/BumpConfirmation"); ++i) Tap("Screens/World/BumpConfirmation/Dialog/YesButton");
        ++contracts;
        ToHome();
        return promotion->hasContract;
    }

    // The title holder among tonight's offers, when the card position may face one.
    int PickOpponent(const ShowNightFlow& flow) {
        const auto& offers = flow.offers();
        const bool main = promotion->contractPosition == Enums::Position::MAIN;
        for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
            const auto& w = offers[static_cast<std::size_t>(i)].wrestler;
            if (w && ((main && w->isChampion) || (!main && w->isMidTitleChampion))) return i;
        }
        return 0;
    }

    void PlayMatch() {
        const std::string m = "Screens/Match";
        auto* match = game->scene().Find(m)->GetComponent<MatchManager>();
        const std::string next = m + "/Panel/Buttons/NextButton";
        const std::string tap = m + "/MoveScreen/GameArea/TapArea";
        const std::string moveNext = m + "/MoveScreen/GameArea/Result/NextButton";
        for (int step = 0; step < 40000 && !Shown(m + "/RatingScreen"); ++step) {
            if (Shown(moveNext)) {
                Tap(moveNext);
            } else if (Shown(tap)) {
                const auto kind = match->moves->CurrentMove();
                const bool ready = kind == Enums::MoveType::POWER    ? std::fabs(match->moves->Power().SliderValue() - 0.5f) < 0.05f
                                   : kind == Enums::MoveType::AERIAL ? match->moves->Aerial().TapPromptShown()
                                                                     : match->moves->Submission().InGame();
                if (ready) Tap(tap);
                else game->Frame();
            } else if (Shown(next)) {
                Tap(next);
            } else {
                game->Frame();
            }
        }
        ASSERT_TRUE(Shown(m + "/RatingScreen"));
    }

    void PlayPromo() {
        auto* promo = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
        ASSERT_TRUE(game->RunUntil([promo] { return promo->Game().state() == PromoGame::State::ANSWERING; }, 30.0f));
        for (int tile : promo->Game().RightTiles()) Tap("Screens/Promo/Panel/Tiles/Tile" + std::to_string(tile));
        Tap("Screens/Promo/Panel/Tiles/Result/NextButton");
    }

    void PlayAngle() {
        auto* angle = game->scene().Find("Screens/Angle")->GetComponent<AngleManager>();
        const std::string resultNext = "Screens/Angle/Panel/GameArea/Result/NextButton";
        for (int frame = 0; frame < 40000 && !Shown(resultNext); ++frame) {
            if (!angle->Backstage() && angle->InRing().state() == InRingLightGame::State::CLICKING) {
                Tap("Screens/Angle/Panel/GameArea/Lights/Light" + std::to_string(angle->InRing().LitButton()));
                continue;
            }
            if (angle->Backstage() && frame % 20 == 0) {
                const std::string box = "Screens/Angle/Panel/GameArea/Boxes/Box" + std::to_string(frame / 20 % 9);
                if (Shown(box)) (void)game->Click(box);
            }
            game->Frame();
        }
        Tap(resultNext);
    }

    // The result panels, each Next in turn, until the segment has sent the game on.
    void ThroughTheResults(const std::string& screen) {
        for (int i = 0; i < 80 && State() != "HOME_STATE" && State() != "WORLD_STATE"; ++i) {
            bool tapped = false;
            if (Shown(screen + "/WonTitleScreen")) {
                (promotion->playerIsChampion ? sawWorldBelt : sawMidBelt) = true;
            }
            for (const char* panel : {"RatingScreen", "WonTitleScreen", "FeedbackScreen", "StatsScreen", "LevelUpScreen",
                                      "UnlockScreen", "PerksScreen", "PromoterFeedbackScreen", "FirstTitlePages"}) {
                const std::string nextButton = screen + "/" + panel + "/Dialog/NextButton";
                if (Shown(nextButton)) {
                    Tap(nextButton);
                    tapped = true;
                    break;
                }
            }
            if (!tapped && Shown(screen + "/NoBookings/Dialog/NoButton")) {
                Tap(screen + "/NoBookings/Dialog/NoButton");
                tapped = true;
            }
            if (!tapped) game->Tick(0.1f);
        }
        game->Tick(0.3f);  // the chained save
    }

    // Tonight's show, from the home screen's button to home again.
    void PlayShow() {
        Tap(HomeShowButton);
        if (State() != "SHOW_STATE") return;
        ++shows;
        auto* show = game->scene().Find("Screens/Show")->GetComponent<ShowManager>();
        ASSERT_NE(show, nullptr);
        const ShowNightFlow& flow = show->flow;
        const char* option = flow.IsOffered(MatchType::Match)            ? "MatchOption"
                             : flow.IsOffered(MatchType::Promo)          ? "PromoOption"
                             : flow.IsOffered(MatchType::InRingAngle)    ? "InRingOption"
                                                                         : "BackstageOption";
        Tap(std::string(Show) + "Welcome/Options/" + option);
        Tap(std::string(Show) + "Welcome/NextButton");
        const std::string pick = "Opponents/Opponent" + std::to_string(PickOpponent(flow));
        Tap(std::string(Show) + pick);
        Tap(std::string(Show) + pick + "/Manager/NextButton");
        if (Shown(std::string(Show) + "Order")) {
            Tap(std::string(Show) + "Order/NextButton");
            Tap(std::string(Show) + "Order/Reply0");
        }
        ASSERT_TRUE(Shown(std::string(Show) + "Card")) << "in " << State();
        Tap(std::string(Show) + "Card/Buttons/GoButton");
        if (Shown(std::string(Show) + "Hype")) Tap(std::string(Show) + "Hype/NextButton");
        const std::string state = State();
        if (state == "MATCH_STATE") {
            PlayMatch();
            ThroughTheResults("Screens/Match");
        } else if (state == "PROMO_STATE") {
            PlayPromo();
            ThroughTheResults("Screens/Promo");
        } else if (state == "ANGLE_STATE") {
            PlayAngle();
            ThroughTheResults("Screens/Angle");
        } else {
            FAIL() << "the show led to " << state;
        }
    }

    // One turn of the career: tonight's show, or the next day, or a new contract.
    void Turn() {
        ToHome();
        CloseHomeDialogs();
        if (State() != "HOME_STATE") {
            game->Tick(0.5f);
            return;
        }
        const bool dates = PromotionDataManager::instance->HasScheduledPromotionDates();
        if (!dates) {
            if (!Sign()) NextDay();
            return;
        }
        auto* main = game->scene().root()->GetComponentInChildren<HomeMainManager>(true);
        if (main && !main->_eventList.empty()) PlayShow();
        else NextDay();
    }

    void NextDay() {
        ToHome();
        CloseHomeDialogs();
        Tap(HomeShowButton);
        ++days;
        game->Tick(2.0f);  // the day's transition
        if (Shown("Screens/Home/NotEnoughMiles/Dialog/NoButton")) Tap("Screens/Home/NotEnoughMiles/Dialog/NoButton");
    }
};

TEST(CareerRoad, FromTheFirstStartToAMidAndThenAWorldTitleWonByPlayingWellAndFoundAgainAfterARestart) {
    engine::Random::Seed(31);
    engine::MemoryPreferenceStore device;
    std::string promotionName;
    {
        OfflineGame game;
        Career career(game);
        career.FirstStart();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(career.Sign()) << "the first contract is signed";
        ASSERT_TRUE(career.promotion);
        promotionName = career.promotion->promotionName;
        int booked = 0;
        for (const auto& [week, w] : Player().scheduleData.schedule)
            for (const auto& day : w.weekdays)
                for (const auto& slot : day.slots) booked += slot == career.promotion;
        EXPECT_GT(booked, 0) << "the contract's dates are booked";

        for (int turn = 0; turn < 1500 && !Player().hasChampionship(); ++turn) {
            career.Turn();
            ASSERT_FALSE(HasFatalFailure()) << "turn " << turn << ", " << career.shows << " shows";
        }
        SCOPED_TRACE(std::to_string(career.shows) + " shows, " + std::to_string(career.days) + " days, " +
                     std::to_string(career.contracts) + " contracts, level " + std::to_string(Player().level));
        ASSERT_TRUE(Player().hasMidTitleChampionship()) << "a mid title won by playing";
        ASSERT_TRUE(Player().hasChampionship()) << "a world title won by playing";
        EXPECT_TRUE(career.sawMidBelt);
        EXPECT_TRUE(career.sawWorldBelt);
        // the promotion saw the career as it was played
        EXPECT_GT(career.promotion->promotionPerformance, 3.0f);
        EXPECT_GT(career.promotion->matchWinCount, 0);
        career.ToHome();
        game->Tick(1.0f);
        device = game->preferences();
    }
    OfflineGame again(&device);
    ASSERT_EQ(again.Settle(), "HOME_STATE") << "the career is found again";
    EXPECT_EQ(Player().playerName, "Oren Vask");
    EXPECT_TRUE(Player().hasChampionship());
    EXPECT_TRUE(Player().hasMidTitleChampionship());
    auto saved = PromotionDataManager::instance->GetPromotionWithName(promotionName);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetShowRatings().size(), 4u);
}

}  // namespace
