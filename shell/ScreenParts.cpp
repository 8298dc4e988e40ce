/*
 * Makes the basic pieces of a screen: boxes, panels, labels and buttons, plus the busy look of a
 * canvas group. Label and Button both place themselves through Box with its default top-left
 * origin, so their positions count from the parent's top-left corner with y growing downwards.
 */
#include "shell/ScreenParts.h"

#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

engine::GameObject* ScreenParts::Box(engine::GameObject* parent, std::string name, engine::Vec2 pos,
                                     engine::Vec2 size, bool topLeft) {
    engine::GameObject* go = parent->scene()->CreateObject(std::move(name), parent);
    if (topLeft) {
        go->rect.anchorMin = go->rect.anchorMax = {0.0f, 1.0f};
        go->rect.pivot = {0.0f, 1.0f};
        // The layout's y grows upwards, so it is negated here: a pos of {40, 100} becomes {40,
        // -100}, 100 below the top edge.
        go->rect.anchoredPosition = {pos.x, -pos.y};
    } else {
        go->rect.anchorMin = go->rect.anchorMax = {0.5f, 0.5f};
        go->rect.pivot = {0.5f, 0.5f};
        go->rect.anchoredPosition = pos;
    }
    go->rect.sizeDelta = size;
    return go;
}

engine::GameObject* ScreenParts::Panel(engine::GameObject* parent, std::string name, ui::Color color) {
    engine::GameObject* go = parent->scene()->CreateObject(std::move(name), parent);
    go->rect.anchorMin = {0.0f, 0.0f};
    go->rect.anchorMax = {1.0f, 1.0f};
    go->rect.sizeDelta = {0.0f, 0.0f};
    go->AddComponent<ui::Image>()->color = color;
    return go;
}

ui::Text* ScreenParts::Label(engine::GameObject* parent, std::string name, std::string text, float fontSize,
                             engine::Vec2 pos, engine::Vec2 size, ui::Color color, bool centred) {
    engine::GameObject* go = Box(parent, std::move(name), pos, size);
    auto* label = go->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = centred ? ui::TextAnchor::MiddleCenter : ui::TextAnchor::MiddleLeft;
    // Presses pass through the text to whatever lies under it.
    label->raycastTarget = false;
    return label;
}

ui::Button* ScreenParts::Button(engine::GameObject* parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                                ui::Color color, std::function<void()> onClick, ui::Text** caption,
                                float fontSize) {
    engine::GameObject* go = Box(parent, std::move(name), pos, size);
    go->AddComponent<ui::Image>()->color = color;
    auto* button = go->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    engine::GameObject* textObject = go->scene()->CreateObject("Text", go);
    textObject->rect.anchorMin = {0.0f, 0.0f};
    textObject->rect.anchorMax = {1.0f, 1.0f};
    // Stretched over the button but 24 units narrower, which keeps the caption off the sides.
    textObject->rect.sizeDelta = {-24.0f, 0.0f};
    auto* label = textObject->AddComponent<ui::Text>();
    label->fontSize = fontSize;
    label->alignment = ui::TextAnchor::MiddleCenter;
    // Picks the caption colour by the sum of the background's channels. Accent gives 0.93 + 0.62 +
    // 0.16 = 1.71 and gets dark text; Muted gives 1.11 and gets light text.
    label->color = color.r + color.g + color.b > 1.6f ? TextDark : TextLight;
    label->bold = true;
    label->raycastTarget = false;
    // A long caption may shrink to fit, but not below 24.
    label->autoSize = true;
    label->fontSizeMin = 24.0f;
    // Hands the label back to callers that set its text later; it starts with none.
    if (caption) *caption = label;
    return button;
}

ui::CanvasGroup* ScreenParts::Group(engine::GameObject* obj) {
    auto* group = obj->GetComponent<ui::CanvasGroup>();
    // Reuses a group already on the object, so repeated calls return the same one.
    return group ? group : obj->AddComponent<ui::CanvasGroup>();
}

void ScreenParts::SetBusy(ui::CanvasGroup* group, bool busy) {
    if (!group) return;
    group->alpha = busy ? BusyAlpha : 1.0f;
    group->interactable = !busy;
    // Stays on while busy too, so that a press on a dimmed button does not fall through to what is
    // beneath it.
    group->blocksRaycasts = true;
}
