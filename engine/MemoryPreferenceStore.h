#pragma once
#include <map>
#include <string>

#include "engine/PreferenceStore.h"

namespace engine {

// A preference store that lives only as long as the object: tests, the headless harness, and the
// last resort when no file at all can be written in the data folder.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { ++_saveCount; }
    std::uint64_t WriteFailures() const override { return _writeFailures; }

    size_t Size() const { return _values.size(); }
    int SaveCount() const { return _saveCount; }  // tests check that the game flushed

    // From now on nothing this store holds outlives the run, and it says so: every write counts
    // as failed and every batch faults with `reason`. The values still hold for this run.
    void RefuseToKeep(std::string reason) { _refusal = std::move(reason); }
    bool Keeps() const { return _refusal.empty(); }

protected:
    void CommitWrites(TaskSource<void> done) override;

private:
    void Wrote();

    std::map<std::string, PreferenceValue, std::less<>> _values;
    int _saveCount = 0;
    std::string _refusal;
    std::uint64_t _writeFailures = 0;
};

}  // namespace engine
