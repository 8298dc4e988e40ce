#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "locker/ShopRules.h"
#include "shell/language/LanguageCtrl.h"
#include "show/RewardChain.h"

class ShopBoostsManager;
class ShopWardrobeManager;
class ShopConfirmPurchaseManager;
class UIHeadlinePlayer;
class UIHeadlineDate;
class UICharacterVisualizer;
namespace screens {
class PanelStack;
}
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui

// The extras tab: a rewarded advert that pays cash.
class ShopExtrasManager : public engine::Component {
public:
    engine::Action updateHeader;
    engine::GameObject* _extrasScreen = nullptr;
    void KInitialize();
    void Activate();
    void Deactivate();
    void WatchAdButton();
    void FinishedWatchingAd();
    void FinishedTakedReward();
    bool IsShown() const;
};

// The purchase question: the item (or the wrestler wearing it) and "do you want to buy", or,
// when money is short, an offer to watch an advert for cash. What Yes buys is fixed when it
// opens.
class ShopConfirmPurchaseManager : public engine::Component {
public:
    engine::Event<bool> confirmation;
    engine::GameObject* _confirmScreen = nullptr;
    engine::GameObject* _confirmContent = nullptr;
    engine::GameObject* _insufficientFundsContent = nullptr;
    ui::Image* _itemImage = nullptr;
    ui::Text* _confirmText = nullptr;
    UICharacterVisualizer* _characterVisualizer = nullptr;

    void KInitialize();
    void Activate(const shoprules::PurchaseOffer& offer);
    void Deactivate();
    bool IsActive() const { return _isActive; }
    const shoprules::PurchaseOffer& Offer() const { return _offer; }

    void YesButton() { confirmation.Invoke(true); }
    void CancelButton() { confirmation.Invoke(false); }
    void InsufficientYesButton();
    void InsufficientNoButton() { confirmation.Invoke(false); }
    void FinishedWatchingAd();
    void FinishedTakedReward();

    // The question in the current language.
    static std::string QuestionFor(const shoprules::PurchaseOffer& offer);
    // "Price: 300 (you have 2000)" under the question.
    static std::string PriceLine(const shoprules::PurchaseOffer& offer, int money);

private:
    shoprules::PurchaseOffer _offer;
    bool _isActive = false;
};

// The shop screen: the boosts, wardrobe and extras tabs, the top bar, and the confirmation
// every purchase passes through.
class ShopManager : public LanguageCtrl {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action GoToHome;
    engine::Action goToLocker;

    // Scene fields.
    engine::GameObject* screen = nullptr;
    screens::PanelStack* _panels = nullptr;
    ShopBoostsManager* _boostsManager = nullptr;
    ShopWardrobeManager* _wardrobeManager = nullptr;
    ShopExtrasManager* _extrasManager = nullptr;
    ShopConfirmPurchaseManager* _confirmManager = nullptr;
    UIHeadlinePlayer* _playerHeadline = nullptr;
    UIHeadlineDate* _dateHeadline = nullptr;
    engine::GameObject* _tabMarks[3] = {nullptr, nullptr, nullptr};
    // The tutorial's pointer to the wardrobe tab (step GEAR), over a dark backdrop with the
    // wardrobe tab button (and the guide) raised above it.
    engine::GameObject* _blackGuide1 = nullptr;
    engine::GameObject* _tutorialBG = nullptr;
    ui::Canvas* _wardrobeButtonCanvas = nullptr;
    ui::Canvas* _guideCanvas = nullptr;
    // Room under the top bar for the tutorial's exit button, shown while the tutorial runs.
    engine::GameObject* _tutorialExitRoom = nullptr;
    // The show night's level-up, unlocked-promotion and perk panels, after a wardrobe purchase
    // that levelled the wrestler up; its end saves.
    RewardChain _levelUpChain;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    void BoostsButton();
    void WardrobeButton();
    // Makes the extras tab current.
    void ExtrasButton();
    bool extrasTabOpen() const { return _subscreen == 2; }
    int Subscreen() const { return _subscreen; }
    void BackButton();
    void HomeButton();

    void AskConfirmation(const shoprules::PurchaseOffer& offer);
    void Confirmation(bool p_confirmation);
    void BoughtItem();
    void BoughtItemWardrobe();
    void SavePlayerData();
    void ActivateTutorial();
    void DeactivateTutorial();
    // The backdrop's layer, and the one of what stands above it.
    static constexpr int BackdropOrder = 900, RaisedOrder = 950;
    bool InConfirmation() const { return _inConfirmation; }
    bool InLevelUpChain() const { return _levelUpChain.Running(); }

private:
    void SelectTab(int tab);
    void UpdateHeadline();
    int _subscreen = 0;
    bool _inConfirmation = false;
};
