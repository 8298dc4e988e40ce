/*
 * Keeps channels and notifications in memory instead of handing them to a device. Send stores each
 * notification in both a pending and a history list, and CancelAll empties only the pending one.
 * The shared fallback instance is built with logging on.
 */
#include "engine/services/RecordingNotifications.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
INotifications* g_current = nullptr;
RecordingNotifications& Standin() {
    static RecordingNotifications service(true);
    return service;
}
}  // namespace

INotifications& Notifications::current() { return g_current ? *g_current : Standin(); }
void Notifications::SetCurrent(INotifications* service) { g_current = service; }

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != _channels.end()) *it = channel;
    else _channels.push_back(channel);
    if (_logLines) Log::Info("[Notifications] Channel \"" + channel.id + "\" registered.");
}

int RecordingNotifications::Send(const LocalNotification& notification, const std::string& channelId) {
    bool known = std::any_of(_channels.begin(), _channels.end(), [&](const auto& c) { return c.id == channelId; });
    // A warning only, written even with _logLines off: the notification is still stored and gets
    // an id.
    if (!known) Log::Warning("[Notifications] Channel \"" + channelId + "\" is not registered.");
    Scheduled s{_nextId++, channelId, notification};
    _pending.push_back(s);
    _history.push_back(s);
    if (_logLines) {
        std::string line = "[Notifications] Scheduled \"" + notification.title + "\" for " +
                           notification.fireTime.Format("yyyy-MM-dd HH:mm:ss");
        // A zero interval means a single firing, so the line then omits the repeat.
        if (notification.repeatInterval > TimeSpan())
            line += ", every " + std::to_string(notification.repeatInterval.FloorTotalHours()) + " h";
        Log::Info(line + ".");
    }
    return s.id;
}

void RecordingNotifications::CancelAll() {
    // Ids keep counting: after two sends and a cancel, the next id is 3.
    _pending.clear();
    ++_cancelAllCount;
    if (_logLines) Log::Info("[Notifications] All notifications cancelled.");
}

}  // namespace engine
