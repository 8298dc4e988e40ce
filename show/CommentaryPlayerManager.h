#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/services/AudioSource.h"

// The commentary voice of the matches, one source for the whole scene. It follows the
// commentary and master sound switches; a match at a high speed switches it off for a while.
class CommentaryPlayerManager : public engine::Component {
public:
    static inline CommentaryPlayerManager* instance = nullptr;

    engine::AudioSource* _audioSource = nullptr;
    // The source's volume as the scene set it. A clip plays at this volume times its own
    // scale; the scale never replaces it, so the voice keeps its level clip after clip.
    float _baseVolume = 1.0f;
    bool _commentaryEnabled = true;

    // On unless the saved switches turn the commentary or all sound off (never saved: on).
    void UpdateSoundOff();
    // The settings screen's live preview.
    void SoundOff(bool p_soundOff, bool p_commentaryOff);
    // Stops the clip playing and plays this one (nothing while switched off).
    void PlayCommentary(const std::shared_ptr<engine::AudioClip>& p_commentary, float p_volume);
    void StopCommentary();
    // true: silent and stopped; false: the sound settings apply again.
    void DisableCommentary(bool p_disable);
    // Seconds left of the clip on the source (0 without one).
    float GetTimeToFinishCommentary() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyEnabled(bool on);
};
