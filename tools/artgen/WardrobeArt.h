#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace artgen {

// The wrestler's figure in layers that lie exactly on top of each other: the bare body, the
// outfit, the hair, the mask, the beard. Still pictures are sheets of 512 x 512 with the full
// body (256 x 512) on the left and the head and shoulders (256 x 256) at the top right; the
// figure's animated layers are 256 x 512 full bodies.
enum class WardrobeSlot { Body, Outfit, Cloak, Hair, Beard, Mask, DefaultHair };

struct WardrobeLook {
    WardrobeSlot slot = WardrobeSlot::Outfit;
    std::string name;   // the item name picks the cut
    bool female = false;
    Colour main = Colour::Hex(0x8E8E93);
    Colour secondary = Colour::Hex(0xF2F2F2);
    int skin = 0;       // 0 European, 1 Asian, 2 Black (bodies and animated outfits)
    bool guest = false;  // board gear: an emblem on the chest
};

// Which part of a layer: everything (still pictures), the part in front of the face, or the
// part behind the head (the animated figure's back layer).
enum class LayerPart { Whole, Front, Back };

// The still sheet of an item (or of a bare body for slot Body).
Canvas WardrobeSheet(const WardrobeLook& look);
// The sidecar naming the sheet's two pictures, "full" and "upper".
std::string WardrobeSheetSidecar();
// One animated layer: an outfit is drawn on the bare body in the look's skin colour; hair,
// masks and beards as their front or back part.
Canvas WardrobeAnimated(const WardrobeLook& look, LayerPart part);
// The guest-gear announcement: the guest in the gear, 512 x 512.
Canvas GuestPortrait(const WardrobeLook& outfit, const WardrobeLook& hair);
// The mark of a month's time-limited gear on the board rules: a round badge in the month's
// colours with the head and shoulders of a wrestler of that sex wearing it, 256 x 256.
// month: 1 to 12.
Canvas GearMark(int month, bool female);

}  // namespace artgen
