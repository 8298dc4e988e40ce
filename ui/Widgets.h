#pragma once
#include <string>

#include "engine/GameObject.h"
#include "ui/Geometry.h"

namespace ui {

class Button;
class Dropdown;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builders for the usual widget trees, so that screens build their objects in a few lines.
// Every object is created under `parent` (the scene root when null) with the given name.
class Widgets {
public:
    // A bare object stretched over its parent.
    static engine::GameObject* CreatePanel(engine::GameObject* parent, std::string name);
    static Image* CreateImage(engine::GameObject* parent, std::string name, Color color = Color::White());
    static Text* CreateText(engine::GameObject* parent, std::string name, std::string text, float fontSize = 36.0f);
    // An image with a button and a child label "Text" stretched over it.
    static Button* CreateButton(engine::GameObject* parent, std::string name, std::string label);
    // A full-screen, see-through image that swallows presses to whatever lies beneath.
    static Image* CreateBlocker(engine::GameObject* parent, std::string name = "Blocker", Color color = Color::Clear());
    // Background image with a child "Checkmark" image as the on-graphic.
    static Toggle* CreateToggle(engine::GameObject* parent, std::string name, bool isOn = false);
    // Background with children "Fill Area/Fill" and "Handle Slide Area/Handle".
    static Slider* CreateSlider(engine::GameObject* parent, std::string name, float min = 0.0f, float max = 1.0f);
    // Background with children "Placeholder" and "Text".
    static InputField* CreateInputField(engine::GameObject* parent, std::string name, std::string placeholder = "");
    // Background with "Viewport" (clipping) and "Viewport/Content" (a vertical list that grows
    // with its rows).
    static ScrollRect* CreateScrollView(engine::GameObject* parent, std::string name);
    // Background with a child caption "Label".
    static Dropdown* CreateDropdown(engine::GameObject* parent, std::string name);
};

}  // namespace ui
