#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/LanguageCtrl.h"

namespace ui {
class CanvasGroup;
class InputField;
class Text;
}  // namespace ui

// Asks for a password-reset e-mail; the panel stays open with the answer.
class LoginResetPasswordManager : public LanguageCtrl {
public:
    engine::Action goBack;

    engine::GameObject* _resetPasswordScreen = nullptr;
    ui::Text* _warningText = nullptr;
    ui::InputField* _emailInputField = nullptr;
    ui::CanvasGroup* _backButton = nullptr;
    ui::CanvasGroup* _resetButton = nullptr;

    void Activate();
    void Deactivate();
    void ResetButton();
    void BackButton() { goBack.Invoke(); }

private:
    void SetBusy(bool busy);
    bool _busy = false;
};
