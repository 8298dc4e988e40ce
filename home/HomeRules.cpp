/*
 * Computes the home screen's day rules from the values passed in, without touching any widget.
 * ApplyNoShow is the one function that changes the player: it adds the skipped show to
 * eventsDoneToday, the list TodaysShows filters by. The hint functions walk one fixed table.
 */
#include "home/HomeRules.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "engine/MathUtil.h"

namespace home {

std::vector<std::shared_ptr<PromotionData>> TodaysShows(const PlayerData& player, int week, Enums::WeekDay weekday) {
    std::vector<std::shared_ptr<PromotionData>> out;
    auto found = player.scheduleData.schedule.find(week);
    if (found == player.scheduleData.schedule.end()) return out;
    const int day = static_cast<int>(weekday);
    // The day indexes a fixed array, so a value outside it gives an empty list.
    if (day < 0 || day >= ScheduleData::Week::DayCount) return out;
    for (const auto& slot : found->second.weekdays[static_cast<size_t>(day)].slots) {
        if (!slot) continue;
        // Shows are matched by object, not by name, so two bookings of one promotion count
        // separately when they are separate objects.
        const bool done = std::any_of(player.eventsDoneToday.begin(), player.eventsDoneToday.end(),
                                      [&](const std::shared_ptr<PromotionData>& p) { return p.get() == slot.get(); });
        if (!done) out.push_back(slot);
    }
    return out;
}

bool ShowsNoBookingsHint(bool anyContractDates, int totalDays) { return !anyContractDates && totalDays % 3 == 0; }

// A happiness of 70 becomes 35 at the first no-show, then 35 * 0.25 = 8.75 rounds to 9, and the
// third gives 0.
int NoShowHappiness(int happiness, int noShowCount) {
    float factor = 0.0f;
    if (noShowCount == 0) factor = 0.5f;
    else if (noShowCount == 1) factor = 0.25f;
    const float product = static_cast<float>(happiness) * factor;
    return engine::MathUtil::RoundToInt(product);
}

void ApplyNoShow(PlayerData& player, const std::shared_ptr<PromotionData>& show, int rankingsPenalty) {
    if (!show) return;
    // Uses the count from before this no-show, so the increment must follow.
    show->PromoterHappiness(NoShowHappiness(show->PromoterHappiness(), show->noShowCount));
    show->noShowCount += 1;
    player._promotersApproval -= rankingsPenalty;
    player._wrestlersApproval -= rankingsPenalty;
    player._fansApproval -= rankingsPenalty;
    player.eventsDoneToday.push_back(show);
}

int ApprovalPercent(std::int64_t approval) {
    // 15000 gives 75 and 25000 gives 125, cut to 100. Only the top is limited: -2000 gives -10.
    return static_cast<int>(std::min<std::int64_t>(approval * 100 / 20000, 100));
}

int LevelPercent(float overLevelRatio) {
    const double pct = std::floor(static_cast<double>(overLevelRatio) * 100.0);
    return engine::MathUtil::SafeToInt(pct);
}

std::string ChallengeResetCountdown(engine::TimeSpan left) {
    if (left.TotalSeconds() <= 60.0) return std::to_string(left.CeilTotalSeconds()) + " sec";
    // With 5 hours and 20 minutes left this gives "5h 21m".
    const auto hours = static_cast<long long>(std::floor(left.TotalHours()));
    return std::to_string(hours) + "h " + std::to_string(left.Minutes() + 1) + "m";
}

const std::vector<HintGroup>& HintGroups() {
    static const std::vector<HintGroup> groups = {
        {6, {"level_up_message_1"}},
        {11, {"level_up_message_7", "level_up_message_8", "level_up_message_9", "level_up_message_10"}},
        {17, {"level_up_message_2", "level_up_message_3"}},
        {21, {"level_up_message_4"}},
        {24, {"level_up_message_5", "level_up_message_6"}},
    };
    return groups;
}

const HintGroup* NextHintGroup(int playerLevel, const std::function<bool(int level)>& hasSeen) {
    for (const HintGroup& g : HintGroups()) {
        // Stopping at the first level not reached relies on the table rising by level: at level 12
        // with group 6 seen, group 11 is returned.
        if (playerLevel < g.level) return nullptr;
        if (!hasSeen(g.level)) return &g;
    }
    return nullptr;
}

std::string HintPreferenceKey(int level) { return "LevelUpTextPreferenceKeyLevel_" + std::to_string(level); }

// For the states not done, claimed, done but unclaimed, the order is 2, 0, 1.
std::vector<int> ChallengeRowOrder(const std::vector<ChallengeState>& challenges) {
    std::vector<int> out;
    const int n = static_cast<int>(challenges.size());
    for (int i = 0; i < n; ++i)
        if (challenges[i].done && !challenges[i].redeemed) out.push_back(i);
    for (int i = 0; i < n; ++i)
        if (!challenges[i].done) out.push_back(i);
    for (int i = 0; i < n; ++i)
        if (challenges[i].done && challenges[i].redeemed) out.push_back(i);
    return out;
}

}  // namespace home
