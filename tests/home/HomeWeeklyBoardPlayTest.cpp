// A competition week played on the cloud double with the harness's clock: two players on the
// board, the changeover while the player watches the home screen, the reward of the right place
// once, and nothing more on a second tap.
#include <gtest/gtest.h>

#include "HomeRig.h"
#include "persistence/SaveManager.h"

namespace {

using engine::DateTime;

DateTime At(int y, int mo, int d, int h, int mi) { return DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc); }

std::string Entry(const std::string& name, float score) {
    return R"({"strUserName":")" + name + R"(","nStyle":1,"fScore":)" + std::to_string(score) + "}";
}

class HomeWeeklyBoardPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Start();
        // Wednesday 21 January 2026, 16:59: the last minute of the week before the changeover.
        rig.harness->clock().SetUtc(At(2026, 1, 21, 16, 59));
        rig.harness->cloud().SetCurrentUser(engine::CloudUser{"me", true, ""});
        SaveManager::instance->_isInitialized = true;
        SaveManager::instance->_database = &rig.harness->cloud();
        ConnectionState::SetConnected(true);
        auto* c = InternetConnectionManager::instance;
        week = InternetConnectionManager::CurrentWeekNameAt(c->GetServerUtcNowTime(), c->CompetitionWindow());
        oneOnOneWeek = InternetConnectionManager::CurrentWeekNameAt(c->GetServerUtcNowTime(), c->MultiplayWindow());
        PlayerData& p = rig.player();
        p.playerName = "Vic Ironside";
        p._strDoingLeaderboardWeek = week;
        p._strDoingMultiplayWeek = oneOnOneWeek;
        p._competitionScore = 300.0f;
        p._multiplayScore = 40.0f;
        p._overBasePreviousLevel = 0;
        p._overToNextLevel = 1000000;
        // Two players this week: a rival ahead, the player second.
        ASSERT_TRUE(rig.harness->cloud().Seed("Leaderboard/" + week, "{\"rival\":" + Entry("Mara Quill", 500) +
                                                                      ",\"me\":" + Entry("Vic Ironside", 300) + "}"));
        ASSERT_TRUE(rig.harness->cloud().Seed("Multiplay/Ranking/" + oneOnOneWeek,
                                               "{\"me\":" + Entry("Vic Ironside", 40) + ",\"rival\":" +
                                                   Entry("Mara Quill", 20) + "}"));
    }
    void TearDown() override { ConnectionState::SetConnected(false); }

    HomeRig rig;
    std::string week, oneOnOneWeek;
};

TEST_F(HomeWeeklyBoardPlayTest, TheChangeoverPaysThePlaceJustEarnedOnceAndTheBoardsShowThePlayers) {
    rig.GoHome();
    rig.hub->GoToMainScreen();
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.main->_competitionBox._rankingInfo == "2"; }, 5.0f))
        << rig.main->_competitionBox._rankingInfo;
    EXPECT_FALSE(rig.reward->IsOpen());

    // The one-on-one board lists both players, the player first.
    rig.main->MultiplayButton();
    rig.Frame();
    EXPECT_EQ(rig.multiplay->_medalRows[0].name, "Vic Ironside");
    EXPECT_TRUE(rig.multiplay->_medalRows[0].mine);
    EXPECT_EQ(rig.multiplay->_medalRows[1].name, "Mara Quill");
    rig.hub->GoToMainScreen();
    rig.Tick(0.1f);

    // 17:00 passes while the player stays on the home screen.
    const int over = rig.player().Over();
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.reward->IsOpen(); }, 120.0f)) << "the week closed";
    EXPECT_EQ(rig.reward->_nRewardMode, 1);
    EXPECT_EQ(rig.reward->_place, 2) << "the place of the week that just closed";
    EXPECT_EQ(rig.player().Over(), over + 1500);
    EXPECT_EQ(rig.player()._leaderboardPlayerResults.size(), 1u);
    rig.reward->NextButton();
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.reward->belt->nextInteractable && !rig.reward->belt->Running(); }, 10.0f));
    rig.Frame();  // the Next button is drawn usable
    EXPECT_EQ(rig.reward->_revealedTitle, "Tolvaro_mid");
    EXPECT_EQ(rig.reward->belt->beltPath, "Promotions/Assets/promotion_Tolvaro_mid_belt");
    auto r = rig.harness->Click("Screens/Home/BeltReveal/Panel/NextButton");
    ASSERT_TRUE(r) << r.message;
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.hub->_inMain; }, 10.0f));

    // Later reloads and a second tap of the box's prize pay nothing.
    rig.Tick(5.0f);
    EXPECT_FALSE(rig.reward->IsOpen() && rig.reward->_bonusPaid > 0);
    rig.main->ShowProgressRewardInfo();
    EXPECT_EQ(rig.player().Over(), over + 1500);
    EXPECT_EQ(rig.player()._leaderboardPlayerResults.size(), 1u);
}

}  // namespace
