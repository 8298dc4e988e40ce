#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "locker/ShopRules.h"
#include "shell/language/LanguageCtrl.h"

class ItemData;
class ShopBoostsDataManager;
namespace ui {
class CanvasGroup;
class Image;
class Text;
class VirtualList;
}  // namespace ui

// One row of the boosts tab: an offer's picture, name, card position, description, count and
// price, and its buy button. A bought offer is faded and takes no taps until the next restock.
class UIShopItem : public engine::Component {
public:
    engine::Event<int> buyButton;
    ui::Image* _itemImage = nullptr;
    ui::Text* _itemCount = nullptr;
    ui::Text* _itemName = nullptr;
    ui::Text* _itemPosition = nullptr;
    ui::Text* _itemDescription = nullptr;
    ui::Text* _itemPrice = nullptr;
    ui::Text* _buyText = nullptr;
    ui::CanvasGroup* _canvasGroup = nullptr;

    const std::shared_ptr<ItemData>& Item() const { return _item; }
    int Id() const { return _id; }
    void SetID(int id) { _id = id; }
    void SetContent(std::shared_ptr<ItemData> item);
    void UpdateContent() { SetContent(_item); }
    void SetActive(bool active);
    bool IsActiveRow() const { return _active; }
    void BuyButton() { buyButton.Invoke(_id); }

private:
    std::shared_ptr<ItemData> _item;
    int _id = -1;
    bool _active = true;
};

// The boosts tab: the miles and aeroplane offers and the contract, manager and referee offers
// of each card position shown from its unlock level, one purchase per offer and restock, the
// time to the 15-minute market restock and a paid restock.
class ShopBoostsManager : public LanguageCtrl {
public:
    engine::Action boughtItem;
    // Asks the shop's dialog about an offer (fixed at this moment).
    std::function<void(const shoprules::PurchaseOffer&)> AskConfirmation;

    engine::GameObject* _boostsScreen = nullptr;
    ui::Text* _refreshTimerText = nullptr;
    ui::Text* _refreshCostText = nullptr;
    // Offers by id: 0 miles, 1 aeroplane, 2-7 contracts, 8-13 managers, 14-19 referees (opener
    // to champion).
    std::vector<std::shared_ptr<ItemData>> _rowItems;
    // The ids shown, in list order: those whose position the wrestler has reached.
    std::vector<int> _shownIds;
    // The list makes rows only for what is in view; each row shows the offer of its index in
    // `_shownIds` and is named "Row<id>" after it.
    ui::VirtualList* _itemContentList = nullptr;
    // Fills a row made by the list for list index `index`.
    void BindRow(UIShopItem& row, int index) const;
    int _selectedItem = -1;
    // The offer a shop link opened the tab on: its row is scrolled to and stands out; -1 none.
    int _linkedItem = -1;

    // The name a shop link gives an offer ("miles", "aeroplane", "manager MAIN_EVENT", ...) and
    // back; -1 for a name of no offer.
    static std::string LinkName(int p_id);
    static int IdOfLinkName(const std::string& p_name);
    // The id of a card position's offer of a kind (contract, manager or referee).
    static int OfferId(Enums::BoostItemType p_kind, Enums::InventoryPosition p_position);
    // Opens on the named offer: scrolled into view and marked, when the wrestler's level shows it.
    void ShowLinkedItem(const std::string& p_name);

    void KInitialize();
    void Activate();
    void Deactivate();
    void KUpdate();
    void LangSelect() override;

    void RestockItems();
    void RefreshButton();
    void BuyItem(int p_id);
    // The dialog's answer about the offer it was asked: false when Yes found too little money
    // (nothing is bought).
    bool ConfirmationResult(bool p_confirmation, const shoprules::PurchaseOffer& offer);

    void SetItemsContent();
    void SetVisiblePositionContent();
    void SetIfBoughtContent();

    // The row items in id order (what KInitialize lists).
    static std::vector<std::shared_ptr<ItemData>> RowItems(const ShopBoostsDataManager& shop);

protected:
    void OnDestroy() override;

private:
    engine::ListenerId _marketListener = 0;
};
