/*
 * Carries one list of strings to and from the "options" key of JSON.
 */
#include "data/PromoOptionsJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void PromoOptionsJSONData::FromJson(const Json& j) {
    Read(j, "options", options);
}
void PromoOptionsJSONData::ToJson(Json& j) const {
    Write(j, "options", options);
}
