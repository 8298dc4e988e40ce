/*
 * Builds the list of known wrestlers from a JSON resource and finds them by name.
 * LoadWrestlersInfo fetches the text and hands it to LoadWrestlersInfoFromText, which parses it
 * and makes one shared record per entry. Lookups find nothing until one of the two has succeeded.
 */
#include "data/WrestlerDataManager.h"

#include "data/WrestlersInfoJSONData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

void WrestlerDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple WrestlerDataManager!");
}

void WrestlerDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

bool WrestlerDataManager::LoadWrestlersInfo() {
    auto text = engine::Resources::LoadText("Wrestlers/WrestlersInfo");
    if (!text) {
        _allWrestlerData.clear();
        engine::Log::Error("Wrestlers/WrestlersInfo could not be loaded; no wrestlers known");
        return false;
    }
    return LoadWrestlersInfoFromText(*text);
}

bool WrestlerDataManager::LoadWrestlersInfoFromText(std::string_view text) {
    // Emptied before parsing, so a second load replaces the list instead of adding to it.
    _allWrestlerData.clear();
    auto doc = JsonFields::FromText<WrestlersInfoJSONData>(text, "Wrestlers/WrestlersInfo");
    if (!doc) return false;
    for (const auto& entry : doc->Wrestlers) {
        auto w = std::make_shared<WrestlerData>();
        w->wrestlerName = entry.Name;
        _allWrestlerData.push_back(std::move(w));
    }
    return true;
}

std::shared_ptr<WrestlerData> WrestlerDataManager::GetWrestlerByName(std::string_view name) const {
    // Scans in document order.
    for (const auto& w : _allWrestlerData)
        if (w && w->wrestlerName == name) return w;
    return nullptr;
}
