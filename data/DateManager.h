#pragma once
#include <functional>
#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"

namespace engine {
class Random;
}

// The game calendar: whole game days counted from day 0 (Sunday 11 October 2020), advanced one
// day at a time from the home screen. It gives the weeks of the booking calendar, the weekday of
// the shows, the day of the next incident, and the promoters' monthly happiness bonus. The game
// date never follows the wall clock.
class DateManager : public engine::Component {
public:
    static inline DateManager* instance = nullptr;
    // The monthly happiness bonus of promoters without a contract: the negotiation rule book
    // plugs it in while it lives, so the calendar never reaches into the world's rules.
    static inline std::function<int()> monthlyPromoterBonus;

    engine::Event<> dateChanged;    // the current game date was set or advanced
    engine::Event<> incidentReset;  // the incident schedule was reset

    engine::DateTime incidentNextDate;  // the game day of the next incident
    engine::DateTime incidentLastDate;  // the game day of the last consumed incident; MinValue for none

    DateManager();

    engine::DateTime GetDate() const { return _date; }
    int GetTotalDays() const { return GetTotalDaysFromDate(_date); }
    // Whole days from day 0 to the date's calendar day (negative before day 0).
    int GetTotalDaysFromDate(const engine::DateTime& date) const;
    engine::DateTime GetDateFromTotalDays(int days) const;
    void SetDateFromTotalDays(int days);  // raises dateChanged

    // Days 0 to 6 are week 1, days 7 to 13 week 2, ...
    int GetWeek() const;
    engine::DateTime GetWeekStartDay(int week) const;
    engine::DateTime GetWeekEndDay(int week) const;
    Enums::WeekDay GetWeekday() const;
    bool IsNewWeek() const;

    // One day on: an incident due today and not answered is skipped, a new month gives the
    // promoters without a contract their monthly bonus, then dateChanged is raised.
    void NextDay();
    bool HasIncidentToday() const { return _date == incidentNextDate; }
    // Consumes the due incident and schedules the next: the Sunday of the following game week
    // for an incident from Sunday to Wednesday, the Sunday after that from Thursday on, moved at
    // random by a day either way.
    void SetIncidentNextDate();
    void ResetDate();  // back to day 0; raises nothing
    void ResetIncidentDate();  // next incident on day 0, none consumed; raises incidentReset

    engine::DateTime InitialDate() const { return _initialDate; }
    // The day moves of the incident schedule come from here (the shared generator when null).
    void SetRandom(engine::Random* random) { _random = random; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::DateTime _date;
    engine::DateTime _initialDate;
    engine::Random* _random = nullptr;
};
