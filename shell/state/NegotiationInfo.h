#pragma once
#include <memory>
#include <string>

#include "data/Enums.h"
#include "data/PromotionData.h"
#include "shell/state/KStateManager.h"

// What the negotiation screen negotiates, where it returns, and how it ended. Written by the
// promoter's order (a disputed match result) and by the world screen's contract talk; the
// record is overwritten by the next writer and never cleared.
struct NegotiationInfo {
    std::shared_ptr<PromotionData> promotionData;
    Enums::NegotiationType negotiationType = Enums::NegotiationType::CONTRACT;
    KStateManager::states negotiationCaller = KStateManager::states::HOME_STATE;
    std::string lastPromoterResponse;
    std::string lastPlayerResponse;
    std::shared_ptr<PromotionData::PromotionWrestlerData> opponent;
    bool renegotiatingContract = false;
    bool renegotiatingPosition = false;
    bool wonNegotiation = false;
    Enums::Position contractPosition = Enums::Position::OPENER;
    // No screen writes it: a new contract takes this starting value.
    Enums::Disposition contractDisposition = Enums::Disposition::FACE;
    int contractWage = 0;
    int contractDates = 0;
    Enums::MatchResult promoterSuggestion = Enums::MatchResult::LOSS;
};
