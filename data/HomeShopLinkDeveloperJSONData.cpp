#include "data/HomeShopLinkDeveloperJSONData.h"

HomeShopLinkDeveloperJSONData HomeShopLinkDeveloperJSONData::FromJson(const JsonFields::Json& j) {
    HomeShopLinkDeveloperJSONData r;
    JsonFields::Read(j, "Store", r.Store);
    JsonFields::Read(j, "ItemName", r.ItemName);
    return r;
}

JsonFields::OrderedJson HomeShopLinkDeveloperJSONData::ToJson() const {
    JsonFields::OrderedJson j = JsonFields::OrderedJson::object();
    j["Store"] = JsonFields::Write(Store);
    j["ItemName"] = JsonFields::Write(ItemName);
    return j;
}
