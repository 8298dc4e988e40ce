#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Why an advert call failed (the kinds the advert service reports).
enum class AdError { None, NotInitialized, NotReady, InvalidArgument, NoConnection, VideoPlayerError, InternalError, Unknown };
std::string_view AdErrorName(AdError error);

struct AdResult {
    bool ok = true;
    AdError error = AdError::None;
    std::string message;
    static AdResult Ok() { return {}; }
    static AdResult Failed(AdError error, std::string message) { return {false, error, std::move(message)}; }
};

// How a shown advert ended.
enum class AdShowCompletion { Skipped, Completed, Failed };

// Callbacks of one Show. Exactly one of onComplete and onFailedToStart is called, once, on the
// main thread; onStart and onClick are reports only. Empty callbacks are allowed.
struct AdShowCallbacks {
    std::function<void(AdShowCompletion)> onComplete;
    std::function<void(AdError, const std::string&)> onFailedToStart;
    std::function<void()> onStart;
    std::function<void()> onClick;
};

// The rewarded-advert service. Every callback runs on the main thread, either inside the call
// or later (during a frame); callers must accept both.
class IAds {
public:
    virtual ~IAds() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, std::function<void(const AdResult&)> done) = 0;
    virtual void Load(const std::string& placementId, std::function<void(const AdResult&)> done) = 0;
    virtual void Show(const std::string& placementId, AdShowCallbacks callbacks) = 0;
    virtual bool IsInitialized() const = 0;
};

// The process-wide advert service. Without one set, a shared FakeAds answers (every advert
// watched to the end at once): the desktop has no advert network.
class Ads {
public:
    static IAds& current();
    // Not owned; nullptr returns to the shared stand-in.
    static void SetCurrent(IAds* ads);
};

}  // namespace engine
