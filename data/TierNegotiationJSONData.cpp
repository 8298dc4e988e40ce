/*
 * Reads and writes the negotiation lines, one list of strings per key; reader and writer must use
 * the same seven keys for a written document to load again.
 */
#include "data/TierNegotiationJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;

void TierNegotiationJSONData::FromJson(const Json& j) {
    Read(j, "opener", opener);
    Read(j, "low", low);
    Read(j, "mid", mid);
    Read(j, "upper", upper);
    Read(j, "main", main);
    Read(j, "agree", agree);
    Read(j, "deny", deny);
}
void TierNegotiationJSONData::ToJson(Json& j) const {
    Write(j, "opener", opener);
    Write(j, "low", low);
    Write(j, "mid", mid);
    Write(j, "upper", upper);
    Write(j, "main", main);
    Write(j, "agree", agree);
    Write(j, "deny", deny);
}
