#pragma once
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "Canvas.h"

namespace artgen {

// Stable colours and letters derived from a name, so a wrestler looks the same on every build.
uint32_t NameHash(std::string_view name);
Colour NameColour(std::string_view name, float saturation = 0.62f, float lightness = 0.48f);
// Up to maxLetters initials (first letters of the words, or the first letters of a single
// word); letters and digits only, upper case.
std::string Initials(std::string_view name, size_t maxLetters = 2);

struct PromotionLook {
    std::string name;
    std::string initials;  // as the promotion writes them; derived from the name when empty
    Colour primary;
    Colour secondary;
};
PromotionLook MakePromotionLook(std::string name, std::string initials);

Canvas WrestlerFace(std::string_view name);
Canvas WrestlerBody(std::string_view name);
Canvas PromotionLogo(const PromotionLook& look);
Canvas PromotionBelt(const PromotionLook& look, bool midTitle);
Canvas PartnerLogo(std::string_view partner);
// The masthead of a news publication that reports incidents.
Canvas PublicationLogo(std::string_view publication);
// The board prizes: 1 gold medal, 2 silver, 3 bronze, 4 a star badge for the top ten, 5 a
// ribbon for every other prize place.
Canvas PrizePicture(int prize);

// The generic interface set, by short name ("button", "star_half", "icon_money", ...).
// None for an unknown name.
std::optional<Canvas> UiPicture(std::string_view name);
// Every name UiPicture knows, in a fixed order.
const std::vector<std::string>& UiPictureNames();

}  // namespace artgen
