#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/CloudAccessRules.h"
#include "engine/cloud/CloudUser.h"

namespace engine {

// What every cloud backend does to a request before its own work, with the texts its faults
// carry, so that the embedded store, the test double and the online client answer alike.
namespace CloudRequest {

// An account fault: the operation's outer text caused by cause.
std::string AuthFault(const char* outer, std::string_view cause);
// A database call made while the cloud is offline.
std::string OfflineFault(std::string_view path, CloudAccess access);
// Validates path and splits it into segs; with a signed-in state to check against (rulesFor,
// null to skip the rules), the access rules for it too. nullopt when the call may go ahead.
std::optional<std::string> CheckPath(std::string_view path, CloudAccess access,
                                     const std::optional<CloudUser>* rulesFor, std::vector<std::string>& segs);
// nullopt when user may add an e-mail sign-in to its account, else the cause.
std::optional<std::string> CheckLinkable(const std::optional<CloudUser>& user);
// A body longer than CloudTree::MaxBodyBytes.
std::string TooLarge(std::string_view path);
// A JSON body that does not parse.
std::string Unparsable(std::string_view path);

}  // namespace CloudRequest

}  // namespace engine
