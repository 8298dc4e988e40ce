#pragma once
#include <array>
#include <map>
#include <memory>

class PromotionData;

// The player's booking calendar: game week number -> seven weekdays (Sunday first) of three
// slots each, booked slots kept at the front.
class ScheduleData {
public:
    class Week {
    public:
        class Weekday {
        public:
            Weekday() = default;
            std::array<std::shared_ptr<PromotionData>, 3> slots{};
        };
        Week() = default;
        std::array<Weekday, 7> weekdays{};
    };

    ScheduleData() = default;
    std::map<int, Week> schedule;
};
