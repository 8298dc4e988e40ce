/*
 * Holds the widgets and callbacks of the account form. Starting it applies the language, and the
 * back button passes control to the goBack listener without changing the screen itself.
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

// Creates an e-mail account and carries the current progress over to it.
class LoginCreateAccountManager : public LanguageCtrl {
public:
    engine::Action goBack;
    engine::Action goToHome;

    // The widget pointers start null and are plain pointers, so they have to be assigned from
    // outside before use.
    engine::GameObject* _createAccountScreen = nullptr;
    ui::Text* _warningText = nullptr;
    ui::InputField* _emailInputField = nullptr;
    ui::InputField* _passwordInputField = nullptr;  // masked
    ui::CanvasGroup* _backButton = nullptr;
    ui::CanvasGroup* _createButton = nullptr;
    ui::Text* _create_title = nullptr;
    ui::Text* _email_title = nullptr;
    ui::Text* _pass_title = nullptr;
    ui::Text* _back_btn = nullptr;
    ui::Text* _create_btn = nullptr;

    void Activate();
    void Deactivate();
    void CreateAccountButton();
    void BackButton() { goBack.Invoke(); }
    void LangSelect() override;

protected:
    // LangSelect is virtual, so a derived form's texts are applied here as well.
    void Start() override { LangSelect(); }

private:
    void SetBusy(bool busy);
    void OnCreated(bool success, const std::string& message);
    bool _busy = false;
};
