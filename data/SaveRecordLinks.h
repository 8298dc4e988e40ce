#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "data/ResetSaveJSONData.h"

class ItemWardrobeData;
class BoostsStoreSaveJSONData;
class DailyChallengeJSONData;
struct BoostsStoreDeveloperJSONData;
struct DailyChallengeDeveloperJSONData;

// What the save records ask of services that live elsewhere: the game calendar and the wardrobe
// catalogue, the daily-reset service, the boosts shop and the daily challenges; and what those services ask of the save service. Each service plugs its functions in when it wakes (and clears them when it goes);
// the records work without them:
//  - without the boosts shop or the daily challenges, their records are not saved, and a loaded
//    one (or a designer document) is kept nowhere;
//  - without the calendar, the day counts are written as 0 and not applied on load;
//  - without the wardrobe catalogue, a loaded wardrobe keeps each saved item as a plain owned
//    item of that name, and the equipped slots are found among them (else a plain item of that
//    name), so nothing the player owns is lost;
//  - without the daily-reset service, the reset record is saved empty and a loaded one is kept
//    nowhere.
struct SaveRecordLinks {
    // --- game calendar (day counts from day 0)
    static inline std::function<int()> currentTotalDays;
    static inline std::function<int()> incidentNextTotalDays;
    static inline std::function<int()> incidentLastTotalDays;
    // The incident days first, then the current day (which raises the calendar's change event).
    static inline std::function<void(int next, int last)> setIncidentTotalDays;
    static inline std::function<void(int current)> setDateFromTotalDays;

    // --- wardrobe catalogue
    // Marks the saved items (name, worn) bought in the catalogue and answers the player's new
    // wardrobe list.
    static inline std::function<std::vector<std::shared_ptr<ItemWardrobeData>>(
        const std::vector<std::pair<std::string, bool>>& saved)>
        loadPlayerWardrobe;
    // The first outfit or mask of that name.
    static inline std::function<std::shared_ptr<ItemWardrobeData>(const std::string& name)> itemByName;
    static inline std::function<std::shared_ptr<ItemWardrobeData>(const std::string& name, Enums::Sex sex)> hairByName;
    static inline std::function<std::shared_ptr<ItemWardrobeData>(const std::string& name, Enums::Sex sex)> beardByName;
    // Marks every outfit and mask not bought (a new game).
    static inline std::function<void()> resetAllWardrobe;

    // --- daily-reset service (its saved reset moments)
    static inline std::function<ResetSaveJSONData()> resetSaveData;
    static inline std::function<void(const ResetSaveJSONData&)> resetLoadedData;
    // First-run moments, then saves them.
    static inline std::function<void()> resetInitialData;

    // --- boosts shop (its saved offers and the designer's prices)
    static inline std::function<void(BoostsStoreSaveJSONData& out)> boostsStoreSaveData;
    // Takes the loaded offers as the live ones.
    static inline std::function<void(const BoostsStoreSaveJSONData&)> boostsStoreLoadedData;
    static inline std::function<void(const BoostsStoreDeveloperJSONData&)> boostsStoreDeveloperData;

    // --- daily challenges (their saved progress and the designer's goals)
    static inline std::function<void(DailyChallengeJSONData& out)> dailyChallengesSaveData;
    static inline std::function<void(const DailyChallengeJSONData&)> dailyChallengesLoadedData;
    // The first-run challenges (no record to load).
    static inline std::function<void()> dailyChallengesInitialData;
    static inline std::function<void(const DailyChallengeDeveloperJSONData&)> dailyChallengesDeveloperData;

    // --- the save service (plugged in by it while it lives; Clear leaves it to its owner)
    // Stores the reset record; the answer is not waited for.
    static inline std::function<void()> saveResetRecord;

    // Clears every link (tests, scene teardown).
    static void Clear() {
        currentTotalDays = nullptr;
        incidentNextTotalDays = nullptr;
        incidentLastTotalDays = nullptr;
        setIncidentTotalDays = nullptr;
        setDateFromTotalDays = nullptr;
        loadPlayerWardrobe = nullptr;
        itemByName = nullptr;
        hairByName = nullptr;
        beardByName = nullptr;
        resetAllWardrobe = nullptr;
        resetSaveData = nullptr;
        resetLoadedData = nullptr;
        resetInitialData = nullptr;
        boostsStoreSaveData = nullptr;
        boostsStoreLoadedData = nullptr;
        boostsStoreDeveloperData = nullptr;
        dailyChallengesSaveData = nullptr;
        dailyChallengesLoadedData = nullptr;
        dailyChallengesInitialData = nullptr;
        dailyChallengesDeveloperData = nullptr;
    }
};
