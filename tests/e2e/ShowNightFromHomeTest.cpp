// A whole show night in the headless game, from a show booked on the home screen: the kind of
// segment, the opponent, the promoter's order, the segment itself played with taps, the result
// panels, and home again; then the money, over, the promoter's happiness, the contract dates and
// the records read back from the store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "persistence/SaveManager.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/AngleManager.h"
#include "show/MatchCommentaryManager.h"
#include "show/MatchManager.h"
#include "show/MatchMoveManager.h"
#include "show/PromoManager.h"
#include "tests/e2e/SegmentFixtures.h"
#include "tests/e2e/ShellScreensGame.h"

using S = KStateManager::states;

namespace {

// Both paths run from the scene root. This one ends in a slash because the helpers append a panel
// name straight to it, as in Show + "Welcome"; without the slash the two names would run together.
constexpr const char* Show = "Screens/Show/Panel/";
constexpr const char* ShowButton = "Screens/Home/Panel/Content/Main/Schedule/ShowButton";

// Fixture for whole-night tests. A test calls FromHomeToTheCard, plays its own segment, then calls
// ThroughTheResults and ExpectTheNightPaidAndSaved, in that order: each step starts on the screen
// where the one before it stopped. The starting figures set in SetUp are the base for the sums
// checked at the end, so changing one means changing the expected totals too.
class ShowNightFromHomeTest : public ::testing::Test {
protected:
    // A fatal assertion in here makes the framework skip the test body, so the tests can use
    // player and promotion without checking them again.
    void SetUp() override {
        game.Start(S::SETTINGS_STATE, false);
        game->Tick(0.2f);  // the save service is ready once the cloud is
        // the wrestlers, then the promotions and their rosters, as the splash screen loads them
        ASSERT_TRUE(WrestlerDataManager::instance->LoadWrestlersInfo());
        ASSERT_TRUE(PromotionDataManager::instance->LoadPromotionsInfo());
        auto& all = PromotionDataManager::instance->AllPromotionData();
        ASSERT_FALSE(all.empty());
        promotion = all.front();
        ASSERT_GE(promotion->roster.size(), 4u);
        promotion->isUnlocked = true;
        promotion->hasContract = true;
        // These terms drive the later checks: pay of 70 on top of 100 money gives 170, three dates
        // left become two, happiness has to rise above 50, and the trip's 10 miles come off 50 to
        // leave 40.
        promotion->contractPosition = Enums::Position::OPENER;
        promotion->contractPayPerMatch = 70;
        promotion->_contractDates = 5;
        promotion->_contractDatesLeft = 3;
        promotion->PromoterHappiness(50);
        promotion->milesCost = 10;
        // the promoter orders a win: a first match
        promotion->isFirstMatch = true;
        // Together with isFirstMatch this is why the match test passes order = true to
        // FromHomeToTheCard, while the promo and angle tests pass false.
        promotion->isInitialMatchStreak = false;
        player = PlayerDataManager::instance->playerData.get();
        ASSERT_NE(player, nullptr);
        player->playerName = "Rita Vane";
        player->money(100);
        player->miles(50);
        player->tickets(0);
        // Taken by reference, so the slot is added to the player's own schedule and not to a copy.
        // It has to be the current week and weekday, because the tests start the show from the
        // home screen's button without moving the date.
        auto& day = player->scheduleData.schedule[DateManager::instance->GetWeek()]
                        .weekdays[static_cast<size_t>(DateManager::instance->GetWeekday())];
        ASSERT_TRUE(day.AddSlot(promotion));
    }

    // Waits up to 12 seconds of game time for the control, clicks it, then runs one frame so that
    // the caller sees the effect. A timed-out wait is not reported by itself; the click that
    // follows fails and names the path and the state. A fatal failure here leaves this helper
    // only, and the caller carries on with its next line.
    void Tap(const std::string& path) {
        // a result panel's Next wakes up once the panel has come in
        if (!game->IsShown(path)) game->RunUntil([&] { return game->IsShown(path); }, 12.0f);
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message << " (in " << game->CurrentState() << ")";
        game->Frame();
    }
    bool Shown(const std::string& path) { return game->IsShown(path); }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }

    // Home, the booked show's button, the welcome's kind of segment and the first opponent.
    void FromHomeToTheCard(const char* option, bool order) {
        KStateManager::instance->SwitchState(S::HOME_STATE);
        game->Tick(0.2f);
        ASSERT_EQ(game->CurrentState(), "HOME_STATE");
        // The hints are optional, so they are tapped only when present; an unconditional Tap would
        // wait for them and then fail.
        if (Shown("Screens/Home/LevelUpHints")) Tap("Screens/Home/LevelUpHints/Dialog/NextButton");
        Tap(ShowButton);
        ASSERT_EQ(game->CurrentState(), "SHOW_STATE");
        // 50 miles less the cost of 10. The check sits here because the trip is charged on
        // entering the show, before a segment is chosen.
        EXPECT_EQ(player->miles(), 40) << "the trip is paid";
        ASSERT_TRUE(Shown(std::string(Show) + "Welcome"));
        // The option is the name of a child of Welcome/Options: MatchOption, PromoOption or
        // InRingOption in these tests.
        Tap(std::string(Show) + "Welcome/Options/" + option);
        Tap(std::string(Show) + "Welcome/NextButton");
        Tap(std::string(Show) + "Opponents/Opponent0");
        Tap(std::string(Show) + "Opponents/Opponent0/Manager/NextButton");
        // When no order is expected the card must already be showing after the opponent's Next, so
        // an unexpected order panel fails the check for Card below.
        if (order) {
            ASSERT_TRUE(Shown(std::string(Show) + "Order"));
            Tap(std::string(Show) + "Order/NextButton");
            Tap(std::string(Show) + "Order/Reply0");
        }
        ASSERT_TRUE(Shown(std::string(Show) + "Card"));
        Tap(std::string(Show) + "Card/Buttons/GoButton");
    }

    // The result panels with their buttons, whichever follow, until the game is home again.
    void ThroughTheResults(const std::string& screen) {
        // Each pass either taps one panel or lets 0.1 seconds go by, so the 40 passes allow about
        // 4 seconds of waiting at most. The limit turns a panel that never closes into a failed
        // state check instead of an endless loop.
        for (int i = 0; i < 40 && game->CurrentState() != "HOME_STATE"; ++i) {
            bool tapped = false;
            for (const char* panel : {"RatingScreen", "WonTitleScreen", "FeedbackScreen", "StatsScreen", "LevelUpScreen",
                                      "UnlockScreen", "PerksScreen", "PromoterFeedbackScreen"}) {
                const std::string next = screen + "/" + panel + "/Dialog/NextButton";
                if (Shown(next)) {
                    Tap(next);
                    tapped = true;
                    // One tap per pass: the state is looked at again before another panel is
                    // tried, since that tap may already have led home.
                    break;
                }
            }
            if (!tapped) game->Tick(0.1f);
        }
        ASSERT_EQ(game->CurrentState(), "HOME_STATE");
        // ExpectTheNightPaidAndSaved reads the store next, so the save needs this time to finish
        // first.
        game->Tick(0.5f);  // the chained save
    }

    // What the segment left, then the same read back from the store after spoiling it in memory.
    void ExpectTheNightPaidAndSaved(int money, int over, int happiness) {
        EXPECT_EQ(player->money(), money);
        EXPECT_EQ(player->Over(), over);
        EXPECT_GT(promotion->PromoterHappiness(), happiness);
        EXPECT_EQ(promotion->contractDaysLeft(), 2);
        EXPECT_FALSE(promotion->GetShowResults().empty());
        // the segment's rating is the promotion's one show rating, and its performance a quarter of it
        const std::vector<float> ratings = promotion->GetShowRatings();
        // Fatal, because ratings[0] is read just below. As an example of the quarter, a promo
        // rated 5 gives a performance of 1.25.
        ASSERT_EQ(ratings.size(), 1u);
        EXPECT_FLOAT_EQ(promotion->promotionPerformance, ratings[0] / 4.0f);
        EXPECT_FLOAT_EQ(ratings[0], promotion->GetShowResults().back().score);
        ASSERT_EQ(player->eventsDoneToday.size(), 1u) << "the show is done for today";
        EXPECT_EQ(player->eventsDoneToday[0], promotion);

        // The good values are kept before the spoiling below. The spoiled ones differ from them,
        // for example 0 money against 170 and 3 dates against 2, so a load that changed nothing
        // could not pass.
        const int savedMoney = player->money(), savedOver = player->Over();
        const int savedHappiness = promotion->PromoterHappiness();
        player->money(0);
        player->SetOver(0);
        promotion->contractDaysLeft(3);
        promotion->PromoterHappiness(1);
        bool loaded = false;
        // The flag takes the load's own result, so a failed load leaves it false and shows up as
        // the 5 second wait running out.
        SaveManager::instance->LoadData([&loaded](bool ok, const std::string&) { loaded = ok; });
        ASSERT_TRUE(game->RunUntil([&loaded] { return loaded; }, 5.0f));
        // Fetched again through the manager instead of through player, so the check holds whether
        // loading refills the old object or puts a new one in its place. The promotion is looked
        // up again by name for the same reason.
        PlayerData& back = *PlayerDataManager::instance->playerData;
        EXPECT_EQ(back.money(), savedMoney);
        EXPECT_EQ(back.Over(), savedOver);
        auto saved = PromotionDataManager::instance->GetPromotionWithName(promotion->promotionName);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->contractDaysLeft(), 2);
        EXPECT_EQ(saved->PromoterHappiness(), savedHappiness);
        EXPECT_EQ(saved->GetShowResults().size(), 1u);
        EXPECT_EQ(saved->matchWinCount, promotion->matchWinCount);
        // An exact comparison of floats: the ratings must come back from the store without any
        // rounding.
        EXPECT_EQ(saved->GetShowRatings(), ratings);
    }

    ShellScreensGame game;
    // Borrowed from PlayerDataManager, which owns the object; the promotion below is shared, so
    // the fixture keeps it alive by itself.
    PlayerData* player = nullptr;
    std::shared_ptr<PromotionData> promotion;
};

TEST_F(ShowNightFromHomeTest, AMatchPlayedWithTapsFromTheBookedShowToHome) {
    // Read before the show, so the expected total is a gain on whatever the player starts with.
    const int over = player->Over();
    FromHomeToTheCard("MatchOption", true);
    ASSERT_TRUE(Shown(std::string(Show) + "Hype"));
    Tap(std::string(Show) + "Hype/NextButton");
    ASSERT_EQ(game->CurrentState(), "MATCH_STATE");
    // Copied now, before the match is played, for the over sum at the end of the test.
    const int reward = ScreenBlackboards::instance->matchInfo.reward;

    const std::string m = "Screens/Match";
    auto* match = game->scene().Find(m)->GetComponent<MatchManager>();
    const std::string next = m + "/Panel/Buttons/NextButton";
    const std::string tap = m + "/MoveScreen/GameArea/TapArea";
    const std::string moveNext = m + "/MoveScreen/GameArea/Result/NextButton";
    int moves = 0;
    // Each pass does one thing: close a move's result, tap the move, press the panel's Next, or
    // let a frame pass. A move's result is looked for first, so it is closed and counted before
    // another tap is considered. The step limit ends a match that gets stuck, and the rating check
    // after the loop then fails.
    for (int step = 0; step < 20000 && !Shown(m + "/RatingScreen"); ++step) {
        if (Shown(moveNext)) {
            Tap(moveNext);
            ++moves;
        } else if (Shown(tap)) {
            // The tap is held back frame by frame until the fixture says it would land, which is
            // what earns the good rating expected below.
            const bool ready = segment_fixtures::ATapWouldLand(*match, 0.1f);
            if (ready) Tap(tap);
            else game->Frame();
        } else if (Shown(next)) {
            Tap(next);
        } else {
            game->Frame();
        }
    }
    ASSERT_TRUE(Shown(m + "/RatingScreen"));
    EXPECT_EQ(moves, 3);
    // A lower bound and not an exact figure, so the over expected at the end is worked out from
    // the actual rating.
    EXPECT_GE(match->LastRating(), 2.5f) << "well-timed taps make a good match";
    ThroughTheResults(m);
    EXPECT_EQ(promotion->matchWinCount, 1);
    // With a reward of zero the over check below would pass without proving anything. As an
    // example of that sum, a rating of 2.5 and a reward of 45 give 0.5 * 45 = 22.5, so 22 over.
    EXPECT_GT(reward, 0);
    // a match's over: the rating's share of the reward, floored
    ExpectTheNightPaidAndSaved(170, over + static_cast<int>(match->LastRating() / 5.0f * static_cast<float>(reward)), 50);
}

TEST_F(ShowNightFromHomeTest, APromoPickedRightFromTheBookedShowToHome) {
    const int over = player->Over();
    FromHomeToTheCard("PromoOption", false);
    ASSERT_EQ(game->CurrentState(), "PROMO_STATE");
    auto* promo = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
    // The answers are read from the game itself, so the test does not depend on which tiles were
    // drawn.
    const std::vector<int> right = promo->Game().RightTiles();
    ASSERT_EQ(right.size(), 5u);
    // The tiles are tapped only after the game has moved on to taking answers.
    ASSERT_TRUE(game->RunUntil([promo] { return promo->Game().state() == PromoGame::State::ANSWERING; }, 20.0f));
    for (int tile : right) Tap("Screens/Promo/Panel/Tiles/Tile" + std::to_string(tile));
    Tap("Screens/Promo/Panel/Tiles/Result/NextButton");
    // Five right out of five earn the full 5 stars, so the whole reward is added to over at the
    // end.
    EXPECT_FLOAT_EQ(promo->LastRating(), 5.0f);
    const int reward = ScreenBlackboards::instance->promoInfo.reward;
    EXPECT_GT(reward, 0);
    ThroughTheResults("Screens/Promo");
    EXPECT_EQ(player->isConsecutiveShowType, Enums::PromotionType::PROMO);
    ExpectTheNightPaidAndSaved(170, over + reward, 50);
}

TEST_F(ShowNightFromHomeTest, AnInRingAngleFromTheBookedShowToHome) {
    const int over = player->Over();
    FromHomeToTheCard("InRingOption", false);
    ASSERT_EQ(game->CurrentState(), "ANGLE_STATE");
    auto* angle = game->scene().Find("Screens/Angle")->GetComponent<AngleManager>();
    // The loop below plays through InRing(), so the angle has to be the in-ring kind.
    ASSERT_FALSE(angle->Backstage());
    const std::string resultNext = "Screens/Angle/Panel/GameArea/Result/NextButton";
    int presses = 0;
    for (int frame = 0; frame < 20000 && !Shown(resultNext); ++frame) {
        // After nine presses the lights are left to run on untouched until the result appears,
        // which fixes the rating at a known value below the maximum.
        if (angle->InRing().state() == InRingLightGame::State::CLICKING && presses < 9) {
            // The lit button is asked for again at each press. Tap already runs a frame, so the
            // loop continues without another one and checks the state afresh.
            Tap("Screens/Angle/Panel/GameArea/Lights/Light" + std::to_string(angle->InRing().LitButton()));
            ++presses;
            continue;
        }
        game->Frame();
    }
    Tap(resultNext);
    EXPECT_FLOAT_EQ(angle->LastRating(), 1.5f) << "nine lights hit";
    const int reward = ScreenBlackboards::instance->promoInfo.reward;
    ThroughTheResults("Screens/Angle");
    EXPECT_EQ(player->isConsecutiveShowType, Enums::PromotionType::ANGLE);
    // 1.5 / 5 is 3 / 10, kept in whole numbers. Multiplying first matters: a reward of 45 gives
    // 135 / 10 = 13, while dividing first would give 4 * 3 = 12.
    ExpectTheNightPaidAndSaved(170, over + reward * 3 / 10, 50);  // 1.5 of 5 stars, floored
}

}  // namespace

namespace {

// The rating (with its retry offer), stats and level-up panels in a short and two long
// languages; with TOLVARO_SCREENSHOT_DIR set they are written there to be looked at.
TEST_F(ShowNightFromHomeTest, TheResultPanelsInEnglishGermanAndRussian) {
    // The three languages share one fixture and one running game, so each pass must undo at its
    // end what would disturb the next.
    for (Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian}) {
        const std::string name(EnumName(lang));
        // Adds the language to every failure message inside the loop.
        SCOPED_TRACE(name);
        player->playerLanguage = lang;
        LanguageDataManager::instance->SetLanguage(lang);
        LanguageCtrl::RaiseLangSelect();
        player->inventoryOpener.Referee(2);
        // This test skips the show screens, so it fills in the match details itself, and does so
        // before entering the match state. The reference makes the writes land in the shared
        // blackboard.
        MatchInfo& info = ScreenBlackboards::instance->matchInfo;
        info.promotion = promotion;
        info.opponent = promotion->PromotionRosterWithoutChampions().front();
        info.reward = 40;
        info.isGoingToWin = true;
        KStateManager::instance->SwitchState(S::MATCH_STATE);
        game->Frame();
        auto* match = game->scene().Find("Screens/Match")->GetComponent<MatchManager>();
        // The commentary is stopped and its end-of-match event raised by hand with a rating of
        // 2.5, which brings up the rating panel without playing a match.
        match->commentary->Deactivate();
        match->commentary->matchOver.Invoke(2.5f);
        game->Frame();
        const std::string dialog = "Screens/Match/RatingScreen/Dialog/";
        ASSERT_TRUE(Shown(dialog + "RetryText"));
        ASSERT_TRUE(Shown(dialog + "Referee/RefereeButton"));
        for (const char* caption : {"Title", "RetryText", "RetryButton/Text", "Referee/RefereeButton/Text", "NextButton/Text"}) {
            const std::string text = game->TextOf(dialog + caption);
            EXPECT_FALSE(text.empty()) << caption;
            // An underscore is taken as the sign of an untranslated key, so a caption in these
            // languages must not contain one.
            EXPECT_EQ(text.find('_'), std::string::npos) << caption << " shows its key: " << text;
        }
        Shot("rating-" + name);
        Tap(dialog + "NextButton");
        // the feedback comes in from below, and its Next only once it is in place
        engine::GameObject* card = game->scene().Find("Screens/Match/FeedbackScreen/Dialog");
        ASSERT_TRUE(Shown("Screens/Match/FeedbackScreen"));
        // Tap has run just one frame since the click, so the card is still more than 100 units
        // below its resting place at 0.
        EXPECT_LT(card->rect.anchoredPosition.y, -100.0f);
        EXPECT_FALSE(Shown("Screens/Match/FeedbackScreen/Dialog/NextButton"));
        // Click is used directly because it has to be refused here; Tap would wait for the button
        // to appear and then succeed.
        EXPECT_FALSE(game->Click("Screens/Match/FeedbackScreen/Dialog/NextButton"));
        game->Tick(0.3f);
        // Still hidden after 0.3 seconds; a further second, 1.3 in total, is enough for the card
        // to settle and the button to show.
        EXPECT_FALSE(Shown("Screens/Match/FeedbackScreen/Dialog/NextButton"));
        game->Tick(1.0f);
        EXPECT_FLOAT_EQ(card->rect.anchoredPosition.y, 0.0f);
        EXPECT_TRUE(Shown("Screens/Match/FeedbackScreen/Dialog/NextButton"));
        Shot("feedback-" + name);
        Tap("Screens/Match/FeedbackScreen/Dialog/NextButton");
        ASSERT_TRUE(Shown("Screens/Match/StatsScreen"));
        game->Tick(5.0f);  // the totals have counted up
        Shot("stats-" + name);
        // Set while the stats panel is up and before its Next is tapped, so that the tap leads on
        // to the level-up panel.
        player->hasLeveledUp = true;
        player->level = 4;
        player->levelUpQuantity = 1;
        Tap("Screens/Match/StatsScreen/Dialog/NextButton");
        ASSERT_TRUE(Shown("Screens/Match/LevelUpScreen"));
        game->Tick(3.0f);
        Shot("levelup-" + name);
        // Leaving the match state here lets the next language enter it anew, and the level-up flag
        // is cleared so it does not carry over into that pass.
        KStateManager::instance->SwitchState(S::SETTINGS_STATE);
        game->Frame();
        player->hasLeveledUp = false;
    }
}

}  // namespace
