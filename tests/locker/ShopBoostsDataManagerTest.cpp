/*
 * Checks how the boosts shop turns designer prices and the player's money into offers, how it
 * repairs a saved list, and how it fills the item assets the shop displays. The order is fixed:
 * designer data goes in first, then the player's money is set, then RefreshValues draws a budget
 * and divides it by each unit price. The offers live in _shopInfo, one entry per card position
 * with the index equal to the position, plus single offers for miles and aeroplane. Two tests
 * build their own scene without the fixture, to see the shop with no designer data or no player
 * beside it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/BoostsStoreSaveJSONData.h"
#include "shell/language/LanguageDataManager.h"

// The boosts shop with the shipped prices and a budget range of exactly 300, beside a player.
class ShopRestockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting SHOWLOG to any value in the environment lets the log through while these tests
        // run.
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        // Restocks draw random numbers, so a fixed seed makes every run see the same offers.
        engine::Random::Seed(77);
        engine::GameObject* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        shop = services->AddComponent<ShopBoostsDataManager>();
        scene.Start();
        BoostsStoreDeveloperJSONData designed;
        // The six prices are indexed by card position, from the opener at 0 to the champion at 5.
        designed.itemUnitPrices.contract = {150, 240, 380, 600, 950, 1500};
        designed.itemUnitPrices.manager = {120, 200, 320, 500, 800, 1250};
        designed.itemUnitPrices.referee = {100, 160, 260, 420, 650, 1000};
        // Only the first price should count for miles and aeroplane. The other values would show
        // up if used: 300 / 9 gives 33 miles instead of 300, and 300 / 1 gives 300 aeroplanes
        // instead of 1.
        designed.itemUnitPrices.miles = {1, 9, 9, 9, 9, 9};
        designed.itemUnitPrices.aeroplane = {750, 1, 1, 1, 1, 1};
        // Equal ends take the chance out of the minimum budget, so exact quantities can be
        // expected.
        designed.refreshMinimumMoney = {300, 300};
        shop->GetDeveloperData(designed);
    }
    void TearDown() override { engine::Log::SetPrinting(true); }

    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    ShopBoostsDataManager* shop = nullptr;
};

TEST_F(ShopRestockTest, APoorPlayersOffersAreTheMinimumBudgetOverTheUnitPriceAndAtLeastOne) {
    players->playerData->money(100);  // below the minimum: the budget stays 300
    shop->RefreshValues();
    ASSERT_EQ(shop->_shopInfo.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shop->_shopInfo[i].position, static_cast<Enums::InventoryPosition>(i));
    // The pointers lead into the shop's own list, so the rows are built after the refresh and are
    // valid only while that list is not rebuilt.
    struct Case {
        const ShopBoostsDataManager::ItemInfo* offer;
        int quantity;
    };
    const std::vector<Case> cases = {
        {&shop->_shopInfo[0].contract, 2},  // 300 / 150
        {&shop->_shopInfo[0].manager, 2},   // 300 / 120, the fraction dropped
        {&shop->_shopInfo[0].referee, 3},
        {&shop->_shopInfo[2].manager, 1},   // 320 > 300: one unit
        {&shop->_shopInfo[5].contract, 1},
        {&shop->_milesInfo, 300},           // only the opener price counts for miles
        {&shop->_aeroplaneInfo, 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].offer->itemQuantity, cases[i].quantity) << i;
        EXPECT_FALSE(cases[i].offer->itemBought) << i;
    }
}

TEST_F(ShopRestockTest, ARicherPlayerIsOfferedLargerPacksWithinTheMoney) {
    players->playerData->money(30000);
    bool larger = false;
    // A single draw may land on the minimum, so the test repeats it and asks for just one larger
    // pack.
    for (int i = 0; i < 20; ++i) {
        shop->RefreshValues();
        const int q = shop->_shopInfo[0].contract.itemQuantity;
        // The floor is the minimum budget, 300 / 150 = 2, and the ceiling spends all the money,
        // 30000 / 150 = 200.
        EXPECT_GE(q, 2);
        EXPECT_LE(q, 30000 / 150);
        larger = larger || q > 2;
    }
    EXPECT_TRUE(larger);
}

TEST_F(ShopRestockTest, ARestockRedrawsTheSameOffersAndClearsBought) {
    shop->RefreshValues();
    // Remembers where the entries are stored. A restock of a well-formed list must overwrite them
    // in place, because OfferOf hands out pointers into this storage.
    const ShopBoostsDataManager::PositionShop* first = shop->_shopInfo.data();
    // Marks one offer that belongs to a position and one that does not, since they are held in
    // different places and both must be cleared.
    shop->_shopInfo[3].referee.itemBought = true;
    shop->_milesInfo.itemBought = true;
    shop->RefreshValues();
    EXPECT_EQ(shop->_shopInfo.data(), first);
    EXPECT_FALSE(shop->_shopInfo[3].referee.itemBought);
    EXPECT_FALSE(shop->_milesInfo.itemBought);

    // A loaded list that is not one entry per position in order is rebuilt.
    shop->_shopInfo.resize(2);
    // The list is now wrong in two ways: it has two entries instead of six, and slot 1 claims to
    // be the champion.
    shop->_shopInfo[1].position = Enums::InventoryPosition::CHAMPION;
    shop->RefreshValues();
    ASSERT_EQ(shop->_shopInfo.size(), 6u);
    EXPECT_EQ(shop->_shopInfo[1].position, Enums::InventoryPosition::LOWER_CARD);
}

// Nothing has supplied prices or a budget and the scene holds no player, yet a refresh must still
// build all positions with a quantity of 1 instead of dividing by a missing price.
TEST(ShopRestockWithoutDesignerData, EveryOfferHoldsOneUnit) {
    engine::Scene scene;
    auto* shop = scene.CreateObject("Shop")->AddComponent<ShopBoostsDataManager>();
    scene.Start();
    shop->RefreshValues();
    EXPECT_EQ(shop->_shopInfo.at(4).manager.itemQuantity, 1);
    EXPECT_EQ(shop->_aeroplaneInfo.itemQuantity, 1);
}

TEST(ShopManagerShowCost, ThePositionsManagerPriceTimesTheMultiplierRoundedUp) {
    engine::Scene scene;
    auto* shop = scene.CreateObject("Shop")->AddComponent<ShopBoostsDataManager>();
    BoostsStoreDeveloperJSONData designed;
    designed.itemUnitPrices.manager = {101, 200, 320, 500, 800, 1250};
    // 1.5 is exact in binary, so the products carry no rounding error that could push a whole
    // number up by one.
    designed.managerShowStoreMultiplier = 1.5f;

    PromotionData promotion;
    // The price list is still empty here, so the lookup yields 0 rather than reading past its end.
    EXPECT_EQ(shop->GetManagerShowCost(promotion), 0) << "no prices before the designer data";
    shop->GetDeveloperData(designed);

    struct Case {
        Enums::Position position;
        bool champion;
        int cost;
    };
    // MID reads 320 * 1.5 = 480 and MAIN 800 * 1.5 = 1200. The champion flag overrides the
    // contract position, so an opener who is champion pays 1250 * 1.5 = 1875. Position 5 costs 0
    // although the list has a sixth price: that price is reached through the flag, not through the
    // position.
    const std::vector<Case> cases = {
        {Enums::Position::OPENER, false, 152},  // 151.5 rounds up
        {Enums::Position::MID, false, 480},
        {Enums::Position::MAIN, false, 1200},
        {Enums::Position::OPENER, true, 1875},  // a world champion pays the champion price
        {static_cast<Enums::Position>(5), false, 0},
        {static_cast<Enums::Position>(-1), false, 0},
    };
    for (const auto& c : cases) {
        promotion.contractPosition = c.position;
        promotion.playerIsChampion = c.champion;
        EXPECT_EQ(shop->GetManagerShowCost(promotion), c.cost)
            << static_cast<int>(c.position) << (c.champion ? " champion" : "");
    }
}

TEST_F(ShopRestockTest, ALoadedShopIsRepairedToOneOfferPerPositionBeforeAnythingReadsIt) {
    struct Case {
        const char* name;
        std::vector<int> positions;  // of the saved entries, in saved order
    };
    // The long list repeats positions 5 and 0, so the repair has to choose between duplicates. The
    // reversed list has the right length and fails only on order.
    const Case cases[] = {
        {"too short", {0, 1}},
        {"too long", {0, 1, 2, 3, 4, 5, 5, 0}},
        {"out of order", {5, 4, 3, 2, 1, 0}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostsStoreSaveJSONData saved;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            // This local hides the fixture's shop until the loop body ends; the GetLoadedData call
            // below is on the fixture's component again.
            ShopBoostsDataManager::PositionShop shop;
            shop.position = static_cast<Enums::InventoryPosition>(c.positions[i]);
            // The quantity records the place in the saved list: the first entry is 100, the next
            // 101, and so on. In the long list position 0 appears as 100 and as 107, and 100 must
            // survive.
            shop.manager.itemQuantity = 100 + static_cast<int>(i);
            shop.manager.itemBought = true;
            saved.shopInfo.push_back(shop);
        }
        shop->GetLoadedData(saved);
        ASSERT_EQ(shop->_shopInfo.size(), 6u);
        for (int p = 0; p < 6; ++p) {
            EXPECT_EQ(shop->_shopInfo[p].position, static_cast<Enums::InventoryPosition>(p));
            // Positions missing from the save are filled with a usable offer, never with a
            // quantity of 0.
            EXPECT_GE(shop->_shopInfo[p].manager.itemQuantity, 1);
        }
        // The first saved offer of a position is kept, with its bought mark.
        if (!c.positions.empty()) {
            // In the reversed list the first saved entry is position 5, so its 100 must have moved
            // to index 5.
            const int first = c.positions[0];
            EXPECT_EQ(shop->_shopInfo[first].manager.itemQuantity, 100);
            EXPECT_TRUE(shop->_shopInfo[first].manager.itemBought);
        }
    }
    // A position past the champion in the saved text never reaches the list.
    BoostsStoreSaveJSONData fromText;
    // Goes through the JSON reader, because the position is range-checked on that path. The 9
    // becomes position 0 and the quantity of 4 stays with it.
    fromText.FromJson(engine::json::Json::parse(R"({"shopInfo":[{"position":9,"manager":{"itemQuantity":4}}]})"));
    shop->GetLoadedData(fromText);
    ASSERT_EQ(shop->_shopInfo.size(), 6u);
    EXPECT_EQ(shop->_shopInfo[0].manager.itemQuantity, 4) << "the stray position fell back to the opener";
}

TEST_F(ShopRestockTest, RestockDrawsWithASeededSourceStayInsideTheirRanges) {
    // (budget range, money, unit price) -> the range a quantity may take.
    struct Case {
        const char* name;
        int lo, hi, money, price;
        int minQuantity, maxQuantity;
    };
    // The bounds are budget / price. The backwards range is read as 300 to 600, which gives 3 to 6
    // at a price of 100. A price of 0 must not be divided by and yields one unit. 200 / 5000 is 0
    // and is raised to 1. The rich player goes from 300 / 100 = 3 up to 3000 / 100 = 30.
    const Case cases[] = {
        {"poor player: the minimum budget", 300, 300, 100, 150, 2, 2},
        {"range typed backwards", 600, 300, 0, 100, 3, 6},
        {"free boost", 300, 300, 100000, 0, 1, 1},
        {"unit above the budget", 100, 200, 150, 5000, 1, 1},
        {"rich player", 300, 300, 3000, 100, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostsStoreDeveloperJSONData designed;
        // Every position gets the same price, so it does not matter which one is read below.
        designed.itemUnitPrices.manager = {c.price, c.price, c.price, c.price, c.price, c.price};
        designed.refreshMinimumMoney = {c.lo, c.hi};
        shop->GetDeveloperData(designed);
        players->playerData->money(c.money);
        std::vector<int> first;
        // Seed 5 is used twice to prove that a draw repeats. Seed 6 is only held to the range,
        // because two seeds may well give the same quantity.
        for (int seed : {5, 5, 6}) {
            engine::Random::Seed(static_cast<uint64_t>(seed));
            shop->RefreshValues();
            const int q = shop->_shopInfo[2].manager.itemQuantity;
            EXPECT_GE(q, c.minQuantity);
            EXPECT_LE(q, c.maxQuantity);
            first.push_back(q);
        }
        EXPECT_EQ(first[0], first[1]) << "the same seed draws the same stock";
    }
}

TEST_F(ShopRestockTest, TheItemAssetsCarryTheOffersPricesPicturesAndTextsOfTheirPosition) {
    // The language component joins the scene before the refresh, because RefreshValues also writes
    // the item descriptions.
    engine::GameObject* texts = scene.CreateObject("Texts");
    auto* language = texts->AddComponent<LanguageDataManager>();
    language->SetLanguage(Enums::Lang::Deutsch);
    players->playerData->money(100);
    shop->RefreshValues();
    ASSERT_EQ(shop->_managerItens.size(), 6u);
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        const auto& manager = shop->_managerItens[p];
        EXPECT_EQ(manager->quantity, shop->_shopInfo[p].manager.itemQuantity);
        // The item's cost is for the whole pack: two opener managers at 120 cost 240.
        EXPECT_FLOAT_EQ(manager->cost, manager->quantity * shop->_managerUnitPricePosition[p]);
        EXPECT_EQ(manager->inventoryPosition, static_cast<Enums::InventoryPosition>(p));
        EXPECT_TRUE(manager->itemSprite) << "the position's manager is drawn";
        EXPECT_FALSE(shop->_managerNameByPosition[p].empty());
        EXPECT_EQ(manager->itemDescription.find("[POSITION]"), std::string::npos);
        // Compares addresses, not values: the asset must lead back to the stored offer itself, so
        // that a mark set through it lands in the shop's list.
        EXPECT_EQ(shop->OfferOf(*manager), &shop->_shopInfo[p].manager);
        EXPECT_EQ(shop->OfferOf(*shop->_refereeItens[p]), &shop->_shopInfo[p].referee);
        EXPECT_EQ(shop->OfferOf(*shop->_contractItens[p]), &shop->_shopInfo[p].contract);
    }
    // German writes "Main Event" and English "Main event". The search is case-sensitive, so that
    // one letter tells the two languages apart.
    EXPECT_NE(shop->_managerItens[4]->itemDescription.find("Main Event"), std::string::npos)
        << "the position is named in the player's language: " << shop->_managerItens[4]->itemDescription;
    EXPECT_EQ(shop->_milesItem->inventoryPosition, Enums::InventoryPosition::NONE);
    // The unit price of miles is 1 in this fixture, so cost and quantity are the same number.
    EXPECT_FLOAT_EQ(shop->_milesItem->cost, static_cast<float>(shop->_milesInfo.itemQuantity));
    EXPECT_EQ(shop->OfferOf(*shop->_aeroplaneItem), &shop->_aeroplaneInfo);

    // A language change rewrites the texts and leaves the offers alone.
    const int quantity = shop->_shopInfo[2].referee.itemQuantity;
    language->SetLanguage(Enums::Lang::English);
    // LangSelect must redo the texts without a restock, which would draw new quantities and clear
    // the bought marks.
    shop->LangSelect();
    EXPECT_NE(shop->_managerItens[4]->itemDescription.find("Main event"), std::string::npos);
    EXPECT_EQ(shop->_shopInfo[2].referee.itemQuantity, quantity);
}
