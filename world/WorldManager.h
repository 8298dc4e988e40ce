#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/ViewFeed.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class UIHeadlineDate;
class UIHeadlinePlayer;
class WorldBookingsManager;
class WorldPromotionUnlockBeltManager;
class WorldPromotionTalkToPromoterManager;
class WorldTerritoriesManager;
class WorldMyWorkManager;
struct WorldPreviousResultsManager;
struct WorldMenuInfo;
struct WorldPreviousFeudsManager;

// The world screen: territories, bookings and my work under one tab bar, the title-belt reveal
// and one Back chain for the Back button and the device's back key.
class WorldManager : public LanguageCtrl {
public:
    engine::Action goToHome;
    engine::Action goToNegotiation;
    engine::Action goToTutorial;

    engine::GameObject* _worldMenu = nullptr;
    WorldTerritoriesManager* _territoriesManager = nullptr;
    WorldBookingsManager* _bookingsManager = nullptr;
    WorldPromotionUnlockBeltManager* _unlockBeltManager = nullptr;
    WorldPromotionTalkToPromoterManager* _talkManager = nullptr;
    WorldMyWorkManager* _myWorkManager = nullptr;
    WorldPreviousResultsManager* _previousResultsManager = nullptr;
    WorldPreviousFeudsManager* _previousFeudsManager = nullptr;
    UIHeadlinePlayer* _playerHeadline = nullptr;
    UIHeadlineDate* _dateHeadline = nullptr;
    WorldMenuInfo* _worldMenuInfo = nullptr;
    // Draws the screen from its parts' state (set by the screen's builder); run once a part
    // said it changed, never each frame.
    std::function<void()> refreshView;
    // Raised whenever a part changed what the screen shows; the view listens.
    engine::Action viewChanged;
    screens::ViewFeed view;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    void LangSelect() override {}

    void SelectSubmenu(int p_tab);
    void BackButton();
    void HomeButton();
    void GoToNegotiation() { goToNegotiation.Invoke(); }
    void GoToBooking() { SelectSubmenu(1); }
    void UnlockBelt(std::shared_ptr<PromotionData> p_promotion, bool p_isMainTitle);
    void UnlockBeltNext();
    void TalkingToPromoter(bool p_isTalking) {
        tabBarShown = !p_isTalking;
        viewChanged.Invoke();
    }
    void ShowPreviousResults(std::shared_ptr<PromotionData> p_promotion);
    void ShowPreviousFeuds(std::shared_ptr<PromotionData> p_promotion);

    // A question the player must answer (the belt reveal, the bump confirmation) is open: the
    // tab bar, Back and the back key do nothing under it.
    bool ModalOpen() const;

    int activeScreen() const { return _activeScreen; }
    bool tabBarShown = true;

private:
    int _activeScreen = 0;
    bool _wasRevealing = false;
};
