/*
 * Runs account operations against the cloud's auth service, one at a time. Start waits for
 * CloudInit's report, and OnCloudReported then fetches the auth object and marks the service
 * initialised. Each operation first asks Refuse, then hands its cloud task and texts to Run, which
 * starts a routine that waits for the result or the timeout and answers through Finish. _busy,
 * _operationCallback and _operationRoutine describe the running operation and are cleared
 * together.
 */
#include "persistence/AuthManager.h"

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/ICloudAuth.h"
#include "persistence/CloudInit.h"
#include "engine/cloud/Cloud.h"

void AuthManager::Awake() { engine::ClaimInstance(instance, this, "Multiple AuthManager!"); }

void AuthManager::Start() {
    // An object that is not the claimed instance never subscribes, so just one service follows the
    // cloud's report.
    if (instance != this || !CloudInit::instance) return;
    // Subscribing comes before the check for an earlier report. Should both lead to
    // OnCloudReported, the second call returns at its _isInitialized test.
    _cloudListener = CloudInit::instance->initialized.AddListener([this](bool ok) { OnCloudReported(ok); });
    // A check that reported before this service woke still counts.
    if (CloudInit::instance->hasReported()) OnCloudReported(CloudInit::instance->_isInitialized);
}

// The result of the check is ignored: even without an auth object the service counts as
// initialised, so waiting callbacks are released, and Refuse then turns operations away because
// _auth is null.
void AuthManager::OnCloudReported(bool) {
    if (_isInitialized) return;
    _auth = engine::Cloud::auth();
    if (_auth) {
        _userListener = _auth->UserChanged().AddListener([](const std::optional<engine::CloudUser>& user) {
            // The account id stays out of lines printed by default.
            if (user) {
                engine::Log::Info(user->IsAnonymous ? "[Auth] Signed in as a guest" : "[Auth] Signed in");
                engine::Log::Debug("[Auth] Signed in: " + user->UserId);
            } else {
                engine::Log::Info("[Auth] Signed out");
            }
        });
        // Records that _userListener holds a real subscription, so OnDestroy removes nothing that
        // was never added.
        _subscribed = true;
    }
    _isInitialized = true;
}

void AuthManager::OnDisable() {
    // Deactivation stops the running routine; the service is idle again.
    _busy = false;
    _operationCallback = nullptr;
    _operationRoutine.Reset();
}

void AuthManager::OnDestroy() {
    // CloudInit may already be gone when this object is destroyed, hence the test of its instance.
    if (CloudInit::instance && _cloudListener) CloudInit::instance->initialized.RemoveListener(_cloudListener);
    if (_auth && _subscribed) _auth->UserChanged().RemoveListener(_userListener);
    _subscribed = false;
    engine::ReleaseInstance(instance, this);
}

// True means the call has already been answered and the caller must return. It has to come before
// _auth is used, since it is also the null check.
bool AuthManager::Refuse(const Callback& callback) {
    if (_busy || !_isInitialized || !_auth) {
        if (callback) callback(false, RefusedMessage);
        return true;
    }
    return false;
}

void AuthManager::Finish(bool success, const std::string& message) {
    // The callback is moved out before it is called, so the member is already empty while it runs.
    // _busy is still true at that point, so an operation started from inside the callback is
    // refused.
    Callback callback = std::move(_operationCallback);
    if (callback) callback(success, message);
    // Only now is the service idle again.
    _operationCallback = nullptr;
    _operationRoutine.Reset();
    _busy = false;
}

template <class T>
engine::Routine AuthManager::Operation(AuthManager* self, engine::Task<T> task, Texts texts) {
    co_await engine::DoneOrTimeout(task, self->_timeoutTime);
    // The order matters: after a timeout the task is not done, and its cancelled or faulted state
    // says nothing yet. Success is what remains once the other three outcomes are ruled out.
    if (!task.IsDone()) {
        self->Finish(false, texts.timeout);
    } else if (task.IsCanceled()) {
        self->Finish(false, texts.canceled);
    } else if (task.IsFaulted()) {
        self->Finish(false, engine::CloudError::InnermostMessage(task.Error(), 2));
    } else {
        self->Finish(true, texts.success);
    }
}

template <class T>
void AuthManager::Run(engine::Task<T> task, Texts texts, Callback callback) {
    // Set before the routine starts, because a task that is already complete can reach Finish
    // inside StartRoutine; setting it afterwards would leave the service busy for good.
    _busy = true;
    _operationCallback = std::move(callback);
    engine::RoutineHandle handle = StartRoutine(Operation(this, std::move(task), texts));
    // A call that completed at once has answered already, and the service is idle.
    if (_busy) _operationRoutine = handle;
}

namespace {
// Shared by the anonymous, e-mail and credential sign-ins, so these answer with the same words.
constexpr const char* SignedIn = "Signed In";
constexpr const char* SignInTimeout = "Sign in failed: timeout";
constexpr const char* SignInCanceled = "Sign in failed: canceled";
}  // namespace

void AuthManager::SigninAnonymous(Callback callback) {
    if (Refuse(callback)) return;
    Run(_auth->SignInAnonymously(), {SignedIn, SignInTimeout, SignInCanceled}, std::move(callback));
}

void AuthManager::CreateEmailAccount(std::string_view email, std::string_view password, Callback callback) {
    if (Refuse(callback)) return;
    Run(_auth->CreateUserWithEmailAndPassword(email, password),
        {"Account created successfully", "Account creation failed: timeout", "Account creation failed: canceled"},
        std::move(callback));
}

void AuthManager::SigninEmailAccount(std::string_view email, std::string_view password, Callback callback) {
    if (Refuse(callback)) return;
    Run(_auth->SignInWithEmailAndPassword(email, password), {SignedIn, SignInTimeout, SignInCanceled},
        std::move(callback));
}

void AuthManager::ResetPasswordAccount(std::string_view email, Callback callback) {
    if (Refuse(callback)) return;
    Run(_auth->SendPasswordResetEmail(email),
        {"Reset Password Email Send successfully", "Send Email failed: timeout", "Send Email failed: canceled"},
        std::move(callback));
}

void AuthManager::SigninWithCredential(const engine::CloudCredential& credential, Callback callback) {
    if (Refuse(callback)) return;
    Run(_auth->SignInWithCredential(credential), {SignedIn, SignInTimeout, SignInCanceled}, std::move(callback));
}

void AuthManager::LinkWithCredential(const engine::CloudCredential& credential, Callback callback) {
    if (Refuse(callback)) return;
    Run(_auth->LinkWithCredential(credential),
        {"Credential Linked.", "Credential link failed: timeout", "Credential link failed: canceled"},
        std::move(callback));
}

void AuthManager::SignOut() {
    // Before the cloud has reported, _auth is still null, so the auth object is asked for
    // directly. Signing out neither checks nor sets _busy and has no callback.
    engine::ICloudAuth* auth = _auth ? _auth : engine::Cloud::auth();
    if (auth) auth->SignOut();
}

std::optional<engine::CloudUser> AuthManager::CurrentUser() const {
    engine::ICloudAuth* auth = _auth ? _auth : engine::Cloud::auth();
    return auth ? auth->CurrentUser() : std::nullopt;
}

namespace {
// Looks at the flag once a frame. If the service is already initialised the loop is skipped and
// the callback runs without waiting for a frame.
engine::Routine WaitInitialized(AuthManager* self, std::function<void()> callback) {
    while (!self->_isInitialized) co_await engine::NextFrame();
    callback();
}
}  // namespace

void AuthManager::CallbackWhenInitialized(std::function<void()> callback) {
    // An empty callback is dropped here, since the routine calls it without a test.
    if (!callback) return;
    StartRoutine(WaitInitialized(this, std::move(callback)));
}
