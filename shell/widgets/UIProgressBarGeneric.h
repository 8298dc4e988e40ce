#pragma once
#include <vector>

#include "engine/Component.h"
#include "ui/Geometry.h"

namespace ui {
class Image;
class Slider;
}  // namespace ui

// A two-colour progress bar over the slider on the same object.
class UIProgressBarGeneric : public engine::Component {
public:
    ui::Image* upperImage = nullptr;
    std::vector<ui::Image*> lowerImages;

    void Init(ui::Color upperImageColor, ui::Color lowerImageColor, float progress);
};
