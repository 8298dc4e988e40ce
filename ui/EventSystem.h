#pragma once
#include "engine/GameObject.h"
#include "engine/Weak.h"

namespace ui {

// Pointer routing state shared by the whole interface: the selected object (the last pressed
// control), the focused text field, the press and drag in progress.
class EventSystem {
public:
    static engine::GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(engine::GameObject* obj);
    // The object that took the current press (null when the pointer is up).
    static engine::GameObject* pressedObject();
    static bool isDragging();
    static void Reset();
};

}  // namespace ui
