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

// Signs in to an e-mail account and brings its progress onto the device.
//
// When the sign-in succeeds but the account's progress cannot be brought down, the device
// still holds the guest's progress while the e-mail account is signed in: any later save would
// put the guest's career over the account's in the cloud. So the panel signs that account out
// at once and makes the player a guest again (a new guest account holding the guest's
// progress); the account's cloud data stays as it was.
class LoginLoginManager : public LoginForm {
public:
    engine::Action goToHome;

    engine::GameObject* _loginScreen = nullptr;
    ui::CanvasGroup* _signinButton = nullptr;

    void Activate() { OpenForm(); }
    void LoginButton();

protected:
    engine::GameObject* FormPanel() const override { return _loginScreen; }
    ui::CanvasGroup* SendButton() const override { return _signinButton; }

private:
    void OnSignedIn(bool success, const std::string& message);
    void OnDownloaded(bool success, const std::string& message);
    static engine::Routine BackToGuest(LoginLoginManager* self);
};
