#include "shell/startup/SplashScreen.h"

#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "ui/Canvas.h"
#include "ui/Slider.h"
#include "ui/Widgets.h"

namespace {
using namespace screens;

// The splash lies over every other screen, so the next one is live beneath it while it fades.
constexpr int SplashSortingOrder = 90;
}  // namespace

SplashScreenState* BuildSplashScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<SplashScreenManager>();

    engine::GameObject* page = Page(root, 0.0f, {0.0f, 0.0f, 0.0f, 160.0f});
    page->SetActive(true);
    page->AddComponent<ui::Canvas>()->SetOrder(SplashSortingOrder);
    manager->_thisScreen = page;
    manager->_thisScreenGroup = page->AddComponent<ui::CanvasGroup>();

    // The name on a band of the ring's canvas, over its top rope.
    Flex(Spacer(page, 0.0f));
    engine::GameObject* band = Height(Column(page, "Band", 0.0f, {0.0f, 0.0f, 60.0f, 60.0f}), 420.0f);
    band->AddComponent<ui::Image>()->color = style::Surface;
    Flex(Literal(band, "Title", "TOLVARO", {style::type::Display, style::Accent, ui::TextAnchor::MiddleCenter, true})
             ->gameObject());
    Height(Block(page, "Rope", style::Accent)->gameObject(), 14.0f);
    Flex(Spacer(page, 0.0f));

    // Progress and the step being run.
    engine::GameObject* bar = Height(Row(page, "Progress", 0.0f, {130.0f, 130.0f, 0.0f, 0.0f}), 36.0f);
    ui::Slider* slider = ui::Widgets::CreateSlider(bar, "Slider", 0.0f, 1.0f);
    slider->interactable = false;
    if (auto* background = slider->gameObject()->GetComponent<ui::Image>()) background->color = style::Muted;
    // The bar shows progress only; it takes no presses.
    if (engine::GameObject* handle = slider->handleRect.get()) handle->SetActive(false);
    if (engine::GameObject* fill = slider->fillRect.get())
        if (auto* image = fill->GetComponent<ui::Image>()) image->color = style::Accent;
    manager->_slider = slider;
    Spacer(page, 40.0f);
    manager->_loadingText = Literal(page, "LoadingText", "", {style::type::Body});
    manager->_loadingText->richText = true;
    Height(manager->_loadingText->gameObject(), 90.0f);
    manager->_pulse = Literal(page, "Pulse", "", {style::type::Title, style::Accent});
    Height(manager->_pulse->gameObject(), 70.0f);
    return ctx.CreateState<kSplashScreen>(manager);
}
