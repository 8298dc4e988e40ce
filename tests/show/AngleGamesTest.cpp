/*
 * Plays two timed minigames frame by frame with a scripted player and checks their ratings, pace
 * and end. The in-ring helper answers lit buttons and the backstage helper picks boxes, each
 * acting on the game's state before calling Tick. Tick moves the game on by one frame and hands
 * back a rating once the game is over, which ends the helper's loop. Seeded random sources make
 * the runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "show/AngleGames.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
using MinigameMath::Band;

// Runs the in-ring game, pressing the lit button for the first `rightPresses` lights, then
// either pressing a wrong button (`wrongAtEnd`) or letting the light go out.
struct InRingRun {
    std::optional<float> rating;
    std::set<int> lit;
    InRingLightGame::Look lastLook = InRingLightGame::Look::Unlit;
};
InRingRun PlayInRing(int rightPresses, bool wrongAtEnd, int buttons = 4, Band band = Band::Hard) {
    engine::Random random(7);
    InRingLightGame game;
    game.Start(band, buttons, &random);
    InRingRun run;
    int pressed = 0;
    // The frame limit ends the loop if the game never does. The rating then stays empty and the
    // caller's ASSERT_TRUE fails.
    for (int frame = 0; frame < 100000 && !run.rating; ++frame) {
        if (game.state() == InRingLightGame::State::CLICKING) {
            run.lit.insert(game.LitButton());
            if (pressed < rightPresses) {
                game.Press(game.LitButton());
                ++pressed;
            } else if (wrongAtEnd) {
                // The next button along, wrapping from the last to 0, is never the lit one as long
                // as there are two or more buttons.
                game.Press((game.LitButton() + 1) % buttons);
                run.lastLook = game.LookOf(game.LitButton());
            }
        }
        run.rating = game.Tick(Frame);
    }
    return run;
}

TEST(AngleGamesTest, InRingRatingsBySixthsOfAStar) {
    struct Case {
        int right;
        float rating;
    };
    // Each right press is worth a sixth of a star, kept to two decimals: 13 / 6 = 2.1667 gives
    // 2.17. Thirty presses reach the full 5.
    const Case cases[] = {{0, 0.0f}, {13, 2.17f}, {15, 2.5f}, {30, 5.0f}};
    for (const auto& c : cases) {
        const InRingRun run = PlayInRing(c.right, false);
        ASSERT_TRUE(run.rating) << c.right;
        EXPECT_FLOAT_EQ(*run.rating, c.rating) << c.right;
    }
}

TEST(AngleGamesTest, InRingWrongPressShowsTheFailLookAndEndsTheGame) {
    const InRingRun run = PlayInRing(3, true);
    ASSERT_TRUE(run.rating);
    // Three right presses earn 3 / 6 = 0.5, and the wrong one ends the game without taking that
    // away.
    EXPECT_FLOAT_EQ(*run.rating, 0.5f);
    EXPECT_EQ(run.lastLook, InRingLightGame::Look::Fail);
}

// The lights are drawn over every button, the last one included.
TEST(AngleGamesTest, InRingEveryButtonCanLight) {
    const InRingRun run = PlayInRing(30, false, 4);
    EXPECT_EQ(run.lit, (std::set<int>{0, 1, 2, 3}));
    const InRingRun two = PlayInRing(30, false, 2);
    EXPECT_EQ(two.lit, (std::set<int>{0, 1}));
}

TEST(AngleGamesTest, InRingSpeedsUpEverySixPressesAndTheBandSetsTheStart) {
    engine::Random random(3);
    InRingLightGame game;
    game.Start(Band::Easy, 4, &random);
    EXPECT_FLOAT_EQ(game.TimeToReact(), 1.6f);
    int presses = 0;
    while (presses < 24 && game.IsActive()) {
        if (game.state() == InRingLightGame::State::CLICKING) {
            game.Press(game.LitButton());
            ++presses;
        }
        game.Tick(Frame);
    }
    while (game.Taps() < 24.0f) game.Tick(Frame);
    // 24 presses are four steps of six, and together they take the reaction time from 1.6 down to
    // 1.2. The loop above first waits until Taps has caught up with the presses.
    EXPECT_NEAR(game.TimeToReact(), 1.2f, 1e-5);
    EXPECT_NEAR(game.TimeToWait(), 0.0f, 1e-5);
}

// Plays the backstage game: `choose` picks a box for each turn (-1 lets the turn run out).
template <class Choose>
float PlayBackstage(Choose choose, int* turnsPlayed = nullptr, Band band = Band::Easy) {
    engine::Random random(11);
    BackstageBoxGame game;
    game.Start(band, 3.5f, 0.7f, &random);
    int turn = 0;
    bool pickedThisTurn = false;
    for (int frame = 0; frame < 100000; ++frame) {
        // The chooser is asked once a turn. Without the flag, a -1 would make it be asked again on
        // each frame while the turn runs out.
        if (game.state() == BackstageBoxGame::State::WAITING && !pickedThisTurn) {
            const int box = choose(game, turn);
            if (box >= 0) game.Pick(box);
            pickedThisTurn = true;
        }
        const auto before = game.state();
        if (auto rating = game.Tick(Frame)) {
            if (turnsPlayed) *turnsPlayed = turn;
            return *rating;
        }
        // Going from CLICKED back to WAITING closes a turn. Turns that ran out pass this way too,
        // so a game without picks still counts to 6.
        if (before == BackstageBoxGame::State::CLICKED && game.state() == BackstageBoxGame::State::WAITING) {
            ++turn;
            pickedThisTurn = false;
        }
    }
    // No rating expected here is negative, so -1 marks a game that hit the frame limit.
    return -1.0f;
}

int FirstOf(const BackstageBoxGame& game, BackstageBoxGame::BoxType type) {
    const auto& boxes = game.Boxes();
    auto it = std::find(boxes.begin(), boxes.end(), type);
    // PlayBackstage reads -1 as no pick, so a type that is not among the boxes lets the turn run
    // out.
    return it == boxes.end() ? -1 : static_cast<int>(it - boxes.begin());
}

TEST(AngleGamesTest, BackstageFiveStarsEndTheGameOneTurnEarly) {
    int turns = 0;
    const float rating = PlayBackstage([](const BackstageBoxGame& g, int) { return FirstOf(g, BackstageBoxGame::BoxType::STAR); }, &turns);
    EXPECT_FLOAT_EQ(rating, 5.0f);
    EXPECT_EQ(turns, 5);
}

TEST(AngleGamesTest, BackstageHalfStarsAddUpAndLostTurnsGiveNothing) {
    const float fourAndHalf = PlayBackstage([](const BackstageBoxGame& g, int turn) {
        if (turn < 4) return FirstOf(g, BackstageBoxGame::BoxType::STAR);
        if (turn == 4) return FirstOf(g, BackstageBoxGame::BoxType::HALFSTAR);
        return FirstOf(g, BackstageBoxGame::BoxType::CIRCLE);
    });
    EXPECT_FLOAT_EQ(fourAndHalf, 4.5f);
    // a star in the last turn fills the fifth star and stops there
    const float capped = PlayBackstage([](const BackstageBoxGame& g, int turn) {
        if (turn < 4) return FirstOf(g, BackstageBoxGame::BoxType::STAR);
        return FirstOf(g, BackstageBoxGame::BoxType::HALFSTAR);
    });
    EXPECT_FLOAT_EQ(capped, 5.0f);
    int turns = 0;
    EXPECT_FLOAT_EQ(PlayBackstage([](const BackstageBoxGame&, int) { return -1; }, &turns), 0.0f);
    EXPECT_EQ(turns, 6);
}

TEST(AngleGamesTest, BackstageRevealShortensTurnByTurn) {
    engine::Random random(5);
    BackstageBoxGame game;
    game.Start(Band::Hard, 3.5f, 0.7f, &random);
    EXPECT_EQ(std::count(game.Boxes().begin(), game.Boxes().end(), BackstageBoxGame::BoxType::CIRCLE), 2);
    for (int turn = 1; turn <= 3; ++turn) {
        game.Pick(0);
        game.Tick(Frame);  // opens the boxes
        ASSERT_EQ(game.state(), BackstageBoxGame::State::CLICKED);
        EXPECT_TRUE(game.BoxesOpen());
        float open = 0.0f;
        while (game.state() == BackstageBoxGame::State::CLICKED) {
            game.Tick(Frame);
            open += Frame;
        }
        // Turn numbers start at 1, and the first reveal lasts 0.7 * 2.2 = 1.54 seconds. Time is
        // counted in whole frames, so the sum may be off by up to one frame.
        EXPECT_NEAR(open, MinigameMath::BackstageRevealTime(0.7f, turn), Frame + 1e-4) << turn;
        EXPECT_FALSE(game.BoxesOpen());
    }
}

}  // namespace
