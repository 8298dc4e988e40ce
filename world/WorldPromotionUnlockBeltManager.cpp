/*
 * Drives the title celebration as plain state that a view copies to its widgets. Activate picks
 * the title's name, belt and logo, zeroes the fades and marks the reveal shown; KUpdate, run each
 * frame, then starts the Reveal routine. Reveal raises the alphas step by step, calls Strike once
 * and opens Next, whose press NextButton passes on through the next event. Deactivate has to run
 * between two showings, because it is what resets the routine handle that KUpdate tests.
 */
#include "world/WorldPromotionUnlockBeltManager.h"

#include "screens/ViewFeed.h"

#include <algorithm>

#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "shell/audio/SFXPlayerManager.h"
#include "ui/Animator.h"
#include "world/UINegotiationResponse.h"

using negotiation_text::World;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The sequence's steps, in seconds.
constexpr float RibbonTime = 0.3f;
// The ribbon, subtitle, title and Next steps run in turn, so a full reveal takes at least 0.3 +
// 0.2 + 0.4 + 0.3 = 1.2 seconds. TitlePopTime, BeltFadeTime and LightningAt are measured inside
// the title step: the pop goes up and back, twice 0.2, which fills TitleTime exactly.
constexpr float SubtitleTime = 0.2f;
constexpr float TitleTime = 0.4f;
constexpr float TitlePopTime = 0.2f;
constexpr float BeltFadeTime = 0.3f;
constexpr float LightningAt = 0.3f;
constexpr float NextTime = 0.3f;
}  // namespace

int WorldPromotionUnlockBeltManager::DoLightning() {
    static const int id = ui::Animator::StringToHash("DoLightning");
    return id;
}

void WorldPromotionUnlockBeltManager::LangSelect() {
    congrat_title = World("congrat_title");
    const PlayerData* p = celebratesBoardReward && PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get()
                                                                               : nullptr;
    // With p null, because the owner celebrates no board reward or there is no player data, this
    // is false and the unlock caption is used.
    const bool won = p && ((p->_bPickLeaderboardReward == 1 && p->_lastMyLeaderboardRanking < 3) ||
                           (p->_bPickMultiplayboardReward == 1 && p->_lastMyMultiplayRanking <= 1));
    youveunlock_title = World(won ? "youvewon_title" : "youveunlock_title");
    next_btn = World("next_btn");
}

void WorldPromotionUnlockBeltManager::Activate(std::shared_ptr<PromotionData> p_promotion, bool p_isMainTitle) {
    const screens::RaiseOnExit raise{changed};
    if (!p_promotion) return;
    _promotion = std::move(p_promotion);
    const PlayerData* p = celebratesBoardReward && PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get()
                                                                               : nullptr;
    // The first match wins: a picked leaderboard reward is tested before a multiplayer one, and
    // both before p_isMainTitle. Other ranks fall through to the promotion's own title.
    if (p && p->_bPickLeaderboardReward == 1 && p->_lastMyLeaderboardRanking == 2) {
        titleNameText = World("digital_title");
    } else if (p && p->_bPickLeaderboardReward == 1 && p->_lastMyLeaderboardRanking == 1) {
        titleNameText = World("world_title");
    } else if (p && p->_bPickMultiplayboardReward == 1 && p->_lastMyMultiplayRanking == 1) {
        titleNameText = World("1on1_title");
    } else if (p_isMainTitle) {
        titleNameText = World("world_title");
    } else {
        titleNameText = _promotion->midTitleName;
        const std::string from = World("champion_title");
        const std::string to = World("title");
        // An empty search text would match at every position and the loop would not end, hence the
        // npos start. Each search resumes after the inserted text, so a replacement that contains
        // the searched word is not replaced again.
        for (std::size_t at = from.empty() ? std::string::npos : titleNameText.find(from); at != std::string::npos;
             at = titleNameText.find(from, at + to.size()))
            titleNameText.replace(at, from.size(), to);
    }
    PromotionBeltUpdated(*_promotion, p_isMainTitle);
    const std::string logo = _promotion->PromotionLogoPath();
    // The sprite is loaded to learn whether it exists; logo and initials are then exclusive, one
    // standing in for the other.
    logoShown = engine::Resources::LoadSprite(logo) != nullptr;
    logoPath = logoShown ? logo : std::string();
    initialsShown = !logoShown;
    initials = _promotion->promotionInitials;
    // The captions, the subtitle among them, are read when the reveal first shows and on a
    // change of language, not at every showing.
    if (!_captionsRead) {
        LangSelect();
        _captionsRead = true;
    }
    shown = true;
    AnimationSetup();
}

void WorldPromotionUnlockBeltManager::PromotionBeltUpdated(const PromotionData& p_promotion, bool p_isMainTitle) {
    beltShown = true;
    const std::string belt = p_isMainTitle ? p_promotion.TitleBeltPath() : p_promotion.MidTitleBeltPath();
    beltPath = engine::Resources::LoadSprite(belt) ? belt : DefaultBelt;
}

void WorldPromotionUnlockBeltManager::AnimationSetup() {
    ribbonAlpha = subtitleAlpha = promotionAlpha = titleAlpha = beltAlpha = lightningAlpha = nextAlpha = 0.0f;
    promotionScale = titleScale = 1.0f;
    nextInteractable = false;
    lightningStrikes = 0;
}

void WorldPromotionUnlockBeltManager::KUpdate() {
    // The handle stays set after the reveal has ended, so a finished sequence is not started again
    // while the panel is still shown.
    if (shown && !_animation) _animation = StartRoutine(Reveal());
}

void WorldPromotionUnlockBeltManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    if (_animation.IsRunning()) StopRoutine(_animation);
    _animation.Reset();
    shown = false;
}

void WorldPromotionUnlockBeltManager::NextButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !nextInteractable) return;
    next.Invoke();
}

void WorldPromotionUnlockBeltManager::Strike() {
    lightningAlpha = 1.0f;
    ++lightningStrikes;
    if (_lightningAnimator) _lightningAnimator->SetTrigger(DoLightning());
    if (SFXPlayerManager::instance && _lightningClip)
        SFXPlayerManager::instance->PlayOneShot(_lightningClip, _lightningClipVolume);
}

engine::Routine WorldPromotionUnlockBeltManager::Reveal() {
    // One timer per step: it takes each frame's time before it is used, and a step ends in the
    // first frame it reaches the step's length; the next step starts from 0 in the next frame.
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime();
        ribbonAlpha = Clamp01(t / RibbonTime);
        if (t >= RibbonTime) break;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime();
        subtitleAlpha = Clamp01(t / SubtitleTime);
        if (t >= SubtitleTime) break;
        co_await engine::NextFrame();
    }
    bool armed = true;
    co_await engine::NextFrame();
    t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime();
        titleAlpha = promotionAlpha = Clamp01(t / TitlePopTime);
        // The scale rises to 1.1 and returns: 1.05 at 0.1 s, 1.1 at 0.2 s, 1.05 at 0.3 s and 1.0
        // from 0.4 s on.
        const float scale = t <= TitlePopTime ? 1.0f + 0.1f * Clamp01(t / TitlePopTime)
                                              : 1.1f - 0.1f * Clamp01((t - TitlePopTime) / TitlePopTime);
        titleScale = promotionScale = scale;
        beltAlpha = Clamp01(t / BeltFadeTime);
        // Tested before the step can end, so even one long frame that jumps from 0 to 0.5 s still
        // strikes, and armed keeps it to a single strike.
        if (armed && t > LightningAt) {
            armed = false;
            Strike();
        }
        if (t >= TitleTime) break;
        co_await engine::NextFrame();
    }
    // Next accepts presses from here, before its own fade has begun.
    nextInteractable = true;
    co_await engine::NextFrame();
    t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime();
        nextAlpha = Clamp01(t / NextTime);
        if (t >= NextTime) break;
        co_await engine::NextFrame();
    }
}
