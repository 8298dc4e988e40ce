#pragma once
#include <map>

#include "engine/PreferenceStore.h"

namespace engine {

// A preference store that lives only as long as the object: tests, the headless harness, and the
// fallback when the file on disk cannot be used.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { _values.clear(); }
    void Save() override { ++_saveCount; }

    size_t Size() const { return _values.size(); }
    int SaveCount() const { return _saveCount; }  // tests check that the game flushed

private:
    std::map<std::string, PreferenceValue, std::less<>> _values;
    int _saveCount = 0;
};

}  // namespace engine
