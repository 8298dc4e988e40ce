/*
 * Converts the wrestlers document, an object whose "Wrestlers" key lists entries with a name each,
 * to and from structs, one method pair per level.
 */
#include "data/WrestlersInfoJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void WrestlersInfoJSONData::WrestlerInfo::FromJson(const Json& j) {
    Read(j, "Name", Name);
}
void WrestlersInfoJSONData::WrestlerInfo::ToJson(Json& j) const {
    Write(j, "Name", Name);
}

void WrestlersInfoJSONData::FromJson(const Json& j) {
    Read(j, "Wrestlers", Wrestlers);
}
void WrestlersInfoJSONData::ToJson(Json& j) const {
    Write(j, "Wrestlers", Wrestlers);
}
