#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// One list of lines of a dialogue or commentary bank (a whole document or a node inside it).
struct PromoOptionsJSONData {
    std::vector<std::string> options;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
