/*
 * Checks the over thresholds, the perks paid on a level-up, the bonus grades and the loading of
 * all these from the designer document. Tables are filled by hand through SetLevelTable and Perk,
 * or from JSON text through FromText and then GetLoadedData. GetLevelUpPerks counts back from the
 * player's current level, so the level must be raised before it is called; it applies the matching
 * entries and keeps them for PerksAcquired until the next call. Amounts are limited when loaded
 * and again when added to the player.
 */
#include <limits>

#include "DataSceneFixture.h"
#include "data/JsonFields.h"

namespace {

using Perks = LevelProgressionDataManager::LevelUpPerks;

class LevelProgressionTest : public DataSceneFixture {
protected:
    // Miles, manager and referee keep their defaults; tests that need them set them afterwards.
    static Perks Perk(int level, int money, Enums::InventoryPosition pos = Enums::InventoryPosition::OPENER,
                      int contract = 0) {
        Perks p;
        p.level = level;
        p.money = money;
        p.inventoryPosition = pos;
        p.contract = contract;
        return p;
    }
};

TEST_F(LevelProgressionTest, OverRequiredFollowsTheTableThenLevelTimes100000) {
    SetLevelTable({100, 250, 500});
    // Level n reads entry n - 1, so level 3 gets the last entry, 500. Level 4 is past the table
    // and needs 4 x 100000, and levels below 1 need nothing.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 100}, {2, 250}, {3, 500}, {4, 400000}, {10, 1000000}};
    for (auto [level, over] : cases) EXPECT_EQ(levels->GetOverRequired(level), over) << "level " << level;
}

TEST_F(LevelProgressionTest, ALevelUpGrantsTheEntriesOfTheLevelsReachedInListOrder) {
    // Going from 3 to 5 reaches levels 4 and 5. The levels are taken in turn and list order counts
    // within a level, giving 1, 4, 2 and not 1, 2, 4. The 100 of level 3 and the 1000 of level 6
    // would stand out in the total of 7.
    levels->_levelupPerksList = {Perk(4, 1), Perk(5, 2), Perk(3, 100), Perk(4, 4), Perk(6, 1000)};
    player().level = 5;  // already raised from 3
    levels->GetLevelUpPerks(2);
    ASSERT_EQ(levels->PerksAcquired().size(), 3u);
    EXPECT_EQ(levels->PerksAcquired()[0].money, 1);
    EXPECT_EQ(levels->PerksAcquired()[1].money, 4);
    EXPECT_EQ(levels->PerksAcquired()[2].money, 2);
    EXPECT_EQ(player().money(), 7);
    EXPECT_TRUE(levels->GotPerks());

    // A call for no levels still clears the result of the call before, so old perks are not
    // reported again.
    levels->GetLevelUpPerks(0);
    EXPECT_FALSE(levels->GotPerks());
    EXPECT_TRUE(levels->PerksAcquired().empty());
}

TEST_F(LevelProgressionTest, PerksGiveBoostsOnlyToARealCardPositionAndNeverGoBelowZero) {
    Perks none = Perk(1, 50, Enums::InventoryPosition::NONE, 3);
    none.miles = 20;
    none.Apply();
    EXPECT_EQ(player().money(), 50);
    EXPECT_EQ(player().miles(), 20);
    for (const auto* inv : player().AllInventories()) EXPECT_EQ(inv->Contract(), 0);

    // Taking 500 from the 50 granted above stops at 0, and so does one referee taken from none.
    Perks champion = Perk(1, -500, Enums::InventoryPosition::CHAMPION, 2);
    champion.referee = -1;
    champion.Apply();
    EXPECT_EQ(player().money(), 0);
    EXPECT_EQ(player().inventoryChampion.Contract(), 2);
    EXPECT_EQ(player().inventoryChampion.Referee(), 0);

    // A position number beyond the enumeration (from the document) grants no boosts.
    Perks odd = Perk(1, 0, static_cast<Enums::InventoryPosition>(9), 5);
    // The champion inventory keeps the 2 contracts from before, so the number was not moved to the
    // nearest real position.
    odd.Apply();
    EXPECT_EQ(player().inventoryChampion.Contract(), 2);
}

TEST_F(LevelProgressionTest, TheDocumentFillsTheTablesAndBonusGradesOutsideZeroToFiveAreZero) {
    const char* text = R"({
        "OverRequiredToLevelUp": [10, 20],
        "LevelUpPerksList": [{"Level": 2, "Inventory_Position": 6, "Perk_money": 5, "Perk_miles": 3,
                              "Perk_contract": 1, "Perk_manager": 1, "Perk_referee": 1}],
        "MinigameMoveStatusBonusValues": {"Botch": -1, "Horrible": 0, "Poor": 0.5, "Good": 1, "Great": 1.5, "Perfect": 2},
        "MinigamePromoStatusBonusValues": {"Botch": 0, "Horrible": 0, "Poor": 0, "Good": 0, "Great": 0, "Perfect": 3}
    })";
    auto doc = JsonFields::FromText<LevelProgressionJSONData>(text, "Level Progression");
    ASSERT_TRUE(doc);
    levels->GetLoadedData(*doc);
    EXPECT_EQ(levels->GetOverRequired(2), 20);
    ASSERT_EQ(levels->_levelupPerksList.size(), 1u);
    // The document gives the position as a number, and 6 loads as NONE.
    EXPECT_EQ(levels->_levelupPerksList[0].inventoryPosition, Enums::InventoryPosition::NONE);
    // Grades are numbered from 0 for Botch to 5 for Perfect. A negative bonus is a valid value and
    // is kept as it is; only a grade outside that range gives 0.
    EXPECT_EQ(levels->GetMinigameMoveBonusValue(0), -1.0f);
    EXPECT_EQ(levels->GetMinigameMoveBonusValue(2), 0.5f);
    EXPECT_EQ(levels->GetMinigameMoveBonusValue(5), 2.0f);
    EXPECT_EQ(levels->GetMinigameMoveBonusValue(6), 0.0f);
    EXPECT_EQ(levels->GetMinigameMoveBonusValue(-1), 0.0f);
    EXPECT_EQ(levels->GetMinigamePromoBonusValue(5), 3.0f);
}

// Extreme designer numbers are held to their ranges, and a perk on top of a full purse stops at
// the end of the range instead of wrapping around to nothing.
TEST_F(LevelProgressionTest, ExtremeDesignerNumbersNeverWrapAPlayersAmounts) {
    const char* text = R"({
        "OverRequiredToLevelUp": [-50, 20],
        "LevelUpPerksList": [{"Level": 2, "Inventory_Position": 1, "Perk_money": 2147483647, "Perk_miles": -2147483648,
                              "Perk_contract": 2147483647, "Perk_manager": 0, "Perk_referee": 0}]
    })";
    auto doc = JsonFields::FromText<LevelProgressionJSONData>(text, "Level Progression");
    ASSERT_TRUE(doc);
    levels->GetLoadedData(*doc);
    EXPECT_EQ(levels->GetOverRequired(1), 0) << "no negative threshold";
    ASSERT_EQ(levels->_levelupPerksList.size(), 1u);
    // Loading holds perk amounts to one thousand million either way, so the int limits in the text
    // do not arrive as written.
    EXPECT_EQ(levels->_levelupPerksList[0].money, 1'000'000'000);
    EXPECT_EQ(levels->_levelupPerksList[0].miles, -1'000'000'000);

    player().money(2'000'000'000);
    player().miles(5);
    // The first round already passes the limit, 2,000,000,000 + 1,000,000,000, and the two after
    // it must stay there. Miles go from 5 to 0 in the first round and do not turn negative.
    for (int i = 0; i < 3; ++i) levels->_levelupPerksList[0].Apply();
    EXPECT_EQ(player().money(), std::numeric_limits<int>::max()) << "saturated, not wrapped";
    EXPECT_EQ(player().miles(), 0);
    for (const auto* inv : player().AllInventories()) EXPECT_GE(inv->Contract(), 0) << "no boost wraps below zero";

    Perks total = Perk(2, std::numeric_limits<int>::max());
    // Adding perks together saturates in the same way, before any player is involved.
    total.Add(Perk(2, 10));
    EXPECT_EQ(total.money, std::numeric_limits<int>::max());
}

TEST_F(LevelProgressionTest, RewardDefaultsAreTheConstructionValues) {
    // No document is loaded in this test, so these are the values the game has until one arrives.
    EXPECT_EQ(levels->PromoLowReward(), 1);
    EXPECT_EQ(levels->PromoMediumReward(), 2);
    EXPECT_EQ(levels->PromoHighReward(), 5);
    EXPECT_EQ(levels->MatchLowReward(), (std::pair{3.0f, 5.0f}));
    EXPECT_EQ(levels->MatchMediumReward(), (std::pair{6.0f, 8.0f}));
    EXPECT_EQ(levels->MatchHighReward(), (std::pair{9.0f, 15.0f}));
    EXPECT_EQ(levels->TutorialReward().money, 0);
}

TEST_F(LevelProgressionTest, SecondTuningServicesWarnAndKeepTheFirst) {
    engine::LogCapture log;
    scene->CreateObject("Again")->AddComponent<LevelProgressionDataManager>();
    scene->CreateObject("Again2")->AddComponent<MinigamesDataManager>();
    // The duplicates are dealt with while the scene runs, so a frame has to pass before the
    // checks. By then the object that held the second manager is gone from the scene.
    scene->Frame(0.016f);
    EXPECT_TRUE(log.Contains("Multiple LevelProgressionDataManager!"));
    EXPECT_TRUE(log.Contains("Multiple MinigamesDataManager!"));
    EXPECT_EQ(LevelProgressionDataManager::instance, levels);
    EXPECT_EQ(MinigamesDataManager::instance, minigames);
    EXPECT_EQ(scene->Find("Again"), nullptr);
}

}  // namespace
