/*
 * Runs the locker screen: it switches between the three pages, fills the overview and the
 * inventory rows from the live player, and opens the wardrobe panel over them. KOnEnable fits the
 * layout to the tutorial and then picks a page through SelectSubmenu, which stores the page index
 * before the refreshes that read it. The player is looked up again on each use and may be absent,
 * in which case the overview and the rows keep what they last showed. Scene pointers are tested
 * before use, so a partly wired screen still runs.
 */
#include "locker/LockerManager.h"

#include <cmath>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Resources.h"
#include "locker/LockerClothingManager.h"
#include "locker/LockerInfoManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/UICharacterVisualizer.h"
#include "persistence/SaveManager.h"
#include "screens/PanelStack.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/LayoutElement.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {
// Gives null when there is no PlayerDataManager or it holds no player. The pointer is borrowed, so
// the methods below fetch it on each call and do not store it.
PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
// Without a language manager the key itself is shown, so position 0 would read "opener".
std::string LockerText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLockerText(key) : key;
}
// Indexed by an inventory row's _position, 0 to 5, the same number that is cast to
// Enums::InventoryPosition.
const char* const PositionKeys[6] = {"opener", "lower card", "mid card", "upper card", "main event", "champion"};
}  // namespace

// --- an inventory row ---

void UILockerInventoryItem::SetPosition(int p) {
    // The clamp lets the arrow handlers pass _position - 1 or + 1 unchecked: at 5 the right arrow
    // asks for 6 and stays at 5. It also keeps the lookup in PositionKeys within its six entries.
    _position = p < 0 ? 0 : p > 5 ? 5 : p;
    UpdateContent();
}

void UILockerInventoryItem::PositionEnabled(bool enabled) {
    _positionEnabled = enabled;
    for (engine::GameObject* obj : {_leftButton, _rightButton})
        if (obj) obj->SetActive(enabled);
    if (_positionText) _positionText->gameObject()->SetActive(enabled);
}

void UILockerInventoryItem::UpdateContent() {
    PlayerData* player = LivePlayer();
    if (!player) return;
    if (_positionText) _positionText->SetText(LockerText(PositionKeys[_position]));
    const ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    // Boosts are held per card position, so the count changes as the arrows move. A position with
    // no inventory counts as 0. Miles and tickets ignore the position and read the player's
    // totals.
    PlayerData::Inventory* inventory = player->InventoryFor(static_cast<Enums::InventoryPosition>(_position));
    int count = 0;
    std::shared_ptr<engine::Sprite> picture;
    switch (_item) {
        case Enums::BoostItemType::CONTRACT:
            count = inventory ? inventory->Contract() : 0;
            if (shop) picture = ShopBoostsDataManager::At(shop->_contractSpritesByPosition, _position);
            break;
        case Enums::BoostItemType::MANAGER:
            count = inventory ? inventory->Manager() : 0;
            if (shop) picture = ShopBoostsDataManager::At(shop->_managerSpritesFaceByPosition, _position);
            break;
        case Enums::BoostItemType::REFEREE:
            count = inventory ? inventory->Referee() : 0;
            if (shop) picture = ShopBoostsDataManager::At(shop->_refereeSpritesFaceByPosition, _position);
            break;
        case Enums::BoostItemType::MILES: count = player->miles(); break;
        case Enums::BoostItemType::TICKET: count = player->tickets(); break;
        default: break;
    }
    if (_quantityText) _quantityText->SetText(std::to_string(count));
    // Miles and tickets leave picture null, so their rows keep the icon the screen builder gave
    // them.
    if (_itemImage && picture) _itemImage->sprite = picture;
    // Rows without positions must skip this: they sit at position 0, and the test against 5 would
    // switch their hidden right arrow back on.
    if (_positionEnabled) {
        if (_leftButton) _leftButton->SetActive(_position != 0);
        if (_rightButton) _rightButton->SetActive(_position != 5);
    }
}

// --- the locker ---

void LockerManager::KInitialize() {
    if (screen) screen->SetActive(false);
    const Enums::BoostItemType kinds[5] = {Enums::BoostItemType::CONTRACT, Enums::BoostItemType::MANAGER,
                                           Enums::BoostItemType::REFEREE, Enums::BoostItemType::MILES,
                                           Enums::BoostItemType::TICKET};
    // The order of kinds must match the order in which BuildInventory fills _inventoryRows. The
    // first three are held per position and keep their arrows; miles and tickets lose theirs.
    for (int i = 0; i < 5; ++i) {
        if (!_inventoryRows[i]) continue;
        _inventoryRows[i]->SetItem(kinds[i]);
        _inventoryRows[i]->PositionEnabled(i < 3);
    }
}

void LockerManager::KUpdate() {}

void LockerManager::KOnEnable() {
    if (screen) screen->SetActive(true);
    if (_tutorialExitRoom) _tutorialExitRoom->SetActive(TutorialRunning());
    const float shrink = TutorialRunning() ? TutorialShrink : 0.0f;
    // While the tutorial runs, the stage shrinks from 560 to 470 and the plus button from 290 to
    // 200. Both are computed from the constants, so enabling the screen repeatedly does not shrink
    // them further.
    if (_stageLayout) _stageLayout->preferredHeight = StageHeight - shrink;
    if (_plusLayout) _plusLayout->preferredHeight = PlusHeight - shrink;
    if (_playerHeadline) _playerHeadline->UpdateContent();
    if (_dateHeadline) _dateHeadline->UpdateContent();
    // How the locker was asked to open, read and cleared here only.
    LockerMenuInfo::Opening opening = LockerMenuInfo::Opening::Overview;
    if (ScreenBlackboards::instance) opening = ScreenBlackboards::instance->lockerMenuInfo.TakeOpening();
    if (opening == LockerMenuInfo::Opening::Inventory) {
        SelectSubmenu(1);
    } else {
        SelectSubmenu(0);
        // The overview is selected first because SelectSubmenu may show the tutorial guide, which
        // OpenClothingMenu then hides.
        if (opening == LockerMenuInfo::Opening::ApplyClothing) OpenClothingMenu();
    }
}

void LockerManager::KOnDisable() {
    // The wardrobe panel sits beside the screen object, not inside it, so hiding the screen alone
    // would leave the panel up.
    if (_panels) _panels->CloseAll();
    if (screen) screen->SetActive(false);
}

void LockerManager::RefreshFigure() {
    ::ShowFigureOfPlayersSex(_characterMaleAnimatedVisualizer, _characterFeMaleAnimatedVisualizer, LivePlayer());
}

void LockerManager::ActivateTutorial() {
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    const bool clothingOpen = clothingManager && clothingManager->IsOpen();
    if (_tutorialGuide)
        _tutorialGuide->SetActive(_activeScreen == 0 && !clothingOpen && tutorial && tutorial->isDoingTutorial &&
                                  tutorial->tutorialStep == Enums::TutorialSteps::FINISHED_GEAR);
}

void LockerManager::SelectSubmenu(int p_submenu) {
    // An index outside 0 to 2 is ignored and the current page stays.
    if (p_submenu < 0 || p_submenu > 2) return;
    RefreshFigure();
    for (int i = 0; i < 3; ++i) {
        if (menuTabsSelected[i]) menuTabsSelected[i]->SetActive(i == p_submenu);
        if (_pages[i]) _pages[i]->SetActive(i == p_submenu);
    }
    if (infoManager) p_submenu == 2 ? infoManager->Activate() : infoManager->Deactivate();
    // Must be set before the calls below: RefreshPage and ActivateTutorial both read it.
    _activeScreen = p_submenu;
    RefreshPage();
    AvaliatePlusButton();
    ActivateTutorial();
}

void LockerManager::RefreshPage() {
    if (_activeScreen == 0) FillOverview();
    // Rows go back to position 0 whenever the inventory page is selected, and also on a language
    // change while it is open. SetPosition redraws the row as well.
    if (_activeScreen == 1)
        for (UILockerInventoryItem* row : _inventoryRows)
            if (row) row->SetPosition(0);
}

void LockerManager::FillOverview() {
    const PlayerData* player = LivePlayer();
    if (!player) return;
    if (_nameField) _nameField->SetTextWithoutNotify(player->playerName);
    // The style names are written once, for the character creation where the style is chosen;
    // the locker has its own words for a wrestler with none.
    if (_styleText) {
        const std::string style(EnumToString(player->wrestlingStyle));
        if (player->wrestlingStyle == Enums::WrestlingStyle::NONE || !LanguageDataManager::instance)
            _styleText->SetText(LockerText(style));
        else
            _styleText->SetText(LanguageDataManager::instance->LangNormalCharacterText(style));
    }
    if (_overText) _overText->SetText(std::to_string(player->Over()));
    const float stats[4] = {player->Strength(), player->Technical(), player->Speed(), player->Charisma()};
    for (int i = 0; i < 4; ++i) {
        // Stats are rounded down, and slider and text share the whole number: 57.9 shows as 57 in
        // both.
        const int whole = static_cast<int>(std::floor(stats[i]));
        if (_statSliders[i]) _statSliders[i]->SetValueWithoutNotify(static_cast<float>(whole));
        if (_statTexts[i]) _statTexts[i]->SetText(std::to_string(whole));
    }
}

void LockerManager::AvaliatePlusButton() {
    const PlayerData* player = LivePlayer();
    if (!_plusButton) return;
    _plusButton->color = player && player->HasUnusedEquipment() ? ui::Color{0.93f, 0.62f, 0.16f, 1.0f} : ui::Color{1, 1, 1, 0.15f};
}

void LockerManager::OpenClothingMenu() {
    if (!clothingManager) return;
    clothingManager->Activate();
    if (_tutorialGuide) _tutorialGuide->SetActive(false);
    if (_panels && _clothingPanel) {
        _panels->Open(_clothingPanel, [this] {
            // The wrestler may wear something new now.
            if (clothingManager) clothingManager->Deactivate();
            // ActivateTutorial asks whether the wardrobe is open, so it runs after Deactivate. The
            // figure, the plus and the overview are redrawn because they stayed behind the panel.
            RefreshFigure();
            AvaliatePlusButton();
            FillOverview();
            ActivateTutorial();
        });
    }
}

void LockerManager::BackButton() {
    if (clothingManager && clothingManager->IsOpen() && _panels && _clothingPanel) {
        _panels->Close(_clothingPanel);
        return;
    }
    backToHome.Invoke();
}

void LockerManager::EndEditPlayerName(const std::string& name) {
    PlayerData* player = LivePlayer();
    if (!player) return;
    // An empty name is refused: the field gets the stored name back and nothing is saved.
    if (name.empty()) {
        if (_nameField) _nameField->SetTextWithoutNotify(player->playerName);
        return;
    }
    player->playerName = name;
    if (SaveManager::instance) SaveManager::instance->SaveData(nullptr);
}
