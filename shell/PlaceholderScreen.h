#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

// One way out of a placeholder screen: the button's object name, its caption, what it does.
struct PlaceholderButton {
    std::string name;
    std::string label;
    std::function<void()> onClick;
};

// A titled panel with a column of buttons: what a screen shows until it is built for real.
class PlaceholderScreen {
public:
    // Builds "<parent>/Panel" (hidden) with "Panel/Title" and one "Panel/<name>" per button.
    static engine::GameObject* Build(engine::GameObject* parent, const std::string& title,
                                     std::vector<PlaceholderButton> buttons);
};
