#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The wrestlers resource document "Wrestlers/WrestlersInfo".
struct WrestlersInfoJSONData {
    struct WrestlerInfo {
        std::string Name;
        static WrestlerInfo FromJson(const JsonFields::Json& j);
        JsonFields::OrderedJson ToJson() const;
    };
    std::vector<WrestlerInfo> Wrestlers;

    static WrestlersInfoJSONData FromJson(const JsonFields::Json& j);
    JsonFields::OrderedJson ToJson() const;
};
