/*
 * Drives the developer data loader through its eight documents, from local files, a fake cloud and
 * an embedded store, and compares the answer, the progress values and the reads. The fixture's
 * Load starts a run and alternates scene frames with cloud ticks until the callback answers;
 * progress and answers collect in vectors that the tests compare whole. OnCloudInitialized has to
 * come before a load, or the loader refuses it. The current cloud, the connected flag, the
 * resource roots and log printing are process-wide, so each test has to leave them reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/cloud/CloudOp.h"
#include "engine/cloud/EmbeddedCloud.h"  // CloudInit owns one
#include "engine/cloud/FakeCloud.h"
#include "engine/cloud/Cloud.h"
#include "persistence/CloudInit.h"
#include "persistence/ConnectionState.h"
#include "persistence/DeveloperDataSeeder.h"
#include "persistence/DeveloperDatabaseManager.h"
#include "persistence/InternetConnectionManager.h"

namespace {

// The 0 sent at the start and then one step of 1/8 for each document: after two documents it is 2
// / 8 = 0.25. Eighths are exact in binary, so the floats can be compared with plain equality.
const std::vector<float> kAllProgress = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};

std::string ShippedDocument(const std::string& name) {
    auto text = engine::Resources::LoadText(std::string(DeveloperDatabaseManager::RESOURCE_DEVELOPER_PATH) + name);
    return text ? *text : std::string();
}

}  // namespace

class DeveloperDatabaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        engine::Cloud::SetCurrent(&cloud);
        engine::GameObject* services = scene.CreateObject("Services");
        levels = services->AddComponent<LevelProgressionDataManager>();
        minigames = services->AddComponent<MinigamesDataManager>();
        promotions = services->AddComponent<PromotionDataManager>();
        connection = scene.CreateObject("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
        connection->httpClient = &http;
        connection->checkPopUpsAtStart = false;
        loader = scene.CreateObject("DeveloperDatabaseManager")->AddComponent<DeveloperDatabaseManager>();
        // Attached before a load starts, so that the 0 sent at its beginning is recorded too.
        loader->loadProgress.AddListener([this](float p) { progress.push_back(p); });
        scene.Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        engine::Cloud::SetCurrent(nullptr, nullptr);
        ConnectionState::SetConnected(false);
        engine::Resources::ResetRoots();
        engine::Log::SetPrinting(true);
    }

    void SeedAllButOne(const std::string& skipped) {
        for (const char* name : DeveloperDatabaseManager::DocumentNames()) {
            // The right-hand side is a std::string, so this compares the text and not two
            // pointers.
            if (name == skipped) continue;
            ASSERT_TRUE(cloud.Seed(std::string("Developer/") + name, ShippedDocument(name))) << name;
        }
    }
    // Starts a load and runs frames until it answers or `frames` have passed.
    void Load(int frames = 10) {
        loader->LoadDeveloperData([this](bool ok, const std::string& message) {
            answers.push_back({ok, message});
        });
        // The loop does not run at all while an old answer is present, so a test that loads twice
        // has to clear the answers in between.
        for (int i = 0; i < frames && answers.empty(); ++i) {
            scene.Frame(1.0f / 60.0f);
            cloud.Tick(1.0f / 60.0f);
        }
    }
    int ReadsOf(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the path, which makes
        // this a prefix test.
        for (const auto& call : cloud.CallsOf(engine::CloudOp::Read))
            if (call.target.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // The cloud and the HTTP client come before the scene, so they are destroyed after the
    // components that point to them.
    engine::FakeCloud cloud;
    engine::FakeHttpClient http;
    engine::Scene scene;
    LevelProgressionDataManager* levels = nullptr;
    MinigamesDataManager* minigames = nullptr;
    PromotionDataManager* promotions = nullptr;
    InternetConnectionManager* connection = nullptr;
    DeveloperDatabaseManager* loader = nullptr;
    std::vector<float> progress;
    std::vector<std::pair<bool, std::string>> answers;
};

TEST_F(DeveloperDatabaseManagerTest, OfflineRoadReadsTheEightShippedDocumentsInOrder) {
    loader->OnCloudInitialized(true);
    loader->useCloudLoad = false;
    Load();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(true, std::string("Developer data load success")));
    EXPECT_EQ(progress, kAllProgress);
    EXPECT_FALSE(levels->_overRequiredToLevelUp.empty());
    EXPECT_EQ(connection->_datePublishCompetition, engine::DateTime(2026, 12, 1));
    // No read reached the cloud, so the documents came from the local resources alone.
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::Read), 0);
}

TEST_F(DeveloperDatabaseManagerTest, CloudRoadGivesTheSameSequence) {
    SeedAllButOne("");
    loader->OnCloudInitialized(true);
    Load();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(true, std::string("Developer data load success")));
    EXPECT_EQ(progress, kAllProgress);
    std::vector<std::string> read;
    for (const auto& call : cloud.CallsOf(engine::CloudOp::Read)) read.push_back(call.target);
    ASSERT_EQ(read.size(), 8u);
    // The reads have to follow DocumentNames one by one, because the progress steps and the stop
    // at a failure depend on that order.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(read[i], std::string("Developer/") + DeveloperDatabaseManager::DocumentNames()[i]);
}

TEST_F(DeveloperDatabaseManagerTest, StopsAtTheFirstFailureWithItsMessage) {
    SeedAllButOne("Minigames");
    loader->OnCloudInitialized(true);
    Load();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, std::string("Minigames data load failed")));
    // Minigames is the second document: progress gets its 0, then 0.125 for the first one, and no
    // step for the failed one.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.125f}));
    EXPECT_FALSE(levels->_overRequiredToLevelUp.empty());  // the first document arrived
    EXPECT_EQ(ReadsOf("Developer/"), 2);                   // nothing after the failed one
}

TEST_F(DeveloperDatabaseManagerTest, DocumentsThatDoNotReadFailTheirStep) {
    struct Case {
        const char* document;
        const char* stored;
        const char* message;
    };
    // The first two are valid JSON but not an object; the third is an object whose date cannot be
    // parsed.
    const std::vector<Case> cases = {
        {"Level Progression", "\"just text\"", "Level progression data load failed"},
        {"Level Progression", "[1, 2, 3]", "Level progression data load failed"},
        {"Leaderboard", R"({"PublishDate": "sometime next year"})", "Leaderboard developer data load failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document + std::string(" ") + c.stored);
        // Puts the shipped text back over the broken document of the case before. Otherwise the
        // Leaderboard case would already stop at Level Progression and give the wrong message.
        SeedAllButOne("");
        ASSERT_TRUE(cloud.Seed(std::string("Developer/") + c.document, c.stored));
        loader->OnCloudInitialized(true);
        // Load runs no frames while an answer is left over from the previous case.
        answers.clear();
        Load();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], std::make_pair(false, std::string(c.message)));
    }
    // A date that does not parse leaves the old value in place, here still the default, as no case
    // got a valid Leaderboard document.
    EXPECT_EQ(connection->_datePublishCompetition, engine::DateTime::MinValue());
}

TEST_F(DeveloperDatabaseManagerTest, RefusedBeforeTheCloudHasStarted) {
    Load();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, std::string("Operation Failed")));
    // A refused load still sends its starting 0, but no step after it.
    EXPECT_EQ(progress, std::vector<float>{0.0f});
    std::pair<bool, std::string> single;
    loader->LoadMinigamesData([&](bool ok, const std::string& m) { single = {ok, m}; });
    // Checked without running a frame: a refusal calls back before the load function returns.
    EXPECT_EQ(single, std::make_pair(false, std::string("Operation Failed")));
}

TEST(DeveloperDatabaseManagerStartUp, StepsRunOnceTheCloudStartUpHasReported) {
    engine::FakeCloud cloud;
    engine::Cloud::SetCurrent(&cloud);
    {
        // The inner block ends the scene, and with it the loader that holds the cloud, before the
        // current cloud is cleared.
        engine::Scene scene;
        auto* init = scene.CreateObject("CloudInit")->AddComponent<CloudInit>();
        auto* loader = scene.CreateObject("DeveloperDatabaseManager")->AddComponent<DeveloperDatabaseManager>();
        for (int i = 0; i < 5; ++i) {
            scene.Frame(1.0f / 60.0f);
            cloud.Tick(1.0f / 60.0f);
        }
        EXPECT_TRUE(init->hasReported());
        EXPECT_TRUE(loader->_isInitialized);
        EXPECT_EQ(loader->_database, &cloud);
    }
    engine::Cloud::SetCurrent(nullptr, nullptr);
}

TEST_F(DeveloperDatabaseManagerTest, ACloudReadTimesOutAfterSixtySecondsOfFrameTime) {
    SeedAllButOne("");
    cloud.SetPathBehaviour("Developer/Daily Challenges", engine::FakeCloud::Behaviour::Never());
    // Set to true so that the last check can tell whether the time-out changed the flag.
    ConnectionState::SetConnected(true);
    loader->OnCloudInitialized(true);
    // 60 * 59 = 3540 frames, or 59 seconds: the documents before the stuck one arrive in the first
    // frames, and its read is still waiting at the end.
    Load(60 * 59);
    EXPECT_TRUE(answers.empty());
    // At most two more seconds, so the time-out has to fall between 59 and 61 seconds after the
    // start of the load.
    for (int i = 0; i < 120 && answers.empty(); ++i) {
        scene.Frame(1.0f / 60.0f);
        cloud.Tick(1.0f / 60.0f);
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, std::string("Daily challenges data load failed")));
    EXPECT_TRUE(ConnectionState::connected());  // the loader's time-out leaves the connection alone
}

TEST_F(DeveloperDatabaseManagerTest, AMissingLocalDocumentFailsItsStep) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tolvaro-ddm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "LocalDeveloperDatabase");
    for (const char* name : {"Level Progression", "Minigames"}) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the loader reads it.
        std::ofstream(dir / "LocalDeveloperDatabase" / (std::string(name) + ".json")) << ShippedDocument(name);
    }
    // Replaces the usual roots, so the six documents not copied here cannot be found elsewhere;
    // the third in order is the first to be missed.
    engine::Resources::SetRoots({dir});
    loader->OnCloudInitialized(true);
    loader->useCloudLoad = false;
    Load();
    // Removed before the assertions, since a failing ASSERT leaves the test at once and the
    // directory would remain.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, std::string("Daily challenges data load failed")));
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.125f, 0.25f}));
}

// --- Seeding the embedded cloud ------------------------------------------------------------------

TEST(DeveloperDataSeederTest, SeedsWhatIsMissingOrDifferentAndTheLoaderThenReadsIt) {
    engine::Log::SetPrinting(false);
    engine::EmbeddedCloud store(":memory:");
    EXPECT_EQ(DeveloperDataSeeder::SeedDeveloperData(store), 8);
    // A second run finds equal documents and writes none, so the count is of documents written,
    // not of documents looked at.
    EXPECT_EQ(DeveloperDataSeeder::SeedDeveloperData(store), 0);
    ASSERT_TRUE(store.AdminWriteJson("Developer/Leaderboard", R"({"PublishDate":"2020-01-01T00:00:00Z"})").IsCompletedSuccessfully());
    ASSERT_TRUE(store.AdminRemove("Developer/Minigames").IsCompletedSuccessfully());
    // One changed document and one removed document make two writes; the other six are left alone.
    EXPECT_EQ(DeveloperDataSeeder::SeedDeveloperData(store), 2);

    engine::Cloud::SetCurrent(&store);
    {
        engine::Scene scene;
        auto* connection = scene.CreateObject("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
        engine::FakeHttpClient http;
        connection->httpClient = &http;
        connection->checkPopUpsAtStart = false;
        auto* loader = scene.CreateObject("DeveloperDatabaseManager")->AddComponent<DeveloperDatabaseManager>();
        scene.Frame(1.0f / 60.0f);
        loader->OnCloudInitialized(true);
        std::optional<std::pair<bool, std::string>> answer;
        loader->LoadDeveloperData([&](bool ok, const std::string& m) { answer = {ok, m}; });
        for (int i = 0; i < 5 && !answer; ++i) scene.Frame(1.0f / 60.0f);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, std::make_pair(true, std::string("Developer data load success")));
        // The date of 2020 written above would show up here if the seeder had not replaced it.
        EXPECT_EQ(connection->_datePublishCompetition, engine::DateTime(2026, 12, 1));
    }
    engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::Log::SetPrinting(true);
}
