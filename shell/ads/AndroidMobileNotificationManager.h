#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/TimeSpan.h"
#include "engine/services/INotifications.h"

// Reminds the player to come back: each time the game goes to the background it schedules a
// notification for the next daily-challenge refresh (repeating daily) and a come-back reminder
// after a few days (repeating at that period); each time the game returns they are all
// cancelled. The texts are fixed English.
class AndroidMobileNotificationManager : public engine::Component {
public:
    static constexpr const char* CHANNEL_ID = "tolvaro_channel";
    static constexpr const char* SMALL_ICON = "tolvaro_small_icon";
    static constexpr const char* LARGE_ICON = "tolvaro_large_icon";

    int _gameClosedNotificationDays = 5;
    engine::NotificationChannel _defaultChannel;
    bool _active = false;

    // The service; none means the process-wide one (engine::Notifications::current()).
    engine::INotifications* service = nullptr;
    // Time left until the next daily reset. Unset, the daily-reset service's own count-down
    // answers, and without that service the time until the next local midnight.
    std::function<engine::TimeSpan()> timeToDayReset;

    void CreateDailyChallengesNotification();
    void CreateGameClosedNotification();

    // What the application's pause notice does (also called by tests).
    void OnApplicationPause(bool paused);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::INotifications& Service() const;
    engine::TimeSpan TimeToDayReset() const;

    engine::Event<bool>* _pauseEvent = nullptr;
    engine::ListenerId _pauseListener = 0;
};
