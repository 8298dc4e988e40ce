#include "locker/WardrobeDataManager.h"

#include "data/ItemWardrobeData.h"
#include "engine/Clock.h"
#include "engine/Singleton.h"
#include "persistence/InternetConnectionManager.h"

void WardrobeDataManager::Awake() {
    if (!engine::ClaimInstance(instance, this, "Multiple WardrobeDataManager!")) return;
}

void WardrobeDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void WardrobeDataManager::ProcessLeaderboardItems() {
    engine::DateTime now = InternetConnectionManager::instance ? InternetConnectionManager::instance->GetServerUtcNowTime()
                                                               : engine::Clock::NowUtc();
    ProcessLeaderboardItemsForMonth(now.Month());
}

void WardrobeDataManager::ProcessLeaderboardItemsForMonth(int p_month) {
    auto process = [p_month](const std::shared_ptr<ItemWardrobeData>& item) {
        if (!item) return;
        if (!(item->leaderboard || item->multiplayer) || item->usingMonth <= 0) {
            item->nSortingLevel = 2;
            return;
        }
        if (p_month < item->usingMonth) {
            item->nSortingLevel = 4;
        } else if (p_month <= item->usingMonth + 1) {
            item->nSortingLevel = 1;
        } else {
            item->cost = item->usingCost;
            item->bonusOver = item->afterBonus;
            item->nSortingLevel = 3;
        }
    };
    for (const auto& item : outfits) process(item);
    for (const auto& item : masks) process(item);
}

void WardrobeDataManager::ResetAllWardrobeData() {
    for (const auto& item : outfits)
        if (item) item->bought = false;
    for (const auto& item : masks)
        if (item) item->bought = false;
}
