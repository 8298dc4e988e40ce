/*
 * Runs the wardrobe page: it lists a category's items, previews the entry in view on the wrestler,
 * and puts that entry on or takes it off. Activate or SelectedCategory leads to BuildCategory,
 * which fills _itemList, _entryIds and _contentUIList together. Paging, colour picks and applying
 * then end in ShowSelected, which redraws texts, swatches and picture from _currentIndex. An index
 * is a position in the carousel, while an id is what _entryIds holds there: an item's index or
 * DefaultId. Previews never change the player; ItemSelected alone writes the equipped slots and
 * stores a picked colour. KUpdate adds the delayed clearing of pictures out of view and the
 * dragging of the tab strip.
 */
#include "locker/LockerClothingManager.h"

#include <algorithm>

#include "data/ColorSelectionUtils.h"
#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "locker/UICharacterVisualizer.h"
#include "locker/WardrobeDataManager.h"
#include "engine/Time.h"
#include "persistence/SaveManager.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Input.h"
#include "ui/Text.h"
#include "ui/Geometry.h"

namespace {

using Item = std::shared_ptr<ItemWardrobeData>;

// The player is looked up afresh at each use and may be null, so callers check it first.
PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
// Without a language manager the key itself becomes the text.
std::string LockerText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLockerText(key) : key;
}

// The slot an item is worn in.
Item* SlotOf(PlayerData& player, const ItemWardrobeData& item) {
    // The result points into the player, so a caller can both compare what is worn and replace it.
    // Types that share a slot displace each other: putting on a beard removes a worn mask, and a
    // cloak replaces a fullbody outfit.
    switch (item.wardrobeType) {
        case Enums::WardrobeType::Fullbody:
        case Enums::WardrobeType::Cloak: return &player.equippedOutfit;
        case Enums::WardrobeType::Mask:
        case Enums::WardrobeType::Beard: return &player.equippedMask;
        case Enums::WardrobeType::Hair: return &player.equippedHair;
    }
    // A type outside the switch has no slot; ButtonKey and ItemSelected both test for this null.
    return nullptr;
}

// A colour picked but not yet applied wins over the stored one. The result is not checked against
// possibleColors here, so code that indexes with it must do that.
int ColorIndexOf(const ItemWardrobeData& item) {
    return item.wasColorModified ? item.modifiedIndex : ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(item);
}

// The mask slot can hold a mask or a beard. The hair previews pass it through here, so a worn
// beard stays in the picture and a worn mask is left out, while the slot itself is untouched.
Item BeardOnly(const Item& maskSlot) {
    return maskSlot && maskSlot->wardrobeType == Enums::WardrobeType::Beard ? maskSlot : nullptr;
}

}  // namespace

// Each opening starts on Gear with the tab strip at its beginning. The category has to be set
// before BuildCategory, which reads it, and _open is what lets KUpdate and LangSelect act.
void LockerClothingManager::Activate() {
    _open = true;
    if (_clothingScreen) _clothingScreen->SetActive(true);
    _currentCategory = Gear;
    _categoryShowIndex = 0;
    canDrag = false;
    BuildCategory();
    VisibleCategory();
    ActivateTutorial();
}

// Clears the earlier guides before showing those of the current step, so it can be called again
// whenever the step changes, as ItemSelected does.
void LockerClothingManager::ActivateTutorial() {
    DeactivateTutorial();
    if (_tutorialExitRoom) _tutorialExitRoom->SetActive(TutorialRunning());
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    if (!tutorial || !tutorial->isDoingTutorial) return;
    if (_blackGuide1) _blackGuide1->SetActive(tutorial->tutorialStep == Enums::TutorialSteps::APPLY_GEAR);
    if (tutorial->tutorialStep != Enums::TutorialSteps::FINISHED_GEAR) return;
    // Worn: the page darkens and only Back, the way on, stands above it.
    if (_blackGuide2) _blackGuide2->SetActive(true);
    if (_tutorialBG) _tutorialBG->SetActive(true);
    // RaisedOrder (1200) is greater than BackdropOrder (1100); DeactivateTutorial gives both
    // canvases their own order back.
    if (_backButtonCanvas) _backButtonCanvas->SetOrder(RaisedOrder);
    if (_backGuideCanvas) _backGuideCanvas->SetOrder(RaisedOrder);
}

// Affects the widgets only and leaves the tutorial step as it is, so ActivateTutorial can call it
// first and then read the step.
void LockerClothingManager::DeactivateTutorial() {
    if (_blackGuide1) _blackGuide1->SetActive(false);
    if (_blackGuide2) _blackGuide2->SetActive(false);
    if (_tutorialBG) _tutorialBG->SetActive(false);
    if (_backButtonCanvas) _backButtonCanvas->ResetOrder();
    if (_backGuideCanvas) _backGuideCanvas->ResetOrder();
}

void LockerClothingManager::Deactivate() {
    _open = false;
    DeactivateTutorial();
    if (_clothingScreen) _clothingScreen->SetActive(false);
    // Colours picked but never applied are dropped. The items are shared objects, so a flag left
    // set could outlive the page; modifiedIndex may keep its value, because ColorIndexOf reads it
    // only while the flag is set.
    for (const auto& item : _itemList)
        if (item) item->wasColorModified = false;
    _hideTimer = -1.0f;
    canDrag = false;
}

// Hides every tab, then shows a window of them. With five tabs, three visible and
// _categoryShowIndex 2, tabs 2, 3 and 4 appear. With no tabs the second loop does not run, so the
// remainder is never taken by zero.
void LockerClothingManager::VisibleCategory() {
    for (engine::GameObject* tab : _menuTabList)
        if (tab) tab->SetActive(false);
    const int count = static_cast<int>(_menuTabList.size());
    for (int i = 0; i < std::min(_visibleMenuTabCount, count); ++i)
        if (engine::GameObject* tab = _menuTabList[static_cast<std::size_t>((_categoryShowIndex + i) % count)]) tab->SetActive(true);
}

void LockerClothingManager::NextCategoryVisible() {
    // The last start that still fills the window: five tabs with three visible give 2. With fewer
    // tabs than places the difference is negative and becomes 0, so the strip stays put.
    const int last = std::max(0, static_cast<int>(_menuTabList.size()) - _visibleMenuTabCount);
    _categoryShowIndex = std::min(_categoryShowIndex + 1, last);
    VisibleCategory();
}

void LockerClothingManager::BackCategoryVisible() {
    _categoryShowIndex = std::max(_categoryShowIndex - 1, 0);
    VisibleCategory();
}

void LockerClothingManager::KUpdate() {
    if (!_open) return;
    // Counted before the touch check below, so the delay also runs out while nobody touches the
    // screen. Crossing below zero happens once per start, so the pictures are cleared once and the
    // timer then rests.
    if (_hideTimer >= 0.0f) {
        _hideTimer -= engine::Time::deltaTime();
        if (_hideTimer < 0.0f) HideOtherItems();
    }
    // The tab strip follows a drag that began on one of its tabs. The pointer is measured in
    // widths of the screen, so the strip moves as far for a mouse as for a finger.
    if (ui::Input::touchCount() == 0 && !canDrag) return;
    // While canDrag is set this is reached even at a touch count of zero, so that an Ended or
    // Canceled phase can still clear the flag.
    const ui::Touch touch = ui::Input::GetTouch(0);
    const float x = touch.position.x / ui::kReferenceWidth;
    switch (touch.phase) {
        case ui::TouchPhase::Began: {
            // Only a press whose selected object carries TabTag starts a drag; any other press
            // clears canDrag, and its movement is ignored.
            engine::GameObject* selected = ui::EventSystem::currentSelectedGameObject();
            canDrag = selected && selected->tag == TabTag;
            lastMousePos = {x, touch.position.y / ui::kReferenceHeight};
            break;
        }
        case ui::TouchPhase::Moved:
        case ui::TouchPhase::Stationary:
            if (!canDrag) break;
            // Moving left brings later tabs, moving right earlier ones. With a sensibility of
            // 0.05, a press at 0.50 that reaches 0.44 has moved -0.06 and slides one tab. The
            // anchor then becomes 0.44, so the next step needs a position below 0.39.
            if (x - lastMousePos.x < -_tabDragSensibility) {
                lastMousePos.x = x;
                NextCategoryVisible();
            } else if (x - lastMousePos.x > _tabDragSensibility) {
                lastMousePos.x = x;
                BackCategoryVisible();
            }
            break;
        case ui::TouchPhase::Ended:
        case ui::TouchPhase::Canceled: canDrag = false; break;
    }
}

// Expects a Category value and returns to the first entry. Any other number gives a page without
// entries.
void LockerClothingManager::SelectedCategory(int p_id) {
    _currentCategory = p_id;
    BuildCategory();
}

// Rebuilds the page's lists from the player and the wardrobe. The ids must be complete before the
// pictures are made, because both are matched by position, and ShowSelected comes last because it
// reads all of them.
void LockerClothingManager::BuildCategory() {
    _itemList.clear();
    _entryIds.clear();
    const PlayerData* player = LivePlayer();
    WardrobeDataManager* wardrobe = WardrobeDataManager::instance;
    const Enums::Sex sex = player ? player->playerSex : Enums::Sex::Male;
    if (player) {
        if (_currentCategory == Gear) {
            _itemList = player->GetWardrobeOutfits();
        } else if (_currentCategory == Face) {
            _itemList = player->GetWardrobeMasks();
            if (wardrobe) {
                // Beards follow the owned masks in the same list, so an id on the face page can
                // mean either; the item's wardrobeType tells them apart.
                const auto beards = sex == Enums::Sex::Female ? wardrobe->GetAllFeMaleBeard() : wardrobe->GetAllMaleBeard();
                _itemList.insert(_itemList.end(), beards.begin(), beards.end());
            }
        } else if (_currentCategory == Hair && wardrobe) {
            _itemList = sex == Enums::Sex::Female ? wardrobe->GetAllFeMaleHair() : wardrobe->GetAllMaleHair();
        }
    }
    // Two items give the ids 0, 1 and, with a "none", -2, so the "none" stands at index 2.
    for (std::size_t i = 0; i < _itemList.size(); ++i) _entryIds.push_back(static_cast<int>(i));
    // A woman always keeps her hair: her hair category has no "none".
    const bool noneEntry = _currentCategory != Hair || sex != Enums::Sex::Female;
    // The range test keeps an unknown category from getting a "none" that ItemSelected could not
    // apply.
    if (noneEntry && _currentCategory >= Gear && _currentCategory <= Hair) _entryIds.push_back(DefaultId);
    _currentIndex = 0;
    for (int i = 0; i < 3; ++i)
        if (_tabMarks[i]) _tabMarks[i]->SetActive(i == _currentCategory);
    // Emptied before the old pictures are destroyed, so no pointer to them remains. If no entries
    // can be made the list stays empty, and PictureOf turns to the single picture.
    _contentUIList.clear();
    _hideTimer = -1.0f;
    if (_contentList && _contentPrefab) {
        // The old entries leave the carousel at once, so it takes the new ones in this frame.
        while (_contentList->childCount() > 0) _contentList->GetChild(_contentList->childCount() - 1)->DetachAndDestroy();
        for (std::size_t i = 0; i < _entryIds.size(); ++i) _contentUIList.push_back(_contentPrefab(_contentList, static_cast<int>(i)));
    }
    // The carousel can count its entries only after they are made; it then jumps to the first
    // without sliding.
    if (_contentController) {
        _contentController->UpdateContentList();
        _contentController->InstantMoveIndex(0);
    }
    ShowSelected();
}

// Gives -1 when no entry is in view, which differs from DefaultId (-2), the id of a real entry.
int LockerClothingManager::CurrentId() const {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_entryIds.size())) return -1;
    return _entryIds[static_cast<std::size_t>(_currentIndex)];
}

// Holds null for the "none" entry and for an empty page. The reference points into _itemList, so
// it must not be kept across BuildCategory, which clears that list.
const Item& LockerClothingManager::CurrentItem() const {
    static const Item none;
    const int id = CurrentId();
    if (id < 0 || id >= static_cast<int>(_itemList.size())) return none;
    return _itemList[static_cast<std::size_t>(id)];
}

// Stops at the last entry instead of wrapping round.
void LockerClothingManager::NextItem() {
    if (_entryIds.empty()) return;
    _currentIndex = std::min(_currentIndex + 1, static_cast<int>(_entryIds.size()) - 1);
    if (_contentController) _contentController->MoveIndex(_currentIndex);
    ShowSelected();
    // Each move restarts the wait, so quick paging keeps the neighbouring pictures until the
    // wrestler has rested on one entry for _itemHideDelay seconds.
    _hideTimer = _itemHideDelay;
}

// The lower bound of 0 also covers an empty page, which ShowSelected can draw.
void LockerClothingManager::BackItem() {
    _currentIndex = std::max(_currentIndex - 1, 0);
    if (_contentController) _contentController->MoveIndex(_currentIndex);
    ShowSelected();
    _hideTimer = _itemHideDelay;
}

// Without carousel pictures, the one shared picture stands only for the entry in view, so any
// other index gets null.
UICharacterVisualizer* LockerClothingManager::PictureOf(int index) const {
    if (_contentUIList.empty()) return index == _currentIndex ? _characterVisualizer : nullptr;
    if (index < 0 || index >= static_cast<int>(_contentUIList.size())) return nullptr;
    return _contentUIList[static_cast<std::size_t>(index)];
}

void LockerClothingManager::HideOtherItems() {
    // The entries out of view give their pictures back; the "none" entries of face and hair
    // keep theirs.
    for (int i = 0; i < static_cast<int>(_contentUIList.size()); ++i) {
        // The entry in view keeps its picture. A cleared one is filled again by ShowSelected when
        // it is reached.
        if (i == _currentIndex) continue;
        if (_entryIds[static_cast<std::size_t>(i)] == DefaultId && _currentCategory != Gear) continue;
        if (_contentUIList[static_cast<std::size_t>(i)]) _contentUIList[static_cast<std::size_t>(i)]->ClearContent();
    }
}

// Marks the colour on the item and redraws; nothing is stored until ItemSelected applies it.
void LockerClothingManager::PickColor(int index) {
    const Item& item = CurrentItem();
    if (!item || index < 0 || index >= static_cast<int>(item->possibleColors.size())) return;
    // Tapping the colour already shown must not set the flag, or the button of a worn item would
    // change from "remove_btn" to "apply_btn" with nothing to apply.
    if (index == ColorIndexOf(*item)) return;
    item->modifiedIndex = index;
    item->wasColorModified = true;
    ShowSelected();
}

// An item counts as worn when its slot holds the very same object. A worn item with a newly picked
// colour still reads "apply_btn", matching ItemSelected, which then stores the colour instead of
// taking the item off.
std::string LockerClothingManager::ButtonKey(int p_id) const {
    if (p_id < 0 || p_id >= static_cast<int>(_itemList.size())) return "apply_btn";
    const Item& item = _itemList[static_cast<std::size_t>(p_id)];
    PlayerData* player = LivePlayer();
    Item* slot = player && item ? SlotOf(*player, *item) : nullptr;
    if (slot && *slot == item) return item->wasColorModified ? "apply_btn" : "remove_btn";
    return "apply_btn";
}

// Redraws everything that depends on the entry in view. It has to follow any change of index, slot
// or colour, since the widgets keep no link to that data.
void LockerClothingManager::ShowSelected() {
    const int id = CurrentId();
    const Item& item = CurrentItem();
    if (_pageText)
        _pageText->SetText(_entryIds.empty() ? std::string() : std::to_string(_currentIndex + 1) + " / " + std::to_string(_entryIds.size()));
    if (_buttonText) _buttonText->SetText(LockerText(ButtonKey(id)));
    std::string name;
    if (id == DefaultId) {
        WardrobeDataManager* wardrobe = WardrobeDataManager::instance;
        // The "none" of gear bears the default outfit's name if there is one; otherwise a "none"
        // entry uses the "clean" text.
        name = _currentCategory == Gear && wardrobe && wardrobe->DefaultOutfit() ? wardrobe->DefaultOutfit()->itemName : LockerText("clean");
    } else if (item) {
        name = item->itemName;
        // An index outside the list falls back to the first colour for the name: index 5 among
        // three colours names colour 0.
        const int colour = ColorIndexOf(*item);
        if (!item->possibleColors.empty())
            name += " - " + item->possibleColors[static_cast<std::size_t>(colour >= 0 && colour < static_cast<int>(item->possibleColors.size()) ? colour : 0)].name;
    }
    if (_nameText) _nameText->SetText(name);
    for (std::size_t i = 0; i < _swatchList.size(); ++i) {
        // An item with two colours shows the first two swatches and hides the rest; the "none"
        // entry hides them all.
        const bool has = item && i < item->possibleColors.size();
        _swatchList[i]->SetActive(has);
        if (!has) continue;
        if (auto* image = _swatchList[i]->GetComponent<ui::Image>()) image->color = item->possibleColors[i].mainColor;
        if (auto* inner = _swatchList[i]->FindChild("Secondary"))
            if (auto* image = inner->GetComponent<ui::Image>()) image->color = item->possibleColors[i].secondaryColor;
        if (auto* mark = _swatchList[i]->FindChild("Selected")) mark->SetActive(static_cast<int>(i) == ColorIndexOf(*item));
    }
    ShowImages(_currentIndex);
}

// Dresses the picture in what the player wears, with the entry at this index in place of its own
// slot. The player is only read, so paging through entries changes nothing worn.
void LockerClothingManager::ShowImages(int index) {
    UICharacterVisualizer* picture = PictureOf(index);
    const PlayerData* player = LivePlayer();
    const int id = index >= 0 && index < static_cast<int>(_entryIds.size()) ? _entryIds[static_cast<std::size_t>(index)] : -1;
    static const Item none;
    const Item& item = id >= 0 && id < static_cast<int>(_itemList.size()) ? _itemList[static_cast<std::size_t>(id)] : none;
    if (!picture || !player) return;
    const Enums::Sex sex = player->playerSex;
    if (id == DefaultId) {
        if (_currentCategory == Gear) {
            // the default outfit keeps the worn mask or beard when it says so, as every outfit does
            const WardrobeDataManager* wardrobe = WardrobeDataManager::instance;
            const Item defaultOutfit = wardrobe ? wardrobe->DefaultOutfit() : nullptr;
            const bool keepsFace = !defaultOutfit || defaultOutfit->shouldShowBeard;
            // The outfit is passed as null, the same value ItemSelected stores when this entry is
            // applied.
            picture->SetContent(sex, nullptr, player->equippedHair, keepsFace ? player->equippedMask : nullptr, true);
        }
        else if (_currentCategory == Face) picture->SetContent(sex, player->equippedOutfit, player->equippedHair, nullptr, false);
        else picture->SetContent(sex, player->equippedOutfit, nullptr, BeardOnly(player->equippedMask), false);
        return;
    }
    if (!item) {
        // An empty category (a hair list with nothing in it) shows nothing, and never fails.
        picture->ClearContent();
        return;
    }
    switch (item->wardrobeType) {
        case Enums::WardrobeType::Fullbody:
        case Enums::WardrobeType::Cloak:
            // An outfit whose shouldShowBeard is false is drawn without the worn mask or beard,
            // though that stays equipped.
            picture->SetContent(sex, item, player->equippedHair, item->shouldShowBeard ? player->equippedMask : nullptr, true);
            break;
        case Enums::WardrobeType::Mask:
        case Enums::WardrobeType::Beard:
            // A mask and a beard take the same place in the picture, just as they share one slot.
            picture->SetContent(sex, player->equippedOutfit, player->equippedHair, item, false);
            break;
        case Enums::WardrobeType::Hair:
            picture->SetContent(sex, player->equippedOutfit, item, BeardOnly(player->equippedMask), false);
            break;
    }
}

// Takes an entry id, not a carousel index. The slot changes first, then a picked colour is stored,
// and only then is the page redrawn, so the button already shows the new state.
void LockerClothingManager::ItemSelected(int p_id) {
    PlayerData* player = LivePlayer();
    if (!player) return;
    // The "none" empties the category's slot; an empty outfit slot stands for the default outfit.
    if (p_id == DefaultId) {
        if (_currentCategory == Gear) player->equippedOutfit = nullptr;
        else if (_currentCategory == Face) player->equippedMask = nullptr;
        else if (_currentCategory == Hair) player->equippedHair = nullptr;
    } else if (p_id >= 0 && p_id < static_cast<int>(_itemList.size())) {
        const Item& item = _itemList[static_cast<std::size_t>(p_id)];
        Item* slot = SlotOf(*player, *item);
        if (!slot) return;
        // The flag must be read before it is cleared below. If a worn item has colour 2 picked on
        // its swatches, the first tap keeps it on and stores colour 2, and the next tap takes it
        // off.
        if (*slot == item && !item->wasColorModified) {
            *slot = nullptr;  // tapping what is worn takes it off
        } else {
            *slot = item;
            if (item->wardrobeType != Enums::WardrobeType::Hair) item->used = true;
        }
        if (item->wasColorModified) {
            ColorSelectionUtils::SetWardrobeItemSelectedColorIndex(*item, item->modifiedIndex);
            item->wasColorModified = false;
        }
    } else {
        // An id that matches no entry, such as the -1 of an empty page, leaves without redrawing
        // or saving.
        return;
    }
    ShowSelected();
    TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    // During the tutorial any applied entry, even the "none", moves on to FINISHED_GEAR, and the
    // method returns before the save below.
    if (tutorial && tutorial->isDoingTutorial) {
        tutorial->tutorialStep = Enums::TutorialSteps::FINISHED_GEAR;
        ActivateTutorial();
        return;
    }
    if (SaveManager::instance) SaveManager::instance->SaveData(nullptr);
}
