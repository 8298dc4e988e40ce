#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "HeadlessGame.h"
#include "engine/FakeHttpClient.h"
#include "persistence/InternetConnectionManager.h"

namespace {

// The connection check goes through a scripted client, so that runs do not depend on the network.
struct ScriptedConnection {
    engine::FakeHttpClient http;
    ScriptedConnection() { InternetConnectionManager::sharedHttpClient = &http; }
    ~ScriptedConnection() { InternetConnectionManager::sharedHttpClient = nullptr; }
};

TEST(HeadlessGame, StartsOnTheSplashScreenAndTellsItsState) {
    ScriptedConnection connection;
    connection.http.Hang();  // the start-up waits on the connection check
    auto game = StartGame();
    game->Tick(0.5f);
    EXPECT_EQ(game->CurrentState(), "SPLASH_SCREEN_STATE");
    game.reset();
}

TEST(HeadlessGame, StartsOnTheScreenAskedForAndScreenshotsIt) {
    GameConfig config;
    config.startState = KStateManager::states::HOME_STATE;
    platform::HarnessOptions options;
    options.screenshotWidth = 540;
    options.screenshotHeight = 960;
    auto game = StartGame(config, options);
    game->Tick(0.5f);
    EXPECT_EQ(game->CurrentState(), "HOME_STATE");
    auto path = (std::filesystem::temp_directory_path() / "tolvaro_e2e_home.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(game->Screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
}

TEST(HeadlessGame, SameSeedSameFrames) {
    // Two runs of the same seed draw the same thing frame for frame.
    ScriptedConnection connection;
    connection.http.FailWith("Could not resolve host");
    std::string first, second;
    {
        auto game = StartGame();
        game->Tick(1.0f);
        first = game->lastDrawList().AllText();
    }
    {
        auto game = StartGame();
        game->Tick(1.0f);
        second = game->lastDrawList().AllText();
    }
    EXPECT_EQ(first, second);
}

}  // namespace
