#include <gtest/gtest.h>

#include <string>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "data/DailyChallengeDeveloperJSONData.h"
#include "data/JsonFields.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "home/DailyChallengesDataManager.h"
#include "home/HomeChallengesManager.h"
#include "home/HomeHub.h"
#include "home/HomeIncidentManager.h"
#include "home/HomeMainManager.h"
#include "home/HomeManager.h"
#include "persistence/WeeklyBoards.h"
#include "screens/Style.h"
#include "screens/Texts.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/AngleManager.h"
#include "show/MatchCommentaryManager.h"
#include "show/MatchManager.h"
#include "show/MatchMoveManager.h"
#include "show/PromoManager.h"
#include "tests/e2e/SegmentFixtures.h"
#include "tests/e2e/ShellScreensGame.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "world/NegotiationDataManager.h"
#include "world/NegotiationManager.h"
#include "world/NegotiationOtherManager.h"
#include "world/WorldManager.h"

using S = KStateManager::states;

namespace {

// The segment screens draw their view when their game changed what it shows, and after a
// language change; a frame in which nothing changed writes nothing. The draws are counted by
// each screen's view feed.
class ViewsListenTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(S::SETTINGS_STATE, false); }

    static std::shared_ptr<PromotionData> BookedPromotion() { return segment_fixtures::BookedPromotion(); }
    static std::shared_ptr<PromotionData::PromotionWrestlerData> Opponent(const PromotionData& p) {
        return segment_fixtures::Opponent(p);
    }
    // Frames run with no change to what the screen shows draw nothing.
    void ExpectStill(const screens::ViewFeed& view, int frames) {
        const std::size_t before = view.draws();
        for (int i = 0; i < frames; ++i) game->Frame();
        EXPECT_EQ(view.draws(), before) << "a frame without a change wrote the view";
    }
    // A language change alone redraws the view once.
    void ExpectLanguageRedraws(const screens::ViewFeed& view) {
        const std::size_t before = view.draws();
        LanguageDataManager::instance->SetLanguage(Enums::Lang::Deutsch);
        LanguageCtrl::RaiseLangSelect();
        EXPECT_EQ(view.draws(), before + 1);
        LanguageDataManager::instance->SetLanguage(Enums::Lang::English);
        LanguageCtrl::RaiseLangSelect();
    }

    ShellScreensGame game;
};

TEST_F(ViewsListenTest, PromoTilesFollowThePicksAndAFinishedGameStandsStill) {
    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    info.difficulty = 5.0f;
    KStateManager::instance->SwitchState(S::PROMO_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "PROMO_STATE");
    PromoManager* m = game->scene().Find("Screens/Promo")->GetComponent<PromoManager>();
    ASSERT_TRUE(game->RunUntil([m] { return m->Game().state() == PromoGame::State::ANSWERING; }, 20.0f));
    game->Frame();

    // a pick made between frames is on its tile in the next frame
    const int right = m->Game().RightTiles().front();
    int at = -1;
    for (size_t i = 0; i < m->Game().Tiles().size(); ++i)
        if (m->Game().Tiles()[i].id == right) at = static_cast<int>(i);
    ASSERT_GE(at, 0);
    m->SelectedOption(right);
    game->Frame();
    EXPECT_EQ(m->tiles[static_cast<size_t>(at)]->gameObject()->GetComponent<ui::Image>()->color, screens::style::Success);

    // one wrong line ends it; then the screen waits for Next and writes nothing meanwhile
    for (const auto& t : m->Game().Tiles()) {
        if (!m->Game().IsRight(t.id)) {
            m->SelectedOption(t.id);
            break;
        }
    }
    game->Frame();
    ASSERT_EQ(m->Game().state(), PromoGame::State::FINISHED);
    game->Frame();
    ExpectStill(m->view, 60);
    ExpectLanguageRedraws(m->view);
}

TEST_F(ViewsListenTest, AngleCountdownIsDrawnWhenItsFigureChangesAndTheLightWhenPressed) {
    PlayerDataManager::instance->playerData->curMatchType = MatchType::InRingAngle;
    PromoInfo& info = ScreenBlackboards::instance->promoInfo;
    info.promotion = BookedPromotion();
    info.opponent = Opponent(*info.promotion);
    info.difficulty = 8.0f;
    KStateManager::instance->SwitchState(S::ANGLE_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "ANGLE_STATE");
    AngleManager* m = game->scene().Find("Screens/Angle")->GetComponent<AngleManager>();
    ASSERT_FALSE(m->Backstage());

    // the countdown shows tenths of a second: the view is drawn when the figure moves, not
    // in every frame of the wait
    const std::string instruction = "Screens/Angle/Panel/Instruction";
    std::size_t draws = m->view.draws();
    int frames = 0, figures = 0;
    std::string last = game->TextOf(instruction);
    while (m->InRing().state() == InRingLightGame::State::WAITING && frames < 600) {
        game->Frame();
        ++frames;
        const std::string now = game->TextOf(instruction);
        if (now != last) ++figures, last = now;
    }
    ASSERT_EQ(m->InRing().state(), InRingLightGame::State::CLICKING);
    EXPECT_GT(frames, 10);
    EXPECT_GE(figures, 2);
    EXPECT_LE(m->view.draws() - draws, static_cast<std::size_t>(figures) + 1);
    EXPECT_LT(m->view.draws() - draws, static_cast<std::size_t>(frames) / 2);

    // a press between frames is on the light in the next frame
    const int lit = m->InRing().LitButton();
    m->LightButton(lit);
    game->Frame();
    EXPECT_EQ(m->lights[static_cast<size_t>(lit)]->gameObject()->GetComponent<ui::Image>()->color, screens::style::Success);

    // a missed light ends the game; the result then waits without a write
    ASSERT_TRUE(game->RunUntil([m] { return !m->InRing().IsActive(); }, 60.0f));
    game->Frame();
    ExpectStill(m->view, 60);
    ExpectLanguageRedraws(m->view);
}

TEST_F(ViewsListenTest, MatchCommentaryIsDrawnWhenALineComes) {
    MatchInfo& info = ScreenBlackboards::instance->matchInfo;
    info.promotion = BookedPromotion();
    info.opponent = Opponent(*info.promotion);
    info.difficulty = 3.0f;
    KStateManager::instance->SwitchState(S::MATCH_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "MATCH_STATE");
    MatchManager* m = game->scene().Find("Screens/Match")->GetComponent<MatchManager>();
    MatchCommentaryManager* c = m->commentary;
    ASSERT_NE(c, nullptr);

    // between the lines the commentary stands still: each draw brings what the manager said
    int frames = 0, changes = 0;
    const auto counted = c->changed.AddListener([&] { ++changes; });
    const std::size_t draws = m->view.draws();
    std::size_t lines = c->Lines().size();
    while (!c->InMove() && frames < 2000) {
        game->Frame();
        ++frames;
        if (c->Lines().size() != lines) {
            lines = c->Lines().size();
            // the newest line sits at the bottom in the frame it was said
            EXPECT_EQ(m->lineLabels.back()->text, c->Lines().back().text);
        }
    }
    c->changed.RemoveListener(counted);
    ASSERT_TRUE(c->InMove());
    EXPECT_GT(frames, 30);
    EXPECT_EQ(m->view.draws() - draws, static_cast<std::size_t>(changes));
    EXPECT_LT(changes, frames / 4);

    // the move waits for the player's Next: nothing moves, nothing is written
    ExpectStill(m->view, 60);
    ExpectLanguageRedraws(m->view);
}

TEST_F(ViewsListenTest, NegotiationDrawsThePromotersReplyWhenItComesAndWaitsStillForThePlayer) {
    auto promotion = BookedPromotion();
    promotion->isUnlocked = true;
    promotion->promoterHappiness = 100;
    promotion->isFirstMatch = false;
    promotion->isInitialMatchStreak = false;
    NegotiationDataManager::instance->_matchNegotiationMaxDisagreesRange = {6, 6};
    NegotiationInfo& info = ScreenBlackboards::instance->negotiationInfo;
    info.promotionData = promotion;
    info.opponent = Opponent(*promotion);
    info.negotiationType = Enums::NegotiationType::MATCH;
    info.negotiationCaller = S::SHOW_STATE;
    info.lastPromoterResponse = "You're taking the loss tonight.";
    info.lastPlayerResponse = "I don't think so.";
    KStateManager::instance->SwitchState(S::NEGOTIATION_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "NEGOTIATION_STATE");
    auto* m = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationManager>();
    auto* match = game->scene().Find("Screens/Negotiation")->GetComponent<NegotiationOtherManager>();
    const std::string option = "Screens/Negotiation/Panel/Match/Options/Option2";

    // while the promoter thinks, nothing is written; his reply and the player's options show in
    // the frame it comes
    const std::size_t draws = m->view.draws();
    int frames = 0;
    while ((match->PromoterIsAnswering() || match->startRequested()) && frames < 1000) {
        EXPECT_FALSE(game->IsShown(option));
        game->Frame();
        ++frames;
    }
    ASSERT_FALSE(match->PromoterIsAnswering());
    EXPECT_TRUE(game->IsShown(option));
    EXPECT_GT(frames, 10);
    EXPECT_LE(m->view.draws() - draws, 3u);

    // a pick between frames is marked in the next one
    match->SelectedOption(2);
    game->Frame();
    auto* picked = game->scene().Find(option)->GetComponent<ui::Image>();
    EXPECT_EQ(picked->color, screens::style::Accent);

    ExpectStill(m->view, 60);
    ExpectLanguageRedraws(m->view);
}

// The world hub is drawn from many parts, and one tap may change several: it is drawn once they
// settle, in the frame of the tap, and not at all while the player only looks.
TEST_F(ViewsListenTest, WorldHubIsDrawnOnceForEachTapAndNotWhileThePlayerLooks) {
    if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
    KStateManager::instance->SwitchState(S::WORLD_STATE);
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "WORLD_STATE");
    auto* m = game->scene().Find("Screens/World")->GetComponent<WorldManager>();
    const std::string world = "Screens/World/Panel";
    ASSERT_TRUE(game->IsShown(world + "/Territories"));
    ExpectStill(m->view, 60);

    // a tap on a tab: the bookings are there in that frame, drawn once
    std::size_t before = m->view.draws();
    auto r = game->Click(world + "/TabBar/BookingsButton");
    ASSERT_TRUE(r) << r.message;
    EXPECT_TRUE(game->IsShown(world + "/Bookings"));
    EXPECT_FALSE(game->IsShown(world + "/Territories"));
    EXPECT_EQ(m->view.draws(), before + 1);
    ExpectStill(m->view, 30);

    // a change made between frames shows in the next one
    m->SelectSubmenu(0);
    EXPECT_TRUE(game->IsShown(world + "/Bookings")) << "drawn once the step settles, not half-way";
    game->Frame();
    EXPECT_TRUE(game->IsShown(world + "/Territories"));
    EXPECT_FALSE(game->IsShown(world + "/Bookings"));

    // a language change alone is drawn in the next frame, once
    before = m->view.draws();
    LanguageDataManager::instance->SetLanguage(Enums::Lang::Deutsch);
    LanguageCtrl::RaiseLangSelect();
    game->Frame();
    EXPECT_EQ(m->view.draws(), before + 1);
    ExpectStill(m->view, 30);
    LanguageDataManager::instance->SetLanguage(Enums::Lang::English);
    LanguageCtrl::RaiseLangSelect();
}

// The home screen is drawn from all its sub-screens together: a frame in which none changed
// writes nothing, and whatever one changes (a board's answer, a claim, an answered incident,
// the next day, a language) is on the screen in the next frame.
TEST_F(ViewsListenTest, HomeIsDrawnWhenASubScreenChangesAndNotWhileThePlayerLooks) {
    engine::FakeClock clock;  // the countdowns move only when the test moves the clock
    engine::ScopedClock useClock(clock);
    if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
    KStateManager::instance->SwitchState(S::HOME_STATE);
    game->Tick(0.3f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    if (game->IsShown("Screens/Home/LevelUpHints")) (void)game->Click("Screens/Home/LevelUpHints/Dialog/NextButton");
    game->Tick(0.1f);
    auto* home = game->scene().Find("Screens/Home")->GetComponent<HomeManager>();
    ASSERT_TRUE(home && home->hub);
    HomeHub* hub = home->hub;
    HomeMainManager* m = hub->_mainManager;
    const std::string content = "Screens/Home/Panel/Content/";
    const std::string place = content + "Main/RankBoxes/CompetitionBox/Place";
    ASSERT_TRUE(hub->_inMain);
    // The rank boxes reload every few seconds; a reload that changes nothing is not drawn.
    ExpectStill(home->view, 300);

    // A board's answer puts the player on it: the box shows the place in the next frame.
    PlayerData& p = *PlayerDataManager::instance->playerData;
    p._leaderboard.push_back({"uid-rival", "Mara Quill", 1, 4800.0f});
    p._leaderboard.push_back({WeeklyBoards::SignedInUserId(), p.playerName, 1, 4100.0f});
    p._competitionScore = 4100.0f;
    const std::string before = game->TextOf(place);
    m->showRankingInfo(true, "");
    ASSERT_NE(m->_competitionBox._rankingInfo, before);
    EXPECT_EQ(game->TextOf(place), before) << "drawn once the step settles, not half-way";
    game->Frame();
    EXPECT_EQ(game->TextOf(place), m->_competitionBox._rankingInfo);
    ExpectStill(home->view, 30);

    // A finished challenge claimed on its page: the page says what it paid.
    auto* dailies = DailyChallengesDataManager::instance;
    ASSERT_TRUE(dailies);
    // The challenges' designer document, as the start-up loads it: it holds what each one pays.
    if (auto text = engine::Resources::LoadText("LocalDeveloperDatabase/Daily Challenges"))
        if (auto doc = JsonFields::FromText<DailyChallengeDeveloperJSONData>(*text, "Daily Challenges"))
            dailies->GetLoadedDeveloperData(*doc);
    auto* first = dailies->DailyChallenges()[0];
    first->ChallengeProgress(first->challengeQuantity);
    hub->GoToChallengesScreen();
    game->Frame();
    ASSERT_TRUE(game->IsShown(content + "Challenges"));
    EXPECT_FALSE(game->IsShown(content + "Challenges/Claimed"));
    hub->_challengesManager->ChallengeButtonPressed(0);
    ASSERT_FALSE(hub->_challengesManager->_claimedText.empty());
    game->Frame();
    EXPECT_TRUE(game->IsShown(content + "Challenges/Claimed"));
    EXPECT_EQ(game->TextOf(content + "Challenges/Claimed/Text"), hub->_challengesManager->_claimedText);
    // Its countdown is redrawn when the minute it shows turns, not each frame.
    ExpectStill(home->view, 30);
    const std::string timer = game->TextOf(content + "Challenges/RefreshTimer");
    clock.Advance(engine::TimeSpan::FromHours(1));
    game->Frame();
    EXPECT_NE(game->TextOf(content + "Challenges/RefreshTimer"), timer);
    EXPECT_EQ(game->TextOf(content + "Challenges/RefreshTimer"), hub->_challengesManager->_refreshTimerText);

    // An incident answered: its outcome is on the page in the next frame.
    hub->GoToIncidentScreen();
    game->Frame();
    ASSERT_TRUE(game->IsShown(content + "Incident"));
    HomeIncidentManager* incident = hub->_incidentManager;
    incident->SelectedOption(1);
    incident->Confirm();
    game->Frame();
    EXPECT_EQ(game->TextOf(content + "Incident/Question"), incident->_question);
    EXPECT_EQ(game->TextOf(content + "Incident/ConfirmButton/Text"), incident->_confirmText);
    EXPECT_FALSE(game->IsShown(content + "Incident/Header/BackButton")) << "the outcome is seen through";
    ExpectStill(home->view, 30);
    hub->GoToMainScreen();
    game->Frame();
    EXPECT_TRUE(game->IsShown(content + "Main"));

    // The next day: the main page shows the new day's schedule title in the next frame.
    hub->TransitionFadedIn();
    game->Frame();
    EXPECT_EQ(game->TextOf(content + "Main/Schedule/ScheduleTitle"), m->_scheduleTitleText);
    ExpectStill(home->view, 30);

    // A language change: the main page is drawn again in the next frame, once, in the new words.
    std::size_t draws = home->view.draws();
    LanguageDataManager::instance->SetLanguage(Enums::Lang::Deutsch);
    LanguageCtrl::RaiseLangSelect();
    game->Frame();
    EXPECT_EQ(home->view.draws(), draws + 1);
    EXPECT_EQ(game->TextOf(content + "Main/Schedule/ScheduleTitle"), m->_scheduleTitleText);
    EXPECT_EQ(game->TextOf(content + "Main/RankBoxes/CompetitionBox/Top/Title"), m->_competitionBox._title);
    ExpectStill(home->view, 30);
    LanguageDataManager::instance->SetLanguage(Enums::Lang::English);
    LanguageCtrl::RaiseLangSelect();
}

}  // namespace
