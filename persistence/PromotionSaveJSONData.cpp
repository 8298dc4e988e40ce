/*
 * Turns the unlocked promotions of the catalogue into a saved list and puts such a list back onto
 * the live catalogue. SetData builds one entry per unlocked promotion, and ToJson writes them; on
 * a load, FromJson fills the entries and GetData first resets the promotions the record does not
 * list, then applies each entry by name through ApplyTo. Opponents and champions travel as names
 * and match dates as day counts, so the live roster must be there when a record is applied.
 * Entries with unknown names wait in the static list unresolved, which GetData refills and SetData
 * appends to the next record.
 */
#include "persistence/PromotionSaveJSONData.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/PromotionDataManager.h"
#include "persistence/SaveJson.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

// Turns a stored day count back into a calendar date by adding it to the fixed start: day 30 gives
// 10 November 2020. Moving the start date would shift the date of every match already saved.
engine::DateTime PromotionSaveJSONData::DateFromTotalDays(int days) {
    return engine::DateTime(2020, 10, 11).AddDays(days);
}

// --- match record -----------------------------------------------------------------------------

PromotionSaveJSONData::MatchRecord::MatchRecord(const std::optional<PromotionData::MatchRecord>& live) {
    // Without a live match the members keep their defaults: score 0, no opponent, day 0, not won.
    if (!live) return;
    score = live->score;
    // The opponent is a pointer in the live record, so only the name is stored; an empty name
    // stands for no opponent.
    opponent = live->opponent ? live->opponent->wrestlerName : std::string();
    totalDays = PromotionData::TotalDaysFromDate(live->eventDate);
    eventName = live->eventName;
    won = live->won;
}

PromotionData::MatchRecord PromotionSaveJSONData::MatchRecord::GetData(const PromotionData& promotion) const {
    PromotionData::MatchRecord live;
    live.score = score;
    // The name is looked up in the roster of the promotion passed in. An empty name, or one the
    // roster lacks, leaves the live opponent unset while the rest of the match is still restored.
    if (!opponent.empty())
        if (auto entry = promotion.GetWrestlerFromName(opponent)) live.opponent = entry->wrestlerData;
    live.eventDate = DateFromTotalDays(totalDays);
    live.eventName = eventName;
    live.won = won;
    return live;
}

void PromotionSaveJSONData::MatchRecord::FromJson(const Json& j) {
    Read(j, "score", score);
    Read(j, "opponent", opponent);
    Read(j, "totalDays", totalDays);
    Read(j, "eventName", eventName);
    Read(j, "won", won);
}
void PromotionSaveJSONData::MatchRecord::ToJson(Json& j) const {
    Write(j, "score", score);
    Write(j, "opponent", opponent);
    Write(j, "totalDays", totalDays);
    Write(j, "eventName", eventName);
    Write(j, "won", won);
}

// The same keys must appear in ToJson below, since a value is found again only by its key.
void PromotionSaveJSONData::Result::FromJson(const Json& j) {
    Read(j, "score", score);
    Read(j, "opponent", opponent);
    Read(j, "totalDays", totalDays);
    Read(j, "mode", mode);
    Read(j, "won", won);
    Read(j, "championlevel", championlevel);
}
void PromotionSaveJSONData::Result::ToJson(Json& j) const {
    Write(j, "score", score);
    Write(j, "opponent", opponent);
    Write(j, "totalDays", totalDays);
    Write(j, "mode", mode);
    Write(j, "won", won);
    Write(j, "championlevel", championlevel);
}

// --- one promotion ----------------------------------------------------------------------------

PromotionSaveJSONData::Promotion::Promotion(const PromotionData& p)
    : promotionName(p.promotionName),
      hadContractBefore(p.hadContractBefore),
      milesSpent(p.milesSpent),
      playerPosition(p.playerPosition),
      playerIsChampion(p.playerIsChampion),
      playerIsMidTierChampion(p.playerIsMidTitleChampion),
      challengeMidCardInMain(p.challengeMidCardInMain),
      promotionPerformance(p.promotionPerformance),
      showRatings(p.GetShowRatings()),
      isFirstMatch(p.isFirstMatch),
      isInitialMatchStreak(p.isInitialMatchStreak),
      hasPermissionToCancelBooking(p.hasPermissionToCancelBooking),
      noShowCount(p.noShowCount),
      promoterHappiness(p.promoterHappiness),
      hasContract(p.hasContract),
      contractWage(p.contractPayPerMatch),
      contractDates(p._contractDates),
      contractDatesLeft(p._contractDatesLeft),
      contractDatesToSchedule(p._contractDatesToSchedule),
      contractPosition(p.contractPosition),
      contractDisposition(p.contractDisposition),
      matchWinCount(p.matchWinCount),
      matchLossCount(p.matchLossCount),
      highestMatch(p._highestMatch),
      lowestMatch(p._lowestMatch),
      lastMatch(p._lastMatch) {
    // A computer champion is named only while the player does not hold the title. When the player
    // does, the name stays empty and the flag alone says who is champion; the mid title below
    // follows the same rule.
    if (!p.playerIsChampion)
        if (auto champion = p.PromotionChampion()) wrestlerChampion = champion->Name();
    if (!p.playerIsMidTitleChampion)
        if (auto champion = p.MidTitleChampion()) wrestlerMidTierChampion = champion->Name();
    // Fields are matched by position, in the order Result declares them. totalDays and mode are
    // both int and adjacent, so exchanging them would compile without complaint.
    for (const auto& r : p.GetShowResults())
        showResults.push_back({r.score, r.opponent, r.totalDays, r.mode, r.won, r.championlevel});
}

// Applies a single entry by walking the catalogue to the first promotion of that name. The
// record's own GetData does not call this; it goes through a name map instead, so the list is not
// walked once per entry.
void PromotionSaveJSONData::Promotion::GetData() const {
    if (!PromotionDataManager::instance || promotionName.empty()) return;
    // Only a catalogue promotion: a board title's blank record is not kept anywhere.
    for (const auto& live : PromotionDataManager::instance->AllPromotionData())
        if (live && live->promotionName == promotionName) {
            ApplyTo(*live);
            return;
        }
}

void PromotionSaveJSONData::Promotion::ApplyTo(PromotionData& p) const {
    // SetData lists only unlocked promotions, so having an entry is itself the proof that the
    // promotion was unlocked; no separate flag is stored.
    p.isUnlocked = true;
    p.challengeMidCardInMain = challengeMidCardInMain;
    p.hadContractBefore = hadContractBefore;
    p.milesSpent = milesSpent;
    p.playerPosition = playerPosition;
    p.playerIsChampion = playerIsChampion;
    p.playerIsMidTitleChampion = playerIsMidTierChampion;
    p.SetChampion(wrestlerChampion);
    p.SetMidTitleChampion(wrestlerMidTierChampion);

    // The saved ratings replace the live ones (at most the last four are kept).
    p._showRatings.clear();
    p.promotionPerformance = promotionPerformance;
    for (float rating : showRatings) p.AddShowRating(rating);

    // The results are rebuilt as a new list and handed over whole, so the loaded ones replace the
    // live ones instead of being added to them.
    std::vector<PromotionResultInfo> results;
    for (const auto& r : showResults) results.push_back({r.score, r.opponent, r.totalDays, r.mode, r.won, r.championlevel});
    p.SetShowResults(std::move(results));
    p.isFirstMatch = isFirstMatch;
    p.isInitialMatchStreak = isInitialMatchStreak;
    p.hasPermissionToCancelBooking = hasPermissionToCancelBooking;
    p.noShowCount = noShowCount;
    // A stored value outside 0 to 100 is pulled to the nearer end: 130 becomes 100 and -5 becomes
    // 0.
    p.promoterHappiness = std::clamp(promoterHappiness, 0, 100);
    p.hasContract = hasContract;
    p.contractPayPerMatch = contractWage;

    // The three counts are the total dates, those left and those still to schedule. With 10, 4 and
    // 6 the contract stays and the last count is cut to 4, as no more dates can be scheduled than
    // are left. With 10, 0 and 3 the contract ends, and total and to-schedule both become 0.
    const int D = contractDates, L = contractDatesLeft, S = contractDatesToSchedule;
    // This overrides the contract and cancel-permission flags copied from the record above, so it
    // has to run after them: a saved hasContract of true does not survive a zero count.
    auto endContract = [&p] {
        p.hasContract = false;
        p.hasPermissionToCancelBooking = false;
        p._contractDates = 0;
        p._contractDatesToSchedule = 0;
    };
    p._contractDates = D;
    p._contractDatesLeft = D;
    if (D == 0) endContract();
    else p._contractDatesToSchedule = std::max(D, 0);
    p._contractDatesLeft = L;
    if (L == 0) endContract();
    // A negative count becomes 0. This line runs after endContract and could bring back a non-zero
    // count, which is why the check below clears it again.
    p._contractDatesToSchedule = S < 0 ? 0 : std::min(L, S);
    // A contract survives only when both counts are non-zero.
    if (D == 0 || L == 0) p._contractDatesToSchedule = 0;

    p.contractPosition = contractPosition;
    p.contractDisposition = contractDisposition;
    p.matchWinCount = matchWinCount;
    p.matchLossCount = matchLossCount;
    // Each match is rebuilt against this promotion's roster, so its opponent is a wrestler of the
    // live catalogue and not a copy made from the save.
    p._highestMatch = highestMatch.GetData(p);
    p._lowestMatch = lowestMatch.GetData(p);
    p._lastMatch = lastMatch.GetData(p);
}

void PromotionSaveJSONData::Promotion::FromJson(const Json& j) {
    Read(j, "promotionName", promotionName);
    Read(j, "hadContractBefore", hadContractBefore);
    Read(j, "milesSpent", milesSpent);
    // The last argument is the number of accepted values, so 0 to 4 pass and a stored 5 leaves the
    // position at OPENER. The count must grow along with the enumeration, or newly added values
    // would be refused on load.
    SaveJson::ReadEnum(j, "playerPosition", playerPosition, 5);
    Read(j, "playerIsChampion", playerIsChampion);
    Read(j, "playerIsMidTierChampion", playerIsMidTierChampion);
    Read(j, "challengeMidCardInMain", challengeMidCardInMain);
    Read(j, "wrestlerChampion", wrestlerChampion);
    Read(j, "wrestlerMidTierChampion", wrestlerMidTierChampion);
    Read(j, "promotionPerformance", promotionPerformance);
    Read(j, "showRatings", showRatings);
    Read(j, "showResults", showResults);
    Read(j, "isFirstMatch", isFirstMatch);
    Read(j, "isInitialMatchStreak", isInitialMatchStreak);
    Read(j, "hasPermissionToCancelBooking", hasPermissionToCancelBooking);
    Read(j, "noShowCount", noShowCount);
    Read(j, "promoterHappiness", promoterHappiness);
    Read(j, "hasContract", hasContract);
    Read(j, "contractWage", contractWage);
    Read(j, "contractDates", contractDates);
    Read(j, "contractDatesLeft", contractDatesLeft);
    Read(j, "contractDatesToSchedule", contractDatesToSchedule);
    SaveJson::ReadEnum(j, "contractPosition", contractPosition, 5);
    // Dispositions 0 to 2 are accepted; anything else leaves FACE in place.
    SaveJson::ReadEnum(j, "contractDisposition", contractDisposition, 3);
    Read(j, "matchWinCount", matchWinCount);
    Read(j, "matchLossCount", matchLossCount);
    Read(j, "highestMatch", highestMatch);
    Read(j, "lowestMatch", lowestMatch);
    Read(j, "lastMatch", lastMatch);
}

// The keys are the stored format and must match those read in FromJson. Some differ from the live
// names: contractWage is contractPayPerMatch in PromotionData, and playerIsMidTierChampion is
// playerIsMidTitleChampion.
void PromotionSaveJSONData::Promotion::ToJson(Json& j) const {
    Write(j, "promotionName", promotionName);
    Write(j, "hadContractBefore", hadContractBefore);
    Write(j, "milesSpent", milesSpent);
    Write(j, "playerPosition", playerPosition);
    Write(j, "playerIsChampion", playerIsChampion);
    Write(j, "playerIsMidTierChampion", playerIsMidTierChampion);
    Write(j, "challengeMidCardInMain", challengeMidCardInMain);
    Write(j, "wrestlerChampion", wrestlerChampion);
    Write(j, "wrestlerMidTierChampion", wrestlerMidTierChampion);
    Write(j, "promotionPerformance", promotionPerformance);
    Write(j, "showRatings", showRatings);
    Write(j, "showResults", showResults);
    Write(j, "isFirstMatch", isFirstMatch);
    Write(j, "isInitialMatchStreak", isInitialMatchStreak);
    Write(j, "hasPermissionToCancelBooking", hasPermissionToCancelBooking);
    Write(j, "noShowCount", noShowCount);
    Write(j, "promoterHappiness", promoterHappiness);
    Write(j, "hasContract", hasContract);
    Write(j, "contractWage", contractWage);
    Write(j, "contractDates", contractDates);
    Write(j, "contractDatesLeft", contractDatesLeft);
    Write(j, "contractDatesToSchedule", contractDatesToSchedule);
    Write(j, "contractPosition", contractPosition);
    Write(j, "contractDisposition", contractDisposition);
    Write(j, "matchWinCount", matchWinCount);
    Write(j, "matchLossCount", matchLossCount);
    Write(j, "highestMatch", highestMatch);
    Write(j, "lowestMatch", lowestMatch);
    Write(j, "lastMatch", lastMatch);
}

// --- the record -------------------------------------------------------------------------------

void PromotionSaveJSONData::FromJson(const Json& j) { Read(j, "promotions", promotions); }
void PromotionSaveJSONData::ToJson(Json& j) const { Write(j, "promotions", promotions); }

namespace {

// The catalogue's promotions by name, the first of each name (as a look-up down the list finds
// it), so that a load looks each saved name up once instead of walking the list for it.
std::unordered_map<std::string_view, PromotionData*> CatalogueByName(const PromotionDataManager* catalogue) {
    // The keys are views into the live promotions' own names and the values are unowned pointers,
    // so the map is good only while the catalogue keeps those promotions and names unchanged. Both
    // callers use it within one call and drop it.
    std::unordered_map<std::string_view, PromotionData*> byName;
    if (!catalogue) return byName;
    byName.reserve(catalogue->AllPromotionData().size());
    for (const auto& live : catalogue->AllPromotionData())
        if (live) byName.try_emplace(live->promotionName, live.get());
    return byName;
}

bool IsBoardTitle(std::string_view name) {
    return name == PromotionDataManager::BoardTitleMultiplay || name == PromotionDataManager::BoardTitleCompetition ||
           name == PromotionDataManager::BoardTitleCompetitionMid;
}

// What GetPromotionWithName would find: a catalogue promotion, or a board title's blank one.
bool Known(const std::unordered_map<std::string_view, PromotionData*>& byName, std::string_view name) {
    // Board titles count as known, so an entry named after one is not carried in unresolved, and
    // as the map has no such name it is not applied either.
    return byName.contains(name) || IsBoardTitle(name);
}

}  // namespace

void PromotionSaveJSONData::SetData() {
    promotions.clear();
    auto* catalogue = PromotionDataManager::instance;
    if (catalogue)
        for (const auto& p : catalogue->GetPromotionsUnlocked())
            if (p) promotions.emplace_back(*p);
    // The name map is built only when something is waiting, so an ordinary save does not pay for
    // it.
    if (unresolved.empty()) return;
    const auto byName = CatalogueByName(catalogue);
    // An entry whose name the catalogue now knows is left out, since the loop above already covers
    // that promotion if it is unlocked; adding it would list the name twice. With no catalogue,
    // every waiting entry goes back into the record, so 6 entries loaded without one are saved
    // again as 6.
    for (const auto& entry : unresolved)
        if (!catalogue || !Known(byName, entry.promotionName)) promotions.push_back(entry);
}

namespace {

// Back to what a promotion is before the player ever reaches it (its catalogue data and roster
// stay as they are).
void ForgetPlayerState(PromotionData& p) {
    // A default-built promotion supplies the starting values, so they follow the defaults of
    // PromotionData instead of being repeated here.
    const PromotionData blank;
    p.isUnlocked = false;
    p.milesSpent = blank.milesSpent;
    p.hadContractBefore = blank.hadContractBefore;
    p.challengeMidCardInMain = blank.challengeMidCardInMain;
    p.playerPosition = blank.playerPosition;
    if (p.playerIsChampion || p.playerIsMidTitleChampion) {
        p.playerIsChampion = false;
        p.playerIsMidTitleChampion = false;
    }
    p.isFirstMatch = blank.isFirstMatch;
    p.isInitialMatchStreak = blank.isInitialMatchStreak;
    p.promotionPerformance = blank.promotionPerformance;
    p._showRatings.clear();
    p._showResults.clear();
    p.hasPermissionToCancelBooking = blank.hasPermissionToCancelBooking;
    p.noShowCount = blank.noShowCount;
    p.hasContract = false;
    p.contractPayPerMatch = 0;
    p._contractDates = 0;
    p._contractDatesLeft = 0;
    p._contractDatesToSchedule = 0;
    p.contractPosition = blank.contractPosition;
    p.contractDisposition = blank.contractDisposition;
    p.matchWinCount = 0;
    p.matchLossCount = 0;
    // An emptied match record means no match at all, which the MatchRecord constructor turns into
    // a blank stored one.
    p._highestMatch.reset();
    p._lowestMatch.reset();
    p._lastMatch.reset();
}

}  // namespace

void PromotionSaveJSONData::GetData() const {
    auto* catalogue = PromotionDataManager::instance;
    // Returning before the clear below means an empty record also leaves the waiting entries of
    // the previous load in place.
    if (promotions.empty()) return;
    unresolved.clear();
    const auto byName = CatalogueByName(catalogue);
    // This runs before the return for a missing catalogue on purpose: without a catalogue every
    // entry is unknown and must be kept here, or the next save would write a record without them.
    for (const auto& entry : promotions)
        if (!catalogue || !Known(byName, entry.promotionName)) unresolved.push_back(entry);
    if (!catalogue) return;
    // The set holds views into this record's own names, which stay put because the method does not
    // change the list.
    std::unordered_set<std::string_view> listed;
    listed.reserve(promotions.size());
    for (const auto& entry : promotions) listed.insert(entry.promotionName);
    // Only promotions absent from the record are reset; a listed one is overwritten by ApplyTo
    // afterwards. If a damaged record lists one name twice, both entries are applied in turn and
    // the later one wins.
    for (const auto& live : catalogue->AllPromotionData())
        if (live && !listed.contains(live->promotionName)) ForgetPlayerState(*live);
    // Each saved entry onto the catalogue's promotion of its name (a board title's blank record
    // is kept nowhere).
    for (const auto& entry : promotions)
        if (!entry.promotionName.empty())
            if (auto it = byName.find(entry.promotionName); it != byName.end()) entry.ApplyTo(*it->second);
}
