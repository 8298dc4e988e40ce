/*
 * Moves a challenge's progress and redeemed flag to and from JSON under the same two keys, so both
 * functions must change together.
 */
#include "persistence/DailyChallengeJSONData.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void DailyChallengeProgress::FromJson(const Json& j) {
    Read(j, "Progress", Progress);
    Read(j, "HasRedeemed", HasRedeemed);
}
void DailyChallengeProgress::ToJson(Json& j) const {
    Write(j, "Progress", Progress);
    Write(j, "HasRedeemed", HasRedeemed);
}
