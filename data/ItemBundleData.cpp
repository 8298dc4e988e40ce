#include "data/ItemBundleData.h"

#include "engine/Log.h"

void ItemBundleData::Bought() {
    if (_opening) {
        engine::Log::Warning("The bundle " + itemName + " contains itself; it is opened once.");
        return;
    }
    _opening = true;
    // A copy, so a contained item that edits this list cannot pull it from under the loop.
    const std::vector<std::shared_ptr<ItemData>> items = bundleItens;
    for (const auto& item : items)
        if (item) item->Bought();
    _opening = false;
}
