/*
 * Plays the commentary voice on one source and decides from the sound switches whether it is
 * heard. Awake claims the instance, hooks into the settings and finds or adds the source; Start
 * then applies the saved switches. Switching off works twice over: zero volume silences a clip
 * that is already playing, and the flag keeps PlayCommentary from starting another.
 */
#include "show/CommentaryPlayerManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "shell/settings/SettingsManager.h"
#include "shell/audio/SoundToggles.h"

void CommentaryPlayerManager::Awake() {
    if (engine::ClaimInstance(instance, this, "Multiple CommentaryPlayerManager!")) {
        // The hooks hold `this`, so only the component that won the claim sets them, and OnDestroy
        // has to clear them.
        SettingsManager::commentaryPreview = [this](bool off) { SoundOff(off, off); };
        SettingsManager::commentaryReread = [this] { UpdateSoundOff(); };
    }
    if (!_audioSource) {
        _audioSource = gameObject()->GetComponent<engine::AudioSource>();
        if (!_audioSource) _audioSource = gameObject()->AddComponent<engine::AudioSource>(engine::AudioSourceKind::Voice);
    }
    // Read before the first ApplyEnabled, which may set the volume to 0; that 0 would otherwise
    // become the base for good.
    _baseVolume = _audioSource->volume();
}

void CommentaryPlayerManager::Start() {
    if (instance == this) UpdateSoundOff();
}

void CommentaryPlayerManager::OnDestroy() {
    // A rejected duplicate must leave the hooks of the live instance alone.
    if (instance == this) {
        SettingsManager::commentaryPreview = nullptr;
        SettingsManager::commentaryReread = nullptr;
    }
    engine::ReleaseInstance(instance, this);
}

void CommentaryPlayerManager::ApplyEnabled(bool on) {
    _commentaryEnabled = on;
    if (_audioSource) _audioSource->SetVolume(on ? _baseVolume : 0.0f);
}

void CommentaryPlayerManager::UpdateSoundOff() { ApplyEnabled(SoundToggles::CommentaryOn()); }

void CommentaryPlayerManager::SoundOff(bool p_soundOff, bool p_commentaryOff) {
    ApplyEnabled(!(p_soundOff || p_commentaryOff));
}

void CommentaryPlayerManager::PlayCommentary(const std::shared_ptr<engine::AudioClip>& p_commentary, float p_volume) {
    if (!_commentaryEnabled || !_audioSource) return;
    _audioSource->Stop();
    // The source has already been stopped, so a null clip means silence and not the old clip
    // running on.
    if (!p_commentary) return;
    _audioSource->SetClip(p_commentary);
    // A base of 0.8 and a scale of 0.5 play at 0.4; the clamp keeps a clip from going above the
    // base volume.
    _audioSource->SetVolume(_baseVolume * std::clamp(p_volume, 0.0f, 1.0f));
    _audioSource->Play();
}

void CommentaryPlayerManager::StopCommentary() {
    if (_audioSource) _audioSource->Stop();
}

void CommentaryPlayerManager::DisableCommentary(bool p_disable) {
    if (!p_disable) {
        UpdateSoundOff();
        return;
    }
    ApplyEnabled(false);
    StopCommentary();
}

float CommentaryPlayerManager::GetTimeToFinishCommentary() const {
    if (!_audioSource || !_audioSource->clip()) return 0.0f;
    return std::max(0.0f, _audioSource->clipLength() - _audioSource->time());
}
