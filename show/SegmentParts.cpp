/*
 * Builds the widgets and result panels around a played segment and drives what they show. A Build
 * function lays out its objects once and returns a struct of pointers into them; the struct's
 * Open, Show or Fill later writes values through those pointers. Panels open through a PanelStack,
 * or are simply activated when there is none. Paged panels hold an index, and their Next tells the
 * caller whether another page was shown or the panel should close. Staged appearances run through
 * Entrance, a RevealPlayer or LevelUpAnimation, which hold back the Next button until its turn.
 */
#include "show/SegmentParts.h"

#include "locker/CharacterFigure.h"
#include "locker/UICharacterVisualizer.h"

#include <cstdio>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include <algorithm>

#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "show/SegmentRules.h"
#include "engine/Resources.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/audio/GameSounds.h"
#include "shell/audio/SFXPlayerManager.h"
#include "ui/LayoutElement.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/RichText.h"
#include "ui/StarRating.h"
#include "ui/CanvasGroup.h"
#include "ui/Tween.h"

namespace segment {

namespace {

// A result panel comes in: its card slides up from below, and only then does its Next button
// wake up and fade in, so the player sees the result before tapping past it.
constexpr float EntranceSlideTime = 0.4f;
constexpr float EntranceNextFadeTime = 0.4f;
// The card starts at this offset and ends at 0, its resting place.
constexpr float EntranceSlideFrom = -700.0f;

// The card and the button's group are weak handles, because the panel may be destroyed while the
// routine waits.
engine::Routine EntranceRoutine(engine::Component* runner, engine::Weak<engine::GameObject> card,
                                engine::Weak<ui::CanvasGroup> next) {
    co_await engine::WaitFor(runner->StartRoutine(ui::Tween::Move(card, {0.0f, 0.0f}, EntranceSlideTime)));
    // Next takes taps once the slide is over, after about 0.4 s, and is fully visible after
    // another 0.4 s.
    if (ui::CanvasGroup* g = next.Get()) {
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    co_await engine::WaitFor(runner->StartRoutine(ui::Tween::Fade(next, 1.0f, EntranceNextFadeTime)));
}

// Finds its parts by the names "Dialog" and "NextButton"; if either is missing it returns and the
// panel simply appears without an entrance.
void Entrance(engine::GameObject* panel) {
    engine::GameObject* card = panel ? panel->Find("Dialog") : nullptr;
    // The image is used as the component that the routines run on, not for its picture.
    ui::Image* runner = card ? card->GetComponent<ui::Image>() : nullptr;
    engine::GameObject* nextButton = card ? card->Find("NextButton") : nullptr;
    if (!runner || !nextButton) return;
    // A reopening first stops the entrance still under way, or the old slide would go on moving
    // the card after the reset below.
    runner->StopAllRoutines();
    card->rect.anchoredPosition = {0.0f, EntranceSlideFrom};
    auto* group = nextButton->GetComponent<ui::CanvasGroup>();
    // The group is added at the first entrance and reused afterwards.
    if (!group) group = nextButton->AddComponent<ui::CanvasGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    runner->StartRoutine(EntranceRoutine(runner, engine::MakeWeak(card), engine::MakeWeak(group)));
}

}  // namespace

using namespace screens;

void Thunder() {
    // The clip is loaded at the first strike and kept for the rest of the program; without a clip
    // or a sound player the strike is silent.
    static const auto clip = GameSounds::Load(GameSounds::Lightning);
    if (SFXPlayerManager::instance && clip) SFXPlayerManager::instance->PlayOneShot(clip, 1.0f);
}

namespace {

// A result panel's card: one height for all of them.
Dialog RewardDialog(engine::GameObject* root, std::string name) { return BuildDialog(root, std::move(name), RewardCardHeight); }

// The card's Next, at its bottom: the room above it goes to a spacer.
ui::Button* BottomNext(engine::GameObject* card, const Key& caption, std::function<void()> onNext) {
    Flex(Spacer(card, 0.0f));
    ui::Button* next = Button(card, "NextButton", caption, std::move(onNext));
    Height(next->gameObject(), style::ButtonHeight);
    return next;
}

// Reuses a group that is already there, so asking twice for the same object adds no second one.
ui::CanvasGroup* GroupOf(engine::GameObject* obj) {
    auto* g = obj->GetComponent<ui::CanvasGroup>();
    return g ? g : obj->AddComponent<ui::CanvasGroup>();
}

// A ribbon across the card with a caption on it.
ui::CanvasGroup* Ribbon(engine::GameObject* card, const Key& caption) {
    ui::Image* ribbon = Block(card, "Ribbon", ui::Color::White(), "UI/ribbon");
    ribbon->raycastTarget = false;
    Height(ribbon->gameObject(), 170.0f);
    ui::Text* text = Label(ribbon->gameObject(), "Text", caption,
                           {style::type::Heading, style::TextOnLight, ui::TextAnchor::MiddleCenter, true});
    FillParent(text->gameObject(), {110.0f, 110.0f, 24.0f, 44.0f});
    return GroupOf(ribbon->gameObject());
}

ui::Image* Picture(engine::GameObject* parent, std::string name, const char* sprite, float width) {
    ui::Image* image = Block(parent, std::move(name), ui::Color::White(), sprite);
    image->raycastTarget = false;
    image->preserveAspect = true;
    Width(image->gameObject(), width);
    return image;
}

}  // namespace

Header BuildHeader(engine::GameObject* parent) {
    Header h;
    h.root = Height(Column(parent, "Header", 8.0f), 420.0f);
    engine::GameObject* pictures = Height(Row(h.root, "Pictures", style::Gap), 260.0f);
    // the player's wrestler on a disc in the player's colour, as the opponent's picture stands
    // beside it
    ui::Image* player = Picture(pictures, "PlayerPicture", "UI/circle", 260.0f);
    player->color = style::Accent.WithAlpha(0.35f);
    h.player = locker::BuildCharacterPicture(player->gameObject(), "Wrestler");
    // Built without a sprite; Header::Fill gives this picture and the opponent's theirs.
    h.logo = Picture(pictures, "Logo", nullptr, 360.0f);
    h.opponent = Picture(pictures, "OpponentPicture", nullptr, 260.0f);
    engine::GameObject* names = Height(Row(h.root, "Names", style::Gap), 70.0f);
    h.playerName = Literal(names, "PlayerName", "", {style::type::Label, style::Accent, ui::TextAnchor::MiddleCenter, true});
    h.eventName = Literal(names, "EventName", "", {style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true});
    h.opponentName = Literal(names, "OpponentName", "", {style::type::Label, ui::Color{0.98f, 0.19f, 0.62f, 1.0f},
                                                         ui::TextAnchor::MiddleCenter, true});
    // Height hands back the object and not the text, so the component is fetched from it again.
    h.eventSubtitle = Height(Literal(h.root, "EventSubtitle", "", {style::type::Caption, style::TextDim})->gameObject(), 60.0f)
                          ->GetComponent<ui::Text>();
    return h;
}

// Writes all names and pictures at each call, so nothing of an earlier show remains. A null
// promotion empties the event's texts and logo.
void Header::Fill(const PromotionData* p_promotion, const std::string& p_player, const std::string& p_opponent,
                  const std::string& p_opponentPicture) {
    if (player) player->SetContent(false);
    playerName->SetText(p_player);
    opponentName->SetText(p_opponent);
    eventName->SetText(p_promotion ? p_promotion->promotionInitials : std::string{});
    eventSubtitle->SetText(p_promotion ? p_promotion->eventName : std::string{});
    logo->sprite = p_promotion ? engine::Resources::LoadSprite(p_promotion->PromotionLogoPath()) : nullptr;
    // An image without a sprite would draw as a plain block, so it turns clear. The object stays
    // active and keeps its place in the row.
    logo->color = logo->sprite ? ui::Color::White() : style::Clear;
    opponent->sprite = p_opponentPicture.empty() ? nullptr : engine::Resources::LoadSprite(p_opponentPicture);
    opponent->color = opponent->sprite ? ui::Color::White() : style::Clear;
}

Stars BuildStars(engine::GameObject* parent, std::string name, float height) {
    Stars s;
    s.root = Height(Row(parent, std::move(name), 12.0f, {120.0f, 120.0f, 0.0f, 0.0f}), height);
    // Stars::Show goes through every entry of the array without a null test, so all of them have
    // to be filled here.
    for (int i = 0; i < 5; ++i) {
        s.stars[static_cast<size_t>(i)] = Block(s.root, "Star" + std::to_string(i), ui::Color::White(), "UI/star_empty");
        s.stars[static_cast<size_t>(i)]->preserveAspect = true;
        s.stars[static_cast<size_t>(i)]->raycastTarget = false;
    }
    return s;
}

void Stars::Show(float p_rating) {
    // The three sprites are loaded once, at the first call, and shared by every row of stars.
    static const auto empty = engine::Resources::LoadSprite("UI/star_empty");
    static const auto half = engine::Resources::LoadSprite("UI/star_half");
    static const auto full = engine::Resources::LoadSprite("UI/star_full");
    const auto looks = ui::StarRating::Stars(p_rating, 5);
    for (size_t i = 0; i < stars.size(); ++i) {
        // A list shorter than the row leaves the remaining stars empty.
        const auto look = i < looks.size() ? looks[i] : ui::StarRating::Star::Empty;
        stars[i]->sprite = look == ui::StarRating::Star::Full ? full : look == ui::StarRating::Star::Half ? half : empty;
    }
}

ResultBox BuildResultBox(engine::GameObject* parent, const std::string& section, std::function<void()> onNext) {
    ResultBox r;
    r.root = Height(Column(parent, "Result", style::Gap, {style::Padding, style::Padding, 24.0f, 24.0f}), 340.0f);
    r.card = r.root->AddComponent<ui::Image>();
    r.card->sprite = engine::Resources::LoadSprite("UI/panel");
    r.word = Literal(r.root, "Word", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(r.word->gameObject(), 130.0f);
    r.next = Button(r.root, "NextButton", {section, "next_btn"}, std::move(onNext));
    Height(r.next->gameObject(), style::ButtonHeight);
    // Hidden until Show has given it a word and a colour.
    r.root->SetActive(false);
    return r;
}

void ResultBox::Show(bool good, const std::string& text) {
    card->color = good ? style::Success : style::Danger;
    word->SetText(text);
    root->SetActive(true);
}

void ResultBox::Hide() { root->SetActive(false); }

// The braces fill the fields by position, so the keys must stay in the order in which the struct
// declares them.
RatingCaptions RatingCaptions::Match() {
    return {{"MATCH_STATE", "match_rating_title"}, {"MATCH_STATE", "retry_description"}, {"MATCH_STATE", "watch_video_btn"},
            {"MATCH_STATE", "apply_referee_btn"}, {"MATCH_STATE", "proceed_btn"}};
}
RatingCaptions RatingCaptions::Promo() {
    return {{"PROMO_STATE", "promo_rating_title"}, {"PROMO_STATE", "retry_title"}, {"PROMO_STATE", "watch_btn"},
            {"PROMO_STATE", "apply_referee_btn"}, {"PROMO_STATE", "proceed_btn"}};
}
RatingCaptions RatingCaptions::Angle() {
    // Starts from the promo's captions and changes the title alone, so an edit to Promo reaches
    // the angle screen too.
    RatingCaptions c = Promo();
    c.title = {"ANGLE_STATE", "angle_rating_title"};
    return c;
}

RatingPanel BuildRatingPanel(engine::GameObject* root, const RatingCaptions& captions, std::function<void()> onNext,
                             std::function<void()> onRetry, std::function<void()> onReferee) {
    RatingPanel r;
    Dialog d = RewardDialog(root, "RatingScreen");
    r.panel = d.panel;
    Height(Label(d.card, "Title", captions.title, {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    Flex(Spacer(d.card, 0.0f));  // the stars in the middle of what the retry leaves
    r.stars = BuildStars(d.card, "Stars", 190.0f);
    r.value = Literal(d.card, "Value", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(r.value->gameObject(), 120.0f);
    // The flexible spacer above the stars and this one below the value share the free height,
    // which keeps the pair centred between the title and the rows beneath.
    Flex(Spacer(d.card, 0.0f));
    r.retryText = Label(d.card, "RetryText", captions.retryText,
                        {style::type::Label, style::TextDim, ui::TextAnchor::MiddleCenter, true});
    Height(r.retryText->gameObject(), 70.0f);
    r.retry = Button(d.card, "RetryButton", captions.watch, std::move(onRetry), Tone::Quiet,
                     style::type::Label);
    Height(r.retry->gameObject(), style::ButtonHeight);
    // The button, icon and count share one row, so ShowReferee can hide all three by hiding the
    // parent.
    engine::GameObject* row = Height(Row(d.card, "Referee", style::Gap), style::ButtonHeight);
    r.referee = Button(row, "RefereeButton", captions.referee, std::move(onReferee), Tone::Quiet,
                       style::type::Label);
    Flex(r.referee->gameObject());
    ui::Image* icon = Block(row, "Icon", ui::Color::White(), "UI/icon_referee");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Width(icon->gameObject(), 90.0f);
    r.refereeCount = Literal(row, "Count", "", {style::type::Heading, style::Text});
    Width(r.refereeCount->gameObject(), 110.0f);
    // the way on last, where every result panel has its Next
    Height(Spacer(d.card, 0.0f), 30.0f);
    r.next = Button(d.card, "NextButton", captions.proceed, std::move(onNext));
    Height(r.next->gameObject(), style::ButtonHeight);
    return r;
}

// Has to run after Open, which switches the retry button on or off by the rating. The row appears
// when covered is true and a retry is on offer; a perfect rating therefore hides it however many
// referees are held.
void RatingPanel::ShowReferee(int held, bool covered) {
    refereeCount->SetText(std::to_string(held));
    referee->gameObject()->SetActive(covered);
    // activeSelf reads the button's own flag, which does not depend on the panel being open.
    referee->gameObject()->parent()->SetActive(covered && retry->gameObject()->activeSelf());
}

FeedbackPanel BuildFeedbackPanel(engine::GameObject* root, const std::string& section, std::function<void()> onNext) {
    FeedbackPanel f;
    Dialog d = RewardDialog(root, "FeedbackScreen");
    f.panel = d.panel;
    // The order fixes the indices that Open uses: 0 and 1 are the fans, 2 the opponent, 3 the
    // promoter. Callers must fill both of their arrays the same way.
    const char* rows[] = {"Fan1", "Fan2", "Opponent", "Promoter"};
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* box = Flex(Column(d.card, rows[i], 6.0f, {28.0f, 28.0f, 14.0f, 14.0f}));
        box->AddComponent<ui::Image>()->color = style::Raised;
        f.names[i] = Literal(box, "Name", "", Left({style::type::Caption, style::Accent, ui::TextAnchor::MiddleLeft, true}));
        Height(f.names[i]->gameObject(), 56.0f);
        f.quotes[i] = Literal(box, "Quote", "", Left({style::type::Label, style::Text}));
        f.quotes[i]->richText = true;  // the player's name in capitals; names are escaped
        Flex(f.quotes[i]->gameObject());
    }
    BottomNext(d.card, {section, "next_btn"}, std::move(onNext));
    return f;
}

void FeedbackPanel::Open(screens::PanelStack* panels, const std::array<std::string, 4>& n,
                         const std::array<std::string, 4>& q, std::function<void()> onLeave) {
    for (size_t i = 0; i < 4; ++i) {
        names[i]->SetText(n[i]);
        // The quotation marks are added here, so the lines come without them; an empty line still
        // shows the pair of marks.
        quotes[i]->SetText("\u201c" + q[i] + "\u201d");
    }
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
    // Follows the opening, so that the entrance's routine starts on an active card.
    Entrance(panel);
}

WonTitlePanel BuildWonTitlePanel(engine::GameObject* root, std::function<void()> onNext) {
    WonTitlePanel w;
    Dialog d = RewardDialog(root, "WonTitleScreen");
    w.panel = d.panel;
    ui::CanvasGroup* ribbon = Ribbon(d.card, {"MATCH_STATE", "congrate_title"});
    ui::Text* subtitle = Label(d.card, "Subtitle", {"MATCH_STATE", "youvewonethe_title"},
                               {style::type::Label, style::TextDim, ui::TextAnchor::MiddleCenter, true});
    Height(subtitle->gameObject(), 70.0f);
    // the title block: the promotion's mark over the title's name, popping as it comes in
    engine::GameObject* title = Height(Column(d.card, "Title", 0.0f), 300.0f);
    // The logo and the initials lie over each other in this block, and Open activates one of the
    // two.
    engine::GameObject* mark = Height(Block(title, "Promotion", style::Clear)->gameObject(), 150.0f);
    w.logo = Block(mark, "Logo", ui::Color::White());
    w.logo->preserveAspect = true;
    w.logo->raycastTarget = false;
    w.logo->gameObject()->rect.sizeDelta = {150.0f, 150.0f};
    w.initials = Literal(mark, "Initials", "", {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true});
    w.initials->gameObject()->rect.sizeDelta = {600.0f, 150.0f};
    w.titleName = Literal(title, "TitleName", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(w.titleName->gameObject(), 150.0f);
    w.belt = Block(d.card, "Belt", ui::Color::White());
    w.belt->preserveAspect = true;
    w.belt->raycastTarget = false;
    Height(w.belt->gameObject(), 440.0f);
    const LightningStrike strike = BuildLightningStrike(w.belt->gameObject());
    w.next = GroupOf(BottomNext(d.card, {"MATCH_STATE", "next_btn"}, std::move(onNext))->gameObject());

    // ribbon, subtitle, the title popping with the belt and its strike, then Next
    w.reveal = d.panel->AddComponent<RevealPlayer>();
    // The stage's callback holds this pointer and not w, because w is a local that is gone when
    // the stage runs.
    ui::CanvasGroup* next = w.next;
    // The lengths add up to 1.2 s: the ribbon from 0, the subtitle from 0.3, the title and belt
    // from 0.5 and Next from 0.9. strikeAfter equals the belt's fade of 0.3 s, so the lightning
    // falls as the belt becomes fully visible. onStart lets Next take taps at the beginning of its
    // fade.
    w.reveal->stages = {
        {.length = 0.3f, .fades = {{ribbon, 0.3f}}},
        {.length = 0.2f, .fades = {{GroupOf(subtitle->gameObject()), 0.2f}}},
        {.length = 0.4f,
         .fades = {{GroupOf(title), 0.2f}, {GroupOf(w.belt->gameObject()), 0.3f}},
         .pop = title,
         .popTime = 0.2f,
         .popScale = 1.1f,
         .strikeAfter = 0.3f},
        {.length = 0.3f, .fades = {{next, 0.3f}}, .onStart = [next] { next->interactable = next->blocksRaycasts = true; }},
    };
    // Captured by value, since the local strike does not outlive this function.
    w.reveal->strike = [strike] {
        strike.Strike();
        Thunder();
    };
    return w;
}

// Shortens every "Championship" (12 letters) to "Title" (5), so "Midwest Championship" shows as
// "Midwest Title". The shorter word does not contain the longer, so the loop moves on and ends.
std::string MidTitleShownName(std::string name) {
    for (size_t at = 0; (at = name.find("Championship", at)) != std::string::npos; at += 5) name.replace(at, 12, "Title");
    return name;
}

void WonTitlePanel::Open(screens::PanelStack* panels, const PromotionData& p, bool world, std::function<void()> onLeave) {
    auto picture = world ? p.TitleBelt() : p.MidTitleBelt();
    // A promotion without a picture of the belt that was won shows the default belt.
    belt->sprite = picture ? picture : engine::Resources::LoadSprite("Promotions/Assets/default_belt");
    auto mark = engine::Resources::LoadSprite(p.PromotionLogoPath());
    logo->sprite = mark;
    // The logo, if it loads, hides the initials, and the initials stand in when it does not, so
    // the two do not overlap.
    logo->gameObject()->SetActive(mark != nullptr);
    initials->SetText(p.promotionInitials);
    initials->gameObject()->SetActive(mark == nullptr);
    titleName->SetText(world ? TextOf({"MATCH_STATE", "world_title"}) : MidTitleShownName(p.midTitleName));
    // Taken back at each opening, because the last stage of the previous one left the button
    // awake.
    next->interactable = next->blocksRaycasts = false;
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
    // Comes after the panel is active, so the stages play from the first one in view of the
    // player.
    reveal->Restart();
}

MessagePages BuildMessagePages(engine::GameObject* root, std::function<void()> onNext) {
    MessagePages m;
    Dialog d = RewardDialog(root, "FirstTitlePages");
    m.panel = d.panel;
    ui::Image* belt = Block(d.card, "Belt", ui::Color::White(), "UI/star_full");
    belt->preserveAspect = true;
    belt->raycastTarget = false;
    Height(belt->gameObject(), 260.0f);
    m.text = Literal(d.card, "Text", "", {style::type::Body, style::Text});
    m.text->richText = true;  // the player's name in capitals; names are escaped
    Flex(m.text->gameObject());
    Height(Button(d.card, "NextButton", {"MATCH_STATE", "continue_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    return m;
}

std::string MessagePages::ReplaceTags(std::string text, const std::string& playerName) {
    const std::string name = "<uppercase>" + ui::EscapeRichText(playerName) + "</uppercase>";
    // Page breaks go first, so a "[P]" inside the player's name stays as typed. The search resumes
    // at the new line break, which cannot begin another tag.
    for (size_t at = 0; (at = text.find("[P]", at)) != std::string::npos;) text.replace(at, 3, "\n");
    // The 16 characters of the tag give way to the escaped name, and the search goes on behind it
    // so that a name spelling the tag does not loop.
    for (size_t at = 0; (at = text.find("[Character Name]", at)) != std::string::npos; at += name.size())
        text.replace(at, 16, name);
    return text;
}

// Reads the pages anew at each opening and skips entries that are not strings. With no manager or
// no array there are no pages: Show then leaves the text as it is and Next returns false.
void MessagePages::Open(screens::PanelStack* panels, std::function<void()> onLeave) {
    index = 0;
    pages.clear();
    if (LanguageDataManager* texts = LanguageDataManager::instance)
        if (auto lines = texts->GetLangDataJdataFromResouce(KStateManager::states::TUTORIAL_STATE, "Finishedpromotion");
            lines && lines->is_array())
            for (const auto& line : *lines)
                if (line.is_string()) pages.push_back(line.get<std::string>());
    Show();
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

bool MessagePages::Next() {
    // Written as index + 1 because size() - 1 would wrap round to a huge number for an empty list.
    if (index + 1 >= pages.size()) return false;
    ++index;
    Show();
    return true;
}

void MessagePages::Show() {
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if (index < pages.size()) text->SetText(ReplaceTags(pages[index], player ? player->playerName : ""));
}

LevelUpPanel BuildLevelUpPanel(engine::GameObject* root, const std::string& section, std::function<void()> onNext) {
    LevelUpPanel l;
    Dialog d = RewardDialog(root, "LevelUpScreen");
    l.panel = d.panel;
    auto* a = d.panel->AddComponent<LevelUpAnimation>();
    l.animation = a;
    a->_lightningClip = GameSounds::Load(GameSounds::Lightning);
    Height(Label(d.card, "Title", {section, "level_title"}, {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);

    // the title row: old level, arrow, new level; at the end only the new one stays, centred
    engine::GameObject* row = Height(Row(d.card, "Levels", 0.0f), 190.0f);
    // Stretching is turned off so that the three parts keep their own widths and sit together in
    // the middle. That lets the new level slide to the centre when the other two shrink to
    // nothing.
    if (auto* group = row->GetComponent<ui::HorizontalLayoutGroup>()) {
        group->childForceExpandWidth = false;
        group->childAlignment = ui::TextAnchor::MiddleCenter;
    }
    const TextStyle number{style::type::Display * 0.8f, style::Text, ui::TextAnchor::MiddleCenter, true};
    a->_currentLevel = Literal(row, "OldLevel", "", number);
    a->_currentLevel->color = style::TextDim;
    Width(a->_currentLevel->gameObject(), LevelUpAnimation::LevelWidth);
    // Kept because DoTitleEndAnimation narrows its preferredWidth and Restore widens it again.
    a->_oldLevelElement = a->_currentLevel->gameObject()->GetComponent<ui::LayoutElement>();
    a->_oldLevelCanvasGroup = GroupOf(a->_currentLevel->gameObject());
    ui::Text* arrow = Literal(row, "Arrow", "\u2192", {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true});
    arrow->wordWrap = false;
    Width(arrow->gameObject(), LevelUpAnimation::ArrowWidth);
    a->_arrowElement = arrow->gameObject()->GetComponent<ui::LayoutElement>();
    a->_arrowCanvasGroup = GroupOf(arrow->gameObject());
    a->_nextLevel = Literal(row, "NewLevel", "", {number.size, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Width(a->_nextLevel->gameObject(), LevelUpAnimation::LevelWidth);
    a->_nextLevelCanvasGroup = GroupOf(a->_nextLevel->gameObject());

    // the circle: rays behind it at each level, the ring filling, the percentage in its middle
    engine::GameObject* circle = Height(Block(d.card, "Circle", style::Clear)->gameObject(), 600.0f);
    circle->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Image* rays = Block(circle, "Pattern", ui::Color::White(), "UI/rays");
    rays->raycastTarget = false;
    rays->gameObject()->rect.sizeDelta = {980.0f, 980.0f};
    a->_patternCanvasGroup = GroupOf(rays->gameObject());
    auto disc = [circle](const char* name, ui::Color color, float size) {
        ui::Image* image = Block(circle, name, color, "UI/circle");
        image->raycastTarget = false;
        image->gameObject()->rect.sizeDelta = {size, size};
        return image;
    };
    // The discs are stacked from back to front, so their order matters. The fill of 540 over the
    // ring of 560 leaves a rim of 10 on each side, and the inner disc of 430 covers the middle, so
    // the filling shows as a band 55 wide.
    disc("Ring", style::Raised, 560.0f);
    a->_progressCircle = disc("Fill", style::Accent, 540.0f);
    a->_progressCircle->type = ui::Image::Type::Filled;
    a->_progressCircle->fillMethod = ui::FillMethod::Radial360;
    a->_progressCircle->fillOrigin = 2;  // from the top, clockwise
    disc("Inner", style::Surface, 430.0f);
    a->_percentageText = Literal(circle, "Percentage", "", {style::type::Display * 0.7f, style::Text, ui::TextAnchor::MiddleCenter, true});
    a->_percentageText->wordWrap = false;
    a->_percentageText->gameObject()->rect.sizeDelta = {400.0f, 180.0f};
    a->lightning = BuildLightningStrike(circle);
    a->_progressCaption = Literal(d.card, "ProgressCaption", "", {style::type::Label, style::TextDim});
    Height(a->_progressCaption->gameObject(), 110.0f);

    a->_nextButton = GroupOf(BottomNext(d.card, {section, "next_btn"}, std::move(onNext))->gameObject());
    return l;
}

void LevelUpPanel::Open(screens::PanelStack* panels, const PlayerData& player, std::function<void()> onLeave) {
    // Setup comes before the opening, so the end state of the last run is not seen, and Play after
    // it, because Play does nothing on an inactive panel.
    animation->Setup(player);
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
    animation->Play();
}

// In single precision, as the fill is: 0.29 shows 29, not the 28 a wider product would floor to.
int LevelUpAnimation::Percentage(float fill) {
    // Rounds down, so a fill of 0.999 reads 99.
    const float percent = fill * 100.0f;
    return engine::MathUtil::FloorToInt(static_cast<double>(percent));
}

// Puts every widget back to the start of the animation and takes the levels and ratios from the
// player. It may be called in the middle of a run, which it stops first.
void LevelUpAnimation::Setup(const PlayerData& p) {
    if (_animation.IsRunning()) StopRoutine(_animation);
    // Play starts nothing while this handle is running, so it is emptied here.
    _animation.Reset();
    // Comes before the new values, because a run that has reached its end leaves the arrow and the
    // old level narrowed.
    Restore();
    _newLevel = p.level;
    _levelUpQuantity = p.levelUpQuantity;
    // Level 7 with a quantity of 2 starts at 5, and DoAnimation counts up through 6 to 7.
    _oldLevel = p.level - p.levelUpQuantity;
    _newRatio = p.OverLevelRatio();
    _oldRatio = p.oldOverLevelRatio;
    _currentLevel->SetText(std::to_string(_oldLevel));
    _nextLevel->SetText("");
    _nextLevelCanvasGroup->alpha = _arrowCanvasGroup->alpha = 0.0f;
    _oldLevelCanvasGroup->alpha = 1.0f;
    _levelUps = 0;
    _strikes = 0;
    // Needs _oldLevel and _levelUps from above, since the caption names the level after their sum.
    ShowFill(_oldRatio);
    _patternCanvasGroup->alpha = 0.0f;
    if (lightning.group) lightning.group->alpha = 0.0f;
    _nextButton->alpha = 0.0f;
    _nextButton->interactable = _nextButton->blocksRaycasts = false;
}

void LevelUpAnimation::Play() {
    // A second call during a run is ignored, so two runs cannot write to the same widgets.
    if (!_animation.IsRunning() && gameObject()->activeInHierarchy()) _animation = StartRoutine(DoAnimation());
}

void LevelUpAnimation::Restore() {
    // Stops the nested fills and fades as well, which run as routines of their own on this
    // component.
    StopAllRoutines();
    if (_arrowElement) _arrowElement->preferredWidth = _arrowWidth;
    if (_oldLevelElement) _oldLevelElement->preferredWidth = LevelWidth;
}

void LevelUpAnimation::ShowFill(float fill) {
    _progressCircle->SetFillAmount(fill);
    _percentageText->SetText(std::to_string(Percentage(fill)) + "%");
    // the way to the level after the one the circle stands in
    std::string caption = TextOf({"SHOP_STATE", "level_progress"});
    // From an old level of 5 with one level-up shown, the ring stands in level 6 and the caption
    // names 5 + 1 + 1 = 7.
    const std::string toLevel = std::to_string(_oldLevel + _levelUps + 1);
    // A translation without "{0}" is shown unchanged, and in one with several the first is filled.
    if (const size_t at = caption.find("{0}"); at != std::string::npos) caption.replace(at, 3, toLevel);
    _progressCaption->SetText(caption);
}

// Moves the fill evenly over _timeAnimFill: from 0.4 to 1.0 it stands at 0.7 halfway. The time is
// tested after drawing, so the last frame has k = 1 and ends on the target even when the frame was
// long. A duration of zero gets there after one frame.
engine::Routine LevelUpAnimation::FillStep(float from, float to) {
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float k = _timeAnimFill > 0.0f ? std::clamp(t / _timeAnimFill, 0.0f, 1.0f) : 1.0f;
        ShowFill(from + (to - from) * k);
        if (t >= _timeAnimFill) break;
    }
}

engine::Routine LevelUpAnimation::DoBGAnimation() {
    ++_strikes;
    lightning.Strike();
    if (SFXPlayerManager::instance && _lightningClip) SFXPlayerManager::instance->PlayOneShot(_lightningClip, _lightningClipVolume);
    // Each fade is awaited, so the rays are fully in before the hold begins and fully out before
    // DoAnimation empties the ring.
    co_await engine::WaitFor(StartRoutine(FadeGroups({_patternCanvasGroup}, 0.0f, 1.0f, _timeAnimPatternFade)));
    // The total time includes both fades: 1.0 s with fades of 0.2 s leaves a hold of 0.6 s, and
    // fades that use up the total leave none.
    const float hold = _timeAnimPattern - 2.0f * _timeAnimPatternFade;
    if (hold > 0.0f) co_await engine::Seconds(hold);
    co_await engine::WaitFor(StartRoutine(FadeGroups({_patternCanvasGroup}, 1.0f, 0.0f, _timeAnimPatternFade)));
}

engine::Routine LevelUpAnimation::DoTitleEndAnimation() {
    // Remembered before the shrinking starts, so that Restore can give the arrow its width back.
    _arrowWidth = _arrowElement->preferredWidth;
    const float oldWidth = _oldLevelElement->preferredWidth;
    // The arrow and the old level fade out before their widths change, so the player does not see
    // them squeezed.
    co_await engine::WaitFor(StartRoutine(FadeGroups({_arrowCanvasGroup, _oldLevelCanvasGroup}, 1.0f, 0.0f, _timeAnimTitleFade)));
    float t = 0.0f;
    while (t < _timeAnimTitle) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // Runs from 1 down to 0, so halfway through both columns have half their width and the new
        // level has moved half its way to the centre.
        const float k = 1.0f - std::clamp(_timeAnimTitle > 0.0f ? t / _timeAnimTitle : 1.0f, 0.0f, 1.0f);
        _arrowElement->preferredWidth = _arrowWidth * k;
        _oldLevelElement->preferredWidth = oldWidth * k;
    }
}

engine::Routine LevelUpAnimation::DoAnimation() {
    // Starts from the fill that Setup has shown. For two levels from 0.4 the ring goes 0.4 to 1,
    // then 0 to 1, then 0 to the new ratio.
    float a = _progressCircle->fillAmount;
    // a count below zero (a record from elsewhere) shows no level rather than looping for ever
    while (_levelUps < _levelUpQuantity) {
        co_await engine::WaitFor(StartRoutine(FillStep(a, 1.0f)));
        // Raised once the ring is full, before the number and the caption that are worked out from
        // it.
        ++_levelUps;
        _nextLevel->SetText(std::to_string(_oldLevel + _levelUps));
        // Not awaited, so the new number fades in while the lightning and the rays play.
        StartRoutine(FadeGroups({_arrowCanvasGroup, _nextLevelCanvasGroup}, 0.0f, 1.0f, _timeAnimTitleFade));
        co_await engine::WaitFor(StartRoutine(DoBGAnimation()));
        // Besides emptying the ring, this moves the caption on to the following level, as
        // _levelUps has gone up.
        ShowFill(0.0f);
        a = 0.0f;
    }
    co_await engine::WaitFor(StartRoutine(FillStep(a, _newRatio)));
    // Not awaited either: the title row closes up while Next fades in.
    StartRoutine(DoTitleEndAnimation());
    // Next takes taps from the start of its fade, so an impatient player need not wait for the end
    // of it.
    _nextButton->interactable = _nextButton->blocksRaycasts = true;
    co_await engine::WaitFor(StartRoutine(FadeGroups({_nextButton}, 0.0f, 1.0f, _timeAnimNext)));
}

UnlockPanel BuildUnlockPanel(engine::GameObject* root, const std::string& section, const std::string& unlockedKey,
                             std::function<void()> onNext) {
    UnlockPanel u;
    Dialog d = RewardDialog(root, "UnlockScreen");
    u.panel = d.panel;
    ui::CanvasGroup* ribbon = Ribbon(d.card, {section, "congrat_title"});
    engine::GameObject* promotion = Height(Column(d.card, "Promotion", 8.0f), 600.0f);
    engine::GameObject* picture = Height(Block(promotion, "Picture", style::Clear)->gameObject(), 480.0f);
    u.logo = Block(picture, "Logo", ui::Color::White());
    u.logo->preserveAspect = true;
    u.logo->raycastTarget = false;
    u.logo->gameObject()->rect.sizeDelta = {460.0f, 460.0f};
    u.initials = Literal(picture, "Initials", "", {style::type::Display, style::Accent, ui::TextAnchor::MiddleCenter, true});
    u.initials->gameObject()->rect.sizeDelta = {760.0f, 460.0f};
    // Built after the logo and the initials inside the same picture, so the strike lies over
    // whichever of them is shown.
    const LightningStrike strike = BuildLightningStrike(picture);
    u.name = Literal(promotion, "Name", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(u.name->gameObject(), 100.0f);
    ui::Text* subtitle = Label(d.card, "Unlocked", {section, unlockedKey}, {style::type::Label, style::TextDim});
    Height(subtitle->gameObject(), 80.0f);
    u.next = GroupOf(BottomNext(d.card, {section, "next_btn"}, std::move(onNext))->gameObject());

    // ribbon, subtitle, then the promotion with its strike, then Next
    u.reveal = d.panel->AddComponent<RevealPlayer>();
    ui::CanvasGroup* next = u.next;
    // Played from the first stage for each promotion, since Show restarts it on every page. The
    // strike at 0.3 s meets the end of the promotion's own fade.
    u.reveal->stages = {
        {.length = 0.3f, .fades = {{ribbon, 0.3f}}},
        {.length = 0.2f, .fades = {{GroupOf(subtitle->gameObject()), 0.2f}}},
        {.length = 0.4f, .fades = {{GroupOf(promotion), 0.3f}}, .strikeAfter = 0.3f},
        {.length = 0.3f, .fades = {{next, 0.3f}}, .onStart = [next] { next->interactable = next->blocksRaycasts = true; }},
    };
    u.reveal->strike = [strike] {
        strike.Strike();
        Thunder();
    };
    return u;
}

void UnlockPanel::Open(screens::PanelStack* panels, const std::vector<std::shared_ptr<PromotionData>>& unlocked,
                       std::function<void()> onLeave) {
    promotions = unlocked;  // our own copy: the catalogue's list is not ours to keep
    index = 0;
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
    // Show restarts the reveal, so it waits until the panel is active.
    Show();
}

// True means another promotion is now on the card; false means the last was already shown and the
// caller should close the panel.
bool UnlockPanel::Next() {
    if (index + 1 >= promotions.size()) return false;
    ++index;
    Show();
    return true;
}

void UnlockPanel::Show() {
    // An empty list or a null entry gives a blank page instead of an invalid access.
    const PromotionData* p = index < promotions.size() ? promotions[index].get() : nullptr;
    auto sprite = p ? engine::Resources::LoadSprite(p->PromotionLogoPath()) : nullptr;
    logo->sprite = sprite;
    // The initials take the logo's place when no sprite was found, as on the title panel.
    logo->gameObject()->SetActive(sprite != nullptr);
    initials->SetText(p ? p->promotionInitials : std::string{});
    initials->gameObject()->SetActive(sprite == nullptr);
    name->SetText(p ? p->promotionName : std::string{});
    // each page's reveal from the beginning, also when Next came while it still played
    next->interactable = next->blocksRaycasts = false;
    reveal->Restart();
}

// Turns each record into up to five pages, in the order cash, miles, contract, manager, referee. A
// MAIN_EVENT record with money 500 and referee 1 gives a cash page and a referee page with the
// position "main_event". Records are not merged, so two levels that both pay cash give two cash
// pages.
std::vector<PerkItem> PerkItems(const std::vector<LevelProgressionDataManager::LevelUpPerks>& perks) {
    std::vector<PerkItem> items;
    for (const auto& p : perks) {
        const char* position = nullptr;
        switch (p.inventoryPosition) {
            case Enums::InventoryPosition::OPENER: position = "opener"; break;
            case Enums::InventoryPosition::LOWER_CARD: position = "low_card"; break;
            case Enums::InventoryPosition::MID_CARD: position = "mid_card"; break;
            case Enums::InventoryPosition::UPPER_CARD: position = "upper_card"; break;
            case Enums::InventoryPosition::MAIN_EVENT: position = "main_event"; break;
            case Enums::InventoryPosition::CHAMPION: position = "champion"; break;
            // An unlisted position becomes an empty key, and PerksPanel::Show then hides the
            // position's line.
            default: position = ""; break;
        }
        // Cash and miles have no place on the card, so their position is left empty whatever the
        // record says.
        const PerkItem all[] = {{p.money, "cash", "UI/icon_money", ""},
                                {p.miles, "miles", "UI/icon_miles", ""},
                                {p.contract, "contract", "UI/icon_contract", position},
                                {p.manager, "manager", "UI/icon_manager", position},
                                {p.referee, "referee", "UI/icon_referee", position}};
        for (const PerkItem& item : all)
            if (item.amount > 0) items.push_back(item);
    }
    return items;
}

PerksPanel BuildPerksPanel(engine::GameObject* root, std::function<void()> onNext) {
    PerksPanel k;
    Dialog d = RewardDialog(root, "PerksScreen");
    k.panel = d.panel;
    Height(Label(d.card, "Title", {"SHOP_STATE", "reward_title"}, {style::type::Heading, style::Accent,
                                                                   ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    k.icon = Block(d.card, "Icon", ui::Color::White());
    k.icon->preserveAspect = true;
    k.icon->raycastTarget = false;
    Height(k.icon->gameObject(), 460.0f);
    k.quantity = Literal(d.card, "Quantity", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(k.quantity->gameObject(), 120.0f);
    k.position = Literal(d.card, "Position", "", {style::type::Label, style::TextDim});
    Height(k.position->gameObject(), 70.0f);
    BottomNext(d.card, {"SHOP_STATE", "next_btn"}, std::move(onNext));
    return k;
}

void PerksPanel::Open(screens::PanelStack* panels, std::vector<PerkItem> p_items, std::function<void()> onLeave) {
    items = std::move(p_items);
    index = 0;
    // Filled before the opening, as there is no reveal to restart; the first page is complete when
    // the panel appears.
    Show();
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

// Works as the other paged panels do: it turns to the next item, or returns false on the last one
// and on an empty list.
bool PerksPanel::Next() {
    if (index + 1 >= items.size()) return false;
    ++index;
    Show();
    return true;
}

void PerksPanel::Show() {
    // An empty list leaves the widgets as they were; RewardChain does not open the panel with one.
    if (index >= items.size()) return;
    const PerkItem& item = items[index];
    icon->sprite = engine::Resources::LoadSprite(item.sprite);
    // The units and the places on the card are named as the tutorial's reward names them,
    // counted ("+1 manager", "+2 managers").
    quantity->SetText("+" + std::to_string(item.amount) + " " +
                      TextOf({"TUTORIAL_STATE", item.key == "cash" ? std::string("unit_cash")
                                                                   : CountedKey("unit_" + item.key, item.amount)}));
    position->SetText(item.position.empty() ? std::string() : TextOf({"TUTORIAL_STATE", item.position}));
    // Switched off for an item without a position, such as cash or miles.
    position->gameObject()->SetActive(!item.position.empty());
    // The sound belongs to the page and not to the opening, so each cash item plays it as its page
    // is filled.
    if (item.key == "cash" && SFXPlayerManager::instance) SFXPlayerManager::instance->PlayMoneySFX();
}

StatsPanel BuildStatsPanel(engine::GameObject* root, const std::string& section, const std::string& promotersKey,
                           std::function<void()> onNext) {
    StatsPanel s;
    Dialog d = RewardDialog(root, "StatsScreen");
    s.panel = d.panel;
    Flex(Spacer(d.card, 0.0f));  // the rows sit in the middle of the card, Next at its bottom
    // Each pair holds the row's object name and its text key. The order sets the indices for
    // Open's two arrays: promoters, wrestlers, fans, over.
    const std::array<std::pair<const char*, std::string>, 4> rows = {
        {{"Promoters", promotersKey}, {"Wrestlers", "wrestlers_title"}, {"Fans", "fans_title"}, {"Over", "over_title"}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = Height(Row(d.card, rows[i].first, style::Gap, {24.0f, 24.0f, 8.0f, 8.0f}), 180.0f);
        row->AddComponent<ui::Image>()->color = style::Raised;
        Flex(Label(row, "Title", {section, rows[i].second}, Left({style::type::Label}))->gameObject());
        s.totals[i] = Literal(row, "Total", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleRight, true});
        Width(s.totals[i]->gameObject(), 200.0f);
        s.arrows[i] = Literal(row, "Arrow", "", {style::type::Label, style::TextDim});
        Width(s.arrows[i]->gameObject(), 60.0f);
        s.changes[i] = Literal(row, "Change", "", {style::type::Label, style::TextDim});
        Width(s.changes[i]->gameObject(), 120.0f);
    }
    BottomNext(d.card, {section, "next_btn"}, std::move(onNext));
    return s;
}

// The value on show while a total counts up: 50 is at 25 halfway. A negative elapsed time gives 0,
// which Tick relies on for rows whose turn has not come, and a duration of zero or less gives the
// whole total at once.
int StatsPanel::CountedValue(int total, float elapsed, float duration) {
    const float t = duration > 0.0f ? engine::MathUtil::Clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return engine::MathUtil::SafeToInt(static_cast<double>(total) * static_cast<double>(t));
}

void StatsPanel::Tick(float dt) {
    // Time does not pass while the panel is out of sight, so the counting waits for the player.
    if (!panel || !panel->activeInHierarchy()) return;
    elapsed += dt;
    // The rows count one after another, each starting CountTime after the one above. At 1.5 times
    // CountTime the first shows its total, the second half of its own and the other two 0; the
    // last is done at 4 times CountTime.
    for (size_t i = 0; i < 4; ++i)
        totals[i]->SetText(std::to_string(CountedValue(targets[i], elapsed - CountTime * static_cast<float>(i), CountTime)));
}

void StatsPanel::Open(screens::PanelStack* panels, const std::array<int, 4>& t, const std::array<int, 4>& c,
                      std::function<void()> onLeave) {
    targets = t;
    // Starting again from zero makes Tick count all the rows anew at each opening.
    elapsed = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        totals[i]->SetText("0");
        // A negative number brings its own minus sign, so a sign is added to rises alone, and no
        // change reads "0".
        changes[i]->SetText(c[i] > 0 ? "+" + std::to_string(c[i]) : std::to_string(c[i]));
        changes[i]->color = c[i] > 0 ? style::Success : c[i] < 0 ? style::Danger : style::TextDim;
        // an arrow up for a rise, down for a fall, a dash for none
        arrows[i]->SetText(c[i] > 0 ? "\u25B2" : c[i] < 0 ? "\u25BC" : "\u2013");
        arrows[i]->color = changes[i]->color;
    }
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
    Entrance(panel);
}

void RatingPanel::Open(screens::PanelStack* panels, float p_rating, std::function<void()> onLeave) {
    rating = p_rating;
    stars.Show(p_rating);
    char text[16];
    // One decimal is shown, so a 4 reads "4.0". snprintf cuts off anything longer than the buffer
    // rather than writing past it.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(p_rating));
    value->SetText(text);
    // A perfect rating leaves nothing to retry, so the button and its caption go. ShowReferee
    // reads the button's state afterwards.
    retry->gameObject()->SetActive(!IsPerfect(p_rating));
    retryText->gameObject()->SetActive(!IsPerfect(p_rating));
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

}  // namespace segment
