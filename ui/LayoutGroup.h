#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/Geometry.h"

namespace ui {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the object's children. Children take part in tree order; inactive children, children
// being destroyed and those whose LayoutElement ignores layout are skipped. A placed child is
// anchored at the group's top-left corner.
class LayoutGroup : public engine::Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions (and, where asked, sizes) the children inside the object's current rect.
    virtual void Arrange() = 0;
    // The size the group wants on an axis (0 = width, 1 = height).
    virtual float PreferredSize(int axis) const = 0;

    std::vector<engine::GameObject*> LayoutChildren() const;

protected:
    // Places a child by its box inside the group: x from the left edge, y down from the top.
    static void PlaceChild(engine::GameObject* child, float x, float yFromTop, float width, float height);
    // A child's own size on an axis: a LayoutElement preference, else its current size.
    static float OwnSize(const engine::GameObject* child, int axis);
};

}  // namespace ui
