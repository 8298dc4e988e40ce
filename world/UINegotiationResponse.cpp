/*
 * Fills the speech bubbles of a negotiation and prepares the lines said in them. LoadBank reads a
 * bank of lines, Pick draws one and ReplaceNames puts the names in; the finished text can then go
 * into a bubble through a SetContent call. Captions are looked up through Negotiate and World when
 * the bubble is filled, so a filled bubble keeps its wording if the language changes later.
 */
#include "world/UINegotiationResponse.h"

#include <utility>
#include <vector>

#include "data/PromotionData.h"
#include "engine/Log.h"
#include "shell/language/DialogueBanks.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RichText.h"

// The slider value and happiness text keep whatever they held, so happinessShown has to be checked
// before either is used.
void UINegotiationResponse::SetContentPlayer(std::string p_message) {
    isPlayer = true;
    personName = negotiation_text::Negotiate("you");
    message = std::move(p_message);
    happinessShown = false;
    happness_title = negotiation_text::World("happiness_title");
}

// The happiness is stored as a number and as text made from it, 57 giving "57/100", so a later
// change to the promoter does not alter this bubble.
void UINegotiationResponse::SetContentPromoter(std::string p_message, std::string p_name, int p_happiness) {
    isPlayer = false;
    personName = std::move(p_name);
    message = std::move(p_message);
    happinessShown = true;
    sliderValue = p_happiness;
    happinessText = std::to_string(p_happiness) + "/100";
    happness_title = negotiation_text::World("happiness_title");
}

void UINegotiationResponse::SetContentPromoter(std::string p_message, const PromotionData& p_promotion) {
    SetContentPromoter(std::move(p_message), p_promotion.promoterName, p_promotion.promoterHappiness);
}

namespace negotiation_text {

std::string Negotiate(std::string_view p_key) {
    if (LanguageDataManager::instance) return LanguageDataManager::instance->LangNegotiateText(p_key);
    return std::string(p_key);
}

std::string World(std::string_view p_key) {
    if (LanguageDataManager::instance) return LanguageDataManager::instance->LangWorldText(p_key);
    return std::string(p_key);
}

namespace {
void ReplaceAll(std::string& text, std::string_view tag, const std::string& with) {
    // An empty tag is found at every position, so the loop below would never end.
    if (tag.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(tag, at)) != std::string::npos) {
        text.replace(at, tag.size(), with);
        // The search goes on after the inserted name, so a name that itself holds the tag is not
        // replaced again.
        at += with.size();
    }
}
}  // namespace

std::string ReplaceNames(std::string_view p_text, const Names& p_names, bool p_matchTags) {
    std::string text(p_text);
    const std::string promotion = ui::EscapeRichText(p_names.promotion);
    const std::string promoter = ui::EscapeRichText(p_names.promoter);
    // The name is escaped first and wrapped afterwards; the other way round, the uppercase markup
    // would be escaped too.
    const std::string wrestler = "<uppercase>" + ui::EscapeRichText(p_names.wrestler) + "</uppercase>";
    const std::string opponent = ui::EscapeRichText(p_names.opponent);
    // Matching is case-sensitive, so each accepted spelling has to be listed.
    for (std::string_view tag : {"[Promotion]", "[promotion]", "[PROMOTION]"}) ReplaceAll(text, tag, promotion);
    std::vector<std::string_view> promotionBrackets{"(Promotion)", "(promotion)"};
    if (p_matchTags) {
        promotionBrackets.push_back("(Promotion A)");
        promotionBrackets.push_back("(promotion A)");
    }
    // Round brackets stay around the promotion here, while "(Wrestler A)" and "(Opponent)" below
    // are replaced brackets and all.
    for (std::string_view tag : promotionBrackets) ReplaceAll(text, tag, "(" + promotion + ")");
    for (std::string_view tag : {"[Promoter]", "[promoter]", "[PROMOTER]"}) ReplaceAll(text, tag, promoter);
    for (std::string_view tag : {"(Promoter)", "(promoter)"}) ReplaceAll(text, tag, "(" + promoter + ")");
    std::vector<std::string_view> wrestlerTags{"[Wrestler]", "[wrestler]"};
    if (p_matchTags) {
        wrestlerTags.push_back("(Wrestler A)");
        wrestlerTags.push_back("(wrestler A)");
    }
    for (std::string_view tag : wrestlerTags) ReplaceAll(text, tag, wrestler);
    if (p_matchTags) {
        for (std::string_view tag : {"(Wrestler B)", "(wrestler B)", "[Wrestler B]", "[wrestler B]", "[Opponent]",
                                     "[opponent]", "(Opponent)", "(opponent)"})
            ReplaceAll(text, tag, opponent);
    }
    return text;
}

PromoOptionsJSONData LoadBank(std::string_view p_suffix) {
    // The suffixes start with '/', after the language's name.
    std::string_view bank = p_suffix;
    if (!bank.empty() && bank.front() == '/') bank.remove_prefix(1);
    auto lines = DialogueBanks::Load(DialogueBanks::PlayerLanguage(), bank);
    if (!lines) return {};
    return *lines;
}

std::string Pick(const PromoOptionsJSONData& p_bank, engine::Random& p_random) {
    if (p_bank.options.empty()) return {};
    // The result is used as an index unchecked, so Range has to stay below the size passed to it.
    return p_bank.options[static_cast<std::size_t>(p_random.Range(0, static_cast<int>(p_bank.options.size())))];
}

}  // namespace negotiation_text
