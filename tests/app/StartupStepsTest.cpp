#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/Scene.h"
#include "shell/startup/StartupSteps.h"

namespace {

TEST(StartupStepsTest, StepsRunByOrderAroundTheStartUpsOwnAndGoWithTheirOwner) {
    std::vector<std::string> ran;
    auto step = [&](std::string name, StartupMoment moment, int order) {
        return StartupStep{name, moment, order, [&ran, name] { ran.push_back(name); }};
    };
    const int a = 0, b = 0;
    StartupSteps::Add(&a, step("a late", StartupMoment::NewGame, 700));
    StartupSteps::Add(&b, step("b early", StartupMoment::NewGame, 200));
    StartupSteps::Add(&a, step("a tie", StartupMoment::NewGame, 300));
    StartupSteps::Add(&b, step("b other moment", StartupMoment::TutorialAhead, 100));
    // The same owner and name again replaces the step instead of running it twice.
    StartupSteps::Add(&b, step("b early", StartupMoment::NewGame, 250));

    StartupSteps::Run(StartupMoment::NewGame,
                      {step("own 100", StartupMoment::NewGame, 100), step("own 300", StartupMoment::NewGame, 300)});
    // Equal orders: the start-up's own first, then the services' in the order they came.
    EXPECT_EQ(ran, (std::vector<std::string>{"own 100", "b early", "own 300", "a tie", "a late"}));

    StartupSteps::RemoveAll(&a);
    EXPECT_EQ(StartupSteps::Names(StartupMoment::NewGame), std::vector<std::string>{"b early"});
    StartupSteps::RemoveAll(&b);
    EXPECT_TRUE(StartupSteps::Names(StartupMoment::NewGame).empty());
    EXPECT_TRUE(StartupSteps::Names(StartupMoment::TutorialAhead).empty());
}

TEST(StartupStepsTest, TheGamesServicesAddTheirStepsAndTakeThemAwayWithTheScene) {
    {
        engine::Scene scene;
        BuildGameScene(scene, GameConfig{});
        scene.Frame(GameConfig::FrameTime);
        EXPECT_EQ(StartupSteps::Names(StartupMoment::GameDataLoading), std::vector<std::string>{"wardrobe board items"});
        // Between the start-up's own: the wardrobe after the player record, the challenges
        // after the new record, the shop's restock after the unlocked promotions.
        EXPECT_EQ(StartupSteps::Names(StartupMoment::NewGame),
                  (std::vector<std::string>{"wardrobe", "daily challenges", "boosts shop"}));
        EXPECT_EQ(StartupSteps::Names(StartupMoment::TutorialAhead), std::vector<std::string>{"tutorial"});
    }
    // No step outlives its service: a start-up in the next scene never calls into a dead one.
    EXPECT_TRUE(StartupSteps::Names(StartupMoment::GameDataLoading).empty());
    EXPECT_TRUE(StartupSteps::Names(StartupMoment::NewGame).empty());
    EXPECT_TRUE(StartupSteps::Names(StartupMoment::TutorialAhead).empty());
}

}  // namespace
