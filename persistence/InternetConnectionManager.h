#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Enums.h"
#include "data/LeaderboardDeveloperJSONData.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Http.h"
#include "engine/TimeSpan.h"

namespace engine {
class GameObject;
}

// Knows whether the game is online and what time it is on the server. A GET to a configurable
// address marks the game connected and its "date" header gives the server clock; every online
// date rule (weekly competition, one-on-one week, board gear, dated pop-ups) reads that clock.
//
// Weeks of a board: a week runs from one changeover (its weekday at its exit hour) to the next,
// and is named after the day it began: the year of that day, "-", and (day of year - 1) / 7.
// So a name never goes back as time goes on, is never empty, and the week just ended is
// always the previous changeover's name, also over the new year.
class InternetConnectionManager : public engine::Component {
public:
    static inline InternetConnectionManager* instance = nullptr;

    static constexpr const char* DefaultPingUrl = "https://example.com/";
    // Short: a server that takes the request and never answers keeps the player on the splash
    // screen for these few seconds (plus the client's grace) before the offline road.
    static constexpr float DefaultPingTimeoutSeconds = 3.0f;

    // Requests from any screen that the login screen show its offline notice: 0 the connection
    // check failed, 1 this action needs a connection.
    engine::Event<int> gameOffline;

    // Whether the last reachability request succeeded. Read and set like a plain flag; the one
    // truth behind it is ConnectionState, which the save service also clears when a cloud step
    // times out, and which goes back to false when the live service is destroyed.
    struct ConnectedFlag {
        operator bool() const;
        ConnectedFlag& operator=(bool connected);
    };
    ConnectedFlag _connected;
    void SetConnected(bool connected) { _connected = connected; }
    engine::DateTime _nowServerUtcTime = engine::DateTime::MinValue();
    engine::TimeSpan _timespanFromUtc;
    engine::DateTime _startDate = engine::DateTime::MinValue();

    // Scene settings.
    float _CheckConnectionInterval = 10.0f;
    Enums::WeekDay _CompetitionDays = Enums::WeekDay::WEDNESDAY;
    float _CompetitionExitHour = 17.0f;
    float _CompetitionStartHour = 19.0f;
    Enums::WeekDay _MultiplayDays = Enums::WeekDay::THURSDAY;
    float _MultiplayExitHour = 17.0f;
    float _MultiplayStartHour = 19.0f;
    int _rateUsDay = 18;
    // Pop-up objects shown on their days (hidden when the service starts); may be absent.
    engine::GameObject* rateUsManager = nullptr;
    engine::GameObject* addGearManager = nullptr;
    // Asked to fill the guest gear pop-up when it is shown.
    std::function<void()> showNewGearPopUp;
    std::string _pingUrl = DefaultPingUrl;
    // The longest a reachability request may take; also the HTTP client's own limit.
    float _pingTimeoutSeconds = DefaultPingTimeoutSeconds;
    // The client the requests go through: this one when set, else the run's shared one (the
    // headless harness sets a scripted one there), else a client the service makes itself.
    engine::IHttpClient* httpClient = nullptr;
    static inline engine::IHttpClient* sharedHttpClient = nullptr;
    // Headless runs: a request's answer is awaited within the frame that asked, so it lands on
    // the same frame however fast the network is, and a run with the same seed, frames and data
    // folder ends on the same screen every time. The window waits frame by frame instead.
    static inline bool waitWithinTheFrame = false;
    // The address may also come from the environment (TOLVARO_PING_URL), read when the service wakes.
    static constexpr const char* PingUrlVariable = "TOLVARO_PING_URL";
    // Whether the service makes its start-of-day pop-up request when it starts.
    bool checkPopUpsAtStart = true;

    int _status = 0;  // periodic check: 0 idle, 1 running, 2 backing off after a failed check
    // After a failed check the next one waits twice as long each time, up to this many seconds,
    // and a successful one brings the interval back: the game finds the cloud again on its own,
    // on whatever screen the player is, without asking it every few seconds while it is gone.
    float _maxCheckBackoffSeconds = 120.0f;
    int _failedChecks = 0;
    // Seconds before the periodic check's next request.
    float NextCheckDelay() const;
    engine::DateTime _datePublishCompetition = engine::DateTime::MinValue();
    bool isInitedCompetitionScore = false;
    std::string _strStartCompetition;
    engine::DateTime _datePublishMultiplay = engine::DateTime::MinValue();
    bool isInitedMultiplayScore = false;
    std::string _strStartMultiplay;

    // --- Connection -------------------------------------------------------------------------
    // One reachability request; calls back once with its outcome. A request that fails, times
    // out, or answers without a readable "date" header counts as a failed check.
    void CheckInternetConnection(std::function<void(bool)> callback);
    // Starts the periodic check when idle, resumes it when paused; nothing when running.
    void CheckInternetConnectionRealTime();
    bool IsConnected() const { return _connected; }
    // Sends the reachability request at once (before the window opens): the checks asked for
    // within a few seconds (the start's, the loading screen's) read its answer rather than
    // sending and awaiting their own, so the first screen does not wait on the network.
    void SendFirstCheckEarly();
    // How long (unscaled game time) an early request answers for the checks that follow it.
    static constexpr float EarlyCheckFreshSeconds = 5.0f;

    // --- Server clock -----------------------------------------------------------------------
    // The device's local time plus the offset learned from the last successful request.
    engine::DateTime GetServerUtcNowTime() const;

    // --- Competition ------------------------------------------------------------------------
    // Reads the publish date (ISO 8601) of the "Leaderboard" document; false, keeping the
    // previous date, when it cannot be read.
    bool SetPublishCompetitionDate(const LeaderboardDeveloperJSONData& data);
    bool IsPublishCompetition() const;
    engine::TimeSpan remainPublishTime() const;
    bool IsPeriodCompetition() const;
    engine::TimeSpan remainStartTime();
    engine::TimeSpan remainEndTime() const;
    std::string currentCompetitionName() const;
    std::string lastCompetitionName() const;

    // --- One-on-one -------------------------------------------------------------------------
    bool SetPublishMultiplayDate(const LeaderboardDeveloperJSONData& data);
    bool IsPublishMultiplay() const;
    engine::TimeSpan remainPublishMultiplayTime() const;
    bool IsPeriodMultiplay() const;
    engine::TimeSpan remainMultiplayStartTime();
    engine::TimeSpan remainMultiplayEndTime() const;
    std::string currentMultiplayName() const;
    std::string lastMultiplayName() const;
    void SetStartMultiplayInfo() { _strStartMultiplay = currentMultiplayName(); }
    std::string GetStartMultiplayInfo() const { return _strStartMultiplay; }
    bool IsMatchedMultiplay() const { return _strStartMultiplay != currentMultiplayName(); }

    // --- Shop gear --------------------------------------------------------------------------
    // Time left to buy the board gear of month `month` (1-12): until the end of the current
    // month, or zero once the gear's month is more than one month past.
    engine::TimeSpan remainExitTimeForItem(int month) const;

    // --- Rules on a given server time (the operations above apply them to the clock) --------
    struct Window {
        int changeoverDay = 3;  // Sunday 0 .. Saturday 6
        float exitHour = 17.0f;
        float startHour = 19.0f;
    };
    // The week's start: the latest changeover (its weekday at its exit hour) at or before `now`.
    static engine::DateTime WeekStartAt(engine::DateTime now, const Window& window);
    static std::string WeekNameOf(engine::DateTime weekStart);
    static std::string CurrentWeekNameAt(engine::DateTime now, const Window& window);
    static std::string LastWeekNameAt(engine::DateTime now, const Window& window);
    // Closed only on the changeover day strictly between the exit and the start hour.
    static bool IsOpenAt(engine::DateTime now, const Window& window);
    static engine::TimeSpan RemainStartAt(engine::DateTime now, const Window& window);
    static engine::TimeSpan RemainEndAt(engine::DateTime now, const Window& window);
    static engine::TimeSpan RemainExitTimeForItemAt(engine::DateTime now, int month);
    Window CompetitionWindow() const;
    Window MultiplayWindow() const;

    // The start-of-day pop-ups on the server date of a successful start request.
    void ProcessStartPopUps(engine::DateTime serverNow);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::IHttpClient& Client();
    void ApplyAnswer(bool ok, const std::string& error, const std::optional<engine::DateTime>& serverUtc);
    void ProcessConnectionError(bool ok);
    static engine::Routine PingUrl(InternetConnectionManager* self, std::string url, float timeoutSeconds,
                                   std::function<void(bool)> callback);
    static engine::Routine ConstantlyCheckConnection(InternetConnectionManager* self);

    // The request a check reads: the early one while it is fresh and for the same address,
    // else a new one.
    engine::Task<engine::HttpResponse> Request(const engine::HttpRequest& request);

    std::unique_ptr<engine::IHttpClient> _ownClient;
    std::optional<engine::Task<engine::HttpResponse>> _early;
    std::string _earlyUrl;
    float _earlySent = 0.0f;  // unscaled game time
    bool _checkRoutineStarted = false;
    bool _providesUserId = false;
};
