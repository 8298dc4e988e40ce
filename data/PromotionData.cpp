/*
 * Keeps the changing state of one promotion: contract counters, a roster with two title flags per
 * place, ratings, results and match records. Titles are flags on the roster places, so finding a
 * holder is a scan, and the places handed out are the live ones, not copies. The contract setters
 * share three counters and clear them together when the contract ends. A show result is always
 * stored first and only then, if the competition hook says it is open, added to the player's
 * competition score.
 */
#include "data/PromotionData.h"

#include <numeric>

#include "data/ItemWardrobeData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionsInfoJSONData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {
// Name() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kEmpty;
}

const std::string& PromotionData::PromotionWrestlerData::Name() const {
    return wrestlerData ? wrestlerData->wrestlerName : kEmpty;
}

void PromotionData::PromoterHappiness(int v) {
    promoterHappiness = engine::MathUtil::Clamp(v, 0, 100);
}

// Starts a new count: 12 makes the total, the days left and the days to schedule all 12. A nonzero
// value leaves hasContract as it is, so that flag has to be set separately.
void PromotionData::contractDays(int v) {
    _contractDates = v;
    _contractDatesLeft = v;
    if (v != 0) {
        _contractDatesToSchedule = v < 0 ? 0 : v;
    } else {
        hasContract = false;
        hasPermissionToCancelBooking = false;
        _contractDates = 0;
        _contractDatesToSchedule = 0;
    }
}

// Counting down to zero ends the contract but leaves the title flags alone; passing on the belt
// happens in ReleaseContract.
void PromotionData::contractDaysLeft(int v) {
    _contractDatesLeft = v;
    if (v == 0) {
        hasContract = false;
        hasPermissionToCancelBooking = false;
        _contractDates = 0;
        _contractDatesToSchedule = 0;
    }
}

// The days left are the cap: with 5 left, 8 becomes 5 and -2 becomes 0. When setting both
// counters, set the days left first, because the cap is read here.
void PromotionData::contractDaysToSchedule(int v) {
    _contractDatesToSchedule = v < 0 ? 0 : std::min(v, _contractDatesLeft);
}

void PromotionData::ReleaseContract() {
    hasContract = false;
    hasPermissionToCancelBooking = false;
    _contractDates = 0;
    _contractDatesLeft = 0;
    _contractDatesToSchedule = 0;
    if (playerIsChampion) {
        // The belt goes to a roster wrestler; with nobody on the roster it is simply vacated.
        if (auto index = engine::Random::Shared().PickIndex(static_cast<int>(roster.size()))) {
            // The drawn place may be null; then nobody gets the flag and the title is vacated as
            // well.
            if (roster[static_cast<size_t>(*index)]) roster[static_cast<size_t>(*index)]->isChampion = true;
        } else {
            engine::Log::Warning("ReleaseContract: " + promotionName + " has no roster to hand the title to");
        }
        playerIsChampion = false;
    }
}

// Looks only at the roster. The player's own reign is kept in playerIsChampion, so null can also
// mean that the player holds the belt.
PromotionData::RosterEntry PromotionData::PromotionChampion() const {
    for (const auto& e : roster)
        if (e && e->isChampion) return e;
    return nullptr;
}

PromotionData::RosterEntry PromotionData::MidTitleChampion() const {
    for (const auto& e : roster)
        if (e && e->isMidTitleChampion) return e;
    return nullptr;
}

// The result keeps roster order and shares its entries, so changing one changes the roster.
std::vector<PromotionData::RosterEntry> PromotionData::PromotionRosterWithoutChampion() const {
    std::vector<RosterEntry> out;
    for (const auto& e : roster)
        if (e && !e->isChampion) out.push_back(e);
    return out;
}

std::vector<PromotionData::RosterEntry> PromotionData::PromotionRosterWithoutMidTitleChampion() const {
    std::vector<RosterEntry> out;
    for (const auto& e : roster)
        if (e && !e->isMidTitleChampion) out.push_back(e);
    return out;
}

// Holding either title is enough to be left out.
std::vector<PromotionData::RosterEntry> PromotionData::PromotionRosterWithoutChampions() const {
    std::vector<RosterEntry> out;
    for (const auto& e : roster)
        if (e && !e->isChampion && !e->isMidTitleChampion) out.push_back(e);
    return out;
}

// The match is exact, including case, and the first of several equal names wins.
PromotionData::RosterEntry PromotionData::GetWrestlerFromName(const std::string& p_name) const {
    for (const auto& e : roster)
        if (e && e->wrestlerData && e->wrestlerData->wrestlerName == p_name) return e;
    return nullptr;
}

// One pass sets and clears every flag, so the old champion loses the belt as the new one gains it.
// An empty or unknown name vacates the title. The empty test matters because Name() is also empty
// for a place without a wrestler, which would otherwise match.
void PromotionData::SetChampion(const std::string& p_name) {
    for (const auto& e : roster)
        if (e) e->isChampion = !p_name.empty() && e->Name() == p_name;
}

void PromotionData::SetMidTitleChampion(const std::string& p_name) {
    for (const auto& e : roster)
        if (e) e->isMidTitleChampion = !p_name.empty() && e->Name() == p_name;
    // The fallback below runs only if a mid title exists, the player does not hold it and the pass
    // above flagged nobody. Set playerIsMidTitleChampion before calling, or an empty name brings
    // the document's holder back.
    if (!HasMidTitle() || playerIsMidTitleChampion || MidTitleChampion()) return;
    // Nobody holds the mid title: give it back to the holder the promotions document names.
    auto text = engine::Resources::LoadText("Promotions/PromotionsInfo");
    if (!text) return;
    const std::string holder = DocumentMidTitleChampion(*text);
    if (holder.empty()) return;
    // A holder who is not on the roster leaves the title vacant.
    if (auto entry = GetWrestlerFromName(holder)) entry->isMidTitleChampion = true;
}

std::string PromotionData::DocumentMidTitleChampion(std::string_view documentText) const {
    auto doc = JsonFields::FromText<PromotionsInfoJSONData>(documentText, "Promotions/PromotionsInfo");
    if (!doc) return {};
    for (const auto& p : doc->Promotions) {
        if (p.PromotionInfo.Name != promotionName) continue;
        for (const auto& w : p.RosterInfo)
            if (w.IsMidTitleChampion) return w.Name;
        // The first promotion of this name decides, so the search stops even if it marks no
        // holder.
        return {};
    }
    return {};
}

// Keeps a rolling window of the latest ratings. Two ratings of 4 and 3 give 7 * 0.25 = 1.75.
void PromotionData::AddShowRating(float p_rating) {
    _showRatings.push_back(p_rating);
    // The front is the oldest rating; one goes out for the one that came in.
    if (_showRatings.size() > 4) _showRatings.erase(_showRatings.begin());
    // Always a quarter of the sum, also while fewer than four ratings are kept.
    promotionPerformance = std::accumulate(_showRatings.begin(), _showRatings.end(), 0.0f) * 0.25f;
}

// Results with mode 0 stay stored in _showResults and are only hidden from this list.
std::vector<PromotionResultInfo> PromotionData::GetShowResults() const {
    std::vector<PromotionResultInfo> out;
    for (const auto& r : _showResults)
        if (r.mode != 0) out.push_back(r);
    return out;
}

int PromotionData::TotalDaysFromDate(const engine::DateTime& date) {
    static const engine::DateTime dayZero(2020, 10, 11);
    // The time of day is dropped before subtracting, so 12 October 2020 at 23:00 is day 1, and 10
    // October is day -1.
    return static_cast<int>((date.Date() - dayZero).FloorTotalDays());
}

void PromotionData::AddShowResult(float score, const std::shared_ptr<WrestlerData>& opponent,
                                  engine::DateTime eventDate, const PromotionData* /*promoData*/, int mode,
                                  bool won, int championlevel, bool dqmatch) {
    PromotionResultInfo info;
    info.score = score;
    // Only the name is kept, so a stored result does not hold on to the wrestler.
    info.opponent = opponent ? opponent->wrestlerName : std::string();
    info.totalDays = TotalDaysFromDate(eventDate);
    info.mode = mode;
    info.won = won;
    info.championlevel = championlevel;
    _showResults.push_back(std::move(info));

    // The hook is tested before it is called because calling an empty std::function throws.
    // Returning here skips the scoring only; the result is already stored.
    if (!competitionIsOpen || !competitionIsOpen()) return;
    PlayerDataManager* manager = PlayerDataManager::instance;
    if (!manager || !manager->playerData) return;
    PlayerData& player = *manager->playerData;

    // A score of 4.5 on top of 100 gives 145; a normal win in mode 1 makes it 170, and gear of the
    // current month 200.
    float s = score * 10.0f + player._competitionScore;
    // A dqmatch earns 15 whether won or lost, as it is tested before the outcome.
    if (mode == 1) s += dqmatch ? 15.0f : (won ? 25.0f : 5.0f);
    if (player.equippedOutfit && player.equippedOutfit->leaderboard) {
        // Without a server offset learned yet the server clock is the device clock.
        const engine::DateTime now = serverNow ? serverNow() : engine::Clock::NowLocal();
        const int month = now.Month();
        const int gearMonth = player.equippedOutfit->usingMonth;
        if (month == gearMonth) s += 30.0f;
        else if (month == gearMonth % 12 + 1) s += 10.0f;  // the month after, January after December
    }
    // The ranking call takes no score, so the new total is written to the player beforehand.
    player._competitionScore = s;
    player.UpdateMyCompetitionRanking();
}

void PromotionData::AddMatch(float p_score, std::shared_ptr<WrestlerData> p_opponent, engine::DateTime p_eventDate,
                             const std::string& p_eventName, bool p_won) {
    if (!_lastMatch) _lastMatch = MatchRecord();
    _lastMatch->opponent = std::move(p_opponent);
    _lastMatch->score = p_score;
    _lastMatch->eventDate = p_eventDate;
    _lastMatch->eventName = p_eventName;
    _lastMatch->won = p_won;
    // Ties replace the older record.
    if (!_highestMatch || !_highestMatch->opponent || p_score >= _highestMatch->score) _highestMatch = *_lastMatch;
    // A record without an opponent counts as empty and is replaced. After a reset the first match
    // therefore fills all three records; scores of 3, 5 and 4 then leave highest 5, lowest 3 and
    // last 4.
    if (!_lowestMatch || !_lowestMatch->opponent || p_score <= _lowestMatch->score) _lowestMatch = *_lastMatch;
}

void PromotionData::ResetMatch() {
    _highestMatch.reset();
    _lowestMatch.reset();
    _lastMatch.reset();
}

std::shared_ptr<engine::Sprite> PromotionData::PromotionLogo() const {
    return engine::Resources::LoadSprite(PromotionLogoPath());
}
std::shared_ptr<engine::Sprite> PromotionData::TitleBelt() const {
    return engine::Resources::LoadSprite(TitleBeltPath());
}
std::shared_ptr<engine::Sprite> PromotionData::MidTitleBelt() const {
    return engine::Resources::LoadSprite(MidTitleBeltPath());
}
// This path follows the streaming partner, not the promotion's name, so promotions with the same
// partner show the same mark.
std::shared_ptr<engine::Sprite> PromotionData::PromotionPartnerMark() const {
    return engine::Resources::LoadSprite(PromotionPartnerMarkPath());
}
