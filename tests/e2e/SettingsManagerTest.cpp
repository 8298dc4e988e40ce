/*
 * Drives the settings screen in the headless game the way a player does: it taps paths in the
 * scene, runs a frame, then reads back switches, texts, the music's volume and the stored
 * preferences. A test starts the game on the settings, usually offline, and may hand in a
 * preference store that stands for an earlier run. Unsaved switch changes are followed through
 * saving, leaving, opening the credits and restarting. The reset, the web links, the sign-in and
 * the languages are checked on the same screen. Handlers set on static classes outlast a game, so
 * the tests that set them also take them away again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Application.h"
#include "persistence/AccountDataLink.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/ads/RateUsManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/settings/SettingsManager.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/Input.h"
#include "ui/Toggle.h"

using S = KStateManager::states;

namespace {

// A plain character pointer, so each use wraps it in std::string before adding to it; two C
// strings can't be joined with +.
constexpr const char* Screen = "Screens/Settings/Panel";

// GoogleTest makes a new fixture for each test, so no test sees another's game or preference
// store.
class SettingsManagerTest : public ::testing::Test {
protected:
    // Starts offline, since false is passed for the connection. A test that needs the connected
    // side calls game.Start itself or sets the flag on the running connection service.
    void Start(const engine::MemoryPreferenceStore* preferences = nullptr) {
        game.Start(S::SETTINGS_STATE, false, preferences);
    }
    // Reads the switch's position, not whether sound is heard: Music can be on here while its
    // volume is 0. A row that isn't found answers false, the same as one that is off.
    bool On(const std::string& row) {
        auto* go = game->scene().Find(std::string(Screen) + "/" + row + "/Toggle");
        return go && go->GetComponent<ui::Toggle>()->isOn();
    }
    // The frame after the click lets the game act on it before the caller looks. ASSERT_TRUE needs
    // a void function and leaves only this helper, so after a refused click the failure is
    // recorded but the calling test runs on.
    void Tap(const std::string& path) {
        auto r = game->Click(path);
        ASSERT_TRUE(r) << r.message;
        game->Frame();
    }
    void TapSwitch(const std::string& row) { Tap(std::string(Screen) + "/" + row + "/Toggle"); }
    bool SaveShown() { return game->IsShown(std::string(Screen) + "/SaveButton"); }
    // Answers -1 when there is no music player or source. That passes neither the check for
    // exactly 0 nor the one for above 0, so a missing player can't pass for silence.
    float MusicVolume() {
        auto* music = MusicPlayerManager::instance;
        return music && music->_audioSource ? music->_audioSource->volume() : -1.0f;
    }

    ShellScreensGame game;
};

// Follows one change through its three stages: previewed at once, written to the store only by the
// save button, and read back by a second game.
TEST_F(SettingsManagerTest, SwitchesArePreviewedAtOnceAndKeptOnlyWhenSavedAcrossARestart) {
    Start();
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/Title"), "Settings");
    // A first start: everything on, nothing to save.
    for (const char* row : {"Sound", "Music", "Commentary", "Effects"}) EXPECT_TRUE(On(row)) << row;
    EXPECT_FALSE(SaveShown());
    ASSERT_GT(MusicVolume(), 0.0f);

    // The master switch turns the other three off with it, and the music is silent at once.
    TapSwitch("Sound");
    for (const char* row : {"Sound", "Music", "Commentary", "Effects"}) EXPECT_FALSE(On(row)) << row;
    EXPECT_EQ(MusicVolume(), 0.0f);
    // The effects have no volume to read here, so their preview is checked on the player's own
    // flag.
    EXPECT_FALSE(SFXPlayerManager::instance->_sfxEnabled);
    EXPECT_TRUE(SaveShown());
    // Music on again while all sound is off: still silent.
    TapSwitch("Music");
    // Turning a single row on leaves the master switch off, so the row shows on while the volume
    // stays 0. This mixed state is what gets saved below.
    EXPECT_TRUE(On("Music"));
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_FALSE(game->preferences().HasKey("MusicToggle"));  // nothing kept yet

    Tap(std::string(Screen) + "/SaveButton");
    // The default of -1 tells a missing key from a stored 0, so the three zeros that follow prove
    // the keys were written.
    EXPECT_EQ(game->preferences().GetInt("MusicToggle", -1), 1);
    EXPECT_EQ(game->preferences().GetInt("SoundToggle", -1), 0);
    EXPECT_EQ(game->preferences().GetInt("CommentaryToggle", -1), 0);
    EXPECT_EQ(game->preferences().GetInt("FXToggle", -1), 0);
    EXPECT_FALSE(SaveShown());

    // The game is closed and started again over the same store.
    engine::MemoryPreferenceStore kept = game->preferences();
    // The store belongs to the harness and goes with it, which is why the copy is taken first. The
    // next Start puts that copy into the new harness before its first frame, when the services
    // read it.
    game.harness.reset();
    Start(&kept);
    EXPECT_FALSE(On("Sound"));
    EXPECT_TRUE(On("Music"));
    EXPECT_FALSE(On("Commentary"));
    EXPECT_FALSE(On("Effects"));
    EXPECT_FALSE(SaveShown());
    EXPECT_EQ(MusicVolume(), 0.0f);  // all sound is still off
    EXPECT_FALSE(SFXPlayerManager::instance->_sfxEnabled);
}

// The counterpart of saving: the previewed silence must end when the screen is left by its home
// button, and the switches must show the saved positions on the next visit.
TEST_F(SettingsManagerTest, LeavingWithoutSavingRestoresTheSoundAndTheSavedPositions) {
    Start();
    TapSwitch("Effects");
    TapSwitch("Music");
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_FALSE(SFXPlayerManager::instance->_sfxEnabled);

    Tap(std::string(Screen) + "/TabBar/HomeButton");
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    EXPECT_GT(MusicVolume(), 0.0f);
    EXPECT_TRUE(SFXPlayerManager::instance->_sfxEnabled);

    // Comes back within the same run, so the positions can't owe their return to a restart.
    KStateManager::instance->SwitchState(S::SETTINGS_STATE);
    game->Frame();
    EXPECT_TRUE(On("Music"));
    EXPECT_TRUE(On("Effects"));
    EXPECT_FALSE(SaveShown());
}

// Music is saved as off and the rest as on. A revert that simply turned everything on would
// therefore show up as a wrong Music row.
TEST_F(SettingsManagerTest, OpeningTheCreditsRevertsUnsavedSwitchesWithoutTouchingSavedOnes) {
    engine::MemoryPreferenceStore saved;
    saved.SetInt("MusicToggle", 0);
    saved.SetInt("SoundToggle", 1);
    saved.SetInt("CommentaryToggle", 1);
    saved.SetInt("FXToggle", 1);
    Start(&saved);
    EXPECT_FALSE(On("Music"));
    TapSwitch("Sound");  // everything off, unsaved
    // The first tap takes all four rows to off and the second takes all four to on. Sound ends
    // where it was saved, but Music now differs from its saved 0.
    TapSwitch("Sound");  // everything on again, music too: unsaved
    EXPECT_TRUE(On("Music"));

    Tap(std::string(Screen) + "/CreditsButton");
    EXPECT_TRUE(game->IsShown("Screens/Settings/Credits"));
    // Back to what is saved: music stays off although the master switch was moved.
    EXPECT_FALSE(On("Music"));
    EXPECT_TRUE(On("Sound"));
    EXPECT_TRUE(On("Effects"));
    // The sound has to follow the row back: the second tap had turned the music on, and the revert
    // silences it again.
    EXPECT_EQ(MusicVolume(), 0.0f);
}

// Each press takes away one layer: an open panel goes first while the state stays on the settings,
// and only a press with nothing open leads home.
TEST_F(SettingsManagerTest, TheBackKeyClosesTheCreditsThenTheResetDialogThenLeaves) {
    Start();
    Tap(std::string(Screen) + "/CreditsButton");
    ASSERT_TRUE(game->IsShown("Screens/Settings/Credits"));
    game->Key(ui::Key::Escape);
    EXPECT_FALSE(game->IsShown("Screens/Settings/Credits"));
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");

    Tap(std::string(Screen) + "/ResetButton");
    ASSERT_TRUE(game->IsShown("Screens/Settings/ResetConfirm"));
    game->Key(ui::Key::Escape);
    EXPECT_FALSE(game->IsShown("Screens/Settings/ResetConfirm"));
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");

    game->Key(ui::Key::Escape);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
}

TEST_F(SettingsManagerTest, AResetAsksFirstAndThenStartsTheGameAgain) {
    // The erase is the save service's; here it answers a few frames later, with a failure on
    // the second round, which must lead to the start-up all the same.
    std::vector<AccountDataLink::Callback> pending;
    // The handlers are static and serve every game in the process. This one keeps the callback
    // instead of answering, so the test decides when the erase ends and how.
    AccountDataLink::SetHandlers({.save = {}, .load = {}, .erase = [&pending](AccountDataLink::Callback cb) {
                                      pending.push_back(std::move(cb));
                                  }});
    for (bool eraseSucceeds : {true, false}) {
        SCOPED_TRACE(eraseSucceeds ? "erased" : "erase failed");
        // Drops the answered callback of the round before, so the counts of 0 and 1 below hold for
        // this round alone.
        pending.clear();
        // Each round gets a newly built game, because the one before ended on the splash screen.
        Start();
        Tap(std::string(Screen) + "/ResetButton");
        ASSERT_TRUE(game->IsShown("Screens/Settings/ResetConfirm/Dialog/NoButton"));
        EXPECT_EQ(game->TextOf("Screens/Settings/ResetConfirm/Dialog/Title"), "Reset your game?");
        // The dialog covers the screen: nothing beneath it can be tapped.
        EXPECT_FALSE(game->Click(std::string(Screen) + "/TabBar/HomeButton"));

        Tap("Screens/Settings/ResetConfirm/Dialog/NoButton");
        EXPECT_FALSE(game->IsShown("Screens/Settings/ResetConfirm"));
        EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");
        EXPECT_TRUE(pending.empty());  // nothing is erased without a yes

        Tap(std::string(Screen) + "/ResetButton");
        Tap("Screens/Settings/ResetConfirm/Dialog/YesButton");
        // An assertion that stops the test, because front() on an empty vector is undefined.
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");  // waits for the answer
        // Plays the save service's answer. Both rounds expect the same splash screen after it,
        // whatever the first argument says.
        pending.front()(eraseSucceeds, eraseSucceeds ? "Data erased successfully" : "Erase data timeout");
        game->Frame();
        EXPECT_EQ(game->CurrentState(), "SPLASH_SCREEN_STATE");
        EXPECT_FALSE(game->IsShown("Screens/Settings/ResetConfirm"));
        // Still the one request: starting up again must not ask for a second erase.
        EXPECT_EQ(pending.size(), 1u);
    }
    // The erase handler holds a reference to the local vector, so it has to go before the vector
    // does.
    AccountDataLink::ClearHandlers();
}

// Sets no handlers of its own, so the erase goes through the game's save service. The four
// switches start as off and a saved schedule is present, which makes both the rewriting and the
// removal visible.
TEST_F(SettingsManagerTest, AfterAResetEverySwitchIsOnAgain) {
    engine::MemoryPreferenceStore saved;
    saved.SetInt("MusicToggle", 0);
    saved.SetInt("SoundToggle", 0);
    saved.SetInt("CommentaryToggle", 0);
    saved.SetInt("FXToggle", 0);
    saved.SetString("DATA/PlayerSchedule", "{}");
    saved.SetInt("CHECK/PlayerSchedule", 1);
    Start(&saved);
    game->Tick(0.2f);  // the save service is ready once the cloud is
    EXPECT_FALSE(On("Sound"));
    Tap(std::string(Screen) + "/ResetButton");
    Tap("Screens/Settings/ResetConfirm/Dialog/YesButton");
    // The answer comes after some frames, so the game runs until the state changes, with 5.0f as
    // the limit. Waiting for any other state, and naming the splash screen afterwards, makes a
    // wrong destination fail by name.
    ASSERT_TRUE(game->RunUntil([this] { return game->CurrentState() != "SETTINGS_STATE"; }, 5.0f));
    EXPECT_EQ(game->CurrentState(), "SPLASH_SCREEN_STATE");
    for (const char* key : {"MusicToggle", "SoundToggle", "CommentaryToggle", "FXToggle"})
        EXPECT_EQ(game->preferences().GetInt(key, -1), 1) << key;
    // Unlike the switches, which are stored again as 1, the player's data must be gone altogether.
    EXPECT_FALSE(game->preferences().HasKey("DATA/PlayerSchedule"));

    KStateManager::instance->SwitchState(S::SETTINGS_STATE);
    game->Frame();
    for (const char* row : {"Sound", "Music", "Commentary", "Effects"}) EXPECT_TRUE(On(row)) << row;
}

TEST_F(SettingsManagerTest, TheTextsFollowALanguageChange) {
    Start();
    ASSERT_NE(LanguageDataManager::instance, nullptr);
    LanguageDataManager::instance->SetLanguage(Enums::Lang::Deutsch);
    LanguageCtrl::RaiseLangSelect();
    game->Frame();
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/Title"), "Optionen");
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/Sound/Title"), "Gesamter Ton");
    // This dialog, the credits, the rate-us pop-up and the login screen are all closed here, so
    // the change has to reach texts that are not on show.
    EXPECT_EQ(game->TextOf("Screens/Settings/ResetConfirm/Dialog/YesButton"), "Ja");
    EXPECT_EQ(game->TextOf("Screens/Settings/Credits/Title"), "Mitwirkende");
    EXPECT_EQ(game->TextOf("Screens/Login/Panel/Options/CreateButton"), "Konto erstellen");
    EXPECT_EQ(game->TextOf("Screens/Settings/RateUs/Dialog/MaybeLater"), "Vielleicht später");
}

TEST_F(SettingsManagerTest, WithoutABrowserThePlayerIsToldAndShownTheAddress) {
    // Answering false plays a device on which no browser could be opened.
    engine::Application::SetUrlOpener([](const std::string&) { return false; });
    // The destructor puts the opener back on every way out, including the early return of a failed
    // assertion, so later tests don't inherit it.
    struct Reset {
        ~Reset() { engine::Application::SetUrlOpener(nullptr); }
    } reset;
    Start();
    auto* manager = game->scene().Find("Screens/Settings")->GetComponent<SettingsManager>();
    Tap(std::string(Screen) + "/DonateButton");
    ASSERT_TRUE(game->IsShown("Screens/Settings/NoBrowser"));
    EXPECT_EQ(game->TextOf("Screens/Settings/NoBrowser/Dialog/Address"), manager->donateUrl);
    EXPECT_EQ(game->TextOf("Screens/Settings/NoBrowser/Dialog/Title"), "No web browser");
    // Back closes the notice first and leaves the player on the settings.
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_FALSE(game->IsShown("Screens/Settings/NoBrowser"));
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");
    // The second link raises the notice again, this time to close it by its own button instead of
    // the back key.
    Tap(std::string(Screen) + "/WebsiteButton");
    Tap("Screens/Settings/NoBrowser/Dialog/OkButton");
    EXPECT_FALSE(game->IsShown("Screens/Settings/NoBrowser"));
}

TEST_F(SettingsManagerTest, TheLinksOpenInTheBrowser) {
    std::string opened;
    // The opener records the address and answers true, as if a browser had taken it; nothing is
    // really opened.
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened = url;
        return true;
    });
    Start();
    auto* manager = game->scene().Find("Screens/Settings")->GetComponent<SettingsManager>();
    Tap(std::string(Screen) + "/WebsiteButton");
    EXPECT_EQ(opened, manager->websiteUrl);
    Tap(std::string(Screen) + "/DonateButton");
    EXPECT_EQ(opened, manager->donateUrl);

    // The rate-us pop-up, as the connection service shows it on its day, above any screen.
    engine::GameObject* rateUs = game->scene().Find("Screens/Settings/RateUs");
    auto* rate = rateUs->GetComponent<RateUsManager>();
    // The pop-up's object sits under the settings screen, so it is shown here from the home screen
    // to prove it doesn't depend on the settings being open.
    KStateManager::instance->SwitchState(S::HOME_STATE);
    rateUs->SetActive(true);
    game->Frame();
    EXPECT_EQ(game->TextOf("Screens/Settings/RateUs/Dialog/Enjoy"), "Enjoying the game?");
    Tap("Screens/Settings/RateUs/Dialog/RateUsButton");
    EXPECT_EQ(opened, rate->androidStoreUrl);
    EXPECT_FALSE(rateUs->activeSelf());
    rateUs->SetActive(true);
    game->Frame();
    // Forgets the store address from the tap before; otherwise the check that "maybe later" opens
    // nothing would see the old value.
    opened.clear();
    Tap("Screens/Settings/RateUs/Dialog/MaybeLater");
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(rateUs->activeSelf());
    // The opener writes to a local string, so it must be removed before that string goes out of
    // scope.
    engine::Application::SetUrlOpener(nullptr);
}

TEST_F(SettingsManagerTest, ESignInOpensTheLoginScreenOrItsOfflineNotice) {
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "offline");
        // Calls the game's own Start, because the fixture's is fixed to offline. It replaces the
        // harness, so the second round begins anew on the settings.
        game.Start(S::SETTINGS_STATE, connected);
        Tap(std::string(Screen) + "/EmailButton");
        EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
        // The flag itself is the expected value: connected wants the options shown and the notice
        // hidden, offline the reverse.
        EXPECT_EQ(game->IsShown("Screens/Login/Panel/Options"), connected);
        EXPECT_EQ(game->IsShown("Screens/Login/Panel/Offline"), !connected);
    }
}

TEST_F(SettingsManagerTest, TheLoginScreenOpenedFromHereLeadsBackHere) {
    // Offline: OK on the notice goes back to the settings, not through the start-up again.
    Start();
    Tap(std::string(Screen) + "/EmailButton");
    ASSERT_TRUE(game->IsShown("Screens/Login/Panel/Offline"));
    auto r = game->Click("Screens/Login/Panel/Offline/Card/OkButton");
    ASSERT_TRUE(r) << r.message;
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");

    // Connected: the back key closes the form panel first, then leaves for the settings.
    InternetConnectionManager::instance->_connected = true;
    // Sets the flag on the running service, so the same game goes from offline to connected
    // without a restart.
    Tap(std::string(Screen) + "/EmailButton");
    ASSERT_TRUE(game->IsShown("Screens/Login/Panel/Options"));
    r = game->Click("Screens/Login/Panel/Options/ResetButton");
    ASSERT_TRUE(r) << r.message;
    game->Frame();
    ASSERT_TRUE(game->IsShown("Screens/Login/Panel/ResetPassword"));
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "LOGIN_STATE");
    EXPECT_TRUE(game->IsShown("Screens/Login/Panel/Options"));
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");
    // The options' own back button does the same.
    Tap(std::string(Screen) + "/EmailButton");
    r = game->Click("Screens/Login/Panel/Options/BackButton");
    ASSERT_TRUE(r) << r.message;
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");

    // Whose progress it is: a guest's offers the e-mail sign-in, an account's names it and
    // offers the account instead.
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/Account"), "Playing as: Guest");
    // Signs a made-up account in directly at the fake cloud, past the login form; the screen is
    // then left and opened again before its account line is read.
    game->cloud().SetCurrentUser(game->cloud().AddEmailUser("champ@ring.test", "belt-2020-gold"));
    KStateManager::instance->SwitchState(S::HOME_STATE);
    KStateManager::instance->SwitchState(S::SETTINGS_STATE);
    game->Frame();
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/Account"), "Playing as: champ@ring.test");
    EXPECT_FALSE(game->IsShown(std::string(Screen) + "/EmailButton"));
    EXPECT_TRUE(game->IsShown(std::string(Screen) + "/AccountButton"));
}

TEST_F(SettingsManagerTest, TheLanguageButtonShowsEachLanguageByItsOwnName) {
    Start();
    const std::pair<Enums::Lang, const char*> names[] = {
        {Enums::Lang::English, "English"},   {Enums::Lang::Deutsch, "Deutsch"},     {Enums::Lang::Francais, "Français"},
        {Enums::Lang::Portugues, "Português"}, {Enums::Lang::Espanol, "Español"}, {Enums::Lang::Italino, "Italiano"},
        {Enums::Lang::Russian, "Русский"},
    };
    // The manager and the test share this one player, so changing its language in the loop is
    // enough. The text service's language is never set here: the button's name must come from the
    // player.
    auto player = std::make_shared<PlayerData>();
    PlayerDataManager::instance->playerData = player;
    for (const auto& [lang, name] : names) {
        player->playerLanguage = lang;
        KStateManager::instance->SwitchState(S::HOME_STATE);
        KStateManager::instance->SwitchState(S::SETTINGS_STATE);
        game->Frame();
        EXPECT_EQ(game->TextOf(std::string(Screen) + "/Language/LanguageButton"), name);
    }
}

TEST_F(SettingsManagerTest, ScreenshotsOfTheScreenAndItsDialogs) {
    Start();
    auto player = std::make_shared<PlayerData>();
    player->level = 7;
    player->money(12500);
    player->miles(340);
    player->playerLanguage = Enums::Lang::Deutsch;
    PlayerDataManager::instance->playerData = player;
    KStateManager::instance->SwitchState(S::SETTINGS_STATE);
    game->Frame();
    // Level and money are checked as plain digits, 12500 without a separator, so the pictures are
    // known to show this player and not the default one.
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/TopBar/Level"), "7");
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/TopBar/Money"), "12500");
    EXPECT_EQ(game->TextOf(std::string(Screen) + "/Language/LanguageButton"), "Deutsch");
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-settings.png"));
    TapSwitch("Commentary");  // one switch off, and the save button appears
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-settings-changed.png"));
    Tap(std::string(Screen) + "/CreditsButton");
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-settings-credits.png"));
    game->Key(ui::Key::Escape);
    Tap(std::string(Screen) + "/ResetButton");
    EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-settings-reset.png"));
    // Closes the reset dialog, so that the language pictures below show the screen itself.
    game->Key(ui::Key::Escape);

    // The long languages, each in its own words.
    for (Enums::Lang lang : {Enums::Lang::Deutsch, Enums::Lang::Russian, Enums::Lang::Italino}) {
        // Two settings are needed for a full picture: the player's language names the button,
        // while the text service's language gives the words around it.
        player->playerLanguage = lang;
        LanguageDataManager::instance->SetLanguage(lang);
        LanguageCtrl::RaiseLangSelect();
        KStateManager::instance->SwitchState(S::LANGUAGE_STATE);
        KStateManager::instance->SwitchState(S::SETTINGS_STATE);
        game->Frame();
        // The language's name is part of the file name, so the three pictures don't overwrite each
        // other.
        EXPECT_TRUE(game->Screenshot("/tmp/tolvaro-settings-" + std::string(EnumName(lang)) + ".png"));
    }
}

}  // namespace
