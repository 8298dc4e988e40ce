/*
 * Runs the sign-in as a chain of asynchronous steps: the typed credentials go to the account
 * service, a success starts the download of the account's data, and a finished download raises
 * goToHome. When the download fails, the account is signed out, and one frame later a guest
 * sign-in and an upload follow before goBack is raised. The busy flag is set once at the start and
 * cleared at each end of the chain, so a press in between is ignored. The callbacks hold weak
 * references and do nothing when the panel is gone.
 */
#include "shell/login/LoginLoginManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/AccountDataLink.h"
#include "persistence/AuthManager.h"
#include "shell/login/LoginInput.h"
#include "shell/login/LoginManager.h"
#include "shell/language/LanguageDataManager.h"
#include "screens/Parts.h"
#include "ui/InputField.h"
#include "ui/Text.h"

void LoginLoginManager::LoginButton() {
    if (_busy) return;
    std::optional<LoginInput::Credentials> typed =
        LoginInput::TakeCredentials(_emailInputField, _passwordInputField, _warningText);
    // TakeCredentials has already shown the input warning, and the panel is not busy yet.
    if (!typed) return;
    SetBusy(true);
    engine::Weak<LoginLoginManager> self = engine::MakeWeak(this);
    auto answer = [self](bool success, const std::string& message) {
        if (auto* s = self.Get()) s->OnSignedIn(success, message);
    };
    if (!AuthManager::instance) {
        answer(false, AuthManager::RefusedMessage);
        return;
    }
    AuthManager::instance->SigninEmailAccount(typed->email, typed->password, answer);
}

void LoginLoginManager::OnSignedIn(bool success, const std::string& message) {
    // Shown for success and failure alike; after a success the panel stays busy, since the
    // download follows.
    LoginInput::ShowWarning(_warningText, message);
    if (!success) {
        SetBusy(false);
        return;
    }
    engine::Weak<LoginLoginManager> self = engine::MakeWeak(this);
    AccountDataLink::LoadAccountData([self](bool downloaded, const std::string& text) {
        if (auto* s = self.Get()) s->OnDownloaded(downloaded, text);
    });
}

void LoginLoginManager::OnDownloaded(bool success, const std::string& message) {
    if (success) {
        SetBusy(false);
        goToHome.Invoke();
        return;
    }
    engine::Log::Warning("[Login] The account's progress could not be loaded (" + message +
                         "): back to a guest account");
    // At once, so that no save in between goes under the e-mail account.
    if (AuthManager::instance) AuthManager::instance->SignOut();
    LoginInput::ShowWarning(_warningText, message);
    // The account service takes a new request only after this answer has returned.
    if (engine::Scene* scene = engine::Scene::current()) {
        scene->host()->StartRoutine(BackToGuest(this));
    } else {
        SetBusy(false);
        goBack.Invoke();
    }
}

engine::Routine LoginLoginManager::BackToGuest(LoginLoginManager* self) {
    engine::Weak<LoginLoginManager> weak = engine::MakeWeak(self);
    co_await engine::NextFrame();
    // The panel or the service may have gone during the frame's wait, so both are looked up again.
    if (!weak.Get() || !AuthManager::instance) {
        if (auto* s = weak.Get()) {
            s->SetBusy(false);
            s->goBack.Invoke();
        }
        co_return;
    }
    AuthManager::instance->SigninAnonymous([weak](bool signedIn, const std::string& text) {
        auto* s = weak.Get();
        if (!s) return;
        if (!signedIn || !LoginManager::SaveRecordsLoaded()) {
            // Signed out, the progress stays on the device; the next start-up makes a guest
            // account for it.
            if (!signedIn) engine::Log::Warning("[Login] No new guest account: " + text);
            s->SetBusy(false);
            s->goBack.Invoke();
            return;
        }
        // The result is not looked at: the player returns to the options whether or not the upload
        // worked.
        AccountDataLink::SaveAccountData([weak](bool, const std::string&) {
            if (auto* s2 = weak.Get()) {
                s2->SetBusy(false);
                s2->goBack.Invoke();
            }
        });
    });
}

