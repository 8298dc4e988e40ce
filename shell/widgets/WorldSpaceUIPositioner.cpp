/*
 * Moves the object over a point of a reference rect by going through screen space into the
 * parent's space. Enabling and the _doPositioning flag both lead to Position through the same
 * one-frame wait.
 */
#include "shell/widgets/WorldSpaceUIPositioner.h"

#include "ui/RectMath.h"

void WorldSpaceUIPositioner::OnEnable() { StartRoutine(PositionNextFrame(this)); }

void WorldSpaceUIPositioner::Update() {
    if (!_doPositioning) return;
    _doPositioning = false;
    StartRoutine(PositionNextFrame(this));
}

engine::Routine WorldSpaceUIPositioner::PositionNextFrame(WorldSpaceUIPositioner* self) {
    co_await engine::NextFrame();
    self->Position();
}

void WorldSpaceUIPositioner::Position() {
    if (!_referencePosition) return;
    engine::Vec2 screen = ui::RectMath::LocalPointToScreen(_referencePosition, _offset);
    engine::GameObject* parent = gameObject()->parent();
    ui::Placement parentPlacement = parent ? ui::RectMath::PlacementOf(parent) : ui::RectMath::RootPlacement();
    // Where the pivot must go, in the parent's space, less where the anchors already put it.
    engine::Vec2 inParent = parentPlacement.ToLocal(screen);
    engine::RectTransform& t = gameObject()->rect;
    ui::Rect parentRect = parentPlacement.local;
    // The midpoint of the anchors within the parent's rect: x = -960, width 1920 and both anchors
    // at 0 give -960, so a target at 100 needs an anchoredPosition of 1060.
    engine::Vec2 anchor{parentRect.x + parentRect.width * (t.anchorMin.x + t.anchorMax.x) * 0.5f,
                        parentRect.y + parentRect.height * (t.anchorMin.y + t.anchorMax.y) * 0.5f};
    t.anchoredPosition = {inParent.x - anchor.x, inParent.y - anchor.y};
}
