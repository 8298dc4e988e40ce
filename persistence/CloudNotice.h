#pragma once

// The player's word that the cloud copy of the career is behind: raised when a save stays on
// the device because a cloud server named for the run cannot be reached (or refused it), and
// shown once per run by the notice panel. Runs without a cloud server never raise it.
class CloudNotice {
public:
    // Set by the run when its cloud is a server many installs share.
    static inline bool remote = false;
    static inline bool due = false;
    static inline bool shown = false;
    static void Raise() {
        if (remote) due = true;
    }
    static constexpr const char* Key = "cloud_behind";
};
