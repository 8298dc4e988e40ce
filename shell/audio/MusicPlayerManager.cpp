/*
 * Plays the track list in an endless loop, one routine doing the sequencing while short-lived
 * routines load the clips. The current and the next clip each have a slot and a loading flag; the
 * main routine fills the first, preloads the second during play, then moves it across. The end of
 * a track is judged by playing time that Update adds up, not by asking the source. Muting only
 * changes the volume, so the list moves on in silence, whereas pausing also stops the time count.
 */
#include "shell/audio/MusicPlayerManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "shell/audio/SoundToggles.h"

std::vector<std::string> MusicPlayerManager::DefaultTrackList() {
    return {"Main Theme", "Locker Room Groove", "Road Trip"};
}

void MusicPlayerManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple MusicPlayerManager!");
    // Either way the service takes its source and the volume it was given.
    _audioSource = gameObject()->GetComponent<engine::AudioSource>();
    // A source already on the object keeps its own volume; 0.6 applies only to one created here.
    if (!_audioSource) {
        _audioSource = gameObject()->AddComponent<engine::AudioSource>(engine::AudioSourceKind::Music);
        _audioSource->SetVolume(0.6f);
    }
    // Remembered because muting overwrites the source's volume with 0, and this is what it returns
    // to.
    _baseVolume = _audioSource->volume();
}

void MusicPlayerManager::Update() {
    // The frame in which a track starts is left out, since its delta time covers time before the
    // track was playing. A negative start frame means that no track is being timed.
    if (_countTimeFrom >= 0 && !_isPaused && engine::Time::frameCount() >= _countTimeFrom)
        _timePlaying += engine::Time::deltaTime();
}

void MusicPlayerManager::Start() {
    if (instance != this) return;
    UpdateSoundOff();
    if (_musicNameList.empty()) {
        engine::Log::Warning("[Music Player] No music to play.");
        return;
    }
    StartRoutine(PlayMusicList());
}

void MusicPlayerManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MusicPlayerManager::UpdateSoundOff() {
    if (_audioSource) _audioSource->SetVolume(SoundToggles::MusicOn() ? _baseVolume : 0.0f);
}

void MusicPlayerManager::SoundOff(bool p_soundOff, bool p_musicOff) {
    if (_audioSource) _audioSource->SetVolume(p_soundOff || p_musicOff ? 0.0f : _baseVolume);
}

void MusicPlayerManager::MuteMusic(bool p_mute) {
    if (p_mute) {
        if (_audioSource) _audioSource->SetVolume(0.0f);
    } else {
        // Lifting the mute goes back to the player's music setting, so music switched off there
        // stays silent.
        UpdateSoundOff();
    }
}

void MusicPlayerManager::PauseMusic(bool p_pause) {
    if (p_pause) {
        if (_audioSource) _audioSource->Pause();
        _isPaused = true;
    } else {
        if (_audioSource) _audioSource->UnPause();
        _isPaused = false;
    }
}

int MusicPlayerManager::NextIndex() const {
    int next = _currentMusic + 1;
    // Wraps to the first track: with three tracks, 2 is followed by 0. A list of one is followed
    // by itself.
    return next >= static_cast<int>(_musicNameList.size()) ? 0 : next;
}

// The flag goes up before the routine starts, because PlayMusicList polls it to tell whether a
// request is already under way.
void MusicPlayerManager::StartLoad(int index, bool current) {
    (current ? _isLoadingCurrentAudioClip : _isLoadingNextAudioClip) = true;
    StartRoutine(LoadMusic(index, current));
}

engine::Routine MusicPlayerManager::LoadMusic(int index, bool current) {
    std::string name = (index >= 0 && index < static_cast<int>(_musicNameList.size())) ? _musicNameList[index] : "";
    engine::Task<std::shared_ptr<engine::AudioClip>> request = engine::Resources::LoadAudioClipAsync("Music/" + name);
    co_await request;
    std::shared_ptr<engine::AudioClip> clip;
    if (request.IsCompletedSuccessfully()) clip = request.Result();
    if (!clip) engine::Log::Warning("[Music Player] Failed to load music: " + name);
    if (current) {
        _currentAudioClip = clip;
        // Lowered after a failed load too; otherwise the waiting loop would never go on to ask
        // again.
        _isLoadingCurrentAudioClip = false;
    } else {
        _nextAudioClip = clip;
        _isLoadingNextAudioClip = false;
    }
}

engine::Routine MusicPlayerManager::PlayMusicList() {
    engine::Resources::UnloadUnused();
    while (true) {
        // The current track: ask until it has come (a missing one is asked for again).
        while (!_currentAudioClip) {
            if (!_isLoadingCurrentAudioClip) StartLoad(_currentMusic, true);
            while (_isLoadingCurrentAudioClip) co_await engine::NextFrame();
            // A failed load gives up at least one frame before the next attempt, so a missing file
            // cannot hold the game in this loop.
            if (!_currentAudioClip) co_await engine::NextFrame();
        }
        // Preload the one after it while this one plays.
        if (!_nextAudioClip && !_isLoadingNextAudioClip) StartLoad(NextIndex(), false);

        _audioSource->SetClip(_currentAudioClip);
        _timePlaying = 0.0f;
        if (!_isPaused) _audioSource->Play();
        const float length = engine::AudioSource::LengthOf(_currentAudioClip.get());
        // Update counts the playing time from the next frame on; the wait is no frame-by-frame
        // poll, so a still screen with music playing lets the window sleep.
        _countTimeFrom = engine::Time::frameCount() + 1;
        co_await engine::Until([this, length] { return _timePlaying >= length; });
        _countTimeFrom = -1;
        if (length <= 0.0f) co_await engine::NextFrame();  // an unreadable clip never spins a frame

        _audioSource->Stop();
        _audioSource->SetClip(nullptr);
        // The finished clip's slot is emptied before the unload below, which can then find the
        // clip unused.
        _currentAudioClip = nullptr;

        while (!_nextAudioClip) {
            if (!_isLoadingNextAudioClip) StartLoad(NextIndex(), false);
            co_await engine::NextFrame();
        }
        _currentAudioClip = _nextAudioClip;
        _nextAudioClip = nullptr;
        // The preloaded clip was chosen by NextIndex from the old position, so the index must
        // advance together with the clip to keep the two in step.
        _currentMusic = NextIndex();
        engine::Resources::UnloadUnused();
    }
}
