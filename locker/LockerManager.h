#pragma once
#include <array>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/language/LanguageCtrl.h"

class LockerClothingManager;
class LockerInfoManager;
class UICharacterAnimatedVisualizer;
class UIHeadlinePlayer;
class UIHeadlineDate;
namespace screens {
class PanelStack;
}
namespace ui {
class Image;
class InputField;
class LayoutElement;
class Slider;
class Text;
}  // namespace ui

// One inventory row: the boosts of a kind held for one card position (arrows step through the
// positions), or the miles or tickets held.
class UILockerInventoryItem : public engine::Component {
public:
    Enums::BoostItemType _item = Enums::BoostItemType::CONTRACT;
    int _position = 0;
    bool _positionEnabled = true;
    ui::Text* _quantityText = nullptr;
    ui::Text* _positionText = nullptr;
    ui::Image* _itemImage = nullptr;
    engine::GameObject* _leftButton = nullptr;
    engine::GameObject* _rightButton = nullptr;

    void SetItem(Enums::BoostItemType kind) { _item = kind; }
    void SetPosition(int p);
    void PositionEnabled(bool enabled);
    void LeftButton() { SetPosition(_position - 1); }
    void RightButton() { SetPosition(_position + 1); }
    void UpdateContent();
};

// The locker: the wrestler drawn in gear beside three pages (overview, inventory, info), and
// the wardrobe page opened over the overview.
class LockerManager : public LanguageCtrl {
public:
    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action backToHome;
    engine::Action goBuy;
    engine::Action goBuyExtras;
    engine::Action goToTutorial;

    // Scene fields.
    engine::GameObject* screen = nullptr;
    screens::PanelStack* _panels = nullptr;
    UIHeadlinePlayer* _playerHeadline = nullptr;
    UIHeadlineDate* _dateHeadline = nullptr;
    UICharacterAnimatedVisualizer* _characterMaleAnimatedVisualizer = nullptr;
    UICharacterAnimatedVisualizer* _characterFeMaleAnimatedVisualizer = nullptr;
    std::array<engine::GameObject*, 3> _pages{};
    std::array<engine::GameObject*, 3> menuTabsSelected{};
    ui::Image* _plusButton = nullptr;
    LockerClothingManager* clothingManager = nullptr;
    engine::GameObject* _clothingPanel = nullptr;
    LockerInfoManager* infoManager = nullptr;
    // The overview.
    ui::InputField* _nameField = nullptr;
    ui::Text* _styleText = nullptr;
    ui::Text* _overText = nullptr;
    std::array<ui::Slider*, 4> _statSliders{};
    std::array<ui::Text*, 4> _statTexts{};
    // The inventory.
    std::array<UILockerInventoryItem*, 5> _inventoryRows{};
    engine::GameObject* _tutorialGuide = nullptr;
    // Room under the top bar for the tutorial's exit button, shown while the tutorial runs; the
    // wrestler's stage gives up that height so the overview still fits above the tab bar.
    engine::GameObject* _tutorialExitRoom = nullptr;
    ui::LayoutElement* _stageLayout = nullptr;
    ui::LayoutElement* _plusLayout = nullptr;
    static constexpr float StageHeight = 560.0f, PlusHeight = 290.0f, TutorialShrink = 90.0f;

    int _activeScreen = 0;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    void LangSelect() override { RefreshPage(); }

    void SelectSubmenu(int p_submenu);
    void OpenClothingMenu();
    // Back: closes an open wardrobe page first, else leaves for home.
    void BackButton();
    void BackToHome() { backToHome.Invoke(); }
    void GoBuy() { goBuy.Invoke(); }
    void GoBuyExtras() { goBuyExtras.Invoke(); }
    void AvaliatePlusButton();
    void EndEditPlayerName(const std::string& name);
    void RefreshFigure();
    // The overview's guide back to the tutorial once the gear is worn (FINISHED_GEAR).
    void ActivateTutorial();

private:
    void RefreshPage();
    void FillOverview();
};
