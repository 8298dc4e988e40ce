#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/PromotionData.h"
#include "engine/Random.h"

// The night's card: every segment of the show from the main event down to the opener, made up
// from the roster, with the title matches at their places and the player's own segment placed
// in its group by how far the player has climbed through that card position.
namespace ShowNightCard {

// Shown as they are in every language.
inline constexpr std::array<const char*, 9> Stipulations = {
    "NO HOLDS BARRED", "LAST BLOOD", "NO DQ", "STEEL CAGE", "HARDCORE", "STREET FIGHT", "PARKING LOT BRAWL",
    "DOG COLLAR", "I QUIT"};

struct Settings {
    // Fewest and most lines of a card position, both included.
    float minLinesPerPosition = 2.0f;
    float maxLinesPerPosition = 4.0f;
    // Levels over which a main-eventer climbs to the top of the main event.
    float mainEventLevelFactorWeight = 10.0f;
};

struct Input {
    const PromotionData* promotion = nullptr;
    const PromotionData::PromotionWrestlerData* opponent = nullptr;
    bool doingMatch = true;
    MatchType segment = MatchType::Match;
    int playerLevel = 0;
    std::string playerName;
};

enum class LineKind { Normal, Player, Title };
enum class Belt { None, World, Mid };

struct Line {
    LineKind kind = LineKind::Normal;
    Enums::Position group = Enums::Position::OPENER;
    bool isPlayer = false;  // the first name is the player's, in the player's style
    std::string name1;
    std::string name2;
    bool twoNames = true;         // a match; else a one-name promo or angle line
    bool isChampionship = false;  // the title (or stipulation) text is shown
    std::string titleName;        // the mid title's name or a stipulation; empty keeps the line's own
    MatchType oneNameType = MatchType::None;
    Belt belt = Belt::None;

    // "promo", "in-ring angle" or "backstage angle" under a one-name line.
    std::string Subtext() const;
};

struct Card {
    std::vector<Line> lines;  // top to bottom
    int playerLine = -1;      // the player's own line; -1 when the player is on a title line
    std::string championshipChallenger;  // the world champion's challenger when it is not the player
};

// Where the player's line goes among n places: p is the progress through the position (0 at
// its unlock level, 1 at the next one); the newest arrivals open the group from the bottom.
int PlayerSlot(float progress, int places);
// The player's progress through the contract's card position at this level.
float PositionProgress(const PromotionData& promotion, Enums::Position position, int level, const Settings& settings);

Card Build(const Input& input, const Settings& settings, engine::Random& random);

// Skipping the segment costs two tickets against a title holder (of either title), else one.
int TicketsToSkip(const PromotionData::PromotionWrestlerData& opponent);

}  // namespace ShowNightCard
