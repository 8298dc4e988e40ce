#pragma once
#include "engine/Event.h"
#include "ui/ObjectRef.h"
#include "ui/Selectable.h"

namespace ui {

// An on/off switch. Setting isOn from code notifies exactly as a tap does (the master sound
// switch sets the other three and each runs its handler); setting the value it already has
// notifies nobody. `graphic` (the check mark) is shown only while on.
class Toggle : public engine::Cloneable<Toggle, Selectable> {
public:
    engine::Event<bool> onValueChanged;
    ObjectRef graphic;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerData&) override;
    void OnCloned(const engine::CloneMap& map) override { graphic.Remap(map); }

protected:
    void OnEnable() override { ApplyGraphic(); }

private:
    void ApplyGraphic();
    bool _isOn = false;
};

}  // namespace ui
