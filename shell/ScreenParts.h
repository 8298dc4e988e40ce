#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "ui/Geometry.h"

namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui

// The pieces the hand-built screens are laid out from: placed boxes, captions and buttons in
// the game's colours, on the 1080 x 1920 canvas.
class ScreenParts {
public:
    static constexpr ui::Color Backdrop{0.09f, 0.10f, 0.14f, 1.0f};
    static constexpr ui::Color Card{0.16f, 0.18f, 0.24f, 1.0f};
    static constexpr ui::Color Accent{0.93f, 0.62f, 0.16f, 1.0f};
    static constexpr ui::Color Muted{0.32f, 0.35f, 0.44f, 1.0f};
    static constexpr ui::Color Danger{0.78f, 0.24f, 0.22f, 1.0f};
    static constexpr ui::Color TextLight{0.95f, 0.95f, 0.97f, 1.0f};
    static constexpr ui::Color TextDark{0.08f, 0.08f, 0.10f, 1.0f};

    // An object at a point of its parent (anchor = pivot), from the parent's top-left when
    // topLeft is set (y grows downwards then), else from the parent's centre.
    static engine::GameObject* Box(engine::GameObject* parent, std::string name, engine::Vec2 pos,
                                   engine::Vec2 size, bool topLeft = true);
    // A full-size panel with a plain colour that swallows presses.
    static engine::GameObject* Panel(engine::GameObject* parent, std::string name, ui::Color color);
    static ui::Text* Label(engine::GameObject* parent, std::string name, std::string text, float fontSize,
                           engine::Vec2 pos, engine::Vec2 size, ui::Color color = TextLight, bool centred = true);
    // A coloured button with a centred caption "Text"; the handler runs on a tap.
    static ui::Button* Button(engine::GameObject* parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                              ui::Color color, std::function<void()> onClick, ui::Text** caption = nullptr,
                              float fontSize = 46.0f);
    // A canvas group on the object (the busy and hidden looks of buttons).
    static ui::CanvasGroup* Group(engine::GameObject* obj);
    // Enabled: opaque and usable; busy: faded to 0.64 and not usable.
    static void SetBusy(ui::CanvasGroup* group, bool busy);
    static constexpr float BusyAlpha = 0.64f;
};
