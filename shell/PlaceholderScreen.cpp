#include "shell/PlaceholderScreen.h"

#include "engine/Scene.h"

engine::GameObject* PlaceholderScreen::Build(engine::GameObject* parent, const std::string& title,
                                             std::vector<PlaceholderButton> buttons) {
    engine::Scene* scene = parent->scene();
    engine::GameObject* panel = scene->CreateObject("Panel", parent);
    panel->rect.anchorMin = {0.0f, 0.0f};
    panel->rect.anchorMax = {1.0f, 1.0f};
    panel->rect.sizeDelta = {0.0f, 0.0f};
    panel->SetActive(false);

    engine::GameObject* caption = scene->CreateObject("Title", panel);
    caption->rect.anchorMin = caption->rect.anchorMax = {0.5f, 1.0f};
    caption->rect.anchoredPosition = {0.0f, -160.0f};
    caption->rect.sizeDelta = {900.0f, 140.0f};
    (void)title;

    float y = -420.0f;
    for (auto& b : buttons) {
        engine::GameObject* go = scene->CreateObject(b.name, panel);
        go->rect.anchorMin = go->rect.anchorMax = {0.5f, 1.0f};
        go->rect.anchoredPosition = {0.0f, y};
        go->rect.sizeDelta = {720.0f, 150.0f};
        y -= 190.0f;
    }
    return panel;
}
