/*
 * Plays named clips made of property tracks on its own object and the objects below it. SetTrigger
 * only queues an id; the next Update looks it up in _triggers and starts the clip through Play.
 * One clip runs at a time: _current is its index in _clips, or -1 for none, and _time is the
 * position in it. Play, Sample and Update all end in Apply, which works out the values from the
 * time alone.
 */
#include "ui/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/Image.h"

namespace ui {

float AnimClip::length() const {
    float l = 0.0f;
    // The track that ends last sets the length: a delay of 0.5 with a duration of 1 ends at 1.5. A
    // clip without tracks has length 0.
    for (const auto& t : tracks) l = std::max(l, t.delay + t.duration);
    return l;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and machines.
    std::uint32_t h = 2166136261u;
    // Read as unsigned, so a byte above 127 is not sign-extended into the upper bits of the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddClip(AnimClip clip) {
    for (auto& c : _clips) {
        if (c.name == clip.name) {
            // Replaced in place, so _current keeps pointing at the right entry; a clip that is
            // playing goes on with the new tracks.
            c = std::move(clip);
            return;
        }
    }
    _clips.push_back(std::move(clip));
}

// The clip is looked up only when the trigger fires, so it may be added later. Binding a trigger
// again replaces its clip.
void Animator::BindTrigger(std::string_view trigger, std::string clipName) { _triggers[StringToHash(trigger)] = std::move(clipName); }

void Animator::SetTrigger(int id) {
    // Setting a trigger twice before the next Update counts once.
    if (!IsTriggerSet(id)) _pending.push_back(id);
}

void Animator::ResetTrigger(int id) { _pending.erase(std::remove(_pending.begin(), _pending.end(), id), _pending.end()); }

bool Animator::IsTriggerSet(int id) const { return std::find(_pending.begin(), _pending.end(), id) != _pending.end(); }

void Animator::Play(std::string_view clipName) {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == clipName) {
            _current = static_cast<int>(i);
            _time = 0.0f;
            // Shows the first values at once instead of leaving the old ones up until the next
            // Update. An unknown name only logs, and the current clip plays on.
            Apply(_clips[i], 0.0f);
            return;
        }
    }
    engine::Log::Warning("[Animator] No clip named " + std::string(clipName));
}

// The properties stay as they are, and onClipFinished is not raised.
void Animator::Stop() { _current = -1; }

std::string Animator::currentClip() const { return _current >= 0 ? _clips[static_cast<std::size_t>(_current)].name : std::string(); }

void Animator::Sample(float time) {
    if (_current < 0) return;
    _time = time;
    Apply(_clips[static_cast<std::size_t>(_current)], time);
}

void Animator::Update() {
    if (!_pending.empty()) {
        std::vector<int> pending;
        // Swapped out first, so a trigger set while these clips start waits for the next Update.
        // With several in the queue, the last one that finds its clip goes on playing.
        pending.swap(_pending);
        for (int id : pending) {
            auto it = _triggers.find(id);
            if (it == _triggers.end()) {
                engine::Log::Warning("[Animator] No clip for trigger " + std::to_string(id));
                continue;
            }
            Play(it->second);
        }
        return;  // a clip started by a trigger shows its first frame now
    }
    if (_current < 0) return;
    const AnimClip& clip = _clips[static_cast<std::size_t>(_current)];
    _time += engine::Time::deltaTime();
    float len = clip.length();
    if (_time >= len) {
        // The length check prevents an endless loop, since subtracting 0 would never bring _time
        // down. A looping clip of length 0 ends like a plain one.
        if (clip.loop && len > 0.0f) {
            while (_time >= len) _time -= len;
            Apply(clip, _time);
            return;
        }
        // Applies the exact end values even when the frame overshot them.
        Apply(clip, len);
        // The name is copied and _current cleared before the event, because a listener may start
        // the next clip or add one. Adding can move _clips and leave the reference dangling, and
        // clearing afterwards would stop the clip just started.
        std::string name = clip.name;
        _current = -1;
        onClipFinished.Invoke(name);
        return;
    }
    Apply(clip, _time);
}

void Animator::Apply(const AnimClip& clip, float time) {
    engine::GameObject* self = gameObject();
    if (!self) return;
    for (const AnimTrack& tr : clip.tracks) {
        engine::GameObject* target = tr.target.empty() ? self : self->Find(tr.target);
        if (!target) continue;
        // With delay 0.5 and duration 2, time 1.5 gives 0.5. Before the delay the result is
        // negative and clamps to 0, so the start value already holds. A duration of 0 jumps at the
        // delay.
        float raw = tr.duration > 0 ? (time - tr.delay) / tr.duration : (time >= tr.delay ? 1.0f : 0.0f);
        raw = std::clamp(raw, 0.0f, 1.0f);
        float k = Tween::Evaluate(tr.ease, raw);
        switch (tr.property) {
            case AnimProperty::AnchoredPosition: target->rect.anchoredPosition = Tween::Lerp(tr.fromVec, tr.toVec, k); break;
            case AnimProperty::Scale: target->rect.localScale = Tween::Lerp(tr.fromVec, tr.toVec, k); break;
            case AnimProperty::Alpha: {
                float a = Tween::Lerp(tr.from, tr.to, k);
                // A CanvasGroup takes the alpha for the whole group; without one, only the
                // graphics on the target itself change.
                if (CanvasGroup* cg = target->GetComponent<CanvasGroup>()) {
                    cg->alpha = a;
                } else {
                    for (Graphic* g : target->GetComponents<Graphic>()) g->color.a = a;
                }
                break;
            }
            case AnimProperty::Color:
                for (Graphic* g : target->GetComponents<Graphic>()) g->color = Tween::Lerp(tr.fromColor, tr.toColor, k);
                break;
            case AnimProperty::FillAmount:
                if (Image* img = target->GetComponent<Image>()) img->SetFillAmount(Tween::Lerp(tr.from, tr.to, k));
                break;
            case AnimProperty::SpriteFrames:
                if (Image* img = target->GetComponent<Image>(); img && !tr.frames.empty()) {
                    std::size_t n = tr.frames.size();
                    // Uses raw, so the ease has no effect on frames. With 4 frames, 0.5 gives
                    // index 2, and 1.0 would give 4 and is held at 3.
                    std::size_t i = std::min(n - 1, static_cast<std::size_t>(raw * static_cast<float>(n)));
                    img->sprite = tr.frames[i];
                }
                break;
            case AnimProperty::Active:
                // Keeps the from state until the track is complete, then takes the to state; 0.5
                // and above means active.
                target->SetActive((raw >= 1.0f ? tr.to : tr.from) >= 0.5f);
                break;
        }
    }
}

}  // namespace ui
