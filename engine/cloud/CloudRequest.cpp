/*
 * Decides whether a cloud call may go ahead and builds the texts for those that may not. The
 * checks answer nullopt to proceed or the cause as text, which AuthFault can wrap in an
 * operation's outer text. Paths quoted here pass through CloudPath::Printable first.
 */
#include "engine/cloud/CloudRequest.h"

#include "engine/cloud/CloudAccountRules.h"
#include "engine/cloud/CloudError.h"
#include "engine/cloud/CloudPath.h"

namespace engine::CloudRequest {

std::string AuthFault(const char* outer, std::string_view cause) {
    return CloudError{outer, {std::string(cause)}}.ToText();
}

std::string OfflineFault(std::string_view path, CloudAccess access) {
    const char* what = access == CloudAccess::Read ? "read of \"" : "write to \"";
    return std::string(CloudAccountRules::Offline) + " The " + what + CloudPath::Printable(path) + "\" was not sent.";
}

std::optional<std::string> CheckPath(std::string_view path, CloudAccess access,
                                     const std::optional<CloudUser>* rulesFor, std::vector<std::string>& segs) {
    // Must come before Split, which does no checking; on a fault here segs is left as it was.
    if (auto why = CloudPath::Validate(path)) return why;
    segs = CloudPath::Split(path);
    if (rulesFor) {
        std::optional<std::string> uid;
        // A non-null rulesFor holding no user means nobody is signed in: the rules still run, with
        // an empty uid.
        if (*rulesFor) uid = (*rulesFor)->UserId;
        if (auto why = CloudAccessRules::Check(segs, access, uid)) return why;
    }
    return std::nullopt;
}

std::optional<std::string> CheckLinkable(const std::optional<CloudUser>& user) {
    if (!user) return std::string(CloudAccountRules::NoUser);
    if (!user->IsAnonymous) return std::string(CloudAccountRules::AlreadyLinked);
    return std::nullopt;
}

std::string TooLarge(std::string_view path) {
    return "The value for \"" + CloudPath::Printable(path) + "\" is too large";
}

std::string Unparsable(std::string_view path) {
    return "Invalid JSON for \"" + CloudPath::Printable(path) + "\": the text could not be parsed";
}

}  // namespace engine::CloudRequest
