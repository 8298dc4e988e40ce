/*
 * Pins down how JSON text becomes typed records and how two services take those records over, then
 * checks the random list helpers. JsonFields::FromText yields an empty optional when the text is
 * no object, while a bad or missing member merely keeps its default and is logged. Tests therefore
 * come in pairs: the value that was kept, and the log line that tells of it. The shipped documents
 * go through the same reader and must produce no log line.
 */
#include <set>

#include "DataSceneFixture.h"
#include "data/AdsDeveloperJSONData.h"
#include "data/BoostsStoreDeveloperJSONData.h"
#include "data/DailyChallengeDeveloperJSONData.h"
#include "data/IncidentDeveloperJSONData.h"
#include "data/LeaderboardDeveloperJSONData.h"
#include "data/ListShuffler.h"
#include "data/ListUtilities.h"
#include "data/PromoOptionsJSONData.h"
#include "data/PromotionsDeveloperJSONData.h"
#include "data/PromotionsInfoJSONData.h"
#include "data/TierNegotiationJSONData.h"
#include "engine/Resources.h"

namespace {

class DocumentsTest : public DataSceneFixture {};

TEST_F(DocumentsTest, MissingMistypedAndMiscasedKeysKeepDefaultsAndAreLogged) {
    engine::LogCapture log;
    // Four kinds of damage in one text: a key with the wrong first letter, a string where a list
    // belongs, a list with one bad entry, and a number where a nested record belongs. The intact
    // midCard list sits among them to show that one bad neighbour does not spoil the rest.
    auto doc = JsonFields::FromText<PromotionsDeveloperJSONData>(R"({
        "MilesCostPerLevel": [1, 2, 3],
        "positionsSalariesPerLevel": {"opener": "many", "lowerCard": [5, "x"], "midCard": [7, 8]},
        "positionUnlockLevelsPerLevel": 12
    })", "Promotions");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->milesCostPerLevel.empty());
    EXPECT_TRUE(doc->positionsSalariesPerLevel.opener.empty());
    EXPECT_TRUE(doc->positionsSalariesPerLevel.lowerCard.empty());  // a list is never half read
    EXPECT_EQ(doc->positionsSalariesPerLevel.midCard, (std::vector<int>{7, 8}));
    // A nested record that gets a number instead of an object keeps its defaults, so its lists are
    // there but empty.
    EXPECT_TRUE(doc->positionUnlockLevelsPerLevel.unlockMainEvent.empty());
    EXPECT_TRUE(log.Contains("MilesCostPerLevel"));
    EXPECT_TRUE(log.Contains("opener"));
    EXPECT_TRUE(log.Contains("lowerCard"));
    EXPECT_TRUE(log.Contains("positionUnlockLevelsPerLevel"));
    EXPECT_TRUE(log.Contains("\"upperCard\" missing; default kept"));

    // The loaded record merges like an empty one: nothing changes.
    ASSERT_TRUE(promotions->LoadPromotionsInfoFromText(
        R"({"Promotions": [{"PromotionInfo": {"Name": "P"}, "PromotionGameData": {"UnlockLevel": 1}}]})"));
    promotions->LoadPromotionsDeveloperData(*doc);
    // The empty miles list leaves the cost at 0 instead of being indexed, while midCard {7, 8}
    // gives 7, its first entry, to a promotion with UnlockLevel 1.
    EXPECT_EQ(promotions->AllPromotionData()[0]->milesCost, 0);
    EXPECT_EQ(promotions->AllPromotionData()[0]->promotionSalaryMidCard, 7);
}

TEST_F(DocumentsTest, CasingDiffersBetweenDocumentsAndOnlyTheExactKeyIsRead) {
    engine::LogCapture log;
    // Three of the four keys differ from the record's members in a single letter's case and are
    // not read; Perk_miles matches exactly and arrives as 3. The entry itself still counts, so the
    // list has one element made up mostly of defaults.
    auto perks = JsonFields::FromText<LevelProgressionJSONData>(
        R"({"LevelUpPerksList": [{"level": 2, "Inventory_position": 1, "Perk_Money": 5, "Perk_miles": 3}]})",
        "Level Progression");
    ASSERT_TRUE(perks);
    ASSERT_EQ(perks->LevelUpPerksList.size(), 1u);
    EXPECT_EQ(perks->LevelUpPerksList[0].Level, 0);
    EXPECT_EQ(perks->LevelUpPerksList[0].Inventory_Position, 0);
    EXPECT_EQ(perks->LevelUpPerksList[0].Perk_money, 0);
    EXPECT_EQ(perks->LevelUpPerksList[0].Perk_miles, 3);
    // The log names the wanted key and the near miss together, so a casing slip can be told from a
    // key that is simply absent.
    EXPECT_TRUE(log.Contains("\"Level\" missing; \"level\" differs in case"));
    EXPECT_TRUE(log.Contains("\"Perk_money\" missing; \"Perk_Money\""));

    // Here the expected casing runs the other way inside Reward: money is lower case, so "Money"
    // is skipped, whereas QuantityGoal needs its capital. Casing has to be checked per record and
    // cannot be carried over from another document.
    auto challenges = JsonFields::FromText<DailyChallengeDeveloperJSONData>(
        R"({"ChallengeWinMatch": {"quantityGoal": 3, "Description": "win", "Reward": {"Money": 10, "miles": 4}}})",
        "Daily Challenges");
    ASSERT_TRUE(challenges);
    EXPECT_EQ(challenges->ChallengeWinMatch.QuantityGoal, 0);
    EXPECT_EQ(challenges->ChallengeWinMatch.Description, "win");
    EXPECT_EQ(challenges->ChallengeWinMatch.Reward.money, 0);
    EXPECT_EQ(challenges->ChallengeWinMatch.Reward.miles, 4);
    // A section that is absent altogether leaves its nested record at the defaults.
    EXPECT_EQ(challenges->ChallengeRespondIncident.QuantityGoal, 0);
}

TEST_F(DocumentsTest, TextThatIsNoObjectGivesNoRecord) {
    engine::LogCapture log;
    // Empty text, blanks, an array, a cut-off object, a bare number and null all fail as a whole.
    // The caller sees an empty optional, not a default record, and can tell this from a document
    // with bad members.
    for (const char* text : {"", "   ", "[1, 2]", "{\"cash\": ", "42", "null"})
        EXPECT_FALSE(JsonFields::FromText<AdsDeveloperJSONData>(text, "Ad Reward")) << "text: " << text;
    EXPECT_TRUE(log.Contains("Ad Reward"));
    // A key the record does not know, such as "extra", does not stop the known ones from being
    // read.
    auto ads = JsonFields::FromText<AdsDeveloperJSONData>(R"({"cash": 25, "extra": true})", "Ad Reward");
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->cash, 25);
}

TEST_F(DocumentsTest, IntegersAreAcceptedForFloatsAndRecordsWriteTheirKeysInOrder) {
    auto mg = JsonFields::FromText<MinigamesJSONData>(
        R"({"MediumDifficultyStartPoint": 4, "PowerMove": {"DifficultyModifierRange": {"Min": 1, "Max": 0.5},
            "BaseSweepTime": 2}, "Promo": {"PromoEasyDifficulty": 3, "PromoMediumDifficulty": 6.5}})",
        "Minigames");
    ASSERT_TRUE(mg);
    EXPECT_EQ(mg->MediumDifficultyStartPoint, 4.0f);
    EXPECT_EQ(mg->PowerMove.DifficultyModifierRange.Max, 0.5f);
    EXPECT_EQ(mg->Promo.PromoMediumDifficulty, 6.5f);

    const std::string text = engine::json::ToText(*mg);
    // With 0 as its start position rfind can match at the very beginning alone, which makes this a
    // starts-with test. The prefix ends after the digit 4, so it would also accept 4.0.
    EXPECT_EQ(text.rfind(R"({"MediumDifficultyStartPoint":4)", 0), 0u) << text;
    // Reading the written text back shows that writer and reader agree on the keys, also inside
    // the nested PowerMove record.
    auto again = JsonFields::FromText<MinigamesJSONData>(text, "Minigames");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PowerMove.BaseSweepTime, 2.0f);
}

TEST_F(DocumentsTest, MinigameTuningTakesEveryValueAndASecondLoadReplacesThem) {
    MinigamesJSONData d;
    d.MediumDifficultyStartPoint = 4;
    d.MediumDifficultyEndPoint = 7;
    d.ManagerDifficultyReduction = 2;
    // These lists fill the members by position, so they depend on the declaration order in the
    // records. Reordering members there would shift the values silently; the differing numbers let
    // the getters below reveal a swap.
    d.PowerMove = {{0.5f, 1.5f}, {0, 3}, 1.2f};
    d.AerialMove = {{0.6f, 1.4f}, {0, 2}, 1.1f, 0.8f};
    d.SubmissionMove = {{0.7f, 1.3f}, {0, 1}, 0.05f, 0.4f, 0.9f, 5.0f, 0.02f};
    d.Promo = {3, 1.5f, 6, 5, 4, 3, 6, 10};
    minigames->GetLoadedData(d);
    EXPECT_EQ(minigames->MediumDifficultyEndPoint(), 7.0f);
    EXPECT_EQ(minigames->PowerMoveDifficultyModifierRange(), (MinigamesDataManager::Range{0.5f, 1.5f}));
    EXPECT_EQ(minigames->AerialMoveReadyTime(), 0.8f);
    EXPECT_EQ(minigames->SubmissionMoveMinigameDuration(), 5.0f);
    EXPECT_EQ(minigames->SubmissionMovePlayerAddRatio(), 0.02f);
    EXPECT_EQ(minigames->PromoTimeToMix(), 1.5f);
    EXPECT_EQ(minigames->PromoHardDifficulty(), 10.0f);

    // A default record overwrites the earlier values with zeros instead of being merged into them:
    // the end point goes from 7 to 0. The power move range is the exception and falls back to its
    // built-in default.
    minigames->GetLoadedData(MinigamesJSONData{});
    EXPECT_EQ(minigames->MediumDifficultyEndPoint(), 0.0f);
    EXPECT_EQ(minigames->PromoHardDifficulty(), 0.0f);
    // a zero sweep factor is refused: the move games would divide by it
    EXPECT_EQ(minigames->PowerMoveDifficultyModifierRange(), MinigamesDataManager::DefaultPowerMoveDifficultyModifierRange);
}

// Every shipped designer document reads into its record without a single complaint.
TEST_F(DocumentsTest, TheShippedDesignerDocumentsReadCleanly) {
    // The capture is created after the text is loaded, so it holds the lines logged while parsing.
    // Each of them becomes a failure of its own, which lists all complaints in one run. A failed
    // ASSERT_TRUE leaves just this lambda, so the remaining documents are still checked.
    const auto check = [](const char* name, auto parse) {
        auto text = engine::Resources::LoadText(std::string("LocalDeveloperDatabase/") + name);
        ASSERT_TRUE(text) << name;
        engine::LogCapture log;
        EXPECT_TRUE(parse(*text)) << name;
        for (const auto& line : log.Lines()) ADD_FAILURE() << name << ": " << line.text;
    };
    check("Level Progression", [](const std::string& t) { return JsonFields::FromText<LevelProgressionJSONData>(t, "").has_value(); });
    check("Minigames", [](const std::string& t) { return JsonFields::FromText<MinigamesJSONData>(t, "").has_value(); });
    check("Daily Challenges", [](const std::string& t) {
        auto d = JsonFields::FromText<DailyChallengeDeveloperJSONData>(t, "");
        return d && d->ChallengeWinMatch.QuantityGoal > 0 && !d->ChallengeRespondIncident.Description.empty();
    });
    check("Promotions", [](const std::string& t) { return JsonFields::FromText<PromotionsDeveloperJSONData>(t, "").has_value(); });
    // Some documents are also checked for sense: here a price must be above zero and the minimum
    // must not exceed the maximum. A default record would parse but fail on the price.
    check("Boosts Store", [](const std::string& t) {
        auto d = JsonFields::FromText<BoostsStoreDeveloperJSONData>(t, "");
        return d && d->itemUnitPrices.manager.opener > 0 && d->refreshMinimumMoney.min <= d->refreshMinimumMoney.max;
    });
    check("Ad Reward", [](const std::string& t) {
        auto d = JsonFields::FromText<AdsDeveloperJSONData>(t, "");
        return d && d->cash > 0;
    });
    check("Incident", [](const std::string& t) { return JsonFields::FromText<IncidentDeveloperJSONData>(t, "").has_value(); });
    check("Leaderboard", [](const std::string& t) {
        auto d = JsonFields::FromText<LeaderboardDeveloperJSONData>(t, "");
        return d && engine::DateTime::ParseIso8601(d->PublishDate).has_value();
    });

    auto mgText = engine::Resources::LoadText("LocalDeveloperDatabase/Minigames");
    auto mg = JsonFields::FromText<MinigamesJSONData>(*mgText, "");
    ASSERT_TRUE(mg);
    // Start and end must differ, since equal points would leave no medium span between them; the
    // easy and medium promo values may be equal.
    EXPECT_LT(mg->MediumDifficultyStartPoint, mg->MediumDifficultyEndPoint);
    EXPECT_LE(mg->Promo.PromoEasyDifficulty, mg->Promo.PromoMediumDifficulty);
}

TEST_F(DocumentsTest, TextBankRecordsReadTheirLines) {
    auto bank = JsonFields::FromText<PromoOptionsJSONData>(R"({"options": ["one", "two"]})", "bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->options, (std::vector<std::string>{"one", "two"}));
    // An empty list ("deny") is valid input, and a missing one ("agree") ends up as an empty list
    // too.
    auto tiers = JsonFields::FromText<TierNegotiationJSONData>(R"({"opener": ["a"], "main": ["b", "c"], "deny": []})", "tiers");
    ASSERT_TRUE(tiers);
    EXPECT_EQ(tiers->main.size(), 2u);
    EXPECT_TRUE(tiers->agree.empty());
}

TEST_F(DocumentsTest, RandomElementsAreDistinctPositionsInRandomOrder) {
    const std::vector<int> four = {1, 2, 3, 4};
    // Asking for 6 out of 4 gives all four once, not a padded or failing result. Multisets are
    // compared because the order is random.
    auto all = ListUtilities::GetRandomElements(four, 6);
    EXPECT_EQ(std::multiset<int>(all.begin(), all.end()), std::multiset<int>(four.begin(), four.end()));
    EXPECT_TRUE(ListUtilities::GetRandomElements(four, 0).empty());
    EXPECT_TRUE(ListUtilities::GetRandomElements(four, -2).empty());
    EXPECT_TRUE(ListUtilities::GetRandomElements(std::vector<int>{}, 3).empty());
    // Distinct means distinct positions, not values: from {7, 7, 8} the pair 7, 7 is a legal draw,
    // so just the size is checked.
    const std::vector<int> dup = {7, 7, 8};
    auto two = ListUtilities::GetRandomElements(dup, 2);
    EXPECT_EQ(two.size(), 2u);

    // An empty roster offers no feud opponents rather than failing.
    PromotionData empty;
    EXPECT_TRUE(ListUtilities::GetRandomElements(empty.PromotionRosterWithoutChampions(), 6).empty());

    EXPECT_EQ(ListUtilities::MaleNames().size(), 15u);
    EXPECT_EQ(ListUtilities::FemaleNames().size(), 15u);
    // Both name lists go into one set; 15 + 15 = 30 entries remain only if no name repeats within
    // a list or across the two.
    std::set<std::string> unique(ListUtilities::MaleNames().begin(), ListUtilities::MaleNames().end());
    unique.insert(ListUtilities::FemaleNames().begin(), ListUtilities::FemaleNames().end());
    EXPECT_EQ(unique.size(), 30u);
}

TEST_F(DocumentsTest, ShufflingKeepsTheElementsAndReachesEveryOrder) {
    std::vector<int> none;
    ListShuffler::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<int> one = {5};
    ListShuffler::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    // A fair shuffle swaps a pair half the time, about 1000 times in 2000. The standard deviation
    // is about 22, so limits 150 away from the mean leave ample room for chance yet catch a
    // shuffle that favours one order.
    int swapped = 0;
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> two = {1, 2};
        ListShuffler::Shuffle(two);
        swapped += two[0] == 2;
        std::vector<int> three = {1, 2, 3};
        ListShuffler::Shuffle(three);
        orders.insert(three);
    }
    EXPECT_GT(swapped, 850);
    EXPECT_LT(swapped, 1150);
    // Three elements have 3! = 6 orders, each expected about 333 times, so a missing one means the
    // shuffle cannot produce it.
    EXPECT_EQ(orders.size(), 6u);
}

}  // namespace
