#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelProgressionDataManager.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "screens/Effects.h"
#include "screens/Texts.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

class PlayerData;
class PromotionData;
namespace screens {
class PanelStack;
}
namespace ui {
class LayoutElement;
}

// The pieces the match, promo and angle screens share. They differ only in their text
// section, so each piece takes the section of its screen.
class UICharacterVisualizer;

namespace segment {

// Every result panel of a segment is a card of this one height with its Next at the bottom, so
// walking from one panel to the next the player's thumb finds Next in the same place.
inline constexpr float RewardCardHeight = 1400.0f;
// The thunder of a reward's lightning.
void Thunder();

// The segment's heading: the promotion's logo between the player's and the opponent's marks,
// with the show's name below.
struct Header {
    engine::GameObject* root = nullptr;
    // The player's own wrestler, head and shoulders, in what the player wears.
    UICharacterVisualizer* player = nullptr;
    ui::Image* logo = nullptr;
    ui::Image* opponent = nullptr;
    ui::Text* playerName = nullptr;
    ui::Text* opponentName = nullptr;
    ui::Text* eventName = nullptr;
    ui::Text* eventSubtitle = nullptr;

    void Fill(const PromotionData* p_promotion, const std::string& p_player, const std::string& p_opponent,
              const std::string& p_opponentPicture);
};
Header BuildHeader(engine::GameObject* p_parent);

// Five stars of a rating (ui::StarRating): full, half or empty.
struct Stars {
    engine::GameObject* root = nullptr;
    std::array<ui::Image*, 5> stars{};
    void Show(float p_rating);
};
Stars BuildStars(engine::GameObject* p_parent, std::string p_name, float p_height);

// The result box of a game: the result word on a good or a bad card, and the next button.
struct ResultBox {
    engine::GameObject* root = nullptr;
    ui::Image* card = nullptr;
    ui::Text* word = nullptr;
    ui::Button* next = nullptr;
    void Show(bool p_good, const std::string& p_word);
    void Hide();
};
ResultBox BuildResultBox(engine::GameObject* p_parent, const std::string& p_section, std::function<void()> p_onNext);

// The rating of a finished segment, one panel over its screen: the stars, the rating as a
// number and the way on. The back key leaves it the same way as its button.
struct RatingPanel {
    engine::GameObject* panel = nullptr;
    Stars stars;
    ui::Text* value = nullptr;
    ui::Button* next = nullptr;
    // Below five stars: another go, paid by watching an advert or with referee boosts.
    ui::Text* retryText = nullptr;
    ui::Button* retry = nullptr;
    ui::Button* referee = nullptr;
    ui::Text* refereeCount = nullptr;
    float rating = 0.0f;
    void Open(screens::PanelStack* p_panels, float p_rating, std::function<void()> p_onLeave);
    // The referee offer: shown while the boosts held cover the cost.
    void ShowReferee(int p_held, bool p_covered);
};
// The rating panel's captions: the title, the line over the retry offer, the advert and referee
// buttons and the way on. The match reads them from its own section; the promo and the angle
// share the promo's, with the angle's own title.
struct RatingCaptions {
    screens::Key title, retryText, watch, referee, proceed;
    static RatingCaptions Match();
    static RatingCaptions Promo();
    static RatingCaptions Angle();
};
RatingPanel BuildRatingPanel(engine::GameObject* p_root, const RatingCaptions& p_captions, std::function<void()> p_onNext,
                             std::function<void()> p_onRetry = {}, std::function<void()> p_onReferee = {});

// The feedback on a finished segment: two fans, the opponent and the promoter, each a name
// line over a quote.
struct FeedbackPanel {
    engine::GameObject* panel = nullptr;
    std::array<ui::Text*, 4> names{};
    std::array<ui::Text*, 4> quotes{};
    void Open(screens::PanelStack* p_panels, const std::array<std::string, 4>& p_names,
              const std::array<std::string, 4>& p_quotes, std::function<void()> p_onLeave);
};
FeedbackPanel BuildFeedbackPanel(engine::GameObject* p_root, const std::string& p_section, std::function<void()> p_onNext);

// The belt the player just won: a ribbon, the subtitle, the title's name with the promotion's
// mark (it pops as it comes in), the belt with a lightning strike, then Next.
struct WonTitlePanel {
    engine::GameObject* panel = nullptr;
    ui::Image* belt = nullptr;
    ui::Image* logo = nullptr;
    ui::Text* initials = nullptr;
    ui::Text* titleName = nullptr;
    screens::RevealPlayer* reveal = nullptr;
    ui::CanvasGroup* next = nullptr;
    void Open(screens::PanelStack* p_panels, const PromotionData& p_promotion, bool p_world, std::function<void()> p_onLeave);
};
WonTitlePanel BuildWonTitlePanel(engine::GameObject* p_root, std::function<void()> p_onNext);
// The mid title's name as the belt shows it: "Championship" becomes "Title".
std::string MidTitleShownName(std::string p_midTitleName);

// The pages after a first world title: each press shows the next, the press after the last
// hands on. "[P]" breaks a line, "[Character Name]" is the player in capitals.
struct MessagePages {
    engine::GameObject* panel = nullptr;
    ui::Text* text = nullptr;
    std::vector<std::string> pages;  // the tutorial's "Finishedpromotion" lines, read as the pages open
    size_t index = 0;
    static std::string ReplaceTags(std::string p_text, const std::string& p_playerName);
    void Open(screens::PanelStack* p_panels, std::function<void()> p_onLeave);
    bool Next();
    void Show();
};
MessagePages BuildMessagePages(engine::GameObject* p_root, std::function<void()> p_onNext);

// The levels just gained: the circle fills once for every level, each time with a lightning
// strike and the new level counting up beside the old one, then fills to the progress into the
// new level; the old level and the arrow then close up and Next comes in. A timed effect: it
// ends with Next shown.
class LevelUpAnimation : public engine::Component {
public:
    // Scene values, in seconds.
    float _timeAnimFill = 0.8f;
    float _timeAnimPatternFade = 0.3f;
    float _timeAnimPattern = 0.9f;
    float _timeAnimTitleFade = 0.4f;
    float _timeAnimTitle = 0.4f;
    float _timeAnimNext = 0.4f;
    std::shared_ptr<engine::AudioClip> _lightningClip;
    float _lightningClipVolume = 1.0f;
    static constexpr float ArrowWidth = 120.0f;
    static constexpr float LevelWidth = 260.0f;

    ui::Image* _progressCircle = nullptr;
    ui::Text* _currentLevel = nullptr;
    ui::Text* _nextLevel = nullptr;
    ui::Text* _percentageText = nullptr;
    ui::Text* _progressCaption = nullptr;  // what the percentage is: the way to the next level
    ui::LayoutElement* _arrowElement = nullptr;
    ui::LayoutElement* _oldLevelElement = nullptr;
    ui::CanvasGroup* _arrowCanvasGroup = nullptr;
    ui::CanvasGroup* _oldLevelCanvasGroup = nullptr;
    ui::CanvasGroup* _nextLevelCanvasGroup = nullptr;
    ui::CanvasGroup* _patternCanvasGroup = nullptr;
    ui::CanvasGroup* _nextButton = nullptr;
    screens::LightningStrike lightning;

    // Reads the gain from the player record and sets the panel up; Play starts the animation.
    void Setup(const PlayerData& p_player);
    void Play();
    // The title row's widths back for the next showing.
    void Restore();

    int OldLevel() const { return _oldLevel; }
    int NewLevel() const { return _newLevel; }
    int LevelUpsShown() const { return _levelUps; }
    int Strikes() const { return _strikes; }
    bool Running() const { return _animation.IsRunning(); }
    // The circle's fill as a whole percentage, floored: 0.999 shows 99.
    static int Percentage(float p_fill);

private:
    int _newLevel = 0, _oldLevel = 0, _levelUpQuantity = 0, _levelUps = 0, _strikes = 0;
    float _newRatio = 0.0f, _oldRatio = 0.0f;
    float _arrowWidth = ArrowWidth;
    engine::RoutineHandle _animation;
    void ShowFill(float p_fill);
    engine::Routine DoAnimation();
    engine::Routine FillStep(float p_from, float p_to);
    engine::Routine DoBGAnimation();
    engine::Routine DoTitleEndAnimation();
};

struct LevelUpPanel {
    engine::GameObject* panel = nullptr;
    LevelUpAnimation* animation = nullptr;
    // Every caller passes the live player record.
    void Open(screens::PanelStack* p_panels, const PlayerData& p_player, std::function<void()> p_onLeave);
};
LevelUpPanel BuildLevelUpPanel(engine::GameObject* p_root, const std::string& p_section, std::function<void()> p_onNext);

// The promotions a level-up opened, one per page. It keeps its own copy of the list, so the
// catalogue may change its list while the pages are shown.
struct UnlockPanel {
    engine::GameObject* panel = nullptr;
    ui::Image* logo = nullptr;
    ui::Text* initials = nullptr;
    ui::Text* name = nullptr;
    std::vector<std::shared_ptr<PromotionData>> promotions;
    size_t index = 0;
    // Each page: ribbon, subtitle, then the promotion with a lightning strike, then Next.
    screens::RevealPlayer* reveal = nullptr;
    ui::CanvasGroup* next = nullptr;
    void Open(screens::PanelStack* p_panels, const std::vector<std::shared_ptr<PromotionData>>& p_unlocked,
              std::function<void()> p_onLeave);
    // The next page, its reveal from the beginning; false after the last one.
    bool Next();
    void Show();
};
UnlockPanel BuildUnlockPanel(engine::GameObject* p_root, const std::string& p_section, const std::string& p_unlockedKey,
                             std::function<void()> p_onNext);

// The perks of the levels just gained, one item at a time: cash, miles, then the boosts of a
// card position.
struct PerkItem {
    int amount = 0;
    std::string key;       // the unit: "cash", "miles", "contract", "manager", "referee"
    std::string sprite;
    std::string position;  // the key of the card position of boosts, "" for cash and miles
};
std::vector<PerkItem> PerkItems(const std::vector<LevelProgressionDataManager::LevelUpPerks>& p_perks);

struct PerksPanel {
    engine::GameObject* panel = nullptr;
    ui::Image* icon = nullptr;
    ui::Text* quantity = nullptr;
    ui::Text* position = nullptr;
    std::vector<PerkItem> items;
    size_t index = 0;
    void Open(screens::PanelStack* p_panels, std::vector<PerkItem> p_items, std::function<void()> p_onLeave);
    bool Next();
    void Show();
};
PerksPanel BuildPerksPanel(engine::GameObject* p_root, std::function<void()> p_onNext);

// The stats of a finished segment: promoters, wrestlers, fans and over, each with its new total
// and the change beside it. Its section and its promoters key differ by segment kind.
struct StatsPanel {
    engine::GameObject* panel = nullptr;
    std::array<ui::Text*, 4> totals{};
    std::array<ui::Text*, 4> changes{};
    std::array<ui::Text*, 4> arrows{};
    // Each row: new total and signed change ("+2", "-2", "0").
    void Open(screens::PanelStack* p_panels, const std::array<int, 4>& p_totals, const std::array<int, 4>& p_changes,
              std::function<void()> p_onLeave);
    // The totals count up from 0, one row after another, a second each (a negative total counts
    // down); the count is shown toward zero, so it ends on the exact total.
    void Tick(float p_deltaTime);
    static int CountedValue(int p_total, float p_elapsed, float p_duration);
    static constexpr float CountTime = 1.0f;
    std::array<int, 4> targets{};
    float elapsed = 0.0f;
};
StatsPanel BuildStatsPanel(engine::GameObject* p_root, const std::string& p_section, const std::string& p_promotersKey,
                           std::function<void()> p_onNext);

}  // namespace segment
