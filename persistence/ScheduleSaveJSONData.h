#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"

class PlayerData;

// The saved booking calendar (document "PlayerSchedule"): per week, seven weekdays with the
// names of their booked promotions in slot order.
class ScheduleSaveJSONData {
public:
    struct Weekday {
        Weekday() = default;
        Weekday(int p_weekday, std::vector<std::string> p_promotions)
            : weekday(p_weekday), promotions(std::move(p_promotions)) {}
        int weekday = 0;
        std::vector<std::string> promotions;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct Week {
        int week = 0;
        std::vector<Weekday> weekdays;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    std::vector<Week> schedule;

    // Writes the player's calendar: every week, always with seven weekdays.
    void SetSchedule(const PlayerData& player);
    // Rebuilds the player's calendar from the record. Names that match no promotion fill
    // nothing, a fourth name on a day is dropped, a repeated week or a weekday outside 0..6 is
    // skipped with a warning.
    void GetSchedule(PlayerData& player) const;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
