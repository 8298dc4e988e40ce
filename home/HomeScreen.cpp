/*
 * Builds the home screen's widgets in code and ties them to the managers that hold its state. Each
 * builder makes one page or dialog, hands the manager the objects it switches, sends taps to the
 * manager's methods, and in most cases adds a refresher that copies the manager's fields into the
 * widgets. When a manager raises changed, BuildHomeScreen's wiring passes it to viewChanged, and
 * the view feed runs the refreshers. State therefore flows one way, from manager to widget, and a
 * new field needs both a refresher line and a changed call. The managers must exist before their
 * builders run, because the lambdas keep raw pointers to them.
 */
#include "home/HomeScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelProgressionDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/Resources.h"
#include "home/DailyChallengesDataManager.h"
#include "home/HomeBoardScreenManager.h"
#include "home/HomeBoards.h"
#include "home/HomeChallengesManager.h"
#include "home/HomeHub.h"
#include "home/HomeIncidentManager.h"
#include "home/HomeLevelManager.h"
#include "home/HomeMainManager.h"
#include "home/HomeNextDayTransitionManager.h"
#include "home/HomeProgressRewardManager.h"
#include "home/HomeTravelDialogs.h"
#include "home/UIDailyChallengeNotification.h"
#include "locker/CharacterFigure.h"
#include "locker/UICharacterVisualizer.h"
#include "screens/PanelStack.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/language/UILangText.h"
#include "ui/RectMath.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "show/SegmentParts.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/LayoutElement.h"
#include "world/WorldPromotionUnlockBeltManager.h"

namespace {
// The main page's header: the wrestler, the name and, in the tutorial, its exit button.
constexpr float HomeHeaderHeight = 250.0f;


using namespace screens;

// Everything the view draws from the sub-screens, when one of them changed what it shows.
struct HomeView {
    // Run in the order they were added. They hold raw pointers to widgets and managers, so they
    // may only run while the screen's objects exist.
    std::vector<std::function<void()>> refreshers;
    void Add(std::function<void()> f) { refreshers.push_back(std::move(f)); }
    // Runs the whole list for any change. The refreshers of the sub-pages return at once while
    // their page is inactive, so a page just switched on needs a refresh afterwards to show
    // current values.
    void Refresh() {
        for (auto& f : refreshers) f();
    }
};

// Null until both the manager and its player data exist, so callers check the result before
// reading it.
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}

// Writes only on a difference, because a refresh visits the labels even when a single one of them
// changed. A null label is skipped.
void SetText(ui::Text* label, const std::string& text) {
    if (label && label->text != text) label->SetText(text);
}

// Compares the object's own flag rather than its visibility, so a child of a hidden parent is
// still set correctly for when the parent returns.
void Show(engine::GameObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// Compares the pointers, not the pictures. A null sprite is stored like any other and clears the
// image's previous one.
void SetSprite(ui::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
    if (image && image->sprite != sprite) image->sprite = std::move(sprite);
}

// A card: a surface-coloured column.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, float height, float spacing = 8.0f) {
    engine::GameObject* card = Column(parent, name, spacing, {style::Padding, style::Padding, 18.0f, 18.0f});
    card->AddComponent<ui::Image>()->color = style::Surface;
    // Zero or a negative height sets none: the rank boxes and medal cards pass -1 and leave their
    // height to the row that holds them.
    if (height > 0) Height(card, height);
    return card;
}

// Starts empty: the text comes from a refresher, unlike Label, which is given a language key.
ui::Text* Dyn(engine::GameObject* parent, const std::string& name, float size, ui::Color color = style::Text,
              ui::TextAnchor align = ui::TextAnchor::MiddleCenter, bool bold = false) {
    return Literal(parent, name, "", {size, color, align, bold});
}

// A horizontal bar: a track and its fill, 0..1.
ui::Image* Bar(engine::GameObject* parent, const std::string& name, ui::Color fill) {
    // The fill is the child and the return value, so callers size the bar through its parent, the
    // track. Anchors from 0 to 1 with no size of their own stretch the fill over the track, and
    // fillAmount then cuts it from the side.
    ui::Image* track = Block(parent, name, style::Muted);
    ui::Image* bar = Block(track->gameObject(), "Fill", fill, "UI/white");
    bar->gameObject()->rect.anchorMin = {0, 0};
    bar->gameObject()->rect.anchorMax = {1, 1};
    bar->gameObject()->rect.sizeDelta = {0, 0};
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    return bar;
}

// A page of the content area: a column that takes the whole room when shown.
engine::GameObject* SubPage(engine::GameObject* content, const std::string& name) {
    // Starts hidden. The builder stores the page in its manager, and its refresher later tests
    // that same object to learn whether the page is on screen.
    engine::GameObject* page = Flex(Column(content, name, 16.0f));
    page->SetActive(false);
    return page;
}

// --- the main screen --------------------------------------------------------------------------

void BuildMain(ScreenBuildContext& ctx, engine::GameObject* content, HomeMainManager* m, HomeView& view) {
    // The largest builder: header, today's shows, daily challenges, two rank boxes, then the
    // incident and advert row. Apart from the rank boxes, which add their own refreshers,
    // everything is drawn by the one refresher at its end.
    engine::GameObject* page = SubPage(content, "Main");
    m->_mainScreen = page;

    engine::GameObject* head = Height(Row(page, "Header", 16.0f), HomeHeaderHeight);
    engine::GameObject* figure = Width(Fill(head, "Figure"), 180.0f);
    m->_characterMaleAnimatedVisualizer = locker::BuildCharacterFigure(figure, "Male", Enums::Sex::Male);
    m->_characterFeMaleAnimatedVisualizer = locker::BuildCharacterFigure(figure, "Female", Enums::Sex::Female);
    engine::GameObject* headText = Flex(Column(head, "Text", 8.0f, {0, 0, 40, 40}));
    // The tutorial's exit button lies at the right of the header while the tutorial runs.
    engine::GameObject* exitRoom = Width(Spacer(head, 0.0f), TutorialExitWidth);
    exitRoom->SetActive(false);
    ui::Text* name = Dyn(headText, "PlayerName", style::type::Heading, style::Text, ui::TextAnchor::MiddleLeft, true);
    Height(name->gameObject(), 80.0f);
    ui::Button* level = LiteralButton(headText, "LevelButton", "", [m] { m->LevelButton(); }, Tone::Quiet, style::type::Label);
    Height(level->gameObject(), 90.0f);
    ui::Text* levelCaption = CaptionOf(level);
    // The boosts the wrestler owns (the locker's inventory page) and the shop's offer for them.
    engine::GameObject* links = Width(Column(head, "Links", 12.0f, {0, 0, 8, 8}), 330.0f);
    // The header's children so far are the figure (0), the text (1) and the exit room (2). Links
    // was created last, so index 2 moves it between the text and the exit room.
    links->SetSiblingIndex(2);  // before the tutorial's room
    // Builds a button with a picture and returns both caption and picture; the inventory link
    // needs only the caption, while the shop link's picture changes with the offer.
    auto linkButton = [&](const char* buttonName, std::function<void()> press, const char* icon, Tone tone) {
        ui::Button* b = LiteralButton(links, buttonName, "", std::move(press), tone, style::type::Caption);
        Height(b->gameObject(), 105.0f);
        ui::Text* caption = CaptionOf(b);
        // the picture at the left, the caption beside it
        ui::Image* picture = Block(b->gameObject(), "Icon", ui::Color::White(), icon);
        picture->raycastTarget = false;
        engine::GameObject* p = picture->gameObject();
        // Taken out of any layout, so that the anchors and sizes below place the picture by hand
        // at the button's left edge.
        p->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
        p->rect.anchorMin = {0.0f, 0.5f};
        p->rect.anchorMax = {0.0f, 0.5f};
        p->rect.pivot = {0.0f, 0.5f};
        p->rect.sizeDelta = {80.0f, 80.0f};
        p->rect.anchoredPosition = {14.0f, 0.0f};
        engine::GameObject* c = caption->gameObject();
        c->rect.anchorMin = {0.0f, 0.0f};
        c->rect.anchorMax = {1.0f, 1.0f};
        // In the 330 wide column the caption is 330 - 112 = 218 wide. With a centred pivot, the
        // shift of 50 makes it run from 106 to 324, clear of the picture, which covers 14 to 94.
        // Changing one of the numbers means checking the others.
        c->rect.sizeDelta = {-112.0f, 0.0f};
        c->rect.anchoredPosition = {50.0f, 0.0f};
        caption->alignment = ui::TextAnchor::MiddleLeft;
        return std::make_pair(caption, picture);
    };
    ui::Text* inventoryCaption = linkButton("InventoryButton", [m] { m->InventoryButton(); }, "UI/icon_contract", Tone::Quiet).first;
    const auto shopLink = linkButton("ShopLinkButton", [m] { m->ShopLinkButton(); }, "UI/icon_manager", Tone::Confirm);
    ui::Text* shopLinkCaption = shopLink.first;
    ui::Image* shopLinkPicture = shopLink.second;

    // Today's shows.
    engine::GameObject* schedule = Card(page, "Schedule", 560.0f, 12.0f);
    ui::Text* dayTitle = Dyn(schedule, "ScheduleTitle", style::type::Label, style::Accent, ui::TextAnchor::MiddleLeft, true);
    Height(dayTitle->gameObject(), 60.0f);
    engine::GameObject* showRow = Height(Row(schedule, "Show", 24.0f), 280.0f);
    // Asks for the neighbour of the current show. The refresher hides this arrow at the first show
    // and the other at the last, so a visible arrow always has a show to go to.
    ui::Button* prev = LiteralButton(showRow, "Previous", "<", [m] { m->SelectShow(m->CurrentIndex() - 1); }, Tone::Flat);
    Width(prev->gameObject(), 70.0f);
    ui::Image* logo = Block(showRow, "Logo", ui::Color::White());
    Width(logo->gameObject(), 250.0f);
    engine::GameObject* info = Flex(Column(showRow, "Info", 6.0f));
    ui::Text* eventName = Dyn(info, "EventName", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);
    Height(eventName->gameObject(), 150.0f);
    ui::Text* eventPlace = Dyn(info, "EventLocation", style::type::Caption, style::TextDim, ui::TextAnchor::MiddleLeft);
    Height(eventPlace->gameObject(), 56.0f);
    ui::Text* eventMiles = Dyn(info, "EventMiles", style::type::Caption, style::Accent, ui::TextAnchor::MiddleLeft, true);
    Height(eventMiles->gameObject(), 56.0f);
    ui::Button* next = LiteralButton(showRow, "Next", ">", [m] { m->SelectShow(m->CurrentIndex() + 1); }, Tone::Flat);
    Width(next->gameObject(), 70.0f);
    ui::Text* noSchedule = Label(schedule, "NoSchedule", ctx.key("noscheduletoday"), {style::type::Body, style::TextDim});
    Height(noSchedule->gameObject(), 280.0f);
    ui::Text* noBookings = Label(schedule, "NoBookings", ctx.key("world_tutorial_description"),
                                 {style::type::Caption, style::Accent});
    // No room at first; the refresher opens it to 90 when the hint is due.
    Height(noBookings->gameObject(), 0.0f);
    ui::Button* showButton = LiteralButton(schedule, "ShowButton", "", [m] { m->ShowButton(); }, Tone::Primary);
    Height(showButton->gameObject(), style::ButtonHeight);
    ui::Text* showCaption = CaptionOf(showButton);

    // The daily challenges.
    engine::GameObject* daily = Height(Row(page, "Challenges", 16.0f, {style::Padding, style::Padding, 10, 10}), 120.0f);
    daily->AddComponent<ui::Image>()->color = style::Surface;
    Width(Block(daily, "Icon", ui::Color::White(), "UI/check")->gameObject(), 90.0f);
    engine::GameObject* dailyText = Flex(Column(daily, "Text", 4.0f));
    Label(dailyText, "Caption", ctx.key("dailychallenges"), Left({style::type::Label, style::Text}));
    ui::Image* dailyBar = Bar(dailyText, "Bar", style::Success);
    // The parent is the track. Sizing the bar itself would work against the anchors that stretch
    // it.
    Height(dailyBar->gameObject()->parent(), 22.0f);
    ui::Text* dailyCount = Dyn(daily, "Progress", style::type::Label, style::Text);
    Width(dailyCount->gameObject(), 110.0f);
    ui::Button* dailyGo = Button(daily, "ChallengesButton", ctx.key("go"), [m] { m->ChallengesButton(); }, Tone::Primary,
                                 style::type::Caption);
    Width(dailyGo->gameObject(), 180.0f);

    // The two rank boxes: a tap opens the board, the medal opens the period's reward.
    engine::GameObject* boxes = Height(Row(page, "RankBoxes", 16.0f), 340.0f);
    // Makes one rank box. It runs twice, and the pointer passed as rank goes to a member of the
    // main manager, so the refresher may keep it for as long as that manager lives.
    auto box = [&](const char* boxName, HomeRankBox* rank, std::function<void()> open, std::function<void()> prize,
                   const char* picture) {
        engine::GameObject* card = Card(boxes, boxName, -1.0f, 2.0f);
        card->GetComponent<ui::Image>()->color = style::Raised;
        // The whole card is the button for the board; the medal inside is a second button with its
        // own action.
        card->AddComponent<ui::Button>()->onClick.AddListener(std::move(open));
        engine::GameObject* top = Height(Row(card, "Top", 8.0f), 80.0f);
        Width(Block(top, "Icon", ui::Color::White(), picture)->gameObject(), 80.0f);
        ui::Text* title = Dyn(top, "Title", style::type::Small, style::Accent, ui::TextAnchor::MiddleLeft, true);
        Flex(title->gameObject());
        ui::Button* prizeButton = LiteralButton(top, "Prize", "", std::move(prize), Tone::Flat);
        Width(prizeButton->gameObject(), 80.0f);
        // The caption object is hidden because a picture stands in its place.
        Show(CaptionOf(prizeButton)->gameObject(), false);
        Block(prizeButton->gameObject(), "Icon", ui::Color::White(), "Art/Prizes/prize_1")->gameObject()->rect.sizeDelta = {70, 70};
        ui::Text* timeCaption = Dyn(card, "TimeCaption", style::type::Small, style::TextDim, ui::TextAnchor::MiddleLeft);
        Height(timeCaption->gameObject(), 44.0f);
        ui::Text* time = Dyn(card, "Time", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);
        Height(time->gameObject(), 56.0f);
        ui::Text* placeCaption = Dyn(card, "PlaceCaption", style::type::Small, style::TextDim, ui::TextAnchor::MiddleLeft);
        Height(placeCaption->gameObject(), 44.0f);
        ui::Text* place = Dyn(card, "Place", style::type::Heading, style::Accent, ui::TextAnchor::MiddleLeft, true);
        Height(place->gameObject(), 64.0f);
        // Copies the box's ready-made strings. All the wording, such as which caption goes with an
        // open or a closed period, is settled in HomeRankBox::Refresh and LangSelect.
        view.Add([=] {
            SetText(title, rank->_title);
            SetText(timeCaption, rank->_endtimeText);
            SetText(time, rank->_endtimeInfo);
            SetText(placeCaption, rank->_positionText);
            SetText(place, rank->_rankingInfo);
        });
    };
    box("CompetitionBox", &m->_competitionBox, [m] { m->CompetitionButton(); }, [m] { m->ShowProgressRewardInfo(); },
        "Promotions/Assets/promotion_Tolvaro_logo");
    box("MultiplayBox", &m->_multiplayBox, [m] { m->MultiplayButton(); }, [m] { m->ShowMultiplayProgressRewardInfo(); },
        "Promotions/Assets/promotion_1on1 Multiplay_logo");

    // The incident of the day and the advert.
    engine::GameObject* extras = Height(Row(page, "Extras", 16.0f), 170.0f);
    ui::Button* incident = LiteralButton(extras, "IncidentButton", "", [m] { m->IncidentButton(); }, Tone::Quiet);
    // The button is filled by its own row of logo and text, so the built-in caption is hidden.
    Show(CaptionOf(incident)->gameObject(), false);
    engine::GameObject* incidentRow = Row(incident->gameObject(), "Content", 12.0f, {16, 16, 10, 10});
    // Stretches the row over the whole button, since it is placed by anchors and not by a width or
    // height.
    incidentRow->rect.anchorMin = {0, 0};
    incidentRow->rect.anchorMax = {1, 1};
    incidentRow->rect.sizeDelta = {0, 0};
    ui::Image* incidentLogo = Block(incidentRow, "Logo", ui::Color::White());
    Width(incidentLogo->gameObject(), 240.0f);
    Flex(Label(incidentRow, "Text", ctx.key("incidentdescription"), Left({style::type::Label, style::Text}))->gameObject());
    ui::Button* video = LiteralButton(extras, "VideoButton", "", [m] { m->VideoButton(); }, Tone::Confirm, style::type::Label);
    Width(video->gameObject(), 320.0f);
    ui::Text* videoCaption = CaptionOf(video);

    // The tutorial's guide stands just above the incident button, over the rank boxes: the page
    // has no room of its own for it, and a long language needs two lines.
    engine::GameObject* incidentGuideCard = Column(extras, "IncidentGuide", 0.0f, {24.0f, 24.0f, 12.0f, 12.0f});
    incidentGuideCard->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    incidentGuideCard->AddComponent<ui::Image>()->color = style::Accent;
    incidentGuideCard->rect.anchorMin = {0.0f, 1.0f};
    incidentGuideCard->rect.anchorMax = {1.0f, 1.0f};
    // The pivot is the card's bottom edge and the anchor the row's top edge, so the offset of 12
    // leaves a gap of 12 and the card's 150 extend upwards from there. A taller card grows over
    // the rank boxes and not over the incident button.
    incidentGuideCard->rect.pivot = {0.5f, 0.0f};
    incidentGuideCard->rect.sizeDelta = {0.0f, 150.0f};
    incidentGuideCard->rect.anchoredPosition = {0.0f, 12.0f};
    ui::Text* incidentGuide = Label(incidentGuideCard, "Text", ctx.key("blackguidetext"),
                                    {style::type::Caption, style::TextOnLight, ui::TextAnchor::MiddleCenter, true});
    Flex(incidentGuide->gameObject());
    incidentGuideCard->SetActive(false);
    // Captures by value: the copies of the widget pointers outlive this function, whose local
    // variables are gone when the refresher runs.
    view.Add([=] {
        if (!m->_mainScreen->activeInHierarchy()) return;
        exitRoom->SetActive(TutorialRunning());
        // The tutorial's exit button takes the links' room; the guided road does not pass them.
        links->SetActive(!TutorialRunning());
        // The hub sits on the screen root, above the content object that carries this manager, so
        // it is looked up through the parents. Without a parent or a hub the guide card keeps its
        // last state.
        if (HomeHub* hub = m->gameObject()->parent() ? m->gameObject()->GetComponentInParent<HomeHub>() : nullptr)
            Show(incidentGuideCard, hub->_incidentGuide && m->_incidentButtonShown);
        PlayerData* p = Player();
        SetText(name, m->_playerName);
        // Without player data the level reads 0; without a language manager the caption is empty.
        SetText(levelCaption, LanguageDataManager::instance
                                  ? LanguageDataManager::instance->LangNormalHomeText("level") + " " +
                                        std::to_string(p ? p->level : 0)
                                  : "");
        SetText(dayTitle, m->_scheduleTitleText);
        const bool shows = !m->_eventList.empty();
        Show(showRow, shows);
        Show(noSchedule->gameObject(), !shows);
        // A day whose shows were all played says so, rather than that nothing was booked.
        if (auto* line = noSchedule->gameObject()->GetComponent<UILangText>()) {
            // The component's key is changed and not just the text, so the key it keeps always
            // belongs to the line on screen. The check before it avoids translating again on each
            // refresh.
            const char* key = m->_showsPlayedToday ? "showsdonetoday" : "noscheduletoday";
            if (line->key != key) {
                line->Set(line->section, key);
                line->LangSelect();
            }
        }
        // The no-bookings line takes its room from the empty schedule's, so the button stays in the card.
        Height(noSchedule->gameObject(), m->_noBookingsWindowShown && !shows ? 190.0f : 280.0f);
        Height(noBookings->gameObject(), m->_noBookingsWindowShown && !shows ? 90.0f : 0.0f);
        Show(noBookings->gameObject(), m->_noBookingsWindowShown && !shows);
        if (shows) {
            // The list can be shorter than it was when the index was chosen, so the index is held
            // to its range. The clamp needs a non-empty list, which the test above guarantees:
            // with two shows an index of 5 becomes 1.
            const int i = std::clamp(m->CurrentIndex(), 0, static_cast<int>(m->_eventList.size()) - 1);
            const auto& s = m->_eventList[static_cast<size_t>(i)];
            SetSprite(logo, s->PromotionLogo());
            // A show without a name of its own goes by its promotion's name.
            SetText(eventName, s->eventName.empty() ? s->promotionName : s->eventName);
            SetText(eventPlace, s->eventLocation);
            SetText(eventMiles, std::to_string(s->milesCost) + " mi");
            // With three shows, index 0 offers only Next, index 1 both arrows, and index 2 only
            // Previous.
            Show(prev->gameObject(), i > 0);
            Show(next->gameObject(), i + 1 < static_cast<int>(m->_eventList.size()));
        }
        SetText(showCaption, m->_scheduleButtonText);
        SetText(dailyCount, std::to_string(m->_challengesProgress) + "/" + std::to_string(m->_challengesCount));
        // The test keeps an empty challenge list from dividing by zero. The cast comes before the
        // division, so 2 of 5 gives 0.4 and not 0.
        dailyBar->fillAmount = m->_challengesCount > 0 ? static_cast<float>(m->_challengesProgress) / m->_challengesCount : 0;
        Show(incident->gameObject(), m->_incidentButtonShown);
        SetSprite(incidentLogo, m->_incidentLogo);
        SetText(videoCaption, m->_watchAdText);
        SetText(inventoryCaption, m->_inventoryText);
        SetText(shopLinkCaption, m->_shopLinkText);
        // An offer without its own picture falls back to the icon the button was built with.
        SetSprite(shopLinkPicture, m->_shopLinkPicture ? m->_shopLinkPicture : engine::Resources::LoadSprite("UI/icon_manager"));
    });
}

// --- the level screen and its hints -----------------------------------------------------------

void BuildLevel(ScreenBuildContext& ctx, engine::GameObject* content, HomeLevelManager* m, HomeView& view) {
    // Builds the level page: a ring for the progress within the level and four bars for the
    // approvals and the over. The manager supplies finished texts and whole percents; nothing is
    // calculated here beyond scaling to 0..1.
    engine::GameObject* page = SubPage(content, "Level");
    m->_levelScreen = page;
    engine::GameObject* card = Card(page, "Level", 560.0f, 12.0f);
    ui::Text* level = Dyn(card, "LevelText", style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true);
    Height(level->gameObject(), 120.0f);
    engine::GameObject* ring = Height(Fill(card, "RingHolder"), 260.0f);
    ring->AddComponent<ui::LayoutElement>()->preferredHeight = 260.0f;
    // Three discs laid on one another in creation order: the track, the filled part, then a
    // smaller one in the card's colour. With sizes of 240 and 190 a ring (240 - 190) / 2 = 25 wide
    // stays visible. Creating them in another order would cover the fill.
    ui::Image* track = Block(ring, "Track", style::Muted, "UI/circle");
    track->gameObject()->rect.sizeDelta = {240, 240};
    ui::Image* fill = Block(ring, "Circle", style::Accent, "UI/circle");
    fill->gameObject()->rect.sizeDelta = {240, 240};
    fill->type = ui::Image::Type::Filled;
    ui::Image* inner = Block(ring, "Inner", style::Surface, "UI/circle");
    inner->gameObject()->rect.sizeDelta = {190, 190};
    ui::Text* pct = Dyn(inner->gameObject(), "Percent", style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true);
    pct->gameObject()->rect.sizeDelta = {190, 190};
    ui::Text* progress = Dyn(card, "ProgressText", style::type::Label, style::TextDim);
    Height(progress->gameObject(), 60.0f);

    engine::GameObject* bars = Card(page, "Bars", 640.0f, 14.0f);
    // Three pointers that the refresher copies, so nothing refers to this function's stack later.
    struct BarRefs {
        ui::Text* caption;
        ui::Image* bar;
        ui::Text* value;
    };
    auto bar = [&](const char* barName, ui::Color colour) {
        engine::GameObject* row = Height(Column(bars, barName, 4.0f), 130.0f);
        engine::GameObject* top = Height(Row(row, "Top", 8.0f), 60.0f);
        ui::Text* caption = Dyn(top, "Caption", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);
        Flex(caption->gameObject());
        ui::Text* value = Dyn(top, "Value", style::type::Label, style::Accent, ui::TextAnchor::MiddleRight, true);
        Width(value->gameObject(), 320.0f);
        ui::Image* b = Bar(row, "Bar", colour);
        Height(b->gameObject()->parent(), 30.0f);
        return BarRefs{caption, b, value};
    };
    BarRefs promoters = bar("Promoters", style::Accent);
    BarRefs fans = bar("Fans", style::Success);
    BarRefs wrestlers = bar("Wrestlers", ui::Color(0.35f, 0.55f, 0.95f));
    BarRefs over = bar("Over", ui::Color(0.85f, 0.35f, 0.75f));
    Height(Button(page, "BackButton", ctx.key("back"), [m] { m->BackButton(); }, Tone::Quiet)->gameObject(),
           style::ButtonHeight);
    view.Add([=] {
        if (!m->_levelScreen->activeInHierarchy()) return;
        SetText(level, m->_levelText);
        fill->fillAmount = std::clamp(m->_levelProgressCircle, 0.0f, 1.0f);
        SetText(pct, m->_levelProgressText);
        SetText(progress, m->_progressText);
        // Four parallel arrays joined by the index, each in the order promoters, fans, wrestlers,
        // over. A new bar needs an entry in every one of them at the same position, and a higher
        // loop limit.
        const BarRefs* all[] = {&promoters, &fans, &wrestlers, &over};
        const std::string* captions[] = {&m->_promoters, &m->_fans, &m->_wrestlers, &m->_over};
        const int values[] = {m->_promoterBarValue, m->_fansBarValue, m->_wrestlersBarValue, m->_overBarValue};
        const std::string* labels[] = {&m->_promoterBarLabel, &m->_fansBarLabel, &m->_wrestlersBarLabel, &m->_overBarLabel};
        for (int i = 0; i < 4; ++i) {
            SetText(all[i]->caption, *captions[i]);
            // Whole percents become 0..1, so 75 fills three quarters; the clamp holds values below
            // 0 or above 100 to the ends of the bar.
            all[i]->bar->fillAmount = std::clamp(values[i] / 100.0f, 0.0f, 1.0f);
            SetText(all[i]->value, *labels[i]);
        }
    });
}

// The hint dialog has no page of its own: it opens and closes through the panel stack, and its
// refresher follows the manager's IsShown.
void BuildHints(ScreenBuildContext& ctx, engine::GameObject* root, HomeLevelUpTutorialManager* m, PanelStack* panels,
                HomeView& view) {
    Dialog d = BuildDialog(root, "LevelUpHints", 760.0f);
    Height(Label(d.card, "Title", ctx.key("homelevelup_title"), {style::type::Heading, style::Accent})->gameObject(), 100.0f);
    Height(Label(d.card, "ItemName", ctx.key("homelevelup_item_name"), {style::type::Label, style::TextDim})->gameObject(),
           60.0f);
    ui::Text* message = Dyn(d.card, "Message", style::type::Label, style::Text);
    Height(message->gameObject(), 330.0f);
    Height(Button(d.card, "NextButton", Key{"SHOP_STATE", "next_btn"}, [m] { m->OnNextButtonClicked(); })->gameObject(),
           style::ButtonHeight);
    // Remembers whether this view has the panel open. Comparing it with the manager calls the
    // stack only when the state turns, and not again on each refresh. It is shared because the
    // refresher and the back-key handler both write it.
    auto shownHere = std::make_shared<bool>(false);
    view.Add([=] {
        if (m->IsShown() != *shownHere) {
            *shownHere = m->IsShown();
            if (*shownHere) {
                // The flag is dropped before Close, so that a refresh caused by closing finds both
                // sides already agreeing and does not close the panel a second time. The IsShown
                // test skips Close when the manager has finished by itself.
                panels->Open(d.panel, [m, shownHere] {
                    // The back key closes the hints: the groups shown count as seen already.
                    *shownHere = false;
                    if (m->IsShown()) m->Close();
                });
            } else {
                // Reached when the manager ended the hints itself, for instance from the Next
                // button, while the panel was still open.
                panels->Close(d.panel);
            }
        }
        SetText(message, m->messageText);
    });
}

// --- the daily challenges ----------------------------------------------------------------------

void BuildChallenges(ScreenBuildContext& ctx, engine::GameObject* content, HomeChallengesManager* m, HomeView& view) {
    // Builds a fixed set of rows once; the refresher then fills them from the manager's sorted
    // list, so no row object is created or destroyed when the order changes.
    engine::GameObject* page = SubPage(content, "Challenges");
    m->_challengesScreen = page;
    Height(Label(page, "Title", ctx.key("challengetitle"), {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           100.0f);
    Height(Label(page, "Description", ctx.key("challengedescription"), {style::type::Label, style::TextDim})->gameObject(),
           90.0f);
    ui::Text* timer = Dyn(page, "RefreshTimer", style::type::Label, style::Accent);
    Height(timer->gameObject(), 60.0f);
    ui::Image* claimedBack = Block(page, "Claimed", style::Success.WithAlpha(0.3f), "UI/card");
    claimedBack->raycastTarget = false;
    Height(claimedBack->gameObject(), 90.0f);
    ui::Text* claimed = Dyn(claimedBack->gameObject(), "Text", style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true);
    FillParent(claimed->gameObject(), {32, 32, 6, 6});
    // Hidden until there is a claimed text; the refresher shows the box exactly while that text is
    // not empty.
    claimedBack->gameObject()->SetActive(false);
    struct RowRefs {
        engine::GameObject* row;
        ui::CanvasGroup* group;
        ui::Image* briefcase;
        ui::Text* description;
        ui::Image* bar;
        ui::Text* progress;
        ui::Button* button;
    };
    // Shared ownership keeps the list alive after this function returns, for the refresher that
    // reads it.
    auto rows = std::make_shared<std::vector<RowRefs>>();
    for (int i = 0; i < DailyChallengesDataManager::ChallengeCount; ++i) {
        engine::GameObject* row = Height(Row(page, "Row" + std::to_string(i), 14.0f, {24, 24, 10, 10}), 150.0f);
        row->AddComponent<ui::Image>()->color = style::Surface;
        auto* group = row->AddComponent<ui::CanvasGroup>();
        ui::Image* icon = Block(row, "Briefcase", ui::Color::White(), "UI/lock");
        Width(icon->gameObject(), 90.0f);
        engine::GameObject* col = Flex(Column(row, "Text", 6.0f));
        ui::Text* description = Dyn(col, "Description", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft);
        Height(description->gameObject(), 70.0f);
        engine::GameObject* barRow = Height(Row(col, "BarRow", 10.0f), 36.0f);
        ui::Image* bar = Bar(barRow, "Bar", style::Success);
        Flex(bar->gameObject()->parent());
        ui::Text* progress = Dyn(barRow, "Progress", style::type::Small, style::TextDim);
        Width(progress->gameObject(), 100.0f);
        // A copy for each row, since the button's handler runs long after the loop has ended.
        const int slot = i;
        ui::Button* button = LiteralButton(row, "Button", "", [m, rows, slot] {
            // The slot is turned into a challenge id at the moment of the tap. Rows change places
            // when a challenge is finished or claimed, so an id stored at build time could claim
            // the wrong one. A slot beyond the current list does nothing.
            if (slot < static_cast<int>(m->_rows.size())) m->ChallengeButtonPressed(m->_rows[static_cast<size_t>(slot)].id);
        }, Tone::Primary, style::type::Caption);
        Width(button->gameObject(), 200.0f);
        rows->push_back({row, group, icon, description, bar, progress, button});
    }
    // Loaded once here and kept by the refresher: the check mark stands for a finished challenge
    // and the lock for an unfinished one.
    auto open = engine::Resources::LoadSprite("UI/check");
    auto closed = engine::Resources::LoadSprite("UI/lock");
    view.Add([=] {
        if (!m->_challengesScreen->activeInHierarchy()) return;
        SetText(timer, m->_refreshTimerText);
        SetText(claimed, m->_claimedText);
        Show(claimedBack->gameObject(), !m->_claimedText.empty());
        for (size_t i = 0; i < rows->size(); ++i) {
            const RowRefs& r = (*rows)[i];
            // Surplus rows are hidden and skipped, as there is no data behind them to read.
            const bool has = i < m->_rows.size();
            Show(r.row, has);
            if (!has) continue;
            const auto& c = m->_rows[i];
            SetText(r.description, c.description);
            SetText(r.progress, c.progressText);
            // A goal of 3 with progress 2 fills two thirds, and progress beyond the goal stays at
            // full. A goal of 0 or less counts as full, which also avoids the division.
            r.bar->fillAmount = c.goal > 0 ? std::clamp(static_cast<float>(c.progress) / c.goal, 0.0f, 1.0f) : 1.0f;
            SetText(CaptionOf(r.button), c.buttonText);
            SetSprite(r.briefcase, c.done ? open : closed);
            // A claimed row is dimmed as a whole, and its group stops the button inside from
            // taking another tap.
            r.group->alpha = c.redeemed ? 0.65f : 1.0f;
            r.group->interactable = !c.redeemed;
        }
    });
}

// --- the board screens -------------------------------------------------------------------------

void BuildBoard(engine::GameObject* content, HomeBoardScreenManager* m, HomeView& view) {
    // One builder serves both boards. This flag picks the language section, the pictures, the
    // middle result line, the rating rows, the second place's title and the fight button; the rest
    // is the same for the two.
    const bool competition = m->IsCompetition();
    const std::string section = competition ? "CompetitionScene" : "MultiplayScene";
    // Holds section by reference, which is fine because it is called only while this function
    // runs; the refresher must not use it.
    auto key = [&](const char* k) { return Key{section, k}; };
    engine::GameObject* page = SubPage(content, competition ? "Competition" : "Multiplay");
    m->_screen = page;
    // The marks of the month gear, January first; a list stops at the first month without a
    // picture so that an index stays its month.
    for (int sex = 0; sex < 2; ++sex) {
        auto& marks = sex == 0 ? m->_usingGearsMarkMaleSprite : m->_usingGearsMarkFemaleSprite;
        // Emptied first, so that building the screen again does not append a second year to the
        // list.
        marks.clear();
        for (int month = 1; month <= 12; ++month) {
            auto sprite = engine::Resources::LoadSprite(std::string("Art/GearMarks/") + (sex == 0 ? "Male" : "FeMale") + "/month_" +
                                                        std::to_string(month));
            if (!sprite) break;
            marks.push_back(std::move(sprite));
        }
    }
    engine::GameObject* head = Height(Row(page, "Header", 16.0f), 170.0f);
    Width(Block(head, "Logo", ui::Color::White(),
                competition ? "Promotions/Assets/promotion_Tolvaro_logo" : "Promotions/Assets/promotion_1on1 Multiplay_logo")
              ->gameObject(),
          130.0f);
    engine::GameObject* headText = Flex(Column(head, "Text", 2.0f));
    Label(headText, "Title", key(competition ? "competition_title" : "multiplay_title"),
          Left({style::type::Heading, style::Accent, ui::TextAnchor::MiddleLeft, true}));
    ui::Text* endCaption = Dyn(headText, "EndTimeText", style::type::Small, style::TextDim, ui::TextAnchor::MiddleLeft);
    ui::Text* endTime = Dyn(headText, "EndTimeInfo", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);

    // Last period's winner, under the title belt.
    engine::GameObject* winner = Height(Row(page, "Winner", 16.0f, {24, 24, 8, 8}), 150.0f);
    winner->AddComponent<ui::Image>()->color = style::Raised;
    Width(Block(winner, "Belt", ui::Color::White(),
                competition ? "Promotions/Assets/promotion_Tolvaro_belt" : "Promotions/Assets/promotion_1on1 Multiplay_belt")
              ->gameObject(),
          270.0f);
    engine::GameObject* winnerText = Flex(Column(winner, "Text", 2.0f));
    Label(winnerText, "StyleTitle", key("style_title"), Left({style::type::Caption, style::TextDim}));
    ui::Text* winnerName = Dyn(winnerText, "WinnerName", style::type::Heading, style::Accent, ui::TextAnchor::MiddleLeft, true);
    winnerName->richText = true;

    // Offline: why the board stays empty, and why Fight now does not search.
    ui::Image* offlineBack = Block(page, "Offline", style::Danger.WithAlpha(0.35f), "UI/card");
    offlineBack->raycastTarget = false;
    Height(offlineBack->gameObject(), 110.0f);
    ui::Text* offlineNote = Dyn(offlineBack->gameObject(), "Text", style::type::Caption, style::Text);
    FillParent(offlineNote->gameObject(), {32, 32, 8, 8});
    offlineBack->gameObject()->SetActive(false);

    // Tabs.
    engine::GameObject* tabs = Height(Row(page, "Tabs", 8.0f), 100.0f);
    // The tones given here are only the starting look; the refresher recolours the three tabs from
    // the page in force.
    ui::Button* boardTab = Button(tabs, "LeaderboardTab", key("leaderboard_title"), [m] { m->LeaderboardButton(); },
                                  Tone::Primary, style::type::Caption);
    ui::Button* rulesTab = Button(tabs, "RulesTab", competition ? key("seerules_text") : key("rules_title"),
                                  [m] { m->RulesButton(); }, Tone::Quiet, style::type::Caption);
    ui::Button* prizesTab = Button(tabs, "PrizesTab", key("prizes_title"), [m] { m->PrizesButton(); }, Tone::Quiet,
                                   style::type::Caption);

    // The lists: the medal rows, ranks 4 to 15 and the player's window.
    engine::GameObject* lists = Flex(Column(page, "Lists", 6.0f));
    engine::GameObject* medals = Height(Row(lists, "Medals", 12.0f), 170.0f);
    // Used for both medal cards and list rows. A medal card has no rank label, so rank is null
    // there and must not be written by the medal loop.
    struct Slot {
        engine::GameObject* obj;
        ui::Image* back;
        ui::Text* rank;
        ui::Text* name;
        ui::Text* score;
    };
    auto medalSlots = std::make_shared<std::vector<Slot>>();
    for (int k = 1; k <= 3; ++k) {
        engine::GameObject* card = Card(medals, "Medal" + std::to_string(k), -1.0f, 2.0f);
        ui::Image* back = card->GetComponent<ui::Image>();
        engine::GameObject* top = Height(Row(card, "Top", 6.0f), 60.0f);
        // The number selects both the card and its picture: card 1 shows prize_1, and so on to 3.
        Width(Block(top, "Prize", ui::Color::White(), ("Art/Prizes/prize_" + std::to_string(k)).c_str())->gameObject(), 60.0f);
        ui::Text* score = Dyn(top, "Score", style::type::Small, style::TextDim, ui::TextAnchor::MiddleRight);
        Flex(score->gameObject());
        ui::Text* nameLabel = Dyn(card, "Name", style::type::Caption, style::Text, ui::TextAnchor::MiddleCenter, true);
        Height(nameLabel->gameObject(), 60.0f);
        medalSlots->push_back({card, back, nullptr, nameLabel, score});
    }
    auto listSlots = std::make_shared<std::vector<Slot>>();
    // A fixed pool of 20 rows. Shorter lists hide the rest, and entries past the twentieth are not
    // drawn, so a longer list from the manager needs a larger pool.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* row = Height(Row(lists, "Row" + std::to_string(i), 12.0f, {24, 24, 0, 0}), 50.0f);
        ui::Image* back = row->AddComponent<ui::Image>();
        back->color = style::Surface;
        ui::Text* rank = Dyn(row, "Rank", style::type::Small, style::Accent, ui::TextAnchor::MiddleLeft, true);
        Width(rank->gameObject(), 90.0f);
        ui::Text* nameLabel = Dyn(row, "Name", style::type::Small, style::Text, ui::TextAnchor::MiddleLeft);
        Flex(nameLabel->gameObject());
        ui::Text* score = Dyn(row, "Score", style::type::Small, style::TextDim, ui::TextAnchor::MiddleRight);
        Width(score->gameObject(), 200.0f);
        listSlots->push_back({row, back, rank, nameLabel, score});
    }

    // The rules.
    engine::GameObject* rules = Flex(Column(page, "Rules", 6.0f));
    Height(Label(rules, "RulesTitle", key(competition ? "rules_title" : "points_title"),
                 {style::type::Heading, style::Accent})->gameObject(),
           80.0f);
    // Adds one line of the form "+value". The number is written once at build time, so the
    // manager's values must be final before this builder runs.
    auto ruleLine = [&](const char* lineName, const Key& caption, int value) {
        engine::GameObject* row = Height(Row(rules, lineName, 12.0f, {24, 24, 0, 0}), 64.0f);
        row->AddComponent<ui::Image>()->color = style::Surface;
        Flex(Label(row, "Caption", caption, Left({style::type::Label, style::Text}))->gameObject());
        Width(Literal(row, "Value", "+" + std::to_string(value), {style::type::Label, style::Accent})->gameObject(), 150.0f);
        Width(Label(row, "Points", key("overpoint_text"), Left({style::type::Caption, style::TextDim}))->gameObject(), 180.0f);
    };
    if (competition) {
        // The position is the rating: entry 0 is the value for one star, entry 1 for two stars.
        for (size_t i = 0; i < m->_ratingsValueList.size(); ++i) {
            engine::GameObject* row = Height(Row(rules, "Rating" + std::to_string(i + 1), 12.0f, {24, 24, 0, 0}), 52.0f);
            row->AddComponent<ui::Image>()->color = style::Surface;
            Flex(Label(row, "Caption", key("rating_content_text"), Left({style::type::Caption, style::TextDim}))->gameObject());
            Width(Literal(row, "Stars", std::to_string(i + 1) + " *", {style::type::Caption, style::Accent})->gameObject(), 120.0f);
            Width(Literal(row, "Value", "+" + std::to_string(m->_ratingsValueList[i]), {style::type::Label, style::Accent})
                      ->gameObject(),
                  150.0f);
        }
    } else {
        Height(Label(rules, "PointsContent", key("points_content_text"), {style::type::Caption, style::TextDim})->gameObject(),
               60.0f);
    }
    Height(Label(rules, "ResultTitle", key("result_title"), {style::type::Label, style::Accent})->gameObject(), 60.0f);
    ruleLine("Win", key("result_win_text"), m->_resultWinValue);
    // The two boards share the field for the middle result: a disqualification on the competition
    // board, a draw in the one-on-one.
    ruleLine(competition ? "DQ" : "Draw", key(competition ? "result_dq_text" : "result_draw_text"), m->_resultSecondValue);
    ruleLine("Lose", key("result_lose_text"), m->_resultLoseValue);
    engine::GameObject* gear = Column(rules, "Gear", 8.0f);
    Height(gear, 216.0f);
    Height(Literal(gear, "GearTitle", "", {style::type::Label, style::Accent})->gameObject(), 0.0f);
    struct GearRefs {
        engine::GameObject* row;
        ui::Image* mark;
        ui::Text* title;
    };
    auto gearRows = std::make_shared<std::vector<GearRefs>>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* row = Height(Row(gear, "GearLine" + std::to_string(i), 12.0f, {24, 24, 6, 6}), 104.0f);
        row->AddComponent<ui::Image>()->color = style::Raised;
        ui::Image* mark = Block(row, "Mark", ui::Color::White());
        Width(mark->gameObject(), 90.0f);
        ui::Text* title = Dyn(row, "Title", style::type::Caption, style::Text, ui::TextAnchor::MiddleLeft, true);
        Flex(title->gameObject());
        Width(Literal(row, "Value", "+" + std::to_string(m->_usingGearsValue[static_cast<size_t>(i)]) + "%",
                      {style::type::Label, style::Accent})
                  ->gameObject(),
              150.0f);
        gearRows->push_back({row, mark, title});
    }

    // The prizes.
    engine::GameObject* prizes = Flex(Column(page, "Prizes", 8.0f));
    Height(Label(prizes, "PrizesText", key("prizes_text"), {style::type::Label, style::TextDim})->gameObject(), 80.0f);
    // The prize list as shown to the player: place 7 falls under "4 - 10" with 750 and picture 4.
    // First place carries a title on both boards, second place only in the competition. What is
    // really paid comes from home::PlaceBonus, so a change to the amounts has to be made in both
    // places.
    const struct {
        const char* places;
        int bonus;
        int picture;
        bool title;
    } tiers[] = {{"1", 2500, 1, true}, {"2", 1500, 2, competition}, {"3", 1000, 3, false}, {"4 - 10", 750, 4, false},
                 {"11 - 25", 500, 5, false}, {"26 - 50", 250, 5, false}, {"51 - 100", 100, 5, false},
                 {"101 - 500", 50, 5, false}};
    int tierIndex = 0;
    for (const auto& t : tiers) {
        engine::GameObject* row = Height(Row(prizes, "Tier" + std::to_string(tierIndex++), 12.0f, {24, 24, 0, 0}), 96.0f);
        row->AddComponent<ui::Image>()->color = style::Surface;
        Width(Block(row, "Prize", ui::Color::White(), ("Art/Prizes/prize_" + std::to_string(t.picture)).c_str())->gameObject(),
              86.0f);
        Width(Literal(row, "Places", t.places, {style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true})->gameObject(),
              230.0f);
        Flex(Literal(row, "Bonus", "+" + std::to_string(t.bonus), {style::type::Label, style::Accent})->gameObject());
        if (t.title) Width(Label(row, "Title", key("title_prize_text"), {style::type::Caption, style::Accent})->gameObject(), 260.0f);
    }

    engine::GameObject* bottom = Height(Row(page, "Bottom", 16.0f), style::ButtonHeight);
    Button(bottom, "BackButton", Key{"HOME_STATE", "back"}, [m] { m->BackButton(); }, Tone::Quiet);
    // Only the one-on-one board offers a match from here, so the competition's bottom row holds
    // Back alone.
    if (!competition) Button(bottom, "Go1on1Button", key("go1on1_text"), [m] { m->Go1on1Button(); }, Tone::Primary);

    // Gives the player's own row a sprite to carry its highlight; the other rows have none.
    auto mine = engine::Resources::LoadSprite("UI/white");
    view.Add([=] {
        if (!m->_screen->activeInHierarchy()) return;
        SetText(endCaption, m->_endTimeText);
        SetText(endTime, m->_endTimeInfo);
        SetText(winnerName, home::ShownBoardName(m->_beltUserInfo));
        SetText(offlineNote, m->_offlineNotice);
        Show(offlineBack->gameObject(), !m->_offlineNotice.empty());
        // This is the manager's current page and hides the builder's object of the same name
        // inside the lambda. Exactly one value holds at a time, so at most one of the three
        // columns below is shown.
        const auto page = m->_page;
        Show(lists, page == HomeBoardScreenManager::Page::Lists);
        Show(rules, page == HomeBoardScreenManager::Page::Rules);
        Show(prizes, page == HomeBoardScreenManager::Page::Prizes);
        // The open tab takes the primary tone and the other two the quiet one, recalculated on
        // each refresh.
        boardTab->gameObject()->GetComponent<ui::Image>()->color =
            ToneColor(page == HomeBoardScreenManager::Page::Lists ? Tone::Primary : Tone::Quiet);
        rulesTab->gameObject()->GetComponent<ui::Image>()->color =
            ToneColor(page == HomeBoardScreenManager::Page::Rules ? Tone::Primary : Tone::Quiet);
        prizesTab->gameObject()->GetComponent<ui::Image>()->color =
            ToneColor(page == HomeBoardScreenManager::Page::Prizes ? Tone::Primary : Tone::Quiet);
        // Stops at the shorter of the two lists, so fewer than three winners cause no read past
        // the end.
        for (size_t k = 0; k < medalSlots->size() && k < m->_medalRows.size(); ++k) {
            const auto& row = m->_medalRows[k];
            const Slot& s = (*medalSlots)[k];
            SetText(s.name, home::ShownBoardName(row.name));
            // A score of zero or below is left blank, and the cast drops any fraction: 12.9 would
            // read "12".
            SetText(s.score, row.score > 0 ? std::to_string(static_cast<int>(row.score)) : "");
            s.back->color = row.mine ? style::Accent.WithAlpha(0.55f) : style::Surface;
        }
        for (size_t i = 0; i < listSlots->size(); ++i) {
            const Slot& s = (*listSlots)[i];
            const bool has = i < m->_listRows.size();
            Show(s.obj, has);
            if (!has) continue;
            const auto& row = m->_listRows[i];
            const bool entry = row.kind == home::BoardRow::Kind::Entry;
            // Ranks from 4 up are printed; an entry ranked above that gets no number, a separator
            // shows "...", and any other row stays blank.
            SetText(s.rank, entry && row.rank >= 4 ? std::to_string(row.rank) : (row.kind == home::BoardRow::Kind::Separator ? "..." : ""));
            SetText(s.name, entry ? home::ShownBoardName(row.name) : "");
            SetText(s.score, entry && row.score > 0 ? std::to_string(static_cast<int>(row.score)) : "");
            // The player's row is tested first, so its highlight wins over the plain colour. Rows
            // that are not entries are transparent, which makes a separator look like a gap
            // between two blocks.
            s.back->color = row.mine ? style::Accent.WithAlpha(0.55f) : entry ? style::Surface : style::Clear;
            // Rows are reused as the list moves, so the sprite is also taken away here; otherwise
            // an old highlight would remain on someone else's row.
            s.back->sprite = row.mine ? mine : nullptr;
        }
        Show(gear, m->_gearRules.blockShown);
        // The same order as the two lines built above: this month, then last month. Each is hidden
        // on its own when its rule does not apply.
        const home::GearLine* lines[2] = {&m->_gearRules.thisMonth, &m->_gearRules.lastMonth};
        for (int i = 0; i < 2; ++i) {
            const GearRefs& g = (*gearRows)[static_cast<size_t>(i)];
            Show(g.row, lines[i]->shown);
            SetText(g.title, m->_gearTitle[i]);
            SetSprite(g.mark, m->_gearMark[i]);
        }
    });
}

// --- the board reward --------------------------------------------------------------------------

void BuildReward(engine::GameObject* content, HomeProgressRewardManager* m, HomeView& view) {
    // Shows the figures that HomeProgressRewardManager::Open prepared: picture, place, bonus and
    // the belt of a title. Paying has already happened by then, so drawing this page again changes
    // nothing in the record.
    engine::GameObject* page = SubPage(content, "Reward");
    m->_rewardScreen = page;
    Height(Label(page, "Title", Key{"SHOP_STATE", "congrat_title"},
                 {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           140.0f);
    engine::GameObject* holder = Height(Fill(page, "PrizeHolder"), 520.0f);
    holder->AddComponent<ui::LayoutElement>()->preferredHeight = 520.0f;
    ui::Image* prize = Block(holder, "Prize", ui::Color::White());
    prize->gameObject()->rect.sizeDelta = {480, 480};
    ui::Text* position = Dyn(page, "Position", style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true);
    Height(position->gameObject(), 110.0f);
    ui::Text* bonus = Dyn(page, "Bonus", style::type::Title, style::Success, ui::TextAnchor::MiddleCenter, true);
    Height(bonus->gameObject(), 120.0f);
    ui::Image* belt = Block(page, "Belt", ui::Color::White());
    Height(belt->gameObject(), 250.0f);
    Spacer(page, 20.0f);
    ui::Button* next = Button(page, "NextButton", Key{"SHOP_STATE", "next_btn"}, [m] { m->NextButton(); });
    Height(next->gameObject(), style::ButtonHeight);
    // Lets the manager dim the button and block it with two fields, which NextButton sets before
    // it starts saving.
    auto* group = next->gameObject()->AddComponent<ui::CanvasGroup>();
    auto over = std::make_shared<std::string>();
    view.Add([=] {
        if (!m->_rewardScreen->activeInHierarchy()) return;
        SetSprite(prize, m->_itemImage);
        Show(prize->gameObject(), m->_itemImage != nullptr);
        SetText(position, m->_position_text);
        const std::string overText = LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText("over") : "";
        // A bonus of 750 reads "+750" followed by the translated word; without a bonus the line is
        // empty but keeps its height.
        SetText(bonus, m->_bonusPaid > 0 ? "+" + std::to_string(m->_bonusPaid) + " " + overText : "");
        const PlayerData* p = Player();
        // Passes 1 only when this opening paid a bonus. The manager's pending flag is not used,
        // because the view goes by what was paid on this visit.
        const char* title = p ? home::BoardTitleFor(m->_nRewardMode == 2 ? home::BoardKind::Multiplay : home::BoardKind::Competition,
                                                    m->_bonusPaid > 0 ? 1 : 0, m->_place)
                              : nullptr;
        // No title means no belt: the image is hidden and its old sprite does not matter.
        Show(belt->gameObject(), title != nullptr);
        if (title) SetSprite(belt, engine::Resources::LoadSprite(std::string("Promotions/Assets/promotion_") + title + "_belt"));
        group->alpha = m->_nextAlpha;
        group->interactable = m->_nextInteractable;
    });
}

// The title-belt reveal of a won board title, over the whole screen.
void BuildBeltReveal(engine::GameObject* root, HomeProgressRewardManager* m, HomeView& view) {
    // The component sits on the holder while only the panel beneath it is switched, so hiding the
    // panel does not switch off the object that runs the reveal.
    engine::GameObject* holder = Fill(root, "BeltReveal");
    auto* belt = holder->AddComponent<WorldPromotionUnlockBeltManager>();
    belt->celebratesBoardReward = true;
    // From here on the reward manager updates the reveal in its KUpdate and adds its own listener
    // to the Next button there.
    m->belt = belt;
    engine::GameObject* panel = Column(holder, "Panel", 24.0f, {style::Margin, style::Margin, 260.0f, 200.0f});
    panel->rect.anchorMin = {0, 0};
    panel->rect.anchorMax = {1, 1};
    panel->rect.sizeDelta = {0, 0};
    // The drawing orders set in this file are 900 for the tutorial's dimming, 950 for a raised
    // tab, 1500 for the challenge card, 1800 here and 2000 for the next-day overlay. A new layer
    // has to find its place among them.
    panel->AddComponent<ui::Canvas>()->SetOrder(1800);
    ui::Image* backdrop = panel->AddComponent<ui::Image>();
    backdrop->color = style::Backdrop;
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    ui::Text* congrat = Dyn(panel, "Congrat", style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true);
    Height(congrat->gameObject(), 130.0f);
    ui::Text* unlocked = Dyn(panel, "Unlocked", style::type::Label, style::TextDim);
    Height(unlocked->gameObject(), 70.0f);
    ui::Text* title = Dyn(panel, "TitleName", style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true);
    Height(title->gameObject(), 120.0f);
    ui::Image* beltImage = Block(panel, "Belt", ui::Color::White());
    Height(beltImage->gameObject(), 460.0f);
    Flex(Spacer(panel, 10.0f));
    ui::Button* next = Button(panel, "NextButton", Key{"SHOP_STATE", "next_btn"}, [belt] { belt->NextButton(); });
    Height(next->gameObject(), style::ButtonHeight);
    auto* nextGroup = next->gameObject()->AddComponent<ui::CanvasGroup>();
    panel->SetActive(false);
    view.Add([=] {
        // Runs before the early return, so the refresh that follows the closing still hides the
        // panel. The reward manager raises that last change on purpose, one update after the
        // reveal ends.
        Show(panel, belt->IsOpen());
        if (!belt->IsOpen()) return;
        group->alpha = 1.0f;
        SetText(congrat, belt->congrat_title);
        SetText(unlocked, belt->youveunlock_title);
        SetText(title, belt->titleNameText);
        SetSprite(beltImage, engine::Resources::LoadSprite(belt->beltPath));
        // Only the lower end is limited, so a negative alpha from the animation counts as
        // invisible.
        beltImage->color = ui::Color(1, 1, 1, std::max(belt->beltAlpha, 0.0f));
        // A lightning strike flashes the backdrop.
        const float flash = std::clamp(belt->lightningAlpha, 0.0f, 1.0f) * 0.35f;
        backdrop->color = ui::Color(style::Backdrop.r + (1 - style::Backdrop.r) * flash,
                                    style::Backdrop.g + (1 - style::Backdrop.g) * flash,
                                    style::Backdrop.b + (1 - style::Backdrop.b) * flash, 1.0f);
        nextGroup->alpha = belt->nextAlpha;
        nextGroup->interactable = belt->nextInteractable;
    });
}

// The show's level-up, unlocked-promotions and perks panels, walked after a board reward that
// raised the over; the walk always ends back on the main screen.
void BuildRewardFollowUps(engine::GameObject* root, HomeProgressRewardManager* m, PanelStack* panels) {
    // Only the panels are made here, once. The behaviour is set in ProcessReward, which fills in
    // the chain's options before each start.
    m->rewards.Build(root, panels, "SHOP_STATE", "hasbeenunlock_title");
}

// --- the incident of the day -------------------------------------------------------------------

void BuildIncident(ScreenBuildContext& ctx, engine::GameObject* content, HomeIncidentManager* m, HomeView& view) {
    // Builds the day's incident: a post, a question, three answers and a confirm button. The
    // manager decides the look of each answer and which buttons are visible; this page only
    // translates those into colours and flags.
    engine::GameObject* page = SubPage(content, "Incident");
    m->_incidentScreen = page;
    // Room under the top bar for the tutorial's exit button while the tutorial runs.
    engine::GameObject* exitRoom = Spacer(page, TutorialExitRoom);
    engine::GameObject* head = Height(Row(page, "Header", 16.0f), 100.0f);
    Label(head, "InterviewTitle", ctx.key("interview_title"), Left({style::type::Heading, style::Accent}));
    ui::Button* back = Button(head, "BackButton", ctx.key("back"), [m] { m->GoToMain(); }, Tone::Quiet, style::type::Caption);
    Width(back->gameObject(), 220.0f);

    // The post.
    engine::GameObject* post = Card(page, "Post", 560.0f, 10.0f);
    engine::GameObject* postHead = Height(Row(post, "Head", 16.0f), 130.0f);
    ui::Image* logo = Block(postHead, "Logo", ui::Color::White());
    Width(logo->gameObject(), 260.0f);
    engine::GameObject* names = Flex(Column(postHead, "Names", 2.0f));
    ui::Text* pubName = Dyn(names, "Name", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);
    ui::Text* nick = Dyn(names, "NickName", style::type::Small, style::TextDim, ui::TextAnchor::MiddleLeft);
    ui::Text* postText = Dyn(post, "Text", style::type::Caption, style::Text, ui::TextAnchor::UpperLeft);
    postText->richText = true;
    Height(postText->gameObject(), 320.0f);
    ui::Text* date = Dyn(post, "Date", style::type::Small, style::TextDim, ui::TextAnchor::MiddleRight);
    Height(date->gameObject(), 40.0f);

    ui::Text* question = Dyn(page, "Question", style::type::Label, style::Accent);
    question->richText = true;
    Height(question->gameObject(), 130.0f);
    ui::Text* instructions = Dyn(page, "Instructions", style::type::Caption, style::TextDim);
    Height(instructions->gameObject(), 60.0f);
    // The refresher takes a copy of this list, so the buttons stay reachable after the function
    // has returned.
    std::vector<ui::Button*> answers;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, so the handlers report 0, 1 and 2 and match the
        // manager's arrays of answers and looks.
        ui::Button* a = LiteralButton(page, "Answer" + std::to_string(i), "", [m, i] { m->SelectedOption(i); }, Tone::Quiet,
                                      style::type::Caption);
        CaptionOf(a)->richText = true;
        Height(a->gameObject(), 130.0f);
        answers.push_back(a);
    }
    ui::Button* confirm = LiteralButton(page, "ConfirmButton", "", [m] { m->Confirm(); }, Tone::Primary);
    Height(confirm->gameObject(), style::ButtonHeight);
    auto* confirmGroup = confirm->gameObject()->AddComponent<ui::CanvasGroup>();
    view.Add([=] {
        if (!m->_incidentScreen->activeInHierarchy()) return;
        exitRoom->SetActive(TutorialRunning());
        SetSprite(logo, m->logo);
        SetText(pubName, m->_twitterName);
        SetText(nick, m->_twitterNickName);
        SetText(postText, m->_newsText);
        SetText(date, m->_dateText);
        SetText(question, m->_question);
        SetText(instructions, m->_instructions);
        for (int i = 0; i < 3; ++i) {
            SetText(CaptionOf(answers[static_cast<size_t>(i)]), m->_answers[static_cast<size_t>(i)]);
            // Muted is the colour for a look that has no case below. The colour is set on each
            // refresh, so a look that is reset also loses its old colour.
            ui::Color c = style::Muted;
            switch (m->_answerLooks[static_cast<size_t>(i)]) {
                case HomeIncidentManager::Look::Selected: c = style::Accent; break;
                case HomeIncidentManager::Look::Correct: c = style::Success; break;
                case HomeIncidentManager::Look::Wrong: c = style::Danger; break;
                case HomeIncidentManager::Look::Neutral: c = style::Raised; break;
                default: break;
            }
            answers[static_cast<size_t>(i)]->gameObject()->GetComponent<ui::Image>()->color = c;
        }
        SetText(CaptionOf(confirm), m->_confirmText);
        // Shown through its canvas group and not by switching the object off, unlike the back
        // button below.
        confirmGroup->SetShown(m->_confirmShown);
        Show(back->gameObject(), m->_backShown);
    });
}

// Builds the page on which the incident's reward is taken: four rows, each tied to one item of the
// manager's list, and a confirm button that the manager reveals when it is due.
void BuildIncidentReward(ScreenBuildContext& ctx, engine::GameObject* content, HomeIncidentRewardManager* m,
                         HomeView& view) {
    engine::GameObject* page = SubPage(content, "IncidentReward");
    m->_rewardScreen = page;
    engine::GameObject* exitRoom = Spacer(page, TutorialExitRoom);
    ui::Text* title = Dyn(page, "Title", style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true);
    Height(title->gameObject(), 120.0f);
    ui::Text* description = Dyn(page, "Description", style::type::Label, style::TextDim);
    Height(description->gameObject(), 80.0f);
    // Matched to the reward items by position alone, so the order here must follow that of the
    // manager's list.
    const char* icons[4] = {"UI/icon_contract", "UI/icon_manager", "UI/icon_referee", "UI/icon_miles"};
    struct RowRefs {
        ui::CanvasGroup* group;
        ui::Text* name;
        ui::Text* position;
        ui::Text* count;
        ui::Button* left;
        ui::Button* right;
        ui::Button* pink;
    };
    auto rows = std::make_shared<std::vector<RowRefs>>();
    for (int i = 0; i < 4; ++i) {
        // The row's buttons keep this pointer, so the manager's list must not be resized or
        // rebuilt once the page exists.
        UIIncidentRewardItem* item = &m->_rewardItemUIList[static_cast<size_t>(i)];
        engine::GameObject* row = Height(Row(page, "Row" + std::to_string(i), 12.0f, {20, 20, 10, 10}), 210.0f);
        row->AddComponent<ui::Image>()->color = style::Surface;
        auto* group = row->AddComponent<ui::CanvasGroup>();
        Width(Block(row, "Picture", ui::Color::White(), icons[i])->gameObject(), 130.0f);
        engine::GameObject* col = Flex(Column(row, "Text", 4.0f));
        ui::Text* name = Dyn(col, "Name", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);
        engine::GameObject* pos = Height(Row(col, "Position", 6.0f), 70.0f);
        // The item only changes its own fields; the call to changed afterwards is what brings the
        // new position onto the screen. The other buttons of the row follow the same pattern.
        ui::Button* left = LiteralButton(pos, "Left", "<", [item, m] { item->LeftButton(); m->changed.Invoke(); }, Tone::Flat);
        Width(left->gameObject(), 70.0f);
        ui::Text* position = Dyn(pos, "Text", style::type::Caption, style::TextDim);
        Flex(position->gameObject());
        ui::Button* right = LiteralButton(pos, "Right", ">", [item, m] { item->RightButton(); m->changed.Invoke(); }, Tone::Flat);
        Width(right->gameObject(), 70.0f);
        ui::Text* count = Dyn(row, "Count", style::type::Heading, style::Accent);
        Width(count->gameObject(), 140.0f);
        ui::Button* pink = LiteralButton(row, "PinkButton", "", [item, m] { item->PinkButton(); m->changed.Invoke(); }, Tone::Danger,
                                         style::type::Caption);
        Width(pink->gameObject(), 200.0f);
        rows->push_back({group, name, position, count, left, right, pink});
    }
    ui::Button* confirm = Button(page, "ConfirmButton", ctx.key("CONFIRM"), [m] { m->ConfirmButton(); });
    Height(confirm->gameObject(), style::ButtonHeight);
    auto* confirmGroup = confirm->gameObject()->AddComponent<ui::CanvasGroup>();
    view.Add([=] {
        if (!m->_rewardScreen->activeInHierarchy()) return;
        exitRoom->SetActive(TutorialRunning());
        SetText(title, m->_title);
        SetText(description, m->_description);
        for (size_t i = 0; i < rows->size(); ++i) {
            const RowRefs& r = (*rows)[i];
            const UIIncidentRewardItem& item = m->_rewardItemUIList[i];
            SetText(r.name, item._itemNameText);
            SetText(r.position, item._itemPositionText);
            // The label's parent is the row with both arrows, so one call hides the whole position
            // picker.
            Show(r.position->gameObject()->parent(), item._positionShown);
            SetText(r.count, item._itemCount);
            Show(r.left->gameObject(), item._leftShown);
            Show(r.right->gameObject(), item._rightShown);
            SetText(CaptionOf(r.pink), item._buttonText);
            // Both the button's own flag and the item's must allow a tap.
            r.pink->interactable = item._pinkInteractable && item._interactable;
            r.group->alpha = item._alpha;
            r.group->interactable = item._interactable;
        }
        confirmGroup->SetShown(m->_confirmShown);
    });
}

// --- dialogs, the overlay and the challenge card ----------------------------------------------

void BuildDialogs(ScreenBuildContext& ctx, engine::GameObject* root, HomeHub* hub, PanelStack* panels) {
    // Three dialogs built alike: a manager on the root, a dialog whose answers call that manager,
    // then the panel and the panel stack handed to it, and at last the manager handed to the hub.
    // A manager needs both the panel and the stack before the hub can open its dialog.
    auto* miles = root->AddComponent<HomeNotEnoughMilesManager>();
    Dialog m = ConfirmDialog(root, "NotEnoughMiles",
                             {.title = ctx.key("not_enough_miles"), .body = ctx.key("not_enough_description"),
                              .yes = ctx.key("not_enough_yes_btn"), .no = ctx.key("not_enough_no_btn"),
                              .onYes = [miles] { miles->YesButton(); }, .onNo = [miles] { miles->NoButton(); },
                              .yesTone = Tone::Primary});
    // Set after the dialog is built, because the dialog's handlers already need the manager and
    // the manager needs the finished panel.
    miles->_notEnoughScreen = m.panel;
    miles->_panels = panels;
    hub->_notEnoughMilesManager = miles;

    auto* noShow = root->AddComponent<HomeNoShowManager>();
    Dialog n = ConfirmDialog(root, "NoShow",
                             {.title = ctx.key("noShowEvent_title"), .body = ctx.key("noShowEvent_description"),
                              .yes = ctx.key("noShowEvent_yes_btn"), .no = ctx.key("noShowEvent_no_btn"),
                              .onYes = [noShow] { noShow->YesButton(); }, .onNo = [noShow] { noShow->NoButton(); }});
    noShow->_noShowScreen = n.panel;
    noShow->_panels = panels;
    hub->_noShowManager = noShow;

    auto* exit = root->AddComponent<HomeExitGameManager>();
    Dialog e = ConfirmDialog(root, "ExitGame",
                             {.title = ctx.key("exit_game_title"), .body = ctx.key("exit_game_description"),
                              .yes = ctx.key("exit_game_yes_btn"), .no = ctx.key("exit_game_no_btn"),
                              .onYes = [exit] { exit->YesButton(); }, .onNo = [exit] { exit->NoButton(); }});
    exit->_exitScreen = e.panel;
    exit->_panels = panels;
    hub->_exitManager = exit;
}

// Builds the overlay between two days. The component lives on the holder and switches the child
// screen, so hiding the screen leaves the object with the component active.
HomeNextDayTransitionManager* BuildNextDay(ScreenBuildContext& ctx, engine::GameObject* root) {
    engine::GameObject* holder = Fill(root, "NextDayHolder");
    auto* overlay = holder->AddComponent<HomeNextDayTransitionManager>();
    engine::GameObject* screen = Fill(holder, "NextDay");
    // The highest order in this file: the overlay covers dialogs of lower order, the challenge
    // card and the belt reveal, so the refresh behind it is not seen.
    screen->AddComponent<ui::Canvas>()->SetOrder(2000);
    // The picture itself is opaque; fading is the work of the canvas group over it, which takes
    // the caption along.
    screen->AddComponent<ui::Image>()->color = ui::Color(0.02f, 0.02f, 0.04f, 1.0f);
    overlay->_canvasGroup = screen->AddComponent<ui::CanvasGroup>();
    // The caption spans the overlay (a label with no size of its own wraps after each letter).
    ui::Text* caption =
        Label(screen, "Caption", ctx.key("nextday"), {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true});
    FillParent(caption->gameObject(), {style::Margin, style::Margin, 0.0f, 0.0f});
    screen->SetActive(false);
    overlay->_transitionScreen = screen;
    overlay->_timeToFade = 0.5f;
    // Longer than the class's default of 0.3, while the fade time above equals its default.
    overlay->_timeWaiting = 0.4f;
    return overlay;
}

constexpr float ChallengeCardHeight = 150.0f;

// Builds the notice of a finished challenge. The card's object and two callbacks are handed to the
// component, which decides when to show it.
UIDailyChallengeNotification* BuildChallengeCard(engine::GameObject* root) {
    engine::GameObject* holder = Fill(root, "ChallengeCardHolder");
    holder->AddComponent<ui::Canvas>()->SetOrder(1500);
    auto* card = holder->AddComponent<UIDailyChallengeNotification>();
    engine::GameObject* panel = Row(holder, "ChallengeCard", 16.0f, {24, 24, 12, 12});
    panel->rect.anchorMin = {0.5f, 1.0f};
    panel->rect.anchorMax = {0.5f, 1.0f};
    // Anchored to the top edge by its own bottom edge, so at an offset of 0 the card lies just
    // outside the screen.
    panel->rect.pivot = {0.5f, 0.0f};
    panel->rect.sizeDelta = {900.0f, ChallengeCardHeight};
    // A passing notice never takes a tap meant for what lies under it.
    auto* panelBack = panel->AddComponent<ui::Image>();
    panelBack->color = style::Raised;
    panelBack->raycastTarget = false;
    ui::Image* icon = Block(panel, "Icon", ui::Color::White(), "UI/check");
    icon->raycastTarget = false;
    Width(icon->gameObject(), 100.0f);
    ui::Text* text = Dyn(panel, "Text", style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true);
    Flex(text->gameObject());
    ui::Text* count = Dyn(panel, "Count", style::type::Heading, style::Success);
    Width(count->gameObject(), 140.0f);
    card->_notificationUI = panel;
    // As an offset from that start, 190 down puts the card's bottom 190 below the top edge and,
    // with its height of 150, its top 40 below it. Changing the height moves that gap.
    card->_position = {0.0f, -190.0f};
    // While the tutorial runs, its title, its exit button and the trainer's guide hold the
    // screen: a finished challenge waits its turn and is announced once the tutorial is over.
    card->holdBack = [] { return TutorialRunning(); };
    // Called with the challenge to announce, so one card serves them all. The description is a
    // language key, which is shown as it is when there is no language manager.
    card->fillCard = [text, count](const DailyChallengesDataManager::DailyChallenge& c) {
        text->SetText(LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(c.challengeDescription)
                                                    : c.challengeDescription);
        count->SetText(std::to_string(c.ChallengeProgress()) + "/" + std::to_string(c.challengeQuantity));
    };
    return card;
}

}  // namespace

// Puts the screen together in a fixed order: root, managers, pages, tab bar, overlays, and last
// the wiring that makes changes visible. The state returned is what the caller uses to enter the
// screen.
HomeMenuState* BuildHomeScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<HomeManager>();
    PanelStack* panels = PanelStack::Of(root);
    // Shared, because it must live on after this function: the refreshView lambda below keeps it.
    auto view = std::make_shared<HomeView>();

    engine::GameObject* page = Page(root, 12.0f, BarPadding(true, true, 40.0f));
    manager->screen = page;
    TopBar top = BuildTopBar(page);
    engine::GameObject* content = Flex(Column(page, "Content", 0.0f));

    // The hub goes on the root, the sub-managers on the content object. Content stays active while
    // the pages below it are switched, so a manager whose page is hidden is not switched off with
    // it.
    auto* hub = root->AddComponent<HomeHub>();
    manager->hub = hub;
    hub->_mainManager = content->AddComponent<HomeMainManager>();
    hub->_levelManager = content->AddComponent<HomeLevelManager>();
    hub->levelUpTutorialManager = content->AddComponent<HomeLevelUpTutorialManager>();
    hub->_challengesManager = content->AddComponent<HomeChallengesManager>();
    hub->_competitionManager = content->AddComponent<HomeCompetitionManager>();
    hub->_multiplayManager = content->AddComponent<HomeMultiplayManager>();
    hub->_progressRewardManager = content->AddComponent<HomeProgressRewardManager>();
    hub->_incidentManager = content->AddComponent<HomeIncidentManager>();
    // Hangs on the incident manager and not on the hub, and has to be set before
    // BuildIncidentReward is called with it.
    hub->_incidentManager->_rewardManager = content->AddComponent<HomeIncidentRewardManager>();

    // Each of these adds one hidden page to the same content column; the managers later show the
    // page they own.
    BuildMain(ctx, content, hub->_mainManager, *view);
    BuildLevel(ctx, content, hub->_levelManager, *view);
    BuildChallenges(ctx, content, hub->_challengesManager, *view);
    BuildBoard(content, hub->_competitionManager, *view);
    BuildBoard(content, hub->_multiplayManager, *view);
    BuildReward(content, hub->_progressRewardManager, *view);
    BuildIncident(ctx, content, hub->_incidentManager, *view);
    BuildIncidentReward(ctx, content, hub->_incidentManager->_rewardManager, *view);

    // The tab bar; its last tab is the settings button on the main screen and Back elsewhere.
    engine::GameObject* tabs =
        TabBar(page, {
                         {"HomeButton", ctx.key("home"), [hub] { hub->HomeButton(); }, true},
                         {"LockerButton", ctx.key("locker"), [hub] { hub->LockerButton(); }},
                         {"WorldButton", ctx.key("world"), [hub] { hub->WorldButton(); }},
                         {"ShopButton", ctx.key("shop"), [hub] { hub->ShopButton(); }},
                         {"SettingsButton", ctx.key("settings"), [hub] { hub->SettingsButton(); }},
                     });
    ui::Text* settingsCaption = nullptr;
    ui::Button* homeTab = nullptr;
    // The last tab's caption follows the sub-screen while the screen is live.
    if (engine::GameObject* s = tabs->Find("SettingsButton")) settingsCaption = CaptionOf(s->GetComponent<ui::Button>());
    if (engine::GameObject* h = tabs->Find("HomeButton")) homeTab = h->GetComponent<ui::Button>();

    // These go on the root, after the page, and not into the content column, since they lie over
    // the whole screen.
    BuildHints(ctx, root, hub->levelUpTutorialManager, panels, *view);
    BuildDialogs(ctx, root, hub, panels);
    hub->_nextDayTransitionManager = BuildNextDay(ctx, root);
    hub->_challengeNotification = BuildChallengeCard(root);
    BuildBeltReveal(root, hub->_progressRewardManager, *view);
    BuildRewardFollowUps(root, hub->_progressRewardManager, panels);

    // The tutorial's dimming, with the tab of the step raised above it.
    engine::GameObject* dim = Backdrop(root, "TutorialDim", style::Scrim);
    dim->AddComponent<ui::Canvas>()->SetOrder(900);
    // The guide's card stands just above the tab bar, over the raised tab it explains.
    engine::GameObject* guideCard = Column(dim, "Guide", 0.0f, {style::Padding, style::Padding, 24.0f, 24.0f});
    guideCard->AddComponent<ui::Image>()->color = style::Surface;
    // One assignment sets both anchors and the pivot to the bottom centre, so the offset below
    // measures from the screen's bottom to the card's bottom edge.
    guideCard->rect.anchorMin = guideCard->rect.anchorMax = guideCard->rect.pivot = {0.5f, 0.0f};
    guideCard->rect.sizeDelta = {style::DialogWidth, 300.0f};
    guideCard->rect.anchoredPosition = {0.0f, style::TabBarHeight + 40.0f + style::Gap};
    ui::Text* guide = Literal(guideCard, "Text", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Flex(guide->gameObject());
    dim->SetActive(false);
    // Gives a tab its own canvas, whose order can lift it out of the bar. A name that is not found
    // gives null, which the refresher checks.
    auto raise = [&](const char* tab) -> ui::Canvas* {
        engine::GameObject* t = tabs->Find(tab);
        return t ? t->AddComponent<ui::Canvas>() : nullptr;
    };
    ui::Canvas* worldCanvas = raise("WorldButton");
    ui::Canvas* shopCanvas = raise("ShopButton");
    view->Add([=] {
        // The guide is on for as long as the hub names a tab. Without one the dimming is hidden
        // and the text is left as it was.
        const bool guided = hub->_tabGuide != HomeHub::TabGuide::None;
        Show(dim, guided);
        if (guided)
            SetText(guide, LanguageDataManager::instance
                               ? LanguageDataManager::instance->LangNormalHomeText(
                                     hub->_tabGuide == HomeHub::TabGuide::World ? "world_tutorial_description"
                                                                                : "shop_tutorial_description")
                               : "");
        // 950 lies above the dimming's 900, so only the explained tab stays bright; 0 puts it back
        // under the dimming.
        if (worldCanvas) worldCanvas->SetOrder(hub->_tabGuide == HomeHub::TabGuide::World ? 950 : 0);
        if (shopCanvas) shopCanvas->SetOrder(hub->_tabGuide == HomeHub::TabGuide::Shop ? 950 : 0);
    });
    // The incident screen covers the tab bar: an answer once given is seen through to its
    // reward, never left half way for another screen.
    auto* tabsGroup = tabs->AddComponent<ui::CanvasGroup>();
    view->Add([=] {
        // One group covers all five tabs, so they are blocked and dimmed together and come back
        // together.
        tabsGroup->interactable = !hub->_inIncidents;
        tabsGroup->alpha = hub->_inIncidents ? 0.5f : 1.0f;
        if (settingsCaption) SetText(settingsCaption, hub->_settingsCaption);
        // Coloured from the hub's flag, so the home tab can lose its highlight while a sub-screen
        // is open.
        if (homeTab) homeTab->gameObject()->GetComponent<ui::Image>()->color = ToneColor(hub->_homeTabSelected ? Tone::Primary : Tone::Quiet);
    });
    // The top bar's widgets are not part of the view's refreshers; the hub calls this when the
    // date or the player's figures need drawing again.
    hub->headlineChanged = [top] {
        if (top.date) top.date->UpdateContent();
        if (top.player) top.player->UpdateContent();
    };
    // The lambda owns a share of the view, so the refreshers live as long as the manager keeps
    // this function.
    manager->refreshView = [view] { view->Refresh(); };
    // Every sub-screen's change reaches the one view: it is drawn from all of them together.
    const auto hear = [manager](engine::Action& changed) {
        changed.AddListener([manager] { manager->viewChanged.Invoke(); });
    };
    hear(hub->changed);
    hear(hub->_mainManager->changed);
    hear(hub->_levelManager->changed);
    hear(hub->levelUpTutorialManager->changed);
    hear(hub->_challengesManager->changed);
    hear(hub->_competitionManager->changed);
    hear(hub->_multiplayManager->changed);
    // Also brings the belt reveal's changes, which the reward manager passes on from its KUpdate;
    // the belt itself is not listened to here.
    hear(hub->_progressRewardManager->changed);
    hear(hub->_incidentManager->changed);
    hear(hub->_incidentManager->_rewardManager->changed);
    // Uses both viewChanged and refreshView, so it comes after they are set. AtFlush leaves the
    // drawing to the feed's flush, not to the middle of the manager call that raised the change.
    manager->view.Listen(manager->viewChanged, manager->refreshView, ViewFeed::When::AtFlush);
    return ctx.CreateState<kHomeScreen>(manager);
}
