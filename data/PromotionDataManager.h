#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "data/PromotionData.h"
#include "data/PromotionsDeveloperJSONData.h"
#include "engine/Component.h"

// Every promotion of the game, ordered by unlock level: the single live copy that all screens
// and the save records work on. Owns the unlock, card-position and promoter-happiness rules.
class PromotionDataManager : public engine::Component {
public:
    using PromotionPtr = std::shared_ptr<PromotionData>;

    static inline PromotionDataManager* instance = nullptr;

    // The championships of the weekly boards, which are no catalogue promotions.
    static constexpr std::string_view BoardTitleMultiplay = "1on1 Multiplay";
    static constexpr std::string_view BoardTitleCompetition = "Tolvaro";
    static constexpr std::string_view BoardTitleCompetitionMid = "Tolvaro_mid";

    std::vector<PromotionPtr> _allPromotionData;
    int _cancelBookingPenalty = 0;
    std::vector<PromotionPtr> _newUnlockedPromotions;

    const std::vector<PromotionPtr>& AllPromotionData() const { return _allPromotionData; }

    // --- Building and merging --------------------------------------------------------------
    // Builds every promotion from "Promotions/PromotionsInfo"; answers whether it was read.
    bool LoadPromotionsInfo();
    bool LoadPromotionsInfoFromText(std::string_view text);
    void LoadPromotionsDeveloperData(const PromotionsDeveloperJSONData& data);
    void SetDefaultValues(PromotionData& promotion) { promotion.PromoterHappiness(100); }

    // --- Queries -----------------------------------------------------------------------------
    std::vector<PromotionPtr> GetPromotionsUnlocked() const;
    std::vector<PromotionPtr> GetPromotionsUnlocked(Enums::PromotionRegion region) const;
    std::vector<PromotionPtr> GetPromotionsUnlocked(Enums::PromotionCountry country) const;
    std::vector<PromotionPtr> GetPromotionsWithContract() const;
    std::vector<PromotionPtr> GetPromotionsByCountry(Enums::PromotionCountry country) const;
    std::vector<PromotionPtr> GetPromotionsByUnlockLevel(int level) const;
    std::vector<Enums::PromotionRegion> GetAllRegions() const;
    std::vector<Enums::PromotionCountry> GetAllCountriesByRegion(Enums::PromotionRegion region) const;
    std::vector<Enums::PromotionRegion> GetUnlockedRegions() const;
    std::vector<Enums::PromotionCountry> GetUnlockedCountriesByRegion(Enums::PromotionRegion region) const;
    bool HasScheduledPromotionDates() const;
    // The catalogue promotion of that name; a fresh blank record for a board title; else null.
    PromotionPtr GetPromotionWithName(std::string_view name) const;
    const std::vector<PromotionPtr>& GetPromotionsNewUnlocked() const { return _newUnlockedPromotions; }
    int GetPlayerHighestPosition() const;
    std::vector<Enums::InventoryPosition> GetPlayerPositions() const;
    PromotionPtr GetHighestLevelPromotionUnlocked() const;
    PromotionPtr GetHighestLevelPromotionHired() const;

    // --- Updates -----------------------------------------------------------------------------
    void ModifyPromotersHappiness(int delta, bool checkNoShow);
    void ModifyPromotersHappinessWithoutContract(int delta, bool checkNoShow);
    void ApplyBookingCancelationPenalty(PromotionData& promotion);
    // Unlocks what the player's level reaches, then updates the card positions; answers
    // whether anything was unlocked.
    bool CheckIfUnlockedNewPromotion();
    // Every unlocked promotion's card position from the player's level.
    void UpdatePromotionPosition();
    // The card position a level earns at a promotion.
    static Enums::Position PositionForLevel(const PromotionData& promotion, int level);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The live player's level; 0 without a player.
    static int PlayerLevel();
};
