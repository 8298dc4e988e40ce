/*
 * Words the warnings for document values that did not arrive: a missing key, or a text that yields
 * no record.
 */
#include "data/JsonFields.h"

#include <string>

#include "data/Enums.h"
#include "engine/Log.h"

namespace JsonFields {

void ReportMissing(const Json& obj, std::string_view key) {
    // The first key that differs only in case ends the search, so one call logs one warning.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (enum_detail::EqualsIgnoreCase(it.key(), key)) {
            engine::Log::Warning("Json field \"" + std::string(key) + "\" missing; \"" + it.key() +
                                 "\" differs in case and is not read");
            return;
        }
    }
    engine::Log::Warning("Json field \"" + std::string(key) + "\" missing; default kept");
}

void LogUnreadable(std::string_view what) {
    engine::Log::Warning(std::string(what) + ": document is empty, not valid JSON or not an object");
}

}  // namespace JsonFields
