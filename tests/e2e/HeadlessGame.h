#pragma once
// The whole game in the headless harness: StartGame / HarnessGameBuilder.
#include "app/HarnessGame.h"
