#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace ui {

// A layer of its own: with overrideSorting its subtree is drawn and hit-tested at
// `sortingOrder` (higher on top; the rest of the interface is order 0, and ties keep tree
// order). `raycaster` off makes the subtree deaf to presses, as a canvas without its own
// raycaster is.
class Canvas : public engine::Cloneable<Canvas> {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
    bool raycaster = true;

    // Raise (or lower) a widget above its siblings, and undo it.
    void SetOrder(int order) {
        overrideSorting = true;
        sortingOrder = order;
    }
    void ResetOrder() {
        overrideSorting = false;
        sortingOrder = 0;
    }

    // The order the object is drawn at: its nearest enabled overriding canvas's, else 0.
    static int SortOrderOf(const engine::GameObject* obj);
};

}  // namespace ui
