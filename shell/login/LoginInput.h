#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class InputField;
class Text;
}  // namespace ui

// The checks the login panels make before anything is sent, and their shared field handling.
// A field's hint ("enter e-mail", "enter password") is only ever shown as the hint; it is not
// the field's value, and a value that equals the hint is refused as if nothing were typed.
class LoginInput {
public:
    static constexpr const char* InputError = "Input Error";

    // The key (section "LOGIN_STATE") of what is wrong with the typed input, naming the field:
    // "missing_email", "invalid_email", "missing_password"; "" when it can be sent. A value
    // equal to its hint counts as nothing typed. Without a password hint only the e-mail is
    // looked at (the reset panel).
    static std::string ProblemKey(std::string_view email, std::string_view emailHint, const std::string_view* password,
                                  std::string_view passwordHint);
    // The player's words for that problem, in the current language.
    static std::string ProblemText(const std::string& key);

    static bool AcceptEmail(std::string_view email, std::string_view emailHint);
    static bool Accept(std::string_view email, std::string_view password, std::string_view emailHint,
                       std::string_view passwordHint);

    // Empties the field and shows the hint text while it is empty.
    static void Prepare(ui::InputField* field, const std::string& hint);
    // The hint the field shows, "" when it has none.
    static std::string HintOf(const ui::InputField* field);
    static void ShowWarning(ui::Text* warning, const std::string& message);
    // The e-mail and password typed into the two fields when they pass the checks; otherwise
    // the input warning is shown and nothing is returned.
    struct Credentials {
        std::string email;
        std::string password;
    };
    static std::optional<Credentials> TakeCredentials(const ui::InputField* email, const ui::InputField* password,
                                                      ui::Text* warning);
    static void HideWarning(ui::Text* warning);
};
