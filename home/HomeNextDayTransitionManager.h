#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace ui {
class CanvasGroup;
}

// The full-screen overlay between two game days: it fades in, holds, lets the home screen
// refresh and save behind it (fadedIn), then fades out. Its fades run on the scene's
// always-active host, so leaving or hiding the home screen never freezes a transition half
// way (which would leave the next-day button dead for the rest of the run).
class HomeNextDayTransitionManager : public engine::Component {
public:
    engine::Action fadedIn;
    engine::Action fadedOut;

    // Scene fields.
    engine::GameObject* _transitionScreen = nullptr;
    ui::CanvasGroup* _canvasGroup = nullptr;
    float _timeToFade = 0.5f;
    float _timeWaiting = 0.3f;

    bool inProcess() const { return _inProcess; }
    float alpha() const;

    // Starts a transition; ignored while one runs.
    void Activate();
    // Starts the fade-out (or completes at once while the overlay is hidden).
    void Deactivate() { FadeOut(); }
    void FadeOut();

protected:
    void OnDestroy() override;

private:
    engine::Component* Host();
    engine::Routine FadeIn();
    engine::Routine FadeOutRoutine();
    void SetAlpha(float a);
    void Complete();

    bool _inProcess = false;
    float _alpha = 0.0f;
    engine::Component* _host = nullptr;
    engine::RoutineHandle _fadeIn;
    engine::RoutineHandle _fadeOut;
};
