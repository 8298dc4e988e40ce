// The incident of the day on the home screen: the fixed first incident, the outcomes and their
// rewards, the loss with nothing to give, and the choice made again once the career is known.
#include <gtest/gtest.h>

#include "HomeRig.h"
#include "data/IncidentDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "shell/state/ScreenBlackboards.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test begins with its own rig, started on
// the home screen. The home hub has already chosen its incident by the time a test body runs, so a
// test that changes the career has to make the hub choose again.
class IncidentTest : public ::testing::Test {
protected:
    // The rig starts first because the data managers are reached through their instances in the
    // running game. The amounts are then pinned so that the numbers expected below do not depend
    // on the loaded data.
    void SetUp() override {
        rig.Start();
        auto* d = IncidentDataManager::instance;
        d->_milesReward = 40;
        d->_contractReward = 1;
        d->_managerReward = 1;
        d->_refereeReward = 2;
        // The player's level is held against these. Level 12 passes 5 and 10 but not 15, so the
        // reachable positions are 0 (opener), 1 (lower card) and 2 (mid card).
        d->_incidentUnlockLowerCard = 5;
        d->_incidentUnlockMidCard = 10;
        d->_incidentUnlockUpperCard = 15;
        d->_incidentUnlockMainEvent = 20;
        d->_incidentUnlockChampion = 25;
        // With a target of 3, one answered incident leaves a challenge unfinished at progress 1,
        // which the tests read back.
        for (auto* c : rig.dailies().All()) c->challengeQuantity = 3;
    }
    HomeRig rig;
};

TEST_F(IncidentTest, TheFirstIncidentEverIsTheFixedOneAndAnyAnswerIsRight) {
    ASSERT_TRUE(rig.hub->HasOpenIncident()) << "day 0 is an incident day";
    HomeIncidentManager& inc = *rig.incident;
    EXPECT_TRUE(inc.isFirstIncident);
    EXPECT_EQ(inc.platform, "Pressbox");
    EXPECT_EQ(inc.data.first, "It's the one place where hard work and heart always show.");
    EXPECT_NE(rig.main->_incidentLogo, nullptr) << "the publication's masthead on the incident button";

    rig.hub->GoToIncidentScreen();
    EXPECT_TRUE(rig.hub->_inIncidents);
    EXPECT_EQ(inc._question.find("[Publication]"), std::string::npos) << "names are placed in the texts";
    EXPECT_EQ(inc._dateText, "7:30 PM - 11 Oct 2020");
    inc.Confirm();
    EXPECT_EQ(inc._incidentResult, -1) << "Confirm without an answer does nothing";
    // On the first incident any choice wins, so picking 2 gives result 0 and marks button 2 as
    // Correct. The other two looks are shared out between buttons 0 and 1.
    inc.SelectedOption(2);
    inc.Confirm();
    EXPECT_EQ(inc._incidentResult, 0);
    using L = HomeIncidentManager::Look;
    EXPECT_EQ(inc._answerLooks, (std::array<L, 3>{L::Wrong, L::Neutral, L::Correct}));
    EXPECT_TRUE(inc.finishedIncident);
    EXPECT_FALSE(inc._backShown) << "once the outcome shows the incident is seen through";
    // Leaving is refused here: the hub still reports the incident screen after the call.
    inc.GoToMain();
    EXPECT_TRUE(rig.hub->_inIncidents);
    rig.harness->Key(ui::Key::Escape);
    EXPECT_TRUE(rig.hub->_inIncidents) << "Escape does nothing on the incident screen";

    // The first Confirm settled the answer; this second one moves on from the outcome to the
    // reward dialog.
    inc.Confirm();
    ASSERT_TRUE(rig.incidentReward->IsOpen());
    EXPECT_TRUE(rig.incidentReward->_won);
    EXPECT_FALSE(rig.incidentReward->_confirmShown) << "gaining always has something to pick";
    rig.incidentReward->_rewardItemUIList[3].PinkButton();  // miles
    // Picking the miles row dims the rows not picked and brings up Confirm.
    EXPECT_FLOAT_EQ(rig.incidentReward->_rewardItemUIList[0]._alpha, 0.64f);
    EXPECT_TRUE(rig.incidentReward->_confirmShown);
    // Read before confirming, so the check measures the gain of 40 and not a fixed balance.
    const int miles = rig.player().miles();
    rig.incidentReward->ConfirmButton();
    EXPECT_EQ(rig.player().miles(), miles + 40);
    EXPECT_EQ(rig.dailies()._challengeRespondIncident.ChallengeProgress(), 1);
    EXPECT_TRUE(rig.player().hasDoneIncident);
    EXPECT_TRUE(rig.hub->_inMain);
    EXPECT_FALSE(rig.main->_incidentButtonShown) << "answered: no button for the rest of the day";
    // Disabling and enabling the hub stands for leaving the home screen and coming back. The hub
    // looks at the day's incident again then, and an answered one must not bring the button back.
    rig.hub->KOnDisable();
    rig.hub->KOnEnable();
    EXPECT_FALSE(rig.main->_incidentButtonShown);
}

// The posts speak of the player's own nights at a promotion: once the player works somewhere,
// the promotion named is always one the player works for, never a stranger from the catalogue.
TEST_F(IncidentTest, ThePostNamesOnlyAPromotionThePlayerWorksFor) {
    HomeIncidentManager& inc = *rig.incident;
    const auto& all = PromotionDataManager::instance->AllPromotionData();
    ASSERT_GT(all.size(), 2u);
    // Clearing every contract first leaves exactly one promotion that the text may name.
    for (const auto& p : all) p->hasContract = false;
    // With more than two promotions the middle one is neither first nor last (3 gives index 1, 4
    // gives index 2), so a choice that simply took either end would fail the test.
    const auto& mine = all[all.size() / 2];
    mine->hasContract = true;
    // Every promotion has someone on its roster to talk about.
    for (const auto& p : all) {
        if (!p->roster.empty()) continue;
        auto entry = std::make_shared<PromotionData::PromotionWrestlerData>();
        entry->wrestlerData = std::make_shared<WrestlerData>();
        entry->wrestlerData->wrestlerName = "Brutus Kell";
        p->roster.push_back(entry);
    }
    // Repeated so that a random pick of a wrong promotion would have many chances to show.
    for (int i = 0; i < 40; ++i) {
        // Reset writes the names into this same string, so the placeholders must be put back on
        // every pass. The words around them tie the name found to the [Promotion] slot.
        inc.data.incidentText = "Your last match at [Promotion] against [Wrestler].";
        inc.Reset();
        EXPECT_NE(inc.data.incidentText.find("at " + mine->promotionName + " against"), std::string::npos) << inc.data.incidentText;
    }
    mine->hasContract = false;
}

TEST_F(IncidentTest, AReturningPlayerIsNeverHandedTheFixedFirstIncident) {
    ASSERT_TRUE(rig.incident->isFirstIncident);
    // The career loads after the home screen chose: this player has answered incidents before.
    rig.player().hasDoneIncident = true;
    // The hub chose while hasDoneIncident was still false; coming back to the screen makes it
    // choose again with the flag set.
    rig.hub->KOnDisable();
    rig.hub->KOnEnable();
    EXPECT_FALSE(rig.incident->isFirstIncident);
    EXPECT_TRUE(rig.hub->HasOpenIncident());
}

TEST_F(IncidentTest, OutcomesFollowTheButtonsAndTheNeutralAnswerOnlyAdvancesTheChallenge) {
    // Set before a new incident is drawn, because the fixed first incident counts any answer as
    // right and could not show a neutral outcome.
    rig.player().hasDoneIncident = true;
    rig.hub->GetNewIncident();
    HomeIncidentManager& inc = *rig.incident;
    rig.hub->GoToIncidentScreen();
    // The table of the two other buttons.
    EXPECT_EQ(HomeIncidentManager::OtherButtons(0, 1), std::make_pair(2, 1));
    // The second argument only swaps the order of the two remaining buttons: for button 0, 1 gives
    // (2, 1) and 0 gives (1, 2). The chosen button is not in its own pair.
    EXPECT_EQ(HomeIncidentManager::OtherButtons(0, 0), std::make_pair(1, 2));
    EXPECT_EQ(HomeIncidentManager::OtherButtons(1, 1), std::make_pair(2, 0));
    EXPECT_EQ(HomeIncidentManager::OtherButtons(1, 0), std::make_pair(0, 2));
    EXPECT_EQ(HomeIncidentManager::OtherButtons(2, 1), std::make_pair(1, 0));
    EXPECT_EQ(HomeIncidentManager::OtherButtons(2, 0), std::make_pair(0, 1));
    // Read from the manager, since the neutral answer has no fixed button.
    const int neutral = inc._neutralOption;
    inc.SelectedOption(neutral);
    inc.Confirm();
    EXPECT_EQ(inc._incidentResult, 2);
    // A copy, not a reference, so it keeps the miles as they were before the outcome is confirmed.
    const PlayerData before = rig.player();
    inc.Confirm();
    EXPECT_FALSE(rig.incidentReward->IsOpen());
    EXPECT_TRUE(rig.hub->_inMain);
    EXPECT_EQ(rig.player().miles(), before.miles());
    EXPECT_EQ(rig.dailies()._challengeRespondIncident.ChallengeProgress(), 1);
}

TEST_F(IncidentTest, ALossWithNothingWithinReachStillLetsThePlayerLeave) {
    rig.player().level = 1;  // only the opener is unlocked
    rig.player().miles(0);
    rig.player().inventoryMainEvent.Manager(3);  // held, but above the unlocked position
    // Opens the reward dialog directly as a loss, without playing through an incident.
    rig.incidentReward->Activate(false);
    EXPECT_TRUE(rig.incidentReward->_confirmShown) << "nothing can be picked: Confirm shows at once";
    rig.incidentReward->ConfirmButton();
    EXPECT_EQ(rig.player().inventoryMainEvent.Manager(), 3) << "nothing is taken";
    EXPECT_EQ(rig.dailies()._challengeRespondIncident.ChallengeProgress(), 1);
}

TEST_F(IncidentTest, ALossTakesTheChosenBoostButNeverBelowZero) {
    rig.player().level = 12;  // up to the mid card
    rig.player().inventoryLowerCard.Referee(1);
    rig.incidentReward->Activate(false);
    EXPECT_FALSE(rig.incidentReward->_confirmShown);
    UIIncidentRewardItem& referee = rig.incidentReward->_rewardItemUIList[2];
    EXPECT_FALSE(referee._pinkInteractable) << "no referee at the opener";
    referee.RightButton();
    EXPECT_EQ(referee._itemPositionText, "Lower card");
    // From the lower card the first press reaches position 2, the last one unlocked at level 12,
    // and the second press changes nothing.
    referee.RightButton();
    referee.RightButton();
    EXPECT_EQ(referee._positionIndex, 2) << "the arrows stop at the unlocked position";
    EXPECT_FALSE(referee._rightShown);
    // Back to position 1, the only one where this test gave the player a referee.
    referee.LeftButton();
    referee.PinkButton();
    EXPECT_EQ(referee._itemCount, "0") << "1 minus 2 shows 0";
    // A second press on the picked row clears the pick: Confirm hides and the other rows return to
    // full alpha. The press after it picks the row again for the real confirmation.
    referee.PinkButton();  // undo
    EXPECT_FALSE(rig.incidentReward->_confirmShown);
    EXPECT_FLOAT_EQ(rig.incidentReward->_rewardItemUIList[0]._alpha, 1.0f);
    referee.PinkButton();
    rig.incidentReward->ConfirmButton();
    EXPECT_EQ(rig.player().inventoryLowerCard.Referee(), 0);
}

TEST_F(IncidentTest, AnIncidentDayReachedByTheNextDayButtonShowsThePublicationOnItsButton) {
    ASSERT_TRUE(rig.hub->HasOpenIncident());
    rig.hub->GoToMainScreen();
    rig.Frame();
    // The next-day path needs a day without events, so this is checked before the button is
    // pressed.
    ASSERT_TRUE(rig.main->_eventList.empty());
    // Tomorrow is an incident day too: today's unanswered incident is carried into it.
    rig.date().incidentNextDate = rig.date().GetDate().AddDays(1);
    rig.main->ShowButton();
    // Stops as soon as the transition ends; the 6 is only a limit, well above the rig's fade of 1
    // and wait of 0.5.
    ASSERT_TRUE(rig.harness->RunUntil([&] { return !rig.transition->inProcess(); }, 6.0f));
    ASSERT_TRUE(rig.date().HasIncidentToday());
    EXPECT_TRUE(rig.main->_incidentButtonShown);
    // Checked first, because two null logos would also compare equal below.
    ASSERT_NE(rig.incident->logo, nullptr);
    EXPECT_EQ(rig.main->_incidentLogo, rig.incident->logo) << "the new day's incident button keeps its masthead";
}

TEST_F(IncidentTest, TheTabBarWaitsWhileTheIncidentIsOpenSoAnAnswerCannotBeLeftUnpaid) {
    rig.hub->GoToIncidentScreen();
    rig.incident->SelectedOption(1);
    rig.incident->Confirm();  // the outcome shows: the next date has moved on
    rig.Frame();
    for (const char* tab : {"WorldButton", "ShopButton", "LockerButton", "HomeButton", "SettingsButton"})
        EXPECT_FALSE(rig.harness->Click(std::string("Screens/Home/Panel/TabBar/") + tab)) << tab;
    EXPECT_EQ(rig.harness->CurrentState(), "HOME_STATE");
    EXPECT_TRUE(rig.hub->_inIncidents);
    // The tabs stay shut until the reward is taken: this opens the dialog, and a pick plus its
    // Confirm closes the incident.
    rig.incident->Confirm();
    rig.incidentReward->_rewardItemUIList[3].PinkButton();
    rig.incidentReward->ConfirmButton();
    EXPECT_TRUE(rig.player().hasDoneIncident);
    EXPECT_EQ(rig.dailies()._challengeRespondIncident.ChallengeProgress(), 1);
    rig.Frame();
    auto r = rig.harness->Click("Screens/Home/Panel/TabBar/ShopButton");
    EXPECT_TRUE(r) << r.message;
    EXPECT_EQ(rig.harness->CurrentState(), "SHOP_STATE");
}

TEST_F(IncidentTest, ABankWithoutIncidentsOffersNoneAndTheButtonStaysHidden) {
    rig.hub->_newsContainer = {"NoSuchPlatform"};
    // The incident chosen at start-up is emptied and marked unfinished, so that the hub has to
    // look in the bank again and finds nothing for the unknown platform.
    rig.incident->data = IncidentData{};
    rig.incident->finishedIncident = false;
    rig.hub->AvaliateIncidentOcurrence();
    EXPECT_FALSE(rig.hub->HasOpenIncident());
    rig.hub->GoToMainScreen();
    EXPECT_FALSE(rig.main->_incidentButtonShown);
    rig.hub->GoToIncidentScreen();
    EXPECT_FALSE(rig.hub->_inIncidents);
}

}  // namespace

namespace {

TEST_F(IncidentTest, DuringTheTutorialTheRewardLeadsBackToTheTutorialAtItsNextStep) {
    // Set before the incident is played, so that confirming the reward leads to the tutorial and
    // not to the home main screen.
    ScreenBlackboards::instance->tutorialInfo.isDoingTutorial = true;
    rig.hub->GoToIncidentScreen();
    rig.incident->SelectedOption(0);
    rig.incident->Confirm();
    rig.incident->Confirm();
    ASSERT_TRUE(rig.incidentReward->IsOpen());
    rig.incidentReward->_rewardItemUIList[3].PinkButton();
    rig.incidentReward->ConfirmButton();
    EXPECT_EQ(ScreenBlackboards::instance->tutorialInfo.tutorialStep, Enums::TutorialSteps::FINISHED_INCIDENTS);
    EXPECT_EQ(rig.tutorialsEntered, 1);
    EXPECT_EQ(rig.harness->CurrentState(), "TUTORIAL_STATE");
    ScreenBlackboards::instance->tutorialInfo.isDoingTutorial = false;
}

}  // namespace
