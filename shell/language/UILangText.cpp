/*
 * Keeps one label showing the text of a section and key. Set only stores the pair; LangSelect
 * looks it up and writes the label, and it can run repeatedly.
 */
#include "shell/language/UILangText.h"

#include <utility>

#include "shell/language/LanguageDataManager.h"
#include "ui/Text.h"

void UILangText::Set(std::string p_section, std::string p_key) {
    section = std::move(p_section);
    key = std::move(p_key);
}

void UILangText::Awake() {
    LanguageCtrl::Awake();
    if (LanguageDataManager::instance) LangSelect();
}

void UILangText::Start() { LangSelect(); }

void UILangText::LangSelect() {
    ui::Text* target = label;
    if (!target && gameObject()) target = gameObject()->GetComponent<ui::Text>();
    if (!target) return;
    // Without the text service the key itself is shown, and format is applied to it as well.
    std::string text = LanguageDataManager::instance ? LanguageDataManager::instance->Text(section, key) : key;
    target->SetText(format ? format(text) : std::move(text));
}

UILangText* UILangText::Attach(engine::GameObject* p_labelObject, KStateManager::states p_state, std::string p_key) {
    auto* widget = p_labelObject->AddComponent<UILangText>();
    widget->Set(p_state, std::move(p_key));
    // The pair is set only after the component is added, so the label is filled here once it is
    // known.
    if (LanguageDataManager::instance) widget->LangSelect();
    return widget;
}
