#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "data/PromotionData.h"

// The promoter's order before a match (win or lose), the player's three replies and what the
// negotiated result means for the match.
namespace ShowPromoterOrder {

// The twelve banks, under "JSON Files/<language>/Promoter match order/".
enum class OrderBank {
    PlayerWin,
    PlayerLosePositive,
    PlayerLoseChange,
    PlayerLoseRefuse,
    PlayerLoseBeltPositive,
    PlayerLoseBeltChange,
    PromoterWinNormal,
    PromoterWinChampion,
    PromoterLose,
    PromoterLoseMidTierGrowth,
    PromoterLoseChampionLastDate,
    PromoterLoseChampionBadPerformance,
};
inline constexpr int BankCount = 12;
std::string OrderBankName(OrderBank bank);

// How many replies the player picks from.
inline constexpr int ReplyCount = 3;

// What the promoter says and what the player may still do about it.
struct Order {
    bool isWinning = false;
    OrderBank bank = OrderBank::PromoterWinNormal;
    // The loss costs the player a title.
    bool isLosingBelt = false;
    // That loss may still be disputed.
    bool canNegotiateLosingBelt = true;
    // Whatever the reply, the order stands (a win, or a title loss that cannot be disputed).
    bool RepliesAllAccept() const { return isWinning || (isLosingBelt && !canNegotiateLosingBelt); }
};
Order ChooseOrder(bool isWinning, const PromotionData& promotion, const PromotionData::PromotionWrestlerData& opponent);

// The bank of each reply, in reply order. Where every reply accepts, the three lines come from
// one bank and must differ (Distinct is set).
struct ReplyPlan {
    OrderBank banks[ReplyCount];
    bool distinct = false;
};
ReplyPlan PlanReplies(const Order& order);

// What a reply does.
enum class ReplyOutcome { Accept, AcceptWithBonus, Negotiate };
ReplyOutcome OutcomeOfReply(const Order& order, int replyId);

// The match flags of a negotiated result.
struct MatchFlags {
    bool isGoingToWin = false;
    bool isDQMatch = false;
    bool isCountOutMatch = false;
    bool isDoubleDQCountOutMatch = false;
    bool operator==(const MatchFlags&) const = default;
};
MatchFlags FlagsFor(Enums::MatchResult result);

// The names in an order line or reply: promotion, promoter, player (in capitals), opponent,
// the mid title's short name and "[TITLE]" (the mid title's short name when it is at stake,
// else "World").
std::string ReplaceOrderNames(std::string_view line, const PromotionData& promotion,
                              const PromotionData::PromotionWrestlerData& opponent, std::string_view playerName);

}  // namespace ShowPromoterOrder
