#pragma once
// The links between the save records and the services they ask live with the records, so the
// records' services never reach up into the saving.
#include "data/SaveRecordLinks.h"
