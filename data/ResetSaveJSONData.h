#pragma once
#include <optional>

#include "engine/DateTime.h"
#include "engine/Json.h"

// The saved moments of the last daily and market resets (document "ResetData"), as date parts.
class ResetSaveJSONData {
public:
    struct DateTimeInfo {
        int day = 0;
        int month = 0;
        int year = 0;
        int hour = 0;
        int minute = 0;
        bool operator==(const DateTimeInfo&) const = default;
        // The parts of a moment (seconds dropped).
        static DateTimeInfo From(const engine::DateTime& moment);
        // The moment, local time; none when a part is out of range (a damaged save), so a
        // reader can fall back to the first-run moments instead of building a bad date.
        std::optional<engine::DateTime> ToDateTime() const;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    DateTimeInfo PreviousDate;
    DateTimeInfo PreviousHour;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
