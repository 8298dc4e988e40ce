#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/ScreenBuildContext.h"

namespace screens {

// What a screen shows until it is built for real: its title and one button per way out, with
// the texts "nav_title" and "nav_<button>" of the screen's section.
struct PlaceholderButton {
    std::string name;
    std::function<void()> onClick;
};
// Builds "<root>/Panel" (hidden) holding "Title" and one "<name>" button per way out.
engine::GameObject* BuildPlaceholder(ScreenBuildContext& ctx, engine::GameObject* root,
                                     std::vector<PlaceholderButton> buttons);

// The same with each button raising the manager's event of that way.
template <class M>
struct PlaceholderWay {
    const char* name;
    engine::Action M::*event;
};
template <class M>
engine::GameObject* BuildPlaceholder(ScreenBuildContext& ctx, engine::GameObject* root, M* manager,
                                     std::vector<PlaceholderWay<M>> ways) {
    std::vector<PlaceholderButton> buttons;
    for (const auto& w : ways) buttons.push_back({w.name, [manager, e = w.event] { (manager->*e).Invoke(); }});
    return BuildPlaceholder(ctx, root, std::move(buttons));
}

}  // namespace screens
