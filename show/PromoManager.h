#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "screens/ViewFeed.h"
#include "engine/GameObject.h"
#include "shell/state/PromoInfo.h"
#include "show/PromoGame.h"
#include "show/SegmentParts.h"
#include "show/SegmentResultFlow.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

class UIHeadlineDate;
class UIHeadlinePlayer;
namespace screens {
class PanelStack;
}

// The promo screen: the promo memory game with the promotion's logo over it, then the rating.
// It takes the promo from the blackboard when it opens.
class PromoManager : public engine::Component {
public:
    engine::Action goToHome;
    engine::Action goToWorld;
    // Raised whenever what the screen shows of the game changed; the view listens.
    engine::Action viewChanged;
    screens::ViewFeed view;

    // Scene fields.
    engine::GameObject* screen = nullptr;
    screens::PanelStack* panels = nullptr;
    segment::Header header;
    UIHeadlinePlayer* _playerHeadline = nullptr;  // the top bar: level, money, miles
    UIHeadlineDate* _dateHeadline = nullptr;
    ui::Image* timerBar = nullptr;
    engine::GameObject* timerField = nullptr;
    ui::Text* instructions = nullptr;
    std::vector<ui::Button*> tiles;
    std::vector<ui::Text*> tileTexts;
    segment::ResultBox result;
    SegmentResultFlow results;

    static constexpr float TileWidth = 470.0f;
    static constexpr float TileHeight = 190.0f;
    static constexpr float TileGap = 24.0f;
    static constexpr float TimerWidth = 900.0f;

    // The countdown bar's width for a clock `fraction` gone of `span` seconds, held to whole
    // window pixels of `pixel` canvas units, and the seconds until it next moves a pixel (or
    // the clock runs out, whichever comes first). The bar is centred, so its width moves in
    // steps of two pixels.
    struct TimerBarStep {
        float width = 0.0f;
        float secondsToNextMove = 0.0f;
    };
    static TimerBarStep TimerBarAt(float fraction, float span, float pixel);

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    void SelectedOption(int p_id);
    void NextButton();

    const PromoGame& Game() const { return _game; }
    float LastRating() const { return _rating; }

private:
    PromoInfo _promoInfo;
    PromoGame _game;
    float _rating = -1.0f;

    void SyncView();
    void ConfigureResults();
    void StartGame();
};
