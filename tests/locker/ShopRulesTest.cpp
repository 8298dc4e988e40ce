/*
 * Pins down the shop's small rules one at a time, mostly through plain function calls: which card
 * positions are visible at a level, how the restock countdown reads, what a purchase offer
 * remembers, and how the wardrobe tab is sorted and labelled. Only the visibility rule needs a
 * scene, because it reads the unlock levels from the shop component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/ItemBoostsManagerData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TimeSpan.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopRules.h"

namespace {

TEST(ShopRules, EachCardPositionIsOnSaleFromItsUnlockLevel) {
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    auto* shop = scene.CreateObject("Shop")->AddComponent<ShopBoostsDataManager>();
    BoostsStoreDeveloperJSONData designed;
    // Five levels serve positions 1 to 5. Position 0 has no level of its own and is visible from
    // the start.
    designed.positionShopUnlockLevels = {3, 6, 10, 15, 20};
    shop->GetDeveloperData(designed);
    struct Case {
        int position, level;
        bool visible;
    };
    // Each position is tried one level below its limit and exactly on it. Positions 6 and -1 lie
    // outside the card and stay hidden at any level.
    const Case cases[] = {
        {0, 0, true},  {0, 1, true},   {1, 2, false}, {1, 3, true},   {2, 5, false},  {2, 6, true},
        {3, 9, false}, {3, 10, true},  {4, 14, false}, {4, 15, true}, {5, 19, false}, {5, 20, true},
        {5, 99, true}, {6, 99, false}, {-1, 99, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shoprules::PositionVisible(*shop, c.position, c.level), c.visible) << c.position << " at level " << c.level;
    // The expectations above do not leave the test early, so this is reached even when one of them
    // fails.
    engine::Log::SetPrinting(true);
}

TEST(ShopRules, TheRestockCountdownReadsSecondsUpToAMinuteThenWholeMinutesRoundedUp) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Both units round up, so 0.2 seconds still reads as 1 and negative time is held at 0. Just
    // over a minute already reads "2 min", so the text drops from "2 min" straight to "60 sec".
    const Case cases[] = {
        {0.0, "0 sec"}, {-5.0, "0 sec"}, {0.2, "1 sec"}, {59.5, "60 sec"}, {60.0, "60 sec"},
        {60.5, "2 min"}, {61.0, "2 min"}, {120.0, "2 min"}, {121.0, "3 min"}, {900.0, "15 min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shoprules::RestockCountdownText(engine::TimeSpan::FromSeconds(c.seconds), "sec", "min"), c.text)
            << c.seconds;
}

TEST(ShopRules, TheOfferIsFixedWhenAskedAndTheMoneyCheckedAgainOnYes) {
    auto item = std::make_shared<ItemBoostsManagerData>();
    item->cost = 300.0f;
    item->quantity = 3;
    // The offer copies cost and quantity when it is made, so the changes to the item below do not
    // reach it.
    const shoprules::PurchaseOffer offer = shoprules::OfferFor(item, 300);
    EXPECT_TRUE(offer.haveFunds) << "money equal to the cost is enough";
    item->cost = 900.0f;  // a restock
    item->quantity = 9;
    EXPECT_FLOAT_EQ(offer.cost, 300.0f);
    EXPECT_EQ(offer.quantity, 3);
    // The money is compared with the remembered 300, not with the item's new cost of 900.
    EXPECT_TRUE(shoprules::CanPay(offer, 300));
    EXPECT_FALSE(shoprules::CanPay(offer, 299));
    EXPECT_FALSE(shoprules::OfferFor(nullptr, 1000).IsValid());
    // Lists read by card position answer nothing past their end (a position of NONE).
    const std::vector<int> prices = {1, 2, 3, 4, 5, 6};
    // Index 6 is one past the six prices and index 5 is the last valid one; an index outside the
    // list reads as 0.
    EXPECT_EQ(ShopBoostsDataManager::At(prices, 6), 0);
    EXPECT_EQ(ShopBoostsDataManager::At(prices, -1), 0);
    EXPECT_EQ(ShopBoostsDataManager::At(prices, 5), 6);
}

}  // namespace

#include "data/ItemWardrobeData.h"
#include "locker/ShopWardrobeManager.h"

namespace {

TEST(ShopRules, TheWardrobeTabListsFreeGearFirstThenBySortLevelAndOverBonusAndWritesBonusesWithASign) {
    auto gear = [](const char* name, float cost, int level, int bonus) {
        auto item = std::make_shared<ItemWardrobeData>();
        item->itemName = name;
        item->cost = cost;
        item->nSortingLevel = level;
        item->bonusOver = bonus;
        return item;
    };
    // Already in cost order, as the catalogue hands them over.
    std::vector<std::shared_ptr<ItemWardrobeData>> byCost = {gear("Free Board", 0, 3, 5), gear("Cheap", 100, 2, 30),
                                                             gear("Board", 200, 3, 1), gear("Dear", 900, 2, 10),
                                                             gear("Free", 0, 2, 50), gear("Tie", 950, 2, 10)};
    std::vector<std::string> order;
    // The two free items lead whatever their bonus, in level order. Level 2 follows by rising
    // bonus: 10, 10, 30. Dear and Tie are equal on every key and keep their incoming cost order,
    // so the sort has to be stable. Board, at level 3, comes last.
    for (const auto& item : ShopWardrobeManager::DisplayOrder(byCost)) order.push_back(item->itemName);
    EXPECT_EQ(order, (std::vector<std::string>{"Free", "Free Board", "Dear", "Tie", "Cheap", "Board"}));
    // The sign is written apart from the number, so the digits are those of the absolute value,
    // and zero takes the plus.
    EXPECT_EQ(ShopWardrobeManager::BubbleText(-3), "- 3");
    EXPECT_EQ(ShopWardrobeManager::BubbleText(0), "+ 0");
    EXPECT_EQ(ShopWardrobeManager::BubbleText(12), "+ 12");
}

}  // namespace
