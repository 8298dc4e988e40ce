#include <gtest/gtest.h>

#include "app/HarnessGame.h"
#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "shell/state/KStateManager.h"
#include "engine/FakeHttpClient.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/login/LoginManager.h"
#include "platform/headless/GameHarness.h"

namespace {

TEST(ScreenWalkTest, APlayerTapsFromTheStartUpScreenToAShowAndBackHome) {
    // Offline, a first run starts up on its own into the language screen.
    engine::FakeHttpClient http;
    http.FailWith("Could not resolve host");
    InternetConnectionManager::sharedHttpClient = &http;
    struct Reset {
        ~Reset() { InternetConnectionManager::sharedHttpClient = nullptr; }
    } reset;
    platform::GameHarness game(HarnessGameBuilder());
    game.Frame();
    EXPECT_TRUE(game.IsShown("Screens/SplashScreen/Panel"));
    ASSERT_TRUE(game.RunUntil([&game] { return game.CurrentState() == "LANGUAGE_STATE"; }, 5.0f));
    game.Tick(1.2f);  // the splash has faded

    struct Step {
        const char* button;
        const char* state;
    };
    // The first reply to the promoter's order always accepts it; the road through the
    // negotiation is played in ShowNightTest.
    const Step steps[] = {
        {"Screens/Language/Panel/Confirm", "CHARACTER_CREATION_STATE"},
        {"Screens/CharacterCreation/Panel/Style/Next", "CHARACTER_CREATION_STATE"},
        {"Screens/CharacterCreation/Panel/NextButton", "TUTORIAL_STATE"},
        {"Screens/Tutorial/TutorialExit/ExitButton", "HOME_STATE"},
        {"", ""},  // a show is booked for today and the home screen entered again
        {"Screens/Home/Panel/Content/Main/Schedule/ShowButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Welcome/Options/MatchOption", "SHOW_STATE"},
        {"Screens/Show/Panel/Welcome/NextButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Opponents/Opponent0", "SHOW_STATE"},
        {"Screens/Show/Panel/Opponents/Opponent0/Manager/NextButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Order/NextButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Order/Reply0", "SHOW_STATE"},
        {"Screens/Show/Panel/Card/Buttons/GoButton", "SHOW_STATE"},
        {"Screens/Show/Panel/Hype/NextButton", "MATCH_STATE"},
    };
    for (const Step& s : steps) {
        if (!*s.button) {
            ASSERT_NE(PromotionDataManager::instance, nullptr);
            auto booked = PromotionDataManager::instance->GetPromotionWithName("Brickworks Grappling Federation");
            ASSERT_NE(booked, nullptr);
            PlayerDataManager::instance->playerData->scheduleData.schedule[DateManager::instance->GetWeek()]
                .weekdays[static_cast<size_t>(DateManager::instance->GetWeekday())]
                .AddSlot(booked);
            KStateManager::instance->SwitchState(KStateManager::states::HOME_STATE);
            game.Frame();
            continue;
        }
        if (game.CurrentState() == "CHARACTER_CREATION_STATE") {
            // The wrestler's two names, typed before Next shows.
            ASSERT_TRUE(game.Type("Screens/CharacterCreation/Panel/NameField", "Kade Marrow"));
            ASSERT_TRUE(game.Type("Screens/CharacterCreation/Panel/FinisherField", "Skyfall"));
        }
        auto r = game.Click(s.button);
        ASSERT_TRUE(r) << r.message;
        game.Frame();
        EXPECT_EQ(game.CurrentState(), s.state) << s.button;
    }
    // The match opens (it is played to its end in ShowNightGamesTest); what was left behind is
    // hidden, and a player cannot tap it.
    EXPECT_TRUE(game.IsShown("Screens/Match/Panel"));
    EXPECT_FALSE(game.IsShown("Screens/Show/Panel"));
    EXPECT_FALSE(game.Click("Screens/Show/Panel/Hype/NextButton"));
}

TEST(ScreenWalkTest, TheLoginScreenCanBeReEnteredForItsOfflineNotice) {
    GameConfig config;
    config.startState = KStateManager::states::LOGIN_STATE;
    platform::GameHarness game(HarnessGameBuilder(config));
    game.Frame();
    ASSERT_NE(LoginManager::instance, nullptr);
    LoginManager::instance->GameIsOffline(1);
    game.Frame();
    EXPECT_EQ(game.CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game.IsShown("Screens/Login/Panel/Offline"));
}

}  // namespace
