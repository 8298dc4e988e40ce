/*
 * Draws, caches and restores the opponents offered for a match or promo segment, and handles the
 * purchase of a manager. PrepareOffers drives the flow: it looks for a saved entry, rebuilds the
 * offers from it and, when no wrestler results, draws new ones and appends them to the player's
 * cache. An ordinary draw takes difficulties first, then the rewards derived from them, then
 * opponents from the pool. The lists in Offers are tied together by index alone, so card 0 carries
 * the hardest difficulty. The cache holds base rewards; the rival's bonus is added afterwards on
 * each call.
 */
#include "show/ShowOpponentOffers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"

namespace ShowOpponentOffers {

Tuning Tuning::FromCatalogues() {
    Tuning t;
    // The two catalogues are checked independently, so with just one of them present the other's
    // fields keep their defaults, such as a medium band of 4 to 7.
    if (auto* mg = MinigamesDataManager::instance) {
        // Designer values that leave a difficulty without a band were logged at load; the
        // nearest sound band is used.
        std::tie(t.mediumStart, t.mediumEnd) = MinigamesDataManager::NearestSoundDifficultyBands(
            mg->MediumDifficultyStartPoint(), mg->MediumDifficultyEndPoint());
    }
    if (auto* lp = LevelProgressionDataManager::instance) {
        t.matchLow = lp->MatchLowReward();
        t.matchMedium = lp->MatchMediumReward();
        t.matchHigh = lp->MatchHighReward();
        t.promoLow = lp->PromoLowReward();
        t.promoMedium = lp->PromoMediumReward();
        t.promoHigh = lp->PromoHighReward();
    }
    return t;
}

std::vector<int> DrawDifficulties(bool isMatch, const Tuning& tuning, engine::Random& random) {
    std::vector<int> out;
    if (isMatch) {
        const float s = tuning.mediumStart;
        const float e = tuning.mediumEnd;
        for (int i = 0; i < 3; ++i) {
            float drawn = 0.0f;
            // The band is picked before the value, so its width has no effect on how often it
            // comes up. With a medium band of 4 to 7 the ranges are 1 to 3, 4 to 7 and 8 to 10.
            switch (random.Range(0, 3)) {
                case 0: drawn = random.Range(1.0f, s - 1.0f); break;
                case 1: drawn = random.Range(s, e); break;
                default: drawn = random.Range(e + 1.0f, 10.0f); break;
            }
            // The clamp holds the 1 to 10 range even for extreme tuning: a mediumEnd of 10 would
            // start the hard range at 11.
            out.push_back(std::clamp(engine::MathUtil::RoundToInt(drawn), 1, 10));
        }
    } else {
        out = {3, 6, 9};
    }
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

namespace {

struct Band {
    float from;
    float to;
    float width;
    RewardPair pair;
};

// Distance from d to [from, to]; 0 inside.
float DistanceTo(float d, const Band& b) {
    if (d < b.from) return b.from - d;
    if (d > b.to) return d - b.to;
    return 0.0f;
}

}  // namespace

// Finds the band holding the difficulty, then interpolates linearly between the two rewards of its
// pair. With the default tuning, difficulty 9 lies in the hard band 8 to 10, so t is (9 - 8) / 2 =
// 0.5 and the reward is 9 + 0.5 * 6 = 12.
int MatchReward(int difficulty, const Tuning& tuning) {
    const float s = tuning.mediumStart;
    const float e = tuning.mediumEnd;
    const float d = static_cast<float>(difficulty);
    const Band bands[3] = {
        {1.0f, s - 1.0f, std::fabs(s - 2.0f), tuning.matchLow},
        {s, e, std::fabs(e - s), tuning.matchMedium},
        {e + 1.0f, 10.0f, std::fabs(10.0f - (e + 1.0f)), tuning.matchHigh},
    };
    const Band* band = nullptr;
    for (const Band& b : bands)
        if (b.from <= b.to && d >= b.from && d <= b.to) {
            band = &b;
            break;
        }
    // Whole difficulties can fall between bands when the tuning is fractional. With mediumStart
    // 4.5 the easy band ends at 3.5 and difficulty 4 is in neither; both are 0.5 away, and the
    // strict comparison below keeps the earlier, easy one. There t would be 3 / 2.5 = 1.2, which
    // the later clamp cuts to 1, paying 5 by default.
    if (!band) {
        engine::Log::Warning("Opponent difficulty not within specified range: " + std::to_string(difficulty));
        float best = std::numeric_limits<float>::infinity();
        for (const Band& b : bands) {
            const float dist = DistanceTo(d, b);
            if (dist < best) {
                best = dist;
                band = &b;
            }
        }
    }
    // A band of no width pays its easiest value; below or above the band the ends are paid.
    float t = band->width > 0.0f ? (d - band->from) / band->width : (d > band->from ? 1.0f : 0.0f);
    // The negated test sends NaN to 0 as well as negative values; a plain t < 0 would let NaN
    // through to the rounding.
    if (!(t >= 0.0f)) t = 0.0f;
    t = std::min(t, 1.0f);
    const float value = band->pair.first + t * (band->pair.second - band->pair.first);
    return engine::MathUtil::RoundToInt(value);
}

std::vector<int> Rewards(const std::vector<int>& difficulties, bool isMatch, const Tuning& tuning) {
    std::vector<int> out;
    if (isMatch) {
        for (int d : difficulties) out.push_back(MatchReward(d, tuning));
    } else {
        // Promo rewards ignore the difficulty values and use just their count. With three
        // difficulties the resize changes nothing, and sorting turns the default 1, 2, 5 into 5,
        // 2, 1 to line up with difficulties 9, 6, 3.
        out = {tuning.promoLow, tuning.promoMedium, tuning.promoHigh};
        out.resize(difficulties.size(), tuning.promoLow);
    }
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

// The contract position selects the roster filter. For MAIN the order of the tests matters:
// challengeMidCardInMain wins over playerIsMidTitleChampion when both are set. Positions without a
// case of their own, such as OPENER and LOWER, share the default.
Roster OpponentPool(const PromotionData& promotion) {
    switch (promotion.contractPosition) {
        case Enums::Position::MID:
        case Enums::Position::UPPER:
            return promotion.HasMidTitle() ? promotion.PromotionRosterWithoutChampion()
                                           : promotion.PromotionRosterWithoutChampions();
        case Enums::Position::MAIN:
            if (promotion.challengeMidCardInMain) return promotion.PromotionRosterWithoutChampion();
            if (promotion.playerIsMidTitleChampion) return promotion.PromotionRosterWithoutChampions();
            return promotion.PromotionRosterWithoutMidTitleChampion();
        default:
            return promotion.PromotionRosterWithoutChampions();
    }
}

Roster ChooseOpponents(const Roster& poolIn, const FeudData* feud, engine::Random& random) {
    // Null entries are dropped first because the searches below dereference each element without a
    // check.
    Roster pool;
    for (const auto& entry : poolIn)
        if (entry) pool.push_back(entry);
    Roster chosen;
    if (feud) {
        auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e->Name() == feud->opponentName; });
        if (it != pool.end()) {
            // The rival is copied before the erase invalidates the iterator, and leaves the pool
            // so that the random draw can't offer the same entry twice.
            chosen.push_back(*it);
            pool.erase(it);
        }
    }
    while (chosen.size() < 3 && !pool.empty()) {
        // The upper bound of the integer Range has to be exclusive, since the result indexes the
        // pool directly. A pool that runs out early gives fewer than three opponents.
        const int i = random.Range(0, static_cast<int>(pool.size()));
        chosen.push_back(pool[static_cast<size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    auto holder = std::find_if(chosen.begin(), chosen.end(),
                               [](const auto& e) { return e->isChampion || e->isMidTitleChampion; });
    // Swapping moves the first title holder found to card 0, where the hardest difficulty and
    // largest base reward sit. Rival A, then B, then champion C becomes C, B, A, so the rival may
    // lose the first card.
    if (holder != chosen.end()) std::iter_swap(chosen.begin(), holder);
    return chosen;
}

// The reward runs in one line from the easiest medium value to the hardest high value, across
// mediumStart to 10. By default difficulty 8 gives t = 4 / 6, and 6 + t * 9 = 12.
Offers FinalFeudOffer(const PromotionData& promotion, const FeudData& feud, const Tuning& tuning,
                      engine::Random& random) {
    Offers offers;
    const float s = tuning.mediumStart;
    const int d = std::min(random.Range(static_cast<int>(std::trunc(s)), 10), 10);
    const float width = 10.0f - s;
    float t = width > 0.0f ? (static_cast<float>(d) - s) / width : 1.0f;
    // Truncating a fractional start can put d below it: with mediumStart 4.5, d may be 4 and t
    // negative, so the clamp pays the easiest medium reward.
    t = std::clamp(t, 0.0f, 1.0f);
    const float reward =
        tuning.matchMedium.first + t * (tuning.matchHigh.second - tuning.matchMedium.first);
    engine::Log::Info("Feud opponent: " + feud.opponentName);
    for (const auto& entry : promotion.roster) {
        if (entry && entry->Name() == feud.opponentName) {
            engine::Log::Info("found opponent");
            offers.wrestlers.push_back(entry);
            offers.difficulty.push_back(d);
            offers.reward.push_back(engine::MathUtil::RoundToInt(reward));
            break;
        }
    }
    return offers;
}

int RecalculateFeudReward(int baseReward, const FeudData& feud) {
    // The thresholds are strict and must be tested from the highest down. Heat of exactly 90 gives
    // +3, and exactly 30 gives no bonus.
    if (feud.heatLevel > 90.0f) return baseReward + 5;
    if (feud.heatLevel > 60.0f) return baseReward + 3;
    if (feud.heatLevel > 30.0f) return baseReward + 1;
    return baseReward;
}

namespace {

bool HasTitleEntry(const std::vector<PlayerData::Championship>& titles, const PromotionData& promotion) {
    return std::any_of(titles.begin(), titles.end(), [&](const PlayerData::Championship& c) {
        // Titles are matched by promotion name, and an entry with a null promotion counts as no
        // match.
        return c.promotion && c.promotion->promotionName == promotion.promotionName;
    });
}

}  // namespace

// The result points into the cache vector, so it must be used up before anything is appended to
// that vector. PrepareOffers does this by copying the entry into Offers first.
const PlayerData::ShowOpponentList* FindCachedOffers(const std::vector<PlayerData::ShowOpponentList>& cache,
                                                     const PlayerData& player, const PromotionData& promotion) {
    const PlayerData::ShowOpponentList* found = nullptr;
    for (const auto& entry : cache) {
        if (entry.promotion != promotion.promotionName) continue;
        // This test reads the player and the promotion but nothing of the entry, so on the last
        // day the promotion's entries are either all usable or all skipped.
        if (promotion.contractDaysLeft() == 1) {
            const bool worldTitleWithMid = HasTitleEntry(player.championships, promotion) && promotion.HasMidTitle();
            const bool midTitleWithWorld =
                HasTitleEntry(player.midTitleChampionships, promotion) && promotion.playerIsChampion;
            if (worldTitleWithMid || midTitleWithWorld) continue;
        }
        // The loop goes on after a match so that a later entry replaces an earlier one.
        // PrepareOffers appends a new entry when an old one restores to nobody, and the newer must
        // win.
        found = &entry;
    }
    return found;
}

Offers RestoreOffers(const PlayerData::ShowOpponentList& entry, const PromotionData& promotion) {
    Offers offers;
    for (size_t i = 0; i < entry.opponentNames.size(); ++i) {
        auto wrestler = promotion.GetWrestlerFromName(entry.opponentNames[i]);
        if (!wrestler) {
            engine::Log::Warning("Offered opponent " + entry.opponentNames[i] + " is no longer on the roster of " +
                                 promotion.promotionName);
            // Skipping the whole line, numbers included, keeps the remaining wrestlers aligned
            // with their own difficulty and reward.
            continue;
        }
        offers.wrestlers.push_back(wrestler);
        offers.difficulty.push_back(i < entry.opponentDifficulty.size() ? entry.opponentDifficulty[i] : 1);
        offers.reward.push_back(i < entry.opponentReward.size() ? entry.opponentReward[i] : 0);
    }
    // The lists keep one value per card even when fewer wrestlers are left.
    for (size_t i = entry.opponentNames.size(); i < entry.opponentDifficulty.size(); ++i) {
        offers.difficulty.push_back(entry.opponentDifficulty[i]);
        offers.reward.push_back(i < entry.opponentReward.size() ? entry.opponentReward[i] : 0);
    }
    return offers;
}

PlayerData::ShowOpponentList MakeCacheEntry(const Offers& offers, const PlayerData& /*player*/,
                                            const PromotionData& promotion) {
    PlayerData::ShowOpponentList entry;
    entry.promotion = promotion.promotionName;
    entry.opponentDifficulty = offers.difficulty;
    entry.opponentReward = offers.reward;
    const bool lastDate = promotion.contractDaysLeft() == 1;
    for (const auto& w : offers.wrestlers) {
        // On the last day a holder of one title is left out of the names when the player holds the
        // other. The numbers were copied whole above, so the names may be fewer, which the second
        // loop of RestoreOffers allows for.
        if (lastDate && ((w->isChampion && promotion.playerIsMidTitleChampion) ||
                         (w->isMidTitleChampion && promotion.playerIsChampion)))
            continue;
        entry.opponentNames.push_back(w->Name());
    }
    return entry;
}

namespace {

Offers DrawOrdinaryOffers(const PlayerData& player, const PromotionData& promotion, bool isMatch,
                          const Tuning& tuning, engine::Random& random) {
    Offers offers;
    offers.difficulty = DrawDifficulties(isMatch, tuning, random);
    offers.reward = Rewards(offers.difficulty, isMatch, tuning);
    offers.wrestlers = ChooseOpponents(OpponentPool(promotion), player.GetActiveFeudForPromotion(promotion), random);
    return offers;
}

}  // namespace

Offers PrepareOffers(PlayerData& player, const PromotionData& promotion, bool isMatch, bool finalFeudMatch,
                     const Tuning& tuning, engine::Random& random, bool& newEntry) {
    auto& cache = isMatch ? player.matchOpponentList : player.promoOpponentList;
    newEntry = false;
    Offers offers;
    if (const auto* entry = FindCachedOffers(cache, player, promotion)) offers = RestoreOffers(*entry, promotion);
    // This covers both a missing entry and one whose wrestlers have all left the roster. A usable
    // saved entry takes precedence even over finalFeudMatch.
    if (offers.empty()) {
        const FeudData* feud = player.GetActiveFeudForPromotion(promotion);
        if (finalFeudMatch && feud) offers = FinalFeudOffer(promotion, *feud, tuning, random);
        if (offers.empty()) {
            if (finalFeudMatch)
                engine::Log::Warning("The rival of the final feud match is not on the roster of " +
                                     promotion.promotionName + "; ordinary opponents are offered");
            offers = DrawOrdinaryOffers(player, promotion, isMatch, tuning, random);
        }
        // The entry must be stored before the bonus below is applied, or the bonus would be added
        // again on each restore: a base of 7 at heat 95 would show 12, then 17, instead of 12 each
        // time.
        cache.push_back(MakeCacheEntry(offers, player, promotion));
        newEntry = true;
    }
    if (const FeudData* feud = player.GetActiveFeudForPromotion(promotion)) {
        for (size_t i = 0; i < offers.wrestlers.size() && i < offers.reward.size(); ++i)
            if (offers.wrestlers[i]->Name() == feud->opponentName)
                offers.reward[i] = RecalculateFeudReward(offers.reward[i], *feud);
    }
    return offers;
}

Enums::InventoryPosition InventoryPositionFor(const PromotionData& promotion) {
    // Holding the title overrides the contract position, so this has to come before the switch.
    if (promotion.playerIsChampion) return Enums::InventoryPosition::CHAMPION;
    switch (promotion.contractPosition) {
        case Enums::Position::OPENER: return Enums::InventoryPosition::OPENER;
        case Enums::Position::LOWER: return Enums::InventoryPosition::LOWER_CARD;
        case Enums::Position::MID: return Enums::InventoryPosition::MID_CARD;
        case Enums::Position::UPPER: return Enums::InventoryPosition::UPPER_CARD;
        case Enums::Position::MAIN: return Enums::InventoryPosition::MAIN_EVENT;
    }
    return Enums::InventoryPosition::NONE;
}

PlayerData::Inventory* ManagerInventory(PlayerData& player, const PromotionData& promotion) {
    return player.InventoryFor(InventoryPositionFor(promotion));
}

bool BuyManager(PlayerData& player, const PromotionData& promotion, int cost) {
    PlayerData::Inventory* inventory = ManagerInventory(player, promotion);
    // Everything is checked before anything changes, so a refusal leaves money and inventory as
    // they were. A negative cost would otherwise add money; a cost equal to the player's money is
    // accepted and leaves 0.
    if (!inventory || cost < 0 || player.money() < cost) {
        engine::Log::Warning("A manager costs " + std::to_string(cost) + " and the player has " +
                             std::to_string(player.money()) + ": not bought");
        return false;
    }
    player.money(player.money() - cost);
    inventory->Manager(inventory->Manager() + 1);
    return true;
}

}  // namespace ShowOpponentOffers
