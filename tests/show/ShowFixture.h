#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/FeudData.h"
#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"

// Small promotions for the show's rules: a roster of named wrestlers with the titles where the
// test puts them.
namespace showtest {

inline PromotionData::RosterEntry Wrestler(const std::string& name, bool world = false, bool mid = false) {
    auto entry = std::make_shared<PromotionData::PromotionWrestlerData>();
    entry->wrestlerData = std::make_shared<WrestlerData>();
    entry->wrestlerData->wrestlerName = name;
    entry->isChampion = world;
    entry->isMidTitleChampion = mid;
    return entry;
}

// "Brasa Pro", promoter "Dona Ilse", with the given roster; "Champ" holds the world title and
// "Midder" the mid title when they are named in the roster.
inline std::shared_ptr<PromotionData> Promotion(const std::vector<std::string>& names,
                                               Enums::Position position = Enums::Position::OPENER) {
    auto p = std::make_shared<PromotionData>();
    p->promotionName = "Brasa Pro";
    p->promoterName = "Dona Ilse";
    p->eventName = "Brasa Fuego";
    p->eventLocation = "Porto";
    p->contractPosition = position;
    p->playerPosition = position;
    p->_contractDatesLeft = 5;
    p->promotionUnlockLevel = 1;
    p->promotionUnlockLowerCard = 5;
    p->promotionUnlockMidCard = 9;
    p->promotionUnlockUpperCard = 13;
    p->promotionUnlockMainEvent = 17;
    for (const auto& n : names) p->roster.push_back(Wrestler(n, n == "Champ", n == "Midder"));
    return p;
}

inline FeudData Feud(const std::string& rival, float heat, int matches = 0, int promos = 0) {
    return FeudData(rival, "Brasa Pro", heat, matches, promos, 0, false, engine::DateTime::MinValue());
}

}  // namespace showtest
