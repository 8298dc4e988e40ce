/*
 * Edits and queries the booking calendar. Weekday does the slot work, Week repeats it over seven
 * days, and ScheduleData decides which weeks and days still lie ahead. What was played today comes
 * from PlayerDataManager, and the overloads without a date take the current week and weekday from
 * DateManager. Every removal ends in RemoveSlot, which keeps a day's bookings packed at the front.
 */
#include "data/ScheduleData.h"

#include <algorithm>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Log.h"

namespace {

// Whether the promotion's show was already played today.
bool PlayedToday(const PromotionData* promotion) {
    const PlayerDataManager* manager = PlayerDataManager::instance;
    // Without a player record nothing counts as played, so today's bookings all stay removable.
    if (!manager || !manager->playerData) return false;
    const auto& done = manager->playerData->eventsDoneToday;
    return std::any_of(done.begin(), done.end(), [promotion](const auto& p) { return p.get() == promotion; });
}

}  // namespace

// --- Weekday -------------------------------------------------------------------------------

bool ScheduleData::Week::Weekday::AddSlot(PromotionPtr p_promotion) {
    for (auto& slot : slots) {
        if (!slot) {
            slot = std::move(p_promotion);
            return true;
        }
    }
    return false;
}

int ScheduleData::Week::Weekday::AddToSlot(PromotionPtr p_promotion) {
    if (!p_promotion) {
        engine::Log::Warning("A booking without a promotion was refused.");
        return Full;
    }
    // Walk from the last slot to the first, so the lowest empty slot and the region of the
    // lowest booking are what remain.
    int emptySlot = -1;
    Enums::PromotionRegion region = Enums::PromotionRegion::NONE;
    std::vector<Enums::PromotionCountry> countries;
    // With slots A, B, empty, the walk sets emptySlot to 2, then takes B's region and finally A's,
    // ending with slot 2 and the region of A.
    for (int i = SlotCount - 1; i >= 0; --i) {
        if (!slots[i]) {
            emptySlot = i;
        } else {
            countries.push_back(slots[i]->promotionCountry);
            region = slots[i]->promotionRegion;
        }
    }
    // The region and country tests come before the full test, so a full day answers OtherRegion to
    // a promotion from elsewhere, not Full. NONE, as on an empty day, lets every region in.
    if (region != Enums::PromotionRegion::NONE && region != p_promotion->promotionRegion) return OtherRegion;
    // The list counts bookings, not distinct countries. After one booking from country X, a second
    // from Y is accepted; then only X or Y may take the third slot. After two from X, only X may.
    if (countries.size() >= 2 &&
        std::find(countries.begin(), countries.end(), p_promotion->promotionCountry) == countries.end())
        return OtherCountry;
    if (emptySlot < 0) return Full;
    slots[emptySlot] = std::move(p_promotion);
    return Done;
}

bool ScheduleData::Week::Weekday::HasPromotion(const PromotionData* p_promotion) const {
    if (!p_promotion) return false;
    return std::any_of(slots.begin(), slots.end(), [p_promotion](const auto& s) { return s.get() == p_promotion; });
}

void ScheduleData::Week::Weekday::RemovePromotion(const PromotionData* p_promotion) {
    if (!p_promotion) return;
    for (int i = 0; i < SlotCount; ++i) {
        if (slots[i].get() == p_promotion) {
            RemoveSlot(i);
            return;
        }
    }
}

void ScheduleData::Week::Weekday::RemoveSlot(int p_slot) {
    if (p_slot < 0 || p_slot >= SlotCount) return;
    slots[p_slot].reset();
    // Close the gap: every later booking moves one place forward, keeping its order.
    std::stable_partition(slots.begin() + p_slot, slots.end(), [](const auto& s) { return s != nullptr; });
}

ScheduleData::PromotionPtr ScheduleData::Week::Weekday::RemoveOneSlotCurrentDay() {
    for (int i = 0; i < SlotCount; ++i) {
        if (slots[i] && !PlayedToday(slots[i].get())) {
            // Copied before RemoveSlot, which resets this slot and moves later bookings into it; a
            // reference would no longer hold the promotion taken.
            PromotionPtr taken = slots[i];
            RemoveSlot(i);
            return taken;
        }
    }
    return nullptr;
}

// Gives one entry per booking in slot order, so a country booked twice appears twice.
std::vector<Enums::PromotionCountry> ScheduleData::Week::Weekday::GetWeekdayCountries() const {
    std::vector<Enums::PromotionCountry> countries;
    for (const auto& s : slots)
        if (s) countries.push_back(s->promotionCountry);
    return countries;
}

Enums::PromotionRegion ScheduleData::Week::Weekday::GetWeekdayRegion() const {
    for (const auto& s : slots)
        if (s) return s->promotionRegion;
    return Enums::PromotionRegion::NONE;
}

bool ScheduleData::Week::Weekday::HasPromotionsToRemove(bool p_isCurrentDay) const {
    return std::any_of(slots.begin(), slots.end(),
                       [p_isCurrentDay](const auto& s) { return s && (!p_isCurrentDay || !PlayedToday(s.get())); });
}

// Compares pointers place by place: the same two promotions in swapped slots are not equal.
bool ScheduleData::Week::Weekday::IsEqual(const Weekday& p_weekday) const { return slots == p_weekday.slots; }

// --- Week ----------------------------------------------------------------------------------

void ScheduleData::Week::RemovePromotion(const PromotionData* p_promotion) {
    for (auto& day : weekdays) day.RemovePromotion(p_promotion);
}

bool ScheduleData::Week::HasPromotionsToRemove(int p_startDay) const {
    // A negative start is raised to 0 so it cannot index before Sunday; a start of 7, the day
    // after Saturday, skips the loop and answers false.
    for (int d = std::max(p_startDay, 0); d < DayCount; ++d)
        if (weekdays[d].HasPromotionsToRemove(false)) return true;
    return false;
}

bool ScheduleData::Week::IsEqual(const Week& p_week) const {
    for (int d = 0; d < DayCount; ++d)
        if (!weekdays[d].IsEqual(p_week.weekdays[d])) return false;
    return true;
}

// --- Calendar ------------------------------------------------------------------------------

void ScheduleData::RemovePromotion(const PromotionData* p_promotion, int currentWeek, Enums::WeekDay currentDay) {
    if (!p_promotion) return;
    const int today = EnumToInt(currentDay);
    const int showDay = EnumToInt(p_promotion->eventWeekday);
    for (auto& [number, week] : schedule) {
        if (number < currentWeek) continue;
        if (number > currentWeek) {
            week.RemovePromotion(p_promotion);
            continue;
        }
        // This week: what was played or lies behind stays.
        if (showDay > today || (showDay == today && !PlayedToday(p_promotion))) week.RemovePromotion(p_promotion);
    }
}

bool ScheduleData::HasPromotionsToRemove(int currentWeek, Enums::WeekDay currentDay) const {
    const int today = EnumToInt(currentDay);
    // Starts at the first stored week after the current one: with weeks 2, 3 and 5 stored and week
    // 3 current, it starts at 5.
    for (auto it = schedule.upper_bound(currentWeek); it != schedule.end(); ++it)
        if (it->second.HasPromotionsToRemove(0)) return true;
    const auto current = schedule.find(currentWeek);
    if (current == schedule.end()) return false;
    // Today is left out here and tested last, because only there does a played show no longer
    // count.
    if (current->second.HasPromotionsToRemove(today + 1)) return true;
    // Guards the array index below against a weekday value outside 0 to 6.
    if (today < 0 || today >= Week::DayCount) return false;
    return current->second.weekdays[today].HasPromotionsToRemove(true);
}

void ScheduleData::RemovePromotion(const PromotionData* p_promotion) {
    const DateManager* calendar = DateManager::instance;
    if (!calendar) {
        engine::Log::Warning("No game calendar: bookings were not removed.");
        return;
    }
    RemovePromotion(p_promotion, calendar->GetWeek(), calendar->GetWeekday());
}

bool ScheduleData::HasPromotionsToRemove() const {
    const DateManager* calendar = DateManager::instance;
    // The null test comes first, so a missing calendar answers false before its week is asked for.
    return calendar && HasPromotionsToRemove(calendar->GetWeek(), calendar->GetWeekday());
}
