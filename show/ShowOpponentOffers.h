#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "engine/Random.h"

// The opponents the promoter offers at a show, each with a difficulty (1 to 10) and a reward
// (the over the segment can earn), and the day's cache of them in the player record.
namespace ShowOpponentOffers {

using Roster = std::vector<PromotionData::RosterEntry>;
using RewardPair = std::pair<float, float>;  // reward at the band's easiest and hardest difficulty

// The designer's tuning the offers are drawn with.
struct Tuning {
    // The medium band runs from start to end; the easy band below it, the hard band above.
    float mediumStart = 4.0f;
    float mediumEnd = 7.0f;
    RewardPair matchLow{3.0f, 5.0f};
    RewardPair matchMedium{6.0f, 8.0f};
    RewardPair matchHigh{9.0f, 15.0f};
    int promoLow = 1;
    int promoMedium = 2;
    int promoHigh = 5;

    // From the minigame and level catalogues when they are in the scene, else these defaults.
    static Tuning FromCatalogues();
};

struct Offers {
    Roster wrestlers;             // in card order
    std::vector<int> difficulty;  // in card order, hardest first
    std::vector<int> reward;      // in card order, largest first
    bool empty() const { return wrestlers.empty(); }
};

// Three difficulties, hardest first: for a match each drawn in a band picked at random and
// rounded half to even; for a promo or an angle 9, 6 and 3.
std::vector<int> DrawDifficulties(bool isMatch, const Tuning& tuning, engine::Random& random);
// A match's reward for a difficulty: the band's pair, from its easiest to its hardest value. A
// difficulty in no band is paid as in the nearest band (with a warning), so every offer has a
// reward.
int MatchReward(int difficulty, const Tuning& tuning);
// One reward per difficulty, largest first.
std::vector<int> Rewards(const std::vector<int>& difficulties, bool isMatch, const Tuning& tuning);

// The part of the roster the player may face, by the contract's card position and the titles.
Roster OpponentPool(const PromotionData& promotion);
// Up to three from the pool: the rival first (when in the pool), then at random; a title
// holder among them takes the first card.
Roster ChooseOpponents(const Roster& pool, const FeudData* feud, engine::Random& random);

// A feud's final match: only the rival, at a difficulty from the medium start to 9. Without
// the rival on the roster there is nobody to offer: the answer is empty (the caller then draws
// ordinary offers so the player still has someone to confirm).
Offers FinalFeudOffer(const PromotionData& promotion, const FeudData& feud, const Tuning& tuning,
                      engine::Random& random);
// The rival's card pays more as the feud heats up: +5 above heat 90, +3 above 60, +1 above 30.
int RecalculateFeudReward(int baseReward, const FeudData& feud);

// The saved entry today's offers are restored from, or null to draw new ones. Entries of this
// promotion are read in order and the last usable one wins; one is not used at the contract's
// last date when a title changed hands since it was drawn.
const PlayerData::ShowOpponentList* FindCachedOffers(const std::vector<PlayerData::ShowOpponentList>& cache,
                                                     const PlayerData& player, const PromotionData& promotion);
// The offers of a saved entry; a name no longer on the roster is dropped with its line.
Offers RestoreOffers(const PlayerData::ShowOpponentList& entry, const PromotionData& promotion);
// The entry kept for the rest of the day (the base rewards, before any rival bonus).
PlayerData::ShowOpponentList MakeCacheEntry(const Offers& offers, const PlayerData& player,
                                            const PromotionData& promotion);

// Today's offers for this show: from the cache, or drawn and added to it (newEntry tells the
// caller to save the show record). The rival's bonus is added to the answer, not to the cache.
Offers PrepareOffers(PlayerData& player, const PromotionData& promotion, bool isMatch, bool finalFeudMatch,
                     const Tuning& tuning, engine::Random& random, bool& newEntry);

// The player's boosts for this promotion's show: the champion's when the player holds its
// world title, else those of the contract's card position.
PlayerData::Inventory* ManagerInventory(PlayerData& player, const PromotionData& promotion);
Enums::InventoryPosition InventoryPositionFor(const PromotionData& promotion);
// Buys one manager on the spot for `cost`: refused (false, nothing changes) when the player's
// money has fallen below the cost since the dialog was drawn.
bool BuyManager(PlayerData& player, const PromotionData& promotion, int cost);

}  // namespace ShowOpponentOffers
