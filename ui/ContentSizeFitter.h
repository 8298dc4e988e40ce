#pragma once
#include "engine/Component.h"

namespace ui {

// Sizes its own object to what its layout group or label wants (a scroll view's content
// growing with its rows).
class ContentSizeFitter : public engine::Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
};

}  // namespace ui
