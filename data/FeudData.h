#pragma once
#include <string>

#include "engine/DateTime.h"

// A running rivalry with one wrestler of one promotion. Heat lies in 0..100.
struct FeudData {
    std::string opponentName;
    std::string promotionName;
    float heatLevel = 0.0f;
    int matches = 0;
    int promos = 0;
    int angles = 0;
    bool finished = false;
    engine::DateTime creationDate;

    FeudData() = default;
    FeudData(std::string p_opponentName, std::string p_promotionName, float p_heatLevel, int p_matches,
             int p_promos, int p_angles, bool p_finished, engine::DateTime p_creationDate)
        : opponentName(std::move(p_opponentName)),
          promotionName(std::move(p_promotionName)),
          heatLevel(p_heatLevel),
          matches(p_matches),
          promos(p_promos),
          angles(p_angles),
          finished(p_finished),
          creationDate(p_creationDate) {}
};
