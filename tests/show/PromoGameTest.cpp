/*
 * Plays a promo game from its deal to its grade. Start deals the tiles from the given lines and a
 * Random that the test owns, and Tick carries the game through its earlier phases into ANSWERING.
 * From there a grade comes back from Select when a pick ends the game, or from Tick when the time
 * is up. The Answering helper ticks a game to that phase, so a test that uses it begins where
 * picks count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "show/PromoGame.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::vector<std::string> Lines(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// A game brought to its answering phase.
struct Answering {
    // Declared before game because the constructor hands its address to Start; members are
    // destroyed in reverse order, so it also outlives the game.
    engine::Random random{21};
    PromoGame game;
    explicit Answering(std::vector<std::string> lines = Lines("line ", 12)) {
        game.Start(lines, 1.0f, 0.5f, 10.0f, &random);
        while (game.state() != PromoGame::State::ANSWERING) game.Tick(Frame);
    }
    // Gives the lowest tile id that is not a right one, or -1 if there is none, which is no id to
    // pass to Select.
    int Wrong() const {
        for (int id = 0; id < PromoGame::TileCount; ++id)
            if (!game.IsRight(id)) return id;
        return -1;
    }
};

TEST(PromoGameTest, FindingTheFiveRightLinesIsPerfect) {
    Answering a;
    std::optional<int> result;
    // Each pick overwrites result, so the checks below see what the last pick returned.
    for (int id : a.game.RightTiles()) result = a.game.Select(id);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 5);
    EXPECT_TRUE(a.game.Perfect());
}

TEST(PromoGameTest, AWrongPickEndsTheGameWithTheRightOnesFoundSoFar) {
    Answering first;
    EXPECT_EQ(first.game.Select(first.Wrong()), 0);
    EXPECT_FALSE(first.game.Perfect());

    Answering later;
    // An empty optional means the game goes on. A grade of 0 would be a set optional and fail
    // here.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(later.game.Select(later.game.RightTiles()[static_cast<size_t>(i)]));
    EXPECT_EQ(later.game.Select(later.Wrong()), 3);
    EXPECT_EQ(later.game.Tiles()[static_cast<size_t>(later.Wrong())].look, PromoGame::Look::Wrong);
}

TEST(PromoGameTest, PicksBeforeAnsweringOrTwiceDoNothing) {
    engine::Random random(4);
    PromoGame game;
    game.Start(Lines("l", 10), 1.0f, 0.5f, 10.0f, &random);
    EXPECT_FALSE(game.Select(game.RightTiles()[0]));
    EXPECT_EQ(game.Found(), 0);
    while (game.state() != PromoGame::State::ANSWERING) game.Tick(Frame);
    EXPECT_EQ(game.MixCount(), 3);
    const int id = game.RightTiles()[0];
    game.Select(id);
    game.Select(id);
    EXPECT_EQ(game.Found(), 1);
    EXPECT_EQ(game.state(), PromoGame::State::ANSWERING);
}

TEST(PromoGameTest, RunningOutOfTimeEndsTheGame) {
    Answering a;
    a.game.Select(a.game.RightTiles()[0]);
    std::optional<int> result;
    // 2000 frames are about 33 seconds of game time, so a clock that did not run out would fail
    // the check below instead of hanging the test.
    for (int i = 0; i < 2000 && !result; ++i) result = a.game.Tick(Frame);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(a.game.Perfect());
}

TEST(PromoGameTest, TheShufflesMoveEveryTileToADistinctCell) {
    Answering a;
    std::set<int> cells;
    for (const auto& t : a.game.Tiles()) {
        cells.insert(t.position);
        EXPECT_EQ(t.at, t.to) << "each move ends on its cell";
    }
    // The set keeps one entry per cell, so two tiles sharing a cell would leave fewer than ten.
    EXPECT_EQ(cells.size(), 10u);
}

TEST(PromoGameTest, ATweenerHearsBothBanksWithoutRepeats) {
    const std::vector<std::string> face{"a", "b", "c"}, heel{"c", "d"};
    // The face lines come first, and "c", which is in both banks, is kept once.
    EXPECT_EQ(PromoGame::LinesFor(Enums::Disposition::TWEENER, face, heel), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(PromoGame::LinesFor(Enums::Disposition::HEEL, face, heel), heel);
    Answering a(Lines("x", 10));
    std::set<std::string> texts;
    for (const auto& t : a.game.Tiles()) texts.insert(t.text);
    EXPECT_EQ(texts.size(), 10u) << "ten lines are dealt without repeats";
}

// A bank with fewer lines than tiles, or none at all, must neither crash nor hang the deal.
TEST(PromoGameTest, AShortOrEmptyBankStillDealsTenTiles) {
    engine::Log::SetPrinting(false);
    Answering shortBank(Lines("only ", 3));
    for (const auto& t : shortBank.game.Tiles()) EXPECT_FALSE(t.text.empty());
    Answering empty(std::vector<std::string>{});
    EXPECT_EQ(empty.game.Tiles().size(), 10u);
    // Picks go by tile id and not by text, so a game dealt from no lines can still be won.
    for (int id : empty.game.RightTiles()) empty.game.Select(id);
    EXPECT_TRUE(empty.game.Perfect());
    engine::Log::SetPrinting(true);
}

}  // namespace
