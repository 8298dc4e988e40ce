#pragma once
#include "ui/LayoutGroup.h"

namespace ui {

// A row or a column. Without child control a child keeps its own size (or its LayoutElement
// preference); with it the child gets its preferred size, and force-expand stretches it to
// fill the group (across the axis: the full inner size; along it: an equal share of the rest).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void Arrange() override;
    float PreferredSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    float ChildSize(const engine::GameObject* child, int axis) const;
    bool _vertical;
};

class VerticalLayoutGroup : public engine::Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : Cloneable(true) {}
};

class HorizontalLayoutGroup : public engine::Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : Cloneable(false) {}
};

}  // namespace ui
