#pragma once
#include <memory>

#include "ui/DrawList.h"
#include "ui/Graphic.h"

namespace ui {

// A sprite (or, with none, a plain rectangle in its colour) in its rect.
class Image : public engine::Cloneable<Image, Graphic> {
public:
    std::shared_ptr<const engine::Sprite> sprite;
    enum class Type { Simple, Sliced, Filled };
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;  // used when type is Filled
    float fillAmount = 1.0f;                        // 0..1
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Drawn only outside the nearest mask above it (a RectMask), for a dark overlay with a
    // hole over the thing a guide points at; presses in the hole go through to what lies below.
    bool invertedMask = false;

    void SetFillAmount(float amount);
    // The method and amount the draw list carries (None unless the image is filled).
    FillMethod EffectiveFillMethod() const { return type == Type::Filled ? fillMethod : FillMethod::None; }
};

}  // namespace ui
