#pragma once
#include "engine/services/IAnalytics.h"

namespace engine {

// The backend of the desktop: one info line per event ("[Analytics] level_start").
class LogAnalytics : public IAnalytics {
public:
    void LevelStart(std::string_view level = {}) override;
    void LevelEnd(std::string_view level = {}) override;
};

}  // namespace engine
