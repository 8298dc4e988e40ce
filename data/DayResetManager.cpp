/*
 * Keeps two local-time moments, the last daily reset and the start of the last market quarter
 * hour, and raises an event once either period has run out. Awake hooks the record's save, load
 * and first-run functions to this component; loading or the first run sets the moments, and
 * SetActive then lets Update compare them with the clock each frame. A reset moves its moment
 * forward and asks for a save before its event goes out.
 */
#include "data/DayResetManager.h"

#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Singleton.h"
#include "data/SaveRecordLinks.h"

namespace {
constexpr engine::TimeSpan OneDay(24, 0, 0);
constexpr engine::TimeSpan QuarterHour(0, 15, 0);

// A saved date part; an impossible one (month 13, all zeros) is logged and counts as long ago,
// so the reset fires once at the next check.
engine::DateTime FromParts(const ResetSaveJSONData::DateTimeInfo& info, int hour, int minute, int second,
                           const char* what) {
    // TryCreate yields nothing for impossible parts, so a damaged record leads to the fallback
    // below.
    auto date = engine::DateTime::TryCreate(info.year, info.month, info.day, hour, minute, second, 0,
                                            engine::DateTimeKind::Local);
    if (!date) {
        engine::Log::Warning(std::string("[Day reset] the saved ") + what + " is not a date (" +
                             std::to_string(info.year) + "-" + std::to_string(info.month) + "-" +
                             std::to_string(info.day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                             "); the reset is due at once");
        return engine::DateTime::MinValue().SpecifyKind(engine::DateTimeKind::Local);
    }
    return *date;
}
}  // namespace

void DayResetManager::Awake() {
    // A second instance stops here, leaving the hooks with the first.
    if (!engine::ClaimInstance(instance, this, "Multiple DayResetManager!")) return;
    // The reset record of the saves reads and restores the two moments here.
    SaveRecordLinks::resetSaveData = [this] { return SetSaveData(); };
    SaveRecordLinks::resetLoadedData = [this](const ResetSaveJSONData& data) { GetLoadedData(data); };
    SaveRecordLinks::resetInitialData = [this] { SetInitialData(); };
}

void DayResetManager::OnDestroy() {
    // The hooks capture this, so they must go before the object does; a rejected duplicate must
    // not clear the owner's.
    if (instance == this) {
        SaveRecordLinks::resetSaveData = nullptr;
        SaveRecordLinks::resetLoadedData = nullptr;
        SaveRecordLinks::resetInitialData = nullptr;
    }
    engine::ReleaseInstance(instance, this);
}

void DayResetManager::Update() {
    if (_active) CheckResets();
}

engine::DateTime DayResetManager::Now() const {
    return _clock ? _clock->NowLocal() : engine::Clock::NowLocal();
}

engine::DateTime DayResetManager::AtResetTime(const engine::DateTime& day) const {
    using engine::MathUtil::Clamp;
    // Clamping keeps a scene value such as hour 24 on the same day, as 23.
    const engine::TimeSpan timeOfDay(Clamp(_resetHour, 0, 23), Clamp(_resetMinute, 0, 59), Clamp(_resetSecond, 0, 59));
    return day.Date() + timeOfDay;
}

void DayResetManager::RequestSave() {
    // A function set here replaces the save service's; it does not run in addition to it.
    if (saveResetData) {
        saveResetData();
        return;
    }
    // A failed save is not reported: the next reset or the next full save stores it again.
    if (SaveRecordLinks::saveResetRecord) SaveRecordLinks::saveResetRecord();
}

engine::TimeSpan DayResetManager::GetTimeToDayReset() const { return _previousDate + OneDay - Now(); }

engine::TimeSpan DayResetManager::GetTimeToHourReset() const { return _previousHour + QuarterHour - Now(); }

void DayResetManager::CheckResets() {
    // One reading serves both checks, so they judge the same instant.
    const engine::DateTime now = Now();
    if (now >= _previousDate + OneDay) {
        // Moved before the event, so a listener asking for the remaining time sees the new period.
        _previousDate = AtResetTime(now);
        RequestSave();
        dayReset.Invoke();
    }
    if (now >= _previousHour + QuarterHour) {
        // Rounded down to stay on the clock's quarters: a check at 10:07 stores 10:00, and the
        // next reset is due at 10:15.
        _previousHour = now.TruncateToQuarterHour();
        RequestSave();
        marketReset.Invoke();
    }
}

void DayResetManager::SetInitialData() {
    const engine::DateTime now = Now();
    // With a midnight reset, a first run on 5 March at 14:00 stores 4 March 00:00, so the first
    // active check raises the daily reset.
    _previousDate = AtResetTime(now - OneDay);
    _previousHour = now.TruncateToQuarterHour();
    RequestSave();
}

void DayResetManager::GetLoadedData(const ResetSaveJSONData& p_data) {
    using engine::MathUtil::Clamp;
    // The record holds only the day; the time comes from the current scene settings.
    _previousDate = FromParts(p_data.PreviousDate, Clamp(_resetHour, 0, 23), Clamp(_resetMinute, 0, 59),
                              Clamp(_resetSecond, 0, 59), "daily reset day");
    _previousHour = FromParts(p_data.PreviousHour, p_data.PreviousHour.hour, p_data.PreviousHour.minute, 0,
                              "market reset time");
}

ResetSaveJSONData DayResetManager::SetSaveData() const {
    ResetSaveJSONData data;
    data.PreviousDate.year = _previousDate.Year();
    data.PreviousDate.month = _previousDate.Month();
    data.PreviousDate.day = _previousDate.Day();
    // Hour and minute are enough here, since a quarter hour starts on second 0.
    data.PreviousHour.year = _previousHour.Year();
    data.PreviousHour.month = _previousHour.Month();
    data.PreviousHour.day = _previousHour.Day();
    data.PreviousHour.hour = _previousHour.Hour();
    data.PreviousHour.minute = _previousHour.Minute();
    return data;
}
