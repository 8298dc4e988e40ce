#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "data/LevelProgressionJSONData.h"
#include "engine/Component.h"

// Over needed per level, the perks of each level-up, the minigame stat bonuses, the rewards of
// offered opponents and the tutorial's rewards. One per scene.
class LevelProgressionDataManager : public engine::Component {
public:
    // One perk entry: money, miles and boosts for one card position.
    class LevelUpPerks {
    public:
        int level = 0;
        int money = 0;
        int miles = 0;
        int contract = 0;
        int manager = 0;
        int referee = 0;
        Enums::InventoryPosition inventoryPosition = Enums::InventoryPosition::OPENER;

        // Grants the entry to the live player; boosts only for a real card position.
        void Apply() const;
        void Add(const LevelUpPerks& other);
    };

    struct MinigameStatusBonus {
        float botch = 0.0f;
        float horrible = 0.0f;
        float poor = 0.0f;
        float good = 0.0f;
        float great = 0.0f;
        float perfect = 0.0f;
        float ForGrade(int grade) const;
    };

    static inline LevelProgressionDataManager* instance = nullptr;

    // Scene settings.
    LevelUpPerks _initialReward;
    LevelUpPerks _tutorialReward;
    int _promoLowReward = 1;
    int _promoMediumReward = 2;
    int _promoHighReward = 5;
    std::pair<float, float> _matchLowReward{3.0f, 5.0f};
    std::pair<float, float> _matchMediumReward{6.0f, 8.0f};
    std::pair<float, float> _matchHighReward{9.0f, 15.0f};

    // From the designer document.
    std::vector<int> _overRequiredToLevelUp;
    std::vector<LevelUpPerks> _levelupPerksList;
    bool _gotPerks = false;
    std::vector<LevelUpPerks> _perksAcquired;
    MinigameStatusBonus _minigameMoveStatusBonus;
    MinigameStatusBonus _minigamePromoStatusBonus;

    int PromoLowReward() const { return _promoLowReward; }
    int PromoMediumReward() const { return _promoMediumReward; }
    int PromoHighReward() const { return _promoHighReward; }
    std::pair<float, float> MatchLowReward() const { return _matchLowReward; }
    std::pair<float, float> MatchMediumReward() const { return _matchMediumReward; }
    std::pair<float, float> MatchHighReward() const { return _matchHighReward; }
    bool GotPerks() const { return _gotPerks; }
    const std::vector<LevelUpPerks>& PerksAcquired() const { return _perksAcquired; }
    const LevelUpPerks& InitialReward() const { return _initialReward; }
    const LevelUpPerks& TutorialReward() const { return _tutorialReward; }

    void GetLoadedData(const LevelProgressionJSONData& data);
    // Total over at which the player leaves `level`. Computed in 64 bits and capped at INT_MAX,
    // which counts as unreachable.
    int GetOverRequired(int level) const;
    // The same rule for a table, usable without a scene service (an empty table when none).
    static int OverRequiredFor(const std::vector<int>& table, int level);
    // Grants the perks of the last `levelUpQuantity` levels the live player has reached.
    void GetLevelUpPerks(int levelUpQuantity);
    float GetMinigameMoveBonusValue(int grade) const { return _minigameMoveStatusBonus.ForGrade(grade); }
    float GetMinigamePromoBonusValue(int grade) const { return _minigamePromoStatusBonus.ForGrade(grade); }

protected:
    void Awake() override;
    void OnDestroy() override;
};
