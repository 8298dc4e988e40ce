#include "shell/startup/SplashScreenManager.h"

#include <algorithm>
#include <utility>

#include "data/DateManager.h"
#include "data/DayResetManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/ScheduleData.h"
#include "data/WrestlerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "persistence/AESEncryption.h"
#include "persistence/AccountTransfer.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/DeveloperDatabaseManager.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/login/LoginManager.h"
#include "persistence/PlayerShowJSONData.h"
#include "persistence/SaveManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/startup/StartupSteps.h"
#include "ui/CanvasGroup.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {

void SetDayResetActive(bool active) {
    if (DayResetManager::instance) DayResetManager::instance->SetActive(active);
}

// One request of the save chain and the slider value when its answer arrives (none: unchanged).
struct RecordLoad {
    const char* name;
    void (*load)(SplashScreenManager::Callback);
    float slider;
};

void Refused(const char* name, const SplashScreenManager::Callback& callback) {
    engine::Log::Warning(std::string("[Splash] No save service for ") + name);
    callback(false, SaveManager::OperationFailed);
}

#define TOLVARO_SAVE_LOAD(Fn)                                                            \
    [](SplashScreenManager::Callback cb) {                                                \
        if (SaveManager::instance) SaveManager::instance->Fn(std::move(cb));              \
        else Refused(#Fn, cb);                                                            \
    }

constexpr float Unchanged = -1.0f;
const RecordLoad kRecordLoads[] = {
    {"LoadData", TOLVARO_SAVE_LOAD(LoadData), 0.74f},
    {"LoadBoostStoreData", TOLVARO_SAVE_LOAD(LoadBoostStoreData), 0.78f},
    {"LoadResetData", TOLVARO_SAVE_LOAD(LoadResetData), 0.82f},
    {"LoadDailyChallengesData", TOLVARO_SAVE_LOAD(LoadDailyChallengesData), 0.86f},
    {"LoadShowData", TOLVARO_SAVE_LOAD(LoadShowData), 0.88f},
    {"LoadLeaderboardData", TOLVARO_SAVE_LOAD(LoadLeaderboardData), 0.88f},
    {"LoadMultiplayboardData", TOLVARO_SAVE_LOAD(LoadMultiplayboardData), 0.89f},
    {"LoadRankingLeaderboard", TOLVARO_SAVE_LOAD(LoadRankingLeaderboard), 0.89f},
    {"LoadRankingMultiplayboard", TOLVARO_SAVE_LOAD(LoadRankingMultiplayboard), 0.89f},
    {"LoadRankingLastLeaderboard", TOLVARO_SAVE_LOAD(LoadRankingLastLeaderboard), Unchanged},
    {"LoadRankingLastMultiplayboard", TOLVARO_SAVE_LOAD(LoadRankingLastMultiplayboard), Unchanged},
};
#undef TOLVARO_SAVE_LOAD
constexpr std::size_t kRecordLoadCount = sizeof(kRecordLoads) / sizeof(kRecordLoads[0]);

}  // namespace

template <class... A>
std::function<void(A...)> SplashScreenManager::Step(void (SplashScreenManager::*fn)(A...)) {
    engine::Weak<SplashScreenManager> weak = engine::MakeWeak(this);
    const int run = _run;
    return [weak, run, fn](A... args) {
        SplashScreenManager* self = weak.Get();
        if (!self || self->_run != run || !self->_running) return;
        (self->*fn)(args...);
    };
}

// ---------------------------------------------------------------------------------------------
// Screen

void SplashScreenManager::KInitialize() {
    if (_thisScreen) _thisScreen->SetActive(false);
    // The save service reads the cloud only on a start that reads the designer data from it.
    if (SaveManager::instance && !SaveManager::instance->useCloudLoad) {
        SaveManager::instance->useCloudLoad = [] {
            return !DeveloperDatabaseManager::instance || DeveloperDatabaseManager::instance->useCloudLoad;
        };
    }
    if (DeveloperDatabaseManager::instance && !_progressListener) {
        engine::Weak<SplashScreenManager> weak = engine::MakeWeak(this);
        _progressListener = DeveloperDatabaseManager::instance->loadProgress.AddListener([weak](float p) {
            SplashScreenManager* self = weak.Get();
            if (self && self->_running) self->LoadDeveloperDataProgress(p);
        });
    }
}

void SplashScreenManager::OnDestroy() {
    if (_progressListener && DeveloperDatabaseManager::instance)
        DeveloperDatabaseManager::instance->loadProgress.RemoveListener(_progressListener);
    _progressListener = 0;
}

void SplashScreenManager::KOnEnable() {
    // A new run: answers still due from an earlier one are dropped.
    ++_run;
    _running = true;
    _recordsReady = false;
    _uploadAfterLoad = false;
    _connectedRoad = false;
    _recordIndex = 0;
    StopRoutine(_fade);
    _fade = {};
    StopRoutine(_cloudTimeoutRoutine);

    SetStatus("loading");
    SetSlider(0.0f);
    if (_thisScreenGroup) {
        _thisScreenGroup->alpha = 1.0f;
        _thisScreenGroup->blocksRaycasts = true;
    }
    SetDayResetActive(false);
    if (_thisScreen) _thisScreen->SetActive(true);
    StopRoutine(_heartbeat);
    _waiting = false;
    _heartbeat = StartRoutine(Heartbeat(this, _run));

    SetStatus("initialize");
    if (!CloudInit::instance) {
        engine::Log::Warning("[Splash] No cloud service: starting offline");
        LoadEndCheckConnection(false);
        return;
    }
    _waitingForCloud = true;
    BeginWait(0.0f, 0.05f, _cloudStartTimeout);
    _cloudTimeoutRoutine = StartRoutine(CloudTimeout(this, _run, _cloudStartTimeout));
    // The cloud may already be up, in which case this calls back at once.
    CloudInit::instance->CallbackWhenInitialized(Step(&SplashScreenManager::CloudReady));
}

void SplashScreenManager::KOnDisable() {
    // A running fade-out hides the screen when it ends.
    if (!IsRunning(_fade) && _thisScreen) _thisScreen->SetActive(false);
}

engine::Routine SplashScreenManager::CloudTimeout(SplashScreenManager* self, int run, float seconds) {
    // A check that reported a failure never calls back: no need to wait out the limit then.
    float waited = 0.0f;
    while (waited < seconds) {
        if (self->_run != run || !self->_running || !self->_waitingForCloud) co_return;
        if (CloudInit::instance && CloudInit::instance->hasReported() && !CloudInit::instance->_isInitialized) break;
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (self->_run != run || !self->_running || !self->_waitingForCloud) co_return;
    self->_waitingForCloud = false;
    self->EndWait();
    // Says what happened: a cloud that answered that it cannot start is not a slow one.
    const bool refused = CloudInit::instance && CloudInit::instance->hasReported();
    if (refused) {
        engine::Log::Warning(std::string("[Splash] The cloud could not be reached (") +
                             engine::DependencyStatusName(CloudInit::instance->_dependencyStatus) +
                             "): starting offline, with the game data shipped with the game");
    } else {
        engine::Log::Warning("[Splash] The cloud did not answer within " + std::to_string(static_cast<int>(seconds)) +
                             " s: starting offline, with the game data shipped with the game");
    }
    self->SetStatus(refused ? "cloudunreachable" : "cloudtimeout");
    if (InternetConnectionManager::instance) InternetConnectionManager::instance->SetConnected(false);
    self->LoadEndCheckConnection(false);
}

void SplashScreenManager::CloudReady() {
    if (!_waitingForCloud) return;  // the time limit came first
    _waitingForCloud = false;
    StopRoutine(_cloudTimeoutRoutine);
    EndWait();
    LoadStartCheckConnection();
}

std::string SplashScreenManager::GetLangStr(std::string_view p_key) const {
    if (!LanguageDataManager::instance) return std::string(p_key);
    return LanguageDataManager::instance->Text(LangSection, p_key);
}

void SplashScreenManager::SetStatus(std::string_view p_key) {
    if (_loadingText) _loadingText->SetText(GetLangStr(p_key));
}

void SplashScreenManager::SetSlider(float p_value) {
    if (_slider) _slider->SetValue(p_value);
}

void SplashScreenManager::LoadAccountDataProgress(float p_progress) {
    SetSlider(0.7f + 0.2f * std::clamp(p_progress, 0.0f, 1.0f));
}

void SplashScreenManager::LoadDeveloperDataProgress(float p_progress) {
    SetStatus("loadgamedata");
    SetSlider(0.5f + 0.2f * std::clamp(p_progress, 0.0f, 1.0f));
}

// ---------------------------------------------------------------------------------------------
// Connection and designer data

void SplashScreenManager::LoadStartCheckConnection() {
    SetSlider(0.05f);
    if (_debugMode) engine::Log::Info("Check internet connection");
    SetStatus("checkconnection");
    if (!InternetConnectionManager::instance) {
        engine::Log::Warning("[Splash] No connection service: starting offline");
        LoadEndCheckConnection(false);
        return;
    }
    // The longest the check may take: its own limit and the client's grace.
    BeginWait(0.05f, 0.1f, InternetConnectionManager::instance->_pingTimeoutSeconds + 1.0f);
    InternetConnectionManager::instance->CheckInternetConnection(Step(&SplashScreenManager::LoadEndCheckConnection));
}

void SplashScreenManager::BeginWait(float from, float to, float limitSeconds) {
    _waiting = true;
    _waitFrom = from;
    _waitTo = to;
    _waitLimit = std::max(limitSeconds, 0.1f);
    _waited = 0.0f;
}

void SplashScreenManager::EndWait() {
    _waiting = false;
    if (_pulse) _pulse->SetText("");
}

engine::Routine SplashScreenManager::Heartbeat(SplashScreenManager* self, int run) {
    // Three dots, one lit, moving on four times a second.
    static const char* const kFrames[] = {"\u25CF \u25CB \u25CB", "\u25CB \u25CF \u25CB", "\u25CB \u25CB \u25CF"};
    float clock = 0.0f;
    while (self->_run == run && self->_running) {
        co_await engine::NextFrame();
        if (!self->_waiting) continue;
        const float dt = engine::Time::deltaTime();
        self->_waited += dt;
        clock += dt;
        const float share = std::min(1.0f, self->_waited / self->_waitLimit);
        // Eases out, so the bar keeps moving and never reaches the next step before it comes.
        const float eased = 1.0f - (1.0f - share) * (1.0f - share);
        self->SetSlider(self->_waitFrom + (self->_waitTo - self->_waitFrom) * 0.9f * eased);
        if (self->_pulse) self->_pulse->SetText(kFrames[static_cast<int>(clock * 4.0f) % 3]);
    }
    if (self->_pulse) self->_pulse->SetText("");
}

void SplashScreenManager::LoadEndCheckConnection(bool p_isConnected) {
    EndWait();
    SetSlider(0.1f);
    _connectedRoad = p_isConnected;
    if (p_isConnected) {
        SetStatus("checkassets");
        engine::Log::Info("connected");
    } else {
        engine::Log::Info("not connected");
    }
    DeveloperDatabaseManager* loader = DeveloperDatabaseManager::instance;
    if (loader) loader->useCloudLoad = p_isConnected;
    StartupSteps::Run(StartupMoment::GameDataLoading,
                      {{"wrestlers", StartupMoment::GameDataLoading, 200,
                        [] { if (WrestlerDataManager::instance) WrestlerDataManager::instance->LoadWrestlersInfo(); }},
                       {"promotions", StartupMoment::GameDataLoading, 300,
                        [] { if (PromotionDataManager::instance) PromotionDataManager::instance->LoadPromotionsInfo(); }}});
    // The wrestlers and promotions are in: a step of its own on the bar.
    SetSlider(0.3f);

    if (p_isConnected) {
        if (loader) loader->LoadDeveloperData(Step(&SplashScreenManager::LoadEndLoadDeveloperData));
        else LoadEndLoadDeveloperData(false, DeveloperDatabaseManager::OperationFailed);
        // Started without waiting for the designer data. The run may have ended meanwhile
        // (everything answered at once); the periodic check belongs to a connected start anyway.
        if (InternetConnectionManager::instance) InternetConnectionManager::instance->CheckInternetConnectionRealTime();
    } else {
        // The check goes on offline too, so the cloud is found again whenever it comes back.
        if (InternetConnectionManager::instance) InternetConnectionManager::instance->CheckInternetConnectionRealTime();
        // Offline the records load whatever the designer data answered.
        if (loader) loader->LoadDeveloperData(Step(&SplashScreenManager::LoadStartLoadDatabaseData));
        else LoadStartLoadDatabaseData(false, DeveloperDatabaseManager::OperationFailed);
    }
}

// ---------------------------------------------------------------------------------------------
// Account (connected road)

void SplashScreenManager::LoadEndLoadDeveloperData(bool p_success, const std::string& p_message) {
    if (!p_success) {
        engine::Log::Warning("[Splash] The game data did not load from the cloud (" + p_message +
                             "): opening the login screen");
        ToLoginScreen();
        return;
    }
    engine::PreferenceStore& prefs = engine::Preferences::current();
    const bool firstRun = !prefs.HasKey(FIRST_EXECUTION_KEY) || prefs.GetInt(FIRST_EXECUTION_KEY) < 1;
    if (firstRun && AuthManager::instance && AuthManager::instance->CurrentUser()) {
        // The preference file was lost or reset (or the first run ended before its marker was
        // set) while an account is still signed in: its career is in the cloud. The player
        // returns to it instead of a new guest taking over, which would leave that career under
        // an id no one can sign into. An account with no career starts a new game, still its own.
        engine::Log::Info("[Splash] No first-run marker, but an account is signed in: loading its career");
        prefs.SetInt(FIRST_EXECUTION_KEY, 1);
        SetStatus("checkaccount");
        LoadStartLoadDatabaseData(true, "");
        return;
    }
    if (!prefs.HasKey(FIRST_EXECUTION_KEY)) {
        prefs.SetInt(FIRST_EXECUTION_KEY, 0);
        LoadStartCheckAuth();
    } else if (prefs.GetInt(FIRST_EXECUTION_KEY) >= 1) {
        SetStatus("checkaccount");
        if (AuthManager::instance && AuthManager::instance->CurrentUser()) {
            LoadStartLoadDatabaseData(true, "");
        } else if (HasLocalProgress()) {
            ReturningPlayerWithoutAccount();
        } else {
            prefs.SetInt(FIRST_EXECUTION_KEY, 0);
            LoadStartCheckAuth();
        }
    } else {
        LoadStartCheckAuth();
    }
}

void SplashScreenManager::LoadStartCheckAuth() {
    SetStatus("createaccount");
    if (!AuthManager::instance) {
        SigninAnonymousResult(false, AuthManager::RefusedMessage);
        return;
    }
    AuthManager::instance->SignOut();
    AuthManager::instance->SigninAnonymous(Step(&SplashScreenManager::SigninAnonymousResult));
}

void SplashScreenManager::SigninAnonymousResult(bool p_success, const std::string& p_message) {
    if (!p_success) {
        engine::Log::Warning("[Splash] The guest sign-in failed (" + p_message + "): opening the login screen");
        ToLoginScreen();
        return;
    }
    engine::Preferences::current().SetInt(FIRST_EXECUTION_KEY, 1);
    NewGameReset();
    FinishOnLanguage();
}

void SplashScreenManager::ReturningPlayerWithoutAccount() {
    // The device holds a career but no account is signed in: a new anonymous account takes it
    // over (loaded from the device, then uploaded), instead of a new game over it.
    engine::Log::Info("[Splash] A career on this device has no account: signing in anonymously to keep it");
    if (!AuthManager::instance) {
        AnonymousForKeptProgress(false, AuthManager::RefusedMessage);
        return;
    }
    AuthManager::instance->SigninAnonymous(Step(&SplashScreenManager::AnonymousForKeptProgress));
}

void SplashScreenManager::AnonymousForKeptProgress(bool p_success, const std::string& p_message) {
    if (!p_success) {
        engine::Log::Warning("[Splash] The guest sign-in failed (" + p_message + "): opening the login screen");
        ToLoginScreen();
        return;
    }
    _uploadAfterLoad = true;
    LoadStartLoadDatabaseData(true, p_message);
}

bool SplashScreenManager::HasLocalProgress() {
    return AESEncryption::HasKey(SaveManager::LocalKey("PlayerData"));
}

void SplashScreenManager::ToLoginScreen() {
    // The records are not loaded: the login screen must not lead anywhere that saves.
    StartFade();
    _running = false;
    if (LoginManager::instance) LoginManager::instance->SetStartUpPending(true);
    if (InternetConnectionManager::instance) InternetConnectionManager::instance->gameOffline.Invoke(0);
    else engine::Log::Error("[Splash] No connection service to open the login screen");
}

// ---------------------------------------------------------------------------------------------
// Save records

void SplashScreenManager::LoadStartLoadDatabaseData(bool, const std::string&) {
    SetSlider(0.7f);
    _recordIndex = 0;
    LoadNextRecord();
}

void SplashScreenManager::LoadNextRecord() {
    const std::size_t index = _recordIndex;
    const RecordLoad& load = kRecordLoads[index];
    engine::Weak<SplashScreenManager> weak = engine::MakeWeak(this);
    const int run = _run;
    load.load([weak, run, index](bool success, const std::string& message) {
        SplashScreenManager* self = weak.Get();
        if (!self || self->_run != run || !self->_running || self->_recordIndex != index) return;
        const RecordLoad& done = kRecordLoads[index];
        if (done.slider != Unchanged) self->SetSlider(done.slider);
        if (index == 0 && !success) {
            engine::Log::Warning("[Splash] The player record did not load (" + message + ")");
            self->LoadEndLoadDatabaseData(false, message);
            return;
        }
        if (index + 1 == kRecordLoadCount) {
            // The last answer is the chain's: a failure only when the save service is not ready.
            const bool ready = SaveManager::instance && SaveManager::instance->_isInitialized;
            self->LoadEndLoadDatabaseData(ready, message);
            return;
        }
        self->_recordIndex = index + 1;
        self->LoadNextRecord();
    });
}

void SplashScreenManager::LoadEndLoadDatabaseData(bool p_success, const std::string&) {
    SetSlider(0.9f);
    const bool saveServiceReady = SaveManager::instance && SaveManager::instance->_isInitialized;
    if (!p_success && !saveServiceReady && HasLocalProgress()) {
        // The career on this device could not be read because the save service never came up
        // (the cloud start-up hangs): a new game now would later be saved over it. The login
        // screen's notice leads back here to try again.
        engine::Log::Warning("[Splash] The save service is not ready and a career is on this device: not starting a new game");
        ToLoginScreen();
        return;
    }
    SetDayResetActive(true);
    if (!p_success) {
        engine::Log::Info("[Splash] No career to load: starting a new game");
        NewGameReset();
        FinishOnLanguage();
        return;
    }
    auto finish = [this] {
        _recordsReady = true;
        _running = false;
        if (LoginManager::instance) LoginManager::instance->SetStartUpPending(false);
        if (PromotionDataManager::instance) PromotionDataManager::instance->CheckIfUnlockedNewPromotion();
        StartFade();
        PlayerDataManager* players = PlayerDataManager::instance;
        const bool doneTutorial = players && players->playerData && players->playerData->hasDoneTutorial;
        if (!doneTutorial) {
            StartupSteps::Run(StartupMoment::TutorialAhead);
            goToTutorial.Invoke();
            engine::Log::Info("Go to tutorial from splash");
        } else {
            goToHome.Invoke();
        }
    };
    if (!_uploadAfterLoad) {
        finish();
        return;
    }
    // The career kept for the new anonymous account goes up under it before play goes on.
    _uploadAfterLoad = false;
    engine::Weak<SplashScreenManager> weak = engine::MakeWeak(this);
    const int run = _run;
    AccountTransfer::SaveAccountData([weak, run, finish](bool success, const std::string& message) {
        SplashScreenManager* self = weak.Get();
        if (!self || self->_run != run || !self->_running) return;
        if (!success) engine::Log::Warning("[Splash] The kept career was not fully uploaded: " + message);
        finish();
    });
}

void SplashScreenManager::FinishOnLanguage() {
    _recordsReady = true;
    _running = false;
    if (LoginManager::instance) LoginManager::instance->SetStartUpPending(false);
    StartFade();
    if (LanguageDataManager::instance) LanguageDataManager::instance->isLangFromSetting = false;
    goToLanguageSet.Invoke();
}

void SplashScreenManager::NewGameReset() {
    std::vector<StartupStep> own = {
        {"player", StartupMoment::NewGame, 100, [] { if (PlayerDataManager::instance) PlayerDataManager::instance->Reset(); }},
        {"new record", StartupMoment::NewGame, 300,
         [] {
             PlayerDataManager* players = PlayerDataManager::instance;
             if (!players || !players->playerData) return;
             players->playerData->scheduleData = ScheduleData();
             players->playerData->GetShowData(nullptr);
             // No career was loaded, so the record's language is only its default: a new game
             // speaks the language this device chose last, which the language screen then shows.
             if (LanguageDataManager::instance) players->playerData->playerLanguage = LanguageDataManager::instance->_language;
         }},
        {"date", StartupMoment::NewGame, 500,
         [] {
             if (!DateManager::instance) return;
             DateManager::instance->ResetDate();
             DateManager::instance->ResetIncidentDate();
         }},
        {"promotions", StartupMoment::NewGame, 600,
         [] { if (PromotionDataManager::instance) PromotionDataManager::instance->CheckIfUnlockedNewPromotion(); }},
        {"day reset", StartupMoment::NewGame, 800,
         [] { if (DayResetManager::instance) DayResetManager::instance->SetInitialData(); }},
    };
    StartupSteps::Run(StartupMoment::NewGame, std::move(own));
    SetDayResetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Fade-out

void SplashScreenManager::StartFade() {
    StopRoutine(_fade);
    _fade = StartRoutine(FadeOut(this));
}

engine::Routine SplashScreenManager::FadeOut(SplashScreenManager* self) {
    self->SetStatus("finishedloading");
    self->SetSlider(1.0f);
    // The next screen is live under the fading splash.
    if (self->_thisScreenGroup) self->_thisScreenGroup->blocksRaycasts = false;
    float timer = 0.0f;
    while (timer < self->_timeToFade) {
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
        if (self->_thisScreenGroup)
            self->_thisScreenGroup->alpha = std::max(0.0f, 1.0f - timer / std::max(self->_timeToFade, 1e-6f));
    }
    if (self->_thisScreenGroup) self->_thisScreenGroup->alpha = 0.0f;
    self->_fade = {};
    if (self->_thisScreen) self->_thisScreen->SetActive(false);
}
