/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and handle. Pointer input
 * becomes a fraction of the slider's rect, then a value, and ends in SetValue like other notifying
 * changes. SetValue stores the value and updates the visuals before raising the event, so
 * listeners see the new state.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "ui/RectMath.h"

namespace ui {

float Slider::Clamp(float v) const {
    // NaN would pass through the clamp and, being unequal to itself, count as a change on every
    // call.
    if (std::isnan(v)) v = _min;
    // std::clamp needs ordered limits, while _min may be above _max.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) { SetRange(v, _max); }
void Slider::SetMaxValue(float v) { SetRange(_min, v); }

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // Fits the old value to the new limits, which notifies if it has to move.
    SetValue(_value);
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    bool changed = c != _value;
    _value = c;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero when the range is empty.
    if (_max == _min) return 0.0f;
    // Also works for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (engine::GameObject* f = fillRect.get()) {
        auto& r = f->rect;
        // Start from the full area so that no anchor from an earlier value or direction remains.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        if (horizontal) {
            // At t = 0.3, RightToLeft fills from 0.7 to 1.
            if (reverse) r.anchorMin.x = 1.0f - t; else r.anchorMax.x = t;
        } else {
            if (reverse) r.anchorMin.y = 1.0f - t; else r.anchorMax.y = t;
        }
    }
    if (engine::GameObject* h = handleRect.get()) {
        auto& r = h->rect;
        float p = reverse ? 1.0f - t : t;
        if (horizontal) {
            r.anchorMin = {p, 0};
            r.anchorMax = {p, 1};
        } else {
            r.anchorMin = {0, p};
            r.anchorMax = {1, p};
        }
    }
}

void Slider::SetFromPointer(engine::Vec2 screenPoint) {
    if (!IsInteractable()) return;
    Rect w = RectMath::WorldRect(gameObject());
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float t = horizontal ? (w.width > 0 ? (screenPoint.x - w.x) / w.width : 0.0f)
                         : (w.height > 0 ? (screenPoint.y - w.y) / w.height : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerData& e) {
    // The base records the press first, so listeners called by the jump to the pointer already see
    // it as pressed.
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerData& e) { SetFromPointer(e.position); }

}  // namespace ui
