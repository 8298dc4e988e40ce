/*
 * Builds the whole game scene from a chosen start state and checks that screens, states and
 * managers are wired together. Tests move between screens either by switching the state machine
 * directly or by invoking a manager's event, as a button would. They then look at the current
 * state, the visible panels or the log. The last test leaves the builder out and assembles a bare
 * machine by hand, to see what happens when states lack their managers.
 */
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "locker/LockerManager.h"
#include "locker/ShopManager.h"
#include "locker/ShopScreen.h"
#include "home/HomeScreen.h"
#include "shell/state/KState.h"
#include "shell/state/KStateManager.h"
#include "show/AngleManager.h"
#include "show/ShowManager.h"

using S = KStateManager::states;

namespace {

class GameScreensTest : public ::testing::Test {
protected:
    // The start state goes in through the configuration, and one frame is run because the machine
    // enters that state during its first frame, not while the scene is built.
    void Build(S start) {
        GameConfig config;
        config.startState = start;
        game = BuildGameScene(scene, config);
        scene.Frame(GameConfig::FrameTime);
    }
    template <class T>
    T* Manager() const {
        return scene.root()->GetComponentInChildren<T>(true);
    }
    // With no current state this gives -1, which matches none of the named states, so a comparison
    // fails instead of passing by accident.
    S Current() const { return game.stateManager->currentStateValue().value_or(static_cast<S>(-1)); }

    // Declared before the object handles, so it is destroyed after them.
    engine::Scene scene;
    GameSceneObjects game;
};

TEST_F(GameScreensTest, EveryScreenHasExactlyOneStateInIdentifierOrder) {
    Build(S::SPLASH_SCREEN_STATE);
    // Stops the test on a size mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(game.stateManager->sceneStates.size(), AllStates().size());
    for (std::size_t i = 0; i < AllStates().size(); ++i) {
        KState* s = game.stateManager->sceneStates[i].Get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->state, AllStates()[i]) << s->gameObject()->name();
    }
    EXPECT_EQ(Current(), S::SPLASH_SCREEN_STATE);
}

TEST_F(GameScreensTest, OnlyTheCurrentScreensPanelIsShown) {
    Build(S::SPLASH_SCREEN_STATE);
    // Gathers the names of screens whose Panel child is active. Screens without such a child are
    // passed over, and comparing the full list also catches a second panel left showing.
    auto shown = [&] {
        std::vector<std::string> names;
        for (engine::GameObject* screen : game.screens->children())
            if (engine::GameObject* panel = screen->FindChild("Panel"); panel && panel->activeSelf())
                names.push_back(screen->name());
        return names;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"SplashScreen"}));
    game.stateManager->SwitchState(S::HOME_STATE);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Home"}));
    game.stateManager->SwitchState(S::HOME_STATE);  // re-entry keeps it shown
    EXPECT_EQ(shown(), (std::vector<std::string>{"Home"}));
}

TEST_F(GameScreensTest, BuyingExtrasOpensTheShopBeforeItsExtrasTab) {
    Build(S::LOCKER_STATE);
    auto* shop = Manager<ShopManager>();
    // The shop opens on its boosts tab, so asking for extras first would be undone.
    Manager<LockerManager>()->goBuyExtras.Invoke();
    EXPECT_EQ(Current(), S::SHOP_STATE);
    EXPECT_TRUE(shop->extrasTabOpen());

    // Goes back and enters the shop the plain way, to show that the extras tab opened on the
    // previous visit does not carry over.
    game.stateManager->SwitchState(S::LOCKER_STATE);
    Manager<LockerManager>()->goBuy.Invoke();
    EXPECT_EQ(Current(), S::SHOP_STATE);
    EXPECT_FALSE(shop->extrasTabOpen());
}

TEST_F(GameScreensTest, EnteringTheAngleScreenIsLogged) {
    Build(S::SHOW_STATE);
    // Capturing starts after the scene is built, so messages from set-up do not affect the count.
    engine::LogCapture log;
    Manager<ShowManager>()->goToAngle.Invoke();
    EXPECT_EQ(Current(), S::ANGLE_STATE);
    EXPECT_EQ(log.Count("GOING TO ANGLE"), 1);
}

TEST_F(GameScreensTest, AStateWithoutItsManagerLogsAndStillSwitches) {
    engine::LogCapture log;
    auto* machine = scene.CreateObject("StateMachine")->AddComponent<KStateManager>();
    // Must be set before the first frame, when the machine looks for the state to enter.
    machine->startState = S::HOME_STATE;
    // Bare states with no manager linked: a scene set-up fault, reported, never a crash.
    auto* home = scene.CreateObject("HomeMenuState")->AddComponent<HomeMenuState>();
    auto* shop = scene.CreateObject("ShopMenuState")->AddComponent<ShopMenuState>();
    machine->AddSceneState(home);
    machine->AddSceneState(shop);
    scene.Frame(GameConfig::FrameTime);
    EXPECT_TRUE(log.Contains("HomeMenuState has no HomeManager"));
    EXPECT_TRUE(log.Contains("ShopMenuState has no ShopManager"));
    home->SwitchState(S::SHOP_STATE);
    scene.Frame(GameConfig::FrameTime);
    // The missing managers must not stop the transition: the shop is current even though both
    // states reported a fault.
    EXPECT_EQ(machine->currentState(), shop);
}

}  // namespace
