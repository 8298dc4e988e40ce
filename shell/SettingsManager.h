#pragma once
#include <array>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/LanguageCtrl.h"

class SettingsCreditManager;
class SettingsResetConfirmManager;
class UIHeadlineDate;
class UIHeadlinePlayer;
namespace ui {
class CanvasGroup;
class Text;
class Toggle;
}  // namespace ui

// Manager of the settings screen: the four sound switches (all sound, music, commentary,
// effects), which are heard at once but kept only when the player saves; the language button;
// the credits; the reset of the whole game; the e-mail sign-in; the web site and donation
// links; and the tab bar.
class SettingsManager : public LanguageCtrl {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToHome;
    engine::Action goToLocker;
    engine::Action goToWorld;
    engine::Action goToShop;
    engine::Action goToLogin;
    engine::Action goToLoadScreen;
    engine::Action goToLanguageSet;

    engine::GameObject* _settingsScreen = nullptr;
    SettingsCreditManager* _creditsManager = nullptr;
    SettingsResetConfirmManager* _resetConfirmManager = nullptr;
    ui::CanvasGroup* _saveButton = nullptr;
    UIHeadlinePlayer* _playerHeadline = nullptr;
    UIHeadlineDate* _dateHeadline = nullptr;
    ui::Toggle* _musicToggle = nullptr;
    ui::Toggle* _soundToggle = nullptr;
    ui::Toggle* _commentaryToggle = nullptr;
    ui::Toggle* _fxToggle = nullptr;

    ui::Text* _setting_title = nullptr;
    ui::Text* _allsound_title = nullptr;
    ui::Text* _music_title = nullptr;
    ui::Text* _commentary_title = nullptr;
    ui::Text* _fx_title = nullptr;
    ui::Text* _contact_title = nullptr;
    ui::Text* _support_us_title = nullptr;
    ui::Text* _backup_game_title = nullptr;
    ui::Text* _email_connect_title = nullptr;
    ui::Text* _show_credits_title = nullptr;
    ui::Text* _reset_game_title = nullptr;
    ui::Text* _save_changes_title = nullptr;
    ui::Text* _visit_site_title = nullptr;
    ui::Text* _donate_title = nullptr;
    ui::Text* _home_title = nullptr;
    ui::Text* _locker_title = nullptr;
    ui::Text* _world_title = nullptr;
    ui::Text* _shop_title = nullptr;
    ui::Text* _back_title = nullptr;
    ui::Text* _language_button_txt = nullptr;
    ui::Text* _language_button_title = nullptr;
    // The "on" and "off" captions of the four switches, pairwise.
    std::array<ui::Text*, 4> _turn_on{};
    std::array<ui::Text*, 4> _turn_off{};

    bool _isCreditActive = false;
    bool _isResetConfirmActive = false;
    bool _musicValue = true;
    bool _soundValue = true;
    bool _commentaryValue = true;
    bool _fxValue = true;
    bool _tmpMusicValue = true;
    bool _tmpSoundValue = true;
    bool _tmpFXValue = true;
    bool _tmpCommentaryValue = true;
    bool _isActive = false;

    // The outbound links (settings of the scene).
    std::string websiteUrl = "https://tolvaro.example.com/";
    std::string donateUrl = "https://tolvaro.example.com/support";

    void KInitialize();
    void KOnEnable();
    void KUpdate();
    void KOnDisable();

    void MusicToggleChanged(bool isOn);
    void SoundToggleChanged(bool isOn);
    void CommentaryToggleChanged(bool isOn);
    void FXToggleChanged(bool isOn);
    void SaveButton();
    void BackButton();
    void HomeButton() { goToHome.Invoke(); }
    void LockerButton() { goToLocker.Invoke(); }
    void WorldButton() { goToWorld.Invoke(); }
    void ShopButton() { goToShop.Invoke(); }
    void LanguageButton();
    void CreditsButtom();
    void CreditsBackButton();
    void ResetSaveButton();
    void WebsiteButton();
    void DonateButton();
    void EmailSigninButton();

    void LangSelect() override;

    // Whether some switch differs from its saved value (the save button is shown then).
    bool HasUnsavedChanges() const;

    void SetToggles();
    void ResetConfirmation(bool confirm);
    void EraseDataCallback(bool success, const std::string& message);

protected:
    void Start() override { LangSelect(); }

private:
    static void PreviewMusic(bool off);
    static void PreviewCommentary(bool off);
    static void PreviewFX(bool off);
    static void ReReadPreferences();
    bool _erasing = false;
};
