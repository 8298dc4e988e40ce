/*
 * Runs the shop screen: one tab is current at a time, and the boosts and wardrobe tabs share one
 * purchase dialog. A tab calls AskConfirmation with a PurchaseOffer, the dialog keeps a copy and
 * fires its confirmation event, and Confirmation hands the answer back to the tab that _subscreen
 * names. A tab's boughtItem event moves the daily purchase challenge on. The extras tab and the
 * short-funds dialog both listen to the same AdsManager events, and each acts only while it is
 * showing. KInitialize has to run before the screen is used, as it connects these callbacks.
 */
#include "locker/ShopManager.h"

#include <cmath>

#include "data/ItemData.h"
#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Scene.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopBoostsManager.h"
#include "locker/ShopWardrobeManager.h"
#include "locker/UICharacterVisualizer.h"
#include "persistence/SaveManager.h"
#include "screens/PanelStack.h"
#include "shell/ads/AdsManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// Null when there is no PlayerDataManager or it holds no player; callers test for that before use.
PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

// With no LanguageDataManager the key itself comes back, so the sentences built below still have
// something to show.
std::string ShopText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangShopText(key) : key;
}

// An advert watched to the end pays its cash.
void PayAdvertReward() {
    PlayerData* player = LivePlayer();
    if (!player || !AdsManager::instance) return;
    player->money(player->money() + AdsManager::instance->CashReward());
    if (SFXPlayerManager::instance) SFXPlayerManager::instance->PlayMoneySFX();
    // Saved straight after the cash is added, so the reward does not wait for a later purchase to
    // be stored.
    if (SaveManager::instance) SaveManager::instance->SaveData(nullptr);
}

template <class T>
void ListenToAdverts(T* target) {
    if (!AdsManager::instance) return;
    // The listeners stay on the AdsManager and are not removed here, so they hold a weak handle:
    // once the target is gone, Get gives null and the call does nothing.
    auto self = engine::MakeWeak(target);
    AdsManager::instance->finishedTakedReward.AddListener([self] {
        if (T* t = self.Get()) t->FinishedTakedReward();
    });
    AdsManager::instance->finishedWatchingAd.AddListener([self] {
        if (T* t = self.Get()) t->FinishedWatchingAd();
    });
}

}  // namespace

// --- extras ---

void ShopExtrasManager::KInitialize() { ListenToAdverts(this); }
void ShopExtrasManager::Activate() {
    if (_extrasScreen) _extrasScreen->SetActive(true);
}
void ShopExtrasManager::Deactivate() {
    if (_extrasScreen) _extrasScreen->SetActive(false);
}
bool ShopExtrasManager::IsShown() const { return _extrasScreen && _extrasScreen->activeInHierarchy(); }
void ShopExtrasManager::WatchAdButton() {
    if (AdsManager::instance) AdsManager::instance->PlayRewardedVideoAd();
}
// An advert started from the purchase dialog reaches this handler too; the IsShown test leaves
// that reward to the dialog.
void ShopExtrasManager::FinishedTakedReward() {
    if (IsShown()) PayAdvertReward();
}
void ShopExtrasManager::FinishedWatchingAd() {
    if (IsShown()) updateHeader.Invoke();
}

// --- the question ---

std::string ShopConfirmPurchaseManager::QuestionFor(const shoprules::PurchaseOffer& offer) {
    if (!offer.item) return {};
    const ItemData& item = *offer.item;
    if (item.itemType == Enums::ItemType::WARDROBE)
        return ShopText("do_want_by") + " <b>" + item.itemName + "</b> " + ShopText("for_your_wardrobe");
    // A wardrobe name is used as stored, while the other names are keys looked up in the shop
    // texts.
    std::string name = ShopText(item.itemName);
    const std::string what = "<b>" + std::to_string(offer.quantity) + " x " + name + "</b> ";
    // An item tied to no card position asks about the general inventory; the others go on to name
    // their position.
    if (item.inventoryPosition == Enums::InventoryPosition::NONE) return ShopText("do_wnat_by_extra") + " " + what + ShopText("for_your_inventory");
    std::string sentence = ShopText("for_your_position_inventory");
    const std::string position = "<b>" + ShopText(EnumToString(item.inventoryPosition)) + "</b>";
    // Ten is the length of the [POSITION] tag. A translation without the tag is kept as it is and
    // names no position.
    if (auto at = sentence.find("[POSITION]"); at != std::string::npos) sentence.replace(at, 10, position);
    return ShopText("do_wnat_by_extra") + " " + what + sentence;
}

std::string ShopConfirmPurchaseManager::PriceLine(const shoprules::PurchaseOffer& offer, int money) {
    // The question says what the purchase costs and what the player has, before Yes.
    std::string line = ShopText("purchase_price");
    // Fills the first occurrence of a tag; a translation that lacks the tag keeps its text
    // unchanged.
    const auto put = [&line](std::string_view tag, long long value) {
        if (auto at = line.find(tag); at != std::string::npos) line.replace(at, tag.size(), "<b>" + std::to_string(value) + "</b>");
    };
    // A free item says so, as its price field does.
    if (std::fabs(offer.cost) < 0.01f) {
        if (auto at = line.find("[PRICE]"); at != std::string::npos) line.replace(at, 7, "<b>" + ShopText("FREE") + "</b>");
    } else {
        // Rounds to the nearest whole number, halves up: 299.5 + 0.5 floors to 300, while 299.4 +
        // 0.5 = 299.9 floors to 299.
        put("[PRICE]", static_cast<long long>(std::floor(offer.cost + 0.5f)));
    }
    put("[MONEY]", money);
    return line;
}

void ShopConfirmPurchaseManager::KInitialize() { ListenToAdverts(this); }

// Fills the dialog but does not open its panel, which ShopManager does after this call. With
// haveFunds false only the advert offer is switched on, and the question, picture and price are
// left untouched.
void ShopConfirmPurchaseManager::Activate(const shoprules::PurchaseOffer& offer) {
    _offer = offer;
    if (_confirmContent) _confirmContent->SetActive(offer.haveFunds);
    if (_insufficientFundsContent) _insufficientFundsContent->SetActive(!offer.haveFunds);
    if (offer.haveFunds && offer.item) {
        const PlayerData* player = LivePlayer();
        // Null for other item types, and also for a WARDROBE item that is not an ItemWardrobeData;
        // both fall back to the plain picture.
        auto wardrobe = offer.item->itemType == Enums::ItemType::WARDROBE ? std::dynamic_pointer_cast<ItemWardrobeData>(offer.item) : nullptr;
        if (_characterVisualizer) _characterVisualizer->gameObject()->SetActive(wardrobe != nullptr);
        if (_itemImage) _itemImage->gameObject()->SetActive(!wardrobe && offer.item->itemSprite);
        if (wardrobe && _characterVisualizer && player) {
            const bool outfit = wardrobe->wardrobeType == Enums::WardrobeType::Fullbody || wardrobe->wardrobeType == Enums::WardrobeType::Cloak;
            // A full-body or cloak piece takes the place of the equipped outfit; another piece is
            // passed along with that outfit, so the preview keeps what the wrestler wears.
            if (outfit) _characterVisualizer->SetContent(player->playerSex, wardrobe, player->equippedHair, nullptr, true);
            else _characterVisualizer->SetContent(player->playerSex, player->equippedOutfit, player->equippedHair, wardrobe, false);
        } else if (_itemImage) {
            _itemImage->sprite = offer.item->itemSprite;
        }
        if (_confirmText) _confirmText->SetText(QuestionFor(offer) + "\n" + PriceLine(offer, player ? player->money() : 0));
    }
    _isActive = true;
}

// Only drops the flag that lets advert events through; ShopManager::Confirmation closes the panel
// itself.
void ShopConfirmPurchaseManager::Deactivate() { _isActive = false; }

// Starts the advert and leaves the dialog open; the cash comes later through FinishedTakedReward,
// which needs _isActive still set.
void ShopConfirmPurchaseManager::InsufficientYesButton() {
    if (AdsManager::instance) AdsManager::instance->PlayRewardedVideoAd();
}
void ShopConfirmPurchaseManager::FinishedTakedReward() {
    if (_isActive) PayAdvertReward();
}
// Answers no, which closes the dialog without buying, so the player has to ask for the item again.
// The reward event must come first: this answer clears _isActive, and the cash would then be
// skipped.
void ShopConfirmPurchaseManager::FinishedWatchingAd() {
    if (_isActive) confirmation.Invoke(false);
}

// --- the shop ---

void ShopManager::KInitialize() {
    if (screen) screen->SetActive(false);
    if (_boostsManager) {
        _boostsManager->boughtItem.AddListener([this] { BoughtItem(); });
        _boostsManager->AskConfirmation = [this](const shoprules::PurchaseOffer& o) { AskConfirmation(o); };
    }
    if (_wardrobeManager) {
        _wardrobeManager->boughtItem.AddListener([this] { BoughtItemWardrobe(); });
        _wardrobeManager->AskConfirmation = [this](const shoprules::PurchaseOffer& o) { AskConfirmation(o); };
        _wardrobeManager->goToApplyClothing.AddListener([this] { goToLocker.Invoke(); });
    }
    if (_extrasManager) {
        _extrasManager->updateHeader.AddListener([this] { UpdateHeadline(); });
        _extrasManager->KInitialize();
    }
    if (_confirmManager) {
        _confirmManager->confirmation.AddListener([this](bool yes) { Confirmation(yes); });
        _confirmManager->KInitialize();
    }
    // Runs after its boughtItem listener and AskConfirmation are set, so both are ready whatever
    // its start-up does.
    if (_boostsManager) _boostsManager->KInitialize();
    // The back key on one of the level-up panels ends the chain at once; its end saves.
    _levelUpChain.options.back = RewardChain::Back::Ends;
    _levelUpChain.options.finished = [this] {
        UpdateHeadline();
        SavePlayerData();
    };
}

void ShopManager::KUpdate() {
    if (_boostsManager) _boostsManager->KUpdate();
}

void ShopManager::KOnEnable() {
    if (screen) screen->SetActive(true);
    if (_tutorialExitRoom) _tutorialExitRoom->SetActive(TutorialRunning());
    // the home screen's shop link: the tab and the offer it names, once
    const bool linked = ScreenBlackboards::instance && ScreenBlackboards::instance->shopMenuInfo.TakeShopLink();
    const ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    if (linked && shop && shop->HomeShopLink().Store == 1) {
        WardrobeButton();
    } else if (linked && shop && shop->HomeShopLink().Store == 2) {
        ExtrasButton();
    } else {
        BoostsButton();
        // Comes after BoostsButton, so the tab is already active when it scrolls to and marks the
        // offer.
        if (linked && shop && _boostsManager) _boostsManager->ShowLinkedItem(shop->HomeShopLink().ItemName);
    }
    UpdateHeadline();
}

void ShopManager::KOnDisable() {
    if (_panels) _panels->CloseAll();
    if (screen) screen->SetActive(false);
}

void ShopManager::UpdateHeadline() {
    if (_playerHeadline) _playerHeadline->UpdateContent();
    if (_dateHeadline) _dateHeadline->UpdateContent();
}

// _subscreen is more than a display value: Confirmation reads it to choose which tab gets the
// answer. Selecting the current tab again runs its Activate again.
void ShopManager::SelectTab(int tab) {
    _subscreen = tab;
    if (_boostsManager) tab == 0 ? _boostsManager->Activate() : _boostsManager->Deactivate();
    if (_wardrobeManager) tab == 1 ? _wardrobeManager->Activate() : _wardrobeManager->Deactivate();
    if (_extrasManager) tab == 2 ? _extrasManager->Activate() : _extrasManager->Deactivate();
    for (int i = 0; i < 3; ++i)
        if (_tabMarks[i]) _tabMarks[i]->SetActive(i == tab);
}

void ShopManager::BoostsButton() {
    SelectTab(0);
    ActivateTutorial();
}
void ShopManager::WardrobeButton() {
    SelectTab(1);
    DeactivateTutorial();
}

void ShopManager::ActivateTutorial() {
    // Starts from the cleared state, so opening the boosts tab outside step GEAR leaves no
    // backdrop or raised canvas behind.
    DeactivateTutorial();
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    if (!(tutorial && tutorial->isDoingTutorial && tutorial->tutorialStep == Enums::TutorialSteps::GEAR)) return;
    // Only the wardrobe tab button is reachable above the backdrop.
    if (_blackGuide1) _blackGuide1->SetActive(true);
    if (_tutorialBG) _tutorialBG->SetActive(true);
    if (_wardrobeButtonCanvas) _wardrobeButtonCanvas->SetOrder(RaisedOrder);
    if (_guideCanvas) _guideCanvas->SetOrder(RaisedOrder);
}

void ShopManager::DeactivateTutorial() {
    if (_blackGuide1) _blackGuide1->SetActive(false);
    if (_tutorialBG) _tutorialBG->SetActive(false);
    if (_wardrobeButtonCanvas) _wardrobeButtonCanvas->ResetOrder();
    if (_guideCanvas) _guideCanvas->ResetOrder();
}
void ShopManager::ExtrasButton() { SelectTab(2); }

// Ignored while a question is open, so the screen is not left with a purchase unanswered.
void ShopManager::BackButton() {
    if (!_inConfirmation) GoToHome.Invoke();
}
void ShopManager::HomeButton() { BackButton(); }

void ShopManager::AskConfirmation(const shoprules::PurchaseOffer& offer) {
    if (!_confirmManager) return;
    _inConfirmation = true;
    _confirmManager->Activate(offer);
    // When the question comes back over a panel that is still open, the IsOpen test keeps it from
    // being stacked twice.
    if (_panels && _confirmManager->_confirmScreen && !_panels->IsOpen(_confirmManager->_confirmScreen)) {
        // Back or Escape on the dialog answers no.
        _panels->Open(_confirmManager->_confirmScreen, [this] {
            if (_inConfirmation) Confirmation(false);
        });
    }
}

void ShopManager::Confirmation(bool p_confirmation) {
    // A second answer to the same question finds _inConfirmation false and is dropped, so one
    // question cannot buy twice.
    if (!_confirmManager || !_inConfirmation) return;
    // A copy, because asking again below makes the dialog overwrite the offer it holds.
    const shoprules::PurchaseOffer offer = _confirmManager->Offer();
    // Cleared before Close: if closing runs the panel's callback, it finds the flag false and does
    // not answer no on top of this answer.
    _inConfirmation = false;
    _confirmManager->Deactivate();
    if (_panels && _confirmManager->_confirmScreen) _panels->Close(_confirmManager->_confirmScreen);
    // Stays true when neither tab takes the answer, so the question is not asked again.
    bool paid = true;
    if (_subscreen == 0 && _boostsManager) paid = _boostsManager->ConfirmationResult(p_confirmation, offer);
    else if (_subscreen == 1 && _wardrobeManager) paid = _wardrobeManager->ConfirmationResult(p_confirmation, offer);
    UpdateHeadline();
    if (!paid) {
        // Yes with too little money now: the question comes back as the short-funds offer.
        shoprules::PurchaseOffer again = offer;
        // The item, price and quantity stay as first asked; only this flag changes, which makes
        // Activate show the advert offer.
        again.haveFunds = false;
        AskConfirmation(again);
    }
}

// Shared by both buying tabs: each purchase counts one step of the challenge, whatever its price
// or quantity.
void ShopManager::BoughtItem() {
    if (DailyChallengesDataManager* daily = DailyChallengesDataManager::instance) {
        auto& challenge = daily->_challengeMakePurchase;
        challenge.ChallengeProgress(challenge.ChallengeProgress() + 1);
        if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData(nullptr);
    }
    UpdateHeadline();
}

void ShopManager::BoughtItemWardrobe() {
    BoughtItem();
    // A purchase whose over bonus levelled the wrestler up shows the level, the promotions it
    // opened and its perks; the chain's end saves.
    _levelUpChain.Start();
}

// The boost store is saved from the callback of the player save, so the two run in order. The
// callback ignores its arguments, so the second save follows whatever the first reported, and it
// looks up SaveManager again because it may run later.
void ShopManager::SavePlayerData() {
    if (!SaveManager::instance) return;
    SaveManager::instance->SaveData([](bool, const std::string&) {
        if (SaveManager::instance) SaveManager::instance->SaveBoostStoreData(nullptr);
    });
}
