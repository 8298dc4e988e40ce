#pragma once
#include "ui/Image.h"

// An image drawn only where the mask above it is not written (an inverted mask). It keeps its
// own copy of the material with the stencil comparison "not equal" and re-applies it each frame.
class CutoutMaskImage : public engine::Cloneable<CutoutMaskImage, ui::Image> {
public:
    static constexpr const char* StencilCompProperty = "_StencilComp";
    static constexpr int StencilNotEqual = 6;
    static inline const char* InvertedMaskMaterial = "InvertedMask";
    int stencilComp = StencilNotEqual;

protected:
    void Awake() override { ApplyMaterial(); }
    void Update() override { ApplyMaterial(); }

private:
    void ApplyMaterial() {
        stencilComp = StencilNotEqual;
        material = InvertedMaskMaterial;
    }
};
