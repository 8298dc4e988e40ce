#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/Enums.h"
#include "engine/Event.h"

namespace engine {
class Sprite;
}
class PlayerData;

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

    // Raised when cash or tickets come in. The records know nothing of sound: the effects
    // service listens and plays the money sound.
    static inline engine::Action moneyCameIn;
    // Raises moneyCameIn (silence while nothing listens).
    static void PlayMoneyThroughEffects();
    // What happens when money comes in; moneyCameIn by default (a test can listen here instead).
    static inline std::function<void()> PlayMoneySFX = &ItemData::PlayMoneyThroughEffects;

protected:
    // The live player record; nullptr when there is no player service or record.
    static PlayerData* LivePlayer();
    // A count raised by an amount: never below 0 and never past the largest int.
    static int Raised(int current, int64_t amount);
    static void MoneySound();
};
