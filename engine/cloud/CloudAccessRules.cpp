/*
 * Decides from the split path, the kind of access and the signed-in uid whether a request may go
 * ahead. The first rule that matches answers, and a path that matches none is refused at the end.
 */
#include "engine/cloud/CloudAccessRules.h"

#include "engine/cloud/CloudPath.h"

namespace engine {

std::optional<std::string> CloudAccessRules::Check(const std::vector<std::string>& segs, CloudAccess access,
                                                   const std::optional<std::string>& uid) {
    const bool write = access == CloudAccess::Write;
    const std::string path = CloudPath::Join(segs, segs.size());
    auto deny = [&](const char* why) {
        return std::optional<std::string>(std::string("Permission denied: ") + (write ? "write to \"" : "read of \"") +
                                          CloudPath::Printable(path) + "\" (" + why + ")");
    };
    if (segs.empty()) return deny("no path");
    const std::string& root = segs[0];

    // Must come before the sign-in test, since this data is readable without a uid.
    if (root == "Developer") {
        if (write) return deny("designer data is read-only");
        return std::nullopt;
    }
    if (!uid || uid->empty()) return deny("nobody is signed in");

    if (root == "Users") {
        if (segs.size() < 2 || segs[1] != *uid) return deny("another player's data");
        return std::nullopt;
    }
    // weekAt is the index of the week segment, and the owner's uid follows it. For
    // "Multiplay/Ranking/12/u1" weekAt is 2, so a write needs at least 4 segments and segs[3] must
    // equal the uid.
    auto board = [&](std::size_t weekAt) -> std::optional<std::string> {
        if (!write) return std::nullopt;
        if (segs.size() < weekAt + 2) return deny("a board is written one own entry at a time");
        if (segs[weekAt + 1] != *uid) return deny("another player's board entry");
        return std::nullopt;
    };
    if (root == "Leaderboard") return board(1);
    if (root == "Multiplay" && segs.size() >= 2) {
        if (segs[1] == "Ranking") return board(2);
        if (segs[1] == "Searching" || segs[1] == "Playing") {
            if (write && segs.size() < 3) return deny("the queue is written one entry at a time");
            return std::nullopt;
        }
    }
    // "Multiplay" on its own also ends here, even for a read.
    return deny("not a path players may use");
}

}  // namespace engine
