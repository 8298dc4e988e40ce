/*
 * Puts wardrobe gear into the live player's collection and finds its pictures. Both purchase
 * methods go through AddToWardrobe, and its answer decides whether Bought pays the over bonus. The
 * picture methods settle on a colour variant, build a resource path from it, and fall back to the
 * uncoloured picture when the coloured one does not load.
 */
#include "data/ItemWardrobeData.h"

#include <algorithm>

#include "data/ColorSelectionUtils.h"
#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Resources.h"

namespace {

// Adds the item to the live player's wardrobe; answers whether it was new there.
bool AddToWardrobe(ItemWardrobeData* item) {
    PlayerDataManager* manager = PlayerDataManager::instance;
    if (!manager || !manager->playerData) return false;
    auto& wardrobe = manager->playerData->wardrobe;
    // Compared by address, so two separate items with the same name both count as new.
    auto it = std::find_if(wardrobe.begin(), wardrobe.end(), [item](const auto& w) { return w.get() == item; });
    if (it != wardrobe.end()) return false;
    // Locking the weak pointer gives null for an item without a shared owner, where
    // shared_from_this would throw.
    auto self = std::static_pointer_cast<ItemWardrobeData>(item->weak_from_this().lock());
    if (!self) return false;  // not held by a shared_ptr: nothing the wardrobe could keep
    wardrobe.push_back(std::move(self));
    return true;
}

}  // namespace

void ItemWardrobeData::Bought() {
    // True only when the item was just added, which also proves that the manager and player record
    // exist, so the next line needs no null check.
    if (AddToWardrobe(this)) {
        PlayerData& player = *PlayerDataManager::instance->playerData;
        player.Over(engine::MathUtil::ClampToInt(static_cast<int64_t>(player.Over()) + bonusOver));
    }
    // Set even when the item was already owned or there is no live player.
    bought = true;
}

void ItemWardrobeData::BoughtWithoutBonus() {
    AddToWardrobe(this);
    bought = true;
}

int ItemWardrobeData::SelectedColorIndex() const {
    if (possibleColors.empty()) return -1;
    const int index = wasColorModified ? modifiedIndex : ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(*this);
    // With 3 variants, index 2 stands, while 3 or -1 becomes 0. The sign is tested first because
    // the cast would turn a negative index into a huge one.
    return index >= 0 && static_cast<size_t>(index) < possibleColors.size() ? index : 0;
}

namespace {
std::string SkinColorName() {
    const PlayerDataManager* manager = PlayerDataManager::instance;
    // The skin colour becomes a path segment, so a value is needed even without a player record.
    const Enums::SkinColor skin =
        manager && manager->playerData ? manager->playerData->playerSkinColor : Enums::SkinColor::European;
    return EnumToString(skin);
}
}  // namespace

std::shared_ptr<engine::Sprite> ItemWardrobeData::FullbodyMaleAnimatedSprite() const {
    return TryGetColoredSpriteForItem(true, "Male", SkinColorName(), "");
}

std::shared_ptr<engine::Sprite> ItemWardrobeData::FullbodyFeMaleAnimatedSprite() const {
    return TryGetColoredSpriteForItem(true, "FeMale", SkinColorName(), "");
}

std::shared_ptr<engine::Sprite> ItemWardrobeData::TryGetColoredSpriteForItem(bool animated, const std::string& sex,
                                                                             const std::string& type,
                                                                             const std::string& subSpriteName) const {
    const int index = SelectedColorIndex();
    if (index >= 0) {
        const std::string& colorName = possibleColors[static_cast<size_t>(index)].name;
        if (auto sprite = LoadSpriteFromResource(animated, sex, colorName, type, subSpriteName)) return sprite;
    }
    return LoadSpriteFromResource(animated, sex, "", type, subSpriteName);
}

std::shared_ptr<engine::Sprite> ItemWardrobeData::LoadSpriteFromResource(bool animated, const std::string& sex,
                                                                         const std::string& colorName,
                                                                         const std::string& type,
                                                                         const std::string& subSpriteName) const {
    // A still Male picture of an item named Hat in colour Red gives Wardrobe/Male, the slot
    // folder, then Hat/Red. An empty colour or type adds no segment, which avoids a doubled slash.
    std::string path = animated ? "Character Animation Sprites" : "Wardrobe";
    path += "/" + sex + "/" + WardrobeFolderName(wardrobeType) + "/" + itemName;
    if (!colorName.empty()) path += "/" + colorName;
    if (!type.empty()) path += "/" + type;
    engine::Log::Debug(path);
    // The loader refuses unsafe paths (item names come from designer data) and answers none.
    if (subSpriteName.empty()) return engine::Resources::LoadSprite(path);
    return engine::Resources::LoadSubSprite(path, subSpriteName);
}
