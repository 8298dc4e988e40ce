/*
 * Places children one after another along a main axis and aligns or stretches them across it.
 * PreferredSize and Arrange both measure children through ChildSize, so what the group asks for
 * matches what it hands out before any stretching. Arrange works in along/across terms, which lets
 * one routine serve rows and columns; only the final PlaceChild call turns them back into x and y.
 */
#include "ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "ui/LayoutElement.h"
#include "ui/LayoutRebuilder.h"
#include "ui/RectMath.h"

namespace ui {

// The control flag of the given axis decides whose size counts: the rebuilder's preferred size, or
// the child's own through OwnSize.
float HorizontalOrVerticalLayoutGroup::ChildSize(const engine::GameObject* child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? LayoutRebuilder::GetPreferredSize(child, axis) : OwnSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    auto kids = LayoutChildren();
    const int along = _vertical ? 1 : 0;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0.0f;
    for (auto* c : kids) {
        float s = ChildSize(c, axis);
        // Sizes add up along the axis, while across it the largest child decides: a row of 40 and
        // 60 high children asks for 60.
        total = axis == along ? total + s : std::max(total, s);
    }
    if (axis == along && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return pad + total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    // Turns round only this local list; the order of the children in the scene stays as it is.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    engine::Vec2 size = RectMath::Size(gameObject());
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const int along = _vertical ? 1 : 0, across = 1 - along;
    const float innerAlong = _vertical ? innerH : innerW;
    const float innerAcross = _vertical ? innerW : innerH;
    const bool controlAlong = _vertical ? childControlHeight : childControlWidth;
    const bool expandAlong = _vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool controlAcross = _vertical ? childControlWidth : childControlHeight;
    const bool expandAcross = _vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> alongSizes;
    float total = 0.0f;
    for (auto* c : kids) {
        alongSizes.push_back(ChildSize(c, along));
        total += alongSizes.back();
    }
    if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    // Expansion only hands out spare room. Children that already overflow are not shrunk, and
    // force-expand does nothing along the axis without child control.
    if (controlAlong && expandAlong && total < innerAlong && !kids.empty()) {
        // Children with a flexible share split the spare room by their shares; with none, every
        // child takes an equal part.
        std::vector<float> shares;
        float sum = 0.0f;
        for (auto* c : kids) {
            const LayoutElement* le = c->GetComponent<LayoutElement>();
            float share = le && le->enabled() ? std::max(0.0f, le->flexible(along)) : 0.0f;
            shares.push_back(share);
            sum += share;
        }
        const float spare = innerAlong - total;
        // With 200 spare and shares of 1 and 3, the children grow by 50 and 150; with no shares,
        // two children grow by 100 each.
        for (std::size_t i = 0; i < kids.size(); ++i)
            alongSizes[i] += sum > 0.0f ? spare * shares[i] / sum : spare / static_cast<float>(kids.size());
        // The children now fill the inner length, so the alignment offset below comes out as zero.
        total = innerAlong;
    }
    // Where the block of children starts along the axis.
    float alignAlong = _vertical ? AnchorYFromTop(childAlignment) : AnchorX(childAlignment);
    float alignAcross = _vertical ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
    float pos = std::max(0.0f, innerAlong - total) * alignAlong;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        engine::GameObject* c = kids[i];
        float a = alongSizes[i];
        float b = (controlAcross && expandAcross) ? innerAcross : ChildSize(c, across);
        // Unlike the offset along the axis this may go negative: a child of 140 in an inner 100,
        // at a factor of 0.5, starts 20 before the padding edge.
        float offAcross = (innerAcross - b) * alignAcross;
        if (_vertical)
            PlaceChild(c, padding.left + offAcross, padding.top + pos, b, a);
        else
            PlaceChild(c, padding.left + pos, padding.top + offAcross, a, b);
        pos += a + spacing;
    }
}

}  // namespace ui
