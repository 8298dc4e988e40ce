#pragma once
#include "engine/RectTransform.h"

namespace ui {

// One pointer event as a widget sees it (screen space, y up).
struct PointerData {
    engine::Vec2 position;
    engine::Vec2 pressPosition;
    engine::Vec2 delta;  // since the last event of this press
};

// What a component does with presses. The router looks upwards from the object hit for the
// nearest enabled component that handles each kind, so a button inside a scroll view takes
// the tap while the scroll view takes the drag.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    virtual void OnPointerClick(const PointerData&) {}
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
    virtual void OnScroll(const PointerData&, float /*deltaY*/) {}
};

}  // namespace ui
