#pragma once
#include <ostream>

#include "app/GameConfig.h"
#include "engine/SqlitePreferenceStore.h"

// One run of the game as main() does it: builds the scene, then either runs it headless for
// the configured number of frames or opens the window. Answers the process exit code.
int RunGame(const GameConfig& config, std::ostream& out, std::ostream& err);

// Opens the preference file of a data folder for a run and tells the player's notice what came
// of it (StorageNotice: kept, set aside, or nothing kept).
engine::SqlitePreferenceStore::Opened OpenGamePreferences(const std::filesystem::path& dataDir);
