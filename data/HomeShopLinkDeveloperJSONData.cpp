/*
 * Carries the shop link to and from JSON; reading and writing must use the same two keys.
 */
#include "data/HomeShopLinkDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void HomeShopLinkDeveloperJSONData::FromJson(const Json& j) {
    Read(j, "Store", Store);
    Read(j, "ItemName", ItemName);
}
void HomeShopLinkDeveloperJSONData::ToJson(Json& j) const {
    Write(j, "Store", Store);
    Write(j, "ItemName", ItemName);
}
