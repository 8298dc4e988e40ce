#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "shell/LanguageCtrl.h"

namespace ui {
class CanvasGroup;
class InputField;
class Text;
}  // namespace ui

// Creates an e-mail account and carries the current progress over to it.
class LoginCreateAccountManager : public LanguageCtrl {
public:
    // How long the confirmation of a new account stays before home opens (game seconds).
    static constexpr float ConfirmationSeconds = 1.5f;

    engine::Action goBack;
    engine::Action goToHome;

    engine::GameObject* _createAccountScreen = nullptr;
    ui::Text* _warningText = nullptr;
    ui::InputField* _emailInputField = nullptr;
    ui::InputField* _passwordInputField = nullptr;  // masked
    ui::CanvasGroup* _backButton = nullptr;
    ui::CanvasGroup* _createButton = nullptr;

    void Activate();
    void Deactivate();
    void CreateAccountButton();
    void BackButton() { goBack.Invoke(); }

private:
    void SetBusy(bool busy);
    void OnCreated(bool success, const std::string& message);
    // The new account is confirmed on the panel for a moment before home opens.
    static engine::Routine ConfirmThenHome(LoginCreateAccountManager* self);
    bool _busy = false;
};
