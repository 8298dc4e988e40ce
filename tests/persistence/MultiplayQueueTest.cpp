/*
 * Runs the multiplayer calls of SaveManager against a fake cloud and checks their answers and the
 * data they leave behind. A test seeds JSON under Multiplay/Searching (entries waiting for an
 * opponent) or Multiplay/Playing (duels), starts a call, then steps frames by hand until its
 * callback has fired. Small adapters turn the different callback shapes into one Answer, so a
 * single table can cover the calls. Preferences, clock, cloud and connection state are
 * process-wide, so the fixture installs them before each test and resets them afterwards. Time
 * moves only through Frames, which makes delays and timeouts repeatable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/CloudOp.h"
#include "engine/cloud/CloudPath.h"
#include "engine/cloud/FakeCloud.h"
#include "persistence/ConnectionState.h"
#include "persistence/MultiplayJSONData.h"
#include "persistence/SaveManager.h"

using engine::DateTime;
using Behaviour = engine::FakeCloud::Behaviour;
using Q = MultiplayQueue;

namespace {

// Both ids have GUID form because the queue check passes over children whose key is not a GUID.
constexpr const char* kId = "0b7c5a8e-1f2d-4c3b-9a4e-5d6f7a8b9c0d";
constexpr const char* kId2 = "1c8d6b9f-2a3e-4d4c-8b5f-6e7a8b9c0d1e";

// One answer, whatever the callback's shape.
struct Answer {
    // No expected answer uses -1, so an Answer that was never filled in cannot match a row.
    int state = -1;
    std::string data;
    // Calls that report only a code and a text leave this empty, so their rows can be written with
    // two values, as in {1, kId}.
    std::string third = {};
    bool operator==(const Answer&) const = default;
};
// Lets a failed comparison print the code and texts instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Answer& a) { return o << "(" << a.state << ", " << a.data << ", " << a.third << ")"; }

const DateTime kNow(2026, 3, 14, 10, 0, 0, engine::DateTimeKind::Utc);
// A tick is 100 nanoseconds, so one second is 1e7 ticks: TicksAgo(5) lies 50,000,000 ticks before
// kNow. Entry ages stay exact because the clock does not advance during a test.
int64_t TicksAgo(double seconds) { return kNow.Ticks() - static_cast<int64_t>(seconds * 1e7); }

// Builds a search entry by hand. An empty `b` means side B is still open. Side A's name is always
// "N" plus its id, so "me" becomes "Nme". Nothing is escaped, so arguments must not contain quotes
// or backslashes.
std::string Search(int64_t start, const std::string& a, const std::string& b, const std::string& bName = "") {
    return R"({"nStartTime":)" + std::to_string(start) + R"(,"strUser1ID":")" + a + R"(","strUser1Name":"N)" + a +
           R"(","strUser2ID":")" + b + R"(","strUser2Name":")" + bName + R"("})";
}
// Goes through the real serializer, so the field names match what the code under test reads. The
// values are given by position and depend on the member order of MultiplayPlayingJSONData. Names
// are "Name " plus the id, which is where the expected "Name x" in the score rows comes from.
std::string Duel(const std::string& a, const std::string& b, int scoreA = 0, int scoreB = 0, int finA = 0, int finB = 0) {
    MultiplayPlayingJSONData d{1, 4, a, "Name " + a, scoreA, finA, b, "Name " + b, scoreB, finB};
    return engine::json::ToText(d);
}

}  // namespace

// The player is "me", named "Mara Quell"; the device clock stands still at kNow.
class MultiplayQueueTest : public ::testing::Test {
protected:
    // The stores, the clock and the cloud are installed before any component exists, so components
    // find them from their first frame on.
    void SetUp() override {
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        engine::Preferences::SetCurrent(&prefs);
        engine::Clock::SetCurrent(&clock);
        engine::Cloud::SetCurrent(&cloud);
        cloud.SetCurrentUser(engine::CloudUser{"me", true, ""});
        players = scene.CreateObject("Services")->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->playerData->playerName = "Mara Quell";
        save = scene.CreateObject("SaveManager")->AddComponent<SaveManager>();
        scene.Frame(1.0f / 60.0f);
        // Set after the first frame, so these values replace whatever that frame's start-up
        // assigned. From here on the save manager counts as initialized and talks to the fake
        // cloud.
        save->_isInitialized = true;
        save->_database = &cloud;
        // Must stay shorter than the default wait of Run: 90 frames of 1/60 second are 1.5
        // seconds, enough for a 1 second timeout to expire and be answered.
        save->_timeoutTime = 1.0f;
        ConnectionState::SetConnected(true);
    }
    // The installed pointers refer to members of this fixture, which is destroyed right after
    // this. Resetting them keeps the next test from reaching dead objects.
    void TearDown() override {
        ConnectionState::SetConnected(false);
        engine::Cloud::SetCurrent(nullptr, nullptr);
        engine::Clock::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }
    // The scene steps before the cloud, so whatever a cloud tick changes is seen by the scene's
    // own update in the following frame. Delays counted in frames depend on this order.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0f / 60.0f);
            cloud.Tick(1.0f / 60.0f);
        }
    }
    using Op = std::function<void(SaveManager&, std::function<void(Answer)>)>;
    // Starts the call, steps the frames and returns what was answered by then. A list is kept, not
    // one value, so a missing or a second answer shows up. The callback shares ownership of the
    // list, so an answer that comes after Run has returned still writes to live memory.
    std::vector<Answer> Run(const Op& op, int frames = 90) {
        auto answers = std::make_shared<std::vector<Answer>>();
        op(*save, [answers](Answer a) { answers->push_back(std::move(a)); });
        Frames(frames);
        return *answers;
    }

    // Members are destroyed in reverse order, so the scene and its components go first, while the
    // cloud, clock and preferences they may use still exist.
    engine::MemoryPreferenceStore prefs;
    engine::FakeClock clock{kNow};
    engine::FakeCloud cloud;
    engine::Scene scene;
    // Both pointers are borrowed: the components belong to objects in the scene and must not be
    // deleted here.
    PlayerDataManager* players = nullptr;
    SaveManager* save = nullptr;
};

namespace {
// The adapters copy `f` into the returned callback, so it can outlive the call that made it.
auto Two(std::function<void(Answer)> f) {
    return [f](int s, const std::string& d) { f({s, d, ""}); };
}
// Reduces the record to "json" or nothing, so a row states only whether one was handed over. The
// tests further down check its content.
auto Three(std::function<void(Answer)> f) {
    return [f](int s, const std::string& d, const std::string& j) { f({s, d, j.empty() ? "" : "json"}); };
}
auto Score(std::function<void(Answer)> f) {
    return [f](int s, const std::string& d, int n) { f({s, d, std::to_string(n)}); };
}
}  // namespace

// Each operation's codes and messages, one case a row: what the cloud holds, how it behaves,
// the call and its one answer.
TEST_F(MultiplayQueueTest, EveryOperationAnswersItsCodeAndMessage) {
    // `seed` holds path and JSON pairs, and `behaviours` says which cloud operations fail or hang.
    // An operation without an entry works normally.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> seed;
        std::vector<std::pair<engine::CloudOp, Behaviour>> behaviours;
        Op op;
        Answer expected;
        bool noUser = false;
    };
    const std::string s = std::string("Multiplay/Searching/") + kId;
    const std::string p = std::string("Multiplay/Playing/") + kId;
    auto check = [](SaveManager& m, auto f) { m.CheckMultiplaySearchingQueue(Two(f)); };
    auto create = [](SaveManager& m, auto f) { m.CreateMultiplaySearchingQueue(Two(f)); };
    auto join = [](SaveManager& m, auto f) { m.JoinMultiplaySearchingQueue(kId, Two(f)); };
    auto waitOpp = [](SaveManager& m, auto f) { m.CheckMultiplayWaitingSearchingOpponent(kId, Two(f)); };
    auto bot = [](SaveManager& m, auto f) { m.MakeMultiplayFakeOpponent(kId, Two(f)); };
    auto move = [](SaveManager& m, auto f) { m.MoveMultiplaySearchingQueue(kId, Three(f)); };
    auto waitDuel = [](SaveManager& m, auto f) { m.CheckMultiplayWaitingMoveSearchingQueue(kId, Three(f)); };
    // The flag selects the player's side: false here, with "me" seeded as side B, and true in the
    // finish calls, with "me" as side A.
    auto post = [](SaveManager& m, auto f) { m.ModifiedMutiplayPlayScore(false, kId, 7, Score(f)); };
    auto finish = [](SaveManager& m, auto f) { m.ModifiedMutiplayPlayFinished(true, kId, Two(f)); };
    auto over = [](SaveManager& m, auto f) { m.CheckMutiplayPlayFinished(true, kId, Two(f)); };
    // Never leaves an operation unanswered, so only the caller's timeout can end it. Fail answers
    // with a recognizable text, which shows whether a call passes the cloud's message on or
    // replaces it with its own: a failed join reports "disk on fire", a failed score write "Save
    // do not exist".
    const auto never = Behaviour::Never();
    const auto fail = Behaviour::Fail("disk on fire");
    using engine::CloudOp;
    // Codes depend on the call. For the queue check, 1 means nothing usable was found, 2 the
    // player's own entry and 3 an entry to join; for the others, 1 is success and 0 failure. The
    // texts are compared exactly, so changing a message in the code means changing its row.
    const std::vector<Case> cases = {
        {"check: no queue", {}, {}, check, {1, "Data loaded failed"}},
        {"check: read times out", {}, {{CloudOp::Read, never}}, check, {1, "Data loaded failed"}},
        {"check: only full entries", {{s, Search(TicksAgo(5), "x", "y", "Y")}}, {}, check, {1, "Create Queue & Waiting"}},
        {"check: open entry", {{s, Search(TicksAgo(5), "x", "")}}, {}, check, {3, kId}},
        {"check: own entry", {{s, Search(TicksAgo(5), "me", "")}}, {}, check, {2, kId}},
        {"check: no user (the cloud refuses the read)", {{s, Search(TicksAgo(5), "x", "")}}, {}, check, {1, "Data loaded failed"}, true},
        {"create", {}, {}, create, {1, "<new id>"}},
        {"create: no user", {}, {}, create, {0, "No signed-in user"}, true},
        {"create: write fails", {}, {{CloudOp::WriteJson, fail}}, create, {0, "disk on fire"}},
        {"create: write times out", {}, {{CloudOp::WriteJson, never}}, create, {0, "Save data timeout"}},
        {"join", {{s, Search(TicksAgo(5), "x", "")}}, {}, join, {1, kId}},
        {"join: write fails", {{s, Search(TicksAgo(5), "x", "")}}, {{CloudOp::WriteString, fail}}, join, {0, "disk on fire"}},
        {"join: times out", {{s, Search(TicksAgo(5), "x", "")}}, {{CloudOp::WriteString, never}}, join, {0, "Save data timeout"}},
        {"join: no user", {{s, Search(TicksAgo(5), "x", "")}}, {}, join, {0, "No signed-in user"}, true},
        {"wait opponent: found", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {}, waitOpp, {1, kId}},
        {"wait opponent: still open", {{s, Search(TicksAgo(5), "me", "")}}, {}, waitOpp, {0, "Load data Empty"}},
        {"wait opponent: gone", {}, {}, waitOpp, {0, "Data do not exist"}},
        {"wait opponent: times out", {}, {{CloudOp::Read, never}}, waitOpp, {0, "Load data timeout"}},
        {"wait opponent: read refused", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {{CloudOp::Read, fail}}, waitOpp, {0, "disk on fire"}},
        {"bot", {{s, Search(TicksAgo(5), "me", "")}}, {}, bot, {1, kId}},
        {"bot: write fails", {{s, Search(TicksAgo(5), "me", "")}}, {{CloudOp::WriteString, fail}}, bot, {0, "disk on fire"}},
        {"move", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {}, move, {1, kId, "json"}},
        {"move: side B empty", {{s, Search(TicksAgo(5), "me", "")}}, {}, move, {0, "Load data Empty", ""}},
        {"move: no entry", {}, {}, move, {0, "Data do not exist", ""}},
        {"move: read refused", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {{CloudOp::Read, fail}}, move, {0, "disk on fire", ""}},
        {"move: write fails", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {{CloudOp::WriteJson, fail}}, move, {0, "disk on fire", ""}},
        {"move: write times out", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {{CloudOp::WriteJson, never}}, move, {0, "Save data timeout", ""}},
        {"move: removal times out", {{s, Search(TicksAgo(5), "me", "y", "Y")}}, {{CloudOp::Remove, never}}, move, {0, "Load data timeout", ""}},
        {"wait duel", {{p, Duel("x", "me")}}, {}, waitDuel, {1, kId, "json"}},
        {"wait duel: none", {}, {}, waitDuel, {0, "Data do not exist", ""}},
        {"wait duel: times out", {}, {{CloudOp::Read, never}}, waitDuel, {0, "Load data timeout", ""}},
        {"wait duel: read refused", {{p, Duel("x", "me")}}, {{CloudOp::Read, fail}}, waitDuel, {0, "disk on fire", ""}},
        {"score as side B", {{p, Duel("x", "me", 12, 3)}}, {}, post, {1, "Name x", "12"}},
        {"score: on neither side", {{p, Duel("x", "y")}}, {}, post, {0, "Load data Failed", "0"}},
        {"score: side empty", {{p, Duel("", "me")}}, {}, post, {0, "Load data Empty", "0"}},
        {"score: read refused", {{p, Duel("x", "me")}}, {{CloudOp::Read, fail}}, post, {0, "disk on fire", "0"}},
        {"score: write fails", {{p, Duel("x", "me")}}, {{CloudOp::WriteJson, fail}}, post, {0, "Save do not exist", "0"}},
        {"score: write times out", {{p, Duel("x", "me")}}, {{CloudOp::WriteJson, never}}, post, {0, "Save data Empty", "0"}},
        {"score: no user", {{p, Duel("x", "me")}}, {}, post, {0, "No signed-in user", "0"}, true},
        {"finished", {{p, Duel("me", "y")}}, {}, finish, {1, kId}},
        {"finished: write fails", {{p, Duel("me", "y")}}, {{CloudOp::WriteJson, fail}}, finish, {0, "Save do not exist"}},
        {"finished: times out", {{p, Duel("me", "y")}}, {{CloudOp::WriteJson, never}}, finish, {0, "Save data Empty"}},
        {"check duel", {{p, Duel("me", "y")}}, {}, over, {1, "<record>"}},
        {"check duel: none", {}, {}, over, {0, "Data do not exist"}},
        {"check duel: times out", {}, {{CloudOp::Read, never}}, over, {0, "Load data timeout"}},
        {"check duel: read refused", {{p, Duel("me", "y")}}, {{CloudOp::Read, fail}}, over, {0, "disk on fire"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftover failures go first, then the whole tree is emptied by writing null at its root,
        // so a row sees only its own seed.
        cloud.ClearBehaviours();
        cloud.Seed("Multiplay", "null");
        for (const auto& [path, json] : c.seed) ASSERT_TRUE(cloud.Seed(path, json)) << json;
        for (const auto& [op, b] : c.behaviours) cloud.SetBehaviour(op, b);
        cloud.SetCurrentUser(c.noUser ? std::nullopt : std::optional(engine::CloudUser{"me", true, ""}));
        // A row that timed out leaves the connection marked as lost, so it is restored before the
        // next call.
        ConnectionState::SetConnected(true);
        auto answers = Run(c.op);
        // Exactly one answer: a call that stays silent, or that answers again after its timeout,
        // fails here.
        ASSERT_EQ(answers.size(), 1u);
        Answer got = answers[0];
        // The new id differs on each run, so a valid GUID is swapped for the placeholder. Anything
        // else is kept and appears in the failure message.
        if (c.expected.data == "<new id>" && got.state == 1) got.data = engine::CloudPath::IsGuid(got.data) ? "<new id>" : got.data;
        if (c.expected.data == "<record>" && got.state == 1) got.data = "<record>";
        EXPECT_EQ(got, c.expected);
        // A write that times out while posting a score or a finish is answered with "Save data
        // Empty", so that text counts as a timeout besides those containing the word.
        const bool timedOut = c.expected.data.find("timeout") != std::string::npos || c.expected.data == "Save data Empty";
        if (timedOut) EXPECT_FALSE(ConnectionState::connected());
        // Without a user, nothing may be written. Both kinds of write are counted, because
        // creating writes JSON while joining writes a string.
        if (c.noUser) EXPECT_EQ(cloud.CountOf(engine::CloudOp::WriteJson) + cloud.CountOf(engine::CloudOp::WriteString), 0);
        // The counts above add up over calls, so they start again from zero for the next row.
        cloud.ClearCalls();
    }
}

// The queue check's choice among the entries it can use.
TEST_F(MultiplayQueueTest, QueueCheckPicksTheNewestUsableEntryAndSkipsBrokenOrStaleOnes) {
    const std::string root = "Multiplay/Searching/";
    auto answer = [&] { return Run([](SaveManager& m, auto f) { m.CheckMultiplaySearchingQueue(Two(f)); }); };
    // Two open entries: the join goes to the newer one.
    ASSERT_TRUE(cloud.Seed(root + kId, Search(TicksAgo(9), "x", "")));
    ASSERT_TRUE(cloud.Seed(root + kId2, Search(TicksAgo(5), "y", "")));
    // kId is 9 seconds old and kId2 is 5, so the later start time wins.
    EXPECT_EQ(answer(), (std::vector<Answer>{{3, kId2}}));
    // The player's own older entry wins over joining.
    ASSERT_TRUE(cloud.Seed(root + kId, Search(TicksAgo(20), "me", "")));
    // Own entry at 20 seconds, foreign one at 5: ownership is decided before age, and the code is
    // 2 instead of 3.
    EXPECT_EQ(answer(), (std::vector<Answer>{{2, kId}}));
    // Broken children never end the search for everybody: they are passed over.
    cloud.Seed("Multiplay", "null");
    // At 1 second this would be the newest entry, so it would beat the valid one below if its key
    // were accepted.
    ASSERT_TRUE(cloud.Seed(root + "not-a-guid", Search(TicksAgo(1), "z", "")));
    // The next three have valid keys but broken content: missing fields, a start time given as
    // text, and no name for side B.
    ASSERT_TRUE(cloud.Seed(root + "2d9e7c0a-3b4f-4e5d-9c6a-7f8b9c0d1e2f", R"({"strUser1ID":"z"})"));
    ASSERT_TRUE(cloud.Seed(root + "3e0f8d1b-4c5a-4f6e-8d7b-8a9c0d1e2f3a",
                           R"({"nStartTime":"soon","strUser1ID":"z","strUser1Name":"Z","strUser2ID":"","strUser2Name":""})"));
    ASSERT_TRUE(cloud.Seed(root + "4f1a9e2c-5d6b-4a7f-9e8c-9b0d1e2f3a4b",
                           R"({"nStartTime":1,"strUser1ID":"z","strUser1Name":"Z","strUser2ID":""})"));
    ASSERT_TRUE(cloud.Seed(root + kId2, Search(TicksAgo(3), "y", "")));
    EXPECT_EQ(answer(), (std::vector<Answer>{{3, kId2}}));
    // Entries older than the search limit: nobody waits on them. The own one is cleared.
    cloud.Seed("Multiplay", "null");
    // 61 seconds is past the limit, while the 20 seconds used above was still accepted.
    ASSERT_TRUE(cloud.Seed(root + kId, Search(TicksAgo(61), "me", "")));
    ASSERT_TRUE(cloud.Seed(root + kId2, Search(TicksAgo(300), "y", "")));
    EXPECT_EQ(answer(), (std::vector<Answer>{{1, "Create Queue & Waiting"}}));
    EXPECT_TRUE(cloud.Peek(root + kId).is_null());
    EXPECT_FALSE(cloud.Peek(root + kId2).is_null());  // another player's entry is theirs to clear
}

// Whichever side moves first creates the duel; a later move must return that same duel and not
// replace it.
TEST_F(MultiplayQueueTest, MoveMakesOneDuelThatBothSidesAgreeOn) {
    const std::string search = std::string("Multiplay/Searching/") + kId;
    const std::string duel = std::string("Multiplay/Playing/") + kId;
    ASSERT_TRUE(cloud.Seed(search, Search(TicksAgo(5), "me", "y", "Yuri")));
    std::vector<std::string> records;
    // Only successful answers are kept, so the size of `records` counts the moves that worked.
    auto move = [&] {
        save->MoveMultiplaySearchingQueue(kId, [&](int s, const std::string&, const std::string& j) {
            if (s == 1) records.push_back(j);
        });
        Frames(10);
    };
    move();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(cloud.Peek(search).is_null());
    const auto d = engine::json::FromText<MultiplayPlayingJSONData>(engine::json::Dump(cloud.Peek(duel)));
    ASSERT_TRUE(d);
    // "Nme" is the name stored in the search entry, not the "Mara Quell" of the local profile:
    // both names come from the entry.
    EXPECT_EQ(d->strUser1Name, "Nme");
    EXPECT_EQ(d->strUser2Name, "Yuri");
    EXPECT_GE(d->nDifficulty, 1);
    EXPECT_LE(d->nDifficulty, 9);
    // A new duel starts with no points and neither side finished.
    EXPECT_EQ(d->nUser1Score + d->nUser2Score + d->nUser1Finished + d->nUser2Finished, 0);
    // The other side moves as well (it missed the duel): it gets the same record, and the
    // scores already posted stay.
    ASSERT_TRUE(cloud.Seed(duel + "/nUser1Score", "6"));
    // The first move removed the entry, so it is put back to let the second side start from the
    // same situation.
    ASSERT_TRUE(cloud.Seed(search, Search(TicksAgo(5), "me", "y", "Yuri")));
    move();
    ASSERT_EQ(records.size(), 2u);
    const auto again = engine::json::FromText<MultiplayPlayingJSONData>(records[1]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->nDifficulty, d->nDifficulty);
    EXPECT_EQ(again->nStartTime, d->nStartTime);
    // A duel written anew would have set this back to 0; the 6 shows that the existing record was
    // reused.
    EXPECT_EQ(cloud.Peek(duel + "/nUser1Score"), 6);
    EXPECT_TRUE(cloud.Peek(search).is_null());
}

// The joiner moved the creator's entry into a duel before the creator asked again: the
// creator's next ask still leads it to that duel, instead of waiting on an entry that is gone.
TEST_F(MultiplayQueueTest, ACreatorWhoseEntryTheJoinerMovedFindsTheDuel) {
    const std::string search = std::string("Multiplay/Searching/") + kId;
    const std::string duel = std::string("Multiplay/Playing/") + kId;
    auto ask = [&] {
        return Run([](SaveManager& m, auto f) { m.CheckMultiplayWaitingSearchingOpponent(kId, Two(f)); }, 20);
    };
    ASSERT_TRUE(cloud.Seed(search, Search(TicksAgo(5), "me", "")));
    EXPECT_EQ(ask(), (std::vector<Answer>{{0, Q::Empty}})) << "nobody joined yet";
    // These two writes stand in for the joiner's move. No frame runs between them, so the creator
    // never sees a half-done state.
    ASSERT_TRUE(cloud.Seed(duel, Duel("me", "y")));
    ASSERT_TRUE(cloud.Seed(search, "null"));
    EXPECT_EQ(ask(), (std::vector<Answer>{{1, kId}}));
    std::vector<std::string> records;
    // With the search entry gone, the move has only the duel to work from and must still succeed
    // and return its record.
    save->MoveMultiplaySearchingQueue(kId, [&](int ok, const std::string&, const std::string& j) {
        if (ok == 1) records.push_back(j);
    });
    Frames(10);
    ASSERT_EQ(records.size(), 1u) << "the creator's move finds the joiner's duel";
    // Neither an entry nor a duel: still nobody to play.
    ASSERT_TRUE(cloud.Seed(duel, "null"));
    // Only the code is checked below; the exact text for this case is in the table.
    const std::vector<Answer> none = ask();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].state, 0);
}

TEST_F(MultiplayQueueTest, ALateJoinerLeavesTheWinnersSideBAlone) {
    const std::string search = std::string("Multiplay/Searching/") + kId;
    ASSERT_TRUE(cloud.Seed(search, Search(TicksAgo(5), "x", "")));
    // The delays open a gap between writing the id and reading it back. The write takes about 4
    // frames and the read-back 3 more, so the rival's data, seeded after 6 frames, lands in
    // between. Changing one of these numbers means working out the others again.
    cloud.SetPathBehaviour(search, Behaviour::AfterFrames(4).Times(1));  // the id write
    std::vector<Answer> got;
    save->JoinMultiplaySearchingQueue(kId, Two([&](Answer a) { got.push_back(a); }));
    // One frame lets the write take its own delay before the next line sets a different one for
    // the read-back.
    Frames(1);
    // The rival's join lands after ours: the read-back sees it.
    cloud.SetPathBehaviour(search, Behaviour::AfterFrames(3).Times(1));
    Frames(5);
    ASSERT_TRUE(cloud.Seed(search + "/strUser2ID", "\"rival\""));
    ASSERT_TRUE(cloud.Seed(search + "/strUser2Name", "\"Rival\""));
    Frames(20);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Answer{0, "Side B is already taken"}));
    // The loser must not write its name either, or side B would carry the rival's id with the
    // wrong name.
    EXPECT_EQ(cloud.Peek(search + "/strUser2Name"), "Rival");
}

// The posted number replaces the old score and is not added to it: side B goes from 2 to 7. The
// answer brings back the opponent's name and current score, here 9.
TEST_F(MultiplayQueueTest, AScoreIsTheRunningTotalOnTheOwnSide) {
    const std::string duel = std::string("Multiplay/Playing/") + kId;
    ASSERT_TRUE(cloud.Seed(duel, Duel("x", "me", 9, 2)));
    auto got = Run([](SaveManager& m, auto f) { m.ModifiedMutiplayPlayScore(false, kId, 7, Score(f)); });
    EXPECT_EQ(got, (std::vector<Answer>{{1, "Name x", "9"}}));
    const auto writes = cloud.CallsOf(engine::CloudOp::WriteJson);
    ASSERT_EQ(writes.size(), 1u);
    // Only the single score field is written. Writing the whole record could overwrite points the
    // other side posted in the meantime.
    EXPECT_EQ(writes[0].target, duel + "/nUser2Score");
    EXPECT_EQ(writes[0].body, "7");
    EXPECT_EQ(cloud.Peek(duel + "/nUser1Score"), 9);
}

TEST_F(MultiplayQueueTest, ADuelIsRemovedOnceBothSidesHaveFinished) {
    const std::string duel = std::string("Multiplay/Playing/") + kId;
    // Ten frames are enough for the answer but shorter than the removal delay, so the duel can
    // still be inspected afterwards.
    auto check = [&] { return Run([](SaveManager& m, auto f) { m.CheckMutiplayPlayFinished(true, kId, Two(f)); }, 10); };
    ASSERT_TRUE(cloud.Seed(duel, Duel("me", "y", 5, 4, 1, 0)));
    check();
    // Turns the delay from seconds into frames at 60 per second and adds half a second of margin.
    Frames(int(Q::duelRemovalDelay * 60) + 30);
    EXPECT_FALSE(cloud.Peek(duel).is_null());  // side B still plays
    ASSERT_TRUE(cloud.Seed(duel + "/nUser2Finished", "1"));
    EXPECT_EQ(check()[0].state, 1);
    EXPECT_FALSE(cloud.Peek(duel).is_null());  // side B gets a moment to read the result
    Frames(int(Q::duelRemovalDelay * 60) + 30);
    EXPECT_TRUE(cloud.Peek(duel).is_null());
    // Against the simulated opponent the own finish is enough.
    ASSERT_TRUE(cloud.Seed(duel, Duel("me", "FAKE-BOT-1", 5, 0, 1, 0)));
    // The same id is used again, so the note of the removal above is dropped and this duel is
    // treated as a new one.
    save->_duelsBeingRemoved.clear();
    check();
    Frames(int(Q::duelRemovalDelay * 60) + 30);
    EXPECT_TRUE(cloud.Peek(duel).is_null());
}

// If the 12 names are drawn evenly, the chance of still missing one after 400 draws is about 1 in
// 100 trillion, so the loop bound does not make the test unreliable. It normally stops much
// earlier.
TEST_F(MultiplayQueueTest, TheSimulatedOpponentDrawsEveryNameAndYieldsToAHuman) {
    const std::string search = std::string("Multiplay/Searching/") + kId;
    std::set<std::string> names;
    for (int i = 0; i < 400 && names.size() < 12; ++i) {
        // Side B must be open again for each draw, because an opponent already seated there is
        // left alone.
        ASSERT_TRUE(cloud.Seed(search, Search(TicksAgo(5), "me", "")));
        Run([](SaveManager& m, auto f) { m.MakeMultiplayFakeOpponent(kId, Two(f)); }, 3);
        EXPECT_TRUE(Q::IsBot(cloud.Peek(search + "/strUser2ID").get<std::string>()));
        names.insert(cloud.Peek(search + "/strUser2Name").get<std::string>());
    }
    EXPECT_EQ(names.size(), 12u);
    ASSERT_TRUE(cloud.Seed(search, Search(TicksAgo(5), "me", "human", "Hana")));
    // The call still reports success when a human got there first, so the caller goes on in the
    // same way with either opponent.
    EXPECT_EQ(Run([](SaveManager& m, auto f) { m.MakeMultiplayFakeOpponent(kId, Two(f)); }), (std::vector<Answer>{{1, kId}}));
    EXPECT_EQ(cloud.Peek(search + "/strUser2ID"), "human");
}
