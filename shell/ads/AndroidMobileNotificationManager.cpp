/*
 * Ties reminders to the application's pause event: going to the background schedules two, coming
 * back cancels them. Start registers the channel that both are sent on, clears what an earlier run
 * left behind and subscribes to the scene's event. The subscription holds a weak handle and is
 * removed in OnDestroy.
 */
#include "shell/ads/AndroidMobileNotificationManager.h"

#include <algorithm>

#include "data/DayResetManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"

engine::INotifications& AndroidMobileNotificationManager::Service() const {
    return service ? *service : engine::Notifications::current();
}

void AndroidMobileNotificationManager::Start() {
    _defaultChannel.id = CHANNEL_ID;
    _defaultChannel.name = "Tolvaro Channel";
    _defaultChannel.description = "Tolvaro android notification channel";
    _defaultChannel.importance = 4;
    Service().RegisterChannel(_defaultChannel);
    Service().CancelAll();
    // Raised once the channel is registered; until then pause notices are ignored, so nothing is
    // sent on an unknown channel.
    _active = true;
    if (engine::Scene* s = scene()) {
        // The event is remembered so that OnDestroy removes the listener from the same one,
        // without asking for the scene again.
        _pauseEvent = &s->onApplicationPause;
        auto weak = engine::MakeWeak(this);
        _pauseListener = _pauseEvent->AddListener([weak](bool paused) {
            if (auto* me = weak.Get()) me->OnApplicationPause(paused);
        });
    }
}

void AndroidMobileNotificationManager::OnDestroy() {
    if (_pauseEvent) _pauseEvent->RemoveListener(_pauseListener);
    _pauseEvent = nullptr;
}

void AndroidMobileNotificationManager::OnApplicationPause(bool paused) {
    if (!_active) return;
    if (paused) {
        CreateDailyChallengesNotification();
        CreateGameClosedNotification();
    } else {
        Service().CancelAll();
    }
}

engine::TimeSpan AndroidMobileNotificationManager::TimeToDayReset() const {
    if (timeToDayReset) return timeToDayReset();
    if (DayResetManager::instance) return DayResetManager::instance->GetTimeToDayReset();
    engine::DateTime now = engine::Clock::NowLocal();
    // Midnight at the start of tomorrow minus now: at 22:30 this gives one and a half hours.
    return now.Date().AddDays(1) - now;
}

void AndroidMobileNotificationManager::CreateDailyChallengesNotification() {
    engine::LocalNotification n;
    n.title = "Daily Challenges Refreshed";
    n.text = "Complete some tasks in the game and earn yourself some cash";
    n.smallIcon = SMALL_ICON;
    n.largeIcon = LARGE_ICON;
    // A reset already due fires at once rather than at a moment in the past.
    n.fireTime = engine::Clock::NowLocal() + std::max(TimeToDayReset(), engine::TimeSpan::Zero());
    // The first firing sets the time of day, and the repeats follow it every 24 hours while the
    // player stays away.
    n.repeatInterval = engine::TimeSpan::FromHours(24);
    Service().Send(n, CHANNEL_ID);
}

void AndroidMobileNotificationManager::CreateGameClosedNotification() {
    engine::LocalNotification n;
    n.title = "Continue Your Journey";
    n.text = "Take your wrestler to the top of the wrestling world today";
    n.smallIcon = SMALL_ICON;
    n.largeIcon = LARGE_ICON;
    // A period below one day would repeat without end.
    int days = std::max(1, _gameClosedNotificationDays);
    // The first firing and the repeat share one period: 5 days gives a reminder after 5 days and
    // then every 120 hours, while 0 or a negative setting becomes 1 day.
    n.fireTime = engine::Clock::NowLocal().AddDays(days);
    n.repeatInterval = engine::TimeSpan::FromHours(days * 24.0);
    Service().Send(n, CHANNEL_ID);
}
