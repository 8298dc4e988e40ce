#include "shell/state/KStateManager.h"

#include <array>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/state/KState.h"

namespace {
constexpr std::array<const char*, KStateManager::StateCount> kNames = {
    "HOME_STATE",          "LOCKER_STATE", "WORLD_STATE",       "SHOP_STATE",
    "SETTINGS_STATE",      "SHOW_STATE",   "NEGOTIATION_STATE", "MATCH_STATE",
    "MULTIPLAY_STATE",     "PROMO_STATE",  "ANGLE_STATE",       "CHARACTER_CREATION_STATE",
    "SPLASH_SCREEN_STATE", "LOGIN_STATE",  "TUTORIAL_STATE",    "LANGUAGE_STATE",
};
}  // namespace

const char* ToString(KStateManager::states p_state) {
    int i = static_cast<int>(p_state);
    if (i < 0 || i >= KStateManager::StateCount) return "UNKNOWN_STATE";
    return kNames[static_cast<size_t>(i)];
}

std::optional<KStateManager::states> StateFromString(std::string_view name) {
    for (int i = 0; i < KStateManager::StateCount; ++i)
        if (name == kNames[static_cast<size_t>(i)]) return static_cast<KStateManager::states>(i);
    return std::nullopt;
}

const std::vector<KStateManager::states>& AllStates() {
    static const std::vector<KStateManager::states> all = [] {
        std::vector<KStateManager::states> v;
        for (int i = 0; i < KStateManager::StateCount; ++i)
            v.push_back(static_cast<KStateManager::states>(i));
        return v;
    }();
    return all;
}

void KStateManager::AddSceneState(KState* state) { sceneStates.push_back(engine::MakeWeak(state)); }

std::optional<KStateManager::states> KStateManager::currentStateValue() const {
    if (KState* s = _currentState.Get()) return s->state;
    return std::nullopt;
}

void KStateManager::Awake() {
    // One machine per scene; a second one is a scene set-up fault, but it must not take over.
    if (instance == nullptr)
        instance = this;
    else if (instance != this)
        engine::Log::Warning("Multiple KStateManager!");
}

void KStateManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void KStateManager::Start() {
    if (_started) return;
    _started = true;
    // Copies, because a state's KInitialize may build more of the scene.
    const std::vector<engine::Weak<KState>> list = sceneStates;
    engine::Weak<KStateManager> self = engine::MakeWeak(this);
    // Each state is initialised right after it is subscribed, before the next one is.
    for (const auto& w : list) {
        KState* s = w.Get();
        if (!s) continue;
        s->onChangeState.AddListener([self](states p_state) {
            if (KStateManager* m = self.Get()) m->SwitchState(p_state);
        });
        s->KInitialize();
    }
    // The last state carrying the start value wins.
    for (const auto& w : list) {
        KState* s = w.Get();
        if (s && s->state == startState) _currentState = w;
    }
    if (KState* cur = _currentState.Get()) cur->KOnEnable();
}

void KStateManager::Update() {
    if (KState* cur = _currentState.Get()) cur->KUpdate();
}

void KStateManager::SwitchState(states p_state) {
    KState* cur = _currentState.Get();
    if (!cur) return;
    if (cur->state != p_state) _previous = cur->state;
    cur->KOnDisable();
    const std::vector<engine::Weak<KState>> list = sceneStates;
    for (const auto& w : list) {
        KState* s = w.Get();
        if (!s || s->state != p_state) continue;
        // Current before its KOnEnable runs, so a switch asked for from inside it runs at once.
        _currentState = w;
        s->KOnEnable();
    }
}
