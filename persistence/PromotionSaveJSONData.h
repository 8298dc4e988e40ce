#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PromotionData.h"
#include "engine/Json.h"

// The saved state of every unlocked promotion (document "PromotionData").
class PromotionSaveJSONData {
public:
    struct MatchRecord {
        MatchRecord() = default;
        explicit MatchRecord(const std::optional<PromotionData::MatchRecord>& live);
        float score = 0.0f;
        std::string opponent;
        int totalDays = 0;
        std::string eventName;
        bool won = false;
        // A new live record; the opponent is the roster wrestler of that name, if any.
        PromotionData::MatchRecord GetData(const PromotionData& promotion) const;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct Result {
        float score = 0.0f;
        std::string opponent;
        int totalDays = 0;
        int mode = 0;
        bool won = false;
        int championlevel = 0;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct Promotion {
        Promotion() = default;
        explicit Promotion(const PromotionData& live);
        std::string promotionName;
        bool hadContractBefore = false;
        int milesSpent = 0;
        Enums::Position playerPosition = Enums::Position::OPENER;
        bool playerIsChampion = false;
        bool playerIsMidTierChampion = false;
        bool challengeMidCardInMain = false;
        std::string wrestlerChampion;
        std::string wrestlerMidTierChampion;
        float promotionPerformance = 0.0f;
        std::vector<float> showRatings;
        std::vector<Result> showResults;
        bool isFirstMatch = false;
        bool isInitialMatchStreak = false;
        bool hasPermissionToCancelBooking = false;
        int noShowCount = 0;
        int promoterHappiness = 0;
        bool hasContract = false;
        int contractWage = 0;
        int contractDates = 0;
        int contractDatesLeft = 0;
        int contractDatesToSchedule = 0;
        Enums::Position contractPosition = Enums::Position::OPENER;
        Enums::Disposition contractDisposition = Enums::Disposition::FACE;
        int matchWinCount = 0;
        int matchLossCount = 0;
        MatchRecord highestMatch;
        MatchRecord lowestMatch;
        MatchRecord lastMatch;

        // Applies the entry to the catalogue promotion of that name; nothing when there is none.
        void GetData() const;
        void ApplyTo(PromotionData& live) const;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    std::vector<Promotion> promotions;
    // The entries of the last applied record that name no promotion of the catalogue (one
    // missing from it, or a catalogue that did not load): carried into every later record while
    // still unknown, so a save never erases a career's promotions.
    static inline std::vector<Promotion> unresolved;

    // One entry per unlocked promotion of the catalogue, in its order (the list is rebuilt), then
    // the unresolved entries.
    void SetData();
    // Applies every entry. The record replaces the career state: when it lists any promotion,
    // a promotion it does not list goes back to locked with no player history, so loading
    // another career never leaves the first one's promotions unlocked. (A record with no entry
    // at all is a damaged one: it changes nothing.)
    void GetData() const;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;

    // Game day n as a date (day 0 is 11 October 2020).
    static engine::DateTime DateFromTotalDays(int days);
};
