/*
 * Keeps one instance reachable while it lives and turns the live player record back into a new
 * game. The reset changes the existing record in place, so holders of the shared pointer see the
 * new values. Some fields are copied from the template, while collections such as titles, wardrobe
 * and feuds are emptied. The title counts are plain lookups in the live record.
 */
#include "data/PlayerDataManager.h"

#include "engine/Singleton.h"

void PlayerDataManager::Awake() {
    engine::ClaimInstance(instance, this, "Multiple PlayerDataManager!");
}

void PlayerDataManager::OnDestroy() {
    // Only the registered instance resets the record, so destroying a duplicate leaves the running
    // game alone. The test must come before the release.
    if (instance == this) Reset();
    engine::ReleaseInstance(instance, this);
}

void PlayerDataManager::Reset() {
    if (!playerData || !_resetData) return;
    PlayerData& p = *playerData;
    const PlayerData& t = *_resetData;

    p.playerName = t.playerName;
    p.finisherName = t.finisherName;
    p.disposition = t.disposition;
    p.finisherType = t.finisherType;
    p.wrestlingStyle = t.wrestlingStyle;
    p.hasDoneTutorial = t.hasDoneTutorial;
    p.tutorialInitialRewardPaid = t.tutorialInitialRewardPaid;
    p._strength = t._strength;
    p._technical = t._technical;
    p._speed = t._speed;
    p._charisma = t._charisma;
    p.strenghtReset = t.strenghtReset;
    p.technicalReset = t.technicalReset;
    p.speedReset = t.speedReset;
    p.charismaReset = t.charismaReset;

    // Written while the old level and bounds still apply; the template's level follows.
    p.Over(t.Over());
    // The call above measures the jump from the old score as progress; these two lines discard
    // that.
    p.levelUpQuantity = 0;
    p.overPercentageChanged = 0.0f;

    p.money(t.money());
    p.miles(t.miles());

    p.inventoryOpener = PlayerData::Inventory(t.inventoryOpener);
    p.inventoryLowerCard = PlayerData::Inventory(t.inventoryLowerCard);
    p.inventoryMiddleCard = PlayerData::Inventory(t.inventoryMiddleCard);
    p.inventoryUpperCard = PlayerData::Inventory(t.inventoryUpperCard);
    p.inventoryMainEvent = PlayerData::Inventory(t.inventoryMainEvent);
    p.inventoryChampion = PlayerData::Inventory(t.inventoryChampion);

    // Overwrites any level the Over call reached. The thresholds match this level only after
    // AvaliateNextLevelOver runs below.
    p.level = t.level;
    p._promotersApproval = t._promotersApproval;
    p._wrestlersApproval = t._wrestlersApproval;
    p._fansApproval = t._fansApproval;

    p.championships.clear();
    p.midTitleChampionships.clear();
    p.championshipIndex = 0;
    p._multiplayScore = 0.0f;
    p._competitionScore = 0.0f;

    p.wardrobe.clear();
    // Equipped items are held by their own shared pointers, so emptying the wardrobe alone would
    // leave them equipped.
    p.equippedOutfit.reset();
    p.equippedHair.reset();
    p.equippedMask.reset();

    p.eventsDoneToday.clear();
    p.showTypeConsecutiveCount = t.showTypeConsecutiveCount;
    p.isConsecutiveShowType = t.isConsecutiveShowType;
    p.hasDoneIncident = t.hasDoneIncident;

    p.scheduleData = ScheduleData();
    p.AvaliateNextLevelOver();

    p._strDoingMultiplayWeek.clear();
    p._strDoingLeaderboardWeek.clear();
    p._multiplayboard.clear();
    p._leaderboard.clear();

    p.feuds.clear();
}

namespace {
// Matches by pointer identity, as AddTitle does, so an equal but separate promotion record yields
// 0.
int CountFor(const std::vector<PlayerData::Championship>& list, const std::shared_ptr<PromotionData>& promotion) {
    for (const auto& c : list)
        if (c.promotion == promotion) return c.count;
    return 0;
}
}  // namespace

int PlayerDataManager::GetChampionshipCount(const std::shared_ptr<PromotionData>& p_promotion) const {
    return playerData ? CountFor(playerData->championships, p_promotion) : 0;
}

int PlayerDataManager::GetMidChampionshipCount(const std::shared_ptr<PromotionData>& p_promotion) const {
    return playerData ? CountFor(playerData->midTitleChampionships, p_promotion) : 0;
}
