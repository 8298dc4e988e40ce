/*
 * Tracks seven daily challenges from their designed goals through progress to claimed rewards.
 * Awake hooks the manager into saving, loading, new-game startup and advert reporting, and
 * OnDestroy unhooks it. Progress changes pass through one setter that clamps to the goal and
 * announces completion. Designed goals have to be in place before saved progress is loaded, since
 * the clamp uses them. Resets and claims end by asking SaveManager to store the result.
 */
#include "home/DailyChallengesDataManager.h"

#include <algorithm>

#include "data/DailyChallengeDeveloperJSONData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Singleton.h"
#include "home/UIDailyChallengeNotification.h"
#include "persistence/DailyChallengeJSONData.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordLinks.h"
#include "shell/ads/AdsManager.h"
#include "shell/startup/StartupSteps.h"
#include "shell/audio/SFXPlayerManager.h"

namespace {
// For saves whose outcome nobody acts on.
void IgnoreResult(bool, const std::string&) {}
}  // namespace

void DailyChallengesDataManager::DailyChallenge::ChallengeProgress(int value) {
    // A negative goal counts as 0, because std::clamp needs its upper bound to be no lower than
    // its lower one.
    const int goal = std::max(challengeQuantity, 0);
    const int before = _challengeProgress;
    _challengeProgress = std::clamp(value, 0, goal);
    // Announces only the step that reaches the goal. With a goal of 3, going from 2 to 3 notifies,
    // while a further 4 is clamped to 3 and stays quiet. A goal of 0 never notifies, as earlier
    // progress cannot be below it.
    if (before < goal && _challengeProgress >= goal && _owner) _owner->ShowNotification(*this);
}

void DailyChallengesDataManager::DailyChallengeReward::Apply() const {
    auto* players = PlayerDataManager::instance;
    // Without player data nothing is granted.
    if (!players || !players->playerData) return;
    PlayerData& player = *players->playerData;
    player.money(player.money() + money);
    if (money > 0 && SFXPlayerManager::instance) SFXPlayerManager::instance->PlayMoneySFX();
    player.miles(player.miles() + miles);
    // Contract, manager and referee go to the inventory of the player's highest position; position
    // 0 stands in when there is no promotion manager.
    const int position = PromotionDataManager::instance ? PromotionDataManager::instance->GetPlayerHighestPosition() : 0;
    // Money and miles are already granted here, so a position outside the enum's range loses only
    // the inventory items.
    if (position < 0 || position > static_cast<int>(Enums::InventoryPosition::CHAMPION)) return;
    PlayerData::Inventory* inventory = player.InventoryFor(static_cast<Enums::InventoryPosition>(position));
    if (!inventory) return;
    inventory->Contract(inventory->Contract() + contract);
    inventory->Manager(inventory->Manager() + manager);
    inventory->Referee(inventory->Referee() + referee);
}

DailyChallengesDataManager::DailyChallengesDataManager() {
    // Each challenge needs this back pointer to announce its completion; without it the setter
    // stays silent.
    for (DailyChallenge* c : All()) c->_owner = this;
}

// The order is a contract: Claim uses it as the challenge id, and the designed and saved tables
// below are matched to it by index. Changing it means changing the const overload and both tables
// as well.
std::array<DailyChallengesDataManager::DailyChallenge*, 7> DailyChallengesDataManager::All() {
    return {&_challengeWinMatch,   &_challengePerfectPromo,    &_challengeMakePurchase,   &_challengeNewBooking,
            &_challengeWatchVideo, &_challengeSpeakToPromoter, &_challengeRespondIncident};
}

std::array<const DailyChallengesDataManager::DailyChallenge*, 7> DailyChallengesDataManager::All() const {
    return {&_challengeWinMatch,   &_challengePerfectPromo,    &_challengeMakePurchase,   &_challengeNewBooking,
            &_challengeWatchVideo, &_challengeSpeakToPromoter, &_challengeRespondIncident};
}

namespace {
// Takes the stored progress as it is, already clamped by the setter.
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
        // Progress is not clamped again here; a changed goal takes effect the next time progress
        // is set.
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
    // Mutes notifications: a saved 3 of 3 goes from 0 to its goal in one step and would otherwise
    // be announced again on loading.
    _loadingData = true;
    const DailyChallengeJSONData::Challenge* saved[7] = {
        &data.ChallengeWinMatch,   &data.ChallengePerfectPromo,    &data.ChallengeMakePurchase,
        &data.ChallengeNewBooking, &data.ChallengeWatchVideo,      &data.ChallengeSpeakToPromoter,
        &data.ChallengeRespondIncident};
    auto live = All();
    for (int i = 0; i < 7; ++i) {
        live[i]->hasRedeemed = saved[i]->HasRedeemed;
        // Goes through the clamp, so with a goal of 0 a saved 2 would load as 0.
        live[i]->ChallengeProgress(saved[i]->Progress);
    }
    _loadingData = false;
}

void DailyChallengesDataManager::SetInitialData() {
    for (DailyChallenge* c : All()) {
        c->hasRedeemed = false;
        // Cannot raise a notification, since 0 does not reach a positive goal.
        c->ChallengeProgress(0);
    }
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
        PlayerDataManager::instance->playerData->MatchCount = 0;
    if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData(IgnoreResult);
}

void DailyChallengesDataManager::RefreshChallenges() {
    for (DailyChallenge* c : All()) {
        c->hasRedeemed = false;
        c->ChallengeProgress(0);
    }
    // Listeners run after the challenges are cleared but before MatchCount is zeroed and the save
    // is started. This call is what sets a refresh apart from SetInitialData.
    challengesReset.Invoke();
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
        PlayerDataManager::instance->playerData->MatchCount = 0;
    if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData(IgnoreResult);
}

int DailyChallengesDataManager::GetChallengesProgress() const {
    int done = 0;
    for (const DailyChallenge* c : All())
        if (c->IsDone()) ++done;
    return done;
}

bool DailyChallengesDataManager::GetHasAllChallengesRedeemed() const {
    for (const DailyChallenge* c : All())
        if (!c->hasRedeemed) return false;
    return true;
}

void DailyChallengesDataManager::Claim(int id) {
    // An id out of range is ignored, which also guards the array access below.
    if (id < 0 || id >= ChallengeCount) return;
    DailyChallenge& c = *All()[static_cast<size_t>(id)];
    c.reward.Apply();
    // Set before saving, so the flag and the granted reward are both in memory when the save
    // starts.
    c.hasRedeemed = true;
    SavePlayerAndDailyChallengeData();
}

void DailyChallengesDataManager::ShowNotification(DailyChallenge& challenge) {
    if (_loadingData) return;
    if (_challengeNotification) _challengeNotification->Activate(challenge);
}

void DailyChallengesDataManager::SavePlayerAndDailyChallengeData() {
    if (!SaveManager::instance) return;
    // The challenge save starts from the first save's callback, whatever its result, so the two
    // run in sequence. The instance is looked up again because the callback may come after the
    // manager is gone.
    SaveManager::instance->SaveData([](bool, const std::string&) {
        if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData(IgnoreResult);
    });
}

void DailyChallengesDataManager::Awake() {
    // A manager that fails to claim the instance registers nothing, leaving the hooks with the one
    // that holds it.
    if (!engine::ClaimInstance(instance, this, "Multiple DailyChallengesManager!")) return;
    SaveRecordLinks::dailyChallengesSaveData = [this](DailyChallengeJSONData& out) { out = SetSaveData(); };
    SaveRecordLinks::dailyChallengesLoadedData = [this](const DailyChallengeJSONData& data) { GetLoadedData(data); };
    SaveRecordLinks::dailyChallengesInitialData = [this] { SetInitialData(); };
    SaveRecordLinks::dailyChallengesDeveloperData = [this](const DailyChallengeDeveloperJSONData& data) {
        GetLoadedDeveloperData(data);
    };
    // An advert watched to the end counts for the watch-a-video challenge, which starts saving
    // before any reward is handed out.
    AdsManager::videoWatched = [this] {
        _challengeWatchVideo.ChallengeProgress(_challengeWatchVideo.ChallengeProgress() + 1);
        if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
    };
    // Registered under this object as key, which lets OnDestroy remove it.
    StartupSteps::Add(this, {"daily challenges", StartupMoment::NewGame, 400, [this] { SetInitialData(); }});
}

void DailyChallengesDataManager::OnDestroy() {
    StartupSteps::RemoveAll(this);
    // The hooks capture this, so they must not outlive it. Only the manager holding the instance
    // clears them; a duplicate being destroyed would otherwise cut off the live one.
    if (instance == this) {
        SaveRecordLinks::dailyChallengesSaveData = nullptr;
        SaveRecordLinks::dailyChallengesLoadedData = nullptr;
        SaveRecordLinks::dailyChallengesInitialData = nullptr;
        SaveRecordLinks::dailyChallengesDeveloperData = nullptr;
        AdsManager::videoWatched = nullptr;
    }
    engine::ReleaseInstance(instance, this);
}
