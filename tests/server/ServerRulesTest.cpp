// The cloud server against its players: who may touch what, the duel queue's conditional join,
// sessions, accounts and bad input. Every test runs on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <regex>

#include "engine/DateTime.h"
#include "server/ServerProcess.h"

using namespace servertest;
using nlohmann::json;

namespace {

// Drives a running server over HTTP and checks the status of each answer and what can be read back
// afterwards. For each test SetUp starts a new server on the store named by the parameter, then
// makes a client for its port. Tests create players, act through Get, Put and Del with a player's
// token, and use Value to see what was stored. SQLite gets a fresh folder each time, while the
// PostgreSQL runs share one database, so tests keep apart by using random GUIDs, new players and
// random e-mail addresses.
class ServerRules : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The skip macro returns from the function it stands in, so it has to be here, before a
        // server is started. GoogleTest then leaves out the test body as well.
        SKIP_WITHOUT_STORE(GetParam());
        server = std::make_unique<Server>(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so no test reaches the null
        // client. ok() is true only when the server printed its "listening on" line with a port
        // above 0.
        ASSERT_TRUE(server->ok()) << "the server did not start";
        client = server->Client();
    }
    Answer Get(const std::string& path, const Player& p) { return Call(*client, "GET", "data/" + path, p.token); }
    // body is sent as it stands, so it must already be JSON text: "12" is a number, while a string
    // needs its quotes, as json("B").dump() gives them.
    Answer Put(const std::string& path, const Player& p, const std::string& body) {
        return Call(*client, "PUT", "data/" + path, p.token, body);
    }
    Answer Del(const std::string& path, const Player& p) { return Call(*client, "DELETE", "data/" + path, p.token); }
    // An answer object without a "value" key gives null, because operator[] on a non-const json
    // adds the missing key. A refused read therefore looks like an absent value here; use Get and
    // its status where the two must be told apart.
    json Value(const std::string& path, const Player& p) { return Get(path, p).body["value"]; }
    // A player with an e-mail sign-in (a guest has a smaller quota).
    Player Member() {
        // The empty token makes Call send no Authorization header. The address is random because
        // an address that already has an account is answered with 409.
        Answer a = Call(*client, "POST", "auth/create", "",
                        json{{"email", RandomHex(10) + "@example.org"}, {"password", "member-pass"}}.dump());
        // A failed sign-up gives a Player with an empty uid, which the callers check with ASSERT
        // before they build paths from it.
        if (a.status != 200) return {};
        return Player{a.body["user"]["uid"].get<std::string>(), a.body["token"].get<std::string>()};
    }

    // Members are destroyed in reverse order, so the client goes first and then the server, whose
    // destructor kills the process and removes its folders. No TearDown is needed.
    std::unique_ptr<Server> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_P(ServerRules, EveryAttemptOnAnotherPlayersDataIsRefusedAndChangesNothing) {
    // A is the outsider who tries everything, B owns the data, and C is B's opponent.
    Player a = SignInGuest(*client), b = SignInGuest(*client), c = SignInGuest(*client);
    ASSERT_FALSE(a.uid.empty());
    // Taken once and reused, so that the rows written and the rows read back have the same path
    // even if the week changes during the test.
    const std::string week = RunningWeek();
    const std::string open = NewGuid(), taken = NewGuid(), duel = NewGuid();
    // What B owns: a record, a board row, a one-on-one row, an open search, a search C joined
    // and a duel with C in which B is side A.
    ASSERT_EQ(Put("Users/" + b.uid + "/PlayerData", b, R"({"money":10})").status, 200);
    ASSERT_EQ(Put("Leaderboard/" + week + "/" + b.uid, b, BoardRow("B", 5)).status, 200);
    ASSERT_EQ(Put("Multiplay/Ranking/" + week + "/" + b.uid, b, BoardRow("B", 3)).status, 200);
    // An empty strUser2ID is what marks side B as free; the two searches below start from this
    // same body.
    const json search = {{"nStartTime", 1}, {"strUser1ID", b.uid}, {"strUser1Name", "B"}, {"strUser2ID", ""},
                         {"strUser2Name", ""}};
    ASSERT_EQ(Put("Multiplay/Searching/" + open, b, search.dump()).status, 200);
    ASSERT_EQ(Put("Multiplay/Searching/" + taken, b, search.dump()).status, 200);
    // C joins by writing its own uid into side B, which turns this entry into the taken one while
    // the other stays open.
    ASSERT_EQ(Put("Multiplay/Searching/" + taken + "/strUser2ID", c, json(c.uid).dump()).status, 200);
    const json record = {{"nStartTime", 2},  {"nDifficulty", 4}, {"strUser1ID", b.uid}, {"strUser1Name", "B"},
                         {"nUser1Score", 0}, {"nUser1Finished", 0}, {"strUser2ID", c.uid}, {"strUser2Name", "C"},
                         {"nUser2Score", 0}, {"nUser2Finished", 0}};
    ASSERT_EQ(Put("Multiplay/Playing/" + duel, b, record.dump()).status, 200);

    struct Attempt {
        const char* what;
        std::string method, path, body;
        int status;
    };
    // The paths name B's real entries, so a refusal can't come from the data being absent. Single
    // fields, whole entries and whole branches are all tried, since a write to a parent such as
    // Users would otherwise get round a check made on the player's own path.
    const std::vector<Attempt> attempts = {
        {"read B's record", "GET", "Users/" + b.uid + "/PlayerData", "", 403},
        {"read all of B", "GET", "Users/" + b.uid, "", 403},
        {"read every player", "GET", "Users", "", 403},
        {"overwrite B's record", "PUT", "Users/" + b.uid + "/PlayerData", R"({"money":0})", 403},
        {"write a field of B's record", "PUT", "Users/" + b.uid + "/PlayerData/money", "0", 403},
        {"remove all of B", "DELETE", "Users/" + b.uid, "", 403},
        {"write every player at once", "PUT", "Users", R"({"x":1})", 403},
        {"overwrite B's board row", "PUT", "Leaderboard/" + week + "/" + b.uid, R"({"score":0})", 403},
        {"remove B's board row", "DELETE", "Leaderboard/" + week + "/" + b.uid, "", 403},
        {"replace the whole week", "PUT", "Leaderboard/" + week, R"({"x":{"score":1}})", 403},
        {"overwrite B's one-on-one row", "PUT", "Multiplay/Ranking/" + week + "/" + b.uid, R"({"fScore":0})", 403},
        {"rewrite B's open search", "PUT", "Multiplay/Searching/" + open,
         json{{"strUser1ID", a.uid}, {"strUser2ID", ""}}.dump(), 403},
        {"remove B's open search", "DELETE", "Multiplay/Searching/" + open, "", 403},
        {"join as somebody else", "PUT", "Multiplay/Searching/" + open + "/strUser2ID", json(c.uid).dump(), 403},
        {"fill side B with a bot on B's search", "PUT", "Multiplay/Searching/" + open + "/strUser2ID",
         json("FAKE-BOT-1").dump(), 403},
        {"join a search that is taken", "PUT", "Multiplay/Searching/" + taken + "/strUser2ID", json(a.uid).dump(), 403},
        {"rename the taken side B", "PUT", "Multiplay/Searching/" + taken + "/strUser2Name", json("A").dump(), 403},
        {"write side A of B's duel", "PUT", "Multiplay/Playing/" + duel + "/nUser1Score", "99", 403},
        {"write side B of B's duel", "PUT", "Multiplay/Playing/" + duel + "/nUser2Score", "99", 403},
        {"finish for side B", "PUT", "Multiplay/Playing/" + duel + "/nUser2Finished", "1", 403},
        {"replace B's duel", "PUT", "Multiplay/Playing/" + duel, record.dump(), 403},
        {"remove B's duel", "DELETE", "Multiplay/Playing/" + duel, "", 403},
        {"remove the whole queue", "DELETE", "Multiplay/Searching", "", 403},
        {"a queue key that is no GUID", "PUT", "Multiplay/Searching/not-a-guid",
         json{{"strUser1ID", a.uid}}.dump(), 403},
        {"the designer data", "PUT", "Developer/Level Progression", "{}", 403},
        {"a root players may not use", "PUT", "Admin/x", "1", 403},
    };
    // Each attempt uses A's valid token, so the expected answer is 403 (known, but not allowed)
    // and not 401. EXPECT lets the loop go on after a failure, and the attempt's description says
    // which one it was.
    for (const auto& t : attempts) {
        Answer r = Call(*client, t.method, "data/" + t.path, a.token, t.body);
        EXPECT_EQ(r.status, t.status) << t.what << ": " << r.body.dump();
        EXPECT_TRUE(r.body.contains("error")) << t.what;
    }
    // Side B of the duel may not write side A's score either.
    EXPECT_EQ(Put("Multiplay/Playing/" + duel + "/nUser1Score", c, "7").status, 403);

    // The private record is read with B's token, because A would get 403 for it. The boards,
    // searches and duels below are read with A's token, which also shows that other players may
    // read them.
    EXPECT_EQ(Value("Users/" + b.uid + "/PlayerData", b), json({{"money", 10}}));
    EXPECT_EQ(Value("Leaderboard/" + week + "/" + b.uid, a), json::parse(BoardRow("B", 5)));
    EXPECT_EQ(Value("Multiplay/Ranking/" + week + "/" + b.uid, a), json::parse(BoardRow("B", 3)));
    EXPECT_EQ(Value("Multiplay/Searching/" + open, a), search);
    EXPECT_EQ(Value("Multiplay/Searching/" + taken + "/strUser2ID", a), json(c.uid));
    EXPECT_EQ(Value("Multiplay/Playing/" + duel, a), record);
}

TEST_P(ServerRules, TheDuelQueueJoinsOnceAndEachSideWritesOnlyItsOwnFields) {
    // A opens the search, B joins it, and C is the outsider who comes too late.
    Player a = SignInGuest(*client), b = SignInGuest(*client), c = SignInGuest(*client);
    const std::string id = NewGuid();
    const json search = {{"nStartTime", 1}, {"strUser1ID", a.uid}, {"strUser1Name", "A"}, {"strUser2ID", ""},
                         {"strUser2Name", ""}};
    // Nobody can join or name a side of an entry that does not exist.
    EXPECT_EQ(Put("Multiplay/Searching/" + id + "/strUser2ID", b, json(b.uid).dump()).status, 403);
    // Side A is always the writer of a new search.
    EXPECT_EQ(Put("Multiplay/Searching/" + id, b, search.dump()).status, 403);
    ASSERT_EQ(Put("Multiplay/Searching/" + id, a, search.dump()).status, 200);
    // B may not name side B before it has joined. The same write succeeds further down, once
    // strUser2ID holds B's uid.
    EXPECT_EQ(Put("Multiplay/Searching/" + id + "/strUser2Name", b, json("B").dump()).status, 403);
    ASSERT_EQ(Put("Multiplay/Searching/" + id + "/strUser2ID", b, json(b.uid).dump()).status, 200);
    // A second joiner loses; the winner may repeat its own join and name itself.
    EXPECT_EQ(Put("Multiplay/Searching/" + id + "/strUser2ID", c, json(c.uid).dump()).status, 403);
    EXPECT_EQ(Put("Multiplay/Searching/" + id + "/strUser2ID", b, json(b.uid).dump()).status, 200);
    EXPECT_EQ(Put("Multiplay/Searching/" + id + "/strUser2Name", b, json("B").dump()).status, 200);
    // Side A cannot swap its opponent for a bot once side B is taken.
    EXPECT_EQ(Put("Multiplay/Searching/" + id + "/strUser2ID", a, json("FAKE-BOT-9").dump()).status, 403);

    // The duel: made by a side, scores and finish flags by their own side, the rest fixed.
    const json record = {{"nStartTime", 2},  {"nDifficulty", 4}, {"strUser1ID", a.uid}, {"strUser1Name", "A"},
                         {"nUser1Score", 0}, {"nUser1Finished", 0}, {"strUser2ID", b.uid}, {"strUser2Name", "B"},
                         {"nUser2Score", 0}, {"nUser2Finished", 0}};
    // C is neither side of the record, so it can't create the duel, even with a well-formed body.
    EXPECT_EQ(Put("Multiplay/Playing/" + id, c, record.dump()).status, 403);
    ASSERT_EQ(Put("Multiplay/Playing/" + id, a, record.dump()).status, 200);
    // Side A may clear away its search once the duel exists. The duel has the same id but lies
    // under Playing, so the writes that follow must still work.
    EXPECT_EQ(Del("Multiplay/Searching/" + id, a).status, 200);
    EXPECT_EQ(Put("Multiplay/Playing/" + id + "/nUser1Score", a, "12").status, 200);
    EXPECT_EQ(Put("Multiplay/Playing/" + id + "/nUser2Score", b, "8").status, 200);
    EXPECT_EQ(Put("Multiplay/Playing/" + id + "/nUser2Finished", b, "1").status, 200);
    // Had this been accepted, nUser2Score would read 0 below in place of B's 8.
    EXPECT_EQ(Put("Multiplay/Playing/" + id + "/nUser2Score", a, "0").status, 403);
    EXPECT_EQ(Put("Multiplay/Playing/" + id + "/nDifficulty", a, "1").status, 403);
    EXPECT_EQ(Put("Multiplay/Playing/" + id + "/strUser2ID", a, json(c.uid).dump()).status, 403);
    // Read by C, who has no side in the duel: outsiders can't write to it but can see it.
    json duel = Value("Multiplay/Playing/" + id, c);
    EXPECT_EQ(duel["nUser1Score"], 12);
    EXPECT_EQ(duel["nUser2Score"], 8);
    EXPECT_EQ(duel["nUser2Finished"], 1);
    EXPECT_EQ(duel["nDifficulty"], 4);

    // A simulated opponent is filled in by side A alone, while side B is free.
    const std::string lone = NewGuid();
    json mine = search;
    ASSERT_EQ(Put("Multiplay/Searching/" + lone, a, mine.dump()).status, 200);
    // B could take side B with its own uid, but not put a bot there; the next line sends the same
    // value as side A and is accepted.
    EXPECT_EQ(Put("Multiplay/Searching/" + lone + "/strUser2ID", b, json("FAKE-BOT-5").dump()).status, 403);
    EXPECT_EQ(Put("Multiplay/Searching/" + lone + "/strUser2ID", a, json("FAKE-BOT-5").dump()).status, 200);
    EXPECT_EQ(Put("Multiplay/Searching/" + lone + "/strUser2Name", a, json("Bot").dump()).status, 200);
}

TEST_P(ServerRules, OnlyOneOfManyConcurrentJoinersTakesSideB) {
    Player a = SignInGuest(*client);
    const std::string id = NewGuid();
    ASSERT_EQ(Put("Multiplay/Searching/" + id, a,
                  json{{"nStartTime", 1}, {"strUser1ID", a.uid}, {"strUser1Name", "A"}, {"strUser2ID", ""},
                       {"strUser2Name", ""}}
                      .dump())
                  .status,
              200);
    std::vector<Player> joiners;
    for (int i = 0; i < 12; ++i) joiners.push_back(SignInGuest(*client));
    // Sized before the threads start, so each thread writes only its own element and no lock is
    // needed.
    std::vector<int> status(joiners.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < joiners.size(); ++i)
        threads.emplace_back([&, i] {
            // With a client of its own each thread has its own connection, so the joins can reach
            // the server together. The index is captured by value because the loop changes it
            // while threads are running.
            auto c = server->Client();
            status[i] = Call(*c, "PUT", "data/Multiplay/Searching/" + id + "/strUser2ID", joiners[i].token,
                             json(joiners[i].uid).dump())
                            .status;
        });
    // The statuses may be read only after all the threads have ended.
    for (auto& t : threads) t.join();
    int won = 0;
    std::string winner;
    for (std::size_t i = 0; i < joiners.size(); ++i) {
        if (status[i] == 200) {
            ++won;
            winner = joiners[i].uid;
        } else {
            // Losing the race must look like any other refused join: 403, and not a server error.
            EXPECT_EQ(status[i], 403);
        }
    }
    EXPECT_EQ(won, 1);
    // The stored uid must belong to the player who was told 200, which a later write over the
    // winner's would break. With no winner both sides would be empty and equal, so the count above
    // is needed too.
    EXPECT_EQ(Value("Multiplay/Searching/" + id + "/strUser2ID", a), json(winner));
}

TEST_P(ServerRules, ASignedOutTokenIsRefusedEverywhere) {
    Player a = SignInGuest(*client);
    // Saved while the token still works, so the 401 answers that follow come from the sign-out and
    // not from a path or body the server would refuse anyway.
    ASSERT_EQ(Put("Users/" + a.uid + "/PlayerData", a, R"({"money":1})").status, 200);
    ASSERT_EQ(Call(*client, "POST", "auth/signout", a.token, "{}").status, 200);
    EXPECT_EQ(Get("Users/" + a.uid + "/PlayerData", a).status, 401);
    EXPECT_EQ(Put("Users/" + a.uid + "/PlayerData", a, R"({"money":2})").status, 401);
    EXPECT_EQ(Del("Users/" + a.uid, a).status, 401);
    EXPECT_EQ(Get("Developer/Level Progression", a).status, 401);
    EXPECT_EQ(Call(*client, "GET", "auth/me", a.token).status, 401);
    // A made-up token is no better.
    Player forged{a.uid, std::string(64, 'a')};
    EXPECT_EQ(Put("Users/" + a.uid + "/PlayerData", forged, "{}").status, 401);
    // The data is still there for the owner's next session... which a guest cannot get back;
    // an e-mail account can.
    Answer made = Call(*client, "POST", "auth/create", "",
                       json{{"email", RandomHex(8) + "@example.org"}, {"password", "secret-pass"}}.dump());
    ASSERT_EQ(made.status, 200);
    // An account made with an e-mail address must not be marked as a guest.
    EXPECT_FALSE(made.body["user"]["anonymous"].get<bool>());
}

TEST_P(ServerRules, BadInputIsAnsweredWithAnErrorAndStoresNothing) {
    Player a = SignInGuest(*client);
    const std::string mine = "Users/" + a.uid + "/PlayerData";
    struct Case {
        const char* what;
        std::string method, route, token, body;
        int status;
    };
    // Each case has one thing wrong with it. The large body is 5 MiB of text, 5,242,880 characters
    // plus two quotes, and the nested one is 80 arrays deep.
    const std::vector<Case> cases = {
        {"malformed JSON", "PUT", "data/" + mine, a.token, R"({"money":)", 400},
        {"text that is not JSON", "PUT", "data/" + mine, a.token, "hello", 400},
        {"a body larger than the limit", "PUT", "data/" + mine, a.token,
         "\"" + std::string(5u << 20, 'x') + "\"", 413},
        {"a key no path may hold", "PUT", "data/" + mine, a.token, R"({"a/b":1})", 400},
        {"a key with a dollar", "PUT", "data/" + mine, a.token, R"({"$x":1})", 400},
        {"nesting past the limit", "PUT", "data/" + mine, a.token, std::string(80, '[') + std::string(80, ']'), 400},
        {"an empty segment", "PUT", "data/Users//PlayerData", a.token, "{}", 400},
        {"a dot-dot segment", "PUT", "data/Users/" + a.uid + "/../x", a.token, "{}", 400},
        {"no token", "PUT", "data/" + mine, "", R"({"money":1})", 401},
        {"no token for a removal", "DELETE", "data/" + mine, "", "", 401},
        {"an unknown call", "GET", "nothing/here", a.token, "", 404},
        {"an unknown account call", "POST", "auth/teleport", a.token, "{}", 404},
        {"an account call that is not JSON", "POST", "auth/signin", "", "{email", 400},
    };
    for (const auto& t : cases) {
        Answer r = Call(*client, t.method, t.route, t.token, t.body);
        EXPECT_EQ(r.status, t.status) << t.what;
        // Fatal, because an answer that isn't a JSON object would make the checks after it
        // meaningless.
        ASSERT_TRUE(r.body.is_object()) << t.what;
        EXPECT_TRUE(r.body.contains("error")) << t.what << ": " << r.body.dump();
        // The player has saved nothing yet, so "exists" must be false after every case. A valid
        // save at this path before or inside the loop would make the remaining checks fail.
        EXPECT_FALSE(Get(mine, a).body["exists"].get<bool>()) << t.what << " stored something";
    }
    // Sent once more to check the wording: the player has to be told that the body was too large,
    // not just get a bare 413.
    EXPECT_NE(Call(*client, "PUT", "data/" + mine, a.token, "\"" + std::string(5u << 20, 'x') + "\"")
                  .body.value("error", "")
                  .find("larger than"),
              std::string::npos);
    // Outside the calls altogether.
    auto r = client->Get("/favicon.ico");
    // The result is false when no answer came at all, and its status can be read only after this
    // check.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    // A tree of too many values at once is refused whole, and the server goes on answering.
    json wide = json::object();
    // The body is only about 350 KB, far less than the 3 MiB blobs that other tests store, so the
    // 413 comes from the number of values and not from the size in bytes.
    for (int i = 0; i < 25000; ++i) wide["k" + std::to_string(i)] = i;
    EXPECT_EQ(Put(mine, a, wide.dump()).status, 413);
    EXPECT_FALSE(Get(mine, a).body["exists"].get<bool>());
    EXPECT_EQ(Put(mine, a, R"({"money":3})").status, 200);
}

TEST_P(ServerRules, AnAccountsStorageQuotaBoundsWhatItKeeps) {
    Player a = Member();
    ASSERT_FALSE(a.uid.empty());
    // One JSON string of 3 MiB (3,145,728 letters and two quotes): small enough for a single
    // request, large enough to fill a quota in a few writes.
    const std::string chunk = json(std::string(3u << 20, 'q')).dump();
    // A guest keeps what a save needs and no more, so making guests multiplies no quota.
    Player guest = SignInGuest(*client);
    EXPECT_EQ(Put("Users/" + guest.uid + "/Blob0", guest, chunk).status, 200);
    // The guest's quota thus lies between one and two of these blobs.
    EXPECT_EQ(Put("Users/" + guest.uid + "/Blob1", guest, chunk).status, 413);
    int stored = 0;
    // Every blob goes to a new path, so the stored bytes add up until the first refusal, which
    // ends the loop.
    for (int i = 0; i < 14; ++i) {
        int status = Put("Users/" + a.uid + "/Blob" + std::to_string(i), a, chunk).status;
        if (status != 200) {
            EXPECT_EQ(status, 413);
            break;
        }
        ++stored;
    }
    // The limit is only bracketed: at least 8 blobs (24 MiB) must fit and 14 (42 MiB) must not. If
    // nothing were refused, stored would be 14 and the next check would fail.
    EXPECT_GE(stored, 8);
    EXPECT_LT(stored, 14);
    // Removing gives the room back.
    ASSERT_EQ(Del("Users/" + a.uid + "/Blob0", a).status, 200);
    // The same blob fits again right after the removal, so deleting must lower the count as well
    // as remove the rows.
    EXPECT_EQ(Put("Users/" + a.uid + "/Blob0", a, chunk).status, 200);
}

// A save rewrites only what changed: what stays, what changes, what is gone and what turns from
// a value into a tree (or back) must all read back as the last value written, and the quota
// count must follow (the same big blob saved again and again never fills it).
TEST_P(ServerRules, ASaveOverAnEarlierOneReadsBackExactlyAsWritten) {
    Player a = SignInGuest(*client);
    const std::string at = "Users/" + a.uid + "/PlayerData";
    // Each save is compared with the one before it. The second drops kit/tights, the third turns
    // kit from a tree into text and adds a nested notes, the fourth turns kit back into a tree and
    // notes/a into a number, and the last leaves only money.
    const std::vector<json> saves = {
        {{"money", 1}, {"kit", {{"boots", "red"}, {"tights", "blue"}}}, {"level", 3}},
        {{"money", 2}, {"kit", {{"boots", "red"}}}, {"level", 3}},
        {{"money", 2}, {"kit", "none"}, {"notes", {{"a", {{"b", 1}}}}}},
        {{"money", 2}, {"kit", {{"boots", "gold"}}}, {"notes", {{"a", 7}}}},
        {{"money", 2}},
    };
    for (const auto& save : saves) {
        ASSERT_EQ(Put(at, a, save.dump()).status, 200);
        // Reading the whole tree back after each save reveals leftovers, such as an old kit/boots
        // under a kit that is now "none".
        EXPECT_EQ(Value(at, a), save);
    }
    const std::string chunk = json(std::string(3u << 20, 'q')).dump();
    // Fourteen saves send 42 MiB in all, while a guest has room for only one such blob. Each save
    // passes only if the bytes it replaces are taken off before the quota is checked.
    for (int i = 0; i < 14; ++i) ASSERT_EQ(Put("Users/" + a.uid + "/Blob", a, chunk).status, 200) << i;
}

// An array or a plain value is kept as one stored value: a path below it reads and writes
// through it, as deep as the path goes.
TEST_P(ServerRules, PathsBelowAStoredValueReadAndWriteThroughIt) {
    Player a = SignInGuest(*client);
    const std::string at = "Users/" + a.uid + "/PlayerData";
    ASSERT_EQ(Put(at, a, R"({"kit":"none","belts":[{"name":"Gold","won":[3,4]},"Silver"],"money":9})").status, 200);
    struct Step {
        const char* what;
        std::string path, body;  // body empty: read only
        json expect;             // the value at path afterwards
    };
    // The order matters, since the steps share one record. The reads come first, while belts is
    // still an array, and the writes then change it. A null in expect stands for a path with
    // nothing there: below the text "none", or at index 7 of a two-element array.
    const std::vector<Step> steps = {
        {"an array element", "/belts/1", "", "Silver"},
        {"inside an element two levels down", "/belts/0/won/1", "", 4},
        {"below a plain value", "/kit/colour", "", nullptr},
        {"past the end of an array", "/belts/7", "", nullptr},
        {"write an element two levels down", "/belts/0/won/0", "5", 5},
        {"write a field of an element", "/belts/0/name", R"("Platinum")", "Platinum"},
        {"write below a plain value", "/kit/colour", R"("red")", "red"},
    };
    for (const auto& step : steps) {
        // An empty body means the step only reads; a write must succeed before its value is
        // compared.
        if (!step.body.empty()) ASSERT_EQ(Put(at + step.path, a, step.body).status, 200) << step.what;
        EXPECT_EQ(Value(at + step.path, a), step.expect) << step.what;
    }
    // Written into, the arrays became objects keyed by their places, as the game's own store
    // keeps them.
    EXPECT_EQ(Value(at, a), json::parse(R"({"kit":{"colour":"red"},"money":9,
                                            "belts":{"0":{"name":"Platinum","won":{"0":5,"1":4}},"1":"Silver"}})"));
}

// Writes arriving together may share one commit: a write refused half-way (its rows written,
// then the quota found used up) takes back only its own rows and count, never its neighbours'.
TEST_P(ServerRules, AWriteRefusedAmongManyAtOnceLeavesTheOthersAndItsOwnCountIntact) {
    Player a = Member();
    ASSERT_FALSE(a.uid.empty());
    const std::string chunk = json(std::string(3u << 20, 'q')).dump();
    // Ten blobs fill the account so far that an eleventh doesn't fit, which is what the refusals
    // below depend on. A larger quota would need more blobs here.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Put("Users/" + a.uid + "/Blob" + std::to_string(i), a, chunk).status, 200);
    std::vector<Player> others;
    for (int i = 0; i < 16; ++i) others.push_back(SignInGuest(*client));
    // saved starts at 0, which the threads below take to mean that no error status has been seen
    // yet.
    std::vector<int> over(4), saved(others.size());
    std::vector<std::thread> threads;
    // Four writes that must be refused run beside sixteen players' small saves, so that accepted
    // and refused writes are in progress at the server together.
    for (std::size_t i = 0; i < over.size(); ++i)
        threads.emplace_back([&, i] {
            auto c = server->Client();
            over[i] = Call(*c, "PUT", "data/Users/" + a.uid + "/Over" + std::to_string(i), a.token, chunk).status;
        });
    for (std::size_t i = 0; i < others.size(); ++i)
        threads.emplace_back([&, i] {
            auto c = server->Client();
            // Five saves per player spread the good writes over the time the large ones take. An
            // error status ends the loop and is kept for the check after the join.
            for (int n = 0; n < 5 && saved[i] == 0; ++n) {
                int status = Call(*c, "PUT", "data/Users/" + others[i].uid + "/PlayerData", others[i].token,
                                  json{{"money", static_cast<int>(i)}}.dump())
                                 .status;
                if (status != 200) saved[i] = status;
            }
            if (saved[i] == 0) saved[i] = 200;
        });
    for (auto& t : threads) t.join();
    for (int status : over) EXPECT_EQ(status, 413);
    for (std::size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(saved[i], 200);
        // The status alone isn't enough: a save answered with 200 could still be lost if a
        // neighbour's refusal undid it, so the value is read back too.
        EXPECT_EQ(Value("Users/" + others[i].uid + "/PlayerData/money", others[i]), json(static_cast<int>(i)));
    }
    // A refused write must leave no rows behind, even if some had been written before the quota
    // check.
    for (std::size_t i = 0; i < over.size(); ++i)
        EXPECT_FALSE(Get("Users/" + a.uid + "/Over" + std::to_string(i), a).body["exists"].get<bool>());
    // The refused writes left no bytes counted: one blob removed makes room for exactly one more.
    ASSERT_EQ(Del("Users/" + a.uid + "/Blob0", a).status, 200);
    // Back to ten blobs. Bytes still counted from the four refused writes would make this one
    // fail.
    EXPECT_EQ(Put("Users/" + a.uid + "/Over0", a, chunk).status, 200);
    // The eleventh blob must be refused again. If a refusal had taken off more than it added, this
    // one would get in.
    EXPECT_EQ(Put("Users/" + a.uid + "/Over1", a, chunk).status, 413);
}

TEST_P(ServerRules, SignInTellsNobodyWhichAddressesExistAndSlowsDownGuessing) {
    const std::string email = RandomHex(10) + "@example.org";
    // No token is sent, as these calls come from someone who hasn't signed in yet.
    auto post = [&](const char* route, const json& body) { return Call(*client, "POST", route, "", body.dump()); };
    ASSERT_EQ(post("auth/create", {{"email", email}, {"password", "right-pass"}}).status, 200);
    EXPECT_EQ(post("auth/create", {{"email", email}, {"password", "other-pass"}}).status, 409);
    Answer wrong = post("auth/signin", {{"email", email}, {"password", "wrong-pass"}});
    // The prefix on a random address makes one that has no account, so the two failures differ
    // only in whether the address exists.
    Answer unknown = post("auth/signin", {{"email", "nobody-" + email}, {"password", "wrong-pass"}});
    EXPECT_EQ(wrong.status, unknown.status);
    // Status and whole body must both match, since any difference would tell the caller which
    // addresses have accounts.
    EXPECT_EQ(wrong.body, unknown.body);
    EXPECT_EQ(wrong.body["error"], "Sign-in failed | caused by: The e-mail address or the password is wrong.");
    // A reset answers alike for both, and never takes a password.
    EXPECT_EQ(post("auth/reset", {{"email", email}}).body, post("auth/reset", {{"email", "nobody-" + email}}).body);
    // A reset request that carries a password is answered as bad input, so the new password can't
    // be set through this call.
    EXPECT_EQ(post("auth/reset", {{"email", email}, {"password", "new-pass"}}).status, 400);

    // One wrong password so far must not hold up the right one.
    Answer right = post("auth/signin", {{"email", email}, {"password", "right-pass"}});
    ASSERT_EQ(right.status, 200);
    EXPECT_EQ(right.body["user"]["email"], email);
    // The answers are ignored, because the slowing down may start at any of these guesses; only
    // the state after the last one matters.
    for (int i = 0; i < 5; ++i) post("auth/signin", {{"email", email}, {"password", "guess-" + std::to_string(i)}});
    // Slowed down now: even the right password waits its turn.
    Answer slowed = post("auth/signin", {{"email", email}, {"password", "right-pass"}});
    // The password is right, so the 429 shows that the wait is checked whatever password is sent.
    EXPECT_EQ(slowed.status, 429);
    EXPECT_NE(slowed.body.value("error", "").find("Try again later"), std::string::npos);

    // A guest keeps its id when it gains an e-mail sign-in.
    Player guest = SignInGuest(*client);
    const std::string other = RandomHex(10) + "@example.org";
    Answer linked = Call(*client, "POST", "auth/link", guest.token, json{{"email", other}, {"password", "linkpass"}}.dump());
    ASSERT_EQ(linked.status, 200);
    EXPECT_EQ(linked.body["user"]["uid"], guest.uid);
    // The new address signs in at once although the first has just been slowed down, so the wait
    // must not spread to other accounts used from the same client.
    Answer again = post("auth/signin", {{"email", other}, {"password", "linkpass"}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["user"]["uid"], guest.uid);
}

TEST_P(ServerRules, EveryAnswerCarriesTheServersClockAsAnHttpDate) {
    // The routes include an unknown one, and no token is sent. The status isn't checked, because
    // the date has to come with errors too.
    for (const char* route : {"ping", "nothing", "data/Developer/None"}) {
        Answer a = Call(*client, "GET", route, "");
        ASSERT_FALSE(a.date.empty()) << route;
        auto when = engine::DateTime::ParseHttpDate(a.date);
        ASSERT_TRUE(when) << a.date;
        const auto now = engine::DateTime::FromUnixSeconds(std::time(nullptr));
        // An HTTP date has whole seconds only and the answer takes time to arrive, so 5 seconds
        // either way are allowed.
        EXPECT_LT(std::abs((now - *when).TotalSeconds()), 5.0) << a.date;
    }
}

// Runs each test once per store and uses the store's name as the end of the test's name, such as
// .../sqlite. GoogleTest needs these names to be unique and made of letters, digits or
// underscores, which also holds for any store added to Stores().
INSTANTIATE_TEST_SUITE_P(Stores, ServerRules, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param; });

}  // namespace
