/*
 * Brings the embedded cloud's designer documents in line with the shipped ones, name by name.
 * DocumentNames supplies the names, so the seeded set is the one the loader reads. Each document
 * is loaded, compared with the stored copy and written only when they differ; a failure skips just
 * that document.
 */
#include "persistence/DeveloperDataSeeder.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "persistence/DeveloperDatabaseManager.h"

int DeveloperDataSeeder::SeedDeveloperData(engine::EmbeddedCloud& cloud) {
    int written = 0;
    for (const char* name : DeveloperDatabaseManager::DocumentNames()) {
        const std::string resource = std::string(DeveloperDatabaseManager::RESOURCE_DEVELOPER_PATH) + name;
        std::shared_ptr<const nlohmann::ordered_json> shipped = engine::Resources::LoadJson(resource);
        if (!shipped) {
            engine::Log::Warning("[Designer data] no shipped copy of \"" + std::string(name) + "\" to seed the cloud with");
            continue;
        }
        const std::string path = std::string(DeveloperDatabaseManager::DEVELOPER_PATH) + name;
        engine::Task<engine::DataSnapshot> held = cloud.AdminRead(path);
        // Compared as plain JSON: key order and spacing do not count as a difference.
        const nlohmann::json wanted = nlohmann::json::parse(shipped->dump());
        // A failed read or an absent document falls through to the write, as a differing copy
        // does.
        if (held.IsCompletedSuccessfully() && held.Result().Exists() && held.Result().Value() == wanted) continue;
        engine::Task<void> write = cloud.AdminWriteJson(path, shipped->dump());
        if (!write.IsCompletedSuccessfully()) {
            engine::Log::Warning("[Designer data] could not seed " + path + ": " + write.Error());
            continue;
        }
        // With two of the eight documents differing and both writes accepted, the answer is 2.
        ++written;
    }
    if (written > 0) engine::Log::Info("[Designer data] seeded " + std::to_string(written) + " documents into the cloud");
    return written;
}
