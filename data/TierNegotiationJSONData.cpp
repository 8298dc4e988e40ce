#include "data/TierNegotiationJSONData.h"

TierNegotiationJSONData TierNegotiationJSONData::FromJson(const JsonFields::Json& j) {
    TierNegotiationJSONData r;
    JsonFields::Read(j, "opener", r.opener);
    JsonFields::Read(j, "low", r.low);
    JsonFields::Read(j, "mid", r.mid);
    JsonFields::Read(j, "upper", r.upper);
    JsonFields::Read(j, "main", r.main);
    JsonFields::Read(j, "agree", r.agree);
    JsonFields::Read(j, "deny", r.deny);
    return r;
}

JsonFields::OrderedJson TierNegotiationJSONData::ToJson() const {
    JsonFields::OrderedJson j = JsonFields::OrderedJson::object();
    j["opener"] = JsonFields::Write(opener);
    j["low"] = JsonFields::Write(low);
    j["mid"] = JsonFields::Write(mid);
    j["upper"] = JsonFields::Write(upper);
    j["main"] = JsonFields::Write(main);
    j["agree"] = JsonFields::Write(agree);
    j["deny"] = JsonFields::Write(deny);
    return j;
}
