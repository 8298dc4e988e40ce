/*
 * Resizes its object, on each axis that is not unconstrained, to the minimum or preferred size the
 * layout code reports.
 */
#include "ui/ContentSizeFitter.h"

#include "ui/LayoutRebuilder.h"
#include "ui/RectMath.h"

namespace ui {

void ContentSizeFitter::Apply() {
    engine::GameObject* g = gameObject();
    if (!g) return;
    if (horizontalFit != FitMode::Unconstrained) {
        float w = horizontalFit == FitMode::MinSize ? LayoutRebuilder::GetMinSize(g, 0) : LayoutRebuilder::GetPreferredSize(g, 0);
        RectMath::SetWidth(g, w);
    }
    // Measured after the width is written, so a height that depends on width sees the new one.
    if (verticalFit != FitMode::Unconstrained) {
        float h = verticalFit == FitMode::MinSize ? LayoutRebuilder::GetMinSize(g, 1) : LayoutRebuilder::GetPreferredSize(g, 1);
        RectMath::SetHeight(g, h);
    }
}

}  // namespace ui
