#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

class DailyChallengeJSONData;

// The seven daily challenges: goal, progress and whether the reward was taken. This holds what
// the saved challenge record carries; the home screens show and advance it.
class DailyChallengesDataManager : public engine::Component {
public:
    static inline DailyChallengesDataManager* instance = nullptr;

    class DailyChallenge {
    public:
        std::string challengeDescription;
        int challengeQuantity = 0;
        int _challengeProgress = 0;
        bool hasRedeemed = false;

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
