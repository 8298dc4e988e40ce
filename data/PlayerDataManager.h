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

protected:
    void Awake() override;
    void OnDestroy() override;
};
