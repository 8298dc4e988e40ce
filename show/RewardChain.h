#pragma once
#include <functional>
#include <string>

#include "show/SegmentParts.h"

namespace screens {
class PanelStack;
}

// The reward of a level gained, one chain for every screen that grants over: the new level,
// then what the caller shows between (the board reward's belt), then each promotion the level
// opened, one page each, then the level's perks, one item per page, then `finished`, where the
// caller saves and goes on. The show night, the shop and the board reward walk it; what differs
// between them is in its options. Each panel strikes its own lightning.
class RewardChain {
public:
    using Next = std::function<void()>;

    // What the back key on one of the chain's panels does.
    enum class Back {
        GoesOn,  // as Next after the panel: the rest of the chain still comes (show night, board reward)
        Ends,    // the chain ends at once, the panels after it are not shown (the shop)
    };
    enum class Step { Idle, LevelUp, Between, Unlock, Perks };

    struct Options {
        Back back = Back::GoesOn;
        // Whether the chain is walked only after a level gained. The board reward walks it
        // anyway: its belt and the promotions its over opened come without a new level.
        bool onlyAfterLevelUp = true;
        // Shown between the level-up and the promotions; calls its argument to go on.
        std::function<void(Next)> between;
        // Once at the end, after the last panel is gone; not after Cancel.
        Next finished;
    };

    screens::PanelStack* panels = nullptr;
    segment::LevelUpPanel levelUp;
    segment::UnlockPanel unlock;
    segment::PerksPanel perks;
    Options options;
    // A step shown some other way than by the chain's own panel (a test that does not look at
    // the panel): called with what goes on after it.
    std::function<void(Next)> showLevelUp, showUnlocked, showPerks;

    // Builds the three panels over the screen root; their texts come from `p_section`.
    void Build(engine::GameObject* p_root, screens::PanelStack* p_panels, const std::string& p_section,
               const std::string& p_unlockedKey);
    // Walks the chain from its first step that has something to show. False, with nothing shown
    // and `finished` not run, when it is running already or, walked only after a level gained,
    // the player has not just levelled up.
    bool Start();
    // Puts away whichever panel of the chain is open without going on (the screen was left).
    void Cancel();
    bool Running() const { return _running; }
    Step step() const { return _step; }

    // The panels' Next buttons.
    void LevelUpNext();
    void UnlockNext();
    void PerksNext();

private:
    bool _running = false;
    bool _stepping = false;  // a Next is closing its own panel: not the back key
    bool _levelled = false;  // the player had just levelled up when the chain started
    int _run = 0;
    Step _step = Step::Idle;

    Next After(Step p_step);
    std::function<void()> OnLeave(Step p_step);
    void GoOnFrom(Step p_step);
    void Close(engine::GameObject* p_panel);
    void ShowLevelUp();
    void ShowBetween();
    void ShowUnlocked();
    void ShowPerks();
    void End();
};
