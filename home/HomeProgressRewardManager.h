#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "home/HomeBoards.h"
#include "show/RewardChain.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class WorldPromotionUnlockBeltManager;
namespace engine {
class Sprite;
}

// The end-of-period board reward: the final place of the closed competition week (mode 1) or
// one-on-one season (mode 2), its over bonus and prize, the result kept in the player's record,
// then the same follow-up panels that close a show: level-up, the board title's belt, newly
// unlocked promotions and level perks.
class HomeProgressRewardManager : public LanguageCtrl {
public:
    using Next = std::function<void()>;

    engine::Action goToMain;
    engine::GameObject* _rewardScreen = nullptr;
    // The five prize pictures (first, second, third, top ten, the rest of the prize places).
    std::vector<std::shared_ptr<engine::Sprite>> _itemSprites;

    // The follow-up panels: the level-up, then the board title's belt, then the promotions
    // and perks of the level. The back key on one of them goes on as its Next would.
    RewardChain rewards;
    // The belt of the title won, shown with the function its Next calls (a test's stand-in).
    std::function<void(std::shared_ptr<PromotionData>, Next)> showBelt;
    // The title-belt reveal of the world screens, when the screen has one (used when there is
    // no showBelt).
    WorldPromotionUnlockBeltManager* belt = nullptr;

    enum class Stage { Hidden, Shown, Saving, LevelUp, Belt, Unlock, Perks };

    // What the screen shows.
    int _nRewardMode = 0;
    int _place = 0;
    int _bonusPaid = 0;
    std::shared_ptr<engine::Sprite> _itemImage;
    int _prizePicture = -1;
    std::string _position_text, _reward_title, _next_btn;
    float _nextAlpha = 1.0f;
    bool _nextInteractable = true;
    // The title shown by the belt panel in this opening ("" for none).
    std::string _revealedTitle;
    engine::Action changed;  // raised whenever what its view shows changed

    void KInitialize() {}
    void LangSelect() override;
    // Opens the reward of a mode. A second mode asked for while one is on screen waits its turn,
    // so that both show their own level-up and title.
    void Activate(int nRewardMode);
    void Deactivate();
    // The player left the reward screen before its end (Escape, the back tab): nothing more
    // of it is shown; what was paid stays paid.
    void Abandon();
    void KUpdate();
    void NextButton();

    Stage stage() const;
    bool IsOpen() const { return _stage != Stage::Hidden; }
    size_t QueuedCount() const { return _queued.size(); }

private:
    void Open(int mode);
    void ProcessReward();
    void ShowBelt(Next p_next);
    void NextFromBelt();
    void NextFromProgressReward();
    void ClearPaidFlag();
    void Changed();

    Stage _stage = Stage::Hidden;
    std::deque<int> _queued;
    // The pending flag of the mode on screen, as it was when the reward opened.
    int _pendingAtOpen = 0;
    bool _paid = false;
    bool _beltWired = false;
    // The belt reveal animates: its view follows each frame it is open, and the one it closes.
    bool _wasRevealing = false;
    // What goes on after the belt reveal of the world screens.
    Next _afterBelt;
    bool _rewarding = false;  // the follow-up panels are being walked
};
