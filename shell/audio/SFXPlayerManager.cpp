/*
 * Plays effects through two child audio sources, one looping and one for overlapping shots, and
 * mutes them by setting their volume to 0 instead of stopping them. Awake has to come first, since
 * it finds or creates the sources and records the volumes that ApplyEnabled later restores; Start
 * then applies the saved toggles. Money events reach PlayMoneySFX through a listener that the
 * claimed instance holds until OnDestroy.
 */
#include "shell/audio/SFXPlayerManager.h"

#include "data/ItemData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "shell/audio/GameSounds.h"
#include "shell/audio/SoundToggles.h"

namespace {

// Reuses a child of that name and an AudioSource already on it, leaving that source's own loop
// setting alone; the loop flag is applied only to a source created here.
engine::AudioSource* SourceOn(engine::GameObject* owner, const char* name, bool loop) {
    engine::GameObject* go = owner->Find(name);
    if (!go) go = owner->scene()->CreateObject(name, owner);
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!source) {
        source = go->AddComponent<engine::AudioSource>(engine::AudioSourceKind::Effects);
        source->SetLoop(loop);
    }
    return source;
}

}  // namespace

void SFXPlayerManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple SFXPlayerManager!");
    if (!_audioSourceConstant) _audioSourceConstant = SourceOn(gameObject(), "Constant", true);
    if (!_audioSourceOneShot) _audioSourceOneShot = SourceOn(gameObject(), "OneShot", false);
    if (!_moneyClip) _moneyClip = GameSounds::Load(GameSounds::Money);
    // Read before Start can mute the sources: volumes read after a mute would be 0, and switching
    // effects back on would restore silence.
    _baseVolumeConstant = _audioSourceConstant->volume();
    _baseVolumeOneShot = _audioSourceOneShot->volume();
    // Money coming in (cash, tickets) is heard through the live effects service.
    if (instance == this && _moneyListener == 0)
        _moneyListener = ItemData::moneyCameIn.AddListener([] {
            if (instance) instance->PlayMoneySFX();
        });
}

void SFXPlayerManager::Start() {
    if (instance == this) UpdateSoundOff();
}

void SFXPlayerManager::OnDestroy() {
    if (_moneyListener != 0) ItemData::moneyCameIn.RemoveListener(_moneyListener);
    _moneyListener = 0;
    engine::ReleaseInstance(instance, this);
}

void SFXPlayerManager::ApplyEnabled(bool on) {
    _sfxEnabled = on;
    if (_audioSourceConstant) _audioSourceConstant->SetVolume(on ? _baseVolumeConstant : 0.0f);
    if (_audioSourceOneShot) _audioSourceOneShot->SetVolume(on ? _baseVolumeOneShot : 0.0f);
}

void SFXPlayerManager::UpdateSoundOff() {
    ApplyEnabled(SoundToggles::EffectsOn());
}

void SFXPlayerManager::SoundOff(bool p_soundOff, bool p_sfxOff) { ApplyEnabled(!(p_soundOff || p_sfxOff)); }

void SFXPlayerManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& p_sfx, float p_volumeScale) {
    // Silent while effects are off: the source's volume is 0 then.
    if (_audioSourceOneShot && p_sfx) _audioSourceOneShot->PlayOneShot(p_sfx, p_volumeScale);
}

void SFXPlayerManager::PlayConstant(const std::shared_ptr<engine::AudioClip>& p_sfx, float p_volume) {
    if (!_sfxEnabled || !_audioSourceConstant) return;
    _audioSourceConstant->SetClip(p_sfx);
    _audioSourceConstant->SetVolume(p_volume);
    // This becomes the volume ApplyEnabled restores, so a clip started at 0.4 returns to 0.4 after
    // a mute.
    _baseVolumeConstant = p_volume;
    _audioSourceConstant->Play();
}

void SFXPlayerManager::StopConstant() {
    if (_audioSourceConstant) _audioSourceConstant->Stop();
}

void SFXPlayerManager::PlayMoneySFX() { PlayOneShot(_moneyClip, _moneyClipVolume); }
