#include <gtest/gtest.h>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "home/HomeHub.h"
#include "persistence/ConnectionState.h"
#include "world/NegotiationManager.h"
#include "world/WorldManager.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "engine/FakeHttpClient.h"
#include "engine/Scene.h"
#include "locker/CharacterCreationManager.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/state/KStateManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/startup/SplashScreenManager.h"
#include "tutorial/GameTutorialManager.h"
#include "ui/UISystem.h"

using S = KStateManager::states;

namespace {

struct Way {
    S from;
    const char* button;  // path from the scene root
    S to;
    // What the player does first for the button to be there (none for most).
    void (*before)(engine::Scene&) = nullptr;
    // A screen that moves on by itself within the frame it opens (the start-up screen, whose
    // connection check fails at once here): where it leads. None for the others.
    std::optional<S> then = std::nullopt;
};

// No network in the table: every connection check fails at once, in the frame that asks, so
// where a screen that checks the connection leads never depends on how fast an answer comes.
struct NoNetwork {
    engine::FakeHttpClient http;
    NoNetwork() {
        http.FailWith("Could not resolve host");
        InternetConnectionManager::sharedHttpClient = &http;
    }
    ~NoNetwork() {
        InternetConnectionManager::sharedHttpClient = nullptr;
        ConnectionState::SetConnected(false);
    }
};

// A character needs both names and a style before Next shows.
void MakeACharacter(engine::Scene& scene) {
    auto* creation = scene.root()->GetComponentInChildren<CharacterCreationManager>(true);
    creation->NameInput("Kade Marrow");
    creation->FinisherInput("Skyfall");
    creation->NextWrestlingStyle();
    scene.Frame(GameConfig::FrameTime);
}

// The search's waiting panel fades in before its buttons can be seen and tapped.
void WaitForTheEntrance(engine::Scene& scene) {
    for (int i = 0; i < 30; ++i) scene.Frame(GameConfig::FrameTime);
}

// A show booked for today, seen once the home screen is entered again.
// The exit button is there while the tutorial runs.
void StartTheTutorial(engine::Scene& scene) {
    GameTutorialManager::instance->SetupTutorial();
    scene.Frame(GameConfig::FrameTime);
}

void BookAShowToday(engine::Scene& scene) {
    auto show = std::make_shared<PromotionData>();
    show->promotionName = "Harbor";
    PlayerDataManager::instance->playerData->scheduleData.schedule[DateManager::instance->GetWeek()]
        .weekdays[static_cast<size_t>(DateManager::instance->GetWeekday())]
        .AddSlot(show);
    KStateManager::instance->SwitchState(S::HOME_STATE);
    scene.Frame(GameConfig::FrameTime);
}

// The one-on-one board open on the home screen (its start button is live a frame later).
// Online: offline, Fight now stays on the board and says a duel needs a connection.
void OpenTheOneOnOneBoard(engine::Scene& scene) {
    scene.root()->GetComponentInChildren<HomeHub>(true)->GoToMultiplayScreen();
    scene.Frame(GameConfig::FrameTime);
    ConnectionState::SetConnected(true);
}

// Every way out of every screen, as the players' buttons offer them.
const std::vector<Way> kWays = {
    // The home screen's tab bar, today's show and the one-on-one board's start button; its
    // tutorial road (an incident during the tutorial) is played in the home tests.
    {S::HOME_STATE, "Screens/Home/Panel/TabBar/LockerButton", S::LOCKER_STATE},
    {S::HOME_STATE, "Screens/Home/Panel/TabBar/WorldButton", S::WORLD_STATE},
    {S::HOME_STATE, "Screens/Home/Panel/TabBar/ShopButton", S::SHOP_STATE},
    {S::HOME_STATE, "Screens/Home/Panel/TabBar/SettingsButton", S::SETTINGS_STATE},
    {S::HOME_STATE, "Screens/Home/Panel/Content/Main/Schedule/ShowButton", S::SHOW_STATE, &BookAShowToday},
    {S::HOME_STATE, "Screens/Home/Panel/Content/Multiplay/Bottom/Go1on1Button", S::MULTIPLAY_STATE, &OpenTheOneOnOneBoard},
    {S::LOCKER_STATE, "Screens/Locker/Panel/TabBar/backToHome", S::HOME_STATE},
    {S::LOCKER_STATE, "Screens/Locker/Panel/TabBar/goBuy", S::SHOP_STATE},
    {S::LOCKER_STATE, "Screens/Locker/Panel/TabBar/goBuyExtras", S::SHOP_STATE},
    {S::LOCKER_STATE, "Screens/Locker/Panel/TabBar/BackButton", S::HOME_STATE},
    // The world screen's talks open the negotiation and the tutorial (tests/e2e/WorldCareerTest).
    {S::WORLD_STATE, "Screens/World/Panel/TabBar/HomeButton", S::HOME_STATE},
    {S::SHOP_STATE, "Screens/Shop/Panel/TabBar/GoToHome", S::HOME_STATE},
    {S::SHOP_STATE, "Screens/Shop/Panel/TabBar/goToLocker", S::LOCKER_STATE},
    {S::SHOP_STATE, "Screens/Shop/Panel/TabBar/BackButton", S::HOME_STATE},
    {S::SETTINGS_STATE, "Screens/Settings/Panel/TabBar/HomeButton", S::HOME_STATE},
    {S::SETTINGS_STATE, "Screens/Settings/Panel/TabBar/LockerButton", S::LOCKER_STATE},
    {S::SETTINGS_STATE, "Screens/Settings/Panel/TabBar/WorldButton", S::WORLD_STATE},
    {S::SETTINGS_STATE, "Screens/Settings/Panel/TabBar/ShopButton", S::SHOP_STATE},
    {S::SETTINGS_STATE, "Screens/Settings/Panel/EmailButton", S::LOGIN_STATE},
    {S::SETTINGS_STATE, "Screens/Settings/Panel/Language/LanguageButton", S::LANGUAGE_STATE},
    // The match, promo and angle leave for home or the world screen from their ratings, once
    // played (ShowNightGamesTest).
    {S::MULTIPLAY_STATE, "Screens/Multiplay/Panel/Search/Column/Looking/Leave", S::HOME_STATE, WaitForTheEntrance},
    // A first run: a finished character goes on to the tutorial.
    {S::CHARACTER_CREATION_STATE, "Screens/CharacterCreation/Panel/NextButton", S::TUTORIAL_STATE, &MakeACharacter},
    // The notice's OK starts up again; offline, a new game's start-up opens the tutorial at once.
    {S::LOGIN_STATE, "Screens/Login/Panel/Offline/Card/OkButton", S::SPLASH_SCREEN_STATE, nullptr,
     S::TUTORIAL_STATE},
    {S::TUTORIAL_STATE, "Screens/Tutorial/TutorialExit/ExitButton", S::HOME_STATE, &StartTheTutorial},
    // Confirming a language leads to character creation on a new game; the road back to the
    // settings is played in LanuguageManagerPlayTest.
    {S::LANGUAGE_STATE, "Screens/Language/Panel/Confirm", S::CHARACTER_CREATION_STATE},
};

// The scene's panel of a screen state: "Screens/<root>/Panel", the root as the registry names it.
engine::GameObject* PanelOf(GameSceneObjects& game, S value) {
    return game.screens->FindChild(GameScreen(value).root)->FindChild("Panel");
}

class ScreenSwitchTest : public ::testing::Test {
protected:
    void Start(S start) {
        GameConfig config;
        config.startState = start;
        game = BuildGameScene(scene, config);
        scene.Frame(GameConfig::FrameTime);
    }
    // A player's tap on a button: fails when it is hidden or covered.
    ::testing::AssertionResult Press(const std::string& path) {
        engine::GameObject* go = scene.Find(path);
        if (!go) return ::testing::AssertionFailure() << "no object " << path;
        ui::UpdateLayout(scene);
        ui::ClickResult tap = ui::Click(go);
        if (!tap.ok) return ::testing::AssertionFailure() << path << ": " << tap.message;
        scene.Frame(GameConfig::FrameTime);
        return ::testing::AssertionSuccess();
    }
    S Current() const { return game.stateManager->currentStateValue().value_or(static_cast<S>(-1)); }

    engine::Scene scene;
    GameSceneObjects game;
};

TEST(ScreenSwitchTable, EveryScreenIsReachedAndLeft) {
    // Every screen appears as a start and as a target at least once, except the negotiation
    // screen's way back, which has tests of its own below, the start-up screen, which has no
    // buttons: it leaves by itself (its ways out are below and in the start-up roads test), the
    // show, whose ways out follow a booked show's choices (tests/e2e/ShowNightTest and the walk
    // below), and the segment screens, which leave from their ratings once played
    // (ShowNightGamesTest).
    std::vector<bool> from(KStateManager::StateCount), to(KStateManager::StateCount);
    for (const Way& w : kWays) {
        from[static_cast<std::size_t>(w.from)] = true;
        to[static_cast<std::size_t>(w.to)] = true;
    }
    for (S s : AllStates()) {
        const bool segment = s == S::MATCH_STATE || s == S::PROMO_STATE || s == S::ANGLE_STATE;
        if (s != S::NEGOTIATION_STATE && s != S::SPLASH_SCREEN_STATE && s != S::SHOW_STATE && !segment) {
            EXPECT_TRUE(from[static_cast<std::size_t>(s)]) << ToString(s);
        }
        // The segment screens are reached through the show's choices only, and the negotiation
        // through a talk or a disputed order (tests of their own below and in ShowNightTest).
        if (s != S::MATCH_STATE && s != S::PROMO_STATE && s != S::ANGLE_STATE && s != S::NEGOTIATION_STATE) {
            EXPECT_TRUE(to[static_cast<std::size_t>(s)]) << ToString(s);
        }
    }
}

TEST(ScreenSwitchTable, EachButtonSwitchesToItsScreen) {
    NoNetwork offline;
    for (const Way& w : kWays) {
        SCOPED_TRACE(std::string(ToString(w.from)) + " -> " + w.button);
        engine::Scene scene;
        GameConfig config;
        config.startState = w.from;
        GameSceneObjects game = BuildGameScene(scene, config);
        scene.Frame(GameConfig::FrameTime);
        ASSERT_TRUE(PanelOf(game, w.from)->activeSelf());
        if (w.before) w.before(scene);

        engine::GameObject* go = scene.Find(w.button);
        ASSERT_NE(go, nullptr);
        ui::UpdateLayout(scene);
        ui::ClickResult tap = ui::Click(go);
        ASSERT_TRUE(tap.ok) << tap.message;
        scene.Frame(GameConfig::FrameTime);

        // The tap leads to the button's screen, or through it to where it moves on.
        const S shown = w.then.value_or(w.to);
        EXPECT_EQ(game.stateManager->currentStateValue(), shown);
        if (w.then) EXPECT_EQ(game.stateManager->previousStateValue(), w.to);
        // Exactly the screen now current shows its panel; a screen that moved on fades out
        // over it.
        for (S s : AllStates())
            if (!(w.then && s == w.to)) EXPECT_EQ(PanelOf(game, s)->activeSelf(), s == shown) << ToString(s);
        ConnectionState::SetConnected(false);
    }
}

TEST_F(ScreenSwitchTest, ANegotiationReturnsToTheScreenThatOpenedIt) {
    // The show's road there and back is played in tests/e2e/ShowNightTest.
    // The world screen opens it for a contract talk; with nothing on the table the screen offers
    // only the way back.
    Start(S::WORLD_STATE);
    auto* negotiation = scene.root()->GetComponentInChildren<NegotiationManager>(true);
    ASSERT_NE(negotiation, nullptr);
    // The talk records where to come back on the negotiation blackboard, as the world screen does.
    ScreenBlackboards::instance->negotiationInfo.negotiationCaller = S::WORLD_STATE;
    scene.root()->GetComponentInChildren<WorldManager>(true)->goToNegotiation.Invoke();
    ASSERT_EQ(Current(), S::NEGOTIATION_STATE);
    ASSERT_TRUE(Press("Screens/Negotiation/Panel/finishedNegotiation"));
    EXPECT_EQ(Current(), S::WORLD_STATE);
}

TEST_F(ScreenSwitchTest, TheStartUpScreensWaysOutSwitchToTheirScreens) {
    const std::pair<engine::Action SplashScreenManager::*, S> ways[] = {
        {&SplashScreenManager::goToCharacterCreation, S::CHARACTER_CREATION_STATE},
        {&SplashScreenManager::goToLanguageSet, S::LANGUAGE_STATE},
        {&SplashScreenManager::goToHome, S::HOME_STATE},
        {&SplashScreenManager::goToTutorial, S::TUTORIAL_STATE},
    };
    Start(S::LOCKER_STATE);
    auto* splash = scene.root()->GetComponentInChildren<SplashScreenManager>(true);
    ASSERT_NE(splash, nullptr);
    for (const auto& [way, target] : ways) {
        game.stateManager->SwitchState(S::LOCKER_STATE);
        (splash->*way).Invoke();
        EXPECT_EQ(Current(), target) << ToString(target);
    }
}

TEST_F(ScreenSwitchTest, APlayerCanWalkFromTheLanguageScreenThroughTheShowAndHome) {
    Start(S::LANGUAGE_STATE);
    ASSERT_TRUE(Press("Screens/Language/Panel/Confirm"));
    MakeACharacter(scene);
    for (const char* path : {"Screens/CharacterCreation/Panel/NextButton", "Screens/Tutorial/TutorialExit/ExitButton"})
        ASSERT_TRUE(Press(path));
    ASSERT_EQ(Current(), S::HOME_STATE);
    // A show booked for today, seen once the home screen is entered again.
    auto booked = std::make_shared<PromotionData>();
    booked->promotionName = "Brickworks Grappling Federation";
    for (const char* name : {"Saoirse Dunleavy", "Fergal Ashby", "Niamh Carrow"}) {
        auto entry = std::make_shared<PromotionData::PromotionWrestlerData>();
        entry->wrestlerData = std::make_shared<WrestlerData>();
        entry->wrestlerData->wrestlerName = name;
        booked->roster.push_back(entry);
    }
    PlayerData& player = *PlayerDataManager::instance->playerData;
    player.scheduleData.schedule[DateManager::instance->GetWeek()]
        .weekdays[static_cast<size_t>(DateManager::instance->GetWeekday())]
        .AddSlot(booked);
    game.stateManager->SwitchState(S::HOME_STATE);
    scene.Frame(GameConfig::FrameTime);
    // The first reply to the promoter's order always accepts it.
    for (const char* path :
         {"Screens/Home/Panel/Content/Main/Schedule/ShowButton", "Screens/Show/Panel/Welcome/Options/MatchOption",
          "Screens/Show/Panel/Welcome/NextButton", "Screens/Show/Panel/Opponents/Opponent0",
          "Screens/Show/Panel/Opponents/Opponent0/Manager/NextButton", "Screens/Show/Panel/Order/NextButton",
          "Screens/Show/Panel/Order/Reply0", "Screens/Show/Panel/Card/Buttons/GoButton",
          "Screens/Show/Panel/Hype/NextButton"})
        ASSERT_TRUE(Press(path));
    EXPECT_EQ(Current(), S::MATCH_STATE);
    // The screens left behind do not take presses.
    EXPECT_FALSE(Press("Screens/Show/Panel/Hype/NextButton"));
}

}  // namespace
