/*
 * Carries one cash amount between the struct and its JSON key, both ways.
 */
#include "data/AdsDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void AdsDeveloperJSONData::FromJson(const Json& j) {
    Read(j, "cash", cash);
}
void AdsDeveloperJSONData::ToJson(Json& j) const {
    Write(j, "cash", cash);
}
