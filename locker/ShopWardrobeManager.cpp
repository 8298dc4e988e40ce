/*
 * Runs the wardrobe tab, from listing the goods to taking the payment. UpdateContent sorts and
 * filters the catalogue and builds one carousel entry per listed item, so _shownList, _itemUIList
 * and _currentIndex must stay in step. Paging, picking a colour and buying change that state and
 * then call ShowSelectedItem, which redraws the whole tab from it. A purchase takes two calls:
 * BuyButton sends an offer out through AskConfirmation, and the answer comes back to
 * ConfirmationResult, which takes the money and marks the item as bought.
 */
#include "locker/ShopWardrobeManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/ColorSelectionUtils.h"
#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "locker/UICharacterVisualizer.h"
#include "locker/WardrobeDataManager.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

using Item = std::shared_ptr<ItemWardrobeData>;

PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

// Without a language manager the key itself is shown, so a caption is never blank for that reason.
// CharacterText falls back in the same way.
std::string ShopText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangShopText(key) : key;
}
std::string CharacterText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalCharacterText(key) : key;
}

// Decides which slot the preview puts the item in. Whatever is neither a full body nor a cloak is
// treated as a mask.
bool IsOutfit(const ItemWardrobeData& item) {
    return item.wardrobeType == Enums::WardrobeType::Fullbody || item.wardrobeType == Enums::WardrobeType::Cloak;
}

// A colour tried on in this tab wins over the item's stored selection until Deactivate clears the
// flag.
int ColorIndexOf(const ItemWardrobeData& item) {
    return item.wasColorModified ? item.modifiedIndex : ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(item);
}

}  // namespace

std::vector<Item> ShopWardrobeManager::DisplayOrder(std::vector<Item> byCost) {
    std::stable_sort(byCost.begin(), byCost.end(), [](const Item& a, const Item& b) {
        // False sorts before true, so cost 0 at level 3 comes ahead of cost 500 at level 1. Among
        // paid items level 1 precedes level 2, and at the same level a bonus of 2 precedes 5. The
        // sort is stable, so full ties keep their incoming order.
        auto key = [](const Item& i) { return std::make_tuple(i->cost != 0.0f, i->nSortingLevel, i->bonusOver); };
        return key(a) < key(b);
    });
    return byCost;
}

std::string ShopWardrobeManager::BubbleText(int value) {
    // Widened before negating, because the lowest int has no positive counterpart in an int. Zero
    // takes the plus branch and reads "+ 0".
    return value < 0 ? "- " + std::to_string(-static_cast<long long>(value)) : "+ " + std::to_string(value);
}

// Returns a reference to a static empty pointer when the index is outside the list, so callers
// test the result instead of the index. A reference into the list holds only until UpdateContent
// rebuilds it.
const Item& ShopWardrobeManager::Current() const {
    static const Item none;
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_shownList.size())) return none;
    return _shownList[static_cast<std::size_t>(_currentIndex)];
}

// The content is rebuilt at each opening, so the tab starts again at the first item.
void ShopWardrobeManager::Activate() {
    if (_wardrobeScreen) _wardrobeScreen->SetActive(true);
    UpdateContent();
    ActivateTutorial();
}

void ShopWardrobeManager::ActivateTutorial() {
    // Both guides are cleared first, so leaving the tutorial or moving to another step cannot
    // leave an old one showing.
    DeactivateTutorial();
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    if (!tutorial || !tutorial->isDoingTutorial) return;
    if (_blackGuide1) _blackGuide1->SetActive(tutorial->tutorialStep == Enums::TutorialSteps::GEAR);
    if (_blackGuide2) _blackGuide2->SetActive(tutorial->tutorialStep == Enums::TutorialSteps::APPLY_GEAR);
}

void ShopWardrobeManager::DeactivateTutorial() {
    if (_blackGuide1) _blackGuide1->SetActive(false);
    if (_blackGuide2) _blackGuide2->SetActive(false);
}

// The flag lives on the shared item and not in this tab, so it has to be cleared on leaving or the
// tried colour would show wherever the same item is used with it.
void ShopWardrobeManager::Deactivate() {
    if (_wardrobeScreen) _wardrobeScreen->SetActive(false);
    // Colours tried on here are not kept unless the item is worn in the locker.
    for (const auto& item : _gearList)
        if (item) item->wasColorModified = false;
}

void ShopWardrobeManager::UpdateContent() {
    WardrobeDataManager* wardrobe = WardrobeDataManager::instance;
    _gearList = wardrobe ? DisplayOrder(wardrobe->GetAllShopOutfitAndMaskUseCash()) : std::vector<Item>{};
    const InternetConnectionManager* connection = InternetConnectionManager::instance;
    _shownList.clear();
    for (const auto& item : _gearList) {
        // A missing connection manager counts as unpublished, so leaderboard and multiplayer items
        // stay out of the list. Of the rest, level 3 is still listed and level 4 is not.
        if (item->leaderboard && !(connection && connection->IsPublishCompetition())) continue;
        if (item->multiplayer && !(connection && connection->IsPublishMultiplay())) continue;
        if (item->nSortingLevel > 3) continue;
        _shownList.push_back(item);
    }
    _currentIndex = 0;
    // Stops a countdown left from the previous list, whose entries are about to be destroyed. The
    // pointers to them are dropped in the next step for the same reason.
    _hideTimer = -1.0f;
    _itemUIList.clear();
    if (_contentList && _contentPrefab) {
        // The old entries leave the carousel at once, so it takes the new ones in this frame.
        while (_contentList->childCount() > 0) _contentList->GetChild(_contentList->childCount() - 1)->DetachAndDestroy();
        for (std::size_t i = 0; i < _shownList.size(); ++i) _itemUIList.push_back(_contentPrefab(_contentList, static_cast<int>(i)));
    }
    if (_gridMovement) {
        // The carousel has to read its new children before it is sent to one of them. The move is
        // instant because the list was just replaced and there is nothing to slide from.
        _gridMovement->UpdateContentList();
        _gridMovement->InstantMoveIndex(0);
    }
    ShowSelectedItem();
}

// Entry i shows item i, so the index serves both lists. The single picture is used only when no
// entries were built; an index outside the entries gives null, which callers check.
UICharacterVisualizer* ShopWardrobeManager::Picture() const {
    if (_itemUIList.empty()) return _characterVisualizer;
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_itemUIList.size())) return nullptr;
    return _itemUIList[static_cast<std::size_t>(_currentIndex)];
}

// Counts down after a move and clears the other pictures once, in the frame where the timer drops
// below zero. Each move restarts it, so with a delay of 1 second quick paging clears nothing until
// a second after the last press, and the entry sliding out keeps its picture meanwhile.
void ShopWardrobeManager::Update() {
    if (_hideTimer < 0.0f) return;
    _hideTimer -= engine::Time::deltaTime();
    if (_hideTimer >= 0.0f) return;
    // Only the entry in view keeps its picture.
    for (int i = 0; i < static_cast<int>(_itemUIList.size()); ++i)
        if (i != _currentIndex && _itemUIList[static_cast<std::size_t>(i)]) _itemUIList[static_cast<std::size_t>(i)]->ClearContent();
}

void ShopWardrobeManager::NextItem() {
    // Needed because the clamp below would give -1 for an empty list. With five items the index
    // stops at 4. BackItem needs no such check, since its lower bound is 0.
    if (_shownList.empty()) return;
    _currentIndex = std::min(_currentIndex + 1, static_cast<int>(_shownList.size()) - 1);
    if (_gridMovement) _gridMovement->MoveIndex(_currentIndex);
    ShowSelectedItem();
    _hideTimer = _itemHideDelay;
}

void ShopWardrobeManager::BackItem() {
    _currentIndex = std::max(_currentIndex - 1, 0);
    if (_gridMovement) _gridMovement->MoveIndex(_currentIndex);
    ShowSelectedItem();
    _hideTimer = _itemHideDelay;
}

void ShopWardrobeManager::PickColor(int index) {
    const Item& item = Current();
    // The swatches are shared by all items, so an index may lie past the colours of this one.
    if (!item || index < 0 || index >= static_cast<int>(item->possibleColors.size())) return;
    item->modifiedIndex = index;
    item->wasColorModified = true;
    ShowSelectedItem();
}

// Redraws everything from the current state and changes none of it, so it can be called at any
// time; LangSelect relies on that to renew the texts after a language change.
void ShopWardrobeManager::ShowSelectedItem() {
    const Item& item = Current();
    if (_pageText)
        _pageText->SetText(_shownList.empty() ? std::string() : std::to_string(_currentIndex + 1) + " / " + std::to_string(_shownList.size()));
    const auto arrow = [](ui::CanvasGroup* group, bool usable) {
        if (!group) return;
        group->alpha = usable ? 1.0f : 0.0f;
        group->interactable = usable;
        group->blocksRaycasts = usable;
    };
    arrow(_backArrow, _currentIndex > 0);
    arrow(_nextArrow, _currentIndex + 1 < static_cast<int>(_shownList.size()));
    // With nothing listed, the fields are emptied here, since the code below reads the item
    // without further checks.
    if (!item) {
        if (UICharacterVisualizer* picture = Picture()) picture->ClearContent();
        if (_itemName) _itemName->SetText("");
        if (_priceField) _priceField->SetActive(false);
        for (ui::Text* bubble : _statusBubbles) bubble->gameObject()->parent()->SetActive(false);
        for (auto* swatch : _swatchList) swatch->SetActive(false);
        return;
    }
    // The name, with the colour shown.
    std::string name = item->itemName;
    const int colour = ColorIndexOf(*item);
    // An index outside the item's colours falls back to the first one: with three colours, index 5
    // names colour 0.
    if (!item->possibleColors.empty())
        name += " - " + item->possibleColors[static_cast<std::size_t>(colour >= 0 && colour < static_cast<int>(item->possibleColors.size()) ? colour : 0)].name;
    if (_itemName) _itemName->SetText(name);
    // Price or FREE; an owned item offers to be worn.
    if (_priceField) _priceField->SetActive(!item->bought);
    if (_itemPrice) {
        std::ostringstream price;
        // Rounds to the nearest whole number: 249.4 shows 249, and 249.5 becomes 250 after adding
        // the half and flooring.
        price << static_cast<long long>(std::floor(item->cost + 0.5f));
        _itemPrice->SetText(std::fabs(item->cost) < 0.01f ? ShopText("FREE") : price.str());
    }
    if (_buyCaption) _buyCaption->SetText(ShopText(item->bought ? "apply" : "buy_btn"));
    // Over and stat bonuses, not for an owned item.
    {
        std::vector<std::pair<std::string, int>> bonuses;
        if (!item->bought) {
            if (item->bonusOver != 0) bonuses.emplace_back(ShopText("over"), item->bonusOver);
            // Names and values are parallel lists, so the loop stops at the shorter one. Entries
            // without a name are skipped and take up no bubble.
            for (std::size_t i = 0; i < item->lstoptionName.size() && i < item->lstoptionValue.size(); ++i)
                if (!item->lstoptionName[i].empty()) bonuses.emplace_back(CharacterText(item->lstoptionName[i]), item->lstoptionValue[i]);
        }
        // Bonuses past the last bubble are not shown.
        for (std::size_t i = 0; i < _statusBubbles.size(); ++i) {
            ui::Text* bubble = _statusBubbles[i];
            engine::GameObject* box = bubble->gameObject()->parent();
            box->SetActive(i < bonuses.size());
            if (i >= bonuses.size()) continue;
            bubble->SetText(bonuses[i].first + "  " + BubbleText(bonuses[i].second));
            bubble->color = bonuses[i].second < 0 ? ui::Color{0.95f, 0.45f, 0.42f, 1.0f} : ui::Color{0.45f, 0.85f, 0.55f, 1.0f};
        }
    }
    for (std::size_t i = 0; i < _swatchList.size(); ++i) {
        engine::GameObject* swatch = _swatchList[i];
        const bool has = i < item->possibleColors.size();
        // one variant is still a colour to see; only an item without any hides the grid
        swatch->SetActive(has);
        if (!has) continue;
        if (auto* image = swatch->GetComponent<ui::Image>()) image->color = item->possibleColors[i].mainColor;
        if (auto* mark = swatch->FindChild("Selected")) mark->SetActive(static_cast<int>(i) == colour);
        if (auto* inner = swatch->FindChild("Secondary"))
            if (auto* image = inner->GetComponent<ui::Image>()) image->color = item->possibleColors[i].secondaryColor;
    }
    // The item on the wrestler.
    const PlayerData* player = LivePlayer();
    if (UICharacterVisualizer* picture = Picture(); picture && player) {
        // The item replaces only its own slot in the preview, and the rest comes from what the
        // player wears; the equipment itself is not changed. An outfit drops the worn mask unless
        // it is flagged to show the beard.
        if (IsOutfit(*item))
            picture->SetContent(player->playerSex, item, player->equippedHair, item->shouldShowBeard ? player->equippedMask : nullptr, true);
        else
            picture->SetContent(player->playerSex, player->equippedOutfit, player->equippedHair, item, false);
    }
}

void ShopWardrobeManager::BuyButton() {
    const Item& item = Current();
    if (!item) return;
    if (item->bought) {
        // The flag is set before the event is raised, so that whoever handles the event already
        // finds it.
        if (ScreenBlackboards::instance) ScreenBlackboards::instance->lockerMenuInfo.goToApplyClothing = true;
        goToApplyClothing.Invoke();
        return;
    }
    _selectedItemData = item;
    // The guide steps aside while the purchase is asked about; the answer brings it back.
    DeactivateTutorial();
    const PlayerData* player = LivePlayer();
    if (AskConfirmation) AskConfirmation(shoprules::OfferFor(item, player ? player->money() : 0));
}

// Returns true when the matter is settled, bought or dropped, and false when the player cannot
// pay. An invalid offer or a missing player ends it like a refusal, with nothing charged.
bool ShopWardrobeManager::ConfirmationResult(bool p_confirmation, const shoprules::PurchaseOffer& offer) {
    _selectedItemData = nullptr;
    PlayerData* player = LivePlayer();
    if (!p_confirmation || !offer.IsValid() || !player) {
        ActivateTutorial();
        return true;
    }
    // Too little money: the question comes back as the short-funds offer, still without the guide.
    if (!shoprules::CanPay(offer, player->money())) return false;
    // Only this purchase may mark a level-up.
    player->Over(player->Over());
    player->money(player->money() - static_cast<int>(offer.cost));
    offer.item->Bought();
    TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    // The step moves on before ActivateTutorial runs below, which is why the guide that comes back
    // is the one about wearing the item.
    if (tutorial && tutorial->isDoingTutorial) tutorial->tutorialStep = Enums::TutorialSteps::APPLY_GEAR;
    // Has to follow Bought, since it reads the item's bought flag to hide the price and bonuses
    // and to change the caption.
    ShowSelectedItem();
    ActivateTutorial();
    boughtItem.Invoke();
    // A purchase made during the tutorial is not saved here; otherwise the save comes after the
    // boughtItem listeners have been called.
    if (!(tutorial && tutorial->isDoingTutorial) && SaveManager::instance) SaveManager::instance->SaveData(nullptr);
    return true;
}
