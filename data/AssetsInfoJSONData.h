#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// Version information of an asset bundle; the record form only.
struct AssetsInfoJSONData {
    std::string Version;
    std::string AssetBundleTag;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
