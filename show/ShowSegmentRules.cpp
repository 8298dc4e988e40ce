/*
 * Decides what the promoter offers at a show and prepares the line and the difficulty that go with
 * it. ChooseSegmentOffer starts with everything open and narrows it, the first matching rule
 * winning. WelcomeBankName turns the chosen bank into a name to load, and the two replace
 * functions fill the names into a line. The functions work on their arguments alone and keep
 * nothing between calls.
 */
#include "show/ShowSegmentRules.h"

#include <algorithm>

#include "data/FeudData.h"
#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "show/ShowText.h"
#include "ui/RichText.h"

namespace ShowSegmentRules {

SegmentOffer ChooseSegmentOffer(const PlayerData& player, const PromotionData& promotion) {
    SegmentOffer offer;
    auto onlyMatch = [&offer](WelcomeBank bank) {
        offer.match = true;
        offer.promo = offer.inRingAngle = offer.backstageAngle = false;
        offer.bank = bank;
    };

    const bool holdsTitle = promotion.playerIsChampion || promotion.playerIsMidTitleChampion;
    // Both reasons count only while the player holds a title; everyone else goes on to the feud
    // check.
    if (holdsTitle && (promotion.contractDaysLeft() == 1 || promotion.challengeMidCardInMain)) {
        onlyMatch(WelcomeBank::WelcomeMatch);
        return offer;
    }

    if (const FeudData* feud = player.GetActiveFeudForPromotion(promotion); feud && feud->IsReadyForFinalMatch()) {
        // The limits themselves count as high and low, so only heat strictly between them gets the
        // third bank.
        if (feud->heatLevel >= FeudData::MaxHeat)
            onlyMatch(WelcomeBank::FeudHighHeat);
        else if (feud->heatLevel <= FeudData::MinHeat)
            onlyMatch(WelcomeBank::FeudLowHeat);
        else
            onlyMatch(WelcomeBank::FeudEnoughMatches);
        offer.finalFeudMatch = true;
        offer.feudOpponent = feud->opponentName;
        return offer;
    }

    // Checked last, so a feud's final match is offered even after five matches in a row. A count
    // of 4 leaves everything open.
    if (player.showTypeConsecutiveCount < MaxSegmentsInARow) return offer;
    switch (player.isConsecutiveShowType) {
        case Enums::PromotionType::MATCH:
            offer.match = false;
            offer.bank = WelcomeBank::WelcomePromo;
            break;
        case Enums::PromotionType::PROMO:
            offer.promo = false;
            offer.bank = WelcomeBank::WelcomeMatch;
            break;
        case Enums::PromotionType::ANGLE:
            offer.inRingAngle = offer.backstageAngle = false;
            offer.bank = WelcomeBank::WelcomeMatch;
            break;
        default:
            break;
    }
    return offer;
}

std::string WelcomeBankName(WelcomeBank bank) {
    const std::string folder = "Show match or promo/show match or promo - ";
    switch (bank) {
        case WelcomeBank::Welcome: return folder + "promoter welcome";
        case WelcomeBank::WelcomeMatch: return folder + "promoter welcome match";
        case WelcomeBank::WelcomePromo: return folder + "promoter welcome promo";
        case WelcomeBank::FeudHighHeat: return folder + "feud high heat";
        case WelcomeBank::FeudLowHeat: return folder + "feud low heat";
        case WelcomeBank::FeudEnoughMatches: return folder + "feud enough matches";
    }
    // Reached only by a value outside the enum, which gets the plain welcome.
    return folder + "promoter welcome";
}

std::string ReplaceWelcomeNames(std::string_view line, const PromotionData& promotion, std::string_view playerName) {
    // The name is escaped before the tags go round it, so markup typed into a name cannot end the
    // capitals early.
    const std::string wrestler = "<uppercase>" + ui::EscapeRichText(playerName) + "</uppercase>";
    std::string out(line);
    ShowText::ReplacePromotionNames(out, promotion.promotionName, promotion.promoterName);
    for (const char* tag : {"[Wrestler]", "[wrestler]", "(Wrestler A)", "(wrestler A)", "[Wrestler X]"})
        ShowText::ReplaceAll(out, tag, wrestler);
    return out;
}

std::string ReplaceFeudNames(std::string_view line, std::string_view opponentName) {
    std::string out(line);
    ShowText::ReplaceAll(out, "[OPPONENT]", ui::EscapeRichText(opponentName));
    return out;
}

float SegmentDifficulty(float offeredDifficulty, bool managerApplied, float managerReduction) {
    if (!managerApplied) return offeredDifficulty;
    // An offer of 3.5 with a reduction of 4 gives -0.5, which is raised to 1. Without a manager
    // the offer passes through unclamped.
    return std::clamp(offeredDifficulty - managerReduction, 1.0f, 10.0f);
}

}  // namespace ShowSegmentRules
