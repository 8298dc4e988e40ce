/*
 * Applies a language choice and leads out of the language screen. SelectLang does the work:
 * KOnEnable calls it with the language in force and the buttons call it with the one picked. It
 * repaints the buttons, stores the choice and then tells the localised screens. OnClickConfirm
 * applies no language itself; it requests a save if the settings opened the screen and fires one
 * of the two exits.
 */
#include "shell/language/LanuguageManager.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "persistence/SaveManager.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

const char* LanuguageManager::NativeName(Enums::Lang p_lang) {
    switch (p_lang) {
        case Enums::Lang::English: return "English";
        case Enums::Lang::Deutsch: return "Deutsch";
        case Enums::Lang::Francais: return "Français";
        case Enums::Lang::Portugues: return "Português";
        case Enums::Lang::Espanol: return "Español";
        case Enums::Lang::Italino: return "Italiano";
        case Enums::Lang::Russian: return "Русский";
    }
    // Reached only by a value that is none of the seven, which gets an empty name.
    return "";
}

// A record set on the manager wins over the live one. The result is null when there is neither, so
// callers test it.
PlayerData* LanuguageManager::Player() const {
    if (playerData) return playerData;
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
        return PlayerDataManager::instance->playerData.get();
    return nullptr;
}

void LanuguageManager::KOnEnable() {
    if (screen) screen->SetActive(true);
    // Highlights and applies the player's language: the record's, whatever was chosen before.
    PlayerData* player = Player();
    // Without a record the text service's language is taken, and without that service the
    // manager's own last selection.
    Enums::Lang current = player ? player->playerLanguage
                                 : (LanguageDataManager::instance ? LanguageDataManager::instance->_language : language);
    // This is a full selection, so opening the screen also writes the preference and raises the
    // language event.
    SelectLang(current);
}

void LanuguageManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}

void LanuguageManager::SelectLang(Enums::Lang p_lang) {
    // Checked before the value is used, so an undefined number reaches neither the record nor the
    // preference.
    if (!EnumIsDefined<Enums::Lang>(static_cast<int64_t>(p_lang))) {
        engine::Log::Warning("[Language] Unknown language " + std::to_string(static_cast<int>(p_lang)) + "; English is used");
        p_lang = Enums::Lang::English;
    }
    for (std::size_t i = 0; i < langs.size(); ++i) {
        engine::GameObject* button = langs[i];
        if (!button) continue;
        const bool chosen = i == static_cast<std::size_t>(p_lang);
        engine::GameObject* highlight = button->Find("Highlight");
        // Hidden by alpha alone; the highlight object stays active, unlike the check mark.
        if (auto* image = highlight ? highlight->GetComponent<ui::Image>() : nullptr)
            image->color = ui::Color(1.0f, 1.0f, 1.0f, chosen ? 1.0f : 0.0f);
        if (button->childCount() > 2) button->GetChild(2)->SetActive(chosen);
    }
    // All the stores are written before RaiseLangSelect, because a listener such as UILangText
    // looks its text up in the service's current language at once; raised earlier, it would show
    // the previous language.
    language = p_lang;
    if (PlayerData* player = Player()) player->playerLanguage = p_lang;
    if (LanguageDataManager::instance) LanguageDataManager::instance->SetLanguage(p_lang);
    engine::Preferences::current().SetInt("Language", static_cast<int>(p_lang));
    // Every live localised screen re-reads its texts now, this one included.
    RaiseLangSelect();
}


void LanuguageManager::OnClickConfirm() {
    const bool fromSettings = LanguageDataManager::instance && LanguageDataManager::instance->isLangFromSetting;
    if (fromSettings) {
        auto done = [this](bool ok, const std::string& message) { SaveCallback(ok, message); };
        // A save function set on the manager takes precedence over the save service.
        if (saveData) saveData(done);
        else if (SaveManager::instance) SaveManager::instance->SaveData(done);
        else engine::Log::Warning("[Language] No save service; the language is kept in the preferences only");
        // Fired without waiting for the save's result, which SaveCallback ignores.
        goToSetting.Invoke();
    } else {
        goToCharacterCreation.Invoke();
    }
    if (screen) screen->SetActive(false);
}

void LanuguageManager::BackKey() {
    if (LanguageDataManager::instance && LanguageDataManager::instance->isLangFromSetting) OnClickConfirm();
}

void LanuguageManager::SaveCallback(bool, const std::string&) {}
