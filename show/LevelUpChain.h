#pragma once
#include <functional>
#include <string>

#include "show/SegmentParts.h"

namespace screens {
class PanelStack;
}

// The level-up panels for a screen that is not a segment (the shop after a wardrobe purchase):
// the new level, then the promotions it opened one page each, then its perks one item per page.
// Next walks the chain; the back key on any of its panels ends it at once. Either way `finished`
// runs once, after the last panel is gone.
class LevelUpChain {
public:
    screens::PanelStack* panels = nullptr;
    segment::LevelUpPanel levelUp;
    segment::UnlockPanel unlock;
    segment::PerksPanel perks;
    std::function<void()> finished;

    // Builds the three panels over the screen root; their texts come from `p_section`.
    void Build(engine::GameObject* p_root, screens::PanelStack* p_panels, const std::string& p_section,
               const std::string& p_unlockedKey);
    // Opens the level-up panel when the player has just levelled up; false (and nothing shown)
    // otherwise.
    bool Start();
    bool Running() const { return _running; }

    void LevelUpNext();
    void UnlockNext();
    void PerksNext();

private:
    bool _running = false;
    bool _stepping = false;  // a Next is closing its own panel: not the back key

    void Open(engine::GameObject* p_panel, const std::function<void(const std::function<void()>&)>& p_open);
    void Close(engine::GameObject* p_panel);
    void ShowUnlockOrPerks();
    void ShowPerks();
    void End();
};
