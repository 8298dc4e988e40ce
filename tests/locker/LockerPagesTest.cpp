/*
 * Drives the locker's title browser and clothing page against a real scene, with no user
 * interface. The fixture puts the player store and the wardrobe catalogue on one object, adds the
 * two page managers beside them and starts the scene, so each test begins with the catalogue
 * loaded and an empty player. Tests then change the player or the catalogue directly, call a
 * page's button handlers, and read back what the page shows and what the player wears. A page
 * picks up such changes only when it is activated or a category is selected, so those calls come
 * after the edits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ColorSelectionUtils.h"
#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "locker/LockerClothingManager.h"
#include "locker/LockerInfoManager.h"
#include "locker/WardrobeDataManager.h"

namespace {

struct LockerPages : ::testing::Test {
    void SetUp() override {
        // Printing is a process-wide switch, so TearDown has to turn it back on for the tests that
        // follow.
        engine::Log::SetPrinting(false);
        engine::Preferences::SetCurrent(&prefs);
        auto* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        // Both records are in place before Start, and player() dereferences playerData without a
        // check.
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        wardrobe = services->AddComponent<WardrobeDataManager>();
        info = scene.CreateObject("Info")->AddComponent<LockerInfoManager>();
        clothing = scene.CreateObject("Clothing")->AddComponent<LockerClothingManager>();
        scene.Start();
    }
    void TearDown() override {
        // The current store points at a member of this fixture, so it must be cleared before that
        // member is destroyed.
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }
    PlayerData& player() { return *players->playerData; }
    static std::shared_ptr<PromotionData> Promotion(const std::string& name, int lastMatch /* -1 none, 0 lost, 1 won */) {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = name;
        // With -1 no record is added, which leaves a promotion that has no last match at all.
        if (lastMatch >= 0) {
            PromotionData::MatchRecord record;
            record.won = lastMatch == 1;
            p->LastMatch(record);
        }
        return p;
    }

    engine::MemoryPreferenceStore prefs;
    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    WardrobeDataManager* wardrobe = nullptr;
    LockerInfoManager* info = nullptr;
    LockerClothingManager* clothing = nullptr;
};

TEST_F(LockerPages, TheTitleBrowserSortsCurrentFromPastAndNeverFailsOnOddTitles) {
    // No titles: the arrows do nothing and nothing is shown.
    info->Activate();
    info->NextChampionship();
    info->BackChampionship();
    EXPECT_FALSE(info->shown.any);
    EXPECT_EQ(info->_championshipIndex, 0);

    // One entry for each way a title can be classified: 3 held, 1 lost and 1 board title, which
    // belongs to neither count.
    player().championships = {{Promotion("Northgate Pro", 1), 2},
                              {Promotion("Harbour Wrestling", 0), 1},
                              {Promotion(LockerInfoManager::OneOnOneTitle, 1), 5},
                              {Promotion("Tolvaro", -1), 1},  // a weekly-competition title: no last match
                              {nullptr, 3}};                 // its promotion is gone
    info->Activate();
    EXPECT_TRUE(info->shown.any);
    EXPECT_EQ(info->shown.promotion->promotionName, "Northgate Pro");
    EXPECT_EQ(info->shown.count, 2);
    EXPECT_EQ(info->nCurrentTitle, 3) << "won, no last match and no promotion count as held; the board title never";
    EXPECT_FALSE(info->shown.leftArrow);
    EXPECT_TRUE(info->shown.rightArrow);
    // Jumps to the first past title. Only one exists, so no right arrow is offered there.
    info->pastTitleChampionship();
    EXPECT_EQ(info->nPastTitle, 1);
    EXPECT_EQ(info->shown.promotion->promotionName, "Harbour Wrestling");
    EXPECT_FALSE(info->shown.rightArrow);
    // Twelve steps over five entries is two full rounds and two more, so both ends are crossed in
    // each direction, and so is the entry with a null promotion.
    for (int i = 0; i < 12; ++i) info->NextChampionship();  // wraps over all five entries
    for (int i = 0; i < 12; ++i) info->BackChampionship();
    SUCCEED();
}

TEST_F(LockerPages, TheWardrobePageWearsRemovesAndRecoloursAndKeepsAWomansHair) {
    // The recolouring steps below need a colour at index 1, so an outfit with several colours is
    // preferred over the first one.
    auto outfit = wardrobe->_allOutfit.front();
    for (const auto& item : wardrobe->_allOutfit)
        if (item->possibleColors.size() > 1) {
            outfit = item;
            break;
        }
    auto mask = wardrobe->_allMask.front();
    outfit->BoughtWithoutBonus();
    mask->BoughtWithoutBonus();
    player().playerSex = Enums::Sex::Male;

    clothing->Activate();
    // Only the bought outfit is listed as an item. The default outfit is an extra entry in
    // _entryIds and does not count here.
    ASSERT_EQ(clothing->_itemList.size(), 1u);
    EXPECT_EQ(clothing->_entryIds.back(), LockerClothingManager::DefaultId) << "gear ends with the default outfit";
    clothing->ItemSelected(0);
    EXPECT_EQ(player().equippedOutfit, outfit);
    EXPECT_TRUE(outfit->used);
    EXPECT_EQ(clothing->ButtonKey(0), "remove_btn");
    clothing->PickColor(1);
    EXPECT_EQ(clothing->ButtonKey(0), "apply_btn") << "a new colour on the worn item applies, not removes";
    // The same call has two results: with a changed colour it applies that colour and keeps the
    // item on, and with the colour unchanged it takes the item off.
    clothing->ItemSelected(0);
    EXPECT_EQ(player().equippedOutfit, outfit);
    EXPECT_EQ(ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(*outfit), 1);
    clothing->ItemSelected(0);
    EXPECT_EQ(player().equippedOutfit, nullptr) << "tapping the worn item takes it off";

    // Face: owned masks, then the beards; a beard replaces the mask in the one slot.
    clothing->SelectedCategory(LockerClothingManager::Face);
    // The 1 is the bought mask. Beards are listed without being bought, so index 1 is the first
    // beard.
    ASSERT_EQ(clothing->_itemList.size(), 1u + wardrobe->_allMaleBeard.size());
    clothing->ItemSelected(0);
    EXPECT_EQ(player().equippedMask, mask);
    clothing->ItemSelected(1);
    EXPECT_EQ(player().equippedMask->wardrobeType, Enums::WardrobeType::Beard);
    clothing->ItemSelected(LockerClothingManager::DefaultId);
    EXPECT_EQ(player().equippedMask, nullptr);

    // Hair: a man's ends with "none", a woman's has none; an empty list shows nothing.
    clothing->SelectedCategory(LockerClothingManager::Hair);
    EXPECT_EQ(clothing->_entryIds.back(), LockerClothingManager::DefaultId);
    player().playerSex = Enums::Sex::Female;
    clothing->SelectedCategory(LockerClothingManager::Hair);
    EXPECT_NE(clothing->_entryIds.back(), LockerClothingManager::DefaultId);
    // A woman's list has no default entry to fall back on, so emptying the catalogue leaves no
    // entries at all, and the handlers below must cope with that.
    wardrobe->_allFeMaleHair.clear();
    clothing->SelectedCategory(LockerClothingManager::Hair);
    EXPECT_TRUE(clothing->_entryIds.empty());
    clothing->NextItem();
    clothing->ApplyButton();
    EXPECT_EQ(clothing->CurrentItem(), nullptr);
}

}  // namespace
