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
        static Info FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    struct GameData {
        int Region = 0;
        int Country = 0;
        int UnlockLevel = 0;
        int UnlockLowerCardLevel = 0;
        int UnlockMidCardLevel = 0;
        int UnlockUpperCardLevel = 0;
        int UnlockMainEventLevel = 0;
        static GameData FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    struct Promoter {
        std::string Name;
        static Promoter FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    struct Event {
        std::string Name;
        std::string Location;
        int Weekday = 0;
        static Event FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    struct Wrestler {
        std::string Name;
        std::string TagTeam;
        bool IsChampion = false;
        bool IsMidTitleChampion = false;
        static Wrestler FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    struct Promotion {
        struct Info PromotionInfo;
        struct GameData PromotionGameData;
        struct Promoter PromoterInfo;
        struct Event EventInfo;
        std::vector<Wrestler> RosterInfo;
        std::string MidTitleName;
        static Promotion FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };

    std::vector<Promotion> Promotions;

    static PromotionsInfoJSONData FromJson(const JsonFields::Json& j);
    JsonFields::OrderedJson ToJson() const;
};
