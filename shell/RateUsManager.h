#pragma once
#include <string>

#include "shell/LanguageCtrl.h"

namespace ui {
class Text;
}

// The pop-up asking the player to rate the game; the connection service shows it on its day
// of the month. "Maybe later" only closes it.
class RateUsManager : public LanguageCtrl {
public:
    // The store pages (settings of the scene).
    std::string androidStoreUrl = "https://play.google.com/store/apps/details?id=com.tolvaro.game";
    std::string iosStoreUrl = "https://apps.apple.com/app/id0000000000";
    ui::Text* _enjoy = nullptr;
    ui::Text* _rateusnow = nullptr;
    ui::Text* _rateus_btn = nullptr;
    ui::Text* _maybelater = nullptr;

    void OnClick_RateUsBtn();
    void OnClick_MaybeLater();
    void LangSelect() override;

protected:
    void Start() override { LangSelect(); }
};
