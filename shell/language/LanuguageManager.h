#pragma once
#include <array>
#include <functional>
#include <string>

#include "data/Enums.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/language/LanguageCtrl.h"

class PlayerData;
namespace ui {
class Text;
}

// Manager of the language screen: seven language buttons, a title, a description and a confirm
// button. Picking a language applies it at once to every localised screen (before the player
// confirms) and keeps it in the player record and the preference "Language".
class LanuguageManager : public LanguageCtrl {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToCharacterCreation;
    engine::Action goToSetting;

    // The seven language buttons, by language. Each shows a highlight ("Highlight") and, as
    // its third child, a check mark.
    std::array<engine::GameObject*, 7> langs{};
    // The player record; the live record of PlayerDataManager when not set.
    PlayerData* playerData = nullptr;
    // The last selection.
    Enums::Lang language = Enums::Lang::English;
    // The title, description and confirm caption: their texts are bound to them where the
    // screen is built and follow every language change by themselves.
    ui::Text* _Lang_Title = nullptr;
    ui::Text* _Lang_Description = nullptr;
    ui::Text* _confirm_Btn = nullptr;

    // Scene field: the screen's panel, shown while the screen is live.
    engine::GameObject* screen = nullptr;

    // How the player record is saved when the screen was opened from the settings; the save
    // service's SaveData when not set. It takes the result callback.
    using SaveCallbackFn = std::function<void(bool, const std::string&)>;
    std::function<void(SaveCallbackFn)> saveData;

    void KOnEnable();
    void KOnDisable();
    void SelectLang(Enums::Lang p_lang);
    void OnClickConfirm();
    // The back key: opened from the settings, back there with the language chosen (as the
    // confirm button); after a new game there is nowhere to go back to, and it does nothing.
    void BackKey();
    void SaveCallback(bool p_success, const std::string& p_message);

    // The name of each language as its speakers write it, shown on its button.
    static const char* NativeName(Enums::Lang p_lang);


private:
    PlayerData* Player() const;
};
