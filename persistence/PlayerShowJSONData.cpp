/*
 * Copies the player's match and promo opponent lists between the live PlayerData and a record that
 * goes to and from JSON. On a save, SetShowData fills a record through Saved, and the save service
 * turns it into text. On a load, GetShowData replaces both live lists through Live, which drops
 * entries it cannot use.
 */
#include "persistence/PlayerShowJSONData.h"

#include "data/PlayerData.h"
#include "engine/Log.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void PlayerShowJSONData::ShowOpponentList::FromJson(const Json& j) {
    Read(j, "promotion", promotion);
    Read(j, "opponentNames", opponentNames);
    Read(j, "opponentDifficulty", opponentDifficulty);
    Read(j, "opponentReward", opponentReward);
}
void PlayerShowJSONData::ShowOpponentList::ToJson(Json& j) const {
    Write(j, "promotion", promotion);
    Write(j, "opponentNames", opponentNames);
    Write(j, "opponentDifficulty", opponentDifficulty);
    Write(j, "opponentReward", opponentReward);
}

void PlayerShowJSONData::FromJson(const Json& j) {
    Read(j, "matchOpponentList", matchOpponentList);
    Read(j, "promoOpponentList", promoOpponentList);
}
void PlayerShowJSONData::ToJson(Json& j) const {
    Write(j, "matchOpponentList", matchOpponentList);
    Write(j, "promoOpponentList", promoOpponentList);
}

namespace {

std::vector<PlayerShowJSONData::ShowOpponentList> Saved(const std::vector<PlayerData::ShowOpponentList>& live) {
    std::vector<PlayerShowJSONData::ShowOpponentList> out;
    // The braces fill the stored struct in its declared order. Difficulty and reward are both
    // lists of int, so swapping them would still compile and silently exchange the two.
    for (const auto& e : live) out.push_back({e.promotion, e.opponentNames, e.opponentDifficulty, e.opponentReward});
    return out;
}

std::vector<PlayerData::ShowOpponentList> Live(const std::vector<PlayerShowJSONData::ShowOpponentList>& saved) {
    std::vector<PlayerData::ShowOpponentList> out;
    for (const auto& e : saved) {
        // The three lists are parallel: index i in each describes the same opponent. With 3 names,
        // 3 difficulties and 2 rewards, the whole entry is skipped rather than cut to 2, and the
        // other promotions still load.
        if (e.opponentNames.size() != e.opponentDifficulty.size() || e.opponentNames.size() != e.opponentReward.size()) {
            engine::Log::Warning("[Save] the saved opponents of " + e.promotion +
                                 " have lists of different lengths; they are drawn again");
            continue;
        }
        out.push_back({e.promotion, e.opponentNames, e.opponentDifficulty, e.opponentReward});
    }
    return out;
}

}  // namespace

PlayerShowJSONData PlayerShowJSONData::SetShowData(const PlayerData& player) {
    PlayerShowJSONData data;
    data.matchOpponentList = Saved(player.matchOpponentList);
    data.promoOpponentList = Saved(player.promoOpponentList);
    return data;
}

void PlayerShowJSONData::GetShowData(PlayerData& player, const PlayerShowJSONData* data) {
    // Without a record both lists are emptied rather than left alone, so offers from before the
    // load do not linger.
    player.matchOpponentList = data ? Live(data->matchOpponentList) : std::vector<PlayerData::ShowOpponentList>{};
    player.promoOpponentList = data ? Live(data->promoOpponentList) : std::vector<PlayerData::ShowOpponentList>{};
}

// The player record's own operations on its show record.
PlayerShowJSONData PlayerData::SetShowData() const { return PlayerShowJSONData::SetShowData(*this); }
void PlayerData::GetShowData(const PlayerShowJSONData* p_data) { PlayerShowJSONData::GetShowData(*this, p_data); }
