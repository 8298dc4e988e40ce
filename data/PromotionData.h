#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PromotionResultInfo.h"
#include "data/WrestlerData.h"
#include "engine/DateTime.h"

// One wrestling promotion and the player's relation to it. The promotion catalogue owns the
// live records; everything else holds shared references to them.
class PromotionData {
public:
    // One roster place.
    class PromotionWrestlerData {
    public:
        std::shared_ptr<WrestlerData> wrestlerData;
        bool isChampion = false;
        bool isMidTitleChampion = false;
        std::string tagTeam;
        // The wrestler's name, empty without a wrestler.
        const std::string& Name() const;
    };

    // One match played here.
    class MatchRecord {
    public:
        MatchRecord() = default;
        MatchRecord(const MatchRecord&) = default;
        MatchRecord& operator=(const MatchRecord&) = default;
        float score = 0.0f;
        std::shared_ptr<WrestlerData> opponent;
        engine::DateTime eventDate;
        std::string eventName;
        bool won = false;
    };

    using RosterEntry = std::shared_ptr<PromotionWrestlerData>;

    PromotionData() = default;

    // --- Fields, in declared order ---------------------------------------------------------
    std::string promotionName;
    std::string promotionInitials;
    std::string promotionFoundedYear;
    std::string promotionStreamingPartner;
    Enums::PromotionRegion promotionRegion = Enums::PromotionRegion::EUROPE;
    Enums::PromotionCountry promotionCountry = Enums::PromotionCountry::UNITED_KINGDOM;
    int milesCost = 0;
    int milesSpent = 0;
    bool isUnlocked = false;
    bool hadContractBefore = false;
    bool challengeMidCardInMain = false;
    Enums::Position playerPosition = Enums::Position::OPENER;
    int promotionUnlockLevel = 0;
    int promotionUnlockLowerCard = 0;
    int promotionUnlockMidCard = 0;
    int promotionUnlockUpperCard = 0;
    int promotionUnlockMainEvent = 0;
    int promotionSalaryOpener = 0;
    int promotionSalaryLowerCard = 0;
    int promotionSalaryMidCard = 0;
    int promotionSalaryUpperCard = 0;
    int promotionSalaryMainEvent = 0;
    int promotionSalaryChampion = 0;
    bool playerIsChampion = false;
    bool playerIsMidTitleChampion = false;
    bool isFirstMatch = true;
    bool isInitialMatchStreak = true;
    float promotionPerformance = 0.0f;
    std::vector<float> _showRatings;
    std::vector<PromotionResultInfo> _showResults;
    bool hasPermissionToCancelBooking = false;
    int noShowCount = 0;
    std::string promoterName;
    int promoterHappiness = 0;
    bool hasContract = false;
    int contractPayPerMatch = 0;
    int _contractDates = 0;
    int _contractDatesLeft = 0;
    int _contractDatesToSchedule = 0;
    Enums::Position contractPosition = Enums::Position::OPENER;
    Enums::Disposition contractDisposition = Enums::Disposition::FACE;
    std::string eventName;
    std::string eventLocation;
    Enums::WeekDay eventWeekday = Enums::WeekDay::SUNDAY;
    std::vector<RosterEntry> roster;
    std::string midTitleName;
    int matchWinCount = 0;
    int matchLossCount = 0;
    std::optional<MatchRecord> _highestMatch;
    std::optional<MatchRecord> _lowestMatch;
    std::optional<MatchRecord> _lastMatch;

    // --- Promoter and contract ---------------------------------------------------------------
    int PromoterHappiness() const { return promoterHappiness; }
    void PromoterHappiness(int v);  // kept within 0..100
    int contractDays() const { return _contractDates; }
    void contractDays(int v);
    int contractDaysLeft() const { return _contractDatesLeft; }
    void contractDaysLeft(int v);
    int contractDaysToSchedule() const { return _contractDatesToSchedule; }
    void contractDaysToSchedule(int v);
    // Ends the contract; a world title the player holds goes to a random roster wrestler.
    void ReleaseContract();

    // --- Roster and titles -------------------------------------------------------------------
    RosterEntry PromotionChampion() const;
    RosterEntry MidTitleChampion() const;
    std::vector<RosterEntry> PromotionRosterWithoutChampion() const;
    std::vector<RosterEntry> PromotionRosterWithoutMidTitleChampion() const;
    std::vector<RosterEntry> PromotionRosterWithoutChampions() const;
    bool HasMidTitle() const { return !midTitleName.empty(); }
    RosterEntry GetWrestlerFromName(const std::string& p_name) const;
    void SetChampion(const std::string& p_name);
    void SetMidTitleChampion(const std::string& p_name);

    // --- Ratings, results and matches --------------------------------------------------------
    std::vector<float> GetShowRatings() const { return _showRatings; }
    void AddShowRating(float p_rating);
    std::vector<PromotionResultInfo> GetShowResults() const;
    void SetShowResults(std::vector<PromotionResultInfo> results) { _showResults = std::move(results); }
    // Records a show result and, while the weekly competition runs, scores it for the player.
    // promoData is not used.
    void AddShowResult(float score, const std::shared_ptr<WrestlerData>& opponent, engine::DateTime eventDate,
                       const PromotionData* promoData, int mode, bool won, int championlevel, bool dqmatch);
    void AddMatch(float p_score, std::shared_ptr<WrestlerData> p_opponent, engine::DateTime p_eventDate,
                  const std::string& p_eventName, bool p_won);
    const std::optional<MatchRecord>& HighestMatch() const { return _highestMatch; }
    void HighestMatch(std::optional<MatchRecord> v) { _highestMatch = std::move(v); }
    const std::optional<MatchRecord>& LowestMatch() const { return _lowestMatch; }
    void LowestMatch(std::optional<MatchRecord> v) { _lowestMatch = std::move(v); }
    const std::optional<MatchRecord>& LastMatch() const { return _lastMatch; }
    void LastMatch(std::optional<MatchRecord> v) { _lastMatch = std::move(v); }
    void ResetMatch();

    // The promotion's pictures (null when missing) and their resource paths.
    std::shared_ptr<engine::Sprite> PromotionLogo() const;
    std::shared_ptr<engine::Sprite> TitleBelt() const;
    std::shared_ptr<engine::Sprite> MidTitleBelt() const;
    std::shared_ptr<engine::Sprite> PromotionPartnerMark() const;
    std::string PromotionLogoPath() const { return "Promotions/Assets/promotion_" + promotionName + "_logo"; }
    std::string TitleBeltPath() const { return "Promotions/Assets/promotion_" + promotionName + "_belt"; }
    std::string MidTitleBeltPath() const { return "Promotions/Assets/promotion_" + promotionName + "_mid_belt"; }
    std::string PromotionPartnerMarkPath() const { return "Promotions/Partners/" + promotionStreamingPartner; }

    // The weekly competition's clock, provided by the connection service when it starts:
    // whether the competition runs now, and the server-corrected time. Without the first the
    // competition counts as closed; without the second the device clock stands in.
    static inline std::function<bool()> competitionIsOpen;
    static inline std::function<engine::DateTime()> serverNow;
    // Whole days from game day 0 (11 October 2020) to the date's calendar day.
    static int TotalDaysFromDate(const engine::DateTime& date);

    // The mid-title holder named for this promotion in the promotions document text; empty
    // when the document, the promotion or a marked holder is missing.
    std::string DocumentMidTitleChampion(std::string_view documentText) const;
};
