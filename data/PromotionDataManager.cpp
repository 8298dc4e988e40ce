/*
 * Builds the promotion catalogue from the promotions document and answers questions about it.
 * Loading replaces the whole list, sorted by unlock level; the developer data then overwrites
 * costs, card thresholds and salaries by that level, so it has to be applied after loading.
 * Unlocking compares the player's level with each promotion and then refreshes the card positions.
 * The filtered lists share the live records, so a change made through one of them is seen by every
 * other holder.
 */
#include "data/PromotionDataManager.h"

#include <string_view>
#include <unordered_map>

#include <algorithm>
#include <set>

#include "data/PlayerDataManager.h"
#include "data/PromotionsInfoJSONData.h"
#include "data/WrestlerDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

void PromotionDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple PromoterDataManager!");
}

void PromotionDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Without a player the level rules still run, using 0 as the level.
int PromotionDataManager::PlayerLevel() {
    PlayerDataManager* m = PlayerDataManager::instance;
    return (m && m->playerData) ? m->playerData->level : 0;
}

bool PromotionDataManager::LoadPromotionsInfo() {
    auto text = engine::Resources::LoadText("Promotions/PromotionsInfo");
    if (!text) {
        // A failed load empties the catalogue, so promotions from an earlier load do not linger.
        _allPromotionData.clear();
        engine::Log::Error("Promotions/PromotionsInfo could not be loaded; no promotions known");
        return false;
    }
    return LoadPromotionsInfoFromText(*text);
}

bool PromotionDataManager::LoadPromotionsInfoFromText(std::string_view text) {
    // Cleared before parsing, so unreadable text leaves an empty catalogue. Pointers taken from
    // the old list stay valid but refer to records the catalogue no longer holds.
    _allPromotionData.clear();
    auto doc = JsonFields::FromText<PromotionsInfoJSONData>(text, "Promotions/PromotionsInfo");
    if (!doc) return false;
    engine::Log::Info("__promotionsInfo.Promotions.Count " + std::to_string(doc->Promotions.size()));

    WrestlerDataManager* wrestlers = WrestlerDataManager::instance;
    // Filled aside and moved into the catalogue only once complete and sorted.
    std::vector<PromotionPtr> built;
    // Every roster names its wrestlers: each name is looked up in an index of the wrestlers
    // (the first of a name, as a look-up down the list finds it).
    std::unordered_map<std::string_view, std::shared_ptr<WrestlerData>> wrestlerNamed;
    // The keys are views into the wrestlers' own names, and the mapped pointers keep those strings
    // alive during the build. The wrestlers have to be loaded first: without their manager the
    // index is empty and so is every roster.
    if (wrestlers)
        for (const auto& w : wrestlers->AllWrestlerData())
            if (w) wrestlerNamed.try_emplace(w->wrestlerName, w);
    for (const auto& entry : doc->Promotions) {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = entry.PromotionInfo.Name;
        p->promotionInitials = entry.PromotionInfo.Initials;
        p->promotionFoundedYear = std::to_string(entry.PromotionInfo.FoundedYear);
        p->promotionStreamingPartner = entry.PromotionInfo.StreamingPartner;
        // Numbers outside an enumeration are kept as they are, as the document gives them.
        p->promotionRegion = static_cast<Enums::PromotionRegion>(entry.PromotionGameData.Region);
        p->promotionCountry = static_cast<Enums::PromotionCountry>(entry.PromotionGameData.Country);
        p->promotionUnlockLevel = entry.PromotionGameData.UnlockLevel;
        p->promotionUnlockLowerCard = entry.PromotionGameData.UnlockLowerCardLevel;
        p->promotionUnlockMidCard = entry.PromotionGameData.UnlockMidCardLevel;
        p->promotionUnlockUpperCard = entry.PromotionGameData.UnlockUpperCardLevel;
        p->promotionUnlockMainEvent = entry.PromotionGameData.UnlockMainEventLevel;
        p->promoterName = entry.PromoterInfo.Name;
        p->eventName = entry.EventInfo.Name;
        p->eventLocation = entry.EventInfo.Location;
        p->eventWeekday = static_cast<Enums::WeekDay>(entry.EventInfo.Weekday);
        p->midTitleName = entry.MidTitleName;
        for (const auto& r : entry.RosterInfo) {
            auto found = wrestlerNamed.find(r.Name);
            auto w = found != wrestlerNamed.end() ? found->second : nullptr;
            if (!w) continue;  // a name no wrestler has is skipped
            auto place = std::make_shared<PromotionData::PromotionWrestlerData>();
            // The place shares the wrestler object with the wrestler manager, so a change to the
            // wrestler shows in both.
            place->wrestlerData = std::move(w);
            place->isChampion = r.IsChampion;
            place->tagTeam = r.TagTeam;
            place->isMidTitleChampion = r.IsMidTitleChampion;
            p->roster.push_back(std::move(place));
        }
        // Every promoter starts at the top of the 0..100 range, so happiness restored from
        // elsewhere has to be applied after loading.
        p->PromoterHappiness(100);
        built.push_back(std::move(p));
    }
    // A stable sort keeps document order among equal levels: A at 5, B at 1 and C at 5 become B,
    // A, C.
    std::stable_sort(built.begin(), built.end(),
                     [](const auto& a, const auto& b) { return a->promotionUnlockLevel < b->promotionUnlockLevel; });
    _allPromotionData = std::move(built);
    return true;
}

void PromotionDataManager::LoadPromotionsDeveloperData(const PromotionsDeveloperJSONData& data) {
    engine::Log::Info("Miles Count " + std::to_string(data.milesCostPerLevel.size()));
    for (const auto& p : _allPromotionData) {
        const int level = p->promotionUnlockLevel;
        // The lists are read at level - 1, so a level below 1 has no entry and would give an index
        // outside them.
        if (level < 1) continue;
        // Level 3 reads index 2, provided the list has at least three entries. A shorter list
        // leaves the field as it was, so partial developer data changes only the levels it covers.
        const auto take = [level](const std::vector<int>& list, int& field) {
            if (list.size() >= static_cast<size_t>(level)) field = list[static_cast<size_t>(level - 1)];
        };
        take(data.milesCostPerLevel, p->milesCost);
        const auto& u = data.positionUnlockLevelsPerLevel;
        // These four replace the thresholds read from the promotions document, which remain in
        // force where a list is too short.
        take(u.unlockLowerCard, p->promotionUnlockLowerCard);
        take(u.unlockMidCard, p->promotionUnlockMidCard);
        take(u.unlockUpperCard, p->promotionUnlockUpperCard);
        take(u.unlockMainEvent, p->promotionUnlockMainEvent);
        // Loading the document sets no salaries, so a level missing from these lists keeps the
        // default of 0 in a newly built promotion.
        const auto& s = data.positionsSalariesPerLevel;
        take(s.opener, p->promotionSalaryOpener);
        take(s.lowerCard, p->promotionSalaryLowerCard);
        take(s.midCard, p->promotionSalaryMidCard);
        take(s.upperCard, p->promotionSalaryUpperCard);
        take(s.mainEvent, p->promotionSalaryMainEvent);
        take(s.champion, p->promotionSalaryChampion);
    }
}

namespace {
// Shared scan behind the list queries. It keeps catalogue order, so results of a loaded catalogue
// run from low to high unlock level, and it passes over null entries.
template <class Pred>
std::vector<PromotionDataManager::PromotionPtr> Filter(const std::vector<PromotionDataManager::PromotionPtr>& all,
                                                       Pred pred) {
    std::vector<PromotionDataManager::PromotionPtr> out;
    for (const auto& p : all)
        if (p && pred(*p)) out.push_back(p);
    return out;
}
}  // namespace

std::vector<PromotionDataManager::PromotionPtr> PromotionDataManager::GetPromotionsUnlocked() const {
    return Filter(_allPromotionData, [](const PromotionData& p) { return p.isUnlocked; });
}

std::vector<PromotionDataManager::PromotionPtr> PromotionDataManager::GetPromotionsUnlocked(
    Enums::PromotionRegion region) const {
    return Filter(_allPromotionData,
                  [region](const PromotionData& p) { return p.isUnlocked && p.promotionRegion == region; });
}

std::vector<PromotionDataManager::PromotionPtr> PromotionDataManager::GetPromotionsUnlocked(
    Enums::PromotionCountry country) const {
    return Filter(_allPromotionData,
                  [country](const PromotionData& p) { return p.isUnlocked && p.promotionCountry == country; });
}

// Looks at the contract flag alone, whereas GetHighestLevelPromotionHired also requires the
// promotion to be unlocked.
std::vector<PromotionDataManager::PromotionPtr> PromotionDataManager::GetPromotionsWithContract() const {
    return Filter(_allPromotionData, [](const PromotionData& p) { return p.hasContract; });
}

// Locked promotions are included, unlike in the country overload of GetPromotionsUnlocked.
std::vector<PromotionDataManager::PromotionPtr> PromotionDataManager::GetPromotionsByCountry(
    Enums::PromotionCountry country) const {
    return Filter(_allPromotionData, [country](const PromotionData& p) { return p.promotionCountry == country; });
}

std::vector<PromotionDataManager::PromotionPtr> PromotionDataManager::GetPromotionsByUnlockLevel(int level) const {
    return Filter(_allPromotionData, [level](const PromotionData& p) { return p.promotionUnlockLevel == level; });
}

std::vector<Enums::PromotionRegion> PromotionDataManager::GetAllRegions() const {
    engine::Log::Info(std::string("HasScheduledPromotionDates - ") + (HasScheduledPromotionDates() ? "True" : "False"));
    // The set removes duplicates and orders the regions by their enumeration value, not by
    // catalogue order.
    std::set<Enums::PromotionRegion> s;
    for (const auto& p : _allPromotionData) s.insert(p->promotionRegion);
    return {s.begin(), s.end()};
}

// Counts locked promotions too; GetUnlockedCountriesByRegion is the narrower query.
std::vector<Enums::PromotionCountry> PromotionDataManager::GetAllCountriesByRegion(Enums::PromotionRegion region) const {
    std::set<Enums::PromotionCountry> s;
    for (const auto& p : _allPromotionData)
        if (p->promotionRegion == region) s.insert(p->promotionCountry);
    return {s.begin(), s.end()};
}

// One unlocked promotion is enough for its region to appear.
std::vector<Enums::PromotionRegion> PromotionDataManager::GetUnlockedRegions() const {
    std::set<Enums::PromotionRegion> s;
    for (const auto& p : _allPromotionData)
        if (p->isUnlocked) s.insert(p->promotionRegion);
    return {s.begin(), s.end()};
}

std::vector<Enums::PromotionCountry> PromotionDataManager::GetUnlockedCountriesByRegion(
    Enums::PromotionRegion region) const {
    std::set<Enums::PromotionCountry> s;
    for (const auto& p : _allPromotionData)
        if (p->isUnlocked && p->promotionRegion == region) s.insert(p->promotionCountry);
    return {s.begin(), s.end()};
}

// Adds up the contract lengths, not the days still to schedule, so a running contract counts even
// when all its days are already placed.
bool PromotionDataManager::HasScheduledPromotionDates() const {
    // Wider than the int fields, so the sum cannot overflow for any realistic number of
    // promotions.
    int64_t sum = 0;
    for (const auto& p : _allPromotionData) sum += p->_contractDates;
    return sum > 0;
}

PromotionDataManager::PromotionPtr PromotionDataManager::GetPromotionWithName(std::string_view name) const {
    for (const auto& p : _allPromotionData)
        if (p->promotionName == name) return p;
    // Reached only when the catalogue has no such name, so a catalogue promotion wins over a board
    // title. The blank record is new on each call and never joins the catalogue, so changes to it
    // are lost once the caller drops it.
    if (name == BoardTitleMultiplay || name == BoardTitleCompetition || name == BoardTitleCompetitionMid) {
        auto blank = std::make_shared<PromotionData>();
        blank->promotionName = std::string(name);
        return blank;
    }
    return nullptr;
}

// Compares positions by their numeric value, so a better position must have the larger number.
// With nothing unlocked the answer is 0.
int PromotionDataManager::GetPlayerHighestPosition() const {
    int highest = 0;
    for (const auto& p : _allPromotionData) {
        if (!p->isUnlocked) continue;
        // A title at one unlocked promotion outranks every card position, so the scan can stop
        // here. A title at a locked promotion is passed over by the test above.
        if (p->playerIsChampion) return EnumToInt(Enums::InventoryPosition::CHAMPION);
        highest = std::max(highest, EnumToInt(p->playerPosition));
    }
    return highest;
}

std::vector<Enums::InventoryPosition> PromotionDataManager::GetPlayerPositions() const {
    std::vector<Enums::InventoryPosition> out;
    for (const auto& p : _allPromotionData) {
        if (!p->isUnlocked) continue;
        // The cast relies on both enumerations giving the card positions the same numbers;
        // renumbering one means renumbering the other.
        const auto pos = p->playerIsChampion ? Enums::InventoryPosition::CHAMPION
                                             : static_cast<Enums::InventoryPosition>(EnumToInt(p->playerPosition));
        // Each position is listed once, in the order the catalogue first reaches it.
        if (std::find(out.begin(), out.end(), pos) == out.end()) out.push_back(pos);
    }
    // Callers get at least one position, even before anything is unlocked.
    if (out.empty()) out.push_back(Enums::InventoryPosition::OPENER);
    return out;
}

// The strict comparison gives a tie to the earlier entry: with unlocked levels 1, 4 and 4 the
// first of the two 4s is returned. Null means nothing is unlocked.
PromotionDataManager::PromotionPtr PromotionDataManager::GetHighestLevelPromotionUnlocked() const {
    PromotionPtr best;
    for (const auto& p : _allPromotionData)
        if (p->isUnlocked && (!best || p->promotionUnlockLevel > best->promotionUnlockLevel)) best = p;
    return best;
}

// Same tie rule as above, but the contract is required as well, so this can be null while the
// unlocked query finds something.
PromotionDataManager::PromotionPtr PromotionDataManager::GetHighestLevelPromotionHired() const {
    PromotionPtr best;
    for (const auto& p : _allPromotionData)
        if (p->isUnlocked && p->hasContract && (!best || p->promotionUnlockLevel > best->promotionUnlockLevel)) best = p;
    return best;
}

void PromotionDataManager::ModifyPromotersHappiness(int delta, bool checkNoShow) {
    for (const auto& p : _allPromotionData) {
        // With the check on, a promoter is skipped from the second no-show onwards; a single one
        // still lets the change through.
        if (checkNoShow && p->noShowCount > 1) continue;
        // Going through the setter keeps the result within 0..100: 95 plus 10 stays at 100, and 5
        // minus 10 stops at 0.
        p->PromoterHappiness(p->PromoterHappiness() + delta);
    }
}

// Promoters with a running contract are left untouched whatever their no-show count.
void PromotionDataManager::ModifyPromotersHappinessWithoutContract(int delta, bool checkNoShow) {
    for (const auto& p : _allPromotionData) {
        if (p->hasContract) continue;
        if (checkNoShow && p->noShowCount > 1) continue;
        p->PromoterHappiness(p->PromoterHappiness() + delta);
    }
}

// The setter stops at 0, so happiness 15 with a penalty of 20 ends at 0. The penalty itself starts
// at 0 and has no effect until it is set.
void PromotionDataManager::ApplyBookingCancelationPenalty(PromotionData& promotion) {
    promotion.PromoterHappiness(promotion.PromoterHappiness() - _cancelBookingPenalty);
}

bool PromotionDataManager::CheckIfUnlockedNewPromotion() {
    // The list covers the latest check only. A second call at the same level empties it and
    // answers false, so read the new promotions before checking again.
    _newUnlockedPromotions.clear();
    const int level = PlayerLevel();
    for (const auto& p : _allPromotionData) {
        // Promotions already unlocked are not reported twice, and nothing here locks one again if
        // the level drops.
        if (level >= p->promotionUnlockLevel && !p->isUnlocked) {
            p->isUnlocked = true;
            _newUnlockedPromotions.push_back(p);
        }
    }
    std::stable_sort(_newUnlockedPromotions.begin(), _newUnlockedPromotions.end(),
                     [](const auto& a, const auto& b) { return a->promotionUnlockLevel < b->promotionUnlockLevel; });
    // Must follow the unlocking so that new promotions get a position too. It also runs when
    // nothing was unlocked, since a higher level can improve the position at older promotions.
    UpdatePromotionPosition();
    return !_newUnlockedPromotions.empty();
}

// Tests from the top down and takes the first threshold reached. With thresholds 2, 4, 6 and 8
// from lower card to main event, level 5 misses 8 and 6 but reaches 4, giving MID. Thresholds left
// at 0 are met by level 0, which gives MAIN.
Enums::Position PromotionDataManager::PositionForLevel(const PromotionData& p, int n) {
    if (n >= p.promotionUnlockMainEvent) return Enums::Position::MAIN;
    if (n >= p.promotionUnlockUpperCard) return Enums::Position::UPPER;
    if (n >= p.promotionUnlockMidCard) return Enums::Position::MID;
    if (n >= p.promotionUnlockLowerCard) return Enums::Position::LOWER;
    return Enums::Position::OPENER;
}

// Overwrites the stored position of unlocked promotions; locked ones keep theirs. Positions are
// not recomputed on reading, so call this after the level or the thresholds change.
void PromotionDataManager::UpdatePromotionPosition() {
    const int level = PlayerLevel();
    for (const auto& p : _allPromotionData)
        if (p->isUnlocked) p->playerPosition = PositionForLevel(*p, level);
}
