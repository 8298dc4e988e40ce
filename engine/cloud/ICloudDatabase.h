#pragma once
#include <string_view>

#include "engine/Task.h"
#include "engine/cloud/DataSnapshot.h"

namespace engine {

// The cloud's realtime database: one JSON tree addressed by slash paths ("Users/<uid>/PlayerData").
// Every path is checked by CloudPath::Validate and the backend's access rules; a refused path
// faults the task at once with a message naming it. Values are taken when the call is made,
// and writes to one path apply in call order. Tasks are polled on the main thread; there is no
// cancellation.
class ICloudDatabase {
public:
    virtual ~ICloudDatabase() = default;

    // Completes with a snapshot (Exists() false when nothing is there) or faults.
    virtual Task<DataSnapshot> Read(std::string_view path) = 0;
    // Replaces the node with the JSON text: a whole record or a bare value such as "7".
    // JSON null removes the node; text that is not JSON faults.
    virtual Task<void> WriteJson(std::string_view path, std::string_view json) = 0;
    // Replaces the node with the string value (stored JSON-encoded).
    virtual Task<void> WriteString(std::string_view path, std::string_view value) = 0;
    virtual Task<void> Remove(std::string_view path) = 0;

    // The game turns the offline cache off; none of our backends keeps one.
    virtual void SetPersistenceEnabled(bool) {}
};

}  // namespace engine
