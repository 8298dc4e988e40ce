#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IAudio.h"

namespace engine {

// One sound started on a silent backend.
struct AudioPlayRecord {
    AudioSourceId source = 0;
    AudioSourceKind kind = AudioSourceKind::Effects;
    std::string path;
    float volume = 1.0f;  // the effective volume it started at (source volume x scale)
    bool oneShot = false;
    bool loop = false;
};

// The backend with no sound: keeps every source's state (so play position and "is playing"
// behave as they would with a device, advanced by Update) and records what was played.
class NullAudio : public IAudio {
public:
    struct SourceState {
        AudioSourceKind kind = AudioSourceKind::Effects;
        std::string path;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;  // started and not stopped or finished (paused counts)
        bool paused = false;
        float position = 0.0f;
    };

    AudioSourceId CreateSource(AudioSourceKind kind) override;
    void DestroySource(AudioSourceId id) override;
    void SetClip(AudioSourceId id, const std::string& path) override;
    void Play(AudioSourceId id) override;
    void Pause(AudioSourceId id) override;
    void UnPause(AudioSourceId id) override;
    void Stop(AudioSourceId id) override;
    void SetVolume(AudioSourceId id, float volume) override;
    void SetLoop(AudioSourceId id, bool loop) override;
    bool IsPlaying(AudioSourceId id) const override;
    float PlayPosition(AudioSourceId id) const override;
    void PlayOneShot(AudioSourceId id, const std::string& path, float volumeScale) override;
    float ClipLength(const std::string& path) override;
    void Update(float unscaledDeltaTime) override;
    bool IsSilent() const override { return true; }

    // Tests give clips a length; otherwise it is read from the file's header (WAV, Ogg
    // Vorbis), and an unreadable clip is 0 seconds long.
    void SetClipLength(const std::string& path, float seconds) { _lengths[path] = seconds; }

    const std::vector<AudioPlayRecord>& Played() const { return _played; }
    int PlayCount(const std::string& path) const;
    // The most recent sound started with this path.
    std::optional<AudioPlayRecord> LastPlayed(const std::string& path) const;
    void ClearPlayed() { _played.clear(); }
    std::optional<SourceState> State(AudioSourceId id) const;
    std::size_t SourceCount() const { return _sources.size(); }

private:
    SourceState* Find(AudioSourceId id);
    const SourceState* Find(AudioSourceId id) const;

    AudioSourceId _nextId = 1;
    std::map<AudioSourceId, SourceState> _sources;
    std::map<std::string, float> _lengths;
    std::vector<AudioPlayRecord> _played;
};

// Length in seconds of a WAV or Ogg Vorbis file read from its headers; nullopt when the file
// is missing or neither format.
std::optional<float> ReadAudioFileLength(const std::string& path);

}  // namespace engine
