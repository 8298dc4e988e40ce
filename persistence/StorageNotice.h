#pragma once
#include <string>

// What the run knows about where its progress goes, set once at start-up when the preference file
// is opened, and read by the notice the player gets about it.
class StorageNotice {
public:
    enum class State {
        Kept,      // progress is kept as usual
        SetAside,  // the preference file could not be used; it was kept aside and a fresh one started
        NotKept,   // nothing can be written: this run's progress will not be kept
    };
    static State state() { return _state; }
    // The file the unusable one was moved to (SetAside).
    static const std::string& setAsideFile() { return _setAside; }
    static void Set(State state, std::string setAsideFile = {}) {
        _state = state;
        _setAside = std::move(setAsideFile);
    }
    // Whether the player has been told already (the notice shows once per run).
    static inline bool shown = false;

    // The language keys of the two notices.
    static constexpr const char* NotKeptKey = "SaveNoticeNotKept";
    static constexpr const char* SetAsideKey = "SaveNoticeSetAside";

private:
    static inline State _state = State::Kept;
    static inline std::string _setAside;
};
