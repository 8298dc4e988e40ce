/*
 * Pins down the rules of a promotion record: show ratings, contract dates, title holders, match
 * history, competition points and picture paths. Most tests drive one bare record and read back
 * what its setters derived, because a single write can change several fields, as when the last
 * contract date ends the contract. The competition test reaches further: the promotion adds points
 * to the live player's score and asks two static hooks whether the competition runs and what time
 * it is. Those hooks are shared by all records, so they are cleared after each test.
 */
#include "DataSceneFixture.h"
#include "data/ItemWardrobeData.h"

namespace {

class PromotionDataTest : public DataSceneFixture {
protected:
    static std::shared_ptr<WrestlerData> Wrestler(const std::string& name) {
        auto w = std::make_shared<WrestlerData>();
        w->wrestlerName = name;
        return w;
    }
    // Wraps a new wrestler in a roster entry. The title flags sit on the entry and not on the
    // wrestler.
    static PromotionData::RosterEntry Place(const std::string& name, bool champ = false, bool mid = false) {
        auto e = std::make_shared<PromotionData::PromotionWrestlerData>();
        e->wrestlerData = Wrestler(name);
        e->isChampion = champ;
        e->isMidTitleChampion = mid;
        return e;
    }
    void TearDown() override {
        // Static hooks outlive the fixture. Left set, they would let a later test score points
        // with this test's clock.
        PromotionData::competitionIsOpen = nullptr;
        PromotionData::serverNow = nullptr;
        DataSceneFixture::TearDown();
    }
    PromotionData promo;
};

TEST_F(PromotionDataTest, PerformanceIsAQuarterOfTheLastFourRatings) {
    promo.AddShowRating(4);
    // The sum is divided by four even when there are fewer ratings: a single 4 gives 1.0, not 4.0.
    EXPECT_FLOAT_EQ(promo.promotionPerformance, 1.0f);
    for (float r : {5.0f, 5.0f, 5.0f, 1.0f}) promo.AddShowRating(r);
    // 4, 5, 5, 5, 1 keeps the last four.
    EXPECT_EQ(promo.GetShowRatings(), (std::vector<float>{5, 5, 5, 1}));
    // (5 + 5 + 5 + 1) / 4 = 4. The first rating of 4 has dropped out.
    EXPECT_FLOAT_EQ(promo.promotionPerformance, 4.0f);
}

TEST_F(PromotionDataTest, ContractDatesFollowTheContractRules) {
    promo.hasContract = true;
    promo.hasPermissionToCancelBooking = true;
    // Setting the length of the contract also fills the dates left and the dates to schedule.
    promo.contractDays(3);
    EXPECT_EQ(promo.contractDays(), 3);
    EXPECT_EQ(promo.contractDaysLeft(), 3);
    EXPECT_EQ(promo.contractDaysToSchedule(), 3);
    // The dates to schedule are held between 0 and the dates left: 5 becomes 3, and -2 becomes 0.
    promo.contractDaysToSchedule(5);
    EXPECT_EQ(promo.contractDaysToSchedule(), 3);
    promo.contractDaysToSchedule(-2);
    EXPECT_EQ(promo.contractDaysToSchedule(), 0);
    promo.contractDaysToSchedule(2);
    promo.contractDaysLeft(2);  // does not re-limit the dates to schedule
    EXPECT_TRUE(promo.hasContract);
    // Reaching 0 ends the contract, so this one write also clears the permission to cancel and the
    // other two counts.
    promo.contractDaysLeft(0);
    EXPECT_FALSE(promo.hasContract);
    EXPECT_FALSE(promo.hasPermissionToCancelBooking);
    EXPECT_EQ(promo.contractDays(), 0);
    EXPECT_EQ(promo.contractDaysToSchedule(), 0);

    promo.contractDays(-4);
    // The dates left take a negative length as it is, while the dates to schedule stop at 0. Code
    // that reads the dates left cannot rely on them being positive.
    EXPECT_EQ(promo.contractDaysLeft(), -4);
    EXPECT_EQ(promo.contractDaysToSchedule(), 0);

    promo.PromoterHappiness(130);
    EXPECT_EQ(promo.PromoterHappiness(), 100);
    promo.PromoterHappiness(-1);
    EXPECT_EQ(promo.PromoterHappiness(), 0);
}

TEST_F(PromotionDataTest, ReleasingAContractHandsOnlyTheWorldTitleToTheRoster) {
    promo.roster = {Place("A"), Place("B")};
    promo.hasContract = true;
    promo.contractDays(4);
    promo.playerIsChampion = true;
    promo.playerIsMidTitleChampion = true;
    promo.ReleaseContract();
    EXPECT_FALSE(promo.hasContract);
    EXPECT_EQ(promo.contractDaysLeft(), 0);
    EXPECT_FALSE(promo.playerIsChampion);
    // The mid title stays with the player after the release, so the two title flags must not be
    // cleared together.
    EXPECT_TRUE(promo.playerIsMidTitleChampion);
    // The roster had no champion before, so this one was named by the release. Which of the two
    // wrestlers it is does not matter here.
    ASSERT_NE(promo.PromotionChampion(), nullptr);
}

TEST_F(PromotionDataTest, ReleasingAChampionsContractWithAnEmptyRosterDoesNotCrash) {
    promo.playerIsChampion = true;
    promo.contractDays(2);
    // With no one to take the title, the player still loses it and the title stays vacant. The log
    // is the sign that this path was taken.
    engine::LogCapture log;
    promo.ReleaseContract();
    EXPECT_FALSE(promo.playerIsChampion);
    EXPECT_EQ(promo.PromotionChampion(), nullptr);
    EXPECT_TRUE(log.Contains("no roster"));
}

TEST_F(PromotionDataTest, ChampionsAreSetByExactName) {
    promo.roster = {Place("Ada", true), Place("Bo"), Place("Cy", false, true)};
    // Ada holds the world title and Cy the mid title, so each single filter leaves two wrestlers
    // and the combined one leaves just Bo.
    EXPECT_EQ(promo.PromotionRosterWithoutChampion().size(), 2u);
    EXPECT_EQ(promo.PromotionRosterWithoutMidTitleChampion().size(), 2u);
    EXPECT_EQ(promo.PromotionRosterWithoutChampions().size(), 1u);
    // The name differs only in case and matches no one, yet Ada loses the title. A misspelled name
    // therefore leaves the promotion without a champion.
    promo.SetChampion("bo");
    EXPECT_EQ(promo.PromotionChampion(), nullptr);
    promo.SetChampion("Bo");
    EXPECT_EQ(promo.PromotionChampion()->Name(), "Bo");
    EXPECT_EQ(promo.GetWrestlerFromName("Cy"), promo.roster[2]);
    EXPECT_EQ(promo.GetWrestlerFromName("Nobody"), nullptr);
}

TEST_F(PromotionDataTest, AnEmptyMidTitleHolderFallsBackToTheDocumentsHolder) {
    promo.promotionName = "Test Promotion";
    promo.midTitleName = "Second Belt";
    promo.roster = {Place("Ada"), Place("Bo", false, true)};
    const char* doc = R"({"Promotions": [{"PromotionInfo": {"Name": "Test Promotion"},
        "RosterInfo": [{"Name": "Ada", "IsMidTitleChampion": true}]}]})";
    // The roster names Bo and the document names Ada, so the answer comes from the document. The
    // promotion is found there by its name.
    EXPECT_EQ(promo.DocumentMidTitleChampion(doc), "Ada");
    // Unreadable text and a document without this promotion both give an empty name instead of an
    // error.
    EXPECT_EQ(promo.DocumentMidTitleChampion("{not json"), "");
    EXPECT_EQ(promo.DocumentMidTitleChampion(R"({"Promotions": []})"), "");
}

TEST_F(PromotionDataTest, EqualRatingsMakeTheLaterMatchBothHighestAndLowest) {
    auto a = Wrestler("A");
    auto b = Wrestler("B");
    promo.AddMatch(3.0f, a, engine::DateTime(2020, 10, 12), "Show", true);
    // An equal score replaces both the highest and the lowest match, so the comparisons have to
    // include equality.
    promo.AddMatch(3.0f, b, engine::DateTime(2020, 10, 19), "Show", false);
    EXPECT_EQ(promo.HighestMatch()->opponent, b);
    EXPECT_EQ(promo.LowestMatch()->opponent, b);
    promo.AddMatch(4.5f, a, engine::DateTime(2020, 10, 26), "Show", true);
    EXPECT_EQ(promo.HighestMatch()->score, 4.5f);
    // 4.5 takes over the highest match but not the lowest, which remains b's 3.0.
    EXPECT_EQ(promo.LowestMatch()->opponent, b);
    EXPECT_EQ(promo.LastMatch()->opponent, a);
    promo.ResetMatch();
    EXPECT_FALSE(promo.LastMatch().has_value());
}

TEST_F(PromotionDataTest, ShowResultsScoreTheCompetitionOnlyWhileItRuns) {
    auto rival = Wrestler("Rival");
    const engine::DateTime day3(2020, 10, 14);
    // The hooks are not set yet, so the result is stored but scores no points.
    promo.AddShowResult(4.5f, rival, day3, nullptr, 1, true, 0, false);
    ASSERT_EQ(promo.GetShowResults().size(), 1u);
    // Days are counted from 1: 14 October 2020 is day 3, which makes 12 October day 1.
    EXPECT_EQ(promo.GetShowResults()[0].totalDays, 3);
    EXPECT_EQ(promo.GetShowResults()[0].opponent, "Rival");
    EXPECT_EQ(player()._competitionScore, 0.0f);

    PromotionData::competitionIsOpen = [] { return true; };
    // A clock in January makes December the previous month, so the gear rule has to work across
    // the turn of the year.
    PromotionData::serverNow = [] { return engine::DateTime(2027, 1, 5); };
    struct Case {
        float score;
        int mode;
        bool won;
        bool dq;
        int gearMonth;  // 0: no competition gear
        float points;
    };
    // A match gives ten points per rating point, plus 25 for a win, 15 for a win by
    // disqualification or 5 for a loss. Competition gear adds 30 in its own month and 10 in the
    // month after: 45 + 25 + 30 = 100, and 45 + 25 + 10 = 80.
    const Case cases[] = {
        {4.5f, 1, true, false, 0, 70},   // 45 + 25
        {4.5f, 1, false, false, 0, 50},  // 45 + 5
        {3.0f, 1, true, true, 0, 45},    // 30 + 15 for a disqualification
        {5.0f, 2, true, false, 0, 50},   // promos get no result points
        {4.5f, 1, true, false, 1, 100},  // gear of the current month
        {4.5f, 1, true, false, 12, 80},  // December gear in January
        {4.5f, 1, true, false, 6, 70},   // gear of another month
    };
    for (const Case& c : cases) {
        // Points add up on the player, so the score and the outfit are cleared for each case.
        player()._competitionScore = 0;
        player().equippedOutfit.reset();
        if (c.gearMonth) {
            auto gear = std::make_shared<ItemWardrobeData>();
            gear->leaderboard = true;
            gear->usingMonth = c.gearMonth;
            player().equippedOutfit = gear;
        }
        promo.AddShowResult(c.score, rival, day3, nullptr, c.mode, c.won, 0, c.dq);
        EXPECT_FLOAT_EQ(player()._competitionScore, c.points) << c.score << " mode " << c.mode << " gear " << c.gearMonth;
    }
    // Entries without a kind are stored but not listed.
    promo.AddShowResult(1, nullptr, day3, nullptr, 0, false, 0, false);
    // One result before the competition, seven cases and the entry of mode 0 make nine stored. The
    // listing leaves out the last one, so it has eight.
    EXPECT_EQ(promo._showResults.size(), 9u);
    EXPECT_EQ(promo.GetShowResults().size(), 8u);
}

TEST_F(PromotionDataTest, PicturePathsAreFormedFromTheNames) {
    promo.promotionName = "Brick";
    promo.promotionStreamingPartner = "Stream";
    // Names go into the paths unchanged, so renaming a promotion or a wrestler means renaming its
    // pictures as well.
    EXPECT_EQ(promo.PromotionLogoPath(), "Promotions/Assets/promotion_Brick_logo");
    EXPECT_EQ(promo.TitleBeltPath(), "Promotions/Assets/promotion_Brick_belt");
    EXPECT_EQ(promo.MidTitleBeltPath(), "Promotions/Assets/promotion_Brick_mid_belt");
    EXPECT_EQ(promo.PromotionPartnerMarkPath(), "Promotions/Partners/Stream");
    WrestlerData w;
    w.wrestlerName = "Ada";
    EXPECT_EQ(w.PortraitPath(), "Wrestlers/Assets/wrestler_Ada_portrait_body");
    EXPECT_EQ(w.FacePortraitPath(), "Wrestlers/Assets/wrestler_Ada_portrait_face");
}

}  // namespace
