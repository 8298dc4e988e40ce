#pragma once
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "ui/InputField.h"

namespace engine {
class Scene;
}

namespace ui::detail {

// What the pointer router remembers between events.
struct RouterState {
    const engine::Scene* scene = nullptr;
    engine::Weak<engine::GameObject> selected;
    engine::Weak<InputField> focused;
    bool pressed = false;
    engine::Weak<engine::GameObject> pressTarget;
    engine::Weak<engine::GameObject> dragTarget;
    bool dragging = false;
    bool clickEligible = false;
    engine::Vec2 pressPosition;
    engine::Vec2 lastPosition;
};

RouterState& Router();
// Forgets everything when a different scene starts routing.
void BindScene(const engine::Scene* scene);

}  // namespace ui::detail
