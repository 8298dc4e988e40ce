/*
 * Serves preferences from a sorted map and, once a refusal reason is set, counts each write as
 * failed while still applying it.
 */
#include "engine/MemoryPreferenceStore.h"

namespace engine {

std::optional<PreferenceValue> MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::Wrote() {
    if (!_refusal.empty()) ++_writeFailures;
}

void MemoryPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    Wrote();
    auto it = _values.find(key);
    if (it != _values.end()) it->second = std::move(value);
    else _values.emplace(std::string(key), std::move(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key changes nothing, so it returns before Wrote and adds no failure.
    if (it == _values.end()) return;
    Wrote();
    _values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    Wrote();
    _values.clear();
}

// Only settles the batch's task: Set and the deletes have already changed the map, so a faulted
// batch is not rolled back.
void MemoryPreferenceStore::CommitWrites(TaskSource<void> done) {
    if (_refusal.empty()) done.SetResult();
    else done.SetError(_refusal);
}

}  // namespace engine
