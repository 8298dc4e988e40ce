#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The game's shared kinds. Their numbers reach the save records and the designer documents,
// and several member names are written into resource paths and text keys, so both the values
// (consecutive from 0) and the spellings below are part of the stored formats.
struct Enums {
    Enums() = default;

    enum class Lang : int32_t { English, Deutsch, Francais, Portugues, Espanol, Italino, Russian };
    enum class MoveType : int32_t { NONE, POWER, AERIAL, SUBMISSION };
    enum class WrestlingStyle : int32_t { NONE, BRAWLER, TECHNICIAN, HIGHFLYER, SHOWMAN, ALLROUNDER };
    enum class Status : int32_t { STRENGHT, TECHNICAL, SPEED, CHARISMA };
    enum class Disposition : int32_t { FACE, TWEENER, HEEL };
    enum class Tone : int32_t { ASSERTIVE, CALM, CAUTIOUS, PASSIONATE };
    enum class SkinColor : int32_t { European, Asian, Black };
    enum class Sex : int32_t { Male, Female };
    enum class WeekDay : int32_t { SUNDAY, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY };
    enum class NegotiationType : int32_t { CONTRACT, POSITION, CANCELBOOKING, RELEASE, MATCH };
    enum class Position : int32_t { OPENER, LOWER, MID, UPPER, MAIN };
    enum class ItemType : int32_t { BOOST, WARDROBE, LEVELUP, CASH, BUNDLE };
    enum class InventoryPosition : int32_t { OPENER, LOWER_CARD, MID_CARD, UPPER_CARD, MAIN_EVENT, CHAMPION, NONE };
    enum class BoostItemType : int32_t { CONTRACT, MANAGER, REFEREE, MILES, AEROPLANE, TICKET };
    enum class WardrobeType : int32_t { Fullbody, Mask, Hair, Beard, Cloak };
    enum class StickShowType : int32_t { None, Stick1on1 };
    enum class MatchResult : int32_t { LOSS, DQ_LOSS, COUNT_OUT_LOSS, DQ_WIN, COUNT_OUT_WIN, WIN };
    enum class PromotionRegion : int32_t { EUROPE, ASIA_PACIFIC, NORTH_AMERICA, NONE };
    enum class PromotionCountry : int32_t {
        UNITED_KINGDOM, FRANCE, DENMARK, EUROPEAN_UNION, GERMANY, ASIA, AUSTRALIA, CANADA, UNITED_STATES
    };
    enum class TutorialSteps : int32_t {
        WELCOME, SELECT_OPPONENT, MOVES, PROMO, FINISHED_MINIGAMES, SIGN_CONTRACT, GEAR, APPLY_GEAR,
        FINISHED_GEAR, INCIDENTS, FINISHED_INCIDENTS, FINISHED_TUTORIAL, FINISHED_PROMOTION
    };
    enum class CommentaryType : int32_t {
        SetupMatch, MovePowerAerialPositive, MoveSubmissionPositive, MovePowerAerialNegative,
        MoveSubmissionNegative, FinishMovePower, FinishMoveAerial, FinishMoveSubmission,
        FinishNewChampion, FinishSameChampion, FinishDisqualified, FinishCountOut
    };
    enum class PromotionType : int32_t { UNKNOWN, MATCH, PROMO, ANGLE };
};

// The kind of show segment the player chose.
enum class MatchType : int32_t { None, Match, Promo, InRingAngle, BackstageAngle };

// Member names of every enumeration, indexed by value.
template <class E>
struct EnumNames;

#define TOLVARO_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                       \
    struct EnumNames<E> {                                                             \
        static constexpr std::string_view names[] = {__VA_ARGS__};                    \
        static constexpr int count = static_cast<int>(std::size(names));              \
    };

TOLVARO_ENUM_NAMES(Enums::Lang, "English", "Deutsch", "Francais", "Portugues", "Espanol", "Italino", "Russian")
TOLVARO_ENUM_NAMES(Enums::MoveType, "NONE", "POWER", "AERIAL", "SUBMISSION")
TOLVARO_ENUM_NAMES(Enums::WrestlingStyle, "NONE", "BRAWLER", "TECHNICIAN", "HIGHFLYER", "SHOWMAN", "ALLROUNDER")
TOLVARO_ENUM_NAMES(Enums::Status, "STRENGHT", "TECHNICAL", "SPEED", "CHARISMA")
TOLVARO_ENUM_NAMES(Enums::Disposition, "FACE", "TWEENER", "HEEL")
TOLVARO_ENUM_NAMES(Enums::Tone, "ASSERTIVE", "CALM", "CAUTIOUS", "PASSIONATE")
TOLVARO_ENUM_NAMES(Enums::SkinColor, "European", "Asian", "Black")
TOLVARO_ENUM_NAMES(Enums::Sex, "Male", "Female")
TOLVARO_ENUM_NAMES(Enums::WeekDay, "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY")
TOLVARO_ENUM_NAMES(Enums::NegotiationType, "CONTRACT", "POSITION", "CANCELBOOKING", "RELEASE", "MATCH")
TOLVARO_ENUM_NAMES(Enums::Position, "OPENER", "LOWER", "MID", "UPPER", "MAIN")
TOLVARO_ENUM_NAMES(Enums::ItemType, "BOOST", "WARDROBE", "LEVELUP", "CASH", "BUNDLE")
TOLVARO_ENUM_NAMES(Enums::InventoryPosition, "OPENER", "LOWER_CARD", "MID_CARD", "UPPER_CARD", "MAIN_EVENT",
                   "CHAMPION", "NONE")
TOLVARO_ENUM_NAMES(Enums::BoostItemType, "CONTRACT", "MANAGER", "REFEREE", "MILES", "AEROPLANE", "TICKET")
TOLVARO_ENUM_NAMES(Enums::WardrobeType, "Fullbody", "Mask", "Hair", "Beard", "Cloak")
TOLVARO_ENUM_NAMES(Enums::StickShowType, "None", "Stick1on1")
TOLVARO_ENUM_NAMES(Enums::MatchResult, "LOSS", "DQ_LOSS", "COUNT_OUT_LOSS", "DQ_WIN", "COUNT_OUT_WIN", "WIN")
TOLVARO_ENUM_NAMES(Enums::PromotionRegion, "EUROPE", "ASIA_PACIFIC", "NORTH_AMERICA", "NONE")
TOLVARO_ENUM_NAMES(Enums::PromotionCountry, "UNITED_KINGDOM", "FRANCE", "DENMARK", "EUROPEAN_UNION", "GERMANY",
                   "ASIA", "AUSTRALIA", "CANADA", "UNITED_STATES")
TOLVARO_ENUM_NAMES(Enums::TutorialSteps, "WELCOME", "SELECT_OPPONENT", "MOVES", "PROMO", "FINISHED_MINIGAMES",
                   "SIGN_CONTRACT", "GEAR", "APPLY_GEAR", "FINISHED_GEAR", "INCIDENTS", "FINISHED_INCIDENTS",
                   "FINISHED_TUTORIAL", "FINISHED_PROMOTION")
TOLVARO_ENUM_NAMES(Enums::CommentaryType, "SetupMatch", "MovePowerAerialPositive", "MoveSubmissionPositive",
                   "MovePowerAerialNegative", "MoveSubmissionNegative", "FinishMovePower", "FinishMoveAerial",
                   "FinishMoveSubmission", "FinishNewChampion", "FinishSameChampion", "FinishDisqualified",
                   "FinishCountOut")
TOLVARO_ENUM_NAMES(Enums::PromotionType, "UNKNOWN", "MATCH", "PROMO", "ANGLE")
TOLVARO_ENUM_NAMES(MatchType, "None", "Match", "Promo", "InRingAngle", "BackstageAngle")

#undef TOLVARO_ENUM_NAMES

namespace enum_detail {
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
}

// The stored number of a member.
template <class E>
constexpr int32_t EnumToInt(E value) {
    return static_cast<int32_t>(value);
}

// Whether a number names a member.
template <class E>
constexpr bool EnumIsDefined(int64_t value) {
    return value >= 0 && value < EnumNames<E>::count;
}

// The member with that number; none when no member has it.
template <class E>
constexpr std::optional<E> EnumFromInt(int64_t value) {
    if (!EnumIsDefined<E>(value)) return std::nullopt;
    return static_cast<E>(value);
}

// The member's exact name; empty text for a number that names no member.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto v = static_cast<int64_t>(value);
    return EnumIsDefined<E>(v) ? EnumNames<E>::names[v] : std::string_view{};
}

template <class E>
std::string EnumToString(E value) {
    return std::string(EnumName(value));
}

// The member of that name. Exact by default; with ignoreCase the comparison is ASCII
// case-insensitive (the same in every locale).
template <class E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
    for (int i = 0; i < EnumNames<E>::count; ++i) {
        const std::string_view name = EnumNames<E>::names[i];
        if (ignoreCase ? enum_detail::EqualsIgnoreCase(name, text) : name == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Names and paths formed from member names.

// "MAIN_EVENT" -> "MAIN EVENT": the home screen's text key of a card position.
std::string InventoryPositionTextKey(Enums::InventoryPosition position);
// "MAIN_EVENT" -> "main event": what a shop description shows for "[POSITION]".
std::string InventoryPositionDescription(Enums::InventoryPosition position);
// "UNITED_STATES" -> "UNITED STATES": the world screen's text key of a country.
std::string PromotionCountryTextKey(Enums::PromotionCountry country);
// Folder of a wardrobe slot's pictures; a cloak shares the full-body folder.
std::string WardrobeFolderName(Enums::WardrobeType type);
// "Language/" + the language's member name.
std::string LanguageDocumentPath(Enums::Lang lang);
// The sex as the picture and clip folders spell it: "Male" or "FeMale".
std::string SexFolderName(Enums::Sex sex);
// The number a show result stores for a segment kind: 1 match, 2 promo, 3 either angle, 0 none.
int MatchTypeResultMode(MatchType type);
