#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "ui/ObjectRef.h"
#include "ui/Selectable.h"

namespace engine {
class Sprite;
}

namespace ui {

// A choice of options. A tap opens a list of them above everything else (with a full-screen
// blocker that closes it); a tap on an option selects it. The caption label shows the chosen
// option. Setting the value from code clamps it to the options and notifies when it changes,
// as a tap on an option does; SetValueWithoutNotify does not.
class Dropdown : public engine::Cloneable<Dropdown, Selectable> {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const engine::Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& o);

    std::vector<OptionData> options;
    ObjectRef captionText;  // object with a Text
    float itemHeight = 0.0f;  // 0 = the dropdown's own height
    engine::Event<int> onValueChanged;

    int value() const { return _value; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The open list (null when closed); its items are named "Item <i>: <text>".
    engine::GameObject* listObject() const { return _list.get(); }

    void OnPointerClick(const PointerData&) override;
    void OnCloned(const engine::CloneMap& map) override { captionText.Remap(map); }

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    int Clamp(int v) const;
    int _value = 0;
    ObjectRef _list;
    ObjectRef _blocker;
};

}  // namespace ui
