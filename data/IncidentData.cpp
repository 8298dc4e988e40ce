/*
 * Maps an incident to and from its JSON object, one key per field. Reading and writing must spell
 * the keys alike, or a written record would not read back whole.
 */
#include "data/IncidentData.h"

using engine::json::Read;
using engine::json::Write;

void IncidentData::FromJson(const engine::json::Json& j) {
    Read(j, "incidentDescription", incidentDescription);
    Read(j, "incidentText", incidentText);
    Read(j, "first", first);
    Read(j, "second", second);
    Read(j, "third", third);
    Read(j, "news", news);
}

void IncidentData::ToJson(engine::json::Json& j) const {
    Write(j, "incidentDescription", incidentDescription);
    Write(j, "incidentText", incidentText);
    Write(j, "first", first);
    Write(j, "second", second);
    Write(j, "third", third);
    Write(j, "news", news);
}
