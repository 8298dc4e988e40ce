// The shop and the locker played in the headless game: boosts bought and refused, gear bought,
// worn in a colour and drawn after a restart.
#include <gtest/gtest.h>
#include "screens/Style.h"
#include "ui/Text.h"
#include "ui/UISystem.h"

#include "tests/e2e/OfflineGame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/HarnessGame.h"
#include "data/ColorSelectionUtils.h"
#include "data/ItemData.h"
#include "data/ItemWardrobeData.h"
#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "locker/LockerClothingManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopBoostsManager.h"
#include "locker/ShopManager.h"
#include "locker/ShopWardrobeManager.h"
#include "locker/WardrobeDataManager.h"
#include "persistence/InternetConnectionManager.h"
#include "platform/headless/GameHarness.h"
#include "shell/ads/AdsManager.h"
#include "shell/state/KStateManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/MoveGridLayoutGroup.h"
#include "show/SegmentParts.h"
#include "ui/CanvasGroup.h"
#include "ui/Geometry.h"
#include "ui/GridLayoutGroup.h"
#include "ui/Image.h"
#include "ui/Input.h"
#include "ui/RectMath.h"
#include "ui/VirtualList.h"

namespace {

constexpr const char* Boosts = "Screens/Shop/Panel/Content/Boosts/List/Viewport/Content";
constexpr const char* Question = "Screens/Shop/Confirm/Dialog/Question";
constexpr const char* ShortFunds = "Screens/Shop/Confirm/Dialog/Insufficient";
constexpr const char* Wardrobe = "Screens/Shop/Panel/Content/Wardrobe";
constexpr const char* LockerWardrobe = "Screens/Locker/Wardrobe";

// A shop game has started up when it is made.
struct SettledGame : OfflineGame {
    explicit SettledGame(const engine::MemoryPreferenceStore* preferences = nullptr) : OfflineGame(preferences) { Settle(); }
};

PlayerData& Player() { return *PlayerDataManager::instance->playerData; }
std::string Row(int id) { return std::string(Boosts) + "/Row" + std::to_string(id); }
template <class T>
T* On(platform::GameHarness& game, const std::string& path) {
    engine::GameObject* obj = game.scene().Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

TEST(ShopPlay, BoostsAreBoughtOrOfferedAnAdvertAndGearIsBoughtWornInColourAndDrawnAfterARestart) {
    engine::MemoryPreferenceStore device;
    std::string outfitName;
    int colour = -1;
    {
        SettledGame game;
        Player().hasDoneTutorial = true;
        Player().money(5000);
        game.Open(KStateManager::states::SHOP_STATE);
        ASSERT_EQ(game->CurrentState(), "SHOP_STATE");

        // A contract pack for the opener: Yes, and the money and the inventory change.
        UIShopItem* row = On<UIShopItem>(*game.harness, Row(2));
        ASSERT_TRUE(row && row->Item());
        const int cost = static_cast<int>(row->Item()->cost);
        const int quantity = row->Item()->quantity;
        ASSERT_GT(quantity, 0);
        ASSERT_LE(cost, 5000);
        const int contractsBefore = Player().inventoryOpener.Contract();
        const int managersBefore = Player().inventoryOpener.Manager();
        auto buy = game->Click(Row(2) + "/Deal/Buy");
        ASSERT_TRUE(buy) << buy.message;
        EXPECT_TRUE(game->IsShown(Question));
        EXPECT_NE(game->TextOf(std::string(Question) + "/Text").find("Opener"), std::string::npos)
            << game->TextOf(std::string(Question) + "/Text");
        // The question restates the price, and what the player has.
        {
            ui::Text probe;
            probe.richText = true;
            probe.text = game->TextOf(std::string(Question) + "/Text");
            EXPECT_NE(probe.PlainText().find("Price: " + std::to_string(cost) + " (you have 5000)"), std::string::npos)
                << probe.PlainText();
        }
        ASSERT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
        EXPECT_FALSE(game->IsShown("Screens/Shop/Confirm"));
        EXPECT_EQ(Player().money(), 5000 - cost);
        EXPECT_EQ(Player().inventoryOpener.Contract(), contractsBefore + quantity);
        EXPECT_FLOAT_EQ(row->_canvasGroup->alpha, 0.64f) << "one purchase per restock";
        EXPECT_FALSE(game->Click(Row(2) + "/Deal/Buy"));

        // Too little money: the Buy buttons look inactive, yet answer with the short-funds offer.
        Player().money(0);
        game->Frame();
        const auto* buyBack = game->scene().Find(Row(8) + "/Deal/Buy")->GetComponent<ui::Image>();
        EXPECT_TRUE(buyBack->color == screens::style::Muted) << "an unaffordable Buy looks active";
        Player().money(1000000);
        game->Frame();
        EXPECT_FALSE(buyBack->color == screens::style::Muted) << "an affordable Buy looks inactive";
        // Too little money: the question offers an advert, which pays and closes as a no.
        Player().money(0);
        game->Frame();
        ASSERT_TRUE(game->Click(Row(8) + "/Deal/Buy"));
        EXPECT_TRUE(game->IsShown(ShortFunds));
        EXPECT_FALSE(game->IsShown(Question));
        ASSERT_TRUE(game->Click(std::string(ShortFunds) + "/Answers/Yes"));
        game->Tick(0.2f);
        EXPECT_EQ(Player().money(), AdsManager::instance->CashReward());
        EXPECT_FALSE(game->IsShown("Screens/Shop/Confirm"));
        EXPECT_EQ(Player().inventoryOpener.Manager(), managersBefore);

        // An outfit with colours, bought in the wardrobe tab.
        Player().money(100000);
        ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe"));
        auto* wardrobe = game->scene().root()->GetComponentInChildren<ShopWardrobeManager>(true);
        ASSERT_TRUE(wardrobe);
        for (int i = 0; i < 40 && !(wardrobe->Current() && wardrobe->Current()->possibleColors.size() > 1 &&
                                    wardrobe->Current()->cost > 0 && !wardrobe->Current()->bought);
             ++i)
            ASSERT_TRUE(game->Click(std::string(Wardrobe) + "/Stage/NextItem"));
        auto outfit = wardrobe->Current();
        ASSERT_TRUE(outfit && outfit->possibleColors.size() > 1);
        outfitName = outfit->itemName;
        const int price = static_cast<int>(outfit->cost);
        ASSERT_TRUE(game->Click(std::string(Wardrobe) + "/Deal/Buy"));
        ASSERT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
        EXPECT_TRUE(outfit->bought);
        // The over bonus may level the wrestler up, and a level's perks may pay money.
        if (Player().hasLeveledUp) {
            EXPECT_GE(Player().money(), 100000 - price);
            // the level-up chain stands over the tab; the back key ends it
            EXPECT_TRUE(game->IsShown("Screens/Shop/LevelUpScreen"));
            game->Key(ui::Key::Escape);
        } else {
            EXPECT_EQ(Player().money(), 100000 - price);
        }
        EXPECT_EQ(game->TextOf(std::string(Wardrobe) + "/Deal/Buy"), "Wear");

        // Wearing it opens the locker's wardrobe page; there it goes on in its second colour.
        ASSERT_TRUE(game->Click(std::string(Wardrobe) + "/Deal/Buy"));
        game->Frame();
        ASSERT_EQ(game->CurrentState(), "LOCKER_STATE");
        ASSERT_TRUE(game->IsShown(LockerWardrobe));
        EXPECT_EQ(game->TextOf(std::string(LockerWardrobe) + "/Name").rfind(outfitName, 0), 0u);
        ASSERT_TRUE(game->Click(std::string(LockerWardrobe) + "/Colors/Color1"));
        ASSERT_TRUE(game->Click(std::string(LockerWardrobe) + "/Buttons/Apply"));
        EXPECT_EQ(Player().equippedOutfit, outfit);
        colour = ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(*outfit);
        EXPECT_EQ(colour, 1);
        // Escape closes the page first and the locker stays.
        game->Key(ui::Key::Escape);
        EXPECT_FALSE(game->IsShown(LockerWardrobe));
        EXPECT_EQ(game->CurrentState(), "LOCKER_STATE");
        game->Tick(0.5f);
        device = game->preferences();
    }
    SettledGame again(&device);
    again.Open(KStateManager::states::LOCKER_STATE);
    ASSERT_TRUE(Player().equippedOutfit);
    EXPECT_EQ(Player().equippedOutfit->itemName, outfitName);
    EXPECT_EQ(Player().inventoryOpener.Contract() > 0, true) << "the boost purchase was saved";
    const auto* body = On<ui::Image>(*again.harness, "Screens/Locker/Panel/Stage/Figure/Male/Body");
    ASSERT_TRUE(body);
    EXPECT_TRUE(again->IsShown("Screens/Locker/Panel/Stage/Figure/Male/Body"));
    EXPECT_EQ(body->sprite, engine::Resources::LoadSprite("Character Animation Sprites/Male/Fullbody/" + outfitName + "/" +
                                                          Player().equippedOutfit->possibleColors[1].name + "/European"))
        << "the wrestler is drawn in the outfit's chosen colour";
}

TEST(ShopPlay, ARestockWhileTheQuestionIsOpenNeitherChangesWhatYesBuysNorSkipsTheMoneyCheck) {
    SettledGame game;
    game.Open(KStateManager::states::SHOP_STATE);
    UIShopItem* row = On<UIShopItem>(*game.harness, Row(2));
    ASSERT_TRUE(row && row->Item());
    const int cost = static_cast<int>(row->Item()->cost);
    const int quantity = row->Item()->quantity;
    const int contractsBefore = Player().inventoryOpener.Contract();
    const int refereesBefore = Player().inventoryOpener.Referee();
    Player().money(cost);
    ASSERT_TRUE(game->Click(Row(2) + "/Deal/Buy"));
    // The market restocks while the player thinks: a richer player is offered a bigger pack.
    Player().money(900000);
    auto* boosts = game->scene().root()->GetComponentInChildren<ShopBoostsManager>(true);
    boosts->RestockItems();
    ASSERT_NE(row->Item()->quantity, quantity) << "the restock drew a new pack";
    ASSERT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
    EXPECT_EQ(Player().inventoryOpener.Contract(), contractsBefore + quantity) << "Yes buys what the question named";
    EXPECT_EQ(Player().money(), 900000 - cost);

    // Money spent elsewhere while the question is open: Yes buys nothing and offers the advert.
    Player().money(50000000);
    boosts->_itemContentList->ScrollTo(4);  // the opener's referee, below the fold
    game->Frame();
    auto referee = game->Click(Row(14) + "/Deal/Buy");
    ASSERT_TRUE(referee) << referee.message;
    Player().money(0);
    auto yes = game->Click(std::string(Question) + "/Answers/Yes");
    ASSERT_TRUE(yes) << yes.message;
    EXPECT_EQ(Player().inventoryOpener.Referee(), refereesBefore);
    EXPECT_EQ(Player().money(), 0);
    EXPECT_TRUE(game->IsShown(ShortFunds));
    // Back answers no and closes the question.
    game->Key(ui::Key::Escape);
    EXPECT_FALSE(game->IsShown("Screens/Shop/Confirm"));
    EXPECT_EQ(game->CurrentState(), "SHOP_STATE");
}

TEST(ShopPlay, TheTutorialsGearStepLeadsFromTheShopToTheLockerAndBack) {
    SettledGame game;
    TutorialInfo& tutorial = ScreenBlackboards::instance->tutorialInfo;
    tutorial.isDoingTutorial = true;
    tutorial.tutorialStep = Enums::TutorialSteps::GEAR;
    Player().money(100000);
    game.Open(KStateManager::states::SHOP_STATE);
    EXPECT_TRUE(game->IsShown("Screens/Shop/Panel/TutorialGuide")) << "the guide points at the wardrobe";
    ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe"));
    EXPECT_FALSE(game->IsShown("Screens/Shop/Panel/TutorialGuide"));
    EXPECT_TRUE(game->IsShown(std::string(Wardrobe) + "/BuyGuide"));
    ASSERT_TRUE(game->Click(std::string(Wardrobe) + "/Deal/Buy"));
    ASSERT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
    EXPECT_EQ(tutorial.tutorialStep, Enums::TutorialSteps::APPLY_GEAR);
    EXPECT_TRUE(game->IsShown(std::string(Wardrobe) + "/WearGuide"));
    ASSERT_TRUE(game->Click(std::string(Wardrobe) + "/Deal/Buy"));
    game->Frame();
    ASSERT_EQ(game->CurrentState(), "LOCKER_STATE");
    EXPECT_TRUE(game->IsShown(std::string(LockerWardrobe) + "/TutorialGuide"));
    ASSERT_TRUE(game->Click(std::string(LockerWardrobe) + "/Buttons/Apply"));
    EXPECT_EQ(tutorial.tutorialStep, Enums::TutorialSteps::FINISHED_GEAR);
    ASSERT_TRUE(game->Click(std::string(LockerWardrobe) + "/Buttons/Back"));
    EXPECT_TRUE(game->IsShown("Screens/Locker/Panel/TutorialGuide"));
    auto back = game->Click("Screens/Locker/Panel/TutorialGuide/goToTutorial");
    ASSERT_TRUE(back) << back.message;
    EXPECT_EQ(game->CurrentState(), "TUTORIAL_STATE");
}

// The frame that opens the wardrobe tab already draws the wrestler at the window's size, not
// the carousel's cells at a stale size for one frame.
TEST(ShopPlay, TheWardrobeTabsFirstFrameDrawsItsEntryAtTheWindowsSize) {
    SettledGame game;
    game.Open(KStateManager::states::SHOP_STATE);
    ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe"));
    ui::UpdateLayout(game->scene());  // as the frame's drawing does
    auto* grid = game->scene().Find(Wardrobe)->GetComponentInChildren<ui::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    const engine::Vec2 window = ui::RectMath::Size(grid->gameObject()->parent());
    EXPECT_GT(window.x, 400.0f);
    EXPECT_EQ(grid->cellSize, window) << "cells " << grid->cellSize.x << " x " << grid->cellSize.y << ", window "
                                      << window.x << " x " << window.y;
}

TEST(ShopPlay, TheBoostsListMakesRowsOnlyForTheOffersInViewAndEveryOfferCanBeReached) {
    SettledGame game;
    Player().money(50000000);
    Player().level = 1;
    game.Open(KStateManager::states::SHOP_STATE);
    auto* boosts = game->scene().root()->GetComponentInChildren<ShopBoostsManager>(true);
    ASSERT_TRUE(boosts && boosts->_itemContentList);
    ui::VirtualList* list = boosts->_itemContentList;
    const int early = list->count();
    EXPECT_EQ(early, static_cast<int>(boosts->_shownIds.size()));
    EXPECT_LT(early, 20) << "a new wrestler sees the opener's offers only";
    EXPECT_EQ(boosts->_shownIds.front(), 0) << "miles first";

    // A champion-level wrestler sees all twenty; the list makes rows for what fits, not twenty.
    Player().level = 200;
    ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe"));
    ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Boosts"));
    game->Frame();
    ASSERT_EQ(list->count(), 20);
    EXPECT_LT(list->madeCount(), 20);
    EXPECT_LT(list->poolSize(), 20u);

    // The last row (the champion's referee) scrolled into view is its own offer and sells.
    list->ScrollTo(19);
    game->Frame();
    engine::GameObject* last = list->RowFor(19);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name(), "Row19");
    const int referees = Player().inventoryChampion.Referee();
    ASSERT_TRUE(game->Click(Row(19) + "/Deal/Buy"));
    ASSERT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
    EXPECT_GT(Player().inventoryChampion.Referee(), referees);
    EXPECT_FLOAT_EQ(last->GetComponent<UIShopItem>()->_canvasGroup->alpha, 0.64f);
    // Back at the top, a reused row shows the miles again, not the faded referee.
    list->ScrollTo(0);
    game->Frame();
    ASSERT_TRUE(list->RowFor(0));
    EXPECT_EQ(list->RowFor(0)->name(), "Row0");
    EXPECT_FLOAT_EQ(list->RowFor(0)->GetComponent<UIShopItem>()->_canvasGroup->alpha, 1.0f);
}

// The wardrobe page's carousel and tab strip, driven as a player does.
struct WardrobePage {
    SettledGame game;
    LockerClothingManager* clothing = nullptr;
    MoveGridLayoutGroup* carousel = nullptr;
    std::vector<std::shared_ptr<ItemWardrobeData>> owned;
    WardrobePage() {
        Player().hasDoneTutorial = true;
        for (const auto& item : WardrobeDataManager::instance->_allOutfit) {
            if (owned.size() == 2) break;
            item->BoughtWithoutBonus();
            owned.push_back(item);
        }
        game.Open(KStateManager::states::LOCKER_STATE);
        auto customize = game->Click("Screens/Locker/Panel/Stage/Side/Customize");
        EXPECT_TRUE(customize) << customize.message;
        game->Frame();
        clothing = game->scene().root()->GetComponentInChildren<LockerClothingManager>(true);
        carousel = clothing ? clothing->_contentController : nullptr;
    }
    float GridX() const { return clothing->_contentList->rect.anchoredPosition.x; }
    engine::Vec2 DrawCentre(const std::string& path) {
        ui::Rect r = ui::RectMath::WorldRect(game->scene().Find(path));
        return ui::ToDraw(engine::Vec2{r.x + r.width / 2, r.y + r.height / 2});
    }
    // A mouse drag from a point by dx, in small steps, one frame each.
    void Drag(engine::Vec2 from, float dx) {
        ui::Input::FeedPointerDown(from);
        game->Frame();
        for (int i = 1; i <= 10; ++i) {
            ui::Input::FeedPointerMove({from.x + dx * static_cast<float>(i) / 10.0f, from.y});
            game->Frame();
        }
        ui::Input::FeedPointerUp({from.x + dx, from.y});
        game->Frame();
        game->Frame();
    }
};

TEST(ShopPlay, TheWardrobeCarouselSlidesAPageAtATimeAndLetsGoOfThePicturesOutOfView) {
    WardrobePage page;
    ASSERT_TRUE(page.clothing && page.carousel);
    ASSERT_TRUE(page.game->IsShown(LockerWardrobe));
    // Two outfits and the default one: three pages, the first in view.
    ASSERT_EQ(page.carousel->pageCount(), 3);
    EXPECT_EQ(page.carousel->CurrentIndex(), 0);
    EXPECT_FALSE(page.game->IsShown(std::string(LockerWardrobe) + "/Stage/BackSlot/BackItem")) << "nothing before the first page";
    const float cell = ui::RectMath::Size(page.game->scene().Find(std::string(LockerWardrobe) + "/Stage/Picture")).x;
    ASSERT_GT(cell, 100.0f);

    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Stage/NextSlot/NextItem"));
    EXPECT_EQ(page.carousel->CurrentIndex(), 1);
    EXPECT_EQ(page.game->TextOf(std::string(LockerWardrobe) + "/Name").rfind(page.owned[1]->itemName, 0), 0u);
    page.game->Frame();
    EXPECT_LT(page.GridX(), 0.0f);
    EXPECT_GT(page.GridX(), -cell) << "the page slides, it does not jump";
    page.game->Tick(1.2f);
    EXPECT_NEAR(page.GridX(), -cell, 1.0f) << "the window keeps its width with both arrows shown";
    // A second on, the first entry has let go of its picture; the one in view keeps its own.
    const std::string entries = std::string(LockerWardrobe) + "/Stage/Picture/Entries";
    auto outfitOf = [&](int entry) {
        return On<ui::Image>(*page.game.harness, entries + "/Entry" + std::to_string(entry) + "/Character/Outfit")->sprite;
    };
    EXPECT_EQ(outfitOf(0), nullptr);
    EXPECT_NE(outfitOf(1), nullptr);

    // The last page is the default outfit; past it nothing moves. Back shows the first again.
    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Stage/NextSlot/NextItem"));
    EXPECT_EQ(page.clothing->CurrentId(), LockerClothingManager::DefaultId);
    page.game->Tick(1.0f);
    EXPECT_FALSE(page.game->IsShown(std::string(LockerWardrobe) + "/Stage/NextSlot/NextItem"));
    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Stage/BackSlot/BackItem"));
    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Stage/BackSlot/BackItem"));
    page.game->Tick(1.0f);
    EXPECT_EQ(page.carousel->CurrentIndex(), 0);
    EXPECT_NE(outfitOf(0), nullptr) << "the entry back in view is drawn again";
    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Buttons/Apply"));
    EXPECT_EQ(Player().equippedOutfit, page.owned[0]);

    // Another category rebuilds the carousel at its first page.
    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Tabs/Hair"));
    EXPECT_EQ(page.carousel->CurrentIndex(), 0);
    EXPECT_EQ(page.carousel->pageCount(), static_cast<int>(page.clothing->_entryIds.size()));
    EXPECT_EQ(page.clothing->_contentList->childCount(), page.clothing->_entryIds.size()) << "the old entries are gone";
}

// An item of a single colour still shows that colour's swatch; the default outfit's page keeps
// the worn face item only when the default outfit says so, a full mask as much as a beard.
TEST(ShopPlay, ASingleColourShowsItsSwatchAndTheDefaultOutfitKeepsTheFaceByItsFlag) {
    WardrobePage page;
    ASSERT_TRUE(page.clothing && page.carousel);
    ASSERT_EQ(page.owned.size(), 2u);
    ASSERT_FALSE(page.owned[0]->possibleColors.empty());
    page.owned[0]->possibleColors.resize(1);
    page.owned[1]->possibleColors.clear();
    const std::string tabs = std::string(LockerWardrobe) + "/Tabs/";
    ASSERT_TRUE(page.game->Click(tabs + "Hair"));
    ASSERT_TRUE(page.game->Click(tabs + "Gear"));
    ASSERT_EQ(page.clothing->_swatchList.size(), 3u);
    EXPECT_TRUE(page.clothing->_swatchList[0]->activeSelf()) << "one colour, one swatch";
    EXPECT_FALSE(page.clothing->_swatchList[1]->activeSelf());
    ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Stage/NextSlot/NextItem"));
    EXPECT_FALSE(page.clothing->_swatchList[0]->activeSelf()) << "no colours, no swatches";

    auto defaultOutfit = WardrobeDataManager::instance->DefaultOutfit();
    ASSERT_TRUE(defaultOutfit);
    const auto& masks = WardrobeDataManager::instance->_allMask;
    const auto& beards = Player().playerSex == Enums::Sex::Female ? WardrobeDataManager::instance->_allFeMaleBeard
                                                                  : WardrobeDataManager::instance->_allMaleBeard;
    ASSERT_FALSE(masks.empty());
    const std::string defaultMask = std::string(LockerWardrobe) + "/Stage/Picture/Entries/Entry2/Character/Mask";
    struct Case {
        std::shared_ptr<ItemWardrobeData> worn;
        bool keepsFace;
    };
    std::vector<Case> cases = {{masks.front(), true}, {masks.front(), false}};
    if (!beards.empty()) cases.push_back({beards.front(), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn->itemName + (c.keepsFace ? " kept" : " dropped"));
        Player().equippedMask = c.worn;
        defaultOutfit->shouldShowBeard = c.keepsFace;
        // to the first page and on to the default outfit's, which is drawn anew
        ASSERT_TRUE(page.game->Click(tabs + "Hair"));
        ASSERT_TRUE(page.game->Click(tabs + "Gear"));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(page.game->Click(std::string(LockerWardrobe) + "/Stage/NextSlot/NextItem"));
            page.game->Tick(1.0f);
        }
        ASSERT_EQ(page.clothing->CurrentId(), LockerClothingManager::DefaultId);
        const auto* mask = On<ui::Image>(*page.game.harness, defaultMask);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->sprite != nullptr && mask->gameObject()->activeSelf(), c.keepsFace);
    }
}

TEST(ShopPlay, TheWardrobeTabStripFollowsAMouseDragThatStartsOnATab) {
    WardrobePage page;
    ASSERT_TRUE(page.clothing);
    const std::string tabs = std::string(LockerWardrobe) + "/Tabs/";
    // All three tabs fit: a drag has nowhere to go.
    page.Drag(page.DrawCentre(tabs + "Face"), -300.0f);
    EXPECT_EQ(page.clothing->_categoryShowIndex, 0);
    EXPECT_TRUE(page.game->IsShown(tabs + "Gear"));

    // A strip two tabs wide: dragging left brings the third in, dragging right the first back.
    page.clothing->_visibleMenuTabCount = 2;
    page.clothing->VisibleCategory();
    page.game->Frame();
    EXPECT_FALSE(page.game->IsShown(tabs + "Hair"));
    page.Drag(page.DrawCentre(tabs + "Face"), -300.0f);
    EXPECT_EQ(page.clothing->_categoryShowIndex, 1) << "never past the last tab, however far the drag";
    EXPECT_FALSE(page.game->IsShown(tabs + "Gear"));
    EXPECT_TRUE(page.game->IsShown(tabs + "Hair"));

    // A drag that starts off the strip leaves it alone.
    page.Drag(page.DrawCentre(std::string(LockerWardrobe) + "/Stage/Picture"), 300.0f);
    EXPECT_EQ(page.clothing->_categoryShowIndex, 1);
    page.Drag(page.DrawCentre(tabs + "Hair"), 300.0f);
    EXPECT_EQ(page.clothing->_categoryShowIndex, 0);
    EXPECT_TRUE(page.game->IsShown(tabs + "Gear"));
}

// The locker and the shop in three languages; with TOLVARO_LOCKER_SHOTS=<dir> every page is
// written there as a picture.
class LockerShots : public ::testing::TestWithParam<Enums::Lang> {};

TEST_P(LockerShots, EveryPageOpensInTheLanguage) {
    engine::MemoryPreferenceStore device;
    device.SetInt("Language", static_cast<int>(GetParam()));
    SettledGame game(&device);
    Player().hasDoneTutorial = true;
    Player().playerLanguage = GetParam();
    Player().money(100000);
    Player().level = 12;
    int owned = 0;
    for (const auto& item : WardrobeDataManager::instance->_allOutfit)
        if (owned++ < 2) item->BoughtWithoutBonus();
    const std::string lang = EnumToString(GetParam());
    const char* dir = std::getenv("TOLVARO_LOCKER_SHOTS");
    auto shot = [&](const std::string& name) {
        game->Tick(0.5f);
        if (dir && *dir) EXPECT_TRUE(game->Screenshot(std::string(dir) + "/" + name + "-" + lang + ".png"));
    };
    game.Open(KStateManager::states::SHOP_STATE);
    ASSERT_EQ(game->CurrentState(), "SHOP_STATE");
    shot("shop-boosts");
    ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe"));
    // The first entry has nothing before it: its back arrow takes no tap.
    EXPECT_FALSE(game->Click(std::string(Wardrobe) + "/Stage/BackItem"));
    auto* shopWardrobe = game->scene().root()->GetComponentInChildren<ShopWardrobeManager>(true);
    ASSERT_TRUE(shopWardrobe && shopWardrobe->_gridMovement);
    EXPECT_EQ(shopWardrobe->_gridMovement->pageCount(), static_cast<int>(shopWardrobe->_shownList.size()));
    EXPECT_TRUE(game->Click(std::string(Wardrobe) + "/Stage/NextItem"));
    EXPECT_EQ(shopWardrobe->_gridMovement->CurrentIndex(), 1) << "the tab's carousel moves with its arrows";
    EXPECT_TRUE(game->Click(std::string(Wardrobe) + "/Stage/BackItem"));
    EXPECT_EQ(shopWardrobe->_gridMovement->CurrentIndex(), 0);
    shot("shop-wardrobe");
    ASSERT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Extras"));
    shot("shop-extras");
    game.Open(KStateManager::states::LOCKER_STATE);
    ASSERT_EQ(game->CurrentState(), "LOCKER_STATE");
    shot("locker-overview");
    ASSERT_TRUE(game->Click("Screens/Locker/Panel/Pages/Inventory"));
    shot("locker-inventory");
    ASSERT_TRUE(game->Click("Screens/Locker/Panel/Pages/Info"));
    // A wrestler without a title reads so instead of an empty box.
    EXPECT_TRUE(game->IsShown("Screens/Locker/Panel/Content/Info/NoTitles"));
    EXPECT_FALSE(game->IsShown("Screens/Locker/Panel/Content/Info/Titles"));
    shot("locker-info");
    ASSERT_TRUE(game->Click("Screens/Locker/Panel/Stage/Side/Customize"));
    shot("locker-wardrobe-gear");
    ASSERT_TRUE(game->Click(std::string(LockerWardrobe) + "/Tabs/Face"));
    shot("locker-wardrobe-face");
    ASSERT_TRUE(game->Click(std::string(LockerWardrobe) + "/Tabs/Hair"));
    shot("locker-wardrobe-hair");
}

constexpr const char* LevelUp = "Screens/Shop/LevelUpScreen";
constexpr const char* Unlock = "Screens/Shop/UnlockScreen";
constexpr const char* Perks = "Screens/Shop/PerksScreen";

// Buys, in the wardrobe tab, an outfit with an over bonus after setting over so that the bonus
// just reaches the next level. Answers the level before.
int BuyOutfitThatLevelsUp(OfflineGame& game) {
    Player().hasDoneTutorial = true;
    Player().money(1000000);
    game.Open(KStateManager::states::SHOP_STATE);
    EXPECT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe"));
    auto* wardrobe = game->scene().root()->GetComponentInChildren<ShopWardrobeManager>(true);
    if (!wardrobe) return -1;
    for (int i = 0; i < 40 && !(wardrobe->Current() && wardrobe->Current()->bonusOver > 0 && !wardrobe->Current()->bought); ++i)
        EXPECT_TRUE(game->Click(std::string(Wardrobe) + "/Stage/NextItem"));
    auto outfit = wardrobe->Current();
    if (!outfit || outfit->bonusOver <= 0 || outfit->bought) return -1;
    const int before = Player().level;
    Player().SetOver(Player().OverToNextLevel() - static_cast<int>(outfit->bonusOver));
    EXPECT_TRUE(game->Click(std::string(Wardrobe) + "/Deal/Buy"));
    EXPECT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
    EXPECT_TRUE(outfit->bought);
    return before;
}

bool AnyChainPanelShown(OfflineGame& game) {
    return game->IsShown(LevelUp) || game->IsShown(Unlock) || game->IsShown(Perks);
}

// Escape on the level-up panel ends the whole chain and saves; leaving and coming back shows
// the shop itself, not a panel left over from the purchase.
TEST(ShopPlay, EscapeOnTheLevelUpAfterAWardrobePurchaseEndsTheChainSavesAndLeavesNothingBehind) {
    engine::MemoryPreferenceStore device;
    int reached = 0;
    {
        SettledGame game;
        const int before = BuyOutfitThatLevelsUp(game);
        ASSERT_GT(before, 0);
        ASSERT_TRUE(Player().hasLeveledUp);
        reached = Player().level;
        ASSERT_GT(reached, before);
        ASSERT_TRUE(game->IsShown(LevelUp));
        EXPECT_EQ(game->TextOf(std::string(LevelUp) + "/Dialog/Levels/OldLevel"), std::to_string(before));
        auto* shop = game->scene().root()->GetComponentInChildren<ShopManager>(true);
        ASSERT_TRUE(shop && shop->InLevelUpChain());

        game->Key(ui::Key::Escape);
        game->Frame();
        EXPECT_FALSE(AnyChainPanelShown(game)) << "the back key ends the chain, not just its first panel";
        EXPECT_FALSE(shop->InLevelUpChain());
        EXPECT_EQ(game->CurrentState(), "SHOP_STATE") << "the back key closes the panel before the screen";

        // A second Escape leaves; the next visit opens on the shop with no panel.
        game->Key(ui::Key::Escape);
        game->Frame();
        EXPECT_EQ(game->CurrentState(), "HOME_STATE");
        game.Open(KStateManager::states::SHOP_STATE);
        EXPECT_FALSE(AnyChainPanelShown(game));
        EXPECT_FALSE(shop->InLevelUpChain());
        EXPECT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Wardrobe")) << "nothing modal is left over the tabs";
        game->Tick(0.5f);
        device = game->preferences();
    }
    SettledGame again(&device);
    EXPECT_EQ(Player().level, reached) << "the level reached was saved";
}

// Next walks the chain to its end: the level-up first, then each promotion it opened, then each
// perk, and the shop is usable again afterwards.
TEST(ShopPlay, NextWalksTheLevelUpChainOfAWardrobePurchaseToItsEnd) {
    engine::MemoryPreferenceStore device;
    int reached = 0;
    {
        SettledGame game;
        const int before = BuyOutfitThatLevelsUp(game);
        ASSERT_GT(before, 0);
        reached = Player().level;
        ASSERT_GT(reached, before);
        const bool perks = LevelProgressionDataManager::instance->GotPerks() &&
                           !segment::PerkItems(LevelProgressionDataManager::instance->PerksAcquired()).empty();
        ASSERT_TRUE(game->IsShown(LevelUp));
        std::vector<std::string> seen;
        for (int i = 0; i < 200 && AnyChainPanelShown(game); ++i) {
            const char* open = game->IsShown(LevelUp) ? LevelUp : game->IsShown(Unlock) ? Unlock : Perks;
            if (seen.empty() || seen.back() != open) seen.emplace_back(open);
            // Each panel plays its reveal before its Next shows and takes taps.
            const std::string next = std::string(open) + "/Dialog/NextButton";
            ASSERT_TRUE(game->RunUntil([&] { return game->IsShown(next); }, 12.0f)) << next;
            ASSERT_TRUE(game->Click(next));
            game->Frame();
        }
        EXPECT_FALSE(AnyChainPanelShown(game));
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), LevelUp);
        // the panels come in their order, each once
        std::vector<std::string> order;
        for (const char* p : {LevelUp, Unlock, Perks})
            if (std::find(seen.begin(), seen.end(), p) != seen.end()) order.emplace_back(p);
        EXPECT_EQ(seen, order);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), Perks) != seen.end(), perks);
        EXPECT_EQ(game->CurrentState(), "SHOP_STATE");
        EXPECT_TRUE(game->Click("Screens/Shop/Panel/Tabs/Boosts"));
        game->Tick(0.5f);
        device = game->preferences();
    }
    SettledGame again(&device);
    EXPECT_EQ(Player().level, reached);
}

INSTANTIATE_TEST_SUITE_P(Languages, LockerShots, ::testing::Values(Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian),
                         [](const auto& info) { return std::string(EnumToString(info.param)); });

}  // namespace
