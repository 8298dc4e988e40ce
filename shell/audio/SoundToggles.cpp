/*
 * Reads and writes the sound switches in the current preference store, taking the presence of the
 * music key as proof that all four were saved.
 */
#include "shell/audio/SoundToggles.h"

#include "engine/PreferenceStore.h"

bool SoundToggles::Saved() { return engine::Preferences::current().HasKey(MusicKey); }

bool SoundToggles::IsOn(std::string_view key) { return !Saved() || engine::Preferences::current().GetInt(key) == 1; }

// Music 1 with sound 0 gives false; with no saved music key the right-hand side is not evaluated.
bool SoundToggles::MusicOn() { return !Saved() || (IsOn(MusicKey) && IsOn(SoundKey)); }
bool SoundToggles::CommentaryOn() { return !Saved() || (IsOn(CommentaryKey) && IsOn(SoundKey)); }
bool SoundToggles::EffectsOn() { return !Saved() || (IsOn(FXKey) && IsOn(SoundKey)); }

void SoundToggles::Save(bool sound, bool music, bool commentary, bool fx) {
    engine::PreferenceStore& prefs = engine::Preferences::current();
    prefs.SetInt(MusicKey, music ? 1 : 0);
    prefs.SetInt(SoundKey, sound ? 1 : 0);
    prefs.SetInt(CommentaryKey, commentary ? 1 : 0);
    prefs.SetInt(FXKey, fx ? 1 : 0);
    prefs.Save();
}
