/*
 * Holds the rules of a feud's heat: how a segment's rating moves it, when the final match is due
 * and what the finish pays. HeatChangeForRating only returns a delta; ChangeHeat applies it.
 */
#include "data/FeudData.h"

#include <sstream>

#include "engine/MathUtil.h"

bool FeudData::IsReadyForFinalMatch() const {
    const int played = SegmentsPlayed();
    if (played > 9) return true;
    // With 6 to 9 segments the heat decides; exact comparison works because ChangeHeat clamps to
    // these very limits.
    return played > 5 && (heatLevel >= MaxHeat || heatLevel <= MinHeat);
}

void FeudData::ChangeHeat(float delta) {
    heatLevel = engine::MathUtil::Clamp(heatLevel + delta, MinHeat, MaxHeat);
}

float FeudData::HeatChangeForRating(float rating) {
    // The first band the rating reaches, from the top; a NaN rating reaches none.
    struct Band {
        float atLeast;
        float change;
    };
    static constexpr Band bands[] = {{5.0f, 15.0f}, {4.5f, 10.0f}, {4.0f, 7.5f},  {3.5f, 5.0f},
                                     {3.0f, 0.0f},  {2.5f, -5.0f}, {2.0f, -7.5f}, {1.5f, -10.0f}};
    // The order must stay descending: 4.2 misses 5.0 and 4.5, then takes 7.5 from the 4.0 band.
    for (const Band& band : bands)
        if (rating >= band.atLeast) return band.change;
    return -15.0f;
}

int FeudData::BonusOverForHeat(float heat) {
    // Both limits are exclusive: 90 pays 10, and 51 pays nothing.
    if (heat > 90.0f) return 25;
    if (heat > 51.0f) return 10;
    return 0;
}

std::string FeudData::ToString() const {
    std::ostringstream out;
    out << "opponentName: " << opponentName << ", promotionName: " << promotionName << ", heatLevel: " << heatLevel
        << ", matches: " << matches << ", promos: " << promos << ", finished: " << (finished ? "True" : "False")
        << ", creationDate: " << creationDate.ToIso8601();
    return out.str();
}
