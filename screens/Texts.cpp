/*
 * Looks up texts, picks the plural key for a count and ties labels to keys. Lookup and plural
 * choice both ask the one LanguageDataManager; without it the key stands in for its text and
 * counting follows the non-Russian rule.
 */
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

std::string CountedKey(const std::string& key, int amount) {
    const int n = amount < 0 ? -amount : amount;
    const bool russian = LanguageDataManager::instance && LanguageDataManager::instance->language() == Enums::Lang::Russian;
    if (!russian) return n == 1 ? key + "_one" : key;
    if (n % 10 == 1 && n % 100 != 11) return key + "_one";
    // 22 takes "_few"; 12 fails the n % 100 test and keeps the plain key.
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return key + "_few";
    return key;
}

UILangText* Bind(ui::Text* label, Key key, std::function<std::string(const std::string&)> format) {
    if (!label) return nullptr;
    engine::GameObject* go = label->gameObject();
    auto* widget = go->GetComponent<UILangText>();
    // A label bound again keeps its widget and gets the new key and format.
    if (!widget) widget = go->AddComponent<UILangText>();
    widget->label = label;
    widget->format = std::move(format);
    widget->Set(std::move(key.section), std::move(key.key));
    widget->LangSelect();
    return widget;
}

}  // namespace screens
