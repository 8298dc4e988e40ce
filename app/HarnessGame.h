#pragma once
#include "app/GameConfig.h"
#include "platform/headless/GameHarness.h"

// The whole game as the headless harness runs it: the same scene as the window's, with the
// harness's services, and the state machine's current state readable by name.
platform::GameBuilder HarnessGameBuilder(GameConfig config = {});

// "HOME_STATE" and so on for the current screen of the running scene; "" when no state machine
// runs or none is current.
std::string CurrentStateName();
