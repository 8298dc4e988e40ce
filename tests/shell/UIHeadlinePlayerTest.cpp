/*
 * Covers two headline widgets: the player bar, which copies level, money, miles and level progress
 * from the player's record into its labels and pictures, and the date line, whose wording follows
 * the chosen language. The bar is wired by hand to bare widgets and refreshed by calling
 * UpdateContent, while the date text comes from a static function that relies on the language set
 * just before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayerDataManager.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

class UIHeadlinePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoots();
        engine::Preferences::SetCurrent(&prefs);
    }
    // The scene is destroyed before the preference store is uninstalled, so its components can
    // still reach the store while they go.
    void TearDown() override {
        scene.reset();
        engine::Preferences::SetCurrent(nullptr);
    }
    // Each label or picture gets a scene object of its own; the scene owns them, and the tests
    // hold plain pointers that are valid only until TearDown resets it.
    ui::Text* Label(const char* name) { return scene->CreateObject(name)->AddComponent<ui::Text>(); }
    ui::Image* Picture(const char* name) { return scene->CreateObject(name)->AddComponent<ui::Image>(); }

    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};

TEST_F(UIHeadlinePlayerTest, TheBarShowsLevelMoneyMilesAndTheWayToTheNextLevel) {
    auto* players = scene->CreateObject("Players")->AddComponent<PlayerDataManager>();
    // The bar's widgets and champion colour are assigned before Start, so they are in place when
    // the scene starts its components.
    auto* bar = scene->CreateObject("Bar")->AddComponent<UIHeadlinePlayer>();
    bar->_level = Label("Level");
    bar->_money = Label("Money");
    bar->_miles = Label("Miles");
    bar->_progressFillCircle = Picture("Fill");
    bar->_outerCircle = Picture("Outer");
    bar->_baseCircleChampionColor = ui::Color(1.0f, 0.8f, 0.1f);
    scene->Start();

    bar->UpdateContent();  // no record yet: nothing changes, nothing breaks
    EXPECT_EQ(bar->_level->text, "");

    // The record arrives after Start, so the second UpdateContent must read it afresh from the
    // manager. The -50 given as money then shows as "0", and 875 miles show unchanged.
    players->playerData = std::make_shared<PlayerData>();
    players->playerData->level = 4;
    players->playerData->money(-50);  // clamped where it is stored
    players->playerData->miles(875);
    bar->UpdateContent();
    EXPECT_EQ(bar->_level->text, "4");
    EXPECT_EQ(bar->_money->text, "0");
    EXPECT_EQ(bar->_miles->text, "875");
    // The expected fill is taken from the record's own ratio, so this checks that the bar passes
    // it on, not how the ratio is worked out.
    EXPECT_FLOAT_EQ(bar->_progressFillCircle->fillAmount, players->playerData->OverLevelRatio());

    bar->SetChampion();
    EXPECT_EQ(bar->_outerCircle->color, bar->_baseCircleChampionColor);
    bar->SetNormal();
    EXPECT_EQ(bar->_outerCircle->color, ui::Color::White());
}

TEST_F(UIHeadlinePlayerTest, TheDateFollowsEachLanguagesOwnOrderAndMonthNames) {
    auto* texts = scene->CreateObject("Texts")->AddComponent<LanguageDataManager>();
    scene->Start();
    struct Case {
        Enums::Lang lang;
        engine::DateTime date;
        const char* shown;
    };
    // Days carry no leading zero: the first of November 2020 reads "November 1 2020" in English,
    // while German puts the day first with a full stop, as in "1. Oktober 2020".
    const Case cases[] = {
        {Enums::Lang::English, engine::DateTime(2020, 11, 1), "November 1 2020"},
        {Enums::Lang::English, engine::DateTime(2021, 3, 28), "March 28 2021"},
        {Enums::Lang::Deutsch, engine::DateTime(2020, 10, 1), "1. Oktober 2020"},
        {Enums::Lang::Francais, engine::DateTime(2020, 10, 11), "11 octobre 2020"},
        {Enums::Lang::Espanol, engine::DateTime(2020, 10, 11), "11 de octubre de 2020"},
        {Enums::Lang::Italino, engine::DateTime(2020, 10, 11), "11 ottobre 2020"},
        // A date takes the month's genitive in Russian.
        {Enums::Lang::Russian, engine::DateTime(2020, 10, 11), "11 октября 2020"},
    };
    for (const Case& c : cases) {
        // DateText is given only the date, so the language must be switched before each call.
        texts->SetLanguage(c.lang);
        EXPECT_EQ(UIHeadlineDate::DateText(c.date), c.shown);
    }
}

}  // namespace
