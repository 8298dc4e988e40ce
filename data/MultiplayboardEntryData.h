/*
 * Holds one board row, either empty or filled in a single step by the constructor.
 */
#pragma once
#include <string>

// One row of the loaded one-on-one board.
struct MultiplayboardEntryData {
    std::string strUserID;
    std::string strUserName;
    float nStyle = 0.0f;
    float fScores = 0.0f;

    MultiplayboardEntryData() = default;
    // The style arrives as an int but is stored as a float, which is exact up to 16,777,216.
    MultiplayboardEntryData(std::string userId, std::string userName, int style, float scores)
        : strUserID(std::move(userId)), strUserName(std::move(userName)), nStyle(static_cast<float>(style)),
          fScores(scores) {}
};
