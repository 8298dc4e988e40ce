#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/services/AudioSource.h"

// Plays the sound effects: one looping "constant" source (the crowd during the minigames) and
// one source for overlapping one-shots (buttons, hits, rewards, the money sound). Follows the
// effects and master sound toggles.
class SFXPlayerManager : public engine::Component {
public:
    static inline SFXPlayerManager* instance = nullptr;

    engine::AudioSource* _audioSourceConstant = nullptr;
    engine::AudioSource* _audioSourceOneShot = nullptr;
    std::shared_ptr<engine::AudioClip> _moneyClip;
    float _moneyClipVolume = 1.0f;
    float _baseVolumeConstant = 1.0f;
    float _baseVolumeOneShot = 1.0f;
    bool _sfxEnabled = true;

    // Effects on unless the saved toggles turn effects or all sound off (never saved: on).
    void UpdateSoundOff();
    // The settings screen's live preview.
    void SoundOff(bool p_soundOff, bool p_sfxOff);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& p_sfx, float p_volumeScale = 1.0f);
    // Loops a clip on the constant source; does nothing at all while effects are off.
    void PlayConstant(const std::shared_ptr<engine::AudioClip>& p_sfx, float p_volume);
    void StopConstant();
    void PlayMoneySFX();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::ListenerId _moneyListener = 0;
    void ApplyEnabled(bool on);
};
