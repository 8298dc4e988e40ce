/*
 * Pins the names and numbers of the enums, together with the keys, folder names and result modes
 * derived from them. AllNames walks an enum from value 0 to its count, so a single comparison
 * covers spelling, order and number of members. The other tests check the conversions in both
 * directions, including numbers and texts that match no member. Changing an expected value here
 * means that stored data and resource paths using it have to change as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Enums.h"

namespace {

// Relies on the members being numbered from 0 without gaps, because it casts each index straight
// to the enum. Inserting a member in the middle shifts all later names and makes the comparison
// fail.
template <class E>
std::vector<std::string> AllNames() {
    std::vector<std::string> out;
    for (int i = 0; i < EnumNames<E>::count; ++i) out.push_back(EnumToString(static_cast<E>(i)));
    return out;
}

using Names = std::vector<std::string>;

}  // namespace

// The member names are stored formats (resource paths, text keys): every one, in value order.
TEST(EnumsTest, MembersHaveTheStoredNamesInValueOrder) {
    // Spellings such as "Italino", and "STRENGHT" further down, are part of the stored format.
    // Correcting one would change what is looked up: the language document path is built as
    // "Language/Italino".
    EXPECT_EQ(AllNames<Enums::Lang>(), (Names{"English", "Deutsch", "Francais", "Portugues", "Espanol", "Italino", "Russian"}));
    EXPECT_EQ(AllNames<Enums::MoveType>(), (Names{"NONE", "POWER", "AERIAL", "SUBMISSION"}));
    EXPECT_EQ(AllNames<Enums::WrestlingStyle>(),
              (Names{"NONE", "BRAWLER", "TECHNICIAN", "HIGHFLYER", "SHOWMAN", "ALLROUNDER"}));
    EXPECT_EQ(AllNames<Enums::Status>(), (Names{"STRENGHT", "TECHNICAL", "SPEED", "CHARISMA"}));
    EXPECT_EQ(AllNames<Enums::Disposition>(), (Names{"FACE", "TWEENER", "HEEL"}));
    EXPECT_EQ(AllNames<Enums::Tone>(), (Names{"ASSERTIVE", "CALM", "CAUTIOUS", "PASSIONATE"}));
    EXPECT_EQ(AllNames<Enums::SkinColor>(), (Names{"European", "Asian", "Black"}));
    EXPECT_EQ(AllNames<Enums::Sex>(), (Names{"Male", "Female"}));
    EXPECT_EQ(AllNames<Enums::WeekDay>(),
              (Names{"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"}));
    EXPECT_EQ(AllNames<Enums::NegotiationType>(), (Names{"CONTRACT", "POSITION", "CANCELBOOKING", "RELEASE", "MATCH"}));
    EXPECT_EQ(AllNames<Enums::Position>(), (Names{"OPENER", "LOWER", "MID", "UPPER", "MAIN"}));
    EXPECT_EQ(AllNames<Enums::ItemType>(), (Names{"BOOST", "WARDROBE", "LEVELUP", "CASH", "BUNDLE"}));
    // NONE comes last here, with value 6, so a zero means OPENER. In MoveType and WrestlingStyle
    // NONE comes first and zero does mean none.
    EXPECT_EQ(AllNames<Enums::InventoryPosition>(),
              (Names{"OPENER", "LOWER_CARD", "MID_CARD", "UPPER_CARD", "MAIN_EVENT", "CHAMPION", "NONE"}));
    EXPECT_EQ(AllNames<Enums::BoostItemType>(),
              (Names{"CONTRACT", "MANAGER", "REFEREE", "MILES", "AEROPLANE", "TICKET"}));
    EXPECT_EQ(AllNames<Enums::WardrobeType>(), (Names{"Fullbody", "Mask", "Hair", "Beard", "Cloak"}));
    EXPECT_EQ(AllNames<Enums::StickShowType>(), (Names{"None", "Stick1on1"}));
    EXPECT_EQ(AllNames<Enums::MatchResult>(),
              (Names{"LOSS", "DQ_LOSS", "COUNT_OUT_LOSS", "DQ_WIN", "COUNT_OUT_WIN", "WIN"}));
    EXPECT_EQ(AllNames<Enums::PromotionRegion>(), (Names{"EUROPE", "ASIA_PACIFIC", "NORTH_AMERICA", "NONE"}));
    EXPECT_EQ(AllNames<Enums::PromotionCountry>(),
              (Names{"UNITED_KINGDOM", "FRANCE", "DENMARK", "EUROPEAN_UNION", "GERMANY", "ASIA", "AUSTRALIA", "CANADA",
                     "UNITED_STATES"}));
    EXPECT_EQ(AllNames<Enums::TutorialSteps>(),
              (Names{"WELCOME", "SELECT_OPPONENT", "MOVES", "PROMO", "FINISHED_MINIGAMES", "SIGN_CONTRACT", "GEAR",
                     "APPLY_GEAR", "FINISHED_GEAR", "INCIDENTS", "FINISHED_INCIDENTS", "FINISHED_TUTORIAL",
                     "FINISHED_PROMOTION"}));
    EXPECT_EQ(AllNames<Enums::CommentaryType>(),
              (Names{"SetupMatch", "MovePowerAerialPositive", "MoveSubmissionPositive", "MovePowerAerialNegative",
                     "MoveSubmissionNegative", "FinishMovePower", "FinishMoveAerial", "FinishMoveSubmission",
                     "FinishNewChampion", "FinishSameChampion", "FinishDisqualified", "FinishCountOut"}));
    EXPECT_EQ(AllNames<Enums::PromotionType>(), (Names{"UNKNOWN", "MATCH", "PROMO", "ANGLE"}));
    EXPECT_EQ(AllNames<MatchType>(), (Names{"None", "Match", "Promo", "InRingAngle", "BackstageAngle"}));
}

TEST(EnumsTest, StoredNumbersAreTheMemberValues) {
    // Checked at compile time: the enum is held in a signed four-byte integer, so changing its
    // underlying type stops the build.
    static_assert(sizeof(Enums::Lang) == 4 && std::is_signed_v<std::underlying_type_t<Enums::Lang>>);
    EXPECT_EQ(EnumToInt(Enums::InventoryPosition::MAIN_EVENT), 4);
    EXPECT_EQ(EnumToInt(Enums::InventoryPosition::NONE), 6);
    EXPECT_EQ(EnumToInt(Enums::PromotionRegion::NONE), 3);
    EXPECT_EQ(EnumToInt(Enums::PromotionCountry::UNITED_STATES), 8);
    EXPECT_EQ(EnumToInt(Enums::TutorialSteps::FINISHED_PROMOTION), 12);
    EXPECT_EQ(EnumToInt(MatchType::BackstageAngle), 4);
    // SATURDAY is 6, the last weekday, so 7 is the first number past the end. Numbers outside the
    // range, negative ones included, give nullopt and are not cast to an invalid member.
    EXPECT_EQ(EnumFromInt<Enums::WeekDay>(6), Enums::WeekDay::SATURDAY);
    EXPECT_EQ(EnumFromInt<Enums::WeekDay>(7), std::nullopt);
    EXPECT_EQ(EnumFromInt<Enums::Sex>(-1), std::nullopt);
    // A number outside the members has no name rather than reading past the table.
    EXPECT_EQ(EnumName(static_cast<Enums::Lang>(42)), "");
}

TEST(EnumsTest, ParsingIsExactUnlessCaseIsIgnored) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Enums::Lang> expected;
    };
    // Ignoring case is the one tolerance offered. "Italiano" has an extra letter and fails even
    // then, the trailing blank in "Russian " is not trimmed, and empty text matches no member.
    const Case cases[] = {
        {"Italino", false, Enums::Lang::Italino},
        {"italino", false, std::nullopt},
        {"ITALINO", true, Enums::Lang::Italino},
        {"Italiano", true, std::nullopt},
        {"", true, std::nullopt},
        {"Russian ", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumParse<Enums::Lang>(c.text, c.ignoreCase), c.expected) << c.text << " " << c.ignoreCase;
    EXPECT_EQ(EnumParse<Enums::Status>("STRENGHT"), Enums::Status::STRENGHT);
    // The usual spelling is rejected even with case ignored, since the letters themselves differ
    // from the stored name.
    EXPECT_EQ(EnumParse<Enums::Status>("STRENGTH", true), std::nullopt);
}

TEST(EnumsTest, NamesFormKeysAndPaths) {
    // Text keys replace the underscore with a blank and keep the capitals, while descriptions are
    // lower case as well: MAIN_EVENT gives "MAIN EVENT" and "main event".
    EXPECT_EQ(PromotionCountryTextKey(Enums::PromotionCountry::UNITED_STATES), "UNITED STATES");
    EXPECT_EQ(PromotionCountryTextKey(Enums::PromotionCountry::FRANCE), "FRANCE");
    EXPECT_EQ(InventoryPositionTextKey(Enums::InventoryPosition::MAIN_EVENT), "MAIN EVENT");
    EXPECT_EQ(InventoryPositionDescription(Enums::InventoryPosition::MAIN_EVENT), "main event");
    EXPECT_EQ(InventoryPositionDescription(Enums::InventoryPosition::LOWER_CARD), "lower card");
    EXPECT_EQ(LanguageDocumentPath(Enums::Lang::Italino), "Language/Italino");
    // The folder is "FeMale" although the member is named "Female". A path built from the enum
    // name would miss it where file names are case-sensitive.
    EXPECT_EQ(SexFolderName(Enums::Sex::Female), "FeMale");
    EXPECT_EQ(SexFolderName(Enums::Sex::Male), "Male");

    // Cloak is the one type whose folder differs from its name: it shares "Fullbody", so a folder
    // name does not identify the wardrobe type.
    const std::pair<Enums::WardrobeType, const char*> folders[] = {
        {Enums::WardrobeType::Fullbody, "Fullbody"}, {Enums::WardrobeType::Mask, "Mask"},
        {Enums::WardrobeType::Hair, "Hair"},         {Enums::WardrobeType::Beard, "Beard"},
        {Enums::WardrobeType::Cloak, "Fullbody"},
    };
    for (auto [type, folder] : folders) EXPECT_EQ(WardrobeFolderName(type), folder) << EnumName(type);
}

// The mode equals the enum value up to 3, then BackstageAngle (4) is folded into 3 as well. A
// stored 3 therefore cannot be turned back into one particular angle kind.
TEST(EnumsTest, BothAngleKindsAreStoredAsOneResultMode) {
    EXPECT_EQ(MatchTypeResultMode(MatchType::None), 0);
    EXPECT_EQ(MatchTypeResultMode(MatchType::Match), 1);
    EXPECT_EQ(MatchTypeResultMode(MatchType::Promo), 2);
    EXPECT_EQ(MatchTypeResultMode(MatchType::InRingAngle), 3);
    EXPECT_EQ(MatchTypeResultMode(MatchType::BackstageAngle), 3);
}
