/*
 * Runs the settings screen: previews a change of the sound switches at once and writes it to the
 * preferences only on saving. Each switch has three states to keep apart: the widget the player
 * sees, the _tmp value the previews are worked out from, and the _value member last loaded or
 * saved. KOnEnable loads them through SetToggles before it sets _isActive, and the change handlers
 * ignore calls until then. Leaving the screen has the sound players go back to the stored
 * preferences. The credits and the reset dialog open through the panel stack, whose close
 * callbacks clear the matching flags.
 */
#include "shell/settings/SettingsManager.h"

#include "shell/language/LanuguageManager.h"

#include "data/Enums.h"
#include "data/PlayerDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "persistence/AccountDataLink.h"
#include "persistence/AuthManager.h"
#include "shell/language/LanguageCtrl.h"
#include "persistence/InternetConnectionManager.h"
#include "screens/PanelStack.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/settings/SettingsCreditManager.h"
#include "shell/settings/SettingsResetConfirmManager.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/CanvasGroup.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace {

// These strings are the stored names of the switches, so changing one would orphan the choice
// already saved under it. SetToggles looks for MusicKey alone to learn whether anything was saved,
// which works because SaveButton writes the four together.
constexpr const char* MusicKey = "MusicToggle";
constexpr const char* SoundKey = "SoundToggle";
constexpr const char* CommentaryKey = "CommentaryToggle";
constexpr const char* FXKey = "FXToggle";

// A switch that is not there reads as the fallback. HasUnsavedChanges passes the saved value for
// it, so a missing switch cannot count as a change.
bool IsOn(const ui::Toggle* toggle, bool fallback) { return toggle ? toggle->isOn() : fallback; }

void SetOn(ui::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

}  // namespace

// Hides the page until KOnEnable and ties the reset dialog's answer to ResetConfirmation.
// _resetConfirmManager has to be set before this runs, or the dialog's yes and no do not arrive
// here. A second run would add a second listener.
void SettingsManager::KInitialize() {
    if (_settingsScreen) _settingsScreen->SetActive(false);
    if (_resetConfirmManager) {
        // The listener holds a weak reference, so an answer that comes after this manager is gone
        // is dropped instead of reaching a dead object.
        engine::Weak<SettingsManager> self = engine::MakeWeak(this);
        _resetConfirmManager->confirmation.AddListener([self](bool confirm) {
            if (SettingsManager* s = self.Get()) s->ResetConfirmation(confirm);
        });
    }
}

void SettingsManager::KOnEnable() {
    // The switches' own handlers do nothing while the screen is not live yet.
    SetToggles();
    if (_settingsScreen) _settingsScreen->SetActive(true);
    if (_playerHeadline) _playerHeadline->UpdateContent();
    if (_dateHeadline) _dateHeadline->UpdateContent();
    ShowAccount();
    if (_language_button_txt) {
        // The player record's language (the text service's while no record is loaded yet), by
        // its own name, as the language screen shows it.
        if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
            _language_button_txt->SetText(LanuguageManager::NativeName(PlayerDataManager::instance->playerData->playerLanguage));
        else if (LanguageDataManager::instance)
            _language_button_txt->SetText(LanuguageManager::NativeName(LanguageDataManager::instance->language()));
    }
    // Set last, so that nothing above can set off a change handler's preview.
    _isActive = true;
}

// The switches are compared on each update, so no handler has to tell the save button; moving a
// switch back to its saved position hides the button again.
void SettingsManager::KUpdate() {
    // The back key is the screen state's: it closes the top panel first, then runs BackButton.
    if (_saveButton) _saveButton->SetShown(HasUnsavedChanges());
}

void SettingsManager::KOnDisable() {
    if (_settingsScreen) _settingsScreen->SetActive(false);
    if (_creditsManager) _creditsManager->Deactivate();
    _isCreditActive = false;
    // While an erase is running the dialog stays up; EraseDataCallback takes it down when the
    // answer comes.
    if (_resetConfirmManager && !_erasing) _resetConfirmManager->Deactivate();
    _isResetConfirmActive = false;
    // Back to what is saved: an unsaved preview ends with the screen.
    ReReadPreferences();
    _isActive = false;
}

bool SettingsManager::HasUnsavedChanges() const {
    return IsOn(_musicToggle, _musicValue) != _musicValue || IsOn(_soundToggle, _soundValue) != _soundValue ||
           IsOn(_commentaryToggle, _commentaryValue) != _commentaryValue || IsOn(_fxToggle, _fxValue) != _fxValue;
}

// Brings the widgets, the _value members and the _tmp values into line with the preferences, then
// previews the result. With nothing saved yet the _value members decide; they start out true,
// which turns all four switches on.
void SettingsManager::SetToggles() {
    const engine::PreferenceStore& prefs = engine::Preferences::current();
    bool wasActive = _isActive;
    _isActive = false;  // setting the switches below must not preview anything twice
    if (prefs.HasKey(MusicKey)) {
        SetOn(_musicToggle, prefs.GetInt(MusicKey) == 1);
        SetOn(_soundToggle, prefs.GetInt(SoundKey) == 1);
        SetOn(_commentaryToggle, prefs.GetInt(CommentaryKey) == 1);
        SetOn(_fxToggle, prefs.GetInt(FXKey) == 1);
        // Read back from the widget, so the saved value equals what the switch shows and
        // HasUnsavedChanges answers false right after loading.
        _musicValue = IsOn(_musicToggle, prefs.GetInt(MusicKey) == 1);
        _soundValue = IsOn(_soundToggle, prefs.GetInt(SoundKey) == 1);
        _commentaryValue = IsOn(_commentaryToggle, prefs.GetInt(CommentaryKey) == 1);
        _fxValue = IsOn(_fxToggle, prefs.GetInt(FXKey) == 1);
    } else {
        SetOn(_musicToggle, _musicValue);
        SetOn(_soundToggle, _soundValue);
        SetOn(_commentaryToggle, _commentaryValue);
        SetOn(_fxToggle, _fxValue);
    }
    _tmpMusicValue = IsOn(_musicToggle, _musicValue);
    _tmpSoundValue = IsOn(_soundToggle, _soundValue);
    _tmpCommentaryValue = IsOn(_commentaryToggle, _commentaryValue);
    _tmpFXValue = IsOn(_fxToggle, _fxValue);
    // A channel is silent when the master switch or its own switch is off. Sound on with music off
    // gives !true || !false = true, so music is silenced; with sound off the result is true
    // whatever the channel's own switch says.
    PreviewMusic(!_tmpSoundValue || !_tmpMusicValue);
    PreviewCommentary(!_tmpSoundValue || !_tmpCommentaryValue);
    PreviewFX(!_tmpSoundValue || !_tmpFXValue);
    // Restored, not simply set to true: KOnEnable calls this before the screen is live and it must
    // stay so, while a call on a live screen has to leave the handlers working.
    _isActive = wasActive;
}

// Only _tmpMusicValue changes here, so _musicValue still holds the saved choice and
// HasUnsavedChanges can see the difference. With the master switch off, turning music on stays
// silent: !false || !true is still true.
void SettingsManager::MusicToggleChanged(bool isOn) {
    if (!_isActive) return;
    _tmpMusicValue = isOn;
    PreviewMusic(!_tmpSoundValue || !_tmpMusicValue);
}

void SettingsManager::CommentaryToggleChanged(bool isOn) {
    if (!_isActive) return;
    _tmpCommentaryValue = isOn;
    PreviewCommentary(!_tmpSoundValue || !_tmpCommentaryValue);
}

void SettingsManager::FXToggleChanged(bool isOn) {
    if (!_isActive) return;
    _tmpFXValue = isOn;
    PreviewFX(!_tmpSoundValue || !_tmpFXValue);
}

// Turning the master switch off silences the three channels and moves their switches to off.
// Turning it on moves all three to on, even one that was off before the master switch was first
// touched.
void SettingsManager::SoundToggleChanged(bool isOn) {
    if (!_isActive) return;
    // Has to be stored before the moves below, because the handlers they run work out their
    // previews from it.
    _tmpSoundValue = isOn;
    PreviewMusic(!_tmpSoundValue || !_tmpMusicValue);
    PreviewCommentary(!_tmpSoundValue || !_tmpCommentaryValue);
    PreviewFX(!_tmpSoundValue || !_tmpFXValue);
    // The master switch moves the other three; each move runs its own handler.
    SetOn(_musicToggle, isOn);
    SetOn(_commentaryToggle, isOn);
    SetOn(_fxToggle, isOn);
}

// Copies the widgets into the _value members, after which HasUnsavedChanges answers false and
// KUpdate hides the save button. The sound players are told to read again only after the store is
// written, so that they find the new values.
void SettingsManager::SaveButton() {
    _musicValue = IsOn(_musicToggle, _musicValue);
    _soundValue = IsOn(_soundToggle, _soundValue);
    _commentaryValue = IsOn(_commentaryToggle, _commentaryValue);
    _fxValue = IsOn(_fxToggle, _fxValue);
    engine::PreferenceStore& prefs = engine::Preferences::current();
    prefs.SetInt(MusicKey, _musicValue ? 1 : 0);
    prefs.SetInt(SoundKey, _soundValue ? 1 : 0);
    prefs.SetInt(CommentaryKey, _commentaryValue ? 1 : 0);
    prefs.SetInt(FXKey, _fxValue ? 1 : 0);
    prefs.Save();
    ReReadPreferences();
}

void SettingsManager::BackButton() {
    // An open panel (the credits or the reset dialog) closes first.
    if (_panels && _panels->CloseTop()) return;
    // Reached when the stack closed nothing or there is no stack. The flags then tell whether a
    // panel is still up, and only with neither raised does the player leave for home.
    if (_isCreditActive) {
        CreditsBackButton();
    } else if (_isResetConfirmActive) {
        _isResetConfirmActive = false;
        if (_resetConfirmManager) _resetConfirmManager->Deactivate();
    } else {
        goToHome.Invoke();
    }
}

void SettingsManager::LanguageButton() {
    // Raised before the event, since the switch of screens may happen inside the Invoke call.
    if (LanguageDataManager::instance) LanguageDataManager::instance->isLangFromSetting = true;
    goToLanguageSet.Invoke();
}

void SettingsManager::CreditsButtom() {
    SetToggles();  // unsaved switch positions go back to the saved ones
    if (_creditsManager) _creditsManager->Activate();
    _isCreditActive = true;
    if (_panels && _creditsManager && _creditsManager->_creditScreen) {
        engine::Weak<SettingsManager> self = engine::MakeWeak(this);
        // The stack can also close the panel without CreditsBackButton, as for the back key; this
        // callback clears the flag in that case too.
        _panels->Open(_creditsManager->_creditScreen, [self] {
            if (SettingsManager* s = self.Get()) s->_isCreditActive = false;
        });
    }
}

void SettingsManager::CreditsBackButton() {
    if (_panels && _creditsManager) _panels->Close(_creditsManager->_creditScreen);
    if (_creditsManager) _creditsManager->Deactivate();
    _isCreditActive = false;
}

// Only opens the dialog: nothing is erased until a yes arrives in ResetConfirmation.
void SettingsManager::ResetSaveButton() {
    _isResetConfirmActive = true;
    if (_resetConfirmManager) _resetConfirmManager->Activate();
    if (_panels && _resetConfirmManager && _resetConfirmManager->_confirmScreen) {
        engine::Weak<SettingsManager> self = engine::MakeWeak(this);
        _panels->Open(_resetConfirmManager->_confirmScreen, [self] {
            if (SettingsManager* s = self.Get()) s->_isResetConfirmActive = false;
        });
    }
}

// A no hides the dialog at once. A yes starts the erase and leaves the dialog to
// EraseDataCallback, because the result comes through a callback.
void SettingsManager::ResetConfirmation(bool confirm) {
    _isResetConfirmActive = false;
    if (!confirm) {
        if (_resetConfirmManager) _resetConfirmManager->Deactivate();
        return;
    }
    if (_erasing) return;  // one erase at a time: a second tap waits for the first answer
    // Set before the call, so that an answer given inside EraseData itself still clears it; set
    // afterwards, it would stay true and block later resets.
    _erasing = true;
    engine::Weak<SettingsManager> self = engine::MakeWeak(this);
    AccountDataLink::EraseData([self](bool success, const std::string& message) {
        if (SettingsManager* s = self.Get()) s->EraseDataCallback(success, message);
    });
}

void SettingsManager::EraseDataCallback(bool success, const std::string& message) {
    _erasing = false;
    if (!success) engine::Log::Warning("[Settings] Reset of the game: " + message);
    if (_resetConfirmManager) _resetConfirmManager->Deactivate();
    // Whatever the answer, the start-up sequence sets the game up again.
    goToLoadScreen.Invoke();
}

void SettingsManager::WebsiteButton() { OpenLink(websiteUrl); }

void SettingsManager::DonateButton() { OpenLink(donateUrl); }

void SettingsManager::ShowAccount() {
    std::optional<engine::CloudUser> user;
    if (AuthManager::instance) user = AuthManager::instance->CurrentUser();
    // A missing auth service, no user and an anonymous user all count as not signed in, and get
    // the e-mail button instead of the account button.
    const bool signedIn = user && !user->IsAnonymous;
    if (_emailButton) _emailButton->SetActive(!signedIn);
    if (_accountButton) _accountButton->SetActive(signedIn);
    if (_accountLine) _accountLine->LangSelect();
}

void SettingsManager::OpenLink(const std::string& url) {
    if (engine::Application::OpenURL(url)) return;
    engine::Log::Warning("[Settings] No web browser opened " + url + ": the address is shown to the player instead");
    if (!_panels || !_noBrowserPanel) return;
    // Only an address that IsOpenableUrl accepts is put on the panel. If the panel is already
    // open, a further failed tap just updates the line and does not open it a second time.
    if (_noBrowserAddress) _noBrowserAddress->SetText(engine::Application::IsOpenableUrl(url) ? url : std::string());
    if (!_panels->IsOpen(_noBrowserPanel)) _panels->Open(_noBrowserPanel);
}

void SettingsManager::CloseNoBrowser() {
    if (_panels && _noBrowserPanel) _panels->Close(_noBrowserPanel);
}

// Serves both the e-mail button and the account button. When the connection service reports no
// connection, the player stays on this screen and gameOffline is raised instead.
void SettingsManager::EmailSigninButton() {
    InternetConnectionManager* connection = InternetConnectionManager::instance;
    if (connection && connection->_connected) {
        goToLogin.Invoke();
    } else if (connection) {
        connection->gameOffline.Invoke(0);
    } else {
        goToLogin.Invoke();  // no connection service: the login screen shows its offline notice
    }
}

void SettingsManager::PreviewMusic(bool off) {
    if (MusicPlayerManager::instance) MusicPlayerManager::instance->SoundOff(off, off);
}

void SettingsManager::PreviewCommentary(bool off) {
    // Empty while no commentary has plugged itself in; calling an empty std::function throws, so
    // the check is needed.
    if (commentaryPreview) commentaryPreview(off);
}

void SettingsManager::PreviewFX(bool off) {
    if (SFXPlayerManager::instance) SFXPlayerManager::instance->SoundOff(off, off);
}

void SettingsManager::ReReadPreferences() {
    if (MusicPlayerManager::instance) MusicPlayerManager::instance->UpdateSoundOff();
    if (SFXPlayerManager::instance) SFXPlayerManager::instance->UpdateSoundOff();
    if (commentaryReread) commentaryReread();
}
