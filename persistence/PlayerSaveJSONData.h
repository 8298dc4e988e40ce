#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/DateTime.h"
#include "engine/Json.h"

class PlayerData;

// The saved form of the player record (document "PlayerData"). Members are the JSON keys, in
// order. The save time travels as text (lastUpdateTimeString, ISO 8601 UTC, the same under every
// language); lastUpdateTime itself is never written or read.
class PlayerSaveJSONData {
public:
    // PlayerData.Inventory as stored.
    struct Inventory {
        int _contract = 0;
        int _manager = 0;
        int _referee = 0;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    // FeudData as stored (its creation date is not).
    struct Feud {
        std::string opponentName;
        std::string promotionName;
        float heatLevel = 0.0f;
        int matches = 0;
        int promos = 0;
        int angles = 0;
        bool finished = false;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct WardrobeItem {
        WardrobeItem() = default;
        WardrobeItem(std::string p_name, bool p_used) : name(std::move(p_name)), used(p_used) {}
        std::string name;
        bool used = false;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct LeaderboardResult {
        std::string strCompetitionName;
        float fScore = 0.0f;
        int nRanking = 0;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };
    struct MultiplayboardResult {
        std::string strMultiplayName;
        float fScore = 0.0f;
        int nRanking = 0;
        void FromJson(const engine::json::Json& j);
        void ToJson(engine::json::Json& j) const;
    };

    PlayerSaveJSONData() = default;

    engine::DateTime lastUpdateTime = engine::DateTime::MinValue();
    std::string lastUpdateTimeString;
    int currentTotalDays = 0;
    std::string playerName;
    Enums::SkinColor playerSkinColor = Enums::SkinColor::European;
    Enums::Sex playerSex = Enums::Sex::Male;
    Enums::Lang playerLanguage = Enums::Lang::English;
    std::string finisherName;
    Enums::MoveType finisherType = Enums::MoveType::NONE;
    Enums::WrestlingStyle wrestlingStyle = Enums::WrestlingStyle::NONE;
    Enums::Disposition disposition = Enums::Disposition::FACE;
    bool hasDoneTutorial = false;
    bool tutorialInitialRewardPaid = false;
    float strength = 0.0f;
    int strengthReset = 0;
    float technical = 0.0f;
    int technicalReset = 0;
    float speed = 0.0f;
    int speedReset = 0;
    float charisma = 0.0f;
    int charismaReset = 0;
    int approvalPromoter = 0;
    int approvalWrestlers = 0;
    int approvalFans = 0;
    int over = 0;
    int level = 0;
    int money = 0;
    int miles = 0;
    int tickets = 0;
    Inventory inventoryOpener;
    Inventory inventoryLowerCard;
    Inventory inventoryMiddleCard;
    Inventory inventoryUpperCard;
    Inventory inventoryMainEvent;
    Inventory inventoryChampion;
    std::vector<int> championshipCount;
    std::vector<std::string> championshipPromotion;
    std::vector<int> midTitleChampionshipCount;
    std::vector<std::string> midTitleChampionshipPromotion;
    int championshipIndex = 0;
    std::vector<Feud> feuds;
    std::vector<WardrobeItem> wardrobe;
    std::string equippedOutfit;
    std::string equippedHair;
    std::string equippedMask;
    int incidentNextTotalDays = 0;
    int incidentLastTotalDays = 0;
    std::vector<std::string> eventsDoneToday;
    int showTypeConsecutiveCount = 0;
    Enums::PromotionType isConsecutiveMatch = Enums::PromotionType::UNKNOWN;
    bool hasDoneIncident = false;
    bool hasDoneMatchBelt = false;
    std::string strDoingLeaderboardWeek;
    std::string strDoingMultiplayerWeek;
    std::vector<LeaderboardResult> leaderboardResults;
    std::vector<MultiplayboardResult> multiplayboardResults;

    // Fills the record from the live player, the game calendar and the promotion names.
    void SetData(const PlayerData& player);
    // Applies the record to the live player and the game calendar. Everything the record
    // carries replaces what the player held: titles, wardrobe, feuds, results, today's events.
    void GetData(PlayerData& player) const;

    // What the last loaded record named that the catalogues do not know (a promotion or an item
    // missing from them, or a catalogue that did not load): carried into every later record
    // while still unknown, so a save never erases it.
    struct Unresolved {
        std::vector<std::pair<std::string, int>> titles, midTitles;  // promotion name, count
        std::vector<WardrobeItem> wardrobe;
    };
    static inline Unresolved unresolved;

    // Why a copy from outside the device (the cloud's) is not fit to replace the career: it does
    // not read, a member has another type than this record writes, or a number lies outside what
    // a career can hold. None when it is sound.
    static std::optional<std::string> Unsound(std::string_view json);

    // The save time as written; none when the text is empty or not a time this game writes.
    std::optional<engine::DateTime> SavedTime() const;

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
