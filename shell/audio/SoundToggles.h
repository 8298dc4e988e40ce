#pragma once
#include <string_view>

// The four saved sound switches (plain integer preferences, 1 on and 0 off). Until the player
// first saves the settings ("MusicToggle" absent) every switch counts as on; "SoundToggle" is the
// master switch over the other three.
struct SoundToggles {
    static constexpr std::string_view MusicKey = "MusicToggle";
    static constexpr std::string_view SoundKey = "SoundToggle";
    static constexpr std::string_view CommentaryKey = "CommentaryToggle";
    static constexpr std::string_view FXKey = "FXToggle";

    // Whether the settings were ever saved.
    static bool Saved();
    // One saved switch as the settings screen shows it (on when never saved).
    static bool IsOn(std::string_view key);
    // What plays: the switch and the master switch both on, or never saved.
    static bool MusicOn();
    static bool CommentaryOn();
    static bool EffectsOn();

    // Writes all four together, as the settings screen's save does.
    static void Save(bool sound, bool music, bool commentary, bool fx);
    // Every switch on (a new game after the erase).
    static void SetAllOn() { Save(true, true, true, true); }
};
