#include "data/JsonFields.h"

#include "data/Enums.h"
#include "engine/Log.h"

namespace JsonFields {

void LogWrongType(std::string_view key, std::string_view expected) {
    engine::Log::Warning("Json field \"" + std::string(key) + "\" is not of type " + std::string(expected) +
                         "; default kept");
}

void CheckCasing(const Json& obj, std::string_view key) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key() != key && enum_detail::EqualsIgnoreCase(it.key(), key)) {
            engine::Log::Warning("Json field \"" + std::string(key) + "\" missing; \"" + it.key() +
                                 "\" differs in case and is not read");
            return;
        }
    }
}

std::optional<Json> ParseObject(std::string_view text, std::string_view what) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        engine::Log::Warning(std::string(what) + ": document is not valid JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        engine::Log::Warning(std::string(what) + ": document is not a JSON object");
        return std::nullopt;
    }
    return j;
}

}  // namespace JsonFields
