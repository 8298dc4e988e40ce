#pragma once
#include <string>

#include "engine/DateTime.h"

// A running rivalry with one wrestler of one promotion. Heat lies in 0..100.
struct FeudData {
    static constexpr float MinHeat = 0.0f;
    static constexpr float MaxHeat = 100.0f;

    std::string opponentName;
    std::string promotionName;
    float heatLevel = 0.0f;
    int matches = 0;
    int promos = 0;
    int angles = 0;
    bool finished = false;
    // Not part of the saved form: a feud read back from a save carries MinValue here.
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

    bool operator==(const FeudData&) const = default;

    // Matches, promos and angles together.
    int SegmentsPlayed() const { return matches + promos + angles; }
    // After ten segments, or after six once the heat has hit either end, the next match
    // against the rival settles the feud.
    bool IsReadyForFinalMatch() const;
    // A missed show cools the feud by 10.
    void DecrementHeatForNoShow() { ChangeHeat(-10.0f); }
    // Adds delta and keeps the heat within 0..100 (a NaN heat or delta ends at 0).
    void ChangeHeat(float delta);

    // How a segment against the rival with this rating (0..5 stars) moves the heat.
    static float HeatChangeForRating(float rating);
    // The over paid when the feud finishes at this heat.
    static int BonusOverForHeat(float heat);

    // One line for the logs.
    std::string ToString() const;
};
