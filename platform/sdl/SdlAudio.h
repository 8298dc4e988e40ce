#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/IAudio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

// Sound over SDL_mixer: effects and voice sources play decoded chunks on mixer channels, the
// music source streams one track. Chunks and tracks stay alive while anything plays them.
class SdlAudio : public engine::IAudio {
public:
    // Opens the audio device; nullptr (after one log line) when there is none.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;

    engine::AudioSourceId CreateSource(engine::AudioSourceKind kind) override;
    void DestroySource(engine::AudioSourceId id) override;
    void SetClip(engine::AudioSourceId id, const std::string& path) override;
    void Play(engine::AudioSourceId id) override;
    void Pause(engine::AudioSourceId id) override;
    void UnPause(engine::AudioSourceId id) override;
    void Stop(engine::AudioSourceId id) override;
    void SetVolume(engine::AudioSourceId id, float volume) override;
    void SetLoop(engine::AudioSourceId id, bool loop) override;
    bool IsPlaying(engine::AudioSourceId id) const override;
    float PlayPosition(engine::AudioSourceId id) const override;
    void PlayOneShot(engine::AudioSourceId id, const std::string& path, float volumeScale) override;
    float ClipLength(const std::string& path) override;
    void Update(float unscaledDeltaTime) override;
    bool IsSilent() const override { return false; }

private:
    SdlAudio() = default;
    using ChunkPtr = std::shared_ptr<Mix_Chunk>;
    using MusicPtr = std::shared_ptr<_Mix_Music>;

    struct Source {
        engine::AudioSourceKind kind = engine::AudioSourceKind::Effects;
        std::string path;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;  // started, not stopped or finished (paused counts)
        bool paused = false;
        float position = 0.0f;  // counted from frame times where the mixer cannot tell
        int channel = -1;       // effects and voice: the channel of the own clip
        std::uint64_t serial = 0;
        ChunkPtr chunk;
        MusicPtr music;
    };
    struct Channel {
        engine::AudioSourceId owner = 0;
        std::uint64_t serial = 0;
        bool oneShot = false;
        float scale = 1.0f;
        ChunkPtr chunk;  // keeps what it plays alive
    };

    Source* Find(engine::AudioSourceId id);
    const Source* Find(engine::AudioSourceId id) const;
    ChunkPtr LoadChunk(const std::string& path);
    MusicPtr LoadMusic(const std::string& path);
    int StartChunk(engine::AudioSourceId owner, const ChunkPtr& chunk, int loops, float volume,
                   bool oneShot, float scale);
    bool OwnsChannel(engine::AudioSourceId id, const Source& s) const;
    void HaltOwn(engine::AudioSourceId id, Source& s);
    void ReleaseUnusedClips();
    float ChunkSeconds(const Mix_Chunk& chunk) const;

    engine::AudioSourceId _nextId = 1;
    std::uint64_t _nextSerial = 1;
    std::map<engine::AudioSourceId, Source> _sources;
    std::vector<Channel> _channels;
    std::map<std::string, ChunkPtr> _chunks;
    std::map<std::string, MusicPtr> _musics;
    std::map<std::string, float> _lengths;
    engine::AudioSourceId _musicOwner = 0;
    std::uint64_t _musicSerial = 0;
    int _frequency = 44100;
    int _outChannels = 2;
    int _bytesPerSample = 2;
    float _sinceCleanup = 0.0f;
};

// The backend the game uses: the mixer when a device opens, otherwise a silent one.
std::unique_ptr<engine::IAudio> CreateAudio();

}  // namespace platform
