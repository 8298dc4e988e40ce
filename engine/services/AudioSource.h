#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/services/IAudio.h"

namespace engine {

// A sound source on an object: a clip, a volume, a loop flag, and one-shots that overlap on
// it. It plays through the current audio backend (Audio::current()), which it asks for its
// channel the first time it is used. It holds the clip it plays, so the resource stays loaded.
// Disabling or destroying the source stops it.
class AudioSource : public Cloneable<AudioSource> {
public:
    explicit AudioSource(AudioSourceKind kind = AudioSourceKind::Effects) : _kind(kind) {}
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioSourceKind kind() const { return _kind; }

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Putting a clip on the source stops what it played.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // Length of the source's clip in seconds (0 without one).
    float clipLength() const { return LengthOf(_clip.get()); }
    // Plays a clip once at volume() x scale, overlapping whatever the source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // Length of any clip in seconds (0 for none or an unreadable file).
    static float LengthOf(const AudioClip* clip);

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Release(); }

private:
    // The backend's handle, made (again) when the backend changed since it was made.
    AudioSourceId Id() const;
    void Release();

    AudioSourceKind _kind;
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    mutable IAudio* _backend = nullptr;
    mutable AudioSourceId _id = 0;
};

}  // namespace engine
