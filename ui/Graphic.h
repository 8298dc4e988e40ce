#pragma once
#include <string>

#include "engine/Component.h"
#include "ui/Geometry.h"

namespace ui {

// Something drawn in a rect: an image or a label.
class Graphic : public engine::Component {
public:
    Color color;
    // Takes presses (and so blocks what lies beneath).
    bool raycastTarget = true;
    // A fade of the drawn result only (a toggle's check mark), apart from the colour.
    float rendererAlpha = 1.0f;
    std::string material;  // "" = normal; "Locked" and the like are drawn greyed

    void SetAlpha(float a) { color.a = a; }
};

}  // namespace ui
