#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/LevelProgressionDataManager.h"
#include "data/PromotionDataManager.h"

PlayerData::Inventory::Inventory(const Inventory& other) {
    Contract(other._contract);
    Manager(other._manager);
    Referee(other._referee);
}

PlayerData::Inventory& PlayerData::Inventory::operator=(const Inventory& other) {
    Contract(other._contract);
    Manager(other._manager);
    Referee(other._referee);
    return *this;
}

float PlayerData::Strength() const { return std::floor(_strength); }
float PlayerData::Technical() const { return std::floor(_technical); }
float PlayerData::Speed() const { return std::floor(_speed); }
float PlayerData::Charisma() const { return std::floor(_charisma); }

float PlayerData::LevelRatio(int64_t over, int64_t base, int64_t next) {
    // Differences in 64 bits so extreme values cannot overflow; an empty span (level 0, or two
    // equal thresholds) has no progress to show instead of dividing by zero.
    const int64_t span = next - base;
    if (span == 0) return 0.0f;
    return static_cast<float>(over - base) / static_cast<float>(span);
}

float PlayerData::OverLevelRatio() const {
    return LevelRatio(_over, _overBasePreviousLevel, _overToNextLevel);
}

int PlayerData::OverToNextLevelRequirement() const {
    const int64_t span = static_cast<int64_t>(_overToNextLevel) - _overBasePreviousLevel;
    return static_cast<int>(std::clamp<int64_t>(span, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlayerData::AvaliateNextLevelOver() {
    if (LevelProgressionDataManager* lp = LevelProgressionDataManager::instance) {
        _overToNextLevel = lp->GetOverRequired(level);
        _overBasePreviousLevel = lp->GetOverRequired(level - 1);
    } else {
        // Without the catalogue the level table is empty.
        _overToNextLevel = LevelProgressionDataManager::OverRequiredFor({}, level);
        _overBasePreviousLevel = LevelProgressionDataManager::OverRequiredFor({}, level - 1);
    }
}

void PlayerData::Over(int value) {
    const int o = _over;
    const int n = _overToNextLevel;
    const int b = _overBasePreviousLevel;
    _over = value;
    const float r0 = LevelRatio(o, b, n);
    oldOverLevelRatio = r0;

    // A threshold of INT_MAX is the end of the level scale: nothing can pass it.
    const auto reached = [this] {
        return _overToNextLevel != std::numeric_limits<int>::max() && _over >= _overToNextLevel;
    };
    if (!reached()) {
        hasLeveledUp = false;
        levelUpQuantity = 0;
        overPercentageChanged = LevelRatio(value, b, n) - r0;
        return;
    }

    hasLeveledUp = true;
    level += 1;
    levelUpQuantity = 1;
    AvaliateNextLevelOver();
    while (reached()) {
        level += 1;
        levelUpQuantity += 1;
        AvaliateNextLevelOver();
    }
    if (LevelProgressionDataManager* lp = LevelProgressionDataManager::instance) lp->GetLevelUpPerks(levelUpQuantity);
    if (PromotionDataManager* pm = PromotionDataManager::instance) pm->UpdatePromotionPosition();
    const float r1 = LevelRatio(_over, _overBasePreviousLevel, _overToNextLevel);
    overPercentageChanged = r1 + static_cast<float>(levelUpQuantity) - r0;
}

void PlayerData::LevelUp() { Over(OverToNextLevel()); }

std::vector<PlayerData::Inventory*> PlayerData::AllInventories() {
    return {&inventoryOpener,    &inventoryLowerCard, &inventoryMiddleCard,
            &inventoryUpperCard, &inventoryMainEvent, &inventoryChampion};
}

std::vector<const PlayerData::Inventory*> PlayerData::AllInventories() const {
    return {&inventoryOpener,    &inventoryLowerCard, &inventoryMiddleCard,
            &inventoryUpperCard, &inventoryMainEvent, &inventoryChampion};
}

PlayerData::Inventory* PlayerData::InventoryFor(Enums::InventoryPosition position) {
    switch (position) {
        case Enums::InventoryPosition::OPENER: return &inventoryOpener;
        case Enums::InventoryPosition::LOWER_CARD: return &inventoryLowerCard;
        case Enums::InventoryPosition::MID_CARD: return &inventoryMiddleCard;
        case Enums::InventoryPosition::UPPER_CARD: return &inventoryUpperCard;
        case Enums::InventoryPosition::MAIN_EVENT: return &inventoryMainEvent;
        case Enums::InventoryPosition::CHAMPION: return &inventoryChampion;
        default: return nullptr;
    }
}

namespace {
std::vector<std::shared_ptr<ItemWardrobeData>> OwnedSortedByCost(
    const std::vector<std::shared_ptr<ItemWardrobeData>>& wardrobe, bool (*keep)(Enums::WardrobeType)) {
    std::vector<std::shared_ptr<ItemWardrobeData>> out;
    for (const auto& item : wardrobe)
        if (item && keep(item->wardrobeType)) out.push_back(item);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->cost < b->cost; });
    return out;
}
}  // namespace

std::vector<std::shared_ptr<ItemWardrobeData>> PlayerData::GetWardrobeOutfits() const {
    return OwnedSortedByCost(wardrobe, [](Enums::WardrobeType t) {
        return t == Enums::WardrobeType::Fullbody || t == Enums::WardrobeType::Cloak;
    });
}

std::vector<std::shared_ptr<ItemWardrobeData>> PlayerData::GetWardrobeMasks() const {
    return OwnedSortedByCost(wardrobe, [](Enums::WardrobeType t) { return t == Enums::WardrobeType::Mask; });
}

bool PlayerData::HasUnusedEquipment() const {
    return std::any_of(wardrobe.begin(), wardrobe.end(), [](const auto& item) { return item && !item->used; });
}

void PlayerData::UpdateMyCompetitionRanking() {
    const std::string userId = signedInUserId ? signedInUserId() : std::string();
    auto own = std::find_if(_leaderboard.begin(), _leaderboard.end(),
                            [&](const LeaderboardEntryData& e) { return e.strUserID == userId; });
    if (own != _leaderboard.end()) {
        own->fScores = _competitionScore;
    } else if (_competitionScore > 0.0f) {
        _leaderboard.emplace_back(userId, playerName, EnumToInt(wrestlingStyle), _competitionScore);
    }
    std::stable_sort(_leaderboard.begin(), _leaderboard.end(),
                     [](const LeaderboardEntryData& a, const LeaderboardEntryData& b) { return a.fScores > b.fScores; });
}
