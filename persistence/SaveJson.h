#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Json.h"
#include "engine/Log.h"

// Reading helpers shared by the save records, over the engine's record rules.
namespace SaveJson {

using Json = engine::json::Json;

// An enumeration stored as its integer: a value outside [0, count) keeps the field's default
// and is logged, so a damaged save can never put an unknown card position or sex in play.
template <class E>
bool ReadEnum(const Json& j, std::string_view key, E& field, int count) {
    static_assert(std::is_enum_v<E>);
    int raw = static_cast<int>(field);
    if (!engine::json::Read(j, key, raw)) return false;
    if (raw < 0 || raw >= count) {
        engine::Log::Warning("[Save] " + std::string(key) + " holds " + std::to_string(raw) +
                             ", which is no known value; the default is kept");
        return false;
    }
    field = static_cast<E>(raw);
    return true;
}

}  // namespace SaveJson
