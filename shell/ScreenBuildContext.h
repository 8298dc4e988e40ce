#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

class KState;

// What a screen's builder works with: where its objects go, where its state goes, and a way
// to link it to other screens once every screen exists.
class ScreenBuildContext {
public:
    ScreenBuildContext(engine::Scene& scene, engine::GameObject* screensParent,
                       engine::GameObject* statesParent);

    engine::Scene& scene() const { return _scene; }

    // A screen's root object, spanning the whole canvas.
    engine::GameObject* CreateScreenRoot(std::string name);

    // A screen state on its own object; states are listed in the order they are made.
    template <class T>
    T* CreateState(std::string name) {
        engine::GameObject* go = _scene.CreateObject(std::move(name), _statesParent);
        T* s = go->AddComponent<T>();
        _states.push_back(s);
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
    std::vector<KState*> _states;
    std::vector<std::function<void(ScreenBuildContext&)>> _links;
};
