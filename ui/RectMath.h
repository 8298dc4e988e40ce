#pragma once
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/Geometry.h"

namespace ui {

// Placement of one object: its rect in its own space (origin at its pivot, unscaled) and the
// transform from that space to the screen (a scale, then a translation).
struct Placement {
    Rect local;                   // own space: x = -width * pivot.x ...
    engine::Vec2 scale{1, 1};     // own space -> screen
    engine::Vec2 translation;     // screen position of the pivot
    Rect world;                   // the rect on the screen (y up)

    engine::Vec2 ToScreen(engine::Vec2 local) const;
    engine::Vec2 ToLocal(engine::Vec2 screen) const;
};

// The pure arithmetic of rects: anchors (0..1 of the parent rect), the pivot's offset from the
// anchor point, the size beyond the anchors' span, the pivot and the scale.
class RectMath {
public:
    // A child's rect inside its parent's rect, both in the parent's space (scale not applied).
    static Rect ChildRect(const Rect& parentRect, const engine::RectTransform& t);
    // A child's placement from its parent's.
    static Placement Place(const Placement& parent, const engine::RectTransform& t);
    // The root placement: the whole reference canvas.
    static Placement RootPlacement();

    // Placement and screen rect of any object (walks up to the root).
    static Placement PlacementOf(const engine::GameObject* obj);
    static Rect WorldRect(const engine::GameObject* obj);
    // Size of the object's own rect (not scaled).
    static engine::Vec2 Size(const engine::GameObject* obj);

    // A screen point (y up) in the object's own space (origin at its pivot).
    static engine::Vec2 ScreenPointToLocal(const engine::GameObject* obj, engine::Vec2 screenPoint);
    static engine::Vec2 LocalPointToScreen(const engine::GameObject* obj, engine::Vec2 localPoint);
    // True when the screen point falls in the object's rect.
    static bool ContainsScreenPoint(const engine::GameObject* obj, engine::Vec2 screenPoint);

    // Edge offsets from the anchors: offsetMin = lower-left corner, offsetMax = upper-right.
    static engine::Vec2 OffsetMin(const engine::RectTransform& t);
    static engine::Vec2 OffsetMax(const engine::RectTransform& t);
    static void SetOffsetMin(engine::RectTransform& t, engine::Vec2 value);
    static void SetOffsetMax(engine::RectTransform& t, engine::Vec2 value);

    // Stretch to the parent's rect with no margin.
    static void Stretch(engine::GameObject* obj);
    // Set the rect's width or height keeping the anchors (as an inspector would).
    static void SetSize(engine::GameObject* obj, engine::Vec2 size);
    static void SetWidth(engine::GameObject* obj, float width);
    static void SetHeight(engine::GameObject* obj, float height);
    // Move and size the object so that it covers this screen rect (a highlight frame over
    // another widget), keeping its anchors and pivot.
    static void SetWorldRect(engine::GameObject* obj, const Rect& screenRect);
};

}  // namespace ui
