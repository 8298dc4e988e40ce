/*
 * Moves a player's career between the live PlayerData, this flat record and its JSON text. On a
 * save, SetData copies the live player into the record and ToJson writes it out; on a load,
 * FromJson fills the record and GetData rebuilds the live player from it. Promotions and items are
 * stored by name only and looked up again on load, through the promotion catalogue and the hooks
 * in SaveRecordLinks. Titles and wardrobe items whose names cannot be found wait in `unresolved`,
 * which GetData fills and the next SetData writes back. Unsound judges a JSON text by itself,
 * without touching a player.
 */
#include "persistence/PlayerSaveJSONData.h"

#include <cmath>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveRecordLinks.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

// --- nested forms -----------------------------------------------------------------------------

void PlayerSaveJSONData::Inventory::FromJson(const Json& j) {
    // The keys keep the leading underscore of the fields; ToJson writes the same spelling, and
    // stored saves depend on it.
    Read(j, "_contract", _contract);
    Read(j, "_manager", _manager);
    Read(j, "_referee", _referee);
}
void PlayerSaveJSONData::Inventory::ToJson(Json& j) const {
    Write(j, "_contract", _contract);
    Write(j, "_manager", _manager);
    Write(j, "_referee", _referee);
}

// A feud is stored without a date, so GetData has to supply one when it rebuilds the live feud.
void PlayerSaveJSONData::Feud::FromJson(const Json& j) {
    Read(j, "opponentName", opponentName);
    Read(j, "promotionName", promotionName);
    Read(j, "heatLevel", heatLevel);
    Read(j, "matches", matches);
    Read(j, "promos", promos);
    Read(j, "angles", angles);
    Read(j, "finished", finished);
}
void PlayerSaveJSONData::Feud::ToJson(Json& j) const {
    Write(j, "opponentName", opponentName);
    Write(j, "promotionName", promotionName);
    Write(j, "heatLevel", heatLevel);
    Write(j, "matches", matches);
    Write(j, "promos", promos);
    Write(j, "angles", angles);
    Write(j, "finished", finished);
}

// An item is stored as its name and its used flag alone; everything else about it comes from the
// catalogue on load.
void PlayerSaveJSONData::WardrobeItem::FromJson(const Json& j) {
    Read(j, "name", name);
    Read(j, "used", used);
}
void PlayerSaveJSONData::WardrobeItem::ToJson(Json& j) const {
    Write(j, "name", name);
    Write(j, "used", used);
}

void PlayerSaveJSONData::LeaderboardResult::FromJson(const Json& j) {
    Read(j, "strCompetitionName", strCompetitionName);
    Read(j, "fScore", fScore);
    Read(j, "nRanking", nRanking);
}
void PlayerSaveJSONData::LeaderboardResult::ToJson(Json& j) const {
    Write(j, "strCompetitionName", strCompetitionName);
    Write(j, "fScore", fScore);
    Write(j, "nRanking", nRanking);
}

// Same layout as LeaderboardResult except for the name key, so the two forms cannot read each
// other's names.
void PlayerSaveJSONData::MultiplayboardResult::FromJson(const Json& j) {
    Read(j, "strMultiplayName", strMultiplayName);
    Read(j, "fScore", fScore);
    Read(j, "nRanking", nRanking);
}
void PlayerSaveJSONData::MultiplayboardResult::ToJson(Json& j) const {
    Write(j, "strMultiplayName", strMultiplayName);
    Write(j, "fScore", fScore);
    Write(j, "nRanking", nRanking);
}

// --- the record -------------------------------------------------------------------------------

void PlayerSaveJSONData::FromJson(const Json& j) {
    // lastUpdateTime is never stored.
    Read(j, "lastUpdateTimeString", lastUpdateTimeString);
    // From here on each key equals its field's name and has a partner in ToJson. Changing a key on
    // one side only would leave that value unread in saves already stored.
    Read(j, "currentTotalDays", currentTotalDays);
    Read(j, "playerName", playerName);
    SaveJson::ReadEnum(j, "playerSkinColor", playerSkinColor, 3);
    SaveJson::ReadEnum(j, "playerSex", playerSex, 2);
    SaveJson::ReadEnum(j, "playerLanguage", playerLanguage, 7);
    Read(j, "finisherName", finisherName);
    SaveJson::ReadEnum(j, "finisherType", finisherType, 4);
    SaveJson::ReadEnum(j, "wrestlingStyle", wrestlingStyle, 6);
    SaveJson::ReadEnum(j, "disposition", disposition, 3);
    Read(j, "hasDoneTutorial", hasDoneTutorial);
    Read(j, "tutorialInitialRewardPaid", tutorialInitialRewardPaid);
    Read(j, "strength", strength);
    Read(j, "strengthReset", strengthReset);
    Read(j, "technical", technical);
    Read(j, "technicalReset", technicalReset);
    Read(j, "speed", speed);
    Read(j, "speedReset", speedReset);
    Read(j, "charisma", charisma);
    Read(j, "charismaReset", charismaReset);
    Read(j, "approvalPromoter", approvalPromoter);
    Read(j, "approvalWrestlers", approvalWrestlers);
    Read(j, "approvalFans", approvalFans);
    Read(j, "over", over);
    Read(j, "level", level);
    Read(j, "money", money);
    Read(j, "miles", miles);
    Read(j, "tickets", tickets);
    Read(j, "inventoryOpener", inventoryOpener);
    Read(j, "inventoryLowerCard", inventoryLowerCard);
    Read(j, "inventoryMiddleCard", inventoryMiddleCard);
    Read(j, "inventoryUpperCard", inventoryUpperCard);
    Read(j, "inventoryMainEvent", inventoryMainEvent);
    Read(j, "inventoryChampion", inventoryChampion);
    // Counts and promotion names are two parallel lists: entry i of one belongs to entry i of the
    // other. GetData pairs them by index, for the main titles and the mid titles alike.
    Read(j, "championshipCount", championshipCount);
    Read(j, "championshipPromotion", championshipPromotion);
    Read(j, "midTitleChampionshipCount", midTitleChampionshipCount);
    Read(j, "midTitleChampionshipPromotion", midTitleChampionshipPromotion);
    Read(j, "championshipIndex", championshipIndex);
    Read(j, "feuds", feuds);
    Read(j, "wardrobe", wardrobe);
    Read(j, "equippedOutfit", equippedOutfit);
    Read(j, "equippedHair", equippedHair);
    Read(j, "equippedMask", equippedMask);
    Read(j, "incidentNextTotalDays", incidentNextTotalDays);
    Read(j, "incidentLastTotalDays", incidentLastTotalDays);
    Read(j, "eventsDoneToday", eventsDoneToday);
    Read(j, "showTypeConsecutiveCount", showTypeConsecutiveCount);
    SaveJson::ReadEnum(j, "isConsecutiveMatch", isConsecutiveMatch, 4);
    Read(j, "hasDoneIncident", hasDoneIncident);
    Read(j, "hasDoneMatchBelt", hasDoneMatchBelt);
    Read(j, "strDoingLeaderboardWeek", strDoingLeaderboardWeek);
    Read(j, "strDoingMultiplayerWeek", strDoingMultiplayerWeek);
    Read(j, "leaderboardResults", leaderboardResults);
    Read(j, "multiplayboardResults", multiplayboardResults);
}

// Writes the members FromJson reads. Unsound takes its list of expected members and their types
// from what this method writes for a default record, so a field added here is type-checked there
// without further work.
void PlayerSaveJSONData::ToJson(Json& j) const {
    Write(j, "lastUpdateTimeString", lastUpdateTimeString);
    Write(j, "currentTotalDays", currentTotalDays);
    Write(j, "playerName", playerName);
    Write(j, "playerSkinColor", playerSkinColor);
    Write(j, "playerSex", playerSex);
    Write(j, "playerLanguage", playerLanguage);
    Write(j, "finisherName", finisherName);
    Write(j, "finisherType", finisherType);
    Write(j, "wrestlingStyle", wrestlingStyle);
    Write(j, "disposition", disposition);
    Write(j, "hasDoneTutorial", hasDoneTutorial);
    Write(j, "tutorialInitialRewardPaid", tutorialInitialRewardPaid);
    Write(j, "strength", strength);
    Write(j, "strengthReset", strengthReset);
    Write(j, "technical", technical);
    Write(j, "technicalReset", technicalReset);
    Write(j, "speed", speed);
    Write(j, "speedReset", speedReset);
    Write(j, "charisma", charisma);
    Write(j, "charismaReset", charismaReset);
    Write(j, "approvalPromoter", approvalPromoter);
    Write(j, "approvalWrestlers", approvalWrestlers);
    Write(j, "approvalFans", approvalFans);
    Write(j, "over", over);
    Write(j, "level", level);
    Write(j, "money", money);
    Write(j, "miles", miles);
    Write(j, "tickets", tickets);
    Write(j, "inventoryOpener", inventoryOpener);
    Write(j, "inventoryLowerCard", inventoryLowerCard);
    Write(j, "inventoryMiddleCard", inventoryMiddleCard);
    Write(j, "inventoryUpperCard", inventoryUpperCard);
    Write(j, "inventoryMainEvent", inventoryMainEvent);
    Write(j, "inventoryChampion", inventoryChampion);
    Write(j, "championshipCount", championshipCount);
    Write(j, "championshipPromotion", championshipPromotion);
    Write(j, "midTitleChampionshipCount", midTitleChampionshipCount);
    Write(j, "midTitleChampionshipPromotion", midTitleChampionshipPromotion);
    Write(j, "championshipIndex", championshipIndex);
    // The nested lists go out whole, including entries SetData carried over from `unresolved` into
    // the wardrobe and title lists.
    Write(j, "feuds", feuds);
    Write(j, "wardrobe", wardrobe);
    Write(j, "equippedOutfit", equippedOutfit);
    Write(j, "equippedHair", equippedHair);
    Write(j, "equippedMask", equippedMask);
    Write(j, "incidentNextTotalDays", incidentNextTotalDays);
    Write(j, "incidentLastTotalDays", incidentLastTotalDays);
    Write(j, "eventsDoneToday", eventsDoneToday);
    Write(j, "showTypeConsecutiveCount", showTypeConsecutiveCount);
    Write(j, "isConsecutiveMatch", isConsecutiveMatch);
    Write(j, "hasDoneIncident", hasDoneIncident);
    Write(j, "hasDoneMatchBelt", hasDoneMatchBelt);
    Write(j, "strDoingLeaderboardWeek", strDoingLeaderboardWeek);
    Write(j, "strDoingMultiplayerWeek", strDoingMultiplayerWeek);
    Write(j, "leaderboardResults", leaderboardResults);
    Write(j, "multiplayboardResults", multiplayboardResults);
}

// Works from the stored string and not from lastUpdateTime, which a record read from JSON does not
// carry. An empty string, as in a record never filled by SetData or a save, gives no time.
std::optional<engine::DateTime> PlayerSaveJSONData::SavedTime() const {
    if (lastUpdateTimeString.empty()) return std::nullopt;
    return engine::DateTime::ParseIso8601(lastUpdateTimeString);
}

namespace {

// The three counts are passed by position, so their order must follow the field order of the saved
// form.
PlayerSaveJSONData::Inventory Saved(const PlayerData::Inventory& live) {
    return {live._contract, live._manager, live._referee};
}

// Rebuilds an inventory through its methods instead of setting the fields, so that their lower
// limit applies to stored counts too.
PlayerData::Inventory Live(const PlayerSaveJSONData::Inventory& saved) {
    PlayerData::Inventory inv;
    // The live counts never go below 0.
    inv.Contract(saved._contract);
    inv.Manager(saved._manager);
    inv.Referee(saved._referee);
    return inv;
}

// What a career can hold: amounts (money, miles, tickets, over, approvals), levels, resets, days.
constexpr int MaxAmount = 1'000'000'000;
// Unsound uses the same upper limits for level and for days, written there as plain numbers; a
// change here needs the same change there.
constexpr int MaxLevel = 10'000;
// Upper limit for the four statistic reset counters.
constexpr int MaxCount = 1'000'000;
constexpr int MaxDays = 10'000'000;
// Brings a stored whole number into lo..hi, both ends included: a level of -5 becomes 0 and one of
// 20,000 becomes 10,000. lo must not exceed hi, as std::clamp requires.
int Held(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
// A ring statistic: finite and within a million either way (NaN reads as 0).
float Held(float v) {
    // Values that are not finite are settled before the clamp, because comparisons with NaN are
    // false and std::clamp cannot bring it into range. Positive infinity becomes 1,000,000 and
    // negative infinity -1,000,000.
    if (!std::isfinite(v)) return std::isnan(v) ? 0.0f : (v > 0 ? 1e6f : -1e6f);
    return std::clamp(v, -1e6f, 1e6f);
}

// Appends one count and one name for each title, which keeps the parallel lists in step. It does
// not empty the lists, so SetData clears them before the call.
void WriteTitles(const std::vector<PlayerData::Championship>& titles, std::vector<int>& counts,
                 std::vector<std::string>& names) {
    for (const auto& title : titles) {
        // A title without a promotion has no name to store. Skipping it before either push keeps
        // both lists the same length.
        if (!title.promotion) {
            engine::Log::Info("Nil - continue");
            continue;
        }
        counts.push_back(title.count);
        names.push_back(title.promotion->promotionName);
    }
}

// The catalogue's promotions by name, made once for a load or a save that names many: what
// GetPromotionWithName gives (the first of a name; a board title's blank one), looked up at once.
class PromotionIndex {
public:
    // Without a catalogue the index stays empty and every lookup answers null.
    PromotionIndex() {
        if (!PromotionDataManager::instance) return;
        const auto& all = PromotionDataManager::instance->AllPromotionData();
        _byName.reserve(all.size());
        // try_emplace leaves an existing entry alone, so the first promotion of a name wins, as it
        // does in GetPromotionWithName.
        for (const auto& p : all)
            if (p) _byName.try_emplace(p->promotionName, p);
    }
    // Null means the name is empty, there is no catalogue, or the catalogue does not give a
    // promotion for it. A name missing from the index is still passed to GetPromotionWithName,
    // which can answer for names outside the list, such as a board title's.
    std::shared_ptr<PromotionData> operator()(const std::string& name) const {
        if (!PromotionDataManager::instance || name.empty()) return nullptr;
        if (auto it = _byName.find(name); it != _byName.end()) return it->second;
        return PromotionDataManager::instance->GetPromotionWithName(name);
    }

private:
    // The keys are views into the promotions' own name strings. The stored pointers keep those
    // promotions alive, but renaming one while the index exists would break its key, so an index
    // is built for one operation and then dropped.
    std::unordered_map<std::string_view, std::shared_ptr<PromotionData>> _byName;
};

// An empty slot becomes an empty string, which GetData turns back into an empty slot.
std::string NameOf(const std::shared_ptr<ItemWardrobeData>& item) { return item ? item->itemName : std::string(); }

// Stand-alone item that carries just a name, used on load when no catalogue hook is set.
std::shared_ptr<ItemWardrobeData> PlainItem(const std::string& name) {
    auto item = std::make_shared<ItemWardrobeData>();
    item->itemName = name;
    return item;
}

// Walks the list and returns the first item with exactly this name, or null. Null entries are
// passed over.
std::shared_ptr<ItemWardrobeData> FindIn(const std::vector<std::shared_ptr<ItemWardrobeData>>& items,
                                         const std::string& name) {
    for (const auto& item : items)
        if (item && item->itemName == name) return item;
    return nullptr;
}

// The names of a list of items, to look names up in (valid while the items live unchanged).
std::unordered_set<std::string_view> NamesOf(const std::vector<std::shared_ptr<ItemWardrobeData>>& items) {
    // Views avoid copying each name, but they point into the items, so the set must not outlive
    // them.
    std::unordered_set<std::string_view> names;
    names.reserve(items.size());
    for (const auto& item : items)
        if (item) names.insert(item->itemName);
    return names;
}

}  // namespace

// Overwrites the record with the live player's state. Numbers are copied as they are; limits are
// applied on load. The lists are emptied before they are refilled, so saving twice does not double
// them. Titles and items left in `unresolved` by the last GetData are added after the live ones.
void PlayerSaveJSONData::SetData(const PlayerData& p) {
    // One clock reading feeds both forms of the time, so they cannot disagree.
    lastUpdateTime = engine::Clock::NowUtc();
    lastUpdateTimeString = lastUpdateTime.ToIso8601();

    playerName = p.playerName;
    playerSkinColor = p.playerSkinColor;
    playerSex = p.playerSex;
    playerLanguage = p.playerLanguage;
    finisherName = p.finisherName;
    finisherType = p.finisherType;
    wrestlingStyle = p.wrestlingStyle;
    disposition = p.disposition;
    hasDoneTutorial = p.hasDoneTutorial;
    tutorialInitialRewardPaid = p.tutorialInitialRewardPaid;
    strength = p._strength;
    strengthReset = p.strenghtReset;
    technical = p._technical;
    technicalReset = p.technicalReset;
    speed = p._speed;
    speedReset = p.speedReset;
    charisma = p._charisma;
    charismaReset = p.charismaReset;
    approvalPromoter = p._promotersApproval;
    approvalWrestlers = p._wrestlersApproval;
    approvalFans = p._fansApproval;
    over = p._over;
    level = p.level;
    money = p._money;
    miles = p._miles;
    tickets = p._tickets;
    inventoryOpener = Saved(p.inventoryOpener);
    inventoryLowerCard = Saved(p.inventoryLowerCard);
    inventoryMiddleCard = Saved(p.inventoryMiddleCard);
    inventoryUpperCard = Saved(p.inventoryUpperCard);
    inventoryMainEvent = Saved(p.inventoryMainEvent);
    inventoryChampion = Saved(p.inventoryChampion);

    // All four title lists are emptied here because WriteTitles and carryTitles only append.
    championshipCount.clear();
    championshipPromotion.clear();
    midTitleChampionshipCount.clear();
    midTitleChampionshipPromotion.clear();
    WriteTitles(p.championships, championshipCount, championshipPromotion);
    WriteTitles(p.midTitleChampionships, midTitleChampionshipCount, midTitleChampionshipPromotion);
    // Puts back titles whose promotion could not be found on load, so that a load followed by a
    // save does not lose them.
    auto carryTitles = [](const std::vector<std::pair<std::string, int>>& carried, std::vector<int>& counts,
                          std::vector<std::string>& names) {
        if (carried.empty()) return;
        // The index walks the whole catalogue, so it is built only once there is something to
        // carry.
        const PromotionIndex promotionNamed;
        // Starts with the names WriteTitles has just written, which is why carryTitles must run
        // after it.
        std::unordered_set<std::string> written(names.begin(), names.end());
        for (const auto& [name, count] : carried) {
            // Leaves out a name the catalogue finds now, and one already in the list, which insert
            // reports with false. With an unknown promotion X carried as (X, 2) and (X, 3), the
            // first is written and the second skipped, leaving X with count 2.
            if (promotionNamed(name) || !written.insert(name).second) continue;
            names.push_back(name);
            counts.push_back(count);
        }
    };
    carryTitles(unresolved.titles, championshipCount, championshipPromotion);
    carryTitles(unresolved.midTitles, midTitleChampionshipCount, midTitleChampionshipPromotion);
    championshipIndex = p.championshipIndex;

    wardrobe.clear();
    // Live items come first; null entries have no name and are dropped.
    for (const auto& item : p.wardrobe)
        if (item) wardrobe.emplace_back(item->itemName, item->used);
    if (!unresolved.wardrobe.empty()) {
        // A carried item is written only if the player does not own one of that name now, so the
        // live item's used flag takes precedence.
        const std::unordered_set<std::string_view> owned = NamesOf(p.wardrobe);
        for (const auto& item : unresolved.wardrobe)
            if (!owned.contains(item.name)) wardrobe.push_back(item);
    }
    // Only the names of the equipped items are stored; GetData looks the items up again.
    equippedOutfit = NameOf(p.equippedOutfit);
    equippedHair = NameOf(p.equippedHair);
    equippedMask = NameOf(p.equippedMask);

    eventsDoneToday.clear();
    for (const auto& promotion : p.eventsDoneToday)
        if (promotion) eventsDoneToday.push_back(promotion->promotionName);
    showTypeConsecutiveCount = p.showTypeConsecutiveCount;
    isConsecutiveMatch = p.isConsecutiveShowType;
    hasDoneIncident = p.hasDoneIncident;
    hasDoneMatchBelt = p.hasDoneMatchBelt;

    // The calendar and incident days live outside PlayerData and are fetched through hooks. A hook
    // that is not set is never called, and its day is stored as 0.
    currentTotalDays = SaveRecordLinks::currentTotalDays ? SaveRecordLinks::currentTotalDays() : 0;
    incidentNextTotalDays = SaveRecordLinks::incidentNextTotalDays ? SaveRecordLinks::incidentNextTotalDays() : 0;
    incidentLastTotalDays = SaveRecordLinks::incidentLastTotalDays ? SaveRecordLinks::incidentLastTotalDays() : 0;

    strDoingLeaderboardWeek = p._strDoingLeaderboardWeek;
    strDoingMultiplayerWeek = p._strDoingMultiplayWeek;
    leaderboardResults.clear();
    leaderboardResults.reserve(p._leaderboardPlayerResults.size());
    // Filled by position: name, score, ranking. The order must follow the field order of the saved
    // form, here and in the two lists below.
    for (const auto& r : p._leaderboardPlayerResults)
        leaderboardResults.push_back({r.strCompetitionName, r.fScore, r.nRanking});
    multiplayboardResults.clear();
    multiplayboardResults.reserve(p._multiplayboardPlayerResults.size());
    for (const auto& r : p._multiplayboardPlayerResults)
        multiplayboardResults.push_back({r.strMultiplayName, r.fScore, r.nRanking});
    feuds.clear();
    feuds.reserve(p.feuds.size());
    for (const auto& f : p.feuds)
        feuds.push_back({f.opponentName, f.promotionName, f.heatLevel, f.matches, f.promos, f.angles, f.finished});
}

// Rebuilds the live player from the record. The order matters in places: `unresolved` is emptied
// before titles and wardrobe add to it, and the wardrobe is filled before the equipped items are
// looked up in it. Although the method is const, it changes `unresolved`, so the next SetData can
// write back what was not found.
void PlayerSaveJSONData::GetData(PlayerData& p) const {
    p.playerName = playerName;
    p.playerSkinColor = playerSkinColor;
    p.playerSex = playerSex;
    p.playerLanguage = playerLanguage;
    p.finisherName = finisherName;
    p.finisherType = finisherType;
    p.wrestlingStyle = wrestlingStyle;
    p.disposition = disposition;
    p.hasDoneTutorial = hasDoneTutorial;
    p.tutorialInitialRewardPaid = tutorialInitialRewardPaid;
    // Stored numbers are held to what a career can reach, far from the ends of an int, so that
    // no damaged or edited value, nor a reward added to it later, can wrap around.
    p._strength = Held(strength);
    // Reset counters cannot be negative: a stored -1 loads as 0, and anything above 1,000,000
    // loads as 1,000,000.
    p.strenghtReset = Held(strengthReset, 0, MaxCount);
    p._technical = Held(technical);
    p.technicalReset = Held(technicalReset, 0, MaxCount);
    p._speed = Held(speed);
    p.speedReset = Held(speedReset, 0, MaxCount);
    p._charisma = Held(charisma);
    p.charismaReset = Held(charismaReset, 0, MaxCount);
    // Approvals may be negative, so their range runs both ways: -2,000,000,000 loads as
    // -1,000,000,000. An int reaches a little past 2,147,000,000, which leaves more than a billion
    // of room for later changes.
    p._promotersApproval = Held(approvalPromoter, -MaxAmount, MaxAmount);
    p._wrestlersApproval = Held(approvalWrestlers, -MaxAmount, MaxAmount);
    p._fansApproval = Held(approvalFans, -MaxAmount, MaxAmount);
    p._over = Held(over, 0, MaxAmount);
    p.level = Held(level, 0, MaxLevel);
    // The call takes no arguments and can only see what the player already holds, so over and
    // level are set before it.
    p.AvaliateNextLevelOver();

    // These three are set through the player's methods, while SetData reads the fields directly.
    p.money(Held(money, 0, MaxAmount));
    p.miles(Held(miles, 0, MaxAmount));
    p.tickets(Held(tickets, 0, MaxAmount));

    p.inventoryOpener = Live(inventoryOpener);
    p.inventoryLowerCard = Live(inventoryLowerCard);
    p.inventoryMiddleCard = Live(inventoryMiddleCard);
    p.inventoryUpperCard = Live(inventoryUpperCard);
    p.inventoryMainEvent = Live(inventoryMainEvent);
    p.inventoryChampion = Live(inventoryChampion);

    // The saved titles replace the live ones: loading twice never adds a title.
    p.championships.clear();
    p.midTitleChampionships.clear();
    // Starts afresh, otherwise names left from an earlier load would pile up and be written into
    // the next save.
    unresolved = {};
    // One index serves both title lists here and today's events further down.
    const PromotionIndex promotionNamed;
    // Pairs names and counts by index and stops at the end of the shorter list. With three names
    // and two counts, the first two titles are loaded and the third is skipped after the warning.
    auto addTitles = [&](const std::vector<std::string>& names, const std::vector<int>& counts, bool mid) {
        if (names.size() != counts.size())
            engine::Log::Warning("[Save] the saved title names and counts differ in length; the extra entries are skipped");
        for (size_t i = 0; i < names.size() && i < counts.size(); ++i) {
            auto promotion = promotionNamed(names[i]);
            // A title whose promotion is not found cannot become a live one, so its name and count
            // are set aside for carryTitles.
            if (!promotion) {
                (mid ? unresolved.midTitles : unresolved.titles).emplace_back(names[i], counts[i]);
                continue;
            }
            if (mid) p.AddMidTitleChampionship(promotion, counts[i]);
            else p.AddChampionship(promotion, counts[i]);
        }
    };
    addTitles(championshipPromotion, championshipCount, false);
    addTitles(midTitleChampionshipPromotion, midTitleChampionshipCount, true);
    p.championshipIndex = championshipIndex;

    // Wardrobe: a new list, filled by the catalogue (or by plain items without one).
    std::vector<std::pair<std::string, bool>> saved;
    // The wardrobe hook takes pairs of name and used flag. The fallback without a hook walks the
    // same list.
    for (const auto& item : wardrobe) saved.emplace_back(item.name, item.used);
    p.wardrobe.clear();
    if (SaveRecordLinks::loadPlayerWardrobe) {
        // The hook's list becomes the wardrobe as a whole. Its items are the ones compared by name
        // afterwards to see what the catalogue did not return.
        p.wardrobe = SaveRecordLinks::loadPlayerWardrobe(saved);
        // Saved names the catalogue does not know are kept for the next save, looked up by name
        // in what was found (a long career owns tens of thousands of items).
        const std::unordered_set<std::string_view> found = NamesOf(p.wardrobe);
        for (const auto& item : wardrobe)
            if (!item.name.empty() && !found.contains(item.name)) unresolved.wardrobe.push_back(item);
    } else {
        // The set holds views into the strings of `saved`, which must stay unchanged during the
        // loop.
        std::unordered_set<std::string_view> kept;
        kept.reserve(saved.size());
        for (const auto& [name, used] : saved) {
            // Empty names are dropped and the first entry of a name wins: Cape with used true
            // followed by Cape with used false gives one Cape that is used.
            if (name.empty() || !kept.insert(name).second) continue;
            auto item = PlainItem(name);
            // A plain item has no catalogue behind it, so the fact that the player owns it is set
            // by hand.
            item->bought = true;
            item->used = used;
            p.wardrobe.push_back(item);
        }
    }

    // Finds the item for an equipped name. With the hook set, its answer is final, even if null.
    // Without it, the wardrobe's own object is preferred, so that the equipped item and the owned
    // one are the same object; failing that, a plain item is made, which is not added to the
    // wardrobe.
    auto lookUpItem = [&](const std::string& name) -> std::shared_ptr<ItemWardrobeData> {
        if (name.empty()) return nullptr;
        if (SaveRecordLinks::itemByName) return SaveRecordLinks::itemByName(name);
        if (auto owned = FindIn(p.wardrobe, name)) return owned;
        return PlainItem(name);
    };
    p.equippedOutfit = lookUpItem(equippedOutfit);
    // Hair has its own hook, which also takes the player's sex. Without that hook a plain item is
    // made and the wardrobe is not searched.
    if (equippedHair.empty()) p.equippedHair = nullptr;
    else if (SaveRecordLinks::hairByName) p.equippedHair = SaveRecordLinks::hairByName(equippedHair, playerSex);
    else p.equippedHair = PlainItem(equippedHair);
    if (equippedMask.empty()) {
        p.equippedMask = nullptr;
    } else if (SaveRecordLinks::itemByName) {
        // The mask slot can also hold a beard: the name is tried as an item first, and as a beard
        // only if that finds nothing and the beard hook is set.
        p.equippedMask = SaveRecordLinks::itemByName(equippedMask);
        if (!p.equippedMask && SaveRecordLinks::beardByName)
            p.equippedMask = SaveRecordLinks::beardByName(equippedMask, playerSex);
    } else {
        // Reached with a name but no item hook, so lookUpItem searches the wardrobe and then falls
        // back to a plain item.
        p.equippedMask = lookUpItem(equippedMask);
    }

    p.eventsDoneToday.clear();
    // Unlike titles, an event whose promotion is not found is dropped and not kept for the next
    // save.
    for (const auto& name : eventsDoneToday)
        if (auto promotion = promotionNamed(name)) p.eventsDoneToday.push_back(promotion);
    p.showTypeConsecutiveCount = showTypeConsecutiveCount;
    p.isConsecutiveShowType = isConsecutiveMatch;
    p.hasDoneIncident = hasDoneIncident;
    p.hasDoneMatchBelt = hasDoneMatchBelt;

    // The next day comes first and the last day second. Both are held to 0..10,000,000, so a
    // stored -3 is passed on as 0. Without the hook the stored days are not applied.
    if (SaveRecordLinks::setIncidentTotalDays)
        SaveRecordLinks::setIncidentTotalDays(Held(incidentNextTotalDays, 0, MaxDays), Held(incidentLastTotalDays, 0, MaxDays));
    if (SaveRecordLinks::setDateFromTotalDays) SaveRecordLinks::setDateFromTotalDays(Held(currentTotalDays, 0, MaxDays));

    p._strDoingLeaderboardWeek = strDoingLeaderboardWeek;
    p._strDoingMultiplayWeek = strDoingMultiplayerWeek;
    // The results are collected in a new list and handed over in one call, rather than added one
    // by one to what the player has.
    std::vector<LeaderboardResultInfo> boards;
    for (const auto& r : leaderboardResults) boards.push_back({r.strCompetitionName, r.fScore, r.nRanking});
    p.SetLeaderboardResults(std::move(boards));
    std::vector<MultiplayboardResultInfo> duels;
    for (const auto& r : multiplayboardResults) duels.push_back({r.strMultiplayName, r.fScore, r.nRanking});
    p.SetMultiplayboardResults(std::move(duels));
    p.feuds.clear();
    // Heat is brought into the feud's own limits. The record holds no date for a feud, so each one
    // gets the smallest DateTime.
    for (const auto& f : feuds)
        p.feuds.emplace_back(f.opponentName, f.promotionName,
                             std::clamp(f.heatLevel, FeudData::MinHeat, FeudData::MaxHeat), f.matches, f.promos, f.angles, f.finished,
                             engine::DateTime::MinValue());
}

// Returns the first reason found why the text cannot be taken as a player record, or nothing if
// every check passes. It goes from coarse to fine: valid JSON object, member types, a full read,
// number ranges, then the ring statistics. Later steps rely on the earlier ones, so the order has
// to stay.
std::optional<std::string> PlayerSaveJSONData::Unsound(std::string_view json) {
    auto doc = engine::json::ParseOrNull(json);
    if (!doc || !doc->is_object()) return std::string("it is not a JSON object");
    // Every member this record writes has the type the record writes it with.
    engine::json::Json canon = engine::json::ParseOrNull(engine::json::ToText(PlayerSaveJSONData{})).value();
    // The default record, written out and parsed again, serves as the pattern. Members of the text
    // that the pattern lacks are not looked at.
    for (const auto& [key, shape] : canon.items()) {
        auto it = doc->find(key);
        // A missing member is accepted, so a save that lacks a newer field is not turned down for
        // it.
        if (it == doc->end()) continue;
        const auto& v = *it;
        bool fits;
        // Whole numbers fit whether the parser holds them as signed or unsigned, so 5 and -5 both
        // pass. A member with a fractional pattern takes any number, so 7 passes as well as 7.5.
        // Other members must match in kind; for a list this says nothing about its elements.
        if (shape.is_number_integer()) fits = v.is_number_integer() || v.is_number_unsigned();
        else if (shape.is_number()) fits = v.is_number();
        else fits = v.type() == shape.type();
        if (!fits) return key + " has the wrong type";
    }
    auto record = engine::json::FromText<PlayerSaveJSONData>(json);
    if (!record) return std::string("it does not read as a player record");
    // Numbers are judged as written, before a record field could clip or drop them.
    struct Range {
        const char* key;
        long long min, max;
    };
    // Below the largest int, 2,147,483,647, so a value that passes fits an int field. It is wider
    // than the load limit: money of 1,500,000,000 passes here, and GetData then holds it to
    // 1,000,000,000.
    constexpr long long Big = 2'000'000'000;
    // Both ends belong to the range. Each minimum is 0, which the unsigned comparison below
    // depends on, since it tests the maximum alone.
    const Range ranges[] = {{"money", 0, Big}, {"miles", 0, Big}, {"tickets", 0, Big}, {"over", 0, Big},
                            {"level", 0, 10'000}, {"currentTotalDays", 0, 10'000'000}};
    for (const Range& r : ranges) {
        auto it = doc->find(r.key);
        if (it == doc->end()) continue;
        // An unsigned value is compared as unsigned, because one beyond the signed range, such as
        // 18,446,744,073,709,551,615, could otherwise turn negative. A value of -1 takes the
        // signed branch and fails the minimum.
        const bool inside = it->is_number_unsigned() ? it->get<unsigned long long>() <= static_cast<unsigned long long>(r.max)
                                                      : it->get<long long>() >= r.min && it->get<long long>() <= r.max;
        if (!inside) return std::string(r.key) + " lies outside what a career can hold";
    }
    // The limit equals the one GetData applies: exactly 1,000,000 passes and -2,000,000 does not.
    // The finite test comes first because NaN would slip through the size comparison.
    for (float stat : {record->strength, record->technical, record->speed, record->charisma})
        if (!std::isfinite(stat) || std::fabs(stat) > 1e6f) return std::string("a ring statistic lies outside its range");
    // No reason means the text passed every check.
    return std::nullopt;
}
