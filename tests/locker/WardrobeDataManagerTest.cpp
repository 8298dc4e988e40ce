/*
 * Tests the wardrobe catalogue from its monthly sale rules to a full save and load of a career.
 * The fixture starts a scene with the shipped catalogue. Some tests then replace its lists with
 * made-up gear to control every value, while the last two keep the shipped items. Items are shared
 * objects, and bought, used, cost and sort level are written on them directly, so the shop, the
 * player's list and the equipped slots all see one state. For that reason lookups and loads are
 * compared by pointer: they must return the catalogue's own object, not an equal copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "locker/WardrobeDataManager.h"
#include "persistence/PlayerSaveJSONData.h"
#include "persistence/SaveRecordLinks.h"

namespace {

std::shared_ptr<ItemWardrobeData> Gear(const std::string& name, bool leaderboard = false, bool multiplayer = false,
                                       int month = 0) {
    auto item = std::make_shared<ItemWardrobeData>();
    item->itemName = name;
    item->leaderboard = leaderboard;
    item->multiplayer = multiplayer;
    item->usingMonth = month;
    // The normal price and bonus differ from the pair used once board gear is on sale, so a test
    // can tell which pair is in force: 900 and 40 before, 250 and 5 after.
    item->cost = 900.0f;
    item->bonusOver = 40;
    item->usingCost = 250.0f;
    item->afterBonus = 5;
    return item;
}

struct WardrobeScene : ::testing::Test {
    void SetUp() override {
        engine::Log::SetPrinting(false);
        auto* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        wardrobe = services->AddComponent<WardrobeDataManager>();
        scene.Start();
    }
    void TearDown() override { engine::Log::SetPrinting(true); }
    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    WardrobeDataManager* wardrobe = nullptr;
};

TEST_F(WardrobeScene, BoardGearIsOnSaleFromTwoMonthsAfterItsOwnUntilDecember) {
    // (gear month, server month) -> sort level; 3 means on sale at the after-price.
    struct Case {
        int gearMonth, now, level;
    };
    // The sale starts at gear month + 2 and does not carry into the next year. March gear sells
    // from month 5 to 12 and is held back again in January. November would need month 13 and
    // December month 14, so neither goes on sale. Level 4 marks gear that is held back at its
    // normal price.
    const Case cases[] = {
        {3, 3, 4},  {3, 4, 4},  {3, 5, 3},  {3, 12, 3}, {3, 1, 4},  {3, 2, 4},
        {11, 11, 4}, {11, 12, 4}, {11, 1, 4}, {11, 6, 4},
        {12, 12, 4}, {12, 1, 4},  {12, 2, 4}, {12, 11, 4},
        {1, 1, 4},  {1, 2, 4},  {1, 3, 3},  {1, 12, 3},
    };
    for (const Case& c : cases) {
        // Gear counts as board gear through either flag, and both kinds must follow the same
        // calendar.
        for (bool multiplayer : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "gear of month " << c.gearMonth << " in month " << c.now
                                              << (multiplayer ? " (one-on-one)" : " (competition)"));
            // New items are made for every row, because going on sale overwrites cost and
            // bonusOver on the item itself.
            auto outfit = Gear("Board Outfit", !multiplayer, multiplayer, c.gearMonth);
            auto mask = Gear("Board Mask", !multiplayer, multiplayer, c.gearMonth);
            wardrobe->_allOutfit = {outfit};
            wardrobe->_allMask = {mask};
            wardrobe->ProcessLeaderboardItemsForMonth(c.now);
            for (const auto& item : {outfit, mask}) {
                EXPECT_EQ(item->nSortingLevel, c.level);
                EXPECT_FLOAT_EQ(item->cost, c.level == 3 ? 250.0f : 900.0f);
                EXPECT_EQ(item->bonusOver, c.level == 3 ? 5 : 40);
            }
        }
    }
    auto plain = Gear("Plain", false, false, 3);
    // Ordinary gear ignores its month and stays at level 2 all year. The null entry checks that a
    // gap in the list is skipped.
    wardrobe->_allOutfit = {plain, nullptr};
    wardrobe->_allMask = {};
    for (int month = 1; month <= 12; ++month) {
        wardrobe->ProcessLeaderboardItemsForMonth(month);
        EXPECT_EQ(plain->nSortingLevel, 2) << month;
    }
    EXPECT_FLOAT_EQ(plain->cost, 900.0f);
}

TEST_F(WardrobeScene, ASavedWardrobeMarksTheNamedGearOnceAndForgetsTheRest) {
    auto jacket = Gear("Storm Jacket");
    auto boots = Gear("Gone Boots");
    auto hood = Gear("Jaguar Hood");
    boots->bought = boots->used = true;  // owned before the load, not in the save
    wardrobe->_allOutfit = {jacket, boots, nullptr};
    wardrobe->_allMask = {hood};

    // The list is filled beforehand to show that loading adds to it without entering an item
    // twice.
    WardrobeDataManager::ItemList list = {hood};  // already in the player's list
    // Each pair is a name and whether the item is worn. Storm Jacket appears twice with opposite
    // flags, and Nowhere is not in the catalogue.
    wardrobe->LoadPlayerData({{"Jaguar Hood", true}, {"Storm Jacket", false}, {"Storm Jacket", true}, {"Nowhere", true}},
                             list);
    EXPECT_EQ(list, (WardrobeDataManager::ItemList{hood, jacket})) << "no duplicates, unknown names skipped";
    EXPECT_TRUE(jacket->bought);
    EXPECT_FALSE(jacket->used) << "the first entry of a name wins";
    EXPECT_TRUE(hood->bought);
    EXPECT_TRUE(hood->used);
    // Loading also clears the marks on gear the save does not name; otherwise the previous
    // career's items would stay owned.
    EXPECT_FALSE(boots->bought);
    EXPECT_FALSE(boots->used);
}

TEST_F(WardrobeScene, LookUpsAndListsFollowTheCatalogueOrder) {
    auto cheapMask = Gear("A Mask");
    cheapMask->cost = 100;
    auto outfitA = Gear("Z Outfit");
    outfitA->cost = 500;
    auto outfitB = Gear("Same Name");
    outfitB->cost = 100;
    auto maskSameName = Gear("Same Name");
    maskSameName->cost = 50;
    wardrobe->_allOutfit = {outfitA, outfitB};
    wardrobe->_allMask = {cheapMask, maskSameName};
    // An outfit and a mask share this name on purpose, so the result shows which list is searched
    // first.
    EXPECT_EQ(wardrobe->GetItemByName("Same Name"), outfitB) << "outfits are searched first";
    EXPECT_EQ(wardrobe->GetItemByName("same name"), nullptr) << "names compare exactly";
    // The costs run 50, 100, 100, 500. The two items at 100 are outfitB and cheapMask, and they
    // keep the order in which the lists are joined.
    EXPECT_EQ(wardrobe->GetAllShopOutfitAndMaskUseCash(),
              (WardrobeDataManager::ItemList{maskSameName, outfitB, cheapMask, outfitA}))
        << "by cost; equal costs keep outfits before masks";

    auto b = Gear("Braids"), a = Gear("Afro");
    wardrobe->_allFeMaleHair = {b, a};
    wardrobe->_allMaleHair = {};
    // Both styles cost the same and were stored as Braids, Afro, so the changed order comes from
    // sorting by name.
    EXPECT_EQ(wardrobe->GetAllFeMaleHair(), (WardrobeDataManager::ItemList{a, b}));
    EXPECT_EQ(wardrobe->GetHairByName("Braids", Enums::Sex::Female), b);
    // The sex chooses which list is searched. There is no fallback to the other one.
    EXPECT_EQ(wardrobe->GetHairByName("Braids", Enums::Sex::Male), nullptr);
    EXPECT_TRUE(wardrobe->GetAllMaleHair().empty());
}

TEST_F(WardrobeScene, ANewGameUnbuysEverythingButLeavesWhatIsWorn) {
    auto outfit = Gear("Storm Jacket");
    auto mask = Gear("Jaguar Hood");
    outfit->bought = mask->bought = true;
    outfit->used = true;
    wardrobe->_allOutfit = {outfit, nullptr};
    wardrobe->_allMask = {mask};
    // The save code reaches the catalogue through this hook. It is asserted because the next line
    // calls it.
    ASSERT_TRUE(SaveRecordLinks::resetAllWardrobe) << "the catalogue plugs itself into the save records";
    SaveRecordLinks::resetAllWardrobe();
    EXPECT_FALSE(outfit->bought);
    EXPECT_FALSE(mask->bought);
    // The reset clears only bought. Code that also needs used cleared has to do that itself, as
    // the career test below does.
    EXPECT_TRUE(outfit->used);
}

// The shipped catalogue: every list filled, every name a usable picture name, and each item
// drawn by the generator in every colour for every sex it is sold to.
TEST_F(WardrobeScene, TheShippedCatalogueIsCompleteAndEveryItemHasItsPictures) {
    // The loops below would pass without checking anything if a list were empty, so that is ruled
    // out first.
    ASSERT_FALSE(wardrobe->_allOutfit.empty());
    ASSERT_FALSE(wardrobe->_allMask.empty());
    ASSERT_FALSE(wardrobe->_allMaleHair.empty());
    ASSERT_FALSE(wardrobe->_allFeMaleHair.empty());
    ASSERT_FALSE(wardrobe->_allMaleBeard.empty());
    ASSERT_TRUE(wardrobe->DefaultOutfit());
    bool cloak = false, colours = false;
    int board = 0;
    for (const auto& item : wardrobe->_allOutfit) {
        cloak = cloak || item->wardrobeType == Enums::WardrobeType::Cloak;
        colours = colours || item->possibleColors.size() > 1;
        board += item->leaderboard ? 1 : 0;
    }
    EXPECT_TRUE(cloak);
    EXPECT_TRUE(colours);
    EXPECT_EQ(board, 6) << "the six guest outfits";

    // Builds the resource paths from sex, type folder, item name and colour, and requires a
    // picture at each one. An item that is renamed or given a new colour without matching pictures
    // fails here.
    auto expectPictures = [](const std::shared_ptr<ItemWardrobeData>& item, const char* sex) {
        SCOPED_TRACE(item->itemName + " " + sex);
        const std::string still = "Wardrobe/" + std::string(sex) + "/" + WardrobeFolderName(item->wardrobeType) + "/" + item->itemName;
        const std::string moving = "Character Animation Sprites/" + std::string(sex) + "/" + WardrobeFolderName(item->wardrobeType) + "/" + item->itemName;
        std::vector<std::string> colours;
        for (const auto& c : item->possibleColors) colours.push_back("/" + c.name);
        // An item without colours has its picture directly under its name, so one empty suffix
        // keeps the loop running once for it.
        if (colours.empty()) colours.push_back("");
        for (const auto& c : colours) {
            EXPECT_TRUE(engine::Resources::LoadSubSprite(still + c, "full")) << still + c;
            EXPECT_TRUE(engine::Resources::LoadSubSprite(still + c, "upper")) << still + c;
            const bool outfit = item->wardrobeType == Enums::WardrobeType::Fullbody || item->wardrobeType == Enums::WardrobeType::Cloak;
            if (outfit) {
                // The animated outfit pictures include the body, so each colour is needed in all
                // three skin tones. Other gear shows no body and needs a front picture and a
                // "/Bottom" one for the back layer instead.
                for (const char* skin : {"/European", "/Asian", "/Black"}) EXPECT_TRUE(engine::Resources::HasSprite(moving + c + skin));
            } else {
                EXPECT_TRUE(engine::Resources::HasSprite(moving + c));
                EXPECT_TRUE(engine::Resources::HasSprite(moving + c + "/Bottom"));
            }
        }
    };
    for (const auto& item : wardrobe->_allOutfit) {
        expectPictures(item, "Male");
        expectPictures(item, "FeMale");
        // Board outfits need an additional picture under "NewGear/", which ordinary outfits do
        // not.
        if (item->leaderboard) EXPECT_TRUE(engine::Resources::HasSprite("NewGear/" + item->itemName)) << item->itemName;
    }
    for (const auto& item : wardrobe->_allMask) expectPictures(item, "FeMale");
    for (const auto& item : wardrobe->_allMaleHair) expectPictures(item, "Male");
    for (const auto& item : wardrobe->_allFeMaleHair) expectPictures(item, "FeMale");
    for (const auto& item : wardrobe->_allMaleBeard) expectPictures(item, "Male");
    expectPictures(wardrobe->DefaultOutfit(), "Male");
    for (Enums::SkinColor skin : {Enums::SkinColor::European, Enums::SkinColor::Asian, Enums::SkinColor::Black}) {
        // The skin sprites are chosen from the live player's colour at the time of the call.
        players->playerData->playerSkinColor = skin;
        EXPECT_TRUE(wardrobe->GetMaleSkinSprites().fullBody);
        EXPECT_TRUE(wardrobe->GetFeMaleSkinSprites().upperBody);
    }
    // The value 7 lies outside the enumeration, as a damaged save might hold.
    players->playerData->playerSkinColor = static_cast<Enums::SkinColor>(7);
    EXPECT_FALSE(wardrobe->GetMaleSkinSprites().fullBody) << "a colour past the list gives no body, never a crash";
}

TEST_F(WardrobeScene, ACareerLoadsWithItsGearFromTheCatalogue) {
    // Saved with a beard in the mask slot, then with a mask; hair and a coloured outfit each time.
    auto outfit = wardrobe->_allOutfit.front();
    auto mask = wardrobe->_allMask.front();
    auto hair = wardrobe->_allMaleHair.front();
    auto beard = wardrobe->_allMaleBeard.front();
    // The mask slot can hold an item from either of two catalogue lists, so both kinds are sent
    // through a save. The second pass loads over the first one's player, so it also shows that the
    // slot is replaced and the wardrobe list gains no duplicates.
    for (const auto& faceItem : {beard, mask}) {
        SCOPED_TRACE(faceItem->itemName);
        PlayerData saved;
        saved.playerSex = Enums::Sex::Male;
        saved.wardrobe = {outfit, mask};
        saved.equippedOutfit = outfit;
        saved.equippedHair = hair;
        saved.equippedMask = faceItem;
        // The worn mark is set before the record is taken, so that it is part of what gets saved.
        outfit->used = true;
        PlayerSaveJSONData record;
        record.SetData(saved);
        engine::json::Json text;
        record.ToJson(text);

        // Both marks are wiped between saving and loading, so only the load can bring them back.
        // The reset handles bought and leaves used alone, which is why used is cleared by hand.
        wardrobe->ResetAllWardrobeData();
        outfit->used = false;
        PlayerSaveJSONData loaded;
        loaded.FromJson(text);
        // The load writes into the live player, not into the local one it was saved from, so
        // nothing can pass merely by being left over from saved.
        PlayerData& live = *players->playerData;
        loaded.GetData(live);
        EXPECT_EQ(live.equippedOutfit, outfit) << "the catalogue's own object";
        EXPECT_EQ(live.equippedHair, hair);
        EXPECT_EQ(live.equippedMask, faceItem);
        EXPECT_EQ(live.wardrobe, (WardrobeDataManager::ItemList{outfit, mask}));
        EXPECT_TRUE(outfit->bought);
        EXPECT_TRUE(outfit->used);
    }
}

}  // namespace
