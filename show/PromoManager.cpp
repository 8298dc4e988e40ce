#include "show/PromoManager.h"

#include <algorithm>
#include <cmath>

#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "screens/PanelStack.h"
#include "ui/Geometry.h"
#include "screens/Style.h"
#include "screens/Texts.h"
#include "shell/language/DialogueBanks.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/MinigameMath.h"
#include "engine/Random.h"
#include "show/SegmentExit.h"
#include "show/SegmentFeedback.h"
#include "show/SegmentRules.h"

namespace {

PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

std::vector<std::string> Lines(const std::string& node) {
    auto lines = DialogueBanks::LoadNode(DialogueBanks::SelectedLanguage(), "promo options", node);
    return lines ? lines->options : std::vector<std::string>{};
}

}  // namespace

void PromoManager::KInitialize() {
    if (screen) screen->SetActive(false);
    view.Listen(viewChanged, [this] { SyncView(); });
    ConfigureResults();
}

void PromoManager::KOnEnable() {
    const bool ticket = SegmentResultFlow::TakePromoInfo(_promoInfo);
    _rating = -1.0f;
    results.Begin();
    if (screen) screen->SetActive(true);
    const PlayerData* player = Player();
    header.Fill(_promoInfo.promotion.get(), player ? player->playerName : std::string{}, std::string{}, std::string{});
    results.RefreshHeadlines();
    result.Hide();
    if (ticket) {
        // a promo bought with a ticket is a perfect one without the game
        _rating = 5.0f;
        results.ShowRating(_rating);
        view.Start();
        return;
    }
    StartGame();
    view.Start();
}

void PromoManager::StartGame() {
    const PlayerData* player = Player();
    result.Hide();
    const Enums::Disposition disposition =
        _promoInfo.promotion ? _promoInfo.promotion->contractDisposition : Enums::Disposition::FACE;
    const auto lines = PromoGame::LinesFor(disposition, Lines("Disposition/Face"), Lines("Disposition/Heel"));
    const MinigamesDataManager* t = MinigamesDataManager::instance;
    const float answer =
        t ? MinigameMath::PromoAnswerTime(_promoInfo.difficulty, player ? player->RawCharisma() : 0.0f,
                                          t->PromoEasyDifficulty(), t->PromoMediumDifficulty(), t->PromoEasyBaseTime(),
                                          t->PromoMediumBaseTime(), t->PromoHardBaseTime())
          : 10.0f;
    _game.Start(lines, t ? t->PromoTimeToMemorize() : 3.0f, t ? t->PromoTimeToMix() : 0.7f, answer);
    viewChanged.Invoke();
}

void PromoManager::KOnDisable() {
    view.Stop();
    results.CloseAll();
    if (screen) screen->SetActive(false);
}

void PromoManager::KUpdate() {
    // a running game moves its bar or its tiles every frame, and its end shows; a finished one
    // stands still, so the view hears nothing
    const bool running = _game.IsActive() && _game.state() != PromoGame::State::FINISHED;
    _game.Tick(engine::Time::deltaTime());
    results.Tick(engine::Time::deltaTime());
    if (running) viewChanged.Invoke();
}

void PromoManager::SelectedOption(int p_id) {
    _game.Select(p_id);
    viewChanged.Invoke();
}

void PromoManager::NextButton() {
    if (_game.state() != PromoGame::State::FINISHED || _rating >= 0.0f) return;
    const int found = _game.Found();
    if (PlayerData* player = Player()) {
        const float bonus = LevelProgressionDataManager::instance
                                ? LevelProgressionDataManager::instance->GetMinigamePromoBonusValue(found)
                                : 0.0f;
        player->RawCharisma(player->RawCharisma() + bonus);
    }
    _rating = static_cast<float>(found);
    result.Hide();
    results.ShowRating(_rating);
}

void PromoManager::ConfigureResults() {
    results.config = SegmentResultFlow::ForPromoOrAngle(&_promoInfo, Enums::PromotionType::PROMO, "Promo",
                                                        [] { return MatchType::Promo; });
    results.config.restart = [this] {
        _rating = -1.0f;
        StartGame();
    };
    results.config.goHome = [this] { goToHome.Invoke(); };
    results.config.goWorld = [this] { goToWorld.Invoke(); };
}

PromoManager::TimerBarStep PromoManager::TimerBarAt(float fraction, float span, float pixel) {
    // A frame asked for a hair after the move, so the clock has crossed the pixel by then.
    constexpr float kAfter = 1e-3f;
    TimerBarStep step;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const float left = (1.0f - fraction) * std::max(span, 0.0f);
    if (pixel <= 0.0f || span <= 0.0f) {
        step.width = TimerWidth * (1.0f - fraction);
        step.secondsToNextMove = left + kAfter;
        return step;
    }
    // The bar shrinks toward its middle: each end moves a whole pixel when it narrows by two.
    const float unit = 2.0f * pixel;
    const float raw = TimerWidth * (1.0f - fraction);
    step.width = std::max(0.0f, unit * std::round(raw / unit));
    // The shown width changes when the true one falls below half a step under it.
    const float shrink = std::max(0.0f, raw - (step.width - unit * 0.5f));
    step.secondsToNextMove = std::min(shrink * span / TimerWidth, left) + kAfter;
    return step;
}

void PromoManager::SyncView() {
    using namespace screens;
    const auto state = _game.state();
    const auto& gameTiles = _game.Tiles();
    for (size_t i = 0; i < tiles.size() && i < gameTiles.size(); ++i) {
        const PromoGame::Tile& t = gameTiles[i];
        engine::RectTransform& r = tiles[i]->gameObject()->rect;
        r.anchoredPosition = {(t.at.first - 0.5f) * (TileWidth + TileGap), (2.0f - t.at.second) * (TileHeight + TileGap)};
        tileTexts[i]->SetText(t.text);
        auto* image = tiles[i]->gameObject()->GetComponent<ui::Image>();
        image->color = t.look == PromoGame::Look::Correct ? style::Success
                       : t.look == PromoGame::Look::Wrong ? style::Danger
                                                          : style::Raised;
    }
    // The shuffle moves the tiles at thirty frames a second, smooth for tiles of their size; the
    // window sleeps between those frames instead of drawing every one.
    if (state == PromoGame::State::MIXING)
        if (engine::Scene* scene = gameObject()->scene()) scene->RequestFrameIn(1.0f / 30.0f);
    const bool timed = state == PromoGame::State::MEMORIZING || state == PromoGame::State::ANSWERING;
    timerField->SetActive(timed);
    if (timed) {
        // The bar moves only by whole pixels of the window and asks for the frame of its next
        // move, so the window sleeps between them while the clock runs.
        const TimerBarStep step = TimerBarAt(_game.TimerBar(), _game.TimerSpan(), ui::OutputPixelSize());
        timerBar->gameObject()->rect.sizeDelta.x = step.width;
        if (engine::Scene* scene = gameObject()->scene()) scene->RequestFrameIn(step.secondsToNextMove);
    }
    // Each phase says what comes next: remember, watch the mix, then pick before the bar runs
    // out, knowing that one wrong line ends the promo.
    const char* line = state == PromoGame::State::MEMORIZING ? "promo_game_instruction"
                       : state == PromoGame::State::MIXING   ? "promo_mixing_instruction"
                                                             : "promo_answer_instruction";
    instructions->gameObject()->SetActive(state != PromoGame::State::FINISHED);
    if (instructions->text != TextOf({"PROMO_STATE", line})) instructions->SetText(TextOf({"PROMO_STATE", line}));
    if (state == PromoGame::State::FINISHED && _rating < 0.0f)
        result.Show(_game.Perfect(), TextOf({"PROMO_STATE", _game.Perfect() ? "perfect" : "wrong"}));
}
