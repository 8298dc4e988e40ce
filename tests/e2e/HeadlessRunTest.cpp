#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameConfig.h"
#include "app/GameRunner.h"
#include "engine/FakeHttpClient.h"
#include "persistence/InternetConnectionManager.h"

namespace {

std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    auto nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tolvaro_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(HeadlessRunTest, RunsTheFramesAndEndsOnTheCurrentScreen) {
    // Offline (a scripted connection check that fails), a first run starts up into the language
    // screen within the frames.
    engine::FakeHttpClient http;
    http.FailWith("Could not resolve host");
    InternetConnectionManager::sharedHttpClient = &http;
    struct Reset {
        ~Reset() { InternetConnectionManager::sharedHttpClient = nullptr; }
    } reset;
    GameConfig config;
    config.headless = true;
    config.frames = 120;
    config.seed = 7;
    config.dataDir = dir / "nested" / "data";
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(config, out, err), 0) << err.str();
    EXPECT_EQ(LastLine(out.str()), "state: LANGUAGE_STATE");
    // A missing data folder is made.
    EXPECT_TRUE(std::filesystem::is_directory(config.dataDir));
}

// A network that answers the connection check from another thread after a delay of its own,
// as a real one does.
class SlowNetwork : public engine::IHttpClient {
public:
    explicit SlowNetwork(std::chrono::milliseconds delay) : _delay(delay) {}
    ~SlowNetwork() override {
        for (std::thread& t : _threads) t.join();
    }
    engine::Task<engine::HttpResponse> Get(engine::HttpRequest) override {
        engine::TaskSource<engine::HttpResponse> source;
        _threads.emplace_back([source, delay = _delay]() mutable {
            std::this_thread::sleep_for(delay);
            source.SetResult(
                engine::HttpResponse{200, "HTTP/1.1 200 OK", "", {{"Date", "Sun, 11 Oct 2020 10:00:00 GMT"}}});
        });
        return source.GetTask();
    }

private:
    std::chrono::milliseconds _delay;
    std::vector<std::thread> _threads;
};

TEST_F(HeadlessRunTest, TheSameRunEndsOnTheSameScreenHoweverFastTheNetworkAnswers) {
    // Five runs of one command (seed, frames, a fresh data folder each), the network answering
    // at a different pace each time: the answers count in frames, so every run ends alike.
    std::vector<std::string> ends;
    for (int delayMs : {0, 40, 150, 400, 900}) {
        SlowNetwork network{std::chrono::milliseconds(delayMs)};
        InternetConnectionManager::sharedHttpClient = &network;
        GameConfig config;
        config.headless = true;
        config.frames = 90;
        config.seed = 11;
        config.dataDir = dir / ("run" + std::to_string(delayMs));
        std::ostringstream out, err;
        const int rc = RunGame(config, out, err);
        InternetConnectionManager::sharedHttpClient = nullptr;
        EXPECT_EQ(rc, 0) << err.str();
        ends.push_back(LastLine(out.str()));
    }
    for (const std::string& end : ends) EXPECT_EQ(end, ends.front());
    // Within the frames the start-up got past the splash screen.
    EXPECT_EQ(ends.front(), "state: LANGUAGE_STATE");
}

TEST_F(HeadlessRunTest, StartsOnTheScreenAskedFor) {
    GameConfig config;
    config.headless = true;
    config.frames = 1;
    config.dataDir = dir;
    config.startState = KStateManager::states::HOME_STATE;
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(config, out, err), 0);
    EXPECT_EQ(LastLine(out.str()), "state: HOME_STATE");
}

TEST_F(HeadlessRunTest, AnUnusableDataFolderFailsClearly) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    GameConfig config;
    config.headless = true;
    config.dataDir = dir / "file" / "below";
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(config, out, err), 1);
    EXPECT_NE(err.str().find("cannot use data folder"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
