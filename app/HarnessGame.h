#pragma once
#include <memory>
#include <string>

#include "app/GameConfig.h"
#include "platform/headless/GameHarness.h"

// The whole game as the headless harness runs it: the same scene as the window's, with the
// harness's services (seed included), and the state machine's current state readable by name.
platform::GameBuilder HarnessGameBuilder(GameConfig config = {});

// A harness running the whole game.
std::unique_ptr<platform::GameHarness> StartGame(GameConfig config = {}, platform::HarnessOptions options = {});

// "HOME_STATE" and so on for the current screen of the running scene; "" when no state machine
// runs or none is current.
std::string CurrentStateName();
