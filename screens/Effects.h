#pragma once
#include <string>

#include "engine/GameObject.h"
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
};
LightningStrike BuildLightningStrike(engine::GameObject* parent, std::string name = "Lightning");

}  // namespace screens
