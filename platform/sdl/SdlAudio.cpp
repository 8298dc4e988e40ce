/*
 * Plays sounds through one mixer shared by numbered sources, remembering who owns each channel and
 * who owns the single music track. Play loads a clip through a cache by path, starts it and stamps
 * both the source and its channel or track with the same serial; later calls touch the mixer only
 * while the ownership checks still hold. One-shots take channels of their own and are never
 * tracked by the source's playing state. Update must run each frame: it notices sounds that ended,
 * advances positions and every five seconds lets go of unused clips.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/services/NullAudio.h"

namespace platform {

using engine::AudioSourceId;
using engine::AudioSourceKind;

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;

// A missing file is told apart first, because the mixer's own message need not say so plainly. The
// error_code overload keeps the existence test from throwing.
std::string LoadError(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? std::string(Mix_GetError()) : std::string("no such file");
}

// Clamps to 0..1 and rounds to the mixer's integer steps: with a maximum of 128, 0.3 gives 38.4 +
// 0.5, cut to 38, and 1.0 gives 128.
int MixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f); }

}  // namespace

// Each failure undoes just what was opened before it, so a nullptr result leaves no audio
// subsystem running on its behalf.
std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("[Audio] No audio device (") + SDL_GetError() +
                             "); the game goes on without sound");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("[Audio] No audio device (") + Mix_GetError() +
                             "); the game goes on without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    Uint16 format = MIX_DEFAULT_FORMAT;
    // The device's actual format is read back, since ChunkSeconds turns byte counts into time with
    // it and decoded chunks are stored in that format.
    Mix_QuerySpec(&audio->_frequency, &format, &audio->_outChannels);
    audio->_bytesPerSample = std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
    audio->_channels.resize(size_t(Mix_AllocateChannels(kInitialChannels)));
    return audio;
}

// Playback stops first, then every shared pointer goes, and only then does the mixer close: the
// deleters call Mix_FreeChunk and Mix_FreeMusic, which need it still open.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _sources.clear();
    _channels.clear();
    _chunks.clear();
    _musics.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Source* SdlAudio::Find(AudioSourceId id) {
    auto it = _sources.find(id);
    return it == _sources.end() ? nullptr : &it->second;
}

const SdlAudio::Source* SdlAudio::Find(AudioSourceId id) const {
    auto it = _sources.find(id);
    return it == _sources.end() ? nullptr : &it->second;
}

// Returns the cached chunk or decodes it now. A failed path is stored as null, and
// ReleaseUnusedClips leaves null entries alone, so the warning is logged once per path.
SdlAudio::ChunkPtr SdlAudio::LoadChunk(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* raw = Mix_LoadWAV(path.c_str());
    if (!raw) {
        engine::Log::Warning("[Audio] Cannot load sound " + path + ": " + LoadError(path));
        _chunks[path] = nullptr;  // asked once, not on every play
        return nullptr;
    }
    ChunkPtr chunk(raw, [](Mix_Chunk* c) { Mix_FreeChunk(c); });
    _chunks[path] = chunk;
    return chunk;
}

SdlAudio::MusicPtr SdlAudio::LoadMusic(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = _musics.find(path);
    if (it != _musics.end()) return it->second;
    Mix_Music* raw = Mix_LoadMUS(path.c_str());
    if (!raw) {
        engine::Log::Warning("[Audio] Cannot load music " + path + ": " + LoadError(path));
        _musics[path] = nullptr;
        return nullptr;
    }
    MusicPtr music(raw, [](Mix_Music* m) { Mix_FreeMusic(m); });
    _musics[path] = music;
    return music;
}

// Bytes divided by bytes per second: at 44100 Hz, 2 channels and 2 bytes per sample that is
// 176400, so a chunk of 352800 bytes lasts 2 seconds.
float SdlAudio::ChunkSeconds(const Mix_Chunk& chunk) const {
    double perSecond = double(_frequency) * _outChannels * _bytesPerSample;
    return perSecond > 0 ? float(double(chunk.alen) / perSecond) : 0.0f;
}

// Takes a free channel and records who plays what on it; returns -1 when none can be had. The
// record's chunk pointer keeps the samples alive even if the source changes its clip or is
// destroyed, which one-shots rely on.
int SdlAudio::StartChunk(AudioSourceId owner, const ChunkPtr& chunk, int loops, float volume,
                         bool oneShot, float scale) {
    int ch = Mix_PlayChannel(-1, chunk.get(), loops);
    // Doubling goes from 32 to 64 to 128 channels and then stops; past that a new sound is dropped
    // rather than cutting off one already playing.
    if (ch < 0 && int(_channels.size()) < kMaxChannels) {
        _channels.resize(size_t(Mix_AllocateChannels(int(_channels.size()) * 2)));
        ch = Mix_PlayChannel(-1, chunk.get(), loops);
    }
    if (ch < 0) {
        engine::Log::Debug("[Audio] Every channel is busy; a sound was dropped");
        return -1;
    }
    Mix_Volume(ch, MixVolume(volume));
    if (size_t(ch) >= _channels.size()) _channels.resize(size_t(ch) + 1);
    _channels[size_t(ch)] = Channel{owner, _nextSerial++, oneShot, scale, chunk};
    return ch;
}

// A channel number alone proves nothing, since the mixer hands a finished channel to the next
// sound. Owner and serial must both match, and one-shots are excluded, or stopping a source could
// silence another sound.
bool SdlAudio::OwnsChannel(AudioSourceId id, const Source& s) const {
    if (s.channel < 0 || size_t(s.channel) >= _channels.size()) return false;
    const Channel& c = _channels[size_t(s.channel)];
    return c.owner == id && !c.oneShot && c.serial == s.serial;
}

// Stops the source's own clip or track and rewinds its state. One-shots go on sounding, and music
// that another source has taken over is left alone.
void SdlAudio::HaltOwn(AudioSourceId id, Source& s) {
    if (s.kind == AudioSourceKind::Music) {
        if (_musicOwner == id && _musicSerial == s.serial) {
            Mix_HaltMusic();
            _musicOwner = 0;
        }
    } else if (OwnsChannel(id, s)) {
        Mix_HaltChannel(s.channel);
        // Clearing the record also drops its reference to the chunk.
        _channels[size_t(s.channel)] = Channel{};
    }
    s.channel = -1;
    s.playing = s.paused = false;
    s.position = 0.0f;
}

// Ids count up and are not reused, so a record left by a destroyed source cannot match a newer
// one. 0 stays free to mean no owner.
AudioSourceId SdlAudio::CreateSource(AudioSourceKind kind) {
    AudioSourceId id = _nextId++;
    _sources[id].kind = kind;
    return id;
}

void SdlAudio::DestroySource(AudioSourceId id) {
    if (auto* s = Find(id)) {
        HaltOwn(id, *s);
        _sources.erase(id);
    }
}

// Only the path is kept here; loading waits for Play. The old pointers must be cleared, or Play
// would find them set and start the previous clip.
void SdlAudio::SetClip(AudioSourceId id, const std::string& path) {
    auto* s = Find(id);
    if (!s) return;
    HaltOwn(id, *s);
    s->path = path;
    s->chunk = nullptr;
    s->music = nullptr;
}

// Always starts from the beginning. After HaltOwn the source counts as stopped, so every early
// return below leaves it silent and not playing.
void SdlAudio::Play(AudioSourceId id) {
    auto* s = Find(id);
    if (!s || s->path.empty()) return;
    HaltOwn(id, *s);
    s->serial = _nextSerial++;
    if (s->kind == AudioSourceKind::Music) {
        if (!s->music) s->music = LoadMusic(s->path);
        if (!s->music) return;
        Mix_HaltMusic();  // never wait on a fade of another track
        if (Mix_PlayMusic(s->music.get(), s->loop ? -1 : 0) != 0) {
            engine::Log::Warning(std::string("[Audio] Cannot play music ") + s->path + ": " + Mix_GetError());
            return;
        }
        Mix_VolumeMusic(MixVolume(s->volume));
        // There is one music track, so taking ownership is what makes a previous music source fail
        // its check in Update and be marked as finished.
        _musicOwner = id;
        _musicSerial = s->serial;
    } else {
        if (!s->chunk) s->chunk = LoadChunk(s->path);
        if (!s->chunk) return;
        s->channel = StartChunk(id, s->chunk, s->loop ? -1 : 0, s->volume, false, 1.0f);
        if (s->channel < 0) return;
        // StartChunk stamped the channel with a serial of its own; it is replaced by the source's,
        // otherwise OwnsChannel would never match.
        _channels[size_t(s->channel)].serial = s->serial;
    }
    s->playing = true;
    s->paused = false;
    s->position = 0.0f;
}

// A paused source keeps playing set, so UnPause can resume it and Update skips it instead of
// advancing its position.
void SdlAudio::Pause(AudioSourceId id) {
    auto* s = Find(id);
    if (!s || !s->playing) return;
    if (s->kind == AudioSourceKind::Music) {
        if (_musicOwner == id) Mix_PauseMusic();
    } else if (OwnsChannel(id, *s)) {
        Mix_Pause(s->channel);
    }
    s->paused = true;
}

void SdlAudio::UnPause(AudioSourceId id) {
    auto* s = Find(id);
    if (!s || !s->paused) return;
    if (s->kind == AudioSourceKind::Music) {
        if (_musicOwner == id) Mix_ResumeMusic();
    } else if (OwnsChannel(id, *s)) {
        Mix_Resume(s->channel);
    }
    s->paused = false;
}

void SdlAudio::Stop(AudioSourceId id) {
    if (auto* s = Find(id)) HaltOwn(id, *s);
}

void SdlAudio::SetVolume(AudioSourceId id, float volume) {
    auto* s = Find(id);
    if (!s) return;
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    if (s->kind == AudioSourceKind::Music && _musicOwner == id) Mix_VolumeMusic(MixVolume(s->volume));
    // The own clip and every one-shot still sounding follow the source's volume.
    for (size_t ch = 0; ch < _channels.size(); ++ch) {
        const Channel& c = _channels[ch];
        if (c.owner != id || !Mix_Playing(int(ch))) continue;
        // The scale stored with the channel is applied again: a one-shot started at 0.5 on a
        // source now set to 0.8 sounds at 0.4. The source's own clip has scale 1.
        if (c.oneShot || (int(ch) == s->channel && c.serial == s->serial))
            Mix_Volume(int(ch), MixVolume(s->volume * c.scale));
    }
}

void SdlAudio::SetLoop(AudioSourceId id, bool loop) {
    if (auto* s = Find(id)) s->loop = loop;  // takes effect at the next Play
}

bool SdlAudio::IsPlaying(AudioSourceId id) const {
    const auto* s = Find(id);
    return s && s->playing && !s->paused;
}

float SdlAudio::PlayPosition(AudioSourceId id) const {
    const auto* s = Find(id);
    if (!s || !s->playing) return 0.0f;
    if (s->kind == AudioSourceKind::Music && _musicOwner == id && s->music) {
        double p = Mix_GetMusicPosition(s->music.get());
        // A negative result means the mixer cannot tell the position for this format; the time
        // counted in Update serves instead.
        if (p >= 0.0) return float(p);
    }
    return s->position;
}

void SdlAudio::PlayOneShot(AudioSourceId id, const std::string& path, float volumeScale) {
    const auto* s = Find(id);
    if (!s) return;
    ChunkPtr chunk = LoadChunk(path);
    if (!chunk) return;
    StartChunk(id, chunk, 0, s->volume * volumeScale, true, volumeScale);
}

// Tries the cheapest way first: a chunk already decoded, then the file's header, then opening it
// as music. The answer is remembered, a 0 for an unknown length included, so Update can ask each
// frame.
float SdlAudio::ClipLength(const std::string& path) {
    if (path.empty()) return 0.0f;
    auto known = _lengths.find(path);
    if (known != _lengths.end()) return known->second;
    float len = 0.0f;
    if (auto c = _chunks.find(path); c != _chunks.end() && c->second) {
        len = ChunkSeconds(*c->second);
    } else if (auto header = engine::ReadAudioFileLength(path)) {
        len = *header;
    } else if (MusicPtr m = LoadMusic(path)) {
        len = float(std::max(0.0, Mix_MusicDuration(m.get())));
    }
    _lengths[path] = len;
    return len;
}

void SdlAudio::Update(float dt) {
    for (auto& [id, s] : _sources) {
        if (!s.playing || s.paused) continue;
        bool sounding = s.kind == AudioSourceKind::Music
                            ? (_musicOwner == id && _musicSerial == s.serial && Mix_PlayingMusic())
                            : (OwnsChannel(id, s) && Mix_Playing(s.channel));
        if (!sounding) {
            s.playing = false;
            s.position = 0.0f;
            s.channel = -1;
            if (_musicOwner == id) _musicOwner = 0;
            continue;
        }
        s.position += dt;
        float len = ClipLength(s.path);
        // A loop wraps and keeps the remainder: 2.05 seconds into a 2 second clip becomes 0.05.
        // The length test prevents an endless loop when the length is unknown.
        if (s.loop && len > 0.0f)
            while (s.position >= len) s.position -= len;
    }
    _sinceCleanup += dt;
    if (_sinceCleanup >= 5.0f) {
        _sinceCleanup = 0.0f;
        ReleaseUnusedClips();
    }
}

// Finished channels must give up their chunks first, because a use count of 1 is what shows that
// only the cache still holds a clip. Sources hold theirs until SetClip or DestroySource, so an
// assigned clip that has been played stays loaded.
void SdlAudio::ReleaseUnusedClips() {
    for (size_t ch = 0; ch < _channels.size(); ++ch)
        if (_channels[ch].chunk && !Mix_Playing(int(ch))) _channels[ch].chunk = nullptr;
    // A clip held only by the cache is decoded again the next time it is asked for.
    std::erase_if(_chunks, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
    std::erase_if(_musics, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
}

std::unique_ptr<engine::IAudio> CreateAudio() {
    if (auto audio = SdlAudio::Open()) return audio;
    return std::make_unique<engine::NullAudio>();
}

}  // namespace platform
