#pragma once
#include "engine/Event.h"
#include "ui/ObjectRef.h"
#include "ui/Selectable.h"

namespace ui {

// A value between min and max, always clamped (and rounded with wholeNumbers). `fillRect`
// is stretched to the value and `handleRect` placed at it. Dragging sets the value from the
// pointer along the slider's own rect. Setting the value from code notifies when it changes.
class Slider : public engine::Cloneable<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    ObjectRef fillRect;
    ObjectRef handleRect;
    engine::Event<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetRange(float min, float max);

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Moves the fill and handle to the value (also done by the layout pass each frame).
    void UpdateVisuals();

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerData& e) override;
    void OnDrag(const PointerData& e) override;
    void OnCloned(const engine::CloneMap& map) override {
        fillRect.Remap(map);
        handleRect.Remap(map);
    }

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void SetFromPointer(engine::Vec2 screenPoint);
    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
};

}  // namespace ui
