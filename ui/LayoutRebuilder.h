#pragma once
#include <vector>

#include "engine/GameObject.h"

namespace ui {

// The layout pass: content size fitters, layout groups and long lists (the rows their view
// shows), children before parents, again until nothing moves; run
// every frame by ui::UpdateLayout and on demand by RebuildLayoutImmediate.
class LayoutRebuilder {
public:
    static void Rebuild(engine::GameObject* root);
    // The same pass, leaving out these subtrees (what an opaque full-screen panel hides).
    static void Rebuild(engine::GameObject* root, const std::vector<const engine::GameObject*>& skipped);
    // What an object asks of a parent group on an axis (0 = width, 1 = height): a
    // LayoutElement's preference, else its own group's or label's, else its current size.
    static float GetPreferredSize(const engine::GameObject* obj, int axis);
    static float GetMinSize(const engine::GameObject* obj, int axis);
};

// Lays out this object's subtree now, so that sizes and positions read right in the same
// frame (a list filled and then scrolled to its end).
void RebuildLayoutImmediate(engine::GameObject* root);

}  // namespace ui
