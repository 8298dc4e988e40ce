#include "data/LeaderboardDeveloperJSONData.h"

LeaderboardDeveloperJSONData LeaderboardDeveloperJSONData::FromJson(const JsonFields::Json& j) {
    LeaderboardDeveloperJSONData r;
    JsonFields::Read(j, "PublishDate", r.PublishDate);
    return r;
}

JsonFields::OrderedJson LeaderboardDeveloperJSONData::ToJson() const {
    JsonFields::OrderedJson j = JsonFields::OrderedJson::object();
    j["PublishDate"] = JsonFields::Write(PublishDate);
    return j;
}
