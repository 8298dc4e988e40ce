#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The shop tab and item the home screen's shop link opens on; built in code.
struct HomeShopLinkDeveloperJSONData {
    int Store = 0;
    std::string ItemName;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
