#pragma once
#include <string_view>

namespace engine {

// The analytics service: the standard start and end of play.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LevelStart(std::string_view level = {}) = 0;
    virtual void LevelEnd(std::string_view level = {}) = 0;
};

// The process-wide service. Without one set, a shared LogAnalytics answers.
class Analytics {
public:
    static IAnalytics& current();
    // Not owned; nullptr returns to the shared log-line backend.
    static void SetCurrent(IAnalytics* service);
};

}  // namespace engine
