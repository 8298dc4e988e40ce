#pragma once
// The reset record is one of the game's records and lives with them.
#include "data/ResetSaveJSONData.h"
