/*
 * Builds the language screen as an object tree under a new screen root and returns the state that
 * drives it. The manager sits on the root, and everything visible hangs from a hidden panel below
 * it. Language buttons call into the select component and the confirm button calls the manager.
 * The state gets that same manager pointer, which is how its enable and disable calls reach the
 * panel.
 */
#include "shell/LanguageScreen.h"

#include <string>

#include "engine/Scene.h"
#include "shell/LanguageDataManager.h"
#include "shell/LanuguageManager.h"
#include "shell/LanuguageMenuState.h"
#include "shell/LanuguageSelect.h"
#include "shell/ScreenBlackboards.h"
#include "screens/ScreenBuildContext.h"
#include "shell/UILangText.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// With the anchors on opposite corners, a zero sizeDelta means exactly the parent's size, so the
// object follows the parent when it is resized.
void Stretch(engine::GameObject* go) {
    go->rect.anchorMin = {0.0f, 0.0f};
    go->rect.anchorMax = {1.0f, 1.0f};
    go->rect.sizeDelta = {0.0f, 0.0f};
    go->rect.anchoredPosition = {0.0f, 0.0f};
}

// An object hung from the top centre of its parent.
engine::GameObject* Place(engine::GameObject* parent, const std::string& name, float y, float w, float h) {
    engine::GameObject* go = parent->scene()->CreateObject(name, parent);
    go->rect.anchorMin = go->rect.anchorMax = {0.5f, 1.0f};
    // The anchor is the top edge and y grows upwards, so callers pass a negative y to move down.
    go->rect.anchoredPosition = {0.0f, y};
    go->rect.sizeDelta = {w, h};
    return go;
}

ui::Text* AddLabel(engine::GameObject* go, float size, ui::Color color) {
    auto* label = go->AddComponent<ui::Text>();
    label->fontSize = size;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->color = color;
    return label;
}

// The services this screen needs. The game makes them with its other services; a scene that
// lacks them (a test scene) gets them here, under its service object when it has one.
void EnsureServices(ScreenBuildContext& ctx, engine::GameObject* screenRoot) {
    engine::GameObject* services = ctx.scene().Find("Services");
    // The screen root is the fallback parent, so it has to exist before this runs.
    if (!services) services = screenRoot;
    // Find also sees hidden objects, so an inactive service counts as present and is not made
    // twice.
    if (!ctx.Find<LanguageDataManager>())
        ctx.scene().CreateObject("LanguageDataManager", services)->AddComponent<LanguageDataManager>();
    if (!ctx.Find<ScreenBlackboards>())
        ctx.scene().CreateObject("ScreenBlackboards", services)->AddComponent<ScreenBlackboards>();
}

using Handler = void (LanuguageSelect::*)();
// The build loop uses one index for this table, for the cast to Enums::Lang and for the manager's
// langs, so the order here must follow the enum's values. Index 2, for example, runs
// onClick_Francais.
constexpr Handler kHandlers[7] = {
    &LanuguageSelect::onClick_English,  &LanuguageSelect::onClick_Deutsch, &LanuguageSelect::onClick_Francais,
    &LanuguageSelect::onClick_Portugues, &LanuguageSelect::onClick_Espanol, &LanuguageSelect::onClick_Italino,
    &LanuguageSelect::onClick_Russian,
};

}  // namespace

LanuguageMenuState* BuildLanguageScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("Language");
    EnsureServices(ctx, root);
    engine::Scene& scene = ctx.scene();

    // On the root rather than the panel, so that hiding the panel does not deactivate the manager
    // with it.
    auto* manager = root->AddComponent<LanuguageManager>();
    engine::GameObject* panel = scene.CreateObject("Panel", root);
    Stretch(panel);
    // Stays hidden until the state's KOnEnable reaches the manager, which activates this object
    // through its screen field.
    panel->SetActive(false);
    // The backdrop also keeps presses from reaching anything beneath the screen.
    panel->AddComponent<ui::Image>()->color = ui::Color(0.11f, 0.12f, 0.16f);
    manager->screen = panel;

    manager->_Lang_Title = AddLabel(Place(panel, "Title", -170.0f, 980.0f, 150.0f), 76.0f, ui::Color::White());
    manager->_Lang_Title->bold = true;
    manager->_Lang_Description =
        AddLabel(Place(panel, "Description", -330.0f, 920.0f, 170.0f), 40.0f, ui::Color(0.82f, 0.84f, 0.9f));

    auto* select = panel->AddComponent<LanuguageSelect>();
    select->lanuguageManager = manager;
    // Buttons step down by 148 and are 126 high, leaving gaps of 22; the seventh lands at -520 - 6
    // * 148 = -1408.
    float y = -520.0f;
    for (int i = 0; i < 7; ++i) {
        const auto lang = static_cast<Enums::Lang>(i);
        engine::GameObject* button = Place(panel, "Lang_" + EnumToString(lang), y, 760.0f, 126.0f);
        y -= 148.0f;
        button->AddComponent<ui::Image>()->color = ui::Color(0.85f, 0.55f, 0.12f);
        // Captures i by value, because the press comes long after the loop variable is gone.
        button->AddComponent<ui::Button>()->onClick.AddListener([select, i] { (select->*kHandlers[i])(); });

        // Child 0: the highlight over the chosen language; 1: its name; 2: the check mark.
        engine::GameObject* highlight = scene.CreateObject("Highlight", button);
        Stretch(highlight);
        auto* glow = highlight->AddComponent<ui::Image>();
        // Zero alpha makes the highlight invisible while its object stays active.
        glow->color = ui::Color(1.0f, 1.0f, 1.0f, 0.0f);
        // The highlight covers the whole button, so it must not be a press target itself.
        glow->raycastTarget = false;

        engine::GameObject* name = scene.CreateObject("Label", button);
        Stretch(name);
        AddLabel(name, 54.0f, ui::Color::Black())->text = LanuguageManager::NativeName(lang);

        engine::GameObject* check = scene.CreateObject("Check", button);
        check->rect.anchorMin = check->rect.anchorMax = {1.0f, 0.5f};
        check->rect.anchoredPosition = {-70.0f, 0.0f};
        check->rect.sizeDelta = {100.0f, 100.0f};
        AddLabel(check, 72.0f, ui::Color(0.1f, 0.55f, 0.2f))->text = "\u2713";
        check->SetActive(false);
        manager->langs[static_cast<std::size_t>(i)] = button;
    }

    // Sits 232 below the last language button; adding a language would need this moved down too.
    engine::GameObject* confirm = Place(panel, "Confirm", -1640.0f, 620.0f, 150.0f);
    confirm->AddComponent<ui::Image>()->color = ui::Color(0.18f, 0.62f, 0.32f);
    confirm->AddComponent<ui::Button>()->onClick.AddListener([manager] { manager->OnClickConfirm(); });
    engine::GameObject* confirmLabel = scene.CreateObject("Label", confirm);
    Stretch(confirmLabel);
    manager->_confirm_Btn = AddLabel(confirmLabel, 60.0f, ui::Color::White());
    manager->_confirm_Btn->bold = true;

    auto* state = ctx.CreateState<LanuguageMenuState>("LanuguageMenuState");
    // Must be set before the state's KInitialize, which subscribes to the manager's events and
    // logs an error without it.
    state->lanuguageManager = manager;

    return state;
}
