#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/LanguageCtrl.h"

namespace ui {
class Text;
}

// The dialog that asks before the whole game is reset.
class SettingsResetConfirmManager : public LanguageCtrl {
public:
    engine::Event<bool> confirmation;  // true yes, false no
    engine::GameObject* _confirmScreen = nullptr;
    ui::Text* _reset_your_game_title = nullptr;
    ui::Text* _reset_game_description = nullptr;
    ui::Text* _yes_btn = nullptr;
    ui::Text* _no_btn = nullptr;

    void Activate();
    void Deactivate();
    void YesButton() { confirmation.Invoke(true); }
    void NoButton() { confirmation.Invoke(false); }
    void LangSelect() override;

protected:
    void Start() override { LangSelect(); }
};
