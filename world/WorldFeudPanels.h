#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/FeudData.h"
#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class WrestlerData;

// One rival tile of the feud picker.
struct UIFeudOpponentItem {
    std::shared_ptr<WrestlerData> wrestler;
    int _index = 0;
    std::string opponentName;
    std::string portraitPath;
    bool selected = false;
};

// The rival picker the conversation opens once the promoter agrees to a feud, with a three-page
// explanation the first time a feud is entered on this device.
class WorldPromotionEnterFeudManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    static constexpr int RandomOpponentsCount = 6;
    static constexpr const char* HasSeenFeudTutorialScreenKey = "HasSeenFeudTutorialScreenKey";

    engine::Event<std::shared_ptr<WrestlerData>> onOpponentPicked;
    // With no rival to offer, the picker's way out (back to the promotion page).
    engine::Action onClosed;

    void ShowForPromotion(std::shared_ptr<PromotionData> p_promotion, std::string p_playerText, std::string p_promoterText,
                          std::string p_secondPromoterTextFormat);
    void RefreshSelectedOpponent(int p_index);
    void OnConfirmButtonClicked();
    void OnNextButtonClicked();
    void OnCloseButtonClicked();
    void Hide() {
        shown = false;
        changed.Invoke();
    }
    void LangSelect() override;
    bool HasSeenFeudTutorial() const;

    bool shown = false;
    bool mainContentShown = true;
    std::string promoterName, playerText, promoterText, secondPlayerText, secondPromoterText;
    std::vector<UIFeudOpponentItem> tiles;
    bool opponentSelectionShown = false;
    bool confirmShown = false;
    bool nextShown = false;
    bool closeShown = false;       // only when no tile is offered
    bool secondHoldersShown = false;
    int tutorialPage = 0;          // 0 hidden, else the explanation page shown
    std::string tutorialText;
    std::string noRivalText;
    std::string _enterfeud_title, _confirm_btn_title, _continue_btn_title, _next_btn_title, _select_rival, _close_title;

    const std::shared_ptr<WrestlerData>& selectedOpponent() const { return _selectedOpponent; }

private:
    void SpawnOpponents();
    std::shared_ptr<WrestlerData> _selectedOpponent;
    std::shared_ptr<PromotionData> _promotionData;
    std::string _secondPromoterTextFormat;
};

// The confirmation shown once the promoter agrees to end the feud, previewing the happiness it
// will leave.
class WorldPromotionEndFeudManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    engine::Action onEndFeudPicked;

    void ShowForPromotion(std::shared_ptr<PromotionData> p_promotion, std::string p_playerText, std::string p_promoterText,
                          int p_happiness);
    void OnClickConfirmButton();
    void Hide() {
        shown = false;
        changed.Invoke();
    }
    void LangSelect() override;

    // The promoter's happiness once a feud is ended.
    static int HappinessAfterEnding(int p_happiness);

    bool shown = false;
    std::string promoterName, playerText, promoterText;
    int happinessSlider = 0;
    std::string happinessValue;
    std::string _end_fued_title, _next_btn, _happinessTxt;
};

// One feud card: rival, heat (rounded up, in its colour band) and the segments worked.
struct UIFeudInfo {
    enum class Band { Blue, Yellow, Red };

    bool filled = false;
    std::string opponentImagePath;
    std::string opponentNameText;
    int heat = 0;
    std::string heatText;
    Band band = Band::Blue;
    std::string matchesNumberText, promosNumberText, anglesNumberText;

    static Band BandFor(int p_heat);
    void Init(const FeudData* p_feud);
};

// The page of a promotion's finished feuds.
struct WorldPreviousFeudsManager {
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    bool shown = false;
    std::string titleText;
    std::vector<UIFeudInfo> feudInfos;

    void Activate(const PromotionData& p_promotion);
    void Deactivate() {
        shown = false;
        changed.Invoke();
    }
};

// The day's end check: a feud whose promotion held a show today without the player cools down.
class FeudsDataManager {
public:
    static void CheckFeudsNoShow();
};
