#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class CloudAccess { Read, Write };

// Who may read and write what, judged from the signed-in session alone (never from the path's
// or the body's claims). A write includes a removal.
//  - nobody signed in: only "Developer/..." may be read (the designer data loads at start-up,
//    before the first anonymous sign-in); everything else is refused;
//  - "Users/<uid>/...": read and write by that user only;
//  - "Developer" and below: read-only for players (the embedded store has its own admin call);
//  - "Leaderboard/..." and "Multiplay/Ranking/...": anyone signed in reads any of it; a write
//    must be at "<root>/<week>/<own uid>" or below it;
//  - "Multiplay/Searching" and "Multiplay/Playing": anyone signed in reads them whole; a write
//    must address one entry ("Multiplay/Searching/<id>" or below), by any signed-in user;
//  - anything else: refused.
class CloudAccessRules {
public:
    // nullopt when allowed, else the refusal message. segs is a validated path, split.
    static std::optional<std::string> Check(const std::vector<std::string>& segs, CloudAccess access,
                                            const std::optional<std::string>& uid);
};

}  // namespace engine
