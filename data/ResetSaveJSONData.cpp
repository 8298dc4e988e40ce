/*
 * Takes reset moments apart into date parts and puts them together again, and moves those parts to
 * and from JSON. Seconds are not kept: 14:35:50 comes back as 14:35:00.
 */
#include "data/ResetSaveJSONData.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

ResetSaveJSONData::DateTimeInfo ResetSaveJSONData::DateTimeInfo::From(const engine::DateTime& m) {
    // Filled by position, so this order must match the field declarations: day, month, year, hour,
    // minute.
    return {m.Day(), m.Month(), m.Year(), m.Hour(), m.Minute()};
}

std::optional<engine::DateTime> ResetSaveJSONData::DateTimeInfo::ToDateTime() const {
    // Year comes first here, unlike in From. An untouched record has month 0 and so gives no
    // moment.
    return engine::DateTime::TryCreate(year, month, day, hour, minute, 0, 0, engine::DateTimeKind::Local);
}

void ResetSaveJSONData::DateTimeInfo::FromJson(const Json& j) {
    Read(j, "day", day);
    Read(j, "month", month);
    Read(j, "year", year);
    Read(j, "hour", hour);
    Read(j, "minute", minute);
}
void ResetSaveJSONData::DateTimeInfo::ToJson(Json& j) const {
    Write(j, "day", day);
    Write(j, "month", month);
    Write(j, "year", year);
    Write(j, "hour", hour);
    Write(j, "minute", minute);
}

void ResetSaveJSONData::FromJson(const Json& j) {
    Read(j, "PreviousDate", PreviousDate);
    Read(j, "PreviousHour", PreviousHour);
}
void ResetSaveJSONData::ToJson(Json& j) const {
    Write(j, "PreviousDate", PreviousDate);
    Write(j, "PreviousHour", PreviousHour);
}
