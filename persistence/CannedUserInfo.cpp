/*
 * Holds the debug switch and looks up a canned record by name, turning it back into JSON text.
 */
#include "persistence/CannedUserInfo.h"

#include "engine/Json.h"
#include "engine/Resources.h"

#ifdef TOLVARO_DEBUG_BUILD
namespace {
bool s_enabled = false;
}
bool CannedUserInfo::Enabled() { return s_enabled; }
void CannedUserInfo::SetEnabled(bool on) { s_enabled = on; }
#endif

std::optional<std::string> CannedUserInfo::Member(std::string_view name) {
    if (!Enabled()) return std::nullopt;
    auto doc = engine::Resources::LoadJson(ResourcePath);
    if (!doc) return std::nullopt;
    const auto* member = engine::json::Find(*doc, name);
    // A member that is a number, string or array counts as missing, since records are objects.
    if (!member || !member->is_object()) return std::nullopt;
    return engine::json::Dump(*member);
}
