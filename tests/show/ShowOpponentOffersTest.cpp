/*
 * Checks how a show's opponents, difficulties and rewards are drawn, kept for the day and
 * restored. The roster is filtered into a pool by contract position and titles, up to three
 * opponents are picked from it, the difficulties come out hardest first, and a reward follows from
 * the band a difficulty falls in. PrepareOffers ties these steps together, stores the result on
 * the player and adds the feud bonus only to what it returns. The random source is seeded, so
 * tests loop over many seeds where a rule has to hold for whatever is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/MinigamesDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/MathUtil.h"
#include "show/ShowOpponentOffers.h"
#include "tests/show/ShowFixture.h"

namespace {

using namespace ShowOpponentOffers;
using Pos = Enums::Position;

class ShowOpponentOffersTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetPrinting(false); }
    void TearDown() override { engine::Log::SetPrinting(true); }

    static std::vector<std::string> Names(const Roster& r) {
        std::vector<std::string> out;
        for (const auto& e : r) out.push_back(e->Name());
        return out;
    }
    // Only the edges of the medium band vary between tests; low lies below its start and high
    // above its end. The match pairs 5..10, 11..20 and 21..30 do not overlap, so a whole reward
    // tells which band paid it.
    static Tuning MakeTuning(float s, float e) {
        Tuning t;
        t.mediumStart = s;
        t.mediumEnd = e;
        t.matchLow = {5, 10};
        t.matchMedium = {11, 20};
        t.matchHigh = {21, 30};
        t.promoLow = 2;
        t.promoMedium = 4;
        t.promoHigh = 8;
        return t;
    }
};

TEST_F(ShowOpponentOffersTest, MatchRewardsRunFromEachBandsEasiestToItsHardestValue) {
    const Tuning t = MakeTuning(4, 7);
    // Easy 1..3, medium 4..7, hard 8..10; 7.5 and 25.5 round half to even.
    const int expected[11] = {0, 5, 8, 10, 11, 14, 17, 20, 21, 26, 30};
    // Entry 0 is padding, so that the index is the difficulty. Inside a band the reward grows
    // evenly: 6 in the band 4..7 pays 11 + (6 - 4) / (7 - 4) * 9 = 17.
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(MatchReward(d, t), expected[d]) << "difficulty " << d;
}

TEST_F(ShowOpponentOffersTest, DrawnDifficultiesAreWholeSortedAndRewardedOneForOne) {
    const Tuning t = MakeTuning(4, 7);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        auto d = DrawDifficulties(true, t, random);
        ASSERT_EQ(d.size(), 3u);
        // The comparison accepts equal neighbours, so the rule checked is hardest first, not three
        // different difficulties.
        EXPECT_TRUE(std::is_sorted(d.begin(), d.end(), std::greater<>()));
        for (int v : d) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 10);
            seen.insert(v);
        }
        auto r = Rewards(d, true, t);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_TRUE(std::is_sorted(r.begin(), r.end(), std::greater<>()));
    }
    // The range checks above would also pass for a draw stuck on a few values; this one would not.
    EXPECT_EQ(seen.size(), 10u) << "every difficulty can be offered";

    engine::Random random(3);
    // With false the difficulties are the fixed 9, 6 and 3. Under the 4..7 band they fall into
    // high, medium and low, one each, and so pay 8, 4 and 2.
    EXPECT_EQ(DrawDifficulties(false, t, random), (std::vector<int>{9, 6, 3}));
    EXPECT_EQ(Rewards({9, 6, 3}, false, t), (std::vector<int>{8, 4, 2}));
}

TEST_F(ShowOpponentOffersTest, BandsThatLeaveADifficultyWithoutRewardAreMendedAtLoadAndStillPayInPlay) {
    // Sound bands have whole edges and at least two difficulties each in low, medium and high,
    // because the reward is spread between a band's first and last difficulty and a band of one
    // has no width to divide by. In these cases that puts the start in 3..7 and the end between
    // start + 1 and 8: 2 rises to 3, 5..5 widens to 5..6, and 9..2 becomes 7..8.
    struct {
        float s, e;
        bool sound;
        float s2, e2;
    } cases[] = {
        {4, 7, true, 4, 7},   {2, 7, false, 3, 7}, {5, 5, false, 5, 6},   {4, 9, false, 4, 8},
        {4.5f, 7, false, 4, 7}, {3, 6.6f, false, 3, 7}, {0, 0, false, 3, 4}, {9, 2, false, 7, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MinigamesDataManager::SoundDifficultyBands(c.s, c.e), c.sound) << c.s << " " << c.e;
        const auto used = MinigamesDataManager::NearestSoundDifficultyBands(c.s, c.e);
        EXPECT_EQ(used.first, c.s2) << c.s << " " << c.e;
        EXPECT_EQ(used.second, c.e2) << c.s << " " << c.e;
    }
    // The designer document is checked as it loads, and the show draws with the mended band.
    {
        engine::Scene scene;
        auto* minigames = scene.CreateObject("Minigames")->AddComponent<MinigamesDataManager>();
        scene.Start();
        MinigamesJSONData bad;
        bad.MediumDifficultyStartPoint = 2;
        bad.MediumDifficultyEndPoint = 9;
        engine::LogCapture log;
        minigames->GetLoadedData(bad);
        EXPECT_TRUE(log.Contains("Medium difficulty band"));
        // No values are passed in, so the 3 and 8 below come from the manager, which mended 2 and
        // 9 while loading.
        const Tuning t = Tuning::FromCatalogues();
        EXPECT_EQ(t.mediumStart, 3.0f);
        EXPECT_EQ(t.mediumEnd, 8.0f);
    }

    // Unmended values (the scene's before any document) still give every offer a reward
    // within the pairs, never past the list or through a division by zero.
    for (auto [s, e] : {std::pair{2.0f, 7.0f}, {5.0f, 5.0f}, {4.0f, 9.0f}, {4.5f, 6.5f}, {0.0f, 0.0f}}) {
        const Tuning t = MakeTuning(s, e);
        for (int d = 1; d <= 10; ++d) {
            const int r = MatchReward(d, t);
            EXPECT_GE(r, 5) << s << "/" << e << " d " << d;
            EXPECT_LE(r, 30) << s << "/" << e << " d " << d;
        }
        // One reward for each difficulty even with these bands, since a missing one would shift
        // those after it onto the wrong cards.
        EXPECT_EQ(Rewards({10, 5, 1}, true, t).size(), 3u);
    }
    engine::LogCapture log;
    // A medium band that starts at 4.5 leaves difficulty 4 in no band, which is logged. The loop
    // above shows that such a difficulty is still paid.
    MatchReward(4, MakeTuning(4.5f, 7));
    EXPECT_TRUE(log.Contains("Opponent difficulty not within specified range: 4"));
}

TEST_F(ShowOpponentOffersTest, ThePoolFollowsTheContractPositionAndTheTitles) {
    // Title holders are filtered out unless the contract position lets them in: the world champion
    // in the main event, the mid champion in the mid card. Chasing the mid title from the main
    // event swaps the two, and a main eventer who holds the mid title meets neither.
    struct {
        const char* name;
        Pos pos;
        bool hasMid, challengeMid, playerMid;
        bool champOffered, midderOffered;
    } cases[] = {
        {"opener", Pos::OPENER, true, false, false, false, false},
        {"mid card with a mid title", Pos::MID, true, false, false, false, true},
        {"upper card without a mid title", Pos::UPPER, false, false, false, false, false},
        {"main event", Pos::MAIN, true, false, false, true, false},
        {"main event chasing the mid title", Pos::MAIN, true, true, false, false, true},
        {"main event holding the mid title", Pos::MAIN, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        auto p = showtest::Promotion({"Champ", "Midder", "Alba"}, c.pos);
        // Left empty, the name means there is no mid title, so Midder is kept out of the pool in
        // the upper-card case.
        if (c.hasMid) p->midTitleName = "Brasa Dos Championship";
        p->challengeMidCardInMain = c.challengeMid;
        p->playerIsMidTitleChampion = c.playerMid;
        auto names = Names(OpponentPool(*p));
        // The bool compares as 0 or 1, so a wrestler listed twice fails as well as one wrongly
        // missing.
        EXPECT_EQ(std::count(names.begin(), names.end(), "Champ"), c.champOffered) << c.name;
        EXPECT_EQ(std::count(names.begin(), names.end(), "Midder"), c.midderOffered) << c.name;
        EXPECT_EQ(std::count(names.begin(), names.end(), "Alba"), 1) << c.name;
    }
}

TEST_F(ShowOpponentOffersTest, TheRivalComesFirstUnlessATitleHolderIsOfferedAndSmallPoolsGiveFewerCards) {
    auto p = showtest::Promotion({"Alba", "Bruno", "Cida", "Davi", "Midder"}, Pos::MID);
    p->midTitleName = "Brasa Dos Championship";
    const FeudData feud = showtest::Feud("Cida", 45);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        auto chosen = ChooseOpponents(OpponentPool(*p), &feud, random);
        ASSERT_EQ(chosen.size(), 3u);
        auto names = Names(chosen);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Cida"), 1);
        // Five wrestlers compete for three cards. The rival always gets one, the title holder only
        // when drawn, so which of them leads depends on the seed.
        if (std::count(names.begin(), names.end(), "Midder"))
            EXPECT_EQ(names[0], "Midder") << "a title holder takes the first card";
        else
            EXPECT_EQ(names[0], "Cida");
    }
    engine::Random random(1);
    // A null feud means no rival, and a short pool is not padded up to three.
    EXPECT_EQ(ChooseOpponents({showtest::Wrestler("Solo")}, nullptr, random).size(), 1u);
    // The rival is taken from the pool, not added to it, so an empty pool stays empty despite the
    // feud.
    EXPECT_TRUE(ChooseOpponents({}, &feud, random).empty());
}

TEST_F(ShowOpponentOffersTest, AFeudFinalOffersOnlyTheRivalAtAMediumToHardDifficulty) {
    auto p = showtest::Promotion({"Alba", "Bruno", "Champ"});
    const Tuning t = MakeTuning(5, 7);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        auto offers = FinalFeudOffer(*p, showtest::Feud("Champ", 100, 6), t, random);
        ASSERT_EQ(Names(offers.wrestlers), std::vector<std::string>{"Champ"}) << "title holders included";
        seen.insert(offers.difficulty.at(0));
        // Medium's easiest to hard's hardest over 5..10.
        const int d = offers.difficulty[0];
        // The whole stretch is priced as one line instead of band by band: 5 pays 11, 7 pays 11 +
        // 2 / 5 * 19 = 18.6, rounded to 19, and 9 pays 26.
        EXPECT_EQ(offers.reward.at(0), engine::MathUtil::RoundToInt(11.0f + (d - 5.0f) / 5.0f * (30.0f - 11.0f)));
    }
    // Draws start at the medium band's first difficulty and stop at 9; the 10 that the reward line
    // runs to does not come up.
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));

    // The pairs around 90 and 60 pin the edges: the heat has to be above an edge to earn the
    // higher bonus, so 91 adds 5 but 90 adds 3.
    struct {
        float heat;
        int bonus;
    } bonuses[] = {{95, 5}, {91, 5}, {90, 3}, {61, 3}, {60, 1}, {45, 1}, {30, 0}, {0, 0}};
    for (const auto& b : bonuses)
        EXPECT_EQ(RecalculateFeudReward(10, showtest::Feud("Alba", b.heat)), 10 + b.bonus) << b.heat;
}

TEST_F(ShowOpponentOffersTest, TodaysOffersAreKeptForTheDayWithTheRivalBonusOnTopOfTheCache) {
    auto p = showtest::Promotion({"Alba", "Bruno", "Cida", "Davi", "Edu"});
    PlayerData player;
    player.AddFeud(showtest::Feud("Cida", 45));
    const Tuning t = MakeTuning(4, 7);
    engine::Random random(11);
    bool fresh = false;
    const Offers first = PrepareOffers(player, *p, true, false, t, random, fresh);
    EXPECT_TRUE(fresh);
    ASSERT_EQ(player.matchOpponentList.size(), 1u);
    ASSERT_EQ(first.wrestlers.at(0)->Name(), "Cida");
    // The kept entry holds the reward without the bonus, which is 1 at heat 45. If the raised
    // value were kept, coming back to the show would raise it once more.
    EXPECT_EQ(first.reward[0], player.matchOpponentList[0].opponentReward[0] + 1);

    const Offers again = PrepareOffers(player, *p, true, false, t, random, fresh);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(Names(again.wrestlers), Names(first.wrestlers));
    EXPECT_EQ(again.difficulty, first.difficulty);
    EXPECT_EQ(again.reward, first.reward) << "the bonus is not added twice";
    EXPECT_EQ(player.matchOpponentList.size(), 1u);
    // Match and promo offers are kept in separate lists, so drawing one does not fill the other.
    EXPECT_TRUE(player.promoOpponentList.empty());

    // A saved name that has left the roster is dropped with its own line.
    p->roster.erase(std::remove_if(p->roster.begin(), p->roster.end(),
                                   [&](const auto& e) { return e->Name() == first.wrestlers[1]->Name(); }),
                    p->roster.end());
    const Offers left = RestoreOffers(player.matchOpponentList[0], *p);
    // Names and difficulties are parallel lists. Dropping index 1 has to take it out of both, so
    // that entries 0 and 2 stay paired as they were drawn.
    EXPECT_EQ(Names(left.wrestlers), (std::vector<std::string>{"Cida", first.wrestlers[2]->Name()}));
    EXPECT_EQ(left.difficulty, (std::vector<int>{first.difficulty[0], first.difficulty[2]}));
}

TEST_F(ShowOpponentOffersTest, AFinalMatchWhoseRivalLeftTheRosterStillOffersSomeoneToConfirm) {
    auto p = showtest::Promotion({"Alba", "Bruno"});
    PlayerData player;
    player.AddFeud(showtest::Feud("Gone", 100, 6));
    engine::Random random(2);
    bool fresh = false;
    engine::LogCapture log;
    // The final calls for a rival who cannot be found, so the ordinary draw takes over and offers
    // the two who are there. An empty panel would leave nobody to confirm and the show could not
    // go on.
    const Offers offers = PrepareOffers(player, *p, true, true, MakeTuning(4, 7), random, fresh);
    EXPECT_EQ(offers.wrestlers.size(), 2u);
    EXPECT_TRUE(log.Contains("not on the roster"));
}

TEST_F(ShowOpponentOffersTest, ALastDateAfterATitleChangeDrawsNewOffers) {
    auto p = showtest::Promotion({"Alba", "Bruno", "Cida"});
    p->midTitleName = "Brasa Dos Championship";
    PlayerData player;
    player.matchOpponentList.push_back({"Brasa Pro", {"Alba"}, {5}, {9}});
    player.matchOpponentList.push_back({"Other", {"Bruno"}, {6}, {9}});
    // The entry is picked by the promotion's name. The result points into the player's list, so it
    // must not be held across a change to that list.
    EXPECT_EQ(FindCachedOffers(player.matchOpponentList, player, *p), &player.matchOpponentList[0]);
    player.AddChampionship(p, 1);
    EXPECT_EQ(FindCachedOffers(player.matchOpponentList, player, *p), &player.matchOpponentList[0]);
    // A title won does not by itself drop the day's offers, as the check above shows; with one
    // contract date left it does.
    p->_contractDatesLeft = 1;
    EXPECT_EQ(FindCachedOffers(player.matchOpponentList, player, *p), nullptr);
}

TEST_F(ShowOpponentOffersTest, BuyingAManagerOnTheSpotChecksTheMoneyAgainAndFillsThePositionsInventory) {
    auto p = showtest::Promotion({}, Pos::UPPER);
    PlayerData player;
    player.money(100);
    EXPECT_TRUE(BuyManager(player, *p, 60));
    EXPECT_EQ(player.money(), 40);
    EXPECT_EQ(player.inventoryUpperCard.Manager(), 1);
    EXPECT_FALSE(BuyManager(player, *p, 60)) << "money spent elsewhere since the dialog opened";
    EXPECT_EQ(player.money(), 40);
    EXPECT_EQ(player.inventoryUpperCard.Manager(), 1);
    // Being champion outweighs the contract position, which is still UPPER, so this manager goes
    // to the champion inventory. The price of 40 equals the money left, and spending down to zero
    // is allowed.
    p->playerIsChampion = true;
    EXPECT_TRUE(BuyManager(player, *p, 40));
    EXPECT_EQ(player.inventoryChampion.Manager(), 1);
    EXPECT_EQ(player.money(), 0);
}

}  // namespace
