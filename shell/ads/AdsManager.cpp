/*
 * Drives rewarded adverts through an asynchronous service: initialising leads to loading, a
 * request leads to showing, and the end of a show leads to loading again. Each step continues in a
 * callback that holds only a weak handle to this component, so an answer arriving after its
 * destruction is dropped. A failed initialisation or load waits in a routine and then repeats its
 * own step. The two flags keep a single load and a single show in flight, and both kinds of
 * ending, including a show that never started, meet in OnShowComplete.
 */
#include "shell/ads/AdsManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "persistence/SaveManager.h"

void AdsManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple AdsManager!");
    // Both delays start from the setting as it stands now; a later change to it is picked up only
    // after the next success.
    _initDelay = _retryDelay;
    _loadDelay = _retryDelay;
}

void AdsManager::Start() {
    // Only the instance that holds the singleton slot starts the service, so a duplicate sends no
    // requests of its own.
    if (instance == this) InitializeAds();
}

void AdsManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Looked up on each call rather than stored, so a service set later is used from the next request
// on.
engine::IAds& AdsManager::Ads() const { return service ? *service : engine::Ads::current(); }

void AdsManager::InitializeAds() {
    gameID = _gameAndroidID;
    auto self = engine::MakeWeak(this);
    Ads().Initialize(gameID, testMode, [self](const engine::AdResult& result) {
        AdsManager* me = self.Get();
        if (!me) return;
        if (result.ok) {
            engine::Log::Info("[Ads] Advert service initialisation complete.");
            me->_initDelay = me->_retryDelay;
            me->LoadRewarded();
            return;
        }
        engine::Log::Error("[Ads] Advert service initialisation failed: " + std::string(engine::AdErrorName(result.error)) +
                           " - " + result.message);
        // Not at once: a service that cannot start would otherwise be asked again every call.
        float delay = me->_initDelay;
        // The wait just taken is the old value; only the following one is doubled. With the
        // defaults the waits run 5, 10, 20, 40, 80 and then 120 seconds, since 160 is capped.
        me->_initDelay = std::min(me->_initDelay * 2.0f, me->_maxRetryDelay);
        me->StartRoutine(me->RetryInitialize(delay));
    });
}

engine::Routine AdsManager::RetryInitialize(float delay) {
    co_await engine::Seconds(delay);
    InitializeAds();
}

void AdsManager::LoadRewarded() {
    // The flag covers a request awaiting its answer, not the pause in RetryLoad.
    if (_loadPending) return;  // one load at a time; its answer decides what comes next
    _loadPending = true;
    std::string placement = _androidPlacementRewardedID;
    auto self = engine::MakeWeak(this);
    Ads().Load(placement, [self, placement](const engine::AdResult& result) {
        AdsManager* me = self.Get();
        if (!me) return;
        // Cleared before the result is looked at, otherwise the retry would be turned away by the
        // guard at the top of LoadRewarded.
        me->_loadPending = false;
        if (result.ok) {
            engine::Log::Info("[Ads] Advert loaded: " + placement);
            me->_loadDelay = me->_retryDelay;
            return;
        }
        engine::Log::Warning("[Ads] Advert failed to load: " + placement + " - " +
                             std::string(engine::AdErrorName(result.error)) + " - " + result.message);
        float delay = me->_loadDelay;
        me->_loadDelay = std::min(me->_loadDelay * 2.0f, me->_maxRetryDelay);
        me->StartRoutine(me->RetryLoad(delay));
    });
}

engine::Routine AdsManager::RetryLoad(float delay) {
    co_await engine::Seconds(delay);
    LoadRewarded();
}

void AdsManager::PlayRewardedVideoAd() {
    if (_showing) {
        // A second tap while an advert is open would report two endings for one advert.
        engine::Log::Warning("[Ads] An advert is already showing.");
        return;
    }
    // Set before the service is called, because it may answer inside Show: a refused show reports
    // its failure at once, and setting the flag afterwards would leave it stuck on.
    _showing = true;
    std::string placement = _androidPlacementRewardedID;
    auto self = engine::MakeWeak(this);
    engine::AdShowCallbacks callbacks;
    callbacks.onComplete = [self, placement](engine::AdShowCompletion state) {
        if (AdsManager* me = self.Get()) me->OnShowComplete(placement, state);
    };
    callbacks.onFailedToStart = [self, placement](engine::AdError error, const std::string& message) {
        AdsManager* me = self.Get();
        if (!me) return;
        engine::Log::Warning("Error showing Ad Unit " + placement + ": " + std::string(engine::AdErrorName(error)) +
                             " - " + message);
        // The screen that asked waits for an answer: an advert that never started ends as failed.
        me->OnShowComplete(placement, engine::AdShowCompletion::Failed);
    };
    callbacks.onStart = [placement] { engine::Log::Info("[Ads] Advert started: " + placement); };
    callbacks.onClick = [placement] { engine::Log::Info("[Ads] Advert clicked: " + placement); };
    Ads().Show(placement, std::move(callbacks));
}

void AdsManager::OnShowComplete(const std::string& placement, engine::AdShowCompletion state) {
    // Cleared before the listeners run, so one of them may ask for another advert without being
    // refused.
    _showing = false;
    engine::Log::Info("show completed");
    switch (state) {
        case engine::AdShowCompletion::Skipped:
            engine::Log::Info("Player skipped the ad. \nplacement ID: " + placement);
            break;
        case engine::AdShowCompletion::Failed:
            engine::Log::Warning("[Ads] The advert failed to show. placement ID: " + placement);
            break;
        case engine::AdShowCompletion::Completed:
            // Exactly one of the two steps runs, and it comes before the reward event, so
            // challenge progress is already counted when the reward's listeners are called.
            if (onWatchVideoChallenge) onWatchVideoChallenge();
            else if (videoWatched) videoWatched();
            finishedTakedReward.Invoke();
            break;
    }
    finishedWatchingAd.Invoke();
    // So that the next request finds one ready (a service still starting loads once it is up).
    if (Ads().IsInitialized()) LoadRewarded();
}

void AdsManager::GetDeveloperData(const AdsDeveloperJSONData& p_developerData) {
    // Zero passes and makes adverts pay nothing; a refused value leaves the earlier reward in
    // place.
    if (p_developerData.cash < 0) {
        // A watched advert must never take money away.
        engine::Log::Warning("[Ads] Ignoring a negative advert cash reward: " + std::to_string(p_developerData.cash));
        return;
    }
    _adCashReward = p_developerData.cash;
}
