#include "engine/services/NullAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::optional<float> WavLength(const std::vector<unsigned char>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= d.size()) {
        std::uint32_t size = Le32(&d[pos + 4]);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 8 + 12 <= d.size()) {
            byteRate = Le32(&d[pos + 8 + 8]);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A streamed writer may leave the data size unset; take what the file holds.
            std::size_t avail = d.size() - (pos + 8);
            std::size_t bytes = (size == 0 || size == 0xFFFFFFFFu) ? avail : std::min<std::size_t>(size, avail);
            return float(double(bytes) / double(byteRate));
        }
        pos += 8 + std::size_t(size) + (size & 1u);
    }
    return std::nullopt;
}

std::optional<float> OggVorbisLength(const std::vector<unsigned char>& d) {
    static const unsigned char kIdent[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto ident = std::search(d.begin(), d.end(), std::begin(kIdent), std::end(kIdent));
    if (d.size() < 4 || std::memcmp(d.data(), "OggS", 4) != 0 || ident == d.end()) return std::nullopt;
    std::size_t at = std::size_t(ident - d.begin());
    if (at + 16 > d.size()) return std::nullopt;
    std::uint32_t rate = Le32(&d[at + 12]);
    if (rate == 0) return std::nullopt;
    // The granule position of the last page is the total sample count.
    for (std::size_t i = d.size() >= 27 ? d.size() - 27 : 0;; --i) {
        if (std::memcmp(&d[i], "OggS", 4) == 0) {
            std::uint64_t granule = 0;
            for (int b = 7; b >= 0; --b) granule = granule << 8 | d[i + 6 + std::size_t(b)];
            return float(double(granule) / double(rate));
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> ReadAudioFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto w = WavLength(data)) return w;
    return OggVorbisLength(data);
}

NullAudio::SourceState* NullAudio::Find(AudioSourceId id) {
    auto it = _sources.find(id);
    return it == _sources.end() ? nullptr : &it->second;
}

const NullAudio::SourceState* NullAudio::Find(AudioSourceId id) const {
    auto it = _sources.find(id);
    return it == _sources.end() ? nullptr : &it->second;
}

AudioSourceId NullAudio::CreateSource(AudioSourceKind kind) {
    AudioSourceId id = _nextId++;
    _sources[id].kind = kind;
    return id;
}

void NullAudio::DestroySource(AudioSourceId id) { _sources.erase(id); }

void NullAudio::SetClip(AudioSourceId id, const std::string& path) {
    if (auto* s = Find(id)) {
        s->path = path;
        s->playing = s->paused = false;
        s->position = 0.0f;
    }
}

void NullAudio::Play(AudioSourceId id) {
    auto* s = Find(id);
    if (!s || s->path.empty()) return;
    s->playing = true;
    s->paused = false;
    s->position = 0.0f;
    _played.push_back({id, s->kind, s->path, s->volume, false, s->loop});
}

void NullAudio::Pause(AudioSourceId id) {
    if (auto* s = Find(id); s && s->playing) s->paused = true;
}

void NullAudio::UnPause(AudioSourceId id) {
    if (auto* s = Find(id)) s->paused = false;
}

void NullAudio::Stop(AudioSourceId id) {
    if (auto* s = Find(id)) {
        s->playing = s->paused = false;
        s->position = 0.0f;
    }
}

void NullAudio::SetVolume(AudioSourceId id, float volume) {
    if (auto* s = Find(id)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudio::SetLoop(AudioSourceId id, bool loop) {
    if (auto* s = Find(id)) s->loop = loop;
}

bool NullAudio::IsPlaying(AudioSourceId id) const {
    const auto* s = Find(id);
    return s && s->playing && !s->paused;
}

float NullAudio::PlayPosition(AudioSourceId id) const {
    const auto* s = Find(id);
    return s ? s->position : 0.0f;
}

void NullAudio::PlayOneShot(AudioSourceId id, const std::string& path, float volumeScale) {
    const auto* s = Find(id);
    if (!s || path.empty()) return;
    _played.push_back({id, s->kind, path, std::clamp(s->volume * volumeScale, 0.0f, 1.0f), true, false});
}

float NullAudio::ClipLength(const std::string& path) {
    if (path.empty()) return 0.0f;
    auto it = _lengths.find(path);
    if (it != _lengths.end()) return it->second;
    float len = ReadAudioFileLength(path).value_or(0.0f);
    _lengths[path] = len;
    return len;
}

void NullAudio::Update(float unscaledDeltaTime) {
    for (auto& [id, s] : _sources) {
        if (!s.playing || s.paused) continue;
        float len = ClipLength(s.path);
        s.position += unscaledDeltaTime;
        if (s.position < len) continue;
        if (s.loop && len > 0.0f) {
            while (s.position >= len) s.position -= len;
        } else {
            s.playing = false;
            s.position = 0.0f;
        }
    }
}

int NullAudio::PlayCount(const std::string& path) const {
    return int(std::count_if(_played.begin(), _played.end(), [&](const AudioPlayRecord& r) { return r.path == path; }));
}

std::optional<AudioPlayRecord> NullAudio::LastPlayed(const std::string& path) const {
    for (auto it = _played.rbegin(); it != _played.rend(); ++it)
        if (it->path == path) return *it;
    return std::nullopt;
}

std::optional<NullAudio::SourceState> NullAudio::State(AudioSourceId id) const {
    const auto* s = Find(id);
    if (!s) return std::nullopt;
    return *s;
}

}  // namespace engine
