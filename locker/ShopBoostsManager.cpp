/*
 * Shows the boosts offers as a scrolling list and carries a purchase from the tap to the save. A
 * row id is an index into _rowItems: 0 miles, 1 aeroplane, then six contracts, six managers and
 * six referees. _shownIds holds the ids the player's level allows, in list order, and BindRow goes
 * through it to fill a row. BuyItem only asks; ConfirmationResult takes the money, applies the
 * item and marks the offer as bought. Restocks go through ShopBoostsDataManager, which rewrites
 * the same item objects, so the row items stay valid.
 */
#include "locker/ShopBoostsManager.h"

#include <algorithm>
#include <cmath>

#include "data/DayResetManager.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "locker/ShopBoostsDataManager.h"
#include "persistence/SaveManager.h"
#include "screens/Style.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/VirtualList.h"

namespace {

PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

std::string ShopText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangShopText(key) : key;
}

// Rounds halves up, so 112.5 reads "113"; passing the float itself to to_string would print six
// decimals.
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(std::floor(value + 0.5f))); }

// Saves the player, then (whatever the answer) the boosts shop.
void SavePlayerThenShop() {
    // The shop save starts from the answer to the player save, which keeps the two in order. The
    // instance is looked up again there because it may be gone by then.
    SaveManager* save = SaveManager::instance;
    if (!save) return;
    save->SaveData([](bool, const std::string&) {
        if (SaveManager::instance) SaveManager::instance->SaveBoostStoreData(nullptr);
    });
}

}  // namespace

// --- a row ---

void UIShopItem::SetContent(std::shared_ptr<ItemData> item) {
    _item = std::move(item);
    if (!_item) return;
    ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    const int p = static_cast<int>(_item->inventoryPosition);
    const bool hasPosition = _item->inventoryPosition != Enums::InventoryPosition::NONE;
    if (_itemImage) {
        _itemImage->sprite = _item->itemSprite;
        // An item without a picture hides the image object, so no empty picture is drawn.
        _itemImage->gameObject()->SetActive(_item->itemSprite != nullptr);
    }
    if (_itemDescription) _itemDescription->SetText(_item->itemDescription);
    if (_buyText) _buyText->SetText(ShopText("buy_btn"));
    if (_itemPrice) _itemPrice->SetText(WholeNumber(_item->cost));
    if (_itemCount) _itemCount->SetText("x" + std::to_string(_item->quantity));
    // A manager or referee is shown by the person's name and hides the position label. A contract
    // shows its translated name with the position beside it, and miles and aeroplanes show a name
    // only.
    std::string name;
    bool showPosition = hasPosition;
    if (_item->itemName == "referee" && shop) {
        name = ShopBoostsDataManager::At(shop->_refereeNameByPosition, p);
        showPosition = false;
    } else if (_item->itemName == "manager" && shop) {
        name = ShopBoostsDataManager::At(shop->_managerNameByPosition, p);
        showPosition = false;
    } else {
        name = ShopText(_item->itemName);
    }
    if (_itemName) _itemName->SetText(name);
    if (_itemPosition) {
        // A position of NONE names no position (and reads nothing past the list).
        _itemPosition->gameObject()->SetActive(showPosition);
        if (hasPosition) _itemPosition->SetText(ShopText(EnumToString(_item->inventoryPosition)));
    }
}

// A bought row stays in the list, faded and deaf to touches, so the rows around it do not move.
void UIShopItem::SetActive(bool active) {
    _active = active;
    if (!_canvasGroup) return;
    _canvasGroup->alpha = active ? 1.0f : 0.64f;
    _canvasGroup->interactable = active;
    _canvasGroup->blocksRaycasts = active;
}

// --- the tab ---

std::vector<std::shared_ptr<ItemData>> ShopBoostsManager::RowItems(const ShopBoostsDataManager& shop) {
    // This order defines the row ids. LinkName and OfferId compute the same layout, so all three
    // must change together. At yields null for a missing item, which keeps its slot and leaves the
    // later ids unchanged.
    std::vector<std::shared_ptr<ItemData>> items = {shop._milesItem, shop._aeroplaneItem};
    for (const auto* list : {&shop._contractItens, &shop._managerItens, &shop._refereeItens})
        for (int p = 0; p < ShopBoostsDataManager::PositionCount; ++p) items.push_back(ShopBoostsDataManager::At(*list, p));
    return items;
}

void ShopBoostsManager::KInitialize() {
    ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    if (shop) {
        // The assets are written first so that the rows have quantities and texts when they are
        // first bound.
        shop->SetItensAsset();
        _rowItems = RowItems(*shop);
    }
    // The shop restocks every market reset, shown or not.
    if (DayResetManager::instance && _marketListener == 0) {
        // The listener holds a weak reference, so a reset that comes after this object is gone
        // does nothing. The test for 0 above keeps a repeated initialization from adding a second
        // listener and restocking twice.
        auto self = engine::MakeWeak(this);
        _marketListener = DayResetManager::instance->marketReset.AddListener([self] {
            if (ShopBoostsManager* m = self.Get()) m->RestockItems();
        });
    }
}

void ShopBoostsManager::OnDestroy() {
    if (_marketListener != 0 && DayResetManager::instance) DayResetManager::instance->marketReset.RemoveListener(_marketListener);
    _marketListener = 0;
    LanguageCtrl::OnDestroy();
}

// Id 10 gives (10 - 2) / 6 = 1, a manager, and (10 - 2) % 6 = 2, the third card position. Ids
// outside 0 to 19 give an empty name.
std::string ShopBoostsManager::LinkName(int id) {
    if (id == 0) return "miles";
    if (id == 1) return "aeroplane";
    if (id < 2 || id >= 2 + 3 * ShopBoostsDataManager::PositionCount) return {};
    static const char* kinds[] = {"contract", "manager", "referee"};
    const int kind = (id - 2) / ShopBoostsDataManager::PositionCount;
    const auto position = static_cast<Enums::InventoryPosition>((id - 2) % ShopBoostsDataManager::PositionCount);
    return std::string(kinds[kind]) + " " + std::string(EnumName(position));
}

// Tries each id in turn, so the spelling of the names is decided in LinkName alone. An unknown
// name gives -1.
int ShopBoostsManager::IdOfLinkName(const std::string& name) {
    for (int id = 0; id < 2 + 3 * ShopBoostsDataManager::PositionCount; ++id)
        if (LinkName(id) == name) return id;
    return -1;
}

// The inverse of the arithmetic in LinkName: a manager at position 2 is 2 + 1 * 6 + 2 = 10. Any
// kind other than contract or manager counts as referee, so miles and aeroplanes must not be
// passed, and a position off the card is moved to its nearest end.
int ShopBoostsManager::OfferId(Enums::BoostItemType kind, Enums::InventoryPosition position) {
    const int p = std::clamp(static_cast<int>(position), 0, ShopBoostsDataManager::PositionCount - 1);
    const int k = kind == Enums::BoostItemType::CONTRACT ? 0 : kind == Enums::BoostItemType::MANAGER ? 1 : 2;
    return 2 + k * ShopBoostsDataManager::PositionCount + p;
}

// Call this after Activate, which rebuilds the shown ids and clears the link. An unknown name, or
// an offer the player's level hides, highlights nothing and scrolls to the top.
void ShopBoostsManager::ShowLinkedItem(const std::string& name) {
    const int id = IdOfLinkName(name);
    const auto at = std::find(_shownIds.begin(), _shownIds.end(), id);
    _linkedItem = at == _shownIds.end() ? -1 : id;
    if (_itemContentList) {
        _itemContentList->ScrollTo(_linkedItem < 0 ? 0 : static_cast<int>(at - _shownIds.begin()));
        _itemContentList->Refresh();
    }
}

void ShopBoostsManager::Activate() {
    if (_refreshCostText && ShopBoostsDataManager::instance)
        _refreshCostText->SetText(std::to_string(ShopBoostsDataManager::instance->_refreshCost));
    SetItemsContent();
    if (_boostsScreen) _boostsScreen->SetActive(true);
    if (_itemContentList) _itemContentList->ScrollTo(0);
    _selectedItem = -1;
    _linkedItem = -1;
}

void ShopBoostsManager::Deactivate() {
    if (_boostsScreen) _boostsScreen->SetActive(false);
}

void ShopBoostsManager::KUpdate() {
    if (!_refreshTimerText || !DayResetManager::instance) return;
    _refreshTimerText->SetText(shoprules::RestockCountdownText(DayResetManager::instance->GetTimeToHourReset(),
                                                               ShopText("sec"), ShopText("min")));
}

void ShopBoostsManager::LangSelect() {
    // Descriptions are stored in the items as finished text, so they have to be written in the new
    // language before the rows are bound again.
    if (ShopBoostsDataManager::instance) ShopBoostsDataManager::instance->SetItensAsset();
    SetItemsContent();
}

void ShopBoostsManager::SetItemsContent() {
    // Makes up for a data manager that was not there yet when KInitialize ran.
    if (_rowItems.empty() && ShopBoostsDataManager::instance) _rowItems = RowItems(*ShopBoostsDataManager::instance);
    SetVisiblePositionContent();
    SetIfBoughtContent();
}

void ShopBoostsManager::SetVisiblePositionContent() {
    ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    const PlayerData* player = LivePlayer();
    const int level = player ? player->level : 0;
    _shownIds.clear();
    for (std::size_t id = 0; id < _rowItems.size(); ++id) {
        const auto& item = _rowItems[id];
        // An empty slot is skipped but its id is not reused, so the ids after it keep their
        // meaning.
        if (!item) continue;
        const int p = static_cast<int>(item->inventoryPosition);
        if (item->inventoryPosition == Enums::InventoryPosition::NONE || (shop && shoprules::PositionVisible(*shop, p, level)))
            _shownIds.push_back(static_cast<int>(id));
    }
    if (_itemContentList) _itemContentList->SetCount(static_cast<int>(_shownIds.size()));
}

void ShopBoostsManager::SetIfBoughtContent() {
    // The rows in view are bound again: content, language and the bought fade.
    if (_itemContentList) _itemContentList->Refresh();
}

// The index counts visible rows and the id counts all items. If only the opener's boosts are on
// sale the shown ids are 0, 1, 2, 8 and 14, so index 3 binds id 8, the opener's manager.
void ShopBoostsManager::BindRow(UIShopItem& row, int index) const {
    if (index < 0 || index >= static_cast<int>(_shownIds.size())) return;
    const int id = _shownIds[static_cast<std::size_t>(index)];
    row.SetID(id);
    row.gameObject()->SetName("Row" + std::to_string(id));
    row.SetContent(_rowItems[static_cast<std::size_t>(id)]);
    ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    const ShopBoostsDataManager::ItemInfo* offer = shop && row.Item() ? shop->OfferOf(*row.Item()) : nullptr;
    // A row whose offer cannot be found stays active; only a known, bought offer is faded. Rows
    // are bound again and again, so both states are set here.
    row.SetActive(!(offer && offer->itemBought));
    if (auto* image = row.gameObject()->GetComponent<ui::Image>())
        image->color = id == _linkedItem ? screens::style::Raised : screens::style::Surface;
}

void ShopBoostsManager::RestockItems() {
    if (ShopBoostsDataManager::instance) ShopBoostsDataManager::instance->RefreshValues();
    SetItemsContent();
}

void ShopBoostsManager::RefreshButton() {
    PlayerData* player = LivePlayer();
    ShopBoostsDataManager* shop = ShopBoostsDataManager::instance;
    if (!player || !shop || player->money() < shop->_refreshCost) return;
    // The price is taken before the restock because GetRefreshQuantity draws its budgets from the
    // player's money, which should be what is left after paying.
    player->money(player->money() - shop->_refreshCost);
    RestockItems();
    // RefreshValues has already asked for the shop record to be saved; this adds the player's
    // reduced money.
    if (SaveManager::instance) SaveManager::instance->SaveData(nullptr);
    boughtItem.Invoke();
}

void ShopBoostsManager::BuyItem(int p_id) {
    if (p_id < 0 || p_id >= static_cast<int>(_rowItems.size())) return;
    const PlayerData* player = LivePlayer();
    _selectedItem = p_id;
    // The offer is built from the item as it is now, and ConfirmationResult later works from that
    // offer and not from the selected row.
    if (AskConfirmation) AskConfirmation(shoprules::OfferFor(_rowItems[static_cast<std::size_t>(p_id)], player ? player->money() : 0));
}

// Answers false only when the player can no longer pay. A refusal, an invalid offer or a missing
// player answers true without buying anything.
bool ShopBoostsManager::ConfirmationResult(bool p_confirmation, const shoprules::PurchaseOffer& offer) {
    _selectedItem = -1;
    if (!p_confirmation || !offer.IsValid()) return true;
    PlayerData* player = LivePlayer();
    if (!player) return true;
    // The money is looked at again: an advert or a restock may have passed since the question.
    if (!shoprules::CanPay(offer, player->money())) return false;
    player->money(player->money() - static_cast<int>(offer.cost));
    // What the question named, whatever the shop holds now.
    ItemData& item = *offer.item;
    // The item is shared with the shop and may have been restocked since the question. If 10 units
    // were agreed and the item now holds 4, Bought runs with 10 and the 4 is put back.
    const int live = item.quantity;
    item.quantity = offer.quantity;
    item.Bought();
    item.quantity = live;
    // The mark goes on the live offer and not on the item; BindRow reads it to fade the row, and
    // the next restock clears it.
    if (ShopBoostsDataManager* shop = ShopBoostsDataManager::instance)
        if (ShopBoostsDataManager::ItemInfo* bought = shop->OfferOf(item)) bought->itemBought = true;
    boughtItem.Invoke();
    SetItemsContent();
    SavePlayerThenShop();
    return true;
}
