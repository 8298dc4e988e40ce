// The cloud server under a crowd and under attack, on the real program: connections that are
// slow, idle or many; guesses sent together; a duel side rewriting the whole entry; board rows
// of any value; guest floods; requests the HTTP layer must refuse; a port already taken.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <arpa/inet.h>

#include <atomic>
#include <thread>

#include "server/ServerProcess.h"

using namespace servertest;
using nlohmann::json;

namespace {

// A raw connection to the server on loopback, optionally from another loopback source address
// (127.0.0.2 ...), which the server sees as another client.
class Raw {
public:
    explicit Raw(int port, const char* from = nullptr) : _fd(ConnectLoopback(port, from)) {}
    ~Raw() {
        if (_fd >= 0) close(_fd);
    }
    Raw(Raw&& o) noexcept : _fd(o._fd) { o._fd = -1; }
    Raw(const Raw&) = delete;
    bool ok() const { return _fd >= 0; }
    bool Send(const std::string& text) { return ok() && send(_fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size()); }
    // What arrives within seconds, up to the end of one answer (headers and Content-Length body)
    // or until the server closes; "" when nothing came.
    std::string Answer(double seconds) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (ok()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{_fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[4096];
            ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                _closed = true;
                break;
            }
            got.append(chunk, static_cast<std::size_t>(n));
            auto end = got.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            auto cl = got.find("Content-Length: ");
            if (cl != std::string::npos && cl < end && got.size() >= end + 4 + std::stoul(got.substr(cl + 16))) break;
        }
        return got;
    }
    // Whether the server closed the connection (read within seconds).
    bool ClosedWithin(double seconds) {
        Answer(seconds);
        return _closed;
    }

private:
    int _fd = -1;
    bool _closed = false;
};

std::string Ping() { return "GET /v1/ping HTTP/1.1\r\nHost: cloud\r\n\r\n"; }
bool IsOk(const std::string& answer) { return answer.rfind("HTTP/1.1 200", 0) == 0; }
int StatusOf(const std::string& answer) { return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0; }

// Room for a thousand and more sockets in this test process.
void RaiseDescriptors() {
    rlimit l{};
    getrlimit(RLIMIT_NOFILE, &l);
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
}

class Crowd : public ::testing::TestWithParam<std::string> {
protected:
    void Start(std::vector<std::string> extra = {}) {
        server = std::make_unique<Server>(GetParam(), false, 16, std::move(extra));
        ASSERT_TRUE(server->ok()) << "the server did not start";
        client = server->Client();
    }
    Answer Put(const std::string& path, const Player& p, const std::string& body) {
        return Call(*client, "PUT", "data/" + path, p.token, body);
    }
    json Value(const std::string& path, const Player& p) { return Call(*client, "GET", "data/" + path, p.token).body["value"]; }

    std::unique_ptr<Server> server;
    std::unique_ptr<httplib::Client> client;
};

// Slow and idle connections hold no worker: while 64 connections trickle their headers and a
// thousand kept-alive ones sit idle, every other client is answered. The bound is far beyond
// any answer time and far below the time a held worker would take to free itself.
TEST_P(Crowd, SlowAndIdleConnectionsDoNotKeepOthersWaiting) {
    SKIP_WITHOUT_STORE(GetParam());
    RaiseDescriptors();
    Start({"--per-address", "4000"});
    std::vector<Raw> slow;
    for (int i = 0; i < 64; ++i) {
        slow.emplace_back(server->port());
        ASSERT_TRUE(slow.back().Send("PUT /v1/data/x HTTP/1.1\r\n"));
    }
    std::vector<Raw> idle;
    for (int i = 0; i < 1000; ++i) {
        idle.emplace_back(server->port());
        ASSERT_TRUE(idle.back().Send(Ping()));
    }
    for (auto& c : idle) ASSERT_TRUE(IsOk(c.Answer(20)));
    for (int round = 0; round < 3; ++round) {
        for (auto& c : slow) c.Send("X-Slow: " + std::to_string(round) + "\r\n");
        Raw other(server->port());
        EXPECT_TRUE(IsOk((other.Send(Ping()), other.Answer(5)))) << "round " << round;
        Player p = SignInGuest(*client);
        EXPECT_FALSE(p.uid.empty());
        EXPECT_EQ(Put("Users/" + p.uid + "/PlayerData", p, R"({"money":1})").status, 200);
    }
    // The idle ones were kept, not dropped to make room: each still answers.
    for (int i = 0; i < 1000; i += 97) {
        ASSERT_TRUE(idle[i].Send(Ping()));
        EXPECT_TRUE(IsOk(idle[i].Answer(5))) << i;
    }
}

// One client address holds only so many connections: a new one takes an idle one's place, and
// with none idle it is turned away, while other addresses are served as before.
TEST_P(Crowd, OneAddressHoldsOnlyItsShareOfConnections) {
    SKIP_WITHOUT_STORE(GetParam());
    Start({"--per-address", "4"});
    std::vector<Raw> idle;
    for (int i = 0; i < 4; ++i) {
        idle.emplace_back(server->port(), "127.0.0.2");
        ASSERT_TRUE(idle.back().Send(Ping()));
        ASSERT_TRUE(IsOk(idle.back().Answer(5)));
    }
    Raw fifth(server->port(), "127.0.0.2");
    EXPECT_TRUE(IsOk((fifth.Send(Ping()), fifth.Answer(5))));
    EXPECT_TRUE(idle[0].ClosedWithin(5)) << "the longest idle connection made room";

    std::vector<Raw> busy;
    for (int i = 0; i < 4; ++i) {
        busy.emplace_back(server->port(), "127.0.0.3");
        ASSERT_TRUE(busy.back().Send("GET /v1/ping HTTP/1.1\r\n"));
    }
    // Give the server the four half-sent requests before the fifth comes.
    Raw probe(server->port(), "127.0.0.4");
    ASSERT_TRUE(IsOk((probe.Send(Ping()), probe.Answer(5))));
    Raw refused(server->port(), "127.0.0.3");
    refused.Send(Ping());
    EXPECT_TRUE(refused.Answer(5).empty());
    EXPECT_TRUE(refused.ClosedWithin(5));
    Raw elsewhere(server->port(), "127.0.0.5");
    EXPECT_TRUE(IsOk((elsewhere.Send(Ping()), elsewhere.Answer(5))));
    // The half-sent requests are still served once they are finished.
    ASSERT_TRUE(busy[0].Send("Host: cloud\r\n\r\n"));
    EXPECT_TRUE(IsOk(busy[0].Answer(5)));
}

// What the HTTP layer refuses before anything reaches the store, on both stores alike.
TEST_P(Crowd, MalformedRequestsAreRefusedAndStoreNothing) {
    SKIP_WITHOUT_STORE(GetParam());
    Start();
    Player a = SignInGuest(*client);
    const std::string mine = "/v1/data/Users/" + a.uid + "/PlayerData";
    const std::string auth = "Authorization: Bearer " + a.token + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const std::vector<Case> cases = {
        {"two equal lengths", "PUT " + mine + " HTTP/1.1\r\nHost: c\r\n" + auth + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"two different lengths", "PUT " + mine + " HTTP/1.1\r\nHost: c\r\n" + auth + "Content-Length: 2\r\nContent-Length: 12\r\n\r\n{}", 400},
        {"a length list", "PUT " + mine + " HTTP/1.1\r\nHost: c\r\n" + auth + "Content-Length: 2, 2\r\n\r\n{}", 400},
        {"a length beside chunks", "PUT " + mine + " HTTP/1.1\r\nHost: c\r\n" + auth +
                                       "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
        {"a declared body over the limit", "PUT " + mine + " HTTP/1.1\r\nHost: c\r\n" + auth + "Content-Length: 5000000\r\n\r\n", 413},
        {"a path that is not UTF-8", "PUT /v1/data/Users/" + a.uid + "/Bad%FF%FE HTTP/1.1\r\nHost: c\r\n" + auth +
                                         "Content-Length: 2\r\n\r\n{}", 400},
        {"an overlong UTF-8 slash", "GET /v1/data/Developer/%C0%AF HTTP/1.1\r\nHost: c\r\n\r\n", 400},
        {"a broken escape", "GET /v1/data/Developer/%G1 HTTP/1.1\r\nHost: c\r\n\r\n", 400},
        {"headers past their limit", "GET /v1/ping HTTP/1.1\r\nHost: c\r\nX-Big: " + std::string(64 * 1024, 'h') + "\r\n\r\n", 431},
    };
    for (const auto& t : cases) {
        Raw c(server->port());
        ASSERT_TRUE(c.Send(t.request)) << t.what;
        const std::string answer = c.Answer(10);
        EXPECT_EQ(StatusOf(answer), t.status) << t.what << ": " << answer.substr(0, 200);
        EXPECT_NE(answer.find("\"error\""), std::string::npos) << t.what;
        EXPECT_NE(answer.find("Date: "), std::string::npos) << t.what;
    }
    EXPECT_FALSE(Call(*client, "GET", "data/Users/" + a.uid, a.token).body["exists"].get<bool>());
    // The game's own client sends the same path escaped and gets it back unchanged.
    EXPECT_EQ(Put("Users/" + a.uid + "/PlayerData/Name%20%C3%A9", a, R"("x")").status, 200);
    EXPECT_EQ(Value("Users/" + a.uid + "/PlayerData", a), json({{"Name é", "x"}}));
}

// A request read in full before the server is asked to stop is still answered.
TEST_P(Crowd, StoppingFinishesWhatWasReadAndRefusesAPortInUse) {
    SKIP_WITHOUT_STORE(GetParam());
    Start();
    // A second server on the same port does not start beside the first.
    std::vector<std::string> args{TOLVARO_CLOUD_SERVER, "--port", std::to_string(server->port()), "--seed", ""};
    auto data = FreshDir("cloud-second");
    if (GetParam() == "sqlite") args.insert(args.end(), {"--data", data.string()});
    else args.insert(args.end(), {"--postgres", PostgresUrl()});
    Child second(args);
    EXPECT_NE(second.Wait(), 0);
    std::filesystem::remove_all(data);
    Raw kept(server->port());
    ASSERT_TRUE(kept.Send(Ping()));
    ASSERT_TRUE(IsOk(kept.Answer(5)));
    EXPECT_EQ(server->Terminate(), 0);
    EXPECT_TRUE(kept.ClosedWithin(5));
}

// Guesses sent together are each counted before any is checked: no more than the limit get a
// password check, the owner from another address still signs in, and the forwarding header
// counts only from a proxy the operator named.
TEST_P(Crowd, ParallelGuessesStopAtTheLimitAndDoNotLockTheOwnerOut) {
    SKIP_WITHOUT_STORE(GetParam());
    Start({"--trusted-proxy", "127.0.0.1"});
    const std::string email = RandomHex(10) + "@example.org";
    ASSERT_EQ(Call(*client, "POST", "auth/create", "", json{{"email", email}, {"password", "right-pass"}}.dump()).status, 200);
    auto signIn = [&](httplib::Client& c, const std::string& password, const std::string& from) {
        httplib::Headers headers{{"X-Forwarded-For", from}};
        auto r = c.Post("/v1/auth/signin", headers, json{{"email", email}, {"password", password}}.dump(), "application/json");
        return r ? r->status : 0;
    };
    std::atomic<int> checked{0}, slowed{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 100; ++i)
        guessers.emplace_back([&, i] {
            auto c = server->Client();
            const int status = signIn(*c, "guess-" + std::to_string(i), "198.51.100.7");
            if (status == 401) ++checked;
            if (status == 429) ++slowed;
        });
    for (auto& t : guessers) t.join();
    EXPECT_LE(checked.load(), 5);
    EXPECT_EQ(checked + slowed, 100);
    EXPECT_EQ(signIn(*client, "right-pass", "198.51.100.7"), 429) << "the guesser's address stays locked";
    EXPECT_EQ(signIn(*client, "right-pass", "203.0.113.9"), 200) << "the owner elsewhere signs in";
    // From an address that is no named proxy, the header is the client's own claim and ignored.
    Raw direct(server->port(), "127.0.0.2");
    const std::string body = json{{"email", email}, {"password", "right-pass"}}.dump();
    direct.Send("POST /v1/auth/signin HTTP/1.1\r\nHost: c\r\nX-Forwarded-For: 203.0.113.9\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(StatusOf(direct.Answer(10)), 200);
    for (int i = 0; i < 5; ++i) {
        Raw r(server->port(), "127.0.0.2");
        const std::string wrong = json{{"email", email}, {"password", "nope"}}.dump();
        r.Send("POST /v1/auth/signin HTTP/1.1\r\nHost: c\r\nX-Forwarded-For: 192.0.2." + std::to_string(i) +
               "\r\nContent-Length: " + std::to_string(wrong.size()) + "\r\n\r\n" + wrong);
        r.Answer(10);
    }
    Raw after(server->port(), "127.0.0.2");
    after.Send("POST /v1/auth/signin HTTP/1.1\r\nHost: c\r\nX-Forwarded-For: 192.0.2.77\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(StatusOf(after.Answer(10)), 429) << "a made-up forwarding header did not escape the lock";
}

// Side B rewriting the whole duel, or side A making one with B's result filled in, is held to
// the rules of a field write.
TEST_P(Crowd, AWholeDuelWriteChangesOnlyTheWritersOwnFields) {
    SKIP_WITHOUT_STORE(GetParam());
    Start();
    Player a = SignInGuest(*client), b = SignInGuest(*client);
    const json fresh = {{"nStartTime", 2},  {"nDifficulty", 4}, {"strUser1ID", a.uid}, {"strUser1Name", "A"},
                        {"nUser1Score", 0}, {"nUser1Finished", 0}, {"strUser2ID", b.uid}, {"strUser2Name", "B"},
                        {"nUser2Score", 0}, {"nUser2Finished", 0}};
    auto with = [&](std::initializer_list<std::pair<const char*, json>> changes) {
        json d = fresh;
        for (auto& [k, v] : changes) d[k] = v;
        return d;
    };
    const std::string made = NewGuid();
    struct Case {
        const char* what;
        Player who;
        json entry;
        int status;
    };
    const std::vector<Case> creates = {
        {"A with B's score", a, with({{"nUser2Score", 50}}), 403},
        {"A with B finished", a, with({{"nUser2Finished", 1}}), 403},
        {"B with A's score", b, with({{"nUser1Score", 9}}), 403},
    };
    for (const auto& t : creates) EXPECT_EQ(Put("Multiplay/Playing/" + made, t.who, t.entry.dump()).status, t.status) << t.what;
    EXPECT_FALSE(Call(*client, "GET", "data/Multiplay/Playing/" + made, a.token).body["exists"].get<bool>());

    ASSERT_EQ(Put("Multiplay/Playing/" + made, a, with({{"nUser1Score", 77}, {"nUser1Finished", 1}}).dump()).status, 200);
    const json stored = with({{"nUser1Score", 77}, {"nUser1Finished", 1}});
    const std::vector<Case> rewrites = {
        {"B resets A's score", b, with({{"nUser2Score", 5}}), 403},
        {"B clears A's finish", b, with({{"nUser1Score", 77}, {"nUser2Score", 5}}), 403},
        {"B changes the difficulty", b, with({{"nUser1Score", 77}, {"nUser1Finished", 1}, {"nDifficulty", 1}}), 403},
        {"B drops a field", b, [&] { json d = stored; d.erase("strUser1Name"); return d; }(), 403},
        {"A writes B's score", a, with({{"nUser1Score", 77}, {"nUser1Finished", 1}, {"nUser2Score", 3}}), 403},
    };
    for (const auto& t : rewrites) EXPECT_EQ(Put("Multiplay/Playing/" + made, t.who, t.entry.dump()).status, t.status) << t.what;
    EXPECT_EQ(Value("Multiplay/Playing/" + made, a), stored);
    // Its own fields in a whole entry are B's to write.
    const json done = with({{"nUser1Score", 77}, {"nUser1Finished", 1}, {"nUser2Score", 60}, {"nUser2Finished", 1}});
    EXPECT_EQ(Put("Multiplay/Playing/" + made, b, done.dump()).status, 200);
    EXPECT_EQ(Value("Multiplay/Playing/" + made, a), done);
}

// A server compares a save with what the store holds, never only with what it wrote itself:
// another server on the same store changes the record in between, whole and in one field, and
// the first server's next save of its own earlier record must still land whole.
TEST_P(Crowd, ASaveLandsWholeAfterAnotherServerChangedTheRecord) {
    SKIP_WITHOUT_STORE(GetParam());
    Start();
    std::vector<std::string> same;
    if (GetParam() == "sqlite") same = {"--data", server->data().string()};
    Server other(GetParam(), false, 16, same);
    ASSERT_TRUE(other.ok());
    auto there = other.Client();
    Player p = SignInGuest(*client);
    const std::string path = "Users/" + p.uid + "/PlayerData";
    const json mine = {{"money", 1}, {"playerName", "Brisa"}, {"kit", {{"boots", 1}, {"cape", 2}}}};
    ASSERT_EQ(Put(path, p, mine.dump()).status, 200);
    const json theirs = {{"money", 2}, {"playerName", "Brisa"}, {"kit", {{"boots", 1}}}};
    ASSERT_EQ(Call(*there, "PUT", "data/" + path, p.token, theirs.dump()).status, 200);
    ASSERT_EQ(Put(path, p, mine.dump()).status, 200);
    EXPECT_EQ(Call(*there, "GET", "data/" + path, p.token).body["value"], mine);
    // One field changed there, then the whole record again here.
    ASSERT_EQ(Call(*there, "PUT", "data/" + path + "/money", p.token, "5").status, 200);
    ASSERT_EQ(Put(path, p, mine.dump()).status, 200);
    EXPECT_EQ(Call(*there, "GET", "data/" + path, p.token).body["value"], mine);
    // Saves that change one value in turn, as the game's are, keep every other value.
    for (int money = 10; money < 14; ++money) {
        json next = mine;
        next["money"] = money;
        ASSERT_EQ(Put(path, p, next.dump()).status, 200);
        EXPECT_EQ(Value(path, p), next);
    }
}

// A board row holds what the game writes and nothing else.
TEST_P(Crowd, BoardRowsHoldOnlyWhatAWeekOfPlayCanMake) {
    SKIP_WITHOUT_STORE(GetParam());
    Start();
    Player p = SignInGuest(*client);
    const std::string week = RunningWeek();
    struct Case {
        const char* what;
        std::string week, body;
        int status;
    };
    const std::vector<Case> cases = {
        {"the game's own row", week, BoardRow("Mara", 1250.5, 2), 200},
        {"a whole-number score", week, R"({"strUserName":"Mara","nStyle":0,"fScore":40})", 200},
        {"a name of 24 letters in Cyrillic", week, BoardRow("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", 1), 200},
        {"a huge score", week, BoardRow("Mara", 1e38), 400},
        {"a negative score", week, BoardRow("Mara", -1e9), 400},
        {"a score as text", week, R"({"strUserName":"Mara","nStyle":1,"fScore":"999"})", 400},
        {"a name of 25 letters", week, BoardRow(std::string(25, 'n'), 1), 400},
        {"a 200 kB name", week, BoardRow(std::string(200000, 'n'), 1), 400},
        {"a name that is a number", week, R"({"strUserName":7,"nStyle":1,"fScore":1})", 400},
        {"no such style", week, BoardRow("Mara", 1, 42), 400},
        {"a style with a fraction", week, R"({"strUserName":"Mara","nStyle":1.5,"fScore":1})", 400},
        {"an extra field", week, R"({"strUserName":"Mara","nStyle":1,"fScore":1,"bCheat":true})", 400},
        {"a missing field", week, R"({"strUserName":"Mara","fScore":1})", 400},
        {"not an object", week, "12", 400},
        {"a week that cannot be", "9999-99", BoardRow("Mara", 1), 400},
        {"a week long gone", "2001-3", BoardRow("Mara", 1), 400},
    };
    for (const auto& t : cases) {
        for (const std::string board : {"Leaderboard/", "Multiplay/Ranking/"}) {
            const std::string path = board + t.week + "/" + p.uid;
            Answer r = Put(path, p, t.body);
            EXPECT_EQ(r.status, t.status) << board << t.what << ": " << r.body.dump().substr(0, 200);
            if (t.status == 200) EXPECT_EQ(Value(path, p), json::parse(t.body)) << t.what;
        }
    }
    // One field at a time, with its own type.
    EXPECT_EQ(Put("Leaderboard/" + week + "/" + p.uid + "/fScore", p, "55").status, 200);
    EXPECT_EQ(Put("Leaderboard/" + week + "/" + p.uid + "/fScore", p, "1e30").status, 400);
    EXPECT_EQ(Put("Leaderboard/" + week + "/" + p.uid + "/bCheat", p, "true").status, 400);
    EXPECT_EQ(Value("Leaderboard/" + week + "/" + p.uid + "/fScore", p), json(55));
    // Removing one's own row stays possible.
    EXPECT_EQ(Call(*client, "DELETE", "data/Leaderboard/" + week + "/" + p.uid, p.token).status, 200);
}

// A flood of guest sign-ups from one address stops after a burst a household never reaches,
// while players behind other addresses still get in.
TEST_P(Crowd, AGuestFloodFromOneAddressIsCutOffAndOthersStillSignUp) {
    SKIP_WITHOUT_STORE(GetParam());
    Start({"--trusted-proxy", "127.0.0.1"});
    auto guest = [&](const std::string& from) {
        auto r = client->Post("/v1/auth/anonymous", httplib::Headers{{"X-Forwarded-For", from}}, "{}", "application/json");
        return r ? r->status : 0;
    };
    // Addresses of their own each run: a shared PostgreSQL keeps its counts between runs.
    auto address = [] { return "10." + std::to_string(std::rand() % 250 + 1) + "." + std::to_string(std::rand() % 250 + 1) + "." +
                                std::to_string(std::rand() % 250 + 1); };
    std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid()));
    const std::string flood = address(), other = address();
    int made = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        const int status = guest(flood);
        if (status == 200) ++made;
        else if (status == 429) ++refused;
    }
    EXPECT_GE(made, 20) << "a household's players all get in";
    EXPECT_LE(made, 100);
    EXPECT_EQ(made + refused, 300);
    EXPECT_EQ(guest(other), 200);
    EXPECT_EQ(guest(flood), 429);
}

INSTANTIATE_TEST_SUITE_P(Stores, Crowd, ::testing::ValuesIn(Stores()), [](const auto& info) { return info.param; });

}  // namespace

// An answer sent from the worker that made it: one larger than the socket takes at once still
// arrives whole at a client that reads it late, and the connection then serves what follows,
// two requests sent together included.
TEST_P(Crowd, ALargeAnswerReadLateArrivesWholeAndTheConnectionGoesOn) {
    SKIP_WITHOUT_STORE(GetParam());
    Start();
    // An account's quota holds more than a socket takes at once (a few megabytes).
    Answer made = Call(*client, "POST", "auth/create", "", json{{"email", RandomHex(10) + "@example.org"}, {"password", "right-pass"}}.dump());
    ASSERT_EQ(made.status, 200);
    const Player p{made.body["user"]["uid"].get<std::string>(), made.body["token"].get<std::string>()};
    json big = json::object();
    for (const char* part : {"a", "b", "c"}) {
        json values = json::object();
        for (int i = 0; i < 3000; ++i) values["k" + std::to_string(10000 + i)] = std::string(900, 'a' + i % 26);
        ASSERT_EQ(Put("Users/" + p.uid + "/Big/" + part, p, values.dump()).status, 200);
        big[part] = std::move(values);
    }
    Raw late(server->port());
    const std::string get = "GET /v1/data/Users/" + p.uid + "/Big HTTP/1.1\r\nHost: cloud\r\nAuthorization: Bearer " + p.token + "\r\n\r\n";
    ASSERT_TRUE(late.Send(get));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string answer = late.Answer(30);
    ASSERT_TRUE(IsOk(answer)) << answer.substr(0, 200);
    const json got = json::parse(answer.substr(answer.find("\r\n\r\n") + 4), nullptr, false);
    ASSERT_FALSE(got.is_discarded()) << answer.size() << " bytes came";
    EXPECT_EQ(got["value"], big);
    ASSERT_TRUE(late.Send(Ping() + Ping()));
    auto answers = [](const std::string& text) {
        int n = 0;
        for (auto at = text.find("HTTP/1.1 200"); at != std::string::npos; at = text.find("HTTP/1.1 200", at + 1)) ++n;
        return n;
    };
    std::string both = late.Answer(5);
    if (answers(both) < 2) both += late.Answer(5);
    EXPECT_EQ(answers(both), 2) << both;
}
