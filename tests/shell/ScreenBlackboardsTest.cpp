/*
 * Checks the small records through which one screen leaves requests and results for another.
 * Request flags are read with Take methods that clear them, so a request is acted on once, while
 * result fields stay for later readers. ScreenBlackboards holds these records for the length of a
 * scene and is reached through a static instance, which is null again once that scene is gone.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/state/ScreenBlackboards.h"

namespace {

using Opening = LockerMenuInfo::Opening;

TEST(ScreenBlackboardsTest, TheLockerActsOnOneRequestPerEntryAndTheInventoryWins) {
    LockerMenuInfo info;
    info.goToInventory = true;  // the home screen's inventory button
    EXPECT_EQ(info.TakeOpening(), Opening::Inventory);
    EXPECT_EQ(info.TakeOpening(), Opening::Overview);  // entered again from elsewhere

    info.goToInventory = true;
    // With both requests pending, one call takes one of them: the inventory goes first and the
    // clothing request waits for the next call. With none left the answer is Overview.
    info.goToApplyClothing = true;
    EXPECT_EQ(info.TakeOpening(), Opening::Inventory);
    EXPECT_TRUE(info.goToApplyClothing);  // kept for the next entry
    EXPECT_EQ(info.TakeOpening(), Opening::ApplyClothing);
    EXPECT_EQ(info.TakeOpening(), Opening::Overview);
}

TEST(ScreenBlackboardsTest, OneShotFlagsAreClearedByTheirReaderAndRecordsAreKept) {
    ShopMenuInfo shop;
    WorldMenuInfo world;
    MatchInfo match;
    PromoInfo promo;
    shop.usingShopLink = world.goToBooking = match.withTicket = promo.withTicket = true;
    match.reward = 40;
    match.isGoingToWin = true;
    promo.difficulty = 6.5f;

    // The lambdas give four unrelated types one shape for the loop. They capture by reference, so
    // a Take clears the flag on the record above and the second call sees it cleared.
    const std::pair<const char*, std::function<bool()>> readers[] = {
        {"shop link", [&] { return shop.TakeShopLink(); }},
        {"world booking", [&] { return world.TakeGoToBooking(); }},
        {"match ticket", [&] { return match.TakeTicket(); }},
        {"promo ticket", [&] { return promo.TakeTicket(); }},
    };
    for (const auto& [what, take] : readers) {
        EXPECT_TRUE(take()) << what;
        EXPECT_FALSE(take()) << what << " is acted on once";
    }
    // The record fields stay for the result screens.
    EXPECT_EQ(match.reward, 40);
    EXPECT_TRUE(match.isGoingToWin);
    EXPECT_FLOAT_EQ(promo.difficulty, 6.5f);
}

TEST(ScreenBlackboardsTest, EachStartOfTheGameBeginsWithFreshBlackboards) {
    engine::Log::SetPrinting(false);
    {
        // The inner block ends this scene's life before the second one is built, as a restart of
        // the game would.
        engine::Scene s;
        s.CreateObject("Boards")->AddComponent<ScreenBlackboards>();
        engine::LogCapture log;
        s.CreateObject("Again")->AddComponent<ScreenBlackboards>();
        s.Start();
        EXPECT_EQ(log.Count("Multiple ScreenBlackboards!"), 1);
        ASSERT_NE(ScreenBlackboards::instance, nullptr);
        // Changed from their defaults so that the checks on the second scene can tell a new set of
        // records from one that was carried over.
        ScreenBlackboards::instance->lockerMenuInfo.goToInventory = true;
        ScreenBlackboards::instance->tutorialInfo.isDoingTutorial = true;
    }
    EXPECT_EQ(ScreenBlackboards::instance, nullptr);
    engine::Scene s;
    s.CreateObject("Boards")->AddComponent<ScreenBlackboards>();
    s.Start();
    ASSERT_NE(ScreenBlackboards::instance, nullptr);
    EXPECT_FALSE(ScreenBlackboards::instance->lockerMenuInfo.goToInventory);
    EXPECT_FALSE(ScreenBlackboards::instance->tutorialInfo.isDoingTutorial);
    // A new negotiation record starts from FACE, not from an unset value.
    EXPECT_EQ(ScreenBlackboards::instance->negotiationInfo.contractDisposition, Enums::Disposition::FACE);
    engine::Log::SetPrinting(true);
}

}  // namespace
