#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class DailyChallengeJSONData;
struct DailyChallengeDeveloperJSONData;
class UIDailyChallengeNotification;

// The seven daily challenges: goal, description and reward from the designer document, and
// progress and whether the reward was taken from the saved record; the home screens show and
// advance them. Every screen that counts towards a challenge raises its progress here and saves
// the record itself.
class DailyChallengesDataManager : public engine::Component {
public:
    static inline DailyChallengesDataManager* instance = nullptr;
    static constexpr int ChallengeCount = 7;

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

        // Pays the reward into the live player record (the money sound when there is money).
        void Apply() const;
    };

    class DailyChallenge {
    public:
        std::string challengeDescription;
        int challengeQuantity = 0;
        int _challengeProgress = 0;
        bool hasRedeemed = false;
        DailyChallengeReward reward;
        // The service that announces a finished challenge; set by the service.
        DailyChallengesDataManager* _owner = nullptr;

        int ChallengeProgress() const { return _challengeProgress; }
        // Kept within 0 and the goal; reaching the goal from below slides the card in once.
        void ChallengeProgress(int value);
        bool IsDone() const { return _challengeProgress >= challengeQuantity; }
    };

    // Raised by the daily reset, after every challenge was cleared.
    engine::Event<> challengesReset;

    DailyChallenge _challengeWinMatch;
    DailyChallenge _challengePerfectPromo;
    DailyChallenge _challengeMakePurchase;
    DailyChallenge _challengeNewBooking;
    DailyChallenge _challengeWatchVideo;
    DailyChallenge _challengeSpeakToPromoter;
    DailyChallenge _challengeRespondIncident;
    bool _loadingData = false;
    // The slide-in card; none until the home screen is built (nothing is announced then).
    UIDailyChallengeNotification* _challengeNotification = nullptr;

    DailyChallengesDataManager();
    DailyChallengesDataManager(const DailyChallengesDataManager&) = delete;
    DailyChallengesDataManager& operator=(const DailyChallengesDataManager&) = delete;

    DailyChallenge& ChallengeWinMatch() { return _challengeWinMatch; }
    DailyChallenge& ChallengePerfectPromo() { return _challengePerfectPromo; }
    DailyChallenge& ChallengeMakePurchase() { return _challengeMakePurchase; }
    DailyChallenge& ChallengeNewBooking() { return _challengeNewBooking; }
    DailyChallenge& ChallengeWatchVideo() { return _challengeWatchVideo; }
    DailyChallenge& ChallengeSpeakToPromoter() { return _challengeSpeakToPromoter; }
    DailyChallenge& ChallengeRespondIncident() { return _challengeRespondIncident; }

    // The seven in their fixed order; a challenge's place here is its id on the screen.
    std::array<DailyChallenge*, ChallengeCount> All();
    std::array<const DailyChallenge*, ChallengeCount> All() const;
    std::array<DailyChallenge*, ChallengeCount> DailyChallenges() { return All(); }

    // Takes each challenge's goal, description key and reward from the designer document. The
    // progress already held is left as it is (the saved record is applied after this).
    void GetLoadedDeveloperData(const DailyChallengeDeveloperJSONData& data);
    // A new record with each challenge's progress and redeemed flag; changes nothing.
    DailyChallengeJSONData SetSaveData() const;
    // Restores progress (within the goals) and flags from the record; does not save and slides
    // no card in.
    void GetLoadedData(const DailyChallengeJSONData& data);
    // Clears every challenge and saves the cleared record (the answer is ignored).
    void SetInitialData();
    // The daily reset: every challenge open again, unclaimed rewards lost, the match count of
    // the day back to 0, the record saved.
    void RefreshChallenges();

    int GetChallengesCount() const { return ChallengeCount; }
    // How many challenges reached their goal.
    int GetChallengesProgress() const;
    bool GetHasAllChallengesRedeemed() const;

    // Claims: the reward paid, the challenge marked redeemed, the player and the challenges
    // saved. They test nothing themselves: the screen offers a claim only for a finished,
    // unclaimed challenge.
    void GetChallengeWinMatchReward() { Claim(0); }
    void GetChallengePerfectPromoReward() { Claim(1); }
    void GetChallengeMakePurchaseReward() { Claim(2); }
    void GetChallengeNewBookingReward() { Claim(3); }
    void GetChallengeWatchVideoReward() { Claim(4); }
    void GetChallengeSpeakToPromoterReward() { Claim(5); }
    void GetChallengeRespondIncidentReward() { Claim(6); }
    void Claim(int id);

    void ShowNotification(DailyChallenge& challenge);
    // The player record, then (when it has reported) the challenges; results ignored.
    void SavePlayerAndDailyChallengeData();

protected:
    void Awake() override;
    void OnDestroy() override;
};
