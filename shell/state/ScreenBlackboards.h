#pragma once
#include "engine/Component.h"
#include "shell/state/LockerMenuInfo.h"
#include "shell/login/LoginInfo.h"
#include "shell/state/MatchInfo.h"
#include "shell/state/NegotiationInfo.h"
#include "shell/state/PromoInfo.h"
#include "shell/state/ShopMenuInfo.h"
#include "shell/state/ShowInfo.h"
#include "shell/state/TutorialInfo.h"
#include "shell/state/WorldMenuInfo.h"

// The one shared instance of every screen blackboard, living with the scene: screen builders
// link their managers to these members. They are not saved; a new scene (a new start of the
// game) starts them from their initial values with every one-shot flag cleared.
class ScreenBlackboards : public engine::Component {
public:
    static inline ScreenBlackboards* instance = nullptr;

    ShowInfo showInfo;
    MatchInfo matchInfo;
    PromoInfo promoInfo;
    NegotiationInfo negotiationInfo;
    LockerMenuInfo lockerMenuInfo;
    ShopMenuInfo shopMenuInfo;
    WorldMenuInfo worldMenuInfo;
    TutorialInfo tutorialInfo;
    LoginInfo loginInfo;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// While the tutorial runs its exit button lies over every screen, at the right just under the
// top bar: the screens on its road keep that corner clear with room of this height (the
// button's own size is these two).
inline constexpr float TutorialExitRoom = 96.0f;
inline constexpr float TutorialExitWidth = 300.0f;
inline bool TutorialRunning() {
    return ScreenBlackboards::instance && ScreenBlackboards::instance->tutorialInfo.isDoingTutorial;
}
