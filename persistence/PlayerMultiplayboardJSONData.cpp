/*
 * Converts a one-on-one board entry to and from JSON; both methods use the same three keys, so a
 * renamed key must change in both.
 */
#include "persistence/PlayerMultiplayboardJSONData.h"

void PlayerMultiplayboardJSONData::FromJson(const engine::json::Json& j) {
    // These keys are the stored names; ToJson below has to write the same ones.
    engine::json::Read(j, "strUserName", strUserName);
    engine::json::Read(j, "nStyle", nStyle);
    engine::json::Read(j, "fScore", fScore);
}

void PlayerMultiplayboardJSONData::ToJson(engine::json::Json& j) const {
    engine::json::Write(j, "strUserName", strUserName);
    engine::json::Write(j, "nStyle", nStyle);
    engine::json::Write(j, "fScore", fScore);
}
