#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace ui

// Manager of the start-up screen. Each time the screen is entered it brings the game up, one
// step at a time, each step started by the answer of the one before: wait for the cloud, check
// the connection, load the wrestler and promotion documents and the designer data, settle the
// account, load the save records, and open the language screen (a new game), the tutorial or
// home while the screen fades out.
//
// Beyond the plain steps:
//  - the wait for the cloud has a time limit (`_cloudStartTimeout`); a cloud that never comes
//    up (or reports that it cannot) leads to the offline road instead of a splash screen that
//    hangs; when the save service is then still not up and a career is on the device, no new
//    game is made over it: the login screen's notice leads back here instead;
//  - when a step before the loads fails and the login screen opens, that screen is told the
//    save records are not loaded, so that every way out of it starts up again instead of
//    opening home on default records;
//  - a returning player whose device holds a career but who has no signed-in account keeps
//    that career: a new anonymous account is made, the records load from the device and are
//    then uploaded under it;
//  - answers of an earlier run (the screen was entered again meanwhile) are ignored.
class SplashScreenManager : public engine::Component {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;

    static constexpr const char* FIRST_EXECUTION_KEY = "FirstExecution";
    static constexpr const char* LangSection = "SPLASH_SCREEN_STATE";

    // Bound to the character-creation screen; never raised.
    engine::Action goToCharacterCreation;
    engine::Action goToLanguageSet;
    engine::Action goToHome;
    engine::Action goToTutorial;

    bool _debugMode = false;
    float _timeToFade = 1.0f;
    ui::Slider* _slider = nullptr;
    ui::Text* _loadingText = nullptr;
    // A sign of life under the status line while a step waits on the cloud or the network.
    ui::Text* _pulse = nullptr;
    engine::GameObject* _thisScreen = nullptr;
    ui::CanvasGroup* _thisScreenGroup = nullptr;
    engine::RoutineHandle _fade;
    // The longest the sequence waits for the cloud to come up (game seconds).
    float _cloudStartTimeout = 15.0f;

    void KInitialize();
    void KOnEnable();
    void KOnDisable();

    void GoToLanguage() { goToLanguageSet.Invoke(); }
    void LoadAccountDataProgress(float p_progress);
    void LoadDeveloperDataProgress(float p_progress);

    // The steps, each the answer of the one before.
    void LoadStartCheckConnection();
    void LoadEndCheckConnection(bool p_isConnected);
    void LoadEndLoadDeveloperData(bool p_success, const std::string& p_message);
    void LoadStartCheckAuth();
    void SigninAnonymousResult(bool p_success, const std::string& p_message);
    void LoadStartLoadDatabaseData(bool p_success, const std::string& p_message);
    void LoadEndLoadDatabaseData(bool p_success, const std::string& p_message);

    // The new-game reset: the player record, calendar and resets afresh, with the steps the
    // services added for a new game (StartupSteps) between them.
    static void NewGameReset();

    std::string GetLangStr(std::string_view p_key) const;

    // --- read by tests and diagnostics
    bool isFading() const { return IsRunning(_fade); }
    bool isRunning() const { return _running; }
    // Whether this run loaded the save records (or made a new game) before leaving.
    bool saveRecordsReady() const { return _recordsReady; }

protected:
    void OnDestroy() override;

private:
    // A callback that runs only while this run of the sequence is still the current one.
    template <class... A>
    std::function<void(A...)> Step(void (SplashScreenManager::*fn)(A...));
    void SetStatus(std::string_view p_key);
    void SetSlider(float p_value);
    void CloudReady();
    void ReturningPlayerWithoutAccount();
    void AnonymousForKeptProgress(bool p_success, const std::string& p_message);
    void LoadNextRecord();
    void StartFade();
    void ToLoginScreen();
    void FinishOnLanguage();
    static bool HasLocalProgress();
    static engine::Routine FadeOut(SplashScreenManager* self);
    static engine::Routine CloudTimeout(SplashScreenManager* self, int run, float seconds);
    // While a step waits, the bar creeps from its value toward the next step's over the
    // longest the wait may take, and the pulse turns.
    void BeginWait(float from, float to, float limitSeconds);
    void EndWait();
    static engine::Routine Heartbeat(SplashScreenManager* self, int run);

    int _run = 0;
    bool _running = false;
    bool _waitingForCloud = false;
    bool _recordsReady = false;
    bool _connectedRoad = false;
    bool _uploadAfterLoad = false;
    std::size_t _recordIndex = 0;
    engine::RoutineHandle _cloudTimeoutRoutine;
    engine::RoutineHandle _heartbeat;
    bool _waiting = false;
    float _waitFrom = 0.0f, _waitTo = 0.0f, _waitLimit = 1.0f, _waited = 0.0f;
    engine::ListenerId _progressListener = 0;
};
