#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "data/Enums.h"

class PromotionData;

// The player's booking calendar: game week number (week 1 = days 0 to 6) -> seven weekdays
// (Sunday first) of three slots each. Booked slots are kept at the front of a day. Promotions
// are compared as records, not by name.
class ScheduleData {
public:
    using PromotionPtr = std::shared_ptr<PromotionData>;

    class Week {
    public:
        class Weekday {
        public:
            static constexpr int SlotCount = 3;
            // Answers of AddToSlot.
            static constexpr int Done = 0;
            static constexpr int Full = 1;
            static constexpr int OtherRegion = 2;
            static constexpr int OtherCountry = 3;

            Weekday() = default;
            Weekday(const Weekday& p_weekday) = default;
            Weekday& operator=(const Weekday&) = default;

            // Into the first empty slot, with no region or country test; false when full.
            bool AddSlot(PromotionPtr p_promotion);
            // Books with the day's rules: another region answers OtherRegion; with two or more
            // bookings a country not among them answers OtherCountry; then a full day answers
            // Full; else the promotion takes the lowest empty slot (Done). Duplicates are not
            // looked for.
            int AddToSlot(PromotionPtr p_promotion);
            bool HasPromotion(const PromotionData* p_promotion) const;
            // Takes out the first booking of that promotion; later bookings move up.
            void RemovePromotion(const PromotionData* p_promotion);
            // Empties one slot and moves the later bookings one place forward.
            void RemoveSlot(int p_slot);
            // Takes out today's first booking not played yet and answers it; none when every
            // booking was played (or the day is empty).
            PromotionPtr RemoveOneSlotCurrentDay();
            std::vector<Enums::PromotionCountry> GetWeekdayCountries() const;
            // The region of the first booking; NONE for an empty day.
            Enums::PromotionRegion GetWeekdayRegion() const;
            // Today: a booking not played yet. Any other day: any booking.
            bool HasPromotionsToRemove(bool p_isCurrentDay) const;
            bool IsEqual(const Weekday& p_weekday) const;

            std::array<PromotionPtr, SlotCount> slots{};
        };

        static constexpr int DayCount = 7;

        Week() = default;
        Week(const Week& p_week) = default;
        Week& operator=(const Week&) = default;

        void RemovePromotion(const PromotionData* p_promotion);
        // Any booking from day p_startDay (0 Sunday) to Saturday.
        bool HasPromotionsToRemove(int p_startDay) const;
        bool IsEqual(const Week& p_week) const;

        std::array<Weekday, DayCount> weekdays{};
    };

    ScheduleData() = default;

    // The same two, for today's week and weekday of the game calendar (nothing is removed, and
    // nothing lies ahead, without the calendar service).
    void RemovePromotion(const PromotionData* p_promotion);
    bool HasPromotionsToRemove() const;

    // Drops the promotion's bookings that still lie ahead of (week, weekday): later weeks,
    // later days this week, and today's booking unless it was played today.
    void RemovePromotion(const PromotionData* p_promotion, int currentWeek, Enums::WeekDay currentDay);
    // Whether any booking still lies ahead of (week, weekday), today's unplayed ones included.
    bool HasPromotionsToRemove(int currentWeek, Enums::WeekDay currentDay) const;

    std::map<int, Week> schedule;
};
