/*
 * Builds the shop screen's widget tree and wires it to the managers that drive it. BuildShopScreen
 * creates the root and ShopManager, then the tab row, three overlapping tab panels, the confirm
 * dialog and the tutorial's dimming layer. Each tab builder needs its manager to exist already,
 * because it stores widget pointers in the manager's fields and captures the manager in button
 * callbacks. Presses run from widget to manager, and the managers reach the widgets again through
 * the stored pointers. BuyButtonLook works apart from that: it polls a price and the player's
 * money and recolours its button.
 */
#include "locker/ShopScreen.h"

#include <functional>
#include <optional>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "locker/ShopRules.h"

#include "locker/CharacterFigure.h"
#include "locker/ShopBoostsManager.h"
#include "locker/ShopWardrobeManager.h"
#include "locker/UICharacterVisualizer.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectMath.h"
#include "ui/ScrollRect.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"

namespace {

using namespace screens;

// Shared by BoostRow and the list's rowHeight, which must agree. Less the row's padding of 16
// above and below, 198 is left, and both text columns fill it exactly: 56 + 40 + 94 with two gaps
// of 4, and 54 + 40 + 92 with two gaps of 6. A new height needs new heights there too.
constexpr float RowHeight = 230.0f;

// A Buy button looks inactive while the player cannot pay for what it buys. It stays pressable:
// pressing it anyway opens the short-funds offer.
class BuyButtonLook : public engine::Component {
public:
    ui::Image* back = nullptr;
    ui::Text* caption = nullptr;
    ui::Color captionColor = style::Text;  // the caption's colour when the player can pay
    // The price of what the button buys now; none for nothing to buy (an owned item to wear).
    std::function<std::optional<float>()> price;

    // Wraps the bare cost in an offer without an item, so the look follows the same CanPay rule
    // that ConfirmationResult applies to a real purchase. With no cost to pay the answer is true
    // even without a player; with a cost and no player it is false.
    bool Affordable() const {
        const auto cost = price ? price() : std::nullopt;
        const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
        return !cost || (player && shoprules::CanPay(shoprules::PurchaseOffer{nullptr, *cost, 1, true}, player->money()));
    }

protected:
    // Polls on each update, so the look follows money spent elsewhere and a row refilled with
    // another item without being told. A colour is assigned only when it differs from the present
    // one.
    void Update() override {
        const bool can = Affordable();
        const ui::Color want = can ? ToneColor(Tone::Confirm) : style::Muted;
        if (back && !(back->color == want)) back->color = want;
        const ui::Color text = can ? captionColor : style::TextDim;
        if (caption && !(caption->color == text)) caption->color = text;
    }
};

// The three tabs over the content: a button each, with a bar under the open one.
engine::GameObject* TabRow(ScreenBuildContext& ctx, engine::GameObject* page, ShopManager* m) {
    engine::GameObject* row = Height(Row(page, "Tabs", 12.0f), 110.0f);
    struct T {
        const char* name;
        const char* key;
        void (ShopManager::*open)();
    };
    // The order matters: index 1 has to stay the wardrobe, since the loop gives that button the
    // canvas the tutorial uses, and the marks are stored under the same indices.
    const T tabs[] = {{"Boosts", "boosts_title", &ShopManager::BoostsButton},
                      {"Wardrobe", "wardrobe_title", &ShopManager::WardrobeButton},
                      {"Extras", "extra_title", &ShopManager::ExtrasButton}};
    for (int i = 0; i < 3; ++i) {
        // The lambda copies the member pointer out of the table, because the table is a local that
        // is gone by the time a button is pressed.
        ui::Button* b = Button(row, tabs[i].name, ctx.key(tabs[i].key), [m, open = tabs[i].open] { (m->*open)(); },
                               Tone::Quiet, style::type::Label);
        // The tutorial raises the wardrobe tab above its backdrop.
        if (i == 1) m->_wardrobeButtonCanvas = b->gameObject()->AddComponent<ui::Canvas>();
        engine::GameObject* mark = Fill(b->gameObject(), "Selected", {0, 0, 96, 0});
        mark->AddComponent<ui::Image>()->color = style::Accent;
        // The bar is only decoration lying on the button, so it is kept out of pointer hits.
        mark->GetComponent<ui::Image>()->raycastTarget = false;
        m->_tabMarks[i] = mark;
    }
    return row;
}

// One boosts row: picture, name and position, description, count, price and buy.
UIShopItem* BoostRow(engine::GameObject* list, ShopBoostsManager* boosts) {
    // The widths are fixed as well: 190 + 452 + 230 with two gaps of 20 and 24 of padding at each
    // side make 960. Widening one column means taking the same amount from another.
    engine::GameObject* row = Height(Row(list, "Row", 20.0f, {24.0f, 24.0f, 16.0f, 16.0f}), RowHeight);
    row->AddComponent<ui::Image>()->color = style::Surface;
    auto* item = row->AddComponent<UIShopItem>();
    item->_canvasGroup = row->AddComponent<ui::CanvasGroup>();
    engine::GameObject* picture = Width(Fill(row, "Picture"), 190.0f);
    picture->AddComponent<ui::Image>()->color = style::Raised;
    item->_itemImage = Fill(picture, "Image", {8, 8, 8, 8})->AddComponent<ui::Image>();
    item->_itemImage->preserveAspect = true;
    // Fixed sizes inside the row: the list lays its rows out in one pass.
    engine::GameObject* words = Width(Column(row, "Words", 4.0f), 452.0f);
    item->_itemName = Literal(words, "Name", "", Left({style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true}));
    Height(item->_itemName->gameObject(), 56.0f);
    item->_itemPosition = Literal(words, "Position", "", Left({style::type::Small, style::Accent}));
    Height(item->_itemPosition->gameObject(), 40.0f);
    item->_itemDescription = Literal(words, "Description", "", Left({style::type::Small, style::TextDim}));
    Height(item->_itemDescription->gameObject(), 94.0f);
    engine::GameObject* buy = Width(Column(row, "Deal", 6.0f), 230.0f);
    item->_itemCount = Literal(buy, "Count", "", {style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(item->_itemCount->gameObject(), 54.0f);
    item->_itemPrice = Literal(buy, "Price", "", {style::type::Small, style::Accent});
    Height(item->_itemPrice->gameObject(), 40.0f);
    // Rows are made while the shop is open, so the row sets its caption when it is filled.
    ui::Button* buyButton = LiteralButton(buy, "Buy", "", [item] { item->BuyButton(); }, Tone::Confirm, style::type::Label);
    item->_buyText = CaptionOf(buyButton);
    Height(buyButton->gameObject(), 92.0f);
    auto* look = buyButton->gameObject()->AddComponent<BuyButtonLook>();
    look->back = buyButton->gameObject()->GetComponent<ui::Image>();
    look->caption = item->_buyText;
    // Read while the caption still has the colour it was built with. Once Update has dimmed it,
    // the same read would give the dim colour as the one to go back to.
    look->captionColor = item->_buyText->color;
    // Asks the row for its item on each call instead of keeping a cost, because the list reuses
    // the row for other items. A row that has not been filled yet has no item, so it counts as
    // affordable.
    look->price = [item]() -> std::optional<float> {
        if (!item->Item()) return std::nullopt;
        return item->Item()->cost;
    };
    // Added once, when the row is made, and not in bindRow. A listener added at each rebind would
    // pile up as the list scrolls, and one press would then call BuyItem several times.
    item->buyButton.AddListener([boosts](int i) { boosts->BuyItem(i); });
    return item;
}

// Stacks the restock strip over the list of boosts. The time and cost texts start empty and are
// handed to the manager to fill, as are the rows through BindRow.
void BuildBoosts(ScreenBuildContext& ctx, engine::GameObject* content, ShopBoostsManager* boosts) {
    engine::GameObject* panel = Column(content, "Boosts", 16.0f);
    boosts->_boostsScreen = panel;
    // The inner height is 120 less 10 above and below, which is the 44 of the title plus the 56 of
    // the time. Across, 380 + 330 + 170 with two gaps of 16 and the side padding come to 960, as
    // in a boosts row.
    engine::GameObject* head = Height(Row(panel, "Restock", 16.0f, {24.0f, 24.0f, 10.0f, 10.0f}), 120.0f);
    head->AddComponent<ui::Image>()->color = style::Surface;
    engine::GameObject* timer = Width(Column(head, "Timer", 0.0f), 380.0f);
    Height(Label(timer, "Title", ctx.key("menuitemin_title"), Left({style::type::Small, style::TextDim}))->gameObject(), 44.0f);
    boosts->_refreshTimerText = Literal(timer, "Time", "", Left({style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true}));
    Height(boosts->_refreshTimerText->gameObject(), 56.0f);
    ui::Button* refresh = Button(head, "RefreshButton", ctx.key("refresh_title"), [boosts] { boosts->RefreshButton(); },
                                 Tone::Primary, style::type::Small);
    Width(refresh->gameObject(), 330.0f);
    engine::GameObject* cost = Width(Row(head, "Cost", 6.0f), 170.0f);
    Width(Block(cost, "Icon", ui::Color::White(), "UI/icon_money")->gameObject(), 56.0f);
    boosts->_refreshCostText = Literal(cost, "Value", "", {style::type::Label, style::Accent});

    // The rows are made only for what is in view and reused as the list scrolls.
    ui::VirtualList* list = ui::VirtualList::Create(panel, "List");
    Flex(list->gameObject());
    list->rowHeight = RowHeight;
    list->spacing = style::Gap;
    // Making and filling are separate steps: this one builds the widgets and their callbacks
    // without an item, and bindRow puts an item into them, possibly many times for the same row.
    list->makeRow = [boosts](engine::GameObject* content) { return BoostRow(content, boosts)->gameObject(); };
    list->bindRow = [boosts](engine::GameObject* row, int index) {
        if (auto* item = row->GetComponent<UIShopItem>()) boosts->BindRow(*item, index);
    };
    boosts->_itemContentList = list;
}

// A tutorial guide: a strip in the game's orange with one line.
engine::GameObject* Guide(engine::GameObject* parent, const char* name, const screens::Key& key) {
    // A card's padding at either end: the line never runs up to the strip's edges.
    engine::GameObject* guide = Height(Row(parent, name, 0.0f, {style::Padding, style::Padding, 6.0f, 6.0f}), 96.0f);
    guide->AddComponent<ui::Image>()->color = style::Accent;
    // The line takes the strip's width, so a long one wraps or shrinks inside it.
    Flex(Label(guide, "Text", key, {style::type::Label, style::TextOnLight, ui::TextAnchor::MiddleCenter, true})->gameObject());
    // Guides start hidden. The two in the wardrobe tab are switched by ActivateTutorial according
    // to the tutorial step.
    guide->SetActive(false);
    return guide;
}

// Lays the tab out from top to bottom and leaves the item texts empty: ShowSelectedItem fills them
// for the entry in view. The stage has no fixed height and takes what the fixed parts below it
// leave over.
void BuildWardrobe(ScreenBuildContext& ctx, engine::GameObject* content, ShopWardrobeManager* w) {
    engine::GameObject* panel = Column(content, "Wardrobe", 14.0f);
    w->_wardrobeScreen = panel;
    w->_blackGuide1 = Guide(panel, "BuyGuide", ctx.key("tutorial_wardrobe_description"));
    // The guide names the caption the tab gives an owned item.
    w->_blackGuide2 = Guide(panel, "WearGuide", ctx.key("tutorial_wardrobe_wear_guide"));
    engine::GameObject* stage = Flex(Row(panel, "Stage", 12.0f));
    engine::GameObject* backArrow = LiteralButton(stage, "BackItem", "<", [w] { w->BackItem(); }, Tone::Quiet, style::type::Heading)->gameObject();
    Width(backArrow, 110.0f);
    w->_backArrow = backArrow->AddComponent<ui::CanvasGroup>();
    // The entries on sale slide past in a masked window, one page each.
    locker::EntryCarousel entries = locker::BuildEntryCarousel(stage);
    Flex(entries.window);
    // These three let UpdateContent rebuild the carousel: it empties the entries' parent, calls
    // makeEntry once for each listed item, then has the carousel read its children again.
    w->_gridMovement = entries.carousel;
    w->_contentList = entries.entries;
    w->_contentPrefab = entries.makeEntry;
    engine::GameObject* nextArrow = LiteralButton(stage, "NextItem", ">", [w] { w->NextItem(); }, Tone::Quiet, style::type::Heading)->gameObject();
    Width(nextArrow, 110.0f);
    w->_nextArrow = nextArrow->AddComponent<ui::CanvasGroup>();
    w->_pageText = Literal(panel, "Page", "", {style::type::Small, style::TextDim});
    Height(w->_pageText->gameObject(), 40.0f);
    w->_itemName = Literal(panel, "Name", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(w->_itemName->gameObject(), 80.0f);
    // Two rows of three give room for six bonuses, and the list runs row by row, so index 3 is the
    // first bubble of the second row. Three boxes of 312 and two gaps of 12 make 960.
    for (int r = 0; r < 2; ++r) {
        engine::GameObject* bubbles = Height(Row(panel, "Bonuses" + std::to_string(r), 12.0f), 60.0f);
        for (int b = 0; b < 3; ++b) {
            engine::GameObject* box = Width(Row(bubbles, "Bubble" + std::to_string(b), 0.0f, {10.0f, 10.0f, 0.0f, 0.0f}), 312.0f);
            box->AddComponent<ui::Image>()->color = style::Raised;
            // The text has to be a direct child of its box: ShowSelectedItem hides an unused
            // bubble by switching off the text's parent, so a wrapper between them would leave an
            // empty box on screen.
            w->_statusBubbles.push_back(Literal(box, "Text", "", {style::type::Small, style::Success, ui::TextAnchor::MiddleCenter, true}));
        }
    }
    // A swatch reports its index, which PickColor takes as an index into the item's
    // possibleColors. ShowSelectedItem keeps the same pairing when it paints the swatches, so
    // their order must not change.
    locker::ColorSwatches swatches = locker::BuildColorSwatches(panel, [w](int i) { w->PickColor(i); });
    w->_swatches = swatches.row;
    w->_swatchList = swatches.swatches;
    engine::GameObject* deal = Height(Row(panel, "Deal", 20.0f), style::ButtonHeight);
    engine::GameObject* price = Row(deal, "Price", 8.0f, {24.0f, 24.0f, 10.0f, 10.0f});
    price->AddComponent<ui::Image>()->color = style::Surface;
    // Icon and amount are stored as one field, so that an owned item can hide both together.
    w->_priceField = price;
    Width(Block(price, "Icon", ui::Color::White(), "UI/icon_money")->gameObject(), 70.0f);
    w->_itemPrice = Literal(price, "Value", "", {style::type::Body, style::Accent, ui::TextAnchor::MiddleCenter, true});
    // Buy, or wear an owned item: the tab sets the caption.
    ui::Button* buy = LiteralButton(deal, "Buy", TextOf(ctx.key("buy_btn")), [w] { w->BuyButton(); }, Tone::Confirm);
    w->_buyCaption = CaptionOf(buy);
    auto* look = buy->gameObject()->AddComponent<BuyButtonLook>();
    look->back = buy->gameObject()->GetComponent<ui::Image>();
    look->caption = w->_buyCaption;
    look->captionColor = w->_buyCaption->color;
    look->price = [w]() -> std::optional<float> {
        if (!w->_selectedItemData || w->_selectedItemData->bought) return std::nullopt;
        return w->_selectedItemData->cost;
    };
}

// Lays out a single static offer, so the only thing its manager is given is the panel itself. The
// one action is the button that calls WatchAdButton.
void BuildExtras(ScreenBuildContext& ctx, engine::GameObject* content, ShopExtrasManager* extras) {
    engine::GameObject* panel = Column(content, "Extras", style::Gap, {40.0f, 40.0f, 80.0f, 40.0f});
    extras->_extrasScreen = panel;
    Height(Label(panel, "Title", ctx.key("earnfree_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    Height(Block(panel, "Picture", ui::Color::White(), "UI/icon_money")->gameObject(), 420.0f)->GetComponent<ui::Image>()->preserveAspect = true;
    Height(Label(panel, "Description", {"SHOP_STATE", "insufficient_description"}, {style::type::Label, style::TextDim})->gameObject(), 140.0f);
    Height(Button(panel, "WatchAd", ctx.key("watchads_title"), [extras] { extras->WatchAdButton(); }, Tone::Confirm)->gameObject(),
           style::ButtonHeight);
    // An empty flexible spacer takes the height left over, so the parts above keep their fixed
    // sizes and stay at the top.
    Flex(Spacer(panel, 0.0f));
}

// Puts two alternative contents in one card: the question, and the offer shown when money is
// short. Both are built active and handed to the manager as separate fields, each with its own
// pair of answers calling its own pair of methods.
ShopConfirmPurchaseManager* BuildConfirm(ScreenBuildContext& ctx, engine::GameObject* root) {
    Dialog d = BuildDialog(root, "Confirm", 1180.0f);
    auto* c = d.panel->AddComponent<ShopConfirmPurchaseManager>();
    c->_confirmScreen = d.panel;
    engine::GameObject* question = Flex(Column(d.card, "Question", 18.0f));
    c->_confirmContent = question;
    Height(Label(question, "Title", ctx.key("confirm_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           90.0f);
    // The frame holds a flat image and a character picture in the same space, so the manager can
    // show either kind of goods without moving the text below.
    engine::GameObject* picture = Height(Fill(question, "Picture"), 560.0f);
    c->_itemImage = Fill(picture, "Item", {120, 120, 40, 40})->AddComponent<ui::Image>();
    c->_itemImage->preserveAspect = true;
    c->_characterVisualizer = locker::BuildCharacterPicture(picture, "Character");
    c->_confirmText = Literal(question, "Text", "", {style::type::Label, style::Text});
    c->_confirmText->richText = true;  // the item and the position stand in bold
    Height(c->_confirmText->gameObject(), 240.0f);
    engine::GameObject* answers = Height(Row(question, "Answers", 20.0f), style::ButtonHeight);
    Button(answers, "Yes", ctx.key("yes_btn"), [c] { c->YesButton(); }, Tone::Confirm);
    Button(answers, "Cancel", ctx.key("cancel_btn"), [c] { c->CancelButton(); }, Tone::Quiet);

    engine::GameObject* shortFunds = Flex(Column(d.card, "Insufficient", 18.0f));
    c->_insufficientFundsContent = shortFunds;
    Height(Label(shortFunds, "Title", ctx.key("insufficient_title"),
                 {style::type::Heading, style::Danger, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    Height(Block(shortFunds, "Picture", ui::Color::White(), "UI/icon_money")->gameObject(), 380.0f)->GetComponent<ui::Image>()->preserveAspect = true;
    Height(Label(shortFunds, "Description", ctx.key("insufficient_description"), {style::type::Label, style::TextDim})->gameObject(), 200.0f);
    engine::GameObject* offer = Height(Row(shortFunds, "Answers", 20.0f), style::ButtonHeight);
    Button(offer, "Yes", ctx.key("yes_btn"), [c] { c->InsufficientYesButton(); }, Tone::Confirm);
    Button(offer, "No", ctx.key("no_btn"), [c] { c->InsufficientNoButton(); }, Tone::Quiet);
    return c;
}

}  // namespace

// Order matters here. The manager comes first because the callbacks capture it, the panel stack is
// set before the level-up chain is built with it, and the state is created last, when the
// manager's fields have been filled.
ShopMenuState* BuildShopScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<ShopManager>();
    m->_panels = PanelStack::Of(root);

    engine::GameObject* page = Page(root, 14.0f, BarPadding(true, true));
    m->screen = page;
    TopBar top = BuildTopBar(page);
    m->_playerHeadline = top.player;
    m->_dateHeadline = top.date;
    // Room under the top bar for the tutorial's exit button while the tutorial runs.
    m->_tutorialExitRoom = Spacer(page, TutorialExitRoom);
    m->_tutorialExitRoom->SetActive(false);
    Height(Title(page, ctx.key("nav_title"))->gameObject(), 100.0f);
    TabRow(ctx, page, m);
    m->_blackGuide1 = Guide(page, "TutorialGuide", ctx.key("tutorial_wardrobe_description_1"));
    // The guide, the wardrobe tab and the dimming layer each get a canvas of their own, so they
    // can be ordered against one another without being moved in the tree.
    m->_guideCanvas = m->_blackGuide1->AddComponent<ui::Canvas>();

    engine::GameObject* content = Flex(Fill(page, "Content"));
    // The tab managers sit on the content object and not on their own panels. Switching a panel
    // off therefore leaves its manager's object active, and a closed tab can still be called and
    // updated.
    m->_boostsManager = content->AddComponent<ShopBoostsManager>();
    m->_wardrobeManager = content->AddComponent<ShopWardrobeManager>();
    m->_extrasManager = content->AddComponent<ShopExtrasManager>();
    BuildBoosts(ctx, content, m->_boostsManager);
    BuildWardrobe(ctx, content, m->_wardrobeManager);
    BuildExtras(ctx, content, m->_extrasManager);
    // The three panels are stretched over the same area, so more than one active at a time would
    // overlap. They all start hidden; Activate on the wardrobe manager, for instance, switches its
    // own panel on.
    for (engine::GameObject* tab : {m->_boostsManager->_boostsScreen, m->_wardrobeManager->_wardrobeScreen,
                                    m->_extrasManager->_extrasScreen})
    {
        ui::RectMath::Stretch(tab);
        tab->SetActive(false);
    }

    TabBar(page, {
                     {"GoToHome", ctx.key("home_title"), [m] { m->HomeButton(); }},
                     {"goToLocker", {"HOME_STATE", "nav_goToLocker"}, [m] { m->goToLocker.Invoke(); }},
                     {"BackButton", ctx.key("back_title"), [m] { m->BackButton(); }, true},
                 });
    m->_confirmManager = BuildConfirm(ctx, root);
    // Hidden only after BuildConfirm has returned, so the dialog is complete before it is first
    // switched off.
    m->_confirmManager->_confirmScreen->SetActive(false);
    m->_levelUpChain.Build(root, m->_panels, "SHOP_STATE", "hasbeenunlock_title");
    // The tutorial darkens the whole screen around its guide and the wardrobe tab.
    m->_tutorialBG = Backdrop(root, "TutorialDim", style::Scrim);
    m->_tutorialBG->AddComponent<ui::Canvas>()->SetOrder(ShopManager::BackdropOrder);
    m->_tutorialBG->SetActive(false);
    return ctx.CreateState<kShopScreen>(m);
}
