// The game's side of the shared cloud: engine::HttpCloud against a real server on loopback.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/cloud/CloudError.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/HttpCloud.h"
#include "server/ServerProcess.h"

using namespace servertest;
using engine::HttpCloud;

namespace {

// Checks the HTTP client of the cloud against a server process of its own for each test:
// addresses, sessions, reads and writes, fault texts and the reuse of connections. Calls hand back
// a task that finishes while the cloud is pumped, so a test starts a call, passes the task to
// Settle and only then looks at the outcome. Settle pumps until the task is done or the time is
// up, and true means done, not successful: a faulted task counts too. Where a test skips Settle on
// a cloud call, it requires the task to be finished on return.
template <class T>
bool Settle(engine::Task<T>& task, HttpCloud& cloud, double seconds = 30) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!task.IsDone() && std::chrono::steady_clock::now() < until) {
        cloud.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    cloud.Pump();
    return task.IsDone();
}

TEST(HttpCloudAddress, PlainHttpIsForThisMachineOnly) {
    struct Case {
        const char* url;
        bool usable;
    } cases[] = {
        {"http://127.0.0.1:8787", true},       {"http://localhost:8787/", true},
        {"http://[::1]:8787", true},           {"https://cloud.example.org", true},
        {"HTTPS://Cloud.Example.org:443", true}, {"http://cloud.example.org", false},
        {"http://127.0.0.1.example.org", false}, {"http://10.0.0.2:8787", false},
        {"ftp://127.0.0.1", false},            {"127.0.0.1:8787", false},
        {"http://user@127.0.0.1:8787", false},  {"https://", false},
    };
    // CheckAddress returns a value for an address it refuses, so an empty optional means usable.
    for (const auto& c : cases) EXPECT_EQ(!HttpCloud::CheckAddress(c.url).has_value(), c.usable) << c.url;

    HttpCloud refused("http://cloud.example.org", "");
    // A refused address does not fail the constructor; it shows in the calls. The dependency check
    // still completes, with an unavailable status as its result, while a read faults.
    auto status = refused.CheckDependencies();
    ASSERT_TRUE(status.IsCompletedSuccessfully());
    EXPECT_EQ(status.Result(), engine::DependencyStatus::UnavailableOther);
    auto read = refused.Read("Developer/x");
    EXPECT_TRUE(read.IsFaulted());  // at once: nothing is sent
}

// Gives each test a fresh server and a session directory of its own. The server is held by pointer
// so that it starts in SetUp, after the check that its store can be used.
class HttpCloudGame : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_STORE(GetParam());
        server = std::make_unique<Server>(GetParam());
        ASSERT_TRUE(server->ok());
        dir = FreshDir("session");
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown also runs when SetUp was skipped or failed early, and dir is still empty then.
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string SessionFile() const { return (dir / "cloud-session.json").string(); }

    std::unique_ptr<Server> server;
    std::filesystem::path dir;
};

TEST_P(HttpCloudGame, AGuestSavesReadsAndStaysSignedInBetweenRuns) {
    std::string uid;
    {
        // The inner scope ends this cloud before the next one opens the same session file, as two
        // runs of the game would.
        HttpCloud cloud(server->url(), SessionFile());
        auto ready = cloud.CheckDependencies();
        ASSERT_TRUE(Settle(ready, cloud));
        EXPECT_EQ(ready.Result(), engine::DependencyStatus::Available);
        int changes = 0;
        // Added before the sign-in, so the count of 1 below covers exactly that change.
        cloud.UserChanged().AddListener([&](const std::optional<engine::CloudUser>&) { ++changes; });
        auto signIn = cloud.SignInAnonymously();
        ASSERT_TRUE(Settle(signIn, cloud));
        ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << signIn.Error();
        uid = signIn.Result().UserId;
        EXPECT_TRUE(signIn.Result().IsAnonymous);
        EXPECT_EQ(cloud.CurrentUser()->UserId, uid);
        EXPECT_EQ(changes, 1);
        // A guest already signed in is kept.
        auto again = cloud.SignInAnonymously();
        // No Settle here: with a guest present the call has to be complete on return, without a
        // pump.
        ASSERT_TRUE(again.IsCompletedSuccessfully());
        EXPECT_EQ(again.Result().UserId, uid);

        const std::string record = "Users/" + uid + "/PlayerData";
        auto write = cloud.WriteJson(record, R"({"playerName":"Rook","money":120,"list":[1,2]})");
        ASSERT_TRUE(Settle(write, cloud));
        ASSERT_TRUE(write.IsCompletedSuccessfully()) << write.Error();
        // Writes one child inside the record just saved. The quotes in the name show that plain
        // text is escaped on its way out and comes back unchanged.
        auto name = cloud.WriteString(record + "/playerName", "Rook \"the\" Kid");
        ASSERT_TRUE(Settle(name, cloud));
        ASSERT_TRUE(name.IsCompletedSuccessfully()) << name.Error();
        auto read = cloud.Read(record);
        ASSERT_TRUE(Settle(read, cloud));
        ASSERT_TRUE(read.IsCompletedSuccessfully()) << read.Error();
        EXPECT_EQ(read.Result().Key(), "PlayerData");
        EXPECT_EQ(read.Result().Child("playerName").AsString(), "Rook \"the\" Kid");
        EXPECT_EQ(read.Result().Child("list").ChildrenCount(), 2u);
        auto gone = cloud.Remove(record + "/money");
        ASSERT_TRUE(Settle(gone, cloud));
        auto after = cloud.Read(record + "/money");
        ASSERT_TRUE(Settle(after, cloud));
        ASSERT_TRUE(after.IsCompletedSuccessfully());
        // Reading a removed path succeeds with a value that does not exist; it is not a fault.
        EXPECT_FALSE(after.Result().Exists());
    }
    // The next run finds its session.
    HttpCloud next(server->url(), SessionFile());
    // Asked before any call or pump, so the user can only come from the session file. The read
    // that follows shows that the server still accepts that session.
    ASSERT_TRUE(next.CurrentUser());
    EXPECT_EQ(next.CurrentUser()->UserId, uid);
    auto read = next.Read("Users/" + uid + "/PlayerData/playerName");
    ASSERT_TRUE(Settle(read, next));
    EXPECT_TRUE(read.IsCompletedSuccessfully()) << read.Error();
    // Signing out takes effect locally at once: the user and the file are gone with no pump in
    // between.
    next.SignOut();
    EXPECT_FALSE(next.CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_P(HttpCloudGame, ASessionTheServerForgotIsDroppedAndTheNextSignInIsFresh) {
    HttpCloud cloud(server->url(), SessionFile());
    auto first = cloud.SignInAnonymously();
    ASSERT_TRUE(Settle(first, cloud));
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << first.Error();
    // The session ends on the server behind the game's back (signed out from elsewhere).
    auto saved = nlohmann::json::parse(std::ifstream(SessionFile()), nullptr, false);
    // A separate client ends the session with the saved token, so the cloud under test hears
    // nothing of it until its next call.
    auto raw = server->Client();
    ASSERT_EQ(Call(*raw, "POST", "auth/signout", saved["token"].get<std::string>(), "{}").status, 200);
    std::vector<std::optional<engine::CloudUser>> changes;
    // Listening starts after the first sign-in, so the list holds just the loss of the user, an
    // empty optional.
    cloud.UserChanged().AddListener([&](const std::optional<engine::CloudUser>& u) { changes.push_back(u); });
    // The player's own record, so the refusal comes from the ended session and not from the rules
    // on other players' data.
    auto read = cloud.Read("Users/" + first.Result().UserId + "/PlayerData");
    ASSERT_TRUE(Settle(read, cloud));
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_FALSE(cloud.CurrentUser());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0]);
    auto fresh = cloud.SignInAnonymously();
    ASSERT_TRUE(Settle(fresh, cloud));
    ASSERT_TRUE(fresh.IsCompletedSuccessfully()) << fresh.Error();
    EXPECT_NE(fresh.Result().UserId, first.Result().UserId);
}

TEST_P(HttpCloudGame, FaultsReadAsTheEmbeddedStoreWordsThem) {
    HttpCloud cloud(server->url(), "");
    // The embedded cloud is the yardstick for the wording. Its tasks are finished on return, so
    // they are never settled.
    engine::EmbeddedCloud local(":memory:");
    auto signIn = cloud.SignInAnonymously();
    ASSERT_TRUE(Settle(signIn, cloud));
    ASSERT_TRUE(local.SignInAnonymously().IsCompletedSuccessfully());
    struct Case {
        const char* what;
        std::string path, json;
    } cases[] = {
        {"an empty segment", "Users//PlayerData", "{}"},
        {"text that is not JSON", "Users/" + signIn.Result().UserId + "/PlayerData", "{oops"},
        {"the designer data", "Developer/Level Progression", "{}"},
        {"a bad key in the body", "Multiplay/Searching/" + NewGuid(), R"({"ab":{"c#":1}})"},
        {"nobody's root", "Elsewhere/x", "1"},
    };
    for (const auto& c : cases) {
        auto remote = cloud.WriteJson(c.path, c.json);
        ASSERT_TRUE(Settle(remote, cloud)) << c.what;
        auto embedded = local.WriteJson(c.path, c.json);
        // Both sides must fault before the texts are compared, or two calls that went through
        // could pass as equal.
        ASSERT_TRUE(remote.IsFaulted()) << c.what;
        ASSERT_TRUE(embedded.IsFaulted()) << c.what;
        EXPECT_EQ(remote.Error(), embedded.Error()) << c.what;
    }
    // Another player's record: the server's refusal, worded as the shared rules word it.
    auto other = cloud.Read("Users/someone-else/PlayerData");
    ASSERT_TRUE(Settle(other, cloud));
    ASSERT_TRUE(other.IsFaulted());
    EXPECT_EQ(other.Error(), local.Read("Users/someone-else/PlayerData").Error());
    // A wrong password reads like an unknown address.
    auto wrong = cloud.SignInWithEmailAndPassword("nobody@example.org", "whatever1");
    ASSERT_TRUE(Settle(wrong, cloud));
    ASSERT_TRUE(wrong.IsFaulted());
    EXPECT_EQ(engine::CloudError::InnermostMessage(wrong.Error()), "The e-mail address or the password is wrong.");
}

TEST_P(HttpCloudGame, AServerThatIsGoneFaultsTheCallInsteadOfHanging) {
    HttpCloud cloud(server->url(), "");
    auto signIn = cloud.SignInAnonymously();
    ASSERT_TRUE(Settle(signIn, cloud));
    // Killed after the sign-in, so the read starts with a valid user and fails only for want of a
    // server.
    server->Kill();
    auto read = cloud.Read("Users/" + signIn.Result().UserId + "/PlayerData");
    // The shorter bound is part of the test: a call still waiting after 15 seconds counts as
    // hanging.
    ASSERT_TRUE(Settle(read, cloud, 15));
    ASSERT_TRUE(read.IsFaulted());
    EXPECT_NE(read.Error().find("could not be reached"), std::string::npos) << read.Error();
    auto ready = cloud.CheckDependencies();
    ASSERT_TRUE(Settle(ready, cloud, 15));
    // With the server gone the dependency check still ends with a status to read.
    EXPECT_EQ(ready.Result(), engine::DependencyStatus::UnavailableOther);
}

// Loopback TCP sockets of this machine whose far end is port, by state ("01" established,
// "06" waiting out its close), as /proc/net/tcp lists them.
int SocketsTo(int port, const char* state) {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    // The first line holds the column headings.
    std::getline(in, line);
    char want[8];
    // The table writes ports as four upper-case hex digits: 8787 becomes 2253.
    std::snprintf(want, sizeof want, "%04X", port);
    int n = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string slot, local, remote, st;
        row >> slot >> local >> remote >> st;
        // The far end reads like 0100007F:2253, and its last four characters are the port.
        // Matching the far end counts the client's sockets only, since the server's own have the
        // port on the near side. The length check keeps the substr start from wrapping below zero.
        if (remote.size() > 5 && remote.substr(remote.size() - 4) == want && st == state) ++n;
    }
    return n;
}

// A save's calls in turn go over one kept-alive connection instead of one each, and a server
// that went away and came back on its address is reached again on a fresh one.
TEST_P(HttpCloudGame, CallsInTurnShareOneConnectionAndARestartedServerIsReachedAgain) {
    HttpCloud cloud(server->url(), "");
    auto signIn = cloud.SignInAnonymously();
    ASSERT_TRUE(Settle(signIn, cloud));
    ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << signIn.Error();
    const std::string record = "Users/" + signIn.Result().UserId + "/PlayerData";
    for (int money = 0; money < 6; ++money) {
        auto write = cloud.WriteJson(record, "{\"money\":" + std::to_string(money) + "}");
        ASSERT_TRUE(Settle(write, cloud));
        ASSERT_TRUE(write.IsCompletedSuccessfully()) << write.Error();
    }
    // The side that closes first keeps the socket in state 06 for a while, so a client that closed
    // after each call would leave entries here. Both counts are taken before the kill, which ends
    // the connection.
    EXPECT_EQ(SocketsTo(server->port(), "06"), 0) << "a call closed its connection";
    EXPECT_EQ(SocketsTo(server->port(), "01"), 1);

    server->Kill();
    // The cloud keeps the address it was built with, so the server has to return on the same port.
    server->StartOnSamePort();
    ASSERT_TRUE(server->ok());
    // The first call after the restart finds its kept connection dead and still has to succeed
    // without a new sign-in, so the session must outlive the server process as well.
    auto write = cloud.WriteJson(record, R"({"money":99})");
    ASSERT_TRUE(Settle(write, cloud));
    ASSERT_TRUE(write.IsCompletedSuccessfully()) << write.Error();
    auto read = cloud.Read(record + "/money");
    ASSERT_TRUE(Settle(read, cloud));
    ASSERT_TRUE(read.IsCompletedSuccessfully()) << read.Error();
    EXPECT_EQ(read.Result().AsString(), "99");
}

// GoogleTest builds the test names from the returned text, so a store's name may hold only
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Stores, HttpCloudGame, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param; });

}  // namespace
