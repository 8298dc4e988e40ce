/*
 * Maps two text fields to JSON keys of the same capitalised spelling, one method for each
 * direction.
 */
#include "data/AssetsInfoJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void AssetsInfoJSONData::FromJson(const Json& j) {
    Read(j, "Version", Version);
    Read(j, "AssetBundleTag", AssetBundleTag);
}
void AssetsInfoJSONData::ToJson(Json& j) const {
    Write(j, "Version", Version);
    Write(j, "AssetBundleTag", AssetBundleTag);
}
