/*
 * Adds typed reads and nested batches on top of a store's own Find and CommitWrites, and picks the
 * store that game code gets. A batch opens one task source at depth zero, and the commit that
 * brings the depth back to zero hands it to CommitWrites.
 */
#include "engine/PreferenceStore.h"

#include "engine/MemoryPreferenceStore.h"

namespace engine {

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto v = Find(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto v = Find(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Find(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return std::string(defaultValue);
}

void PreferenceStore::BeginBatch() {
    if (_batchDepth++ == 0) _batchDone.emplace();
}

Task<void> PreferenceStore::CommitBatch() {
    if (_batchDepth == 0 || !_batchDone) return Task<void>::Done();
    // Taken before the source is moved out below, since the outermost commit still has to return
    // it.
    Task<void> task = _batchDone->GetTask();
    if (--_batchDepth == 0) {
        TaskSource<void> done = std::move(*_batchDone);
        // Emptied before CommitWrites, so a batch begun while that call runs gets a source of its
        // own.
        _batchDone.reset();
        CommitWrites(std::move(done));
    }
    return task;
}

namespace {
PreferenceStore* g_current = nullptr;
MemoryPreferenceStore& Fallback() {
    static MemoryPreferenceStore store;
    return store;
}
}  // namespace

PreferenceStore& Preferences::current() { return g_current ? *g_current : Fallback(); }
void Preferences::SetCurrent(PreferenceStore* store) { g_current = store; }

}  // namespace engine
