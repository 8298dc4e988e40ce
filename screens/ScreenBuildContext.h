#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/PanelStack.h"
#include "screens/ScreenRegistry.h"
#include "screens/ScreenState.h"
#include "screens/Texts.h"

class KState;

// What a screen's builder works with: the screen's row of the registry (its root object and its
// text section), where its objects and its state go, and a way to link it to other screens once
// every screen exists.
class ScreenBuildContext {
public:
    ScreenBuildContext(engine::Scene& scene, engine::GameObject* screensParent,
                       engine::GameObject* statesParent);

    engine::Scene& scene() const { return _scene; }

    // The registry row of the screen being built (set by the scene builder).
    void SetRow(const ScreenRow* row) { _row = row; }
    const ScreenRow* row() const { return _row; }

    // A text of the screen's own section.
    screens::Key key(std::string k) const { return {_row ? _row->section : "", std::move(k)}; }

    // The screen's root object, spanning the whole canvas, named as its registry row says; it
    // carries the screen's panel stack.
    engine::GameObject* CreateScreenRoot();
    // The same under a name of its own (a screen built outside the registry, in a test).
    engine::GameObject* CreateScreenRoot(std::string name);

    // A screen state on its own object; states are listed in the order they are made.
    template <class T>
    T* CreateState(std::string name) {
        engine::GameObject* go = _scene.CreateObject(std::move(name), _statesParent);
        T* s = go->AddComponent<T>();
        _states.push_back(s);
        return s;
    }
    // The state declared by a screen definition, linked to its manager.
    template <const auto& Def>
    screens::ScreenState<Def>* CreateState(typename screens::ScreenState<Def>::Manager* manager) {
        auto* s = CreateState<screens::ScreenState<Def>>(Def.stateName);
        s->manager = manager;
        return s;
    }
    const std::vector<KState*>& states() const { return _states; }

    // Runs after every screen is built (one screen holding a link to another's manager).
    void AfterBuild(std::function<void(ScreenBuildContext&)> link) { _links.push_back(std::move(link)); }
    void RunLinks();

    // The first component of a kind anywhere in this scene, hidden or not.
    template <class T>
    T* Find() const {
        return _scene.root()->GetComponentInChildren<T>(true);
    }
    // The same in the running scene.
    template <class T>
    static T* FindInScene() {
        engine::Scene* s = engine::Scene::current();
        return s ? s->root()->GetComponentInChildren<T>(true) : nullptr;
    }

private:
    engine::Scene& _scene;
    engine::GameObject* _screensParent;
    engine::GameObject* _statesParent;
    const ScreenRow* _row = nullptr;
    std::vector<KState*> _states;
    std::vector<std::function<void(ScreenBuildContext&)>> _links;
};
