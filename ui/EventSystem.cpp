/*
 * Keeps selection, focus and press state in one process-wide record that the accessors here read
 * and write. Selected, pressed and focused objects are reached through weak references, and
 * binding a different scene clears the whole record.
 */
#include "ui/EventSystem.h"

#include "ui/InputField.h"
#include "ui/detail/Router.h"

namespace ui {

namespace detail {

RouterState& Router() {
    static RouterState s;
    return s;
}

void BindScene(const engine::Scene* scene) {
    // Binding the same scene again keeps a press or focus in progress.
    if (Router().scene != scene) {
        Router() = RouterState{};
        Router().scene = scene;
    }
}

}  // namespace detail

engine::GameObject* EventSystem::currentSelectedGameObject() { return detail::Router().selected.Get(); }

void EventSystem::SetSelectedGameObject(engine::GameObject* obj) { detail::Router().selected = engine::MakeWeak(obj); }

engine::GameObject* EventSystem::pressedObject() {
    auto& r = detail::Router();
    return r.pressed ? r.pressTarget.Get() : nullptr;
}

bool EventSystem::isDragging() { return detail::Router().dragging; }

InputField* EventSystem::focusedField() { return detail::Router().focused.Get(); }

void EventSystem::SetFocusedField(InputField* field) {
    InputField* old = focusedField();
    if (old == field) return;
    // Stored before the old field is deactivated, so code run by that call already sees the new
    // focus.
    detail::Router().focused = engine::MakeWeak(field);
    if (old) old->DeactivateInputField();
}

void EventSystem::Reset() { detail::Router() = detail::RouterState{}; }

}  // namespace ui
