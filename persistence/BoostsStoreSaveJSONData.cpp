#include "persistence/BoostsStoreSaveJSONData.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void BoostsStoreSaveJSONData::FromJson(const Json& j) {
    Read(j, "shopInfo", shopInfo);
    Read(j, "milesInfo", milesInfo);
    Read(j, "aeroplaneInfo", aeroplaneInfo);
}
void BoostsStoreSaveJSONData::ToJson(Json& j) const {
    Write(j, "shopInfo", shopInfo);
    Write(j, "milesInfo", milesInfo);
    Write(j, "aeroplaneInfo", aeroplaneInfo);
}
