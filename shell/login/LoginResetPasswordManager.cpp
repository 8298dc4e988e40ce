/*
 * Checks the typed e-mail address, sends the reset request to the account service and shows the
 * answer in the warning line, whatever the outcome.
 */
#include "shell/login/LoginResetPasswordManager.h"

#include "engine/Scene.h"
#include "persistence/AuthManager.h"
#include "shell/login/LoginInput.h"
#include "shell/language/LanguageDataManager.h"
#include "screens/Parts.h"
#include "ui/InputField.h"
#include "ui/Text.h"

void LoginResetPasswordManager::ResetButton() {
    if (_busy || !_emailInputField) return;
    const std::string email = _emailInputField->text();
    // The null password limits the check to the e-mail: text equal to the hint gives
    // "missing_email", and nothing is sent.
    if (const std::string problem = LoginInput::ProblemKey(email, LoginInput::HintOf(_emailInputField), nullptr, "");
        !problem.empty()) {
        LoginInput::ShowWarning(_warningText, LoginInput::ProblemText(problem));
        return;
    }
    SetBusy(true);
    LoginInput::HideWarning(_warningText);
    engine::Weak<LoginResetPasswordManager> self = engine::MakeWeak(this);
    auto answer = [self](bool, const std::string& message) {
        auto* s = self.Get();
        if (!s) return;
        // Busy ends on a refusal too, so the player can try again.
        s->SetBusy(false);
        LoginInput::ShowWarning(s->_warningText, message);
    };
    if (!AuthManager::instance) {
        answer(false, AuthManager::RefusedMessage);
        return;
    }
    AuthManager::instance->ResetPasswordAccount(email, answer);
}

