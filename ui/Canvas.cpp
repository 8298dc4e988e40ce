/*
 * Finds an object's sorting order by climbing its parents to the nearest enabled overriding
 * canvas.
 */
#include "ui/Canvas.h"

namespace ui {

int Canvas::SortOrderOf(const engine::GameObject* obj) {
    for (const engine::GameObject* g = obj; g; g = g->parent()) {
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return c->sortingOrder;
    }
    return 0;
}

}  // namespace ui
