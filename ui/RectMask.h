#pragma once
#include "engine/Component.h"

namespace ui {

// Clips everything below its object to the object's rect, for drawing and for presses
// (a scroll view's viewport).
class RectMask : public engine::Cloneable<RectMask> {};

}  // namespace ui
