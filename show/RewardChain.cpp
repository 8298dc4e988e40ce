/*
 * Walks a fixed row of reward steps and skips those with nothing to show. Each Show function
 * either sets _step, presents something and returns, or falls through to the next one; GoOnFrom
 * maps a finished step to its successor. Control comes back through a panel's Next button, its
 * leave callback or the continuation given to an outside step, and all three test _running and
 * _step before moving on.
 */
#include "show/RewardChain.h"

#include <utility>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "screens/PanelStack.h"

namespace {
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
}  // namespace

void RewardChain::Build(engine::GameObject* root, screens::PanelStack* stack, const std::string& section,
                        const std::string& unlockedKey) {
    panels = stack;
    levelUp = segment::BuildLevelUpPanel(root, section, [this] { LevelUpNext(); });
    unlock = segment::BuildUnlockPanel(root, section, unlockedKey, [this] { UnlockNext(); });
    perks = segment::BuildPerksPanel(root, [this] { PerksNext(); });
}

bool RewardChain::Start() {
    if (_running) return false;
    const PlayerData* player = Player();
    // Read once, so a change of the player's flag while the chain runs does not alter which steps
    // appear.
    _levelled = player && player->hasLeveledUp;
    // A gained level is not enough here: there must also be a hook or a built panel to show it.
    if (options.onlyAfterLevelUp && (!_levelled || !(showLevelUp || levelUp.panel))) return false;
    _running = true;
    // A continuation kept from run 1 finds run 2 here and does nothing, even if both stand at the
    // same step.
    ++_run;
    ShowLevelUp();
    return true;
}

// What a step's Next (or a stand-in's end) goes on with; nothing once the chain has moved past
// that step, ended or started over.
RewardChain::Next RewardChain::After(Step step) {
    return [this, step, run = _run] {
        if (_running && _run == run && _step == step) GoOnFrom(step);
    };
}

// A step's panel closed: by its own Next (handled there), or by the back key.
std::function<void()> RewardChain::OnLeave(Step step) {
    return [this, step, run = _run] {
        // While Close runs, _stepping is set and a leave callback raised by it returns here.
        // Without that the callback and the Next handler would both advance the chain from one
        // press.
        if (_stepping || !_running || _run != run || _step != step) return;
        if (options.back == Back::Ends) End();
        else GoOnFrom(step);
    };
}

void RewardChain::GoOnFrom(Step step) {
    switch (step) {
        case Step::LevelUp: ShowBetween(); break;
        case Step::Between: ShowUnlocked(); break;
        case Step::Unlock: ShowPerks(); break;
        case Step::Perks:
        case Step::Idle: End(); break;
    }
}

void RewardChain::Close(engine::GameObject* panel) {
    _stepping = true;
    if (panels) panels->Close(panel);
    else panel->SetActive(false);
    _stepping = false;
}

void RewardChain::ShowLevelUp() {
    const PlayerData* player = Player();
    if (_levelled && showLevelUp) {
        // The step is set before the hook is called, because a hook may call its Next at once and
        // After refuses a step that is not current.
        _step = Step::LevelUp;
        showLevelUp(After(Step::LevelUp));
        return;
    }
    if (_levelled && player && levelUp.panel) {
        _step = Step::LevelUp;
        levelUp.Open(panels, *player, OnLeave(Step::LevelUp));
        return;
    }
    ShowBetween();
}

void RewardChain::ShowBetween() {
    if (options.between) {
        _step = Step::Between;
        options.between(After(Step::Between));
        return;
    }
    ShowUnlocked();
}

void RewardChain::ShowUnlocked() {
    PromotionDataManager* promotions = PromotionDataManager::instance;
    // The order of the tests matters: the check is not called when nothing could show its result,
    // and the list is read after the check has answered true.
    if (promotions && (showUnlocked || unlock.panel) && promotions->CheckIfUnlockedNewPromotion() &&
        !promotions->_newUnlockedPromotions.empty()) {
        _step = Step::Unlock;
        if (showUnlocked) showUnlocked(After(Step::Unlock));
        else unlock.Open(panels, promotions->_newUnlockedPromotions, OnLeave(Step::Unlock));
        return;
    }
    ShowPerks();
}

void RewardChain::ShowPerks() {
    // Perks only of a level gained now: the flag of an older level-up may linger.
    const LevelProgressionDataManager* levels = LevelProgressionDataManager::instance;
    if (_levelled && levels && levels->GotPerks()) {
        if (showPerks) {
            _step = Step::Perks;
            showPerks(After(Step::Perks));
            return;
        }
        if (perks.panel) {
            // Perks whose amounts are all zero give no items, and the chain then ends without
            // opening an empty panel.
            auto items = segment::PerkItems(levels->PerksAcquired());
            if (!items.empty()) {
                _step = Step::Perks;
                perks.Open(panels, std::move(items), OnLeave(Step::Perks));
                return;
            }
        }
    }
    End();
}

void RewardChain::LevelUpNext() {
    if (!_running || _step != Step::LevelUp) return;
    Close(levelUp.panel);
    GoOnFrom(Step::LevelUp);
}

void RewardChain::UnlockNext() {
    // The step is tested before unlock.Next(), so a late press turns no page. Next() returns true
    // while it has a further page to show, which leaves the panel open until the last one.
    if (!_running || _step != Step::Unlock || unlock.Next()) return;
    Close(unlock.panel);
    GoOnFrom(Step::Unlock);
}

void RewardChain::PerksNext() {
    if (!_running || _step != Step::Perks || perks.Next()) return;
    Close(perks.panel);
    GoOnFrom(Step::Perks);
}

void RewardChain::Cancel() {
    if (!_running) return;
    // Cleared before the panels close, so their leave callbacks meet a stopped chain and do not
    // advance it.
    _running = false;
    _step = Step::Idle;
    for (engine::GameObject* panel : {levelUp.panel, unlock.panel, perks.panel})
        if (panel && panels && panels->IsOpen(panel)) Close(panel);
}

void RewardChain::End() {
    if (!_running) return;
    Cancel();  // the back key closed one panel; none of the others may stay behind
    // Cancel has already reset the state, so finished may start the chain again from inside its
    // call.
    if (options.finished) options.finished();
}
