/*
 * Models the promotions document as a tree of plain values: the root owns its promotions, and each
 * promotion owns its details and roster. Every level has its own FromJson and ToJson, so a new
 * field needs a line in both methods of the struct that holds it.
 */
#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The promotions resource document "Promotions/PromotionsInfo".
struct PromotionsInfoJSONData {
    struct Info {
        std::string Name;
        std::string Initials;
        int FoundedYear = 0;
        std::string StreamingPartner;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct GameData {
        int Region = 0;
        int Country = 0;
        int UnlockLevel = 0;
        int UnlockLowerCardLevel = 0;
        int UnlockMidCardLevel = 0;
        int UnlockUpperCardLevel = 0;
        int UnlockMainEventLevel = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    // A type of its own for a single string, because the document nests the name in an object
    // under "PromoterInfo".
    struct Promoter {
        std::string Name;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct Event {
        std::string Name;
        std::string Location;
        // Kept as the document's integer; no enum conversion takes place in this struct.
        int Weekday = 0;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct Wrestler {
        std::string Name;
        std::string TagTeam;
        bool IsChampion = false;
        bool IsMidTitleChampion = false;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct Promotion {
        struct Info PromotionInfo;
        struct GameData PromotionGameData;
        struct Promoter PromoterInfo;
        struct Event EventInfo;
        // Held by value, so copying a Promotion copies its whole roster as well.
        std::vector<Wrestler> RosterInfo;
        std::string MidTitleName;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    std::vector<Promotion> Promotions;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
