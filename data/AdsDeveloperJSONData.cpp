#include "data/AdsDeveloperJSONData.h"

AdsDeveloperJSONData AdsDeveloperJSONData::FromJson(const JsonFields::Json& j) {
    AdsDeveloperJSONData r;
    JsonFields::Read(j, "cash", r.cash);
    return r;
}

JsonFields::OrderedJson AdsDeveloperJSONData::ToJson() const {
    JsonFields::OrderedJson j = JsonFields::OrderedJson::object();
    j["cash"] = JsonFields::Write(cash);
    return j;
}
