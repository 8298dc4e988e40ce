#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/WrestlerData.h"
#include "engine/Component.h"

// Every wrestler the game knows, in the order of the wrestlers document. One per scene.
class WrestlerDataManager : public engine::Component {
public:
    static inline WrestlerDataManager* instance = nullptr;

    std::vector<std::shared_ptr<WrestlerData>> _allWrestlerData;
    const std::vector<std::shared_ptr<WrestlerData>>& AllWrestlerData() const { return _allWrestlerData; }

    // Builds the list from the resource "Wrestlers/WrestlersInfo"; answers whether it was read.
    bool LoadWrestlersInfo();
    // The same from a document's text (a missing or malformed document leaves the list empty).
    bool LoadWrestlersInfoFromText(std::string_view text);
    // The first wrestler of exactly that name, or null.
    std::shared_ptr<WrestlerData> GetWrestlerByName(std::string_view name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
