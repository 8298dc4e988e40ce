/*
 * Checks the player's place on the competition and one-on-one boards, and the lookup of past
 * results by week name. Asking for a ranking is not a plain read: it first brings the signed-in
 * player's own row up to date from the score in the player record, then gives a place counted from
 * 1, 0 for an unknown id, or -1 when there is no place to give. Tests therefore set a board and a
 * score, ask, and then look at the board again.
 */
#include <string>
#include <vector>

#include "DataSceneFixture.h"

namespace {

class LeaderboardEntryDataTest : public DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // These hooks are static members of PlayerData and outlast the test, so TearDown clears
        // them. The id "me" decides which row counts as the player's own.
        PlayerData::signedInUserId = [] { return std::string("me"); };
        PlayerData::lastCompetitionName = [] { return std::string("Week_2026_51"); };
        PlayerData::lastMultiplayName = [] { return std::string("Duel_2026_51"); };
        player().playerName = "Dax Morrow";
        player().wrestlingStyle = Enums::WrestlingStyle::HIGHFLYER;
    }
    void TearDown() override {
        PlayerData::signedInUserId = nullptr;
        PlayerData::lastCompetitionName = nullptr;
        PlayerData::lastMultiplayName = nullptr;
        DataSceneFixture::TearDown();
    }

    // A template, so that it takes the rows of either board whatever their type.
    template <class Entry>
    static std::vector<std::string> Ids(const std::vector<Entry>& board) {
        std::vector<std::string> ids;
        for (const auto& e : board) ids.push_back(e.strUserID);
        return ids;
    }
    using Ids_t = std::vector<std::string>;
};

TEST_F(LeaderboardEntryDataTest, RankingAddsTheOwnRowAndKeepsEqualScoresInOrder) {
    PlayerData& p = player();
    // Empty board: no place, whatever the score, and the board stays empty.
    p.setCompetitionScore(500);
    EXPECT_EQ(p.GetCompetitionRanking("me"), -1);
    EXPECT_TRUE(p.GetLeaderboard().empty());

    p.SetLeaderboard({{"a", "Ash", 1, 300}, {"b", "Bex", 2, 200}});
    p.setCompetitionScore(0.5f);
    EXPECT_EQ(p.GetCompetitionRanking("me"), -1);  // below 1: no place
    EXPECT_EQ(p.GetLeaderboard().size(), 2u);

    // 250 falls between Ash's 300 and Bex's 200, so the own row lands second and Bex moves down to
    // third.
    p.setCompetitionScore(250);
    EXPECT_EQ(p.GetCompetitionRanking("me"), 2);
    EXPECT_EQ(Ids(p.GetLeaderboard()), (Ids_t{"a", "me", "b"}));
    const LeaderboardEntryData& own = p.GetLeaderboard()[1];
    EXPECT_EQ(own.strUserName, "Dax Morrow");
    // The style is kept in the row as a float, so the enumerator's number is converted before
    // comparing.
    EXPECT_EQ(own.nStyle, static_cast<float>(EnumToInt(Enums::WrestlingStyle::HIGHFLYER)));
    EXPECT_EQ(p.GetCompetitionRanking("b"), 3);
    EXPECT_EQ(p.GetCompetitionRanking("stranger"), 0);

    // The own row follows the score up past others.
    p.setCompetitionScore(350);
    EXPECT_EQ(p.GetCompetitionRanking("me"), 1);

    // A new own row goes after an equal existing score; a score of 0 adds no row.
    p.SetLeaderboard({{"a", "Ash", 1, 300}, {"b", "Bex", 2, 200}});
    p.setCompetitionScore(200);
    p.UpdateMyCompetitionRanking();
    EXPECT_EQ(Ids(p.GetLeaderboard()), (Ids_t{"a", "b", "me"}));
    // Given in the wrong order on purpose: the update sorts the board even when it adds no row.
    p.SetLeaderboard({{"b", "Bex", 2, 200}, {"a", "Ash", 1, 300}});
    p.setCompetitionScore(0);
    p.UpdateMyCompetitionRanking();
    EXPECT_EQ(Ids(p.GetLeaderboard()), (Ids_t{"a", "b"}));
}

TEST_F(LeaderboardEntryDataTest, OneOnOneBoardFollowsTheSameRules) {
    PlayerData& p = player();
    p.SetMultiplayboard({{"a", "Ash", 1, 300}, {"b", "Bex", 2, 200}});
    p.setMultiplayScore(250);
    EXPECT_EQ(p.GetMultiplayRanking("me"), 2);
    EXPECT_EQ(Ids(p.GetMultiplayboard()), (Ids_t{"a", "me", "b"}));
    // The competition board is a separate list.
    EXPECT_TRUE(p.GetLeaderboard().empty());
    p.InitMultiplayboard();
    // The score is still 250, but an emptied board gives no place.
    EXPECT_EQ(p.GetMultiplayRanking("me"), -1);
}

TEST_F(LeaderboardEntryDataTest, PastResultsAreLookedUpByWeekName) {
    PlayerData& p = player();
    p._lastMyLeaderboardfScore = 812.5f;
    p._lastMyLeaderboardRanking = 4;
    // Files the two values set above under the name that the lastCompetitionName hook returns.
    p.AddLeaderboardResults();
    ASSERT_EQ(p.GetLeaderboardResults().size(), 1u);
    const auto found = p.GetLeaderboardInfoOfName("Week_2026_51");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->fScore, 812.5f);
    EXPECT_EQ(found->nRanking, 4);
    EXPECT_FALSE(p.GetLeaderboardInfoOfName("Week_2026_50").has_value());

    p._lastMyMultiplayfScore = 90;
    p._lastMyMultiplayRanking = 1;
    p.AddMultiplayBoardResults();
    const auto duel = p.GetMultiplayboardInfoOfName("Duel_2026_51");
    ASSERT_TRUE(duel.has_value());
    EXPECT_EQ(duel->nRanking, 1);
    // The week name was stored with the competition results only; each kind of result is searched
    // in its own list.
    EXPECT_FALSE(p.GetMultiplayboardInfoOfName("Week_2026_51").has_value());

    p.InitLeaderboardResults();
    EXPECT_TRUE(p.GetLeaderboardResults().empty());
    EXPECT_EQ(p.GetMultiplayboardResults().size(), 1u);
}

}  // namespace
