#pragma once
#include "engine/Component.h"
#include "ui/Geometry.h"
#include "ui/PointerHandler.h"

namespace ui {

// The base of every control: it can be made non-interactable, and its own object's graphic is
// tinted while pressed or disabled.
class Selectable : public engine::Component, public IPointerHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& o)
        : engine::Component(o), interactable(o.interactable), transition(o.transition),
          normalColor(o.normalColor), pressedColor(o.pressedColor), disabledColor(o.disabledColor) {}

    bool interactable = true;
    enum class Transition { None, ColorTint };
    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Its own flag, enabled, active in the hierarchy and every canvas group above interactable.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // The tint its graphic is drawn with now.
    Color CurrentTint() const;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace ui
