#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Clock.h"
#include "engine/FakeHttpClient.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/CloudOp.h"
#include "engine/cloud/FakeCloud.h"
#include "persistence/AESEncryption.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/WeeklyBoards.h"

using engine::DateTime;
using Board = WeeklyBoards::Board;
using Answer = std::pair<bool, std::string>;

namespace {

// Builds UTC times, so the expected week names do not depend on the time zone of the machine that
// runs the tests.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc); }

// The name is pasted in unescaped, so it must hold no quote or backslash. The score is written
// with six decimals, 50 as 50.000000, which is still a plain JSON number.
std::string Entry(const std::string& name, int style, float score) {
    return R"({"strUserName":")" + name + R"(","nStyle":)" + std::to_string(style) + R"(,"fScore":)" +
           std::to_string(score) + "}";
}

// Tests compare the whole list of answers with one of these, so a second answer fails them just as
// a wrong message does.
const Answer kLoaded{true, "Data loaded successfully"};
const Answer kSaved{true, "Data saved successfully"};

}  // namespace

// Thursday 15 January 2026, noon: competition week "2026-1" (last "2026-0"), one-on-one week
// "2026-1" (last "2026-0"). The player is signed in as "me".
class WeeklyBoardsTest : public ::testing::Test {
protected:
    // The current services are installed before any component is created, so that components find
    // the fakes from their first moment.
    void SetUp() override {
        // Any value of SHOWLOG, even an empty one, turns the printing on.
        engine::Log::SetPrinting(std::getenv("SHOWLOG") != nullptr);
        engine::Preferences::SetCurrent(&prefs);
        engine::Clock::SetCurrent(&clock);
        engine::Cloud::SetCurrent(&cloud);
        cloud.SetCurrentUser(engine::CloudUser{"me", true, ""});
        engine::GameObject* services = scene.CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->_resetData = std::make_shared<PlayerData>();
        connection = scene.CreateObject("InternetConnectionManager")->AddComponent<InternetConnectionManager>();
        connection->httpClient = &http;
        connection->checkPopUpsAtStart = false;
        save = scene.CreateObject("SaveManager")->AddComponent<SaveManager>();
        // This frame comes before the two assignments below, so whatever the components' first
        // frame does to those fields is overwritten by the values the tests need.
        scene.Frame(1.0f / 60.0f);
        save->_isInitialized = true;
        save->_database = &cloud;
        ConnectionState::SetConnected(true);
        player().playerName = "Mara Quell";
        player().wrestlingStyle = Enums::WrestlingStyle::TECHNICIAN;
    }
    // The connection state and the current services are shared by the whole process and the fakes
    // are members of this fixture, so they are unhooked here, before the members are destroyed and
    // the next test begins.
    void TearDown() override {
        ConnectionState::SetConnected(false);
        engine::Cloud::SetCurrent(nullptr, nullptr);
        engine::Clock::SetCurrent(nullptr);
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }

    // Goes through the shared pointer on each call, because a test may put a new record in its
    // place. A reference taken before such a swap does not follow it.
    PlayerData& player() { return *players->playerData; }

    // Scene and cloud advance by the same sixtieth of a second, so 60 frames are one second. The
    // time-out tests count on that. The date is separate: tests move it with `clock.SetUtc`.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0f / 60.0f);
            cloud.Tick(1.0f / 60.0f);
        }
    }
    // Runs one operation, then frames until it has answered (and a few more, to catch a second
    // answer); every answer is kept.
    std::vector<Answer> Run(const std::function<void(WeeklyBoards::Callback)>& op, int frames = 10) {
        // Held by a shared pointer that the callback copies, so an operation that answers after
        // `Run` has returned still writes into a live list. The caller gets a copy of what had
        // arrived by then.
        auto answers = std::make_shared<std::vector<Answer>>();
        op([answers](bool ok, const std::string& m) { answers->push_back({ok, m}); });
        for (int i = 0; i < frames; ++i) Frames(1);
        return *answers;
    }
    // A week node holding these entries (user id -> entry JSON).
    void SeedWeek(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
        // Joins the entries by hand: ids a and c give {"a":...,"c":...}, and no entries give {}.
        // The values are inserted as raw JSON, which lets a test seed malformed rows.
        std::string json = "{";
        for (size_t i = 0; i < entries.size(); ++i) json += (i ? ",\"" : "\"") + entries[i].first + "\":" + entries[i].second;
        json += "}";
        // A failed ASSERT leaves this helper but not the test that called it, which carries on and
        // reports its own failures as well.
        ASSERT_TRUE(cloud.Seed(path, json)) << json;
    }
    std::vector<std::string> ReadTargets() const {
        std::vector<std::string> out;
        for (const auto& c : cloud.CallsOf(engine::CloudOp::Read)) out.push_back(c.target);
        return out;
    }

    // The scene is declared after the fakes, so it is destroyed before them. Its components hold
    // plain pointers to `http` and `cloud`, which must outlive them.
    engine::MemoryPreferenceStore prefs;
    engine::FakeClock clock{At(2026, 1, 15, 12, 0)};
    engine::FakeCloud cloud;
    engine::FakeHttpClient http;
    engine::Scene scene;
    // Plain pointers to components made through the scene. They are not deleted here and must not
    // be used once the scene is gone.
    PlayerDataManager* players = nullptr;
    InternetConnectionManager* connection = nullptr;
    SaveManager* save = nullptr;
};

// --- The running board ----------------------------------------------------------------------------

TEST_F(WeeklyBoardsTest, RunningBoardKeepsWellFormedRowsSortedBestFirst) {
    // Four of the seven rows must be dropped: one without style and score, one whose style is
    // text, one that is a bare number, and one without a style. The last has three fields like a
    // good row, so counting fields would not be enough to reject it.
    SeedWeek("Leaderboard/2026-1", {
                                       {"a", Entry("Ada", 1, 50)},
                                       {"b", Entry("Bo", 2, 80)},
                                       {"c", Entry("Cy", 0, 50)},  // ties keep delivery order: a, then c
                                       {"d1", R"({"strUserName":"One field"})"},
                                       {"d2", R"({"strUserName":"Bad style","nStyle":"strong","fScore":3})"},
                                       {"d3", "7"},
                                       {"d4", R"({"strUserName":"No style","fScore":9,"extra":1})"},
                                   });
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLeaderboard), std::vector<Answer>{kLoaded});
    const auto& board = player().GetLeaderboard();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].strUserID, "b");
    EXPECT_EQ(board[1].strUserID, "a");
    EXPECT_EQ(board[2].strUserID, "c");
    EXPECT_EQ(board[0].strUserName, "Bo");
    EXPECT_FLOAT_EQ(board[0].nStyle, 2.0f);
    EXPECT_FLOAT_EQ(board[0].fScores, 80.0f);
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::WriteJson), 0);  // no points: not appended, not uploaded
    // The record finds the player's own row by the signed-in user.
    player()._competitionScore = 60.0f;
    // No row here is keyed "me", and 60 points stand below Bo's 80 and above the two 50s, hence
    // place 2.
    EXPECT_EQ(player().GetCompetitionRanking("me"), 2);
}

TEST_F(WeeklyBoardsTest, APlayerMissingWithPointsIsAppendedLastAndUploadedOnce) {
    SeedWeek("Leaderboard/2026-1", {{"a", Entry("Ada", 1, 50)}});
    player()._competitionScore = 120.0f;
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLeaderboard), std::vector<Answer>{kLoaded});
    const auto& board = player().GetLeaderboard();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[1].strUserID, "me");  // last, whatever the points
    EXPECT_FLOAT_EQ(board[1].fScores, 120.0f);
    // The upload goes under the signed-in user's id inside the week node, with name and style
    // taken from the player record.
    const auto entry = cloud.Peek("Leaderboard/2026-1/me");
    EXPECT_EQ(entry.value("strUserName", ""), "Mara Quell");
    EXPECT_EQ(entry.value("nStyle", -1), EnumToInt(Enums::WrestlingStyle::TECHNICIAN));
    EXPECT_FLOAT_EQ(entry.value("fScore", 0.0f), 120.0f);

    // Offline the row is still shown, but nothing is written.
    cloud.ClearCalls();
    ConnectionState::SetConnected(false);
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLeaderboard), std::vector<Answer>{kLoaded});
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::WriteJson), 0);
}

TEST_F(WeeklyBoardsTest, AFailedBoardReadReportsFailureAndAnEmptyWeekIsAnEmptyBoard) {
    // A leftover row from an earlier load. Without it the empty-board check after the time-out
    // would pass even if a failed read left the old board standing.
    player()._leaderboard.emplace_back("old", "Old row", 0, 1.0f);
    cloud.SetPathBehaviour("Leaderboard/2026-1", engine::FakeCloud::Behaviour::Never());
    std::vector<Answer> timedOut;
    // Called directly instead of through `Run`, because the test has to look at the answers
    // halfway through the wait.
    WeeklyBoards::LoadRankingLeaderboard([&](bool ok, const std::string& m) { timedOut.push_back({ok, m}); });
    // 60 * 59 frames are 59 seconds and must bring no answer. The 70 frames after them reach about
    // 60.2 seconds, so the time-out has to fall in between, around one minute.
    Frames(60 * 59);
    EXPECT_TRUE(timedOut.empty());
    Frames(70);
    EXPECT_EQ(timedOut, (std::vector<Answer>{{false, "Load data timeout"}}));
    // A read that times out also marks the connection as lost, besides answering its own caller.
    EXPECT_FALSE(ConnectionState::connected());
    EXPECT_TRUE(player().GetLeaderboard().empty());

    cloud.ClearBehaviours();
    cloud.SetPathBehaviour("Leaderboard/2026-1", engine::FakeCloud::Behaviour::Fail("permission denied"));
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLeaderboard), (std::vector<Answer>{{false, "permission denied"}}));

    cloud.ClearBehaviours();
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLeaderboard), std::vector<Answer>{kLoaded});  // nobody yet this week
    EXPECT_TRUE(player().GetLeaderboard().empty());
}

TEST_F(WeeklyBoardsTest, NoReadEverAddressesABoardRoot) {
    // The changeover day, the closed window, Sundays and the first days of a year.
    const std::vector<DateTime> times = {At(2026, 1, 21, 18, 0), At(2026, 1, 21, 16, 0), At(2026, 1, 18, 20, 0),
                                         At(2026, 1, 1, 9, 0),   At(2026, 1, 3, 23, 0),  At(2027, 1, 6, 17, 30)};
    // Without points the competition save is skipped, so it would address no node and this test
    // would not cover it.
    player()._competitionScore = 5.0f;
    for (const DateTime& t : times) {
        SCOPED_TRACE(t.ToIso8601());
        clock.SetUtc(t);
        cloud.ClearCalls();
        for (auto op : {WeeklyBoards::LoadRankingLeaderboard, WeeklyBoards::LoadRankingLastLeaderboard,
                        WeeklyBoards::LoadRankingMultiplayboard, WeeklyBoards::LoadRankingLastMultiplayboard,
                        WeeklyBoards::SaveLeaderboardData, WeeklyBoards::SaveMultiplayboardData})
            Run(op, 3);
        // Four of the six operations load a board, so fewer than four reads would mean that some
        // were skipped and the path checks below had little to look at.
        EXPECT_GE(cloud.CountOf(engine::CloudOp::Read), 4);
        for (const auto& c : cloud.Calls()) {
            const bool board = c.target.rfind("Leaderboard", 0) == 0 || c.target.rfind("Multiplay/Ranking", 0) == 0;
            if (!board) continue;
            // Week names begin with the year, so a proper path continues with a 2 after the slash.
            // A path built from an empty week name would end at the slash and fail here.
            EXPECT_TRUE(c.target.rfind("Leaderboard/2", 0) == 0 || c.target.rfind("Multiplay/Ranking/2", 0) == 0)
                << c.target;
        }
    }
    // The key an empty week name would give, looked up in its enciphered form because that is how
    // points are stored. The preferences are not cleared between the times, so one look after the
    // loop covers all six.
    EXPECT_TRUE(prefs.Find(AESEncryption::Encrypt("DATALeaderboard/")) == std::nullopt);
}

// --- Last week's board ----------------------------------------------------------------------------

TEST_F(WeeklyBoardsTest, LastBoardPlacesTitlesAndRewardClaims) {
    struct Case {
        Board board;
        int place;  // 1-based
        // Null means that no championship may be added.
        const char* title;
        // Expected value of the reward field after the load: 1 when a reward can be claimed, 0
        // when not.
        int claim;
    };
    // The cases sit on both sides of each limit. Competition titles go to places 1 and 2 but not
    // 3, and the claim ends between 500 and 501. On the one-on-one board place 1 brings a title
    // and place 2 just the claim.
    const std::vector<Case> cases = {
        {Board::Competition, 1, "Tolvaro", 1},    {Board::Competition, 2, "Tolvaro_mid", 1},
        {Board::Competition, 3, nullptr, 1},      {Board::Competition, 500, nullptr, 1},
        {Board::Competition, 501, nullptr, 0},    {Board::Multiplay, 1, "1on1 Multiplay", 1},
        {Board::Multiplay, 2, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.board == Board::Competition ? "competition " : "one-on-one ") << c.place);
        // Both the record and the preferences start afresh for each case. A title or a remembered
        // week from the case before would change the number of championships.
        players->playerData = std::make_shared<PlayerData>();
        prefs.DeleteAll();
        std::vector<std::pair<std::string, std::string>> rows;
        char id[16];
        // At least three rows, so a player in first place still has rivals below.
        for (int i = 1; i <= std::max(c.place, 3); ++i) {
            std::snprintf(id, sizeof id, "u%04d", i);  // ids in byte order = delivery order
            // Points fall by one per row. For place 2 the rows hold 9999, 9998 for "me" and 9997.
            // Since "me" sorts before all the "u" ids, its place can come from the points alone
            // and not from the order of delivery.
            rows.push_back({i == c.place ? std::string("me") : std::string(id),
                            Entry(i == c.place ? "Mara Quell" : "Rival " + std::to_string(i), 1, 10000.0f - i)});
        }
        const std::string week = c.board == Board::Competition ? "Leaderboard/2026-0" : "Multiplay/Ranking/2026-0";
        SeedWeek(week, rows);
        auto op = c.board == Board::Competition ? WeeklyBoards::LoadRankingLastLeaderboard
                                                : WeeklyBoards::LoadRankingLastMultiplayboard;
        EXPECT_EQ(Run(op), std::vector<Answer>{kLoaded});
        PlayerData& p = player();
        const bool comp = c.board == Board::Competition;
        EXPECT_EQ(comp ? p._lastMyLeaderboardRanking : p._lastMyMultiplayRanking, c.place);
        EXPECT_FLOAT_EQ(comp ? p._lastMyLeaderboardfScore : p._lastMyMultiplayfScore, 10000.0f - c.place);
        EXPECT_EQ(comp ? p._lastLeaderboardWinnerName : p._lastMultiplayWinnerName,
                  c.place == 1 ? "Mara Quell" : "Rival 1");
        EXPECT_EQ(comp ? p._bPickLeaderboardReward : p._bPickMultiplayboardReward, c.claim);
        if (c.title) {
            ASSERT_EQ(p.championships.size(), 1u);
            EXPECT_EQ(p.championships[0].promotion->promotionName, c.title);
            EXPECT_EQ(p.championships[0].count, 1);
        } else {
            EXPECT_TRUE(p.championships.empty());
        }
    }
}

TEST_F(WeeklyBoardsTest, TitleOncePerWeekAndNoClaimOnceTheResultIsRecorded) {
    auto existing = std::make_shared<PromotionData>();
    existing->promotionName = "Harbour Grapple Union";
    player().championships.emplace_back(existing, 2);
    SeedWeek("Leaderboard/2026-0", {{"me", Entry("Mara Quell", 1, 300)}, {"x", Entry("Rival", 1, 100)}});
    // Loading the same week three times must add one title, and the claim stays open as long as no
    // result is recorded.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Run(WeeklyBoards::LoadRankingLastLeaderboard), std::vector<Answer>{kLoaded});
    ASSERT_EQ(player().championships.size(), 2u);
    EXPECT_EQ(player().championships[0].promotion->promotionName, "Tolvaro");  // at the front
    EXPECT_EQ(player().championships[1].promotion, existing);
    EXPECT_EQ(player()._bPickLeaderboardReward, 1);

    // Recording a result for week "2026-0" is what closes the claim. The next load of that week
    // then answers 0 and leaves the two championships alone.
    player()._leaderboardPlayerResults.push_back({"2026-0", 300.0f, 1});
    Run(WeeklyBoards::LoadRankingLastLeaderboard);
    EXPECT_EQ(player()._bPickLeaderboardReward, 0);
    EXPECT_EQ(player().championships.size(), 2u);

    // On another device (nothing remembered there) the recorded result keeps the title single.
    prefs.DeleteAll();
    Run(WeeklyBoards::LoadRankingLastLeaderboard);
    EXPECT_EQ(player().championships.size(), 2u);

    // A week later the player wins again: a second title.
    clock.SetUtc(At(2026, 1, 22, 12, 0));
    SeedWeek("Leaderboard/2026-1", {{"me", Entry("Mara Quell", 1, 500)}});
    Run(WeeklyBoards::LoadRankingLastLeaderboard);
    // The earlier title, the one for "2026-0" and the one for "2026-1". A second win adds another
    // entry instead of raising the count of the first.
    EXPECT_EQ(player().championships.size(), 3u);
    EXPECT_EQ(player()._bPickLeaderboardReward, 1);
}

TEST_F(WeeklyBoardsTest, LastBoardClearsTheClaimFirstAndReportsAFailedRead) {
    // Values left by an earlier load. The read fails and brings nothing to overwrite them with, so
    // finding them cleared shows that the reset does not depend on the cloud's answer.
    player()._bPickLeaderboardReward = 1;
    player()._lastLeaderboardWinnerName = "Someone";
    cloud.SetPathBehaviour("Leaderboard/2026-0", engine::FakeCloud::Behaviour::Fail("unavailable"));
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLastLeaderboard), (std::vector<Answer>{{false, "unavailable"}}));
    EXPECT_EQ(player()._bPickLeaderboardReward, 0);
    EXPECT_EQ(player()._lastLeaderboardWinnerName, "");
}

// --- Own points -------------------------------------------------------------------------------------

TEST_F(WeeklyBoardsTest, SavingOwnPointsStoresLocallyAndUploadsWhileConnected) {
    player()._competitionScore = 42.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    // One save leaves three entries: the enciphered points under DATA plus the board path, a plain
    // flag under CHECK plus the same path, and the time of the save under the board root without a
    // week.
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATALeaderboard/2026-1"), 42.0f);
    // 0 says the cloud has these points. The default of -1 keeps a missing flag from passing as 0.
    EXPECT_EQ(prefs.GetInt("CHECKLeaderboard/2026-1", -1), 0);
    EXPECT_EQ(prefs.GetString("COMPET_DATE/Leaderboard/"), "2026-01-15T12:00:00Z");
    EXPECT_FLOAT_EQ(cloud.Peek("Leaderboard/2026-1/me").value("fScore", 0.0f), 42.0f);

    // Offline: local only, the flag stays up.
    ConnectionState::SetConnected(false);
    player()._multiplayScore = 7.0f;
    // An offline save still answers success, because the points are on the device. The flag at 1
    // is what tells that they have yet to go up.
    EXPECT_EQ(Run(WeeklyBoards::SaveMultiplayboardData), std::vector<Answer>{kSaved});
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATAMultiplay/Ranking/2026-1"), 7.0f);
    EXPECT_EQ(prefs.GetInt("CHECKMultiplay/Ranking/2026-1", -1), 1);
    EXPECT_TRUE(cloud.Peek("Multiplay/Ranking/2026-1/me").is_null());

    // A failed upload answers its error and keeps the local copy.
    ConnectionState::SetConnected(true);
    cloud.SetPathBehaviour("Leaderboard/2026-1/me", engine::FakeCloud::Behaviour::Fail("quota exceeded"));
    player()._competitionScore = 50.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), (std::vector<Answer>{{false, "quota exceeded"}}));
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATALeaderboard/2026-1"), 50.0f);
    // The first save had brought this flag to 0. It has to be back at 1, since the cloud still
    // holds 42 while the device holds 50.
    EXPECT_EQ(prefs.GetInt("CHECKLeaderboard/2026-1", -1), 1);
}

// Points saved while the cloud was away go up when the connection check finds it again: the
// newest points of this week, once each, with no further save needed.
TEST_F(WeeklyBoardsTest, PointsKeptOfflineGoUpWhenTheConnectionComesBack) {
    // No career is loaded in this test, so the field is set by hand.
    save->_careerInPlay = true;
    ConnectionState::SetConnected(false);
    player()._competitionScore = 42.0f;
    player()._multiplayScore = 9.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    EXPECT_EQ(Run(WeeklyBoards::SaveMultiplayboardData), std::vector<Answer>{kSaved});
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::WriteJson), 0);
    player()._competitionScore = 48.0f;  // a match since: the newest points go

    // No save is called from here on: the return of the connection alone has to start both
    // uploads, and the frames give them time to finish.
    ConnectionState::SetConnected(true);
    Frames(10);
    // 48 was set on the record and never saved, while the stored copy says 42. The upload must
    // therefore take its points from the career in play.
    EXPECT_FLOAT_EQ(cloud.Peek("Leaderboard/2026-1/me").value("fScore", 0.0f), 48.0f);
    EXPECT_FLOAT_EQ(cloud.Peek("Multiplay/Ranking/2026-1/me").value("fScore", 0.0f), 9.0f);
    EXPECT_EQ(prefs.GetInt("CHECKLeaderboard/2026-1", -1), 0);
    EXPECT_EQ(prefs.GetInt("CHECKMultiplay/Ranking/2026-1", -1), 0);

    // Nothing left to send: another reconnect writes nothing.
    cloud.ClearCalls();
    // The state has to drop first, so that setting it to connected is a real change and not a
    // repeat.
    ConnectionState::SetConnected(false);
    ConnectionState::SetConnected(true);
    Frames(10);
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::WriteJson), 0);
}

TEST_F(WeeklyBoardsTest, NothingIsSavedOutsideTheOpenPeriodOrWithoutPoints) {
    player()._competitionScore = 0.0f;
    // A save with nothing to store answers success too, so the answer cannot show that it was
    // skipped. The write count and the missing keys below do that.
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    clock.SetUtc(At(2026, 1, 21, 18, 0));  // the changeover day's closed window
    player()._competitionScore = 30.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::WriteJson), 0);
    // 18:00 on the changeover day lies between "2026-1", which still takes points at 16:00, and
    // "2026-2", which takes them at 19:30. Neither week may receive the 30 points.
    EXPECT_FALSE(AESEncryption::HasKey("DATALeaderboard/2026-2"));
    EXPECT_FALSE(AESEncryption::HasKey("DATALeaderboard/2026-1"));
}

// Across the changeover day the weeks keep apart: the week that closes and the one that opens
// never share a points key or a board node.
TEST_F(WeeklyBoardsTest, PointsOfTwoWeeksNeverShareAKey) {
    clock.SetUtc(At(2026, 1, 21, 16, 0));
    player()._competitionScore = 30.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    // Three and a half hours later the same call writes to "2026-2". The 30 points of the closed
    // week must survive the 5 of the new one, on the device and in the cloud.
    clock.SetUtc(At(2026, 1, 21, 19, 30));
    player()._competitionScore = 5.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATALeaderboard/2026-1"), 30.0f);
    EXPECT_FLOAT_EQ(AESEncryption::GetFloat("DATALeaderboard/2026-2"), 5.0f);
    EXPECT_FLOAT_EQ(cloud.Peek("Leaderboard/2026-1/me").value("fScore", 0.0f), 30.0f);
    EXPECT_FLOAT_EQ(cloud.Peek("Leaderboard/2026-2/me").value("fScore", 0.0f), 5.0f);
}

TEST_F(WeeklyBoardsTest, LoadingOwnPointsPrefersTheLocalCopyAndKeepsThemOnATimeOut) {
    // Placed on the device alone. The zero reads below show that a local copy answers the load
    // without asking the cloud.
    AESEncryption::SetFloat("DATALeaderboard/2026-1", 64.0f);
    EXPECT_EQ(Run(WeeklyBoards::LoadLeaderboardData), std::vector<Answer>{kLoaded});
    EXPECT_FLOAT_EQ(player()._competitionScore, 64.0f);
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::Read), 0);

    // The one-on-one points have no local copy, so this load has to go to the cloud.
    ASSERT_TRUE(cloud.Seed("Multiplay/Ranking/2026-1/me", Entry("Mara Quell", 1, 12)));
    EXPECT_EQ(Run(WeeklyBoards::LoadMultiplayboardData), std::vector<Answer>{kLoaded});
    EXPECT_FLOAT_EQ(player()._multiplayScore, 12.0f);

    cloud.Seed("Multiplay/Ranking/2026-1/me", "null");
    // A value other than 0, so that the reset is visible. The earlier 12 must not come back
    // either, as the entry is now gone from the cloud.
    player()._multiplayScore = 3.0f;
    EXPECT_EQ(Run(WeeklyBoards::LoadMultiplayboardData), std::vector<Answer>{kLoaded});
    EXPECT_FLOAT_EQ(player()._multiplayScore, 0.0f);  // nothing this week

    player()._multiplayScore = 9.0f;
    cloud.SetPathBehaviour("Multiplay/Ranking/2026-1/me", engine::FakeCloud::Behaviour::Never());
    // 61 seconds of frames, just past the one-minute time-out. An entry that is absent sets the
    // points to 0, but no answer at all must leave the 9 as it was.
    EXPECT_EQ(Run(WeeklyBoards::LoadMultiplayboardData, 60 * 61), (std::vector<Answer>{{false, "Load data timeout"}}));
    EXPECT_FLOAT_EQ(player()._multiplayScore, 9.0f);
    EXPECT_FALSE(ConnectionState::connected());
}

// --- Refusals and publication --------------------------------------------------------------------

TEST_F(WeeklyBoardsTest, RefusedBeforeTheSaveServiceIsReadyAndIdleBeforePublication) {
    save->_isInitialized = false;
    engine::LogCapture log;
    for (auto op : {WeeklyBoards::LoadLeaderboardData, WeeklyBoards::SaveLeaderboardData, WeeklyBoards::LoadRankingLeaderboard,
                    WeeklyBoards::LoadRankingLastLeaderboard, WeeklyBoards::LoadRankingLastMultiplayboard,
                    WeeklyBoards::UpdateDoingLeaderboardWeek})
        EXPECT_EQ(Run(op, 0), (std::vector<Answer>{{false, "Operation Failed"}}));
    // The last-week loads of both boards log this same text, which makes two. Giving each board
    // its own text would change the count.
    EXPECT_EQ(log.Count("Skipped (Not Initialized) DoLoadRankingLastLeaderboard"), 2);

    save->_isInitialized = true;
    // The clock stands at 15 January, so a publication date of 1 February keeps the competition
    // closed.
    connection->SetPublishCompetitionDate({"2026-02-01T00:00:00Z"});
    player()._leaderboard.emplace_back("x", "X", 0, 1.0f);
    player()._competitionScore = 11.0f;
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingLeaderboard), std::vector<Answer>{kLoaded});
    // Before publication the load answers success without a read, yet still empties the board,
    // while the player's own points below stay at 11.
    EXPECT_TRUE(player().GetLeaderboard().empty());
    EXPECT_EQ(Run(WeeklyBoards::LoadLeaderboardData), std::vector<Answer>{kLoaded});
    EXPECT_FLOAT_EQ(player()._competitionScore, 11.0f);
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::Read) + cloud.CountOf(engine::CloudOp::WriteJson), 0);
    // The one-on-one board is always published.
    EXPECT_EQ(Run(WeeklyBoards::LoadRankingMultiplayboard), std::vector<Answer>{kLoaded});
    // The sum above was zero, so this one read belongs to the one-on-one board.
    EXPECT_EQ(cloud.CountOf(engine::CloudOp::Read), 1);
}

TEST_F(WeeklyBoardsTest, TheOwnEntryPathIsLoggedOnlyAtDebugLevel) {
    // Must exist before the operations run, since it is their lines that are examined.
    engine::LogCapture log;
    EXPECT_EQ(Run(WeeklyBoards::LoadLeaderboardData), std::vector<Answer>{kLoaded});
    EXPECT_EQ(Run(WeeklyBoards::LoadMultiplayboardData), std::vector<Answer>{kLoaded});
    player()._competitionScore = 42.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    EXPECT_TRUE(log.Contains("__loadPathLeaderboard/2026-1/me")) << "still there for a debugging run";
    // The path ends in the user's id, so lines at Info level and above may not contain it. Debug
    // lines are left out of the check.
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Info) EXPECT_EQ(line.text.find("/me"), std::string::npos) << line.text;
}

namespace {
// Keeps the order of writes, and can act as a full disk whose writes fail to land.
class OrderedStore : public engine::MemoryPreferenceStore {
public:
    // Notes the key before storing the value. The view is copied into a string because it need not
    // outlive the call.
    void Set(std::string_view key, engine::PreferenceValue value) override {
        keys.emplace_back(key);
        engine::MemoryPreferenceStore::Set(key, std::move(value));
    }
    // Position of the first write of a key, or -1 if it was never written. Later writes of the
    // same key, such as lowering the flag after an upload, do not move it.
    std::ptrdiff_t IndexOf(const std::string& key) const {
        auto it = std::find(keys.begin(), keys.end(), key);
        return it == keys.end() ? -1 : it - keys.begin();
    }
    std::vector<std::string> keys;
    bool full = false;

protected:
    // Just the commit fails on a full disk. `Set` has by then changed the values in memory, so
    // reading them back does not show whether a save landed.
    void CommitWrites(engine::TaskSource<void> done) override {
        if (full) done.SetError("database or disk is full");
        else done.SetResult();
    }
};
}  // namespace

TEST_F(WeeklyBoardsTest, OwnPointsRaiseTheirFlagFirstAndAFullDiskIsNoSuccess) {
    OrderedStore store;
    engine::Preferences::SetCurrent(&store);
    // Offline, so the outcome rests on the device store alone, with no upload taking part.
    ConnectionState::SetConnected(false);
    player()._competitionScore = 42.0f;
    EXPECT_EQ(Run(WeeklyBoards::SaveLeaderboardData), std::vector<Answer>{kSaved});
    const auto flag = store.IndexOf("CHECKLeaderboard/2026-1");
    const auto points = store.IndexOf(AESEncryption::Encrypt("DATALeaderboard/2026-1"));
    // Needed before the comparison: a flag that was never written would have index -1 and pass as
    // being earlier than the points.
    ASSERT_GE(flag, 0);
    ASSERT_GE(points, 0);
    EXPECT_LT(flag, points) << "killed between the two, the new points must not look uploaded";

    store.full = true;
    player()._competitionScore = 50.0f;
    auto answers = Run(WeeklyBoards::SaveLeaderboardData);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    // `store` is local and is destroyed when the test body ends, before TearDown runs, so the
    // current store is put back to the fixture's own.
    engine::Preferences::SetCurrent(&prefs);
}
