/*
 * Decides whether a player may write to the matchmaking queue or to a running duel, by comparing
 * the proposed JSON with the entry as it stands and the writer's id with that entry's two sides.
 * CheckDuelWrite picks the queue or the duel rules from the path, and each rule set splits again
 * into whole-entry writes (three segments) and single-field writes (four). An empty result means
 * no objection; a text is the reason for refusal. Nothing is kept between calls, so the verdict is
 * only as current as the entry passed in.
 */
#include "server/DuelRules.h"

#include "engine/cloud/CloudPath.h"

namespace cloudserver {

using json = nlohmann::json;

namespace {

constexpr const char* kBot = "FAKE-BOT-";

// Missing keys, non-string values and non-object entries all read as "", so callers can compare
// ids before they have checked the shape.
std::string Field(const json& entry, const char* key) {
    if (!entry.is_object()) return {};
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// rfind from position 0 can match only at the start, which makes this a prefix test.
bool IsBot(const std::string& id) { return id.rfind(kBot, 0) == 0; }

// The result always holds a text, so returning Deny(...) is a refusal wherever nullopt means
// allowed.
std::optional<std::string> Deny(const std::vector<std::string>& segs, const std::string& why) {
    return "Permission denied: write to \"" + engine::CloudPath::Printable(engine::CloudPath::Join(segs, segs.size())) +
           "\" (" + why + ")";
}

std::optional<std::string> CheckSearch(const std::vector<std::string>& segs, const json& node, const std::string& uid,
                                       const json& entry) {
    const std::string a = Field(entry, "strUser1ID"), b = Field(entry, "strUser2ID");
    const bool exists = entry.is_object();
    if (segs.size() == 3) {
        if (node.is_null()) {
            // Either side may remove the entry, and removing one that is already gone passes for
            // everyone, so a repeated delete is no error.
            if (!exists || uid == a || uid == b) return std::nullopt;
            return Deny(segs, "another player's queue entry");
        }
        if (exists && uid != a) return Deny(segs, "another player's queue entry");
        if (Field(node, "strUser1ID") != uid) return Deny(segs, "a queue entry is made by its own side A");
        // Once side B is set, a rewrite by side A must repeat it: with "B1" stored, a node without
        // strUser2ID reads as "" and is refused.
        if (exists && !b.empty() && Field(node, "strUser2ID") != b) return Deny(segs, "side B is already taken");
        return std::nullopt;
    }
    if (segs.size() != 4) return Deny(segs, "a queue entry is written one field at a time");
    if (!exists) return Deny(segs, "no such queue entry");
    const std::string& field = segs[3];
    if (field == "strUser2ID") {
        if (!node.is_string()) return Deny(segs, "side B is a user id");
        const std::string joiner = node.get<std::string>();
        // Writing the id already stored gets past this line, so a repeated join isn't refused as
        // taken.
        if (!b.empty() && b != joiner) return Deny(segs, "side B is already taken");
        // A player can seat only itself, and not opposite itself; side A may instead seat an id
        // with the bot prefix.
        if (joiner == uid && uid != a) return std::nullopt;
        if (uid == a && IsBot(joiner)) return std::nullopt;
        return Deny(segs, "side B is joined with one's own id");
    }
    if (field == "strUser2Name") {
        // Tests the stored side B, so strUser2ID has to be written before strUser2Name.
        if (!b.empty() && (b == uid || (uid == a && IsBot(b)))) return std::nullopt;
        return Deny(segs, "only side B names itself");
    }
    if (field == "strUser1ID") return Deny(segs, "side A is fixed");
    if (uid != a) return Deny(segs, "another player's queue entry");
    return std::nullopt;
}

std::optional<std::string> CheckDuel(const std::vector<std::string>& segs, const json& node, const std::string& uid,
                                     const json& entry) {
    const std::string a = Field(entry, "strUser1ID"), b = Field(entry, "strUser2ID");
    const bool exists = entry.is_object();
    if (segs.size() == 3) {
        if (node.is_null()) {
            if (!exists || uid == a || uid == b) return std::nullopt;
            return Deny(segs, "another players' duel");
        }
        const std::string na = Field(node, "strUser1ID"), nb = Field(node, "strUser2ID");
        // The key loop further down calls it.key(), which throws on anything but an object.
        if (!node.is_object()) return Deny(segs, "a duel is an entry of fields");
        if (uid != na && uid != nb) return Deny(segs, "a duel is made by one of its sides");
        if (exists && (na != a || nb != b)) return Deny(segs, "the duel exists already");
        // A whole-entry write is held to the field rules: the writer changes only its own score
        // and finished flag. A new duel starts the other side at nothing.
        const bool sideA = uid == na;
        const char* theirs[] = {sideA ? "nUser2Score" : "nUser1Score", sideA ? "nUser2Finished" : "nUser1Finished"};
        const char* mine[] = {sideA ? "nUser1Score" : "nUser2Score", sideA ? "nUser1Finished" : "nUser2Finished"};
        if (!exists) {
            for (const char* key : theirs) {
                auto it = node.find(key);
                // Absent or integer 0 passes; false, 0.0 and null are refused.
                if (it != node.end() && !(it->is_number_integer() && it->get<long long>() == 0))
                    return Deny(segs, "a new duel leaves the other side's fields at nothing");
            }
            return std::nullopt;
        }
        // A missing key reads as null, so dropping a field counts as changing it: stored
        // nUser2Score 3 against a node without it compares null with 3 and is refused when side A
        // writes.
        auto valueOf = [](const json& j, const std::string& key) {
            auto it = j.find(key);
            return it == j.end() ? json() : *it;
        };
        // Keys come from both objects so that added and removed fields are both seen; a key listed
        // twice is merely compared twice.
        std::vector<std::string> keys;
        for (const json* j : {&node, &entry})
            for (auto it = j->begin(); it != j->end(); ++it) keys.push_back(it.key());
        for (const auto& key : keys) {
            if (key == mine[0] || key == mine[1]) continue;
            if (valueOf(node, key) != valueOf(entry, key))
                return Deny(segs, key == theirs[0] || key == theirs[1] ? "the other side's fields belong to that side"
                                                                       : "the duel's other fields are fixed");
        }
        return std::nullopt;
    }
    if (segs.size() != 4) return Deny(segs, "a duel is written one field at a time");
    if (!exists) return Deny(segs, "no such duel");
    const std::string& field = segs[3];
    if (field == "nUser1Score" || field == "nUser1Finished") {
        if (uid == a) return std::nullopt;
        return Deny(segs, "side A's fields belong to side A");
    }
    if (field == "nUser2Score" || field == "nUser2Finished") {
        if (uid == b) return std::nullopt;
        return Deny(segs, "side B's fields belong to side B");
    }
    // Both ids land here too, so the sides can't be swapped field by field once the duel exists.
    return Deny(segs, "the duel's other fields are fixed");
}

}  // namespace

bool IsDuelPath(const std::vector<std::string>& segs) {
    return segs.size() >= 3 && segs[0] == "Multiplay" && (segs[1] == "Searching" || segs[1] == "Playing");
}

// For a path outside the two lists nullopt means only that these rules don't apply. The GUID check
// comes before either rule set, so it holds for deletes as well.
std::optional<std::string> CheckDuelWrite(const std::vector<std::string>& segs, const json& node,
                                          const std::string& uid, const json& entry) {
    if (!IsDuelPath(segs)) return std::nullopt;
    if (!engine::CloudPath::IsGuid(segs[2])) return Deny(segs, "queue keys are GUIDs");
    return segs[1] == "Searching" ? CheckSearch(segs, node, uid, entry) : CheckDuel(segs, node, uid, entry);
}

}  // namespace cloudserver
