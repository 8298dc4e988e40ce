#pragma once
#include <cstdint>
#include <string>

namespace engine {

// How a source's clips are played: effects and voice on mixer channels (one-shots overlap),
// music as the one streamed track.
enum class AudioSourceKind { Effects, Music, Voice };

using AudioSourceId = std::uint32_t;

// The audio backend. Sources are numbered handles; clips are named by their file path (an
// empty path is no clip). A backend keeps what a source plays alive by itself, so a clip that
// is playing survives the unloading of its resource.
class IAudio {
public:
    virtual ~IAudio() = default;

    virtual AudioSourceId CreateSource(AudioSourceKind kind) = 0;
    // Stops the source and forgets it (its one-shots finish on their own).
    virtual void DestroySource(AudioSourceId id) = 0;

    // Puts a clip on the source; a source that was playing stops.
    virtual void SetClip(AudioSourceId id, const std::string& path) = 0;
    // Plays the source's clip from the start (looping when its loop flag is set).
    virtual void Play(AudioSourceId id) = 0;
    virtual void Pause(AudioSourceId id) = 0;
    virtual void UnPause(AudioSourceId id) = 0;
    virtual void Stop(AudioSourceId id) = 0;
    // 0..1; also scales the one-shots the source is playing.
    virtual void SetVolume(AudioSourceId id, float volume) = 0;
    virtual void SetLoop(AudioSourceId id, bool loop) = 0;
    // Playing and not paused.
    virtual bool IsPlaying(AudioSourceId id) const = 0;
    // Seconds into the source's clip (0 when stopped).
    virtual float PlayPosition(AudioSourceId id) const = 0;

    // Plays a clip once on the source's kind of channel at the source volume times the scale;
    // several one-shots overlap and do not disturb the source's own clip.
    virtual void PlayOneShot(AudioSourceId id, const std::string& path, float volumeScale) = 0;

    // Length of a clip in seconds; 0 when it cannot be read.
    virtual float ClipLength(const std::string& path) = 0;

    // Once per frame with the real frame time (finished sounds are released here).
    virtual void Update(float unscaledDeltaTime) = 0;

    // True for a backend that makes no sound.
    virtual bool IsSilent() const = 0;
};

// The process-wide backend. Without one set, a shared silent NullAudio answers.
class Audio {
public:
    static IAudio& current();
    // nullptr returns to the shared silent backend. The caller keeps ownership.
    static void SetCurrent(IAudio* backend);
};

}  // namespace engine
