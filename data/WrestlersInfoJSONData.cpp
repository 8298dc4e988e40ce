#include "data/WrestlersInfoJSONData.h"

WrestlersInfoJSONData::WrestlerInfo WrestlersInfoJSONData::WrestlerInfo::FromJson(const JsonFields::Json& j) {
    WrestlerInfo r;
    JsonFields::Read(j, "Name", r.Name);
    return r;
}
JsonFields::OrderedJson WrestlersInfoJSONData::WrestlerInfo::ToJson() const { return {{"Name", Name}}; }

WrestlersInfoJSONData WrestlersInfoJSONData::FromJson(const JsonFields::Json& j) {
    WrestlersInfoJSONData r;
    JsonFields::Read(j, "Wrestlers", r.Wrestlers);
    return r;
}
JsonFields::OrderedJson WrestlersInfoJSONData::ToJson() const {
    JsonFields::OrderedJson j;
    j["Wrestlers"] = JsonFields::Write(Wrestlers);
    return j;
}
