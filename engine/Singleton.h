#pragma once
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// Scene-wide services keep `static inline T* instance`. Called from Awake: the first one
// becomes the instance; a second one logs the warning, leaves the instance alone and removes
// its own object (at the end of the frame, so its Awake still finishes).
template <class T>
bool ClaimInstance(T*& slot, T* self, std::string_view warning) {
    if (slot != nullptr && slot != self) {
        Log::Warning(warning);
        if (GameObject* go = self->gameObject()) go->Destroy();
        return false;
    }
    slot = self;
    return true;
}

// Called from OnDestroy: the instance is cleared only when the first one goes.
template <class T>
void ReleaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace engine
