#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "shell/login/LoginForm.h"

namespace ui {
class CanvasGroup;
class InputField;
class Text;
}  // namespace ui

// Creates an e-mail account and carries the current progress over to it.
class LoginCreateAccountManager : public LoginForm {
public:
    // How long the confirmation of a new account stays before home opens (game seconds).
    static constexpr float ConfirmationSeconds = 1.5f;

    engine::Action goToHome;

    engine::GameObject* _createAccountScreen = nullptr;
    ui::CanvasGroup* _createButton = nullptr;

    void Activate();
    void CreateAccountButton();

protected:
    engine::GameObject* FormPanel() const override { return _createAccountScreen; }
    ui::CanvasGroup* SendButton() const override { return _createButton; }

private:
    void OnCreated(bool success, const std::string& message);
    // The new account is confirmed on the panel for a moment before home opens.
    static engine::Routine ConfirmThenHome(LoginCreateAccountManager* self);
};
