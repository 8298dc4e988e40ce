// The weekly boards seen from the home hub: the rows of the board screens, the place labels
// and countdowns, names from other players, the month's gear lines, and the board reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeRig.h"
#include "data/LevelProgressionDataManager.h"
#include "home/HomeBoards.h"
#include "ui/RichText.h"

namespace {

// Points fall by one per place, from 999 for "P1", so entry i stands at rank i and the expected
// rows can be written as plain ranks.
std::vector<home::BoardEntry> Board(int n) {
    std::vector<home::BoardEntry> b;
    for (int i = 1; i <= n; ++i) b.push_back({"P" + std::to_string(i), 1000.0f - i});
    return b;
}

// The rows as "rank" (own rank with "*"), "sep", "fill N" and "end".
std::vector<std::string> Describe(const std::vector<home::BoardRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        // The kind is tested before the name, so a separator or closing row is never taken for a
        // filler. A filler is an ordinary row that has a rank but carries the placeholder name.
        if (r.kind == home::BoardRow::Kind::Separator) out.push_back("sep");
        else if (r.kind == home::BoardRow::Kind::Empty) out.push_back("end");
        else if (r.name == home::NoName) out.push_back("fill " + std::to_string(r.rank));
        else out.push_back(std::to_string(r.rank) + (r.mine ? "*" : ""));
    }
    return out;
}

// Both ends are included: Ranks(4, 15) gives twelve strings.
std::vector<std::string> Ranks(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST(BoardRowsTest, TheListShowsFourToFifteenThenTheWindowAroundTheOwnPlace) {
    struct Case {
        int entries;
        int own;
        std::vector<std::string> rows;
    };
    // Joins fixed runs of ranks and hand-written rows into one expected list.
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Ranks 4 to 15 are fixed, and a separate window follows when the own place lies below them.
    // For 21 entries and place 20 the window starts two above, at 18, and stops at the board's
    // last entry, 21. For place 16 two above would be 14, which is already listed, so the window
    // starts at 16. Place 9 is inside the fixed part, so it is just marked, and the missing ranks
    // 11 to 15 become fillers. A place of -1 means no own row, hence no separator.
    const Case cases[] = {
        {21, 20, join({Ranks(4, 15), {"sep", "18", "19", "20*", "21", "end"}})},
        {18, 16, join({Ranks(4, 15), {"sep", "16*", "17", "18", "end"}})},
        {10, 9, join({{"4", "5", "6", "7", "8", "9*", "10"}, {"fill 11", "fill 12", "fill 13", "fill 14", "fill 15", "end"}})},
        {15, -1, join({Ranks(4, 15), {"end"}})},
    };
    for (const Case& c : cases) {
        auto board = Board(c.entries);
        EXPECT_EQ(Describe(home::ListRows(&board, c.own)), c.rows) << c.entries << " entries, own place " << c.own;
    }
}

TEST(BoardRowsTest, ShortOrMissingBoardsLeaveMedalRowsClearedAndFillTheList) {
    auto two = Board(2);
    auto medals = home::MedalRows(&two, 2);
    // The third medal has no entry on a board of two, but its row keeps its rank and gets the
    // placeholder name. The row count therefore stays at three.
    EXPECT_EQ(Describe(medals), (std::vector<std::string>{"1", "2*", "fill 3"}));
    std::vector<std::string> fillers;
    for (int i = 4; i <= 15; ++i) fillers.push_back("fill " + std::to_string(i));
    fillers.push_back("end");
    // The own place 2 belongs to the medals, so the list neither marks it nor opens a window for
    // it.
    EXPECT_EQ(Describe(home::ListRows(&two, 2)), fillers);
    // A null board gives the same rows as one that is too short, so the screen can be drawn before
    // any board has arrived.
    EXPECT_EQ(Describe(home::ListRows(nullptr, 0)), fillers);
    EXPECT_EQ(Describe(home::MedalRows(nullptr, 0)), (std::vector<std::string>{"fill 1", "fill 2", "fill 3"}));
}

TEST(BoardTextsTest, PlaceLabelsAndCountdowns) {
    EXPECT_EQ(home::RankLabel(12, true), "12");
    // The flag alone is enough to hide a valid place, and a place below 1 is hidden even when the
    // flag is set.
    EXPECT_EQ(home::RankLabel(12, false), "--");
    EXPECT_EQ(home::RankLabel(0, true), "--");
    EXPECT_EQ(home::RankLabel(-1, true), "--");
    const auto span = engine::TimeSpan::FromSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 30);
    // The rank box drops the seconds: the 30 left over are cut off, not rounded up to a fifth
    // minute.
    EXPECT_EQ(home::RankBoxTime(span), "2d 3h 4m");
    EXPECT_EQ(home::BoardCountdown(engine::TimeSpan::FromSeconds(2 * 86400 + 5 * 3600 + 9)), "2d 5h 0m 9s");
    // A board whose end has passed shows zeros, not negative parts.
    EXPECT_EQ(home::BoardCountdown(engine::TimeSpan::FromSeconds(-5)), "0d 0h 0m 0s");
}

TEST(BoardTextsTest, NamesFromTheBoardsArePlainTextOfBoundedLength) {
    EXPECT_EQ(home::PlainBoardName("Rex"), "Rex");
    const std::string marked = home::PlainBoardName("<color=red>Boss</color>");
    // The name is compared after it has gone through the rich text reader, because what counts is
    // what the player sees. The tags must come out as typed characters and not colour the text.
    EXPECT_EQ(ui::RichText::PlainText(marked), "<color=red>Boss</color>") << "markup shows as typed";
    // Tabs and line breaks are removed without a space in their place, so a name cannot break a
    // row into two lines.
    EXPECT_EQ(home::PlainBoardName("A\tB\nC"), "ABC");
    EXPECT_EQ(ui::RichText::PlainText(home::PlainBoardName(std::string(100, 'x'))).size(),
              static_cast<size_t>(home::MaxBoardNameLength));
    // Cyrillic letters are two bytes each: the cap counts letters and never splits one.
    std::string longRussian;
    for (int i = 0; i < 40; ++i) longRussian += "Ж";
    // The size is counted in bytes, so a full name of two-byte letters measures twice the letter
    // cap. A cut made by bytes would give a smaller size or half a letter.
    EXPECT_EQ(home::PlainBoardName(longRussian).size(), static_cast<size_t>(2 * home::MaxBoardNameLength));
}

TEST(BoardRewardRulesTest, TheOverBonusByFinalPlace) {
    struct Case {
        int place, bonus, picture;
    };
    // Each band is tested on both sides of its edges, for example 10 pays 750 and 11 pays 500. The
    // pictures change less often than the bonus: places 11 to 500 share picture 4 while the bonus
    // falls from 500 to 50. Outside 1 to 500 there is no bonus and the picture is -1, which
    // callers must not use as an index.
    const Case cases[] = {{1, 2500, 0}, {2, 1500, 1}, {3, 1000, 2}, {4, 750, 3},  {10, 750, 3},  {11, 500, 4},
                          {25, 500, 4}, {26, 250, 4}, {50, 250, 4}, {51, 100, 4}, {100, 100, 4}, {101, 50, 4},
                          {500, 50, 4}, {501, 0, -1}, {0, 0, -1},   {-3, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(home::PlaceBonus(c.place), c.bonus) << c.place;
        EXPECT_EQ(home::PrizePicture(c.place), c.picture) << c.place;
    }
    using K = home::BoardKind;
    EXPECT_STREQ(home::BoardTitleFor(K::Competition, 1, 1), "Tolvaro");
    EXPECT_STREQ(home::BoardTitleFor(K::Competition, 1, 2), "Tolvaro_mid");
    // A place without a title gives a null pointer, not an empty string, so callers have to test
    // it before use. Competition titles reach place 2 here, while the duel board has one for the
    // winner alone.
    EXPECT_EQ(home::BoardTitleFor(K::Competition, 1, 3), nullptr);
    EXPECT_STREQ(home::BoardTitleFor(K::Multiplay, 1, 1), "1on1 Multiplay");
    EXPECT_EQ(home::BoardTitleFor(K::Multiplay, 1, 2), nullptr);
    // With 0 as the middle argument even first place gets no title.
    EXPECT_EQ(home::BoardTitleFor(K::Competition, 0, 1), nullptr);
}

TEST(GearRulesTest, TheMonthLinesNeverReadOutsideTheSpriteLists) {
    struct Case {
        int month;
        bool equipped;
        int usingMonth;
        int sprites;
        bool block, thisMonth, lastMonth;
    };
    // A month is drawn when its index, month minus one, falls inside the sprite list. With 5
    // sprites June has index 5 and is hidden, while May has index 4 and is shown. Month 13 gives
    // index 12, outside a list of 12, yet the month before it still has index 11. Month 0 gives
    // negative indexes for both lines.
    const Case cases[] = {
        {1, false, 0, 12, true, true, false},   // January: no last month
        {6, false, 0, 12, true, true, true},
        {6, true, 0, 12, false, false, false},  // gear that is not time-limited hides the block
        {6, true, 5, 12, true, true, true},
        {6, false, 0, 5, true, false, true},    // no picture for June, May still there
        {12, false, 0, 0, true, false, false},  // no pictures at all
        {13, false, 0, 12, true, false, true},  // a bad month reads nothing past the end
        {0, false, 0, 12, true, false, false},
    };
    for (const Case& c : cases) {
        const home::GearRules r = home::GearRulesFor(c.month, c.equipped, c.usingMonth, c.sprites);
        EXPECT_EQ(r.blockShown, c.block) << c.month;
        EXPECT_EQ(r.thisMonth.shown, c.thisMonth) << c.month;
        EXPECT_EQ(r.lastMonth.shown, c.lastMonth) << c.month;
        // The index has a meaning just for a line that is shown, so hidden lines are not checked
        // for one.
        if (r.thisMonth.shown) EXPECT_EQ(r.thisMonth.monthIndex, c.month - 1);
    }
}

// Opens the reward screen with its follow-up panels replaced by recorders. A recorder notes its
// name and calls next at once, so the walk runs to its end without any clicks.
class BoardRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Start();
        PlayerData& p = rig.player();
        // The range up to the next level is made so wide that the bonuses paid in these tests do
        // not raise the level. A test that wants a level-up sets its own table and recalculates
        // the range.
        p._overBasePreviousLevel = 0;
        p._overToNextLevel = 1000000;
        rig.reward->rewards.showLevelUp = [this](HomeProgressRewardManager::Next next) {
            shown.push_back("level-up");
            next();
        };
        rig.reward->showBelt = [this](std::shared_ptr<PromotionData> title, HomeProgressRewardManager::Next next) {
            shown.push_back("belt " + title->promotionName);
            next();
        };
        // The promotions and perks a level opens have their panels walked in BoardRewardPanelsTest.
        rig.reward->rewards.showUnlocked = [](HomeProgressRewardManager::Next next) { next(); };
        rig.reward->rewards.showPerks = [](HomeProgressRewardManager::Next next) { next(); };
    }
    // Runs frames until the reward screen has closed, for at most 5 seconds. The outcome is not
    // returned, so a reward that stays open shows up in the checks that follow the call.
    void FinishSave() { rig.harness->RunUntil([&] { return !rig.reward->IsOpen(); }, 5.0f); }
    HomeRig rig;
    // The recorders append here in the order they are called, which lets a test compare the whole
    // sequence as well as its length.
    std::vector<std::string> shown;
};

TEST_F(BoardRewardTest, APendingRewardPaysAndRecordsOnceAndASecondOpeningPaysNothing) {
    PlayerData& p = rig.player();
    p._lastMyLeaderboardRanking = 1;
    // The flag says that a reward is waiting. It decides whether opening the screen pays, and it
    // must be 0 again once the reward is done.
    p._bPickLeaderboardReward = 1;
    p.SetOver(100);
    rig.hub->GoToProgressRewardScreen(1);
    // The bonus is added as the screen opens, before Next is pressed: 100 plus 2500 for first
    // place.
    EXPECT_EQ(p.Over(), 2600);
    EXPECT_EQ(rig.reward->_prizePicture, 0);
    EXPECT_NE(rig.reward->_itemImage, nullptr) << "the prize picture is drawn by the art generator";
    EXPECT_EQ(rig.reward->_position_text, "Final place: 1");
    EXPECT_EQ(p._leaderboardPlayerResults.size(), 1u);
    rig.reward->NextButton();
    FinishSave();
    EXPECT_EQ(shown, (std::vector<std::string>{"belt Tolvaro"}));
    EXPECT_EQ(p._bPickLeaderboardReward, 0);
    EXPECT_TRUE(rig.hub->_inMain);

    // The player taps the rank box again.
    rig.Tick(0.1f);
    // This way in opens the reward screen with the flag already cleared, so the screen shows the
    // same result but skips the payment, the record and the title.
    rig.main->ShowProgressRewardInfo();
    EXPECT_EQ(p.Over(), 2600) << "never paid twice";
    EXPECT_EQ(p._leaderboardPlayerResults.size(), 1u) << "never recorded twice";
    rig.reward->NextButton();
    FinishSave();
    EXPECT_EQ(shown.size(), 1u) << "no second title";
}

TEST_F(BoardRewardTest, BothRewardsAskedInOneFrameEachShowTheirLevelUpAndTitle) {
    PlayerData& p = rig.player();
    // Level i needs the i-th over of the table: 1500 passes level 1, 4000 passes level 2.
    LevelProgressionDataManager::instance->_overRequiredToLevelUp = {0, 1000, 3000, 100000};
    p.level = 0;
    // The level and the table were changed by hand, so the range to the next level has to be
    // worked out again or the first bonus would be measured against the wide range from SetUp.
    p.AvaliateNextLevelOver();
    p._lastMyLeaderboardRanking = 2;
    p._bPickLeaderboardReward = 1;
    p._lastMyMultiplayRanking = 1;
    p._bPickMultiplayboardReward = 1;
    rig.hub->GoToMainScreen();
    rig.Frame();  // activation: both flags are read
    rig.Frame();  // the first active frame asks for mode 1 and mode 2
    ASSERT_TRUE(rig.reward->IsOpen());
    EXPECT_EQ(rig.reward->_nRewardMode, 1);
    // Both requests come in the same frame. The first opens and the second waits in the queue, so
    // neither replaces the other.
    EXPECT_EQ(rig.reward->QueuedCount(), 1u);
    rig.reward->NextButton();
    // The second reward opens only after the first has finished its walk, which takes some frames.
    // Pressing Next earlier would act on the first reward again.
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.reward->_nRewardMode == 2; }, 5.0f));
    rig.reward->NextButton();
    FinishSave();
    // Each reward shows its level-up before its title, and the first reward finishes both before
    // the second starts. A second place pays 1500 and then a first place 2500, which makes 4000.
    EXPECT_EQ(shown, (std::vector<std::string>{"level-up", "belt Tolvaro_mid", "level-up", "belt 1on1 Multiplay"}));
    EXPECT_EQ(p._leaderboardPlayerResults.size(), 1u);
    EXPECT_EQ(p._multiplayboardPlayerResults.size(), 1u);
    EXPECT_EQ(p._bPickLeaderboardReward, 0);
    EXPECT_EQ(p._bPickMultiplayboardReward, 0);
}

TEST_F(BoardRewardTest, LeavingTheRewardHalfWayNeitherPaysAgainNorBlocksTheNextOne) {
    PlayerData& p = rig.player();
    p._lastMyMultiplayRanking = 30;
    p._bPickMultiplayboardReward = 1;
    rig.hub->GoToProgressRewardScreen(2);
    // Place 30 pays 250 on opening, so leaving by Escape below gives up the rest of the walk but
    // not the bonus.
    EXPECT_EQ(p.Over(), 250);
    rig.harness->Key(ui::Key::Escape);
    EXPECT_FALSE(rig.reward->IsOpen());
    EXPECT_TRUE(rig.hub->_inMain);
    p._lastMyLeaderboardRanking = 4;
    p._bPickLeaderboardReward = 1;
    rig.hub->GoToProgressRewardScreen(1);
    EXPECT_EQ(rig.reward->_nRewardMode, 1) << "opens at once, nothing waits behind the abandoned one";
    // The 250 already paid plus 750 for place 4. A repeated payment of the abandoned reward would
    // give 1250.
    EXPECT_EQ(p.Over(), 1000);
}

TEST_F(BoardRewardTest, TheBoardScreensDrawTheRowsAndAnswerBackAndTheDuelButton) {
    PlayerData& p = rig.player();
    for (int i = 1; i <= 21; ++i) p._multiplayboard.push_back({"u" + std::to_string(i), "Rival " + std::to_string(i), 0, 500.0f - i});
    p._lastMultiplayWinnerName = "<b>Champ</b>";
    // Set by hand so that the button answers without a first frame, since the main screen ignores
    // presses until it is active.
    rig.main->_isActive = true;
    rig.main->MultiplayButton();
    ASSERT_FALSE(rig.hub->_inMain);
    EXPECT_EQ(rig.multiplay->_medalRows[0].name, "Rival 1");
    // The board goes on to 21, yet no separator or window follows: the player has no row of their
    // own among the rivals.
    EXPECT_EQ(rig.multiplay->_listRows.size(), 13u) << "ranks 4 to 15 and the closing row";
    EXPECT_EQ(ui::RichText::PlainText(rig.multiplay->_beltUserInfo), "<b>Champ</b>");
    rig.multiplay->Go1on1Button();
    EXPECT_EQ(rig.oneOnOnesEntered, 0) << "not active before the next frame";
    rig.Frame();
    // Offline the board says so, and Fight now says at once that a duel needs a connection
    // instead of opening a search that can only run out.
    EXPECT_EQ(rig.multiplay->_offlineNotice, home::BoardText(home::BoardKind::Multiplay, "board_offline_text"));
    rig.multiplay->Go1on1Button();
    EXPECT_EQ(rig.oneOnOnesEntered, 0);
    EXPECT_EQ(rig.harness->CurrentState(), "HOME_STATE");
    EXPECT_EQ(rig.multiplay->_offlineNotice, home::BoardText(home::BoardKind::Multiplay, "fight_offline_text"));
    // The connection state is shared by the whole process and not owned by the rig. It is set back
    // to offline below so that later tests do not start connected.
    ConnectionState::SetConnected(true);
    rig.Frame();
    // The notice is refreshed by the screen's frame, so a frame has to pass between the change of
    // connection and this check.
    EXPECT_TRUE(rig.multiplay->_offlineNotice.empty()) << "back online the notice goes";
    rig.multiplay->Go1on1Button();
    EXPECT_EQ(rig.oneOnOnesEntered, 1);
    EXPECT_EQ(rig.harness->CurrentState(), "MULTIPLAY_STATE");
    ConnectionState::SetConnected(false);
    // The duel button has left the home state, and the hub can be used again once the rig is back
    // there.
    rig.GoHome();

    rig.hub->GoToCompetitionScreen();
    rig.Frame();
    rig.competition->SeeRulesButton();
    rig.hub->SettingsButton();  // the tab bar's back
    EXPECT_FALSE(rig.hub->_inMain) << "back from the rules goes to the lists first";
    EXPECT_EQ(rig.competition->_page, HomeBoardScreenManager::Page::Lists);
    rig.hub->SettingsButton();
    EXPECT_TRUE(rig.hub->_inMain);
}

TEST_F(BoardRewardTest, TheMonthsGearIsNamedInCapitalsInEveryLanguage) {
    PlayerData& p = rig.player();
    // Worn gear that is not time-limited would hide the whole gear block, so the outfit is taken
    // off before the rules open.
    p.equippedOutfit.reset();
    rig.hub->GoToCompetitionScreen();
    rig.competition->SeeRulesButton();
    ASSERT_TRUE(rig.competition->_gearRules.thisMonth.shown) << "the month's gear line is drawn";
    const int j = rig.competition->_gearRules.thisMonth.monthIndex;
    for (const Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian}) {
        p.playerLanguage = lang;
        // The titles are built when the rules are shown, so they have to be rebuilt after a change
        // of language.
        rig.competition->ShowRulesInfo();
        const std::string gear = LanguageDataManager::instance->GetTimeLimitGearStr(j);
        const std::string title = rig.competition->_gearTitle[0];
        // The title may hold other words around the gear's name, so the name is searched for.
        // Russian is among the languages because its letters take more than one byte, which a
        // bytewise upper-casing would leave small.
        EXPECT_NE(title.find(ui::RichText::ToUpper(gear)), std::string::npos) << EnumName(lang) << ": " << title;
    }
}

}  // namespace

namespace {

// A board reward that passes a level walks the show's level-up panel (then any promotions the
// level opened and its perks) and ends on the main screen; the back key on one of those panels
// goes on with the walk instead of leaving the player on an empty page.
TEST(BoardRewardPanelsTest, ARewardThatPassesALevelShowsTheLevelUpAndEndsOnTheMainScreen) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "Next");
        // Each pass builds a new rig, because the first pass has already spent the reward and
        // raised the level.
        HomeRig rig;
        rig.Start();
        PlayerData& p = rig.player();
        LevelProgressionDataManager::instance->_overRequiredToLevelUp = {0,    500,  1200, 2000,  3000, 4200,
                                                                          5600, 7200, 9000, 11000, 13500};
        p.level = 7;
        p.AvaliateNextLevelOver();
        // Third place adds 1000, which takes the over from 5000 to 6000. The table has one entry
        // in between, 5600, and the level is expected to go up by exactly one.
        p.SetOver(5000);
        PromotionDataManager::instance->CheckIfUnlockedNewPromotion();  // a career at level 7
        p._lastMyLeaderboardRanking = 3;  // +1000 over, no title
        p._bPickLeaderboardReward = 1;
        rig.hub->GoToProgressRewardScreen(1);
        ASSERT_EQ(p.level, 8);
        rig.reward->NextButton();
        const std::string levelUp = "Screens/Home/LevelUpScreen";
        ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.harness->IsShown(levelUp); }, 5.0f))
            << "the level gained is shown";
        EXPECT_EQ(rig.harness->TextOf(levelUp + "/Dialog/Levels/OldLevel"), "7");
        if (byBackKey) {
            // The key is pressed as soon as the panel shows, without waiting for its Next button,
            // so the walk must go on even while the panel is still animating.
            rig.harness->Key(ui::Key::Escape);
            rig.Frame();
        } else {
            // The Next button appears after the panel itself, so clicking it at once would fail.
            // The wait gives the panel's animation up to 12 seconds.
            ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.harness->IsShown(levelUp + "/Dialog/NextButton"); }, 12.0f));
            auto r = rig.harness->Click(levelUp + "/Dialog/NextButton");
            ASSERT_TRUE(r) << r.message;
            rig.Frame();
        }
        // Whatever the level opened follows, one panel at a time.
        for (int i = 0; i < 100 && !rig.hub->_inMain; ++i) {
            for (const char* panel : {"Screens/Home/UnlockScreen", "Screens/Home/PerksScreen"}) {
                const std::string next = std::string(panel) + "/Dialog/NextButton";
                if (!rig.harness->IsShown(panel)) continue;
                // A panel whose button does not turn up in time is passed over here and tried
                // again in the next round.
                if (!rig.harness->RunUntil([&] { return rig.harness->IsShown(next); }, 12.0f)) continue;
                rig.harness->Click(next);
            }
            rig.Frame();
        }
        EXPECT_TRUE(rig.hub->_inMain);
        EXPECT_FALSE(rig.reward->IsOpen());
        EXPECT_FALSE(rig.harness->IsShown(levelUp));
        EXPECT_EQ(p._bPickLeaderboardReward, 0);
    }
}

}  // namespace
