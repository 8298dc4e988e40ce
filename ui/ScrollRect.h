#pragma once
#include "engine/Event.h"
#include "ui/ObjectRef.h"
#include "ui/PointerHandler.h"

namespace ui {

// A scroll view: `content` moves inside `viewport` (its own object when unset), which clips
// drawing and presses. Dragging anywhere over it moves the content; a tap on a button inside
// still reaches the button as long as the pointer did not travel far enough to start a drag.
// Clamped keeps the content inside its bounds; Elastic lets a drag go past them and springs
// back after the release; Unrestricted leaves the position alone (the game may set any).
class ScrollRect : public engine::Cloneable<ScrollRect>, public IPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjectRef content;
    ObjectRef viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to spring most of the way back
    float scrollSensitivity = 1.0f;
    engine::Event<engine::Vec2> onValueChanged;

    engine::GameObject* viewportObject() const;
    // 0 = bottom (or left), 1 = top (or right) of the scrollable range.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    void StopMovement() {}

    // How far the content lies outside the viewport on each axis (0 when inside).
    engine::Vec2 OutOfBounds() const;
    // Applies Clamped and Elastic after each layout pass.
    void AfterLayout(float deltaTime);

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerData&) override { _dragging = true; }
    void OnDrag(const PointerData& e) override;
    void OnEndDrag(const PointerData&) override { _dragging = false; }
    void OnScroll(const PointerData&, float deltaY) override;
    void OnCloned(const engine::CloneMap& map) override {
        content.Remap(map);
        viewport.Remap(map);
    }

protected:
    void OnDisable() override { _dragging = false; }

private:
    void MoveContent(engine::Vec2 screenDelta);
    bool _dragging = false;
};

}  // namespace ui
