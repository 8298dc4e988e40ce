/*
 * Holds path fragments for the line banks of the two negotiation talks, with one namespace for
 * each talk. Every fragment begins with a slash, because it is appended to a folder, and carries
 * no file extension. NegotiationContractManager::InitData loads the contract banks in one go, and
 * its Line method later picks single lines from them.
 */
#pragma once
#include <string_view>

// Where the negotiation panels find their lines: "JSON Files/<language>" followed by these.
namespace contract_banks {
// Spoken by the player on signing.
inline constexpr std::string_view PlayerContractSuccess =
    "/Contract negotiation/Player/contract negotiation - player contract success";
// Spoken by the player with each counter offer, before the promoter's answer comes.
inline constexpr std::string_view PlayerCounterOffer =
    "/Contract negotiation/Player/contract negotiation - player counter offer";
inline constexpr std::string_view PlayerWalkAway = "/Contract negotiation/Player/contract negotiation - player walk away";
// Fills the first bubble when the talk opens.
inline constexpr std::string_view PromoterOpenNegotiation =
    "/Contract negotiation/Promoter/contract negotiation - promoter open negotiation";
// This bank and the next answer the player's first counter offer; from the second on,
// PromoterCounterOfferPositive and PromoterCounterOfferNegative take over.
inline constexpr std::string_view PromoterFirstCounterOfferPositive =
    "/Contract negotiation/Promoter/contract negotiation - promoter first counter offer positive";
inline constexpr std::string_view PromoterFirstCounterOfferNegative =
    "/Contract negotiation/Promoter/contract negotiation - promoter first counter offer negative";
inline constexpr std::string_view PromoterCounterOfferPositive =
    "/Contract negotiation/Promoter/contract negotiation - promoter counter offer positive";
inline constexpr std::string_view PromoterCounterOfferNegative =
    "/Contract negotiation/Promoter/contract negotiation - promoter counter offer negative";
// Takes the place of a negative answer when the promoter's refusals reach the limit drawn for the
// talk.
inline constexpr std::string_view PromoterWithdraw = "/Contract negotiation/Promoter/contract negotiation - promoter withdraw";
// Closes a signed talk that had at most one counter offer; two or more lead to
// PromoterConcludeBackAndForth.
inline constexpr std::string_view PromoterConcludeQuick =
    "/Contract negotiation/Promoter/contract negotiation - promoter conclude quick";
inline constexpr std::string_view PromoterConcludeBackAndForth =
    "/Contract negotiation/Promoter/contract negotiation - promoter conclude back and forth";
}  // namespace contract_banks

namespace match_banks {
inline constexpr std::string_view PlayerOptionsLose = "/Match negotiation/Player/match negotiation - player option lose";
// The path says half win where the constant says DQCountOutWin; PromoterKeepDQCountOutWin pairs
// the two in the same way.
inline constexpr std::string_view PlayerOptionsDQCountOutWin =
    "/Match negotiation/Player/match negotiation - player option half win";
inline constexpr std::string_view PlayerFinish = "/Match negotiation/Player/match negotiation - player finish";
inline constexpr std::string_view PromoterSuggestDQLose =
    "/Match negotiation/Promoter/match negotiation - promoter suggest DQ lose";
inline constexpr std::string_view PromoterSuggestDQWin =
    "/Match negotiation/Promoter/match negotiation - promoter suggest DQ win";
inline constexpr std::string_view PromoterSuggestCountOutLose =
    "/Match negotiation/Promoter/match negotiation - promoter suggest count out lose";
inline constexpr std::string_view PromoterSuggestCountOutWin =
    "/Match negotiation/Promoter/match negotiation - promoter suggest count out win";
inline constexpr std::string_view PromoterKeepLose = "/Match negotiation/Promoter/match negotiation - promoter keep lose";
inline constexpr std::string_view PromoterKeepDQCountOutWin =
    "/Match negotiation/Promoter/match negotiation - promoter keep half win";
inline constexpr std::string_view PromoterFinishWin = "/Match negotiation/Promoter/match negotiation - promoter finish win";
inline constexpr std::string_view PromoterFinishLose =
    "/Match negotiation/Promoter/match negotiation - promoter finish lose";
// The path ends in attemp and serves as a lookup, so respelling it here alone would ask for a
// different file.
inline constexpr std::string_view PromoterConcludeFirstAttempt =
    "/Match negotiation/Promoter/match negotiation - promoter conclude first attemp";
inline constexpr std::string_view PromoterConcludeBackForth =
    "/Match negotiation/Promoter/match negotiation - promoter conclude back forth";
}  // namespace match_banks
