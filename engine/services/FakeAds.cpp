/*
 * Plays the part of an advert service by scripts and bookkeeping alone. Each request is recorded,
 * its result is fixed at the moment of the call, and the answer goes through Deliver, which runs
 * it at once or queues it while holding is on. State that an answer brings about (initialised,
 * loaded) changes only when that answer is delivered. The process-wide pointer behind Ads falls
 * back to one shared instance.
 */
#include "engine/services/FakeAds.h"

namespace engine {

std::string_view AdErrorName(AdError error) {
    switch (error) {
        case AdError::None: return "NONE";
        case AdError::NotInitialized: return "NOT_INITIALIZED";
        case AdError::NotReady: return "NOT_READY";
        case AdError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdError::NoConnection: return "NO_CONNECTION";
        case AdError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case AdError::InternalError: return "INTERNAL_ERROR";
        // Shares the fallback below with a value outside the enum.
        case AdError::Unknown: break;
    }
    return "UNKNOWN";
}

namespace {
IAds* g_current = nullptr;
// Built on first use and then kept, so its scripts and records survive a switch to another service
// and back.
FakeAds& Standin() {
    static FakeAds ads;
    return ads;
}
}  // namespace

IAds& Ads::current() { return g_current ? *g_current : Standin(); }
void Ads::SetCurrent(IAds* ads) { g_current = ads; }

// The hold flag is read per answer. Hold(false) does not flush the queue, so a later call can be
// answered before older held ones.
void FakeAds::Deliver(std::function<void()> answer) {
    if (_hold) _held.push_back(std::move(answer));
    else answer();
}

void FakeAds::Release() {
    // Answers may script or call again; take the list first.
    auto held = std::move(_held);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. With holding
    // still on, calls made by the answers below queue here for the next Release.
    _held.clear();
    for (auto& answer : held) answer();
}

// Also ends a scripted start failure, which otherwise stays in force for every later show.
void FakeAds::SetShowOutcome(AdShowCompletion outcome) {
    _showOutcome = outcome;
    _showFailsToStart = false;
}

void FakeAds::SetShowFailsToStart(AdError error, std::string message) {
    _showFailsToStart = true;
    _startError = error;
    _startMessage = std::move(message);
}

void FakeAds::Initialize(const std::string& gameId, bool testMode, std::function<void(const AdResult&)> done) {
    _initCalls.push_back({gameId, testMode});
    AdResult result = _initResult;
    Deliver([this, result, done = std::move(done)] {
        if (result.ok) _initialized = true;
        if (done) done(result);
    });
}

void FakeAds::Load(const std::string& placementId, std::function<void(const AdResult&)> done) {
    _loadCalls.push_back(placementId);
    AdResult result = _loadResult;
    // Checked at the call, not at delivery: with Hold(true), Initialize followed by Load gives a
    // NotInitialized answer, even though Release delivers the initialisation first.
    if (result.ok && !_initialized) result = AdResult::Failed(AdError::NotInitialized, "Advert service not initialised");
    Deliver([this, result, placementId, done = std::move(done)] {
        if (result.ok) _loaded.insert(placementId);
        if (done) done(result);
    });
}

void FakeAds::Show(const std::string& placementId, AdShowCallbacks callbacks) {
    _showCalls.push_back(placementId);
    bool failsToStart = _showFailsToStart;
    AdError error = _startError;
    std::string message = _startMessage;
    // A scripted failure skips this block, so it leaves the placement's load unspent.
    if (!failsToStart && _requireLoad) {
        if (!_initialized) {
            failsToStart = true;
            error = AdError::NotInitialized;
            message = "Advert service not initialised";
        } else if (!_loaded.count(placementId)) {
            failsToStart = true;
            error = AdError::NotReady;
            message = "Placement " + placementId + " is not loaded";
        } else {
            _loaded.erase(placementId);  // a shown advert must be loaded again
        }
    }
    AdShowCompletion outcome = _showOutcome;
    // Captures copies, so scripting done while the answer is held does not change it.
    Deliver([failsToStart, error, message, outcome, cb = std::move(callbacks)] {
        if (failsToStart) {
            if (cb.onFailedToStart) cb.onFailedToStart(error, message);
            return;
        }
        if (cb.onStart) cb.onStart();
        if (cb.onComplete) cb.onComplete(outcome);
    });
}

}  // namespace engine
