#pragma once
#include <functional>
#include <string>

#include "data/AdsDeveloperJSONData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/services/IAds.h"

// Rewarded video adverts, only ever shown because the player asked for one. Initialises the
// advert service at scene start, keeps a rewarded advert loaded, shows it on request and
// reports how it ended: `finishedTakedReward` when it was watched to the end, then
// `finishedWatchingAd` whatever happened.
class AdsManager : public engine::Component {
public:
    static inline AdsManager* instance = nullptr;

    engine::Event<> finishedWatchingAd;
    // Kept for the automatic adverts the game never shows; never raised.
    engine::Event<> finishedWatchingAutoAd;
    engine::Event<> finishedTakedReward;

    std::string _gameAndroidID;
    std::string _gameAppleID;  // a setting nothing reads
    std::string _androidPlacementRewardedID;
    std::string _iosPlacementRewardedID;  // a setting nothing reads
    int _adCashReward = 20;
    std::string gameID;
    bool testMode = false;

    // A failed initialisation or load is tried again after this delay (game seconds), doubled
    // after each further failure up to the maximum, and back to the first after a success.
    float _retryDelay = 5.0f;
    float _maxRetryDelay = 120.0f;

    // The advert service; none means the process-wide one (engine::Ads::current()).
    engine::IAds* service = nullptr;

    // Runs first when an advert was watched to the end, in place of the usual step: the
    // watch-a-video daily challenge gains its progress and the daily challenges start saving,
    // before any reward is handed out.
    std::function<void()> onWatchVideoChallenge;
    // The usual step for an advert watched to the end, plugged in by the daily challenges while
    // they live (none: nothing counts it).
    static inline std::function<void()> videoWatched;

    void PlayRewardedVideoAd();
    void GetDeveloperData(const AdsDeveloperJSONData& p_developerData);
    int CashReward() const { return _adCashReward; }
    // Hooks for automatic adverts; they show nothing.
    void AvaliateAutoAd() {}
    void AvaliateMultiplayAd() {}

    bool IsShowingAd() const { return _showing; }
    // The delay before the next retry of a failed initialisation or load.
    float NextInitRetryDelay() const { return _initDelay; }
    float NextLoadRetryDelay() const { return _loadDelay; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::IAds& Ads() const;
    void InitializeAds();
    void LoadRewarded();
    void OnShowComplete(const std::string& placement, engine::AdShowCompletion state);
    engine::Routine RetryInitialize(float delay);
    engine::Routine RetryLoad(float delay);

    bool _showing = false;
    bool _loadPending = false;
    float _initDelay = 0.0f;
    float _loadDelay = 0.0f;
};
