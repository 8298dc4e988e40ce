/*
 * Drives match, promo and angle segments through the whole game: a test fills the shared
 * blackboard or player data, switches state, runs frames, taps buttons by scene path, then checks
 * screens, ratings and saved data. The usual path out of a segment is rating, feedback, stats,
 * then home, with extra panels put in for titles, level-ups, unlocked promotions, perks, closing
 * words or a missing booking. Tests that are not about the play itself skip it, either by raising
 * matchOver with a chosen rating or by booking a ticket or title win. Blackboard fields that shape
 * a segment have to be set before SwitchState, and a frame has to run before the new screen is
 * inspected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "engine/services/FakeAds.h"
#include "shell/ads/AdsManager.h"
#include "persistence/SaveManager.h"
#include "shell/state/KStateManager.h"
#include "show/PromoterClosingWords.h"
#include "show/SegmentExit.h"
#include "engine/Log.h"
#include "shell/language/DialogueBanks.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/MatchCommentaryManager.h"
#include "show/AngleManager.h"
#include "show/MatchManager.h"
#include "show/PromoManager.h"
#include "show/SegmentParts.h"
#include "show/MatchMoveManager.h"
#include "tests/e2e/SegmentFixtures.h"
#include "tests/e2e/ShellScreensGame.h"
#include "screens/Texts.h"
#include "ui/RectMath.h"
#include "ui/Text.h"
#include "ui/UISystem.h"

using S = KStateManager::states;

namespace {

// Kept as a plain C string, so each use wraps it in std::string before appending; two character
// pointers cannot be joined with +.
constexpr const char* Match = "Screens/Match";

// The show night's segments played in the whole game, from their screen's entry on.
class ShowNightGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start(S::SETTINGS_STATE, false);
        // TOLVARO_SHOT_LANG=de or ru plays the segments in a long language (for the screenshots).
        const char* lang = std::getenv("TOLVARO_SHOT_LANG");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null, so unset becomes empty. Values other than de and ru leave the language as Start
        // set it.
        const std::string l = lang ? lang : "";
        if (l == "de" || l == "ru") {
            const Enums::Lang chosen = l == "de" ? Enums::Lang::Deutsch : Enums::Lang::Russian;
            LanguageDataManager::instance->SetLanguage(chosen);
            PlayerDataManager::instance->playerData->playerLanguage = chosen;
            // Raised after both the language manager and the player record hold the new language,
            // so listeners that read either one see the same choice.
            LanguageCtrl::RaiseLangSelect();
        }
    }

    static std::shared_ptr<PromotionData> BookedPromotion() { return segment_fixtures::BookedPromotion(); }
    static std::shared_ptr<PromotionData::PromotionWrestlerData> Opponent(const PromotionData& p) {
        return segment_fixtures::Opponent(p);
    }
    // Looks the component up in the live scene and uses the result of Find directly, so the match
    // screen must already exist there. Callers switch to MATCH_STATE and run a frame first.
    MatchManager* Manager() { return game->scene().Find(Match)->GetComponent<MatchManager>(); }

    // With TOLVARO_SCREENSHOT_DIR set, the screen as it stands is written there.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    // Waits up to 12 seconds for the control, then clicks it whether or not the wait succeeded, so
    // a control that never came in is reported with its path and the click's own message.
    // ASSERT_TRUE returns from Tap alone; the calling test carries on after the recorded failure.
    void Tap(const std::string& path) {
        // a result panel's Next wakes up once the panel has come in
        if (!game->IsShown(path)) game->RunUntil([&] { return game->IsShown(path); }, 12.0f);
        auto r = game->Click(path);
        ASSERT_TRUE(r) << path << ": " << r.message;
    }

    ShellScreensGame game;
};

// The commentary as a player reads it: every line's words sit inside their card, however long
// the line; the player's name is written the same way in every line; and the header shows the
// player's own wrestler, not a bare disc.
TEST_F(ShowNightGamesTest, CommentaryLinesSitInsideTheirCardsAndThePlayerIsOurWrestler) {
    // A reference into the shared blackboard, not a copy: what is written here is what the match
    // screen finds when it is entered.
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    PlayerDataManager::instance->playerData->playerName = "Rita Vane";
    info.promotion = BookedPromotion();
    info.opponent = Opponent(*info.promotion);
    info.difficulty = 3.0f;
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    MatchManager* m = Manager();
    const std::string next = std::string(Match) + "/Panel/Buttons/NextButton";
    // Plays on until four lines are up, at most 400 steps. Next is clicked only while no move is
    // open; otherwise a frame passes. The check after the loop settles for three lines, which is
    // enough to measure.
    for (int i = 0; i < 400 && m->commentary->Lines().size() < 4; ++i) {
        if (game->IsShown(next) && !m->moves->IsActive()) game->Click(next);
        else game->Frame();
    }
    ASSERT_GE(m->commentary->Lines().size(), 3u);
    // Lays the scene out before measuring, so the rectangles below belong to the text now shown
    // and not to an earlier layout.
    ui::UpdateLayout(game->scene());
    // Labels and boxes are parallel lists: label i is measured against card i. Labels with no
    // words yet are skipped because they have no line to place.
    for (size_t i = 0; i < m->lineLabels.size(); ++i) {
        if (m->lineLabels[i]->text.empty()) continue;
        const ui::Rect text = ui::RectMath::WorldRect(m->lineLabels[i]->gameObject());
        const ui::Rect card = ui::RectMath::WorldRect(m->lineBoxes[i]->gameObject());
        EXPECT_GE(text.xMin() - card.xMin(), 80.0f) << "line " << i << " starts on the card's edge";
        EXPECT_GE(card.xMax() - text.xMax(), 80.0f) << "line " << i << " runs to the card's edge";
        // The rectangle checks above cover the label's box, while this one covers the words drawn
        // in it, which could be wider than the box. Half a unit is allowed for rounding.
        EXPECT_LE(m->lineLabels[i]->GetRenderedWidth(), text.width + 0.5f) << "line " << i << " runs past its card";
    }
    for (const auto& line : m->commentary->Lines()) {
        // A loose Text, attached to no object, serves to strip the rich text markup. Searching the
        // plain words means a tag inside the name cannot hide an upper-case spelling from the
        // search.
        ui::Text probe;
        probe.richText = true;
        probe.text = line.text;
        const std::string plain = probe.PlainText();
        EXPECT_EQ(plain.find("RITA VANE"), std::string::npos) << plain;
    }
    auto* wrestler = game->scene().Find(std::string(Match) + "/Panel/Header/Pictures/PlayerPicture/Wrestler");
    ASSERT_NE(wrestler, nullptr);
    auto* body = wrestler->FindChild("Base");
    ASSERT_NE(body, nullptr);
    // Three things are needed for a visible body: the object exists, it is active, and its image
    // has a sprite. Checking the sprite alone would pass for a hidden body.
    EXPECT_TRUE(body->activeSelf());
    EXPECT_NE(body->GetComponent<ui::Image>()->sprite, nullptr) << "the player's picture has no body";
    Shot("match-commentary-lines");
}

// A whole match from the match screen: three moves played with taps on the move screen, the
// finish, and the rating of 0 to 5 in half stars; then home.
TEST_F(ShowNightGamesTest, AMatchIsPlayedWithTapsThroughThreeMovesToItsRating) {
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    PlayerDataManager::instance->playerData->playerName = "Rita Vane";
    info.promotion = BookedPromotion();
    info.opponent = Opponent(*info.promotion);
    info.difficulty = 3.0f;
    // The booked result is fixed as a win here; how well the taps go is measured separately, by
    // the rating.
    info.isGoingToWin = true;
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "MATCH_STATE");
    MatchManager* m = Manager();
    ASSERT_EQ(m->commentary->MoveQuantity(), 3);

    const std::string next = std::string(Match) + "/Panel/Buttons/NextButton";
    const std::string tap = std::string(Match) + "/MoveScreen/GameArea/TapArea";
    const std::string moveNext = std::string(Match) + "/MoveScreen/GameArea/Result/NextButton";
    int moves = 0;
    std::set<std::string> shots;
    // Each pass does one thing, a tap or a frame, according to what is on screen. The move's
    // result button is looked for first, then its tap area, then the commentary's Next. The cap of
    // 20000 steps turns a stuck match into a failed assertion instead of an endless loop.
    for (int step = 0; step < 20000 && !game->IsShown(std::string(Match) + "/RatingScreen"); ++step) {
        if (game->IsShown(moveNext)) {
            Tap(moveNext);
            // Counted when a result is dismissed, not on taps in the move itself, since one move
            // can take many taps. Three moves must therefore give exactly three.
            ++moves;
        } else if (game->IsShown(tap)) {
            // The move game covers the commentary page: none of it is drawn under it.
            const engine::GameObject* commentary = game->scene().Find(std::string(Match) + "/Panel");
            // Walks from each drawn object up through its parents. Meeting the commentary panel
            // anywhere on the way means something of that page was drawn, however deeply nested it
            // is.
            for (const auto& cmd : game->lastDrawList().commands)
                for (const engine::GameObject* g = cmd.source; g; g = g->parent())
                    ASSERT_NE(g, commentary) << "drawn under the move game: " << cmd.source->Path();
            const auto kind = m->moves->CurrentMove();
            // A tap is sent only when the fixture judges that it would land; otherwise one frame
            // passes and the question is asked again. This is what makes the taps well timed and
            // lets the test expect at least 2.5 at the end.
            const bool ready = segment_fixtures::ATapWouldLand(*m, 0.1f);
            const std::string shot = std::string("match-") + std::string(EnumName(kind));
            // The insert comes after the InGame checks, so a move's name is not used up while its
            // game has yet to begin. Insert returns true in second just the first time, giving one
            // picture per kind of move.
            if (m->moves->Aerial().InGame() || m->moves->Power().InGame() || m->moves->Submission().InGame())
                if (shots.insert(shot).second) Shot(shot);
            if (ready) Tap(tap);
            else game->Frame();
        } else if (game->IsShown(next)) {
            if (shots.insert("match-commentary").second) Shot("match-commentary");
            Tap(next);
        } else {
            game->Frame();
        }
    }
    // A failure here means the loop ran out of steps, so the message lists which panels were
    // showing and how far the move had got, to tell where the match stopped.
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/RatingScreen"))
        << "moves " << moves << " in move " << m->commentary->InMove() << " move open " << m->moves->IsActive()
        << " result " << m->moves->ShowingResult() << " kind " << EnumName(m->moves->CurrentMove()) << " ratio "
        << m->moves->Submission().Ratio() << " in game " << m->moves->Submission().InGame() << " tap shown "
        << game->IsShown(tap) << " next shown " << game->IsShown(moveNext) << " root " << game->IsShown(std::string(Match) + "/MoveScreen/GameArea/Result") << " area " << game->IsShown(std::string(Match) + "/MoveScreen/GameArea");
    game->Frame();
    Shot("match-rating");
    EXPECT_EQ(moves, 3);
    const float rating = m->LastRating();
    EXPECT_GE(rating, 0.0f);
    EXPECT_LE(rating, 5.0f);
    // Doubling a half-star rating gives a whole number: 3.5 becomes 7 and equals its rounded
    // value, while 3.3 becomes 6.6 and does not equal 7.
    EXPECT_FLOAT_EQ(rating * 2.0f, std::round(rating * 2.0f)) << "half stars";
    // well-timed taps make a good match
    EXPECT_GE(rating, 2.5f);
    EXPECT_FALSE(game->TextOf(std::string(Match) + "/RatingScreen/Dialog/Value").empty());

    Tap(std::string(Match) + "/RatingScreen/Dialog/NextButton");
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/FeedbackScreen"));
    // More than four characters is asked of each quote, so an empty or nearly empty text fails
    // without tying the test to one wording.
    for (const char* who : {"Fan1", "Fan2", "Opponent", "Promoter"})
        EXPECT_GT(game->TextOf(std::string(Match) + "/FeedbackScreen/Dialog/" + who + "/Quote").size(), 4u) << who;
    Shot("match-feedback");
    Tap(std::string(Match) + "/FeedbackScreen/Dialog/NextButton");
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/StatsScreen"));
    Shot("match-stats");
    Tap(std::string(Match) + "/StatsScreen/Dialog/NextButton");
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
}

// Escape must walk the same chain as the Next buttons: rating, feedback, stats, then the question
// about bookings. No move is played; the match is ended from the test with a rating of 3.5.
TEST_F(ShowNightGamesTest, TheBackKeyLeavesTheRatingTheWayItsButtonDoes) {
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    info.promotion = BookedPromotion();
    // Clears the dates across the whole catalogue, so no other promotion can count as a booking
    // and the flow has to end on the question instead of home. It comes after BookedPromotion, so
    // dates given there to a catalogue promotion are cleared too.
    for (auto& p : PromotionDataManager::instance->AllPromotionData()) p->_contractDates = 0;
    info.opponent = Opponent(*info.promotion);
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    MatchManager* m = Manager();
    // Stops the commentary before its end is raised by hand, so it does not go on running beneath
    // the result panels. The value passed to matchOver becomes the match's rating.
    m->commentary->Deactivate();
    m->commentary->matchOver.Invoke(3.5f);
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/RatingScreen"));
    game->Key(ui::Key::Escape);
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/FeedbackScreen"));
    game->Key(ui::Key::Escape);
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/StatsScreen"));
    game->Key(ui::Key::Escape);
    game->Frame();
    // no dates left anywhere: the player is asked, and yes opens the world screen to book more
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/NoBookings"));
    Shot("no-bookings");
    Tap(std::string(Match) + "/NoBookings/Dialog/YesButton");
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "WORLD_STATE") << "no dates left: the world screen books new ones";
}

// A promo from its screen: the five right lines are found again after the mix.
TEST_F(ShowNightGamesTest, APromoIsPlayedByPickingTheRightLines) {
    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    // Set on the promotion before the screen is entered, because the promo's lines are already
    // laid out by the first frame.
    info.promotion->contractDisposition = Enums::Disposition::TWEENER;
    info.difficulty = 5.0f;
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "PROMO_STATE");
    PromoManager* m = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
    Shot("promo-memorize");
    // Every phase says what is coming: remember, watch the mix, then pick knowing one wrong line
    // ends the promo.
    const std::string instructions = "Screens/Promo/Panel/Instructions";
    EXPECT_EQ(game->TextOf(instructions), screens::TextOf({"PROMO_STATE", "promo_game_instruction"}));
    // Read while the lines are still being shown. The same indices are tapped after the mix, so
    // they must go on naming the right tiles once these have been moved around.
    const std::vector<int> right = m->Game().RightTiles();
    ASSERT_EQ(right.size(), 5u);
    for (const auto& tile : m->Game().Tiles()) EXPECT_FALSE(tile.text.empty());
    ASSERT_TRUE(game->RunUntil([m] { return m->Game().state() == PromoGame::State::MIXING; }, 10.0f));
    // A little time inside the mix, so the picture shows tiles on the move; it has to stay shorter
    // than the mix, as the instruction checked next belongs to that phase.
    game->Tick(0.3f);
    Shot("promo-mixing");
    EXPECT_TRUE(game->IsShown(instructions));
    EXPECT_EQ(game->TextOf(instructions), screens::TextOf({"PROMO_STATE", "promo_mixing_instruction"}));
    ASSERT_TRUE(game->RunUntil([m] { return m->Game().state() == PromoGame::State::ANSWERING; }, 10.0f));
    game->Frame();
    EXPECT_EQ(game->TextOf(instructions), screens::TextOf({"PROMO_STATE", "promo_answer_instruction"}));
    // Four of the five right tiles, which leaves the round open for a picture. The fifth, tapped
    // after it, completes the answer and makes the game perfect.
    for (size_t i = 0; i < 4; ++i) Tap("Screens/Promo/Panel/Tiles/Tile" + std::to_string(right[i]));
    Shot("promo-answering");
    Tap("Screens/Promo/Panel/Tiles/Tile" + std::to_string(right[4]));
    game->Frame();
    EXPECT_TRUE(m->Game().Perfect());
    Shot("promo-result");
    Tap("Screens/Promo/Panel/Tiles/Result/NextButton");
    game->Frame();
    EXPECT_FLOAT_EQ(m->LastRating(), 5.0f);
    Shot("promo-rating");
    Tap("Screens/Promo/RatingScreen/Dialog/NextButton");
    game->Frame();
    Tap("Screens/Promo/FeedbackScreen/Dialog/NextButton");
    game->Frame();
    Tap("Screens/Promo/StatsScreen/Dialog/NextButton");
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
}

// Both angles from their screen: the lit button pressed in time, the boxes opened.
TEST_F(ShowNightGamesTest, TheInRingAndBackstageAnglesArePlayedWithTaps) {
    for (MatchType kind : {MatchType::InRingAngle, MatchType::BackstageAngle}) {
        SCOPED_TRACE(std::string(EnumName(kind)));
        // The angle screen takes its kind from the player record, not from the blackboard, so this
        // has to be set before the switch. The Backstage check below confirms that it was picked
        // up.
        PlayerDataManager::instance->playerData->curMatchType = kind;
        PromoInfo& info = ScreenBlackboards::instance->promoInfo;
        info.promotion = BookedPromotion();
        info.opponent = Opponent(*info.promotion);
        info.difficulty = 8.0f;
        KStateManager::instance->SwitchState(S::ANGLE_STATE);
        game->Frame();
        ASSERT_EQ(game->CurrentState(), "ANGLE_STATE");
        AngleManager* m = game->scene().Find("Screens/Angle")->GetComponent<AngleManager>();
        ASSERT_EQ(m->Backstage(), kind == MatchType::BackstageAngle);
        const std::string resultNext = "Screens/Angle/Panel/GameArea/Result/NextButton";
        if (!m->Backstage()) {
            // Before the first light the screen counts down to it, so its short wait is no surprise.
            game->Frame();
            const std::string before = game->TextOf("Screens/Angle/Panel/Instruction");
            EXPECT_NE(before, screens::TextOf({"ANGLE_STATE", "hit_the_light"}));
            // Some digit must be in the text, which shows that a number is being counted down
            // without fixing which one. The check above rules out the hit instruction being up too
            // early.
            EXPECT_NE(before.find_first_of("0123456789"), std::string::npos) << before;
            Shot("angle-first-light");
        }
        int presses = 0;
        bool shot = false;
        // Runs until the result's Next appears, within 20000 steps. Passes that tap use continue
        // to look at the game's state again at once; the others let a frame go by.
        for (int frame = 0; frame < 20000 && !game->IsShown(resultNext); ++frame) {
            if (!m->Backstage() && m->InRing().state() == InRingLightGame::State::CLICKING) {
                if (!shot) {
                    game->Frame();
                    EXPECT_EQ(game->TextOf("Screens/Angle/Panel/Instruction"), screens::TextOf({"ANGLE_STATE", "hit_the_light"}));
                    Shot("angle-inring"), shot = true;
                }
                // nine right presses, then the light is let go
                if (presses < 9) {
                    // The lit button is asked for at the moment of each tap, because it changes
                    // from one light to the next; a remembered index could press a dark one.
                    Tap("Screens/Angle/Panel/GameArea/Lights/Light" + std::to_string(m->InRing().LitButton()));
                    ++presses;
                    continue;
                }
            }
            // Opens the first box whenever the game is waiting for a choice and active. In its
            // other states the loop falls through to a plain frame, so box animations and the end
            // of the game can run.
            if (m->Backstage() && m->Boxes().state() == BackstageBoxGame::State::WAITING && m->Boxes().IsActive()) {
                Tap("Screens/Angle/Panel/GameArea/Boxes/Box0");
                game->Frame();
                if (!shot) Shot("angle-backstage"), shot = true;
                continue;
            }
            game->Frame();
        }
        ASSERT_TRUE(game->IsShown(resultNext));
        Tap(resultNext);
        game->Frame();
        const float rating = m->LastRating();
        EXPECT_FLOAT_EQ(rating * 2.0f, std::round(rating * 2.0f));
        // Nine presses are made each time, so the in-ring rating can be pinned at 1.5. The
        // backstage rating is held only to be above zero and, like the other, a multiple of one
        // half.
        if (kind == MatchType::InRingAngle) EXPECT_FLOAT_EQ(rating, 1.5f) << "nine lights hit";
        else EXPECT_GT(rating, 0.0f);
        Shot(std::string("angle-rating-") + std::string(EnumName(kind)));
        // the back key leaves the rating, the feedback, then the stats, as their buttons do
        game->Key(ui::Key::Escape);
        game->Frame();
        ASSERT_TRUE(game->IsShown("Screens/Angle/FeedbackScreen"));
        game->Key(ui::Key::Escape);
        game->Frame();
        ASSERT_TRUE(game->IsShown("Screens/Angle/StatsScreen"));
        game->Key(ui::Key::Escape);
        game->Frame();
        EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    }
}

// Leaving a played match pays the fee, uses a contract date, pleases the promoter, grants the
// stats once and saves the records; a retry is earned only by an advert watched to its end.
TEST_F(ShowNightGamesTest, LeavingAMatchPaysUsesADateAndSavesAndOnlyAWatchedAdvertRetries) {
    engine::FakeAds ads;
    // The manager is handed the address of a local, so this fake has to outlive every advert shown
    // in the test.
    AdsManager::instance->service = &ads;
    PlayerData& player = *PlayerDataManager::instance->playerData;
    player.money(100);
    // Kept as a baseline, since the player may start with a value other than zero; later checks
    // compare against over + 36.
    const int over = player.Over();
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    info.promotion = BookedPromotion();
    info.promotion->contractPayPerMatch = 70;
    info.promotion->matchWinCount = 0;
    info.promotion->PromoterHappiness(50);
    info.opponent = Opponent(*info.promotion);
    info.reward = 40;
    info.isGoingToWin = true;
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    MatchManager* m = Manager();
    m->commentary->Deactivate();
    m->commentary->matchOver.Invoke(2.5f);
    game->Frame();
    const std::string retry = std::string(Match) + "/RatingScreen/Dialog/RetryButton";
    ASSERT_TRUE(game->IsShown(retry));

    // skipped, then failed: the rating stays and so does the match's end
    for (auto outcome : {engine::AdShowCompletion::Skipped, engine::AdShowCompletion::Failed}) {
        ads.SetShowOutcome(outcome);
        Tap(retry);
        // Half a second for the advert to report its outcome. Checking straight after the tap
        // could pass just because the answer had not arrived yet.
        game->Tick(0.5f);
        EXPECT_TRUE(game->IsShown(std::string(Match) + "/RatingScreen"));
        EXPECT_FALSE(m->commentary->IsActive()) << "no retry without the reward";
    }
    // watched to the end: the match starts again
    ads.SetShowOutcome(engine::AdShowCompletion::Completed);
    Tap(retry);
    game->Tick(0.5f);
    EXPECT_FALSE(game->IsShown(std::string(Match) + "/RatingScreen"));
    EXPECT_TRUE(m->commentary->IsActive());
    // The retry starts from the first move, with nothing carried over from the match that was
    // rated 2.5.
    EXPECT_EQ(m->commentary->MoveCount(), 0);

    m->commentary->Deactivate();
    m->commentary->matchOver.Invoke(4.5f);
    game->Frame();
    const size_t keysBefore = game->preferences().Size();
    // Gives the history known contents once the retry is over, so the list checked below shows
    // exactly what leaving the rating adds.
    info.promotion->_showRatings = {1.0f, 2.0f};
    // Emptied so that a last match found later must have been written by this exit. It stays empty
    // until the stats' Next is tapped.
    info.promotion->LastMatch(std::nullopt);
    // Starts before the tap, because the rating is logged as its panel is left and the reward as
    // the stats come in.
    engine::LogCapture log;
    Tap(std::string(Match) + "/RatingScreen/Dialog/NextButton");
    game->Frame();
    // the retried match's rating is the one the promotion keeps, once, with the result
    EXPECT_EQ(info.promotion->GetShowRatings(), (std::vector<float>{1.0f, 2.0f, 4.5f}));
    // The ratings add up to 1 + 2 + 4.5 = 7.5, and the expected performance is that sum over 4,
    // which is 1.875, although the list holds three ratings.
    EXPECT_FLOAT_EQ(info.promotion->promotionPerformance, 7.5f / 4.0f);
    EXPECT_TRUE(log.Contains("^-^Match rating : 4.5"));
    Tap(std::string(Match) + "/FeedbackScreen/Dialog/NextButton");
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/StatsScreen"));
    EXPECT_EQ(player.Over(), over + 36) << "4.5 / 5 x 40";
    EXPECT_EQ(game->TextOf(std::string(Match) + "/StatsScreen/Dialog/Over/Change"), "+36");
    EXPECT_TRUE(log.Contains("Basic reward: 36. Feud finish reward: 0."));
    EXPECT_EQ(info.promotion->matchWinCount, 0) << "counted on the stats' Next, not when they open";
    EXPECT_FALSE(info.promotion->LastMatch().has_value());
    Tap(std::string(Match) + "/StatsScreen/Dialog/NextButton");
    game->Tick(0.5f);
    ASSERT_TRUE(info.promotion->LastMatch().has_value());
    EXPECT_FLOAT_EQ(info.promotion->LastMatch()->score, 4.5f);
    EXPECT_TRUE(info.promotion->LastMatch()->won);
    EXPECT_EQ(info.promotion->GetShowRatings().size(), 3u) << "recorded once";
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    // The starting 100 plus the contract's pay of 70 per match. The booking's three dates have
    // dropped to two, which shows that a single date was used despite the retry.
    EXPECT_EQ(player.money(), 170);
    EXPECT_EQ(info.promotion->contractDaysLeft(), 2);
    EXPECT_GT(info.promotion->PromoterHappiness(), 50);
    EXPECT_EQ(player.Over(), over + 36) << "granted once";
    EXPECT_EQ(player.isConsecutiveShowType, Enums::PromotionType::MATCH);
    EXPECT_FALSE(info.promotion->GetShowResults().empty());
    EXPECT_EQ(info.promotion->matchWinCount, 1);
    EXPECT_GT(game->preferences().Size(), keysBefore) << "the records were saved";
    // Detaches the fake before it goes out of scope; the game outlives this function's locals and
    // must not keep a pointer to a destroyed service.
    AdsManager::instance->service = nullptr;
}

// The flag of a first world title is set before the chained save starts, so the saved record
// carries it.
TEST_F(ShowNightGamesTest, AFirstWorldTitleIsInTheSavedRecord) {
    game->Tick(0.2f);  // the save service is ready once the cloud is
    PlayerData& player = *PlayerDataManager::instance->playerData;
    auto promotion = BookedPromotion();
    player.AddChampionship(promotion, 1);
    SegmentExit::Facts facts;
    facts.promotion = promotion;
    facts.rating = 4.0f;
    facts.won = true;
    facts.wonWorldTitle = true;
    // Captured by reference in the callback, so it must stay alive until the save reports back;
    // the wait below sees to that.
    bool saved = false;
    EXPECT_EQ(SegmentExit::Leave(facts, player, [&saved] { saved = true; }), SegmentExit::Route::FirstWorldTitle);
    EXPECT_TRUE(player.hasDoneMatchBelt);
    ASSERT_TRUE(game->RunUntil([&saved] { return saved; }, 5.0f));
    // Wiped in memory after the save, so the flag can be true again only if the load brought it
    // back from the saved record.
    player.hasDoneMatchBelt = false;
    bool loaded = false;
    SaveManager::instance->LoadData([&loaded](bool ok, const std::string&) { loaded = ok; });
    ASSERT_TRUE(game->RunUntil([&loaded] { return loaded; }, 5.0f));
    // Read again through the manager rather than through player, so the check holds whether
    // loading fills the same object or puts a new one in its place.
    EXPECT_TRUE(PlayerDataManager::instance->playerData->hasDoneMatchBelt);
}

// The contract's last date: the promoter's closing words follow, chosen by happiness, and they
// follow a change of language while shown.
TEST_F(ShowNightGamesTest, ThePromotersClosingWordsFollowTheLastDateAndAChangeOfLanguage) {
    EXPECT_EQ(PromoterClosingWords::MoodOf(70), PromoterClosingWords::Mood::Happy);
    EXPECT_EQ(PromoterClosingWords::MoodOf(69), PromoterClosingWords::Mood::Fine);
    EXPECT_EQ(PromoterClosingWords::MoodOf(50), PromoterClosingWords::Mood::Fine);
    EXPECT_EQ(PromoterClosingWords::MoodOf(49), PromoterClosingWords::Mood::Unhappy);
    EXPECT_EQ(PromoterClosingWords::MoodOf(30), PromoterClosingWords::Mood::Unhappy);
    EXPECT_EQ(PromoterClosingWords::MoodOf(29), PromoterClosingWords::Mood::Bad);

    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    // One date left, so leaving this promo uses up the contract and brings on the closing words.
    // The happiness of 20 lies below 30, which selects the bad mood's bank loaded further down.
    info.promotion->_contractDatesLeft = 1;
    info.promotion->PromoterHappiness(20);
    info.withTicket = true;  // straight to five stars
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    for (const char* panel : {"RatingScreen", "FeedbackScreen", "StatsScreen"}) {
        Tap(std::string("Screens/Promo/") + panel + "/Dialog/NextButton");
        game->Frame();
    }
    const std::string words = "Screens/Promo/PromoterFeedbackScreen/Dialog/Words";
    ASSERT_TRUE(game->IsShown("Screens/Promo/PromoterFeedbackScreen"));
    const std::string english = game->TextOf(words);
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(info.promotion->contractDaysLeft(), 0);

    PlayerDataManager::instance->playerData->playerLanguage = Enums::Lang::Deutsch;
    // The words are already on screen, so nothing would fetch them again without this event. The
    // language is stored first for the listeners to read.
    LanguageCtrl::RaiseLangSelect();
    game->Frame();
    const std::string german = game->TextOf(words);
    EXPECT_NE(german, english);
    auto bank = DialogueBanks::Load(Enums::Lang::Deutsch, PromoterClosingWords::BankPath(PromoterClosingWords::Mood::Bad));
    ASSERT_TRUE(bank);
    bool found = false;
    // The words shown may be any of the bank's options, so all are tried. Just the first 12 bytes
    // are compared, which leaves later differences between the stored line and the shown one out
    // of account; substr simply returns less for a shorter line.
    for (const auto& line : bank->options)
        found |= line.substr(0, 12) == german.substr(0, 12);
    EXPECT_TRUE(found) << german;
    Shot("promoter-feedback-de");
    Tap("Screens/Promo/PromoterFeedbackScreen/Dialog/NextButton");
    game->Frame();
    // the contract ended and no other runs; the back key (like no) goes home
    ASSERT_TRUE(game->IsShown("Screens/Promo/NoBookings"));
    game->Key(ui::Key::Escape);
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
}

// A level-up after the stats, then the promotions it opened, page by page, from the unlock
// screen's own copy of the list: the catalogue clearing its list does not empty the pages.
TEST_F(ShowNightGamesTest, ALevelUpShowsTheNewlyOpenedPromotionsFromItsOwnCopy) {
    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    info.withTicket = true;
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    Tap("Screens/Promo/RatingScreen/Dialog/NextButton");
    game->Frame();
    Tap("Screens/Promo/FeedbackScreen/Dialog/NextButton");
    game->Frame();
    // the player has just climbed far enough to open new promotions
    PlayerData& player = *PlayerDataManager::instance->playerData;
    // These have to be in place before the stats' Next, which is where the flow turns to the
    // level-up. The old level is derived from them: 40 - 2 = 38, the text checked below.
    player.hasLeveledUp = true;
    player.level = 40;
    player.levelUpQuantity = 2;
    // the perks of those levels, as the level catalogue grants them
    LevelProgressionDataManager::LevelUpPerks perk;
    perk.money = 120;
    perk.referee = 2;
    perk.inventoryPosition = Enums::InventoryPosition::UPPER_CARD;
    LevelProgressionDataManager::instance->_perksAcquired = {perk};
    LevelProgressionDataManager::instance->_gotPerks = true;
    // Worked out from the perks before the flow goes on, so the expected items do not depend on
    // what the screens do to the catalogue. The 120 money and 2 referees give two items; the
    // inventory position adds no page of its own.
    const auto perkItems = segment::PerkItems(LevelProgressionDataManager::instance->PerksAcquired());
    Tap("Screens/Promo/StatsScreen/Dialog/NextButton");
    game->Frame();
    ASSERT_TRUE(game->IsShown("Screens/Promo/LevelUpScreen"));
    EXPECT_EQ(game->TextOf("Screens/Promo/LevelUpScreen/Dialog/Levels/OldLevel"), "38");
    Shot("promo-levelup");
    Tap("Screens/Promo/LevelUpScreen/Dialog/NextButton");
    game->Frame();
    ASSERT_TRUE(game->IsShown("Screens/Promo/UnlockScreen"));
    const size_t unlocked = PromotionDataManager::instance->_newUnlockedPromotions.size();
    ASSERT_GE(unlocked, 2u);
    Shot("promo-unlock");
    // Emptied while the first page is open and after its size has been noted. A screen that still
    // read this list would lose its remaining pages, and the count below would fall short.
    PromotionDataManager::instance->_newUnlockedPromotions.clear();
    // Starts at one because the first page is already open. With three promotions, two taps reveal
    // pages two and three, and a third tap closes the screen without being counted.
    size_t pages = 1;
    std::set<std::string> names{game->TextOf("Screens/Promo/UnlockScreen/Dialog/Promotion/Name")};
    while (game->IsShown("Screens/Promo/UnlockScreen") && pages < 100) {
        Tap("Screens/Promo/UnlockScreen/Dialog/NextButton");
        game->Frame();
        if (game->IsShown("Screens/Promo/UnlockScreen")) {
            ++pages;
            names.insert(game->TextOf("Screens/Promo/UnlockScreen/Dialog/Promotion/Name"));
        }
    }
    EXPECT_EQ(pages, unlocked);
    // A set drops repeated names, so matching the promotion count means that every page showed a
    // different one, not the same page several times.
    EXPECT_EQ(names.size(), unlocked) << "a page per promotion, none empty";
    // then the perks of the two levels, one item a page
    {
        ASSERT_EQ(perkItems.size(), 2u);
        ASSERT_TRUE(game->IsShown("Screens/Promo/PerksScreen"));
        Shot("promo-perks");
        size_t items = 0;
        while (game->IsShown("Screens/Promo/PerksScreen") && items < 100) {
            // With a start position of 0, rfind can match only at the front, so this asks whether
            // the quantity begins with a plus sign.
            EXPECT_EQ(game->TextOf("Screens/Promo/PerksScreen/Dialog/Quantity").rfind("+", 0), 0u);
            Tap("Screens/Promo/PerksScreen/Dialog/NextButton");
            game->Frame();
            // Counted on each tap, including the one that closes the screen, so this ends at the
            // number of pages without a head start of one.
            ++items;
        }
        EXPECT_EQ(items, perkItems.size());
    }
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
}

// A clean win over the champion: the belt changes hands and its screen comes before the
// feedback; a clean loss would have kept it where it was.
TEST_F(ShowNightGamesTest, ACleanWinOverTheChampionShowsTheBelt) {
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    segment_fixtures::BookATitleWin(info);
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    Tap(std::string(Match) + "/RatingScreen/Dialog/NextButton");
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/WonTitleScreen"));
    // The title has to move on both sides, with the player made champion and the opponent no
    // longer one, or two champions would stand in the same promotion.
    EXPECT_TRUE(info.promotion->playerIsChampion);
    EXPECT_FALSE(info.opponent->isChampion);
    EXPECT_EQ(PlayerDataManager::instance->playerData->championships.size(), 1u);
    EXPECT_EQ(game->TextOf(std::string(Match) + "/WonTitleScreen/Dialog/Title/TitleName"),
              LanguageDataManager::instance->LangMatchText("world_title"));
    Shot("match-won-title");
    Tap(std::string(Match) + "/WonTitleScreen/Dialog/NextButton");
    game->Frame();
    EXPECT_TRUE(game->IsShown(std::string(Match) + "/FeedbackScreen"));
    Tap(std::string(Match) + "/FeedbackScreen/Dialog/NextButton");
    game->Frame();
    Tap(std::string(Match) + "/StatsScreen/Dialog/NextButton");
    game->Frame();
    // a first world title: three pages, then home, with the step noted for the tutorial
    ASSERT_TRUE(game->IsShown(std::string(Match) + "/FirstTitlePages"));
    EXPECT_TRUE(PlayerDataManager::instance->playerData->hasDoneMatchBelt);
    Shot("match-first-title");
    // the pages are the tutorial's lines for a first title
    const auto lines = LanguageDataManager::instance->GetLangDataJdataFromResouce(S::TUTORIAL_STATE, "Finishedpromotion");
    // The pointer is tested first, so missing lines fail the assertion instead of being
    // dereferenced. The size of three matters because the loop below indexes exactly that many.
    ASSERT_TRUE(lines && lines->size() == 3u);
    for (int page = 0; page < 3; ++page) {
        // The expected text goes through the same tag replacement as the page, with the player's
        // name put in. The separate search for [P] catches a tag left in both, which a comparison
        // alone would accept.
        EXPECT_EQ(game->TextOf(std::string(Match) + "/FirstTitlePages/Dialog/Text"),
                  segment::MessagePages::ReplaceTags((*lines)[static_cast<std::size_t>(page)].get<std::string>(),
                                                     PlayerDataManager::instance->playerData->playerName));
        EXPECT_EQ(game->TextOf(std::string(Match) + "/FirstTitlePages/Dialog/Text").find("[P]"), std::string::npos);
        Tap(std::string(Match) + "/FirstTitlePages/Dialog/NextButton");
        game->Frame();
    }
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    EXPECT_EQ(ScreenBlackboards::instance->tutorialInfo.tutorialStep, Enums::TutorialSteps::FINISHED_PROMOTION);
}

// Referee boosts of the player's position buy another go, one more each time in a segment.
TEST_F(ShowNightGamesTest, RefereeBoostsBuyARetryAtARisingCost) {
    PlayerData& player = *PlayerDataManager::instance->playerData;
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    info.promotion = BookedPromotion();
    // The boosts are drawn from the inventory that matches the contract's position, so the upper
    // position goes with the upper card filled below. Boosts in another inventory would not show
    // up in this count.
    info.promotion->contractPosition = Enums::Position::UPPER;
    player.inventoryUpperCard.Referee(3);
    info.opponent = Opponent(*info.promotion);
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    MatchManager* m = Manager();
    const std::string referee = std::string(Match) + "/RatingScreen/Dialog/Referee/RefereeButton";
    for (int left : {2, 0}) {
        m->commentary->Deactivate();
        m->commentary->matchOver.Invoke(2.0f);
        game->Frame();
        ASSERT_TRUE(game->IsShown(referee));
        Tap(referee);
        game->Frame();
        EXPECT_TRUE(m->commentary->IsActive()) << "the match starts again";
        EXPECT_EQ(player.inventoryUpperCard.Referee(), left);
    }
    m->commentary->Deactivate();
    m->commentary->matchOver.Invoke(2.0f);
    game->Frame();
    EXPECT_FALSE(game->IsShown(referee)) << "three boosts for the third retry: none left";
    EXPECT_EQ(game->TextOf(std::string(Match) + "/RatingScreen/Dialog/Referee/Count"), "0");
}

// Leaving the screen with a result panel open closes it without running the rest of the flow.
TEST_F(ShowNightGamesTest, LeavingWithTheRatingOpenGrantsNothing) {
    PlayerData& player = *PlayerDataManager::instance->playerData;
    const int fans = player.FansApproval(), money = player.money();
    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    info.withTicket = true;
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    ASSERT_TRUE(game->IsShown("Screens/Promo/RatingScreen"));
    KStateManager::instance->SwitchState(S::SETTINGS_STATE);
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "SETTINGS_STATE");
    EXPECT_FALSE(game->IsShown("Screens/Promo/FeedbackScreen"));
    EXPECT_EQ(player.FansApproval(), fans);
    EXPECT_EQ(player.money(), money);
    // The booking's three dates are all still there, so opening a segment and seeing its rating
    // does not use one; that happens later, on the way out through the stats.
    EXPECT_EQ(info.promotion->contractDaysLeft(), 3);
}

}  // namespace
