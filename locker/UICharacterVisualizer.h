#pragma once
#include <memory>

#include "data/Enums.h"
#include "engine/Component.h"

class ItemWardrobeData;
class PlayerData;
namespace engine {
class Sprite;
}
namespace ui {
class Image;
}

// The wrestler drawn still from wardrobe items, four images on top of each other: the bare
// body in the player's skin colour, the outfit, the hair and the mask (or a beard worn in the
// mask slot). Full body for outfits, head and shoulders for masks. The locker's and the shop's
// wardrobe entries and the purchase dialog preview an item with it.
class UICharacterVisualizer : public engine::Component {
public:
    // Scene fields: the four layers, bottom to top, and the hair shown when a woman wears none.
    ui::Image* _characterBaseImage = nullptr;
    ui::Image* _characterOutfitImage = nullptr;
    ui::Image* _characterHairImage = nullptr;
    ui::Image* _characterMaskImage = nullptr;
    std::shared_ptr<engine::Sprite> _defaultHairSprite_full;
    std::shared_ptr<engine::Sprite> _defaultHairSprite_upper;

    // The live player in what they wear.
    void SetContent(bool p_showFullBody);
    // Any item may be null (no outfit means the catalogue's default outfit).
    void SetContent(Enums::Sex sex, const std::shared_ptr<ItemWardrobeData>& p_outfit,
                    const std::shared_ptr<ItemWardrobeData>& p_hair, const std::shared_ptr<ItemWardrobeData>& p_mask,
                    bool p_showFullBody);
    // Empties all four layers.
    void ClearContent();
};

// The wrestler as a moving figure of four sprite layers: the body in the outfit, the front of
// the hair or mask, the back of the hair or mask, and a face item such as a beard. The character
// creation, the locker and the home screen show one per sex.
class UICharacterAnimatedVisualizer : public engine::Component {
public:
    ui::Image* _outfitSprite = nullptr;
    ui::Image* _hairMaskSprite = nullptr;
    ui::Image* _hairMaskBackSprite = nullptr;
    ui::Image* _faceSprite = nullptr;
    // The back layer when nothing is worn on the head (whatever the sex).
    std::shared_ptr<engine::Sprite> _femaleDefaultHair;

    void SetContent();
    void SetContent(Enums::Sex sex, const std::shared_ptr<ItemWardrobeData>& p_outfit,
                    const std::shared_ptr<ItemWardrobeData>& p_hair, const std::shared_ptr<ItemWardrobeData>& p_mask);

    // A gentle breathing bob of the whole figure (pixels of the figure's rect, by time).
    static float BobOffset(float seconds);
    // The bob as drawn: held to whole output pixels of `pixel` canvas units, so the figure
    // moves only when a player could see it move.
    static float ShownBobOffset(float seconds, float pixel);
    // Seconds after `seconds` until the shown bob next moves (a breath at most).
    static float SecondsUntilBobMoves(float seconds, float pixel);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _time = 0.0f;
    // The shown bob, and the time it next moves: until then the figure asks for no frame.
    float _shownY = 0.0f;
    float _nextMove = -1.0f;
};

// Of the two figures a screen holds (one per sex), shows the player's, dressed in what they
// wear, and hides the other.
void ShowFigureOfPlayersSex(UICharacterAnimatedVisualizer* p_male, UICharacterAnimatedVisualizer* p_female,
                            const PlayerData* p_player);
