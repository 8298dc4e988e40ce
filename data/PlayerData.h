#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/FeudData.h"
#include "data/ItemWardrobeData.h"
#include "data/LeaderboardEntryData.h"
#include "data/LeaderboardResultInfo.h"
#include "data/MultiplayboardEntryData.h"
#include "data/MultiplayboardResultInfo.h"
#include "data/ScheduleData.h"
#include "engine/DateTime.h"

class PlayerShowJSONData;
class PromotionData;
class WrestlerData;

// The one record of the player's career. Screens read and change the live record directly;
// the guarded fields go through the accessors below (overloads: `money()` reads, `money(v)`
// writes).
class PlayerData {
public:
    static constexpr int MaxSavedFeudsPerPromotion = 10;

    // Boost counts for one card position; a count never goes below 0.
    class Inventory {
    public:
        Inventory() = default;
        Inventory(const Inventory& other);
        Inventory& operator=(const Inventory& other);

        int Contract() const { return _contract; }
        void Contract(int v) { _contract = v < 0 ? 0 : v; }
        int Manager() const { return _manager; }
        void Manager(int v) { _manager = v < 0 ? 0 : v; }
        int Referee() const { return _referee; }
        void Referee(int v) { _referee = v < 0 ? 0 : v; }

        int _contract = 0;
        int _manager = 0;
        int _referee = 0;
    };

    // The opponents offered today at one promotion's show.
    struct ShowOpponentList {
        std::string promotion;
        std::vector<std::string> opponentNames;
        std::vector<int> opponentDifficulty;
        std::vector<int> opponentReward;
    };

    // A title won: the promotion and how often.
    struct Championship {
        Championship() = default;
        Championship(std::shared_ptr<PromotionData> p_promotion, int p_count)
            : count(p_count), promotion(std::move(p_promotion)) {}
        int count = 0;
        std::shared_ptr<PromotionData> promotion;
    };

    PlayerData() = default;

    // --- Fields, in declared order ---------------------------------------------------------
    engine::DateTime lastUpdateTime = engine::DateTime::MinValue();
    std::string lastUpdateTimeString;
    std::string playerName;
    Enums::SkinColor playerSkinColor = Enums::SkinColor::European;
    Enums::Sex playerSex = Enums::Sex::Male;
    Enums::Lang playerLanguage = Enums::Lang::English;
    std::string finisherName;
    Enums::MoveType finisherType = Enums::MoveType::NONE;
    Enums::WrestlingStyle wrestlingStyle = Enums::WrestlingStyle::NONE;
    Enums::Disposition disposition = Enums::Disposition::FACE;
    bool hasDoneTutorial = false;
    // The tutorial's first reward was paid; a restart in the middle of the tutorial never pays it
    // again.
    bool tutorialInitialRewardPaid = false;
    float _strength = 0.0f;
    float _technical = 0.0f;
    float _speed = 0.0f;
    float _charisma = 0.0f;
    MatchType curMatchType = MatchType::None;
    int strenghtReset = 0;
    int technicalReset = 0;
    int speedReset = 0;
    int charismaReset = 0;
    int _promotersApproval = 0;
    int _wrestlersApproval = 0;
    int _fansApproval = 0;
    int _over = 0;
    float oldOverLevelRatio = 0.0f;
    int level = 0;
    int levelUpQuantity = 0;
    bool hasLeveledUp = false;
    float overPercentageChanged = 0.0f;
    int _overToNextLevel = 0;
    int _overBasePreviousLevel = 0;
    int _money = 0;
    int _miles = 0;
    int _tickets = 0;
    Inventory inventoryOpener;
    Inventory inventoryLowerCard;
    Inventory inventoryMiddleCard;
    Inventory inventoryUpperCard;
    Inventory inventoryMainEvent;
    Inventory inventoryChampion;
    std::vector<std::shared_ptr<ItemWardrobeData>> wardrobe;
    std::shared_ptr<ItemWardrobeData> equippedOutfit;
    std::shared_ptr<ItemWardrobeData> equippedHair;
    std::shared_ptr<ItemWardrobeData> equippedMask;
    ScheduleData scheduleData;
    std::vector<std::shared_ptr<PromotionData>> eventsDoneToday;
    int showTypeConsecutiveCount = 0;
    Enums::PromotionType isConsecutiveShowType = Enums::PromotionType::UNKNOWN;
    bool hasDoneIncident = false;
    // The first world title has been told (the pages after a first belt come once).
    bool hasDoneMatchBelt = false;
    std::vector<ShowOpponentList> matchOpponentList;
    std::vector<ShowOpponentList> promoOpponentList;
    // One-on-one board block.
    std::string _strDoingMultiplayWeek;
    int _bPickMultiplayboardReward = 0;
    std::string _lastMultiplayWinnerName;
    float _lastMyMultiplayfScore = 0.0f;
    int _lastMyMultiplayRanking = 0;
    float _multiplayScore = 0.0f;
    std::vector<MultiplayboardResultInfo> _multiplayboardPlayerResults;
    std::vector<MultiplayboardEntryData> _multiplayboard;
    // Competition board block.
    std::string _strDoingLeaderboardWeek;
    int _bPickLeaderboardReward = 0;
    std::string _lastLeaderboardWinnerName;
    float _lastMyLeaderboardfScore = 0.0f;
    int _lastMyLeaderboardRanking = 0;
    float _competitionScore = 0.0f;
    std::vector<LeaderboardResultInfo> _leaderboardPlayerResults;
    std::vector<LeaderboardEntryData> _leaderboard;
    std::vector<Championship> championships;
    int championshipIndex = 0;
    std::vector<Championship> midTitleChampionships;
    std::vector<FeudData> feuds;
    // Matches played since the last daily reset; not stored.
    int MatchCount = 0;

    // --- Stats -----------------------------------------------------------------------------
    float RawStrength() const { return _strength; }
    void RawStrength(float v) { _strength = v; }
    float RawTechnical() const { return _technical; }
    void RawTechnical(float v) { _technical = v; }
    float RawSpeed() const { return _speed; }
    void RawSpeed(float v) { _speed = v; }
    float RawCharisma() const { return _charisma; }
    void RawCharisma(float v) { _charisma = v; }
    // Rounded down to a whole number.
    float Strength() const;
    float Technical() const;
    float Speed() const;
    float Charisma() const;

    // --- Approvals (no bounds) ---------------------------------------------------------------
    int PromotersApproval() const { return _promotersApproval; }
    void PromotersApproval(int v) { _promotersApproval = v; }
    int WrestlersApproval() const { return _wrestlersApproval; }
    void WrestlersApproval(int v) { _wrestlersApproval = v; }
    int FansApproval() const { return _fansApproval; }
    void FansApproval(int v) { _fansApproval = v; }

    // --- Over and level ----------------------------------------------------------------------
    int Over() const { return _over; }
    // Sets over with the level logic: levels gained, their perks, the card positions.
    void Over(int value);
    // Sets over alone, with no level bookkeeping.
    void SetOver(int p_over) { _over = p_over; }
    // Progress within the current level; 0 when the level has no span (equal thresholds).
    float OverLevelRatio() const;
    int OverToNextLevelRequirement() const;
    int OverToNextLevel() const { return _overToNextLevel; }
    void LevelUp();
    void AvaliateNextLevelOver();

    // --- Currencies (never below 0) ----------------------------------------------------------
    int money() const { return _money; }
    void money(int v) { _money = v < 0 ? 0 : v; }
    int miles() const { return _miles; }
    void miles(int v) { _miles = v < 0 ? 0 : v; }
    int tickets() const { return _tickets; }
    void tickets(int v) { _tickets = v < 0 ? 0 : v; }

    // --- Inventories and wardrobe ------------------------------------------------------------
    // The six live inventories, opener to champion (a new list of references to them).
    std::vector<Inventory*> AllInventories();
    std::vector<const Inventory*> AllInventories() const;
    // The live inventory of a card position; nullptr for NONE or an unknown value.
    Inventory* InventoryFor(Enums::InventoryPosition position);
    std::vector<std::shared_ptr<ItemWardrobeData>> GetWardrobeOutfits() const;
    std::vector<std::shared_ptr<ItemWardrobeData>> GetWardrobeMasks() const;
    bool HasUnusedEquipment() const;

    // Today's offered opponents to and from the show save record: a new record holding copies
    // of the two lists; and the two lists replaced by the record's entries, or emptied without
    // a record.
    PlayerShowJSONData SetShowData() const;
    void GetShowData(const PlayerShowJSONData* p_data);

    // --- Competition board ----------------------------------------------------------------
    // The signed-in account's user id, provided by the account service; empty without one.
    static inline std::function<std::string()> signedInUserId;
    // Puts the current score into the player's own board row (adding one when the score is
    // above 0) and sorts the board, highest score first, keeping the order of equal scores.
    void UpdateMyCompetitionRanking();
    void setCompetitionScore(float nScore) { _competitionScore = nScore; }
    float getCompetitionScore() const { return _competitionScore; }
    void InitLeaderboard() { _leaderboard.clear(); }
    void SetLeaderboard(std::vector<LeaderboardEntryData> value) { _leaderboard = std::move(value); }
    std::vector<LeaderboardEntryData>& GetLeaderboard() { return _leaderboard; }
    // The user's place on the board, counted from 1; -1 while the board is empty or the own
    // score is below 1, and 0 when the user has no row. Brings the own row up to date first.
    int GetCompetitionRanking(const std::string& strUserID);
    void InitLeaderboardResults() { _leaderboardPlayerResults.clear(); }
    void SetLeaderboardResults(std::vector<LeaderboardResultInfo> results) {
        _leaderboardPlayerResults = std::move(results);
    }
    std::vector<LeaderboardResultInfo> GetLeaderboardResults() const { return _leaderboardPlayerResults; }
    std::optional<LeaderboardResultInfo> GetLeaderboardInfoOfName(const std::string& strCompetetitionName) const;
    // Records last week's outcome under the week name the connection service last reported.
    void AddLeaderboardResults();

    // --- One-on-one board -------------------------------------------------------------------
    // Names of last week's competition and one-on-one weeks, provided by the connection service.
    static inline std::function<std::string()> lastCompetitionName;
    static inline std::function<std::string()> lastMultiplayName;
    void UpdateMyMultiplayRanking();
    void setMultiplayScore(float nScore) { _multiplayScore = nScore; }
    float getMultiplayScore() const { return _multiplayScore; }
    void InitMultiplayboard() { _multiplayboard.clear(); }
    void SetMultiplayboard(std::vector<MultiplayboardEntryData> value) { _multiplayboard = std::move(value); }
    std::vector<MultiplayboardEntryData>& GetMultiplayboard() { return _multiplayboard; }
    int GetMultiplayRanking(const std::string& strUserID);
    void InitMultiplayboardResults() { _multiplayboardPlayerResults.clear(); }
    void SetMultiplayboardResults(std::vector<MultiplayboardResultInfo> results) {
        _multiplayboardPlayerResults = std::move(results);
    }
    std::vector<MultiplayboardResultInfo> GetMultiplayboardResults() const { return _multiplayboardPlayerResults; }
    std::optional<MultiplayboardResultInfo> GetMultiplayboardInfoOfName(const std::string& strMultiplayName) const;
    void AddMultiplayBoardResults();

    // --- Feuds ------------------------------------------------------------------------------
    // A feud belongs to a promotion by its exact name. A promotion's active feud is its first
    // unfinished one in list order. Pointers answered here stay valid until the list changes.
    // Appends a feud; when the promotion already keeps ten finished feuds, its oldest is
    // dropped first (by creation date, and by list position where dates are equal or unknown).
    void AddFeud(FeudData feud);
    // Removes that record (or, given a copy, the first equal one); nothing when absent.
    void DelFeud(const FeudData& feud);
    bool HasActiveFeudsForPromotion(const PromotionData& p) const;
    bool HasPreviousFeudsForPromotion(const PromotionData& p) const;
    std::vector<FeudData> GetPreviousFeudsForPromotion(const PromotionData& p) const;
    FeudData* GetActiveFeudForPromotion(const PromotionData& p);
    const FeudData* GetActiveFeudForPromotion(const PromotionData& p) const;
    // After a segment: heat by the rating against the rival (and the segment counted), or -10
    // against anyone else.
    void TryToChangeFeudHeatLevel(const PromotionData& p, const WrestlerData& w, float rating, MatchType matchType);
    bool WasFinalFeudMatch(const PromotionData& p, const WrestlerData& w) const;
    // Finishes a feud that was ready for this final match and answers its bonus over; 0 and no
    // change otherwise.
    int GetBonusOverForFeudFinish(const PromotionData& p, const WrestlerData& w);

    // --- Titles -----------------------------------------------------------------------------
    // One entry per promotion record, in order of first win; winning again adds 1 whatever
    // the count passed. No promotion: nothing.
    void AddChampionship(std::shared_ptr<PromotionData> p_promotion, int nCount);
    void AddMidTitleChampionship(std::shared_ptr<PromotionData> p_promotion, int nCount);
    bool hasChampionship() const { return !championships.empty(); }
    bool hasMidTitleChampionship() const { return !midTitleChampionships.empty(); }
    bool HasAnyChampionship() const { return hasChampionship() || hasMidTitleChampionship(); }

private:
    // Ratio of `over` within [base, next]; 0 when the span is empty.
    static float LevelRatio(int64_t over, int64_t base, int64_t next);
};
