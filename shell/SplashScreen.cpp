/*
 * Builds the start-up screen: a backdrop with the game's title on a coloured band, a progress bar
 * and a line of loading text. The panel gets its own canvas and a group, and the manager receives
 * these, the slider and the text as the parts it works on. The state is created last and linked to
 * the manager.
 */
#include "shell/SplashScreen.h"

#include "engine/Scene.h"
#include "screens/ScreenBuildContext.h"
#include "shell/ScreenParts.h"
#include "shell/SplashScreenManager.h"
#include "shell/SplashScreenState.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace {
using P = ScreenParts;

// The splash lies over every other screen, so the next one is live beneath it while it fades.
constexpr int SplashSortingOrder = 90;
}  // namespace

SplashScreenState* BuildSplashScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot("SplashScreen");
    auto* manager = root->AddComponent<SplashScreenManager>();

    engine::GameObject* panel = P::Panel(root, "Panel", P::Backdrop);
    panel->AddComponent<ui::Canvas>()->SetOrder(SplashSortingOrder);
    manager->_thisScreen = panel;
    manager->_thisScreenGroup = P::Group(panel);

    // A band of the ring's canvas behind the title.
    engine::GameObject* band = P::Box(panel, "Band", {0.0f, 560.0f}, {1080.0f, 420.0f});
    band->AddComponent<ui::Image>()->color = P::Card;
    // The rope covers 972 to 986 and so straddles the band's lower edge at 980.
    engine::GameObject* rope = P::Box(panel, "Rope", {0.0f, 972.0f}, {1080.0f, 14.0f});
    rope->AddComponent<ui::Image>()->color = P::Accent;
    ui::Text* title = P::Label(panel, "Title", "TOLVARO", 150.0f, {0.0f, 620.0f}, {1080.0f, 200.0f}, P::Accent);
    title->bold = true;

    ui::Slider* slider = ui::Widgets::CreateSlider(panel, "Slider", 0.0f, 1.0f);
    engine::GameObject* sliderObject = slider->gameObject();
    // Anchored to the middle of the bottom edge, with its centre 330 above it. On a panel 1920
    // high that is 1590 from the top, so the bar ends at 1608, just above the loading text at
    // 1630.
    sliderObject->rect.anchorMin = sliderObject->rect.anchorMax = {0.5f, 0.0f};
    sliderObject->rect.pivot = {0.5f, 0.5f};
    sliderObject->rect.anchoredPosition = {0.0f, 330.0f};
    sliderObject->rect.sizeDelta = {820.0f, 36.0f};
    slider->interactable = false;
    if (auto* background = sliderObject->GetComponent<ui::Image>()) background->color = P::Muted;
    // The bar shows progress only; it takes no presses.
    if (engine::GameObject* handle = slider->handleRect.get()) handle->SetActive(false);
    // The fill and its image are optional parts of the slider, so each is checked before it is
    // coloured.
    if (engine::GameObject* fill = slider->fillRect.get())
        if (auto* image = fill->GetComponent<ui::Image>()) image->color = P::Accent;
    manager->_slider = slider;

    ui::Text* status = P::Label(panel, "LoadingText", "", 44.0f, {0.0f, 1630.0f}, {1080.0f, 80.0f}, P::TextLight);
    manager->_loadingText = status;

    auto* state = ctx.CreateState<SplashScreenState>("SplashScreenState");
    state->splashScreenManager = manager;
    return state;
}
