#include "data/LevelProgressionDataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/PlayerDataManager.h"
#include "engine/Singleton.h"

void LevelProgressionDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple LevelProgressionDataManager!");
}

void LevelProgressionDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

float LevelProgressionDataManager::MinigameStatusBonus::ForGrade(int grade) const {
    switch (grade) {
        case 0: return botch;
        case 1: return horrible;
        case 2: return poor;
        case 3: return good;
        case 4: return great;
        case 5: return perfect;
        default: return 0.0f;
    }
}

namespace {
// A sum that stops at the ends of the int range instead of wrapping around.
int Saturated(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// A designer's perk amount, held to what a career can hold either way.
int PerkAmount(int v) { return std::clamp(v, -1'000'000'000, 1'000'000'000); }
}  // namespace

void LevelProgressionDataManager::LevelUpPerks::Apply() const {
    PlayerDataManager* service = PlayerDataManager::instance;
    if (!service || !service->playerData) return;
    PlayerData& player = *service->playerData;
    player.money(Saturated(player.money(), money));
    player.miles(Saturated(player.miles(), miles));
    if (PlayerData::Inventory* inv = player.InventoryFor(inventoryPosition)) {
        inv->Contract(Saturated(inv->Contract(), contract));
        inv->Manager(Saturated(inv->Manager(), manager));
        inv->Referee(Saturated(inv->Referee(), referee));
    }
}

void LevelProgressionDataManager::LevelUpPerks::Add(const LevelUpPerks& other) {
    money = Saturated(money, other.money);
    miles = Saturated(miles, other.miles);
    contract = Saturated(contract, other.contract);
    manager = Saturated(manager, other.manager);
    referee = Saturated(referee, other.referee);
}

void LevelProgressionDataManager::GetLoadedData(const LevelProgressionJSONData& data) {
    // Designer numbers are held to their ranges: thresholds are never negative, perk amounts
    // stay far from the ends of an int.
    _overRequiredToLevelUp = data.OverRequiredToLevelUp;
    for (int& over : _overRequiredToLevelUp) over = std::max(over, 0);
    _levelupPerksList.clear();
    for (const auto& e : data.LevelUpPerksList) {
        LevelUpPerks p;
        p.level = e.Level;
        p.money = PerkAmount(e.Perk_money);
        p.miles = PerkAmount(e.Perk_miles);
        p.contract = PerkAmount(e.Perk_contract);
        p.manager = PerkAmount(e.Perk_manager);
        p.referee = PerkAmount(e.Perk_referee);
        // Any number is kept; values other than a card position grant no boosts.
        p.inventoryPosition = static_cast<Enums::InventoryPosition>(e.Inventory_Position);
        _levelupPerksList.push_back(p);
    }
    const auto take = [](const LevelProgressionJSONData::MinigameBonus& from, MinigameStatusBonus& to) {
        to.botch = from.Botch;
        to.horrible = from.Horrible;
        to.poor = from.Poor;
        to.good = from.Good;
        to.great = from.Great;
        to.perfect = from.Perfect;
    };
    take(data.MinigameMoveStatusBonusValues, _minigameMoveStatusBonus);
    take(data.MinigamePromoStatusBonusValues, _minigamePromoStatusBonus);
}

int LevelProgressionDataManager::OverRequiredFor(const std::vector<int>& table, int level) {
    if (level <= 0) return 0;
    if (static_cast<size_t>(level) <= table.size()) return table[static_cast<size_t>(level - 1)];
    // Beyond the table; in 64 bits, as the product passes the int range from level 21475 on.
    const int64_t required = static_cast<int64_t>(level) * 100000;
    return required > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(required);
}

int LevelProgressionDataManager::GetOverRequired(int level) const {
    return OverRequiredFor(_overRequiredToLevelUp, level);
}

void LevelProgressionDataManager::GetLevelUpPerks(int levelUpQuantity) {
    _gotPerks = false;
    _perksAcquired.clear();
    if (levelUpQuantity <= 0) return;
    PlayerDataManager* manager = PlayerDataManager::instance;
    if (!manager || !manager->playerData) return;
    const int reached = manager->playerData->level;
    // 64-bit bounds so a huge jump cannot wrap the loop.
    for (int64_t i = static_cast<int64_t>(reached) - levelUpQuantity + 1; i <= reached; ++i) {
        for (const LevelUpPerks& perk : _levelupPerksList) {
            if (perk.level != i) continue;
            _gotPerks = true;
            perk.Apply();
            _perksAcquired.push_back(perk);
        }
    }
}
