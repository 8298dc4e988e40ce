#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/login/LoginForm.h"

namespace ui {
class CanvasGroup;
class InputField;
class Text;
}  // namespace ui

// Asks for a password-reset e-mail; the panel stays open with the answer.
class LoginResetPasswordManager : public LoginForm {
public:
    engine::GameObject* _resetPasswordScreen = nullptr;
    ui::CanvasGroup* _resetButton = nullptr;

    void Activate() { OpenForm(); }
    void ResetButton();

protected:
    engine::GameObject* FormPanel() const override { return _resetPasswordScreen; }
    ui::CanvasGroup* SendButton() const override { return _resetButton; }
};
