/*
 * Walks through up to three panels and skips a stage that has nothing to show. Build must come
 * before Start, which opens the first panel; the Next handlers then close one panel and open the
 * following one. Each panel is opened with a close callback that ends the chain unless `_stepping`
 * says the chain itself is closing it.
 */
#include "show/LevelUpChain.h"

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "screens/PanelStack.h"

void LevelUpChain::Build(engine::GameObject* root, screens::PanelStack* stack, const std::string& section,
                         const std::string& unlockedKey) {
    panels = stack;
    levelUp = segment::BuildLevelUpPanel(root, section, [this] { LevelUpNext(); });
    unlock = segment::BuildUnlockPanel(root, section, unlockedKey, [this] { UnlockNext(); });
    perks = segment::BuildPerksPanel(root, [this] { PerksNext(); });
}

bool LevelUpChain::Start() {
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    // A chain already running is left as it is, and a null panel means that Build has not made
    // one.
    if (_running || !player || !player->hasLeveledUp || !levelUp.panel) return false;
    _running = true;
    levelUp.Open(panels, *player, [this] { if (!_stepping) End(); });
    return true;
}

void LevelUpChain::Close(engine::GameObject* panel) {
    // Closing a panel can run its close callback, which would end the chain; the flag covers just
    // the callbacks that run inside this call.
    _stepping = true;
    if (panels) panels->Close(panel);
    else panel->SetActive(false);
    _stepping = false;
}

void LevelUpChain::LevelUpNext() {
    if (!_running) return;
    Close(levelUp.panel);
    ShowUnlockOrPerks();
}

void LevelUpChain::ShowUnlockOrPerks() {
    PromotionDataManager* promotions = PromotionDataManager::instance;
    if (promotions && unlock.panel && promotions->CheckIfUnlockedNewPromotion()) {
        unlock.Open(panels, promotions->_newUnlockedPromotions, [this] { if (!_stepping) End(); });
        return;
    }
    ShowPerks();
}

void LevelUpChain::UnlockNext() {
    // A true result from `unlock.Next()` means it has dealt with the press, so the panel stays
    // open.
    if (!_running || unlock.Next()) return;
    Close(unlock.panel);
    ShowPerks();
}

void LevelUpChain::ShowPerks() {
    const LevelProgressionDataManager* levels = LevelProgressionDataManager::instance;
    if (levels && levels->GotPerks() && perks.panel) {
        auto items = segment::PerkItems(levels->PerksAcquired());
        // With no items there is no page to show, so the chain ends instead of opening an empty
        // panel.
        if (!items.empty()) {
            perks.Open(panels, std::move(items), [this] { if (!_stepping) End(); });
            return;
        }
    }
    End();
}

void LevelUpChain::PerksNext() {
    if (!_running || perks.Next()) return;
    Close(perks.panel);
    End();
}

void LevelUpChain::End() {
    if (!_running) return;
    // Cleared before the panels close and `finished` runs, so a nested End returns at once and
    // `finished` may start a new chain.
    _running = false;
    // the back key closed one panel; none of the others may stay behind for the next visit
    for (engine::GameObject* panel : {levelUp.panel, unlock.panel, perks.panel})
        if (panel && panels && panels->IsOpen(panel)) Close(panel);
    if (finished) finished();
}
