#pragma once
#include "shell/widgets/CutoutMaskImage.h"

// The same inverted mask as CutoutMaskImage, set once when the image wakes.
class UIImageMaskInverted : public engine::Cloneable<UIImageMaskInverted, ui::Image> {
public:
    int stencilComp = CutoutMaskImage::StencilNotEqual;

protected:
    void Awake() override {
        stencilComp = CutoutMaskImage::StencilNotEqual;
        material = CutoutMaskImage::InvertedMaskMaterial;
    }
};
