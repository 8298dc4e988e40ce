#include "engine/Json.h"

#include "engine/Log.h"

namespace engine::json {

namespace detail {
void WarnWrongType(std::string_view key, std::string_view found, std::string_view expected) {
    Log::Warning("[Json] Key \"" + std::string(key) + "\" holds a " + std::string(found) + " where a " +
                 std::string(expected) + " was expected; the default is kept.");
}
}  // namespace detail

std::string Dump(const Json& doc) { return doc.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> ParseOrNull(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

}  // namespace engine::json
