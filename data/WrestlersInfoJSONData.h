/*
 * Holds a list of entries that each carry a name, and declares a FromJson and ToJson pair for the
 * list and for the entry.
 */
#pragma once
#include <string>
#include <vector>

#include "data/JsonFields.h"

// The wrestlers resource document "Wrestlers/WrestlersInfo".
struct WrestlersInfoJSONData {
    struct WrestlerInfo {
        std::string Name;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    std::vector<WrestlerInfo> Wrestlers;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
