/*
 * Prepares the login fields and checks what was typed into them. TakeCredentials reads both
 * fields, asks ProblemKey for the first problem, and either shows its text and returns nothing or
 * returns the typed pair. Text equal to the field's hint counts as not typed.
 */
#include "shell/login/LoginInput.h"

#include "engine/GameObject.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/InputField.h"
#include "ui/Text.h"

bool LoginInput::AcceptEmail(std::string_view email, std::string_view emailHint) {
    // The form test looks only for an '@': "a@b" passes, "ab" does not.
    return !email.empty() && email != emailHint && email.find('@') != std::string_view::npos;
}

bool LoginInput::Accept(std::string_view email, std::string_view password, std::string_view emailHint,
                        std::string_view passwordHint) {
    return AcceptEmail(email, emailHint) && !password.empty() && password != passwordHint;
}

// Reports one problem at a time, the e-mail first: "ab" with an empty password gives
// "invalid_email", not "missing_password". A null password pointer means the form has none, and
// that check is skipped.
std::string LoginInput::ProblemKey(std::string_view email, std::string_view emailHint,
                                   const std::string_view* password, std::string_view passwordHint) {
    if (email.empty() || email == emailHint) return "missing_email";
    if (email.find('@') == std::string_view::npos) return "invalid_email";
    if (password && (password->empty() || *password == passwordHint)) return "missing_password";
    return "";
}

std::string LoginInput::ProblemText(const std::string& key) {
    // Without the text service there is no translation, so the fixed InputError is shown.
    if (!LanguageDataManager::instance) return InputError;
    return LanguageDataManager::instance->LangLoginText(key);
}

void LoginInput::Prepare(ui::InputField* field, const std::string& hint) {
    if (!field) return;
    field->DeactivateInputField();
    field->SetTextWithoutNotify("");
    // The hint goes into the placeholder, not the text, so the field itself stays empty.
    if (auto* label = field->placeholder.Get<ui::Text>()) label->SetText(hint);
}

std::string LoginInput::HintOf(const ui::InputField* field) {
    if (!field) return "";
    auto* label = field->placeholder.Get<ui::Text>();
    return label ? label->text : "";
}

void LoginInput::ShowWarning(ui::Text* warning, const std::string& message) {
    if (!warning) return;
    warning->SetText(message);
    warning->gameObject()->SetActive(true);
}

void LoginInput::HideWarning(ui::Text* warning) {
    if (warning) warning->gameObject()->SetActive(false);
}

std::optional<LoginInput::Credentials> LoginInput::TakeCredentials(const ui::InputField* email,
                                                                  const ui::InputField* password, ui::Text* warning) {
    // A form that lacks either field yields nothing and shows no warning.
    if (!email || !password) return std::nullopt;
    Credentials typed{email->text(), password->text()};
    const std::string_view typedPassword = typed.password;
    // The hints are temporary strings that live until this call ends, which is long enough for the
    // views ProblemKey takes; its result is a string of its own.
    const std::string problem = ProblemKey(typed.email, HintOf(email), &typedPassword, HintOf(password));
    if (!problem.empty()) {
        ShowWarning(warning, ProblemText(problem));
        return std::nullopt;
    }
    // Removes the warning left by an earlier attempt.
    HideWarning(warning);
    return typed;
}
