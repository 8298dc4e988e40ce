#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/Geometry.h"

// Stretches a scene object drawn for the reference resolution to the screen's aspect:
// a = (screen width / height) / (reference width / height). Deforming scales by (a, 1);
// otherwise the object is scaled by (a, a) only when the reference is wider than the screen.
// Acts one frame after it is enabled, and one frame after `_doScaling` is found set.
class WorldSpaceUIScaler : public engine::Component {
public:
    // The canvas scaler's reference resolution, and the screen it is shown on.
    engine::Vec2 _referenceResolution{ui::kReferenceWidth, ui::kReferenceHeight};
    engine::Vec2 screenSize{ui::kReferenceWidth, ui::kReferenceHeight};
    bool _deformImage = true;
    bool _doScaling = false;

    void Scale();

protected:
    void OnEnable() override;
    void Update() override;

private:
    static engine::Routine ScaleNextFrame(WorldSpaceUIScaler* self);
};
