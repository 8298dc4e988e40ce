/*
 * Converts the promotions document to and from nested structs, with one FromJson and ToJson pair
 * for each level of the tree. The root holds a list of promotions; each promotion splits into
 * separate objects for its facts, game data, promoter and event, plus a roster list and a plain
 * string. The keys match the field names letter for letter, capitals included, and JSON keys are
 * case-sensitive. A change to a key therefore has to be made in the reader, the writer and the
 * resource document together.
 */
#include "data/PromotionsInfoJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using P = PromotionsInfoJSONData;

void P::Info::FromJson(const Json& j) {
    Read(j, "Name", Name);
    Read(j, "Initials", Initials);
    Read(j, "FoundedYear", FoundedYear);
    Read(j, "StreamingPartner", StreamingPartner);
}
void P::Info::ToJson(Json& j) const {
    Write(j, "Name", Name);
    Write(j, "Initials", Initials);
    Write(j, "FoundedYear", FoundedYear);
    Write(j, "StreamingPartner", StreamingPartner);
}

// Region and Country are held as plain integers, and this method tests no range on them or on the
// unlock levels.
void P::GameData::FromJson(const Json& j) {
    Read(j, "Region", Region);
    Read(j, "Country", Country);
    Read(j, "UnlockLevel", UnlockLevel);
    Read(j, "UnlockLowerCardLevel", UnlockLowerCardLevel);
    Read(j, "UnlockMidCardLevel", UnlockMidCardLevel);
    Read(j, "UnlockUpperCardLevel", UnlockUpperCardLevel);
    Read(j, "UnlockMainEventLevel", UnlockMainEventLevel);
}
void P::GameData::ToJson(Json& j) const {
    Write(j, "Region", Region);
    Write(j, "Country", Country);
    Write(j, "UnlockLevel", UnlockLevel);
    Write(j, "UnlockLowerCardLevel", UnlockLowerCardLevel);
    Write(j, "UnlockMidCardLevel", UnlockMidCardLevel);
    Write(j, "UnlockUpperCardLevel", UnlockUpperCardLevel);
    Write(j, "UnlockMainEventLevel", UnlockMainEventLevel);
}

void P::Promoter::FromJson(const Json& j) {
    Read(j, "Name", Name);
}
void P::Promoter::ToJson(Json& j) const {
    Write(j, "Name", Name);
}

void P::Event::FromJson(const Json& j) {
    Read(j, "Name", Name);
    Read(j, "Location", Location);
    Read(j, "Weekday", Weekday);
}
void P::Event::ToJson(Json& j) const {
    Write(j, "Name", Name);
    Write(j, "Location", Location);
    Write(j, "Weekday", Weekday);
}

void P::Wrestler::FromJson(const Json& j) {
    Read(j, "Name", Name);
    Read(j, "TagTeam", TagTeam);
    // The two champion flags are read independently, so an entry can carry both, one or neither.
    Read(j, "IsChampion", IsChampion);
    Read(j, "IsMidTitleChampion", IsMidTitleChampion);
}
void P::Wrestler::ToJson(Json& j) const {
    Write(j, "Name", Name);
    Write(j, "TagTeam", TagTeam);
    Write(j, "IsChampion", IsChampion);
    Write(j, "IsMidTitleChampion", IsMidTitleChampion);
}

// The keys here name the fields, not the types: "PromotionInfo" holds an Info object and
// "EventInfo" an Event object.
void P::Promotion::FromJson(const Json& j) {
    Read(j, "PromotionInfo", PromotionInfo);
    Read(j, "PromotionGameData", PromotionGameData);
    Read(j, "PromoterInfo", PromoterInfo);
    Read(j, "EventInfo", EventInfo);
    Read(j, "RosterInfo", RosterInfo);
    Read(j, "MidTitleName", MidTitleName);
}
void P::Promotion::ToJson(Json& j) const {
    Write(j, "PromotionInfo", PromotionInfo);
    Write(j, "PromotionGameData", PromotionGameData);
    Write(j, "PromoterInfo", PromoterInfo);
    Write(j, "EventInfo", EventInfo);
    Write(j, "RosterInfo", RosterInfo);
    Write(j, "MidTitleName", MidTitleName);
}

void P::FromJson(const Json& j) {
    // The document's root is an object with this one key, not a bare array.
    Read(j, "Promotions", Promotions);
}
void P::ToJson(Json& j) const {
    Write(j, "Promotions", Promotions);
}
