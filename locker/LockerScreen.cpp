/*
 * Builds the locker's object tree in code and hands the finished widgets to the managers that fill
 * and drive them. BuildLockerScreen creates the root, puts the main page under it and has helpers
 * build the three inner pages, the wardrobe panel and the new-gear dialog. The order of creation
 * matters, since children are laid out in the order they are added and the pages must be
 * registered before they are stretched. Buttons capture raw pointers to managers that live in the
 * same tree. Links to other screens' objects are made last, in an AfterBuild callback.
 */
#include "locker/LockerScreen.h"

#include "locker/AddGearManager.h"
#include "locker/CharacterFigure.h"
#include "locker/LockerClothingManager.h"
#include "locker/LockerInfoManager.h"
#include "locker/UICharacterVisualizer.h"
#include "engine/Resources.h"
#include "persistence/InternetConnectionManager.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayoutGroup.h"
#include "ui/InputField.h"
#include "ui/LayoutElement.h"
#include "ui/RectMask.h"
#include "ui/RectMath.h"
#include "ui/Slider.h"
#include "ui/Widgets.h"

namespace {

using namespace screens;

// Line is the height of an InfoRow; Arrow is the width of the arrow buttons around the titles on
// the info page.
constexpr float Line = 92.0f;
constexpr float Arrow = 100.0f;
// The wardrobe page's top padding and the gap between its rows.
constexpr float ClothingTop = 80.0f, ClothingSpacing = 14.0f;

// Starts empty: the managers write the text once they have a player to read.
ui::Text* Value(engine::GameObject* parent, const char* name) {
    return Literal(parent, name, "", {style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true});
}

// "title ... value" on a surface.
engine::GameObject* InfoRow(const screens::Key& key, engine::GameObject* parent, const char* name) {
    // The title has a fixed width of 330, so the values that callers add after it start at the
    // same place in row after row.
    engine::GameObject* row = Height(Row(parent, name, 12.0f, {24.0f, 24.0f, 6.0f, 6.0f}), Line);
    row->AddComponent<ui::Image>()->color = style::Surface;
    Width(Label(row, "Title", key, Left({style::type::Label, style::TextDim}))->gameObject(), 330.0f);
    return row;
}
// For keys that belong to this screen. Captions borrowed from another screen's texts, such as the
// wrestler's name title, use the overload above with an explicit Key.
engine::GameObject* InfoRow(ScreenBuildContext& ctx, engine::GameObject* parent, const char* name, const char* key) {
    return InfoRow(ctx.key(key), parent, name);
}


void BuildOverview(ScreenBuildContext& ctx, engine::GameObject* content, LockerManager* m) {
    engine::GameObject* page = Column(content, "Overview", 10.0f);
    // The slot number is the page index that SelectSubmenu compares, so it must match the order of
    // the tabs built in BuildLockerScreen.
    m->_pages[0] = page;
    engine::GameObject* name = InfoRow({"CHARACTER_CREATION_STATE", "wrestlingnametitle"}, page, "Name");
    m->_nameField = ui::Widgets::CreateInputField(name, "NameField");
    Flex(m->_nameField->gameObject());
    m->_nameField->characterLimit = 24;
    if (auto* text = m->_nameField->textComponent.Get<ui::Text>()) {
        text->fontSize = style::type::Label;
        // With rich text off, markup typed into the name is shown as plain characters and not
        // applied as formatting.
        text->richText = false;
    }
    // The name is handed over when editing ends, not on each keystroke, so a half-typed name is
    // neither stored nor saved.
    m->_nameField->onEndEdit.AddListener([m](std::string text) { m->EndEditPlayerName(text); });
    engine::GameObject* styleRow = Height(Row(page, "Style", 12.0f, {24.0f, 24.0f, 6.0f, 6.0f}), Line);
    styleRow->AddComponent<ui::Image>()->color = style::Surface;
    // This row has no title, only the style's name, which FillOverview writes.
    m->_styleText = Literal(styleRow, "Value", "", Left({style::type::Label, style::Accent, ui::TextAnchor::MiddleLeft, true}));
    engine::GameObject* over = InfoRow(ctx, page, "Over", "over_title");
    m->_overText = Value(over, "Value");
    const char* stats[4][2] = {{"Strength", "strength_title"}, {"Technical", "technical_title"},
                               {"Speed", "speed_title"}, {"Charisma", "charisma_title"}};
    // The order must match the stats array in FillOverview, which fills sliders and texts by the
    // same index: 0 is strength, 3 is charisma.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* row = InfoRow(ctx, page, stats[i][0], stats[i][1]);
        ui::Slider* slider = ui::Widgets::CreateSlider(row, "Slider", 0.0f, 100.0f);
        // The sliders only display a stat; the player must not be able to drag them.
        slider->interactable = false;
        Flex(slider->gameObject());
        m->_statSliders[i] = slider;
        m->_statTexts[i] = Value(row, "Value");
        Width(m->_statTexts[i]->gameObject(), 90.0f);
    }
}

void BuildInventory(ScreenBuildContext& ctx, engine::GameObject* content, LockerManager* m) {
    engine::GameObject* page = Column(content, "Inventory", 10.0f);
    m->_pages[1] = page;
    // Row name, caption key and starting icon. The order must match the kinds in
    // LockerManager::KInitialize, which assigns the item types by index. The first three icons are
    // replaced by a picture for the chosen position when the shop data has one.
    const char* rows[5][3] = {{"Contract", "contract", "UI/icon_contract"}, {"Manager", "manager", "UI/icon_manager"},
                              {"Referee", "referee", "UI/icon_referee"}, {"Miles", "car", "UI/icon_miles"},
                              {"Tickets", "tickets", "UI/icon_tickets"}};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* row = Height(Row(page, rows[i][0], 10.0f, {16.0f, 16.0f, 6.0f, 6.0f}), 110.0f);
        row->AddComponent<ui::Image>()->color = style::Surface;
        // The component sits on the row it drives, so the arrow callbacks can capture it directly:
        // both live and die with the row.
        auto* item = row->AddComponent<UILockerInventoryItem>();
        item->_itemImage = Block(row, "Picture", ui::Color::White(), rows[i][2]);
        item->_itemImage->preserveAspect = true;
        Width(item->_itemImage->gameObject(), 96.0f);
        Width(Label(row, "Title", ctx.key(rows[i][1]), Left({style::type::Label}))->gameObject(), 250.0f);
        ui::Button* left = LiteralButton(row, "Left", "<", [item] { item->LeftButton(); }, Tone::Quiet, style::type::Label);
        Width(left->gameObject(), 80.0f);
        item->_positionText = Literal(row, "Position", "", {style::type::Small, style::Accent});
        // The position text takes the width left over by the fixed parts. On the miles and tickets
        // rows it is hidden later together with the arrows.
        Flex(item->_positionText->gameObject());
        ui::Button* right = LiteralButton(row, "Right", ">", [item] { item->RightButton(); }, Tone::Quiet, style::type::Label);
        Width(right->gameObject(), 80.0f);
        item->_leftButton = left->gameObject();
        item->_rightButton = right->gameObject();
        item->_quantityText = Value(row, "Quantity");
        Width(item->_quantityText->gameObject(), 130.0f);
        m->_inventoryRows[i] = item;
    }
    // These buttons raise the same events as the shop entries in the tab bar, so both ways lead
    // through the same state switch.
    engine::GameObject* buy = Height(Row(page, "Buy", 20.0f), style::ButtonHeight);
    Button(buy, "BuyButton", {"SHOP_STATE", "buy_btn"}, [m] { m->GoBuy(); }, Tone::Confirm);
    Button(buy, "ExtrasButton", {"SHOP_STATE", "extra_title"}, [m] { m->GoBuyExtras(); }, Tone::Quiet);
}

void BuildInfo(ScreenBuildContext& ctx, engine::GameObject* content, LockerManager* m) {
    engine::GameObject* page = Column(content, "Info", 10.0f);
    m->_pages[2] = page;
    // The manager is added to the page it controls, and the page is also its _infoScreen.
    // SelectSubmenu therefore switches the same object that the info manager holds.
    auto* info = page->AddComponent<LockerInfoManager>();
    m->infoManager = info;
    info->_infoScreen = page;
    engine::GameObject* type = InfoRow(ctx, page, "FinisherType", "fishertype_title");
    info->_finisherTypeText = Value(type, "Value");
    Flex(info->_finisherTypeText->gameObject());
    // The 220 width holds two buttons of 100 and the gap of 8, 208 in all.
    engine::GameObject* typeEdit = Width(Row(type, "Edit", 8.0f), 220.0f);
    Width(LiteralButton(typeEdit, "Back", "<", [info] { info->BackFinisherType(); }, Tone::Quiet)->gameObject(), 100.0f);
    Width(LiteralButton(typeEdit, "Next", ">", [info] { info->NextFinisherType(); }, Tone::Quiet)->gameObject(), 100.0f);
    engine::GameObject* finisher = InfoRow(ctx, page, "FinisherName", "fisher_title");
    info->_finisherNameText = Value(finisher, "Value");
    Flex(info->_finisherNameText->gameObject());
    info->_finisherNameField = ui::Widgets::CreateInputField(finisher, "Field");
    Width(info->_finisherNameField->gameObject(), 420.0f);
    info->_finisherNameField->characterLimit = 24;
    // Unlike the wrestler's name, the finisher's name is passed on at every change, so the manager
    // has the current text when the separate save button is pressed.
    info->_finisherNameField->onValueChanged.AddListener([info](std::string t) { info->SetFinisherNameInput(std::move(t)); });
    engine::GameObject* disposition = InfoRow(ctx, page, "Disposition", "disposition_title");
    info->_dispositionText = Value(disposition, "Value");
    Flex(info->_dispositionText->gameObject());
    engine::GameObject* dispEdit = Width(Row(disposition, "Edit", 8.0f), 220.0f);
    Width(LiteralButton(dispEdit, "Back", "<", [info] { info->BackDisposition(); }, Tone::Quiet)->gameObject(), 100.0f);
    Width(LiteralButton(dispEdit, "Next", ">", [info] { info->NextDisposition(); }, Tone::Quiet)->gameObject(), 100.0f);
    // The two arrow pairs and the name field are gathered in one list so the manager can handle
    // the editing controls together. A new editing control needs to be added here too.
    info->_editControls = {typeEdit, info->_finisherNameField->gameObject(), dispEdit};
    engine::GameObject* edits = Height(Row(page, "Edits", 20.0f), 100.0f);
    info->_editButton = Button(edits, "EditButton", ctx.key("edit_btn"), [info] { info->EditButton(); }, Tone::Quiet)->gameObject();
    info->_saveButton = Button(edits, "SaveButton", ctx.key("save_changes_btn"), [info] { info->SaveButton(); }, Tone::Confirm)->gameObject();

    // The titles: the current ones, or (through the arrow at the heading) the past ones.
    engine::GameObject* head = Height(Row(page, "TitleHead", 10.0f), 80.0f);
    // The member is named for where it is shown, not where it leads: this left arrow stands at the
    // past titles and returns to the current ones.
    info->pastTitleLeftButton =
        LiteralButton(head, "Current", "<", [info] { info->currentTitleChampionship(); }, Tone::Quiet, style::type::Label)->gameObject();
    Width(info->pastTitleLeftButton, Arrow);
    info->_titleHeading = Literal(head, "Heading", "", {style::type::Label, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Flex(info->_titleHeading->gameObject());
    info->currentTitleRightButton =
        LiteralButton(head, "Past", ">", [info] { info->pastTitleChampionship(); }, Tone::Quiet, style::type::Label)->gameObject();
    Width(info->currentTitleRightButton, Arrow);
    // A fixed height: the page lays its rows out in one pass, where a share of the rest is lost.
    engine::GameObject* titles = Height(Row(page, "Titles", 10.0f), 330.0f);
    titles->AddComponent<ui::Image>()->color = style::Surface;
    info->championshipField = titles;
    engine::GameObject* noTitles = Height(Row(page, "NoTitles", 0.0f, {24.0f, 24.0f, 0.0f, 0.0f}), 120.0f);
    noTitles->AddComponent<ui::Image>()->color = style::Surface;
    Label(noTitles, "Text", ctx.key("no_titles"), {style::type::Label, style::TextDim, ui::TextAnchor::MiddleCenter, true});
    // The replacement for the titles box starts hidden; the manager gets both objects and can swap
    // them.
    noTitles->SetActive(false);
    info->_noTitles = noTitles;
    // The left arrow, the pictures and the right arrow are added in this order because the row
    // places its children as they come.
    info->championshipLeftButton =
        LiteralButton(titles, "Back", "<", [info] { info->BackChampionship(); }, Tone::Quiet, style::type::Heading)->gameObject();
    Width(info->championshipLeftButton, Arrow);
    // Logo and belt share the height left after the fixed 60 of the count, and each keeps its
    // picture's proportions.
    engine::GameObject* pictures = Flex(Column(titles, "Pictures", 6.0f));
    info->_titleLogo = Block(pictures, "Logo", ui::Color::White());
    info->_titleLogo->preserveAspect = true;
    Flex(info->_titleLogo->gameObject());
    info->_titleBelt = Block(pictures, "Belt", ui::Color::White());
    info->_titleBelt->preserveAspect = true;
    Flex(info->_titleBelt->gameObject());
    info->_titleCount = Value(pictures, "Count");
    Height(info->_titleCount->gameObject(), 60.0f);
    info->championshipRightButton =
        LiteralButton(titles, "Next", ">", [info] { info->NextChampionship(); }, Tone::Quiet, style::type::Heading)->gameObject();
    Width(info->championshipRightButton, Arrow);
    info->_defaultBelt = engine::Resources::LoadSprite("UI/star_full");
}

// The wardrobe page, a panel over the locker.
void BuildClothing(ScreenBuildContext& ctx, engine::GameObject* root, LockerManager* m) {
    // The panel hangs on the root beside the main page, so it does not depend on the page being
    // active. It has to be hidden separately when the locker closes.
    engine::GameObject* panel = Page(root, ClothingSpacing, {style::Margin, style::Margin, ClothingTop, 80.0f}, "Wardrobe");
    auto* c = panel->AddComponent<LockerClothingManager>();
    m->clothingManager = c;
    m->_clothingPanel = panel;
    c->_clothingScreen = panel;
    // Room for the tutorial's exit button while the tutorial runs: the page has no top bar, so
    // the room reaches from its top padding down past the button.
    c->_tutorialExitRoom = Spacer(panel, style::TopBarHeight + style::Gap + TutorialExitRoom - ClothingTop - ClothingSpacing);
    c->_tutorialExitRoom->SetActive(false);
    Height(Title(panel, ctx.key("wardrobe"))->gameObject(), 110.0f);
    engine::GameObject* tabs = Height(Row(panel, "Tabs", 12.0f), 110.0f);
    const char* names[3][2] = {{"Gear", "gear_title"}, {"Face", "face_title"}, {"Hair", "hair_title"}};
    for (int i = 0; i < 3; ++i) {
        ui::Button* b = Button(tabs, names[i][0], ctx.key(names[i][1]), [c, i] { c->SelectedCategory(i); }, Tone::Quiet,
                               style::type::Label);
        // The tag, the place in _menuTabList, the mark's index and the number passed to
        // SelectedCategory go together: tab 0 is gear, 1 is face, 2 is hair.
        b->gameObject()->tag = LockerClothingManager::TabTag;
        c->_menuTabList.push_back(b->gameObject());
        // An inset of 96 in a row 110 high leaves a strip of 14 as the mark of the selected tab.
        engine::GameObject* mark = Fill(b->gameObject(), "Selected", {0, 0, 96, 0});
        mark->AddComponent<ui::Image>()->color = style::Accent;
        // The mark lies over the button, so it must not catch the taps meant for it.
        mark->GetComponent<ui::Image>()->raycastTarget = false;
        c->_tabMarks[i] = mark;
    }
    engine::GameObject* wearGuide = Height(Row(panel, "TutorialGuide", 0.0f, {24.0f, 24.0f, 6.0f, 6.0f}), 96.0f);
    wearGuide->AddComponent<ui::Image>()->color = style::Accent;
    Flex(Label(wearGuide, "Text", ctx.key("locker_tutorial_guide"), {style::type::Label, style::TextOnLight, ui::TextAnchor::MiddleCenter, true})->gameObject());
    // Hidden from the start; the clothing manager holds it as _blackGuide1 and decides when it
    // shows.
    wearGuide->SetActive(false);
    c->_blackGuide1 = wearGuide;
    engine::GameObject* stage = Flex(Row(panel, "Stage", 12.0f));
    // The arrows stand in slots of their own, so the window keeps its width when the carousel
    // hides one at either end.
    engine::GameObject* backSlot = Width(Fill(stage, "BackSlot"), 110.0f);
    engine::GameObject* back = LiteralButton(backSlot, "BackItem", "<", [c] { c->BackItem(); }, Tone::Quiet, style::type::Heading)->gameObject();
    // Stretched to fill its slot, which alone has a width in the row; the button itself is no
    // direct child of the stage.
    ui::RectMath::Stretch(back);
    // The entries slide past in a masked window, one page each.
    locker::EntryCarousel entries = locker::BuildEntryCarousel(stage);
    Flex(entries.window);
    MoveGridLayoutGroup* carousel = entries.carousel;
    // The carousel gets its left arrow here and its right one further down, because the right slot
    // can only be created after the window if it is to stand to its right.
    carousel->leftButton = back;
    c->_contentController = carousel;
    c->_contentList = entries.entries;
    // The factory is kept so the clothing manager can make entries when it needs them; none are
    // made here.
    c->_contentPrefab = entries.makeEntry;
    engine::GameObject* nextSlot = Width(Fill(stage, "NextSlot"), 110.0f);
    engine::GameObject* next = LiteralButton(nextSlot, "NextItem", ">", [c] { c->NextItem(); }, Tone::Quiet, style::type::Heading)->gameObject();
    ui::RectMath::Stretch(next);
    carousel->rightButton = next;
    c->_pageText = Literal(panel, "Page", "", {style::type::Small, style::TextDim});
    Height(c->_pageText->gameObject(), 40.0f);
    c->_nameText = Literal(panel, "Name", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(c->_nameText->gameObject(), 80.0f);
    // A swatch reports its index, and PickColor receives that number, so the order of the swatches
    // is the order of the colors.
    c->_swatchList = locker::BuildColorSwatches(panel, [c](int i) { c->PickColor(i); }).swatches;
    // Once the new gear is worn, the tutorial points at the way out, just above it.
    engine::GameObject* backGuide = Height(Row(panel, "BackGuide", 0.0f, {24.0f, 24.0f, 6.0f, 6.0f}), 96.0f);
    backGuide->AddComponent<ui::Image>()->color = style::Accent;
    Flex(Label(backGuide, "Text", ctx.key("locker_tutorial_back_guide"), {style::type::Label, style::TextOnLight, ui::TextAnchor::MiddleCenter, true})->gameObject());
    backGuide->SetActive(false);
    c->_blackGuide2 = backGuide;
    // A canvas of its own gives the guide a drawing order separate from the panel's, so it can be
    // set against the backdrop's. The back button below gets one for the same reason.
    c->_backGuideCanvas = backGuide->AddComponent<ui::Canvas>();
    engine::GameObject* buttons = Height(Row(panel, "Buttons", 20.0f), style::ButtonHeight);
    // Goes through the LockerManager and not the clothing manager, so the panel is closed by the
    // panel stack that opened it and the figure and overview are refreshed.
    ui::Button* backButton = Button(buttons, "Back", ctx.key("menu_back"), [m] { m->BackButton(); }, Tone::Quiet);
    c->_backButtonCanvas = backButton->gameObject()->AddComponent<ui::Canvas>();
    // The caption follows the entry in view (apply or remove), so it is set by the page.
    c->_buttonText = CaptionOf(LiteralButton(buttons, "Apply", TextOf(ctx.key("apply_btn")), [c] { c->ApplyButton(); }, Tone::Confirm));
    // The tutorial's dark backdrop over the whole page once the new gear is worn.
    c->_tutorialBG = Backdrop(panel, "TutorialDim", style::Scrim);
    // The panel lays out its children in a column. Without ignoreLayout the backdrop would take a
    // place among the rows when it should cover them.
    c->_tutorialBG->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    c->_tutorialBG->AddComponent<ui::Canvas>()->SetOrder(LockerClothingManager::BackdropOrder);
    c->_tutorialBG->SetActive(false);
    // Stays hidden until OpenClothingMenu opens it through the panel stack.
    panel->SetActive(false);
}

// The guest-gear pop-up lies above every screen; the connection service shows it on its dates.
AddGearManager* BuildNewGear(engine::GameObject* root) {
    Dialog d = BuildDialog(root, "NewGear", 1200.0f);
    // The canvas order puts the dialog above the rest regardless of its place in the tree.
    d.panel->AddComponent<ui::Canvas>()->SetOrder(1200);
    auto* gear = d.panel->AddComponent<AddGearManager>();
    // These captions live under their own "NewGear" section, so the key is built by hand and not
    // through the screen's context.
    const auto key = [](const char* k) { return screens::Key{"NewGear", k}; };
    gear->_new_gear_added = Label(d.card, "Title", key("new_gear_added"), {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(gear->_new_gear_added->gameObject(), 110.0f);
    gear->_characterImg = Block(d.card, "Picture", ui::Color::White());
    gear->_characterImg->preserveAspect = true;
    Height(gear->_characterImg->gameObject(), 640.0f);
    gear->_gear_Name = Literal(d.card, "Name", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(gear->_gear_Name->gameObject(), 90.0f);
    gear->_gear_description = Literal(d.card, "Description", "", {style::type::Label, style::TextDim});
    Height(gear->_gear_description->gameObject(), 140.0f);
    // The callback needs just the panel, so it is copied out of the local Dialog, which is gone by
    // the time the button is pressed.
    engine::GameObject* panel = d.panel;
    Height(Button(d.card, "Close", {"SHOP_STATE", "yes_btn"}, [panel] { panel->SetActive(false); })->gameObject(), style::ButtonHeight);
    d.panel->SetActive(false);
    return gear;
}

}  // namespace

LockerMenuState* BuildLockerScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<LockerManager>();
    m->_panels = PanelStack::Of(root);
    engine::GameObject* page = Page(root, 12.0f, BarPadding(true, true));
    // The manager switches this page, not the root, so the root and the components on it stay
    // active while the locker is closed.
    m->screen = page;
    TopBar top = BuildTopBar(page);
    m->_playerHeadline = top.player;
    m->_dateHeadline = top.date;
    // Room under the top bar for the tutorial's exit button while the tutorial runs.
    m->_tutorialExitRoom = Spacer(page, TutorialExitRoom);
    // Hidden by default; KOnEnable switches it on while the tutorial runs and takes the same
    // occasion to shrink the stage.
    m->_tutorialExitRoom->SetActive(false);

    // The wrestler in gear, with the way into the wardrobe.
    engine::GameObject* stage = Height(Row(page, "Stage", 12.0f), LockerManager::StageHeight);
    // Height has put a LayoutElement on the stage. The manager keeps it because KOnEnable rewrites
    // the preferred height each time the screen opens.
    m->_stageLayout = stage->GetComponent<ui::LayoutElement>();
    engine::GameObject* figure = Flex(Fill(stage, "Figure"));
    figure->AddComponent<ui::Image>()->color = style::Surface;
    // Both figures are built in the same box. RefreshFigure picks the one for the player's sex, so
    // they are not meant to be seen together.
    m->_characterMaleAnimatedVisualizer = locker::BuildCharacterFigure(figure, "Male", Enums::Sex::Male);
    m->_characterFeMaleAnimatedVisualizer = locker::BuildCharacterFigure(figure, "FeMale", Enums::Sex::Female);
    engine::GameObject* side = Width(Column(stage, "Side", 12.0f), 330.0f);
    Height(Title(side, ctx.key("nav_title"))->gameObject(), 120.0f);
    ui::Button* customize = Button(side, "Customize", ctx.key("customize"), [m] { m->OpenClothingMenu(); }, Tone::Primary,
                                   style::type::Label);
    Height(customize->gameObject(), style::ButtonHeight);
    // The plus glows while the wardrobe holds gear never worn.
    ui::Button* plus = LiteralButton(side, "Plus", "+", [m] { m->OpenClothingMenu(); }, Tone::Flat, style::type::Display);
    // The button's own image is kept so AvaliatePlusButton can tint it: orange for unused
    // equipment, faint white otherwise or without a player.
    m->_plusButton = plus->gameObject()->GetComponent<ui::Image>();
    Height(plus->gameObject(), LockerManager::PlusHeight);
    m->_plusLayout = plus->gameObject()->GetComponent<ui::LayoutElement>();

    engine::GameObject* tabs = Height(Row(page, "Pages", 12.0f), 100.0f);
    const char* names[3][2] = {{"Overview", "menu_overview"}, {"Inventory", "menu_inventory"}, {"Info", "menu_info"}};
    for (int i = 0; i < 3; ++i) {
        ui::Button* b = Button(tabs, names[i][0], ctx.key(names[i][1]), [m, i] { m->SelectSubmenu(i); }, Tone::Quiet, style::type::Label);
        // The row is 100 high, so an inset of 86 leaves the same strip of 14 as on the wardrobe
        // tabs.
        engine::GameObject* mark = Fill(b->gameObject(), "Selected", {0, 0, 86, 0});
        mark->AddComponent<ui::Image>()->color = style::Accent;
        mark->GetComponent<ui::Image>()->raycastTarget = false;
        m->menuTabsSelected[i] = mark;
    }
    // Once the new gear is worn, the tutorial goes on from here.
    engine::GameObject* guide = Height(Row(page, "TutorialGuide", 16.0f, {24.0f, 24.0f, 6.0f, 6.0f}), 110.0f);
    guide->AddComponent<ui::Image>()->color = style::Accent;
    Flex(Label(guide, "Text", ctx.key("locker_back_tutorial"), Left({style::type::Label, style::TextOnLight, ui::TextAnchor::MiddleLeft, true}))
             ->gameObject());
    Width(Button(guide, "goToTutorial", ctx.key("nav_goToTutorial"), [m] { m->goToTutorial.Invoke(); }, Tone::Quiet,
                 style::type::Label)
              ->gameObject(),
          300.0f);
    // ActivateTutorial shows the guide only on the overview, with the wardrobe closed and the
    // tutorial at its FINISHED_GEAR step.
    guide->SetActive(false);
    m->_tutorialGuide = guide;
    engine::GameObject* content = Flex(Fill(page, "Content"));
    BuildOverview(ctx, content, m);
    BuildInventory(ctx, content, m);
    BuildInfo(ctx, content, m);
    // The pages lie on top of each other in the content area, and SelectSubmenu leaves one active.
    // This must follow the three builders, which fill the _pages slots it reads.
    for (engine::GameObject* p : m->_pages) ui::RectMath::Stretch(p);

    TabBar(page, {
                     {"backToHome", ctx.key("menu_home"), [m] { m->BackToHome(); }},
                     {"goBuy", ctx.key("nav_goBuy"), [m] { m->GoBuy(); }},
                     {"goBuyExtras", ctx.key("nav_goBuyExtras"), [m] { m->GoBuyExtras(); }},
                     {"BackButton", ctx.key("menu_back"), [m] { m->BackButton(); }, true},
                 });
    BuildClothing(ctx, root, m);
    AddGearManager* newGear = BuildNewGear(root);
    auto* state = ctx.CreateState<kLockerScreen>(m);
    // The shop and the connection service are not created by this builder, so they are looked up
    // only after the build. Either may be absent.
    ctx.AfterBuild([state, newGear](ScreenBuildContext& c) {
        state->partner = c.Find<ShopManager>();
        // A pop-up that is already registered is left in place, so running this again does not
        // replace it. The service gets the object and a callback, and needs to know nothing of
        // AddGearManager's methods.
        if (auto* connection = c.Find<InternetConnectionManager>(); connection && !connection->addGearManager) {
            connection->addGearManager = newGear->gameObject();
            connection->showNewGearPopUp = [newGear] { newGear->ShowNewGearPopUp(); };
        }
    });
    return state;
}
