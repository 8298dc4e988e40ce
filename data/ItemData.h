#pragma once
#include <memory>
#include <string>

#include "data/Enums.h"

namespace engine {
class Sprite;
}

// A shop or reward item. Getting it runs Bought, which applies it to the live player.
// Items are designer assets held by shared_ptr (the wardrobe keeps references to them).
class ItemData : public std::enable_shared_from_this<ItemData> {
public:
    ItemData() = default;
    virtual ~ItemData() = default;

    Enums::ItemType itemType = Enums::ItemType::BOOST;
    float cost = 0.0f;
    int quantity = 0;
    int stock = 0;
    Enums::InventoryPosition inventoryPosition = Enums::InventoryPosition::OPENER;
    std::shared_ptr<engine::Sprite> itemSprite;
    std::string itemName;
    std::string itemDescription;

    virtual void Bought() {}
};
