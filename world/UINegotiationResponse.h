#pragma once
#include <string>
#include <string_view>

#include "data/PromoOptionsJSONData.h"
#include "engine/Random.h"

class PromotionData;

// One speech bubble of a negotiation: the player's (no happiness bar) or the promoter's, with the
// promoter's happiness as it stood when the line was said.
struct UINegotiationResponse {
    bool isPlayer = false;
    std::string personName;
    std::string message;
    bool happinessShown = false;
    int sliderValue = 0;        // 0..100
    std::string happinessText;  // "57/100"
    std::string happness_title;

    void SetContentPlayer(std::string p_message);
    void SetContentPromoter(std::string p_message, std::string p_name, int p_happiness);
    void SetContentPromoter(std::string p_message, const PromotionData& p_promotion);
};

// Texts and lines shared by both negotiation panels.
namespace negotiation_text {

// A text of the negotiation section; the key itself when no language document is loaded.
std::string Negotiate(std::string_view p_key);
// A text of the world section, the same way.
std::string World(std::string_view p_key);

// The names a negotiation line may carry.
struct Names {
    std::string promotion;
    std::string promoter;
    std::string wrestler;
    std::string opponent;  // the match talk's opponent; empty for a contract
};

// Every name tag of a line replaced, in the order the writers of the banks rely on. With
// p_matchTags the match talk's extra forms are replaced too ("(Promotion A)", "(Wrestler A)" and
// the opponent's tags). Names are escaped, so a name cannot style or break the bubble.
std::string ReplaceNames(std::string_view p_text, const Names& p_names, bool p_matchTags);

// The lines of one bank in the player's language ("JSON Files/<language>/<suffix>"); none when
// the bank is missing (logged).
PromoOptionsJSONData LoadBank(std::string_view p_suffix);
// One line picked uniformly over the whole bank; "" for an empty bank.
std::string Pick(const PromoOptionsJSONData& p_bank, engine::Random& p_random);

}  // namespace negotiation_text
