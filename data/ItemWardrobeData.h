#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "ui/Geometry.h"

// A piece of wardrobe gear: owned once, worn in one body slot, possibly in colour variants,
// with pictures per sex found by its name.
class ItemWardrobeData : public ItemData {
public:
    // One colour variant; its pictures lie in a folder of that name under the item's folder.
    struct ColorVariantData {
        ui::Color mainColor;
        ui::Color secondaryColor;
        std::string name;
    };

    bool bought = false;
    bool used = false;
    Enums::WardrobeType wardrobeType = Enums::WardrobeType::Fullbody;
    Enums::StickShowType stickShowType = Enums::StickShowType::None;
    std::vector<ColorVariantData> possibleColors;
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

    // The colour variant the pictures use: the one picked on screen while wasColorModified,
    // else the stored choice. An index that names no variant (negative, or past the end)
    // means the first variant. -1 when the item has no variants.
    int SelectedColorIndex() const;

    // Shop pictures (sub-pictures "full" and "upper" of the still picture sheet).
    std::shared_ptr<engine::Sprite> FullbodyMaleSprite() const { return TryGetColoredSpriteForItem(false, "Male", "", "full"); }
    std::shared_ptr<engine::Sprite> FullbodyFeMaleSprite() const { return TryGetColoredSpriteForItem(false, "FeMale", "", "full"); }
    std::shared_ptr<engine::Sprite> UpperbodyMaleSprite() const { return TryGetColoredSpriteForItem(false, "Male", "", "upper"); }
    std::shared_ptr<engine::Sprite> UpperbodyFeMaleSprite() const { return TryGetColoredSpriteForItem(false, "FeMale", "", "upper"); }
    // Figure pictures; the full body comes in the live player's skin colour.
    std::shared_ptr<engine::Sprite> FullbodyMaleAnimatedSprite() const;
    std::shared_ptr<engine::Sprite> FullbodyFeMaleAnimatedSprite() const;
    std::shared_ptr<engine::Sprite> FaceMaleAnimatedSprite() const { return TryGetColoredSpriteForItem(true, "Male", "", ""); }
    std::shared_ptr<engine::Sprite> FaceFeMaleAnimatedSprite() const { return TryGetColoredSpriteForItem(true, "FeMale", "", ""); }
    std::shared_ptr<engine::Sprite> FaceBackMaleAnimatedSprite() const { return TryGetColoredSpriteForItem(true, "Male", "Bottom", ""); }
    std::shared_ptr<engine::Sprite> FaceBackFeMaleAnimatedSprite() const { return TryGetColoredSpriteForItem(true, "FeMale", "Bottom", ""); }

    // The picture in the selected colour, else the uncoloured one; none when both are missing.
    std::shared_ptr<engine::Sprite> TryGetColoredSpriteForItem(bool animated, const std::string& sex,
                                                               const std::string& type,
                                                               const std::string& subSpriteName) const;
    // Root ("Character Animation Sprites" or "Wardrobe") / sex / slot folder / item name
    // [/ colour] [/ type]; with a sub-picture name, that picture of the sheet at the path.
    std::shared_ptr<engine::Sprite> LoadSpriteFromResource(bool animated, const std::string& sex,
                                                           const std::string& colorName, const std::string& type,
                                                           const std::string& subSpriteName) const;
};
