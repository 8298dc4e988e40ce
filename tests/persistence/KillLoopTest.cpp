// The career survives being killed at any moment: a driver that saves over and over is killed
// with SIGKILL at random moments and started again, many times over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameConfig.h"
#include "app/GameRunner.h"

namespace {

// One run of the driver with its stdout read line by line.
class Driver {
public:
    Driver(const std::filesystem::path& dataDir, long saves = -1) {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::string dir = dataDir.string();
            std::string count = std::to_string(saves);
            ::execl(TOLVARO_SAVE_DRIVER, TOLVARO_SAVE_DRIVER, "--data-dir", dir.c_str(), "--saves", count.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        _fd = out[0];
    }
    ~Driver() {
        Kill();
        if (_fd >= 0) ::close(_fd);
    }
    bool Started() const { return _pid > 0 && _fd >= 0; }

    // Reads what arrives within `ms` milliseconds (all of it once the driver has ended).
    void Read(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, std::max(0, left)) <= 0) return;
            char buf[4096];
            ssize_t n = ::read(_fd, buf, sizeof buf);
            if (n <= 0) return;
            _text.append(buf, static_cast<size_t>(n));
        }
    }
    void Kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        Wait();
    }
    int Wait() {
        int status = 0;
        if (_pid > 0) ::waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }
    // Every whole line so far.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(_text);
        std::string line;
        while (std::getline(in, line))
            if (!in.eof()) lines.push_back(line);
        return lines;
    }

private:
    pid_t _pid = -1;
    int _fd = -1;
    std::string _text;
};

struct Loaded {
    long generation = -1;
    std::string state;
};

std::optional<Loaded> LoadedLine(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        if (line.rfind("LOADED ", 0) != 0) continue;
        std::istringstream in(line.substr(7));
        Loaded l;
        in >> l.generation >> l.state;
        return l;
    }
    return std::nullopt;
}

long LastAck(const std::vector<std::string>& lines, long otherwise) {
    long last = otherwise;
    for (const auto& line : lines)
        if (line.rfind("ACK ", 0) == 0) last = std::stol(line.substr(4));
    return last;
}

std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("tolvaro_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// No corrupt record, no career mixed from two saves, no acknowledged save lost. The short form
// runs with the tests; TOLVARO_KILL_LOOP_KILLS=300 gives the long one.
TEST(KillLoopTest, TheCareerSurvivesBeingKilledAtRandomMoments) {
    const char* wanted = std::getenv("TOLVARO_KILL_LOOP_KILLS");
    const int kills = wanted ? std::max(1, std::atoi(wanted)) : 25;
    const auto dir = FreshDir("kill_loop");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(0, 250);

    long acknowledged = 0;  // the last generation a driver said was saved
    int killedMidRun = 0, checked = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("run " + std::to_string(k));
        Driver driver(dir);
        ASSERT_TRUE(driver.Started());
        driver.Read(delay(random));
        driver.Kill();
        driver.Read(50);  // what was written before the kill
        auto lines = driver.Lines();
        if (auto loaded = LoadedLine(lines)) {
            ++checked;
            EXPECT_EQ(loaded->state, "OK") << "generation " << loaded->generation;
            EXPECT_GE(loaded->generation, acknowledged) << "an acknowledged save was lost";
            if (LastAck(lines, -1) >= 0) ++killedMidRun;
        }
        acknowledged = LastAck(lines, acknowledged);
        if (HasFailure()) break;
    }
    Driver last(dir, 0);
    ASSERT_TRUE(last.Started());
    last.Wait();
    last.Read(1000);
    auto loaded = LoadedLine(last.Lines());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->state, "OK");
    EXPECT_GE(loaded->generation, acknowledged);
    std::cout << "[ KILLS    ] " << kills << " kills, " << checked << " starts checked, " << killedMidRun
              << " kills after at least one save, last acknowledged generation " << acknowledged << ", found "
              << loaded->generation << "\n";
    EXPECT_GT(acknowledged, 0) << "the driver saved at all";
    std::filesystem::remove_all(dir);
}

// One game per data folder: while one run holds the folder, a second start says so and leaves
// the first one's career alone; once the first is killed, the folder is free again.
TEST(KillLoopTest, ASecondRunOnTheSameFolderRefusesAndTheFirstCareerStaysIntact) {
    const auto dir = FreshDir("two_runs");
    Driver first(dir);
    ASSERT_TRUE(first.Started());
    for (int i = 0; i < 100 && LastAck(first.Lines(), 0) < 3; ++i) first.Read(50);
    ASSERT_GE(LastAck(first.Lines(), 0), 3) << "the first run saves";

    Driver second(dir, 1);
    ASSERT_TRUE(second.Started());
    int status = second.Wait();
    second.Read(500);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    ASSERT_FALSE(second.Lines().empty());
    EXPECT_EQ(second.Lines().front(), "LOCKED");

    // The game itself refuses the same way, with a clear message and nothing touched.
    GameConfig config;
    config.headless = true;
    config.frames = 5;
    config.dataDir = dir;
    std::ostringstream out, err;
    EXPECT_EQ(RunGame(config, out, err), 3);
    EXPECT_NE(err.str().find("another copy of the game is already running"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");

    first.Read(100);
    first.Kill();
    first.Read(50);
    const long acknowledged = LastAck(first.Lines(), 0);
    Driver after(dir, 0);
    ASSERT_TRUE(after.Started());
    after.Wait();
    after.Read(1000);
    auto loaded = LoadedLine(after.Lines());
    ASSERT_TRUE(loaded) << "the kill released the folder";
    EXPECT_EQ(loaded->state, "OK");
    EXPECT_GE(loaded->generation, acknowledged);
    std::filesystem::remove_all(dir);
}
