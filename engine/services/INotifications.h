#pragma once
#include <string>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4 is high
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;         // device local time
    TimeSpan repeatInterval;   // zero: fires once
};

// Local notifications of the device.
class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification on a registered channel; returns its id.
    virtual int Send(const LocalNotification& notification, const std::string& channelId) = 0;
    // Removes every scheduled and shown notification.
    virtual void CancelAll() = 0;
};

// The process-wide service. Without one set, a shared RecordingNotifications answers (the
// desktop has no notification tray) and logs what is scheduled.
class Notifications {
public:
    static INotifications& current();
    // Not owned; nullptr returns to the shared stand-in.
    static void SetCurrent(INotifications* service);
};

}  // namespace engine
