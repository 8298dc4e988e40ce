#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/Animator.h"
#include "ui/CanvasGroup.h"

namespace screens {

// A lightning strike over whatever its parent shows: a glowing bolt and a flash of the whole
// screen, played when the animator's "DoLightning" trigger is set. It stays out of its parent's
// layout and never takes a tap; its group starts transparent, and the reveal that owns it shows
// the group at the moment of the strike.
struct LightningStrike {
    engine::GameObject* root = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::Animator* animator = nullptr;
    // The strike: the group shows and the animator plays its bolt and flash.
    void Strike() const;
};
LightningStrike BuildLightningStrike(engine::GameObject* parent, std::string name = "Lightning");

// One stage of a reveal. Its groups fade in linearly, each over its own time; one object may
// pop (its scale grows to popScale over popTime and shrinks back over the next popTime); the
// lightning may strike once, on the first frame past strikeAfter. The stage ends on the first
// frame its time reaches its length, and the next one starts in the frame after.
struct RevealStage {
    float length = 0.0f;
    std::vector<std::pair<ui::CanvasGroup*, float>> fades;  // group, fade time
    engine::GameObject* pop = nullptr;
    float popTime = 0.0f;
    float popScale = 1.0f;
    float strikeAfter = -1.0f;  // below 0: no strike in this stage
    std::function<void()> onStart;
};

// The reveal of a reward, stage after stage in game time: the unlocked promotion, the belt won.
// It is a timed effect: it asks for frames while it plays and ends after its last stage. Lives
// on the panel it reveals, so it stops when the panel closes.
class RevealPlayer : public engine::Component {
public:
    std::vector<RevealStage> stages;
    std::function<void()> strike;  // the lightning of a stage, with its sound

    // Every stage's groups transparent and its pop at scale 1, then the reveal from its first
    // frame (which only sets the clock). A reveal still running is dropped.
    void Restart();
    void Stop();
    bool Running() const { return _routine.IsRunning(); }
    int Strikes() const { return _strikes; }

private:
    engine::Routine Play();
    engine::RoutineHandle _routine;
    int _strikes = 0;
};

// Fades the groups together from `from` to `to`, linearly over `time` of game time.
engine::Routine FadeGroups(std::vector<ui::CanvasGroup*> groups, float from, float to, float time);

}  // namespace screens
