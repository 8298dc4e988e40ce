/*
 * Reads and writes the publish date as plain text, without checking that it is a valid date.
 */
#include "data/LeaderboardDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void LeaderboardDeveloperJSONData::FromJson(const Json& j) {
    Read(j, "PublishDate", PublishDate);
}
void LeaderboardDeveloperJSONData::ToJson(Json& j) const {
    Write(j, "PublishDate", PublishDate);
}
