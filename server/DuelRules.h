#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloudserver {

// What the server adds to the shared access rules for the one-on-one queue, judged against the
// entry as it is stored inside the same transaction as the write:
//  - queue and duel keys are GUIDs;
//  - a search entry is made by its side A (strUser1ID is the writer) and only side A rewrites it;
//  - joining is conditional: strUser2ID is written only while it is empty, with the writer's own
//    id, or by side A with a simulated opponent's id ("FAKE-BOT-..."); strUser2Name only by that
//    side B (or side A for its simulated opponent);
//  - a duel is made by one of its two sides; afterwards nUser1Score/nUser1Finished are written
//    only by side A and nUser2Score/nUser2Finished only by side B; its other fields stay fixed;
//  - an entry is removed only by one of its sides.
// entry is the stored search or duel (null when none); node the value written (null: removal).
// nullopt when allowed, else the refusal.
std::optional<std::string> CheckDuelWrite(const std::vector<std::string>& segs, const nlohmann::json& node,
                                          const std::string& uid, const nlohmann::json& entry);

// Whether segs lies in the queue or the duels (the rule above then applies).
bool IsDuelPath(const std::vector<std::string>& segs);

}  // namespace cloudserver
