/*
 * Turns level events into info log lines through one helper, and supplies the shared instance used
 * while no analytics service is set.
 */
#include "engine/services/LogAnalytics.h"

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
IAnalytics* g_current = nullptr;
LogAnalytics& Standin() {
    static LogAnalytics service;
    return service;
}
void Line(std::string_view event, std::string_view level) {
    std::string text = "[Analytics] ";
    text.append(event);
    // Without a level there is no trailing space; level "3" gives "[Analytics] level_start 3".
    if (!level.empty()) text.append(1, ' ').append(level);
    Log::Info(text);
}
}  // namespace

IAnalytics& Analytics::current() { return g_current ? *g_current : Standin(); }
void Analytics::SetCurrent(IAnalytics* service) { g_current = service; }

void LogAnalytics::LevelStart(std::string_view level) { Line("level_start", level); }
void LogAnalytics::LevelEnd(std::string_view level) { Line("level_end", level); }

}  // namespace engine
