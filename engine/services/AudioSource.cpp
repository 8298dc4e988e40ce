/*
 * Keeps a sound's clip, volume and loop setting in the object and makes the backend source only
 * when it is first needed. Id creates that source on the current Audio backend and hands it the
 * stored settings; the setters store a value and pass it on if the source exists there.
 */
#include "engine/services/AudioSource.h"

#include <algorithm>

namespace engine {

// The copy leaves out _id and _backend: sharing them would let two objects destroy one source.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), _kind(other._kind), _clip(other._clip), _volume(other._volume),
      _loop(other._loop) {}

AudioSource::~AudioSource() { Release(); }

AudioSourceId AudioSource::Id() const {
    IAudio& now = Audio::current();
    // After a change of backend the old id means nothing, so a new source is made; playback does
    // not carry over.
    if (_backend != &now || _id == 0) {
        _backend = &now;
        _id = now.CreateSource(_kind);
        now.SetVolume(_id, _volume);
        now.SetLoop(_id, _loop);
        now.SetClip(_id, _clip ? _clip->file() : std::string());
    }
    return _id;
}

void AudioSource::Release() {
    // A backend that is no longer current may be gone already: leave it alone.
    if (_id != 0 && _backend == &Audio::current()) _backend->DestroySource(_id);
    _id = 0;
    _backend = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    _clip = std::move(clip);
    if (_id != 0 && _backend == &Audio::current()) _backend->SetClip(_id, _clip ? _clip->file() : std::string());
}

void AudioSource::SetVolume(float volume) {
    // Stored clamped, so a source made later gets the same value: 1.5 becomes 1.
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_id != 0 && _backend == &Audio::current()) _backend->SetVolume(_id, _volume);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_id != 0 && _backend == &Audio::current()) _backend->SetLoop(_id, _loop);
}

void AudioSource::Play() {
    if (!_clip) return;
    // Id must run first, since it also sets _backend.
    AudioSourceId id = Id();
    _backend->Play(id);
}

void AudioSource::Pause() {
    if (_id != 0) _backend->Pause(Id());
}

void AudioSource::UnPause() {
    if (_id != 0) _backend->UnPause(Id());
}

void AudioSource::Stop() {
    if (_id != 0 && _backend == &Audio::current()) _backend->Stop(_id);
}

bool AudioSource::isPlaying() const {
    return _id != 0 && _backend == &Audio::current() && _backend->IsPlaying(_id);
}

float AudioSource::time() const {
    return _id != 0 && _backend == &Audio::current() ? _backend->PlayPosition(_id) : 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    // Only the passed clip matters here; the source's own may be unset.
    if (!clip) return;
    AudioSourceId id = Id();
    _backend->PlayOneShot(id, clip->file(), volumeScale);
}

float AudioSource::LengthOf(const AudioClip* clip) {
    return clip ? Audio::current().ClipLength(clip->file()) : 0.0f;
}

}  // namespace engine
