#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

class ItemWardrobeData;

// The wardrobe catalogue: every outfit and mask the game offers, one scene-wide instance.
// This holds what the start-up and a new game need of it; the locker and shop fill it.
class WardrobeDataManager : public engine::Component {
public:
    static inline WardrobeDataManager* instance = nullptr;

    std::vector<std::shared_ptr<ItemWardrobeData>> outfits;
    std::vector<std::shared_ptr<ItemWardrobeData>> masks;

    // Board gear (competition and one-on-one) by the server clock's month: in its month and the
    // next it sorts first; later it sells for its after-price with its after-bonus and sorts
    // third; before its month it is hidden (fourth). Every other item sorts second.
    void ProcessLeaderboardItems();
    void ProcessLeaderboardItemsForMonth(int p_month);
    // A new game: nothing bought. Worn flags and the player's lists stay as they are.
    void ResetAllWardrobeData();

protected:
    void Awake() override;
    void OnDestroy() override;
};
