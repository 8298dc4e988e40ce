#include "data/PromoOptionsJSONData.h"

PromoOptionsJSONData PromoOptionsJSONData::FromJson(const JsonFields::Json& j) {
    PromoOptionsJSONData r;
    JsonFields::Read(j, "options", r.options);
    return r;
}

JsonFields::OrderedJson PromoOptionsJSONData::ToJson() const {
    JsonFields::OrderedJson j = JsonFields::OrderedJson::object();
    j["options"] = JsonFields::Write(options);
    return j;
}
