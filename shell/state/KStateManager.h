#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Weak.h"

class KState;

// Decides which screen is live. Every screen exists from the start; the machine initialises
// each screen state once, drives only the current one each frame and switches on request.
// There is no history: each screen decides by itself where "back" leads.
class KStateManager : public engine::Component {
public:
    // The screen identifiers. The names double as section names of the language documents.
    enum class states : int {
        HOME_STATE = 0,
        LOCKER_STATE = 1,
        WORLD_STATE = 2,
        SHOP_STATE = 3,
        SETTINGS_STATE = 4,
        SHOW_STATE = 5,
        NEGOTIATION_STATE = 6,
        MATCH_STATE = 7,
        MULTIPLAY_STATE = 8,
        PROMO_STATE = 9,
        ANGLE_STATE = 10,
        CHARACTER_CREATION_STATE = 11,
        SPLASH_SCREEN_STATE = 12,
        LOGIN_STATE = 13,
        TUTORIAL_STATE = 14,
        LANGUAGE_STATE = 15,
    };
    static constexpr int StateCount = 16;

    // The machine of the running scene, for tools that watch it (the headless harness, main).
    static inline KStateManager* instance = nullptr;

    // Scene fields: the state enabled at start, and every screen state in a fixed order.
    states startState = states::SPLASH_SCREEN_STATE;
    std::vector<engine::Weak<KState>> sceneStates;

    void AddSceneState(KState* state);

    // The only way to change screens; reached through the states' onChangeState.
    void SwitchState(states p_state);

    // The live state, or nullptr before start, when idle, or once it is destroyed.
    KState* currentState() const { return _currentState.Get(); }
    std::optional<states> currentStateValue() const;
    // The screen that was current before the last switch to another screen (re-entering the
    // current one leaves it as it was); none before the first switch.
    std::optional<states> previousStateValue() const { return _previous; }
    bool hasStarted() const { return _started; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _started = false;
    engine::Weak<KState> _currentState;
    std::optional<states> _previous;
};

// "HOME_STATE" ... "LANGUAGE_STATE"; "UNKNOWN_STATE" for a value outside the list.
const char* ToString(KStateManager::states p_state);
// The value of a name as ToString writes it; none for anything else.
std::optional<KStateManager::states> StateFromString(std::string_view name);
// Every value in order, HOME_STATE first.
const std::vector<KStateManager::states>& AllStates();
