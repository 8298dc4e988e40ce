/*
 * Builds text keys, descriptions and folder names from the member names in the header's tables, so
 * renaming a member there also changes these strings. A number that names no member gives an empty
 * name, not an error.
 */
#include "data/Enums.h"

#include <algorithm>

namespace enum_detail {

static char LowerAscii(char c) {
    // Bytes outside A to Z, including those of UTF-8 letters, pass unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

static std::string UnderscoresToBlanks(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

}  // namespace enum_detail

std::string InventoryPositionTextKey(Enums::InventoryPosition position) {
    return enum_detail::UnderscoresToBlanks(EnumName(position));
}

std::string InventoryPositionDescription(Enums::InventoryPosition position) {
    std::string out = enum_detail::UnderscoresToBlanks(EnumName(position));
    for (char& c : out) c = enum_detail::LowerAscii(c);
    return out;
}

std::string PromotionCountryTextKey(Enums::PromotionCountry country) {
    return enum_detail::UnderscoresToBlanks(EnumName(country));
}

std::string WardrobeFolderName(Enums::WardrobeType type) {
    // The cloak has no folder name of its own, so its member name must not reach the path.
    if (type == Enums::WardrobeType::Cloak) return EnumToString(Enums::WardrobeType::Fullbody);
    return EnumToString(type);
}

std::string LanguageDocumentPath(Enums::Lang lang) {
    return "Language/" + EnumToString(lang);
}

std::string SexFolderName(Enums::Sex sex) {
    // The folder spelling differs from the member name "Female", so EnumToString would give
    // another path.
    return sex == Enums::Sex::Female ? "FeMale" : "Male";
}

int MatchTypeResultMode(MatchType type) {
    switch (type) {
        // Stored numbers, separate from the enum's own: BackstageAngle is member 4 but is stored
        // as 3.
        case MatchType::Match: return 1;
        case MatchType::Promo: return 2;
        case MatchType::InRingAngle:
        case MatchType::BackstageAngle: return 3;
        default: return 0;
    }
}
