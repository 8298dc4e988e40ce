#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/cloud/CloudCredential.h"
#include "engine/cloud/CloudUser.h"

namespace engine {
class ICloudAuth;
}

// The account service: anonymous and e-mail sign-in, account creation, password reset,
// credentials and sign-out, one operation at a time. Every operation answers its callback once
// with a success flag and a message: the fixed text on success or time-out, the cloud's own
// (innermost) error text on failure, and "Operation Failed." at once while another operation
// runs or before the cloud has started. The guard is cleared only after the callback returns,
// so an account request made inside a callback is refused.
class AuthManager : public engine::Component {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;
    static inline AuthManager* instance = nullptr;
    static constexpr const char* RefusedMessage = "Operation Failed.";

    float _timeoutTime = 30.0f;
    bool _isInitialized = false;
    engine::ICloudAuth* _auth = nullptr;
    engine::RoutineHandle _operationRoutine;
    Callback _operationCallback;

    void SigninAnonymous(Callback callback);
    void CreateEmailAccount(std::string_view email, std::string_view password, Callback callback);
    void SigninEmailAccount(std::string_view email, std::string_view password, Callback callback);
    void ResetPasswordAccount(std::string_view email, Callback callback);
    void SigninWithCredential(const engine::CloudCredential& credential, Callback callback);
    void LinkWithCredential(const engine::CloudCredential& credential, Callback callback);
    // At once, no guard.
    void SignOut();

    std::optional<engine::CloudUser> CurrentUser() const;
    bool IsBusy() const { return _busy; }

    void CallbackWhenInitialized(std::function<void()> callback);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Texts {
        const char* success;
        const char* timeout;
        const char* canceled;
    };
    bool Refuse(const Callback& callback);
    void OnCloudReported(bool);
    template <class T>
    void Run(engine::Task<T> task, Texts texts, Callback callback);
    template <class T>
    static engine::Routine Operation(AuthManager* self, engine::Task<T> task, Texts texts);
    void Finish(bool success, const std::string& message);

    bool _busy = false;
    engine::ListenerId _cloudListener = 0;
    engine::ListenerId _userListener = 0;
    bool _subscribed = false;
};
