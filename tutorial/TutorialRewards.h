#pragma once
#include <string_view>

#include "data/LevelProgressionDataManager.h"

// The two rewards of the tutorial: the first one after the practice show, the second at its
// end. The designer sets them in "Tuning/TutorialRewards"; without that document the built-in
// values below give a new player enough for the first days on the road.
struct TutorialRewards {
    static constexpr std::string_view TuningDocument = "Tuning/TutorialRewards";

    LevelProgressionDataManager::LevelUpPerks initial = BuiltInInitial();
    LevelProgressionDataManager::LevelUpPerks tutorial = BuiltInTutorial();

    static LevelProgressionDataManager::LevelUpPerks BuiltInInitial();
    static LevelProgressionDataManager::LevelUpPerks BuiltInTutorial();
    static TutorialRewards Load();
    // Unreadable parts keep the built-in values, with one log line.
    static TutorialRewards FromText(std::string_view text, std::string_view what);
    // Gives the scene's reward service both rewards.
    void ApplyTo(LevelProgressionDataManager& levels) const;
};
