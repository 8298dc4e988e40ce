/*
 * Keeps one colour index per item name in the preference store and checks it against the item's
 * variants on both reading and writing, since the list may have changed between the two.
 */
#include "data/ColorSelectionUtils.h"

#include "data/ItemWardrobeData.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {
// The sign is tested before the cast, because -1 as size_t would be a huge number. With no
// variants even 0 fails.
bool NamesAVariant(const ItemWardrobeData& data, int index) {
    return index >= 0 && static_cast<size_t>(index) < data.possibleColors.size();
}
}  // namespace

std::string ColorSelectionUtils::GetPreferenceKey(const ItemWardrobeData& data) {
    return std::string(WardrobeDataKeyPrefix) + data.itemName;
}

int ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(const ItemWardrobeData& data) {
    const int stored = engine::Preferences::current().GetInt(GetPreferenceKey(data), 0);
    return NamesAVariant(data, stored) ? stored : 0;
}

void ColorSelectionUtils::SetWardrobeItemSelectedColorIndex(const ItemWardrobeData& data, int index) {
    // 0 passes without a warning even for an item that has no variants.
    if (!NamesAVariant(data, index) && index != 0) {
        engine::Log::Warning("Colour " + std::to_string(index) + " of " + data.itemName +
                             " names no variant; the first colour is kept.");
        index = 0;
    }
    engine::PreferenceStore& store = engine::Preferences::current();
    store.SetInt(GetPreferenceKey(data), index);
    store.Save();
}
