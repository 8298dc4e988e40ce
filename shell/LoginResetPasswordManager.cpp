/*
 * Runs the password-reset panel: checks the typed e-mail, sends the request and shows the answer
 * in the warning text. The busy flag spans the request, blocking a second one and dimming both
 * buttons until the answer arrives.
 */
#include "shell/LoginResetPasswordManager.h"

#include "engine/Scene.h"
#include "persistence/AuthManager.h"
#include "shell/LoginInput.h"
#include "shell/LanguageDataManager.h"
#include "screens/Parts.h"
#include "ui/InputField.h"
#include "ui/Text.h"

namespace {

std::string T(const char* key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLoginText(key) : std::string();
}

}  // namespace

void LoginResetPasswordManager::Activate() {
    LoginInput::Prepare(_emailInputField, T("enter_email"));
    LoginInput::HideWarning(_warningText);
    // A request may still be running from an earlier visit; its busy look is then left for the
    // answer to clear.
    if (!_busy) SetBusy(false);
    if (_resetPasswordScreen) _resetPasswordScreen->SetActive(true);
}

void LoginResetPasswordManager::Deactivate() {
    if (_resetPasswordScreen) _resetPasswordScreen->SetActive(false);
}

void LoginResetPasswordManager::SetBusy(bool busy) {
    _busy = busy;
    screens::SetBusy(_backButton, busy);
    screens::SetBusy(_resetButton, busy);
}

void LoginResetPasswordManager::ResetButton() {
    if (_busy || !_emailInputField) return;
    const std::string email = _emailInputField->text();
    // An empty key means the address passed the check.
    if (const std::string problem = LoginInput::ProblemKey(email, LoginInput::HintOf(_emailInputField), nullptr, "");
        !problem.empty()) {
        LoginInput::ShowWarning(_warningText, LoginInput::ProblemText(problem));
        return;
    }
    // Set before the request, because the answer can come at once, as it does below without an
    // AuthManager, and has to be the last to change the flag.
    SetBusy(true);
    LoginInput::HideWarning(_warningText);
    // The answer may arrive after this object is destroyed, so it holds a weak reference and does
    // nothing then.
    engine::Weak<LoginResetPasswordManager> self = engine::MakeWeak(this);
    auto answer = [self](bool, const std::string& message) {
        auto* s = self.Get();
        if (!s) return;
        s->SetBusy(false);
        LoginInput::ShowWarning(s->_warningText, message);
    };
    if (!AuthManager::instance) {
        answer(false, AuthManager::RefusedMessage);
        return;
    }
    AuthManager::instance->ResetPasswordAccount(email, answer);
}

