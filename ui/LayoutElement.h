#pragma once
#include "engine/Component.h"

namespace ui {

// Sizes a child asks its layout group for; -1 means "no preference" on that axis. A preferred
// size is honoured even by a group that does not otherwise size its children, so an animated
// preferred width (a growing bar) shows without further set-up.
class LayoutElement : public engine::Cloneable<LayoutElement> {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // The share of a group's spare room this child takes when the group expands its children;
    // -1 (or 0) takes none while some sibling has a share, and an equal part when none has.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;

    float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace ui
