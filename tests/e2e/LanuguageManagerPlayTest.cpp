/*
 * Plays the language screen in a headless game and checks that a pick changes the texts at once
 * and ends up under the preference key "Language". Clicks act on the running game, and a frame
 * follows each one before its effect is read. The first test puts a store on disk in place of the
 * harness's own, so that a second game can start from the same file. The other two keep the
 * harness's preferences and cover the way in from the settings and the look of the screen in two
 * scripts.
 */
#include <gtest/gtest.h>

#include "ui/Input.h"

#include <filesystem>
#include <random>

#include "app/HarnessGame.h"
#include "engine/SqlitePreferenceStore.h"
#include "platform/headless/GameHarness.h"
#include "shell/language/LanguageDataManager.h"

namespace {

namespace fs = std::filesystem;

// Skips the regular start-up, so the language screen is already open after the first frame. A game
// built without this has to run on for a while before a new game gets there.
GameConfig StartOnTheLanguageScreen() {
    GameConfig config;
    config.startState = KStateManager::states::LANGUAGE_STATE;
    return config;
}

// Creates the directory but not the file. The random number in its name keeps runs apart, so no
// test starts from another run's store. The caller removes the parent directory when done.
fs::path TempFile(const std::string& name) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("tolvaro_lang_play_" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(LanuguageManagerPlayTest, ChoosingALanguageChangesEveryScreenAtOnceAndIsKeptAcrossARestart) {
    const fs::path prefsFile = TempFile("prefs.db");
    auto disk = engine::SqlitePreferenceStore::Open(prefsFile);
    ASSERT_TRUE(disk);
    {
        platform::GameHarness game(HarnessGameBuilder(StartOnTheLanguageScreen()));
        // Set before the first frame, so the choice is read from and written to the file. Only a
        // plain pointer is handed over: the store stays owned here and has to outlive the game,
        // which the inner block sees to.
        engine::Preferences::SetCurrent(disk.get());  // the player's store on disk, as the window uses
        game.Frame();
        ASSERT_EQ(game.CurrentState(), "LANGUAGE_STATE");
        EXPECT_EQ(game.TextOf("Screens/Language/Panel/Title"), "Choose your language");
        EXPECT_EQ(game.TextOf("Screens/Home/Panel/TabBar/WorldButton"), "World");
        EXPECT_EQ(game.TextOf("Screens/Tutorial/Panel/Title"), "Tutorial");

        auto r = game.Click("Screens/Language/Panel/Lang_Deutsch");
        ASSERT_TRUE(r) << r.message;
        game.Frame();
        // Before confirming, this screen and the screens not shown yet read German.
        EXPECT_EQ(game.CurrentState(), "LANGUAGE_STATE");
        EXPECT_EQ(game.TextOf("Screens/Language/Panel/Title"), "Wähle deine Sprache");
        EXPECT_EQ(game.TextOf("Screens/Language/Panel/Confirm"), "Bestätigen");
        EXPECT_EQ(game.TextOf("Screens/Home/Panel/TabBar/SettingsButton"), "Optionen");
        EXPECT_EQ(game.TextOf("Screens/Tutorial/Panel/Title"), "Tutorial");
        // Home has not been opened yet, so its German labels show that a pick reaches hidden
        // screens too. The tutorial's title cannot show it, being the same word in both languages.
        EXPECT_EQ(game.TextOf("Screens/Home/Panel/TabBar/LockerButton"), "Kabine");
        EXPECT_TRUE(game.IsShown("Screens/Language/Panel/Lang_Deutsch/Check"));
        EXPECT_FALSE(game.IsShown("Screens/Language/Panel/Lang_English/Check"));

        ASSERT_TRUE(game.Click("Screens/Language/Panel/Confirm"));
        game.Frame();
        // Confirm leads on to character creation when the game began on this screen. Entered from
        // the settings it leads back there, as the next test checks.
        EXPECT_EQ(game.CurrentState(), "CHARACTER_CREATION_STATE");
        EXPECT_EQ(game.TextOf("Screens/CharacterCreation/Panel/Title"), "Charaktererstellung");
        game.Quit();
    }
    // Deutsch is stored as 1. The default of -1 is no language's number, so a key that was never
    // written fails here as well.
    EXPECT_EQ(disk->GetInt("Language", -1), 1);
    // Closed before the file is opened again, so what the second game reads has really been on
    // disk.
    disk.reset();

    // The game is started again on the same store.
    auto again = engine::SqlitePreferenceStore::Open(prefsFile);
    ASSERT_TRUE(again);
    platform::GameHarness game(HarnessGameBuilder());
    // The store is declared before the game, so at the end of the test the game is destroyed first
    // and never outlives it.
    engine::Preferences::SetCurrent(again.get());
    game.Frame();
    ASSERT_NE(LanguageDataManager::instance, nullptr);
    EXPECT_EQ(LanguageDataManager::instance->_language, Enums::Lang::Deutsch);
    EXPECT_EQ(game.TextOf("Screens/Home/Panel/TabBar/HomeButton"), "Start");
    EXPECT_EQ(game.TextOf("Screens/Language/Panel/Title"), "Wähle deine Sprache");
    // No character was made, so this start is a new game again: it keeps the chosen language.
    ASSERT_TRUE(game.RunUntil([&game] { return game.CurrentState() == "LANGUAGE_STATE"; }, 5.0f));
    game.Frame();
    EXPECT_TRUE(game.IsShown("Screens/Language/Panel/Lang_Deutsch/Check"));
    EXPECT_FALSE(game.IsShown("Screens/Language/Panel/Lang_English/Check"));
    // Going through the new-game start did not put the stored choice back to a default.
    EXPECT_EQ(again->GetInt("Language", -1), 1);
    game.Quit();
    // With an error code the removal reports a failure instead of throwing, so a directory that
    // cannot be deleted does not fail the test.
    std::error_code ec;
    fs::remove_all(prefsFile.parent_path(), ec);
}

TEST(LanuguageManagerPlayTest, FromTheSettingsTheChoiceIsSavedAndLeadsBackToTheSettings) {
    GameConfig config;
    config.startState = KStateManager::states::SETTINGS_STATE;
    platform::GameHarness game(HarnessGameBuilder(config));
    game.Frame();
    auto r = game.Click("Screens/Settings/Panel/Language/LanguageButton");
    ASSERT_TRUE(r) << r.message;
    game.Frame();
    ASSERT_EQ(game.CurrentState(), "LANGUAGE_STATE");
    ASSERT_TRUE(game.Click("Screens/Language/Panel/Lang_Italino"));
    game.Frame();
    ASSERT_TRUE(game.Click("Screens/Language/Panel/Confirm"));
    game.Frame();
    EXPECT_EQ(game.CurrentState(), "SETTINGS_STATE");
    // Italino is stored as 5, the same number its enum value has.
    EXPECT_EQ(game.preferences().GetInt("Language", -1), 5);
    EXPECT_EQ(LanguageDataManager::instance->_language, Enums::Lang::Italino);

    // The back key from there leads back to the settings too, keeping what was picked.
    ASSERT_TRUE(game.Click("Screens/Settings/Panel/Language/LanguageButton"));
    game.Frame();
    ASSERT_EQ(game.CurrentState(), "LANGUAGE_STATE");
    ASSERT_TRUE(game.Click("Screens/Language/Panel/Lang_Deutsch"));
    game.Frame();
    game.Key(ui::Key::Escape);
    game.Frame();
    EXPECT_EQ(game.CurrentState(), "SETTINGS_STATE");
    // Confirm was not pressed this time, yet the store moved from 5 to 1: the pick itself is kept,
    // and Escape does not undo it.
    EXPECT_EQ(game.preferences().GetInt("Language", -1), 1);
}

TEST(LanuguageManagerPlayTest, TheLanguageScreenIsReadableInLatinAndCyrillicScript) {
    // The file name is a throwaway, as only the fresh directory around it is wanted.
    const fs::path dir = TempFile("x").parent_path();
    platform::GameHarness game(HarnessGameBuilder(StartOnTheLanguageScreen()));
    game.Frame();
    const fs::path english = dir / "language_english.png";
    ASSERT_TRUE(game.Screenshot(english.string()));
    ASSERT_TRUE(game.Click("Screens/Language/Panel/Lang_Russian"));
    game.Frame();
    EXPECT_EQ(game.TextOf("Screens/Language/Panel/Title"), "Выберите язык");
    const fs::path russian = dir / "language_russian.png";
    ASSERT_TRUE(game.Screenshot(russian.string()));
    // PNG packs flat areas tightly, so a size above 10000 bytes is a cheap sign that the screen
    // was drawn. It says nothing about the shape of the letters, which is why the pictures can be
    // kept.
    EXPECT_GT(fs::file_size(english), 10000u);
    EXPECT_GT(fs::file_size(russian), 10000u);
    // Kept for a look by eye when asked for.
    if (const char* keep = std::getenv("TOLVARO_KEEP_SCREENSHOTS")) {
        // The copies have to be made before the directory is removed below. The target directory
        // must exist, since this form of the call throws on failure; a picture from an earlier run
        // is replaced.
        fs::copy_file(english, fs::path(keep) / english.filename(), fs::copy_options::overwrite_existing);
        fs::copy_file(russian, fs::path(keep) / russian.filename(), fs::copy_options::overwrite_existing);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
