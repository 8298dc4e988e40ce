/*
 * Appends each level event to a list that tests can read back.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/IAnalytics.h"

namespace engine {

// The test double: keeps the events in order ("level_start", "level_end").
class RecordingAnalytics : public IAnalytics {
public:
    struct Entry {
        std::string event;
        std::string level;
    };
    // The level is copied into a string because the view's text may be gone once the call returns.
    void LevelStart(std::string_view level = {}) override { _events.push_back({"level_start", std::string(level)}); }
    void LevelEnd(std::string_view level = {}) override { _events.push_back({"level_end", std::string(level)}); }
    const std::vector<Entry>& Events() const { return _events; }

private:
    std::vector<Entry> _events;
};

}  // namespace engine
