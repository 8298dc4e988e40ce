#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"

class PlayerData;

// The opponents already offered at today's shows (document "ShowData"), per promotion, for
// matches and for promos.
class PlayerShowJSONData {
public:
    // PlayerData.ShowOpponentList as stored.
    struct ShowOpponentList {
        std::string promotion;
        std::vector<std::string> opponentNames;
        std::vector<int> opponentDifficulty;
        std::vector<int> opponentReward;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    std::vector<ShowOpponentList> matchOpponentList;
    std::vector<ShowOpponentList> promoOpponentList;

    // A record holding copies of the player's two lists.
    static PlayerShowJSONData SetShowData(const PlayerData& player);
    // The player's two lists become new lists copied from the record, or empty ones without a
    // record. An entry whose three lists differ in length (a damaged save) is left out, so no
    // reader indexes past the end of one of them.
    static void GetShowData(PlayerData& player, const PlayerShowJSONData* data);

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
