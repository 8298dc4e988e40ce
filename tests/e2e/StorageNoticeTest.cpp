// What the player is told when this run's progress cannot be kept, or when the save file had to
// be set aside, and what the saves answer then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessGame.h"
#include "app/GameRunner.h"
#include "engine/FakeHttpClient.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/StorageNotice.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"

namespace {

// Root of the notice's scene path. The tests append "/Card/Message" or "/Card/OkButton" to reach
// its parts, so a renamed object in the scene has to be followed here.
constexpr const char* Notice = "Screens/StorageNotice/StorageNotice";

// Declare it before the game in a test: locals die in reverse order, so the game goes first and
// the shared client pointer stays valid for as long as the game runs.
struct NoticeScope {
    engine::FakeHttpClient http;
    // The state has to be in place before StartGame. The shown flag is static and outlives a test
    // in the same process, so it is lowered here; otherwise a notice shown by an earlier test
    // could count as this run's one showing.
    explicit NoticeScope(StorageNotice::State state) {
        InternetConnectionManager::sharedHttpClient = &http;
        http.FailWith("Could not resolve host");
        StorageNotice::Set(state, "/data/preferences.db.aside-20261227T101500Z");
        StorageNotice::shown = false;
    }
    // The body of a destructor runs before its members are destroyed, so the shared pointer is
    // cleared while http still exists. The state goes back to Kept for the next test.
    ~NoticeScope() {
        InternetConnectionManager::sharedHttpClient = nullptr;
        StorageNotice::Set(StorageNotice::State::Kept);
    }
};

}  // namespace

TEST(StorageNotice, NothingCanBeKeptThePlayerIsToldOnceAndEverySaveAnswersFailure) {
    NoticeScope scope(StorageNotice::State::NotKept);
    auto game = StartGame();
    // The scope only sets what the notice reports. This call makes the running game's own store
    // refuse, and the failed save further down rests on it.
    game->preferences().RefuseToKeep("no preference file can be written");
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(Notice); }, 5.0f)) << "the notice comes up at start";
    ASSERT_NE(LanguageDataManager::instance, nullptr);
    EXPECT_EQ(game->TextOf(std::string(Notice) + "/Card/Message"),
              LanguageDataManager::instance->Text("SaveNotice", "not_kept"));
    // Comparing with the language table alone would also pass if both sides gave the same wrong
    // text, so a piece of the real sentence is looked for too.
    EXPECT_NE(game->TextOf(std::string(Notice) + "/Card/Message").find("cannot be saved"), std::string::npos);
    ASSERT_TRUE(game->Click(std::string(Notice) + "/Card/OkButton"));
    game->Frame();
    EXPECT_FALSE(game->IsShown(Notice));
    game->Tick(2.0f);
    EXPECT_FALSE(game->IsShown(Notice)) << "once per run";

    ASSERT_TRUE(game->RunUntil([] { return SaveManager::instance && SaveManager::instance->_isInitialized; }, 10.0f));
    // Starting ok at true means that only the callback can turn it false. The answer may come
    // frames later, which is why the test waits on answered before it reads the other two.
    bool answered = false, ok = true;
    std::string message;
    SaveManager::instance->SaveData([&](bool success, const std::string& text) {
        answered = true;
        ok = success;
        message = text;
    });
    ASSERT_TRUE(game->RunUntil([&] { return answered; }, 5.0f));
    EXPECT_FALSE(ok) << "no save pretends to have been kept";
    EXPECT_EQ(message, "Operation Failed");
}

TEST(StorageNotice, ASetAsideFileIsToldAndTheBackKeyClosesTheNotice) {
    NoticeScope scope(StorageNotice::State::SetAside);
    auto game = StartGame();
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(Notice); }, 5.0f));
    EXPECT_EQ(game->TextOf(std::string(Notice) + "/Card/Message"),
              LanguageDataManager::instance->Text("SaveNotice", "set_aside"));
    // The player's language, applied after the notice came up, is the notice's too.
    LanguageDataManager::instance->SetLanguage(Enums::Lang::Deutsch);
    LanguageCtrl::RaiseLangSelect();
    game->Frame();
    // TextIn names German outright, so the expected text does not depend on which language is
    // current.
    EXPECT_EQ(game->TextOf(std::string(Notice) + "/Card/Message"),
              LanguageDataManager::instance->TextIn(Enums::Lang::Deutsch, "SaveNotice", "set_aside"));
    EXPECT_NE(game->TextOf(std::string(Notice) + "/Card/Message").find("beiseitegelegt"), std::string::npos);
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_FALSE(game->IsShown(Notice));
}

TEST(StorageNotice, AKeptStoreShowsNothing) {
    NoticeScope scope(StorageNotice::State::Kept);
    auto game = StartGame();
    game->Tick(3.0f);
    EXPECT_FALSE(game->IsShown(Notice));
}

// The real start on a folder whose preference file is garbage: the game runs, the file is kept
// aside as it was, and the fresh file holds this run's settings.
TEST(StorageNotice, TheGameStartsOverAGarbagePreferenceFileAndKeepsItAside) {
    // The process id keeps runs at the same time out of each other's folder, and remove_all clears
    // what an earlier process of the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("tolvaro_notice_garbage_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string garbage(5000, '\x5A');
    // The stream is a temporary that closes at the end of this statement, so the 5000 bytes are on
    // disk before RunGame opens the folder.
    std::ofstream(dir / "preferences.db", std::ios::binary) << garbage;
    engine::FakeHttpClient http;
    http.FailWith("Could not resolve host");
    InternetConnectionManager::sharedHttpClient = &http;
    GameConfig config;
    config.headless = true;
    config.frames = 120;
    config.dataDir = dir;
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(config, out, err), 0) << err.str();
    InternetConnectionManager::sharedHttpClient = nullptr;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a starts-with test. A "-wal" companion set aside with the file
        // is skipped, so only the preference file itself is counted and measured.
        if (name.rfind("preferences.db.aside-", 0) != 0 || name.find("-wal") != std::string::npos) continue;
        ++aside;
        EXPECT_EQ(std::filesystem::file_size(entry.path()), garbage.size());
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.db"));
    EXPECT_EQ(StorageNotice::state(), StorageNotice::State::Kept) << "the run put it back";
    std::filesystem::remove_all(dir);
}
