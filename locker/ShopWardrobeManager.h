#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "locker/ShopRules.h"
#include "shell/language/LanguageCtrl.h"

class ItemWardrobeData;
class MoveGridLayoutGroup;
class UICharacterVisualizer;
namespace ui {
class CanvasGroup;
class Text;
class Button;
}  // namespace ui
namespace engine {
class GameObject;
}

// The wardrobe tab: the outfits and masks on sale now, one at a time in a paged carousel, each
// previewed on the wrestler with its price (or FREE), its over and stat bonuses and its
// colours. Buying pays for it and adds it to the wardrobe; an owned item offers to go and wear
// it in the locker.
class ShopWardrobeManager : public LanguageCtrl {
public:
    engine::Action boughtItem;
    std::function<void(const shoprules::PurchaseOffer&)> AskConfirmation;
    engine::Action goToApplyClothing;

    engine::GameObject* _wardrobeScreen = nullptr;
    // Without a carousel the entry in view is drawn on this one picture.
    UICharacterVisualizer* _characterVisualizer = nullptr;
    // The carousel over the entries, their parent and the entry template; one picture per
    // listed item, in carousel order.
    MoveGridLayoutGroup* _gridMovement = nullptr;
    engine::GameObject* _contentList = nullptr;
    std::function<UICharacterVisualizer*(engine::GameObject* parent, int index)> _contentPrefab;
    std::vector<UICharacterVisualizer*> _itemUIList;
    // Seconds after a move before the entries out of view let go of their pictures.
    float _itemHideDelay = 1.0f;
    ui::Text* _itemName = nullptr;
    ui::Text* _itemPrice = nullptr;
    engine::GameObject* _priceField = nullptr;
    ui::Text* _buyCaption = nullptr;
    ui::Text* _pageText = nullptr;
    // The carousel's arrows; each fades out (keeping its place) where it has nowhere to go.
    ui::CanvasGroup* _backArrow = nullptr;
    ui::CanvasGroup* _nextArrow = nullptr;
    // The bonus bubbles, in rows of three: the over bonus first, then each stat bonus.
    std::vector<ui::Text*> _statusBubbles;
    engine::GameObject* _swatches = nullptr;
    std::vector<engine::GameObject*> _swatchList;
    // The tutorial's guides: buy a piece (GEAR), then go and wear it (APPLY_GEAR).
    engine::GameObject* _blackGuide1 = nullptr;
    engine::GameObject* _blackGuide2 = nullptr;
    void ActivateTutorial();
    void DeactivateTutorial();

    // Every outfit and mask in display order, hidden ones included; and the ones listed.
    std::vector<std::shared_ptr<ItemWardrobeData>> _gearList;
    std::vector<std::shared_ptr<ItemWardrobeData>> _shownList;
    int _currentIndex = 0;
    std::shared_ptr<ItemWardrobeData> _selectedItemData;

    void Activate();
    void Deactivate();
    void LangSelect() override { ShowSelectedItem(); }
    void UpdateContent();
    void NextItem();
    void BackItem();
    void ShowSelectedItem();
    void PickColor(int index);
    // The entry's button: buy, or go and wear an owned item.
    void BuyButton();
    bool ConfirmationResult(bool p_confirmation, const shoprules::PurchaseOffer& offer);

    // Free first, then by sort level, then by over bonus; ties keep the catalogue's cost order.
    static std::vector<std::shared_ptr<ItemWardrobeData>> DisplayOrder(std::vector<std::shared_ptr<ItemWardrobeData>> byCost);
    // The stat bubble text: "+ 2", "- 3".
    static std::string BubbleText(int value);
    const std::shared_ptr<ItemWardrobeData>& Current() const;

protected:
    void Update() override;

private:
    UICharacterVisualizer* Picture() const;
    float _hideTimer = -1.0f;  // running while >= 0
};
