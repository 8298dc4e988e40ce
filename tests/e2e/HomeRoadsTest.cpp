// The home screen's two roads into the gear screens, played in the headless game: the
// inventory button opens the locker on its inventory page, and the shop link opens the shop's
// boosts tab on the manager of the wrestler's card level, once; the next visit opens normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/IncidentDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "home/HomeIncidentManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/ShopBoostsManager.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageCtrl.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "tests/e2e/OfflineGame.h"

namespace {

constexpr const char* Links = "Screens/Home/Panel/Content/Main/Header/Links/";

PlayerData& Player() { return *PlayerDataManager::instance->playerData; }

void Home(OfflineGame& game) {
    game.Open(KStateManager::states::HOME_STATE);
    game->Tick(0.3f);
    ASSERT_EQ(game->CurrentState(), "HOME_STATE");
    if (game->IsShown("Screens/Home/LevelUpHints")) (void)game->Click("Screens/Home/LevelUpHints/Dialog/NextButton");
    game->Frame();
}

TEST(HomeRoads, TheInventoryButtonOpensTheLockersInventoryPage) {
    OfflineGame game;
    game.Settle();
    Player().hasDoneTutorial = true;
    Home(game);
    ASSERT_TRUE(game->IsShown(std::string(Links) + "InventoryButton"));
    auto r = game->Click(std::string(Links) + "InventoryButton");
    ASSERT_TRUE(r) << r.message;
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "LOCKER_STATE");
    EXPECT_TRUE(game->IsShown("Screens/Locker/Panel/Content/Inventory"));
    EXPECT_FALSE(ScreenBlackboards::instance->lockerMenuInfo.goToInventory) << "the locker took the request";
    // the locker's own tab later opens on its overview
    Home(game);
    ASSERT_TRUE(game->Click("Screens/Home/Panel/TabBar/LockerButton"));
    game->Frame();
    EXPECT_EQ(game->CurrentState(), "LOCKER_STATE");
    EXPECT_FALSE(game->IsShown("Screens/Locker/Panel/Content/Inventory"));
}

TEST(HomeRoads, TheShopLinkOpensTheBoostsOnTheManagerOfTheWrestlersLevelOnce) {
    OfflineGame game;
    game.Settle();
    Player().hasDoneTutorial = true;
    Player().money(100000);
    ASSERT_NE(IncidentDataManager::instance, nullptr);
    ASSERT_NE(ShopBoostsDataManager::instance, nullptr);
    struct Case {
        const char* what;
        int level;
    };
    const int midCard = IncidentDataManager::instance->IncidentUnlockMidCard();
    const int main = IncidentDataManager::instance->IncidentUnlockMainEvent();
    for (const Case& c : {Case{"a beginner", 1}, Case{"a mid-carder", midCard}, Case{"a main-eventer", main}}) {
        SCOPED_TRACE(c.what);
        Player().level = c.level;
        Home(game);
        const auto position = HomeIncidentRewardManager::UnlockedPosition(c.level);
        const int expected = ShopBoostsManager::OfferId(Enums::BoostItemType::MANAGER, position);
        auto r = game->Click(std::string(Links) + "ShopLinkButton");
        ASSERT_TRUE(r) << r.message;
        game->Frame();
        ASSERT_EQ(game->CurrentState(), "SHOP_STATE");
        EXPECT_EQ(ShopBoostsDataManager::instance->HomeShopLink().Store, 0);
        EXPECT_EQ(ShopBoostsDataManager::instance->HomeShopLink().ItemName, ShopBoostsManager::LinkName(expected));
        EXPECT_FALSE(ScreenBlackboards::instance->shopMenuInfo.usingShopLink) << "the shop took the link";
        auto* boosts = game->scene().root()->GetComponentInChildren<ShopBoostsManager>(true);
        ASSERT_NE(boosts, nullptr);
        EXPECT_TRUE(game->IsShown("Screens/Shop/Panel/Content/Boosts"));
        const bool onSale = std::find(boosts->_shownIds.begin(), boosts->_shownIds.end(), expected) != boosts->_shownIds.end();
        ASSERT_TRUE(onSale) << "the shop sells what the link points at";
        EXPECT_EQ(boosts->_linkedItem, expected);
        game->Frame();
        EXPECT_TRUE(game->IsShown("Screens/Shop/Panel/Content/Boosts/List/Viewport/Content/Row" + std::to_string(expected)))
            << "scrolled to the linked offer";
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR"))
            game->Screenshot(std::string(dir) + "/shop-link-" + std::to_string(c.level) + ".png");
        // the next visit by the shop's own road opens on the top of the list
        Home(game);
        game.Open(KStateManager::states::SHOP_STATE);
        EXPECT_EQ(boosts->_linkedItem, -1);
    }
}

// The two buttons in a short and two long languages; with TOLVARO_SCREENSHOT_DIR set the home
// screen is written there to be looked at.
TEST(HomeRoads, TheHomeButtonsInEnglishGermanAndRussian) {
    OfflineGame game;
    game.Settle();
    Player().hasDoneTutorial = true;
    Player().playerName = "Konstantin Weißenberger";  // a long name beside the two buttons
    for (Enums::Lang lang : {Enums::Lang::English, Enums::Lang::Deutsch, Enums::Lang::Russian}) {
        Player().playerLanguage = lang;
        LanguageDataManager::instance->SetLanguage(lang);
        LanguageCtrl::RaiseLangSelect();
        Home(game);
        for (const char* button : {"InventoryButton", "ShopLinkButton"}) {
            const std::string text = game->TextOf(std::string(Links) + button + "/Text");
            EXPECT_FALSE(text.empty()) << button;
            EXPECT_EQ(text.find('_'), std::string::npos) << "a key, not a text: " << text;
        }
        if (const char* dir = std::getenv("TOLVARO_SCREENSHOT_DIR"))
            game->Screenshot(std::string(dir) + "/home-links-" + std::string(EnumName(lang)) + ".png");
    }
}

}  // namespace
