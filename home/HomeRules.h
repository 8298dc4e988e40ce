#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/TimeSpan.h"

class PlayerData;
class PromotionData;

// The home hub's day rules that need no screen: today's shows, the cost of skipping one, the
// level screen's figures, the level-up hint walk and the challenge list's order.
namespace home {

// Today's booked shows the player has neither played nor skipped, in slot order. A record
// without bookings for this week, or an empty day, gives an empty list.
std::vector<std::shared_ptr<PromotionData>> TodaysShows(const PlayerData& player, int week, Enums::WeekDay weekday);

// The no-bookings hint shows on an empty day when no promotion holds contract dates, every
// third game day (day 0 included).
bool ShowsNoBookingsHint(bool anyContractDates, int totalDays);

// A skipped show costs half the promoter's happiness the first time, three quarters of what is
// left the second time, and all of it after that; the product is taken in single precision
// and rounded to the nearest whole number, halves to the even neighbour.
int NoShowHappiness(int happiness, int noShowCount);

// The whole no-show: the promoter's happiness, the promotion's no-show count, the three
// approvals down by the penalty (no floor), and the show counted as done today.
void ApplyNoShow(PlayerData& player, const std::shared_ptr<PromotionData>& show, int rankingsPenalty);

// An approval as a bar value 0..100: 20000 or more fills the bar. Worked in 64 bits so that a
// very large approval cannot overflow into a negative bar.
int ApprovalPercent(std::int64_t approval);

// The level screen: the over ratio as a whole percent (rounded down).
int LevelPercent(float overLevelRatio);

// Time left to the daily reset, as the challenges screen shows it: "N sec" (rounded up) within
// the last minute, else "Hh Mm" with the minutes one more than the clock's.
std::string ChallengeResetCountdown(engine::TimeSpan left);

// --- Level-up hints ---------------------------------------------------------------------------
struct HintGroup {
    int level = 0;
    std::vector<std::string> messageKeys;
};
const std::vector<HintGroup>& HintGroups();
// The first hint group the player has reached and not seen yet, walking from the lowest level;
// null when there is none.
const HintGroup* NextHintGroup(int playerLevel, const std::function<bool(int level)>& hasSeen);
// "LevelUpTextPreferenceKeyLevel_" and the level.
std::string HintPreferenceKey(int level);

// --- Challenge list ---------------------------------------------------------------------------
struct ChallengeState {
    bool done = false;
    bool redeemed = false;
};
// The ids of the rows in list order: finished and unclaimed first, then not finished, then finished and claimed,
// each group in the challenges' fixed order.
std::vector<int> ChallengeRowOrder(const std::vector<ChallengeState>& challenges);

}  // namespace home
