// The shop and the locker played in the headless game: boosts bought and refused, gear bought,
// worn in a colour and drawn after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HarnessGame.h"
#include "data/ColorSelectionUtils.h"
#include "data/ItemData.h"
#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopBoostsManager.h"
#include "locker/ShopManager.h"
#include "locker/ShopWardrobeManager.h"
#include "persistence/InternetConnectionManager.h"
#include "platform/headless/GameHarness.h"
#include "shell/AdsManager.h"
#include "shell/KStateManager.h"
#include "shell/ScreenBlackboards.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"

namespace {

constexpr const char* Boosts = "Screens/Shop/Panel/Content/Boosts/List/Viewport/Content";
constexpr const char* Question = "Screens/Shop/Confirm/Dialog/Question";
constexpr const char* ShortFunds = "Screens/Shop/Confirm/Dialog/Insufficient";
constexpr const char* Wardrobe = "Screens/Shop/Panel/Content/Wardrobe";
constexpr const char* LockerWardrobe = "Screens/Locker/Wardrobe";

struct OfflineGame {
    engine::FakeHttpClient http;
    std::unique_ptr<platform::GameHarness> harness;
    explicit OfflineGame(const engine::MemoryPreferenceStore* preferences = nullptr) {
        http.FailWith("Could not resolve host");
        InternetConnectionManager::sharedHttpClient = &http;
        harness = std::make_unique<platform::GameHarness>(HarnessGameBuilder({}));
        if (preferences) harness->preferences() = *preferences;
        harness->Frame();
        harness->RunUntil([this] { return harness->CurrentState() != "SPLASH_SCREEN_STATE" && !harness->CurrentState().empty(); },
                          30.0f);
        harness->Tick(1.5f);
    }
    ~OfflineGame() {
        harness.reset();
        InternetConnectionManager::sharedHttpClient = nullptr;
    }
    void Open(KStateManager::states state) {
        KStateManager::instance->SwitchState(state);
        harness->Frame();
    }
    platform::GameHarness* operator->() { return harness.get(); }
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
        OfflineGame game;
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
        ASSERT_TRUE(game->Click(std::string(Question) + "/Answers/Yes"));
        EXPECT_FALSE(game->IsShown("Screens/Shop/Confirm"));
        EXPECT_EQ(Player().money(), 5000 - cost);
        EXPECT_EQ(Player().inventoryOpener.Contract(), contractsBefore + quantity);
        EXPECT_FLOAT_EQ(row->_canvasGroup->alpha, 0.64f) << "one purchase per restock";
        EXPECT_FALSE(game->Click(Row(2) + "/Deal/Buy"));

        // Too little money: the question offers an advert, which pays and closes as a no.
        Player().money(0);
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
        if (Player().hasLeveledUp) EXPECT_GE(Player().money(), 100000 - price);
        else EXPECT_EQ(Player().money(), 100000 - price);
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
    OfflineGame again(&device);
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
    OfflineGame game;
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
    OfflineGame game;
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

}  // namespace
