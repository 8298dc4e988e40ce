/*
 * Holds the steps the e-mail panels share: OpenForm resets the form before showing it, and SetBusy
 * drives Back and the send button from one flag. The derived panel supplies its own panel object
 * and send button.
 */
#include "shell/login/LoginForm.h"

#include "shell/language/LanguageDataManager.h"
#include "shell/login/LoginInput.h"
#include "screens/Parts.h"

namespace {

std::string T(const char* key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLoginText(key) : std::string();
}

}  // namespace

void LoginForm::OpenForm() {
    LoginInput::Prepare(_emailInputField, T("enter_email"));
    // Prepare skips a null field, so a panel without a password needs no special case.
    LoginInput::Prepare(_passwordInputField, T("enter_pass"));
    LoginInput::HideWarning(_warningText);
    if (!_busy) SetBusy(false);
    if (engine::GameObject* panel = FormPanel()) panel->SetActive(true);
}

void LoginForm::Deactivate() {
    if (engine::GameObject* panel = FormPanel()) panel->SetActive(false);
}

void LoginForm::SetBusy(bool busy) {
    _busy = busy;
    screens::SetBusy(_backButton, busy);
    screens::SetBusy(SendButton(), busy);
}
