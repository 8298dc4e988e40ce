/*
 * Builds a simple hidden panel with a title and a column of buttons, and returns it for the caller
 * to show. Each button gets a coloured image, an optional handler and a caption stretched over it;
 * an empty list leaves just the title.
 */
#include "shell/PlaceholderScreen.h"

#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// Full-corner anchors with a zero sizeDelta give the parent's exact size.
void Stretch(engine::GameObject* go) {
    go->rect.anchorMin = {0.0f, 0.0f};
    go->rect.anchorMax = {1.0f, 1.0f};
    go->rect.sizeDelta = {0.0f, 0.0f};
}

ui::Text* AddLabel(engine::GameObject* go, const std::string& text, float size) {
    auto* label = go->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = ui::TextAnchor::MiddleCenter;
    // Tags in the text are shown as written instead of being read as formatting.
    label->richText = false;
    return label;
}

}  // namespace

engine::GameObject* PlaceholderScreen::Build(engine::GameObject* parent, const std::string& title,
                                             std::vector<PlaceholderButton> buttons) {
    engine::Scene* scene = parent->scene();
    engine::GameObject* panel = scene->CreateObject("Panel", parent);
    Stretch(panel);
    panel->SetActive(false);
    // The backdrop also keeps presses from reaching anything beneath the screen.
    panel->AddComponent<ui::Image>()->color = ui::Color(0.11f, 0.12f, 0.16f);

    engine::GameObject* caption = scene->CreateObject("Title", panel);
    caption->rect.anchorMin = caption->rect.anchorMax = {0.5f, 1.0f};
    caption->rect.anchoredPosition = {0.0f, -180.0f};
    caption->rect.sizeDelta = {960.0f, 160.0f};
    AddLabel(caption, title, 80.0f)->bold = true;

    // Three buttons land at -420, -610 and -800; at 150 high, the step of 190 leaves gaps of 40.
    // Nothing limits the column's length, so a long list runs off the panel.
    float y = -420.0f;
    for (auto& b : buttons) {
        engine::GameObject* go = scene->CreateObject(b.name, panel);
        go->rect.anchorMin = go->rect.anchorMax = {0.5f, 1.0f};
        go->rect.anchoredPosition = {0.0f, y};
        go->rect.sizeDelta = {760.0f, 150.0f};
        y -= 190.0f;
        go->AddComponent<ui::Image>()->color = ui::Color(0.85f, 0.55f, 0.12f);
        auto* button = go->AddComponent<ui::Button>();
        // An empty function is not added, so that button is drawn but does nothing when pressed.
        // The list was taken by value, so moving the handler out leaves the caller's copy alone.
        if (b.onClick) button->onClick.AddListener(std::move(b.onClick));

        engine::GameObject* text = scene->CreateObject("Label", go);
        Stretch(text);
        AddLabel(text, b.label, 56.0f)->color = ui::Color::Black();
    }
    return panel;
}
