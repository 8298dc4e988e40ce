// A player's career on the shared cloud when the cloud is slow, gone or restarted, or the
// player mistypes a password: the whole game in the harness, against a real tolvaro-cloud on
// loopback or a socket that takes connections and never answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>

#include "app/HarnessGame.h"
#include "data/PlayerDataManager.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/cloud/Cloud.h"
#include "persistence/AESEncryption.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "server/ServerProcess.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"

using namespace servertest;

namespace {

constexpr const char* Notice = "Screens/StorageNotice/StorageNotice";

// Takes every connection and never reads or answers.
class SilentServer {
public:
    SilentServer() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
        listen(_fd, 128);
        socklen_t len = sizeof at;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&at), &len);
        _port = ntohs(at.sin_port);
        _thread = std::thread([this] {
            while (!_stop) {
                pollfd p{_fd, POLLIN, 0};
                if (poll(&p, 1, 20) > 0) {
                    int c = accept(_fd, nullptr, nullptr);
                    if (c >= 0) _held.push_back(c);
                }
            }
        });
    }
    ~SilentServer() {
        _stop = true;
        _thread.join();
        for (int c : _held) close(c);
        close(_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1, _port = 0;
    std::atomic<bool> _stop{false};
    std::vector<int> _held;
    std::thread _thread;
};

// The whole game against the cloud at url: its own data folder, the connection check asking that
// server, and frames that keep pace with the network (a short real pause each), as the window's
// game does against a server. Every wait is bounded in game time.
class OnlineGame {
public:
    OnlineGame(const std::string& url, const std::filesystem::path& dir) {
        if (const char* before = std::getenv("TOLVARO_PING_URL")) _pingBefore = before;
        setenv("TOLVARO_PING_URL", (url + "/v1/ping").c_str(), 1);
        GameConfig config;
        config.cloudUrl = url;
        config.dataDir = dir;
        auto inner = HarnessGameBuilder(config);
        _game = std::make_unique<platform::GameHarness>([inner](engine::Scene& scene, platform::GameHarness& harness) mutable {
            // the real server and the real network in place of the harness's doubles
            engine::Cloud::SetCurrent(nullptr, nullptr);
            engine::Http::SetCurrent(nullptr);
            return inner(scene, harness);
        });
    }
    ~OnlineGame() {
        _game.reset();
        if (_pingBefore) setenv("TOLVARO_PING_URL", _pingBefore->c_str(), 1);
        else unsetenv("TOLVARO_PING_URL");
    }
    platform::GameHarness* operator->() { return _game.get(); }

    bool Play(const std::function<bool()>& until, float gameSeconds) {
        const auto pause = realTime ? std::chrono::microseconds(static_cast<long>(_game->options().frameTime * 1e6f))
                                    : std::chrono::microseconds(2000);
        for (float t = 0.0f; t < gameSeconds; t += _game->options().frameTime) {
            if (until()) return true;
            _game->Frame();
            std::this_thread::sleep_for(pause);
        }
        return until();
    }
    // Frames no faster than the window's: game time never runs ahead of the network's clock.
    bool realTime = false;
    void Play(float gameSeconds) {
        Play([] { return false; }, gameSeconds);
    }
    // Starts the game and plays until the splash has led on (to a new game or a loaded one).
    bool Started() {
        return Play([] {
            const std::string s = CurrentStateName();
            return !s.empty() && s != "SPLASH_SCREEN_STATE";
        }, 60.0f);
    }
    // The save service's player save, as every screen asks for it; its answer.
    std::pair<bool, std::string> SaveCareer(float gameSeconds = 60.0f) {
        std::optional<std::pair<bool, std::string>> answer;
        SaveManager::instance->SaveData([&](bool ok, const std::string& m) { answer = std::make_pair(ok, m); });
        Play([&] { return answer.has_value(); }, gameSeconds);
        return answer.value_or(std::make_pair(false, std::string("no answer")));
    }
    static PlayerData& Player() { return *PlayerDataManager::instance->playerData; }
    static std::string Uid() {
        auto user = AuthManager::instance ? AuthManager::instance->CurrentUser() : std::nullopt;
        return user ? user->UserId : "";
    }

private:
    std::optional<std::string> _pingBefore;
    std::unique_ptr<platform::GameHarness> _game;
};

// The money of the career the server holds for uid (-1: none).
int CloudMoney(const Server& server, const std::string& token, const std::string& uid) {
    auto c = server.Client();
    Answer a = Call(*c, "GET", "data/Users/" + uid + "/PlayerData", token);
    if (a.status != 200 || !a.body["value"].is_object()) return -1;
    return a.body["value"].value("money", -1);
}

std::string SessionToken(const std::filesystem::path& dir) {
    auto saved = nlohmann::json::parse(std::ifstream(dir / "cloud-session.json"), nullptr, false);
    return saved.is_object() ? saved.value("token", std::string()) : std::string();
}

struct Folder {
    std::filesystem::path dir = FreshDir("online");
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

// A server that takes the connection and never answers: the splash says so and leads on, the
// new career is on the device at once, and the player is told once that the cloud is behind.
TEST(OnlineCareer, ANewCareerIsKeptOnTheDeviceWhileTheCloudNeverAnswers) {
    SilentServer silent;
    Folder folder;
    engine::LogCapture log;
    OnlineGame game(silent.url(), folder.dir);
    ASSERT_TRUE(game.Play([&] { return CurrentStateName() == "LANGUAGE_STATE"; }, 60.0f)) << CurrentStateName();
    // The splash says what happened: the cloud took the call and never answered.
    EXPECT_TRUE(log.Contains("[Splash] The cloud did not answer within") ||
                log.Contains("[Splash] The cloud could not be reached"));

    // Character creation saves the new wrestler: it is on the device before the answer.
    OnlineGame::Player().playerName = "Juno Vale";
    OnlineGame::Player().money(4321);
    const auto saved = game.SaveCareer(5.0f);
    EXPECT_TRUE(saved.first) << saved.second;
    ASSERT_TRUE(AESEncryption::HasKey("DATA/PlayerData"));
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("Juno Vale"), std::string::npos);
    EXPECT_EQ(engine::Preferences::current().GetInt("CHECK/PlayerData"), 1) << "the cloud does not have it yet";

    // The player hears once that the cloud is behind, not on every save.
    ASSERT_TRUE(game.Play([&] { return game->IsShown(Notice); }, 2.0f));
    EXPECT_EQ(game->TextOf(std::string(Notice) + "/Card/Message"),
              LanguageDataManager::instance->Text("SaveNotice", "cloud_behind"));
    // TOLVARO_SCREENSHOT_DIR (and TOLVARO_SHOT_LANG=de or ru): the notice as the player sees it
    if (const char* shots = std::getenv("TOLVARO_SCREENSHOT_DIR")) {
        if (const char* lang = std::getenv("TOLVARO_SHOT_LANG")) {
            const std::string l = lang;
            LanguageDataManager::instance->SetLanguage(l == "ru" ? Enums::Lang::Russian : Enums::Lang::Deutsch);
            LanguageCtrl::RaiseLangSelect();
            game.Play(0.1f);
        }
        game->Screenshot(std::string(shots) + "/cloud-notice.png");
    }
    ASSERT_TRUE(game->Click(std::string(Notice) + "/Card/OkButton"));
    game.Play(0.2f);
    EXPECT_TRUE(game.SaveCareer(5.0f).first);
    game.Play(1.0f);
    EXPECT_FALSE(game->IsShown(Notice));
}

// The player quits while the cloud still has not answered and comes back: the career is there,
// not a new game at character creation.
TEST(OnlineCareer, APlayerWhoQuitsWhileTheCloudHangsComesBackToTheirCareer) {
    SilentServer silent;
    Folder folder;
    engine::MemoryPreferenceStore device;
    {
        OnlineGame game(silent.url(), folder.dir);
        ASSERT_TRUE(game.Play([&] { return CurrentStateName() == "LANGUAGE_STATE"; }, 60.0f)) << CurrentStateName();
        OnlineGame::Player().playerName = "Juno Vale";
        OnlineGame::Player().money(4321);
        ASSERT_TRUE(game.SaveCareer(5.0f).first);
        device = game->preferences();
        game->Quit();
    }
    OnlineGame again(silent.url(), folder.dir);
    again->preferences() = device;
    again.realTime = true;
    ASSERT_TRUE(again.Started()) << CurrentStateName();
    EXPECT_NE(CurrentStateName(), "LANGUAGE_STATE");
    EXPECT_NE(CurrentStateName(), "CHARACTER_CREATION_STATE");
    EXPECT_EQ(OnlineGame::Player().playerName, "Juno Vale");
    EXPECT_EQ(OnlineGame::Player().money(), 4321);
}

// Nothing listens on the cloud's port: the splash says the cloud could not be reached, at once,
// rather than that it was slow to start, and the new game still starts.
TEST(OnlineCareer, ARefusedConnectionIsSaidAsSuch) {
    int port = 0;
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t len = sizeof at;
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
        port = ntohs(at.sin_port);
        close(fd);  // bound, never listened: connections are refused
    }
    Folder folder;
    engine::LogCapture log;
    OnlineGame game("http://127.0.0.1:" + std::to_string(port), folder.dir);
    ASSERT_TRUE(game.Play([&] { return CurrentStateName() == "LANGUAGE_STATE"; }, 60.0f)) << CurrentStateName();
    EXPECT_TRUE(log.Contains("[Splash] The cloud could not be reached"));
    EXPECT_FALSE(log.Contains("did not start within"));
    EXPECT_FALSE(log.Contains("did not answer within"));
}

class OnlineCareerOnServer : public ::testing::TestWithParam<std::string> {};

// A guest who mistypes the password of an e-mail account stays the same guest: still signed in,
// the session kept on the device, and the next save reaching the guest's own career.
TEST_P(OnlineCareerOnServer, AWrongPasswordLeavesTheGuestSignedIn) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam(), /*seed=*/true);
    ASSERT_TRUE(server.ok());
    // An address of its own, so a database kept from an earlier run never has it yet.
    const std::string ada = "ada-" + servertest::RandomHex(8) + "@example.org";
    {
        auto c = server.Client();
        const nlohmann::json create{{"email", ada}, {"password", "right-horse-9"}};
        ASSERT_EQ(Call(*c, "POST", "auth/create", "", create.dump()).status, 200);
    }
    Folder folder;
    OnlineGame game(server.url(), folder.dir);
    ASSERT_TRUE(game.Started());
    const std::string guest = OnlineGame::Uid();
    ASSERT_FALSE(guest.empty());
    const std::string token = SessionToken(folder.dir);
    ASSERT_FALSE(token.empty());

    std::optional<std::pair<bool, std::string>> answer;
    AuthManager::instance->SigninEmailAccount(ada, "wrong-horse-1",
                                              [&](bool ok, const std::string& m) { answer = std::make_pair(ok, m); });
    ASSERT_TRUE(game.Play([&] { return answer.has_value(); }, 30.0f));
    EXPECT_FALSE(answer->first);
    game.Play(0.5f);
    EXPECT_EQ(OnlineGame::Uid(), guest) << "still the same guest";
    EXPECT_EQ(SessionToken(folder.dir), token) << "the session stays on the device";

    OnlineGame::Player().money(777);
    const auto saved = game.SaveCareer();
    EXPECT_TRUE(saved.first) << saved.second;
    EXPECT_EQ(CloudMoney(server, token, guest), 777) << "the guest's career goes on in the cloud";
}

// The server goes down and comes back while the game runs: what was saved meanwhile is on the
// device at once and reaches the server once it is back, with no restart of the game.
TEST_P(OnlineCareerOnServer, SavesMadeDuringAnOutageReachTheRestartedServer) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam(), /*seed=*/true);
    ASSERT_TRUE(server.ok());
    Folder folder;
    OnlineGame game(server.url(), folder.dir);
    ASSERT_TRUE(game.Started());
    const std::string uid = OnlineGame::Uid();
    const std::string token = SessionToken(folder.dir);
    ASSERT_FALSE(uid.empty());
    OnlineGame::Player().money(100);
    ASSERT_TRUE(game.SaveCareer().first);
    ASSERT_EQ(CloudMoney(server, token, uid), 100);

    server.Kill();
    OnlineGame::Player().money(250);  // a "Next day" played while the server is gone
    game.SaveCareer();
    EXPECT_NE(AESEncryption::GetString("DATA/PlayerData").find("\"money\":250"), std::string::npos) << "on the device at once";
    // the connection check finds the server gone
    ASSERT_TRUE(game.Play([] { return !ConnectionState::connected(); }, 30.0f));
    game.Play(30.0f);

    server.StartOnSamePort();
    ASSERT_TRUE(server.ok());
    // within the check's longest back-off the game finds it again on its own and sends the career
    EXPECT_TRUE(game.Play([&] { return CloudMoney(server, token, uid) == 250; }, 150.0f))
        << "the server still holds " << CloudMoney(server, token, uid);
    EXPECT_TRUE(game.Play([] { return engine::Preferences::current().GetInt("CHECK/PlayerData") == 0; }, 5.0f));
}

// A guest who makes an e-mail account takes its board rows along: one row per player on the
// board (the better score where the account had one too), and nothing left under the guest.
TEST_P(OnlineCareerOnServer, AGuestsBoardRowsMoveToTheAccountItCreates) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam());
    ASSERT_TRUE(server.ok());
    auto c = server.Client();
    // This week's boards, the only ones besides the last and the next that the server takes.
    const std::string board = "Leaderboard/" + servertest::RunningWeek();
    const std::string duelBoard = "Multiplay/Ranking/" + servertest::RunningWeek();
    const Player guest = SignInGuest(*c);
    const Player other = SignInGuest(*c);
    ASSERT_FALSE(guest.uid.empty());
    const std::string row = R"({"strUserName":"Juno Vale","nStyle":2,"fScore":640})";
    ASSERT_EQ(Call(*c, "PUT", "data/" + board + "/" + guest.uid, guest.token, row).status, 200);
    ASSERT_EQ(Call(*c, "PUT", "data/" + duelBoard + "/" + guest.uid, guest.token, row).status, 200);
    ASSERT_EQ(Call(*c, "PUT", "data/Users/" + guest.uid + "/PlayerData", guest.token, R"({"money":5})").status, 200);
    ASSERT_EQ(Call(*c, "PUT", "data/" + board + "/" + other.uid, other.token,
                   R"({"strUserName":"Bo","nStyle":1,"fScore":300})").status,
              200);

    nlohmann::json create{{"email", "juno-" + servertest::RandomHex(8) + "@example.org"}, {"password", "steady-lamp-4"}, {"guest", guest.token},
                          {"boards", {board, duelBoard}}};
    Answer made = Call(*c, "POST", "auth/create", "", create.dump());
    ASSERT_EQ(made.status, 200);
    const std::string account = made.body["user"]["uid"];
    const std::string accountToken = made.body["token"];

    Answer week = Call(*c, "GET", "data/" + board, accountToken);
    ASSERT_EQ(week.status, 200);
    EXPECT_FALSE(week.body["value"].contains(guest.uid)) << week.body.dump();
    ASSERT_TRUE(week.body["value"].contains(account)) << week.body.dump();
    EXPECT_EQ(week.body["value"][account]["fScore"], 640);
    EXPECT_EQ(week.body["value"][other.uid]["fScore"], 300) << "other players stay where they are";
    Answer duels = Call(*c, "GET", "data/" + duelBoard, accountToken);
    EXPECT_TRUE(duels.body["value"].contains(account)) << duels.body.dump();
    EXPECT_FALSE(duels.body["value"].contains(guest.uid));
    // The guest is left empty and its session ended, rather than orphaned with data.
    EXPECT_EQ(Call(*c, "GET", "auth/me", guest.token).status, 401);

    // A session that is no guest's hands nothing over.
    const Player third = SignInGuest(*c);
    ASSERT_EQ(Call(*c, "PUT", "data/" + board + "/" + third.uid, third.token, row).status, 200);
    nlohmann::json second{{"email", "kit-" + servertest::RandomHex(8) + "@example.org"}, {"password", "steady-lamp-5"}, {"guest", accountToken},
                          {"boards", {board}}};
    ASSERT_EQ(Call(*c, "POST", "auth/create", "", second.dump()).status, 200);
    Answer after = Call(*c, "GET", "data/" + board, third.token);
    EXPECT_TRUE(after.body["value"].contains(account));
    EXPECT_TRUE(after.body["value"].contains(third.uid));
}

INSTANTIATE_TEST_SUITE_P(Stores, OnlineCareerOnServer, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param; });
