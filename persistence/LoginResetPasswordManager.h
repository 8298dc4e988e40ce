/*
 * Declares the component behind one login panel, whose widget pointers BuildReset in
 * persistence/LoginScreen.cpp fills after adding it. Leaving goes through goBack, so the listener
 * decides what is shown next.
 */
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

    // These stay null until the builder assigns them; they point to objects in the panel's own
    // tree.
    engine::GameObject* _resetPasswordScreen = nullptr;
    ui::Text* _warningText = nullptr;
    ui::InputField* _emailInputField = nullptr;
    ui::CanvasGroup* _backButton = nullptr;
    ui::CanvasGroup* _resetButton = nullptr;
    ui::Text* _resetPassword_title = nullptr;
    ui::Text* _email_title = nullptr;
    ui::Text* _back_btn = nullptr;
    ui::Text* _reset_btn = nullptr;

    void Activate();
    void Deactivate();
    void ResetButton();
    void BackButton() { goBack.Invoke(); }
    void LangSelect() override;

protected:
    void Start() override { LangSelect(); }

private:
    void SetBusy(bool busy);
    bool _busy = false;
};
