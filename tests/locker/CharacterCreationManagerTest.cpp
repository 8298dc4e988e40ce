/*
 * Drives the character creation screen through its own calls and reads the results from the
 * manager, the player record and the preference store. The fixture builds the services and an
 * empty record, hooks the two exits, starts the scene and then opens the screen with KOnEnable.
 * Tests call KOnEnable again to clear the chosen style between cases, while the stat preference
 * survives it. NextButton ends the flow: it writes the choices to the record and raises either the
 * tutorial or the home event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "locker/CharacterCreationManager.h"

namespace {

struct Creation : ::testing::Test {
    void SetUp() override {
        engine::Log::SetPrinting(false);
        engine::Preferences::SetCurrent(&prefs);
        auto* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        manager = scene.CreateObject("Creation")->AddComponent<CharacterCreationManager>();
        manager->goToHome.AddListener([this] { wentHome = true; });
        manager->goToTutorial.AddListener([this] { wentToTutorial = true; });
        scene.Start();
        manager->KOnEnable();
    }
    void TearDown() override {
        // The current store is a global pointer to this fixture's prefs, so it is cleared before
        // that member is destroyed.
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }
    PlayerData& player() { return *players->playerData; }

    engine::MemoryPreferenceStore prefs;
    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    CharacterCreationManager* manager = nullptr;
    bool wentHome = false, wentToTutorial = false;
};

TEST_F(Creation, StylesCycleAndSkinColoursRingThroughBothSexes) {
    std::vector<int> forward, backward;
    for (int i = 0; i < 6; ++i) {
        manager->NextWrestlingStyle();
        forward.push_back(manager->_styleIndex);
    }
    // Index 0 means no style chosen yet. Stepping past 5 returns to 1, so the arrows never lead
    // back to no style.
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    manager->KOnEnable();
    for (int i = 0; i < 6; ++i) {
        manager->BackWrestlingStyle();
        backward.push_back(manager->_styleIndex);
    }
    EXPECT_EQ(backward, (std::vector<int>{5, 4, 3, 2, 1, 5}));

    // Before a style the arrows change the choice and the sex, not the record's skin colour.
    manager->KOnEnable();
    // Set by hand so that the flip to the other sex can be seen.
    player().playerSex = Enums::Sex::Male;
    manager->BackSkinColor();
    EXPECT_EQ(manager->_skinColorIndex, 2);
    EXPECT_EQ(player().playerSex, Enums::Sex::Female) << "before European comes Black of the other sex";
    EXPECT_EQ(player().playerSkinColor, Enums::SkinColor::European);
    manager->NextWrestlingStyle();
    EXPECT_EQ(player().playerSkinColor, Enums::SkinColor::Black) << "choosing a style shows the chosen colour";
    // The colours are European 0, Asian 1 and Black 2. Going from 2 to 0, or from 0 to 2, flips
    // the sex, so six steps one way pass through every colour in both sexes.
    manager->NextSkinColor();
    EXPECT_EQ(manager->_skinColorIndex, 0);
    EXPECT_EQ(player().playerSex, Enums::Sex::Male) << "after Black comes European of the other sex";
}

TEST_F(Creation, TheAllRounderPutsItsExtraPointWhereThePlayerWantsAndKeepsIt) {
    for (int i = 0; i < 5; ++i) manager->NextWrestlingStyle();
    ASSERT_EQ(manager->styleTextKey, "ALLROUNDER");
    // Every stat has 3 and the preferred one gets 1 more, 13 in total, the same sum as the
    // showman's 1 + 1 + 1 + 10. The point starts on the first stat.
    EXPECT_EQ(manager->statValues, (std::array<int, 4>{4, 3, 3, 3}));
    // False marks the stat that holds the point now; the other three are where it can still go.
    EXPECT_EQ(manager->preferenceShown, (std::array<bool, 4>{false, true, true, true}));
    manager->SetStatusPreference(static_cast<int>(Enums::Status::SPEED));
    EXPECT_EQ(manager->statValues, (std::array<int, 4>{3, 3, 4, 3}));
    manager->SetStatusPreference(9);  // no such stat: nothing changes
    EXPECT_EQ(manager->_statusPreference, Enums::Status::SPEED);

    manager->KOnEnable();
    EXPECT_EQ(manager->_statusPreference, Enums::Status::SPEED) << "the preference outlives the screen";
    // From no style, one step back lands on the fifth, the all-rounder, so the kept preference
    // shows at once in its stats.
    manager->BackWrestlingStyle();
    EXPECT_EQ(manager->statValues, (std::array<int, 4>{3, 3, 4, 3}));
}

TEST_F(Creation, NextWaitsForBothNamesAndAStyleThenWritesThePresetAndTheFirstRunMarker) {
    struct Case {
        const char* name;
        const char* finisher;
        int styles;
        bool ready;
    };
    // Only an empty name blocks the button: the last row passes with single spaces.
    const Case cases[] = {
        {"", "Skyfall", 1, false}, {"Kade", "", 1, false}, {"Kade", "Skyfall", 0, false}, {" ", " ", 1, true}};
    for (const Case& c : cases) {
        // Without reopening the screen, the third row would inherit the style chosen in the second
        // and look ready.
        manager->KOnEnable();
        manager->NameInput(c.name);
        manager->FinisherInput(c.finisher);
        for (int i = 0; i < c.styles; ++i) manager->NextWrestlingStyle();
        // nextReady is read after an update, so that it reflects the inputs just given.
        manager->KUpdate();
        EXPECT_EQ(manager->nextReady, c.ready) << "'" << c.name << "' '" << c.finisher << "'";
    }

    const CharacterCreationManager::StylePreset presets[] = {
        CharacterCreationManager::PresetOf(Enums::WrestlingStyle::BRAWLER, Enums::Status::STRENGHT),
        CharacterCreationManager::PresetOf(Enums::WrestlingStyle::TECHNICIAN, Enums::Status::STRENGHT),
        CharacterCreationManager::PresetOf(Enums::WrestlingStyle::HIGHFLYER, Enums::Status::STRENGHT),
        CharacterCreationManager::PresetOf(Enums::WrestlingStyle::SHOWMAN, Enums::Status::STRENGHT),
    };
    EXPECT_EQ(presets[0].finisher, Enums::MoveType::POWER);
    EXPECT_EQ(presets[1].finisher, Enums::MoveType::SUBMISSION);
    EXPECT_EQ(presets[2].finisher, Enums::MoveType::AERIAL);
    // The preference matters to the all-rounder only: STRENGHT was passed here, yet the showman's
    // first stat stays 1.
    EXPECT_EQ(presets[3].stats, (std::array<int, 4>{1, 1, 1, 10}));

    manager->KOnEnable();
    manager->NameInput("Kade Marrow");
    manager->FinisherInput("Skyfall");
    manager->NextWrestlingStyle();
    manager->NextWrestlingStyle();  // technician
    manager->NextSkinColor();       // Asian
    // Set to true beforehand to prove that a first run ignores it and that NextButton sets it back
    // to false.
    player().hasDoneTutorial = true;
    manager->NextButton();
    EXPECT_EQ(player().playerName, "Kade Marrow");
    EXPECT_EQ(player().finisherName, "Skyfall");
    EXPECT_EQ(player().wrestlingStyle, Enums::WrestlingStyle::TECHNICIAN);
    EXPECT_EQ(player().finisherType, Enums::MoveType::SUBMISSION);
    EXPECT_FLOAT_EQ(player()._technical, 10.0f);
    // The preset goes both into the live stat and into its reset value.
    EXPECT_EQ(player().technicalReset, 10);
    EXPECT_EQ(player().strenghtReset, 1);
    EXPECT_EQ(player().playerSkinColor, Enums::SkinColor::Asian);
    EXPECT_EQ(prefs.GetInt(CharacterCreationManager::FIRST_EXECUTION_KEY), 2);
    EXPECT_TRUE(wentToTutorial) << "a first run always starts the tutorial";
    EXPECT_FALSE(player().hasDoneTutorial);

    // The listeners only ever set their flags, so this one is cleared by hand, and hasDoneTutorial
    // must be set again because the first press cleared it.
    wentToTutorial = false;
    player().hasDoneTutorial = true;
    manager->NextButton();
    EXPECT_TRUE(wentHome) << "with the marker set and the tutorial done, home comes next";
    EXPECT_FALSE(wentToTutorial);
}

}  // namespace
