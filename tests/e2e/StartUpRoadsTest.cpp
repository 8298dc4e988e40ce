// The start-up sequence played end to end in the headless game, on each of its roads, with the
// scripted cloud and a scripted reachability check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameConfig.h"
#include "app/GameRunner.h"
#include "app/HarnessGame.h"
#include "data/DayResetManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SqlitePreferenceStore.h"
#include "locker/CharacterCreationManager.h"
#include "engine/cloud/CloudOp.h"
#include "persistence/DeveloperDatabaseManager.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/login/LoginManager.h"
#include "persistence/SaveManager.h"
#include "platform/headless/GameHarness.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/LanuguageManager.h"
#include "screens/ScreenBuildContext.h"
#include "shell/startup/SplashScreenManager.h"
#include "ui/Input.h"
#include "ui/Slider.h"

namespace {

using Behaviour = engine::FakeCloud::Behaviour;
constexpr const char* Splash = "SPLASH_SCREEN_STATE";
constexpr const char* SplashPanel = "Screens/SplashScreen/Panel";
// The scripted answer of a connected game carries this fixed date, so it does not vary with the
// clock of the machine.
constexpr const char* ServerDate = "Sun, 27 Dec 2026 12:00:00 GMT";
// The sum by which the tests recognise a stored career after a restart.
constexpr int CareerMoney = 4321;

// One run of the game with its fake network. Build comes first, then the cloud is scripted or a
// user signed in, and then Settle or Frame starts the game. Anything scripted after the first
// frame may come too late for the start-up.
struct StartUpGame {
    engine::FakeHttpClient http;
    std::unique_ptr<platform::GameHarness> harness;

    ~StartUpGame() {
        // The harness goes while the client is still set, and the static pointer is cleared before
        // the http member it points to is destroyed.
        harness.reset();
        InternetConnectionManager::sharedHttpClient = nullptr;
    }

    // Builds the game (not yet started: the first frame starts it). `connected` scripts the
    // reachability check; `preferences` is the store of an earlier run.
    void Build(bool connected, const engine::MemoryPreferenceStore* preferences = nullptr) {
        // An earlier game is torn down before the next is built, because both would share the
        // static manager instances.
        harness.reset();
        if (connected) http.AnswerWithDate(ServerDate);
        else http.FailWith("Could not resolve host");
        InternetConnectionManager::sharedHttpClient = &http;
        platform::GameBuilder inner = HarnessGameBuilder({});
        // Wraps the normal builder to change one setting. inner is captured by value, so the
        // wrapper does not rely on a local of Build.
        auto build = [inner](engine::Scene& scene, platform::GameHarness& h) {
            platform::BuiltGame built = inner(scene, h);
            if (auto* c = scene.root()->GetComponentInChildren<InternetConnectionManager>(true))
                c->checkPopUpsAtStart = false;
            return built;
        };
        harness = std::make_unique<platform::GameHarness>(build);
        // The store is copied in, so the run writes to its own copy and the caller's store stays
        // as it was.
        if (preferences) harness->preferences() = *preferences;
        SeedDesignerData();
    }

    // Puts the documents from the game's resources into the fake cloud under "Developer/", so that
    // a connected start can load them. A failed ASSERT leaves this helper but not the test.
    void SeedDesignerData() {
        for (const char* name : DeveloperDatabaseManager::DocumentNames()) {
            auto text = engine::Resources::LoadText(std::string(DeveloperDatabaseManager::RESOURCE_DEVELOPER_PATH) + name);
            ASSERT_TRUE(text) << name;
            ASSERT_TRUE(harness->cloud().Seed(std::string("Developer/") + name, *text)) << name;
        }
    }

    // Runs until the start-up has left the splash screen (and its fade has ended).
    std::string Settle(float timeout = 30.0f) {
        // The first frame starts the game. Until then there may be no state name, which is why the
        // wait below does not count an empty name as having left the splash.
        harness->Frame();
        bool left = harness->RunUntil([] { return CurrentStateName() != Splash && !CurrentStateName().empty(); }, timeout);
        // On a timeout the text names the state the game is stuck in, so a failed comparison in
        // the test shows it directly.
        if (!left) return "still " + CurrentStateName();
        harness->Tick(1.5f);
        return CurrentStateName();
    }

    // Lets game->Frame() reach the harness, while game.Settle() and game.http stay with this
    // struct. It is null until Build has run.
    platform::GameHarness* operator->() { return harness.get(); }
};

PlayerData& Player() { return *PlayerDataManager::instance->playerData; }

// The device of a player with a career: made by playing a first run offline, then giving the
// player money (and, when asked, the finished tutorial) and saving the player record.
engine::MemoryPreferenceStore CareerOnDevice(bool doneTutorial, int firstExecution) {
    StartUpGame game;
    // Offline on purpose: the career then exists in the preferences and in no cloud account.
    game.Build(false);
    EXPECT_EQ(game.Settle(), "LANGUAGE_STATE");
    Player()._money = CareerMoney;
    Player().hasDoneTutorial = doneTutorial;
    bool saved = false;
    SaveManager::instance->SaveData([&saved](bool ok, const std::string&) { saved = ok; });
    // The save answers through its callback, so time must pass before saved can be checked.
    game->Tick(0.5f);
    EXPECT_TRUE(saved);
    // Copied out because the harness and its own store are destroyed when this function returns.
    engine::MemoryPreferenceStore store = game->preferences();
    // An offline first run that stops at the language screen writes no marker, so it is set by
    // hand to the value the test wants.
    store.SetInt(SplashScreenManager::FIRST_EXECUTION_KEY, firstExecution);
    return store;
}

// No write under a player's cloud node came before the read of that player's record.
void ExpectNoCloudSaveBeforeLoad(const engine::FakeCloud& cloud) {
    // Minus one means not found. Later matches do not change an index once it is set, so the two
    // end up as the positions of the first read and the first write.
    int firstPlayerRead = -1, firstUserWrite = -1;
    const auto& calls = cloud.Calls();
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const auto& c = calls[i];
        // rfind with position 0 tests for a prefix: it matches only when the path begins with
        // "Users/".
        const bool userPath = c.target.rfind("Users/", 0) == 0;
        if (c.op == engine::CloudOp::Read && userPath && c.target.find("/PlayerData") != std::string::npos &&
            firstPlayerRead < 0)
            firstPlayerRead = i;
        if ((c.op == engine::CloudOp::WriteJson || c.op == engine::CloudOp::WriteString) && userPath && firstUserWrite < 0)
            firstUserWrite = i;
    }
    // Without a write there is nothing to prove, which lets offline runs pass. A read at 3 and a
    // write at 7 pass both checks. A write at 7 with no read gives -1, which is below 7, so the
    // first check is needed to catch it.
    if (firstUserWrite >= 0) {
        EXPECT_GE(firstPlayerRead, 0) << "a save reached the cloud with no load before it";
        EXPECT_LT(firstPlayerRead, firstUserWrite) << "a save reached the cloud before the player record loaded";
    }
}

// Call it after Build and before the first frame, so that the start-up already finds the account.
// The user id it returns forms the path of the player's cloud record.
engine::CloudUser SignedInGuest(StartUpGame& game) {
    engine::CloudUser user{"guest-7", true, ""};
    game->cloud().SetCurrentUser(user);
    return user;
}

}  // namespace

TEST(StartUpRoads, FirstRunOfflineOpensTheLanguageScreenWhileTheSplashFadesAndTheNextRunDoesNot) {
    StartUpGame game;
    game.Build(false);
    // Settle would tick past the fade, so this test steps by hand to catch the moment when both
    // screens are up.
    game->Frame();
    ASSERT_TRUE(game->RunUntil([] { return CurrentStateName() == "LANGUAGE_STATE"; }, 10.0f));
    // The language screen is live under the splash while it fades; then the splash is gone.
    EXPECT_TRUE(game->IsShown(SplashPanel));
    game->Tick(1.2f);
    EXPECT_FALSE(game->IsShown(SplashPanel));
    // Nobody has chosen a language yet, so the one in use must not count as the player's setting.
    EXPECT_FALSE(LanguageDataManager::instance->isLangFromSetting);
    EXPECT_TRUE(DayResetManager::instance->_active);
    // Offline, no account is asked for and the first-run marker is not written.
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 0);
    EXPECT_FALSE(game->preferences().HasKey(SplashScreenManager::FIRST_EXECUTION_KEY));

    // The player picks a language and confirms, and goes on to make the character; finishing
    // it stores the new career and the marker, and the tutorial opens.
    ASSERT_TRUE(game->Click("Screens/Language/Panel/Lang_Deutsch"));
    ASSERT_TRUE(game->Click("Screens/Language/Panel/Confirm"));
    EXPECT_EQ(CurrentStateName(), "CHARACTER_CREATION_STATE");
    game->Frame();
    ASSERT_TRUE(game->Type("Screens/CharacterCreation/Panel/NameField", "Kade Marrow"));
    ASSERT_TRUE(game->Type("Screens/CharacterCreation/Panel/FinisherField", "Skyfall"));
    ASSERT_TRUE(game->Click("Screens/CharacterCreation/Panel/Style/Next"));
    auto next = game->Click("Screens/CharacterCreation/Panel/NextButton");
    ASSERT_TRUE(next) << next.message;
    EXPECT_EQ(CurrentStateName(), "TUTORIAL_STATE");
    // Finishing the character sets the marker to 2, also offline. A connected first run that has
    // gone no further holds 1.
    EXPECT_EQ(game->preferences().GetInt(SplashScreenManager::FIRST_EXECUTION_KEY), 2);
    // Gives the save of the new career time to land in the store before it is copied.
    game->Tick(0.5f);
    engine::MemoryPreferenceStore store = game->preferences();
    // The first game has to be gone before the second is built, since both work through the same
    // static instances.
    game.harness.reset();

    StartUpGame again;
    again.Build(false, &store);
    EXPECT_EQ(again.Settle(), "TUTORIAL_STATE");
}

TEST(StartUpRoads, FirstRunConnectedSignsInAnonymouslyAndStartsANewGame) {
    StartUpGame game;
    game.Build(true);
    EXPECT_EQ(game.Settle(), "LANGUAGE_STATE");
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 1);
    // The marker is written here although no character exists yet. In the offline first run the
    // key was still missing at this point.
    EXPECT_EQ(game->preferences().GetInt(SplashScreenManager::FIRST_EXECUTION_KEY), 1);
    ASSERT_TRUE(game->cloud().CurrentUser());
    EXPECT_TRUE(game->cloud().CurrentUser()->IsAnonymous);
    EXPECT_TRUE(InternetConnectionManager::instance->IsConnected());
}

TEST(StartUpRoads, ReturningPlayersLoadTheirCareerBeforeAnythingIsSaved) {
    struct Case {
        const char* name;
        bool connected;
        bool doneTutorial;
        const char* end;
    };
    const Case cases[] = {
        {"connected, tutorial done", true, true, "HOME_STATE"},
        {"connected, tutorial not done", true, false, "TUTORIAL_STATE"},
        {"offline, tutorial done", false, true, "HOME_STATE"},
        {"offline, tutorial not done", false, false, "TUTORIAL_STATE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes its own career, because the tutorial flag is part of the saved record.
        engine::MemoryPreferenceStore store = CareerOnDevice(c.doneTutorial, 2);
        StartUpGame game;
        game.Build(c.connected, &store);
        SignedInGuest(game);
        EXPECT_EQ(game.Settle(), c.end);
        // No player record is seeded for the guest, so this sum can only have come from the
        // preferences on the device.
        EXPECT_EQ(Player()._money, CareerMoney);
        EXPECT_EQ(game->preferences().GetInt(SplashScreenManager::FIRST_EXECUTION_KEY), 2);
        EXPECT_TRUE(DayResetManager::instance->_active);
        EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 0);
        // Offline cases may write nothing to the cloud and pass for that reason; in connected ones
        // the player record must be read first.
        ExpectNoCloudSaveBeforeLoad(game->cloud());
    }
}

// The preference file is lost (or reset) while the account stays signed in: the account's cloud
// career comes back, and no new guest is made over it.
TEST(StartUpRoads, ALostPreferenceFileWithASignedInAccountLoadsThatAccountsCareer) {
    std::string uid;
    {
        StartUpGame game;
        game.Build(true);  // an empty preference store
        engine::CloudUser user = SignedInGuest(game);
        uid = user.UserId;
        // The record is JSON text with the sum spliced in, which gives "money":4321. The device
        // holds no career, so the name and the sum can only come from this record.
        ASSERT_TRUE(game->cloud().Seed("Users/" + uid + "/PlayerData",
                                       R"({"lastUpdateTimeString":"2026-03-01T10:00:00Z","playerName":"Kept Career","money":)" +
                                           std::to_string(CareerMoney) + R"(,"hasDoneTutorial":true})"));
        EXPECT_EQ(game.Settle(), "HOME_STATE");
        EXPECT_EQ(Player()._money, CareerMoney);
        EXPECT_EQ(Player().playerName, "Kept Career");
        EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignOut), 0);
        EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 0);
        ASSERT_TRUE(game->cloud().CurrentUser());
        EXPECT_EQ(game->cloud().CurrentUser()->UserId, uid);
        // The marker goes to 1 although no new guest was made, as the run still counts as the
        // first on this device.
        EXPECT_EQ(game->preferences().GetInt(SplashScreenManager::FIRST_EXECUTION_KEY), 1);
    }
    {
        // A first run that ended after its guest signed in, before its marker went up: the same.
        engine::MemoryPreferenceStore interrupted;
        // A stored 0 has to lead down the same road as a missing key, so it must not be taken for
        // a finished first run.
        interrupted.SetInt(SplashScreenManager::FIRST_EXECUTION_KEY, 0);
        StartUpGame game;
        game.Build(true, &interrupted);
        engine::CloudUser user = SignedInGuest(game);
        ASSERT_TRUE(game->cloud().Seed("Users/" + user.UserId + "/PlayerData",
                                       R"({"lastUpdateTimeString":"2026-03-01T10:00:00Z","playerName":"Kept Career","money":)" +
                                           std::to_string(CareerMoney) + R"(,"hasDoneTutorial":true})"));
        EXPECT_EQ(game.Settle(), "HOME_STATE");
        EXPECT_EQ(Player()._money, CareerMoney);
        EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignOut), 0);
    }
    // An account with no career in the cloud keeps its session and starts a new game.
    StartUpGame fresh;
    fresh.Build(true);
    SignedInGuest(fresh);
    EXPECT_EQ(fresh.Settle(), "LANGUAGE_STATE");
    EXPECT_EQ(fresh->cloud().CountOf(engine::CloudOp::SignOut), 0);
    ASSERT_TRUE(fresh->cloud().CurrentUser());
    EXPECT_EQ(fresh->cloud().CurrentUser()->UserId, uid);
}

// The career exists on the device alone. The start-up has to make a guest, find no record for it,
// keep the local career and upload that, in this order.
TEST(StartUpRoads, ACareerWithoutAnAccountIsKeptAndUploadedUnderANewGuestAccount) {
    engine::MemoryPreferenceStore store = CareerOnDevice(true, 2);
    StartUpGame game;
    game.Build(true, &store);  // nobody signed in
    EXPECT_EQ(game.Settle(), "HOME_STATE");
    EXPECT_EQ(Player()._money, CareerMoney);
    // Signing in a new guest must not set the marker back to 1, the value of a first run.
    EXPECT_EQ(game->preferences().GetInt(SplashScreenManager::FIRST_EXECUTION_KEY), 2);
    ASSERT_TRUE(game->cloud().CurrentUser());
    const std::string uid = game->cloud().CurrentUser()->UserId;
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 1);
    // Peek looks into the fake cloud directly, and the whole record is printed if the sum differs.
    EXPECT_EQ(game->cloud().Peek("Users/" + uid + "/PlayerData")["money"], CareerMoney)
        << game->cloud().Peek("Users/" + uid + "/PlayerData").dump();
    ExpectNoCloudSaveBeforeLoad(game->cloud());
}

TEST(StartUpRoads, AFailedStepBeforeTheLoadsOpensTheLoginScreenWhoseWayBackStartsUpAgain) {
    struct Case {
        const char* name;
        bool career;  // a returning player (with a signed-in guest) or a first run
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*script)(engine::FakeCloud&);
    };
    const Case cases[] = {
        {"designer data fails", true,
         [](engine::FakeCloud& cloud) { cloud.SetPathBehaviour("Developer/Minigames", Behaviour::Fail("permission denied")); }},
        {"anonymous sign-in fails", false,
         [](engine::FakeCloud& cloud) { cloud.SetBehaviour(engine::CloudOp::SignInAnonymously, Behaviour::Fail("network error")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first run gets an empty store, and the returning player a finished career with the
        // marker at 2.
        engine::MemoryPreferenceStore store = c.career ? CareerOnDevice(true, 2) : engine::MemoryPreferenceStore{};
        StartUpGame game;
        game.Build(true, &store);
        if (c.career) SignedInGuest(game);
        // Scripted before Settle, whose first frame starts the sequence that has to fail.
        c.script(game->cloud());
        EXPECT_EQ(game.Settle(), "LOGIN_STATE");
        // Connected: the account options, not the failed-connection notice.
        EXPECT_TRUE(LoginManager::instance->startUpPending());
        // The records are not in yet, so the daily resets must not work on a default record.
        EXPECT_FALSE(DayResetManager::instance->_active);

        // Back (Escape) while the step still fails: the start-up runs again and stops on the
        // login screen again, never on home with a default record.
        game->Key(ui::Key::Escape);
        // Checked right after the key, before a frame runs, so that even a brief visit to home
        // would be noticed.
        EXPECT_NE(CurrentStateName(), "HOME_STATE");
        EXPECT_EQ(game.Settle(), "LOGIN_STATE");

        // Once the step succeeds, the way back lands where the start-up leads.
        game->cloud().ClearBehaviours();
        // The failures are cleared before the key is pressed, so the restarted sequence meets a
        // working cloud from its first step.
        game->Key(ui::Key::Escape);
        EXPECT_EQ(game.Settle(), c.career ? "HOME_STATE" : "LANGUAGE_STATE");
        EXPECT_FALSE(LoginManager::instance->startUpPending());
        if (c.career) {
            EXPECT_EQ(Player()._money, CareerMoney);
            ExpectNoCloudSaveBeforeLoad(game->cloud());
        }
    }
}

// A failing player record does not stop the start-up as failing designer data does. With no career
// on the device either, the road leads to the language screen, and the daily resets are switched
// on.
TEST(StartUpRoads, APlayerRecordThatFailsToLoadStartsANewGameAndKeepsTheFirstRunMarker) {
    engine::MemoryPreferenceStore store;
    store.SetInt(SplashScreenManager::FIRST_EXECUTION_KEY, 1);
    StartUpGame game;
    game.Build(true, &store);
    engine::CloudUser user = SignedInGuest(game);
    game->cloud().SetPathBehaviour("Users/" + user.UserId + "/PlayerData", Behaviour::Fail("permission denied"));
    EXPECT_EQ(game.Settle(), "LANGUAGE_STATE");
    // The marker stays at 1 and the guest stays signed in, so a later start can look for the same
    // account's record again.
    EXPECT_EQ(game->preferences().GetInt(SplashScreenManager::FIRST_EXECUTION_KEY), 1);
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 0);
    EXPECT_TRUE(DayResetManager::instance->_active);
}

TEST(StartUpRoads, ACloudThatDoesNotStartLeadsToTheOfflineRoad) {
    struct Case {
        const char* name;
        void (*script)(engine::FakeCloud&);
        // Tells a check that stays silent, where the start-up must wait for its limit, from one
        // that answers with a failure and moves on early.
        bool waitsOutTheLimit;
    };
    const Case cases[] = {
        {"the check never answers",
         [](engine::FakeCloud& cloud) { cloud.SetBehaviour(engine::CloudOp::CheckDependencies, Behaviour::Never()); }, true},
        {"the check reports a failure",
         [](engine::FakeCloud& cloud) { cloud.SetDependencyStatus(engine::DependencyStatus::UnavailableOther); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartUpGame game;
        game.Build(true);
        c.script(game->cloud());
        game->Frame();
        // Five seconds lie within the limit, so the silent check still holds the splash while the
        // reported failure has already moved on. Settle then allows up to 30 seconds for the rest.
        game->Tick(5.0f);
        if (c.waitsOutTheLimit) EXPECT_EQ(CurrentStateName(), Splash);  // still waiting, within the limit
        else EXPECT_EQ(CurrentStateName(), "LANGUAGE_STATE");
        EXPECT_EQ(game.Settle(), "LANGUAGE_STATE");
        EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 0);
        // The http check did get an answer here, so this shows that a reachable network alone does
        // not count as connected when the cloud failed to start.
        EXPECT_FALSE(InternetConnectionManager::instance->IsConnected());
    }
}

// The same silent check sends a first run to the language screen. With a career on the device it
// must end on the login screen, because a new game could overwrite that career.
TEST(StartUpRoads, ACareerIsNotReplacedByANewGameWhileTheSaveServiceCannotStart) {
    engine::MemoryPreferenceStore store = CareerOnDevice(true, 2);
    {
        StartUpGame game;
        game.Build(true, &store);
        game->cloud().SetBehaviour(engine::CloudOp::CheckDependencies, Behaviour::Never());
        EXPECT_EQ(game.Settle(), "LOGIN_STATE");
        EXPECT_TRUE(LoginManager::instance->startUpPending());
        EXPECT_FALSE(DayResetManager::instance->_active);
        // The store is taken from the blocked run, so damage done by that run would show in the
        // next one.
        store = game->preferences();
    }
    // The next start with a working cloud finds the career as it was.
    StartUpGame game;
    // This start is offline, which leaves the preferences as the sole source of the career.
    game.Build(false, &store);
    EXPECT_EQ(game.Settle(), "HOME_STATE");
    EXPECT_EQ(Player()._money, CareerMoney);
}

TEST(StartUpRoads, TheSplashScreenShowsTheStatusOfTheStepItWaitsOn) {
    StartUpGame game;
    game.Build(true);
    // Replaces the answer that Build scripted, and has to come before the first frame sends the
    // check.
    game.http.Hang();  // the reachability check never answers
    game->Frame();
    game->Tick(0.2f);
    EXPECT_EQ(CurrentStateName(), Splash);
    EXPECT_TRUE(game->IsShown(SplashPanel));
    // Compared with the text from the language data, so a reworded message does not break the
    // test.
    EXPECT_EQ(game->TextOf("Screens/SplashScreen/Panel/LoadingText"),
              LanguageDataManager::instance->Text("SPLASH_SCREEN_STATE", "checkconnection"));
    // While the check waits the bar creeps on, short of the next step, and the pulse turns.
    auto* manager = ScreenBuildContext::FindInScene<SplashScreenManager>();
    // Checked as a fatal condition because the lines below use the slider without testing it
    // again.
    ASSERT_TRUE(manager && manager->_slider && manager->_pulse);
    const float early = manager->_slider->value();
    const std::string pulse = game->TextOf("Screens/SplashScreen/Panel/Pulse");
    EXPECT_GT(early, 0.05f);
    EXPECT_FALSE(pulse.empty());
    game->Tick(0.3f);
    EXPECT_GT(manager->_slider->value(), early);
    // This step begins at 0.05 and the next one at 0.1, so the creeping bar has to stay strictly
    // between the two.
    EXPECT_LT(manager->_slider->value(), 0.1f);
    EXPECT_NE(game->TextOf("Screens/SplashScreen/Panel/Pulse"), pulse);
    EXPECT_TRUE(game->Screenshot((std::filesystem::temp_directory_path() / "tolvaro-splash-waiting.png").string()));
    // The answer ends the wait: the pulse stops.
    game.http.FailPending("Could not resolve host");
    game->Frame();
    // A failure is an answer as well, so it ends the wait and empties the pulse text.
    EXPECT_EQ(game->TextOf("Screens/SplashScreen/Panel/Pulse"), "");
    const std::string file = (std::filesystem::temp_directory_path() / "tolvaro-splash.png").string();
    EXPECT_TRUE(game->Screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(StartUpRoads, TheProgressBarMovesThroughTheStepsWithTheDailyResetsOffUntilTheRecordsAreIn) {
    engine::MemoryPreferenceStore store = CareerOnDevice(true, 2);
    StartUpGame game;
    game.Build(false, &store);
    // The manager exists once Build returns, and the game has not run a frame yet. A listener
    // added now sees the very first value, 0.05.
    auto* manager = ScreenBuildContext::FindInScene<SplashScreenManager>();
    ASSERT_TRUE(manager && manager->_slider);
    // Each bar value is stored with the state of the daily resets at that same moment, since a
    // look at the end could not tell when they came on.
    struct Seen {
        float value;
        bool resetsOn;
    };
    std::vector<Seen> seen;
    manager->_slider->onValueChanged.AddListener(
        [&seen](float v) { seen.push_back({v, DayResetManager::instance && DayResetManager::instance->_active}); });
    EXPECT_EQ(game.Settle(), "HOME_STATE");

    // Fatal, because the fixed positions read below would lie outside a shorter list.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0].value, 0.05f);
    EXPECT_FLOAT_EQ(seen[1].value, 0.1f);
    EXPECT_FLOAT_EQ(seen[2].value, 0.3f);  // the wrestlers and promotions
    // The first three values are fixed; how many follow for the designer data is left open. The
    // loop takes those up to 0.7, and the tolerance absorbs float rounding.
    std::size_t i = 3;
    // The designer data: from 0.5 to 0.7.
    while (i < seen.size() && seen[i].value <= 0.7f + 1e-5f) {
        EXPECT_GE(seen[i].value, 0.5f - 1e-5f);
        ++i;
    }
    // With no designer values i would still be 3, and this would read the 0.3 before them and
    // fail, so an empty stretch is noticed too.
    EXPECT_NEAR(seen[i - 1].value, 0.7f, 1e-5f);
    const float chain[] = {0.74f, 0.78f, 0.82f, 0.86f, 0.88f, 0.89f, 0.9f, 1.0f};
    // Exactly eight values must remain, so an extra or a missing step fails here before the loop
    // could read past the end.
    ASSERT_EQ(seen.size() - i, std::size(chain));
    for (float expected : chain) EXPECT_NEAR(seen[i++].value, expected, 1e-5f);
    // The daily resets stay off until the records are in (0.9).
    for (const Seen& s : seen) {
        // The margin keeps 0.9 itself out of the check, as the resets may come on with that value.
        // The last value that must find them off is 0.89.
        if (s.value < 0.9f - 1e-5f) {
            EXPECT_FALSE(s.resetsOn) << s.value;
        }
    }
    EXPECT_TRUE(DayResetManager::instance->_active);
}

TEST(StartUpRoads, EnteringTheSplashAgainDropsTheAnswersOfTheEarlierRun) {
    StartUpGame game;
    game.Build(true);
    game.http.Hang();
    game->Frame();
    game->Tick(0.2f);
    ASSERT_EQ(CurrentStateName(), Splash);
    // Enters the same state a second time while the first check is still open, so two checks are
    // waiting for an answer.
    KStateManager::instance->SwitchState(KStateManager::states::SPLASH_SCREEN_STATE);  // runs again
    game->Frame();
    EXPECT_EQ(game.http.PendingCount(), 2u);
    // Answers both checks at once. The answer to the first belongs to a run that was given up and
    // must not carry it on.
    game.http.CompletePending();
    EXPECT_EQ(game.Settle(), "LANGUAGE_STATE");
    // One start-up went on, not two.
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignInAnonymously), 1);
    EXPECT_EQ(game->cloud().CountOf(engine::CloudOp::SignOut), 1);
    // The first document stands for the whole set: a second read of it would mean that two
    // start-ups had loaded the designer data.
    int designerReads = 0;
    for (const auto& call : game->cloud().CallsOf(engine::CloudOp::Read))
        if (call.target == std::string("Developer/") + DeveloperDatabaseManager::DocumentNames()[0]) ++designerReads;
    EXPECT_EQ(designerReads, 1);
}

TEST(StartUpRoads, OnDiskASecondRunAfterALanguageAndACharacterWereChosenDoesNotAskForALanguage) {
    // A folder of its own: two runs of the suite on one machine never share its lock.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvaro_startup_second_run.XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the folder, so pattern holds the
    // real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    engine::FakeHttpClient http;
    http.FailWith("Could not resolve host");
    InternetConnectionManager::sharedHttpClient = &http;
    // Cleans up on each way out, including a failed ASSERT and the early return. It is declared
    // after http, so it is destroyed first and clears the static pointer while the client still
    // exists.
    struct Reset {
        std::filesystem::path dir;
        ~Reset() {
            InternetConnectionManager::sharedHttpClient = nullptr;
            std::filesystem::remove_all(dir);
        }
    } reset{dir};

    GameConfig config;
    config.headless = true;
    // The number of frames bounds each run, so the start-up has to reach its screen within 600 of
    // them.
    config.frames = 600;
    config.seed = 3;
    config.dataDir = dir;
    // Drops trailing newlines and returns what follows the last one left: "a\nstate: X\n" gives
    // "state: X". Text without a newline comes back whole.
    auto lastLine = [](const std::string& text) {
        std::string t = text;
        while (!t.empty() && t.back() == '\n') t.pop_back();
        auto nl = t.rfind('\n');
        return nl == std::string::npos ? t : t.substr(nl + 1);
    };
    {
        std::ostringstream out, err;
        ASSERT_EQ(RunGame(config, out, err), 0) << err.str();
        EXPECT_EQ(lastLine(out.str()), "state: LANGUAGE_STATE");
    }
    {
        // The same first run on the same device, played on: a language is chosen, and finishing
        // the character stores the career and the marker.
        std::unique_ptr<engine::PreferenceStore> store =
            engine::SqlitePreferenceStore::OpenForGame(dir / "preferences.db").store;
        // Must be set before the scene is built. The inner block then destroys the scene before
        // the pointer is cleared and the store closes, so nothing in the scene outlives its
        // preferences.
        engine::Preferences::SetCurrent(store.get());
        {
            engine::Scene scene;
            BuildGameScene(scene, config);
            for (int i = 0; i < 600 && CurrentStateName() != "LANGUAGE_STATE"; ++i) scene.Frame(GameConfig::FrameTime);
            ASSERT_EQ(CurrentStateName(), "LANGUAGE_STATE");
            auto* language = scene.root()->GetComponentInChildren<LanuguageManager>(true);
            ASSERT_NE(language, nullptr);
            language->SelectLang(Enums::Lang::Italino);
            language->OnClickConfirm();
            scene.Frame(GameConfig::FrameTime);
            EXPECT_EQ(CurrentStateName(), "CHARACTER_CREATION_STATE");
            auto* creation = scene.root()->GetComponentInChildren<CharacterCreationManager>(true);
            ASSERT_NE(creation, nullptr);
            // Called without a name typed in, so the character is finished with whatever the
            // screen offers by itself.
            creation->NextButton();
            // Thirty more frames let the save be written before the scene goes.
            for (int i = 0; i < 30; ++i) scene.Frame(GameConfig::FrameTime);
        }
        engine::Preferences::SetCurrent(nullptr);
    }
    {
        std::ostringstream out, err;
        ASSERT_EQ(RunGame(config, out, err), 0) << err.str();
        EXPECT_EQ(lastLine(out.str()), "state: TUTORIAL_STATE");
    }
    // The same folder made read-only: the career still loads, and nothing on disk changes. Root
    // is stopped by the immutable attribute, where permission bits do not count.
    const bool root = ::geteuid() == 0;
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Read before the folder is locked, as the state that the last run must leave untouched.
    const std::string before = bytes(dir / "preferences.db");
    // For root this is true only if chattr succeeds, which depends on the file system. Otherwise
    // the comma operator yields true once the permissions are set. Read and execute rights still
    // let the game open the database but not create files beside it.
    const bool locked = root ? std::system(("chattr +i '" + dir.string() + "' 2>/dev/null").c_str()) == 0
                             : (std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_exec),
                                true);
    if (!locked) {
        std::cout << "[ SKIPPED  ] read-only folder: nothing on this machine makes a folder unwritable for this user\n";
        return;
    }
    std::ostringstream out, err;
    // The result is kept and judged later. The lock has to come off first, or the folder could not
    // be removed at the end of the test.
    const int rc = RunGame(config, out, err);
    if (root) std::system(("chattr -i '" + dir.string() + "' 2>/dev/null").c_str());
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(lastLine(out.str()), "state: TUTORIAL_STATE") << "the career is loaded, not a new game";
    // Comparing the bytes also notices a write that would have left the career itself intact.
    EXPECT_EQ(bytes(dir / "preferences.db"), before) << "nothing was written into the file";
}
