/*
 * Hosts one of two angle games on a screen, from the player's match type to a final rating.
 * KOnEnable picks the variant and starts it, KUpdate ticks it and Finish shows the outcome;
 * NextButton then turns the game's rating into the one the results show. Drawing is kept apart:
 * Changed stores a snapshot and raises viewChanged, and SyncView redraws from the game objects. A
 * _rating of -1 means that no result has been handed over yet.
 */
#include "show/AngleManager.h"

#include <cstdio>

#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "screens/PanelStack.h"
#include "screens/Style.h"
#include "screens/Texts.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/MinigameMath.h"
#include "engine/Random.h"
#include "show/SegmentExit.h"
#include "show/SegmentFeedback.h"
#include "show/SegmentRules.h"

namespace {
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
}  // namespace

void AngleManager::KInitialize() {
    if (screen) screen->SetActive(false);
    view.Listen(viewChanged, [this] { SyncView(); });
    ConfigureResults();
}

// Crowd noise and music take turns: on mutes and pauses the music, off stops the crowd and lifts
// both. A missing crowd clip still silences the music.
void AngleManager::Sounds(bool on) {
    if (SFXPlayerManager::instance) {
        if (on && _crowdSFX) SFXPlayerManager::instance->PlayConstant(_crowdSFX, _crowdVolume);
        if (!on) SFXPlayerManager::instance->StopConstant();
    }
    if (MusicPlayerManager::instance) {
        MusicPlayerManager::instance->MuteMusic(on);
        MusicPlayerManager::instance->PauseMusic(on);
    }
}

void AngleManager::KOnEnable() {
    const bool ticket = SegmentResultFlow::TakePromoInfo(_promoInfo);
    const PlayerData* player = Player();
    // Without a player this is false, so the ring game is chosen.
    _backstage = player && player->curMatchType == MatchType::BackstageAngle;
    _rating = -1.0f;
    _finished = false;
    results.Begin();
    if (screen) screen->SetActive(true);
    header.Fill(_promoInfo.promotion.get(), player ? player->playerName : std::string{},
                _promoInfo.opponent ? _promoInfo.opponent->Name() : std::string{},
                _promoInfo.opponent && _promoInfo.opponent->wrestlerData ? _promoInfo.opponent->wrestlerData->FacePortraitPath()
                                                                         : std::string{});
    results.RefreshHeadlines();
    result.Hide();
    inRing->SetActive(!_backstage);
    backstage->SetActive(_backstage);
    // the box game's instruction is set once; the lights' follows the first light's countdown
    instruction->SetText(screens::TextOf({"ANGLE_STATE", _backstage ? "open_a_box" : "hit_the_light"}));
    // A ticket skips the game: five stars go straight to the results, and _finished stays false,
    // so NextButton does nothing.
    if (ticket) {
        _rating = 5.0f;
        results.ShowRating(_rating);
        view.Start();
        return;
    }
    StartGame();
    view.Start();
}

void AngleManager::StartGame() {
    _finished = false;
    result.Hide();
    const MinigamesDataManager* t = MinigamesDataManager::instance;
    const auto band = MinigameMath::DifficultyBand(_promoInfo.difficulty, t ? t->PromoEasyDifficulty() : 3.0f,
                                                   t ? t->PromoMediumDifficulty() : 7.0f);
    // The numbers after the colons apply when there is no MinigamesDataManager. The ring game
    // takes its button count from lights, so each index it can light has a widget in SyncView.
    if (_backstage) _boxes.Start(band, t ? t->PromoTimeToMemorize() : 3.5f, t ? t->PromoTimeToMix() : 0.7f);
    else _inRing.Start(band, static_cast<int>(lights.size()));
    Sounds(true);
    Changed();
}

void AngleManager::KOnDisable() {
    view.Stop();
    // Leaving in mid-game bypasses NextButton, so the crowd must be stopped and the music resumed
    // here as well.
    Sounds(false);
    results.CloseAll();
    if (screen) screen->SetActive(false);
}

void AngleManager::KUpdate() {
    const float dt = engine::Time::deltaTime();
    results.Tick(dt);
    // A value comes back in one frame only, so Finish runs once per game.
    std::optional<float> done = _backstage ? _boxes.Tick(dt) : _inRing.Tick(dt);
    if (done) Finish(*done);
    // the game's clock runs every frame, but the view only hears of what it shows
    if (ShownNow() != _shown) Changed();
}

void AngleManager::LightButton(int p_button) {
    _inRing.Press(p_button);
    Changed();
}

void AngleManager::BoxButton(int p_box) {
    // This only stores the pick; the box opens in a later KUpdate, where the changed snapshot
    // causes the redraw.
    _boxes.Pick(p_box);
    Changed();
}

void AngleManager::Finish(float p_rating) {
    _finished = true;
    // Kept apart from _rating, which must stay negative for NextButton to go through.
    _gameRating = p_rating;
    if (SFXPlayerManager::instance && _bellSFX) SFXPlayerManager::instance->PlayOneShot(_bellSFX, 1.0f);
    result.Show(MinigameMath::IsGoodResult(p_rating), screens::TextOf({"MATCH_STATE", MinigameMath::ResultKey(p_rating)}));
}

void AngleManager::NextButton() {
    // Passes once per game: not before Finish, and not again once _rating is set.
    if (!_finished || _rating >= 0.0f) return;
    engine::Log::Info("Finished " + std::to_string(_gameRating));
    Sounds(false);
    result.Hide();
    // the angle's rating goes on in half stars
    _rating = MinigameMath::HalfStars(_gameRating);
    results.ShowRating(_rating);
}

void AngleManager::ConfigureResults() {
    // The match type comes through a callback, so it is read when asked for and not fixed at
    // setup; with no player it is InRingAngle.
    results.config = SegmentResultFlow::ForPromoOrAngle(&_promoInfo, Enums::PromotionType::ANGLE, "Angle",
                                                        [] { return Player() ? Player()->curMatchType : MatchType::InRingAngle; });
    results.config.restart = [this] {
        // Back to -1 first, or NextButton would ignore the end of the replayed game.
        _rating = -1.0f;
        StartGame();
    };
    results.config.goHome = [this] { goToHome.Invoke(); };
    results.config.goWorld = [this] { goToWorld.Invoke(); };
}

AngleManager::Shown AngleManager::ShownNow() const {
    Shown s;
    if (_backstage) {
        s.state = static_cast<int>(_boxes.state());
        s.active = _boxes.IsActive();
        s.open = _boxes.BoxesOpen();
        s.picked = _boxes.Picked();
        s.turns = _boxes.TurnsLeft();
        s.rating = _boxes.Rating();
    } else {
        s.state = static_cast<int>(_inRing.state());
        s.active = _inRing.IsActive();
        s.picked = _inRing.LitButton();
        s.taps = _inRing.Taps();
        s.rating = _inRing.Rating();
        s.countdown = FirstLightCountdown();
    }
    return s;
}

// Before the first light the player is told it is coming, and when: the first light waits only
// for its reaction time. Empty once it has lit.
std::string AngleManager::FirstLightCountdown() const {
    // A light's tap is counted before the state returns to WAITING, so zero taps while waiting
    // means that no light has come yet.
    if (!(_inRing.IsActive() && _inRing.Taps() == 0.0f && _inRing.state() == InRingLightGame::State::WAITING)) return {};
    char seconds[16];
    // With a wait of 1.0 s and 0.23 s gone, the remaining 0.77 prints as 0.8.
    std::snprintf(seconds, sizeof seconds, "%.1f", _inRing.TimeToNextLight());
    return seconds;
}

void AngleManager::Changed() {
    // Stored before the listeners run, so that KUpdate compares with what they draw and does not
    // raise the same change again.
    _shown = ShownNow();
    viewChanged.Invoke();
}

void AngleManager::SyncView() {
    using namespace screens;
    if (!_backstage) {
        for (size_t i = 0; i < lights.size(); ++i) {
            const auto look = _inRing.LookOf(static_cast<int>(i));
            lights[i]->gameObject()->GetComponent<ui::Image>()->color =
                look == InRingLightGame::Look::Lit    ? ui::Color{1.0f, 0.86f, 0.25f, 1.0f}
                : look == InRingLightGame::Look::Good ? style::Success
                : look == InRingLightGame::Look::Fail ? style::Danger
                                                      : style::Muted;
        }
        stars.Show(MinigameMath::HalfStars(_inRing.Rating()));
        if (const std::string seconds = FirstLightCountdown(); !seconds.empty()) {
            std::string line = TextOf({"ANGLE_STATE", "first_light_in"});
            if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, seconds);
            instruction->SetText(line);
        } else {
            instruction->SetText(TextOf({"ANGLE_STATE", "hit_the_light"}));
        }
        return;
    }
    static const auto star = engine::Resources::LoadSprite("UI/star_full");
    static const auto half = engine::Resources::LoadSprite("UI/star_half");
    static const auto circle = engine::Resources::LoadSprite("UI/circle");
    const auto& contents = _boxes.Boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A widget beyond the dealt boxes counts as closed, which also keeps contents[i] below in
        // range.
        const bool open = _boxes.BoxesOpen() && i < contents.size();
        const bool picked = static_cast<int>(i) == _boxes.Picked();
        boxes[i]->gameObject()->GetComponent<ui::Image>()->color = picked ? style::Accent : open ? style::Raised : style::Muted;
        // boxContents runs parallel to boxes and must be at least as long.
        ui::Image* content = boxContents[i];
        // A closed box hides its content through the colour alone; the old sprite stays until the
        // next opening.
        content->color = open ? ui::Color::White() : style::Clear;
        if (open)
            content->sprite = contents[i] == BackstageBoxGame::BoxType::STAR       ? star
                              : contents[i] == BackstageBoxGame::BoxType::HALFSTAR ? half
                                                                                  : circle;
    }
    const auto s = MinigameMath::AngleStars(_boxes.Rating());
    // Three full stars and a half are shown as 3.5.
    stars.Show(static_cast<float>(s.full) + (s.half ? 0.5f : 0.0f));
}
