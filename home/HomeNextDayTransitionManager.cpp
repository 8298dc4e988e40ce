/*
 * Fades a screen in and out around the change of day. Activate starts FadeIn, which waits at full
 * cover and then raises fadedIn; the screen stays covered until FadeOut is called. Complete ends
 * the cycle, and only there is _inProcess cleared, so a new Activate is ignored until then.
 */
#include "home/HomeNextDayTransitionManager.h"

#include <algorithm>

#include "data/DateManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/CanvasGroup.h"

// Routines run on the scene's host, else on the date manager, else on this component; the choice
// is kept so that they are stopped where they were started.
engine::Component* HomeNextDayTransitionManager::Host() {
    if (_host) return _host;
    if (engine::Scene* s = scene()) _host = s->host();
    if (!_host && DateManager::instance) _host = DateManager::instance;
    if (!_host) _host = this;
    return _host;
}

float HomeNextDayTransitionManager::alpha() const { return _canvasGroup ? _canvasGroup->alpha : _alpha; }

void HomeNextDayTransitionManager::SetAlpha(float a) {
    _alpha = a;
    if (_canvasGroup) _canvasGroup->alpha = a;
}

void HomeNextDayTransitionManager::Activate() {
    if (_inProcess) return;
    _inProcess = true;
    if (_transitionScreen) _transitionScreen->SetActive(true);
    SetAlpha(0.0f);
    _fadeIn = Host()->StartRoutine(FadeIn());
}

engine::Routine HomeNextDayTransitionManager::FadeIn() {
    float t = 0.0f;
    while (t < _timeToFade) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float r = t / _timeToFade;
        // Squaring makes a slow start: halfway, 0.5 gives 0.25. The limit catches a last frame
        // that overshoots the fade time.
        SetAlpha(std::min(r * r, 1.0f));
    }
    SetAlpha(1.0f);
    t = 0.0f;
    while (t < _timeWaiting) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    fadedIn.Invoke();
}

void HomeNextDayTransitionManager::FadeOut() {
    if (_fadeOut.IsRunning()) Host()->StopRoutine(_fadeOut);
    // With no visible screen there is nothing to fade, so the cycle ends at once and fadedOut is
    // still raised.
    if (!_transitionScreen || !_transitionScreen->activeInHierarchy()) {
        Complete();
        return;
    }
    _fadeOut = Host()->StartRoutine(FadeOutRoutine());
}

engine::Routine HomeNextDayTransitionManager::FadeOutRoutine() {
    float t = 0.0f;
    while (t < _timeToFade) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float r = t / _timeToFade;
        SetAlpha(std::clamp(1.0f - r * r, 0.0f, 1.0f));
    }
    Complete();
}

void HomeNextDayTransitionManager::Complete() {
    SetAlpha(0.0f);
    if (_transitionScreen) _transitionScreen->SetActive(false);
    _inProcess = false;
    fadedOut.Invoke();
}

void HomeNextDayTransitionManager::OnDestroy() {
    // Routines on another host could outlive this component, whose members they use, so they are
    // stopped here.
    if (_host && _host != this) {
        if (_fadeIn.IsRunning()) _host->StopRoutine(_fadeIn);
        if (_fadeOut.IsRunning()) _host->StopRoutine(_fadeOut);
    }
}
