/*
 * Builds the game scene, runs a single frame and checks who holds a singleton's instance pointer
 * afterwards: the first service when two compete, and nobody once the scene is gone.
 */
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "shell/state/KStateManager.h"

namespace {

// A small service that claims the static pointer on waking and releases it when destroyed, so the
// test can add it twice without touching a real service.
class TestService : public engine::Component {
public:
    static inline TestService* instance = nullptr;

protected:
    void Awake() override { engine::ClaimInstance(instance, this, "Multiple TestService!"); }
    void OnDestroy() override { engine::ReleaseInstance(instance, this); }
};

TEST(GameSceneTest, ADuplicateServiceRemovesOnlyItsOwnObject) {
    engine::LogCapture log;
    engine::Scene scene;
    GameSceneObjects game = BuildGameScene(scene, GameConfig{});
    TestService* first = AddService<TestService>(game.services, "TestService");
    AddService<TestService>(game.services, "TestService (copy)");
    // Counted while both services are still in the tree; the frame then removes the second one,
    // leaving exactly one child fewer.
    const std::size_t before = game.services->childCount();
    scene.Frame(GameConfig::FrameTime);

    EXPECT_EQ(TestService::instance, first);
    EXPECT_EQ(log.Count("Multiple TestService!"), 1);
    EXPECT_EQ(game.services->childCount(), before - 1);
    EXPECT_NE(game.services->FindChild("TestService"), nullptr);
    EXPECT_EQ(game.services->FindChild("TestService (copy)"), nullptr);
}

TEST(GameSceneTest, TheMachineOfTheRunningSceneIsReachableAndForgottenWithIt) {
    {
        engine::Scene scene;
        GameConfig config;
        config.startState = KStateManager::states::SETTINGS_STATE;
        GameSceneObjects game = BuildGameScene(scene, config);
        // The services come first in the tree, so they are awake before any screen.
        ASSERT_LT(scene.root()->FindChild("Services")->GetSiblingIndex(),
                  scene.root()->FindChild("Screens")->GetSiblingIndex());
        scene.Frame(GameConfig::FrameTime);
        ASSERT_EQ(KStateManager::instance, game.stateManager);
        EXPECT_EQ(KStateManager::instance->currentStateValue(), KStateManager::states::SETTINGS_STATE);
    }
    // The inner block has destroyed the scene by now, so a pointer still set here would dangle.
    EXPECT_EQ(KStateManager::instance, nullptr);
}

}  // namespace
