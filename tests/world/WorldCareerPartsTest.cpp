/*
 * Plays the career screens by calling the handlers behind their buttons, then reads the shown
 * flags and the player's data to see what happened. The booking calendar, the promoter talk, the
 * feud panels and the work pages run in one scene and are wired together by hand. Booking edits
 * stay provisional: they change the counts of dates to book at once but reach the player's
 * schedule on a save, and leaving the screen undoes them. Several tests therefore send a late
 * answer to a closed question and expect nothing to change.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "data/WrestlerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/TutorialInfo.h"
#include "world/NegotiationDataManager.h"
#include "world/WorldBookingsManager.h"
#include "world/WorldFeudPanels.h"
#include "world/WorldMyWorkManager.h"
#include "world/WorldPromotionTalkToPromoterManager.h"

namespace {

using Region = Enums::PromotionRegion;
using Country = Enums::PromotionCountry;
using Day = Enums::WeekDay;
using Subject = WorldPromotionTalkToPromoterManager::Subject;

// A scene with the player, the calendar (day 0: a Sunday of week 1), the catalogues, the rule
// book, the booking calendar and the promoter talk with its feud panels.
class WorldCareerPartsTest : public ::testing::Test, protected WorldTestScene {
protected:
    // Components are added first, then the scene starts, then the managers are linked, and
    // KInitialize comes last so that it finds every partner in place. The player, the services
    // object and the scene come from the shared base.
    void SetUp() override {
        player->level = 5;
        dates = services->AddComponent<DateManager>();
        promotions = services->AddComponent<PromotionDataManager>();
        // The happiness a promoter loses for cancelled bookings. It is fixed here so that the save
        // test can expect a drop of exactly 15.
        promotions->_cancelBookingPenalty = 15;
        wrestlers = services->AddComponent<WrestlerDataManager>();
        rules = services->AddComponent<NegotiationDataManager>();
        engine::GameObject* world = scene->CreateObject("World");
        bookings = world->AddComponent<WorldBookingsManager>();
        talk = world->AddComponent<WorldPromotionTalkToPromoterManager>();
        enterFeud = world->AddComponent<WorldPromotionEnterFeudManager>();
        endFeud = world->AddComponent<WorldPromotionEndFeudManager>();
        scene->Start();
        // Set after the start, so that each test begins on day 0 whatever the calendar did while
        // starting.
        dates->SetDateFromTotalDays(0);
        // The rule book and the talk draw from one seeded generator, so the order of calls in a
        // test decides which draw each of them gets.
        rules->SetRandom(&rng);
        talk->SetRandom(&rng);
        // Both managers look at the same tutorial object. Switching it on in a test changes the
        // calendar and the talk together.
        bookings->tutorialInfo = talk->tutorialInfo = &tutorial;
        talk->negotiationInfo = &info;
        talk->_worldBookingsManager = bookings;
        talk->enterFeudManager = enterFeud;
        talk->endFuedManager = endFeud;
        // The counters stand in for the screen changes, which let a test see that the talk asked
        // to leave without a real screen to go to.
        talk->goBack.AddListener([this] { ++goBacks; });
        talk->goToBooking.AddListener([this] { ++goToBookings; });
        bookings->KInitialize();
        talk->KInitialize();
    }
    // Builds an unlocked promotion with a running contract and enters it in the catalogue, where
    // the managers find it. Happiness 60 is enough to talk about a contract but short of the 70 a
    // better position asks for. Tests that need an unsigned promotion clear the contract flag
    // afterwards.
    std::shared_ptr<PromotionData> Contracted(const std::string& name, Day day, int datesLeft, Region r = Region::EUROPE,
                                              Country c = Country::UNITED_KINGDOM) {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = name;
        p->promotionRegion = r;
        p->promotionCountry = c;
        p->eventWeekday = day;
        p->isUnlocked = true;
        p->promoterHappiness = 60;
        // The same number is later read back as the dates still to be booked: a promotion made
        // with 2 reports 2 until an edit or a booking uses them.
        p->contractDays(datesLeft);
        p->hasContract = true;
        promotions->_allPromotionData.push_back(p);
        return p;
    }
    // Counts committed bookings over all weeks by comparing pointers. Pending edits are not in the
    // player's schedule, so a 0 here next to a lowered count of dates means that an edit is still
    // open.
    int Booked(const std::shared_ptr<PromotionData>& p) const {
        int n = 0;
        for (const auto& [week, w] : player->scheduleData.schedule)
            for (const auto& d : w.weekdays)
                for (const auto& s : d.slots)
                    if (s == p) ++n;
        return n;
    }
    // Three bookings on Friday of weeks 1 and 2, held by others of the region and country.
    void FillFridays(std::vector<std::shared_ptr<PromotionData>> holders) {
        // Each holder takes one slot in each of the two weeks, in the order given. With Alpha,
        // Alpha, Bravo the first slot is Alpha's, and that is the slot a bump takes.
        for (int week = 1; week <= 2; ++week)
            for (auto& h : holders) player->scheduleData.schedule[week].weekdays[static_cast<int>(Day::FRIDAY)].AddSlot(h);
    }
    // A roster entry with just a name and the world title flag. The flag matters to the feud
    // picker, which leaves title holders out.
    static PromotionData::RosterEntry Wrestler(const std::string& name, bool world = false) {
        auto e = std::make_shared<PromotionData::PromotionWrestlerData>();
        e->wrestlerData = std::make_shared<WrestlerData>();
        e->wrestlerData->wrestlerName = name;
        e->isChampion = world;
        return e;
    }

    engine::Random rng{7};
    DateManager* dates = nullptr;
    PromotionDataManager* promotions = nullptr;
    WrestlerDataManager* wrestlers = nullptr;
    NegotiationDataManager* rules = nullptr;
    WorldBookingsManager* bookings = nullptr;
    WorldPromotionTalkToPromoterManager* talk = nullptr;
    WorldPromotionEnterFeudManager* enterFeud = nullptr;
    WorldPromotionEndFeudManager* endFeud = nullptr;
    // The fixture owns these two objects and the managers point at them. Tests write the result of
    // a negotiation into the second one, in place of the screen that would normally do it.
    TutorialInfo tutorial;
    NegotiationInfo info;
    int goBacks = 0;
    int goToBookings = 0;
};

// --- Booking calendar -----------------------------------------------------------------------

TEST_F(WorldCareerPartsTest, ADayTakesTheRegionAndCountryItAlreadyHolds) {
    auto uk1 = Contracted("Uk One", Day::FRIDAY, 3);
    auto uk2 = Contracted("Uk Two", Day::FRIDAY, 3);
    auto fr = Contracted("Fr One", Day::FRIDAY, 3, Region::EUROPE, Country::FRANCE);
    auto de = Contracted("De One", Day::FRIDAY, 3, Region::EUROPE, Country::GERMANY);
    auto us = Contracted("Us One", Day::FRIDAY, 3, Region::NORTH_AMERICA, Country::UNITED_STATES);
    // A reference into the player's own schedule, so slots added through it count as committed
    // bookings and not as part of an edit.
    auto& friday = player->scheduleData.schedule[1].weekdays[static_cast<int>(Day::FRIDAY)];
    bookings->Activate();
    friday.AddSlot(uk1);
    // One European booking: any European country of that weekday, nothing of another region.
    EXPECT_TRUE(bookings->IsBookable(*fr, 5));
    // The weekday fits, so the region alone decides. Days are counted from Sunday as 0, which
    // makes 5 the Friday and 4 the Thursday tried below.
    EXPECT_FALSE(bookings->IsBookable(*us, 5));
    EXPECT_FALSE(bookings->IsBookable(*uk1, 5));  // already there
    EXPECT_FALSE(bookings->IsBookable(*uk2, 4));  // not its weekday
    // Two bookings from two countries: only one of those countries.
    friday.AddSlot(fr);
    // With the United Kingdom and France on the day, a second promotion from the United Kingdom
    // fits, while Germany would be a third country, although the region is right.
    EXPECT_TRUE(bookings->IsBookable(*uk2, 5));
    EXPECT_FALSE(bookings->IsBookable(*de, 5));
}

TEST_F(WorldCareerPartsTest, BookAllBumpsAFullDayAndSaveWarnsThenChargesEachPromoterOnce) {
    auto a = Contracted("Alpha", Day::FRIDAY, 0);
    auto b = Contracted("Bravo", Day::FRIDAY, 0);
    auto c = Contracted("Charlie", Day::FRIDAY, 0);
    FillFridays({a, a, b});  // Alpha holds two slots a week, Bravo one
    auto mine = Contracted("Mine", Day::FRIDAY, 2);
    bookings->Activate();
    // An ordinary edit is opened first, to show that an answer to an offer that was not made is
    // ignored even in add mode.
    bookings->AddButton();
    ASSERT_TRUE(bookings->inAddMode());
    (void)c;
    bookings->DoAddAvailable(true);  // nothing offered yet: a stale answer does nothing
    EXPECT_EQ(mine->contractDaysToSchedule(), 2);
    // Book one by hand is impossible on a full Friday; book all bumps slot 0 in weeks 1 and 2.
    ASSERT_FALSE(bookings->AddAllPromotionDaysExternal(mine));
    EXPECT_EQ(mine->contractDaysToSchedule(), 0);
    EXPECT_EQ(a->contractDaysToSchedule(), 0);  // clamped: Alpha had no dates left to give back
    // Alpha lost two slots but is listed once, which is what limits the penalty to one per
    // promoter.
    ASSERT_EQ(bookings->removedPromotions().size(), 1u);
    EXPECT_EQ(Booked(mine), 0) << "nothing committed before the answer";
    // Yes: Alpha's promoter pays once for two bumped dates, and the bookings are saved.
    const int before = a->promoterHappiness;
    // Commits the edit and charges the penalty in one step. Alpha's four slots become two, one
    // lost in each week, and the new promotion holds the two that came free.
    bookings->SaveConfirmExternal(true);
    EXPECT_EQ(a->promoterHappiness, before - 15);
    EXPECT_EQ(Booked(mine), 2);
    EXPECT_EQ(Booked(a), 2);
    // The edit is closed by the commit, and this is what makes the repeated answer below harmless.
    EXPECT_FALSE(bookings->ExternalEditPending());
    // A second Yes has no edit to act on.
    bookings->SaveConfirmExternal(true);
    EXPECT_EQ(a->promoterHappiness, before - 15);
}

TEST_F(WorldCareerPartsTest, UndoAndHidingTheTabPutEveryCountBackAndCloseItsPanels) {
    auto mine = Contracted("Mine", Day::FRIDAY, 3);
    auto other = Contracted("Other", Day::MONDAY, 2);
    bookings->Activate();
    bookings->AddButton();
    // Day 5 is the Friday of the week on display. Selecting it opens the list of promotions, from
    // which the next call picks one.
    bookings->AddSelected(5);
    ASSERT_TRUE(bookings->addListShown);
    bookings->AddPromotion(mine);
    // The count drops from 3 to 2 at once, although nothing is in the schedule yet. The edit has
    // to remember the old count to be able to restore it.
    EXPECT_EQ(mine->contractDaysToSchedule(), 2);
    ASSERT_TRUE(bookings->addAvailableShown);  // dates left: the add-all offer
    // The tab is hidden with the offer open: the offer goes, the count comes back, and a late
    // Yes books nothing.
    bookings->Deactivate();
    EXPECT_FALSE(bookings->addAvailableShown);
    EXPECT_EQ(mine->contractDaysToSchedule(), 3);
    bookings->DoAddAvailable(true);
    EXPECT_EQ(mine->contractDaysToSchedule(), 3);
    EXPECT_EQ(Booked(mine), 0);

    // A removal of a promotion without permission raises the warning on Save; hiding the tab
    // closes it and its Yes is then stale: no penalty, no commit.
    player->scheduleData.schedule[1].weekdays[1].AddSlot(other);
    // Keeps the books consistent by hand: of the two contracted dates one was just placed in the
    // schedule, so one is left to book.
    other->contractDaysToSchedule(1);
    dates->SetDateFromTotalDays(0);
    bookings->Activate();
    bookings->RemoveButton();
    // Takes the first slot of Monday. The date goes back to the promotion, so its count rises from
    // 1 to 2 while the schedule still holds the booking.
    bookings->RemoveSelected(1, 0);
    EXPECT_EQ(other->contractDaysToSchedule(), 2);
    // The save stops at the question instead of committing, because the promoter did not agree to
    // the cancellation.
    bookings->SaveButton();
    ASSERT_TRUE(bookings->cancelConfirmationShown);
    const int happiness = other->promoterHappiness;
    bookings->Deactivate();
    EXPECT_FALSE(bookings->cancelConfirmationShown);
    // A yes without its question. Had it been accepted, the happiness would drop and the booking
    // would be gone, so the three checks below cover the penalty, the schedule and the restored
    // count.
    bookings->SaveConfirm(true);
    EXPECT_EQ(other->promoterHappiness, happiness);
    EXPECT_EQ(Booked(other), 1);
    EXPECT_EQ(other->contractDaysToSchedule(), 1);
}

TEST_F(WorldCareerPartsTest, WeeksBeforeTheFirstCannotBeShown) {
    bookings->Activate();
    bookings->RightButton();
    EXPECT_EQ(bookings->week(), 2);
    EXPECT_TRUE(bookings->leftShown);
    // The first press goes from week 2 back to week 1. The second has nowhere to go and must leave
    // the week alone, with the arrow hidden.
    bookings->LeftButton();
    bookings->LeftButton();
    EXPECT_EQ(bookings->week(), 1);
    EXPECT_FALSE(bookings->leftShown);
}

// --- The bump question after a signed contract -----------------------------------------------

TEST_F(WorldCareerPartsTest, TheBumpQuestionBelongsToItsEditAndDiesWithIt) {
    // Alpha fills every Friday slot of both weeks, so the new contract cannot get a date without
    // bumping one of Alpha's.
    auto a = Contracted("Alpha", Day::FRIDAY, 0);
    FillFridays({a, a, a});
    auto signing = Contracted("Signing", Day::FRIDAY, 0);
    signing->hasContract = false;
    talk->Activate(signing);
    // Goes through the talk far enough to open a negotiation for a new contract; both arguments
    // are false because neither an old contract nor a position is being renegotiated.
    talk->SendTapeButton();
    talk->SetUpContractNegotiation(false, false);
    // The negotiation came back signed for two dates.
    info.wonNegotiation = true;
    info.contractPosition = Enums::Position::LOWER;
    info.contractWage = 120;
    info.contractDates = 2;
    // A null promotion means a return from the negotiation screen: the talk goes on with the
    // promotion it already had and reads the result from the shared info.
    talk->Activate(nullptr);
    EXPECT_TRUE(signing->hasContract);
    // The talk shows the question, but the edit behind it belongs to the calendar. Both have to
    // exist together and end together.
    ASSERT_TRUE(talk->popupShown);
    ASSERT_TRUE(bookings->ExternalEditPending());
    // The world screen is left (or another tab opened): the edit is undone and its question goes.
    const int happiness = a->promoterHappiness;
    bookings->Deactivate();
    EXPECT_FALSE(talk->popupShown);
    EXPECT_EQ(signing->contractDaysToSchedule(), 2) << "the dates wait to be booked";
    // A later edit of the player's own is never committed by the old question's Yes.
    bookings->Activate();
    bookings->AddButton();
    // The popup is gone, so this answer has no edit of its own. It must not touch the edit the
    // player has just begun, which would otherwise be saved without being asked for.
    talk->PopupYesButton();
    EXPECT_TRUE(bookings->inAddMode());
    EXPECT_EQ(a->promoterHappiness, happiness);
    EXPECT_EQ(Booked(signing), 0);
}

// --- Promoter talk ----------------------------------------------------------------------------

TEST_F(WorldCareerPartsTest, TheWelcomeOffersWhatThePlayersStandingAllows) {
    auto p = Contracted("Alpha", Day::FRIDAY, 4);
    p->midTitleName = "Alpha Heritage Championship";
    // The last fields are the expected offers. A better position is offered when the player's
    // standing is above the contract, as with the upper card against a mid-card contract. The text
    // key of the tape button depends on whether there was a contract before, not on whether there
    // is one now.
    struct Case {
        const char* what;
        bool contract;
        Enums::Position contractPos, playerPos;
        bool challengePending, midHolder, hadBefore;
        bool position, mid, worlds;
        const char* tape;
    };
    const Case cases[] = {
        {"no contract, never signed", false, Enums::Position::OPENER, Enums::Position::OPENER, false, false, false, false, false, false, "sendTapeText"},
        {"no contract, signed before", false, Enums::Position::OPENER, Enums::Position::OPENER, false, false, true, false, false, false, "askRebookingText"},
        {"main eventer", true, Enums::Position::MAIN, Enums::Position::MAIN, false, false, true, false, true, false, "askRebookingText"},
        {"main eventer with a pending mid-card shot", true, Enums::Position::MAIN, Enums::Position::MAIN, true, false, true, false, false, true, "askRebookingText"},
        // holding the mid title is no world shot by itself: the shot waits for the agreed mid-card challenge
        {"main eventer holding the mid title", true, Enums::Position::MAIN, Enums::Position::MAIN, false, true, true, false, false, false, "askRebookingText"},
        {"main eventer holding the mid title after a mid-card shot", true, Enums::Position::MAIN, Enums::Position::MAIN, true, true, true, false, false, true, "askRebookingText"},
        {"mid card", true, Enums::Position::MID, Enums::Position::UPPER, false, false, true, true, false, false, "askRebookingText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One promotion serves all rows, so each row sets every flag that the welcome looks at. A
        // flag left out would carry over from the row before.
        p->hasContract = c.contract;
        p->contractPosition = c.contractPos;
        p->playerPosition = c.playerPos;
        p->challengeMidCardInMain = c.challengePending;
        p->playerIsMidTitleChampion = c.midHolder;
        p->hadContractBefore = c.hadBefore;
        talk->Activate(p);
        EXPECT_TRUE(talk->_sendTapeButton.shown);
        EXPECT_EQ(talk->_sendTapeButton.OptionText(), c.tape);
        EXPECT_EQ(talk->_talkContractButton.shown, c.contract);
        EXPECT_EQ(talk->_talkPositionButton.shown, c.position);
        EXPECT_EQ(talk->_challengeMidCardButton.shown, c.mid);
        EXPECT_EQ(talk->_challengeWorldsButton.shown, c.worlds);
        EXPECT_EQ(talk->promoterFieldShown, c.contract);
        // Closes the talk so that the next row enters through a fresh welcome rather than from a
        // half-finished one.
        talk->Deactivate();
    }
    // without a mid title there is no challenge to ask for, even with a stale flag
    p->midTitleName.clear();
    p->contractPosition = p->playerPosition = Enums::Position::MAIN;
    p->playerIsMidTitleChampion = false;
    // Both values of the flag are tried. Without a name for the mid title neither challenge may
    // appear, even though a pending shot would open the world challenge for a main eventer.
    for (bool flag : {false, true}) {
        p->challengeMidCardInMain = flag;
        talk->Activate(p);
        EXPECT_FALSE(talk->_challengeMidCardButton.shown);
        EXPECT_FALSE(talk->_challengeWorldsButton.shown);
        talk->Deactivate();
    }
}

TEST_F(WorldCareerPartsTest, ARefusalCostsHappinessButNeverBelowZero) {
    auto p = Contracted("Alpha", Day::FRIDAY, 4);
    // Smaller than the price of a refusal, so a plain subtraction would end below zero.
    p->promoterHappiness = 3;  // below every threshold
    talk->Activate(p);
    talk->TalkPositionButton();
    // Moves on from the opening line of the subject to the three possible answers. The option
    // buttons mean something only in that state, which the next check confirms before one is
    // pressed.
    talk->NextButton();
    ASSERT_EQ(talk->talkState(), WorldPromotionTalkToPromoterManager::State::SELECT_OPTION);
    // Three distinct lines on the three buttons.
    EXPECT_NE(talk->_optionButtons[0].OptionText(), talk->_optionButtons[1].OptionText());
    EXPECT_NE(talk->_optionButtons[1].OptionText(), talk->_optionButtons[2].OptionText());
    talk->OptionButton(0);
    EXPECT_EQ(p->promoterHappiness, 0);
    // After a refusal there is no step left to go forward to, so the way back is the one exit.
    EXPECT_TRUE(talk->backShown);
    EXPECT_FALSE(talk->nextShown);
}

TEST_F(WorldCareerPartsTest, AReleaseOnAnEmptyRosterEndsTheContractAndItsBookings) {
    auto p = Contracted("Alpha", Day::FRIDAY, 4);
    // A champion who leaves has to give up the title, and the empty roster has nobody to take it.
    // The flag must be cleared all the same.
    p->playerIsChampion = true;
    p->roster.clear();
    player->scheduleData.schedule[2].weekdays[5].AddSlot(p);
    // A chance of 1 takes luck out of the release, which in the shipped tuning can be refused.
    rules->_agreeReleaseContractChanceRange = {1.0f, 1.0f};
    talk->Activate(p);
    talk->TalkReleaseButton();
    talk->NextButton();
    talk->OptionButton(1);
    ASSERT_TRUE(talk->nextShown);
    // The final step of the agreed release. After it the contract, the title and the booking in
    // week 2 are all gone, and the talk has asked once for the booking screen.
    talk->NextButton();
    EXPECT_FALSE(p->hasContract);
    EXPECT_FALSE(p->playerIsChampion);
    EXPECT_EQ(Booked(p), 0);
    EXPECT_EQ(goToBookings, 1);
}

TEST_F(WorldCareerPartsTest, InTheTutorialTheTierOverlayLeadsTheTapeOfferWhenThereIsOne) {
    auto p = Contracted("Alpha", Day::FRIDAY, 0);
    p->hasContract = false;
    // Happiness is high so that the promoter makes an offer and the tier button appears.
    p->promoterHappiness = 90;
    tutorial.isDoingTutorial = true;
    int negotiations = 0;
    talk->goToNegotiation.AddListener([&] { ++negotiations; });
    // Walks from the welcome to the offer. The assertion inside leaves the lambda and not the
    // test, so the calls after it still run when the offer is missing.
    auto offer = [&] {
        talk->Activate(p);
        EXPECT_FALSE(talk->backShown);  // no way back in the tutorial's welcome
        talk->SendTapeButton();
        talk->NextButton();
        talk->OptionButton(0);
        ASSERT_TRUE(talk->_agreeTierButton.shown);
    };
    // No overlay yet: the player answers the offer as anyone would.
    offer();
    // Accepting takes two presses: the first marks the tier, the second confirms it and asks for
    // the negotiation screen.
    talk->AgreeTierButtonClicked();
    talk->NextButton();
    EXPECT_EQ(negotiations, 1);
    talk->Activate(nullptr);  // back from the negotiation screen, nothing signed
    // With the overlay, the buttons wait for it, and its end starts the new contract.
    int overlays = 0;
    // Setting this callback is what makes an overlay available. The talk calls it when the offer
    // appears, and from then on the offer is answered by the end of the overlay.
    talk->showTutorialTierInfo = [&] { ++overlays; };
    talk->Deactivate();
    offer();
    EXPECT_EQ(overlays, 1);
    // Pressed while the overlay runs, so the tier must not even become marked.
    talk->AgreeTierButtonClicked();
    EXPECT_FALSE(talk->_agreeTierButton.selected);
    talk->NextButton();  // ignored while the overlay runs
    EXPECT_EQ(negotiations, 1);
    // The end of the overlay does what both presses did before, so the second negotiation starts
    // without any button.
    talk->FinishTutorialAndAcceptTier();
    EXPECT_EQ(negotiations, 2);
    // Both flags must be clear, because this is a first contract and not a change to a running
    // one.
    EXPECT_FALSE(info.renegotiatingContract || info.renegotiatingPosition);
}

// --- Feuds ------------------------------------------------------------------------------------

TEST_F(WorldCareerPartsTest, AFeudStartsAtTheHeatOfThePositionAndEndsForItsPrice) {
    struct Case {
        Enums::Position position;
        float heat;
    };
    auto p = Contracted("Alpha", Day::FRIDAY, 6);
    p->roster = {Wrestler("Ada Stone"), Wrestler("Brick Vale", true)};
    // Marks the explanation as already seen, so that the next button picks the opponent at once
    // instead of turning pages.
    engine::Preferences::current().SetInt(WorldPromotionEnterFeudManager::HasSeenFeudTutorialScreenKey, 1);
    // The feud of the earlier round is removed, so each round ends with exactly one. An opener
    // starts at a heat of 10 and a main eventer at 30.
    for (const Case& c : {Case{Enums::Position::OPENER, 10}, Case{Enums::Position::MAIN, 30}}) {
        player->feuds.clear();
        p->contractPosition = c.position;
        p->promoterHappiness = 80;
        talk->Activate(p);
        talk->EnterFeudButton();
        talk->NextButton();
        talk->OptionButton(0);
        ASSERT_TRUE(enterFeud->shown);
        // Two wrestlers are on the roster, but the one holding the world title is left out.
        ASSERT_EQ(enterFeud->tiles.size(), 1u) << "title holders are never offered";
        // The order matters: the tile sets the opponent, the confirmation moves on to the
        // promoter's words, and the next button reports the choice that starts the feud.
        enterFeud->RefreshSelectedOpponent(0);
        enterFeud->OnConfirmButtonClicked();
        enterFeud->OnNextButtonClicked();
        ASSERT_EQ(player->feuds.size(), 1u);
        EXPECT_EQ(player->feuds[0].opponentName, "Ada Stone");
        EXPECT_FLOAT_EQ(player->feuds[0].heatLevel, c.heat);
    }
    // Ending it: the preview and the result are the same number; the feud is gone for good.
    p->promoterHappiness = 15;
    // The feud from the main event round is still running, and that is why the button to end one
    // is on offer.
    talk->Activate(p);
    ASSERT_TRUE(talk->_endFeudButton.shown);
    talk->EndFeudButton();
    talk->NextButton();
    talk->OptionButton(0);
    ASSERT_TRUE(endFeud->shown);
    // The preview already shows the happiness after the price has been taken off, not the 15 the
    // promoter has now.
    EXPECT_EQ(endFeud->happinessValue, "0/100");
    endFeud->OnClickConfirmButton();
    EXPECT_EQ(p->promoterHappiness, 0);
    EXPECT_TRUE(player->feuds.empty());
    // The preferences outlive the fixture, so the key is removed to keep this test from deciding
    // how another one starts.
    engine::Preferences::current().DeleteKey(WorldPromotionEnterFeudManager::HasSeenFeudTutorialScreenKey);
}

TEST_F(WorldCareerPartsTest, APickerWithNobodyToOfferHasAWayOut) {
    auto p = Contracted("Alpha", Day::FRIDAY, 6);
    // The whole roster is one title holder, which leaves the picker empty. There is then nothing
    // to confirm, and the close button has to be there or the player would be stuck.
    p->roster = {Wrestler("Brick Vale", true)};
    talk->Activate(p);
    talk->EnterFeudButton();
    talk->NextButton();
    talk->OptionButton(0);
    ASSERT_TRUE(enterFeud->shown);
    EXPECT_TRUE(enterFeud->tiles.empty());
    EXPECT_FALSE(enterFeud->confirmShown);
    ASSERT_TRUE(enterFeud->closeShown);
    const int before = goBacks;
    // Closing the picker also leaves the talk, which is why the count of requests to go back rises
    // by one.
    enterFeud->OnCloseButtonClicked();
    EXPECT_FALSE(enterFeud->shown);
    EXPECT_EQ(goBacks, before + 1);
    // The back key over the picker closes it the same way.
    talk->Activate(p);
    talk->EnterFeudButton();
    talk->NextButton();
    talk->OptionButton(0);
    ASSERT_TRUE(enterFeud->shown);
    // The result tells whether a panel was closed. The second call below finds none open and
    // returns false, so the key can be used for something else.
    EXPECT_TRUE(talk->CloseTopPanel());
    EXPECT_FALSE(enterFeud->shown);
    EXPECT_EQ(goBacks, before + 2);
    EXPECT_FALSE(talk->CloseTopPanel());
}

TEST_F(WorldCareerPartsTest, TheExplanationShowsOnTheFirstFeudOnly) {
    auto p = Contracted("Alpha", Day::FRIDAY, 6);
    p->roster = {Wrestler("Ada Stone")};
    // Makes sure that no earlier run has marked the explanation as seen, as this test depends on a
    // first visit.
    engine::Preferences::current().DeleteKey(WorldPromotionEnterFeudManager::HasSeenFeudTutorialScreenKey);
    // The picker is used here without the talk. The marker in the last text is replaced by the
    // name of the chosen wrestler, which turns it into a line ending in an exclamation mark.
    enterFeud->ShowForPromotion(p, "me", "you", "[OPPONENT]!");
    int picked = 0;
    enterFeud->onOpponentPicked.AddListener([&](std::shared_ptr<WrestlerData>) { ++picked; });
    enterFeud->RefreshSelectedOpponent(0);
    enterFeud->OnConfirmButtonClicked();
    EXPECT_EQ(enterFeud->secondPromoterText, "Ada Stone!");
    // Three presses turn the three pages, and the listener must stay silent meanwhile. The fourth
    // press, after the loop, reports the opponent and records that the explanation was seen.
    for (int page = 1; page <= 3; ++page) {
        enterFeud->OnNextButtonClicked();
        EXPECT_EQ(enterFeud->tutorialPage, page);
        EXPECT_EQ(picked, 0);
    }
    enterFeud->OnNextButtonClicked();
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(enterFeud->HasSeenFeudTutorial());
    engine::Preferences::current().DeleteKey(WorldPromotionEnterFeudManager::HasSeenFeudTutorialScreenKey);
}

TEST_F(WorldCareerPartsTest, TheFeudCardRoundsHeatUpIntoItsBand) {
    // The values sit at the edges of the bands: 35 is still blue, 36 is yellow and 65 is red. A
    // heat of 35.2 is shown as 36 and lands in yellow, so the colour agrees with the number on the
    // card.
    struct Case {
        float heat;
        int shown;
        UIFeudInfo::Band band;
    };
    auto w = std::make_shared<WrestlerData>();
    w->wrestlerName = "Ada Stone";
    // The wrestler is put in the catalogue under the same name as the feud's opponent, and the
    // name is changed in both places for the later cases.
    wrestlers->_allWrestlerData.push_back(w);
    for (const Case& c : {Case{35.2f, 36, UIFeudInfo::Band::Yellow}, Case{64.5f, 65, UIFeudInfo::Band::Red},
                          Case{35.0f, 35, UIFeudInfo::Band::Blue}}) {
        FeudData f("Ada Stone", "Alpha", c.heat, 1, 2, 3, false, {});
        UIFeudInfo card;
        card.Init(&f);
        EXPECT_EQ(card.heat, c.shown);
        EXPECT_EQ(card.band, c.band);
        EXPECT_EQ(card.opponentNameText, "FEUD v ADA STONE");
    }
    // names are upper-cased letter by letter, not byte by byte
    for (const auto& [name, shown] : {std::pair<std::string, std::string>{"Иван Гроза", "FEUD v ИВАН ГРОЗА"},
                                      {"Élodie Brésil", "FEUD v ÉLODIE BRÉSIL"}, {"Jörg Straße", "FEUD v JÖRG STRAßE"}}) {
        // Cyrillic and accented letters take more than one byte in UTF-8, so changing single bytes
        // would damage them. The sharp s has no one-letter capital in common use and stays as it
        // is.
        w->wrestlerName = name;
        FeudData f(name, "Alpha", 40.0f, 1, 2, 3, false, {});
        UIFeudInfo card;
        card.Init(&f);
        EXPECT_EQ(card.opponentNameText, shown);
    }
    // A card without a feud is a valid state and stays unfilled.
    UIFeudInfo none;
    none.Init(nullptr);
    EXPECT_FALSE(none.filled);
}

TEST_F(WorldCareerPartsTest, AFeudCoolsWhenItsPromotionShowsTodayWithoutThePlayer) {
    auto p = Contracted("Alpha", Day::SUNDAY, 6);  // day 0 is a Sunday
    auto other = Contracted("Other", Day::SUNDAY, 6);
    player->feuds = {FeudData("Ada Stone", "Alpha", 40.0f, 0, 0, 0, false, {})};
    // The player worked today, but for another promotion. Alpha's show therefore went ahead
    // without the player and the heat falls from 40 to 30.
    player->eventsDoneToday = {other};
    FeudsDataManager::CheckFeudsNoShow();
    EXPECT_FLOAT_EQ(player->feuds[0].heatLevel, 30.0f);
    // Now the player was at Alpha's own show, so a second check leaves the heat at 30.
    player->eventsDoneToday = {p};
    FeudsDataManager::CheckFeudsNoShow();
    EXPECT_FLOAT_EQ(player->feuds[0].heatLevel, 30.0f);
    // No event was done at all, but Alpha does not run on a Sunday any more, so there was nothing
    // to miss.
    p->eventWeekday = Day::MONDAY;
    player->eventsDoneToday.clear();
    FeudsDataManager::CheckFeudsNoShow();
    EXPECT_FLOAT_EQ(player->feuds[0].heatLevel, 30.0f);
}

// --- My work ---------------------------------------------------------------------------------

TEST_F(WorldCareerPartsTest, MyWorkPagesThePromotionsByUnlockLevelAndItsArrowsStayInBounds) {
    auto* work = scene->CreateObject("Work")->AddComponent<WorldMyWorkManager>();
    // Nothing unlocked: the arrows have nothing to move to.
    work->Activate();
    EXPECT_FALSE(work->cardShown);
    EXPECT_EQ(work->countryText, "no promotions yet");
    // All four arrows are pressed on an empty list, where any step of an index would point at
    // nothing.
    work->PromotionRightButton();
    work->PromotionLeftButton();
    work->CountryRightButton();
    work->CountryLeftButton();
    EXPECT_EQ(work->SelectedPromotion(), nullptr);
    EXPECT_FALSE(work->cardShown);

    // Added in the order 5, 1, 3, so the expected order of 1, 3, 5 can come from the unlock levels
    // alone.
    auto five = Contracted("Five", Day::FRIDAY, 1);
    auto one = Contracted("One", Day::FRIDAY, 1);
    auto three = Contracted("Three", Day::FRIDAY, 1);
    five->promotionUnlockLevel = 5;
    one->promotionUnlockLevel = 1;
    three->promotionUnlockLevel = 3;
    Contracted("Paris", Day::FRIDAY, 1, Region::EUROPE, Country::FRANCE);
    // Activated a second time so that the page picks up the promotions added since it was first
    // opened.
    work->Activate();
    EXPECT_EQ(work->SelectedPromotion(), one);
    EXPECT_FALSE(work->promotionLeftShown);
    work->PromotionRightButton();
    EXPECT_EQ(work->SelectedPromotion(), three);
    work->PromotionRightButton();
    // One press more than there are promotions. The selection stays on the last one instead of
    // wrapping round or running off the end.
    work->PromotionRightButton();
    EXPECT_EQ(work->SelectedPromotion(), five);
    EXPECT_FALSE(work->promotionRightShown);
    // A new country starts again at its first promotion.
    work->CountryRightButton();
    EXPECT_EQ(work->SelectedPromotion()->promotionName, "Paris");
    // Coming back also starts at the first promotion; the page does not remember that the highest
    // level was selected before.
    work->CountryLeftButton();
    EXPECT_EQ(work->SelectedPromotion(), one);
    // A running feud and a finished one: the card and the button to the old ones.
    player->feuds = {FeudData("Ada Stone", "One", 50, 0, 0, 0, false, {}), FeudData("Old Foe", "One", 0, 0, 0, 0, true, {})};
    work->Activate();
    EXPECT_TRUE(work->feudContainerShown);
    EXPECT_TRUE(work->showPreviousFeudsShown);
}

TEST_F(WorldCareerPartsTest, PreviousResultsListNewestFirstWithStripesByPlaceAndAFillerPastFive) {
    auto p = Contracted("Alpha", Day::FRIDAY, 1);
    // The results store their type as a plain number, so the enum values are converted once here.
    const int match = static_cast<int>(Enums::PromotionType::MATCH);
    const int angle = static_cast<int>(Enums::PromotionType::ANGLE);
    // The entries are given out of order on purpose. By day they rank 40, 30, 26 and 12, and the
    // stripes follow that rank from 0: the angle takes rank 1, the match of day 26 has rank 2 and
    // no stripe, and the match of day 12 has rank 3 and gets one. The last number of an entry
    // decides the title mark, 1 for the world title and 2 for the mid title.
    p->SetShowResults({{3.5f, "Ada", 12, match, true, 0}, {1.0f, "Bo", 40, match, false, 1}, {2.0f, "Cy", 30, angle, true, 0},
                       {4.0f, "Di", 26, match, true, 2}});
    p->midTitleName = "Alpha Heritage";
    WorldPreviousResultsManager page;
    page.Activate(*p);
    ASSERT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.rows[0].opponent, "Bo");
    EXPECT_TRUE(page.rows[0].worldMark);
    EXPECT_FALSE(page.rows[0].stripe);
    EXPECT_EQ(page.rows[1].opponent, "Di");  // the angle of day 30 is left out but keeps its place for the stripes
    EXPECT_FALSE(page.rows[1].stripe);
    EXPECT_TRUE(page.rows[1].midMark);
    EXPECT_EQ(page.rows[2].opponent, "Ada");
    EXPECT_TRUE(page.rows[2].stripe);
    // A rating of 3.5 fills the stars at index 0 to 2, so the half star is the one at index 3.
    EXPECT_EQ(page.rows[2].stars[3], Star::Half);
    std::vector<PromotionResultInfo> six;
    // Six matches give seven rows, because the list adds an empty one at its end. With one match
    // fewer there are five rows and no filler, which fixes the limit.
    for (int i = 0; i < 6; ++i) six.push_back({2.0f, "X", i, match, true, 0});
    p->SetShowResults(six);
    page.Activate(*p);
    EXPECT_EQ(page.rows.size(), 7u);
    EXPECT_TRUE(page.rows.back().filler);
    six.pop_back();
    p->SetShowResults(six);
    page.Activate(*p);
    EXPECT_EQ(page.rows.size(), 5u);
}

TEST(MyWorkStars, ScoresBecomeFullAndHalfStars) {
    // One star stands for one point, filled from the left, and half a point gives a half star. The
    // row for a score of 0 uses an empty initialiser, which sets all five stars to the enum's zero
    // value, so it relies on that value being the empty star.
    struct Case {
        float score;
        std::array<Star, 5> stars;
    };
    const Case cases[] = {
        {5.0f, {Star::Full, Star::Full, Star::Full, Star::Full, Star::Full}},
        {0.5f, {Star::Half, Star::Empty, Star::Empty, Star::Empty, Star::Empty}},
        {0.0f, {}},
        {3.5f, {Star::Full, Star::Full, Star::Full, Star::Half, Star::Empty}},
    };
    for (const Case& c : cases) EXPECT_EQ(StarsFor(c.score), c.stars) << c.score;
}

}  // namespace
