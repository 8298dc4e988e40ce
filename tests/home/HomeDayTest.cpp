// The home hub's day played in the headless game: travelling to today's shows, skipping one,
// the end of the day with its feud check, the next-day overlay and its saves, the dialogs and
// their Escape key, the level screen and its hints, and the daily challenges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "persistence/DailyChallengeJSONData.h"
#include "HomeRig.h"
#include "home/FeudsNoShowLink.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Input.h"

namespace {

// Starts a fresh game on the home hub for each test. Screens become active on a frame, so the
// tests run one with Frame or Tick before they press buttons.
class HomeDayTest : public ::testing::Test {
protected:
    void SetUp() override { rig.Start(); }
    HomeRig rig;
};

TEST_F(HomeDayTest, AFreshRecordWithNoScheduleShowsAnEmptyDayAndTheNextDayButton) {
    // Overwrites whatever schedule the new game came with, so the day is empty regardless of the
    // starting promotions.
    rig.player().scheduleData = ScheduleData{};
    rig.hub->GoToMainScreen();
    rig.Frame();
    EXPECT_TRUE(rig.main->_eventList.empty());
    EXPECT_TRUE(rig.main->_noScheduleShown);
    EXPECT_EQ(rig.main->_scheduleButtonText, "Next day");
    EXPECT_TRUE(rig.main->_noBookingsWindowShown) << "day 0 with no contract dates shows the hint";
    const int day = rig.date().GetTotalDays();
    rig.main->ShowButton();
    // With nothing to play the show button ends the day, and the date moves at the press without
    // waiting for the overlay.
    EXPECT_EQ(rig.date().GetTotalDays(), day + 1);
}

// After the day's only show the schedule says the show is done, not that nothing was booked;
// an empty day still says it has no shows.
TEST_F(HomeDayTest, AfterTodaysShowTheScheduleSaysItIsDoneRatherThanNothingBooked) {
    const std::string line = "Screens/Home/Panel/Content/Main/Schedule/NoSchedule";
    rig.player().scheduleData = ScheduleData{};
    rig.hub->GoToMainScreen();
    rig.Frame();
    EXPECT_EQ(rig.harness->TextOf(line), "No shows booked today");

    auto show = rig.BookToday("Harbor", 5);
    // The show stays booked for today. Being in the done list is what takes it off the day's list,
    // and also what changes the line from "nothing booked" to "done".
    rig.player().eventsDoneToday.push_back(show);
    rig.hub->GoToMainScreen();
    rig.Frame();
    EXPECT_TRUE(rig.main->_eventList.empty());
    EXPECT_TRUE(rig.harness->IsShown(line));
    EXPECT_EQ(rig.harness->TextOf(line), "Today's show is done. Rest up for tomorrow!");
}

TEST_F(HomeDayTest, MilesExactlyEnoughEnterTheSelectedShowOneLessOpensTheDialogAndChargesNothing) {
    auto first = rig.BookToday("Harbor", 5);
    auto second = rig.BookToday("Granite", 40);
    // The price equals the miles held, so the comparison has to let an exact match through and
    // leave 0.
    rig.player().miles(40);
    rig.hub->GoToMainScreen();
    rig.Frame();
    ASSERT_EQ(rig.main->_eventList.size(), 2u);

    // The first show costs 5 and the second 40. Paying 40 therefore shows that the selected show
    // is entered and not simply the first in the list.
    rig.main->SelectShow(1);
    rig.main->ShowButton();
    EXPECT_EQ(rig.showsEntered, 1);
    EXPECT_EQ(rig.player().miles(), 0);
    EXPECT_EQ(second->milesSpent, 40);
    EXPECT_EQ(ScreenBlackboards::instance->showInfo.promotion, second);

    EXPECT_EQ(rig.harness->CurrentState(), "SHOW_STATE");
    // Back home after the show (the show counted it as done): the first one is selected again.
    rig.player().eventsDoneToday.push_back(second);
    rig.GoHome();
    rig.Frame();
    ASSERT_EQ(rig.main->_eventList.size(), 1u);
    EXPECT_EQ(rig.main->_eventList[0], first);
    // The first show costs 5, so 4 miles are one short. The dialog must open with the miles, the
    // show's spent miles and the count of entered shows all unchanged.
    rig.player().miles(4);
    rig.main->ShowButton();
    EXPECT_EQ(rig.showsEntered, 1);
    EXPECT_TRUE(rig.notEnoughMiles->IsOpen());
    EXPECT_EQ(rig.player().miles(), 4);
    EXPECT_EQ(first->milesSpent, 0);
}

TEST_F(HomeDayTest, DecliningBothDialogsAlternatesAndTheNoShowSkipsTheShowAtItsPrice) {
    // The show costs 50 miles and its promoter starts at a happiness of 25.
    auto show = rig.BookToday("Harbor", 50, 25);
    rig.player()._promotersApproval = 5;
    rig.hub->GoToMainScreen();
    rig.Frame();
    rig.main->ShowButton();
    ASSERT_TRUE(rig.notEnoughMiles->IsOpen());
    // Two rounds show that No leads from either dialog to the other every time, not just on the
    // first visit.
    for (int i = 0; i < 2; ++i) {
        rig.notEnoughMiles->NoButton();
        EXPECT_FALSE(rig.notEnoughMiles->IsOpen());
        EXPECT_TRUE(rig.noShow->IsOpen());
        rig.noShow->NoButton();
        EXPECT_TRUE(rig.notEnoughMiles->IsOpen());
        EXPECT_FALSE(rig.noShow->IsOpen());
    }
    EXPECT_EQ(show->PromoterHappiness(), 25) << "declining changes nothing";
    rig.notEnoughMiles->NoButton();
    rig.noShow->YesButton();
    EXPECT_FALSE(rig.noShow->IsOpen());
    // Skipping halves the promoter's happiness in whole numbers, 25 to 12, and takes 10 off the
    // approval, 5 to -5. Approval may therefore go below zero.
    EXPECT_EQ(show->PromoterHappiness(), 12);
    EXPECT_EQ(rig.player().PromotersApproval(), -5);
    EXPECT_TRUE(rig.main->_eventList.empty());
    EXPECT_EQ(rig.main->_scheduleButtonText, "Next day") << "the only show skipped turns the button at once";
    // Not offered again today, also after leaving and coming back.
    rig.hub->KOnDisable();
    rig.hub->KOnEnable();
    rig.Frame();
    EXPECT_TRUE(rig.main->_eventList.empty());
}

TEST_F(HomeDayTest, EscapeOverATravelDialogClosesItAndDoesNotOpenTheQuitDialog) {
    rig.BookToday("Harbor", 50);
    rig.hub->GoToMainScreen();
    rig.Tick(0.1f);
    rig.main->ShowButton();
    ASSERT_TRUE(rig.notEnoughMiles->IsOpen());
    rig.harness->Key(ui::Key::Escape);
    // One key press must be used up by the dialog on top. If it also reached the main screen, the
    // quit dialog would open in the same frame.
    EXPECT_FALSE(rig.notEnoughMiles->IsOpen());
    EXPECT_FALSE(rig.exit->IsOpen());
    EXPECT_TRUE(rig.hub->_inMain);

    rig.notEnoughMiles->Activate();
    rig.notEnoughMiles->NoButton();
    ASSERT_TRUE(rig.noShow->IsOpen());
    rig.harness->Key(ui::Key::Escape);
    EXPECT_FALSE(rig.noShow->IsOpen());
    EXPECT_FALSE(rig.exit->IsOpen());
    EXPECT_EQ(rig.main->_eventList.size(), 1u) << "closing the dialog skips nothing";

    // With nothing above it the main screen's Escape asks to quit; Escape there returns.
    rig.harness->Key(ui::Key::Escape);
    EXPECT_TRUE(rig.exit->IsOpen());
    EXPECT_FALSE(rig.hub->_inMain);
    rig.harness->Key(ui::Key::Escape);
    EXPECT_FALSE(rig.exit->IsOpen());
    EXPECT_TRUE(rig.hub->_inMain);
}

TEST_F(HomeDayTest, TheDayEndsWithTheFeudCheckBeforeTheListIsClearedThenTheFadeAndTheSaves) {
    auto played = rig.BookToday("Harbor", 0);
    rig.player().eventsDoneToday.push_back(played);
    // This entry is a marker: it is cleared by the refresh, so the moment it disappears tells when
    // the refresh ran.
    rig.player().matchOpponentList.push_back({"Harbor", {"Rex"}, {3}, {10}});
    std::vector<size_t> seenByFeudCheck;
    // The check is replaced by one that notes how many shows count as done when it is called. A 1
    // means it ran before the list was cleared; a 0 would make an attended show look missed.
    rig.main->checkFeudsNoShow = [&] { seenByFeudCheck.push_back(rig.player().eventsDoneToday.size()); };
    rig.hub->GoToMainScreen();
    rig.Frame();
    ASSERT_TRUE(rig.main->_eventList.empty());
    const int day = rig.date().GetTotalDays();

    rig.main->ShowButton();
    // If this press counted, the check would have run twice and the date would be two days on.
    rig.main->ShowButton();  // a second press while the overlay runs does nothing
    EXPECT_EQ(seenByFeudCheck, (std::vector<size_t>{1u}));
    EXPECT_TRUE(rig.player().eventsDoneToday.empty());
    EXPECT_EQ(rig.date().GetTotalDays(), day + 1) << "the date moves before the overlay shows";
    EXPECT_TRUE(rig.transition->inProcess());

    rig.Tick(0.5f);
    // Halfway through a one-second rise the square gives 0.5 times 0.5, or 0.25. The tolerance
    // covers the length of a frame.
    EXPECT_NEAR(rig.transition->alpha(), 0.25f, 0.04f) << "the fade rises along a square curve";
    EXPECT_FALSE(rig.player().matchOpponentList.empty()) << "the refresh waits for the full overlay";
    // The refresh is tied to the moment the overlay is opaque, so the player does not see the
    // screen change. The alpha is read straight after, before the fade-out begins.
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.player().matchOpponentList.empty(); }, 2.0f));
    EXPECT_FLOAT_EQ(rig.transition->alpha(), 1.0f);
    ASSERT_TRUE(rig.harness->RunUntil([&] { return !rig.transition->inProcess(); }, 5.0f));
    EXPECT_FLOAT_EQ(rig.transition->alpha(), 0.0f);
    EXPECT_EQ(rig.date().GetTotalDays(), day + 1) << "one press, one day";
}

TEST_F(HomeDayTest, LeavingTheHomeScreenMidFadeDoesNotFreezeTheNextDayButton) {
    rig.hub->GoToMainScreen();
    rig.Frame();
    rig.main->ShowButton();
    rig.Tick(0.2f);
    // The home screen goes away under the overlay (another screen is opened).
    rig.main->gameObject()->parent()->SetActive(false);
    ASSERT_TRUE(rig.harness->RunUntil([&] { return !rig.transition->inProcess(); }, 6.0f));
}

TEST_F(HomeDayTest, TheLevelScreenShowsTheOverAndTheApprovalBars) {
    PlayerData& p = rig.player();
    // The level runs from 1000 to 2000, so an over of 1500 is half way: 0.5 on the circle and 50
    // on the bar. The text gives the over itself and not the distance within the level.
    p._overBasePreviousLevel = 1000;
    p._overToNextLevel = 2000;
    p.SetOver(1500);
    p.level = 4;
    p._promotersApproval = 20000;
    p._fansApproval = 150;
    // Close to the largest 32-bit integer: multiplied by 100 in an int it would overflow, yet the
    // bar must read 100.
    p._wrestlersApproval = 2147483000;
    rig.main->LevelButton();
    EXPECT_FALSE(rig.level->_isActive) << "the main screen is not active yet";
    rig.Frame();
    rig.main->LevelButton();
    EXPECT_FALSE(rig.hub->_inMain);
    EXPECT_FLOAT_EQ(rig.level->_levelProgressCircle, 0.5f);
    EXPECT_EQ(rig.level->_levelProgressText, "50%");
    EXPECT_EQ(rig.level->_overBarValue, 50);
    EXPECT_EQ(rig.level->_progressText, "Progress 1500 / 2000");
    EXPECT_EQ(rig.level->_levelText, "Level 4");
    EXPECT_EQ(rig.level->_promoterBarValue, 100);
    // 150 is too small to move the bar by one whole step, so the label is where the player sees
    // it.
    EXPECT_EQ(rig.level->_fansBarValue, 0);
    EXPECT_EQ(rig.level->_fansBarLabel, "150");
    EXPECT_EQ(rig.level->_wrestlersBarValue, 100);
    EXPECT_EQ(rig.hub->_settingsCaption, "Back");
    // The same button serves two purposes. On an inner page it goes back to the main screen, and
    // on the main screen it opens the settings, so the first press must not count as entering
    // them.
    rig.hub->SettingsButton();
    EXPECT_TRUE(rig.hub->_inMain);
    EXPECT_EQ(rig.settingsEntered, 0);
    rig.hub->SettingsButton();
    EXPECT_EQ(rig.settingsEntered, 1);
}

TEST_F(HomeDayTest, HintsPassedAtOnceFollowOneAnotherAndCountAsSeenWhenShown) {
    // A high level set in one step makes several hint groups due at once, as when a career is
    // loaded on a device that has not shown them.
    rig.player().level = 25;
    rig.hints->Activate();
    std::vector<std::string> shown;
    // Stops the loop if the hints never close; the size check below then fails and the test does
    // not hang.
    int guard = 0;
    while (rig.hints->IsShown() && guard++ < 50) {
        shown.push_back(rig.hints->messageText);
        rig.hints->OnNextButtonClicked();
    }
    ASSERT_EQ(shown.size(), 10u);
    auto text = [](const char* key) { return LanguageDataManager::instance->LangNormalHomeText(key); };
    EXPECT_EQ(shown[0], text("level_up_message_1"));
    // The order follows the hint groups and not the message numbers: message 1 is followed by 7 to
    // 10, and then come 2 to 6.
    EXPECT_EQ(shown[1], text("level_up_message_7"));
    EXPECT_EQ(shown[4], text("level_up_message_10"));
    EXPECT_EQ(shown[5], text("level_up_message_2"));
    EXPECT_EQ(shown[9], text("level_up_message_6"));
    rig.hints->Activate();
    EXPECT_FALSE(rig.hints->IsShown()) << "each group once per device";
    EXPECT_EQ(engine::Preferences::current().GetInt("LevelUpTextPreferenceKeyLevel_24"), 1);
}

TEST_F(HomeDayTest, ChallengeProgressIsHeldToTheGoalAndAnnouncedOnce) {
    auto& promo = rig.dailies()._challengePerfectPromo;
    promo.challengeQuantity = 3;
    promo.ChallengeProgress(2);
    // 2 plus 5 would be 7, but the setter stops at the goal of 3. Reaching it starts the card.
    promo.ChallengeProgress(promo.ChallengeProgress() + 5);
    EXPECT_EQ(promo.ChallengeProgress(), 3);
    EXPECT_TRUE(rig.card->IsAnimating());
    rig.harness->RunUntil([&] { return !rig.card->IsAnimating(); }, 5.0f);
    promo.ChallengeProgress(promo.ChallengeProgress() + 1);
    EXPECT_FALSE(rig.card->IsAnimating()) << "no second card for a goal already reached";

    // A loaded record beyond the goal is held to it and slides nothing in.
    auto saved = rig.dailies().SetSaveData();
    // The goal of 3 is set before loading, because the loaded 5 is held against the goal in force
    // at that moment. Loading restores a state and is not an achievement, so no card slides in.
    saved.ChallengeNewBooking.Progress = 5;
    rig.dailies()._challengeNewBooking.challengeQuantity = 3;
    rig.dailies().GetLoadedData(saved);
    EXPECT_EQ(rig.dailies()._challengeNewBooking.ChallengeProgress(), 3);
    EXPECT_FALSE(rig.card->IsAnimating());
}

TEST_F(HomeDayTest, TwoChallengesFinishedTogetherShowTheirCardsOneAfterTheOther) {
    auto& a = rig.dailies()._challengeWinMatch;
    auto& b = rig.dailies()._challengeMakePurchase;
    a.challengeQuantity = 1;
    b.challengeQuantity = 1;
    a.ChallengeProgress(1);
    b.ChallengeProgress(1);
    // The first finished challenge takes the card at once and the second waits in the queue. The
    // card shows the challenge itself, hence the comparison by address.
    EXPECT_EQ(rig.card->Showing(), &a);
    EXPECT_EQ(rig.card->QueuedCount(), 1u);
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.card->Showing() == &b; }, 5.0f));
    EXPECT_EQ(rig.card->QueuedCount(), 0u);
}

TEST_F(HomeDayTest, TheCardHiddenMidSlideDoesNotHoldBackLaterCards) {
    auto& a = rig.dailies()._challengeWinMatch;
    auto& b = rig.dailies()._challengeMakePurchase;
    a.challengeQuantity = 1;
    b.challengeQuantity = 1;
    a.ChallengeProgress(1);
    // Far enough in for the slide to be running and not yet over.
    rig.Tick(0.3f);
    rig.cardObject->SetActive(false);
    b.ChallengeProgress(1);
    // Time passes while the card is hidden. Its slide does not finish meanwhile, so it must still
    // count as animating when the card is shown again, and the second challenge stays queued
    // behind it.
    rig.Tick(3.0f);
    rig.cardObject->SetActive(true);
    EXPECT_TRUE(rig.card->IsAnimating());
    ASSERT_TRUE(rig.harness->RunUntil([&] { return rig.card->Showing() == &b; }, 5.0f))
        << "the queue moves on once the card is back";
    ASSERT_TRUE(rig.harness->RunUntil([&] { return !rig.card->IsAnimating(); }, 5.0f));
    EXPECT_EQ(rig.card->QueuedCount(), 0u);
}

TEST_F(HomeDayTest, AClaimPaysOnceIntoTheChampionStockAndTheResetOpensEveryChallenge) {
    auto harbor = std::make_shared<PromotionData>();
    harbor->isUnlocked = true;
    harbor->playerIsChampion = true;
    auto granite = std::make_shared<PromotionData>();
    granite->isUnlocked = true;
    granite->playerPosition = Enums::Position::MAIN;
    // The promotion where the player is champion stands second in the list, so the stock has to be
    // chosen by the highest standing and not by the first entry.
    PromotionDataManager::instance->_allPromotionData = {granite, harbor};

    // A goal of 2 keeps the other challenges unfinished, which makes the winning one the single
    // claimable row. Its own goal is lowered to 1 just below.
    for (auto* c : rig.dailies().All()) c->challengeQuantity = 2;
    auto& win = rig.dailies()._challengeWinMatch;
    win.challengeQuantity = 1;
    // In order: 150 cash, 50 miles, an amount left at 0, 1 manager and 2 referees. The zero must
    // not turn up in the claim text.
    win.reward = {150, 50, 0, 1, 2};
    win.ChallengeProgress(1);
    rig.player().money(10);
    rig.hub->GoToChallengesScreen();
    ASSERT_EQ(rig.challenges->_rows.front().id, 0) << "a finished row is listed first";
    EXPECT_EQ(rig.challenges->_rows.front().buttonText, "Claim");
    rig.challenges->ChallengeButtonPressed(0);
    // The second press finds the reward redeemed and must pay nothing: 10 plus 150 stays 160.
    rig.challenges->ChallengeButtonPressed(0);
    EXPECT_EQ(rig.player().money(), 160);
    EXPECT_EQ(rig.player().miles(), 50);
    EXPECT_EQ(rig.player().inventoryChampion.Manager(), 1);
    EXPECT_EQ(rig.player().inventoryChampion.Referee(), 2);
    EXPECT_EQ(rig.player().inventoryMainEvent.Manager(), 0);
    EXPECT_TRUE(win.hasRedeemed);
    EXPECT_EQ(rig.challenges->_rows.back().id, 0) << "a claimed row goes last";
    // The page says what the claim paid, only what it paid.
    rig.Frame();
    EXPECT_TRUE(rig.harness->IsShown("Screens/Home/Panel/Content/Challenges/Claimed"));
    EXPECT_EQ(rig.harness->TextOf("Screens/Home/Panel/Content/Challenges/Claimed"),
              "Reward claimed: Cash +150, Miles +50, Manager +1, Referee +2");

    // An open one leads where it is done: the shop for a purchase.
    rig.challenges->ChallengeButtonPressed(2);
    EXPECT_EQ(rig.shopsEntered, 1);
    rig.GoHome();

    // The reset also clears the day's match count, so a value other than 0 is put in first to make
    // the change visible.
    rig.player().MatchCount = 4;
    rig.challenges->RefreshChallenges();
    EXPECT_FALSE(win.hasRedeemed);
    EXPECT_EQ(win.ChallengeProgress(), 0);
    EXPECT_EQ(rig.player().MatchCount, 0);
    EXPECT_EQ(rig.main->_challengesProgress, 0);
    // Neither "Claim" nor a claimed row may survive the reset, including the one paid out above.
    for (const auto& row : rig.challenges->_rows) EXPECT_EQ(row.buttonText, "Go");
}

}  // namespace

namespace {

TEST_F(HomeDayTest, TheEndOfTheDayCoolsTheFeudOfAShowThePlayerDidNotAttend) {
    auto& all = PromotionDataManager::instance->_allPromotionData;
    auto feudHere = std::make_shared<PromotionData>();
    feudHere->promotionName = "Harbor";
    // The feud's promotion holds its show on today's weekday, which makes the day a missed show.
    // The weekday is read before the button moves the date on.
    feudHere->eventWeekday = rig.date().GetWeekday();
    all.push_back(feudHere);
    rig.player().feuds.push_back(FeudData("Rex Hollow", "Harbor", 50.0f, 0, 0, 0, false, engine::DateTime::MinValue()));
    // Connects the real check in place of any other, so the button runs the same rules as the
    // game.
    rig.main->checkFeudsNoShow = home::FeudsNoShowCheck();  // the feud rules themselves
    rig.hub->GoToMainScreen();
    rig.Frame();
    rig.main->ShowButton();
    // One missed show takes 10 off the heat, from 50 to 40.
    EXPECT_FLOAT_EQ(rig.player().feuds.back().heatLevel, 40.0f);
}

}  // namespace

namespace {

TEST_F(HomeDayTest, DuringTheTutorialsGearStepOnlyTheShopTabCanBeTapped) {
    // The tutorial state sits on the shared blackboard and not in the hub, so the test changes it
    // through this reference and turns it off again before going home.
    auto& tutorial = ScreenBlackboards::instance->tutorialInfo;
    tutorial.isDoingTutorial = true;
    tutorial.tutorialStep = Enums::TutorialSteps::GEAR;
    // The hub reads the tutorial step when it is enabled, so it is enabled again after the step
    // has been set.
    rig.hub->KOnEnable();
    rig.Frame();
    EXPECT_TRUE(rig.harness->IsShown("Screens/Home/TutorialDim"));
    // The harness refuses a click on a covered control, so a false result shows that the dimming
    // layer really blocks the tab and is not just drawn over it.
    EXPECT_FALSE(rig.harness->Click("Screens/Home/Panel/TabBar/WorldButton")) << "dimmed";
    auto r = rig.harness->Click("Screens/Home/Panel/TabBar/ShopButton");
    EXPECT_TRUE(r) << r.message;
    EXPECT_EQ(rig.harness->CurrentState(), "SHOP_STATE");
    tutorial.isDoingTutorial = false;
    rig.GoHome();
    rig.Frame();
    // Back on the hub with the tutorial off, the layer must be gone, or the other tabs would stay
    // blocked.
    EXPECT_FALSE(rig.harness->IsShown("Screens/Home/TutorialDim"));
}

}  // namespace
