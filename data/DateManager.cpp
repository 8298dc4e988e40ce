/*
 * Runs the game calendar as a date that is also a day count from a fixed first day, and schedules
 * the next incident. Awake lends the save code callbacks that read and set these dates as day
 * counts, and OnDestroy takes them back. NextDay is the daily step: it settles incidents, advances
 * the date, applies any monthly bonus, then tells listeners.
 */
#include "data/DateManager.h"

#include <string>

#include "data/PromotionDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "data/SaveRecordLinks.h"

DateManager::DateManager() : _initialDate(2020, 10, 11) {
    _date = _initialDate;
    incidentNextDate = _initialDate;
    incidentLastDate = engine::DateTime::MinValue();
}

void DateManager::Awake() {
    // A duplicate leaves here, before it can replace the callbacks of the manager already in
    // place.
    if (!engine::ClaimInstance(instance, this, "Multiple DateManager!")) return;
    _date = _initialDate;
    incidentNextDate = _initialDate;
    // The player's save keeps the calendar as day counts.
    SaveRecordLinks::currentTotalDays = [this] { return GetTotalDays(); };
    SaveRecordLinks::incidentNextTotalDays = [this] { return GetTotalDaysFromDate(incidentNextDate); };
    SaveRecordLinks::incidentLastTotalDays = [this] { return GetTotalDaysFromDate(incidentLastDate); };
    // Restores both incident dates without raising an event, whereas setting the current date
    // below invokes dateChanged.
    SaveRecordLinks::setIncidentTotalDays = [this](int next, int last) {
        incidentNextDate = GetDateFromTotalDays(next);
        incidentLastDate = GetDateFromTotalDays(last);
    };
    SaveRecordLinks::setDateFromTotalDays = [this](int current) { SetDateFromTotalDays(current); };
}

void DateManager::OnDestroy() {
    // The callbacks capture this, so they must not outlive it. The check comes before
    // ReleaseInstance and keeps a destroyed duplicate from clearing the live manager's callbacks.
    if (instance == this) {
        SaveRecordLinks::currentTotalDays = nullptr;
        SaveRecordLinks::incidentNextTotalDays = nullptr;
        SaveRecordLinks::incidentLastTotalDays = nullptr;
        SaveRecordLinks::setIncidentTotalDays = nullptr;
        SaveRecordLinks::setDateFromTotalDays = nullptr;
    }
    engine::ReleaseInstance(instance, this);
}

int DateManager::GetTotalDaysFromDate(const engine::DateTime& date) const {
    // The time of day is dropped first, so any hour of 12 October 2020 counts as day 1. Dates
    // before the first day give negative counts.
    return static_cast<int>((date.Date() - _initialDate).FloorTotalDays());
}

engine::DateTime DateManager::GetDateFromTotalDays(int days) const {
    return _initialDate.AddTicks(static_cast<int64_t>(days) * engine::TimeSpan::TicksPerDay);
}

void DateManager::SetDateFromTotalDays(int days) {
    _date = GetDateFromTotalDays(days);
    dateChanged.Invoke();
}

// Weeks count from 1: days 0 to 6 are week 1 and day 7 opens week 2.
int DateManager::GetWeek() const { return GetTotalDays() / 7 + 1; }

engine::DateTime DateManager::GetWeekStartDay(int week) const {
    return GetDateFromTotalDays(7 * week - 7);
}

engine::DateTime DateManager::GetWeekEndDay(int week) const {
    // The last day is inclusive: week 2 runs from day 7 to day 13.
    return GetDateFromTotalDays(7 * week - 1);
}

Enums::WeekDay DateManager::GetWeekday() const {
    // Day 0 is a Sunday, so this is the day count modulo 7, also before day 0.
    return static_cast<Enums::WeekDay>(_date.DayOfWeek());
}

// Also true on day 0, the very first day.
bool DateManager::IsNewWeek() const { return GetTotalDays() % 7 == 0; }

void DateManager::NextDay() {
    // An incident left unanswered on its day is skipped. An incident day already behind the
    // calendar (an older save, a reset) is moved on as well, or no incident would ever come again.
    if (HasIncidentToday()) SetIncidentNextDate();
    while (incidentNextDate < _date) SetIncidentNextDate();

    const engine::DateTime previous = _date;
    _date = _date.AddDays(1);

    // Comparing months is enough because the date moves by one day; December to January counts as
    // well.
    if (_date.Month() != previous.Month()) {
        PromotionDataManager* promotions = PromotionDataManager::instance;
        if (monthlyPromoterBonus && promotions) {
            promotions->ModifyPromotersHappinessWithoutContract(monthlyPromoterBonus(), true);
        } else {
            engine::Log::Warning("[Calendar] a new month began without the rule book or the promotions; no monthly bonus");
        }
    }
    // Raised last, so listeners see the new date with any monthly bonus already applied.
    dateChanged.Invoke();
}

void DateManager::SetIncidentNextDate() {
    incidentLastDate = incidentNextDate;
    const int d = incidentNextDate.DayOfWeek();
    engine::Random& random = _random ? *_random : engine::Random::Shared();
    const int r = random.Range(-1, 2);
    // 7 - d reaches the coming Sunday, a further week is added from Thursday on, and r shifts the
    // result. With r = 0, a Wednesday (3) moves 4 days and a Thursday (4) moves 10. Even r = -1
    // leaves at least 3 days, so the catch-up loop in NextDay always gets closer to its end.
    const int days = 7 - d + (d >= 4 ? 7 : 0) + r;
    incidentNextDate = incidentNextDate.AddTicks(static_cast<int64_t>(days) * engine::TimeSpan::TicksPerDay);
}

// Raises no dateChanged, unlike SetDateFromTotalDays, and leaves the incident dates alone.
void DateManager::ResetDate() { _date = _initialDate; }

void DateManager::ResetIncidentDate() {
    // If the calendar is already past this day, the next NextDay moves the incident forward again.
    incidentNextDate = _initialDate;
    incidentLastDate = engine::DateTime::MinValue();
    incidentReset.Invoke();
}
