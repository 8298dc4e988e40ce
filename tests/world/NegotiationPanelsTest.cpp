/*
 * Plays contract offers and match talks through the two panels without drawing anything, against a
 * live rule book and player. A test adjusts the promotion, the boosts or the rules, calls Activate
 * with the shared info, then changes the form or picks options and presses buttons. Replies take
 * time, so Wait has to run between a counter offer or a push and the checks on its answer. Results
 * are read back from the panel, from info, from the promoter's happiness and from the boost
 * inventories. The match talk tests reuse the contract fixture and switch its info over to a
 * match.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldTestScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/TutorialInfo.h"
#include "world/NegotiationContractManager.h"
#include "world/NegotiationDataManager.h"
#include "world/NegotiationOtherManager.h"

namespace {

using Pos = Enums::Position;
using R = Enums::MatchResult;

// A scene with the live player, the rule book (reading the shipped tuning) and both panels, all
// drawing from one seeded generator.
class NegotiationPanelsTest : public ::testing::Test, protected WorldTestScene {
protected:
    // The rule book and both panels share one generator, so an extra draw in any of them shifts
    // the results of later draws. Googletest builds a new fixture for each test, so a test starts
    // from the seed again whatever ran before it.
    void SetUp() override {
        player->level = 7;
        rules = services->AddComponent<NegotiationDataManager>();
        engine::GameObject* screen = scene->CreateObject("Negotiation");
        contract = screen->AddComponent<NegotiationContractManager>();
        match = screen->AddComponent<NegotiationOtherManager>();
        scene->Start();
        rules->SetRandom(&rng);
        contract->SetRandom(&rng);
        match->SetRandom(&rng);
        contract->tutorialInfo = &tutorial;
        contract->KInitialize();

        promotion = std::make_shared<PromotionData>();
        PromotionData& p = *promotion;
        p.promotionName = "Harbour Pro";
        p.promoterName = "Vic Salter";
        p.promoterHappiness = 80;
        p.isFirstMatch = false;
        p.isInitialMatchStreak = false;
        p.promotionUnlockLevel = 1;
        p.promotionUnlockLowerCard = 3;
        p.promotionUnlockMidCard = 6;
        p.promotionUnlockUpperCard = 9;
        p.promotionUnlockMainEvent = 12;
        // The six salaries all differ, so a wage read from a panel tells which position it was
        // based on. The tests repeat these figures as literals, such as 450 for MAIN and 600 for a
        // champion, and must change with them.
        p.promotionSalaryOpener = 100;
        p.promotionSalaryLowerCard = 150;
        p.promotionSalaryMidCard = 220;
        p.promotionSalaryUpperCard = 320;
        p.promotionSalaryMainEvent = 450;
        p.promotionSalaryChampion = 600;
        info.promotionData = promotion;
        info.negotiationType = Enums::NegotiationType::CONTRACT;
        SetBoosts(50);
    }

    // Contract(n) sets the stock rather than adding to it, and Contract() reads it. In the
    // champion test 40 replaces the 50 given here, and signing for 35 dates leaves 5.
    void SetBoosts(int n) {
        for (auto* inv : {&player->inventoryOpener, &player->inventoryLowerCard, &player->inventoryMiddleCard,
                          &player->inventoryUpperCard, &player->inventoryMainEvent, &player->inventoryChampion})
            inv->Contract(n);
    }
    // Lets the promoter answer.
    void Wait(float seconds = 2.0f) {
        // Two seconds make about twenty steps. KUpdate is called by hand and on the match panel
        // alone, where it starts a requested reply; the contract panel's answers arrive with the
        // scene frames. Both panels can therefore use the same helper.
        for (float t = 0; t < seconds; t += 0.1f) {
            match->KUpdate();
            scene->Frame(0.1f);
        }
    }
    static bool Holds(const std::vector<UINegotiationResponse>& bubbles, const std::string& text) {
        return std::any_of(bubbles.begin(), bubbles.end(), [&](const auto& b) { return b.message == text; });
    }

    engine::Random rng{20261227};
    NegotiationDataManager* rules = nullptr;
    NegotiationContractManager* contract = nullptr;
    NegotiationOtherManager* match = nullptr;
    // Shared with info.promotionData, so a change a test makes here after SetUp reaches the panels
    // without touching info.
    std::shared_ptr<PromotionData> promotion;
    NegotiationInfo info;
    TutorialInfo tutorial;
};

// --- Contract: the offer ----------------------------------------------------------------------

TEST_F(NegotiationPanelsTest, NewContractOfferAndWhatMayBeHaggledFollowTheEarnedPosition) {
    struct Case {
        Pos earned;
        int dates;  // shipped dates of the highest listed position
        int wage;
        bool wageEditable;  // -1 would be the coin flip: checked apart below
        bool datesEditable;
    };
    const Case cases[] = {
        {Pos::OPENER, 5, 100, false, false},
        {Pos::LOWER, 10, 150, false, true},
        {Pos::UPPER, 20, 320, true, true},
        {Pos::MAIN, 25, 450, true, true},
    };
    // One panel and one info serve every case, so a later case also shows that Activate replaces
    // the offer and the editable flags of the one before. The position's enumerator doubles as its
    // index in the list, hence the plus one for the number of options.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.earned));
        promotion->playerPosition = c.earned;
        contract->Activate(&info);
        // A player never contracted here is offered the highest listed position at its plain salary.
        EXPECT_EQ(contract->positionField.options.size(), static_cast<size_t>(c.earned) + 1);
        EXPECT_EQ(contract->promoterDesiredPosition(), static_cast<int>(c.earned));
        EXPECT_EQ(contract->promoterDesiredWage(), c.wage);
        EXPECT_EQ(contract->promoterDesiredDates(), c.dates);
        EXPECT_EQ(contract->canChangeWage(), c.wageEditable);
        EXPECT_EQ(contract->canChangeDates(), c.datesEditable);
        EXPECT_FALSE(contract->canChangePosition());
        // An untouched form equals the promoter's offer, so it can be signed but not sent as a
        // counter offer. Changing a term swaps the two buttons.
        EXPECT_TRUE(contract->signButton.Pressable());
        EXPECT_FALSE(contract->negotiateButton.Pressable());
        EXPECT_FALSE(info.wonNegotiation);
    }
    // At the mid card exactly one of the two may be haggled, decided by a coin flip.
    promotion->playerPosition = Pos::MID;
    // Forty activations make it practically certain that a fair coin shows both sides, and the
    // fixed seed makes the outcome the same on each run.
    bool sawWage = false, sawDates = false;
    for (int i = 0; i < 40; ++i) {
        contract->Activate(&info);
        EXPECT_NE(contract->canChangeWage(), contract->canChangeDates());
        (contract->canChangeWage() ? sawWage : sawDates) = true;
    }
    EXPECT_TRUE(sawWage && sawDates);
}

TEST_F(NegotiationPanelsTest, RenegotiatedContractRewardsAVeryHappyPromoterAndOpensHagglingFromSeventy) {
    promotion->hasContract = true;
    promotion->contractPosition = Pos::MID;
    promotion->playerPosition = Pos::MID;
    promotion->contractPayPerMatch = 203;
    promotion->_contractDates = 12;
    // With this flag the offer starts from the running contract, 203 a match and 12 dates, and not
    // from the mid card salary of 220.
    info.renegotiatingContract = true;
    struct Case {
        int happiness, wage, dates;
        bool editable;
    };
    // The cases sit on both sides of two thresholds. At 95 the pay rises by 15 % and the dates go
    // from 12 to 17, while 94 keeps the old terms. At 70 wage and dates may be haggled, at 69
    // neither.
    for (const Case& c : {Case{95, 233, 17, true}, Case{94, 203, 12, true}, Case{70, 203, 12, true},
                          Case{69, 203, 12, false}}) {
        SCOPED_TRACE(c.happiness);
        promotion->promoterHappiness = c.happiness;
        contract->Activate(&info);
        EXPECT_EQ(contract->promoterDesiredWage(), c.wage);  // 203 x 1.15 = 233.45, truncated
        EXPECT_EQ(contract->promoterDesiredDates(), c.dates);
        EXPECT_EQ(contract->canChangeWage(), c.editable);
        EXPECT_EQ(contract->canChangeDates(), c.editable);
    }
}

TEST_F(NegotiationPanelsTest, PositionRenegotiationKeepsTheLuckOfTheOfferAndGivesNoSigningBonus) {
    promotion->hasContract = true;
    promotion->hadContractBefore = true;
    promotion->contractPosition = Pos::LOWER;
    promotion->playerPosition = Pos::UPPER;
    promotion->_contractDatesLeft = 6;
    info.renegotiatingPosition = true;
    contract->Activate(&info);
    // The contract is for LOWER and the earned position is UPPER; the offer lies between them, at
    // index 2, the mid card.
    EXPECT_EQ(contract->promoterDesiredPosition(), 2);
    EXPECT_EQ(contract->promoterDesiredDates(), 6);  // the dates left on the contract
    EXPECT_TRUE(contract->canChangePosition());
    EXPECT_FALSE(contract->canChangeWage());
    EXPECT_FALSE(contract->canChangeDates());
    const int offered = contract->promoterDesiredWage();
    const float factor = static_cast<float>(offered) / 220.0f;  // roughly the drawn luck
    // ChangePosition takes the index of a position, unlike ChangeWage and ChangeDates, which take
    // a step that is added to the earlier ones.
    contract->ChangePosition(3);
    const int upper = contract->negotiationWage();
    // The luck is drawn once with the offer and applied to whichever position is chosen. With a
    // luck of 1.1, for example, 242 offered on 220 becomes 352 on 320. The tolerance absorbs the
    // rounding to whole amounts, which shifts either ratio by less than 0.005.
    EXPECT_NEAR(static_cast<float>(upper) / 320.0f, factor, 0.02f);
    EXPECT_EQ(rules->GetContractDesiredWage(2, *promotion, false, 1.0f).first != offered, true);
    // The position changed, so the form is a counter offer; back to the offer, it can be signed.
    EXPECT_TRUE(contract->negotiateButton.Pressable());
    contract->ChangePosition(2);
    EXPECT_EQ(contract->negotiationWage(), offered);
    ASSERT_TRUE(contract->signButton.Pressable());
    // Read just before signing, so that the comparison covers the signature alone. A new contract
    // would add SignContractNegotiationHappinessBonus here.
    const int happiness = promotion->promoterHappiness;
    contract->SignButton();
    EXPECT_EQ(promotion->promoterHappiness, happiness);
    EXPECT_EQ(info.contractDates, 6);
}

// --- Contract: boosts, bounds and the form ----------------------------------------------------

TEST_F(NegotiationPanelsTest, DatesNotCoveredByBoostsBlockSigningAndCounteringUntilLowered) {
    promotion->playerPosition = Pos::LOWER;  // 10 dates, editable
    SetBoosts(7);
    contract->Activate(&info);
    EXPECT_TRUE(contract->datesInsufficient());
    EXPECT_TRUE(contract->datesInsufficientWarning);
    EXPECT_TRUE(contract->datesField.insufficient);
    EXPECT_FALSE(contract->signButton.Pressable());
    EXPECT_FALSE(contract->negotiateButton.Pressable());
    // Steps add up: 10 dates less 2 is 8, still above the 7 boosts, and one less is 7, which is
    // just covered.
    contract->ChangeDates(-2);
    EXPECT_TRUE(contract->datesInsufficient());
    contract->ChangeDates(-1);
    EXPECT_FALSE(contract->datesInsufficient());
    EXPECT_FALSE(contract->datesInsufficientWarning);
    // Fewer dates are a change: a counter offer, not a signature.
    EXPECT_TRUE(contract->negotiateButton.Pressable());
    EXPECT_FALSE(contract->signButton.Pressable());
}

TEST_F(NegotiationPanelsTest, TheBoostCoverIsCheckedOnTheDatesAsTheyWillBeSigned) {
    // No boosts at all: a big step down must not pass the check on a total below one date that
    // the floor then raises back to one uncovered date.
    promotion->playerPosition = Pos::LOWER;
    SetBoosts(0);
    contract->Activate(&info);
    // The raw total would be 10 - 40 = -30, which zero boosts would seem to cover. The check has
    // to use the floored value, 1, which they do not.
    contract->ChangeDates(-40);
    EXPECT_EQ(contract->datesField.text, "1");
    EXPECT_TRUE(contract->datesInsufficient());
    EXPECT_FALSE(contract->negotiateButton.Pressable());
    EXPECT_FALSE(contract->signButton.Pressable());
    // And above: with boosts for exactly the most dates allowed, a step past the bound is covered.
    SetBoosts(15);
    contract->Activate(&info);
    // The raw total would be 19, beyond the 15 boosts. The step is cut to +5 first, giving 15
    // dates, which are covered, and the plus button goes because the upper bound is reached.
    contract->ChangeDates(9);
    EXPECT_EQ(contract->negotiationDatesDifference(), 5);
    EXPECT_FALSE(contract->datesInsufficient());
    EXPECT_FALSE(contract->datesField.plusShown);
}

TEST_F(NegotiationPanelsTest, WageAndDatesStayWithinTheirBounds) {
    promotion->playerPosition = Pos::MAIN;  // 450 a show, 25 dates, both editable
    contract->Activate(&info);
    contract->ChangeWage(100);
    EXPECT_EQ(contract->negotiationWageDifference(), 45);  // floor of 10 % of 450
    EXPECT_FALSE(contract->wageField.plusShown);
    contract->ChangeWage(-10000);
    // negotiationWage stays at the wage before the change, and the change is kept apart as a
    // difference. The lowest total is 1, so here the difference ends at -449 against 450.
    EXPECT_EQ(contract->negotiationWage() + contract->negotiationWageDifference(), 1);
    EXPECT_FALSE(contract->wageField.minusShown);
    EXPECT_TRUE(contract->wageField.plusShown);
    contract->ChangeDates(-100);
    EXPECT_EQ(contract->datesField.text, "1");
    EXPECT_FALSE(contract->datesField.minusShown);
}

// --- Contract: counter offers -------------------------------------------------------------------

TEST_F(NegotiationPanelsTest, CounterOffersAreAnsweredByHappinessTheAskAndTheDraw) {
    // The steps are changes to the offer of 450 a show and 25 dates, and a step of 0 leaves that
    // term alone. With both flags false the answer is left to chance, and only a broad range of
    // acceptances is checked.
    struct Case {
        const char* what;
        int happiness;
        int wageStep;
        int datesStep;
        bool alwaysAccepted;
        bool neverAccepted;
    };
    const Case cases[] = {
        {"a lower wage alone, happy promoter", 75, -20, 0, true, false},
        {"a lower wage alone, below the threshold", 69, -20, 0, false, true},
        {"a raise, happy promoter: the draw", 90, 20, 0, false, false},
        {"fewer dates, happy promoter: the draw", 90, 0, -2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int accepted = 0;
        const int runs = 60;
        for (int i = 0; i < runs; ++i) {
            // Put back on every run, because each counter offer costs happiness. Without this the
            // later runs would be judged at a lower happiness than the case names.
            promotion->promoterHappiness = c.happiness;
            promotion->playerPosition = Pos::MAIN;
            contract->Activate(&info);
            contract->ChangeWage(c.wageStep);
            contract->ChangeDates(c.datesStep);
            ASSERT_TRUE(contract->negotiateButton.Pressable());
            contract->NegotiateButton();
            // The disagreement is charged as the offer is sent, answered or not.
            EXPECT_EQ(promotion->promoterHappiness, c.happiness - rules->DisagreePromoterHappinessPenalty());
            EXPECT_TRUE(contract->PromoterIsAnswering());
            Wait();
            // A refusal puts both differences back to zero, so the sign button alone does not
            // prove acceptance. The asked terms must still be on the form as well. One refusal
            // cannot end the talks here, since the limit is at least 2.
            if (contract->signButton.Pressable() && contract->negotiationWageDifference() == c.wageStep &&
                contract->negotiationDatesDifference() == c.datesStep)
                ++accepted;
        }
        if (c.alwaysAccepted) EXPECT_EQ(accepted, runs);
        else if (c.neverAccepted) EXPECT_EQ(accepted, 0);
        else {
            // Sixty runs must give between 11 and 49 acceptances, wide enough for chance but
            // failing if the draw almost always falls the same way.
            EXPECT_GT(accepted, 10);
            EXPECT_LT(accepted, 50);
        }
    }
}

TEST_F(NegotiationPanelsTest, RefusalsResetTheFormAndThePromoterWithdrawsAtTheLimit) {
    promotion->promoterHappiness = 40;  // below the threshold: every counter offer is refused
    promotion->playerPosition = Pos::MAIN;
    contract->Activate(&info);
    const int limit = contract->maxDisagrees();
    ASSERT_GE(limit, 2);  // shipped range (1, 3) gives 2 to 4
    ASSERT_LE(limit, 4);
    for (int i = 1; i <= limit; ++i) {
        // The raise has to be entered again on each round, because the refusal before it cleared
        // the form. 30 stays below the cap of 45, so it is not cut.
        contract->ChangeWage(30);
        contract->NegotiateButton();
        Wait();
        EXPECT_EQ(contract->disagreesCount(), i);
        EXPECT_EQ(contract->negotiationWageDifference(), 0);
        EXPECT_EQ(contract->wageField.text, std::to_string(contract->promoterDesiredWage()) + " show");
    }
    // The refusal that reaches the limit ends the talks without a contract: signing and leaving
    // disappear, the wage field is hidden and only continuing remains. That last counter offer is
    // charged like the others, so the penalty is paid limit times.
    EXPECT_TRUE(contract->continueButton.Pressable());
    EXPECT_FALSE(contract->signButton.active);
    EXPECT_FALSE(contract->exitButton.active);
    EXPECT_TRUE(contract->wageField.hidden);
    EXPECT_FALSE(info.wonNegotiation);
    EXPECT_EQ(promotion->promoterHappiness, 40 - limit * rules->DisagreePromoterHappinessPenalty());
}

// --- Contract: the ends -------------------------------------------------------------------------

TEST_F(NegotiationPanelsTest, SigningWritesTheTermsTakesTheBoostsAndClosesWithTheRightLine) {
    promotion->playerPosition = Pos::MAIN;
    promotion->promoterHappiness = 80;
    contract->Activate(&info);
    contract->ChangeWage(-50);
    contract->NegotiateButton();
    Wait();  // a lower wage at 80 is always taken
    ASSERT_TRUE(contract->signButton.Pressable());
    // Taken after the counter offer has been charged, so the signing bonus is measured from the
    // lowered value and not from 80.
    const int happiness = promotion->promoterHappiness;
    contract->SignButton();
    EXPECT_TRUE(info.wonNegotiation);
    EXPECT_EQ(info.contractPosition, Pos::MAIN);
    EXPECT_EQ(info.contractWage, 400);
    EXPECT_EQ(info.contractDates, 25);
    // The 25 signed dates come out of the main event stock of 50; the opener's stock stays whole.
    EXPECT_EQ(player->inventoryMainEvent.Contract(), 25);
    EXPECT_EQ(player->inventoryOpener.Contract(), 50);
    EXPECT_EQ(promotion->promoterHappiness, happiness + rules->SignContractNegotiationHappinessBonus());
    EXPECT_FALSE(contract->continueButton.active);
    // Signing does not open the continue button at once. The promoter's closing line arrives as
    // one more bubble during Wait, and the button comes with it.
    const size_t before = contract->responses.size();
    Wait();
    ASSERT_EQ(contract->responses.size(), before + 1);
    EXPECT_FALSE(contract->responses.back().isPlayer);
    EXPECT_FALSE(contract->responses.back().message.empty());
    EXPECT_TRUE(contract->continueButton.Pressable());
    int finished = 0;
    contract->finishedNegotiation.AddListener([&] { ++finished; });
    contract->ContinueButton();
    EXPECT_EQ(finished, 1);
}

TEST_F(NegotiationPanelsTest, AChampionPaysWithTheChampionBoosts) {
    // Being champion outweighs the mid card position: the wage is 600 instead of 220, the offer
    // has 35 dates, and they are taken from the champion stock while the mid card stock is
    // untouched.
    promotion->playerIsChampion = true;
    promotion->playerPosition = Pos::MID;
    player->inventoryChampion.Contract(40);
    contract->Activate(&info);
    EXPECT_EQ(contract->promoterDesiredDates(), 35);
    contract->SignButton();
    EXPECT_EQ(info.contractWage, 600);
    EXPECT_EQ(player->inventoryChampion.Contract(), 5);
    EXPECT_EQ(player->inventoryMiddleCard.Contract(), 50);
}

TEST_F(NegotiationPanelsTest, WalkingAwayCostsHappinessSignsNothingAndIsAbsentInTheTutorial) {
    contract->Activate(&info);
    contract->ExitButton();
    EXPECT_EQ(promotion->promoterHappiness, 80 - rules->ExitContractNegotiationHappinessPenalty());
    EXPECT_FALSE(info.wonNegotiation);
    EXPECT_TRUE(contract->continueButton.Pressable());
    EXPECT_TRUE(contract->responses.back().isPlayer);
    // In the tutorial the exit button is gone, and calling its handler directly must do nothing
    // either: the continue button stays inactive.
    tutorial.isDoingTutorial = true;
    contract->Activate(&info);
    EXPECT_FALSE(contract->exitButton.active);
    contract->ExitButton();
    EXPECT_FALSE(contract->continueButton.active);
}

TEST_F(NegotiationPanelsTest, LinesCarryTheNamesAndTheFixedBubbleIsRewritten) {
    contract->Activate(&info);
    ASSERT_EQ(contract->responses.size(), 1u);
    // A reference into the panel's list, so it is read before the next Activate replaces the
    // bubbles. An opening bracket left in the text would mean a name tag was not filled in.
    const std::string& opening = contract->responses.front().message;
    EXPECT_FALSE(opening.empty());
    EXPECT_EQ(opening.find('['), std::string::npos) << opening;
    contract->ChangePosition(0);
    promotion->playerPosition = Pos::MAIN;
    contract->Activate(&info);
    contract->ChangeWage(-5);
    contract->NegotiateButton();
    // The player's counter offer overwrites the single bubble, and the promoter's answer
    // overwrites it again, so the count stays at 1 and isPlayer tells whose line is showing.
    EXPECT_EQ(contract->responses.size(), 1u);
    EXPECT_TRUE(contract->responses.front().isPlayer);
    Wait();
    EXPECT_EQ(contract->responses.size(), 1u);
    EXPECT_FALSE(contract->responses.front().isPlayer);
    EXPECT_TRUE(contract->responses.front().happinessShown);
}

// --- Match talk -------------------------------------------------------------------------------

class MatchTalkTest : public NegotiationPanelsTest {
protected:
    // The base SetUp has to run first, since it creates the promotion and the panels that the
    // lines below adjust. The two last responses stored in info become the opening bubbles, the
    // promoter's first and then the player's.
    void SetUp() override {
        NegotiationPanelsTest::SetUp();
        opponent = std::make_shared<PromotionData::PromotionWrestlerData>();
        info.negotiationType = Enums::NegotiationType::MATCH;
        info.negotiationCaller = KStateManager::states::SHOW_STATE;
        info.opponent = opponent;
        info.lastPromoterResponse = "You lose tonight.";
        info.lastPlayerResponse = "No way.";
        promotion->contractPosition = Pos::MID;
        promotion->promoterHappiness = 100;
        promotion->promotionPerformance = 5.0f;
        player->level = 9;
    }
    std::shared_ptr<PromotionData::PromotionWrestlerData> opponent;
};

TEST_F(MatchTalkTest, WithALimitOfOneTheFirstReplyEndsInALoss) {
    // The limit is one more than the number drawn from this range, so {0, 0} gives 1 and {3, 3}
    // gives 4. The player's opening line already counts as a refusal, so the promoter's first
    // reply uses up a limit of 1 and the talk ends without any option being picked.
    rules->_matchNegotiationMaxDisagreesRange = {0, 0};
    match->Activate(&info);
    EXPECT_EQ(match->maxDisagrees(), 1);
    ASSERT_EQ(match->responses.size(), 2u);
    EXPECT_EQ(match->responses[0].message, "You lose tonight.");
    EXPECT_TRUE(match->responses[1].isPlayer);
    Wait();
    EXPECT_TRUE(match->Ended());
    EXPECT_EQ(info.promoterSuggestion, R::LOSS);
    EXPECT_EQ(promotion->promoterHappiness, 100 - rules->DisagreePromoterHappinessPenalty());
}

TEST_F(MatchTalkTest, PushingClimbsButNeverChangesTheKindOfFinish) {
    // Each run pushes until the talks end; a finish once offered stays a disqualification or a
    // count-out, and the result never moves down.
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        promotion->promoterHappiness = 100;
        match->Activate(&info);
        R lastKind = R::LOSS;
        R last = R::LOSS;
        // The guard stops the loop if a talk never ends, and the check after the loop then fails
        // instead of the test hanging.
        for (int guard = 0; guard < 10 && !match->Ended(); ++guard) {
            Wait();
            if (match->Ended()) break;
            const R now = match->currentSuggestion();
            // last still holds the previous reply here, so neighbouring replies are compared. A
            // LOSS leaves the next reply free, while DQ_LOSS may only stay or become DQ_WIN, and
            // DQ_WIN must stay.
            if (last == R::DQ_LOSS) EXPECT_TRUE(now == R::DQ_LOSS || now == R::DQ_WIN);
            if (last == R::COUNT_OUT_LOSS) EXPECT_TRUE(now == R::COUNT_OUT_LOSS || now == R::COUNT_OUT_WIN);
            if (last == R::DQ_WIN) EXPECT_EQ(now, R::DQ_WIN);
            if (last == R::COUNT_OUT_WIN) EXPECT_EQ(now, R::COUNT_OUT_WIN);
            last = now;
            lastKind = now;
            // Push with option 2.
            ASSERT_FALSE(match->optionsText[2].empty());
            EXPECT_NE(match->optionsText[0], match->optionsText[1]);
            EXPECT_NE(match->optionsText[2], match->optionsText[3]);
            match->SelectedOption(2);
            match->SelectButton();
            EXPECT_TRUE(match->hadBackAndForth());
        }
        EXPECT_TRUE(match->Ended());
        (void)lastKind;
    }
}

TEST_F(MatchTalkTest, AcceptingTakesTheOutcomeOnTheTableAndTheRightClosingLine) {
    // Script the rule book: the first reply offers a win by disqualification.
    std::vector<float> draws{0.99f, 0.0f, 0.9f};  // win test fails, half-win passes, draw > 0.5 -> DQ
    size_t at = 0;
    // Once the three scripted draws are used up the source returns 0.99, so it cannot read past
    // the end. The lambda refers to the local draws and at, so the rule book must not draw after
    // this test body ends.
    rules->SetFloatSource([&] { return at < draws.size() ? draws[at++] : 0.99f; });
    rules->_matchNegotiationMaxDisagreesRange = {3, 3};
    match->Activate(&info);
    Wait();
    ASSERT_EQ(match->currentSuggestion(), R::DQ_WIN);
    // Nothing happens until an option is picked.
    match->SelectButton();
    EXPECT_FALSE(match->Ended());
    // Option 1 accepts the offer, while 2 and 3 push for more. Accepting stores the result and
    // removes the exit button at once, but the talk counts as ended only after the closing line
    // has come in.
    match->SelectedOption(1);
    match->SelectButton();
    EXPECT_EQ(info.promoterSuggestion, R::DQ_WIN);
    EXPECT_FALSE(match->buttonExitTalk.active);
    Wait();
    EXPECT_TRUE(match->Ended());
    EXPECT_FALSE(match->hadBackAndForth());
}

TEST_F(MatchTalkTest, ThePromoterMustAnswerBeforeAnOptionCanBePicked) {
    rules->_matchNegotiationMaxDisagreesRange = {3, 3};
    match->Activate(&info);
    // One KUpdate without a scene frame starts the reply but lets no time pass, so the promoter is
    // still answering. A pick made now is dropped and the selection stays at -1, meaning none.
    match->KUpdate();
    ASSERT_TRUE(match->PromoterIsAnswering());
    match->SelectedOption(0);
    EXPECT_EQ(match->selectedOption(), -1);
    // The tone is flavour only.
    match->ToneChanged(3);
    Wait();
    EXPECT_EQ(match->maxDisagrees(), 4);
    EXPECT_EQ(match->disagreesCount(), 1);
}

TEST_F(MatchTalkTest, LeavingBeforeTheFirstReplyAcceptsTheLossAndNoReplyStartsAfterwards) {
    match->Activate(&info);
    // Activate only requests the first reply, and KUpdate acts on the request later. Leaving in
    // between must withdraw it, or the reply would still come and cost a disagreement and
    // happiness. The long Wait below gives a stray reply time to show up.
    ASSERT_TRUE(match->startRequested());
    match->ExitTalkButton();  // in the frame the talk opened, before the promoter was asked
    EXPECT_FALSE(match->startRequested());
    Wait(5.0f);
    EXPECT_EQ(match->disagreesCount(), 0);
    EXPECT_EQ(promotion->promoterHappiness, 100);
    EXPECT_EQ(info.promoterSuggestion, R::LOSS);
    EXPECT_TRUE(match->Ended());
    // Two opening bubbles, the player's line and the promoter's closing one: no reply slipped in.
    EXPECT_EQ(match->responses.size(), 4u);
    // Leaving the screen clears it too.
    match->Activate(&info);
    match->Deactivate();
    Wait();
    EXPECT_EQ(match->disagreesCount(), 0);
}

TEST_F(MatchTalkTest, ATitleMatchBeforeFourRatingsHoldsFirmOnALoss) {
    opponent->isChampion = true;
    rules->_matchNegotiationMaxDisagreesRange = {2, 2};
    match->Activate(&info);
    // The range {2, 2} gives a limit of 3. The first two replies are pushed back with option 3,
    // and the third, in the Wait after the loop, ends the talk.
    for (int i = 0; i < 2; ++i) {
        Wait();
        EXPECT_EQ(match->currentSuggestion(), R::LOSS);
        match->SelectedOption(3);
        match->SelectButton();
    }
    Wait();
    EXPECT_TRUE(match->Ended());
    EXPECT_EQ(info.promoterSuggestion, R::LOSS);
}

TEST(NegotiationNames, EveryTagFormIsReplacedAndNamesAreEscaped) {
    negotiation_text::Names n{"Harbour Pro", "Vic", "Ro<b>ok", "Jax"};
    // The names are given in the order promotion, promoter, wrestler, opponent. Square brackets
    // vanish with the tag, while the round ones here stay around the name. The less-than sign in
    // the wrestler's name is wrapped so that it shows as text instead of starting a tag.
    EXPECT_EQ(negotiation_text::ReplaceNames("[PROMOTION] (promotion) [promoter] (Promoter) [wrestler]", n, false),
              "Harbour Pro (Harbour Pro) Vic (Vic) <uppercase>Ro<noparse><</noparse>b>ok</uppercase>");
    // The last argument turns on the match talk's forms, where A stands for the player's side and
    // wrestler B for the opponent. Round brackets stay around the promotion but go from the
    // wrestlers, and the opponent's name is not put in upper case.
    EXPECT_EQ(negotiation_text::ReplaceNames("(Promotion A) (Wrestler A) [Opponent] (wrestler B)", n, true),
              "(Harbour Pro) <uppercase>Ro<noparse><</noparse>b>ok</uppercase> Jax Jax");
    // A contract line leaves the match talk's forms alone.
    EXPECT_EQ(negotiation_text::ReplaceNames("[Opponent]", n, false), "[Opponent]");
}

}  // namespace
