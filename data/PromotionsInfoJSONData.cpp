#include "data/PromotionsInfoJSONData.h"

using JsonFields::Json;
using JsonFields::OrderedJson;
using JsonFields::Read;
using JsonFields::Write;
using P = PromotionsInfoJSONData;

P::Info P::Info::FromJson(const Json& j) {
    Info r;
    Read(j, "Name", r.Name);
    Read(j, "Initials", r.Initials);
    Read(j, "FoundedYear", r.FoundedYear);
    Read(j, "StreamingPartner", r.StreamingPartner);
    return r;
}
OrderedJson P::Info::ToJson() const {
    return {{"Name", Name}, {"Initials", Initials}, {"FoundedYear", FoundedYear}, {"StreamingPartner", StreamingPartner}};
}

P::GameData P::GameData::FromJson(const Json& j) {
    GameData r;
    Read(j, "Region", r.Region);
    Read(j, "Country", r.Country);
    Read(j, "UnlockLevel", r.UnlockLevel);
    Read(j, "UnlockLowerCardLevel", r.UnlockLowerCardLevel);
    Read(j, "UnlockMidCardLevel", r.UnlockMidCardLevel);
    Read(j, "UnlockUpperCardLevel", r.UnlockUpperCardLevel);
    Read(j, "UnlockMainEventLevel", r.UnlockMainEventLevel);
    return r;
}
OrderedJson P::GameData::ToJson() const {
    return {{"Region", Region},
            {"Country", Country},
            {"UnlockLevel", UnlockLevel},
            {"UnlockLowerCardLevel", UnlockLowerCardLevel},
            {"UnlockMidCardLevel", UnlockMidCardLevel},
            {"UnlockUpperCardLevel", UnlockUpperCardLevel},
            {"UnlockMainEventLevel", UnlockMainEventLevel}};
}

P::Promoter P::Promoter::FromJson(const Json& j) {
    Promoter r;
    Read(j, "Name", r.Name);
    return r;
}
OrderedJson P::Promoter::ToJson() const { return {{"Name", Name}}; }

P::Event P::Event::FromJson(const Json& j) {
    Event r;
    Read(j, "Name", r.Name);
    Read(j, "Location", r.Location);
    Read(j, "Weekday", r.Weekday);
    return r;
}
OrderedJson P::Event::ToJson() const { return {{"Name", Name}, {"Location", Location}, {"Weekday", Weekday}}; }

P::Wrestler P::Wrestler::FromJson(const Json& j) {
    Wrestler r;
    Read(j, "Name", r.Name);
    Read(j, "TagTeam", r.TagTeam);
    Read(j, "IsChampion", r.IsChampion);
    Read(j, "IsMidTitleChampion", r.IsMidTitleChampion);
    return r;
}
OrderedJson P::Wrestler::ToJson() const {
    return {{"Name", Name}, {"TagTeam", TagTeam}, {"IsChampion", IsChampion}, {"IsMidTitleChampion", IsMidTitleChampion}};
}

P::Promotion P::Promotion::FromJson(const Json& j) {
    Promotion r;
    Read(j, "PromotionInfo", r.PromotionInfo);
    Read(j, "PromotionGameData", r.PromotionGameData);
    Read(j, "PromoterInfo", r.PromoterInfo);
    Read(j, "EventInfo", r.EventInfo);
    Read(j, "RosterInfo", r.RosterInfo);
    Read(j, "MidTitleName", r.MidTitleName);
    return r;
}
OrderedJson P::Promotion::ToJson() const {
    OrderedJson j;
    j["PromotionInfo"] = PromotionInfo.ToJson();
    j["PromotionGameData"] = PromotionGameData.ToJson();
    j["PromoterInfo"] = PromoterInfo.ToJson();
    j["EventInfo"] = EventInfo.ToJson();
    j["RosterInfo"] = Write(RosterInfo);
    j["MidTitleName"] = MidTitleName;
    return j;
}

P P::FromJson(const Json& j) {
    P r;
    Read(j, "Promotions", r.Promotions);
    return r;
}
OrderedJson P::ToJson() const {
    OrderedJson j;
    j["Promotions"] = Write(Promotions);
    return j;
}
