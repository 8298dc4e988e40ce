/*
 * Takes the new account panel from the typed form to home. CreateAccountButton checks the fields,
 * holds the buttons and sends the request; OnCreated receives the answer and, when progress is
 * loaded, uploads it to the new account before ConfirmThenHome opens home. The callbacks hold weak
 * references, so an answer that arrives after the manager is gone is dropped.
 */
#include "shell/login/LoginCreateAccountManager.h"

#include "engine/Scene.h"
#include "persistence/AccountDataLink.h"
#include "persistence/AuthManager.h"
#include "shell/login/LoginInput.h"
#include "shell/login/LoginManager.h"
#include "shell/language/LanguageDataManager.h"
#include "screens/Parts.h"
#include "ui/InputField.h"
#include "ui/Text.h"

void LoginCreateAccountManager::Activate() {
    // Opening the panel always frees its buttons.
    SetBusy(false);
    // OpenForm leaves a set busy flag alone, so the flag has to be cleared before this call.
    OpenForm();
}

void LoginCreateAccountManager::CreateAccountButton() {
    // A second press while a request is out is ignored, so it cannot send another one.
    if (_busy) return;
    std::optional<LoginInput::Credentials> typed =
        LoginInput::TakeCredentials(_emailInputField, _passwordInputField, _warningText);
    if (!typed) return;
    SetBusy(true);
    engine::Weak<LoginCreateAccountManager> self = engine::MakeWeak(this);
    auto answer = [self](bool success, const std::string& message) {
        if (auto* s = self.Get()) s->OnCreated(success, message);
    };
    if (!AuthManager::instance) {
        // The refusal takes the same path as a real answer, so OnCreated shows the message and
        // frees the buttons.
        answer(false, AuthManager::RefusedMessage);
        return;
    }
    AuthManager::instance->CreateEmailAccount(typed->email, typed->password, answer);
}

void LoginCreateAccountManager::OnCreated(bool success, const std::string& message) {
    LoginInput::ShowWarning(_warningText, message);
    if (!success) {
        SetBusy(false);
        return;
    }
    if (!LoginManager::SaveRecordsLoaded()) {
        // Nothing loaded to carry over: the start-up sequence loads the progress, and later
        // saves put it under the new account.
        goToHome.Invoke();
        return;
    }
    engine::Weak<LoginCreateAccountManager> self = engine::MakeWeak(this);
    AccountDataLink::SaveAccountData([self](bool uploaded, const std::string&) {
        auto* s = self.Get();
        if (!s) return;
        // The account already exists here; only carrying the progress over failed. The buttons are
        // freed before the panel is left.
        if (!uploaded) {
            s->SetBusy(false);
            s->goBack.Invoke();
            return;
        }
        // The buttons stay busy while the player reads that the account is made.
        if (LanguageDataManager::instance)
            LoginInput::ShowWarning(s->_warningText, LanguageDataManager::instance->LangLoginText("account_created"));
        s->StartRoutine(ConfirmThenHome(s));
    });
}

engine::Routine LoginCreateAccountManager::ConfirmThenHome(LoginCreateAccountManager* self) {
    co_await engine::Seconds(ConfirmationSeconds);
    self->SetBusy(false);
    self->goToHome.Invoke();
}

