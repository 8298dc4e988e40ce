#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace ui {
class Text;
}

// A tab of the tab bar: a caption and a "selected" marker.
class UIMenuTabButton : public engine::Component {
public:
    engine::GameObject* _selectedImage = nullptr;
    ui::Text* _buttonText = nullptr;

    void SetContent(const std::string& p_text);
    void SetContent(bool p_selected);
    void SetContent(const std::string& p_text, bool p_selected);
    bool IsSelected() const;
};
