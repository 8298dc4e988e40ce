#include "home/UIDailyChallengeNotification.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

void UIDailyChallengeNotification::Activate(DailyChallenge& challenge) {
    if (_animating) {
        _notificationQueue.push_back(&challenge);
        return;
    }
    if (!isActiveAndEnabled() || (holdBack && holdBack())) {
        // A hidden card cannot move, and a held one must not: the challenge waits its turn.
        _notificationQueue.push_back(&challenge);
        return;
    }
    _showing = &challenge;
    if (fillCard) fillCard(challenge);
    _animating = true;
    _animation = StartRoutine(Animate());
}

engine::Routine UIDailyChallengeNotification::Animate() {
    const engine::Vec2 hidden{0.0f, 0.0f}, shown = _position;
    const float slide = std::max(_timePositioning, 0.0f);
    float t = 0.0f;
    while (t < slide) {
        t += engine::Time::deltaTime();
        SetPanelPosition(hidden + (shown - hidden) * std::clamp(slide > 0 ? t / slide : 1.0f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    SetPanelPosition(shown);
    co_await engine::Seconds(_timeShowing);
    t = 0.0f;
    while (t < slide) {
        t += engine::Time::deltaTime();
        SetPanelPosition(shown + (hidden - shown) * std::clamp(slide > 0 ? t / slide : 1.0f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    SetPanelPosition(hidden);
    _animating = false;
    _showing = nullptr;
    StartNext();
}

void UIDailyChallengeNotification::Update() {
    if (!_animating && !_notificationQueue.empty() && !(holdBack && holdBack())) StartNext();
}

void UIDailyChallengeNotification::StartNext() {
    if (_notificationQueue.empty() || !isActiveAndEnabled() || (holdBack && holdBack())) return;
    DailyChallenge* next = _notificationQueue.front();
    _notificationQueue.pop_front();
    Activate(*next);
}

void UIDailyChallengeNotification::SetPanelPosition(engine::Vec2 position) {
    if (_notificationUI) _notificationUI->rect.anchoredPosition = position;
}

void UIDailyChallengeNotification::OnDisable() {
    // Hiding the card stops its routine. Without this the card would count as moving for ever
    // and every later challenge would wait behind it: the interrupted one goes back to the
    // front of the queue and the card returns to its hidden place.
    if (_animating) {
        if (_showing) _notificationQueue.push_front(_showing);
        _animating = false;
        _showing = nullptr;
        SetPanelPosition({0.0f, 0.0f});
    }
}

void UIDailyChallengeNotification::OnEnable() { StartNext(); }
