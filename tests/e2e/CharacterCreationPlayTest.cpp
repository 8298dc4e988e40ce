// A first run played to a finished wrestler, and a career with its gear played across a restart,
// in the headless game (offline, so the career lives on the device).
#include <gtest/gtest.h>

#include "tests/e2e/OfflineGame.h"

#include <memory>
#include <string>

#include "app/HarnessGame.h"
#include "data/ColorSelectionUtils.h"
#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "locker/WardrobeDataManager.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "platform/headless/GameHarness.h"

namespace {

constexpr const char* Creation = "Screens/CharacterCreation/Panel";


// Looks the static instance up at every call, so the checks after a restart read the data of the
// second game, not a reference kept from the first.
PlayerData& Player() { return *PlayerDataManager::instance->playerData; }

std::string At(const char* part) { return std::string(Creation) + "/" + part; }

TEST(CharacterCreationPlay, AFirstRunMakesAWrestlerWhoIsSavedAndBackAfterARestart) {
    // Declared outside the inner block so that it outlives the first game. That game is destroyed
    // at the block's end, before the second is built, and this store is what the test hands from
    // one to the other.
    engine::MemoryPreferenceStore device;
    {
        OfflineGame game;
        ASSERT_EQ(game.Settle(), "LANGUAGE_STATE");
        ASSERT_TRUE(game->Click("Screens/Language/Panel/Lang_English"));
        ASSERT_TRUE(game->Click("Screens/Language/Panel/Confirm"));
        ASSERT_EQ(game->CurrentState(), "CHARACTER_CREATION_STATE");
        game->Frame();
        EXPECT_FALSE(game->IsShown(At("NextButton"))) << "Next waits for the names and a style";
        EXPECT_FALSE(game->Click(At("NextButton")));

        ASSERT_TRUE(game->Type(At("NameField"), "Vela Storm"));
        ASSERT_TRUE(game->Type(At("FinisherField"), "Nightfall"));
        // Both names are in, but no style is chosen yet, so Next must still be hidden.
        EXPECT_FALSE(game->IsShown(At("NextButton")));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(game->Click(At("Style/Next")));  // the all-rounder
        EXPECT_EQ(game->TextOf(At("Style/Middle/StyleName")), "All-rounder");
        EXPECT_FALSE(game->IsShown(At("Strength/Prefer"))) << "the extra point sits on strength";
        // Prefer moves the one extra point instead of adding another: speed goes up to 4 and
        // strength, which held it, shows 3.
        auto prefer = game->Click(At("Speed/Prefer"));
        ASSERT_TRUE(prefer) << prefer.message;
        EXPECT_EQ(game->TextOf(At("Speed/Value")), "4");
        EXPECT_EQ(game->TextOf(At("Strength/Value")), "3");
        // Back from European is Black of the other sex.
        ASSERT_TRUE(game->Click(At("Look/Back")));
        EXPECT_TRUE(game->IsShown(At("Look/Middle/FeMale/Body")));
        EXPECT_FALSE(game->IsShown(At("Look/Middle/Male")));
        EXPECT_TRUE(game->IsShown(At("NextButton")));

        auto next = game->Click(At("NextButton"));
        ASSERT_TRUE(next) << next.message;
        EXPECT_EQ(game->CurrentState(), "TUTORIAL_STATE");
        game->Tick(0.5f);
        // Copied only after half a second of frames has followed the Next click, and while the
        // game still exists.
        device = game->preferences();
    }
    OfflineGame again(&device);
    EXPECT_EQ(again.Settle(), "TUTORIAL_STATE");
    EXPECT_EQ(Player().playerName, "Vela Storm");
    EXPECT_EQ(Player().finisherName, "Nightfall");
    EXPECT_EQ(Player().wrestlingStyle, Enums::WrestlingStyle::ALLROUNDER);
    // The test never picks a finisher type, so POWER is what creation sets without a choice.
    EXPECT_EQ(Player().finisherType, Enums::MoveType::POWER);
    EXPECT_FLOAT_EQ(Player()._speed, 4.0f);
    EXPECT_EQ(Player().playerSex, Enums::Sex::Female);
    EXPECT_EQ(Player().playerSkinColor, Enums::SkinColor::Black);
}

TEST(CharacterCreationPlay, ACareerWithABeardAMaskHairAndAColouredOutfitLoadsWithAllOfThem) {
    engine::MemoryPreferenceStore device;
    std::string outfitName, maskName, hairName, beardName, colourName;
    {
        OfflineGame game;
        ASSERT_EQ(game.Settle(), "LANGUAGE_STATE");
        WardrobeDataManager* wardrobe = WardrobeDataManager::instance;
        ASSERT_NE(wardrobe, nullptr);
        std::shared_ptr<ItemWardrobeData> outfit;
        // Keeps the first outfit with two or more colours, since index 1 is selected below and has
        // to exist.
        for (const auto& item : wardrobe->_allOutfit)
            if (item->possibleColors.size() > 1 && !outfit) outfit = item;
        ASSERT_TRUE(outfit);
        auto mask = wardrobe->_allMask.front();
        auto hair = wardrobe->_allMaleHair.back();
        auto beard = wardrobe->_allMaleBeard.back();
        // Only the outfit and the mask are bought. The mask is never put on, so it stands for an
        // item that is owned but not worn.
        outfit->BoughtWithoutBonus();
        mask->BoughtWithoutBonus();
        ColorSelectionUtils::SetWardrobeItemSelectedColorIndex(*outfit, 1);
        Player().playerSex = Enums::Sex::Male;
        Player().equippedOutfit = outfit;
        Player().equippedHair = hair;
        Player().equippedMask = beard;  // a beard is worn in the mask slot
        outfit->used = true;
        bool saved = false;
        // The callback writes to a local by reference; the result is read after the frames below
        // have run.
        SaveManager::instance->SaveData([&saved](bool ok, const std::string&) { saved = ok; });
        game->Tick(0.5f);
        ASSERT_TRUE(saved);
        device = game->preferences();
        // Set on the copy, not in the running game's store, so just the restarted game reads it.
        device.SetInt("FirstExecution", 2);
        // Names cross the restart instead of pointers, because the items are looked up again in
        // the second game's catalogue.
        outfitName = outfit->itemName, maskName = mask->itemName, hairName = hair->itemName, beardName = beard->itemName;
        colourName = outfit->possibleColors[1].name;
    }
    OfflineGame again(&device);
    again.Settle();
    WardrobeDataManager* wardrobe = WardrobeDataManager::instance;
    ASSERT_TRUE(Player().equippedOutfit);
    // Compares identity, not content: an equal copy of the item would fail here.
    EXPECT_EQ(Player().equippedOutfit, wardrobe->GetItemByName(outfitName)) << "the catalogue's own item";
    EXPECT_TRUE(Player().equippedOutfit->used);
    EXPECT_EQ(Player().equippedOutfit->possibleColors[Player().equippedOutfit->SelectedColorIndex()].name, colourName);
    EXPECT_EQ(Player().equippedHair, wardrobe->GetMaleHairByName(hairName));
    EXPECT_EQ(Player().equippedMask, wardrobe->GetMaleBeardByName(beardName)) << "the beard comes back in the mask slot";
    // Two null pointers would pass the comparison above, so the slot is also checked to be filled.
    ASSERT_TRUE(Player().equippedMask);
    EXPECT_TRUE(wardrobe->GetItemByName(maskName)->bought);
    // Two entries for the two purchases, outfit and mask; the hair and beard were equipped without
    // being bought and don't count.
    EXPECT_EQ(Player().wardrobe.size(), 2u);
}

}  // namespace
