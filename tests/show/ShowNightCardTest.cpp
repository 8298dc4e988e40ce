/*
 * Builds whole show cards from small rosters and checks the order, the titles and the bookings on
 * them. BuildCard fills an Input, seeds a generator and calls Build; Group then picks out the
 * lines of one position in card order. Because a card is drawn at random, many tests repeat their
 * checks over a range of seeds and look for rules that hold whatever is drawn. The player's place
 * is found through playerLine, which is -1 when the player's match is itself a title line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "show/ShowNightCard.h"
#include "tests/show/ShowFixture.h"

namespace {

using namespace ShowNightCard;
using Pos = Enums::Position;

// Logging is silenced for each test and switched back on in TearDown, which runs even when an
// ASSERT ends the test early.
class ShowNightCardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetPrinting(false); }
    void TearDown() override { engine::Log::SetPrinting(true); }

    // The generator is local and seeded from the argument, so equal arguments draw the same card
    // and a failing seed can be replayed. Input holds plain pointers to the promotion and the
    // opponent, so both have to live through the call.
    Card BuildCard(const PromotionData& p, const PromotionData::PromotionWrestlerData* opponent, MatchType segment,
                   int level, uint64_t seed, Settings settings = {}) {
        Input in;
        in.promotion = &p;
        in.opponent = opponent;
        // Derived from segment so that the two fields can't contradict each other.
        in.doingMatch = segment == MatchType::Match;
        in.segment = segment;
        in.playerLevel = level;
        in.playerName = "Kai";
        engine::Random random(seed);
        return Build(in, settings, random);
    }
    // The result points into the card's own lines, so the card must outlive it. This also lets a
    // test compare addresses to prove that a line is the player's and not just one that looks the
    // same.
    static std::vector<const Line*> Group(const Card& c, Pos pos) {
        std::vector<const Line*> out;
        for (const auto& l : c.lines)
            if (l.group == pos) out.push_back(&l);
        return out;
    }
    static const std::vector<std::string> Big;
};
// The order matters: tests take the belts off roster[0] and roster[1], which are "Champ" and
// "Midder", the names to which the fixture gives the titles.
const std::vector<std::string> ShowNightCardTest::Big = {"Champ", "Midder", "Alba", "Bruno", "Cida",
                                                         "Davi",  "Edu",    "Fia",  "Gil",   "Hana"};

TEST_F(ShowNightCardTest, ThePlayersLineRisesThroughItsGroupWithTheLevel) {
    struct {
        float progress;
        int places, slot;
    } cases[] = {{0, 4, 3}, {0.5f, 4, 1}, {0.9f, 4, 0}, {1, 4, 0}, {2, 4, 0}, {-1, 4, 3}, {0, 0, 0}, {0.3f, 1, 0}};
    // Slot 0 is the top of the group. With four places, progress 0 gives slot 3, 0.5 gives slot 1
    // and 0.9 gives slot 0. Progress outside 0 to 1 is held to the nearest end, and no places at
    // all gives 0 rather than a negative slot.
    for (const auto& c : cases) EXPECT_EQ(PlayerSlot(c.progress, c.places), c.slot) << c.progress << "/" << c.places;

    // With four places a lower-card player at its unlock level is fourth in the group; a
    // main-eventer at the top still comes after the title line. The roster is big enough for a
    // full card of four lines a group, each wrestler in one segment.
    std::vector<std::string> crowd = Big;
    // This makes 40 names; five groups of four lines with two names each ask for no more than
    // that, the player included.
    for (int i = 0; i < 30; ++i) crowd.push_back("Extra " + std::to_string(i));
    auto p = showtest::Promotion(crowd, Pos::LOWER);
    auto alba = p->GetWrestlerFromName("Alba");
    const Settings four{4, 4, 10};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The level is exactly the one that unlocks the lower card, so progress is 0 and the
        // player's slot is the last of the four.
        const Card c = BuildCard(*p, alba.get(), MatchType::Match, p->promotionUnlockLowerCard, seed, four);
        ASSERT_GE(c.playerLine, 0);
        auto lower = Group(c, Pos::LOWER);
        ASSERT_EQ(lower.size(), 4u);
        EXPECT_EQ(lower[3], &c.lines[static_cast<size_t>(c.playerLine)]);
        EXPECT_EQ(lower[3]->name2, "Alba");
    }
    auto main = showtest::Promotion(Big, Pos::MAIN);
    // Level 40 is far past the main-event unlock at 17, so the player gets the highest slot, which
    // is still below the title line.
    const Card top = BuildCard(*main, main->GetWrestlerFromName("Alba").get(), MatchType::Match, 40, 5, four);
    auto group = Group(top, Pos::MAIN);
    ASSERT_GE(group.size(), 2u);
    EXPECT_EQ(group[0]->kind, LineKind::Title);
    EXPECT_EQ(group[1], &top.lines[static_cast<size_t>(top.playerLine)]);
}

TEST_F(ShowNightCardTest, TitleHoldersMatchesAreTheTitleLinesAndAChampionsPromoHasNone) {
    // A main-eventing world champion's match is the first line; no separate line, no scroll.
    auto p = showtest::Promotion(Big, Pos::MAIN);
    p->midTitleName = "Brasa Dos Championship";
    p->playerIsChampion = true;
    p->roster[0]->isChampion = false;  // the player holds the belt now
    auto alba = p->GetWrestlerFromName("Alba");
    Card c = BuildCard(*p, alba.get(), MatchType::Match, 20, 3);
    ASSERT_FALSE(c.lines.empty());
    EXPECT_EQ(c.lines[0].kind, LineKind::Title);
    EXPECT_TRUE(c.lines[0].isPlayer);
    EXPECT_EQ(c.lines[0].name1, "Kai");
    EXPECT_EQ(c.lines[0].name2, "Alba");
    EXPECT_EQ(c.lines[0].belt, Belt::World);
    // The player is already on the title line, so no line of their own exists; check for -1 before
    // using playerLine as an index.
    EXPECT_EQ(c.playerLine, -1);

    // The champion's promo: no world title line, and the player's line reads "promo".
    c = BuildCard(*p, alba.get(), MatchType::Promo, 20, 3);
    EXPECT_EQ(std::count_if(c.lines.begin(), c.lines.end(), [](const Line& l) { return l.belt == Belt::World; }), 0);
    ASSERT_GE(c.playerLine, 0);
    const Line& mine = c.lines[static_cast<size_t>(c.playerLine)];
    // An opponent is passed in for the promo as well, but the line must not show a second name.
    EXPECT_FALSE(mine.twoNames);
    EXPECT_EQ(mine.Subtext(), "promo");
    c = BuildCard(*p, alba.get(), MatchType::BackstageAngle, 20, 3);
    EXPECT_EQ(c.lines[static_cast<size_t>(c.playerLine)].Subtext(), "backstage angle");
}

TEST_F(ShowNightCardTest, AnUpperCardMidChampionOpensTheUpperGroupWithTheMidTitle) {
    auto p = showtest::Promotion(Big, Pos::UPPER);
    p->midTitleName = "Brasa Dos Championship";
    p->playerIsMidTitleChampion = true;
    // The belt has to leave "Midder" as well, or the promotion would have two mid-title holders.
    p->roster[1]->isMidTitleChampion = false;
    auto alba = p->GetWrestlerFromName("Alba");
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        // Level 14 lies between the upper-card unlock at 13 and the main-event unlock at 17.
        const Card c = BuildCard(*p, alba.get(), MatchType::Match, 14, seed);
        auto upper = Group(c, Pos::UPPER);
        ASSERT_FALSE(upper.empty());
        EXPECT_EQ(upper[0]->belt, Belt::Mid);
        EXPECT_TRUE(upper[0]->isPlayer);
        EXPECT_EQ(upper[0]->titleName, "Brasa Dos Championship");
        // The mid title has moved up with its champion, so the mid group must not list it a second
        // time.
        for (const Line* l : Group(c, Pos::MID)) EXPECT_EQ(l->belt, Belt::None);
        EXPECT_EQ(c.playerLine, -1);
    }
}

TEST_F(ShowNightCardTest, StipulationsGoToAFewDifferentMatchLinesByHowManyThereAre) {
    auto p = showtest::Promotion(Big, Pos::MID);
    auto alba = p->GetWrestlerFromName("Alba");
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        const Card c = BuildCard(*p, alba.get(), MatchType::Match, 9, seed, Settings{2, 4, 10});
        int k = 0, stipulated = 0;
        std::vector<std::string> used;
        for (const auto& l : c.lines) {
            // Only ordinary lines with two names count as matches here; title lines and promos are
            // left out, as they don't affect the number of stipulations.
            if (l.kind != LineKind::Normal || !l.twoNames) continue;
            ++k;
            EXPECT_NE(l.name1, l.name2);
            if (l.isChampionship) {
                ++stipulated;
                EXPECT_EQ(std::count(used.begin(), used.end(), l.titleName), 0) << "seed " << seed;
                // On an ordinary line titleName holds the stipulation, and it may appear once per
                // card.
                used.push_back(l.titleName);
                EXPECT_NE(std::find(std::begin(Stipulations), std::end(Stipulations), l.titleName),
                          std::end(Stipulations));
            }
        }
        // One stipulation for 1 to 4 match lines, two for 5 or 6, three for 7 or 8 and four from 9
        // on; six match lines, for example, give two.
        const int s = k == 0 ? 0 : k < 5 ? 1 : k < 7 ? 2 : k < 9 ? 3 : 4;
        EXPECT_EQ(stipulated, s) << "seed " << seed << " with " << k << " match lines";
        for (auto pos : {Pos::MAIN, Pos::UPPER, Pos::MID, Pos::LOWER, Pos::OPENER}) {
            const size_t n = Group(c, pos).size();
            EXPECT_LE(n, pos == Pos::MID ? 5u : 4u);
        }
    }
}

// However the card is drawn, nobody works two segments of one night: not the player's
// opponent, not a title holder, not a wrestler drawn for a promo or a match.
TEST_F(ShowNightCardTest, NobodyIsBookedIntoTwoSegmentsOfOneNight) {
    struct Case {
        const char* what;
        Pos position;
        MatchType segment;
        Settings settings;
    };
    const Case cases[] = {{"a mid-card match on a full card", Pos::MID, MatchType::Match, Settings{2, 4, 10}},
                          {"an opener's promo", Pos::OPENER, MatchType::Promo, Settings{}},
                          {"a main-event match", Pos::MAIN, MatchType::Match, Settings{}}};
    for (const Case& c : cases) {
        auto p = showtest::Promotion(Big, c.position);
        p->midTitleName = "Brasa Dos Championship";
        auto alba = p->GetWrestlerFromName("Alba");
        for (uint64_t seed = 1; seed <= 80; ++seed) {
            const Card card = BuildCard(*p, alba.get(), c.segment, 9, seed, c.settings);
            std::map<std::string, int> segments;
            for (const auto& l : card.lines) {
                // On the player's line name1 is the player, who is not in the roster and so is not
                // counted; the opponent in name2 is.
                if (!l.isPlayer) ++segments[l.name1];
                if (l.twoNames && !l.name2.empty()) ++segments[l.name2];
            }
            for (const auto& [name, n] : segments) EXPECT_EQ(n, 1) << c.what << ", seed " << seed << ": " << name;
            // The player holds no belt in these cases, so the card has to carry a separate line
            // for them.
            ASSERT_GE(card.playerLine, 0);
        }
    }
}

TEST_F(ShowNightCardTest, TinyRostersGiveAShortCardInsteadOfACrashOrAnEndlessRedraw) {
    // Only the two title holders and one other: the world challenger leaves nobody for the
    // mid title; one wrestler; nobody at all.
    for (auto names : {std::vector<std::string>{"Champ", "Midder", "Alba"}, std::vector<std::string>{"Alba"},
                       std::vector<std::string>{}}) {
        auto p = showtest::Promotion(names, Pos::OPENER);
        p->midTitleName = "Brasa Dos Championship";
        // An empty roster has no last entry to point to, so this stands in as the opponent; it is
        // declared outside the loop to outlive each build.
        PromotionData::PromotionWrestlerData nobody;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            // With three names the opponent is "Alba", the last one. That leaves "Midder" as the
            // only challenger for "Champ", and so no one to defend the mid title.
            const Card c = BuildCard(*p, p->roster.empty() ? &nobody : p->roster.back().get(), MatchType::Match, 1, seed);
            ASSERT_GE(c.playerLine, 0);
            EXPECT_TRUE(c.lines[static_cast<size_t>(c.playerLine)].isPlayer);
            for (const auto& l : c.lines) {
                EXPECT_FALSE(l.name1.empty());
                if (l.belt == Belt::Mid) ADD_FAILURE() << "a mid title match without a challenger";
                if (l.twoNames && !l.isPlayer) EXPECT_NE(l.name1, l.name2);
            }
        }
    }
}

TEST_F(ShowNightCardTest, SkippingCostsTwoTicketsAgainstEitherTitleHolder) {
    // The temporary pointer that owns the wrestler lives until the end of the whole statement, so
    // the reference passed on is valid during the call.
    EXPECT_EQ(TicketsToSkip(*showtest::Wrestler("Alba")), 1);
    EXPECT_EQ(TicketsToSkip(*showtest::Wrestler("Champ", true)), 2);
    EXPECT_EQ(TicketsToSkip(*showtest::Wrestler("Midder", false, true)), 2);
}

}  // namespace
