#pragma once
#include <string>
#include <string_view>

#include "data/Enums.h"

class PlayerData;
class PromotionData;

// Which kinds of segment the promoter offers when the player arrives at a show, and the bank of
// the promoter's welcome line.
namespace ShowSegmentRules {

// The six welcome banks, under "JSON Files/<language>/Show match or promo/".
enum class WelcomeBank { Welcome, WelcomeMatch, WelcomePromo, FeudHighHeat, FeudLowHeat, FeudEnoughMatches };

// A kind played this many times in a row is not offered at the next show.
inline constexpr int MaxSegmentsInARow = 5;

struct SegmentOffer {
    bool match = true;
    bool promo = true;
    bool inRingAngle = true;
    bool backstageAngle = true;
    WelcomeBank bank = WelcomeBank::Welcome;
    // Tonight settles the feud: only the rival is offered.
    bool finalFeudMatch = false;
    // The rival's name, for the feud lines.
    std::string feudOpponent;
};

// In this order: a title holder at the contract's last date, or a main-eventer who asked for a
// shot at the mid-card title, only wrestles; else a feud ready for its final match is settled
// by a match; else a kind played five times in a row (both angles counting as one) is left out.
SegmentOffer ChooseSegmentOffer(const PlayerData& player, const PromotionData& promotion);

// The bank's name under "JSON Files/<language>/" (as DialogueBanks reads it).
std::string WelcomeBankName(WelcomeBank bank);

// The names in a welcome line: the promotion, the promoter and the player (in capitals).
std::string ReplaceWelcomeNames(std::string_view line, const PromotionData& promotion, std::string_view playerName);
// A feud line names only the rival ("[OPPONENT]").
std::string ReplaceFeudNames(std::string_view line, std::string_view opponentName);

// The segment's difficulty as the minigame gets it: a manager takes the reduction off, kept
// within 1 to 10 with its fraction.
float SegmentDifficulty(float offeredDifficulty, bool managerApplied, float managerReduction);

}  // namespace ShowSegmentRules
