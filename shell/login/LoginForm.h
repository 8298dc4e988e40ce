#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/language/LanguageCtrl.h"

namespace ui {
class CanvasGroup;
class InputField;
class Text;
}  // namespace ui

// What the e-mail panels (sign in, new account, password reset) share: the typed fields, the
// warning line, Back, and the busy state that holds Back and the panel's own button while a
// request is out.
class LoginForm : public LanguageCtrl {
public:
    engine::Action goBack;

    ui::Text* _warningText = nullptr;
    ui::InputField* _emailInputField = nullptr;
    ui::InputField* _passwordInputField = nullptr;  // masked; none on the reset panel
    ui::CanvasGroup* _backButton = nullptr;

    void Deactivate();
    void BackButton() { goBack.Invoke(); }
    bool busy() const { return _busy; }

protected:
    // The panel and the button that sends its request.
    virtual engine::GameObject* FormPanel() const = 0;
    virtual ui::CanvasGroup* SendButton() const = 0;

    // Empties the fields, hides the warning and shows the panel; a request still out keeps
    // the buttons held.
    void OpenForm();
    void SetBusy(bool busy);
    bool _busy = false;
};
