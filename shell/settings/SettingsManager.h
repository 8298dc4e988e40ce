#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Component.h"

class SettingsCreditManager;
class SettingsResetConfirmManager;
class UIHeadlineDate;
class UIHeadlinePlayer;
namespace screens {
class PanelStack;
}
namespace ui {
class CanvasGroup;
class Text;
class Toggle;
}  // namespace ui

// Manager of the settings screen: the four sound switches (all sound, music, commentary,
// effects), which are heard at once but kept only when the player saves; the language button;
// the credits; the reset of the whole game; the e-mail sign-in; the web site and donation
// links; and the tab bar.
class LanguageCtrl;

class SettingsManager : public engine::Component {
public:
    // The match commentary's voice lives with the shows and plugs these in while it lives: the
    // live preview (true: silent) and a fresh read of the saved switches.
    static inline std::function<void(bool off)> commentaryPreview;
    static inline std::function<void()> commentaryReread;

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

    // The player's language, on the language button.
    ui::Text* _language_button_txt = nullptr;
    // The panels opened over the screen (credits, the reset dialog); the back key and the back
    // button close the top one first.
    screens::PanelStack* _panels = nullptr;
    // Told when no web browser took an address: the panel and the line that shows the address.
    engine::GameObject* _noBrowserPanel = nullptr;
    // Who the progress belongs to ("Playing as: ..."), and the e-mail button a guest sees or
    // the account button a signed-in player sees.
    LanguageCtrl* _accountLine = nullptr;
    engine::GameObject* _emailButton = nullptr;
    engine::GameObject* _accountButton = nullptr;
    void ShowAccount();
    ui::Text* _noBrowserAddress = nullptr;
    // Opens an outbound link; when nothing can open it, the player is told so and shown it.
    void OpenLink(const std::string& url);
    void CloseNoBrowser();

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

    // Whether some switch differs from its saved value (the save button is shown then).
    bool HasUnsavedChanges() const;

    void SetToggles();
    void ResetConfirmation(bool confirm);
    void EraseDataCallback(bool success, const std::string& message);

private:
    static void PreviewMusic(bool off);
    static void PreviewCommentary(bool off);
    static void PreviewFX(bool off);
    static void ReReadPreferences();
    bool _erasing = false;
};
