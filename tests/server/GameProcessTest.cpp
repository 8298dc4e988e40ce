// Separate installs of the game against one server on loopback.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "server/ServerProcess.h"

using namespace servertest;

namespace {

// Runs separate driver and game processes against a server started for the test, once for each
// store that Stores() lists, and judges them by exit code, printed text and the session file they
// leave. Output is read to its end first and searched afterwards: one helper finds the player's
// own id, the other the ids on the board.
class GameProcesses : public ::testing::TestWithParam<std::string> {};

// The id is what stands between "ROW " and the next space, so "ROW u7 40 Mara" gives u7. The set
// drops repeats and the order of the rows, so order has to be checked on the raw text.
std::set<std::string> RowsOf(const std::string& output) {
    std::set<std::string> uids;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ROW ", 0) == 0) uids.insert(line.substr(4, line.find(' ', 4) - 4));
    return uids;
}

// The first USER tag found counts, and 5 is its length with the space: "USER u7" with its newline
// at 7 gives 7 - 0 - 5 = 2 characters. Empty when there is no tag.
std::string UserOf(const std::string& output) {
    auto at = output.find("USER ");
    if (at == std::string::npos) return "";
    return output.substr(at + 5, output.find('\n', at) - at - 5);
}

TEST_P(GameProcesses, TwoInstallsSeeEachOthersBoardRows) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam());
    ASSERT_TRUE(server.ok());
    Child first({TOLVARO_BOARD_DRIVER, server.url(), "Mara", "40", "2"});
    Child second({TOLVARO_BOARD_DRIVER, server.url(), "Tovi", "70", "2"});
    const std::string a = first.ReadAll(60), b = second.ReadAll(60);
    EXPECT_EQ(first.Wait(), 0) << a;
    EXPECT_EQ(second.Wait(), 0) << b;
    const std::string ua = UserOf(a), ub = UserOf(b);
    ASSERT_FALSE(ua.empty()) << a;
    ASSERT_FALSE(ub.empty()) << b;
    EXPECT_NE(a.find("SAVED Data saved successfully"), std::string::npos) << a;
    for (const auto* out : {&a, &b}) {
        auto rows = RowsOf(*out);
        EXPECT_TRUE(rows.count(ua) && rows.count(ub)) << *out;
    }
    // Best first, each install's points under its own id.
    EXPECT_NE(b.find("ROW " + ub + " 70 Tovi\nROW " + ua + " 40 Mara"), std::string::npos) << b;
}

TEST_P(GameProcesses, TheGameStartsUpOnTheServerAndStaysSignedIn) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam(), /*seed=*/true);
    ASSERT_TRUE(server.ok());
    auto dir = FreshDir("game");
    auto run = [&] {
        // Against a cloud the connection check asks the cloud itself, also where the test run
        // points every other check at a closed port.
        std::string ping = server.url();
        while (!ping.empty() && ping.back() == '/') ping.pop_back();
        // The dummy SDL drivers let the game run without a screen or sound device. Trailing
        // slashes are gone from ping by now, so the joined address has no double slash.
        Child game({TOLVARO_GAME, "--headless", "--frames", "300", "--data-dir", dir.string(), "--cloud", server.url()},
                   {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy", "TOLVARO_PING_URL=" + ping + "/v1/ping"});
        std::string out = game.ReadAll(120);
        EXPECT_EQ(game.Wait(), 0) << out;
        return out;
    };
    const std::string out = run();
    const auto session = dir / "cloud-session.json";
    ASSERT_TRUE(std::filesystem::exists(session)) << "the game never signed in on the server:\n" << out;
    auto saved = nlohmann::json::parse(std::ifstream(session), nullptr, false);
    const std::string uid = saved["user"]["uid"].get<std::string>();
    // The server knows the session the game keeps.
    auto c = server.Client();
    Answer me = Call(*c, "GET", "auth/me", saved["token"].get<std::string>());
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["user"]["uid"], uid);
    // A second start is the same player.
    run();
    // Read anew, since both runs share dir and the second may have rewritten the file.
    auto again = nlohmann::json::parse(std::ifstream(session), nullptr, false);
    EXPECT_EQ(again["user"]["uid"], uid);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Stores, GameProcesses, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param; });

}  // namespace
