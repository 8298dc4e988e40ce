#include <gtest/gtest.h>
#include "ui/Image.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/cloud/CloudOp.h"
#include "multiplay/MultiplayManager.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/MultiplayQueue.h"
#include "persistence/SaveManager.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "show/CommentaryPlayerManager.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "tests/e2e/ShellScreensGame.h"

using S = KStateManager::states;
using Phase = MultiplayManager::Phase;

namespace {

constexpr const char* Screen = "Screens/Multiplay";
constexpr const char* TapArea = "Screens/Multiplay/Panel/Moves/Column/GameArea/TapArea";

// The one-on-one in the whole game: signed in as "me" on the harness's scripted cloud, nobody
// else searching.
class MultiplayDuelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start(S::SETTINGS_STATE, true);
        game->cloud().SetCurrentUser(engine::CloudUser{"me", true, ""});
        ASSERT_TRUE(game->RunUntil([] { return SaveManager::instance && SaveManager::instance->_database; }, 5.0f));
        PlayerDataManager::instance->playerData->playerName = "Rita Vane";
        // TOLVARO_SHOT_LANG=de or ru: the screenshots in a long language
        if (const char* lang = std::getenv("TOLVARO_SHOT_LANG")) {
            const std::string l = lang;
            LanguageDataManager::instance->SetLanguage(l == "ru" ? Enums::Lang::Russian : l == "de" ? Enums::Lang::Deutsch : Enums::Lang::English);
            LanguageCtrl::RaiseLangSelect();
        }
    }
    MultiplayManager* M() { return game->scene().Find(Screen)->GetComponent<MultiplayManager>(); }
    void Enter() {
        KStateManager::instance->SwitchState(S::MULTIPLAY_STATE);
        game->Frame();
        ASSERT_EQ(M()->phase(), Phase::Searching);
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR")) game->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    // Plays the move games with taps at good moments until the match clock ends them.
    void PlayMoves() {
        auto* m = M();
        for (int guard = 0; m->phase() == Phase::Playing && guard < 60 * 60; ++guard) {
            bool now = false;
            if (m->moveInGame()) {
                switch (m->matchType()) {
                    case Enums::MoveType::POWER: now = std::abs(m->powerValue() - 0.5f) < 0.1f; break;
                    case Enums::MoveType::AERIAL: now = m->ringSize() > 180.0f && m->ringSize() < 240.0f; break;
                    default: now = true; break;
                }
            }
            if (now) {
                auto r = game->Click(TapArea);
                ASSERT_TRUE(r) << r.message;
            }
            else game->Frame();
        }
    }

    ShellScreensGame game;
};

// Nobody answers the search: the simulated opponent steps in on the 31st second, and the match
// ends in the result against its points.
TEST_F(MultiplayDuelTest, APlayerWhoFindsNobodyPlaysTheSimulatedOpponent) {
    Enter();
    // The entrance: the waiting panel fades in, then lightning strikes once.
    EXPECT_LT(M()->_waitingfiledCanvasGroup->alpha, 0.5f);
    EXPECT_EQ(M()->LightningStrikes(), 0);
    game->Tick(0.15f);
    EXPECT_EQ(M()->LightningStrikes(), 0) << "the strike waits for the panel";
    game->Tick(0.25f);
    Shot("multiplay-strike");
    EXPECT_FLOAT_EQ(M()->_waitingfiledCanvasGroup->alpha, 1.0f);
    EXPECT_EQ(M()->LightningStrikes(), 1);
    game->Tick(2.1f);
    EXPECT_EQ(M()->LightningStrikes(), 1);
    EXPECT_TRUE(game->IsShown("Screens/Multiplay/Panel/Search/Column/Looking"));
    // The search stands under the one-on-one's own belt, not the weekly competition's.
    const auto belt = game->scene().Find("Screens/Multiplay/Panel/Search/Column/Belt")->GetComponent<ui::Image>()->sprite;
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt, engine::Resources::LoadSprite("Promotions/Assets/promotion_1on1 Multiplay_belt"));
    EXPECT_NE(game->TextOf("Screens/Multiplay/Panel/Search/Column/Looking/Remaining").find("2s"), std::string::npos)
        << game->TextOf("Screens/Multiplay/Panel/Search/Column/Looking/Remaining");
    Shot("multiplay-search");
    // the creator waits thirty polls, then the bot joins
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Countdown; }, 34.0f));
    const auto& names = MultiplayQueue::BotNames();
    EXPECT_NE(std::find(names.begin(), names.end(), M()->opponent()), names.end()) << M()->opponent();
    EXPECT_GE(M()->difficulty(), 1);
    EXPECT_LE(M()->difficulty(), 9);
    EXPECT_EQ(game->TextOf("Screens/Multiplay/Panel/Search/Column/Found/Column/OpponentName"), M()->opponent());
    EXPECT_EQ(game->TextOf("Screens/Multiplay/Panel/Search/Column/Found/Column/Difficulty"),
              "difficulty : " + std::to_string(M()->difficulty()));
    game->Tick(0.5f);
    Shot("multiplay-countdown");
    EXPECT_TRUE(M()->isJoinA());
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Playing; }, 5.0f));
    game->Tick(1.5f);
    Shot("multiplay-move");
    PlayMoves();
    ASSERT_EQ(M()->phase(), Phase::Finished);
    EXPECT_GT(M()->moveScore(), 0);
    // the bot never finishes: the result is forced after the fourth look
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown("Screens/Multiplay/Panel/Moves/Column/Next"); }, 6.0f));
    ASSERT_TRUE(M()->resultInfo());
    const auto& r = *M()->resultInfo();
    EXPECT_EQ(r.nUser1Score, M()->moveScore());
    EXPECT_EQ(r.nUser2Score, M()->shownOpponentScore());  // the simulated points stand for the bot
    const float before = PlayerDataManager::instance->playerData->_multiplayScore;
    ASSERT_TRUE(game->Click("Screens/Multiplay/Panel/Moves/Column/Next"));
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Result; }, 3.0f));
    const int expected = r.nUser1Score > r.nUser2Score ? 2 : r.nUser1Score < r.nUser2Score ? 1 : 0;
    EXPECT_EQ(M()->lastResult(), expected);
    const bool open = InternetConnectionManager::instance && InternetConnectionManager::instance->IsPeriodMultiplay();
    EXPECT_EQ(M()->lastPoints(), open ? MultiplayManager::PointsFor(expected, false) : 0);
    EXPECT_FLOAT_EQ(PlayerDataManager::instance->playerData->_multiplayScore, before + M()->lastPoints());
    Shot("multiplay-result");
    ASSERT_TRUE(game->Click("Screens/Multiplay/Panel/Result/Column/Proceed"));
    game->Tick(0.2f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    // the finished duel against the bot does not stay behind
    game->Tick(MultiplayQueue::duelRemovalDelay + 1.0f);
    EXPECT_TRUE(game->cloud().Peek("Multiplay/Playing").is_null());
}

// A person who joins the search and posts late is scored by what they posted: the simulated
// points never stand in for them, so both sides see the same two scores and the same winner.
TEST_F(MultiplayDuelTest, APersonsLateScoreIsTheirScoreOnBothSides) {
    Enter();
    game->Tick(1.0f);
    const auto searching = game->cloud().Peek("Multiplay/Searching");
    ASSERT_TRUE(searching.is_object() && searching.size() == 1) << searching.dump();
    const std::string duel = searching.begin().key();
    // another install joins the open search
    ASSERT_TRUE(game->cloud().Seed("Multiplay/Searching/" + duel + "/strUser2ID", "\"bo-1\""));
    ASSERT_TRUE(game->cloud().Seed("Multiplay/Searching/" + duel + "/strUser2Name", "\"Guest Bo\""));
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Playing; }, 20.0f));
    EXPECT_EQ(M()->opponent(), "Guest Bo");
    const std::string playing = "Multiplay/Playing/" + duel;
    ASSERT_TRUE(game->cloud().Peek(playing).is_object());
    // the person scores nothing for twenty seconds, then posts a running total of 8
    const float posted = engine::Time::time() + 20.0f;
    auto* m = M();
    for (int guard = 0; m->phase() == Phase::Playing && guard < 60 * 60; ++guard) {
        if (engine::Time::time() >= posted && game->cloud().Peek(playing + "/nUser2Score") == 0)
            ASSERT_TRUE(game->cloud().Seed(playing + "/nUser2Score", "8"));
        bool now = false;
        if (m->moveInGame()) {
            switch (m->matchType()) {
                case Enums::MoveType::POWER: now = std::abs(m->powerValue() - 0.5f) < 0.1f; break;
                case Enums::MoveType::AERIAL: now = m->ringSize() > 180.0f && m->ringSize() < 240.0f; break;
                default: now = true; break;
            }
        }
        if (now) ASSERT_TRUE(game->Click(TapArea));
        else game->Frame();
    }
    ASSERT_EQ(M()->phase(), Phase::Finished);
    ASSERT_TRUE(game->cloud().Seed(playing + "/nUser2Finished", "1"));
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown("Screens/Multiplay/Panel/Moves/Column/Next"); }, 6.0f));
    ASSERT_TRUE(M()->resultInfo());
    const auto& r = *M()->resultInfo();
    // what this side counts is what the other side reads from the same record
    EXPECT_EQ(r.nUser2Score, 8);
    EXPECT_EQ(r.nUser1Score, M()->moveScore());
    EXPECT_EQ(game->cloud().Peek(playing + "/nUser1Score"), M()->moveScore());
    EXPECT_EQ(M()->shownOpponentScore(), 8);
    EXPECT_EQ(game->TextOf("Screens/Multiplay/Panel/Moves/Column/Scores/Theirs"), "Guest Bo: 8");
    ASSERT_TRUE(game->Click("Screens/Multiplay/Panel/Moves/Column/Next"));
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Result; }, 3.0f));
    const int expected = r.nUser1Score > 8 ? 2 : r.nUser1Score < 8 ? 1 : 0;
    EXPECT_EQ(M()->lastResult(), expected);
}

// Leaving while the queue has not answered: the late answers open nothing.
TEST_F(MultiplayDuelTest, AnswersAfterTheSearchWasLeftDoNothing) {
    game->cloud().SetBehaviour(engine::CloudOp::Read, engine::FakeCloud::Behaviour::AfterSeconds(2.0f));
    Enter();
    auto left = game->Click("Screens/Multiplay/Panel/Search/Column/Looking/Leave");
    ASSERT_TRUE(left) << left.message;
    game->Tick(4.0f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    int queueWrites = 0;  // no entry was made for the late answer
    for (const auto& call : game->cloud().Calls())
        if (call.target.rfind("Multiplay/", 0) == 0 && call.op != engine::CloudOp::Read) ++queueWrites;
    EXPECT_EQ(queueWrites, 0);
    EXPECT_EQ(M()->phase(), Phase::Idle);
}

// The back key gives up the search, as the button does.
TEST_F(MultiplayDuelTest, TheBackKeyGivesUpTheSearch) {
    Enter();
    game->Tick(1.0f);
    game->Key(ui::Key::Escape);
    game->Tick(0.3f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    EXPECT_EQ(M()->phase(), Phase::Idle);
}

// A search that nobody answers and no bot fills ends at its limit, back home.
TEST_F(MultiplayDuelTest, TheSearchEndsAtItsLimit) {
    M()->_botAfterSeconds = 1000;
    Enter();
    game->Tick(55.0f);
    EXPECT_EQ(M()->phase(), Phase::Searching);
    game->Tick(7.0f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
}

// When no duel record can be read after the match, nobody wins and no points are given.
TEST_F(MultiplayDuelTest, AnUnreadableDuelEndsAsNoContest) {
    Enter();
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Playing; }, 40.0f));
    game->cloud().SetPathBehaviour("Multiplay/Playing", engine::FakeCloud::Behaviour::Fail("gone"));
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Finished; }, 40.0f));
    // the own finished flag could not be written either: the screen still leads on
    ASSERT_TRUE(game->RunUntil([&] { return game->IsShown("Screens/Multiplay/Panel/Moves/Column/Next"); }, 8.0f));
    EXPECT_FALSE(M()->resultInfo());
    const float before = PlayerDataManager::instance->playerData->_multiplayScore;
    ASSERT_TRUE(game->Click("Screens/Multiplay/Panel/Moves/Column/Next"));
    ASSERT_TRUE(game->RunUntil([&] { return M()->phase() == Phase::Result; }, 3.0f));
    EXPECT_EQ(M()->lastResult(), MultiplayManager::NoContest);
    EXPECT_EQ(M()->lastPoints(), 0);
    EXPECT_FLOAT_EQ(PlayerDataManager::instance->playerData->_multiplayScore, before);
}

// A commentary line still talking when the search closes is stopped, and a commentary switched
// off by a fast match is given back to the sound settings.
TEST_F(MultiplayDuelTest, ClosingTheSearchSilencesTheCommentary) {
    CommentaryPlayerManager* voice = CommentaryPlayerManager::instance;
    ASSERT_TRUE(voice);
    auto clip = engine::Resources::LoadAudioClip("Audio/Commentary/Male/SetupMatch/0");
    ASSERT_TRUE(clip);
    voice->PlayCommentary(clip, 1.0f);
    ASSERT_TRUE(voice->_audioSource->isPlaying());
    Enter();
    ASSERT_TRUE(game->Click("Screens/Multiplay/Panel/Search/Column/Looking/Leave"));
    game->Tick(0.3f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    EXPECT_FALSE(voice->_audioSource->isPlaying());

    voice->DisableCommentary(true);
    ASSERT_FLOAT_EQ(voice->_audioSource->volume(), 0.0f);
    Enter();
    ASSERT_TRUE(game->Click("Screens/Multiplay/Panel/Search/Column/Looking/Leave"));
    game->Tick(0.3f);
    EXPECT_TRUE(voice->_commentaryEnabled);
    EXPECT_FLOAT_EQ(voice->_audioSource->volume(), voice->_baseVolume);
}

TEST(MultiplayRules, PointsAndShownNames) {
    struct Row {
        int result;
        bool outfit;
        int points;
    };
    for (const Row& r : {Row{2, false, 50}, Row{1, false, 10}, Row{0, false, 25}, Row{2, true, 80}, Row{1, true, 40},
                         Row{0, true, 55}, Row{-1, true, 0}})
        EXPECT_EQ(MultiplayManager::PointsFor(r.result, r.outfit), r.points) << r.result << r.outfit;
    EXPECT_EQ(MultiplayManager::ShownName("Ana\n\x01<b>Bold</b>"), "Ana<b>Bold</b>");
    EXPECT_EQ(MultiplayManager::ShownName("Абвгдеёжзийклмнопрстуфх"), "Абвгдеёжзийклмнопрст");
    EXPECT_EQ(MultiplayManager::ShownName(""), "Opponent");
}

}  // namespace
