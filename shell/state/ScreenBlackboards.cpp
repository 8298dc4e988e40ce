/*
 * Ties the shared instance pointer to the component's life, from Awake to OnDestroy.
 */
#include "shell/state/ScreenBlackboards.h"

#include "engine/Singleton.h"

void ScreenBlackboards::Awake() {
    engine::ClaimInstance(instance, this, "Multiple ScreenBlackboards!");
}

void ScreenBlackboards::OnDestroy() { engine::ReleaseInstance(instance, this); }
