/*
 * Exercises the negotiation rule book through its public calls: loading of its tuning, contract
 * offers, agreement in talks, forced losses, match orders and haggling over a result. Each test
 * works on a fresh scene holding the live player and the rule book, plus a promotion with round
 * numbers that the test bends to reach one rule. Chance is controlled from outside, either by a
 * scripted list of floats or by a seeded generator, so the tests can check how many draws a
 * decision takes as well as its answer. Tuning ranges are written straight into the rule book
 * before a call when an exact chance is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "world/NegotiationDataManager.h"

namespace {

using Pos = Enums::Position;
using R = Enums::MatchResult;
using Opponent = PromotionData::PromotionWrestlerData;

// A scene with the live player and the rule book, which reads the shipped tuning as it wakes.
class NegotiationRulesTest : public ::testing::Test {
protected:
    // The player data is in place before the rule book joins the scene. The two match flags are
    // switched off because either one lifts the win chance of a match order to 1, which would hide
    // the position chances. The fixture is built anew for each test, so a test may change the
    // promotion freely.
    void SetUp() override {
        engine::Log::SetPrinting(false);
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* services = scene->CreateObject("Services");
        players = services->AddComponent<PlayerDataManager>();
        players->playerData = std::make_shared<PlayerData>();
        players->playerData->level = 5;
        rules = services->AddComponent<NegotiationDataManager>();
        scene->Start();
        promotion.isFirstMatch = false;
        promotion.isInitialMatchStreak = false;
        // The unlock levels rise with the position, which gives every step of the card a span of
        // its own. An opener's progress, for instance, runs from level 1 to level 3, and the
        // player's level 5 lies past its end.
        promotion.promotionUnlockLevel = 1;
        promotion.promotionUnlockLowerCard = 3;
        promotion.promotionUnlockMidCard = 6;
        promotion.promotionUnlockUpperCard = 9;
        promotion.promotionUnlockMainEvent = 12;
        promotion.promotionSalaryOpener = 100;
        promotion.promotionSalaryLowerCard = 150;
        promotion.promotionSalaryMidCard = 220;
        promotion.promotionSalaryUpperCard = 320;
        promotion.promotionSalaryMainEvent = 450;
        promotion.promotionSalaryChampion = 600;
        // Five dates keep the contract away from its last one, where a champion has to lose. Tests
        // about the number of dates set their own value.
        promotion._contractDatesLeft = 5;
    }
    void TearDown() override {
        // The scene goes while the rest of the fixture still exists, because the rule book in it
        // may hold a float source that points back at this object. Printing is switched on again
        // afterwards for tests of other suites.
        scene.reset();
        engine::Log::SetPrinting(true);
    }

    // Every float draw of the rule book comes from this list, in order; drawn counts them.
    void Script(std::vector<float> draws) {
        // A second call in the same test throws away what is left of the old list and starts the
        // count at zero, so the count belongs to the latest script.
        script.assign(draws.begin(), draws.end());
        drawn = 0;
        // The source reads the members through the fixture pointer rather than holding a copy of
        // the list. That lets a test look at the remaining draws after a call.
        rules->SetFloatSource([this] {
            // Counted before the list is looked at, so a draw beyond the script shows up in the
            // count as well.
            ++drawn;
            if (script.empty()) {
                // This failure is recorded without leaving the function. The source has to return
                // a float, so the rule under test carries on with 0.5 and the test still ends as
                // failed.
                ADD_FAILURE() << "more draws than scripted";
                return 0.5f;
            }
            float v = script.front();
            script.pop_front();
            return v;
        });
    }

    // Drops the old ratings first, since a copied promotion brings its own. An empty list is a
    // valid input and leaves a promotion that has no ratings at all, a state several forced-loss
    // cases depend on.
    static void SetRatings(PromotionData& p, std::vector<float> ratings) {
        p._showRatings.clear();
        for (float r : ratings) p.AddShowRating(r);
    }

    // Owns the services object and its components. The two raw pointers below only borrow from it
    // and are valid from SetUp until TearDown resets the scene.
    std::unique_ptr<engine::Scene> scene;
    PlayerDataManager* players = nullptr;
    NegotiationDataManager* rules = nullptr;
    PromotionData promotion;
    std::deque<float> script;
    int drawn = 0;
};

// --- The tuning document ----------------------------------------------------------------------

TEST_F(NegotiationRulesTest, ShippedDocumentHoldsTheBuiltInTuningAndIsReadWithoutComplaint) {
    // Made outside a scene, so it does not wake and reads no document. It carries the values
    // compiled into the class and serves as the yardstick.
    const NegotiationDataManager builtIn;
    auto text = engine::Resources::LoadText(NegotiationDataManager::TuningDocument);
    ASSERT_TRUE(text.has_value());
    engine::LogCapture log;
    EXPECT_TRUE(rules->LoadTuningFromText(*text));
    EXPECT_FALSE(log.Contains("[Negotiation]"));
    // Comparing the written-out tuning covers every value the text contains in one check, so a
    // default changed in the code but not in the document, or the other way round, fails here.
    EXPECT_EQ(rules->TuningText(), builtIn.TuningText());
    // No range the game relies on is left at (0, 0).
    EXPECT_GT(rules->_agreeCancelBookingChanceRange.second, 0.0f);
    EXPECT_GT(rules->_agreeReleaseContractChanceRange.second, 0.0f);
    // The low end is checked here, unlike the upper ends above, because the least happy promoter
    // gets the low end. A zero there would turn a repeat offer into a wage of nothing.
    EXPECT_GT(rules->_contractWageHappinessFactorRange.first, 0.0f);
    EXPECT_GT(rules->MonthlyPromoterHappinessBonus(), 0);
}

// Goes through three kinds of bad input: text that does not parse, a document that cannot be
// found, and one that parses but has gaps and wrong values. The first two report failure and
// restore the whole tuning, the third counts as loaded.
TEST_F(NegotiationRulesTest, MissingOrDamagedDocumentFallsBackToTheBuiltInTuningWithALogLine) {
    const NegotiationDataManager builtIn;
    {
        // Spoils one value beforehand. Without this the comparison below would also hold if a
        // failed load simply left the tuning alone, and the reset would go untested.
        rules->_datesOpener = 99;
        engine::LogCapture log;
        EXPECT_FALSE(rules->LoadTuningFromText("{ not json", "test document"));
        EXPECT_TRUE(log.Contains("built-in negotiation tuning"));
        EXPECT_EQ(rules->TuningText(), builtIn.TuningText());
    }
    {
        auto dir = std::filesystem::temp_directory_path() / "tolvaro_negotiation_empty_root";
        std::filesystem::create_directories(dir);
        // With an empty directory as the one resource root, the lookup of the tuning document has
        // to fail. The roots are shared by the whole process rather than owned by the scene.
        engine::Resources::SetRoots({dir});
        rules->_datesOpener = 99;
        engine::LogCapture log;
        EXPECT_FALSE(rules->LoadTuning());
        // Put back straight after the load, so that later tests find the shipped files again.
        engine::Resources::ResetRoots();
        EXPECT_TRUE(log.Contains("could not be loaded"));
        EXPECT_EQ(rules->TuningText(), builtIn.TuningText());
    }
    {
        // A partial document: the values it gives are taken, a bad one and the absent ones keep
        // the built-in tuning, each with a line naming the key.
        engine::LogCapture log;
        // The load succeeds although some entries are unusable, because each key is judged by
        // itself. A single bad value does not discard the good ones next to it.
        EXPECT_TRUE(rules->LoadTuningFromText(
            R"({"datesOpener": 7, "contractWageRandomFactorRange": [0.95, 1.05], "agreeCancelBookingChanceRange": "high",)"
            R"( "agreeReleaseContractChanceRange": [0, 0]})"));
        // Two zeros are a well-formed range, yet they earn a log line of their own, separate from
        // the complaint about a value that is not a list.
        EXPECT_TRUE(log.Contains("agreeReleaseContractChanceRange is [0, 0]"));
        EXPECT_EQ(rules->_datesOpener, 7);
        EXPECT_FLOAT_EQ(rules->_contractWageRandomFactorRange.first, 0.95f);
        EXPECT_EQ(rules->_agreeCancelBookingChanceRange, builtIn._agreeCancelBookingChanceRange);
        EXPECT_TRUE(log.Contains("agreeCancelBookingChanceRange must be a list of two numbers"));
        EXPECT_TRUE(log.Contains("has no datesChampion"));
        EXPECT_EQ(rules->_datesChampion, builtIn._datesChampion);
    }
}

// --- Offers with the shipped tuning -------------------------------------------------------------

TEST_F(NegotiationRulesTest, WithTheShippedTuningAGoodRecordEarnsABetterOfferThanABadOne) {
    // Both sides count as contracted before, because a first contract ignores happiness and the
    // comparison of offers would then come out equal.
    PromotionData good = promotion, bad = promotion;
    good.hadContractBefore = bad.hadContractBefore = true;
    good.PromoterHappiness(95);
    bad.PromoterHappiness(15);
    SetRatings(good, {4.5f, 5.0f, 4.5f, 4.0f});
    SetRatings(bad, {1.0f, 1.5f, 2.0f, 1.0f});
    good.contractPosition = bad.contractPosition = Pos::LOWER;

    // Contract: a higher position and a higher wage for the same luck.
    EXPECT_GT(rules->GetContractDesiredPosition(good, 5), rules->GetContractDesiredPosition(bad, 5));
    // Passing false makes the rule book reuse the given factor of 1 instead of drawing one. Both
    // wages start from the mid-card base of 220, so the record is the sole difference between
    // them.
    auto goodWage = rules->GetContractDesiredWage(2, good, false, 1.0f);
    auto badWage = rules->GetContractDesiredWage(2, bad, false, 1.0f);
    EXPECT_GT(goodWage.first, badWage.first);
    EXPECT_GT(badWage.first, 0);  // a re-contract is never offered for nothing

    // Match haggle: every upgrade test is likelier for the good record, and over many haggles
    // of three pushes the good record ends on a better result on average.
    EXPECT_GT(rules->GetSuggestionToWinChance(good), rules->GetSuggestionToWinChance(bad));
    EXPECT_GT(rules->GetSuggestionToHalfWinChance(good), rules->GetSuggestionToHalfWinChance(bad));
    EXPECT_GT(rules->GetSuggestionToHalfLossChance(good), rules->GetSuggestionToHalfLossChance(bad));
    // A fixed seed makes the sampled averages below repeatable from run to run.
    engine::Random random(77);
    rules->SetRandom(&random);
    Opponent opponent;
    // Plays 2000 haggles, feeding each answer back in as the result on the table for the next
    // push. The mean uses the numeric values of the result enum as a scale, so it has a meaning
    // only as long as better results have higher values and a plain loss is 0.
    auto averageResult = [&](const PromotionData& p) {
        double sum = 0;
        for (int i = 0; i < 2000; ++i) {
            R r = R::LOSS;
            for (int push = 0; push < 3; ++push) r = rules->GetPromoterMatchSuggestion(opponent, p, r);
            sum += static_cast<int>(r);
        }
        return sum / 2000;
    };
    const double goodAverage = averageResult(good), badAverage = averageResult(bad);
    // The gap must be larger than one full step of the enum, which is far more than sampling noise
    // over 2000 haggles would produce.
    EXPECT_GT(goodAverage, badAverage + 1.0);
    EXPECT_GT(badAverage, 0.0);  // even a poor record can haggle something

    // Talks: cancellations and releases can be agreed, more readily by a happy promoter, and a
    // release is never certain.
    int goodCancels = 0, badCancels = 0, goodReleases = 0;
    // Each agreement is a bool added as 0 or 1, so the totals are numbers of successes out of
    // 2000. An upper bound is checked for releases because even the good record must be refused at
    // times.
    for (int i = 0; i < 2000; ++i) {
        goodCancels += rules->GetPromoterAgreementCancelBooking(good);
        badCancels += rules->GetPromoterAgreementCancelBooking(bad);
        goodReleases += rules->GetPromoterAgreementReleaseContract(good);
    }
    EXPECT_GT(goodCancels, badCancels);
    EXPECT_GT(badCancels, 0);
    EXPECT_GT(goodReleases, 0);
    EXPECT_LT(goodReleases, 2000);
}

TEST_F(NegotiationRulesTest, ContractOfferRules) {
    // Never contracted: the highest listed position and the plain base salary with factor 1.
    promotion.hadContractBefore = false;
    // The lowest happiness shows that the promoter's mood plays no part in a first contract: the
    // expectations below still get the top of the list and the full base wage.
    promotion.PromoterHappiness(0);
    // The second argument is the number of positions on the list and the answer is an index into
    // it. Three positions give index 2, and an empty list gives 0 instead of -1.
    EXPECT_EQ(rules->GetContractDesiredPosition(promotion, 3), 2);
    EXPECT_EQ(rules->GetContractDesiredPosition(promotion, 0), 0);
    // The flag asks for a fresh factor, so one draw is taken even though a first contract pays the
    // base of 150. The returned factor is 1, not the 0 passed in, which would have made the wage
    // zero.
    Script({0.0f});
    EXPECT_EQ(rules->GetContractDesiredWage(1, promotion, true, 0.0f), (std::pair<int, float>{150, 1.0f}));
    EXPECT_EQ(drawn, 1);  // drawn, but not used

    // Re-contract: ceil(r x (base x happiness factor)); the given factor is reused on request.
    promotion.hadContractBefore = true;
    promotion.PromoterHappiness(100);
    // Happiness 100 selects the upper end of this range, 1.25. Both ranges are set here so that
    // the products can be worked out by hand whatever the shipped tuning says.
    rules->_contractWageHappinessFactorRange = {0.5f, 1.25f};
    rules->_contractWageRandomFactorRange = {1.0f, 1.5f};
    Script({1.0f});  // r at the top of its range
    auto first = rules->GetContractDesiredWage(0, promotion, true, 0.0f);
    EXPECT_EQ(first, (std::pair<int, float>{188, 1.5f}));  // 100 x 1.25 x 1.5 = 187.5, rounded up
    // The upper card pays 320 x 1.25 x 1.5 = 600. It equals the champion's salary by coincidence
    // of the numbers, as the player holds no title at this point. Nothing is drawn, since the
    // script is already used up.
    EXPECT_EQ(rules->GetContractDesiredWage(3, promotion, false, first.second).first, 600);

    // A world champion: the champion's salary and dates at every position.
    promotion.hadContractBefore = false;
    promotion.playerIsChampion = true;
    // The title overrides the position both for the wage and for the dates, so the loop expects
    // the same pair at all five positions.
    for (int pos = 0; pos <= 4; ++pos) {
        EXPECT_EQ(rules->GetContractDesiredWage(pos, promotion, false, 1.0f).first, 600) << pos;
        EXPECT_EQ(rules->GetContractDesiredDates(promotion, pos), 35) << pos;
    }
    promotion.playerIsChampion = false;
    const int expectedDates[] = {5, 10, 15, 20, 25};
    for (int pos = 0; pos <= 4; ++pos) EXPECT_EQ(rules->GetContractDesiredDates(promotion, pos), expectedDates[pos]);
    // Index 7 lies outside the five positions. The rule book answers with one date and no wage
    // instead of failing.
    EXPECT_EQ(rules->GetContractDesiredDates(promotion, 7), 1);
    EXPECT_EQ(rules->GetContractDesiredWage(7, promotion, false, 1.0f).first, 0);

    // The disposition comes from the live player, not from the promotion, which is why the call
    // takes no argument.
    players->playerData->disposition = Enums::Disposition::HEEL;
    EXPECT_EQ(rules->GetContractDesiredDisposition(), static_cast<int>(Enums::Disposition::HEEL));
}

// --- Talk subjects ----------------------------------------------------------------------------

TEST_F(NegotiationRulesTest, TalkSubjectAgreements) {
    // The limit of 30 is inclusive: 30 agrees and 29 refuses, with no draw involved.
    promotion.PromoterHappiness(30);
    EXPECT_TRUE(rules->GetPromoterAgreementContractNegotiation(promotion));
    promotion.PromoterHappiness(29);
    EXPECT_FALSE(rules->GetPromoterAgreementContractNegotiation(promotion));

    // Two conditions have to hold together: happiness of at least 70, and a player position above
    // the one in the contract. The checks below break one at a time, first with equal positions,
    // then with happiness 69.
    promotion.PromoterHappiness(70);
    promotion.contractPosition = Pos::LOWER;
    promotion.playerPosition = Pos::MID;
    EXPECT_TRUE(rules->GetPromoterAgreementPosition(promotion));
    promotion.playerPosition = Pos::LOWER;
    EXPECT_FALSE(rules->GetPromoterAgreementPosition(promotion));
    promotion.playerPosition = Pos::MID;
    promotion.PromoterHappiness(69);
    EXPECT_FALSE(rules->GetPromoterAgreementPosition(promotion));

    // A new feud needs at least two dates left, while ending one is still possible with none left.
    // A negative count refuses both.
    struct DatesCase {
        int datesLeft;
        bool feud, endFeud;
    } dates[] = {{2, true, true}, {1, false, true}, {0, false, true}, {-1, false, false}};
    for (const auto& c : dates) {
        promotion._contractDatesLeft = c.datesLeft;
        EXPECT_EQ(rules->GetPromoterAgreementToFeud(promotion), c.feud) << c.datesLeft;
        EXPECT_EQ(rules->GetPromoterAgreementToEndFeud(promotion), c.endFeud) << c.datesLeft;
    }

    // Cancel: p = lerp(0.05, 0.75, 0.5) = 0.4, one draw every time.
    promotion.PromoterHappiness(50);
    // The draw must be strictly below the chance: 0.39 agrees and 0.4 itself refuses. The refused
    // request costs a draw too, hence the count of two.
    Script({0.39f, 0.4f});
    EXPECT_TRUE(rules->GetPromoterAgreementCancelBooking(promotion));
    EXPECT_FALSE(rules->GetPromoterAgreementCancelBooking(promotion));
    EXPECT_EQ(drawn, 2);
}

// --- Chances of exactly 1 and 0 -------------------------------------------------------------------

TEST_F(NegotiationRulesTest, AChanceOfOneAlwaysPassesAndAChanceOfZeroNever) {
    Opponent opponent;
    // A range with equal ends gives the same chance at any happiness, so the promotion's mood does
    // not matter to these talks.
    rules->_agreeCancelBookingChanceRange = {1.0f, 1.0f};
    rules->_agreeReleaseContractChanceRange = {0.0f, 0.0f};
    // All three factors at 1 bring the combined chance of an upgrade to a win to 1.
    rules->_upgradeWinHappinessFactorRange = rules->_upgradeWinPerformanceFactorRange =
        rules->_upgradeWinOverFactorRange = {1.0f, 1.0f};
    promotion.isFirstMatch = true;  // order chance 1

    // One draw for each of the four calls below. A draw of 1 is not below a chance of 1, so under
    // the plain comparison it would fail; certainty has to win regardless. The final 0 meets a
    // chance of 0 and still has to fail. The haggle takes one draw because its first test already
    // succeeds.
    Script({1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(rules->GetPromoterAgreementCancelBooking(promotion));
    EXPECT_TRUE(rules->GetPromoterMatchOrder(opponent, promotion));
    EXPECT_EQ(rules->GetPromoterMatchSuggestion(opponent, promotion, R::LOSS), R::WIN);
    EXPECT_FALSE(rules->GetPromoterAgreementReleaseContract(promotion));
    EXPECT_EQ(drawn, 4);
}

// --- Forced loss --------------------------------------------------------------------------------

TEST_F(NegotiationRulesTest, ForcedLossBranches) {
    // Four ratings, none under 4, are enough to earn a title shot in the cases below. Three
    // ratings of 5 are too few, and a single 3.5 among four spoils the record.
    const std::vector<float> strong{4.0f, 4.5f, 5.0f, 4.0f};
    // Each row differs from a neighbour in the detail that decides. A shot at the world champion
    // is fair in the main event after a strong record, but the same row with the player holding
    // the mid title is a loss again. With no title on either side, weak ratings and a last
    // contract date force nothing.
    struct Case {
        const char* name;
        bool oppWorld, oppMid;
        Pos pos;
        std::vector<float> ratings;
        bool playerWorld, playerMid;
        int datesLeft;
        bool midInMain;
        // Tells a haggle from an order. A mid champion with ratings 5 and 3 must lose when the
        // match is ordered, but is free to bargain when this is true.
        bool negotiating;
        bool mustLose;
    } cases[] = {
        {"world champion opponent below the main event", true, false, Pos::UPPER, strong, false, false, 5, false, false, true},
        {"opponent holding both titles", true, true, Pos::MAIN, strong, false, false, 5, false, false, true},
        {"world title shot before four ratings", true, false, Pos::MAIN, {5, 5, 5}, false, false, 5, false, true, true},
        {"world title shot after a weak show", true, false, Pos::MAIN, {5, 5, 3.5f, 5}, false, false, 5, false, true, true},
        {"earned world title shot", true, false, Pos::MAIN, strong, false, false, 5, false, false, false},
        {"mid champion opponent at the main event", false, true, Pos::MAIN, strong, false, false, 5, false, false, true},
        {"mid champion opponent at the opener", false, true, Pos::OPENER, strong, false, false, 5, false, false, true},
        {"earned mid title shot", false, true, Pos::MID, strong, false, false, 5, false, false, false},
        {"mid title shot with no ratings", false, true, Pos::UPPER, {}, false, false, 5, false, false, true},
        {"no titles anywhere, weak ratings", false, false, Pos::OPENER, {1, 1}, false, false, 1, true, false, false},
        {"champion on the last contract date", false, false, Pos::MAIN, strong, true, false, 1, false, true, true},
        {"world champion below the main event", false, false, Pos::UPPER, strong, true, false, 5, false, false, true},
        {"mid champion in the main event", false, false, Pos::MAIN, strong, false, true, 5, false, false, true},
        {"mid champion after a weak show, ordered", false, false, Pos::MID, {5, 3}, false, true, 5, false, false, true},
        {"mid champion after a weak show, haggling", false, false, Pos::MID, {5, 3}, false, true, 5, false, true, false},
        {"champion asked to face the mid card in the main event", false, false, Pos::MAIN, strong, true, false, 5, true, false, true},
        {"mid champion at the upper card with the mid-card challenge", false, false, Pos::UPPER, strong, false, true, 5, true, false, false},
        {"world champion in the main event with no ratings", false, false, Pos::MAIN, {}, true, false, 3, false, false, false},
        {"earned world title shot while holding the mid title", true, false, Pos::MAIN, strong, false, true, 5, false, false, true},
    };
    for (const auto& c : cases) {
        Opponent opponent;
        opponent.isChampion = c.oppWorld;
        opponent.isMidTitleChampion = c.oppMid;
        // Every row starts from a copy of the fixture's promotion, so ratings and titles of one
        // row cannot reach the next.
        PromotionData p = promotion;
        p.contractPosition = c.pos;
        SetRatings(p, c.ratings);
        p.playerIsChampion = c.playerWorld;
        p.playerIsMidTitleChampion = c.playerMid;
        p._contractDatesLeft = c.datesLeft;
        p.challengeMidCardInMain = c.midInMain;
        EXPECT_EQ(rules->GetPlayerMustLoseMatch(opponent, p, c.negotiating), c.mustLose) << c.name;
    }
}

// --- Match order ----------------------------------------------------------------------------------

TEST_F(NegotiationRulesTest, MatchOrderSteps) {
    // The steps run in sequence and a later one can overrule an earlier one. A title holder
    // without ratings first gets the mid-card chance of 0.5, as the log shows, and ends at 1.
    // Ratings of 2, 1, 0 and 2 push the main event from 0.8 to 0, and a first match lifts it to 1
    // again. A single rating of 3 leaves the position chance untouched.
    struct Case {
        const char* name;
        Pos pos;
        std::vector<float> ratings;
        bool playerMid, firstMatch, initialStreak;
        float chance;
        const char* logLine;
    } cases[] = {
        {"opener", Pos::OPENER, {3}, false, false, false, 0.25f, "Order: position win chance 0.25"},
        {"lower card", Pos::LOWER, {3}, false, false, false, 0.3f, "Order: position win chance 0.3"},
        {"mid card", Pos::MID, {3}, false, false, false, 0.5f, "Order: position win chance 0.5"},
        {"upper card", Pos::UPPER, {3}, false, false, false, 0.75f, "Order: position win chance 0.75"},
        {"main event", Pos::MAIN, {3}, false, false, false, 0.8f, "Order: position win chance 0.8"},
        {"unknown position", static_cast<Pos>(9), {3}, false, false, false, 0.0f, "Order: position win chance 0"},
        {"title holder without ratings", Pos::MID, {}, true, false, false, 1.0f, "Order: position win chance 0.5"},
        {"title holder with strong ratings", Pos::UPPER, {4, 5}, true, false, false, 1.0f, nullptr},
        {"high score streak", Pos::OPENER, {4, 4, 5, 4.5f}, false, false, false, 1.0f, "Order: win because high score streak"},
        {"low score streak", Pos::MAIN, {2, 1, 0, 2}, false, false, false, 0.0f, "Order: lose because low score streak"},
        {"four mixed ratings", Pos::MID, {2, 1, 3, 2}, false, false, false, 0.5f, nullptr},
        {"first match lifts a low streak", Pos::MAIN, {2, 1, 0, 2}, false, true, true, 1.0f, "Order: win because first match"},
        {"initial streak lifts a low streak", Pos::MAIN, {2, 1, 0, 2}, false, false, true, 1.0f,
         "Order: win because initial match streak"},
    };
    // Left without titles, since a champion as opponent could force a loss before any chance is
    // worked out.
    Opponent opponent;
    for (const auto& c : cases) {
        PromotionData p = promotion;
        p.contractPosition = c.pos;
        SetRatings(p, c.ratings);
        p.playerIsMidTitleChampion = c.playerMid;
        p.isFirstMatch = c.firstMatch;
        p.isInitialMatchStreak = c.initialStreak;
        // The chance is where the draw stops winning: just below it wins, at it loses (a chance
        // of 1 wins even on a draw of 1, a chance of 0 loses even on a draw of 0).
        engine::LogCapture log;
        if (c.chance >= 1.0f) {
            Script({1.0f});
            EXPECT_TRUE(rules->GetPromoterMatchOrder(opponent, p)) << c.name;
        } else if (c.chance <= 0.0f) {
            Script({0.0f});
            EXPECT_FALSE(rules->GetPromoterMatchOrder(opponent, p)) << c.name;
        } else {
            // The first value is the nearest float under the chance, about 0.74999994 for 0.75.
            // The pair therefore pins the chance to a single float, with no tolerance.
            Script({std::nextafter(c.chance, 0.0f), c.chance});
            EXPECT_TRUE(rules->GetPromoterMatchOrder(opponent, p)) << c.name;
            EXPECT_FALSE(rules->GetPromoterMatchOrder(opponent, p)) << c.name;
        }
        // An empty script proves that each order used its draw, including those already certain.
        // Too many draws would have failed in the source itself.
        EXPECT_TRUE(script.empty()) << c.name;
        // A null line means that the row makes no claim about the log.
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
        }
    }

    // A forced loss decides before anything is drawn, even for a first match.
    PromotionData p = promotion;
    p.isFirstMatch = true;
    Opponent champion;
    champion.isChampion = true;
    // With nothing scripted, any draw at all fails the test in the source, in addition to the
    // count below.
    Script({});
    EXPECT_FALSE(rules->GetPromoterMatchOrder(champion, p));
    EXPECT_EQ(drawn, 0);
}

TEST_F(NegotiationRulesTest, MatchOrderWithASeededRandomSourceFollowsThePositionChance) {
    // Here the real generator replaces the script, to show that the chance also holds over a long
    // run and not just at its edge.
    engine::Random random(2024);
    rules->SetRandom(&random);
    Opponent opponent;
    promotion.contractPosition = Pos::UPPER;
    int wins = 0;
    for (int i = 0; i < 4000; ++i) wins += rules->GetPromoterMatchOrder(opponent, promotion);
    // With 4000 orders the standard error is about 0.007, so a tolerance of 0.03 is more than four
    // times that and still separates 0.75 from the main event's 0.8.
    EXPECT_NEAR(wins / 4000.0, 0.75, 0.03);
    // The same seed gives the same orders.
    engine::Random again(2024);
    // A new generator with the same seed restarts the sequence; going on with the first one would
    // continue it. The totals are compared, not the single orders.
    rules->SetRandom(&again);
    int winsAgain = 0;
    for (int i = 0; i < 4000; ++i) winsAgain += rules->GetPromoterMatchOrder(opponent, promotion);
    EXPECT_EQ(wins, winsAgain);
}

// --- Match haggle -------------------------------------------------------------------------------

TEST_F(NegotiationRulesTest, HaggleAnswersByResultOnTheTable) {
    // Each of the three tests passes at exactly 0.5.
    rules->_upgradeWinHappinessFactorRange = rules->_upgradeHalfWinHappinessFactorRange =
        rules->_upgradeHalfLossHappinessFactorRange = {0.5f, 0.5f};
    // The remaining factors are 1, so the happiness factor of 0.5 passes through unchanged as the
    // chance of each test.
    rules->_upgradeWinPerformanceFactorRange = rules->_upgradeHalfWinPerformanceFactorRange =
        rules->_upgradeHalfLossPerformanceFactorRange = {1.0f, 1.0f};
    rules->_upgradeWinOverFactorRange = rules->_upgradeHalfWinOverFactorRange =
        rules->_upgradeHalfLossOverFactorRange = {1.0f, 1.0f};
    // From a plain loss the tests run in order: win, half win, half loss. A passed half test draws
    // once more for the kind, where 0.7 gives the disqualification and 0.5 or less the count-out.
    // From a half loss no kind is drawn, as the existing kind is kept, so a disqualification loss
    // can turn into a disqualification win. A half win has just the win test, and a win draws
    // nothing.
    struct Case {
        R current;
        std::vector<float> draws;
        R answer;
    } cases[] = {
        {R::LOSS, {0.1f}, R::WIN},
        {R::LOSS, {0.9f, 0.1f, 0.7f}, R::DQ_WIN},
        {R::LOSS, {0.9f, 0.1f, 0.5f}, R::COUNT_OUT_WIN},
        {R::LOSS, {0.9f, 0.9f, 0.1f, 0.7f}, R::DQ_LOSS},
        {R::LOSS, {0.9f, 0.9f, 0.1f, 0.3f}, R::COUNT_OUT_LOSS},
        {R::LOSS, {0.9f, 0.9f, 0.9f}, R::LOSS},
        {R::DQ_LOSS, {0.1f}, R::WIN},
        {R::DQ_LOSS, {0.9f, 0.1f}, R::DQ_WIN},
        {R::DQ_LOSS, {0.9f, 0.9f}, R::DQ_LOSS},
        {R::COUNT_OUT_LOSS, {0.1f}, R::WIN},
        {R::COUNT_OUT_LOSS, {0.9f, 0.1f}, R::COUNT_OUT_WIN},
        {R::COUNT_OUT_LOSS, {0.9f, 0.9f}, R::COUNT_OUT_LOSS},
        {R::DQ_WIN, {0.1f}, R::WIN},
        {R::DQ_WIN, {0.9f}, R::DQ_WIN},
        {R::COUNT_OUT_WIN, {0.1f}, R::WIN},
        {R::COUNT_OUT_WIN, {0.5f}, R::COUNT_OUT_WIN},
        {R::WIN, {}, R::WIN},
    };
    Opponent opponent;
    for (const auto& c : cases) {
        Script(c.draws);
        EXPECT_EQ(rules->GetPromoterMatchSuggestion(opponent, promotion, c.current), c.answer)
            << static_cast<int>(c.current) << " after " << c.draws.size() << " draws";
        // Leftover draws would mean that a test was skipped, even if the answer happened to be
        // right.
        EXPECT_TRUE(script.empty());
    }
    // A forced loss answers a loss whatever is on the table, without drawing.
    Opponent champion;
    // The promotion has no ratings, so a match against the world champion cannot count as an
    // earned shot.
    champion.isChampion = true;
    Script({});
    EXPECT_EQ(rules->GetPromoterMatchSuggestion(champion, promotion, R::DQ_WIN), R::LOSS);
    // With every range at (0, 0) nothing moves.
    rules->_upgradeWinHappinessFactorRange = rules->_upgradeHalfWinHappinessFactorRange =
        rules->_upgradeHalfLossHappinessFactorRange = {0.0f, 0.0f};
    // Three zeros serve the three tests of a plain loss. Each is the luckiest draw there is and
    // still fails against a chance of 0, and no fourth draw follows because no kind has to be
    // chosen.
    Script({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(rules->GetPromoterMatchSuggestion(opponent, promotion, R::LOSS), R::LOSS);
}

// --- Undefined arithmetic gets a defined answer ---------------------------------------------------

TEST_F(NegotiationRulesTest, EqualUnlockLevelsAndInfiniteFactorsGiveDefinedResults) {
    // Equal unlock levels for the opener and the lower card: no division by zero.
    promotion.contractPosition = Pos::OPENER;
    // The span from the opener to the lower card is now zero wide. Progress then becomes a yes or
    // no: level 4 has reached the step and gives 1, level 3 has not and gives 0.
    promotion.promotionUnlockLevel = promotion.promotionUnlockLowerCard = 4;
    players->playerData->level = 4;
    EXPECT_EQ(rules->GetLevelProgress(promotion), 1.0f);
    players->playerData->level = 3;
    EXPECT_EQ(rules->GetLevelProgress(promotion), 0.0f);
    EXPECT_TRUE(std::isfinite(rules->GetSuggestionToWinChance(promotion)));
    // Levels outside the span are held to it; the main event is the top.
    promotion.promotionUnlockLowerCard = 8;
    // Worked out plainly this would be (20 - 4) / (8 - 4) = 4, which is cut to 1.
    players->playerData->level = 20;
    EXPECT_EQ(rules->GetLevelProgress(promotion), 1.0f);
    promotion.contractPosition = Pos::MAIN;
    EXPECT_EQ(rules->GetLevelProgress(promotion), 1.0f);
    // A position outside the enum has no span to measure, so progress is 0.
    promotion.contractPosition = static_cast<Pos>(-2);
    EXPECT_EQ(rules->GetLevelProgress(promotion), 0.0f);

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Without an earlier contract the happiness factors would be skipped, and happiness 100 picks
    // the upper end of each range, where the extreme values are placed.
    promotion.hadContractBefore = true;
    promotion.PromoterHappiness(100);
    rules->_contractPositionHappinessFactorRange = {0.0f, inf};
    EXPECT_EQ(rules->GetContractDesiredPosition(promotion, 5), 4);  // unbounded share: the top
    EXPECT_EQ(rules->GetContractDesiredPosition(promotion, 0), 0);  // inf x 0 is NaN: the bottom
    rules->_contractPositionHappinessFactorRange = {0.0f, -inf};
    EXPECT_EQ(rules->GetContractDesiredPosition(promotion, 5), 0);
    rules->_contractPositionHappinessFactorRange = {nan, nan};
    EXPECT_EQ(rules->GetContractDesiredPosition(promotion, 5), 0);

    rules->_contractWageHappinessFactorRange = {0.0f, inf};
    // Converting an infinite float to int is undefined in C++, so the wage has to be limited to
    // the largest int before the conversion.
    EXPECT_EQ(rules->GetContractDesiredWage(0, promotion, false, 1.0f).first, std::numeric_limits<int>::max());
    rules->_contractWageHappinessFactorRange = {0.0f, -inf};
    EXPECT_EQ(rules->GetContractDesiredWage(0, promotion, false, 1.0f).first, 0);  // never a negative wage
    // The factor itself is not a number here, and so is every product with it. Comparisons with
    // such a value are false, so it needs an answer of its own, which is a wage of 0.
    EXPECT_EQ(rules->GetContractDesiredWage(0, promotion, false, nan).first, 0);
}

TEST_F(NegotiationRulesTest, ASecondRuleBookRemovesItself) {
    engine::LogCapture log;
    // The pointer to the second rule book is compared but not followed, because that component
    // takes itself out of play.
    auto* second = scene->CreateObject("Again")->AddComponent<NegotiationDataManager>();
    EXPECT_TRUE(log.Contains("Multiple NegotiationDataManager!"));
    // The shared instance must still be the first one, or callers that go through it would lose
    // the player's tuning.
    EXPECT_EQ(NegotiationDataManager::instance, rules);
    EXPECT_NE(second, rules);
}

}  // namespace
