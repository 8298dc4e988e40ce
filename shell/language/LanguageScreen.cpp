/*
 * Builds the object tree of the language screen and wires it to one LanuguageManager. A click on a
 * language button goes through LanuguageSelect to the manager's SelectLang, which repaints the
 * buttons through the langs array filled here; the confirm button calls the manager directly. The
 * services are looked up or made before any text is placed. The order of the handlers and of each
 * button's children is part of the contract with the manager.
 */
#include "shell/language/LanguageScreen.h"

#include <string>

#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/LanuguageSelect.h"
#include "shell/state/ScreenBlackboards.h"

namespace {

using namespace screens;

// The services this screen needs. The game makes them with its other services; a scene that
// lacks them (a test scene) gets them here, under its service object when it has one.
void EnsureServices(ScreenBuildContext& ctx, engine::GameObject* screenRoot) {
    engine::GameObject* services = ctx.scene().Find("Services");
    if (!services) services = screenRoot;
    // Each service is made only when the lookup finds none, so a scene that already has one keeps
    // it.
    if (!ctx.Find<LanguageDataManager>())
        ctx.scene().CreateObject("LanguageDataManager", services)->AddComponent<LanguageDataManager>();
    if (!ctx.Find<ScreenBlackboards>())
        ctx.scene().CreateObject("ScreenBlackboards", services)->AddComponent<ScreenBlackboards>();
}

using Handler = void (LanuguageSelect::*)();
// Indexed by the number of the language, so entry i must handle the language whose value is i.
// BuildLanguageScreen uses the same i for the name on the button: entry 1 runs onClick_Deutsch,
// and a reordered table would make a button pick another language than it shows.
constexpr Handler kHandlers[7] = {
    &LanuguageSelect::onClick_English,  &LanuguageSelect::onClick_Deutsch, &LanuguageSelect::onClick_Francais,
    &LanuguageSelect::onClick_Portugues, &LanuguageSelect::onClick_Espanol, &LanuguageSelect::onClick_Italino,
    &LanuguageSelect::onClick_Russian,
};

// One language: child 0 is the highlight over the chosen one, 1 its name, 2 the check mark.
engine::GameObject* LanguageButton(engine::GameObject* page, Enums::Lang lang, std::function<void()> onClick) {
    ui::Image* face = Block(page, "Lang_" + EnumToString(lang), style::Accent);
    engine::GameObject* button = face->gameObject();
    Height(button, 126.0f);
    button->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    // Starts clear; SelectLang later paints it white with alpha 1 on the chosen button and 0 on
    // the others.
    ui::Image* glow = Block(button, "Highlight", style::Clear);
    // The highlight covers the whole button, so it is kept out of hit testing and clicks reach the
    // face.
    glow->raycastTarget = false;
    FillParent(glow->gameObject());
    ui::Text* name = Literal(button, "Label", LanuguageManager::NativeName(lang),
                             {style::type::Heading, style::TextOnLight, ui::TextAnchor::MiddleCenter, true});
    FillParent(name->gameObject(), {120.0f, 120.0f, 0.0f, 0.0f});
    // Must stay the third child: SelectLang finds the highlight by name but the check mark by
    // position 2.
    ui::Image* check = Block(button, "Check", style::Success, "UI/check");
    check->raycastTarget = false;
    engine::GameObject* mark = check->gameObject();
    // Anchored to the right edge at half height, so the mark keeps its distance of 70 from that
    // edge at whatever width the button gets.
    mark->rect.anchorMin = mark->rect.anchorMax = {1.0f, 0.5f};
    mark->rect.anchoredPosition = {-70.0f, 0.0f};
    mark->rect.sizeDelta = {84.0f, 84.0f};
    mark->SetActive(false);
    return button;
}

}  // namespace

LanuguageMenuState* BuildLanguageScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    EnsureServices(ctx, root);
    auto* manager = root->AddComponent<LanuguageManager>();

    engine::GameObject* page = Page(root, 22.0f, {160.0f, 160.0f, 110.0f, 110.0f});
    // The manager sits on the root and hides only the page, so its own object is not switched off
    // with the screen.
    manager->screen = page;
    manager->_Lang_Title = Title(page, ctx.key("Lang_Title"));
    Height(manager->_Lang_Title->gameObject(), 150.0f);
    manager->_Lang_Description = Label(page, "Description", ctx.key("Lang_Description"), {style::type::Label, style::TextDim});
    Height(manager->_Lang_Description->gameObject(), 170.0f);

    auto* select = page->AddComponent<LanuguageSelect>();
    select->lanuguageManager = manager;
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < 7; ++i) {
        manager->langs[static_cast<std::size_t>(i)] =
            LanguageButton(page, static_cast<Enums::Lang>(i), [select, i] { (select->*kHandlers[i])(); });
    }
    Flex(Spacer(page, 0.0f));
    ui::Button* confirm = Button(page, "Confirm", ctx.key("confirm_Btn"), [manager] { manager->OnClickConfirm(); },
                                 Tone::Confirm, style::type::Heading);
    Height(confirm->gameObject(), 150.0f);
    manager->_confirm_Btn = CaptionOf(confirm);
    return ctx.CreateState<kLanguageScreen>(manager);
}
