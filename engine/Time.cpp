/*
 * Answers each clock query from the current scene, looked up afresh on every call, so a change of
 * scene shows at once.
 */
#include "engine/Time.h"

#include "engine/Scene.h"

namespace engine {
namespace {
const FrameTime& Now() {
    // Static, because Now() returns a reference that must outlive the call.
    static const FrameTime none{};
    Scene* s = Scene::current();
    return s ? s->time() : none;
}
}  // namespace

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::time() { return Now().time; }
float Time::unscaledTime() { return Now().unscaledTime; }
int Time::frameCount() { return Now().frameCount; }

}  // namespace engine
