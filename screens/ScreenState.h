#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "screens/PanelStack.h"
#include "shell/state/KState.h"
#include "ui/Input.h"

namespace screens {

using State = KStateManager::states;

// When the manager's own initialisation runs: before its ways out are bound, after them, or
// not at all (a manager without one is never initialised either way).
enum class Init { ManagerFirst, WaysFirst, None };

// The state of a screen without a second manager.
struct NoPartner {};

// One way out of a screen. The manager raises `event` and the machine switches to `target`;
// when the event itself carries the target (the negotiation's way back), `carried` names it
// instead. `then` runs on the screen's partner manager once the switch is done (the locker
// asks the shop for its extras tab only after the shop is live).
template <class M, class P = NoPartner>
struct Way {
    engine::Action M::*event = nullptr;
    State target = State::HOME_STATE;
    void (P::*then)() = nullptr;
    engine::Event<State> M::*carried = nullptr;
};

// Everything that makes one screen state, as data.
template <class M, class P = NoPartner>
struct ScreenDef {
    using Manager = M;
    using Partner = P;
    const char* stateName;    // the state's name in logs ("HomeMenuState")
    const char* managerName;  // "HomeManager"
    State value;
    Init init = Init::WaysFirst;
    std::vector<Way<M, P>> ways;
    // What the back key does once no panel is open over the screen; nothing when unset.
    void (M::*back)() = nullptr;
    // Logged each time the state becomes current.
    const char* enableLog = nullptr;
};

// The one screen state: forwards the machine's four operations to the manager (each one the
// manager has), binds the manager's ways out, and answers the back key, which first closes the
// top panel of the screen's panel stack.
template <const auto& Def>
class ScreenState : public KState {
    using D = std::remove_cvref_t<decltype(Def)>;

public:
    using Manager = typename D::Manager;
    using Partner = typename D::Partner;

    // Scene fields: the screen's manager and, for a screen with one, its partner manager.
    Manager* manager = nullptr;
    Partner* partner = nullptr;

    ScreenState() { state = Def.value; }
    static const D& def() { return Def; }

    void KInitialize() override {
        if (!manager) {
            engine::Log::Error(std::string("[States] ") + Def.stateName + " has no " + Def.managerName);
        } else {
            if (Def.init == Init::ManagerFirst) Initialize();
            BindWays();
            if (Def.init == Init::WaysFirst) Initialize();
        }
        KState::KInitialize();
    }

    void KUpdate() override {
        if (manager && ui::Input::GetKeyDown(ui::Key::Escape)) Back();
        if constexpr (requires(Manager& m) { m.KUpdate(); })
            if (manager) manager->KUpdate();
        KState::KUpdate();
    }

    void KOnEnable() override {
        if (Def.enableLog) engine::Log::Info(Def.enableLog);
        if constexpr (requires(Manager& m) { m.KOnEnable(); })
            if (manager) manager->KOnEnable();
        KState::KOnEnable();
    }

    void KOnDisable() override {
        if constexpr (requires(Manager& m) { m.KOnDisable(); })
            if (manager) manager->KOnDisable();
        KState::KOnDisable();
    }

    // The back key: the top panel closes first; with none open, the screen's own back.
    void Back() {
        if (PanelStack* panels = PanelStack::Of(manager->gameObject()); panels && panels->CloseTop()) return;
        if (Def.back) (manager->*Def.back)();
    }

private:
    void Initialize() {
        if constexpr (requires(Manager& m) { m.KInitialize(); }) manager->KInitialize();
    }

    void BindWays() {
        engine::Weak<ScreenState> self = engine::MakeWeak(this);
        for (const auto& way : Def.ways) {
            if (way.carried) {
                (manager->*way.carried).AddListener([self](State to) {
                    if (ScreenState* s = self.Get()) s->SwitchState(to);
                });
            } else if (way.event) {
                const auto* w = &way;
                (manager->*way.event).AddListener([self, w] {
                    if (ScreenState* s = self.Get()) s->Take(*w);
                });
            }
        }
    }

    void Take(const Way<Manager, Partner>& way) {
        SwitchState(way.target);
        if (way.then && partner) (partner->*way.then)();
    }
};

}  // namespace screens
