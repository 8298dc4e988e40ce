/*
 * Builds the rows of the daily-challenges page and acts on a press of one of them. The rows are
 * copies: CreateChallengesList rebuilds the whole list when the page opens, after a press, a
 * finished ad or a day reset, and on a language change while rows exist. A row's id is the
 * challenge's position in the data manager's list, so a press still finds its challenge after
 * sorting. KUpdate runs apart from this and touches just the countdown text.
 */
#include "home/HomeChallengesManager.h"

#include "data/DayResetManager.h"
#include "engine/GameObject.h"
#include "home/DailyChallengesDataManager.h"
#include "home/HomeRules.h"
#include "shell/ads/AdsManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"

namespace {
std::string HomeText(std::string_view key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
}  // namespace

void HomeChallengesManager::KInitialize() {
    _challengesData = DailyChallengesDataManager::instance;
    if (DayResetManager::instance) DayResetManager::instance->dayReset.AddListener([this] { RefreshChallenges(); });
    // Progress is copied into the rows, so an ad that ends after the button press needs a rebuild
    // of its own.
    if (AdsManager::instance) AdsManager::instance->finishedWatchingAd.AddListener([this] { CreateChallengesList(); });
}

void HomeChallengesManager::LangSelect() {
    _challengetitle = HomeText("challengetitle");
    _challengedescription = HomeText("challengedescription");
    // With no rows yet there is nothing to translate; Activate builds them in the language of that
    // moment.
    if (!_rows.empty()) CreateChallengesList();
    changed.Invoke();
}

std::string HomeChallengesManager::PaidText(const DailyChallengesDataManager::DailyChallengeReward& p_reward) {
    const std::pair<const char*, int> parts[] = {{"paid_cash", p_reward.money},
                                                 {"paid_miles", p_reward.miles},
                                                 {"paid_contract", p_reward.contract},
                                                 {"paid_manager", p_reward.manager},
                                                 {"paid_referee", p_reward.referee}};
    std::string paid;
    for (const auto& [key, amount] : parts) {
        if (amount <= 0) continue;
        // The comma depends on text already written, not on the index: money 0, miles 20, contract
        // 1 gives two parts, one comma and no leading one.
        if (!paid.empty()) paid += ", ";
        paid += HomeText(key) + " +" + std::to_string(amount);
    }
    return paid.empty() ? std::string() : HomeText("challenge_paid") + " " + paid;
}

void HomeChallengesManager::Activate() {
    // Cleared before the rebuild, because CreateChallengesList already raises changed and the note
    // of an earlier visit would show again.
    _claimedText.clear();
    CreateChallengesList();
    _open = true;
    if (_challengesScreen) _challengesScreen->SetActive(true);
    changed.Invoke();
}

void HomeChallengesManager::Deactivate() {
    _open = false;
    if (_challengesScreen) _challengesScreen->SetActive(false);
    changed.Invoke();
}

void HomeChallengesManager::Clear() { _rows.clear(); }

void HomeChallengesManager::CreateChallengesList() {
    Clear();
    if (!_challengesData) _challengesData = DailyChallengesDataManager::instance;
    if (_challengesData) {
        auto all = _challengesData->DailyChallenges();
        std::vector<home::ChallengeState> states;
        // Filled in the order of the full list, so the ids that come back index that list too.
        for (const auto* c : all) states.push_back({c->IsDone(), c->hasRedeemed});
        for (int id : home::ChallengeRowOrder(states)) {
            const auto* c = all[static_cast<size_t>(id)];
            Row row;
            row.id = id;
            row.goal = c->challengeQuantity;
            row.progress = c->ChallengeProgress();
            row.description = HomeText(c->challengeDescription);
            row.done = c->IsDone();
            row.redeemed = c->hasRedeemed;
            // A claimed row that is still done also reads "claim"; the redeemed flag is what tells
            // the two apart.
            row.buttonText = HomeText(row.done ? "claim" : "go");
            row.progressText = std::to_string(row.progress) + "/" + std::to_string(row.goal);
            _rows.push_back(std::move(row));
        }
    }
    changed.Invoke();
}

void HomeChallengesManager::KUpdate() {
    if (!DayResetManager::instance) return;
    // The countdown is redrawn when its shown text turns, not each frame.
    std::string text = home::ChallengeResetCountdown(DayResetManager::instance->GetTimeToDayReset());
    if (text == _refreshTimerText) return;
    _refreshTimerText = std::move(text);
    changed.Invoke();
}

void HomeChallengesManager::ChallengeButtonPressed(int p_id) {
    if (!_challengesData) _challengesData = DailyChallengesDataManager::instance;
    // Ids run from 0 to ChallengeCount - 1; the test comes before the cast, which would turn -1
    // into a huge index.
    if (!_challengesData || p_id < 0 || p_id >= DailyChallengesDataManager::ChallengeCount) return;
    auto* challenge = _challengesData->DailyChallenges()[static_cast<size_t>(p_id)];
    if (challenge->IsDone()) {
        // A claimed row cannot be pressed on the screen; a second claim never pays twice here.
        if (!challenge->hasRedeemed) {
            _challengesData->Claim(p_id);
            // The page says what the claim paid: the top bar's figures change by it too.
            _claimedText = PaidText(challenge->reward);
        }
    } else {
        // Unfinished challenges lead to where they are done: 2 to the shop, 3 and 5 to the world
        // screen, 4 to an ad, the rest home.
        switch (p_id) {
            case 2: goToShop.Invoke(); break;
            case 3:
                // Set before the event is raised, so the flag is in place when the listeners
                // change screens.
                if (ScreenBlackboards::instance) ScreenBlackboards::instance->worldMenuInfo.goToBooking = true;
                goToWorld.Invoke();
                break;
            case 4:
                if (AdsManager::instance) AdsManager::instance->PlayRewardedVideoAd();
                break;
            case 5: goToWorld.Invoke(); break;
            default: goToHome.Invoke(); break;
        }
    }
    updateHeadline.Invoke();
    CreateChallengesList();
}

void HomeChallengesManager::RefreshChallenges() {
    if (!_challengesData) _challengesData = DailyChallengesDataManager::instance;
    // The data is refreshed first; rows built before it would show yesterday's progress and
    // claims.
    if (_challengesData) _challengesData->RefreshChallenges();
    CreateChallengesList();
}
