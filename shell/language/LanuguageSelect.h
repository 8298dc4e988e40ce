#pragma once
#include "engine/Component.h"

class LanuguageManager;

// The language buttons' handlers: each picks its language on the language screen.
class LanuguageSelect : public engine::Component {
public:
    LanuguageManager* lanuguageManager = nullptr;

    void onClick_English();
    void onClick_Deutsch();
    void onClick_Francais();
    void onClick_Portugues();
    void onClick_Espanol();
    void onClick_Italino();
    void onClick_Russian();
};
