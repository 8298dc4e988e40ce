/*
 * Carries one match from its commentary through to the result flow and redraws the labels that
 * show it. The commentary's end, or a ticket, leads to MatchResult, which hands the rating to the
 * result flow; that flow then calls back through the functions set in ConfigureResults to apply
 * titles, rewards, feud heat and the promotion's record. Those callbacks read _matchInfo and the
 * title flags at the moment they run, so both have to be set for the current match first. Drawing
 * goes the other way: steps raise viewChanged, and SyncView pulls the present state instead of
 * being passed what changed.
 */
#include "show/MatchManager.h"

#include <sstream>

#include "data/DateManager.h"
#include "engine/Time.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "screens/PanelStack.h"
#include "screens/Style.h"
#include "screens/Texts.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "show/MatchCommentaryManager.h"
#include "show/MatchMoveManager.h"
#include "show/MinigameMath.h"
#include "show/MoveGames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "show/SegmentExit.h"
#include "show/SegmentFeedback.h"
#include "show/SegmentRules.h"

void MatchManager::KInitialize() {
    if (screen) screen->SetActive(false);
    if (moveScreen) moveScreen->SetActive(false);
    // The commentary is set up before the listeners are added, so nothing it raises during its own
    // setup is forwarded from here. The lambdas hold this object, so it has to outlive the events.
    if (commentary) {
        commentary->KInitialize();
        commentary->matchOver.AddListener([this](float r) { MatchResult(r); });
        commentary->changed.AddListener([this] { viewChanged.Invoke(); });
    }
    view.Listen(viewChanged, [this] { SyncView(); });
    ConfigureResults();
}

void MatchManager::ConfigureResults() {
    // The reference is a shorthand for this function only. The callbacks capture this and not c,
    // because they run long after c has gone out of scope.
    SegmentResultFlow::Config& c = results.config;
    c.restart = [this] {
        _rating = -1.0f;
        if (commentary) commentary->Activate(_matchInfo);
    };
    c.beforeStats = [this](float r) {
        // A stream prints the rating in short form, 4.5 as "4.5", where std::to_string would give
        // "4.500000".
        std::ostringstream rating;
        rating << r;
        engine::Log::Info("^-^Match rating : " + rating.str());
        // The facts are gathered and recorded before the titles are applied, so wonWorldTitle in
        // this record does not yet reflect this match's title change. A later call of facts sees
        // the flag as set below.
        SegmentExit::Facts facts = results.config.facts(r);
        SegmentExit::RecordResult(facts);
        PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
        // Without an opponent no title is applied and both flags keep their values. Otherwise both
        // are rewritten from the one result, so at most one of them ends up true.
        if (_matchInfo.opponent) {
            const auto change = SegmentRules::ApplyTitles(_matchInfo.promotion, *_matchInfo.opponent, player,
                                                          _matchInfo.isGoingToWin, _matchInfo.isDQMatch,
                                                          _matchInfo.isCountOutMatch);
            _wonWorldTitle = change == SegmentRules::TitleChange::WonWorld;
            _wonMidTitle = change == SegmentRules::TitleChange::WonMid;
        }
    };
    // Three answers in one value: true for the world title, false for the mid title and empty for
    // no title won. A caller has to test for empty before reading the bool, since false still
    // means a win.
    c.wonTitle = [this]() -> std::optional<bool> {
        if (_wonWorldTitle) return true;
        if (_wonMidTitle) return false;
        return std::nullopt;
    };
    c.grant = [this](float r) {
        SegmentRules::MatchFacts f;
        f.rating = r;
        f.reward = _matchInfo.reward;
        f.won = _matchInfo.isGoingToWin;
        f.dq = _matchInfo.isDQMatch;
        f.countOut = _matchInfo.isCountOutMatch;
        f.disagreedWithPromoter = _matchInfo.disagreedWithPromoter;
        PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
        if (player && _matchInfo.promotion && _matchInfo.opponent && _matchInfo.opponent->wrestlerData)
            f.feudFinishBonus = player->GetBonusOverForFeudFinish(*_matchInfo.promotion, *_matchInfo.opponent->wrestlerData);
        // The log below subtracts the feud bonus from the gain to show the two apart: a gain of 12
        // with a bonus of 5 is logged as 7 and 5. The grant itself is returned whole.
        const SegmentRules::Grant g = SegmentRules::MatchGrant(f);
        engine::Log::Info("Basic reward: " + std::to_string(g.overGain - f.feudFinishBonus) +
                          ". Feud finish reward: " + std::to_string(f.feudFinishBonus) + ".");
        return g;
    };
    c.afterGrant = [this](float r) {
        PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
        if (player && _matchInfo.promotion && _matchInfo.opponent && _matchInfo.opponent->wrestlerData)
            player->TryToChangeFeudHeatLevel(*_matchInfo.promotion, *_matchInfo.opponent->wrestlerData, r, MatchType::Match);
    };
    c.afterStats = [this](float r) {
        // the match goes into the promotion's record book once the player has seen the stats
        if (PromotionData* p = _matchInfo.promotion.get()) {
            // The win or loss follows the booked outcome in _matchInfo, not the rating, so a
            // poorly rated match can still count as a win.
            if (_matchInfo.isGoingToWin) ++p->matchWinCount;
            else ++p->matchLossCount;
            p->AddMatch(r, _matchInfo.opponent ? _matchInfo.opponent->wrestlerData : nullptr,
                        DateManager::instance ? DateManager::instance->GetDate() : engine::DateTime{}, p->eventName,
                        _matchInfo.isGoingToWin);
        }
    };
    c.facts = [this](float r) {
        SegmentExit::Facts f;
        f.kind = Enums::PromotionType::MATCH;
        f.promotion = _matchInfo.promotion;
        f.opponent = _matchInfo.opponent;
        f.rating = r;
        f.won = _matchInfo.isGoingToWin;
        f.dqOrCountOut = _matchInfo.isDQMatch || _matchInfo.isCountOutMatch;
        f.wonWorldTitle = _wonWorldTitle;
        return f;
    };
    c.feedback = [this](float r) {
        return SegmentFeedback::ForMatch(r, _matchInfo, PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr,
                                         engine::Random::Shared());
    };
    // With no promotion the position falls back to OPENER and the champion flag to false, so the
    // pointer is not read.
    c.refereePosition = [this] {
        const auto& p = _matchInfo.promotion;
        return std::make_pair(p ? p->contractPosition : Enums::Position::OPENER, p && p->playerIsChampion);
    };
    c.goHome = [this] { goToHome.Invoke(); };
    c.goWorld = [this] { goToWorld.Invoke(); };
}

void MatchManager::KOnEnable() {
    // the match comes from the blackboard, read here and nowhere else
    bool ticket = false;
    if (ScreenBlackboards::instance) {
        // The match is copied first, then the ticket is taken on the blackboard's own object.
        // Whatever TakeTicket changes there is not carried into _matchInfo.
        _matchInfo = ScreenBlackboards::instance->matchInfo;
        ticket = ScreenBlackboards::instance->matchInfo.TakeTicket();
    }
    _rating = -1.0f;
    // Left over from an earlier match, a true flag would make wonTitle report a title for this
    // one.
    _wonWorldTitle = _wonMidTitle = false;
    results.Begin();
    if (screen) screen->SetActive(true);
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    const std::string opponentPicture =
        _matchInfo.opponent && _matchInfo.opponent->wrestlerData ? _matchInfo.opponent->wrestlerData->FacePortraitPath() : "";
    header.Fill(_matchInfo.promotion.get(), player ? player->playerName : std::string{},
                _matchInfo.opponent ? _matchInfo.opponent->Name() : std::string{}, opponentPicture);
    // the top bar: the champion look when a title of the promotion is in this match
    results.RefreshHeadlines();
    if (_playerHeadline) {
        if (SegmentResultFlow::ChampionLook(_matchInfo.promotion.get(), _matchInfo.opponent.get())) _playerHeadline->SetChampion();
        else _playerHeadline->SetNormal();
    }
    // This comes after the resets and results.Begin, because MatchResult starts the result flow at
    // once. The early return keeps the commentary from being activated beneath the rating.
    if (ticket) {
        // a match bought with a ticket is a perfect one without the commentary
        MatchResult(5.0f);
        view.Start();
        return;
    }
    if (commentary) commentary->Activate(_matchInfo);
    view.Start();
}

void MatchManager::KOnDisable() {
    // The view is stopped before the commentary and the results close, so changes raised while
    // they shut down come after the stop.
    view.Stop();
    if (commentary && commentary->IsActive()) commentary->Deactivate();
    results.CloseAll();
    if (moveScreen) moveScreen->SetActive(false);
    if (screen) screen->SetActive(false);
}

void MatchManager::KUpdate() {
    // a running move game moves every frame, and its end shows; the commentary says itself
    // when it added a line
    const bool moving = moves && moves->IsActive() && !moves->ShowingResult();
    if (commentary) commentary->KUpdate();
    results.Tick(engine::Time::deltaTime());
    if (moving) viewChanged.Invoke();
}

void MatchManager::NextButton() {
    if (commentary) commentary->NextButton();
}

void MatchManager::SpeedButton() {
    if (commentary) commentary->SpeedButton();
}

void MatchManager::TapButton() {
    if (moves) moves->Tap();
    viewChanged.Invoke();
}

void MatchManager::MoveNextButton() {
    if (moves) moves->NextButton();
    viewChanged.Invoke();
}

// Reached both from the commentary's matchOver event and straight from KOnEnable with a ticket. In
// the second case the commentary may never have started, hence the IsActive check.
void MatchManager::MatchResult(float p_rating) {
    _rating = p_rating;
    if (commentary && commentary->IsActive()) commentary->Deactivate();
    results.ShowRating(p_rating);
}

void MatchManager::SyncView() {
    // Without a commentary nothing is drawn, the move screen included, since SyncMove is called at
    // the end of this function.
    if (!commentary) return;
    const auto& lines = commentary->Lines();
    const size_t shown = lineLabels.size();
    for (size_t i = 0; i < shown; ++i) {
        // the newest line sits at the bottom
        const size_t back = shown - 1 - i;
        const bool has = back < lines.size();
        const auto* line = has ? &lines[lines.size() - 1 - back] : nullptr;
        lineLabels[i]->SetText(line ? line->text : std::string{});
        lineLabels[i]->color = line && line->closing ? screens::style::Text : screens::style::TextOnLight;
        lineBoxes[i]->color = !line           ? screens::style::Clear
                              : line->closing ? screens::style::Accent
                              : line->isMove  ? ui::Color{1.0f, 0.87f, 0.62f, 1.0f}
                                              : ui::Color{0.93f, 0.93f, 0.95f, 1.0f};
    }
    if (titleName) {
        titleName->SetText(commentary->TitleName());
        titleName->gameObject()->SetActive(commentary->TitleNameShown());
    }
    if (nextButton) nextButton->gameObject()->SetActive(commentary->NextButtonShown());
    if (speedText) speedText->SetText(commentary->SpeedText());
    SyncMove();
}

void MatchManager::SyncMove() {
    // Only these two pointers are checked. Once both are set, the move labels and the tap area are
    // used unchecked while a game is open, so the scene has to supply them together.
    if (!moves || !moveScreen) return;
    const bool open = moves->IsActive();
    moveScreen->SetActive(open);
    if (!open) return;
    const Enums::MoveType kind = moves->CurrentMove();
    moveCommentary->SetText(moves->Commentary());
    moveCommentary->gameObject()->SetActive(!moves->ShowingResult());
    moveGames.ShowOnly(kind);
    // Any kind other than POWER or AERIAL takes the submission text, matching the default branch
    // of the switch below.
    const char* instruction = kind == Enums::MoveType::POWER    ? "powermove_instruction"
                              : kind == Enums::MoveType::AERIAL ? "match_aerial_move_instruction"
                                                                : "submissionmove_instruction";
    moveInstruction->SetText(screens::TextOf({"MATCH_STATE", instruction}));

    // Stays empty unless a branch fills it, so a POWER move, or a game between phases, clears the
    // prompt of the previous redraw.
    std::string prompt;
    switch (kind) {
        case Enums::MoveType::POWER:
            moveGames.Draw(moves->Power());
            break;
        case Enums::MoveType::AERIAL: {
            moveGames.Draw(moves->Aerial());
            if (moves->Aerial().InReady()) prompt = screens::TextOf({"MATCH_STATE", "ready"});
            else if (moves->Aerial().TapPromptShown()) prompt = screens::TextOf({"MATCH_STATE", "tap"});
            break;
        }
        default: {
            moveGames.Draw(moves->Submission());
            if (moves->Submission().InReady()) prompt = screens::TextOf({"MATCH_STATE", "ready"});
            else if (moves->Submission().InGame()) prompt = screens::TextOf({"MATCH_STATE", "tap"});
            break;
        }
    }
    movePrompt->SetText(prompt);
    // The result box takes the place of the commentary text and the tap area, which are both
    // hidden while it shows. The score is turned into a good-or-bad flag and a text key by
    // MinigameMath.
    if (moves->ShowingResult()) {
        moveResult.Show(MinigameMath::IsGoodResult(static_cast<float>(moves->MoveScore())),
                        screens::TextOf({"MATCH_STATE", MinigameMath::ResultKey(static_cast<float>(moves->MoveScore()))}));
    } else {
        moveResult.Hide();
    }
    tapArea->gameObject()->SetActive(!moves->ShowingResult());
}
