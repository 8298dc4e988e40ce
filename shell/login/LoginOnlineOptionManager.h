#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/language/LanguageCtrl.h"

namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui

// The account options: who the progress belongs to (a guest or an e-mail address), and for a
// guest the ways to create an account, sign in or reset a password; for an e-mail account the
// sign-out, which carries the progress over to a new guest account.
class LoginOnlineOptionManager : public LanguageCtrl {
public:
    engine::Action goToCreate;
    engine::Action goToReset;
    engine::Action goToLogin;
    engine::Action goBack;

    engine::GameObject* _onlineOptionsScreen = nullptr;
    ui::Text* _statusText = nullptr;
    ui::CanvasGroup* _createButton = nullptr;
    ui::CanvasGroup* _resetButton = nullptr;
    ui::CanvasGroup* _loginButton = nullptr;
    ui::CanvasGroup* _logoutButton = nullptr;
    ui::CanvasGroup* _backButton = nullptr;
    // The question asked before signing out, opened on the screen's panel stack.
    engine::GameObject* _logoutQuestion = nullptr;

    void Activate();
    void Deactivate();
    void CreateButton() { goToCreate.Invoke(); }
    void ResetButton() { goToReset.Invoke(); }
    void LoginButton() { goToLogin.Invoke(); }
    // Asks first (when the question panel is there); the answer yes signs out.
    void LogoutButton();
    void LogoutConfirmed();
    void LogoutCancelled();
    void BackButton() { goBack.Invoke(); }
    void LangSelect() override;

protected:
    void Start() override { LangSelect(); }

private:
    void ShowStatus();
    void SetBusy(bool busy);
    void OnSignedOut(bool success, const std::string& message);
    bool _busy = false;
};
