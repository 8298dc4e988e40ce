/*
 * Scales the object by the ratio of screen aspect to reference aspect, through a routine that
 * waits one frame.
 */
#include "shell/widgets/WorldSpaceUIScaler.h"

#include "engine/GameObject.h"

void WorldSpaceUIScaler::OnEnable() { StartRoutine(ScaleNextFrame(this)); }

void WorldSpaceUIScaler::Update() {
    if (!_doScaling) return;
    _doScaling = false;
    StartRoutine(ScaleNextFrame(this));
}

engine::Routine WorldSpaceUIScaler::ScaleNextFrame(WorldSpaceUIScaler* self) {
    co_await engine::NextFrame();
    self->Scale();
}

void WorldSpaceUIScaler::Scale() {
    // Zero or negative sizes leave the scale alone and keep the divisions defined.
    if (screenSize.y <= 0.0f || _referenceResolution.y <= 0.0f || _referenceResolution.x <= 0.0f) return;
    float screenAspect = screenSize.x / screenSize.y;
    float referenceAspect = _referenceResolution.x / _referenceResolution.y;
    // A 1600x1200 screen against a 1920x1080 reference gives 1.333 / 1.778 = 0.75.
    float a = screenAspect / referenceAspect;
    if (_deformImage) {
        gameObject()->rect.localScale = {a, 1.0f};
    } else if (referenceAspect > screenAspect) {
        // Here a is below 1, so this shrinks; on a wider screen the object keeps the scale it had.
        gameObject()->rect.localScale = {a, a};
    }
}
