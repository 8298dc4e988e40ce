#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

class DailyChallengeJSONData;
struct DailyChallengeDeveloperJSONData;

// The seven daily challenges: goal, description and reward from the designer document, and
// progress and whether the reward was taken from the saved record; the home screens show and
// advance them.
class DailyChallengesDataManager : public engine::Component {
public:
    static inline DailyChallengesDataManager* instance = nullptr;

    // What claiming a finished challenge gives: money and miles to the player, boosts to the
    // stock of the player's highest card position.
    class DailyChallengeReward {
    public:
        int money = 0;
        int miles = 0;
        int contract = 0;
        int manager = 0;
        int referee = 0;
        bool operator==(const DailyChallengeReward&) const = default;
    };

    class DailyChallenge {
    public:
        std::string challengeDescription;
        int challengeQuantity = 0;
        int _challengeProgress = 0;
        bool hasRedeemed = false;
        DailyChallengeReward reward;

        int ChallengeProgress() const { return _challengeProgress; }
        // Kept within 0 and the goal.
        void ChallengeProgress(int value);
    };

    DailyChallenge _challengeWinMatch;
    DailyChallenge _challengePerfectPromo;
    DailyChallenge _challengeMakePurchase;
    DailyChallenge _challengeNewBooking;
    DailyChallenge _challengeWatchVideo;
    DailyChallenge _challengeSpeakToPromoter;
    DailyChallenge _challengeRespondIncident;
    bool _loadingData = false;

    // The seven in the saved order.
    std::array<DailyChallenge*, 7> All();

    // Takes each challenge's goal, description key and reward from the designer document. The
    // progress already held is left as it is (the saved record is applied after this).
    void GetLoadedDeveloperData(const DailyChallengeDeveloperJSONData& data);
    // A new record with each challenge's progress and redeemed flag; changes nothing.
    DailyChallengeJSONData SetSaveData() const;
    // Restores progress (within the goals) and flags from the record; does not save.
    void GetLoadedData(const DailyChallengeJSONData& data);
    // Clears every challenge and saves the cleared record (the answer is ignored).
    void SetInitialData();

protected:
    void Awake() override;
    void OnDestroy() override;
};
