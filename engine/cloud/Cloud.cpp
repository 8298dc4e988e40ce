/*
 * Keeps the two process-wide cloud pointers without owning them, so a backend must outlive its
 * time as the current one.
 */
#include "engine/cloud/Cloud.h"

namespace engine {
namespace {
ICloudAuth* g_auth = nullptr;
ICloudDatabase* g_database = nullptr;
}  // namespace

ICloudAuth* Cloud::auth() { return g_auth; }
ICloudDatabase* Cloud::database() { return g_database; }
void Cloud::SetCurrent(ICloudAuth* auth, ICloudDatabase* database) {
    g_auth = auth;
    g_database = database;
}

}  // namespace engine
