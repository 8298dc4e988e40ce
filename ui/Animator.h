#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/Geometry.h"
#include "ui/Tween.h"

namespace engine {
class Sprite;
}

namespace ui {

// What one track of a clip changes on its target.
enum class AnimProperty { AnchoredPosition, Scale, Alpha, Color, FillAmount, Active, SpriteFrames };

// One property of one object over part of a clip. `target` is a path below the animator's
// object ("" = the object itself), so a cloned animator drives its own copies. Alpha goes to
// the target's canvas group when it has one, else to every graphic on it; Active switches at
// the end of the track (to >= 0.5 means active); SpriteFrames steps the target image through
// `frames` evenly over the track (a looping clip of them animates a figure's layer).
struct AnimTrack {
    std::string target;
    AnimProperty property = AnimProperty::Alpha;
    float from = 0.0f, to = 1.0f;             // Alpha, FillAmount, Active
    engine::Vec2 fromVec{0, 0}, toVec{0, 0};  // AnchoredPosition, Scale
    Color fromColor, toColor;                 // Color
    std::vector<std::shared_ptr<const engine::Sprite>> frames;  // SpriteFrames
    float delay = 0.0f;
    float duration = 0.25f;
    Ease ease = Ease::Linear;
};

struct AnimClip {
    std::string name;
    std::vector<AnimTrack> tracks;
    bool loop = false;
    float length() const;
};

// Plays small clips on named triggers ("DoLightning"). A trigger set now starts its clip on
// the animator's next update; ids come from StringToHash, computed once by the caller.
class Animator : public engine::Cloneable<Animator> {
public:
    static int StringToHash(std::string_view name);

    void AddClip(AnimClip clip);
    void BindTrigger(std::string_view trigger, std::string clipName);
    void SetTrigger(std::string_view trigger) { SetTrigger(StringToHash(trigger)); }
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;

    // Starts a clip at once (from its beginning); Stop leaves the properties where they are.
    void Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const { return _current >= 0; }
    std::string currentClip() const;
    float clipTime() const { return _time; }
    // Jumps the current clip to a time and applies it (tests, skipping an intro).
    void Sample(float time);

    engine::Event<std::string> onClipFinished;

protected:
    void Update() override;
    void OnDisable() override { _pending.clear(); }

private:
    void Apply(const AnimClip& clip, float time);
    std::vector<AnimClip> _clips;
    std::unordered_map<int, std::string> _triggers;
    std::vector<int> _pending;
    int _current = -1;
    float _time = 0.0f;
};

}  // namespace ui
