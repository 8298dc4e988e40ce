#pragma once
#include "engine/Event.h"
#include "ui/Selectable.h"

namespace ui {

// A tap target. onClick runs on a release over the button that started the press, while the
// button is interactable. A copy (GameObject::Clone) starts with no listeners.
class Button : public engine::Cloneable<Button, Selectable> {
public:
    engine::Event<> onClick;

    void OnPointerClick(const PointerData&) override;
    // Runs onClick as a tap would (ignored while not interactable).
    void Press();
};

}  // namespace ui
