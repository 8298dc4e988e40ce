/*
 * Maps the search and duel records to and from JSON, with each key spelled like its member.
 * FromJson and ToJson of a record have to change together, and persistence/MultiplayQueue.cpp also
 * spells some of these keys itself when it reads or writes single fields.
 */
#include "persistence/MultiplayJSONData.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

void MultiplaySearchingJSONData::FromJson(const Json& j) {
    Read(j, "nStartTime", nStartTime);
    Read(j, "strUser1ID", strUser1ID);
    Read(j, "strUser1Name", strUser1Name);
    Read(j, "strUser2ID", strUser2ID);
    Read(j, "strUser2Name", strUser2Name);
}
// Side B's two keys are needed even while they are empty, because the queue check skips an entry
// that lacks either of them.
void MultiplaySearchingJSONData::ToJson(Json& j) const {
    Write(j, "nStartTime", nStartTime);
    Write(j, "strUser1ID", strUser1ID);
    Write(j, "strUser1Name", strUser1Name);
    Write(j, "strUser2ID", strUser2ID);
    Write(j, "strUser2Name", strUser2Name);
}
// The finished fields are numbers: the queue writes a 1 and compares with 1.
void MultiplayPlayingJSONData::FromJson(const Json& j) {
    Read(j, "nStartTime", nStartTime);
    Read(j, "nDifficulty", nDifficulty);
    Read(j, "strUser1ID", strUser1ID);
    Read(j, "strUser1Name", strUser1Name);
    Read(j, "nUser1Score", nUser1Score);
    Read(j, "nUser1Finished", nUser1Finished);
    Read(j, "strUser2ID", strUser2ID);
    Read(j, "strUser2Name", strUser2Name);
    Read(j, "nUser2Score", nUser2Score);
    Read(j, "nUser2Finished", nUser2Finished);
}
void MultiplayPlayingJSONData::ToJson(Json& j) const {
    Write(j, "nStartTime", nStartTime);
    Write(j, "nDifficulty", nDifficulty);
    Write(j, "strUser1ID", strUser1ID);
    Write(j, "strUser1Name", strUser1Name);
    Write(j, "nUser1Score", nUser1Score);
    Write(j, "nUser1Finished", nUser1Finished);
    Write(j, "strUser2ID", strUser2ID);
    Write(j, "strUser2Name", strUser2Name);
    Write(j, "nUser2Score", nUser2Score);
    Write(j, "nUser2Finished", nUser2Finished);
}

void MultiplaySearchingEntryData::FromJson(const Json& j) {
    Read(j, "strDuelID", strDuelID);
    MultiplaySearchingJSONData::FromJson(j);
}
// The base call has to be qualified, since a plain ToJson here would call this same function
// again.
void MultiplaySearchingEntryData::ToJson(Json& j) const {
    Write(j, "strDuelID", strDuelID);
    MultiplaySearchingJSONData::ToJson(j);
}
void MultiplayPlayingEntryData::FromJson(const Json& j) {
    Read(j, "strDuelID", strDuelID);
    MultiplayPlayingJSONData::FromJson(j);
}
void MultiplayPlayingEntryData::ToJson(Json& j) const {
    Write(j, "strDuelID", strDuelID);
    MultiplayPlayingJSONData::ToJson(j);
}
