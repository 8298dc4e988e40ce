#include "shell/SettingsResetConfirmManager.h"

#include "shell/LanguageDataManager.h"
#include "ui/Text.h"

void SettingsResetConfirmManager::Activate() {
    if (_confirmScreen) _confirmScreen->SetActive(true);
}

void SettingsResetConfirmManager::Deactivate() {
    if (_confirmScreen) _confirmScreen->SetActive(false);
}

void SettingsResetConfirmManager::LangSelect() {
    LanguageDataManager* lang = LanguageDataManager::instance;
    if (!lang) return;
    if (_reset_your_game_title) _reset_your_game_title->SetText(lang->LangSettingsText("reset_your_game_title"));
    if (_reset_game_description) _reset_game_description->SetText(lang->LangSettingsText("reset_game_description"));
    if (_yes_btn) _yes_btn->SetText(lang->LangSettingsText("yes_btn"));
    if (_no_btn) _no_btn->SetText(lang->LangSettingsText("no_btn"));
}
