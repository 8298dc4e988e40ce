#pragma once
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
namespace ui {
class Animator;
}

// The celebration of a title: the promotion, the title's name and its belt fade in one after
// the other, lightning strikes, and Next appears. While it shows it covers the whole screen and
// takes every press: its owner lets nothing under it answer Back or the tab bar.
class WorldPromotionUnlockBeltManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    static inline const std::string DefaultBelt = "Promotions/Assets/default_belt";
    static int DoLightning();

    engine::Action next;

    // Scene values.
    ui::Animator* _lightningAnimator = nullptr;
    std::shared_ptr<engine::AudioClip> _lightningClip;
    float _lightningClipVolume = 1.0f;
    // Set by the owner that celebrates a won board title (the home screen's board reward): only
    // that reveal names the board's title; the world screen's reveal shows the promotion's own,
    // whatever reward waits to be picked.
    bool celebratesBoardReward = false;

    void Activate(std::shared_ptr<PromotionData> p_promotion, bool p_isMainTitle);
    // Run every frame by the owner: starts the sequence once the reveal shows.
    void KUpdate();
    // The reveal is playing: it changes the panel in every frame.
    bool Revealing() const { return _animation.IsRunning(); }
    void Deactivate();
    void NextButton();
    void LangSelect() override;

    // What the reveal shows.
    bool shown = false;
    std::string titleNameText;
    std::string beltPath;
    bool beltShown = false;
    bool logoShown = false;
    std::string logoPath;
    bool initialsShown = false;
    std::string initials;
    float ribbonAlpha = 0, subtitleAlpha = 0, promotionAlpha = 0, titleAlpha = 0, beltAlpha = 0, lightningAlpha = 0,
          nextAlpha = 0;
    float promotionScale = 1, titleScale = 1;
    bool nextInteractable = false;
    int lightningStrikes = 0;  // strikes this showing
    std::string congrat_title, youveunlock_title, next_btn;

    bool IsOpen() const { return shown; }
    bool Running() const { return _animation.IsRunning(); }

private:
    void AnimationSetup();
    void PromotionBeltUpdated(const PromotionData& p_promotion, bool p_isMainTitle);
    void Strike();
    engine::Routine Reveal();

    std::shared_ptr<PromotionData> _promotion;
    engine::RoutineHandle _animation;
    bool _captionsRead = false;
};
