/*
 * Keeps a label in the chosen language by looking up a section and a key each time LangSelect
 * runs. The component can be attached by hand, or LocalisePlainScreens walks the known screens and
 * attaches it to titles and button labels that still show their English text. Labels that have one
 * already are left alone.
 */
#include "shell/UILangText.h"

#include <utility>

#include "shell/LanguageDataManager.h"
#include "ui/Text.h"

namespace {

// The screen roots of the builders, by the state whose texts they show.
struct ScreenRoot {
    // Must equal the name the builder gives its screen root, such as "Settings" or "SplashScreen".
    const char* name;
    KStateManager::states state;
};
constexpr ScreenRoot kRoots[] = {
    {"Home", KStateManager::states::HOME_STATE},
    {"Locker", KStateManager::states::LOCKER_STATE},
    {"World", KStateManager::states::WORLD_STATE},
    {"Shop", KStateManager::states::SHOP_STATE},
    {"Settings", KStateManager::states::SETTINGS_STATE},
    {"Show", KStateManager::states::SHOW_STATE},
    {"Negotiation", KStateManager::states::NEGOTIATION_STATE},
    {"Match", KStateManager::states::MATCH_STATE},
    {"Multiplay", KStateManager::states::MULTIPLAY_STATE},
    {"Promo", KStateManager::states::PROMO_STATE},
    {"Angle", KStateManager::states::ANGLE_STATE},
    {"CharacterCreation", KStateManager::states::CHARACTER_CREATION_STATE},
    {"SplashScreen", KStateManager::states::SPLASH_SCREEN_STATE},
    {"Login", KStateManager::states::LOGIN_STATE},
    {"Tutorial", KStateManager::states::TUTORIAL_STATE},
    {"Language", KStateManager::states::LANGUAGE_STATE},
};

// Skips an object that is missing, has no text or is already localised, so a repeated walk adds no
// second component.
void TakeOver(engine::GameObject* labelObject, KStateManager::states state, const std::string& key) {
    if (!labelObject || labelObject->GetComponent<UILangText>()) return;
    auto* text = labelObject->GetComponent<ui::Text>();
    if (!text) return;
    // Only a caption that is still the English text of the key.
    if (LanguageDataManager::DocumentText(Enums::Lang::English, ToString(state), key) != text->text) return;
    UILangText::Attach(labelObject, state, key);
}

}  // namespace

void UILangText::Set(std::string p_section, std::string p_key) {
    section = std::move(p_section);
    key = std::move(p_key);
}

// Fills the label early if the language manager exists already; Start does it again for the case
// that it appears in between.
void UILangText::Awake() {
    LanguageCtrl::Awake();
    if (LanguageDataManager::instance) LangSelect();
}

void UILangText::Start() { LangSelect(); }

void UILangText::LangSelect() {
    // An assigned label comes first; otherwise the text on the component's own object is used.
    ui::Text* target = label;
    if (!target && gameObject()) target = gameObject()->GetComponent<ui::Text>();
    if (!target) return;
    if (!LanguageDataManager::instance) {
        // Without a language manager the key itself is shown, so the label is not blank.
        target->SetText(key);
        return;
    }
    target->SetText(LanguageDataManager::instance->Text(section, key));
}

UILangText* UILangText::Attach(engine::GameObject* p_labelObject, KStateManager::states p_state, std::string p_key) {
    auto* widget = p_labelObject->AddComponent<UILangText>();
    widget->Set(p_state, std::move(p_key));
    // The section and key are known only after AddComponent has returned, so the text is looked up
    // again here.
    if (LanguageDataManager::instance) widget->LangSelect();
    return widget;
}

void UILangText::LocalisePlainScreens(engine::GameObject* p_screensParent) {
    if (!p_screensParent) return;
    for (const ScreenRoot& r : kRoots) {
        // A screen that is not present under the parent is passed over.
        engine::GameObject* panel = p_screensParent->Find(std::string(r.name) + "/Panel");
        if (!panel) continue;
        TakeOver(panel->Find("Title"), r.state, "nav_title");
        for (std::size_t i = 0; i < panel->childCount(); ++i) {
            engine::GameObject* child = panel->GetChild(i);
            if (child->name() == "Title") continue;
            // The key comes from the child's object name: a child "Locker" with a "Label" gets
            // "nav_Locker". Renaming such an object therefore breaks its translation.
            TakeOver(child->Find("Label"), r.state, "nav_" + child->name());
        }
    }
}
