#pragma once
#include <optional>
#include <string_view>

#include "engine/Json.h"

// Reading the designer and resource documents into their records, over the engine's record
// rules (a missing key keeps the default, a wrong type counts as missing and is logged, an int
// is accepted for a float). Every key of these documents is expected: a missing one is logged,
// and so is a key present only with other casing (keys are case-sensitive, so it is not read),
// so the designer can see why a value did not arrive.
namespace JsonFields {

using Json = engine::json::Json;

// Logs that `obj` lacks `key`, naming a key that differs from it only in case if there is one.
void ReportMissing(const Json& obj, std::string_view key);

template <class T>
bool Read(const Json& obj, std::string_view key, T& field) {
    if (obj.is_object() && obj.find(key) == obj.end()) ReportMissing(obj, key);
    return engine::json::Read(obj, key, field);
}

template <class T>
void Write(Json& obj, std::string_view key, const T& value) {
    engine::json::Write(obj, key, value);
}

void LogUnreadable(std::string_view what);

// A whole document as a record; none (logged with `what`) when the text is empty, malformed
// or not a JSON object.
template <class R>
std::optional<R> FromText(std::string_view text, std::string_view what) {
    auto record = engine::json::FromText<R>(text);
    if (!record) LogUnreadable(what);
    return record;
}

}  // namespace JsonFields
