#pragma once
#include <string>

// The player's result of one past one-on-one week.
struct MultiplayboardResultInfo {
    std::string strMultiplayName;
    float fScore = 0.0f;
    int nRanking = 0;
};
