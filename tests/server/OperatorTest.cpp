// The server as an operator runs it: installed into a prefix and started from there, its flags
// and their environment variables, an honest health check, the request and error log, the
// metrics, and an online backup that restores.
#include <gtest/gtest.h>
#include <regex>

#include "server/CloudConfig.h"
#include "server/OperatorKit.h"

using namespace servertest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs the server with these arguments and environment until it ends: its exit code and what it
// wrote to standard error.
std::pair<int, std::string> RunToEnd(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    auto dir = FreshDir("flags");
    args.insert(args.begin(), TOLVARO_CLOUD_SERVER);
    Child child(args, env, (dir / "err.log").string());
    std::string out = child.ReadAll(30);
    int code = child.Wait();
    // Read after Wait, when the child can write no more. Both outputs are joined, so callers
    // search them as one text.
    std::string err = ReadFile(dir / "err.log");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return {code, out + err};
}

TEST(Operator, TheServerRefusesToStartOnABadSetting) {
    auto data = FreshDir("flags-data");
    struct Case {
        std::vector<std::string> args, env;
        const char* says;
        int code;
    };
    // Each row holds the arguments, the environment, a piece of the expected message and the exit
    // code. Code 2 goes with the settings themselves, 1 with a seed folder whose path was accepted
    // but which is missing or holds no documents. 70000 is refused for lying above 65535, the
    // highest port.
    const std::vector<Case> cases = {
        {{"--port", "abc"}, {}, "--port wants a port number", 2},
        {{"--port", "70000"}, {}, "--port wants a port number", 2},
        {{"--port=12x"}, {}, "--port wants a port number", 2},
        {{"--threads", "-3"}, {}, "--threads wants a whole number", 2},
        {{"--metrics", "maybe"}, {}, "--metrics wants on or off", 2},
        {{"--per-address", "0"}, {}, "--per-address wants a whole number", 2},
        {{"--trusted-proxy", "balancer.example.org"}, {}, "--trusted-proxy wants an IP address", 2},
        {{}, {"TOLVARO_CLOUD_TRUSTED_PROXY=10.0.0.5,nope"}, "TOLVARO_CLOUD_TRUSTED_PROXY: --trusted-proxy wants an IP address", 2},
        {{"--prot", "80"}, {}, "unknown flag: --prot", 2},
        {{"--port"}, {}, "--port wants a value", 2},
        {{}, {"TOLVARO_CLOUD_PORT=eighty"}, "TOLVARO_CLOUD_PORT: --port wants a port number", 2},
        {{"--smtp", "mail.example.org"}, {}, "--smtp wants smtp://", 2},
        {{"--smtp", "smtp://mail.example.org:587"}, {}, "--smtp needs --mail-from", 2},
        {{"--seed", "/nonexistent/seed"}, {}, "the seed folder /nonexistent/seed does not exist", 1},
        {{"--seed", data.string()}, {}, "holds no designer documents", 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--data", data.string()};
        if (std::find(c.args.begin(), c.args.end(), "--seed") == c.args.end()) args.insert(args.end(), {"--seed", ""});
        // The case's own arguments come last: a lone --port must end the command line, or the next
        // word would be taken as its value.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto [code, said] = RunToEnd(args, c.env);
        EXPECT_EQ(code, c.code) << c.says << "\n" << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // A server that started, announced itself and then failed could pass the two checks above;
        // this one catches it.
        EXPECT_EQ(said.find("listening on"), std::string::npos) << said;
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

TEST(Operator, EachFlagHasItsEnvironmentVariableAndTheFlagWins) {
    auto env = [](std::map<std::string, std::string> vars) {
        // The map is captured by value because the lookup outlives the call to env. nullopt means
        // unset, which differs from a variable set to an empty text.
        return [vars](const std::string& name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    };
    auto both = cloudserver::ParseConfig({"--port", "9001"},
                                         env({{"TOLVARO_CLOUD_PORT", "9000"}, {"TOLVARO_CLOUD_POSTGRES", "postgresql:///x"},
                                              {"TOLVARO_CLOUD_SESSION_IDLE_DAYS", "7"}, {"TOLVARO_CLOUD_SEED", ""},
                                              {"TOLVARO_CLOUD_THREADS", "40"}}),
                                         "");
    ASSERT_EQ(both.error, "");
    // Only the port is given both ways, and the flag's 9001 beats the variable's 9000. The rest
    // come from the variables; with no pool size set, PoolSize() is expected to follow the 40
    // threads.
    EXPECT_EQ(both.config.port, 9001);
    EXPECT_EQ(both.config.postgres, "postgresql:///x");
    EXPECT_EQ(both.config.sessionIdleDays, 7);
    EXPECT_EQ(both.config.PoolSize(), 40);
    // The proxies' variable is a list; flags, which may repeat, replace it.
    auto proxies = cloudserver::ParseConfig({"--seed", "", "--per-address", "9"},
                                            env({{"HOME", "/home/op"}, {"TOLVARO_CLOUD_TRUSTED_PROXY", "10.0.0.5, ::ffff:10.0.0.6"},
                                                 {"TOLVARO_CLOUD_PER_ADDRESS", "40"}}),
                                            "");
    ASSERT_EQ(proxies.error, "");
    // The space after the comma is dropped, and the second entry, an IPv4 address written in its
    // IPv6-mapped form, is reduced to plain IPv4.
    EXPECT_EQ(proxies.config.trustedProxies, (std::vector<std::string>{"10.0.0.5", "10.0.0.6"}));
    EXPECT_EQ(proxies.config.perAddress, 9);
    auto flagged = cloudserver::ParseConfig({"--seed", "", "--trusted-proxy", "10.0.0.7", "--trusted-proxy", "2001:DB8::1"},
                                            env({{"HOME", "/home/op"}, {"TOLVARO_CLOUD_TRUSTED_PROXY", "10.0.0.5"}}), "");
    ASSERT_EQ(flagged.error, "");
    EXPECT_EQ(flagged.config.trustedProxies, (std::vector<std::string>{"10.0.0.7", "2001:db8::1"}));
    // ./serve and the server share one default folder; a service gets its state directory.
    EXPECT_EQ(cloudserver::ParseConfig({"--seed", ""}, env({{"HOME", "/home/op"}}), "").config.data,
              "/home/op/.local/share/tolvaro-cloud");
    // systemd sets STATE_DIRECTORY for a unit with StateDirectory=, and it goes before HOME when
    // both are set.
    EXPECT_EQ(cloudserver::ParseConfig({"--seed", ""}, env({{"HOME", "/home/op"}, {"STATE_DIRECTORY", "/var/lib/tolvaro-cloud"}}), "")
                  .config.data,
              "/var/lib/tolvaro-cloud");
    // Every flag is in --help with its variable.
    const std::string help = cloudserver::ConfigHelp();
    // This list is kept by hand: a new flag is checked only once it is added here.
    for (const char* flag : {"data", "postgres", "pool", "host", "port", "seed", "threads", "metrics", "session-idle-days",
                             "public-url", "smtp", "smtp-user", "smtp-password", "smtp-tls", "mail-from", "trusted-proxy",
                             "per-address"}) {
        std::string var = std::string("TOLVARO_CLOUD_") + flag;
        // Turns smtp-tls into TOLVARO_CLOUD_SMTP_TLS. In the searches below, the space after the
        // flag and the brackets round the variable keep --smtp from being found in --smtp-user.
        for (char& ch : var) ch = ch == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_NE(help.find(std::string("--") + flag + " "), std::string::npos) << flag;
        EXPECT_NE(help.find("(" + var + ")"), std::string::npos) << var;
    }
}

TEST(Operator, TheInstalledServerFindsItsDesignerDocumentsAndServiceFiles) {
    auto prefix = FreshDir("prefix");
    // Only the cloud component is installed. The log lies in the prefix itself, which must
    // therefore exist before the shell opens it, and is shown if the install fails.
    const std::string install = "cmake --install " + std::string(TOLVARO_BUILD_DIR) + " --prefix " + prefix.string() +
                                " --component cloud >" + (prefix / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadFile(prefix / "install.log");
    const auto program = prefix / "bin" / "tolvaro-cloud";
    ASSERT_TRUE(fs::exists(program));
    EXPECT_TRUE(fs::exists(prefix / "share/tolvaro-cloud/seed/Level Progression.json"));
    EXPECT_TRUE(fs::exists(prefix / "share/tolvaro-cloud/tolvaro-cloud.conf.example"));
    const std::string unit = ReadFile(prefix / "lib/systemd/system/tolvaro-cloud.service");
    for (const char* line : {"DynamicUser=yes", "StateDirectory=tolvaro-cloud", "Restart=on-failure", "NoNewPrivileges=yes"})
        EXPECT_NE(unit.find(line), std::string::npos) << line;

    // Started from the prefix without --seed: the documents beside it are served.
    Server server("sqlite", true, 16, {}, program.string());
    ASSERT_TRUE(server.ok()) << server.Log();
    auto client = server.Client();
    Answer level = Call(*client, "GET", "data/Developer/Level Progression", "");
    EXPECT_EQ(level.status, 200);
    EXPECT_TRUE(level.body["exists"].get<bool>()) << level.body;

    // Moved away from its documents, it refuses to start rather than serve none.
    auto lone = FreshDir("lone");
    fs::copy_file(program, lone / "tolvaro-cloud");
    fs::permissions(lone / "tolvaro-cloud", fs::perms::owner_all);
    Child alone({(lone / "tolvaro-cloud").string(), "--data", (lone / "data").string(), "--port", "0"}, {},
                (lone / "err.log").string());
    EXPECT_EQ(alone.ReadLine(30), "");
    EXPECT_EQ(alone.Wait(), 2);
    EXPECT_NE(ReadFile(lone / "err.log").find("no designer documents beside"), std::string::npos);
    std::error_code ec;
    fs::remove_all(prefix, ec);
    fs::remove_all(lone, ec);
}

TEST(Operator, TheUnitPassesTheSystemdCheck) {
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "systemd-analyze is not installed";
    auto dir = FreshDir("unit");
    // The unit as installed under the configured prefix, checked with a program at its ExecStart.
    std::string unit = ReadFile(fs::path(TOLVARO_BUILD_DIR) / "dist/tolvaro-cloud.service");
    const std::string key = "ExecStart=";
    // Replaces the text from the key up to, not including, the line break, since systemd-analyze
    // reports an ExecStart program that does not exist. Without the key, at is npos and replace
    // throws, which fails the test.
    auto at = unit.find(key), end = unit.find('\n', at);
    unit.replace(at, end - at, key + TOLVARO_CLOUD_SERVER);
    // The temporary stream closes at the end of this statement, so the whole unit is written
    // before the check reads it. The file keeps the unit's real name, which the last check
    // searches for.
    std::ofstream(dir / "tolvaro-cloud.service") << unit;
    const std::string check = "systemd-analyze verify " + (dir / "tolvaro-cloud.service").string() + " >" +
                              (dir / "verify.log").string() + " 2>&1";
    const int rc = std::system(check.c_str());
    const std::string said = ReadFile(dir / "verify.log");
    EXPECT_EQ(rc, 0) << said;
    // systemd-analyze can warn and still exit with 0. Warnings that name this unit count as
    // failures; those about other units on the machine do not.
    EXPECT_EQ(said.find("tolvaro-cloud.service:"), std::string::npos) << said;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(Operator, EveryRequestIsLoggedWithoutIdsAndMetricsAreOffUnlessAskedFor) {
    Server plain("sqlite");
    ASSERT_TRUE(plain.ok());
    auto c = plain.Client();
    EXPECT_EQ(Call(*c, "GET", "metrics", "").status, 404);
    EXPECT_EQ(Call(*c, "GET", "ping", "").body, (json{{"ok", true}}));
    Player p = SignInGuest(*c);
    ASSERT_EQ(Call(*c, "PUT", "data/Users/" + p.uid + "/PlayerData", p.token, R"({"money":3})").status, 200);
    EXPECT_EQ(Call(*c, "GET", "data/Users/" + p.uid + "/PlayerData", p.token).status, 200);
    // A signed-in player asking for another's data gets 403; a call with no session, further down,
    // gets 401.
    EXPECT_EQ(Call(*c, "GET", "data/Users/someone-else", p.token).status, 403);
    const std::string log = plain.Log();
    EXPECT_NE(log.find("GET ping 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST auth/anonymous 200 "), std::string::npos) << log;
    // The id and all that follows it are cut to one star, so calls on PlayerData and on the bare
    // user appear under the same route.
    EXPECT_NE(log.find("PUT data/Users/* 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET data/Users/* 403 "), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("GET data/Users/\\* 200 [0-9.]+ms"))) << log;
    EXPECT_EQ(log.find(p.uid), std::string::npos) << "a player id in the log";
    EXPECT_EQ(log.find(p.token), std::string::npos) << "a session in the log";

    Server counted("sqlite", false, 16, {"--metrics", "on"});
    ASSERT_TRUE(counted.ok());
    auto m = counted.Client();
    Player q = SignInGuest(*m);
    EXPECT_EQ(Call(*m, "GET", "data/Users/" + q.uid, q.token).status, 200);
    EXPECT_EQ(Call(*m, "GET", "data/Users/" + q.uid, "").status, 401);
    auto r = m->Get("/v1/metrics");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->get_header_value("Content-Type").find("text/plain"), std::string::npos);
    // Three requests were answered before this one: the sign-in, a read with 200 and a read with
    // 401. Each route and status pair thus counts 1, and the +Inf bucket, which takes in every
    // duration, equals the total of 3. The metrics request is not in its own reply.
    for (const char* line : {"tolvaro_cloud_requests_total{route=\"data/Users/*\",status=\"200\"} 1",
                             "tolvaro_cloud_requests_total{route=\"data/Users/*\",status=\"401\"} 1",
                             "tolvaro_cloud_requests_total{route=\"auth/anonymous\",status=\"200\"} 1",
                             "tolvaro_cloud_request_seconds_bucket{le=\"+Inf\"} 3", "tolvaro_cloud_request_seconds_count 3",
                             "# TYPE tolvaro_cloud_request_seconds histogram", "tolvaro_cloud_store_errors_total 0"})
        EXPECT_NE(r->body.find(line), std::string::npos) << line << "\n" << r->body;
}

int HealthStatus(httplib::Client& c) {
    auto r = c.Get("/v1/health");
    // 0 stands for no reply at all, so a caller can go on polling without a check of its own.
    return r ? r->status : 0;
}

// Health, a failing call's log line and the store-error counter follow the PostgreSQL server:
// stopped under the running server, then started again.
TEST(Operator, HealthAnswers503WhilePostgresIsDownAnd200WhenItIsBack) {
    // Declared before the server, so it is destroyed after it and the cluster's folder outlives
    // the connections to it.
    OwnPostgres pg;
    if (pg.url().empty()) GTEST_SKIP() << "no PostgreSQL server programs to run a cluster of the test's own";
    Server server("postgres", false, 8, {"--postgres", pg.url(), "--metrics", "on"});
    ASSERT_TRUE(server.ok()) << server.Log();
    auto c = server.Client();
    Player p = SignInGuest(*c);
    // Without this 200 first, the 503 below could have another cause than the stopped cluster.
    ASSERT_EQ(HealthStatus(*c), 200);

    pg.Stop();
    // pg.Stop waits for the cluster to be down, so one call is enough here, with no polling as
    // after the restart.
    EXPECT_EQ(HealthStatus(*c), 503);
    Answer failed = Call(*c, "GET", "data/Users/" + p.uid, p.token);
    EXPECT_EQ(failed.status, 500);
    EXPECT_NE(failed.body["error"].get<std::string>().find("Cloud store error: "), std::string::npos);
    EXPECT_GT(failed.body["error"].get<std::string>().size(), std::string("Cloud store error: ").size());
    const std::string log = server.Log();
    EXPECT_TRUE(std::regex_search(log, std::regex("error GET data/Users/\\* 500: Cloud store error: .+"))) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("error GET health 503: Cloud store error: .+"))) << log;

    ASSERT_TRUE(pg.Start());
    // Each pooled connection mends itself on its next use; the bound is far beyond that.
    int status = 0;
    // At most 200 tries with 100 ms between them, about 20 seconds of waiting besides the calls;
    // the first healthy answer ends the loop.
    for (int i = 0; i < 200 && status != 200; ++i) {
        status = HealthStatus(*c);
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Call(*c, "GET", "data/Users/" + p.uid, p.token).status, 200);
    auto metrics = c->Get("/v1/metrics");
    ASSERT_TRUE(metrics);
    // How many store errors were counted depends on how many polls failed, so the check is only
    // that the count has left 0.
    EXPECT_EQ(metrics->body.find("tolvaro_cloud_store_errors_total 0"), std::string::npos) << metrics->body;
}

TEST(Operator, AnOnlineBackupOfTheSqliteStoreRestores) {
    Server server("sqlite");
    ASSERT_TRUE(server.ok());
    auto c = server.Client();
    Player p = SignInGuest(*c);
    ASSERT_EQ(Call(*c, "PUT", "data/Users/" + p.uid + "/PlayerData", p.token, R"({"money":42})").status, 200);
    auto restored = FreshDir("restored");
    const auto copy = restored / "cloud-server.db";
    // Taken while the server runs and players write.
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        auto w = server.Client();
        // Writes only level, so money keeps its 42 and can be compared exactly in the copy,
        // whichever level the backup caught. A client of its own keeps these calls apart from the
        // test's.
        for (int i = 0; writing; ++i) Call(*w, "PUT", "data/Users/" + p.uid + "/PlayerData/level", p.token, std::to_string(i));
    });
    Child backup({TOLVARO_CLOUD_SERVER, "backup", copy.string(), "--data", server.data().string()});
    std::string said = backup.ReadAll(60);
    // EXPECT and not ASSERT: a return from here would destroy a thread still joinable, which ends
    // the whole test program through std::terminate.
    EXPECT_EQ(backup.Wait(), 0) << said;
    // The flag must drop before the join, or the writer would loop for good. It is atomic because
    // both threads use it.
    writing = false;
    writer.join();
    // A second copy over the first is refused.
    Child again({TOLVARO_CLOUD_SERVER, "backup", copy.string(), "--data", server.data().string()}, {},
                (restored / "again.log").string());
    again.ReadAll(30);
    EXPECT_EQ(again.Wait(), 1);
    EXPECT_NE(ReadFile(restored / "again.log").find("exists already"), std::string::npos);
    // Leaves the database copy alone in the folder, which now becomes a data folder. The copy's
    // name, cloud-server.db, is the one the server looks for there.
    fs::remove(restored / "again.log");

    Server fromCopy("sqlite", false, 16, {"--data", restored.string()});
    ASSERT_TRUE(fromCopy.ok()) << fromCopy.Log();
    auto r = fromCopy.Client();
    // The old token is accepted by the new server, so the backup carries the sessions as well as
    // the players' data.
    Answer back = Call(*r, "GET", "data/Users/" + p.uid + "/PlayerData/money", p.token);
    EXPECT_EQ(back.status, 200) << back.body;
    EXPECT_EQ(back.body["value"], 42);
    std::error_code ec;
    fs::remove_all(restored, ec);
}

}  // namespace
