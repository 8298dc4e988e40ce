#include "home/DailyChallengesDataManager.h"

#include <algorithm>

#include "data/DailyChallengeDeveloperJSONData.h"
#include "engine/Singleton.h"
#include "persistence/DailyChallengeJSONData.h"
#include "persistence/SaveManager.h"

void DailyChallengesDataManager::DailyChallenge::ChallengeProgress(int value) {
    _challengeProgress = std::clamp(value, 0, std::max(challengeQuantity, 0));
}

std::array<DailyChallengesDataManager::DailyChallenge*, 7> DailyChallengesDataManager::All() {
    return {&_challengeWinMatch,   &_challengePerfectPromo,    &_challengeMakePurchase,   &_challengeNewBooking,
            &_challengeWatchVideo, &_challengeSpeakToPromoter, &_challengeRespondIncident};
}

namespace {
DailyChallengeJSONData::Challenge Saved(const DailyChallengesDataManager::DailyChallenge& c) {
    return {c._challengeProgress, c.hasRedeemed};
}
}  // namespace

void DailyChallengesDataManager::GetLoadedDeveloperData(const DailyChallengeDeveloperJSONData& data) {
    const DailyChallengeDeveloperJSONData::Challenge* designed[7] = {
        &data.ChallengeWinMatch,   &data.ChallengePerfectPromo,    &data.ChallengeMakePurchase,
        &data.ChallengeNewBooking, &data.ChallengeWatchVideo,      &data.ChallengeSpeakToPromoter,
        &data.ChallengeRespondIncident};
    auto live = All();
    for (int i = 0; i < 7; ++i) {
        const DailyChallengeDeveloperJSONData::Challenge& d = *designed[i];
        live[i]->challengeQuantity = d.QuantityGoal;
        live[i]->challengeDescription = d.Description;
        live[i]->reward = {d.Reward.money, d.Reward.miles, d.Reward.contract, d.Reward.manager, d.Reward.referee};
    }
}

DailyChallengeJSONData DailyChallengesDataManager::SetSaveData() const {
    DailyChallengeJSONData data;
    data.ChallengeWinMatch = Saved(_challengeWinMatch);
    data.ChallengePerfectPromo = Saved(_challengePerfectPromo);
    data.ChallengeMakePurchase = Saved(_challengeMakePurchase);
    data.ChallengeNewBooking = Saved(_challengeNewBooking);
    data.ChallengeWatchVideo = Saved(_challengeWatchVideo);
    data.ChallengeSpeakToPromoter = Saved(_challengeSpeakToPromoter);
    data.ChallengeRespondIncident = Saved(_challengeRespondIncident);
    return data;
}

void DailyChallengesDataManager::GetLoadedData(const DailyChallengeJSONData& data) {
    _loadingData = true;
    const DailyChallengeJSONData::Challenge* saved[7] = {
        &data.ChallengeWinMatch,   &data.ChallengePerfectPromo,    &data.ChallengeMakePurchase,
        &data.ChallengeNewBooking, &data.ChallengeWatchVideo,      &data.ChallengeSpeakToPromoter,
        &data.ChallengeRespondIncident};
    auto live = All();
    for (int i = 0; i < 7; ++i) {
        live[i]->hasRedeemed = saved[i]->HasRedeemed;
        live[i]->ChallengeProgress(saved[i]->Progress);
    }
    _loadingData = false;
}

void DailyChallengesDataManager::SetInitialData() {
    for (DailyChallenge* c : All()) {
        c->hasRedeemed = false;
        c->ChallengeProgress(0);
    }
    if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
}

void DailyChallengesDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple DailyChallengesManager!");
}
void DailyChallengesDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }
