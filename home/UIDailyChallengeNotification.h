#pragma once
#include <deque>
#include <functional>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "home/DailyChallengesDataManager.h"

// The small card that slides in from the screen edge when a daily challenge reaches its goal,
// stays a moment and slides out. Challenges finished while it moves wait their turn in arrival
// order.
class UIDailyChallengeNotification : public engine::Component {
public:
    using DailyChallenge = DailyChallengesDataManager::DailyChallenge;

    // Scene fields: the moving panel, the seconds of one slide and of the stay, and the shown
    // anchored position (the hidden one is (0, 0)).
    engine::GameObject* _notificationUI = nullptr;
    float _timePositioning = 1.0f;
    float _timeShowing = 1.0f;
    engine::Vec2 _position{0.0f, 0.0f};
    // While this says so, finished challenges wait in the queue (the screen is busy with
    // something the card must not cover); the first frame it stops, the card comes.
    std::function<bool()> holdBack;
    // Fills the card's display row (goal, progress, description); set by the screen.
    std::function<void(const DailyChallenge&)> fillCard;

    void Activate(DailyChallenge& challenge);

    bool IsAnimating() const { return _animating; }
    const DailyChallenge* Showing() const { return _showing; }
    size_t QueuedCount() const { return _notificationQueue.size(); }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Animate();
    void SetPanelPosition(engine::Vec2 position);
    void StartNext();

    engine::RoutineHandle _animation;
    bool _animating = false;
    DailyChallenge* _showing = nullptr;
    std::deque<DailyChallenge*> _notificationQueue;
};
