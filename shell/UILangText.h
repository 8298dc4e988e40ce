#pragma once
#include <string>

#include "engine/GameObject.h"
#include "shell/KStateManager.h"
#include "shell/LanguageCtrl.h"

namespace ui {
class Text;
}

// A label that shows one text of the language document: the key of a section, read at start and
// again on every language change.
class UILangText : public engine::Cloneable<UILangText, LanguageCtrl> {
public:
    std::string section;
    std::string key;
    // The label to fill; the label on this object when not set.
    ui::Text* label = nullptr;

    void Set(KStateManager::states p_state, std::string p_key) { Set(ToString(p_state), std::move(p_key)); }
    void Set(std::string p_section, std::string p_key);

    void LangSelect() override;

    // Adds the widget to the object of a label and fills it at once when the text service runs.
    static UILangText* Attach(engine::GameObject* p_labelObject, KStateManager::states p_state, std::string p_key);

    // Gives the plain titled screens (a title and a column of buttons under "<screen>/Panel")
    // their texts from the screen's section: "nav_title" for the title, "nav_" + the button's
    // name for each button. A label is taken over only when it shows the English text of its
    // key, so a screen with its own labels is left alone.
    static void LocalisePlainScreens(engine::GameObject* p_screensParent);

protected:
    // Filled when it wakes (a screen that stays hidden still reads right) and again at start,
    // for a widget made before the text service.
    void Awake() override;
    void Start() override;
};
