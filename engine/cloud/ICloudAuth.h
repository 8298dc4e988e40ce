#pragma once
#include <optional>
#include <string_view>

#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/cloud/CloudCredential.h"
#include "engine/cloud/CloudUser.h"
#include "engine/cloud/DependencyStatus.h"

namespace engine {

// The cloud's account service. Every operation returns a Task that the caller polls on the main
// thread (a backend may complete it at once). A fault's Error() is a CloudError text: the
// operation's message, then up to two inner causes (see CloudError).
// The signed-in user persists between runs; creating an e-mail account signs that account in;
// signing in anonymously keeps a current anonymous user and otherwise makes a new one.
class ICloudAuth {
public:
    virtual ~ICloudAuth() = default;

    // Reports Available or another status; does not fault on a working backend.
    virtual Task<DependencyStatus> CheckDependencies() = 0;

    virtual Task<CloudUser> SignInAnonymously() = 0;
    virtual Task<CloudUser> CreateUserWithEmailAndPassword(std::string_view email, std::string_view password) = 0;
    virtual Task<CloudUser> SignInWithEmailAndPassword(std::string_view email, std::string_view password) = 0;
    virtual Task<void> SendPasswordResetEmail(std::string_view email) = 0;
    virtual Task<CloudUser> SignInWithCredential(const CloudCredential& credential) = 0;
    // Adds the credential to the current (anonymous) user, keeping its user id and data.
    virtual Task<CloudUser> LinkWithCredential(const CloudCredential& credential) = 0;
    // Local: signs out at once, online or not.
    virtual Task<void> SignOut() = 0;

    virtual std::optional<CloudUser> CurrentUser() const = 0;
    // Raised on the main thread whenever the signed-in user changes (none after a sign-out).
    virtual Event<std::optional<CloudUser>>& UserChanged() = 0;
};

}  // namespace engine
