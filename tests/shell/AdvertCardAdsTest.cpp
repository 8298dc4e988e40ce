/*
 * Tests the on-screen card that stands in for an advert, with the manager as its client and real
 * UI objects in a scene. Showing an advert builds a card with a countdown; running it out pays the
 * reward, while closing it, removing it or ending the scene does not. The fixture collects the
 * manager's events in order and moves time by frames. The last test puts the card into a complete
 * headless game to check that it can be seen and clicked there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HarnessGame.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/ads/AdsManager.h"
#include "shell/ads/AdvertCardAds.h"
#include "ui/Canvas.h"
#include "ui/Text.h"
#include "ui/UISystem.h"

namespace {

// The desktop advert card under the advert service, as the window game has them.
class AdvertCardAdsTest : public ::testing::Test {
protected:
    // Preferences come first because the card's texts depend on the stored language. The card must
    // be the manager's service before the first frame, in which the manager initialises and loads
    // it. That frame has zero length, so it uses up no advert time.
    void SetUp() override {
        engine::Preferences::SetCurrent(&prefs);
        ui::InstallHooks(*scene);
        engine::GameObject* go = scene->CreateObject("AdsManager");
        card = go->AddComponent<AdvertCardAds>();
        card->advertSeconds = 3.0f;
        manager = go->AddComponent<AdsManager>();
        manager->service = card;
        manager->_androidPlacementRewardedID = "Rewarded";
        manager->finishedTakedReward.AddListener([this] { events.push_back("reward"); });
        manager->finishedWatchingAd.AddListener([this] { events.push_back("closed"); });
        scene->Frame(0.0f);
    }
    // The scene goes first, so that components being torn down still find the preference store.
    void TearDown() override {
        scene.reset();
        engine::Preferences::SetCurrent(nullptr);
    }
    void RealSeconds(float s) {
        for (int i = 0, n = static_cast<int>(s / 0.125f); i < n; ++i) scene->Frame(0.125f);
    }
    std::string TextAt(const char* path) const {
        engine::GameObject* go = scene->Find(path);
        auto* text = go ? go->GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "<none>";
    }

    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    AdvertCardAds* card = nullptr;
    AdsManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdvertCardAdsTest, WatchedToTheEndTheCardClosesItselfAndPays) {
    manager->PlayRewardedVideoAd();
    ASSERT_TRUE(card->card());
    EXPECT_EQ(scene->Find("AdvertCard"), card->card());
    EXPECT_EQ(ui::Canvas::SortOrderOf(scene->Find("AdvertCard/Panel/Close")), 1000);  // above every screen
    EXPECT_EQ(TextAt("AdvertCard/Panel/Countdown"), "Your reward in 3 s");
    RealSeconds(1.0f);
    EXPECT_EQ(TextAt("AdvertCard/Panel/Countdown"), "Your reward in 2 s");
    EXPECT_TRUE(events.empty());
    // With the first second this makes 24 frames of 0.125 s, exactly the 3 s set in SetUp.
    RealSeconds(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(card->card(), nullptr);
    // The service forgets the card at once, but the object leaves the scene only when a frame has
    // run.
    scene->Frame(0.125f);
    EXPECT_EQ(scene->Find("AdvertCard"), nullptr);

    // It was loaded again, so a second advert can be watched.
    manager->PlayRewardedVideoAd();
    EXPECT_TRUE(card->card());
}

TEST_F(AdvertCardAdsTest, ClosingEarlySkipsWithoutReward) {
    manager->PlayRewardedVideoAd();
    RealSeconds(1.0f);
    scene->Frame(0.0f);  // lay the card out
    ui::ClickResult click = ui::Click(scene->Find("AdvertCard/Panel/Close"));
    ASSERT_TRUE(click.ok) << click.message;
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_EQ(card->card(), nullptr);
    // Longer than the whole 3 s advert, so a countdown that went on after the close would pay
    // here.
    RealSeconds(5.0f);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});  // and nothing more later
}

TEST_F(AdvertCardAdsTest, ACardTakenAwayBeforeItsEndHasFailed) {
    manager->PlayRewardedVideoAd();
    card->card()->Destroy();
    scene->Frame(0.125f);
    scene->Frame(0.125f);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(AdvertCardAdsTest, TheGameClosingDuringAnAdvertEndsItAsFailed) {
    manager->PlayRewardedVideoAd();
    scene->Frame(0.125f);
    scene.reset();
    // Whether the closing event still arrives during teardown is left open; what matters is that
    // no reward does.
    EXPECT_TRUE(events.empty() || events == std::vector<std::string>{"closed"});
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 0);
}

TEST_F(AdvertCardAdsTest, ShowsThatCannotStartSayWhy) {
    // Stands outside the scene and has had no Initialize call, unlike the fixture's card.
    AdvertCardAds other;  // never initialised
    std::string why;
    engine::AdShowCallbacks cb;
    cb.onFailedToStart = [&](engine::AdError e, const std::string&) { why = std::string(engine::AdErrorName(e)); };
    other.Show("Rewarded", cb);
    EXPECT_EQ(why, "NOT_INITIALIZED");

    why.clear();
    card->Show("Unloaded", cb);
    EXPECT_EQ(why, "NOT_READY");

    // Opens a card through the manager, so the direct Show below meets one already on screen; the
    // refusal must leave that card standing.
    manager->PlayRewardedVideoAd();
    why.clear();
    card->Show("Rewarded", cb);  // one card at a time
    EXPECT_EQ(why, "NOT_READY");
    EXPECT_TRUE(card->card());
}

TEST_F(AdvertCardAdsTest, TextsFollowTheChosenLanguageWithEnglishAsTheFallback) {
    auto dir = std::filesystem::temp_directory_path() / "tolvaro_advert_card_lang";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Language");
    // The temporary stream closes at the end of this statement, so the document is on disk before
    // any text is looked up.
    std::ofstream(dir / "Language/Deutsch.json")
        << R"({"Advert": {"advert_close": "Schließen", "advert_countdown": "Belohnung in {0} s"}})";
    engine::Resources::SetRoots({dir});
    prefs.SetInt("Language", 1);
    EXPECT_EQ(AdvertCardAds::AdvertText("advert_close"), "Schließen");
    EXPECT_EQ(AdvertCardAds::AdvertText("advert_title"), "Advert");  // a key the document lacks
    prefs.SetInt("Language", 5);                                      // no document at all
    EXPECT_EQ(AdvertCardAds::AdvertText("advert_close"), "Close");
    prefs.SetInt("Language", 42);  // not a language
    EXPECT_EQ(AdvertCardAds::AdvertText("advert_close"), "Close");
    // The roots are global to the process, so they are put back for the tests that follow.
    engine::Resources::ResetRoots();
    std::filesystem::remove_all(dir);
}

TEST(AdvertCardInTheGameTest, TheCardLiesOverTheScreensAndItsCloseButtonIsReachable) {
    GameConfig config;
    config.headless = true;
    auto game = StartGame(config);
    game->Tick(0.5f);
    ASSERT_TRUE(AdsManager::instance);
    // The window's advert service, put in the harness's game.
    auto* card = AdsManager::instance->gameObject()->AddComponent<AdvertCardAds>();
    // The manager has already started with the harness's own service, so the initialising and
    // loading it would have done are made by hand on the new one.
    AdsManager::instance->service = card;
    card->Initialize("tolvaro-desktop", false, {});
    card->Load(AdsManager::instance->_androidPlacementRewardedID, {});
    int closed = 0, rewarded = 0;
    AdsManager::instance->finishedWatchingAd.AddListener([&] { ++closed; });
    AdsManager::instance->finishedTakedReward.AddListener([&] { ++rewarded; });

    AdsManager::instance->PlayRewardedVideoAd();
    // The advert's length is left at its default here: 4 s remain after one second, where the
    // fixture's 3 s would leave 2.
    game->Tick(1.0f);
    EXPECT_TRUE(game->IsShown("AdvertCard/Panel/Close"));
    EXPECT_EQ(game->TextOf("AdvertCard/Panel/Countdown"), "Your reward in 4 s");
    // TOLVARO_SHOT_DIR=folder keeps a picture of the card for a look by eye.
    if (const char* shot = std::getenv("TOLVARO_SHOT_DIR")) game->Screenshot(std::string(shot) + "/advert_card.png");
    platform::HarnessResult tap = game->Click("AdvertCard/Panel/Close");
    ASSERT_TRUE(tap.ok) << tap.message;
    // Gives the game time to remove the card's object before IsShown is asked.
    game->Tick(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(game->IsShown("AdvertCard"));
}

}  // namespace
