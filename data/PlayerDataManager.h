#pragma once
#include <memory>

#include "data/PlayerData.h"
#include "engine/Component.h"

// Holds the live player record for the whole run, and the template a new game starts from.
// Both records are set on the scene.
class PlayerDataManager : public engine::Component {
public:
    static inline PlayerDataManager* instance = nullptr;

    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<PlayerData> _resetData;

    // Turns the live record into a new game from the template.
    void Reset();

    // How often the live player has won the world (mid) title of that promotion record; 0 if never.
    int GetChampionshipCount(const std::shared_ptr<PromotionData>& p_promotion) const;
    int GetMidChampionshipCount(const std::shared_ptr<PromotionData>& p_promotion) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
