#include "persistence/MultiplayJSONData.h"

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

namespace {

template <class R>
void ReadSearch(const Json& j, R& r) {
    Read(j, "nStartTime", r.nStartTime);
    Read(j, "strUser1ID", r.strUser1ID);
    Read(j, "strUser1Name", r.strUser1Name);
    Read(j, "strUser2ID", r.strUser2ID);
    Read(j, "strUser2Name", r.strUser2Name);
}
template <class R>
void WriteSearch(Json& j, const R& r) {
    Write(j, "nStartTime", r.nStartTime);
    Write(j, "strUser1ID", r.strUser1ID);
    Write(j, "strUser1Name", r.strUser1Name);
    Write(j, "strUser2ID", r.strUser2ID);
    Write(j, "strUser2Name", r.strUser2Name);
}
template <class R>
void ReadDuel(const Json& j, R& r) {
    Read(j, "nStartTime", r.nStartTime);
    Read(j, "nDifficulty", r.nDifficulty);
    Read(j, "strUser1ID", r.strUser1ID);
    Read(j, "strUser1Name", r.strUser1Name);
    Read(j, "nUser1Score", r.nUser1Score);
    Read(j, "nUser1Finished", r.nUser1Finished);
    Read(j, "strUser2ID", r.strUser2ID);
    Read(j, "strUser2Name", r.strUser2Name);
    Read(j, "nUser2Score", r.nUser2Score);
    Read(j, "nUser2Finished", r.nUser2Finished);
}
template <class R>
void WriteDuel(Json& j, const R& r) {
    Write(j, "nStartTime", r.nStartTime);
    Write(j, "nDifficulty", r.nDifficulty);
    Write(j, "strUser1ID", r.strUser1ID);
    Write(j, "strUser1Name", r.strUser1Name);
    Write(j, "nUser1Score", r.nUser1Score);
    Write(j, "nUser1Finished", r.nUser1Finished);
    Write(j, "strUser2ID", r.strUser2ID);
    Write(j, "strUser2Name", r.strUser2Name);
    Write(j, "nUser2Score", r.nUser2Score);
    Write(j, "nUser2Finished", r.nUser2Finished);
}

}  // namespace

void MultiplaySearchingJSONData::FromJson(const Json& j) { ReadSearch(j, *this); }
void MultiplaySearchingJSONData::ToJson(Json& j) const { WriteSearch(j, *this); }
void MultiplaySearchingEntryData::FromJson(const Json& j) {
    Read(j, "strDuelID", strDuelID);
    ReadSearch(j, *this);
}
void MultiplaySearchingEntryData::ToJson(Json& j) const {
    Write(j, "strDuelID", strDuelID);
    WriteSearch(j, *this);
}
void MultiplayPlayingJSONData::FromJson(const Json& j) { ReadDuel(j, *this); }
void MultiplayPlayingJSONData::ToJson(Json& j) const { WriteDuel(j, *this); }
void MultiplayPlayingEntryData::FromJson(const Json& j) {
    Read(j, "strDuelID", strDuelID);
    ReadDuel(j, *this);
}
void MultiplayPlayingEntryData::ToJson(Json& j) const {
    Write(j, "strDuelID", strDuelID);
    WriteDuel(j, *this);
}
