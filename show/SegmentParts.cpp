#include "show/SegmentParts.h"

#include <cstdio>

#include "data/PromotionData.h"
#include "engine/MathUtil.h"
#include "engine/Resources.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "ui/StarRating.h"

namespace segment {

using namespace screens;

namespace {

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
    ui::Image* player = Picture(pictures, "PlayerPicture", "UI/circle", 260.0f);
    player->color = style::Accent;
    h.logo = Picture(pictures, "Logo", nullptr, 360.0f);
    h.opponent = Picture(pictures, "OpponentPicture", nullptr, 260.0f);
    engine::GameObject* names = Height(Row(h.root, "Names", style::Gap), 70.0f);
    h.playerName = Literal(names, "PlayerName", "", {style::type::Label, style::Accent, ui::TextAnchor::MiddleCenter, true});
    h.eventName = Literal(names, "EventName", "", {style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true});
    h.opponentName = Literal(names, "OpponentName", "", {style::type::Label, ui::Color{0.98f, 0.19f, 0.62f, 1.0f},
                                                         ui::TextAnchor::MiddleCenter, true});
    h.eventSubtitle = Height(Literal(h.root, "EventSubtitle", "", {style::type::Caption, style::TextDim})->gameObject(), 60.0f)
                          ->GetComponent<ui::Text>();
    return h;
}

void Header::Fill(const PromotionData* p_promotion, const std::string& p_player, const std::string& p_opponent,
                  const std::string& p_opponentPicture) {
    playerName->SetText(p_player);
    opponentName->SetText(p_opponent);
    eventName->SetText(p_promotion ? p_promotion->promotionInitials : std::string{});
    eventSubtitle->SetText(p_promotion ? p_promotion->eventName : std::string{});
    logo->sprite = p_promotion ? engine::Resources::LoadSprite(p_promotion->PromotionLogoPath()) : nullptr;
    logo->color = logo->sprite ? ui::Color::White() : style::Clear;
    opponent->sprite = p_opponentPicture.empty() ? nullptr : engine::Resources::LoadSprite(p_opponentPicture);
    opponent->color = opponent->sprite ? ui::Color::White() : style::Clear;
}

Stars BuildStars(engine::GameObject* parent, std::string name, float height) {
    Stars s;
    s.root = Height(Row(parent, std::move(name), 12.0f, {120.0f, 120.0f, 0.0f, 0.0f}), height);
    for (int i = 0; i < 5; ++i) {
        s.stars[static_cast<size_t>(i)] = Block(s.root, "Star" + std::to_string(i), ui::Color::White(), "UI/star_empty");
        s.stars[static_cast<size_t>(i)]->preserveAspect = true;
        s.stars[static_cast<size_t>(i)]->raycastTarget = false;
    }
    return s;
}

void Stars::Show(float p_rating) {
    static const auto empty = engine::Resources::LoadSprite("UI/star_empty");
    static const auto half = engine::Resources::LoadSprite("UI/star_half");
    static const auto full = engine::Resources::LoadSprite("UI/star_full");
    const auto looks = ui::StarRating::Stars(p_rating, 5);
    for (size_t i = 0; i < stars.size(); ++i) {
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
    r.root->SetActive(false);
    return r;
}

void ResultBox::Show(bool good, const std::string& text) {
    card->color = good ? style::Success : style::Danger;
    word->SetText(text);
    root->SetActive(true);
}

void ResultBox::Hide() { root->SetActive(false); }

RatingPanel BuildRatingPanel(engine::GameObject* root, const std::string& section, std::function<void()> onNext,
                             std::function<void()> onRetry) {
    RatingPanel r;
    Dialog d = BuildDialog(root, "RatingScreen", 860.0f);
    r.panel = d.panel;
    Height(Label(d.card, "Title", {section, "rating_title"}, {style::type::Heading, style::Accent,
                                                              ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    r.stars = BuildStars(d.card, "Stars", 150.0f);
    r.value = Literal(d.card, "Value", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(r.value->gameObject(), 120.0f);
    r.next = Button(d.card, "NextButton", {section, "next_btn"}, std::move(onNext));
    Height(r.next->gameObject(), style::ButtonHeight);
    r.retry = Button(d.card, "RetryButton", {section, "retry_ad_btn"}, std::move(onRetry), Tone::Quiet,
                     style::type::Label);
    Height(r.retry->gameObject(), style::ButtonHeight);
    return r;
}

FeedbackPanel BuildFeedbackPanel(engine::GameObject* root, const std::string& section, std::function<void()> onNext) {
    FeedbackPanel f;
    Dialog d = BuildDialog(root, "FeedbackScreen", 1500.0f);
    f.panel = d.panel;
    const char* rows[] = {"Fan1", "Fan2", "Opponent", "Promoter"};
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* box = Height(Column(d.card, rows[i], 6.0f, {28.0f, 28.0f, 14.0f, 14.0f}), 270.0f);
        box->AddComponent<ui::Image>()->color = style::Raised;
        f.names[i] = Literal(box, "Name", "", Left({style::type::Caption, style::Accent, ui::TextAnchor::MiddleLeft, true}));
        Height(f.names[i]->gameObject(), 56.0f);
        f.quotes[i] = Literal(box, "Quote", "", Left({style::type::Label, style::Text}));
        f.quotes[i]->richText = true;  // the player's name in capitals; names are escaped
        Flex(f.quotes[i]->gameObject());
    }
    Height(Button(d.card, "NextButton", {section, "next_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    return f;
}

void FeedbackPanel::Open(screens::PanelStack* panels, const std::array<std::string, 4>& n,
                         const std::array<std::string, 4>& q, std::function<void()> onLeave) {
    for (size_t i = 0; i < 4; ++i) {
        names[i]->SetText(n[i]);
        quotes[i]->SetText("\u201c" + q[i] + "\u201d");
    }
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

LevelUpPanel BuildLevelUpPanel(engine::GameObject* root, const std::string& section, std::function<void()> onNext) {
    LevelUpPanel l;
    Dialog d = BuildDialog(root, "LevelUpScreen", 760.0f);
    l.panel = d.panel;
    Height(Label(d.card, "Title", {section, "level_title"}, {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    l.levels = Literal(d.card, "Levels", "", {style::type::Display * 0.8f, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(l.levels->gameObject(), 220.0f);
    l.percentage = Literal(d.card, "Percentage", "", {style::type::Heading, style::TextDim});
    Height(l.percentage->gameObject(), 90.0f);
    Height(Button(d.card, "NextButton", {section, "next_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    return l;
}

void LevelUpPanel::Open(screens::PanelStack* panels, int oldLevel, int newLevel, float ratio, std::function<void()> onLeave) {
    levels->SetText(std::to_string(oldLevel) + " \u2192 " + std::to_string(newLevel));
    // floored, so 0.999 shows 99 %
    percentage->SetText(std::to_string(engine::MathUtil::FloorToInt(static_cast<double>(ratio) * 100.0)) + "%");
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

UnlockPanel BuildUnlockPanel(engine::GameObject* root, const std::string& section, const std::string& unlockedKey,
                             std::function<void()> onNext) {
    UnlockPanel u;
    Dialog d = BuildDialog(root, "UnlockScreen", 900.0f);
    u.panel = d.panel;
    Height(Label(d.card, "Congrats", {section, "congrat_title"}, {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    engine::GameObject* picture = Height(Block(d.card, "Promotion", style::Clear)->gameObject(), 340.0f);
    u.logo = Block(picture, "Logo", ui::Color::White());
    u.logo->preserveAspect = true;
    u.logo->raycastTarget = false;
    u.logo->gameObject()->rect.sizeDelta = {340.0f, 340.0f};
    u.initials = Literal(picture, "Initials", "", {style::type::Display, style::Accent, ui::TextAnchor::MiddleCenter, true});
    u.initials->gameObject()->rect.sizeDelta = {700.0f, 340.0f};
    u.name = Literal(d.card, "Name", "", {style::type::Label, style::Text});
    Height(u.name->gameObject(), 70.0f);
    Height(Label(d.card, "Unlocked", {section, unlockedKey}, {style::type::Label, style::TextDim})->gameObject(), 70.0f);
    Height(Button(d.card, "NextButton", {section, "next_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    return u;
}

void UnlockPanel::Open(screens::PanelStack* panels, const std::vector<std::shared_ptr<PromotionData>>& unlocked,
                       std::function<void()> onLeave) {
    promotions = unlocked;  // our own copy: the catalogue's list is not ours to keep
    index = 0;
    Show();
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

bool UnlockPanel::Next() {
    if (index + 1 >= promotions.size()) return false;
    ++index;
    Show();
    return true;
}

void UnlockPanel::Show() {
    const PromotionData* p = index < promotions.size() ? promotions[index].get() : nullptr;
    auto sprite = p ? engine::Resources::LoadSprite(p->PromotionLogoPath()) : nullptr;
    logo->sprite = sprite;
    logo->gameObject()->SetActive(sprite != nullptr);
    initials->SetText(p ? p->promotionInitials : std::string{});
    initials->gameObject()->SetActive(sprite == nullptr);
    name->SetText(p ? p->promotionName : std::string{});
}

StatsPanel BuildStatsPanel(engine::GameObject* root, const std::string& section, const std::string& promotersKey,
                           std::function<void()> onNext) {
    StatsPanel s;
    Dialog d = BuildDialog(root, "StatsScreen", 900.0f);
    s.panel = d.panel;
    const std::array<std::pair<const char*, std::string>, 4> rows = {
        {{"Promoters", promotersKey}, {"Wrestlers", "wrestlers_title"}, {"Fans", "fans_title"}, {"Over", "over_title"}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = Height(Row(d.card, rows[i].first, style::Gap, {24.0f, 24.0f, 8.0f, 8.0f}), 130.0f);
        row->AddComponent<ui::Image>()->color = style::Raised;
        Flex(Label(row, "Title", {section, rows[i].second}, Left({style::type::Label}))->gameObject());
        s.totals[i] = Literal(row, "Total", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleRight, true});
        Width(s.totals[i]->gameObject(), 200.0f);
        s.arrows[i] = Literal(row, "Arrow", "", {style::type::Label, style::TextDim});
        Width(s.arrows[i]->gameObject(), 60.0f);
        s.changes[i] = Literal(row, "Change", "", {style::type::Label, style::TextDim});
        Width(s.changes[i]->gameObject(), 120.0f);
    }
    Height(Button(d.card, "NextButton", {section, "next_btn"}, std::move(onNext))->gameObject(), style::ButtonHeight);
    return s;
}

void StatsPanel::Open(screens::PanelStack* panels, const std::array<int, 4>& t, const std::array<int, 4>& c,
                      std::function<void()> onLeave) {
    for (size_t i = 0; i < 4; ++i) {
        totals[i]->SetText(std::to_string(t[i]));
        changes[i]->SetText(c[i] > 0 ? "+" + std::to_string(c[i]) : std::to_string(c[i]));
        changes[i]->color = c[i] > 0 ? style::Success : c[i] < 0 ? style::Danger : style::TextDim;
        // an arrow up for a rise, down for a fall, a dash for none
        arrows[i]->SetText(c[i] > 0 ? "\u25B2" : c[i] < 0 ? "\u25BC" : "\u2013");
        arrows[i]->color = changes[i]->color;
    }
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

void RatingPanel::Open(screens::PanelStack* panels, float p_rating, std::function<void()> onLeave) {
    rating = p_rating;
    stars.Show(p_rating);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(p_rating));
    value->SetText(text);
    retry->gameObject()->SetActive(p_rating < 5.0f);
    if (panels) panels->Open(panel, std::move(onLeave));
    else panel->SetActive(true);
}

}  // namespace segment
