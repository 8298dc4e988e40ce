#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageCtrl.h"

namespace ui {
class Text;
}

// A label that shows one text of the language document: the key of a section, read when it
// wakes and again on every language change. Screens attach it through screens::Bind.
class UILangText : public engine::Cloneable<UILangText, LanguageCtrl> {
public:
    std::string section;
    std::string key;
    // The label to fill; the label on this object when not set.
    ui::Text* label = nullptr;
    // Turns the looked-up text into what is shown (a name or a number filled in); none shows it
    // as it stands.
    std::function<std::string(const std::string&)> format;

    void Set(KStateManager::states p_state, std::string p_key) { Set(ToString(p_state), std::move(p_key)); }
    void Set(std::string p_section, std::string p_key);

    void LangSelect() override;

    // Adds the widget to the object of a label and fills it at once when the text service runs.
    static UILangText* Attach(engine::GameObject* p_labelObject, KStateManager::states p_state, std::string p_key);

protected:
    // Filled when it wakes (a screen that stays hidden still reads right) and again at start,
    // for a widget made before the text service.
    void Awake() override;
    void Start() override;
};
