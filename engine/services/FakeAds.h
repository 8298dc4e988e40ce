#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/IAds.h"

namespace engine {

// A scripted advert service for tests and the desktop. By default initialising and loading
// succeed and every show completes as watched to the end, all inside the call. Scripts:
//  - SetInitResult / SetLoadResult: the answer to each later call;
//  - SetShowOutcome: how each later show ends; SetShowFailsToStart: shows fail before starting;
//  - SetRequireLoad(true): a show of a placement that is not loaded fails to start (NotReady),
//    and each show uses up its load, as a real network does;
//  - Hold(true): answers are kept back until Release() (a slow network, or an advert playing).
// Every call is recorded.
class FakeAds : public IAds {
public:
    void Initialize(const std::string& gameId, bool testMode, std::function<void(const AdResult&)> done) override;
    void Load(const std::string& placementId, std::function<void(const AdResult&)> done) override;
    void Show(const std::string& placementId, AdShowCallbacks callbacks) override;
    bool IsInitialized() const override { return _initialized; }

    void SetInitResult(AdResult result) { _initResult = std::move(result); }
    void SetLoadResult(AdResult result) { _loadResult = std::move(result); }
    void SetShowOutcome(AdShowCompletion outcome);
    void SetShowFailsToStart(AdError error, std::string message);
    void SetRequireLoad(bool on) { _requireLoad = on; }
    void Hold(bool on) { _hold = on; }
    // Delivers every held answer, in call order.
    void Release();
    size_t HeldCount() const { return _held.size(); }

    struct InitCall {
        std::string gameId;
        bool testMode;
    };
    const std::vector<InitCall>& InitCalls() const { return _initCalls; }
    const std::vector<std::string>& LoadCalls() const { return _loadCalls; }
    const std::vector<std::string>& ShowCalls() const { return _showCalls; }

private:
    void Deliver(std::function<void()> answer);

    AdResult _initResult;
    AdResult _loadResult;
    AdShowCompletion _showOutcome = AdShowCompletion::Completed;
    bool _showFailsToStart = false;
    AdError _startError = AdError::None;
    std::string _startMessage;
    bool _requireLoad = false;
    bool _hold = false;
    bool _initialized = false;
    std::set<std::string> _loaded;
    std::vector<std::function<void()>> _held;
    std::vector<InitCall> _initCalls;
    std::vector<std::string> _loadCalls;
    std::vector<std::string> _showCalls;
};

}  // namespace engine
