#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "data/Enums.h"
#include "data/PromotionData.h"
#include "engine/Component.h"

namespace engine {
class Random;
}

// The promoters' rule book: whether a promoter agrees to what the player asks in a talk, which
// result the promoter orders before a match, how the promoter answers while the player haggles
// over a match, and which contract terms the promoter offers. It also holds the happiness bonuses
// and penalties and the negotiation tuning that the talk, negotiation, feud and show screens read.
//
// The tuning lives in the designer document "Tuning/Negotiation" (assets/Tuning/Negotiation.json),
// read when the service wakes. The initial values below are the same shipped tuning, used when the
// document is missing or unreadable and for any key it leaves out.
//
// The rules read only the promotion, the opponent's roster place and the live player; apart from
// their random draws they keep no state and change nothing.
class NegotiationDataManager : public engine::Component {
public:
    using FloatRange = std::pair<float, float>;  // (value at 0, value at 1)
    using IntRange = std::pair<int, int>;

    static inline NegotiationDataManager* instance = nullptr;
    static constexpr std::string_view TuningDocument = "Tuning/Negotiation";

    // --- Tuning (the shipped values; the document overrides them) ---------------------------
    int _disagreePromoterHappinessPenalty = 4;
    int _agreePromoterHappinessBonus = 3;
    int _completeShowPromoterHappinessBonus = 2;
    int _monthlyPromoterHappinessBonus = 10;
    int _exitContractNegotiationHappinessPenalty = 8;
    int _signContractNegotiationHappinessBonus = 5;
    int _endFeudPromotoerHappinessPanelty = 20;
    int _agreeToTalkContractThreshold = 30;
    int _positiveToTalkContractThreshold = 60;
    int _agreeToTalkPositionThreshold = 70;
    FloatRange _agreeCancelBookingChanceRange{0.05f, 0.75f};
    FloatRange _agreeReleaseContractChanceRange{0.02f, 0.5f};
    float _chanceToWinOpener = 0.25f;
    float _chanceToWinLowerCard = 0.3f;
    float _chanceToWinMidCard = 0.5f;
    float _chanceToWinUpperCard = 0.75f;
    float _chanceToWinMainEvent = 0.8f;
    IntRange _matchNegotiationMaxDisagreesRange{1, 3};
    FloatRange _upgradeWinHappinessFactorRange{0.1f, 0.6f};
    FloatRange _upgradeWinPerformanceFactorRange{0.2f, 1.0f};
    FloatRange _upgradeWinOverFactorRange{0.5f, 1.0f};
    FloatRange _upgradeHalfWinHappinessFactorRange{0.2f, 0.8f};
    FloatRange _upgradeHalfWinPerformanceFactorRange{0.3f, 1.0f};
    FloatRange _upgradeHalfWinOverFactorRange{0.6f, 1.0f};
    FloatRange _upgradeHalfLossHappinessFactorRange{0.4f, 1.0f};
    FloatRange _upgradeHalfLossPerformanceFactorRange{0.5f, 1.0f};
    FloatRange _upgradeHalfLossOverFactorRange{0.8f, 1.0f};
    IntRange _contractMaxDisagreesRange{1, 3};
    int _contractMaxDateDifference = 5;
    float _contractMaxWageDifferencePercentage = 0.1f;
    int _contractCounterOfferHappinessThreshold = 70;
    float _contractCounterOfferAcceptChance = 0.5f;
    FloatRange _contractPositionHappinessFactorRange{0.4f, 1.0f};
    FloatRange _contractWageHappinessFactorRange{0.8f, 1.2f};
    FloatRange _contractWageRandomFactorRange{0.9f, 1.1f};
    int _datesOpener = 5;
    int _datesLowerCard = 10;
    int _datesMidCard = 15;
    int _datesUpperCard = 20;
    int _datesMainEvent = 25;
    int _datesChampion = 35;

    // --- Read-only values for the other screens -----------------------------------------------
    int DisagreePromoterHappinessPenalty() const { return _disagreePromoterHappinessPenalty; }
    int EndPromoterHappinessPanelty() const { return _endFeudPromotoerHappinessPanelty; }
    int AgreePromoterHappinessBonus() const { return _agreePromoterHappinessBonus; }
    int CompleteShowPromoterHappinessBonus() const { return _completeShowPromoterHappinessBonus; }
    int MonthlyPromoterHappinessBonus() const { return _monthlyPromoterHappinessBonus; }
    int ExitContractNegotiationHappinessPenalty() const { return _exitContractNegotiationHappinessPenalty; }
    int SignContractNegotiationHappinessBonus() const { return _signContractNegotiationHappinessBonus; }
    int PositiveToTalkContractThreshold() const { return _positiveToTalkContractThreshold; }
    IntRange MatchNegotiationMaxDisagreesRange() const { return _matchNegotiationMaxDisagreesRange; }
    IntRange ContractMaxDisagreesRange() const { return _contractMaxDisagreesRange; }
    int ContractMaxDateDifference() const { return _contractMaxDateDifference; }
    float ContractMaxWageDifferencePercentage() const { return _contractMaxWageDifferencePercentage; }
    int ContractCounterOfferHappinessThreshold() const { return _contractCounterOfferHappinessThreshold; }
    float ContractCounterOfferAcceptChance() const { return _contractCounterOfferAcceptChance; }
    float chanceToWinOpener() const { return _chanceToWinOpener; }
    float chanceToWinLowerCard() const { return _chanceToWinLowerCard; }
    float chanceToWinMidCard() const { return _chanceToWinMidCard; }
    float chanceToWinUpperCard() const { return _chanceToWinUpperCard; }
    float chanceToWinMainEvent() const { return _chanceToWinMainEvent; }

    // --- The tuning document ---------------------------------------------------------------------
    // Reads "Tuning/Negotiation"; answers whether it was read. Missing or unreadable: the
    // built-in values stay and a line is logged.
    bool LoadTuning();
    // The same from a document's text ("what" names it in the log).
    bool LoadTuningFromText(std::string_view text, std::string_view what = TuningDocument);
    // Puts every value back to the built-in tuning.
    void ResetTuning();
    // The tuning in force, in the document's form and key order.
    std::string TuningText() const;

    // --- Random source --------------------------------------------------------------------------
    // The draws come from this generator (the shared one when null). Tests may instead script the
    // float draws themselves: while a source is set, every draw is taken from it.
    void SetRandom(engine::Random* random) { _random = random; }
    void SetFloatSource(std::function<float()> source) { _floatSource = std::move(source); }

    // --- Talk subjects -------------------------------------------------------------------------
    bool GetPromoterAgreementContractNegotiation(const PromotionData& p_promotion) const;
    bool GetPromoterAgreementPosition(const PromotionData& p_promotion) const;
    bool GetPromoterAgreementCancelBooking(const PromotionData& p_promotion);
    bool GetPromoterAgreementReleaseContract(const PromotionData& p_promotion);
    bool GetPromoterAgreementToFeud(const PromotionData& p_promotion) const;
    bool GetPromoterAgreementToEndFeud(const PromotionData& p_promotion) const;

    // --- Match order and haggle ---------------------------------------------------------------
    // True when the promoter orders a win.
    bool GetPromoterMatchOrder(const PromotionData::PromotionWrestlerData& p_opponent, const PromotionData& p_promotion);
    // True when the title rules force a loss; isNegotiating is true inside a match haggle.
    bool GetPlayerMustLoseMatch(const PromotionData::PromotionWrestlerData& p_opponent, const PromotionData& p_promotion,
                                bool isNegotiating) const;
    // The promoter's answer to one more push of the player.
    Enums::MatchResult GetPromoterMatchSuggestion(const PromotionData::PromotionWrestlerData& p_opponent,
                                                  const PromotionData& p_promotion,
                                                  Enums::MatchResult p_currentSuggestion);
    bool GetSuggestionToWin(const PromotionData& p_promotion);
    bool GetSuggestionToHalfWin(const PromotionData& p_promotion);
    bool GetSuggestionToHalfLoss(const PromotionData& p_promotion);
    // The chances behind the three tests above (no draw).
    float GetSuggestionToWinChance(const PromotionData& p_promotion) const;
    float GetSuggestionToHalfWinChance(const PromotionData& p_promotion) const;
    float GetSuggestionToHalfLossChance(const PromotionData& p_promotion) const;
    bool GetIfEligibleForWorldsTitle(const PromotionData& p_data) const { return p_data.promotionPerformance > 4.0f; }

    // Where the player's level stands between the unlock level of the contract position and the
    // next one, 0 to 1. Equal (or falling) unlock levels count as 1 once the level reaches the
    // upper one and 0 before it; the main event is always 1.
    float GetLevelProgress(const PromotionData& p_promotion) const;

    // --- Contract offer -----------------------------------------------------------------------
    int GetContractDesiredPosition(const PromotionData& p_promotion, int p_positionOptionsCount) const;
    // (wage per show, random factor used).
    std::pair<int, float> GetContractDesiredWage(int p_position, const PromotionData& p_promotion, bool p_useRandom,
                                                 float p_lastRandomFactor);
    int GetContractDesiredDates(const PromotionData& p_promotion, int p_position) const;
    int GetContractDesiredDisposition() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float Draw();
    // One draw; passes when it is below p, and always when p is 1 or more.
    bool Passes(float p);
    float UpgradeChance(const PromotionData& p, const FloatRange& happiness, const FloatRange& performance,
                        const FloatRange& over) const;
    static int PlayerLevel();

    engine::Random* _random = nullptr;
    std::function<float()> _floatSource;
};
