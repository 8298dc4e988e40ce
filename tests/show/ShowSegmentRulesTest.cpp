/*
 * Checks which segments a show offers the player, how names are put into the spoken lines, and how
 * a manager lowers a segment's difficulty. The offer test builds a new promotion and player for
 * each table row, calls ChooseSegmentOffer and compares the allowed kinds, the line bank and the
 * feud result. The other two tests call the text and number helpers directly.
 */
#include <gtest/gtest.h>

#include "show/ShowSegmentRules.h"
#include "tests/show/ShowFixture.h"

namespace {

using namespace ShowSegmentRules;
using Bank = WelcomeBank;
using Kind = Enums::PromotionType;

// One situation and the offer it must give. The fields up to kind are input and the rest expected
// output; angles stands for the in-ring and the backstage angle together.
struct OfferCase {
    const char* name;
    bool worldTitle, midTitle;
    int datesLeft;
    bool challengeMid;
    float feudHeat;  // < 0: no feud
    int feudSegments;
    int inARow;
    Kind kind;
    bool match, promo, angles;
    Bank bank;
    bool finalFeud;
};

TEST(ShowSegmentRulesTest, TheTitleRuleThenTheFeudFinalThenFiveInARowDecideWhatIsOffered) {
    // The rows fix the order and the limits. A mid champion on the last date gets the title result
    // although a feud with 100 heat and ten segments is ready. A feud is final at 6 segments when
    // its heat is 100 or 0, but at heat 50 it needs 10, and 9 leaves the plain welcome. A run of 5
    // or 6 of one kind withdraws that kind, while 4 does not.
    const OfferCase cases[] = {
        {"nothing special", false, false, 5, false, -1, 0, 0, Kind::UNKNOWN, true, true, true, Bank::Welcome, false},
        {"mid champion, last date, feud ready", false, true, 1, false, 100, 10, 0, Kind::UNKNOWN, true, false, false,
         Bank::WelcomeMatch, false},
        {"world champion asked for the mid title shot", true, false, 5, true, -1, 0, 0, Kind::UNKNOWN, true, false,
         false, Bank::WelcomeMatch, false},
        {"shot asked without a title", false, false, 5, true, -1, 0, 0, Kind::UNKNOWN, true, true, true, Bank::Welcome,
         false},
        {"feud at 100 heat", false, false, 5, false, 100, 6, 0, Kind::UNKNOWN, true, false, false, Bank::FeudHighHeat,
         true},
        {"feud at 0 heat", false, false, 5, false, 0, 6, 0, Kind::UNKNOWN, true, false, false, Bank::FeudLowHeat, true},
        {"feud at 50 after ten segments", false, false, 5, false, 50, 10, 0, Kind::UNKNOWN, true, false, false,
         Bank::FeudEnoughMatches, true},
        {"feud at 50 not ready yet", false, false, 5, false, 50, 9, 0, Kind::UNKNOWN, true, true, true, Bank::Welcome,
         false},
        {"five angles", false, false, 5, false, -1, 0, 5, Kind::ANGLE, true, true, false, Bank::WelcomeMatch, false},
        {"four angles", false, false, 5, false, -1, 0, 4, Kind::ANGLE, true, true, true, Bank::Welcome, false},
        {"five matches", false, false, 5, false, -1, 0, 5, Kind::MATCH, false, true, true, Bank::WelcomePromo, false},
        {"six promos", false, false, 5, false, -1, 0, 6, Kind::PROMO, true, false, true, Bank::WelcomeMatch, false},
    };
    for (const auto& c : cases) {
        auto promotion = showtest::Promotion({"Alba", "Bruno"});
        promotion->playerIsChampion = c.worldTitle;
        promotion->playerIsMidTitleChampion = c.midTitle;
        promotion->_contractDatesLeft = c.datesLeft;
        promotion->challengeMidCardInMain = c.challengeMid;
        PlayerData player;
        // A heat of 0 is a real feud, so only a negative value leaves the player without one.
        if (c.feudHeat >= 0) player.AddFeud(showtest::Feud("Alba", c.feudHeat, c.feudSegments));
        player.showTypeConsecutiveCount = c.inARow;
        player.isConsecutiveShowType = c.kind;

        const SegmentOffer offer = ChooseSegmentOffer(player, *promotion);
        EXPECT_EQ(offer.match, c.match) << c.name;
        EXPECT_EQ(offer.promo, c.promo) << c.name;
        EXPECT_EQ(offer.inRingAngle, c.angles) << c.name;
        EXPECT_EQ(offer.backstageAngle, c.angles) << c.name;
        EXPECT_EQ(offer.bank, c.bank) << c.name;
        EXPECT_EQ(offer.finalFeudMatch, c.finalFeud) << c.name;
        // The opponent is checked only where a final is expected; the other rows say nothing about
        // it.
        if (c.finalFeud) EXPECT_EQ(offer.feudOpponent, "Alba") << c.name;
    }
}

TEST(ShowSegmentRulesTest, WelcomeLinesNameThePromotionPromoterAndPlayerWhileFeudLinesNameOnlyTheRival) {
    auto promotion = showtest::Promotion({});
    // Placeholders match in upper or lower case and in either bracket. Square brackets go; round
    // ones stay around the promotion and promoter but go around the wrestler.
    EXPECT_EQ(ReplaceWelcomeNames("(Promotion A) by [Promoter] for (Wrestler A) and [Wrestler X]!", *promotion, "Kai"),
              "(Brasa Pro) by Dona Ilse for <uppercase>Kai</uppercase> and <uppercase>Kai</uppercase>!");
    EXPECT_EQ(ReplaceWelcomeNames("[PROMOTION] (promoter)", *promotion, "Kai"), "Brasa Pro (Dona Ilse)");
    // A name cannot smuggle markup into the line.
    EXPECT_EQ(ReplaceWelcomeNames("[Wrestler]", *promotion, "<b>x"), "<uppercase><noparse><</noparse>b>x</uppercase>");
    EXPECT_EQ(ReplaceFeudNames("[OPPONENT] waits, [Promotion] and (Wrestler A) stay", "Alba"),
              "Alba waits, [Promotion] and (Wrestler A) stay");
}

TEST(ShowSegmentRulesTest, AManagerTakesItsReductionOffTheDifficultyWithinOneToTen) {
    struct {
        float offered;
        bool manager;
        float reduction;
        float expected;
    } cases[] = {{1, true, 1.5f, 1.0f}, {10, true, 1.5f, 8.5f}, {5, false, 2.0f, 5.0f}, {3, true, 2.0f, 1.0f}};
    // 10 less 1.5 gives 8.5, while 1 less 1.5 would be -0.5 and is raised to 1. Without a manager
    // the reduction of 2 is ignored and 5 stays 5.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SegmentDifficulty(c.offered, c.manager, c.reduction), c.expected) << c.offered;
}

}  // namespace
