/*
 * Opens, pays and closes the board reward, then walks the panels that follow it. Open settles the
 * place, bonus and picture and shows the screen; NextButton saves and hands over to ProcessReward,
 * which starts the chain; ShowBelt steps in between the chain's panels, and NextFromProgressReward
 * ends the walk or opens the mode that waited. _stage holds the reward's own state and stays at
 * Saving while the chain runs, so the state on screen must be read through stage(). _paid links
 * the payment in Open to ClearPaidFlag at the end.
 */
#include "home/HomeProgressRewardManager.h"

#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "persistence/SaveManager.h"
#include "screens/ViewFeed.h"
#include "world/WorldPromotionUnlockBeltManager.h"
#include "shell/language/LanguageDataManager.h"

namespace {
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}
home::BoardKind KindOf(int mode) { return mode == 2 ? home::BoardKind::Multiplay : home::BoardKind::Competition; }
}  // namespace

void HomeProgressRewardManager::Changed() {
    changed.Invoke();
}

void HomeProgressRewardManager::LangSelect() {
    auto* lang = LanguageDataManager::instance;
    _reward_title = lang ? lang->LangShopText("congrat_title") : "congrat_title";
    _next_btn = lang ? lang->LangShopText("next_btn") : "next_btn";
    Changed();
}

// With mode 1 on screen, the calls Activate(2), Activate(2), Activate(1) leave a single 2 in the
// queue: a mode already waiting or already shown is dropped.
void HomeProgressRewardManager::Activate(int nRewardMode) {
    if (_stage != Stage::Hidden) {
        if (nRewardMode != _nRewardMode) {
            bool queued = false;
            for (int m : _queued) queued = queued || m == nRewardMode;
            if (!queued) _queued.push_back(nRewardMode);
        }
        return;
    }
    Open(nRewardMode);
}

void HomeProgressRewardManager::Open(int mode) {
    _nRewardMode = mode;
    _revealedTitle.clear();
    PlayerData* player = Player();
    _place = 0;
    if (player && (mode == 1 || mode == 2)) _place = home::LastRanking(*player, KindOf(mode));
    auto* lang = LanguageDataManager::instance;
    _position_text = (lang ? lang->GetCompetitionStr("final_position_text") : std::string("final_position_text")) +
                     ": " + std::to_string(_place);
    // A copy for ShowBelt to read later; the player's own flag stays set until ClearPaidFlag.
    // Without a player, or for another mode, it is 0 and nothing is paid.
    _pendingAtOpen = player && (mode == 1 || mode == 2) ? home::PendingReward(*player, KindOf(mode)) : 0;
    _paid = false;
    _bonusPaid = 0;
    _prizePicture = home::PrizePicture(_place);
    _itemImage.reset();
    if (_prizePicture >= 0) {
        // The preset list comes first; a missing or null entry falls back to loading by path. A
        // negative number leaves no picture.
        if (_prizePicture < static_cast<int>(_itemSprites.size())) _itemImage = _itemSprites[static_cast<size_t>(_prizePicture)];
        if (!_itemImage) _itemImage = engine::Resources::LoadSprite(home::PrizePicturePath(_prizePicture));
    }
    // Only a reward still due pays and is recorded: opening the screen again (a second tap of
    // the rank box, a second read of the same closed board) shows the place and pays nothing.
    if (player && _pendingAtOpen != 0) {
        const int bonus = home::PlaceBonus(_place);
        if (bonus > 0) {
            player->Over(player->Over() + bonus);
            _bonusPaid = bonus;
        } else {
            player->Over(player->Over());
        }
        // The mode can only be 1 or 2 here, since any other leaves _pendingAtOpen at 0.
        if (mode == 1) player->AddLeaderboardResults();
        else player->AddMultiplayBoardResults();
        _paid = true;
    } else if (player) {
        player->Over(player->Over());  // clears the level-up markers: nothing was gained here
    }
    _nextAlpha = 1.0f;
    _nextInteractable = true;
    _stage = Stage::Shown;
    if (_rewardScreen) _rewardScreen->SetActive(true);
    Changed();
}

void HomeProgressRewardManager::KUpdate() {
    if (!belt) return;
    // The belt is assigned from outside, so its listener is added on the first update that finds
    // one, and only once, so that one press is not heard twice.
    if (!_beltWired) {
        _beltWired = true;
        belt->next.AddListener([this] {
            if (stage() == Stage::Belt) NextFromBelt();
        });
    }
    belt->KUpdate();
    const bool revealing = belt->IsOpen();
    if (revealing || _wasRevealing) Changed();
    _wasRevealing = revealing;
}

// While the chain runs its step decides the answer; an idle chain falls back to _stage.
HomeProgressRewardManager::Stage HomeProgressRewardManager::stage() const {
    if (!_rewarding) return _stage;
    switch (rewards.step()) {
        case RewardChain::Step::LevelUp: return Stage::LevelUp;
        case RewardChain::Step::Between: return Stage::Belt;
        case RewardChain::Step::Unlock: return Stage::Unlock;
        case RewardChain::Step::Perks: return Stage::Perks;
        case RewardChain::Step::Idle: break;
    }
    return _stage;
}

// Hides the screen object only: _stage is untouched, so IsOpen() stays true through the follow-up
// panels.
void HomeProgressRewardManager::Deactivate() {
    if (_rewardScreen) _rewardScreen->SetActive(false);
    Changed();
}

void HomeProgressRewardManager::NextButton() {
    if (_stage != Stage::Shown || !_nextInteractable) return;
    _nextAlpha = 0.64f;
    _nextInteractable = false;
    _stage = Stage::Saving;
    Changed();
    if (!SaveManager::instance) return ProcessReward();
    std::weak_ptr<void> alive = aliveToken();
    // The walk goes on whether or not the save succeeded. An answer that arrives after this object
    // is gone, or after Abandon has set the stage to Hidden, does nothing.
    SaveManager::instance->SaveData([this, alive](bool, const std::string&) {
        if (!alive.expired() && _stage == Stage::Saving) ProcessReward();
    });
}

void HomeProgressRewardManager::ProcessReward() {
    Deactivate();
    _rewarding = true;
    rewards.options.back = RewardChain::Back::GoesOn;
    // The title and the promotions a board's over opened come also without a new level.
    rewards.options.onlyAfterLevelUp = false;
    rewards.options.between = [this](Next next) { ShowBelt(std::move(next)); };
    rewards.options.finished = [this] {
        if (!_rewarding) return;
        _rewarding = false;
        NextFromProgressReward();
    };
    rewards.Start();
    Changed();
}

// The chain waits for next: it is handed to showBelt, kept in _afterBelt for the belt's own
// button, or called at once when there is no title or no panel to show it.
void HomeProgressRewardManager::ShowBelt(Next next) {
    PlayerData* player = Player();
    const home::BoardKind kind = KindOf(_nRewardMode);
    const char* title = player && (_nRewardMode == 1 || _nRewardMode == 2)
                            ? home::BoardTitleFor(kind, _pendingAtOpen, _place)
                            : nullptr;
    if (title) {
        _revealedTitle = title;
        if (showBelt || belt) {
            auto promotion = std::make_shared<PromotionData>();
            promotion->promotionName = title;
            if (showBelt) {
                showBelt(promotion, std::move(next));
            } else {
                _afterBelt = std::move(next);
                belt->Activate(promotion, true);
            }
            Changed();
            return;
        }
    }
    next();
}

void HomeProgressRewardManager::NextFromBelt() {
    const screens::RaiseOnExit raise{changed};
    if (belt) belt->Deactivate();
    // Moved out and cleared before the call, so that a continuation stored while next runs is not
    // wiped afterwards.
    Next next = std::move(_afterBelt);
    _afterBelt = nullptr;
    if (next) next();
}

void HomeProgressRewardManager::ClearPaidFlag() {
    // Paid and recorded: the board's flag has done its work (the title panel has read it).
    PlayerData* player = Player();
    if (player && _paid && (_nRewardMode == 1 || _nRewardMode == 2)) home::PendingReward(*player, KindOf(_nRewardMode)) = 0;
    _paid = false;
}

void HomeProgressRewardManager::NextFromProgressReward() {
    // Must come before Open, which overwrites both _paid and the mode whose flag is cleared.
    ClearPaidFlag();
    _stage = Stage::Hidden;
    if (!_queued.empty()) {
        // The other board's reward was asked for meanwhile: it gets its own walk through the
        // panels, its own level-up and its own title.
        const int next = _queued.front();
        _queued.pop_front();
        Open(next);
        return;
    }
    Changed();
    goToMain.Invoke();
}

void HomeProgressRewardManager::Abandon() {
    const screens::RaiseOnExit raise{changed};
    // Left half way: what was paid stays paid and is never paid again.
    if (_stage != Stage::Hidden) ClearPaidFlag();
    // Asked before _rewarding is cleared, because stage() reports Belt only while it is set.
    if (stage() == Stage::Belt && belt) belt->Deactivate();
    _afterBelt = nullptr;
    // Cleared before Cancel: should the chain report its end from there, the finished handler
    // returns without going to the main screen.
    _rewarding = false;
    rewards.Cancel();
    Deactivate();
    _stage = Stage::Hidden;
    _queued.clear();
}
