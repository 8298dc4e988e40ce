#pragma once
#include <ostream>

#include "app/GameConfig.h"

// One run of the game as main() does it: builds the scene, then either runs it headless for
// the configured number of frames or opens the window. Answers the process exit code.
int RunGame(const GameConfig& config, std::ostream& out, std::ostream& err);
