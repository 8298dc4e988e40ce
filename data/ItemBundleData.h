#pragma once
#include <memory>
#include <vector>

#include "data/ItemData.h"

// Several items given together, each applied in list order.
class ItemBundleData : public ItemData {
public:
    std::vector<std::shared_ptr<ItemData>> bundleItens;

    // Empty entries are skipped; a bundle that contains itself (directly or through another
    // bundle) is opened once, not forever.
    void Bought() override;

private:
    bool _opening = false;
};
