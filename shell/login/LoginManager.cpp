/*
 * Connects the login panels' events to panel switches and to the ways out of the screen, and picks
 * the panel shown on entry from the connection state. KInitialize adds the listeners once;
 * KOnEnable then records where the player came from and opens the options or the offline notice.
 * The leaving methods read that record and the start-up flag: while start-up is pending they
 * request a restart and head for the splash screen. They only raise events, so the switch itself
 * is up to the listeners.
 */
#include "shell/login/LoginManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/login/LoginCreateAccountManager.h"
#include "shell/login/LoginLoginManager.h"
#include "shell/login/LoginOfflineManager.h"
#include "shell/login/LoginOnlineOptionManager.h"
#include "shell/login/LoginResetPasswordManager.h"
#include "ui/Input.h"

void LoginManager::Awake() {
    // The first manager to wake keeps the slot, and OnDestroy clears it only when it is the owner.
    if (!instance) instance = this;
}

void LoginManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // An id of 0 means nothing was registered, and the connection service may be gone before this
    // component.
    if (_offlineListener && InternetConnectionManager::instance)
        InternetConnectionManager::instance->gameOffline.RemoveListener(_offlineListener);
    _offlineListener = 0;
}

void LoginManager::KInitialize() {
    // The menu is hidden on every call, but the guard below lets the listeners be added only once;
    // added twice, one press would run its switch twice.
    if (_loginMenu) _loginMenu->SetActive(false);
    if (_initialized) return;
    _initialized = true;
    engine::Weak<LoginManager> weak = engine::MakeWeak(this);
    // Turns a method into a listener that reaches the manager through the weak reference, so an
    // event raised after the manager is gone does nothing.
    auto call = [weak](void (LoginManager::*fn)()) {
        return [weak, fn] {
            if (LoginManager* m = weak.Get()) (m->*fn)();
        };
    };
    if (_onlineOptionManager) {
        _onlineOptionManager->goToCreate.AddListener(call(&LoginManager::GoToCreateAccount));
        _onlineOptionManager->goToReset.AddListener(call(&LoginManager::GoToResetPassword));
        _onlineOptionManager->goToLogin.AddListener(call(&LoginManager::GoToLogin));
        _onlineOptionManager->goBack.AddListener(call(&LoginManager::LeaveScreen));
    }
    if (_createAccountManager) {
        _createAccountManager->goBack.AddListener(call(&LoginManager::GoToOnlineOptions));
        _createAccountManager->goToHome.AddListener(call(&LoginManager::GoToHome));
    }
    if (_resetPasswordManager) _resetPasswordManager->goBack.AddListener(call(&LoginManager::GoToOnlineOptions));
    if (_loginManager) {
        _loginManager->goBack.AddListener(call(&LoginManager::GoToOnlineOptions));
        _loginManager->goToHome.AddListener(call(&LoginManager::GoToHome));
    }
    if (_offlineManager) _offlineManager->goToSplashScreen.AddListener(call(&LoginManager::OfflineOk));
    if (InternetConnectionManager::instance) {
        _offlineListener = InternetConnectionManager::instance->gameOffline.AddListener([weak](int kind) {
            if (LoginManager* m = weak.Get()) m->GameIsOffline(kind);
        });
    } else {
        engine::Log::Info("[Login] No connection service: the offline notice is shown only when entered");
    }
}

void LoginManager::KUpdate() {
    // The device's back key is the screen state's (BackKey); it works also while a request runs.
}

void LoginManager::KOnEnable() {
    // Entered again from itself (a second notice), where the player came from stays as it was.
    if (KStateManager::instance) {
        const auto previous = KStateManager::instance->previousStateValue();
        if (previous != KStateManager::states::LOGIN_STATE) {
            // Coming from the splash screen, or with no previous state, leaves _cameFrom empty;
            // LeaveScreen then goes home and OfflineOk goes to the splash screen.
            const bool fromAScreen = previous && *previous != KStateManager::states::SPLASH_SCREEN_STATE;
            _cameFrom = fromAScreen ? previous : std::nullopt;
        }
    }
    // A missing connection service counts as no connection. The panel is chosen before the menu is
    // shown, so the right one is there when it appears.
    bool connected = InternetConnectionManager::instance && InternetConnectionManager::instance->_connected;
    if (connected) GoToOnlineOptions();
    else GoToOffline(m_nActiveScreen);
    if (_loginMenu) _loginMenu->SetActive(true);
}

void LoginManager::KOnDisable() {
    if (_loginMenu) _loginMenu->SetActive(false);
}

void LoginManager::GameIsOffline(int p_kind) {
    // Kept for KOnEnable, which passes it to the notice when the screen is entered without a
    // connection.
    m_nActiveScreen = p_kind;
    goToOffline.Invoke();
}

void LoginManager::GoToHome() {
    if (_startUpPending) {
        // Home would run on default records and save them over the player's progress.
        engine::Log::Info("[Login] The save records are not loaded yet: starting up again");
        startUpRestartRequested.Invoke();
        goToSplashScreen.Invoke();
        return;
    }
    goToHome.Invoke();
}

void LoginManager::BackKey() {
    auto shown = [](engine::GameObject* panel) { return panel && panel->activeSelf(); };
    // With the sign-in panel open, for example, the first press returns to the options, and the
    // next one finds no form shown and leaves the screen.
    const bool onAForm = (_createAccountManager && shown(_createAccountManager->_createAccountScreen)) ||
                         (_loginManager && shown(_loginManager->_loginScreen)) ||
                         (_resetPasswordManager && shown(_resetPasswordManager->_resetPasswordScreen));
    if (onAForm) {
        GoToOnlineOptions();
        return;
    }
    LeaveScreen();
}

void LoginManager::LeaveScreen() {
    // While start-up is pending, GoToHome does not go home but requests the restart.
    if (_startUpPending || !_cameFrom) {
        GoToHome();
        return;
    }
    goBackTo.Invoke(*_cameFrom);
}

void LoginManager::OfflineOk() {
    if (_startUpPending || !_cameFrom) {
        GoToSplashScreen();
        return;
    }
    // On this road start-up does not run again, so the connection check is started here, before
    // the switch back.
    if (InternetConnectionManager::instance) InternetConnectionManager::instance->CheckInternetConnectionRealTime();
    goBackTo.Invoke(*_cameFrom);
}

void LoginManager::GoToSplashScreen() {
    if (_startUpPending) startUpRestartRequested.Invoke();
    goToSplashScreen.Invoke();
}

void LoginManager::GoToOnlineOptions() {
    // The other panels are closed before the wanted one opens, and a panel that was not set is
    // skipped. The methods below keep the same order.
    if (_createAccountManager) _createAccountManager->Deactivate();
    if (_resetPasswordManager) _resetPasswordManager->Deactivate();
    if (_loginManager) _loginManager->Deactivate();
    if (_offlineManager) _offlineManager->Deactivate();
    if (_onlineOptionManager) _onlineOptionManager->Activate();
}

void LoginManager::GoToOffline(int p_kind) {
    if (_onlineOptionManager) _onlineOptionManager->Deactivate();
    if (_createAccountManager) _createAccountManager->Deactivate();
    if (_resetPasswordManager) _resetPasswordManager->Deactivate();
    if (_loginManager) _loginManager->Deactivate();
    if (_offlineManager) _offlineManager->Activate(p_kind);
}

void LoginManager::GoToCreateAccount() {
    if (_onlineOptionManager) _onlineOptionManager->Deactivate();
    if (_resetPasswordManager) _resetPasswordManager->Deactivate();
    if (_loginManager) _loginManager->Deactivate();
    if (_createAccountManager) _createAccountManager->Activate();
}

void LoginManager::GoToResetPassword() {
    if (_onlineOptionManager) _onlineOptionManager->Deactivate();
    if (_createAccountManager) _createAccountManager->Deactivate();
    if (_loginManager) _loginManager->Deactivate();
    if (_resetPasswordManager) _resetPasswordManager->Activate();
}

void LoginManager::GoToLogin() {
    if (_onlineOptionManager) _onlineOptionManager->Deactivate();
    if (_createAccountManager) _createAccountManager->Deactivate();
    if (_resetPasswordManager) _resetPasswordManager->Deactivate();
    if (_loginManager) _loginManager->Activate();
}
