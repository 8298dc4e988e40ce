/*
 * Runs the account operations (upload, load, download, erase) through the real managers in a
 * scene, over a cloud and a preference store held in memory, then inspects both. The operations
 * answer through a callback, so Run starts one, steps a few frames and expects exactly one answer.
 * Being offline has two separate switches: ConnectionState is what the game believes, while
 * SetOnline on the cloud makes its calls fail. The services, clock and stores are reached through
 * process-wide pointers, which the fixture sets before building the scene and clears after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Clock.h"
#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/AESEncryption.h"
#include "persistence/AccountTransfer.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordLinks.h"

using Answer = std::pair<bool, std::string>;

// The game's saving services over the embedded cloud in memory, on Thursday 15 January 2026
// (competition week "2026-1", open).
class AccountTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log lines are printed only when SHOWLOG is set in the environment, whatever its value.
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        engine::Preferences::SetCurrent(&prefs);
        engine::Clock::SetCurrent(&clock);
        engine::Cloud::SetCurrent(&cloud);
        // The links are static, so any left by an earlier test are removed before this scene's
        // services are created.
        SaveRecordLinks::Clear();
        // The daily-reset service's part of the reset record.
        SaveRecordLinks::resetSaveData = [] { return ResetSaveJSONData{}; };
        AESEncryption::UseDefaults();
        ConnectionState::SetConnected(true);

        engine::GameObject* services = scene.CreateObject("Services");
        auto add = [&](const char* name) { return scene.CreateObject(name, services); };
        players = add("PlayerDataManager")->AddComponent<PlayerDataManager>();
        // The tests write their progress straight into this object through player(), so it has to
        // exist before any of them runs.
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        add("LevelProgressionDataManager")->AddComponent<LevelProgressionDataManager>();
        add("PromotionDataManager")->AddComponent<PromotionDataManager>();
        add("ShopBoostsDataManager")->AddComponent<ShopBoostsDataManager>();
        add("DailyChallengesDataManager")->AddComponent<DailyChallengesDataManager>();
        auto* connection = add("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
        // Set before the first frame runs, so that connection checks go to the fake client and not
        // to the network.
        connection->httpClient = &http;
        connection->checkPopUpsAtStart = false;
        add("CloudInit")->AddComponent<CloudInit>();
        add("AuthManager")->AddComponent<AuthManager>();
        saves = add("SaveManager")->AddComponent<SaveManager>();
        Frames(2);
        // The service needs frames to become ready and refuses operations until then. A fatal
        // failure in SetUp also keeps the test body from running, so a broken start shows up here
        // and not as a row of refused operations.
        ASSERT_TRUE(saves->_isInitialized);
    }
    // The scene is destroyed only after this method, when the current cloud, clock and preferences
    // are already cleared, so component destructors must not count on them.
    void TearDown() override {
        SaveRecordLinks::Clear();
        ConnectionState::SetConnected(false);
        engine::Cloud::SetCurrent(nullptr, nullptr);
        engine::Clock::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }

    // Follows the pointer on each call, so it still reaches the current data if a load puts
    // another object in its place.
    PlayerData& player() { return *players->playerData; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
    }
    // The answers are held by a shared pointer that the callback owns too, so one arriving after
    // Run has returned still has somewhere to go. Expecting exactly one within the five frames
    // catches both silence and a double answer. With none, the result is false with an empty
    // message.
    Answer Run(void (*op)(AccountTransfer::Callback)) {
        auto answers = std::make_shared<std::vector<Answer>>();
        op([answers](bool ok, const std::string& m) { answers->push_back({ok, m}); });
        Frames(5);
        EXPECT_EQ(answers->size(), 1u);
        return answers->empty() ? Answer{} : answers->front();
    }
    std::string Uid() const { return cloud.CurrentUser() ? cloud.CurrentUser()->UserId : std::string(); }
    // A failed read and a missing node both give null JSON, so is_null() covers either. Calling
    // value() on null throws, so a record expected by name but absent fails its test.
    nlohmann::json CloudAt(const std::string& path) {
        auto task = cloud.AdminRead(path);
        return task.IsCompletedSuccessfully() && task.Result().Exists() ? task.Result().Value() : nlohmann::json();
    }
    // Changes the data in memory only; nothing reaches the store or the cloud until a save runs.
    void Career(const std::string& name, int money, float points) {
        player().playerName = name;
        player().money(money);
        player()._competitionScore = points;
    }
    // Creating the account also signs it in, so the id returned is the new account's and later
    // operations act on it.
    std::string NewEmailAccount(const std::string& email) {
        auto task = cloud.CreateUserWithEmailAndPassword(email, "long-enough-pass-1");
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
        return Uid();
    }
    // Takes its names from AccountTransfer itself, so a record added to that list is checked here
    // as well.
    bool LocalRecordsGone() const {
        for (int i = 0; i < AccountTransfer::RecordCount; ++i) {
            const std::string record = AccountTransfer::RecordNames()[i];
            // The default of -1 makes a missing flag count as a failure: removing a record must
            // leave its CHECK entry written as 0, not just absent.
            if (prefs.GetInt("CHECK/" + record, -1) != 0) return false;
            // PlayerData is kept under an enciphered name and has to be asked for through
            // AESEncryption. The other records lie under their plain names.
            const bool there = record == "PlayerData" ? AESEncryption::HasKey("DATA/PlayerData") : prefs.HasKey("DATA/" + record);
            if (there) return false;
        }
        return true;
    }

    engine::MemoryPreferenceStore prefs;
    engine::FakeClock clock{engine::DateTime(2026, 1, 15, 12, 0, 0, engine::DateTimeKind::Utc)};
    engine::EmbeddedCloud cloud{":memory:"};
    engine::FakeHttpClient http;
    // Declared after the store, clock, cloud and HTTP client, so it is destroyed before them and
    // its components never outlive what they point to.
    engine::Scene scene;
    PlayerDataManager* players = nullptr;
    SaveManager* saves = nullptr;
};

TEST_F(AccountTransferTest, CreatingAnAccountUploadsTheProgressToIt) {
    // Starting as a guest makes the new account a change from guest to mail account, which is what
    // the log line below reports.
    ASSERT_TRUE(cloud.SignInAnonymously().IsCompletedSuccessfully());
    Career("Mara Quell", 500, 40.0f);
    const std::string uid = NewEmailAccount("mara@example.org");
    engine::LogCapture log;
    EXPECT_EQ(Run(AccountTransfer::SaveAccountData), Answer(true, "Data saved successfully"));
    EXPECT_TRUE(log.Contains("[Settings] Changed to mail account"));
    EXPECT_EQ(CloudAt("Users/" + uid + "/PlayerData").value("playerName", ""), "Mara Quell");
    for (const char* record : {"PlayerSchedule", "PromotionData", "BoostsStoreData", "DailyChallengesData", "ShowData"})
        EXPECT_FALSE(CloudAt("Users/" + uid + "/" + record).is_null()) << record;
    // Points go to a board shared by all players, filed by competition week and then by user id,
    // outside the user's own node.
    EXPECT_FLOAT_EQ(CloudAt("Leaderboard/2026-1/" + uid).value("fScore", 0.0f), 40.0f);
}

TEST_F(AccountTransferTest, OfflineTheUploadStillSavesEveryRecordLocallyAndAnswersOnce) {
    NewEmailAccount("mara@example.org");
    Career("Mara Quell", 500, 40.0f);
    // Only the game's belief changes; the cloud itself would still answer. The null read at the
    // end therefore shows that nothing was sent.
    ConnectionState::SetConnected(false);
    EXPECT_EQ(Run(AccountTransfer::SaveAccountData), Answer(true, "Data saved successfully"));
    EXPECT_TRUE(AESEncryption::HasKey("DATA/PlayerData"));
    for (const char* record : {"PlayerSchedule", "PromotionData", "BoostsStoreData", "ResetData", "DailyChallengesData", "ShowData"})
        EXPECT_TRUE(prefs.HasKey(std::string("DATA/") + record)) << record;
    // The week's points are an enciphered entry of their own, and the name has no slash between
    // DATA and Leaderboard, unlike the records.
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATALeaderboard/2026-1"), 40.0f);
    EXPECT_TRUE(CloudAt("Users/" + Uid()).is_null());
}

TEST_F(AccountTransferTest, SigningInBringsTheAccountsProgressOntoTheDevice) {
    const std::string account = NewEmailAccount("mara@example.org");
    Career("Cloud Career", 900, 0.0f);
    ASSERT_TRUE(Run(AccountTransfer::SaveAccountData).first);

    // Another career on the device, under a new guest account, saved locally.
    ASSERT_TRUE(cloud.SignOut().IsCompletedSuccessfully());
    ASSERT_TRUE(cloud.SignInAnonymously().IsCompletedSuccessfully());
    Career("Device Career", 10, 0.0f);
    // Planted so that a load which carried local points over to the account would show 77 instead
    // of 0 at the end.
    AESEncryption::SetFloat("DATALeaderboard/2026-1", 77.0f);  // the guest's points this week
    bool saved = false;
    saves->SaveData([&](bool ok, const std::string&) { saved = ok; });
    Frames(3);
    ASSERT_TRUE(saved);

    // Without a connection nothing is touched.
    ConnectionState::SetConnected(false);
    // The refusal must come before any local copy is removed, because without a connection nothing
    // could be fetched to replace it.
    EXPECT_EQ(Run(AccountTransfer::LoadAccountData), Answer(false, "Connection Failed"));
    EXPECT_TRUE(AESEncryption::HasKey("DATA/PlayerData"));
    EXPECT_TRUE(prefs.HasKey("DATA/PlayerSchedule"));

    ConnectionState::SetConnected(true);
    ASSERT_TRUE(cloud.SignInWithEmailAndPassword("mara@example.org", "long-enough-pass-1").IsCompletedSuccessfully());
    // The same id as at creation shows that this is the first account again and that its uploaded
    // progress should be found.
    ASSERT_EQ(Uid(), account);
    const Answer answer = Run(AccountTransfer::LoadAccountData);
    EXPECT_TRUE(answer.first) << answer.second;
    EXPECT_EQ(player().playerName, "Cloud Career");
    EXPECT_EQ(player().money(), 900);
    EXPECT_FLOAT_EQ(player()._competitionScore, 0.0f);  // the guest's points stayed with the guest
}

TEST_F(AccountTransferTest, DownloadRemovesEveryLocalCopy) {
    NewEmailAccount("mara@example.org");
    Career("Mara Quell", 5, 0.0f);
    saves->SaveData(nullptr);
    saves->SaveShowData(nullptr);
    Frames(3);
    // Makes sure there is something to remove, as the final check would say little if no copy had
    // been written.
    ASSERT_TRUE(prefs.HasKey("DATA/ShowData"));
    EXPECT_EQ(Run(AccountTransfer::DownLoadAccountData), Answer(true, "Data downloaded successfully"));
    // The visible result of a download is that the local copies are gone and their CHECK flags are
    // 0. Loading values into the game is tested separately.
    EXPECT_TRUE(LocalRecordsGone());
}

TEST_F(AccountTransferTest, SigningOutMakesANewGuestAccountWithTheCurrentProgress) {
    const std::string mail = NewEmailAccount("mara@example.org");
    Career("Mara Quell", 300, 0.0f);
    ASSERT_TRUE(Run(AccountTransfer::SaveAccountData).first);
    ASSERT_TRUE(cloud.SignOut().IsCompletedSuccessfully());
    ASSERT_TRUE(cloud.SignInAnonymously().IsCompletedSuccessfully());
    const std::string guest = Uid();
    ASSERT_NE(guest, mail);
    // The differing amounts tell the accounts apart: the guest must get 450 while the mail account
    // keeps the 300 uploaded earlier.
    player().money(450);
    EXPECT_EQ(Run(AccountTransfer::SaveAccountData), Answer(true, "Data saved successfully"));
    EXPECT_EQ(CloudAt("Users/" + guest + "/PlayerData").value("playerName", ""), "Mara Quell");
    EXPECT_EQ(CloudAt("Users/" + guest + "/PlayerData").value("money", 0), 450);
    EXPECT_EQ(CloudAt("Users/" + mail + "/PlayerData").value("money", 0), 300);
}

TEST_F(AccountTransferTest, EraseRemovesOnlyTheUsersNode) {
    const std::string uid = NewEmailAccount("mara@example.org");
    Career("Mara Quell", 300, 25.0f);
    ASSERT_TRUE(Run(AccountTransfer::SaveAccountData).first);
    // Two nodes beside the user's own, another player's and the developer's, would vanish too if
    // the erase reached higher in the tree.
    ASSERT_TRUE(cloud.AdminWriteJson("Users/someone-else/PlayerData", R"({"playerName":"Other"})").IsCompletedSuccessfully());
    ASSERT_TRUE(cloud.AdminWriteJson("Developer/Leaderboard", R"({"PublishDate":"2026-01-01T00:00:00Z"})").IsCompletedSuccessfully());
    // Erasing has to put the sound settings back to 1 but leave this value at 2. Two toggles are
    // set to 0 here and the other two are left alone, yet all four must read 1.
    prefs.SetInt("FirstExecution", 2);
    prefs.SetInt("MusicToggle", 0);
    prefs.SetInt("FXToggle", 0);

    EXPECT_EQ(Run(AccountTransfer::EraseData), Answer(true, "Data erased successfully"));
    EXPECT_TRUE(CloudAt("Users/" + uid).is_null());
    EXPECT_EQ(CloudAt("Users/someone-else/PlayerData").value("playerName", ""), "Other");
    EXPECT_FALSE(CloudAt("Developer/Leaderboard").is_null());
    // The board entry lies outside the user's node, so it outlives the erase with its 25 points.
    EXPECT_FLOAT_EQ(CloudAt("Leaderboard/2026-1/" + uid).value("fScore", 0.0f), 25.0f);
    EXPECT_TRUE(LocalRecordsGone());
    for (const char* toggle : {"MusicToggle", "SoundToggle", "CommentaryToggle", "FXToggle"}) EXPECT_EQ(prefs.GetInt(toggle), 1) << toggle;
    EXPECT_EQ(prefs.GetInt("FirstExecution"), 2);
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATALeaderboard/2026-1"), 25.0f);  // own board points stay
}

TEST_F(AccountTransferTest, AnOfflineEraseSaysTheCloudCopyIsKept) {
    const std::string uid = NewEmailAccount("mara@example.org");
    Career("Mara Quell", 300, 0.0f);
    ASSERT_TRUE(Run(AccountTransfer::SaveAccountData).first);
    ConnectionState::SetConnected(false);
    const Answer answer = Run(AccountTransfer::EraseData);
    // The local part succeeded, yet the answer is false with its own message, so that a caller
    // does not report the cloud copy as erased.
    EXPECT_FALSE(answer.first);
    EXPECT_EQ(answer.second, AccountTransfer::ErasedLocallyOnly);
    EXPECT_TRUE(LocalRecordsGone());
    EXPECT_EQ(CloudAt("Users/" + uid + "/PlayerData").value("playerName", ""), "Mara Quell");
}

TEST_F(AccountTransferTest, AChainReportsItsFirstFailedStepAndStillRunsTheRest) {
    NewEmailAccount("mara@example.org");
    Career("Mara Quell", 300, 12.0f);
    player().matchOpponentList = {{"Northgate Pro", {"Ada Kestrel"}, {1}, {10}}};
    cloud.SetOnline(false);  // every cloud call now fails at once, though the game believes it is online
    engine::LogCapture log;
    const Answer saved = Run(AccountTransfer::SaveAccountData);
    EXPECT_FALSE(saved.first);
    // The text comes from the cloud's error, so the test asks only that it is not empty and leaves
    // the naming of the step to the log.
    EXPECT_FALSE(saved.second.empty());
    EXPECT_TRUE(log.Contains("[Account] SaveData failed"));
    EXPECT_TRUE(prefs.HasKey("DATA/ShowData"));  // later steps still saved locally
    EXPECT_TRUE(AESEncryption::HasKey("DATALeaderboard/2026-1"));

    // Emptied so that the next match can only come from the load and not from the save above.
    log.Clear();
    const Answer loaded = Run(AccountTransfer::LoadAccountData);
    EXPECT_FALSE(loaded.first);
    EXPECT_TRUE(log.Contains("[Account] LoadData failed")) << loaded.second;

    EXPECT_EQ(Run(AccountTransfer::EraseData).first, false);
}

TEST_F(AccountTransferTest, RefusedBeforeTheSaveServiceIsReady) {
    // Turned back by hand while the game still believes it is online, so the answer comes from
    // this flag and not from the connection check.
    saves->_isInitialized = false;
    EXPECT_EQ(Run(AccountTransfer::DownLoadAccountData), Answer(false, "Operation Failed"));
    EXPECT_EQ(Run(AccountTransfer::EraseData), Answer(false, "Operation Failed"));
    EXPECT_EQ(Run(AccountTransfer::LoadAccountData), Answer(false, "Operation Failed"));
}
