#pragma once
#include <string>
#include <vector>

#include "data/ItemData.h"

// A piece of wardrobe gear: owned once, worn in one body slot.
class ItemWardrobeData : public ItemData {
public:
    bool bought = false;
    bool used = false;
    Enums::WardrobeType wardrobeType = Enums::WardrobeType::Fullbody;
    Enums::StickShowType stickShowType = Enums::StickShowType::None;
    bool shouldShowBeard = true;
    bool wasColorModified = false;
    int modifiedIndex = 0;
    int bonusOver = 0;
    std::vector<std::string> lstoptionName;
    std::vector<int> lstoptionValue;
    bool leaderboard = false;
    bool multiplayer = false;
    int usingMonth = 0;
    float usingCost = 0.0f;
    int afterBonus = 0;
    int nSortingLevel = 0;

    // First ownership adds the item to the wardrobe and pays its over bonus once.
    void Bought() override;
    // The same without the over bonus (gear that was already paid for).
    void BoughtWithoutBonus();
};
