/*
 * Simulates playback without a device and works out clip lengths from file bytes. Sources live in
 * a map by id, and calls with an unknown id do nothing or return an empty value. Play and
 * PlayOneShot append to the play record, while Update moves positions forward and ends or wraps
 * clips using ClipLength. That length comes from a cache, filled on a miss by ReadAudioFileLength,
 * which tries WAV first and then Ogg Vorbis.
 */
#include "engine/services/NullAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Lowest byte first, whatever the machine's byte order: 44 AC 00 00 (hex) gives 44100. The caller
// must ensure four readable bytes.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// The parts of an audio file its length is read from: the start (headers) and the end (an Ogg
// stream's last page), read in two blocks rather than the whole file.
struct AudioBytes {
    std::vector<unsigned char> head;
    std::vector<unsigned char> tail;
    // Size of the whole file, which may exceed what head and tail hold.
    std::size_t fileSize = 0;
};

// Enough for the headers of any file the game ships, and for an Ogg page (at most 65,307 bytes).
constexpr std::size_t kHeadBytes = 64 * 1024;
constexpr std::size_t kTailBytes = 65307 + 27;

std::optional<float> WavLength(const AudioBytes& f) {
    const auto& d = f.head;
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // Stays 0 until a "fmt " chunk is read; a data chunk met before that gives no length.
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    // Walks the chunks, each an id and a size of four bytes followed by the body. Only head is
    // searched, so the data chunk's header must lie within it.
    while (pos + 8 <= d.size()) {
        std::uint32_t size = Le32(&d[pos + 4]);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 8 + 12 <= d.size()) {
            // The byte rate sits 8 bytes into the format body, after format tag, channel count and
            // sample rate.
            byteRate = Le32(&d[pos + 8 + 8]);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A streamed writer may leave the data size unset; take what the file holds.
            std::size_t avail = f.fileSize - (pos + 8);
            // Capping at avail keeps an overstated size from lengthening the clip. With a byte
            // rate of 176400, 352800 bytes make 2 seconds.
            std::size_t bytes = (size == 0 || size == 0xFFFFFFFFu) ? avail : std::min<std::size_t>(size, avail);
            return float(double(bytes) / double(byteRate));
        }
        // Chunk bodies are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + std::size_t(size) + (size & 1u);
    }
    return std::nullopt;
}

std::optional<float> OggVorbisLength(const AudioBytes& f) {
    const auto& d = f.head;
    static const unsigned char kIdent[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto ident = std::search(d.begin(), d.end(), std::begin(kIdent), std::end(kIdent));
    if (d.size() < 4 || std::memcmp(d.data(), "OggS", 4) != 0 || ident == d.end()) return std::nullopt;
    std::size_t at = std::size_t(ident - d.begin());
    if (at + 16 > d.size()) return std::nullopt;
    // The sample rate follows the 7 identification bytes, a 4-byte version and a 1-byte channel
    // count, hence offset 12.
    std::uint32_t rate = Le32(&d[at + 12]);
    if (rate == 0) return std::nullopt;
    // The granule position of the last page is the total sample count.
    const auto& t = f.tail;
    // Searches backwards to meet the page header nearest the end first. Starting 27 bytes before
    // the end, the length of a page header's fixed part, keeps the granule bytes in range. The
    // index is unsigned, so the loop must break at 0 before --i wraps.
    for (std::size_t i = t.size() >= 27 ? t.size() - 27 : 0;; --i) {
        if (t.size() >= 27 && std::memcmp(&t[i], "OggS", 4) == 0) {
            std::uint64_t granule = 0;
            // Eight bytes at offset 6, lowest first, so they are folded in from the highest down.
            // A granule of 88200 at rate 44100 gives 2 seconds.
            for (int b = 7; b >= 0; --b) granule = granule << 8 | t[i + 6 + std::size_t(b)];
            return float(double(granule) / double(rate));
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> ReadAudioFileLength(const std::string& path) {
    // Opened at the end so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    AudioBytes f;
    const std::streamoff end = in.tellg();
    if (end <= 0) return std::nullopt;
    f.fileSize = std::size_t(end);
    auto readAt = [&](std::size_t offset, std::size_t n, std::vector<unsigned char>& out) {
        out.resize(n);
        in.seekg(std::streamoff(offset));
        in.read(reinterpret_cast<char*>(out.data()), std::streamsize(n));
        // Shrinks to what was really read, so the parsers' size checks hold after a short read.
        // The clear below resets the stream's error flags, which would make the next read fail.
        out.resize(std::size_t(std::max<std::streamsize>(0, in.gcount())));
        in.clear();
    };
    readAt(0, std::min(f.fileSize, kHeadBytes), f.head);
    // One block covers a small file, so it serves as both ends.
    if (f.fileSize <= kHeadBytes) f.tail = f.head;
    else readAt(f.fileSize - std::min(f.fileSize, kTailBytes), std::min(f.fileSize, kTailBytes), f.tail);
    if (auto w = WavLength(f)) return w;
    return OggVorbisLength(f);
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
    // Numbers count up and are not returned by DestroySource, so a stale id does not find the next
    // source created.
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
    // Pausing needs a playing source, which keeps paused from being set on a stopped one.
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
    // Only recorded: the source's own clip, position and flags stay as they are. Volume 0.5 at
    // scale 1.5 is recorded as 0.75.
    _played.push_back({id, s->kind, path, std::clamp(s->volume * volumeScale, 0.0f, 1.0f), true, false});
}

float NullAudio::ClipLength(const std::string& path) {
    if (path.empty()) return 0.0f;
    auto it = _lengths.find(path);
    if (it != _lengths.end()) return it->second;
    // An unreadable file is cached as 0 too, so it is not opened again each frame. SetClipLength
    // writes to the same map and so overrides the file.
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
        // A looping clip keeps its overshoot: 3.2 seconds into a 3-second clip becomes 0.2. The
        // length check is needed because subtracting 0 would never end the loop; a clip of length
        // 0 therefore stops at its first update, looping or not.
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

// Returns a copy, which does not follow later changes to the source.
std::optional<NullAudio::SourceState> NullAudio::State(AudioSourceId id) const {
    const auto* s = Find(id);
    if (!s) return std::nullopt;
    return *s;
}

}  // namespace engine
