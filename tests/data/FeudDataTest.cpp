/*
 * Checks the life of a feud in the player's record: it is added, heats or cools with each segment,
 * becomes ready, pays a bonus at its finish, and is finally dropped as the oldest. Feuds are found
 * by promotion and opponent name, whereas titles are tied to the promotion record itself. Order
 * matters at the end of a feud, because asking for the bonus also marks it finished and later
 * calls no longer find it. The tables trace the limits of each rule, and the fixture supplies two
 * promotions and two opponents.
 */
#include <cmath>
#include <limits>

#include "DataSceneFixture.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"

namespace {

// Shortens the constructor call for the tables; unless told otherwise the feud is unfinished and
// carries a default date.
FeudData Feud(const char* opponent, const char* promotion, float heat, int matches, int promos, int angles,
              bool finished = false, engine::DateTime created = {}) {
    return FeudData(opponent, promotion, heat, matches, promos, angles, finished, created);
}

class FeudDataTest : public DataSceneFixture {
protected:
    void SetUp() override {
        // The base must run first, since it creates the player record that player() dereferences.
        DataSceneFixture::SetUp();
        home = std::make_shared<PromotionData>();
        home->promotionName = "Harbour Grapple League";
        away = std::make_shared<PromotionData>();
        away->promotionName = "Northgate Wrestling";
        rival.wrestlerName = "Brannoc Vey";
        other.wrestlerName = "Ilse Tarrow";
    }
    // Shared pointers, because the title functions take and compare the record itself; the feud
    // functions get the same objects by reference.
    std::shared_ptr<PromotionData> home, away;
    WrestlerData rival, other;
};

TEST(FeudRules, ReadyForFinalMatch) {
    struct Case {
        int matches, promos, angles;
        float heat;
        bool ready;
    };
    // Two ways to be ready: more than nine segments at whatever heat, or more than five with the
    // heat at an extreme. So 3 + 2 + 1 = 6 is enough at 100 but not at 50, while 4 + 3 + 3 = 10 is
    // enough at 50.
    const Case cases[] = {
        {3, 2, 1, 100.0f, true},  // six segments, heat at the top
        {6, 0, 0, 0.0f, true},    // six segments, heat at the bottom
        {3, 2, 1, 50.0f, false},  // six segments, heat in between
        {5, 0, 0, 0.0f, false},   // five is not more than five
        {5, 0, 0, 100.0f, false},
        {4, 3, 3, 50.0f, true},   // ten segments, whatever the heat
        {4, 3, 2, 50.0f, false},  // nine is not more than nine
        {0, 0, 10, 42.0f, true},  // angles count too
    };
    for (const Case& c : cases) {
        FeudData f = Feud("A", "P", c.heat, c.matches, c.promos, c.angles);
        EXPECT_EQ(f.IsReadyForFinalMatch(), c.ready)
            << c.matches << "/" << c.promos << "/" << c.angles << " heat " << c.heat;
    }
}

TEST_F(FeudDataTest, HeatBySegmentRatingAgainstTheRival) {
    struct Case {
        float startHeat, rating, endHeat;
    };
    // The rating picks a fixed step: 5 gives +15, 4.5 gives +10, 4 gives +7.5, 3.5 gives +5, 3
    // gives 0, 2.5 gives -5, 2 gives -7.5, 1.5 gives -10, and anything lower -15. Values in
    // between take the step below them, so 4.9 still gives +10. The result is held within 0 and
    // 100: 95 + 15 ends at 100 and 3 - 15 at 0. Ratings beyond the scale act like its ends.
    const Case cases[] = {
        {50, 5.0f, 65},   {50, 4.5f, 60},   {50, 4.9f, 60},  {50, 4.0f, 57.5f}, {50, 3.5f, 55},
        {50, 3.2f, 50},   {50, 3.0f, 50},   {50, 2.5f, 45},  {50, 2.0f, 42.5f}, {50, 1.5f, 40},
        {50, 1.49f, 35},  {50, 0.0f, 35},   {95, 5.0f, 100}, {3, 1.0f, 0},      {100, 5.0f, 100},
        {0, 0.5f, 0},     {50, 7.0f, 65},   {50, -2.0f, 35},
        {50, std::numeric_limits<float>::quiet_NaN(), 35},  // a broken rating counts as the worst
    };
    for (const Case& c : cases) {
        // Each row starts from a single fresh feud, so front() is the one under test and its match
        // count ends at exactly 1.
        player().feuds.clear();
        player().AddFeud(Feud("Brannoc Vey", "Harbour Grapple League", c.startHeat, 0, 0, 0));
        player().TryToChangeFeudHeatLevel(*home, rival, c.rating, MatchType::Match);
        const FeudData& f = player().feuds.front();
        EXPECT_FLOAT_EQ(f.heatLevel, c.endHeat) << "start " << c.startHeat << " rating " << c.rating;
        EXPECT_EQ(f.matches, 1);
    }
}

TEST_F(FeudDataTest, SegmentKindsAreCountedAndOtherOpponentsCoolTheFeud) {
    player().AddFeud(Feud("Brannoc Vey", "Harbour Grapple League", 50, 0, 0, 0));
    // This reference points into the feud list, so the test must not add or remove feuds while it
    // is in use.
    FeudData& f = player().feuds.front();
    // A rating of 3.2 leaves the heat alone, which isolates the counters. Both angle kinds share
    // one counter, and None raises no counter at all.
    player().TryToChangeFeudHeatLevel(*home, rival, 3.2f, MatchType::Promo);
    player().TryToChangeFeudHeatLevel(*home, rival, 3.2f, MatchType::InRingAngle);
    player().TryToChangeFeudHeatLevel(*home, rival, 3.2f, MatchType::BackstageAngle);
    player().TryToChangeFeudHeatLevel(*home, rival, 3.2f, MatchType::None);
    EXPECT_EQ(f.matches, 0);
    EXPECT_EQ(f.promos, 1);
    EXPECT_EQ(f.angles, 2);
    EXPECT_FLOAT_EQ(f.heatLevel, 50);

    // Anyone else at the promotion: -10 whatever the rating, and nothing counted.
    player().TryToChangeFeudHeatLevel(*home, other, 5.0f, MatchType::Match);
    EXPECT_FLOAT_EQ(f.heatLevel, 40);
    // One promo and two angles make 3; the match against the other opponent cooled the feud from
    // 50 to 40 but was not counted.
    EXPECT_EQ(f.SegmentsPlayed(), 3);

    // A promotion without a feud changes nothing; a no-show cools by 10, never below 0.
    player().TryToChangeFeudHeatLevel(*away, rival, 0.0f, MatchType::Match);
    EXPECT_FLOAT_EQ(f.heatLevel, 40);
    f.heatLevel = 4;
    f.DecrementHeatForNoShow();
    EXPECT_FLOAT_EQ(f.heatLevel, 0);
}

TEST_F(FeudDataTest, FinishBonusByHeatAndOnlyForAReadyFeudAgainstTheRival) {
    struct Case {
        float heat;
        int bonus;
    };
    // Above 90 the bonus is 25, above 51 it is 10, otherwise 0. Both limits are exclusive: 90
    // still gives 10 and 51 gives nothing, while 51.5 gives 10.
    const Case cases[] = {{91, 25}, {100, 25}, {90, 10}, {72, 10}, {52, 10}, {51.5f, 10}, {51, 0}, {0, 0}};
    for (const Case& c : cases) {
        player().feuds.clear();
        // Ten matches make the feud ready at any heat, so the heat alone decides the bonus in this
        // table.
        player().AddFeud(Feud("Brannoc Vey", "Harbour Grapple League", c.heat, 10, 0, 0));
        // This query comes before the bonus call because it leaves the feud open, whereas the
        // bonus call finishes it. A feud is finished even when its bonus is 0.
        EXPECT_TRUE(player().WasFinalFeudMatch(*home, rival));
        EXPECT_EQ(player().GetBonusOverForFeudFinish(*home, rival), c.bonus) << "heat " << c.heat;
        EXPECT_TRUE(player().feuds.front().finished);
        EXPECT_FALSE(player().HasActiveFeudsForPromotion(*home));
        EXPECT_TRUE(player().HasPreviousFeudsForPromotion(*home));
    }

    // Not ready, or not the rival: no bonus and the feud goes on.
    player().feuds.clear();
    // Heat 95 would be worth 25, but three segments are too few, so the feud stays open.
    player().AddFeud(Feud("Brannoc Vey", "Harbour Grapple League", 95, 3, 0, 0));
    EXPECT_FALSE(player().WasFinalFeudMatch(*home, rival));
    EXPECT_EQ(player().GetBonusOverForFeudFinish(*home, rival), 0);
    player().feuds.front().matches = 10;
    EXPECT_EQ(player().GetBonusOverForFeudFinish(*home, other), 0);
    EXPECT_FALSE(player().feuds.front().finished);

    // The final match's bonus is asked first, so its heat change no longer finds the feud.
    EXPECT_EQ(player().GetBonusOverForFeudFinish(*home, rival), 25);
    player().TryToChangeFeudHeatLevel(*home, rival, 5.0f, MatchType::Match);
    // Had the feud been found, the rating of 5 would have raised the heat to 100 and the matches
    // to 11.
    EXPECT_FLOAT_EQ(player().feuds.front().heatLevel, 95);
    EXPECT_EQ(player().feuds.front().matches, 10);
}

TEST_F(FeudDataTest, ActiveFeudIsTheFirstUnfinishedOneAndDeletionFindsTheRecord) {
    player().AddFeud(Feud("Old Foe", "Harbour Grapple League", 50, 10, 0, 0, true));
    player().AddFeud(Feud("Brannoc Vey", "Harbour Grapple League", 20, 0, 0, 0));
    player().AddFeud(Feud("Later", "Harbour Grapple League", 30, 0, 0, 0));
    player().AddFeud(Feud("Elsewhere", "Northgate Wrestling", 30, 0, 0, 0, true));
    ASSERT_NE(player().GetActiveFeudForPromotion(*home), nullptr);
    EXPECT_EQ(player().GetActiveFeudForPromotion(*home)->opponentName, "Brannoc Vey");
    // The other promotion has a feud, but a finished one, so there is no active feud and the
    // result is null.
    EXPECT_EQ(player().GetActiveFeudForPromotion(*away), nullptr);
    ASSERT_EQ(player().GetPreviousFeudsForPromotion(*home).size(), 1u);
    EXPECT_EQ(player().GetPreviousFeudsForPromotion(*home)[0].opponentName, "Old Foe");

    // Names must match exactly.
    PromotionData lookalike;
    lookalike.promotionName = "harbour grapple league";
    EXPECT_FALSE(player().HasActiveFeudsForPromotion(lookalike));

    player().DelFeud(*player().GetActiveFeudForPromotion(*home));
    // With the first unfinished feud gone, the next unfinished one in list order becomes the
    // active one.
    EXPECT_EQ(player().GetActiveFeudForPromotion(*home)->opponentName, "Later");
    player().DelFeud(Feud("Nobody", "Harbour Grapple League", 1, 0, 0, 0));  // absent: nothing
    EXPECT_EQ(player().feuds.size(), 3u);
}

// Ten finished feuds are kept per promotion; the eleventh start drops the oldest, also when
// the list came back from a save without creation dates.
TEST_F(FeudDataTest, EleventhFeudDropsTheOldestFinishedOneOfThatPromotionOnly) {
    // Explicit dates one day apart make the age of each feud clear without relying on the clock.
    const engine::DateTime day0(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    for (int i = 0; i < 10; ++i)
        player().AddFeud(Feud(("Rival " + std::to_string(i)).c_str(), "Harbour Grapple League", 50, 10, 0, 0, true,
                              day0.AddDays(i)));
    for (int i = 0; i < 3; ++i)
        player().AddFeud(Feud("Away rival", "Northgate Wrestling", 50, 10, 0, 0, true, day0.AddDays(i)));

    // Ten finished feuds are already kept, so this start removes "Rival 0" and leaves nine. The
    // newcomer is unfinished and does not appear among the previous feuds; the other promotion
    // keeps its three.
    player().AddFeud(Feud("Newcomer", "Harbour Grapple League", 10, 0, 0, 0, false, day0.AddDays(30)));
    auto previous = player().GetPreviousFeudsForPromotion(*home);
    ASSERT_EQ(previous.size(), 9u);
    EXPECT_EQ(previous.front().opponentName, "Rival 1");
    EXPECT_EQ(player().GetPreviousFeudsForPromotion(*away).size(), 3u);

    // Only one is dropped per start, even when more than ten are kept.
    player().feuds.push_back(Feud("Extra A", "Harbour Grapple League", 50, 10, 0, 0, true, day0.AddDays(40)));
    player().feuds.push_back(Feud("Extra B", "Harbour Grapple League", 50, 10, 0, 0, true, day0.AddDays(41)));
    player().AddFeud(Feud("Second", "Harbour Grapple League", 10, 0, 0, 0));
    EXPECT_EQ(player().GetPreviousFeudsForPromotion(*home).size(), 10u);
    EXPECT_EQ(player().GetPreviousFeudsForPromotion(*home).front().opponentName, "Rival 2");

    // After a reload every date is the earliest value: list position decides.
    player().feuds.clear();
    for (int i = 0; i < 10; ++i)
        player().feuds.push_back(Feud(("Loaded " + std::to_string(i)).c_str(), "Harbour Grapple League", 50, 10, 0,
                                      0, true, engine::DateTime::MinValue()));
    // All ten dates are equal, so the tie goes to the earliest position: "Loaded 0" is dropped and
    // the rest keep their order.
    player().AddFeud(Feud("Fresh", "Harbour Grapple League", 10, 0, 0, 0, false, day0));
    previous = player().GetPreviousFeudsForPromotion(*home);
    ASSERT_EQ(previous.size(), 9u);
    EXPECT_EQ(previous.front().opponentName, "Loaded 1");
    EXPECT_EQ(previous.back().opponentName, "Loaded 9");

    // A feud started after the reload and finished is newer than every loaded one.
    player().feuds.back().finished = true;
    player().AddFeud(Feud("Fresher", "Harbour Grapple League", 10, 0, 0, 0, false, day0.AddDays(1)));
    previous = player().GetPreviousFeudsForPromotion(*home);
    ASSERT_EQ(previous.size(), 9u);
    EXPECT_EQ(previous.front().opponentName, "Loaded 2");
    EXPECT_EQ(previous.back().opponentName, "Fresh");
}

TEST_F(FeudDataTest, TitlesKeepOneEntryPerPromotionRecord) {
    player().AddChampionship(home, 1);
    player().AddChampionship(home, 5);  // a second win adds 1, whatever the count passed
    player().AddChampionship(nullptr, 3);
    // The first win stores the count passed, 1, and the second adds 1 instead of 5. The null
    // promotion leaves no entry behind, which is why the list has one element.
    EXPECT_EQ(players->GetChampionshipCount(home), 2);
    EXPECT_EQ(players->GetChampionshipCount(away), 0);
    EXPECT_EQ(players->GetChampionshipCount(nullptr), 0);
    ASSERT_EQ(player().championships.size(), 1u);
    EXPECT_TRUE(player().hasChampionship());
    // Main and mid titles are kept in separate lists, so a main title does not show up as a mid
    // one.
    EXPECT_FALSE(player().hasMidTitleChampionship());

    // Records, not names: a fresh record of the same name is another title.
    auto sameName = std::make_shared<PromotionData>(*home);
    player().AddMidTitleChampionship(sameName, 4);
    player().AddMidTitleChampionship(home, 1);
    EXPECT_EQ(players->GetMidChampionshipCount(sameName), 4);
    EXPECT_EQ(players->GetMidChampionshipCount(home), 1);
    EXPECT_EQ(player().midTitleChampionships.size(), 2u);
    EXPECT_TRUE(player().HasAnyChampionship());
}

TEST(FeudRules, TextFormLeavesOutTheAngles) {
    // Nine angles are set so that a leak into the text would show. The text also fixes the
    // capitalised "False", the heat without trailing zeros, and the UTC date ending in Z.
    FeudData f("Brannoc Vey", "Harbour Grapple League", 7.5f, 2, 1, 9, false,
               engine::DateTime(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc));
    EXPECT_EQ(f.ToString(),
              "opponentName: Brannoc Vey, promotionName: Harbour Grapple League, heatLevel: 7.5, matches: 2, promos: 1, "
              "finished: False, creationDate: 2026-03-04T05:06:07Z");
}

}  // namespace
