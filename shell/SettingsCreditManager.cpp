/*
 * Shows and hides the credits panel and fills its headings from the settings texts of the language
 * service.
 */
#include "shell/SettingsCreditManager.h"

#include "shell/LanguageDataManager.h"
#include "ui/Text.h"

namespace {

// A missing label or service is skipped, so a scene may leave fields unset and a label then keeps
// its text.
void Fill(ui::Text* label, const char* key) {
    if (label && LanguageDataManager::instance) label->SetText(LanguageDataManager::instance->LangSettingsText(key));
}

}  // namespace

void SettingsCreditManager::Activate() {
    // Reset before the panel is shown, so it never appears at the old scroll position.
    if (_creditContent) _creditContent->rect.anchoredPosition = {0.0f, 0.0f};
    if (_creditScreen) _creditScreen->SetActive(true);
}

void SettingsCreditManager::Deactivate() {
    if (_creditScreen) _creditScreen->SetActive(false);
}

void SettingsCreditManager::LangSelect() {
    // Each key is the field's name without its leading underscore.
    Fill(_credit_title, "credit_title");
    Fill(_created_by_title, "created_by_title");
    Fill(_produced_by_title, "produced_by_title");
    Fill(_lead_developer, "lead_developer");
    Fill(_artwork, "artwork");
    Fill(_3d_modeler, "3d_modeler");
    Fill(_quality_assurance_led_title, "quality_assurance_led_title");
    Fill(_commentary_title, "commentary_title");
    Fill(_videography_title, "videography_title");
    Fill(_writers_title, "writers_title");
    Fill(_photography_title, "photography_title");
    Fill(_special_thanks_title, "special_thanks_title");
    Fill(_back_btn, "back_btn");
}
