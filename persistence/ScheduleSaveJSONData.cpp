/*
 * Converts the booking calendar between the player's live weeks, whose slots point at promotions,
 * and a plain list of weeks, weekdays and names that the JSON layer reads and writes. Saving keeps
 * the names alone. Loading clears the live calendar first and finds each name again in the
 * promotion catalogue, so the catalogue must be filled before GetSchedule runs; without one the
 * weeks come back with empty slots.
 */
#include "persistence/ScheduleSaveJSONData.h"

#include <string_view>
#include <unordered_map>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/Log.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void ScheduleSaveJSONData::Weekday::FromJson(const Json& j) {
    Read(j, "weekday", weekday);
    Read(j, "promotions", promotions);
}
void ScheduleSaveJSONData::Weekday::ToJson(Json& j) const {
    Write(j, "weekday", weekday);
    Write(j, "promotions", promotions);
}
void ScheduleSaveJSONData::Week::FromJson(const Json& j) {
    Read(j, "week", week);
    Read(j, "weekdays", weekdays);
}
void ScheduleSaveJSONData::Week::ToJson(Json& j) const {
    Write(j, "week", week);
    Write(j, "weekdays", weekdays);
}
void ScheduleSaveJSONData::FromJson(const Json& j) { Read(j, "schedule", schedule); }
void ScheduleSaveJSONData::ToJson(Json& j) const { Write(j, "schedule", schedule); }

void ScheduleSaveJSONData::SetSchedule(const PlayerData& player) {
    schedule.clear();
    for (const auto& [number, week] : player.scheduleData.schedule) {
        Week saved;
        saved.week = number;
        for (int d = 0; d < 7; ++d) {
            std::vector<std::string> names;
            // Empty slots are not recorded, so order survives but position does not: a day booked
            // in slots 0 and 2 comes back in slots 0 and 1.
            for (const auto& slot : week.weekdays[d].slots)
                if (slot) names.push_back(slot->promotionName);
            saved.weekdays.emplace_back(d, std::move(names));
        }
        schedule.push_back(std::move(saved));
    }
}

void ScheduleSaveJSONData::GetSchedule(PlayerData& player) const {
    player.scheduleData.schedule.clear();
    auto* catalogue = PromotionDataManager::instance;
    // Years of weeks name the same few promotions: each name is looked up in an index of the
    // catalogue, not down its list.
    std::unordered_map<std::string_view, PromotionDataManager::PromotionPtr> byName;
    // The keys are views of the promotions' own names, which must not change while the index is in
    // use. When two promotions share a name, the first one stays.
    if (catalogue)
        for (const auto& p : catalogue->AllPromotionData())
            if (p) byName.try_emplace(p->promotionName, p);
    auto promotionNamed = [&](const std::string& name) -> PromotionDataManager::PromotionPtr {
        if (!catalogue || name.empty()) return nullptr;
        // A name the index lacks still goes through the catalogue's own lookup before it counts as
        // unknown.
        if (auto it = byName.find(name); it != byName.end()) return it->second;
        return catalogue->GetPromotionWithName(name);
    };
    for (const auto& saved : schedule) {
        // The first record of a week wins, since try_emplace leaves an existing week untouched.
        auto [it, added] = player.scheduleData.schedule.try_emplace(saved.week);
        if (!added) {
            engine::Log::Warning("[Save] the saved calendar repeats week " + std::to_string(saved.week) +
                                 "; the repeat is skipped");
            continue;
        }
        ScheduleData::Week& week = it->second;
        for (const auto& day : saved.weekdays) {
            if (day.weekday < 0 || day.weekday > 6) {
                engine::Log::Warning("[Save] the saved calendar has weekday " + std::to_string(day.weekday) +
                                     "; it is skipped");
                continue;
            }
            auto& slots = week.weekdays[day.weekday].slots;
            for (const auto& name : day.promotions) {
                auto promotion = promotionNamed(name);
                if (!promotion) continue;
                // Each name takes the first free slot, so "A", an unknown name and "B" put A in
                // slot 0 and B in slot 1.
                for (auto& slot : slots) {
                    if (!slot) {
                        slot = promotion;
                        break;
                    }
                }
            }
        }
    }
}
