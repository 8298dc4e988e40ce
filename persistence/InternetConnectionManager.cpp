/*
 * Turns the answer of one small web request into an online flag and a server clock, and applies
 * the weekly board rules to that clock. A successful check stores the offset between the server
 * date and the device clock; every time query adds it back to the current device time and hands
 * the result, with a board's window, to the static rule functions. Awake must run first, because
 * it claims the instance and installs the hooks other records read. One endless routine repeats
 * the check, and its pace follows from the status and the count of failures.
 */
#include "persistence/InternetConnectionManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "persistence/ConnectionState.h"
#include "persistence/WeeklyBoards.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// With the default limit of 3 seconds a caller hears back after about 4, which leaves the client
// room to report its own timeout first.
constexpr auto kClientGrace = std::chrono::seconds(1);

// Brings scene-set hours into one day: -2 becomes 0 and 30 becomes 24.
float ClampHour(float h) {
    if (!(h >= 0.0f)) return 0.0f;  // NaN too
    return std::min(h, 24.0f);
}

double HourOfDay(const DateTime& t) { return t.TimeOfDay().TotalHours(); }

// Needed where an hour has been rounded down: at 19:12 with a start hour of 19.5 the difference is
// 19:00 minus 19:12, which becomes zero here.
TimeSpan NotNegative(TimeSpan span) { return span < TimeSpan::Zero() ? TimeSpan::Zero() : span; }

// Drops the fraction after clamping, so 19.5 gives 19 hours and a countdown built on it runs to
// the full hour.
TimeSpan WholeHours(float h) { return TimeSpan::FromHours(std::floor(static_cast<double>(ClampHour(h)))); }

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------------

void InternetConnectionManager::Awake() {
    // A component that fails to claim the instance leaves here, before it can touch the hooks or
    // the flag that says who installed them.
    if (!engine::ClaimInstance(instance, this, "Multiple InternetConnectionManager!")) return;
    _status = 0;
    // An empty variable counts as unset, so the address from the scene stays.
    if (const char* url = std::getenv(PingUrlVariable); url && *url) _pingUrl = url;
    // The records that compute board points and past results read the clock and the week names
    // through these hooks.
    PromotionData::competitionIsOpen = [] { return instance && instance->IsPeriodCompetition(); };
    // Each hook looks up the instance when called rather than capturing it. With no instance this
    // one falls back to the device's local time.
    PromotionData::serverNow = [] { return instance ? instance->GetServerUtcNowTime() : engine::Clock::NowLocal(); };
    PlayerData::lastCompetitionName = [] { return instance ? instance->lastCompetitionName() : std::string(); };
    PlayerData::lastMultiplayName = [] { return instance ? instance->lastMultiplayName() : std::string(); };
    // The player's own board row is found by the signed-in user's id; the account service may
    // provide the same hook, and then its own stays.
    if (!PlayerData::signedInUserId) {
        // The flag set next to this hook lets OnDestroy remove it without clearing one that
        // another service installed.
        PlayerData::signedInUserId = [] { return WeeklyBoards::SignedInUserId(); };
        _providesUserId = true;
    }
}

void InternetConnectionManager::Start() {
    if (instance != this) return;
    if (rateUsManager) rateUsManager->SetActive(false);
    if (addGearManager) addGearManager->SetActive(false);
    if (!checkPopUpsAtStart) return;
    // The clock is read inside the callback, not before the request, because the offset is stored
    // just before the callback runs.
    CheckInternetConnection([this](bool ok) {
        if (ok) ProcessStartPopUps(GetServerUtcNowTime());
    });
}

void InternetConnectionManager::OnDestroy() {
    // Only the component that holds the instance clears the hooks; a duplicate being destroyed
    // must not cut off the live one.
    if (instance == this) {
        PromotionData::competitionIsOpen = nullptr;
        PromotionData::serverNow = nullptr;
        PlayerData::lastCompetitionName = nullptr;
        PlayerData::lastMultiplayName = nullptr;
        if (_providesUserId) PlayerData::signedInUserId = nullptr;
        // The flag lives beside the service, not in it; the next scene starts offline until its
        // own check says otherwise.
        ConnectionState::SetConnected(false);
    }
    // Comes last, since the test above needs the instance pointer still in place.
    engine::ReleaseInstance(instance, this);
}

// The flag has no data of its own, so reading any copy of it gives the shared state.
InternetConnectionManager::ConnectedFlag::operator bool() const { return ConnectionState::connected(); }
InternetConnectionManager::ConnectedFlag& InternetConnectionManager::ConnectedFlag::operator=(bool connected) {
    ConnectionState::SetConnected(connected);
    return *this;
}

// --- Reachability --------------------------------------------------------------------------------

engine::IHttpClient& InternetConnectionManager::Client() {
    // The choice is made again for each request, so a client set later serves the next one. The
    // service's own client is created when first needed and then kept, as requests may still be
    // running on it.
    if (httpClient) return *httpClient;
    if (sharedHttpClient) return *sharedHttpClient;
    if (engine::IHttpClient* current = engine::Http::current()) return *current;
    if (!_ownClient) _ownClient = std::make_unique<engine::HttpClient>();
    return *_ownClient;
}

void InternetConnectionManager::SendFirstCheckEarly() {
    // A second call does nothing while an early request is held. Once Request has dropped it, a
    // call would send a new one.
    if (_early) return;
    // May come before the service wakes (the scene starts once the window is open).
    if (const char* url = std::getenv(PingUrlVariable); url && *url) _pingUrl = url;
    // Filled in the same way as in PingUrl, because a check may receive this answer in place of
    // its own.
    engine::HttpRequest request;
    request.url = _pingUrl;
    request.timeoutSeconds = _pingTimeoutSeconds > 0.0f ? _pingTimeoutSeconds : DefaultPingTimeoutSeconds;
    request.errorStatusFaults = true;
    // Kept for comparison: if the address changes afterwards, the early answer no longer counts.
    _earlyUrl = _pingUrl;
    _earlySent = engine::Time::unscaledTime();
    _early = Client().Get(request);
}

engine::Task<engine::HttpResponse> InternetConnectionManager::Request(const engine::HttpRequest& request) {
    if (_early) {
        // Age is counted from sending, not from the answer. Sent at 2.0, the request serves a
        // check at 6.9 but not one at 7.0. It stays held after use, so several checks can share
        // it.
        if (request.url == _earlyUrl && engine::Time::unscaledTime() - _earlySent < EarlyCheckFreshSeconds)
            return *_early;
        // Too old or for another address: it is dropped for good and later checks go to the
        // client.
        _early.reset();
    }
    return Client().Get(request);
}

void InternetConnectionManager::CheckInternetConnection(std::function<void(bool)> callback) {
    // Address and limit are copied into the routine, so changing the fields does not affect a
    // check already under way.
    StartRoutine(PingUrl(this, _pingUrl, _pingTimeoutSeconds, std::move(callback)));
}

engine::Routine InternetConnectionManager::PingUrl(InternetConnectionManager* self, std::string url,
                                                   float timeoutSeconds, std::function<void(bool)> callback) {
    // Written as a negation so that zero, negative and NaN limits all take the default.
    if (!(timeoutSeconds > 0.0f)) timeoutSeconds = DefaultPingTimeoutSeconds;
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.errorStatusFaults = true;
    engine::Task<engine::HttpResponse> task = self->Request(request);

    // The client keeps its own limit; this one only makes sure the caller hears back even from
    // a client that never answers.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000.0f)) + kClientGrace;
    // Polled with plain frame waits: a capturing predicate inside a co_await expression is
    // mis-compiled by the compiler we build with (its copy of the task is destroyed twice).
    if (waitWithinTheFrame) {
        // Blocks the whole frame in steps of a millisecond. The deadline uses the steady clock, so
        // neither game time nor a change of the device clock moves it.
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) co_await engine::NextFrame();
    }

    bool ok = false;
    // The order matters: the result is read only after the task is known to be finished and
    // successful. Each branch calls ApplyAnswer exactly once, and ok becomes true in the last one
    // alone.
    if (!task.IsDone()) {
        self->ApplyAnswer(false, "Connection check timeout", std::nullopt);
    } else if (!task.IsCompletedSuccessfully()) {
        self->ApplyAnswer(false, task.IsCanceled() ? std::string("Connection check cancelled") : task.Error(), std::nullopt);
    } else {
        const std::optional<std::string> header = task.Result().Header("date");
        std::optional<DateTime> serverUtc = header ? DateTime::ParseHttpDate(*header) : std::nullopt;
        if (!serverUtc) {
            // Without a readable server date the clock would be wrong: count it as no connection.
            self->ApplyAnswer(false,
                              header ? "Connection check: unreadable date header \"" + *header + "\""
                                     : std::string("Connection check: the answer carried no date header"),
                              std::nullopt);
        } else {
            // Must come before the callback, which may ask for the server time at once.
            self->ApplyAnswer(true, {}, serverUtc);
            ok = true;
        }
    }
    if (callback) callback(ok);
}

void InternetConnectionManager::ApplyAnswer(bool ok, const std::string& error,
                                            const std::optional<DateTime>& serverUtc) {
    // A failed check clears the flag but keeps the last offset, so the server clock goes on
    // running from the last success.
    if (!ok || !serverUtc) {
        engine::Log::Warning("[Connection] No connection (" + (error.empty() ? std::string("the check failed") : error) +
                             "): the game plays offline");
        SetConnected(false);
        return;
    }
    SetConnected(true);
    _nowServerUtcTime = serverUtc->SpecifyKind(engine::DateTimeKind::Utc);
    // The offset holds both the time zone and the error of the device clock. Local 14:00 against
    // server 12:05 gives minus 1:55, so at local 15:00 the clock reads 13:05. It must be taken
    // from the same local clock that GetServerUtcNowTime adds it to.
    _timespanFromUtc = _nowServerUtcTime - engine::Clock::NowLocal();
}

void InternetConnectionManager::CheckInternetConnectionRealTime() {
    // Status 2 comes from the routine's own checks, so the routine is already running. Resetting
    // the count is enough: it sees the shorter delay within a second.
    if (_status == 2) {
        _status = 1;
        _failedChecks = 0;
        return;
    }
    // The second test keeps a single routine per component, whatever the status says, since the
    // started flag is not reset.
    if (_status == 1 || _checkRoutineStarted) return;
    _checkRoutineStarted = true;
    StartRoutine(ConstantlyCheckConnection(this));
}

engine::Routine InternetConnectionManager::ConstantlyCheckConnection(InternetConnectionManager* self) {
    self->_status = 1;
    for (;;) {
        // The delay is read again at least each second, so a check that fails or succeeds
        // meanwhile (or a resume) is taken into account before the next request.
        const float since = engine::Time::time();
        // What is left is worked out from the start of the wait, not from the last step. With two
        // failures and an interval of 10 the delay is 40; a resume after 5 seconds makes it 10,
        // leaving 5.
        for (float left = self->NextCheckDelay(); left > 0.0f;
             left = self->NextCheckDelay() - (engine::Time::time() - since))
            co_await engine::Seconds(std::min(left, 1.0f));
        // Not awaited: a slow request may overlap the next one.
        self->CheckInternetConnection([self](bool ok) { self->ProcessConnectionError(ok); });
    }
}

float InternetConnectionManager::NextCheckDelay() const {
    // The floor of one second also keeps the routine alive: with a delay of zero its inner loop
    // would be skipped and it would spin without giving the frame back.
    const float interval = std::max(_CheckConnectionInterval, 1.0f);
    if (_status != 2 || _failedChecks <= 0) return interval;
    // Doubles with each failure: an interval of 10 gives 20, 40, 80, and then 160, which the next
    // line cuts to 120. Limiting the shift to 16 keeps it inside an int however long the outage
    // lasts.
    const float backoff = interval * static_cast<float>(1 << std::min(_failedChecks, 16));
    // The inner maximum stops the ceiling from shortening a longer interval: with an interval of
    // 300 and a ceiling of 120 the delay stays 300.
    return std::min(backoff, std::max(_maxCheckBackoffSeconds, interval));
}

// Fed by the periodic checks alone; a check asked for elsewhere changes the connected flag but not
// the pace. When requests overlap, the last to answer sets the status.
void InternetConnectionManager::ProcessConnectionError(bool ok) {
    if (!ok) {
        _status = 2;
        ++_failedChecks;
    } else {
        _status = 1;
        _failedChecks = 0;
    }
}

// --- Server clock ----------------------------------------------------------------------------------

DateTime InternetConnectionManager::GetServerUtcNowTime() const {
    // The sum is already UTC because the offset cancels the time zone, so the kind is only
    // relabelled, not converted.
    return (engine::Clock::NowLocal() + _timespanFromUtc).SpecifyKind(engine::DateTimeKind::Utc);
}

// --- Week rules --------------------------------------------------------------------------------------

DateTime InternetConnectionManager::WeekStartAt(DateTime now, const Window& window) {
    // Adding 7 after the first remainder handles negative days, as C++ keeps the sign: -1 becomes
    // 6.
    const int changeover = ((window.changeoverDay % 7) + 7) % 7;
    // Days since the changeover weekday, 0 to 6. From Monday (1) back to Wednesday (3) it is (1 -
    // 3 + 7) % 7 = 5.
    const int back = (now.DayOfWeek() - changeover + 7) % 7;
    DateTime start = now.Date().AddDays(-back).Add(TimeSpan::FromHours(ClampHour(window.exitHour)));
    // Happens on the changeover day before the exit hour: Wednesday 10:00 with exit hour 17 still
    // belongs to the week begun the Wednesday before.
    if (start > now) start = start.AddDays(-7);
    return start;
}

std::string InternetConnectionManager::WeekNameOf(DateTime weekStart) {
    // A week begun on 31 December 2025, day 365, is "2025-52" and keeps that name into January;
    // the next begins on 7 January and is "2026-0".
    return std::to_string(weekStart.Year()) + "-" + std::to_string((weekStart.DayOfYear() - 1) / 7);
}

std::string InternetConnectionManager::CurrentWeekNameAt(DateTime now, const Window& window) {
    return WeekNameOf(WeekStartAt(now, window));
}

std::string InternetConnectionManager::LastWeekNameAt(DateTime now, const Window& window) {
    // Steps back by date before naming, since taking one from the number would fail at the new
    // year: before "2026-0" comes "2025-52".
    return WeekNameOf(WeekStartAt(now, window).AddDays(-7));
}

bool InternetConnectionManager::IsOpenAt(DateTime now, const Window& window) {
    if (now.DayOfWeek() != window.changeoverDay) return true;
    const double h = HourOfDay(now);
    // Both ends count as open, so with 17 and 19 it is closed at 17:30 but open at exactly 17:00
    // and 19:00. A start hour at or before the exit hour leaves no closed time.
    return !(h > window.exitHour && h < window.startHour);
}

TimeSpan InternetConnectionManager::RemainStartAt(DateTime now, const Window& window) {
    const double h = HourOfDay(now);
    // Zero means there is nothing to wait for. Within the closed hours the rest is counted, so
    // 17:30 with start hour 19 gives 1:30.
    if (now.DayOfWeek() != window.changeoverDay || h < window.exitHour || h > window.startHour) return TimeSpan::Zero();
    return NotNegative(WholeHours(window.startHour) - now.TimeOfDay());
}

TimeSpan InternetConnectionManager::RemainEndAt(DateTime now, const Window& window) {
    const double h = HourOfDay(now);
    int days = 0;
    if (now.DayOfWeek() == window.changeoverDay) {
        // The week ends later today: at 10:00 with exit hour 17 there are 7 hours left.
        if (h < window.exitHour) return NotNegative(WholeHours(window.exitHour) - now.TimeOfDay());
        // In the closed hours the old week is over and the new one not yet open, so nothing
        // remains.
        if (!(h > window.startHour)) return TimeSpan::Zero();
        days = 6;
    } else {
        // Counts the full days strictly between today and the changeover day: from Monday to
        // Wednesday (3 - 1 + 6) % 7 = 1, from Thursday 5.
        days = (window.changeoverDay - now.DayOfWeek() + 6) % 7;
    }
    // Full days, plus the hours into the changeover day, plus the rest of today. Monday 20:00 with
    // Wednesday 17:00 gives 1 day + 17 h + 4 h = 1 day 21 h.
    return TimeSpan::FromDays(days) + TimeSpan::FromHours(ClampHour(window.exitHour)) +
           (TimeSpan::FromDays(1) - now.TimeOfDay());
}

TimeSpan InternetConnectionManager::RemainExitTimeForItemAt(DateTime now, int month) {
    if (now.Month() - month > 1) return TimeSpan::Zero();
    // To the last second of the current month, counted on the current month's own length.
    const int days = DateTime::DaysInMonth(now.Year(), now.Month());
    const TimeSpan end(days, 23, 59, 59);
    // The day number is counted from one on both sides, so it cancels out: on 30 April at 23:00:00
    // the rest is 59 minutes 59 seconds.
    const TimeSpan elapsed = TimeSpan::FromDays(now.Day()) + TimeSpan(now.Hour(), now.Minute(), now.Second());
    return NotNegative(end - elapsed);
}

// Built anew on each call, so a changed setting applies from the next query.
InternetConnectionManager::Window InternetConnectionManager::CompetitionWindow() const {
    return Window{EnumToInt(_CompetitionDays), _CompetitionExitHour, _CompetitionStartHour};
}

InternetConnectionManager::Window InternetConnectionManager::MultiplayWindow() const {
    return Window{EnumToInt(_MultiplayDays), _MultiplayExitHour, _MultiplayStartHour};
}

// --- Competition ---------------------------------------------------------------------------------

namespace {
bool ReadPublishDate(const LeaderboardDeveloperJSONData& data, DateTime& into, const char* what) {
    // Parsed into a local first, so the target is written only with a valid date.
    std::optional<DateTime> date = DateTime::ParseIso8601(data.PublishDate);
    if (!date) {
        engine::Log::Warning(std::string("[Connection] Unreadable ") + what + " publish date \"" + data.PublishDate +
                             "\"; the previous date stays");
        return false;
    }
    into = *date;
    return true;
}
}  // namespace

bool InternetConnectionManager::SetPublishCompetitionDate(const LeaderboardDeveloperJSONData& data) {
    return ReadPublishDate(data, _datePublishCompetition, "competition");
}

// The date starts at the minimum value, so the board counts as published until a document says
// otherwise.
bool InternetConnectionManager::IsPublishCompetition() const { return GetServerUtcNowTime() >= _datePublishCompetition; }

// Turns negative once the date has passed; remainStartTime uses it only before that.
TimeSpan InternetConnectionManager::remainPublishTime() const { return _datePublishCompetition - GetServerUtcNowTime(); }

bool InternetConnectionManager::IsPeriodCompetition() const {
    // Before the publish date the board is closed whatever the weekly hours say.
    if (!IsPublishCompetition()) return false;
    return IsOpenAt(GetServerUtcNowTime(), CompetitionWindow());
}

TimeSpan InternetConnectionManager::remainStartTime() {
    // Two countdowns in one: first to the publish date, then to the start hour of each changeover
    // day, with zero while the board is open.
    if (!IsPublishCompetition()) return remainPublishTime();
    _startDate = engine::Clock::NowLocal();
    return RemainStartAt(GetServerUtcNowTime(), CompetitionWindow());
}

// Follows the weekly window alone; the publish date plays no part.
TimeSpan InternetConnectionManager::remainEndTime() const { return RemainEndAt(GetServerUtcNowTime(), CompetitionWindow()); }

std::string InternetConnectionManager::currentCompetitionName() const {
    return CurrentWeekNameAt(GetServerUtcNowTime(), CompetitionWindow());
}

// Names change at the exit hour, so during the closed hours this is the week just ended, while the
// current name already belongs to the one about to open.
std::string InternetConnectionManager::lastCompetitionName() const {
    return LastWeekNameAt(GetServerUtcNowTime(), CompetitionWindow());
}

// --- One-on-one ----------------------------------------------------------------------------------

bool InternetConnectionManager::SetPublishMultiplayDate(const LeaderboardDeveloperJSONData& data) {
    return ReadPublishDate(data, _datePublishMultiplay, "one-on-one");
}

bool InternetConnectionManager::IsPublishMultiplay() const { return GetServerUtcNowTime() >= _datePublishMultiplay; }

TimeSpan InternetConnectionManager::remainPublishMultiplayTime() const {
    return _datePublishMultiplay - GetServerUtcNowTime();
}

bool InternetConnectionManager::IsPeriodMultiplay() const {
    if (!IsPublishMultiplay()) return false;
    engine::Log::Debug("_MultiplayExitHour : " + std::to_string(_MultiplayExitHour));
    return IsOpenAt(GetServerUtcNowTime(), MultiplayWindow());
}

TimeSpan InternetConnectionManager::remainMultiplayStartTime() {
    if (!IsPublishMultiplay()) return remainPublishMultiplayTime();
    // The same field is written by remainStartTime, so it holds the device time of the latest call
    // for either board.
    _startDate = engine::Clock::NowLocal();
    return RemainStartAt(GetServerUtcNowTime(), MultiplayWindow());
}

TimeSpan InternetConnectionManager::remainMultiplayEndTime() const {
    return RemainEndAt(GetServerUtcNowTime(), MultiplayWindow());
}

// SetStartMultiplayInfo saves this name and IsMatchedMultiplay compares against it, so the answer
// there flips when the week changes.
std::string InternetConnectionManager::currentMultiplayName() const {
    return CurrentWeekNameAt(GetServerUtcNowTime(), MultiplayWindow());
}

std::string InternetConnectionManager::lastMultiplayName() const {
    return LastWeekNameAt(GetServerUtcNowTime(), MultiplayWindow());
}

TimeSpan InternetConnectionManager::remainExitTimeForItem(int month) const {
    return RemainExitTimeForItemAt(GetServerUtcNowTime(), month);
}

// --- Pop-ups ---------------------------------------------------------------------------------------

void InternetConnectionManager::ProcessStartPopUps(DateTime serverNow) {
    engine::PreferenceStore& prefs = engine::Preferences::current();
    auto offerOnce = [&](const char* key, engine::GameObject* popUp, const std::function<void()>& fill) {
        // A stored 1 means already offered. It is written even when the pop-up object is absent,
        // so that offer is used up too.
        if (prefs.HasKey(key) && prefs.GetInt(key) == 1) return;
        if (popUp) popUp->SetActive(true);
        if (fill) fill();
        prefs.SetInt(key, 1);
    };
    // At most one branch runs per call. An ordinary day clears the repeating flags, which lets the
    // rate-us pop-up return next month and the April and May ones next year.
    const int day = serverNow.Day();
    const int month = serverNow.Month();
    // Tested first, so it wins if its day is set to the date of a gear pop-up; the default 18
    // meets none of them.
    if (day == _rateUsDay) {
        offerOnce("RateUs", rateUsManager, nullptr);
    } else if (month == 4 && day == 1) {
        offerOnce("AprilGear", addGearManager, showNewGearPopUp);
    } else if (month == 5 && day == 1) {
        offerOnce("MayGear", addGearManager, showNewGearPopUp);
    } else if (month == 11 && day <= 4) {
        offerOnce("NovGear", addGearManager, showNewGearPopUp);
    } else {
        // The November flag stays: that pop-up is offered once per installation.
        prefs.SetInt("RateUs", 0);
        prefs.SetInt("AprilGear", 0);
        prefs.SetInt("MayGear", 0);
    }
}
