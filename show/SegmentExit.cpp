/*
 * Applies a played segment to the promotion and the player in two calls. RecordResult writes the
 * rating and result; Leave then pays the fee, uses a contract date, updates streaks, happiness and
 * challenges, starts the saves and returns the next route. RecordResult must come first, as the
 * streak rule in Leave looks back over the recorded matches. The route is returned without waiting
 * for the saves to answer.
 */
#include "show/SegmentExit.h"

#include <algorithm>

#include "data/DateManager.h"
#include "data/PlayerData.h"
#include "data/PromotionDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "home/DailyChallengesDataManager.h"
#include "persistence/SaveManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "world/NegotiationDataManager.h"

namespace SegmentExit {

// The mid title outranks the world title when both are held, and a champion on either side is
// enough. A null opponent leaves the player's own flags to decide.
int TitleLevel(const PromotionData& p, const PromotionData::PromotionWrestlerData* o) {
    if ((o && o->isMidTitleChampion) || p.playerIsMidTitleChampion) return 2;
    if ((o && o->isChampion) || p.playerIsChampion) return 1;
    return 0;
}

void RecordResult(const Facts& f) {
    if (!f.promotion) return;
    // the rating first: the last four are the promotion's view of how the player performs
    f.promotion->AddShowRating(f.rating);
    const int mode = f.kind == Enums::PromotionType::MATCH ? 1 : f.kind == Enums::PromotionType::PROMO ? 2 : 3;
    // The won flag counts for a match alone; a promo rated 4.5 is recorded as not won whatever the
    // flag says.
    const bool won = f.kind == Enums::PromotionType::MATCH ? f.won : f.rating >= 5.0f;
    const engine::DateTime today = DateManager::instance ? DateManager::instance->GetDate() : engine::DateTime{};
    f.promotion->AddShowResult(f.rating, f.opponent ? f.opponent->wrestlerData : nullptr, today, f.promotion.get(), mode, won,
                               TitleLevel(*f.promotion, f.opponent.get()),
                               f.kind == Enums::PromotionType::MATCH && f.dqOrCountOut);
}

namespace {

// Later lines override earlier ones: a rating below 4.0 ends the streak, a previous match of
// exactly 4.0 draws it anew, and a rating above 4.0 turns it on. A 4.5 after a 4.0 therefore ends
// with the streak on, whatever the draw gave.
void KeepInitialStreak(PromotionData& p, float rating) {
    if (p.isInitialMatchStreak && rating < 4.0f) p.isInitialMatchStreak = false;
    std::vector<PromotionResultInfo> results;
    for (const auto& r : p.GetShowResults())
        if (r.mode == 1) results.push_back(r);
    // latest first; the result recorded a moment ago leads
    std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.totalDays > b.totalDays; });
    // Index 0 is the match just recorded, so index 1 is the one before it and needs at least two
    // matches.
    if (results.size() >= 2 && results[1].score == 4.0f) p.isInitialMatchStreak = engine::Random::Shared().Value() > 0.2f;
    if (rating > 4.0f) p.isInitialMatchStreak = true;
}

// With no manager at the start, saved runs at once; if the manager is gone when one of the first
// two saves answers, the chain stops and saved is not called.
void SaveChain(std::function<void()> saved) {
    SaveManager* save = SaveManager::instance;
    if (!save) {
        if (saved) saved();
        return;
    }
    // player, then boosts store, then boards: each whatever the one before answered
    save->SaveData([saved](bool, const std::string&) {
        if (!SaveManager::instance) return;
        SaveManager::instance->SaveBoostStoreData([saved](bool, const std::string&) {
            if (!SaveManager::instance) return;
            SaveManager::instance->SaveLeaderboardData([saved](bool, const std::string&) {
                if (saved) saved();
            });
        });
    });
}

}  // namespace

Route Leave(const Facts& f, PlayerData& player, std::function<void()> saved) {
    PromotionData* p = f.promotion.get();
    if (p) {
        player.money(player.money() + p->contractPayPerMatch);
        // Taken off before the route is chosen, so a contract on its last date goes from 1 to 0
        // here and leads to the promoter's feedback below.
        p->contractDaysLeft(p->contractDaysLeft() - 1);
    }
    if (SFXPlayerManager::instance) SFXPlayerManager::instance->PlayMoneySFX();
    // The count includes this show: a third promo in a row gives 3, and a match after it puts the
    // count back to 1.
    if (player.isConsecutiveShowType == f.kind) {
        ++player.showTypeConsecutiveCount;
    } else {
        player.showTypeConsecutiveCount = 1;
        player.isConsecutiveShowType = f.kind;
    }
    if (p && f.kind == Enums::PromotionType::MATCH) {
        p->isFirstMatch = false;
        KeepInitialStreak(*p, f.rating);
    }
    if (p && NegotiationDataManager::instance)
        p->PromoterHappiness(p->PromoterHappiness() + NegotiationDataManager::instance->CompleteShowPromoterHappinessBonus());
    if (f.rating == 5.0f && f.kind != Enums::PromotionType::ANGLE && DailyChallengesDataManager::instance) {
        auto& challenge = f.kind == Enums::PromotionType::MATCH ? DailyChallengesDataManager::instance->ChallengeWinMatch()
                                                               : DailyChallengesDataManager::instance->ChallengePerfectPromo();
        challenge.ChallengeProgress(challenge.ChallengeProgress() + 1);
        // Saved separately, because SaveChain covers the player, the boosts store and the
        // leaderboard but not the challenges.
        if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
    }
    if (f.promotion) player.eventsDoneToday.push_back(f.promotion);

    Route route = Route::Home;
    // An expired contract goes before a first world title, and hasDoneMatchBelt is then left as it
    // was.
    if (p && p->contractDaysLeft() == 0) {
        route = Route::PromoterFeedback;
    } else if (f.wonWorldTitle) {
        engine::Log::Info("^-^Match championships.Count : " + std::to_string(player.championships.size()));
        if (player.championships.size() < 2) {
            // set before the save starts, so the chain carries it
            player.hasDoneMatchBelt = true;
            route = Route::FirstWorldTitle;
        }
    }
    // An exit still bound for Home goes to World when the contractDays of all promotions add up to
    // 0. Without a PromotionDataManager it stays Home.
    if (route == Route::Home) {
        int dates = 0;
        if (PromotionDataManager::instance)
            for (const auto& promo : PromotionDataManager::instance->AllPromotionData())
                if (promo) dates += promo->contractDays();
        if (PromotionDataManager::instance && dates == 0) route = Route::World;
    }
    // Started last, so the player's record goes out with the fee, the show streak and the events
    // of the day in it.
    SaveChain(std::move(saved));
    return route;
}

}  // namespace SegmentExit
