/*
 * Decides what the promoter orders before a match, which replies the player gets, and how the
 * outcome is turned into match flags and display text. ChooseOrder sets the bank and the two belt
 * flags; PlanReplies and OutcomeOfReply both read that Order, so the lines shown and the effect of
 * picking one stay in step. ReplaceOrderNames then fills the names into a chosen line. The
 * functions keep no state between calls.
 */
#include "show/ShowPromoterOrder.h"

#include <algorithm>

#include "show/ShowText.h"
#include "ui/RichText.h"

namespace ShowPromoterOrder {

std::string OrderBankName(OrderBank bank) {
    const std::string player = "Promoter match order/Player/match order - ";
    const std::string promoter = "Promoter match order/Promoter/match order - ";
    switch (bank) {
        case OrderBank::PlayerWin: return player + "player win";
        case OrderBank::PlayerLosePositive: return player + "player lose positive";
        case OrderBank::PlayerLoseChange: return player + "player lose change";
        case OrderBank::PlayerLoseRefuse: return player + "player lose refuse";
        case OrderBank::PlayerLoseBeltPositive: return player + "player lose belt positive";
        case OrderBank::PlayerLoseBeltChange: return player + "player lose belt change";
        case OrderBank::PromoterWinNormal: return promoter + "promoter win normal";
        case OrderBank::PromoterWinChampion: return promoter + "promoter win champion";
        case OrderBank::PromoterLose: return promoter + "promoter lose";
        case OrderBank::PromoterLoseMidTierGrowth: return promoter + "promoter lose mid tier growth";
        case OrderBank::PromoterLoseChampionLastDate: return promoter + "promoter lose champion last date";
        case OrderBank::PromoterLoseChampionBadPerformance: return promoter + "promoter lose champion bad performance";
    }
    // Reached just for a value outside the enumerators, which then gets the ordinary winning
    // order's bank.
    return promoter + "promoter win normal";
}

// The first matching branch decides, so their order is the rule. A mid title held outside the MID
// position is lost before the contract's last day or the ratings are considered. A world champion
// with no mid title, five days left and ratings of 4.5 and 3.9 reaches the bad rating branch and
// may still negotiate.
Order ChooseOrder(bool isWinning, const PromotionData& promotion, const PromotionData::PromotionWrestlerData& opponent) {
    Order o;
    o.isWinning = isWinning;
    if (isWinning) {
        o.bank = (opponent.isChampion || opponent.isMidTitleChampion) ? OrderBank::PromoterWinChampion
                                                                      : OrderBank::PromoterWinNormal;
        return o;
    }
    const auto ratings = promotion.GetShowRatings();
    // One rating below 4 is enough, while exactly 4 is not bad. With no ratings any_of is false,
    // so a champion without shows isn't punished.
    const bool badRating = std::any_of(ratings.begin(), ratings.end(), [](float r) { return r < 4.0f; });
    if (promotion.playerIsMidTitleChampion && promotion.contractPosition != Enums::Position::MID) {
        o.bank = OrderBank::PromoterLoseMidTierGrowth;
        o.isLosingBelt = true;
        o.canNegotiateLosingBelt = false;
    } else if (!promotion.playerIsChampion && !promotion.playerIsMidTitleChampion) {
        o.bank = OrderBank::PromoterLose;
    } else if (promotion.contractDaysLeft() == 1) {
        o.bank = OrderBank::PromoterLoseChampionLastDate;
        o.isLosingBelt = true;
        o.canNegotiateLosingBelt = false;
    } else if (badRating) {
        o.bank = OrderBank::PromoterLoseChampionBadPerformance;
        o.isLosingBelt = true;
    } else {
        // A champion with acceptable ratings is told to lose but keeps the belt, so isLosingBelt
        // stays false.
        o.bank = OrderBank::PromoterLose;
    }
    return o;
}

ReplyPlan PlanReplies(const Order& order) {
    if (order.isWinning) return {{OrderBank::PlayerWin, OrderBank::PlayerWin, OrderBank::PlayerWin}, true};
    // Wins have already returned, so this is the title loss that can't be disputed. It must
    // precede the plain isLosingBelt test, which would offer change and refuse lines for it.
    if (order.RepliesAllAccept())
        return {{OrderBank::PlayerLoseBeltPositive, OrderBank::PlayerLoseBeltPositive, OrderBank::PlayerLoseBeltPositive},
                true};
    if (order.isLosingBelt)
        return {{OrderBank::PlayerLoseBeltPositive, OrderBank::PlayerLoseBeltChange, OrderBank::PlayerLoseRefuse},
                false};
    return {{OrderBank::PlayerLosePositive, OrderBank::PlayerLoseChange, OrderBank::PlayerLoseRefuse}, false};
}

ReplyOutcome OutcomeOfReply(const Order& order, int replyId) {
    if (order.RepliesAllAccept()) return ReplyOutcome::Accept;
    // Reply ids follow the order of the banks in PlanReplies: 0 is the positive line and earns the
    // bonus, while the change and refuse lines both open a negotiation.
    return replyId == 0 ? ReplyOutcome::AcceptWithBonus : ReplyOutcome::Negotiate;
}

// The braces fill MatchFlags in declaration order: win, DQ, count-out, double. Reordering its
// fields would silently change these results. A result without a case gets all flags false, the
// same as LOSS.
MatchFlags FlagsFor(Enums::MatchResult result) {
    using R = Enums::MatchResult;
    switch (result) {
        case R::LOSS: return {false, false, false, false};
        case R::DQ_LOSS: return {false, true, false, false};
        case R::COUNT_OUT_LOSS: return {false, false, true, false};
        case R::DQ_WIN: return {true, true, false, false};
        case R::COUNT_OUT_WIN: return {true, false, true, false};
        case R::WIN: return {true, false, false, false};
    }
    return {};
}

std::string ReplaceOrderNames(std::string_view line, const PromotionData& promotion,
                              const PromotionData::PromotionWrestlerData& opponent, std::string_view playerName) {
    // The name is escaped before it is wrapped, so markup typed in a name is neutralised while the
    // uppercase tags added here still work.
    const std::string wrestler = "<uppercase>" + ui::EscapeRichText(playerName) + "</uppercase>";
    const std::string opponentName = ui::EscapeRichText(opponent.Name());
    const std::string midTitle = ui::EscapeRichText(ShowText::WithoutChampionship(promotion.midTitleName));
    // Either side holding the mid title puts it at stake, provided the promotion has one;
    // otherwise "[TITLE]" becomes "World".
    const bool midTitleAtStake =
        promotion.HasMidTitle() && (opponent.isMidTitleChampion || promotion.playerIsMidTitleChampion);

    std::string out(line);
    ShowText::ReplacePromotionNames(out, promotion.promotionName, promotion.promoterName);
    // Wrestler A is the player and Wrestler B the opponent. The closing bracket is part of each
    // tag, so "[Wrestler]" can't match the start of "[Wrestler B]".
    for (const char* tag : {"[Wrestler]", "[wrestler]", "(Wrestler A)", "(wrestler A)"})
        ShowText::ReplaceAll(out, tag, wrestler);
    for (const char* tag : {"(Wrestler B)", "(wrestler B)", "[Wrestler B]", "[wrestler B]", "[Opponent]", "[opponent]",
                            "(Opponent)", "(opponent)"})
        ShowText::ReplaceAll(out, tag, opponentName);
    ShowText::ReplaceAll(out, "[mid card title]", midTitle);
    ShowText::ReplaceAll(out, "[TITLE]", midTitleAtStake ? midTitle : std::string("World"));
    return out;
}

}  // namespace ShowPromoterOrder
