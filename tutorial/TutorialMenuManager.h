#pragma once
#include <array>
#include <memory>
#include <climits>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/LevelProgressionDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "show/MoveGameView.h"
#include "show/MoveGames.h"
#include "show/PromoGame.h"
#include "engine/AudioClip.h"
#include "ui/Animator.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

struct TutorialInfo;

// One conversation of the tutorial: its lines (from the tutorial section of the language
// document) and how far it has been read. A key the document lacks is an empty conversation,
// which passes straight on.
struct TutorialConversation {
    std::string key;
    std::vector<std::string> lines;
    int index = INT_MAX;
    // Moves the conversation on: the next line, or nothing when the last one has been read (the
    // caller then leaves the conversation). Read to its end, it starts again from its first line.
    bool Next(std::string& line);
};

class UILangText;

// The TUTORIAL screen: the conversations between the stages, the practice opponent, the three
// move games, the practice promo, the reveal of the first promotions and the rewards.
class TutorialMenuManager : public engine::Component {
public:
    engine::Action goToHome;

    // The eight step screens and what they show; set by the screen's builder.
    engine::GameObject* screen = nullptr;
    engine::GameObject* messageScreen = nullptr;
    ui::Text* messageText = nullptr;
    engine::GameObject* opponentScreen = nullptr;
    std::vector<ui::Button*> opponentCards;
    std::vector<ui::Text*> opponentDifficultyTexts;
    std::vector<ui::Text*> opponentRewardTexts;
    ui::Button* managerButton = nullptr;
    ui::Button* proceedButton = nullptr;
    // The guide over the opponent choice: its text and its Next (guides 1 and 3 only).
    engine::GameObject* opponentGuide = nullptr;
    ui::Text* opponentGuideText = nullptr;
    ui::Button* opponentGuideNext = nullptr;
    // What the guides dim when they do not talk about it: the title and the hint.
    std::vector<engine::GameObject*> opponentHeader;
    struct MoveScreen {
        engine::GameObject* root = nullptr;
        MoveGameView game;            // the show's own drawing of the move
        ui::Text* result = nullptr;
        ui::Button* next = nullptr;
        UILangText* tapCaption = nullptr;  // the tap area's word
    };
    MoveScreen power, submission, aerial;
    engine::GameObject* promoScreen = nullptr;
    std::vector<ui::Button*> promoTiles;  // one per line of the promo game, placed on its cell
    static constexpr float PromoTileWidth = 465.0f, PromoTileHeight = 150.0f;
    static constexpr engine::Vec2 PromoTileGap{24.0f, 20.0f};
    ui::Button* promoNext = nullptr;
    // The answer clock's bar: it empties as the time runs, and nothing ends when it is out.
    engine::GameObject* promoTimerField = nullptr;
    ui::Image* promoTimerBar = nullptr;
    static constexpr float PromoTimerWidth = 900.0f;
    // The trainer's first word on the promo: the lines are dealt, and the clock waits for it.
    ui::Button* promoStart = nullptr;
    engine::GameObject* unlockScreen = nullptr;
    ui::Image* unlockLogo = nullptr;
    ui::Text* unlockInitials = nullptr;
    ui::Text* unlockName = nullptr;
    // The reveal's fade groups, in the order they come up, and the lightning strike.
    ui::CanvasGroup* unlockRibbonGroup = nullptr;
    ui::CanvasGroup* unlockSubtitleGroup = nullptr;
    ui::CanvasGroup* unlockPromotionGroup = nullptr;
    ui::CanvasGroup* unlockLightningGroup = nullptr;
    ui::CanvasGroup* unlockNextGroup = nullptr;
    ui::Animator* lightningAnimator = nullptr;
    std::shared_ptr<engine::AudioClip> lightningClip;
    float lightningClipVolume = 1.0f;
    engine::GameObject* rewardScreen = nullptr;
    ui::Image* rewardImage = nullptr;
    ui::Text* rewardQuantity = nullptr;
    ui::Text* rewardPosition = nullptr;

    // The practice opponents' names (our own trainees).
    static const std::array<const char*, 3> PracticeOpponents;
    // What every practice card shows before the manager is lent.
    static constexpr int PracticeReward = 5;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    void LangSelect();

    // --- what the step screens' buttons do ---
    void MessageNext();
    void SelectOpponent(int index);
    void ToggleManager();
    void ConfirmOpponent();
    void OpponentGuideNext();
    void PowerTap();
    void SubmissionTap();
    void AerialTap();
    void MoveNext();
    void PromoTile(int tile);
    void PromoStart();
    bool PromoStarted() const { return _promoStarted; }
    void PromoFinished();
    void UnlockNext();
    void RewardNext();

    // --- what tests and the builder read ---
    Enums::TutorialSteps CurrentStep() const;
    float Difficulty() const;
    bool ManagerApplied() const { return _managerApplied; }
    // Which guide of the opponent choice is up: 1 explain, 2 pick a card, 3 the card picked,
    // 4 lend the manager, 5 go to the ring; 0 outside the choice.
    int OpponentGuide() const { return _guide; }
    const PowerMoveGame& PowerGame() const { return _power; }
    const AerialMoveGame& AerialGame() const { return _aerial; }
    const SubmissionMoveGame& SubmissionGame() const { return _submission; }
    const PromoGame& PracticePromo() const { return _promo; }
    int UnlockIndex() const { return _unlockIndex; }
    // 0 ribbon, 1 subtitle, 2 promotion and strike, 3 Next; -1 once the page is up.
    int UnlockStage() const { return _unlockStage; }
    int LightningStrikes() const { return _lightningStrikes; }
    static int DoLightning();
    float UnlockTime() const { return _unlockTime; }
    bool UnlockNextUsable() const { return _unlockNextUsable; }
    int RewardItem() const { return _rewardItem; }
    // The picture of a boost for a card position; none for a position outside the card.
    static std::string BoostSprite(int item, Enums::InventoryPosition position);

private:
    enum class Move { None, Power, Submission, Aerial };
    std::array<TutorialConversation, 6> _conversations;
    int _selected = -1;
    bool _managerApplied = false;
    int _guide = 0;
    void ShowOpponentGuide(int guide);
    void LightOpponentChoice();
    Move _move = Move::None;
    bool _moveDone = false;
    PowerMoveGame _power;
    SubmissionMoveGame _submission;
    AerialMoveGame _aerial;
    PromoGame _promo;
    bool _promoStarted = false;
    void StartPromo();
    void SyncPromo();
    std::vector<PromotionDataManager::PromotionPtr> _unlocked;
    int _unlockIndex = 0;
    int _unlockStage = -1;  // -1: no reveal running
    float _unlockTime = 0.0f;
    bool _unlockNextUsable = false;
    bool _struck = false;
    int _lightningStrikes = 0;
    LevelProgressionDataManager::LevelUpPerks _perks;
    int _rewardItem = 0;

    TutorialInfo& Info() const;
    void SetStep(Enums::TutorialSteps step);
    void ShowOnly(engine::GameObject* stepScreen);
    TutorialConversation* ConversationOfStep();
    void ConversationEnded(Enums::TutorialSteps step);
    void StartMove(Move move);
    void ShowMoveResult(MoveScreen& s, int grade);
    void SetTapCaption(MoveScreen& s, const char* key);
    std::string GradeText(int grade) const;
    void ShowUnlockPage();
    void TickUnlock(float dt);
    void ShowRewardFrom(int item);
    void FinishedGivingReward();
    std::string Text(const std::string& key) const;
};
