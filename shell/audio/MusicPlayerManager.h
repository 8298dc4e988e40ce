#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/services/AudioSource.h"

// Plays the game's tracks one after another for the whole run. Each track is loaded from
// "Music/<name>" only when it is needed, and the next one is loaded while the current one
// plays. Follows the music and master sound toggles; the minigames mute and pause it.
class MusicPlayerManager : public engine::Component {
public:
    static inline MusicPlayerManager* instance = nullptr;

    // The track names in playing order (set before the scene starts).
    std::vector<std::string> _musicNameList;
    engine::AudioSource* _audioSource = nullptr;
    int _currentMusic = 0;
    float _baseVolume = 1.0f;
    bool _isPaused = false;
    float _timePlaying = 0.0f;
    std::shared_ptr<engine::AudioClip> _currentAudioClip;
    std::shared_ptr<engine::AudioClip> _nextAudioClip;
    bool _isLoadingCurrentAudioClip = false;
    bool _isLoadingNextAudioClip = false;

    // The game's own tracks, in the order they play.
    static std::vector<std::string> DefaultTrackList();

    // Full volume unless the saved toggles turn music or all sound off (never saved: on).
    void UpdateSoundOff();
    // The settings screen's live preview.
    void SoundOff(bool p_soundOff, bool p_musicOff);
    void MuteMusic(bool p_mute);
    void PauseMusic(bool p_pause);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The frame from which Update counts the current track's playing time (-1: not counting).
    int _countTimeFrom = -1;
    engine::Routine PlayMusicList();
    engine::Routine LoadMusic(int index, bool current);
    int NextIndex() const;
    void StartLoad(int index, bool current);
};
