/*
 * A routine begun in Start waits UnloadInterval, unloads, counts and repeats; the wait comes
 * first, so nothing is released at startup.
 */
#include "shell/widgets/ResoursesManager.h"

#include "engine/Resources.h"

void ResoursesManager::UnloadResources() { engine::Resources::UnloadUnused(); }

void ResoursesManager::Start() { StartRoutine(UnloadLoop(this)); }

engine::Routine ResoursesManager::UnloadLoop(ResoursesManager* self) {
    for (;;) {
        co_await engine::Seconds(UnloadInterval);
        UnloadResources();
        ++self->_unloadCount;
    }
}
