/*
 * Dresses the two character widgets, the still picture and the animated figure, from the loaded
 * catalogue and compares the sprite on each layer with the one the item itself supplies. The
 * fixture wires the image layers and default hair by hand, starts the scene so the catalogue
 * fills, then picks one sample item of each kind. Each test walks a table of head and outfit
 * combinations and calls SetContent for each row on the same widget, so a layer left over from the
 * previous row would show up as a failure. Masks and beards share one argument, and the widget
 * tells them apart by the item's type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "locker/UICharacterVisualizer.h"
#include "locker/WardrobeDataManager.h"
#include "ui/Image.h"

namespace {

using Item = std::shared_ptr<ItemWardrobeData>;

// The shipped catalogue beside a player, and one of each widget with its four layers.
struct Figures : ::testing::Test {
    void SetUp() override {
        engine::Log::SetPrinting(false);
        auto* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        wardrobe = services->AddComponent<WardrobeDataManager>();
        // Every layer gets an object of its own, so one layer can be hidden without hiding the
        // others.
        auto layer = [&](const char* name) { return scene.CreateObject(name)->AddComponent<ui::Image>(); };
        still = scene.CreateObject("Still")->AddComponent<UICharacterVisualizer>();
        still->_characterBaseImage = layer("Base");
        still->_characterOutfitImage = layer("Outfit");
        still->_characterHairImage = layer("Hair");
        still->_characterMaskImage = layer("Mask");
        // The still figure has two framings, so each picture comes as a "full" and an "upper"
        // sub-sprite.
        still->_defaultHairSprite_full = engine::Resources::LoadSubSprite("Wardrobe/FeMale/DefaultHair", "full");
        still->_defaultHairSprite_upper = engine::Resources::LoadSubSprite("Wardrobe/FeMale/DefaultHair", "upper");
        moving = scene.CreateObject("Moving")->AddComponent<UICharacterAnimatedVisualizer>();
        moving->_outfitSprite = layer("Body");
        moving->_hairMaskSprite = layer("Front");
        moving->_hairMaskBackSprite = layer("Back");
        moving->_faceSprite = layer("Face");
        moving->_femaleDefaultHair = engine::Resources::LoadSprite("Character Animation Sprites/FeMale/DefaultHair/Bottom");
        scene.Start();
        // If these pictures were missing, a later comparison of null with null would pass for the
        // wrong reason. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(still->_defaultHairSprite_full);
        ASSERT_TRUE(moving->_femaleDefaultHair);
        for (const auto& item : wardrobe->_allOutfit) {
            // Keeps the first item of each type. The catalogue is only filled by Start, so this
            // search cannot run earlier.
            if (item->wardrobeType == Enums::WardrobeType::Cloak && !cloak) cloak = item;
            if (item->wardrobeType == Enums::WardrobeType::Fullbody && !outfit) outfit = item;
        }
        mask = wardrobe->_allMask.front();
        maleHair = wardrobe->_allMaleHair.front();
        femaleHair = wardrobe->_allFeMaleHair.front();
        beard = wardrobe->_allMaleBeard.front();
    }
    void TearDown() override { engine::Log::SetPrinting(true); }
    // A layer is hidden by switching its object off, so its sprite alone does not say whether it
    // is visible.
    static bool Shown(const ui::Image* image) { return image->gameObject()->activeSelf(); }

    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    WardrobeDataManager* wardrobe = nullptr;
    UICharacterVisualizer* still = nullptr;
    UICharacterAnimatedVisualizer* moving = nullptr;
    Item outfit, cloak, mask, maleHair, femaleHair, beard;
};

TEST_F(Figures, TheStillPictureHidesHairUnderAMaskAndGivesOnlyWomenDefaultHair) {
    struct Case {
        const char* name;
        Enums::Sex sex;
        bool hair, withMask, withBeard;
        bool hairShown, defaultHair, maskShown;
    };
    // A mask hides the hair, while a beard sits on the same layer and leaves the hair visible.
    // With no hair, a man stays bald and a woman gets the default hair, with or without a beard.
    const Case cases[] = {
        {"hair under a mask", Enums::Sex::Male, true, true, false, false, false, true},
        {"a beard keeps the hair", Enums::Sex::Male, true, false, true, true, false, true},
        {"a bald man", Enums::Sex::Male, false, false, false, false, false, false},
        {"a woman with no hair gets the default", Enums::Sex::Female, false, false, false, true, true, false},
        // The catalogue draws beards for men only: a layer with no picture is hidden, never a blank.
        {"a beard with no hair on a woman", Enums::Sex::Female, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        for (bool full : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (full ? " (full body)" : " (upper body)"));
            const Item hair = c.hair ? (c.sex == Enums::Sex::Female ? femaleHair : maleHair) : nullptr;
            // The face slot takes a single item. No row asks for both a mask and a beard.
            const Item face = c.withMask ? mask : c.withBeard ? beard : nullptr;
            // The outfit is null in every row, which must draw the default outfit instead of an
            // empty layer.
            still->SetContent(c.sex, nullptr, hair, face, full);
            EXPECT_TRUE(still->_characterBaseImage->sprite) << "the bare body";
            EXPECT_TRUE(still->_characterOutfitImage->sprite) << "no outfit draws the default outfit";
            EXPECT_EQ(Shown(still->_characterHairImage), c.hairShown);
            EXPECT_EQ(Shown(still->_characterMaskImage), c.maskShown);
            if (c.defaultHair)
                EXPECT_EQ(still->_characterHairImage->sprite, full ? still->_defaultHairSprite_full : still->_defaultHairSprite_upper);
            else if (c.hairShown)
                EXPECT_EQ(still->_characterHairImage->sprite, full ? hair->FullbodyMaleSprite() : hair->UpperbodyMaleSprite());
            // The tint is checked even when the layer is hidden, so that it is right when the
            // layer is shown again.
            EXPECT_EQ(still->_characterMaskImage->color, ui::Color::White());
        }
    }
    // Clearing removes the outfit's sprite and makes the base transparent, so no bare body is left
    // standing.
    still->ClearContent();
    EXPECT_FALSE(still->_characterOutfitImage->sprite);
    EXPECT_EQ(still->_characterBaseImage->color, ui::Color::Clear());
}

TEST_F(Figures, TheMovingFigureLayersHairMaskBeardAndCloak) {
    struct Case {
        const char* name;
        bool cloakOn, hair, withMask, withBeard;
        // expected: front, back, face layers (0 none, 1 hair, 2 mask, 3 beard, 4 default hair)
        int front, back, face;
    };
    // A mask takes both the front and back layers, even though hair is passed too. A beard uses
    // the separate face layer, so hair keeps its own two. The default back hair appears only when
    // the head is completely empty: a beard alone suppresses it. A cloak clears the back layer and
    // leaves the front hair.
    const Case cases[] = {
        {"a mask covers the hair", false, true, true, false, 2, 2, 0},
        {"a beard with hair", false, true, false, true, 1, 1, 3},
        {"a beard and no hair shows no hair at all", false, false, false, true, 0, 0, 3},
        {"nothing on the head: default back hair", false, false, false, false, 0, 4, 0},
        {"a cloak drops the back layer", true, true, false, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Item hair = c.hair ? maleHair : nullptr;
        const Item face = c.withMask ? mask : c.withBeard ? beard : nullptr;
        moving->SetContent(Enums::Sex::Male, c.cloakOn ? cloak : outfit, hair, face);
        // Turns a row's code into the sprite it stands for. Code 1 dereferences hair, so only rows
        // with hair may use it. Codes 3 and 4 each belong to a single layer and ignore backLayer.
        // Code 0 expects no sprite at all.
        auto expected = [&](int what, bool backLayer) -> std::shared_ptr<engine::Sprite> {
            switch (what) {
                case 1: return backLayer ? hair->FaceBackMaleAnimatedSprite() : hair->FaceMaleAnimatedSprite();
                case 2: return backLayer ? mask->FaceBackMaleAnimatedSprite() : mask->FaceMaleAnimatedSprite();
                case 3: return beard->FaceMaleAnimatedSprite();
                case 4: return moving->_femaleDefaultHair;
                default: return nullptr;
            }
        };
        EXPECT_EQ(moving->_hairMaskSprite->sprite, expected(c.front, false));
        EXPECT_EQ(moving->_hairMaskBackSprite->sprite, expected(c.back, true));
        EXPECT_EQ(moving->_faceSprite->sprite, expected(c.face, false));
        EXPECT_TRUE(moving->_outfitSprite->sprite);
    }
    // The body comes in the player's skin colour.
    players->playerData->playerSkinColor = Enums::SkinColor::Black;
    moving->SetContent(Enums::Sex::Male, outfit, nullptr, nullptr);
    // The path is built from type, name, colour and skin, with colour 0 as the one in use, so the
    // sample outfit must have at least one colour. The pointers are compared, which relies on
    // LoadSprite returning the same object for the same path.
    EXPECT_EQ(moving->_outfitSprite->sprite, engine::Resources::LoadSprite("Character Animation Sprites/Male/Fullbody/" +
                                                                          outfit->itemName + "/" +
                                                                          outfit->possibleColors[0].name + "/Black"));
}

}  // namespace
