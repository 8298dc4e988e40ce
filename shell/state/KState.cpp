/*
 * Passes a state's switch request to the listeners, which KStateManager::Start attaches.
 */
#include "shell/state/KState.h"

void KState::SwitchState(KStateManager::states p_state) {
    if (onChangeState.ListenerCount() == 0) return;
    onChangeState.Invoke(p_state);
}
