#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/state/KStateManager.h"

#include <optional>

class LoginCreateAccountManager;
class LoginLoginManager;
class LoginOfflineManager;
class LoginOnlineOptionManager;
class LoginResetPasswordManager;

// Manager of the login screen: which account the progress belongs to, and the ways to change
// it (create an e-mail account, sign in, reset a password, sign out), or the offline notice.
// One of five panels is shown at a time.
//
// While the start-up sequence has not loaded the save records (a step of its connected road
// failed and opened this screen), nothing here may lead to a screen that saves, and no account
// change may upload the unloaded records: every way out then runs the start-up sequence again,
// which loads the records first. The start-up sequence says so through SetStartUpPending.
class LoginManager : public engine::Component {
public:
    static inline LoginManager* instance = nullptr;

    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToHome;
    engine::Action goToSplashScreen;
    engine::Action goToOffline;
    // Back to the screen the player came from (the settings, home), which the event carries.
    engine::Event<KStateManager::states> goBackTo;

    engine::GameObject* _loginMenu = nullptr;
    LoginOnlineOptionManager* _onlineOptionManager = nullptr;
    LoginCreateAccountManager* _createAccountManager = nullptr;
    LoginResetPasswordManager* _resetPasswordManager = nullptr;
    LoginLoginManager* _loginManager = nullptr;
    LoginOfflineManager* _offlineManager = nullptr;
    // Kind of offline notice last requested: 0 the connection failed, 1 a connection is needed.
    int m_nActiveScreen = 0;

    // Raised when a way out of this screen runs the start-up sequence again because the save
    // records were not loaded yet (for diagnostics and the start-up sequence).
    engine::Action startUpRestartRequested;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    void GameIsOffline(int p_kind);
    void GoToHome();
    void GoToSplashScreen();
    void GoToOnlineOptions();
    void GoToOffline(int p_kind);
    void GoToCreateAccount();
    void GoToResetPassword();
    void GoToLogin();
    // The back key: a form panel (create, sign in, reset) goes back to the account options;
    // the options or the notice leave the screen for where the player came from.
    void BackKey();
    // Leaves the screen: to where the player came from, home when that is not known, or the
    // start-up sequence while the save records are not loaded.
    void LeaveScreen();
    // OK on the offline notice: the start-up sequence again when the notice came from it (or
    // the records are not loaded), otherwise back where the player was, the connection check
    // resumed.
    void OfflineOk();
    std::optional<KStateManager::states> cameFrom() const { return _cameFrom; }

    // Set by the start-up sequence before it opens this screen with the save records not yet
    // loaded, cleared once they are.
    void SetStartUpPending(bool p_pending) { _startUpPending = p_pending; }
    bool startUpPending() const { return _startUpPending; }
    // For the panels: whether the records in memory are the player's (not the defaults of a
    // start-up that stopped before its loads), so that they may be uploaded.
    static bool SaveRecordsLoaded() { return !instance || !instance->_startUpPending; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _startUpPending = false;
    bool _initialized = false;
    std::optional<KStateManager::states> _cameFrom;
    engine::ListenerId _offlineListener = 0;
};
