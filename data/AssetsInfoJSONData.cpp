#include "data/AssetsInfoJSONData.h"

AssetsInfoJSONData AssetsInfoJSONData::FromJson(const JsonFields::Json& j) {
    AssetsInfoJSONData r;
    JsonFields::Read(j, "Version", r.Version);
    JsonFields::Read(j, "AssetBundleTag", r.AssetBundleTag);
    return r;
}

JsonFields::OrderedJson AssetsInfoJSONData::ToJson() const {
    JsonFields::OrderedJson j = JsonFields::OrderedJson::object();
    j["Version"] = JsonFields::Write(Version);
    j["AssetBundleTag"] = JsonFields::Write(AssetBundleTag);
    return j;
}
