#pragma once
#include "engine/GameObject.h"
#include "engine/Weak.h"

namespace ui {

class InputField;

// Pointer routing state shared by the whole interface: the selected object (the last pressed
// control), the focused text field, the press and drag in progress.
class EventSystem {
public:
    static engine::GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(engine::GameObject* obj);
    // The object whose control took the current press (null when the pointer is up).
    static engine::GameObject* pressedObject();
    static bool isDragging();
    // The text field that receives typed text, if any.
    static InputField* focusedField();
    static void SetFocusedField(InputField* field);
    static void Reset();
};

}  // namespace ui
