/*
 * Pins down the rules of the live player record: currencies and boosts that stop at zero, levels
 * derived from over, wardrobe lists and ownership, title counts, the competition board and the
 * reset to a new game. Most tests write through the record's setters and then read the derived
 * fields. In the level tests the order matters: a level table is set first, PlaceAt puts the
 * player on it without side effects, and the Over setter then does the bookkeeping under test. The
 * record, the level table and the promotion list belong to services of the fixture's scene, so one
 * call can change several of them.
 */
#include <climits>
#include <cmath>

#include "DataSceneFixture.h"
#include "data/ItemWardrobeData.h"

namespace {

class PlayerDataTest : public DataSceneFixture {
protected:
    // A player at `level` of the table, with over set directly (no bookkeeping).
    void PlaceAt(int level, int over) {
        // The level comes first because AvaliateNextLevelOver works out the bounds from it.
        // SetOver then stores the value without counting levels, unlike Over(value). With the
        // table {100, 200, 300}, PlaceAt(2, 150) stands halfway between 100 and 200.
        player().level = level;
        player().AvaliateNextLevelOver();
        player().SetOver(over);
    }

    // Sets only name, type and cost. A test that depends on bonusOver or the used flag sets it
    // itself.
    static std::shared_ptr<ItemWardrobeData> Gear(const char* name, Enums::WardrobeType type, float cost) {
        auto item = std::make_shared<ItemWardrobeData>();
        item->itemName = name;
        item->wardrobeType = type;
        item->cost = cost;
        return item;
    }
};

TEST_F(PlayerDataTest, CurrenciesAndBoostCountsNeverGoBelowZero) {
    PlayerData& p = player();
    p.money(-5);
    EXPECT_EQ(p.money(), 0);
    // The result is 10 and not 5, which shows that the negative write was stored as 0 rather than
    // hidden by the getter.
    p.money(p.money() + 10);
    EXPECT_EQ(p.money(), 10);
    p.miles(-1);
    p.tickets(-100);
    EXPECT_EQ(p.miles(), 0);
    EXPECT_EQ(p.tickets(), 0);

    PlayerData::Inventory raw;
    // Writing the field directly goes around the setter's limit, so it is the copy that has to
    // turn -2 into 0.
    raw._manager = -2;  // as a hand-edited template might hold it
    raw._contract = 3;
    PlayerData::Inventory copy(raw);
    EXPECT_EQ(copy.Manager(), 0);
    EXPECT_EQ(copy.Contract(), 3);
    copy.Referee(-4);
    EXPECT_EQ(copy.Referee(), 0);

    // The list refers to the live inventories, opener first, champion last.
    auto all = p.AllInventories();
    ASSERT_EQ(all.size(), 6u);
    // Writing through the list must reach the record itself, so the entries are pointers to its
    // inventories and not copies.
    all[5]->Manager(all[5]->Manager() + 2);
    EXPECT_EQ(p.inventoryChampion.Manager(), 2);
    EXPECT_EQ(all[0], &p.inventoryOpener);
}

TEST_F(PlayerDataTest, StatsReadRoundedDown) {
    player().RawStrength(12.9f);
    player().RawCharisma(-0.5f);
    EXPECT_EQ(player().Strength(), 12.0f);
    EXPECT_EQ(player().RawStrength(), 12.9f);
    // Rounding goes down and not toward zero: -0.5 reads as -1, where a cast to int would give 0.
    EXPECT_EQ(player().Charisma(), -1.0f);
}

TEST_F(PlayerDataTest, ReachingTheRequirementExactlyLevelsUpOneBelowDoesNot) {
    SetLevelTable({100, 200, 300, 500});
    PlaceAt(2, 150);
    // Entry n of the table is the over needed to leave level n, so level 2 ends at 200 and 199
    // falls one short.
    player().Over(199);
    EXPECT_FALSE(player().hasLeveledUp);
    EXPECT_EQ(player().levelUpQuantity, 0);
    EXPECT_EQ(player().level, 2);

    player().Over(200);
    EXPECT_TRUE(player().hasLeveledUp);
    EXPECT_EQ(player().levelUpQuantity, 1);
    EXPECT_EQ(player().level, 3);
    EXPECT_EQ(player().OverToNextLevel(), 300);
    // The requirement just met becomes the lower bound of the new level, so level 3 runs from 200
    // to 300.
    EXPECT_EQ(player()._overBasePreviousLevel, 200);
}

TEST_F(PlayerDataTest, AJumpOverSeveralLevelsGrantsTheirPerksOnceAndMovesCardPositions) {
    SetLevelTable({100, 200, 300, 500});
    LevelProgressionDataManager::LevelUpPerks atThree;
    atThree.level = 3;
    atThree.money = 10;
    LevelProgressionDataManager::LevelUpPerks atFour;
    atFour.level = 4;
    atFour.miles = 7;
    atFour.inventoryPosition = Enums::InventoryPosition::MID_CARD;
    atFour.manager = 2;
    // Stored with level 4 before level 3, so the order checked below cannot come from the list
    // itself.
    levels->_levelupPerksList = {atFour, atThree};

    auto promo = std::make_shared<PromotionData>();
    promo->isUnlocked = true;
    // The position follows from these thresholds: at level 4 the player has reached the mid card
    // (4) but not the upper card (6), so the position becomes MID.
    promo->promotionUnlockLowerCard = 3;
    promo->promotionUnlockMidCard = 4;
    promo->promotionUnlockUpperCard = 6;
    promo->promotionUnlockMainEvent = 8;
    promotions->_allPromotionData = {promo};

    PlaceAt(2, 150);
    // 450 passes the requirements of level 2 (200) and level 3 (300) but not that of level 4
    // (500), so two levels are gained in one write.
    player().Over(450);

    EXPECT_EQ(player().level, 4);
    EXPECT_EQ(player().levelUpQuantity, 2);
    EXPECT_TRUE(player().hasLeveledUp);
    EXPECT_FLOAT_EQ(player().oldOverLevelRatio, 0.5f);
    // The change counts whole levels plus the difference of the ratios. Before, (150 - 100) / 100
    // = 0.5; after, (450 - 300) / 200 = 0.75; so 2 + 0.75 - 0.5 = 2.25.
    EXPECT_FLOAT_EQ(player().overPercentageChanged, 2.25f);
    EXPECT_FLOAT_EQ(player().OverLevelRatio(), 0.75f);
    // Each perk once, levels in order (3 then 4), whatever the list order.
    EXPECT_EQ(player().money(), 10);
    EXPECT_EQ(player().miles(), 7);
    EXPECT_EQ(player().inventoryMiddleCard.Manager(), 2);
    ASSERT_EQ(levels->PerksAcquired().size(), 2u);
    EXPECT_EQ(levels->PerksAcquired()[0].level, 3);
    EXPECT_EQ(levels->PerksAcquired()[1].level, 4);
    EXPECT_TRUE(levels->GotPerks());
    EXPECT_EQ(promo->playerPosition, Enums::Position::MID);
}

TEST_F(PlayerDataTest, LoweringOverKeepsTheLevelAndGivesANegativeRatio) {
    SetLevelTable({100, 200, 300});
    PlaceAt(2, 150);
    player().Over(40);
    EXPECT_EQ(player().level, 2);
    EXPECT_FALSE(player().hasLeveledUp);
    // The level and its bounds of 100 and 200 stay, so the ratio falls below zero: (40 - 100) /
    // 100 = -0.6. Code that draws this ratio as a bar has to expect negative values.
    EXPECT_FLOAT_EQ(player().OverLevelRatio(), -0.6f);
    EXPECT_FLOAT_EQ(player().overPercentageChanged, -0.6f - 0.5f);
}

TEST_F(PlayerDataTest, LevelUpTwiceGainsTwoLevels) {
    SetLevelTable({100, 250, 500});
    PlaceAt(1, 0);
    // LevelUp lifts over to the current requirement: the first call goes to 100 and level 2, the
    // second to 250 and level 3.
    player().LevelUp();
    player().LevelUp();
    EXPECT_EQ(player().level, 3);
    EXPECT_EQ(player().Over(), 250);
    // The quantity describes the latest over write alone, so two single steps leave 1 and not 2.
    EXPECT_EQ(player().levelUpQuantity, 1);
}

TEST_F(PlayerDataTest, ALevelWithoutSpanHasNoProgressInsteadOfDividingByZero) {
    // Level 0: both bounds are 0. Equal thresholds in the table: an empty span.
    PlaceAt(0, 0);
    EXPECT_EQ(player().OverLevelRatio(), 0.0f);

    SetLevelTable({100, 100, 300});
    // Level 2 runs from 100 to 100 here, an empty span that would otherwise be the divisor of the
    // ratio.
    PlaceAt(2, 100);
    EXPECT_EQ(player().OverToNextLevelRequirement(), 0);
    EXPECT_EQ(player().OverLevelRatio(), 0.0f);
    player().Over(90);
    EXPECT_TRUE(std::isfinite(player().overPercentageChanged));
    EXPECT_TRUE(std::isfinite(player().oldOverLevelRatio));

    // Setting over from level 0 passes both equal thresholds at once.
    PlaceAt(0, 0);
    // Level 0 needs 0, and levels 1 and 2 need 100 each. 150 meets all three and stops at level 3,
    // which needs 300.
    player().Over(150);
    EXPECT_EQ(player().level, 3);
    EXPECT_EQ(player().levelUpQuantity, 3);
    EXPECT_TRUE(std::isfinite(player().overPercentageChanged));
}

TEST_F(PlayerDataTest, OverBeyondTheTableNeverOverflowsOrLoopsForever) {
    // Without a table every level needs level x 100000; the product passes INT_MAX at 21475.
    EXPECT_EQ(levels->GetOverRequired(10), 1000000);
    // 21474 x 100000 = 2147400000 still fits below INT_MAX (2147483647). The next level would need
    // 2147500000, so the requirement is held at INT_MAX instead of wrapping to a negative number.
    EXPECT_EQ(levels->GetOverRequired(21474), 2147400000);
    EXPECT_EQ(levels->GetOverRequired(21475), INT_MAX);
    EXPECT_EQ(levels->GetOverRequired(INT_MAX), INT_MAX);

    PlaceAt(1, 0);
    // At level 21475 over equals the requirement, which would normally count as reached. Levelling
    // has to stop there all the same, because later levels have the same requirement and the climb
    // would go on without getting nearer to an end.
    player().Over(INT_MAX);
    EXPECT_EQ(player().level, 21475);  // the end of the level scale
    EXPECT_GT(player().OverToNextLevel(), 0);
    EXPECT_TRUE(std::isfinite(player().overPercentageChanged));
}

TEST_F(PlayerDataTest, WardrobeListsAreSortedByCostKeepingAcquisitionOrder) {
    auto outfit = Gear("Outfit", Enums::WardrobeType::Fullbody, 500);
    auto cloakA = Gear("CloakA", Enums::WardrobeType::Cloak, 0);
    auto hair = Gear("Hair", Enums::WardrobeType::Hair, 0);
    auto cloakB = Gear("CloakB", Enums::WardrobeType::Cloak, 0);
    auto mask = Gear("Mask", Enums::WardrobeType::Mask, 20);
    auto beard = Gear("Beard", Enums::WardrobeType::Beard, 10);
    player().wardrobe = {outfit, cloakA, hair, cloakB, mask, beard};

    // Outfits take in cloaks and full-body gear. The two cloaks cost 0 and stay in the order they
    // were acquired, which calls for a stable sort; the outfit came first but costs 500 and goes
    // last.
    EXPECT_EQ(player().GetWardrobeOutfits(), (std::vector{cloakA, cloakB, outfit}));
    // The beard costs less than the mask but is missing here, so beards do not count as masks.
    EXPECT_EQ(player().GetWardrobeMasks(), (std::vector{mask}));

    EXPECT_TRUE(player().HasUnusedEquipment());
    for (auto& item : player().wardrobe) item->used = true;
    EXPECT_FALSE(player().HasUnusedEquipment());
}

TEST_F(PlayerDataTest, WardrobeGearPaysItsOverBonusOnlyOnFirstOwnership) {
    // A requirement of 1000 keeps the bonus of 30 from causing a level-up, so over can be compared
    // directly.
    SetLevelTable({1000});
    PlaceAt(1, 0);
    auto gear = Gear("Cape", Enums::WardrobeType::Cloak, 100);
    gear->bonusOver = 30;
    gear->Bought();
    // Buying owned gear again adds neither a second entry nor a second bonus: over stays 30, not
    // 60.
    gear->Bought();
    EXPECT_EQ(player().wardrobe.size(), 1u);
    EXPECT_EQ(player().Over(), 30);
    EXPECT_TRUE(gear->bought);

    auto restored = Gear("Mask", Enums::WardrobeType::Mask, 100);
    restored->bonusOver = 50;
    // Adds the item to the wardrobe but leaves over at 30 instead of 80, for gear whose bonus must
    // not be paid again.
    restored->BoughtWithoutBonus();
    EXPECT_EQ(player().wardrobe.size(), 2u);
    EXPECT_EQ(player().Over(), 30);
}

TEST_F(PlayerDataTest, ResetStartsANewGameAndKeepsWhatItKeeps) {
    SetLevelTable({100, 250, 500});
    // The reset record is the source of the new game. Its values differ from those given to the
    // live player below, so each check shows which side won.
    PlayerData& t = *players->_resetData;
    t.playerName = "Rookie";
    t.finisherName = "Drop";
    t.level = 1;
    t.SetOver(0);
    t.money(300);
    t.miles(40);
    t.tickets(9);  // not copied
    t.inventoryOpener._contract = 2;
    // Set through the field to hold a negative count, which must arrive as 0 in the live record.
    t.inventoryChampion._referee = -3;
    t._fansApproval = 5;
    t.hasDoneTutorial = false;

    // This reference is taken before Reset and read after it, so Reset has to fill the existing
    // record and not put another in its place.
    PlayerData& p = player();
    PlaceAt(3, 400);
    p.playerName = "Veteran";
    p.tickets(7);
    p.playerSex = Enums::Sex::Female;
    p.playerSkinColor = Enums::SkinColor::Asian;
    p.playerLanguage = Enums::Lang::Deutsch;
    // Set to true beforehand so that the last check proves the reset clears it.
    p.hasLeveledUp = true;
    p.money(99999);
    p.feuds.push_back(FeudData("Rival", "Somewhere", 50, 1, 0, 0, false, {}));
    p.championships.push_back(PlayerData::Championship(std::make_shared<PromotionData>(), 2));
    p.midTitleChampionships.push_back(PlayerData::Championship(std::make_shared<PromotionData>(), 1));
    p.wardrobe.push_back(Gear("Old", Enums::WardrobeType::Fullbody, 1));
    p.equippedOutfit = p.wardrobe.front();
    p.scheduleData.schedule[3] = ScheduleData::Week();
    p.eventsDoneToday.push_back(std::make_shared<PromotionData>());
    p._competitionScore = 80;
    p._strDoingLeaderboardWeek = "2026-51";
    p._leaderboard.emplace_back("u", "n", 1, 5.0f);

    players->Reset();

    EXPECT_EQ(p.playerName, "Rookie");
    EXPECT_EQ(p.finisherName, "Drop");
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.Over(), 0);
    // The bounds are worked out again for level 1: from 0 up to the first table entry, 100.
    EXPECT_EQ(p.OverToNextLevel(), 100);
    EXPECT_EQ(p._overBasePreviousLevel, 0);
    EXPECT_EQ(p.levelUpQuantity, 0);
    EXPECT_EQ(p.overPercentageChanged, 0.0f);
    EXPECT_EQ(p.money(), 300);
    EXPECT_EQ(p.miles(), 40);
    EXPECT_EQ(p.inventoryOpener.Contract(), 2);
    EXPECT_EQ(p.inventoryChampion.Referee(), 0);
    EXPECT_EQ(p.FansApproval(), 5);
    EXPECT_TRUE(p.feuds.empty());
    EXPECT_TRUE(p.championships.empty());
    EXPECT_TRUE(p.midTitleChampionships.empty());
    EXPECT_TRUE(p.wardrobe.empty());
    EXPECT_EQ(p.equippedOutfit, nullptr);
    EXPECT_TRUE(p.scheduleData.schedule.empty());
    EXPECT_TRUE(p.eventsDoneToday.empty());
    EXPECT_EQ(p._competitionScore, 0.0f);
    EXPECT_TRUE(p._strDoingLeaderboardWeek.empty());
    EXPECT_TRUE(p._leaderboard.empty());
    // Kept by a new game.
    EXPECT_EQ(p.tickets(), 7);
    EXPECT_EQ(p.playerSex, Enums::Sex::Female);
    EXPECT_EQ(p.playerSkinColor, Enums::SkinColor::Asian);
    EXPECT_EQ(p.playerLanguage, Enums::Lang::Deutsch);
    EXPECT_FALSE(p.hasLeveledUp);  // the over write of the reset (400 -> 0) gained nothing
}

TEST_F(PlayerDataTest, TitleCountsMatchThePromotionRecordItself) {
    auto won = std::make_shared<PromotionData>();
    // The copy has the same contents at another address, so a match by name or by value would give
    // wrong counts here.
    auto namesake = std::make_shared<PromotionData>(*won);  // same name, another record
    player().championships.push_back(PlayerData::Championship(won, 3));
    player().midTitleChampionships.push_back(PlayerData::Championship(namesake, 1));
    EXPECT_EQ(players->GetChampionshipCount(won), 3);
    // The namesake holds only a mid title, so its world title count is 0. The two lists are
    // counted separately.
    EXPECT_EQ(players->GetChampionshipCount(namesake), 0);
    EXPECT_EQ(players->GetMidChampionshipCount(namesake), 1);
    EXPECT_EQ(players->GetMidChampionshipCount(nullptr), 0);
}

TEST_F(PlayerDataTest, ASecondPlayerServiceWarnsAndRemovesItself) {
    engine::LogCapture log;
    auto* second = scene->CreateObject("Second")->AddComponent<PlayerDataManager>();
    // The duplicate is dealt with while the scene runs, so the log is checked after a frame. The
    // first service must remain the shared instance.
    scene->Frame(0.016f);
    EXPECT_TRUE(log.Contains("Multiple PlayerDataManager!"));
    EXPECT_EQ(PlayerDataManager::instance, players);
    (void)second;
}

TEST_F(PlayerDataTest, TheCompetitionBoardKeepsTheOwnRowSorted) {
    // The hook is static and would carry over into later tests, so it is cleared at the end.
    PlayerData::signedInUserId = [] { return std::string("me"); };
    player().playerName = "Me";
    player()._leaderboard = {{"a", "A", 1, 300.0f}, {"b", "B", 1, 200.0f}};
    player()._competitionScore = 0.0f;
    player().UpdateMyCompetitionRanking();
    EXPECT_EQ(player()._leaderboard.size(), 2u);  // a score of 0 adds no row

    player()._competitionScore = 250.0f;
    // 250 lies between 300 and 200, so the own row lands at index 1 and takes its name from the
    // player record.
    player().UpdateMyCompetitionRanking();
    ASSERT_EQ(player()._leaderboard.size(), 3u);
    EXPECT_EQ(player()._leaderboard[1].strUserID, "me");
    EXPECT_EQ(player()._leaderboard[1].strUserName, "Me");

    // The own row now ties with row b at 200. It stood ahead of b before, so it stays ahead.
    player()._competitionScore = 200.0f;  // ties keep the earlier order
    player().UpdateMyCompetitionRanking();
    EXPECT_EQ(player()._leaderboard[1].strUserID, "me");
    EXPECT_EQ(player()._leaderboard[2].strUserID, "b");
    PlayerData::signedInUserId = nullptr;
}

}  // namespace
