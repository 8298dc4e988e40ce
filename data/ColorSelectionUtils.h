#pragma once
#include <string>

class ItemWardrobeData;

// The player's chosen colour of each wardrobe item, kept in the plain preference store so it
// survives a new game.
class ColorSelectionUtils {
public:
    ColorSelectionUtils() = delete;

    static constexpr const char* WardrobeDataKeyPrefix = "WardrobeDataKey";

    // The prefix followed directly by the item name.
    static std::string GetPreferenceKey(const ItemWardrobeData& data);
    // The stored choice; 0 (the first colour) when none is stored or the stored number names
    // no colour variant of the item.
    static int GetWardrobeItemSelectedColorIndex(const ItemWardrobeData& data);
    // Stores the choice and saves the store at once. A number that names no variant is stored
    // as 0.
    static void SetWardrobeItemSelectedColorIndex(const ItemWardrobeData& data, int index);
};
