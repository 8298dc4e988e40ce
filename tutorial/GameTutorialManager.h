#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shell/state/TutorialInfo.h"

// The tutorial service, one scene-wide instance: it owns the tutorial's progress (the shared
// blackboard when the scene has one), the manager boost lent for the practice match, the two
// rewards and the tutorial's exit button.
class GameTutorialManager : public engine::Component {
public:
    static inline GameTutorialManager* instance = nullptr;

    // The shared progress; never null once awake.
    TutorialInfo* tutorialInfo = nullptr;
    // Scene field: the button that leaves the tutorial; may be absent.
    engine::GameObject* exitButton = nullptr;
    // Raised after the exit button ended the tutorial (the game goes home).
    engine::Action exitedTutorial;
    // Runs the handler on every exit for as long as the owner lives; nothing without the service.
    template <class T, class Handler>
    static void OnExited(T* owner, Handler handler) {
        if (!instance || !owner) return;
        engine::Weak<T> self = engine::MakeWeak(owner);
        instance->exitedTutorial.AddListener([self, handler] {
            if (T* o = self.Get()) handler(*o);
        });
    }

    // Starts the tutorial from its first step and shows its exit button.
    void SetupTutorial();
    // The exit button: pays the first reward when it is still owed, finishes the tutorial and
    // raises exitedTutorial. The final reward is never paid on the way out.
    void ExitTutorial();
    // Ends the tutorial: the player has done it, the progress rests at its first step, and the
    // records are saved.
    void FinishedTutorial();

    // The first reward, paid once per career: a restart in the middle of the tutorial never
    // pays it again. Returns whether it was paid now.
    bool ApplyInitialReward();
    void ApplyTutorialReward();

    // The practice match lends the player one main-event manager boost; only that one is ever
    // taken back, never one the player owns.
    void LendManagerBoost();
    void TakeBackLentManagerBoost();
    bool HasLentManagerBoost() const { return _lentManagers > 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TutorialInfo _ownInfo;
    int _lentManagers = 0;

    void BindInfo();
};
