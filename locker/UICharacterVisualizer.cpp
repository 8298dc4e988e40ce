/*
 * Draws a wrestler from wardrobe items, as a still picture and as a figure that bobs up and down.
 * In both classes the short SetContent takes the sex and worn items from the live player and hands
 * them to the longer overload, which picks a sprite per layer and switches off layers that get
 * none. A missing outfit becomes the catalogue's default one. For the moving figure, dressing and
 * motion are separate: SetContent swaps sprites, while Update moves all layers by one shared
 * offset and asks the scene for a frame when that offset will next change.
 */
#include "locker/UICharacterVisualizer.h"

#include <cmath>

#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "locker/WardrobeDataManager.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

namespace {

using Item = std::shared_ptr<ItemWardrobeData>;

// The pointer is borrowed from the manager's playerData, so use it within the call and don't store
// it. Null means there is no manager or no player record yet.
const PlayerData* LivePlayer() {
    const PlayerDataManager* players = PlayerDataManager::instance;
    return players ? players->playerData.get() : nullptr;
}

// Can still return null, when there is no manager or the catalogue has no default outfit, so
// callers check the result.
Item OrDefaultOutfit(const Item& outfit) {
    if (outfit) return outfit;
    return WardrobeDataManager::instance ? WardrobeDataManager::instance->DefaultOutfit() : nullptr;
}

// A layer without a picture is hidden rather than drawn as a blank rectangle.
void Show(ui::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    // Read before the move below, which leaves sprite empty.
    const bool any = sprite != nullptr;
    image->sprite = std::move(sprite);
    if (image->gameObject()) image->gameObject()->SetActive(any);
}

// Switches the layer off but leaves its old sprite in place, unlike Show with a null sprite.
void Hide(ui::Image* image) {
    if (image && image->gameObject()) image->gameObject()->SetActive(false);
}

// Works as Show does, for the layers of the moving figure: a null sprite switches the layer off
// and a later real one switches it on again.
void Set(ui::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    const bool any = sprite != nullptr;
    image->sprite = std::move(sprite);
    if (image->gameObject()) image->gameObject()->SetActive(any);
}

// Separates a true mask from a beard, which travels in the same p_mask argument. Null counts as no
// mask.
bool IsMask(const Item& item) { return item && item->wardrobeType == Enums::WardrobeType::Mask; }

}  // namespace

// --- the still picture ---

void UICharacterVisualizer::SetContent(bool p_showFullBody) {
    const PlayerData* player = LivePlayer();
    if (!player) {
        ClearContent();
        return;
    }
    SetContent(player->playerSex, player->equippedOutfit, player->equippedHair, player->equippedMask, p_showFullBody);
}

void UICharacterVisualizer::SetContent(Enums::Sex sex, const Item& p_outfit, const Item& p_hair, const Item& p_mask,
                                       bool p_showFullBody) {
    const bool female = sex == Enums::Sex::Female;
    // Picks one of an item's four still pictures by sex and framing. A null item gives a null
    // sprite, which makes Show hide the layer.
    auto still = [&](const Item& item) -> std::shared_ptr<engine::Sprite> {
        if (!item) return nullptr;
        if (p_showFullBody) return female ? item->FullbodyFeMaleSprite() : item->FullbodyMaleSprite();
        return female ? item->UpperbodyFeMaleSprite() : item->UpperbodyMaleSprite();
    };
    if (WardrobeDataManager::instance) {
        // The skin colour comes from the live player even when sex and items were passed in by the
        // caller.
        const auto skin = WardrobeDataManager::instance->GetSkinSprites(sex);
        Show(_characterBaseImage, p_showFullBody ? skin.fullBody : skin.upperBody);
    } else {
        Show(_characterBaseImage, nullptr);
    }
    Show(_characterOutfitImage, still(OrDefaultOutfit(p_outfit)));

    // A true mask replaces the hair, so p_hair is ignored then; with a beard or an empty mask slot
    // the hair is still drawn.
    bool drawHair = true;
    if (IsMask(p_mask)) {
        Hide(_characterHairImage);
        Show(_characterMaskImage, still(p_mask));
        drawHair = false;
    } else if (p_mask) {
        Show(_characterMaskImage, still(p_mask));  // a beard keeps the hair
    } else {
        Hide(_characterMaskImage);
    }
    if (drawHair) {
        // Without a hair item a woman gets the default hair that matches the framing, and a man's
        // hair layer is hidden.
        if (p_hair) Show(_characterHairImage, still(p_hair));
        else if (female) Show(_characterHairImage, p_showFullBody ? _defaultHairSprite_full : _defaultHairSprite_upper);
        else Hide(_characterHairImage);
    }
    // ClearContent leaves the layers transparent, so without this reset a picture set after a
    // clear would stay invisible.
    for (ui::Image* layer : {_characterBaseImage, _characterOutfitImage, _characterHairImage, _characterMaskImage})
        if (layer) layer->color = ui::Color::White();
}

// Makes the layers transparent without touching whether their objects are active.
void UICharacterVisualizer::ClearContent() {
    for (ui::Image* layer : {_characterBaseImage, _characterOutfitImage, _characterHairImage, _characterMaskImage}) {
        if (!layer) continue;
        layer->sprite = nullptr;
        layer->color = ui::Color::Clear();
    }
}

// --- the moving figure ---

void UICharacterAnimatedVisualizer::SetContent() {
    const PlayerData* player = LivePlayer();
    // Without a player the figure keeps what it last wore, where the still picture is cleared.
    if (!player) return;
    SetContent(player->playerSex, player->equippedOutfit, player->equippedHair, player->equippedMask);
}

void UICharacterAnimatedVisualizer::SetContent(Enums::Sex sex, const Item& p_outfit, const Item& p_hair, const Item& p_mask) {
    const bool female = sex == Enums::Sex::Female;
    const Item outfit = OrDefaultOutfit(p_outfit);
    Set(_outfitSprite, outfit ? (female ? outfit->FullbodyFeMaleAnimatedSprite() : outfit->FullbodyMaleAnimatedSprite()) : nullptr);
    // Neither front nor back checks for null, so call them only with an item that is known to
    // exist.
    auto front = [&](const Item& item) { return female ? item->FaceFeMaleAnimatedSprite() : item->FaceMaleAnimatedSprite(); };
    auto back = [&](const Item& item) { return female ? item->FaceBackFeMaleAnimatedSprite() : item->FaceBackMaleAnimatedSprite(); };
    // Sets front and back together, so no half of an earlier hairstyle or mask is left behind.
    auto hair = [&] {
        if (p_hair) {
            Set(_hairMaskSprite, front(p_hair));
            Set(_hairMaskBackSprite, back(p_hair));
        } else {
            Set(_hairMaskSprite, nullptr);
            Set(_hairMaskBackSprite, nullptr);
        }
    };
    if (IsMask(p_mask)) {
        // A mask uses the same two layers as the hair, so p_hair is not drawn. The face layer is
        // emptied because it may still hold a beard.
        Set(_hairMaskSprite, front(p_mask));
        Set(_hairMaskBackSprite, back(p_mask));
        Set(_faceSprite, nullptr);
    } else if (p_mask) {
        Set(_faceSprite, front(p_mask));  // a beard worn in the mask slot
        hair();
    } else {
        Set(_faceSprite, nullptr);
        if (p_hair) {
            hair();
        } else {
            Set(_hairMaskSprite, nullptr);
            Set(_hairMaskBackSprite, _femaleDefaultHair);
        }
    }
    // A cloak's collar covers whatever falls behind the head.
    if (outfit && outfit->wardrobeType == Enums::WardrobeType::Cloak) Set(_hairMaskBackSprite, nullptr);
}

// Swings between -3 and 3: 0 at the start, 3 at 0.6 seconds, -3 at 1.8 seconds.
float UICharacterAnimatedVisualizer::BobOffset(float seconds) {
    constexpr float twoPi = 6.2831853f;
    return 3.0f * std::sin(seconds * twoPi / 2.4f);  // one breath every 2.4 seconds
}

namespace {
// Must stay equal to the 2.4 in BobOffset, or the search below covers more or less than one full
// swing.
constexpr float kBreath = 2.4f;            // seconds of one breath
constexpr float kBobStep = 1.0f / 60.0f;   // how finely the next move is looked for
}  // namespace

// Rounds the bob to the nearest multiple of pixel. With pixel 2, a bob of 1.5 gives 0.75, rounds
// to 1 and is shown as 2. A pixel size that is zero, negative or not a number skips the rounding,
// which also avoids dividing by zero.
float UICharacterAnimatedVisualizer::ShownBobOffset(float seconds, float pixel) {
    if (!(pixel > 0.0f)) return BobOffset(seconds);
    return std::round(BobOffset(seconds) / pixel) * pixel;
}

// Steps ahead in sixtieths of a second until the rounded bob differs. With pixel 2 from time 0,
// the bob must reach 1 to be shown as 2, which the eighth step finds, about 0.133 seconds ahead.
// With pixel 8 the peak of 3 always rounds to 0, so the whole breath is returned.
float UICharacterAnimatedVisualizer::SecondsUntilBobMoves(float seconds, float pixel) {
    const float now = ShownBobOffset(seconds, pixel);
    for (float ahead = kBobStep; ahead < kBreath; ahead += kBobStep)
        if (ShownBobOffset(seconds + ahead, pixel) != now) return ahead;
    return kBreath;  // too small a bob to show: look again a breath later
}

// A negative time makes the next Update place the layers at once, whatever move was planned
// before. _time is not reset, so the breath goes on from where it stopped.
void UICharacterAnimatedVisualizer::OnEnable() { _nextMove = -1.0f; }

void UICharacterAnimatedVisualizer::Update() {
    _time += engine::Time::deltaTime();
    // A breath of a few pixels moves a handful of times a second: the frames between are
    // not asked for, so a still screen with the figure on it sleeps between its moves.
    if (_nextMove < 0.0f || _time >= _nextMove) {
        const float pixel = ui::OutputPixelSize();
        _shownY = ShownBobOffset(_time, pixel);
        // The y position is overwritten, not added to, so any y given to these layers elsewhere is
        // lost at the next move.
        for (ui::Image* layer : {_outfitSprite, _hairMaskSprite, _hairMaskBackSprite, _faceSprite})
            if (layer && layer->gameObject()) layer->gameObject()->rect.anchoredPosition.y = _shownY;
        _nextMove = _time + SecondsUntilBobMoves(_time, pixel);
    }
    // Asked on every Update, also when nothing moved, with the time that is left: at 4.9 with the
    // next move at 5.0 it asks for 0.1 seconds.
    if (engine::Scene* scene = gameObject()->scene()) scene->RequestFrameIn(_nextMove - _time);
}

void ShowFigureOfPlayersSex(UICharacterAnimatedVisualizer* p_male, UICharacterAnimatedVisualizer* p_female,
                            const PlayerData* p_player) {
    // p_player only chooses the figure, and null chooses the male one. The clothes come from
    // SetContent(), which reads the live player itself.
    const bool female = p_player && p_player->playerSex == Enums::Sex::Female;
    UICharacterAnimatedVisualizer* shown = female ? p_female : p_male;
    UICharacterAnimatedVisualizer* hidden = female ? p_male : p_female;
    if (hidden && hidden->gameObject()) hidden->gameObject()->SetActive(false);
    if (shown) {
        if (shown->gameObject()) shown->gameObject()->SetActive(true);
        shown->SetContent();
    }
}
