/*
 * Shows whose account is in use with the actions that fit it, and signs out by replacing the
 * e-mail account with a guest account. A sign-out goes from LogoutButton through the question to
 * LogoutConfirmed, then to the guest sign-in and the upload of the progress. _busy spans that run:
 * it blocks a second sign-out and keeps a language change from rewriting the status line.
 */
#include "shell/login/LoginOnlineOptionManager.h"

#include "engine/Scene.h"
#include "persistence/AccountDataLink.h"
#include "persistence/AuthManager.h"
#include "shell/login/LoginManager.h"
#include "shell/language/LanguageDataManager.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "ui/CanvasGroup.h"
#include "ui/Text.h"

namespace {

std::string T(const char* key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLoginText(key) : std::string();
}

void Show(ui::CanvasGroup* group, bool shown) {
    if (group) group->gameObject()->SetActive(shown);
}

}  // namespace

void LoginOnlineOptionManager::Activate() {
    ShowStatus();
    if (!_busy) SetBusy(false);
    if (_onlineOptionsScreen) _onlineOptionsScreen->SetActive(true);
}

void LoginOnlineOptionManager::Deactivate() {
    if (_onlineOptionsScreen) _onlineOptionsScreen->SetActive(false);
}

void LoginOnlineOptionManager::ShowStatus() {
    std::optional<engine::CloudUser> user;
    if (AuthManager::instance) user = AuthManager::instance->CurrentUser();
    // No service, no user and an anonymous user all count as a guest, so the e-mail below is read
    // only when there is a user.
    bool guest = !user || user->IsAnonymous;
    if (_statusText) {
        _statusText->SetText(T("play_as") + " " + (guest ? T("guest") : user->Email));
        _statusText->gameObject()->SetActive(true);
    }
    Show(_createButton, guest);
    Show(_resetButton, guest);
    Show(_loginButton, guest);
    Show(_logoutButton, !guest);
    Show(_backButton, true);
}

void LoginOnlineOptionManager::SetBusy(bool busy) {
    _busy = busy;
    // During a sign-out the guest's three buttons are already hidden by ShowStatus, so only these
    // two are held.
    screens::SetBusy(_backButton, busy);
    screens::SetBusy(_logoutButton, busy);
}

void LoginOnlineOptionManager::LogoutButton() {
    if (_busy) return;
    // Without a question panel, or a stack to open it on, the press signs out directly.
    screens::PanelStack* panels = _logoutQuestion ? screens::PanelStack::Of(_logoutQuestion->parent()) : nullptr;
    if (!panels) {
        LogoutConfirmed();
        return;
    }
    if (!panels->IsOpen(_logoutQuestion)) panels->Open(_logoutQuestion);
}

void LoginOnlineOptionManager::LogoutCancelled() {
    if (screens::PanelStack* panels = _logoutQuestion ? screens::PanelStack::Of(_logoutQuestion->parent()) : nullptr)
        panels->Close(_logoutQuestion);
}

void LoginOnlineOptionManager::LogoutConfirmed() {
    LogoutCancelled();  // the question closes either way
    // A yes given while a sign-out runs closes the question but starts no second one.
    if (_busy) return;
    if (!AuthManager::instance) {
        OnSignedOut(false, AuthManager::RefusedMessage);
        return;
    }
    SetBusy(true);
    // Hidden while the request runs; OnSignedOut shows it again whatever the answer.
    if (_statusText) _statusText->gameObject()->SetActive(false);
    engine::Weak<LoginOnlineOptionManager> self = engine::MakeWeak(this);
    AuthManager::instance->SigninAnonymous([self](bool success, const std::string& message) {
        if (auto* s = self.Get()) s->OnSignedOut(success, message);
    });
}

void LoginOnlineOptionManager::OnSignedOut(bool success, const std::string& message) {
    if (_statusText) _statusText->gameObject()->SetActive(true);
    if (!success) {
        SetBusy(false);
        if (_statusText) _statusText->SetText(message);
        return;
    }
    if (!LoginManager::SaveRecordsLoaded()) {
        // The records in memory are not the player's: uploading them would wipe the progress.
        // The start-up sequence loads them and later saves go to the new guest account.
        SetBusy(false);
        goBack.Invoke();
        return;
    }
    engine::Weak<LoginOnlineOptionManager> self = engine::MakeWeak(this);
    AccountDataLink::SaveAccountData([self](bool uploaded, const std::string&) {
        auto* s = self.Get();
        if (!s) return;
        s->SetBusy(false);
        // A failed upload does not undo the new guest account; the player only leaves the options.
        if (uploaded) s->Activate();  // now the guest state
        else s->goBack.Invoke();
    });
}

void LoginOnlineOptionManager::LangSelect() {
    // The captions follow the language by themselves; the status line is written here.
    if (_onlineOptionsScreen && _onlineOptionsScreen->activeSelf() && !_busy) ShowStatus();
}
