#pragma once
#include <vector>

#include "engine/services/INotifications.h"

namespace engine {

// Records what the game schedules: the desktop stand-in and the test double.
class RecordingNotifications : public INotifications {
public:
    struct Scheduled {
        int id;
        std::string channelId;
        LocalNotification notification;
    };

    // With logLines, each call also writes one "[Notifications]" info line.
    explicit RecordingNotifications(bool logLines = false) : _logLines(logLines) {}

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAll() override;

    // Registered channels (registering an id again replaces it).
    const std::vector<NotificationChannel>& Channels() const { return _channels; }
    // What is scheduled now (since the last CancelAll).
    const std::vector<Scheduled>& Pending() const { return _pending; }
    // Everything ever sent.
    const std::vector<Scheduled>& History() const { return _history; }
    int CancelAllCount() const { return _cancelAllCount; }

private:
    bool _logLines;
    int _nextId = 1;
    int _cancelAllCount = 0;
    std::vector<NotificationChannel> _channels;
    std::vector<Scheduled> _pending;
    std::vector<Scheduled> _history;
};

}  // namespace engine
