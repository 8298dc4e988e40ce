/*
 * Implements the rules that keep a player's career record consistent when its values change.
 * Raising the over score drives the level loop, which refreshes the two thresholds around the
 * current level and then informs the progression and promotion managers when those exist. The two
 * ranking boards follow one path: the player's own row is updated, the board is sorted, and a
 * place is read from the sorted order. Feuds are matched to promotions by name, while titles are
 * matched by the identity of the shared promotion record. Pointers handed out for inventories and
 * feuds refer to the live record, so changes made through them take effect directly.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/LevelProgressionDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "engine/Log.h"

// Copies through the setters rather than the raw fields, so a negative count written directly into
// a public field arrives as 0 in the copy.
PlayerData::Inventory::Inventory(const Inventory& other) {
    Contract(other._contract);
    Manager(other._manager);
    Referee(other._referee);
}

PlayerData::Inventory& PlayerData::Inventory::operator=(const Inventory& other) {
    Contract(other._contract);
    Manager(other._manager);
    Referee(other._referee);
    return *this;
}

// Only the value read is rounded: a stored 7.9 reads as 7, and the fraction stays in the field,
// where small gains can still add up.
float PlayerData::Strength() const { return std::floor(_strength); }
float PlayerData::Technical() const { return std::floor(_technical); }
float PlayerData::Speed() const { return std::floor(_speed); }
float PlayerData::Charisma() const { return std::floor(_charisma); }

float PlayerData::LevelRatio(int64_t over, int64_t base, int64_t next) {
    // Differences in 64 bits so extreme values cannot overflow; an empty span (level 0, or two
    // equal thresholds) has no progress to show instead of dividing by zero.
    const int64_t span = next - base;
    if (span == 0) return 0.0f;
    // The result is not clamped: with base 100 and next 200, an over of 150 gives 0.5, while 80
    // gives -0.2.
    return static_cast<float>(over - base) / static_cast<float>(span);
}

float PlayerData::OverLevelRatio() const {
    return LevelRatio(_over, _overBasePreviousLevel, _overToNextLevel);
}

int PlayerData::OverToNextLevelRequirement() const {
    const int64_t span = static_cast<int64_t>(_overToNextLevel) - _overBasePreviousLevel;
    // Two int thresholds can lie further apart than an int can hold, so the 64-bit span is clamped
    // before it is narrowed.
    return static_cast<int>(std::clamp<int64_t>(span, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The requirement of the current level is the upper threshold and that of the level before it is
// the base. Both are cached, so this has to run after each change of level, or the ratios and the
// level-up test keep using the old span.
void PlayerData::AvaliateNextLevelOver() {
    if (LevelProgressionDataManager* lp = LevelProgressionDataManager::instance) {
        _overToNextLevel = lp->GetOverRequired(level);
        _overBasePreviousLevel = lp->GetOverRequired(level - 1);
    } else {
        // Without the catalogue the level table is empty.
        _overToNextLevel = LevelProgressionDataManager::OverRequiredFor({}, level);
        _overBasePreviousLevel = LevelProgressionDataManager::OverRequiredFor({}, level - 1);
    }
}

void PlayerData::Over(int value) {
    // Taken before anything is written: the level loop replaces both thresholds, yet the progress
    // made has to be measured from the old position.
    const int o = _over;
    const int n = _overToNextLevel;
    const int b = _overBasePreviousLevel;
    _over = value;
    const float r0 = LevelRatio(o, b, n);
    oldOverLevelRatio = r0;

    // A threshold of INT_MAX is the end of the level scale: nothing can pass it.
    const auto reached = [this] {
        // Reads the fields at each call, so the loop below sees every refreshed threshold. Landing
        // exactly on the threshold counts as reaching it.
        return _overToNextLevel != std::numeric_limits<int>::max() && _over >= _overToNextLevel;
    };
    // Without a level gain, the change is the plain difference within the same span and may be
    // negative: from 150 to 120 between 100 and 200 gives -0.3. A falling score never lowers the
    // level.
    if (!reached()) {
        hasLeveledUp = false;
        levelUpQuantity = 0;
        overPercentageChanged = LevelRatio(value, b, n) - r0;
        return;
    }

    hasLeveledUp = true;
    level += 1;
    levelUpQuantity = 1;
    AvaliateNextLevelOver();
    // One large gain can cross several levels. The loop ends once the refreshed threshold lies
    // above the score or is INT_MAX.
    while (reached()) {
        level += 1;
        levelUpQuantity += 1;
        AvaliateNextLevelOver();
    }
    // Called once after the loop with the total gained, when the level and its thresholds have
    // settled.
    if (LevelProgressionDataManager* lp = LevelProgressionDataManager::instance) lp->GetLevelUpPerks(levelUpQuantity);
    if (PromotionDataManager* pm = PromotionDataManager::instance) pm->UpdatePromotionPosition();
    const float r1 = LevelRatio(_over, _overBasePreviousLevel, _overToNextLevel);
    // Progress counted in whole bars. Going from 150 in the span 100 to 200 up to 250 in the span
    // 200 to 300 gives 0.5 + 1 - 0.5 = 1.0, one full bar.
    overPercentageChanged = r1 + static_cast<float>(levelUpQuantity) - r0;
}

// Sets the score to exactly the cached threshold, which counts as reached unless it is INT_MAX.
// Any score above the threshold is not kept.
void PlayerData::LevelUp() { Over(OverToNextLevel()); }

// The vector is new but its pointers lead into this object, so they must not outlive it, and a
// copied player needs its own call.
std::vector<PlayerData::Inventory*> PlayerData::AllInventories() {
    return {&inventoryOpener,    &inventoryLowerCard, &inventoryMiddleCard,
            &inventoryUpperCard, &inventoryMainEvent, &inventoryChampion};
}

std::vector<const PlayerData::Inventory*> PlayerData::AllInventories() const {
    return {&inventoryOpener,    &inventoryLowerCard, &inventoryMiddleCard,
            &inventoryUpperCard, &inventoryMainEvent, &inventoryChampion};
}

PlayerData::Inventory* PlayerData::InventoryFor(Enums::InventoryPosition position) {
    switch (position) {
        case Enums::InventoryPosition::OPENER: return &inventoryOpener;
        case Enums::InventoryPosition::LOWER_CARD: return &inventoryLowerCard;
        case Enums::InventoryPosition::MID_CARD: return &inventoryMiddleCard;
        case Enums::InventoryPosition::UPPER_CARD: return &inventoryUpperCard;
        case Enums::InventoryPosition::MAIN_EVENT: return &inventoryMainEvent;
        case Enums::InventoryPosition::CHAMPION: return &inventoryChampion;
        default: return nullptr;
    }
}

namespace {
// Filters first, then sorts by cost, cheapest first. The result shares its items with the
// wardrobe, so a change to an item shows in both, while reordering the result leaves the wardrobe
// order alone.
std::vector<std::shared_ptr<ItemWardrobeData>> OwnedSortedByCost(
    const std::vector<std::shared_ptr<ItemWardrobeData>>& wardrobe, bool (*keep)(Enums::WardrobeType)) {
    std::vector<std::shared_ptr<ItemWardrobeData>> out;
    for (const auto& item : wardrobe)
        if (item && keep(item->wardrobeType)) out.push_back(item);
    // The comparator dereferences without a check because null entries were dropped above. Items
    // of equal cost keep their wardrobe order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->cost < b->cost; });
    return out;
}
}  // namespace

std::vector<std::shared_ptr<ItemWardrobeData>> PlayerData::GetWardrobeOutfits() const {
    return OwnedSortedByCost(wardrobe, [](Enums::WardrobeType t) {
        return t == Enums::WardrobeType::Fullbody || t == Enums::WardrobeType::Cloak;
    });
}

std::vector<std::shared_ptr<ItemWardrobeData>> PlayerData::GetWardrobeMasks() const {
    return OwnedSortedByCost(wardrobe, [](Enums::WardrobeType t) { return t == Enums::WardrobeType::Mask; });
}

bool PlayerData::HasUnusedEquipment() const {
    return std::any_of(wardrobe.begin(), wardrobe.end(), [](const auto& item) { return item && !item->used; });
}

void PlayerData::UpdateMyCompetitionRanking() {
    const std::string userId = signedInUserId ? signedInUserId() : std::string();
    auto own = std::find_if(_leaderboard.begin(), _leaderboard.end(),
                            [&](const LeaderboardEntryData& e) { return e.strUserID == userId; });
    if (own != _leaderboard.end()) {
        // An existing row takes the score even when it is 0 or has dropped; the test for a
        // positive score only governs adding a row.
        own->fScores = _competitionScore;
    } else if (_competitionScore > 0.0f) {
        _leaderboard.emplace_back(userId, playerName, EnumToInt(wrestlingStyle), _competitionScore);
    }
    std::stable_sort(_leaderboard.begin(), _leaderboard.end(),
                     [](const LeaderboardEntryData& a, const LeaderboardEntryData& b) { return a.fScores > b.fScores; });
}

// --- Boards --------------------------------------------------------------------------------

namespace {

// The signed-in user's row gets the score; without a row one is added when the score is above
// 0. Then the board is sorted highest first, equal scores keeping their order.
template <class Entry>
void UpdateOwnRow(std::vector<Entry>& board, const std::string& userId, const std::string& name,
                  Enums::WrestlingStyle style, float score) {
    // Entry needs strUserID, fScores and a constructor taking id, name, style number and score.
    // Only the first row with the id is updated.
    auto own = std::find_if(board.begin(), board.end(), [&](const Entry& e) { return e.strUserID == userId; });
    if (own != board.end()) {
        own->fScores = score;
    } else if (score > 0.0f) {
        board.emplace_back(userId, name, EnumToInt(style), score);
    }
    // A newly added row starts at the end, so on a tie it ranks behind the rows already there: a
    // new 50 joining 50 and 30 takes place 2.
    std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) { return a.fScores > b.fScores; });
}

// Expects a sorted board. Places start at 1, which leaves 0 free to mean no row, and equal scores
// still get different places.
template <class Entry>
int PlaceOf(const std::vector<Entry>& board, const std::string& userId) {
    for (size_t i = 0; i < board.size(); ++i)
        if (board[i].strUserID == userId) return static_cast<int>(i) + 1;
    return 0;
}

// Calling an empty std::function throws, so an unset source answers with an empty string instead.
std::string Ask(const std::function<std::string()>& source) { return source ? source() : std::string(); }

}  // namespace

int PlayerData::GetCompetitionRanking(const std::string& strUserID) {
    engine::Log::Debug("strUserID : " + strUserID);
    // Tested before the update, which could itself add a row to an empty board and so turn the -1
    // into a place.
    if (_leaderboard.empty() || _competitionScore < 1.0f) return -1;
    UpdateMyCompetitionRanking();
    return PlaceOf(_leaderboard, strUserID);
}

// Returns a copy that stays usable after the list changes; when a name occurs twice, the earlier
// entry wins.
std::optional<LeaderboardResultInfo> PlayerData::GetLeaderboardInfoOfName(const std::string& strCompetetitionName) const {
    for (const auto& r : _leaderboardPlayerResults)
        if (r.strCompetitionName == strCompetetitionName) return r;
    return std::nullopt;
}

void PlayerData::AddLeaderboardResults() {
    _leaderboardPlayerResults.push_back({Ask(lastCompetitionName), _lastMyLeaderboardfScore, _lastMyLeaderboardRanking});
}

void PlayerData::UpdateMyMultiplayRanking() {
    UpdateOwnRow(_multiplayboard, Ask(signedInUserId), playerName, wrestlingStyle, _multiplayScore);
}

// Applies the same rules as GetCompetitionRanking to the one-on-one board and score, including the
// -1 and 0 answers and the reordering of the stored board.
int PlayerData::GetMultiplayRanking(const std::string& strUserID) {
    engine::Log::Debug("strUserID : " + strUserID);
    if (_multiplayboard.empty() || _multiplayScore < 1.0f) return -1;
    UpdateMyMultiplayRanking();
    return PlaceOf(_multiplayboard, strUserID);
}

std::optional<MultiplayboardResultInfo> PlayerData::GetMultiplayboardInfoOfName(const std::string& strMultiplayName) const {
    for (const auto& r : _multiplayboardPlayerResults)
        if (r.strMultiplayName == strMultiplayName) return r;
    return std::nullopt;
}

void PlayerData::AddMultiplayBoardResults() {
    _multiplayboardPlayerResults.push_back({Ask(lastMultiplayName), _lastMyMultiplayfScore, _lastMyMultiplayRanking});
}

// --- Feuds ---------------------------------------------------------------------------------

void PlayerData::AddFeud(FeudData feud) {
    // The list only ever grows at its end, so list position is creation order. Saves do not
    // keep creation dates (a feud read back has MinValue), so the date alone cannot tell the
    // oldest apart: the earliest date wins, and among equal dates the earliest position.
    std::vector<size_t> finishedHere;
    // Only finished feuds of the same promotion count towards the limit, so an unfinished feud is
    // never dropped to make room.
    for (size_t i = 0; i < feuds.size(); ++i)
        if (feuds[i].finished && feuds[i].promotionName == feud.promotionName) finishedHere.push_back(i);
    if (finishedHere.size() >= static_cast<size_t>(MaxSavedFeudsPerPromotion)) {
        size_t oldest = finishedHere.front();
        // The strict comparison keeps the earlier position on a tie: dates 3, 1, 1 at positions 0,
        // 2, 5 select position 2.
        for (size_t i : finishedHere)
            if (feuds[i].creationDate < feuds[oldest].creationDate) oldest = i;
        feuds.erase(feuds.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    // The feud was taken by value, so the erase above cannot disturb it even if the caller passed
    // an element of this list.
    feuds.push_back(std::move(feud));
}

void PlayerData::DelFeud(const FeudData& feud) {
    // Address comes before equality, so that of two equal feuds the one referred to is removed.
    // After the erase, a reference into the list no longer denotes that feud.
    auto it = std::find_if(feuds.begin(), feuds.end(), [&](const FeudData& f) { return &f == &feud; });
    if (it == feuds.end()) it = std::find(feuds.begin(), feuds.end(), feud);
    if (it != feuds.end()) feuds.erase(it);
}

bool PlayerData::HasActiveFeudsForPromotion(const PromotionData& p) const {
    return GetActiveFeudForPromotion(p) != nullptr;
}

bool PlayerData::HasPreviousFeudsForPromotion(const PromotionData& p) const {
    return std::any_of(feuds.begin(), feuds.end(),
                       [&](const FeudData& f) { return f.finished && f.promotionName == p.promotionName; });
}

std::vector<FeudData> PlayerData::GetPreviousFeudsForPromotion(const PromotionData& p) const {
    std::vector<FeudData> out;
    for (const FeudData& f : feuds)
        if (f.finished && f.promotionName == p.promotionName) out.push_back(f);
    return out;
}

const FeudData* PlayerData::GetActiveFeudForPromotion(const PromotionData& p) const {
    for (const FeudData& f : feuds)
        if (!f.finished && f.promotionName == p.promotionName) return &f;
    return nullptr;
}

FeudData* PlayerData::GetActiveFeudForPromotion(const PromotionData& p) {
    // std::as_const selects the const overload; without it this method would call itself forever.
    // Casting the const away is valid because this object is not const here.
    return const_cast<FeudData*>(std::as_const(*this).GetActiveFeudForPromotion(p));
}

void PlayerData::TryToChangeFeudHeatLevel(const PromotionData& p, const WrestlerData& w, float rating,
                                          MatchType matchType) {
    FeudData* feud = GetActiveFeudForPromotion(p);
    if (!feud) return;
    // A segment with anyone but the rival cools the feud by a fixed 10, ignores the rating and
    // leaves the segment counters alone.
    if (feud->opponentName != w.wrestlerName) {
        feud->ChangeHeat(-10.0f);
        return;
    }
    feud->ChangeHeat(FeudData::HeatChangeForRating(rating));
    switch (matchType) {
        case MatchType::Match: ++feud->matches; break;
        case MatchType::Promo: ++feud->promos; break;
        case MatchType::InRingAngle:
        case MatchType::BackstageAngle: ++feud->angles; break;
        default: break;
    }
}

bool PlayerData::WasFinalFeudMatch(const PromotionData& p, const WrestlerData& w) const {
    const FeudData* feud = GetActiveFeudForPromotion(p);
    return feud && feud->opponentName == w.wrestlerName && feud->IsReadyForFinalMatch();
}

int PlayerData::GetBonusOverForFeudFinish(const PromotionData& p, const WrestlerData& w) {
    // Has to be asked before the feud is marked finished, since the lookup skips finished feuds. A
    // true answer also guarantees that the pointer fetched next is not null.
    if (!WasFinalFeudMatch(p, w)) return 0;
    FeudData* feud = GetActiveFeudForPromotion(p);
    feud->finished = true;
    return FeudData::BonusOverForHeat(feud->heatLevel);
}

// --- Titles --------------------------------------------------------------------------------

namespace {
// Compares pointers, so two separate records with the same name would be two titles. The count
// matters only for a new entry: a first call with 3 stores 3, and a second call with 3 makes it 4.
void AddTitle(std::vector<PlayerData::Championship>& titles, std::shared_ptr<PromotionData> promotion, int count) {
    if (!promotion) return;
    for (auto& title : titles) {
        if (title.promotion == promotion) {
            title.count += 1;
            return;
        }
    }
    titles.emplace_back(std::move(promotion), count);
}
}  // namespace

void PlayerData::AddChampionship(std::shared_ptr<PromotionData> p_promotion, int nCount) {
    AddTitle(championships, std::move(p_promotion), nCount);
}

void PlayerData::AddMidTitleChampionship(std::shared_ptr<PromotionData> p_promotion, int nCount) {
    AddTitle(midTitleChampionships, std::move(p_promotion), nCount);
}

// SetShowData and GetShowData are written with the show record they fill and read
// (persistence/PlayerShowJSONData.cpp): the player record knows nothing of how it is saved.
