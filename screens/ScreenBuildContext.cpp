/*
 * Creates the root objects of screens and runs the links queued for after the build.
 */
#include "screens/ScreenBuildContext.h"

ScreenBuildContext::ScreenBuildContext(engine::Scene& scene, engine::GameObject* screensParent,
                                       engine::GameObject* statesParent)
    : _scene(scene), _screensParent(screensParent), _statesParent(statesParent) {}

engine::GameObject* ScreenBuildContext::CreateScreenRoot() {
    // Without a current row the root is named "Screen".
    return CreateScreenRoot(_row ? _row->root : "Screen");
}

engine::GameObject* ScreenBuildContext::CreateScreenRoot(std::string name) {
    engine::GameObject* go = _scene.CreateObject(std::move(name), _screensParent);
    go->rect.anchorMin = {0.0f, 0.0f};
    go->rect.anchorMax = {1.0f, 1.0f};
    go->rect.sizeDelta = {0.0f, 0.0f};
    go->AddComponent<screens::PanelStack>();
    return go;
}

void ScreenBuildContext::RunLinks() {
    // A link may add another one; run until none is left.
    for (std::size_t i = 0; i < _links.size(); ++i) {
        // The link is copied because running it may add to _links, which can move the elements and
        // leave a reference dangling.
        auto link = _links[i];
        link(*this);
    }
    _links.clear();
}
