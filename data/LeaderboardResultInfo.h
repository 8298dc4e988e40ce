#pragma once
#include <string>

// The player's result of one past competition week.
struct LeaderboardResultInfo {
    std::string strCompetitionName;
    float fScore = 0.0f;
    int nRanking = 0;
};
