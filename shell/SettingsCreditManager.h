#pragma once
#include "engine/GameObject.h"
#include "shell/LanguageCtrl.h"

namespace ui {
class Text;
}

// The credits panel of the settings screen: a scrolled list of who made the game.
class SettingsCreditManager : public LanguageCtrl {
public:
    engine::GameObject* _creditScreen = nullptr;
    engine::GameObject* _creditContent = nullptr;
    ui::Text* _credit_title = nullptr;
    ui::Text* _created_by_title = nullptr;
    ui::Text* _produced_by_title = nullptr;
    ui::Text* _lead_developer = nullptr;
    ui::Text* _artwork = nullptr;
    ui::Text* _3d_modeler = nullptr;
    ui::Text* _quality_assurance_led_title = nullptr;
    ui::Text* _commentary_title = nullptr;
    ui::Text* _videography_title = nullptr;
    ui::Text* _writers_title = nullptr;
    ui::Text* _photography_title = nullptr;
    ui::Text* _special_thanks_title = nullptr;
    ui::Text* _back_btn = nullptr;

    // Shows the panel scrolled back to the top.
    void Activate();
    void Deactivate();
    void LangSelect() override;

protected:
    void Start() override { LangSelect(); }
};
