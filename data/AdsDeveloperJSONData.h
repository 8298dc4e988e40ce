#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The "Ad Reward" designer document: money for each rewarded advert watched to the end.
struct AdsDeveloperJSONData {
    int cash = 0;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
