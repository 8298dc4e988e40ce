#pragma once
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/ViewFeed.h"
#include "shell/state/PromoInfo.h"
#include "show/AngleGames.h"
#include "show/SegmentParts.h"
#include "show/SegmentResultFlow.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

class UIHeadlineDate;
class UIHeadlinePlayer;
namespace screens {
class PanelStack;
}

// The angle screen: the in-ring light game or the backstage box game, by the kind of angle
// the player chose, then the rating in half stars. It takes the angle from the blackboard.
class AngleManager : public engine::Component {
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
    engine::GameObject* inRing = nullptr;
    std::vector<ui::Button*> lights;
    engine::GameObject* backstage = nullptr;
    std::vector<ui::Button*> boxes;
    std::vector<ui::Image*> boxContents;
    segment::Stars stars;
    ui::Text* instruction = nullptr;
    segment::ResultBox result;
    SegmentResultFlow results;
    std::shared_ptr<engine::AudioClip> _bellSFX, _crowdSFX;
    float _crowdVolume = 0.11f;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    void LightButton(int p_button);
    void BoxButton(int p_box);
    void NextButton();

    bool Backstage() const { return _backstage; }
    const InRingLightGame& InRing() const { return _inRing; }
    const BackstageBoxGame& Boxes() const { return _boxes; }
    float LastRating() const { return _rating; }

private:
    PromoInfo _promoInfo;
    InRingLightGame _inRing;
    BackstageBoxGame _boxes;
    bool _backstage = false;
    bool _finished = false;
    float _gameRating = 0.0f;
    float _rating = -1.0f;

    // What the view shows of the game, to tell a frame that changed it from one that did not.
    struct Shown {
        int state = -1;
        bool active = false;
        bool open = false;
        int picked = -1;
        int turns = 0;
        float taps = 0.0f;
        float rating = 0.0f;
        std::string countdown;
        bool operator==(const Shown&) const = default;
    };
    Shown _shown;
    Shown ShownNow() const;
    std::string FirstLightCountdown() const;

    void Finish(float p_rating);
    void Changed();
    void SyncView();
    void ConfigureResults();
    void StartGame();
    void Sounds(bool p_on);
};
