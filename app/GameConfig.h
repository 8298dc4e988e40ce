#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/state/KStateManager.h"

// How one run of the game is set up: from the command line, or by a test.
struct GameConfig {
    // Seed of the shared random generator; none draws one from the system.
    std::optional<std::uint64_t> seed;
    // Where saves and settings live; empty means the user's data folder (DefaultDataDir).
    std::filesystem::path dataDir;
    // No window: run the frames at a fixed 1/60 s and stop.
    bool headless = false;
    // Frames to run: headless, DefaultHeadlessFrames when not given; with a window, until it
    // is closed when not given (a bound for smoke runs).
    std::optional<int> frames;
    static constexpr int DefaultHeadlessFrames = 120;
    // When set, the last frame is also written to this PNG file.
    std::string screenshotPath;
    // The screen enabled at start (the start-up screen unless a developer asks otherwise).
    KStateManager::states startState = KStateManager::states::SPLASH_SCREEN_STATE;
    bool verbose = false;
    // The cloud server to use (--cloud, else TOLVARO_CLOUD_URL); empty: the store in the data folder.
    std::string cloudUrl;

    static constexpr float FrameTime = 1.0f / 60.0f;
};

// $XDG_DATA_HOME/tolvaro when that is an absolute path, else ~/.local/share/tolvaro
// (else ./tolvaro-data when there is no home folder either).
std::filesystem::path DefaultDataDir();

// The data folder of a run (the configured one, else the default), created when missing.
// Answers none, with the reason in `error`, when it cannot be created.
std::optional<std::filesystem::path> PrepareDataDir(const GameConfig& config, std::string* error = nullptr);
