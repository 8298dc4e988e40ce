#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "shell/TutorialInfo.h"

// The tutorial service, one scene-wide instance: it owns the tutorial's progress (the shared
// blackboard when the scene has one) and the tutorial's exit button.
class GameTutorialManager : public engine::Component {
public:
    static inline GameTutorialManager* instance = nullptr;

    // The shared progress; never null once awake.
    TutorialInfo* tutorialInfo = nullptr;
    // Scene field: the button that leaves the tutorial; may be absent.
    engine::GameObject* exitButton = nullptr;

    // Starts the tutorial from its first step and shows its exit button.
    void SetupTutorial();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TutorialInfo _ownInfo;
};
