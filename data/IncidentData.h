#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"

// One incident of an incidents bank: a media post, the question put to the player and three
// answers; the field names are the bank's keys. An empty description means "no incident".
class IncidentData {
public:
    std::string incidentDescription;  // the question
    std::string incidentText;         // the post shown above it; may hold name placeholders
    std::string first;
    std::string second;
    std::string third;
    std::vector<std::string> news;  // publication names; one is drawn as the post's author

    bool IsEmpty() const { return incidentDescription.empty(); }

    void FromJson(const engine::json::Json& j);
    void ToJson(engine::json::Json& j) const;
};
