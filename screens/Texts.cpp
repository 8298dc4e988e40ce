#include "screens/Texts.h"

#include "engine/GameObject.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/UILangText.h"
#include "ui/Text.h"

namespace screens {

std::string TextOf(const Key& key) {
    if (!LanguageDataManager::instance) return key.key;
    return LanguageDataManager::instance->Text(key.section, key.key);
}

UILangText* Bind(ui::Text* label, Key key, std::function<std::string(const std::string&)> format) {
    if (!label) return nullptr;
    engine::GameObject* go = label->gameObject();
    auto* widget = go->GetComponent<UILangText>();
    if (!widget) widget = go->AddComponent<UILangText>();
    widget->label = label;
    widget->format = std::move(format);
    widget->Set(std::move(key.section), std::move(key.key));
    widget->LangSelect();
    return widget;
}

}  // namespace screens
