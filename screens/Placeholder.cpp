/*
 * Builds a simple hidden page with a title and a column of buttons, whose captions come from the
 * screen's texts.
 */
#include "screens/Placeholder.h"

#include "screens/Parts.h"

namespace screens {

engine::GameObject* BuildPlaceholder(ScreenBuildContext& ctx, engine::GameObject* root,
                                     std::vector<PlaceholderButton> buttons) {
    engine::GameObject* panel = Page(root, 40.0f, {160.0f, 160.0f, 120.0f, 120.0f});
    Height(Title(panel, ctx.key("nav_title"))->gameObject(), 200.0f);
    // A button named "back" takes its caption from "nav_back".
    for (PlaceholderButton& b : buttons)
        Height(Button(panel, b.name, ctx.key("nav_" + b.name), std::move(b.onClick))->gameObject(), 150.0f);
    return panel;
}

}  // namespace screens
