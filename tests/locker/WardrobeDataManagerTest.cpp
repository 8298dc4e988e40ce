#include <gtest/gtest.h>

#include <memory>

#include "data/ItemWardrobeData.h"
#include "engine/Scene.h"
#include "locker/WardrobeDataManager.h"

namespace {

std::shared_ptr<ItemWardrobeData> Gear(bool leaderboard, bool multiplayer, int month) {
    auto item = std::make_shared<ItemWardrobeData>();
    item->leaderboard = leaderboard;
    item->multiplayer = multiplayer;
    item->usingMonth = month;
    item->cost = 900.0f;
    item->bonusOver = 40;
    item->usingCost = 250.0f;
    item->afterBonus = 5;
    return item;
}

TEST(WardrobeDataManager, BoardGearSortsByTheServerMonth) {
    struct Case {
        const char* name;
        bool leaderboard, multiplayer;
        int gearMonth, now;
        int group;
        float cost;
        int bonus;
    };
    const Case cases[] = {
        {"its own month", true, false, 5, 5, 1, 900.0f, 40},
        {"the month after", false, true, 5, 6, 1, 900.0f, 40},
        {"later: the after-price", true, false, 5, 7, 3, 250.0f, 5},
        {"before its month: hidden", false, true, 5, 4, 4, 900.0f, 40},
        {"plain gear", false, false, 5, 5, 2, 900.0f, 40},
        {"board gear without a month", true, false, 0, 5, 2, 900.0f, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        auto* wardrobe = scene.CreateObject("WardrobeDataManager")->AddComponent<WardrobeDataManager>();
        auto outfit = Gear(c.leaderboard, c.multiplayer, c.gearMonth);
        auto mask = Gear(c.leaderboard, c.multiplayer, c.gearMonth);
        wardrobe->outfits = {outfit};
        wardrobe->masks = {mask};
        wardrobe->ProcessLeaderboardItemsForMonth(c.now);
        for (const auto& item : {outfit, mask}) {
            EXPECT_EQ(item->nSortingLevel, c.group);
            EXPECT_FLOAT_EQ(item->cost, c.cost);
            EXPECT_EQ(item->bonusOver, c.bonus);
        }
    }
}

TEST(WardrobeDataManager, ANewGameUnbuysEverythingButLeavesWhatIsWorn) {
    engine::Scene scene;
    auto* wardrobe = scene.CreateObject("WardrobeDataManager")->AddComponent<WardrobeDataManager>();
    auto outfit = Gear(false, false, 0);
    auto mask = Gear(false, false, 0);
    outfit->bought = mask->bought = true;
    outfit->used = true;
    wardrobe->outfits = {outfit, nullptr};
    wardrobe->masks = {mask};
    wardrobe->ResetAllWardrobeData();
    EXPECT_FALSE(outfit->bought);
    EXPECT_FALSE(mask->bought);
    EXPECT_TRUE(outfit->used);
}

}  // namespace
