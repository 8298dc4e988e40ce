#pragma once
#include <functional>

#include "data/ResetSaveJSONData.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/TimeSpan.h"

namespace engine {
class IClock;
}

// Follows the device's local wall clock, independent of the game date: once a day at a set time
// of day it raises the daily reset (new daily challenges), and every quarter of an hour the market
// reset (the shop restocks). After an absence each reset fires once, not once per missed period.
class DayResetManager : public engine::Component {
public:
    static inline DayResetManager* instance = nullptr;

    engine::Event<> dayReset;
    engine::Event<> marketReset;

    bool _active = false;              // the checks run only while set
    engine::DateTime _previousDate;    // the moment of the last daily reset
    engine::DateTime _previousHour;    // the start of the quarter hour of the last market reset
    // The time of day of the daily reset, set on the scene (midnight by default). Values outside
    // a clock's range are held to it.
    int _resetHour = 0;
    int _resetMinute = 0;
    int _resetSecond = 0;

    // Called whenever a reset moment changed and the reset record should be stored. When empty,
    // the save service stores it (its result is of no interest: the next reset or full save
    // stores the record again); tests put their own function here.
    std::function<void()> saveResetData;

    // The previous daily reset + 24 hours - now; zero or negative once the reset is due.
    engine::TimeSpan GetTimeToDayReset() const;
    // The previous market reset + 15 minutes - now.
    engine::TimeSpan GetTimeToHourReset() const;
    // First run: the last daily reset yesterday at the reset time, the last market reset at the
    // start of this quarter hour; stores the record and raises nothing.
    void SetInitialData();
    void GetLoadedData(const ResetSaveJSONData& p_data);
    ResetSaveJSONData SetSaveData() const;
    void SetActive(bool p_active) { _active = p_active; }

    // The reset checks of one frame (run from Update while active): the daily reset first.
    void CheckResets();

    // The clock read as "now" (Clock::current() when null). Not owned.
    void SetClock(const engine::IClock* clock) { _clock = clock; }
    engine::DateTime Now() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The given calendar day at the daily reset's time of day.
    engine::DateTime AtResetTime(const engine::DateTime& day) const;
    void RequestSave();

    const engine::IClock* _clock = nullptr;
};
