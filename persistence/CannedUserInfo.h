#pragma once
#include <optional>
#include <string>
#include <string_view>

// The canned developer save: with the switch on, every record load reads the member named after
// the record ("PlayerData", "ShowData", ...) of the resource "UserInfo" and touches neither the
// preference store nor the cloud. It exists only in debug builds (TOLVARO_DEBUG_BUILD): a
// release build has no way to turn it on, so no file, flag or setting can swap a player's career
// for the canned one.
class CannedUserInfo {
public:
    static constexpr const char* ResourcePath = "UserInfo";
#ifdef TOLVARO_DEBUG_BUILD
    static constexpr bool Available = true;
    static bool Enabled();
    static void SetEnabled(bool on);
#else
    static constexpr bool Available = false;
    static constexpr bool Enabled() { return false; }
#endif
    // The member's JSON text; none when the resource or the member is missing.
    static std::optional<std::string> Member(std::string_view name);
};
