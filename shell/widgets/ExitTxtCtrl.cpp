/*
 * Writes the translated caption into the Text on the same object, or the bare key while there is
 * no language data.
 */
#include "shell/widgets/ExitTxtCtrl.h"

#include "shell/language/LanguageDataManager.h"
#include "ui/Text.h"

void ExitTxtCtrl::LangSelect() {
    auto* label = gameObject() ? gameObject()->GetComponent<ui::Text>() : nullptr;
    if (!label) return;
    label->SetText(LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText("exit_tutorial_btn")
                                                 : std::string("exit_tutorial_btn"));
}

void ExitTxtCtrl::Awake() {
    LanguageCtrl::Awake();
    // Skipping this is harmless, since Start writes the caption in either case.
    if (LanguageDataManager::instance) LangSelect();
}
