/*
 * Maps the incident document to and from JSON, one key per field, with the unlock levels and the
 * rewards as nested objects. The outer record reads and writes those two objects, and each nested
 * struct handles its own keys. A missing key is logged and leaves its field as it was.
 */
#include "data/IncidentDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using I = IncidentDeveloperJSONData;

// These keys must match the ones in ToJson exactly, case included, or a written document loses the
// value when read back.
void I::UnlockLevels::FromJson(const Json& j) {
    Read(j, "lowerCard", lowerCard);
    Read(j, "midCard", midCard);
    Read(j, "upperCard", upperCard);
    Read(j, "mainEvent", mainEvent);
    Read(j, "champion", champion);
}
void I::UnlockLevels::ToJson(Json& j) const {
    Write(j, "lowerCard", lowerCard);
    Write(j, "midCard", midCard);
    Write(j, "upperCard", upperCard);
    Write(j, "mainEvent", mainEvent);
    Write(j, "champion", champion);
}

void I::Rewards::FromJson(const Json& j) {
    Read(j, "miles", miles);
    Read(j, "contract", contract);
    Read(j, "referee", referee);
    Read(j, "manager", manager);
}
void I::Rewards::ToJson(Json& j) const {
    Write(j, "miles", miles);
    Write(j, "contract", contract);
    Write(j, "referee", referee);
    Write(j, "manager", manager);
}

void I::FromJson(const Json& j) {
    Read(j, "positionRewardUnlockLevels", positionRewardUnlockLevels);
    Read(j, "itemReward", itemReward);
}
void I::ToJson(Json& j) const {
    Write(j, "positionRewardUnlockLevels", positionRewardUnlockLevels);
    Write(j, "itemReward", itemReward);
}
