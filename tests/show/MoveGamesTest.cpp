#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "data/MinigamesDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "show/MoveGames.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

TEST(MoveGamesTest, PowerSliderSweepsForwardThenBackAndATapGradesIt) {
    PowerMoveGame game;
    game.Start(1.0f, 0);
    for (int i = 0; i < 30; ++i) game.Tick(Frame);  // half a sweep
    EXPECT_NEAR(game.SliderValue(), 0.5f, 1e-4);
    for (int i = 0; i < 31; ++i) game.Tick(Frame);  // past the end: the sweep turns back
    for (int i = 0; i < 15; ++i) game.Tick(Frame);
    EXPECT_NEAR(game.SliderValue(), 0.75f, 0.02f);
    const auto grade = game.Tap();
    ASSERT_TRUE(grade);
    EXPECT_EQ(*grade, 2);
    EXPECT_FALSE(game.Tap()) << "a game is graded once";
    EXPECT_FALSE(game.InGame());
}

TEST(MoveGamesTest, AerialIgnoresTapsWhileGettingReadyAndGradesTheRingWidth) {
    AerialMoveGame game;
    game.Start(1.0f, 1.0f);
    EXPECT_FALSE(game.Tap()) << "a tap during the ready text does nothing";
    for (int i = 0; i < 60; ++i) game.Tick(Frame);
    EXPECT_TRUE(game.InReady());
    game.Tick(Frame);  // the pause ends and this frame already moves the ring
    EXPECT_TRUE(game.InGame());
    EXPECT_LT(game.RingSize(), AerialMoveGame::InitialRingSize);
    // shrink to about 40% of its rest size: width about 206, a perfect
    while (game.RingSize() > 0.4f * AerialMoveGame::InitialRingSize) game.Tick(Frame);
    EXPECT_TRUE(game.TapPromptShown());
    EXPECT_EQ(game.Tap(), 5);
}

TEST(MoveGamesTest, AerialRingGrowsBackAfterReachingNothing) {
    AerialMoveGame game;
    game.Start(0.0f, 0.5f);
    for (int i = 0; i < 31; ++i) game.Tick(Frame);
    EXPECT_LT(game.RingSize(), 20.0f);
    for (int i = 0; i < 29; ++i) game.Tick(Frame);
    EXPECT_GT(game.RingSize(), 440.0f);
    EXPECT_EQ(game.Tap(), 0);
}

TEST(MoveGamesTest, SubmissionEndsOnAFullBalanceAnEmptyOneOrTheClock) {
    SubmissionMoveGame::Tuning tuning;
    tuning.readyTime = 0.5f;
    tuning.opponentPull = 0.1f;
    tuning.opponentStepTime = 0.25f;
    tuning.duration = 2.0f;
    tuning.playerAdd = 0.25f;

    SubmissionMoveGame win;
    win.Start(tuning);
    EXPECT_FALSE(win.Tap()) << "no tap counts before the hold starts";
    for (int i = 0; i < 31; ++i) win.Tick(Frame);
    ASSERT_TRUE(win.InGame());
    EXPECT_FALSE(win.Tap());
    EXPECT_EQ(win.Tap(), 5) << "a tap bringing the balance to exactly 1 wins";

    SubmissionMoveGame lose;
    lose.Start(tuning);
    std::optional<int> grade;
    for (int i = 0; i < 600 && !grade; ++i) grade = lose.Tick(Frame);
    EXPECT_EQ(grade, 0) << "five pulls of 0.1 empty the balance";

    tuning.opponentPull = 0.01f;
    SubmissionMoveGame clock;
    clock.Start(tuning);
    for (int i = 0; i < 31; ++i) clock.Tick(Frame);
    clock.Tap();  // 0.75
    grade.reset();
    for (int i = 0; i < 600 && !grade; ++i) grade = clock.Tick(Frame);
    ASSERT_TRUE(grade);
    EXPECT_EQ(*grade, 3) << "balance " << clock.Ratio();
}

// The frame that ends the ready pause: the one-on-one's hold already runs in it (the opponent
// pulls at once after a long frame), the show's hold waits for the next frame.
TEST(MoveGamesTest, SubmissionHoldStartsInThePauseFrameOnlyWhenAsked) {
    for (const bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame);
        SubmissionMoveGame::Tuning tuning;
        tuning.readyTime = 0.5f;
        tuning.opponentPull = 0.1f;
        tuning.opponentStepTime = 0.2f;
        tuning.duration = 5.0f;
        tuning.holdFromPauseFrame = sameFrame;
        SubmissionMoveGame game;
        game.Start(tuning);
        EXPECT_FALSE(game.Tick(0.6f));
        ASSERT_TRUE(game.InGame());
        EXPECT_NEAR(game.Ratio(), sameFrame ? 0.4f : 0.5f, 1e-5f);
    }
}

// The practice games wait for nobody's clock: the ring moves and takes taps from the start, the
// hold waits for the player's first tap, which starts it without pushing the balance.
TEST(MoveGamesTest, PracticeStartsSkipTheReadyPause) {
    AerialMoveGame ring;
    ring.StartRunning(1.0f);
    EXPECT_TRUE(ring.InGame());
    EXPECT_EQ(ring.Tap(), 0) << "a tap at full size grades at once";

    SubmissionMoveGame::Tuning tuning;
    tuning.startOnFirstTap = true;
    tuning.opponentPull = 0.1f;
    tuning.opponentStepTime = 0.2f;
    SubmissionMoveGame hold;
    hold.Start(tuning);
    EXPECT_FALSE(hold.Tick(30.0f));
    EXPECT_TRUE(hold.InReady()) << "no pause runs out before the first tap";
    EXPECT_FALSE(hold.Tap());
    EXPECT_TRUE(hold.InGame());
    EXPECT_FLOAT_EQ(hold.Ratio(), 0.5f) << "the starting tap adds nothing";
    EXPECT_FALSE(hold.Tap());
    EXPECT_FLOAT_EQ(hold.Ratio(), 0.5f + tuning.playerAdd);
}

// A designer document that would make a sweep, a shrink or a pull zero is refused at load.
TEST(MoveGamesTest, ZeroSweepShrinkOrPullIsRefusedAtLoad) {
    engine::Log::SetPrinting(false);
    auto scene = std::make_unique<engine::Scene>();
    auto* minigames = scene->CreateObject("Services")->AddComponent<MinigamesDataManager>();
    scene->Start();

    MinigamesJSONData d;
    d.PowerMove = {{0.0f, 1.0f}, {0, 3}, 1.2f};
    d.AerialMove = {{1.0f, 1.0f}, {0, 2}, 0.0f, 0.8f};
    d.SubmissionMove = {{1.0f, 1.0f}, {0, 1}, std::numeric_limits<float>::quiet_NaN(), 0.4f, 0.9f, 5.0f, 0.02f};
    engine::LogCapture log;
    minigames->GetLoadedData(d);
    EXPECT_TRUE(log.Contains("PowerMove.DifficultyModifierRange"));
    EXPECT_TRUE(log.Contains("AerialMove.BaseSweepTime"));
    EXPECT_TRUE(log.Contains("SubmissionMove.OpponentBaseAddRatio"));
    EXPECT_EQ(minigames->PowerMoveDifficultyModifierRange(), MinigamesDataManager::DefaultPowerMoveDifficultyModifierRange);
    EXPECT_EQ(minigames->PowerMoveBaseSweepTime(), 1.2f) << "the good values of the document stay";
    EXPECT_EQ(minigames->AerialMoveBaseSweepTime(), MinigamesDataManager::DefaultAerialMoveBaseSweepTime);
    EXPECT_EQ(minigames->SubmissionMoveOpponentBaseAddRatio(), MinigamesDataManager::DefaultSubmissionMoveOpponentBaseAddRatio);
    EXPECT_EQ(minigames->AerialMoveReadyTime(), 0.8f);
    scene.reset();
    engine::Log::SetPrinting(true);
}

// Games never divide by a zero time even before any tuning has loaded.
TEST(MoveGamesTest, ZeroTimesBeforeAnyLoadDoNotBreakTheGames) {
    PowerMoveGame power;
    power.Start(0.0f, 3);
    power.Tick(Frame);
    EXPECT_TRUE(std::isfinite(power.SliderValue()));
    AerialMoveGame aerial;
    aerial.Start(0.0f, 0.0f);
    aerial.Tick(Frame);
    aerial.Tick(Frame);
    EXPECT_TRUE(std::isfinite(aerial.RingSize()));
}

}  // namespace
