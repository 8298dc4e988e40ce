/*
 * Builds the world screen once and keeps it in step with its managers. The managers are created
 * and wired first, then each page and dialog is laid out with buttons that only call into a
 * manager. All display goes the other way: the refreshView closure stored on WorldManager reads
 * the managers' public fields and writes texts, pictures, colours and visibility. Pages share one
 * column and are switched on and off there. A few shared pointers carry state between refreshView
 * and the button or list closures, since each closure holds its own copies.
 */
#include "world/WorldScreen.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "engine/Resources.h"
#include "screens/Effects.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/audio/GameSounds.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/Animator.h"
#include "ui/Canvas.h"
#include "ui/LayoutElement.h"
#include "ui/ScrollRect.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/Text.h"
#include "ui/RectMath.h"
#include "ui/UISystem.h"
#include "world/NegotiationContractManager.h"
#include "world/ScreenPresence.h"
#include "data/PromotionDataManager.h"
#include <algorithm>
#include "world/WorldBookingsManager.h"
#include "world/WorldFeudPanels.h"
#include "world/WorldMyWorkManager.h"
#include "world/WorldPromotionManager.h"
#include "world/WorldPromotionTalkToPromoterManager.h"
#include "world/WorldPromotionUnlockBeltManager.h"
#include "world/WorldTerritoriesManager.h"

namespace {

using namespace screens;
using world_screens::Present;

// The most promotion cards the territories page can show; the refresh fills slot i from entry i of
// the territories' cards and gives later entries no card.
constexpr int CardSlots = 5;
// Sizes both the rows of the add dialog and the lines under the calendar that list what is left to
// book.
constexpr int AddListSlots = 6;

// An empty path and a sprite that cannot be loaded end the same way: no sprite and a clear colour,
// so the block keeps its place in the layout but draws nothing. The whole colour is overwritten,
// alpha included, so a caller that fades the picture has to set its alpha after this call, as the
// belt reveal does.
void Picture(ui::Image* image, const std::string& path, ui::Color tint = ui::Color::White()) {
    auto sprite = path.empty() ? nullptr : engine::Resources::LoadSprite(path);
    image->sprite = sprite;
    image->color = sprite ? tint : style::Clear;
}

// A width of zero or less sets no width, and the callers that pass -1 give a height or let the
// picture flex instead. The picture takes no presses, so a tap on a card's logo or face reaches
// the card's button. It starts clear and stays so until Picture finds a sprite for it.
ui::Image* PictureBlock(engine::GameObject* parent, const char* name, float width) {
    ui::Image* image = Block(parent, name, style::Clear);
    image->preserveAspect = true;
    image->raycastTarget = false;
    if (width > 0) Width(image->gameObject(), width);
    return image;
}

// A tappable card: a surface with a button on it.
engine::GameObject* TapCard(engine::GameObject* parent, std::string name, std::function<void()> onClick,
                            float spacing = 20.0f) {
    engine::GameObject* card = Row(parent, std::move(name), spacing, {24.0f, 24.0f, 14.0f, 14.0f});
    // The surface sits on the card object itself, which is where the refresh looks for it to
    // darken a locked promotion card.
    card->AddComponent<ui::Image>()->color = style::Surface;
    card->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    return card;
}

// A modal panel on the screen's root: a scrim over everything (the tab bar included) that
// takes every press, and a card in the middle.
Dialog Modal(engine::GameObject* root, const char* name, float height, int order) {
    // The canvas order decides what covers what. Ordinary dialogs use 300, the bump confirmation
    // 400, the belt reveal 500 and the tutorial's backdrop 1100, so a new dialog needs a number
    // that fits between these.
    Dialog d = BuildDialog(root, name, height);
    d.panel->AddComponent<ui::Canvas>()->SetOrder(order);
    return d;
}

// Which roster entry a reused row shows.
struct RowIndex : engine::Component {
    // The same integer is held by the row's tap closure. Binding a reused row writes a new index
    // through this pointer, and the tap reads it when it happens, so the listener is added once
    // and never replaced.
    std::shared_ptr<int> value;
};

// Ties a button to the talk manager's option it displays. The option pointer refers to a field
// inside the manager, so the refresh sees its current text and flags without any copying, and the
// manager has to live as long as the view.
struct TalkOptionView {
    UITalkPromoterOption* option;
    ui::Button* button;
};

// A running feud as a card: the rival's face, the name, the heat on its bar in the heat's colour
// and the segments worked together. The promotion page and the work tab show one.
struct FeudCardView {
    engine::GameObject* root = nullptr;
    ui::Image* face = nullptr;
    ui::Text* name = nullptr;
    ui::Image* heat = nullptr;
    ui::Text* heatText = nullptr;
    ui::Text* counts = nullptr;

    // Copies one feud onto the card, or hides the card when the feud is not filled. In the hidden
    // case the old texts stay on the widgets, which does no harm because the next filled feud
    // overwrites all of them before they can be seen.
    void Show(const UIFeudInfo& p_feud) const {
        if (root->activeSelf() != p_feud.filled) root->SetActive(p_feud.filled);
        if (!p_feud.filled) return;
        Picture(face, p_feud.opponentImagePath);
        name->SetText(p_feud.opponentNameText);
        // The bar takes a fraction: heat 45 fills 0.45 of the track. Values outside 0 to 100 are
        // held at an empty or a full bar, while the number beside it is shown as it came.
        heat->fillAmount = std::clamp(static_cast<float>(p_feud.heat) / 100.0f, 0.0f, 1.0f);
        // Any band other than red and yellow gets the blue, so a band added later would be blue
        // until it has a case here.
        heat->color = p_feud.band == UIFeudInfo::Band::Red      ? style::Danger
                      : p_feud.band == UIFeudInfo::Band::Yellow ? style::Accent
                                                                : ui::Color{0.35f, 0.55f, 0.95f, 1.0f};
        heatText->SetText(p_feud.heatText + "/100");
        counts->SetText(TextOf({"WORLD_STATE", "matches_title"}) + " " + p_feud.matchesNumberText + "   " +
                        TextOf({"WORLD_STATE", "promos_title"}) + " " + p_feud.promosNumberText + "   " +
                        TextOf({"WORLD_STATE", "angles_title"}) + " " + p_feud.anglesNumberText);
    }
};

// The largest size, from `from` down to the label's smallest, at which the text fits a box.
float FittingSize(const ui::Text* p_label, float p_from, engine::Vec2 box) {
    // Tries whole steps downwards and returns the first size that fits, so the result is the
    // largest of the sizes tried. From 40 with a minimum of 20 it measures 40, 39 and so on to 21,
    // then returns 20 without measuring it. The caller therefore cannot assume that text at the
    // minimum size fits. Each step lays the text out again, which is why the caller measures only
    // when the captions change.
    for (float size = p_from; size > p_label->fontSizeMin; size -= 1.0f) {
        const auto layout = p_label->Layout(box.x, size);
        // The hundredth of a unit absorbs rounding, so text that fills the box exactly is not
        // pushed one size down.
        bool fits = layout.height <= box.y + 0.01f;
        // The height alone is not enough: a line that cannot be broken may be wider than the box
        // although the text is low enough.
        for (const auto& line : layout.lines) fits = fits && line.width <= box.x + 0.01f;
        if (fits) return size;
    }
    return p_label->fontSizeMin;
}

// The player's running feud in the promotion; an unfilled card when there is none.
UIFeudInfo RunningFeudIn(const PromotionData& p_promotion) {
    // Starts as an unfilled card, which is what comes back when there is no player data or no
    // match. The promotion is matched by name, and the search stops at the first feud that is not
    // finished, so a second running feud under the same name would not be shown.
    UIFeudInfo info;
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if (!player) return info;
    for (const auto& f : player->feuds)
        if (!f.finished && f.promotionName == p_promotion.promotionName) {
            info.Init(&f);
            break;
        }
    return info;
}

// Builds the card's widgets without any content and returns pointers to them. The two callers
// differ only in parent and height, and both fill the card through Show.
FeudCardView BuildFeudCard(engine::GameObject* parent, const char* name, float height) {
    FeudCardView v;
    v.root = Height(Row(parent, name, 18.0f, {20.0f, 20.0f, 12.0f, 12.0f}), height);
    v.root->AddComponent<ui::Image>()->color = style::Raised;
    // The face is as wide as the card is high inside its padding of 12 above and below: 176 for
    // the card of 200, 156 for the card of 180.
    v.face = PictureBlock(v.root, "Face", height - 24.0f);
    engine::GameObject* text = Flex(Column(v.root, "Text", 6.0f));
    v.name = Literal(text, "Name", "", Left({style::type::Label, style::Danger, ui::TextAnchor::MiddleLeft, true}));
    Height(v.name->gameObject(), 56.0f);
    engine::GameObject* heatRow = Height(Row(text, "Heat", 12.0f), 40.0f);
    ui::Image* track = Block(heatRow, "Track", style::Surface);
    track->raycastTarget = false;
    Flex(track->gameObject());
    v.heat = Block(track->gameObject(), "Fill", style::Accent);
    v.heat->raycastTarget = false;
    // The fill covers the whole track and is then cut by its fill amount. It must keep the track's
    // full size, or half a heat would no longer reach the middle of the track.
    FillParent(v.heat->gameObject());
    v.heat->type = ui::Image::Type::Filled;
    v.heat->fillMethod = ui::FillMethod::Horizontal;
    v.heatText = Literal(heatRow, "Value", "", {style::type::Caption, style::Text, ui::TextAnchor::MiddleRight, true});
    Width(v.heatText->gameObject(), 150.0f);
    v.counts = Literal(text, "Counts", "", Left({style::type::Small, style::TextDim}));
    Flex(v.counts->gameObject());
    // Hidden until Show receives a filled feud, so a page opened before that has no empty card on
    // it.
    v.root->SetActive(false);
    return v;
}

}  // namespace

WorldMenuState* BuildWorldScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    // The managers are components of the screen's root, so they live as long as the screen does
    // and the raw pointers captured by the button closures below stay valid with it.
    auto* m = root->AddComponent<WorldManager>();
    auto* territories = root->AddComponent<WorldTerritoriesManager>();
    auto* page = root->AddComponent<WorldPromotionManager>();
    auto* talk = root->AddComponent<WorldPromotionTalkToPromoterManager>();
    auto* bookings = root->AddComponent<WorldBookingsManager>();
    auto* belt = root->AddComponent<WorldPromotionUnlockBeltManager>();
    auto* enterFeud = root->AddComponent<WorldPromotionEnterFeudManager>();
    auto* endFeud = root->AddComponent<WorldPromotionEndFeudManager>();
    auto* myWork = root->AddComponent<WorldMyWorkManager>();
    // These two are plain objects, not components, and WorldManager gets only raw pointers to
    // them. What keeps them alive is the shared pointers copied into refreshView, so replacing
    // that closure would leave WorldManager's pointers dangling.
    auto results = std::make_shared<WorldPreviousResultsManager>();
    auto oldFeuds = std::make_shared<WorldPreviousFeudsManager>();
    m->_myWorkManager = myWork;
    m->_previousResultsManager = results.get();
    m->_previousFeudsManager = oldFeuds.get();
    m->_territoriesManager = territories;
    m->_bookingsManager = bookings;
    m->_unlockBeltManager = belt;
    m->_talkManager = talk;
    // The remaining links follow the player's path: the territories open a promotion's page, the
    // page opens the talk, and the talk reaches the bookings and the two feud dialogs.
    territories->_promotionManager = page;
    page->_talkToPromoterManager = talk;
    talk->_worldBookingsManager = bookings;
    talk->enterFeudManager = enterFeud;
    talk->endFuedManager = endFeud;
    // Runs after the build, and only if the blackboards exist then; otherwise the managers keep
    // the pointers they were made with. The chained assignment gives four managers the same
    // tutorial record, so a tutorial step changed by one is seen by the others.
    ctx.AfterBuild([=](ScreenBuildContext&) {
        if (ScreenBlackboards* b = ScreenBlackboards::instance) {
            territories->tutorialInfo = page->tutorialInfo = talk->tutorialInfo = bookings->tutorialInfo = &b->tutorialInfo;
            talk->negotiationInfo = &b->negotiationInfo;
            m->_worldMenuInfo = &b->worldMenuInfo;
        }
    });

    // The column that holds the top bar, the pages and, added last, the tab bar. Dialogs and the
    // belt reveal go on the root instead, outside this column, so they take no room from the
    // pages.
    engine::GameObject* screen = Page(root, 14.0f, BarPadding(true, true));
    m->_worldMenu = screen;
    TopBar top = BuildTopBar(screen);
    m->_playerHeadline = top.player;
    m->_dateHeadline = top.date;
    // Room under the top bar for the tutorial's exit button while the tutorial runs.
    engine::GameObject* exitRoom = Spacer(screen, TutorialExitRoom);
    // Off by default, so the pages get this height back whenever no tutorial runs; the refresh
    // sets it again each time.
    exitRoom->SetActive(false);

    // ================= Territories =================
    engine::GameObject* terr = Flex(Column(screen, "Territories", 14.0f));
    engine::GameObject* regions = Height(Row(terr, "Regions", 10.0f), 96.0f);
    // Three fixed buttons with empty captions; the refresh captions the ones that have a region
    // and hides the rest. The index is captured by value because the loop variable is gone by the
    // time of a tap.
    std::array<ui::Button*, 3> regionButtons{};
    for (int i = 0; i < 3; ++i)
        regionButtons[static_cast<std::size_t>(i)] =
            LiteralButton(regions, "Region" + std::to_string(i), "", [territories, i] { territories->SelectedRegion(i); },
                          Tone::Quiet, style::type::Caption);
    engine::GameObject* pager = Height(Row(terr, "Country", 12.0f), 100.0f);
    ui::Button* countryLeft = LiteralButton(pager, "LeftButton", "<", [territories] { territories->BackCountry(); },
                                            Tone::Quiet, style::type::Heading);
    Width(countryLeft->gameObject(), 120.0f);
    ui::Text* countryText = Literal(pager, "Name", "", {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Flex(countryText->gameObject());
    ui::Button* countryRight = LiteralButton(pager, "RightButton", ">", [territories] { territories->AdvanceCountry(); },
                                             Tone::Quiet, style::type::Heading);
    Width(countryRight->gameObject(), 120.0f);
    // The guide is kept by pointer because the tutorial later gives its object a canvas of its
    // own, to raise it above the dark backdrop.
    ui::Text* guide = Label(terr, "Guide", ctx.key("world_tutorial"), {style::type::Caption, style::Accent});
    Height(guide->gameObject(), 70.0f);
    // Pointers to one card's widgets. The struct itself is cheap to copy, and the copies inside
    // refreshView still refer to the same widgets on screen.
    struct CardView {
        engine::GameObject* root;
        ui::Image* logo;
        ui::Text* initials;
        ui::Text* name;
        ui::Text* detail;
        ui::Image* lock;
    };
    engine::GameObject* cardList = Flex(Column(terr, "Promotions", 16.0f));
    std::array<CardView, CardSlots> cards{};
    for (int i = 0; i < CardSlots; ++i) {
        CardView& c = cards[static_cast<std::size_t>(i)];
        // The tap reports the slot number, not a promotion. That works only while slot i shows
        // entry i of the territories' cards, so a filter or a different order has to be applied in
        // the manager and not in the refresh.
        c.root = Height(TapCard(cardList, "Card" + std::to_string(i), [territories, i] { territories->SelectedPromotion(i); }),
                        220.0f);
        c.logo = PictureBlock(c.root, "Logo", 160.0f);
        engine::GameObject* text = Flex(Column(c.root, "Text", 6.0f));
        c.initials = Literal(text, "Initials", "", Left({style::type::Caption, style::TextDim, ui::TextAnchor::MiddleLeft, true}));
        c.name = Literal(text, "Name", "", Left({style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true}));
        Flex(c.name->gameObject());
        c.detail = Literal(text, "Detail", "", Left({style::type::Caption, style::TextDim}));
        // The lock is a separate picture at the card's end and stays clear on an open card, so the
        // text beside it has the same width whether the card is locked or not.
        c.lock = PictureBlock(c.root, "Lock", 90.0f);
    }

    // ================= Promotion page =================
    engine::GameObject* pagePanel = Flex(Column(screen, "Promotion", 14.0f));
    // Room for a name over two lines with the promoter and the founding year under it.
    engine::GameObject* head = Height(Row(pagePanel, "Head", 24.0f, {24.0f, 24.0f, 12.0f, 12.0f}), 260.0f);
    head->AddComponent<ui::Image>()->color = style::Surface;
    ui::Image* pageLogo = PictureBlock(head, "Logo", 200.0f);
    engine::GameObject* headText = Flex(Column(head, "Text", 4.0f));
    ui::Text* pageName = Literal(headText, "Name", "", Left({style::type::Heading, style::Text, ui::TextAnchor::MiddleLeft, true}));
    ui::Text* pagePromoter = Literal(headText, "Promoter", "", Left({style::type::Label, style::TextDim}));
    ui::Text* pageFounded = Literal(headText, "Founded", "", Left({style::type::Caption, style::TextDim}));
    // The next show's block: a fixed caption of 50 and a flexible line under it, whose text the
    // refresh writes over two lines, the event first and then place, day and miles.
    engine::GameObject* show = Height(Column(pagePanel, "Show", 4.0f, {24.0f, 24.0f, 10.0f, 10.0f}), 170.0f);
    show->AddComponent<ui::Image>()->color = style::Surface;
    Height(Label(show, "Title", ctx.key("schedule_title"), Left({style::type::Caption, style::Accent}))->gameObject(), 50.0f);
    ui::Text* showLine = Literal(show, "Event", "", Left({style::type::Label, style::Text}));
    Flex(showLine->gameObject());
    engine::GameObject* champ = Height(Row(pagePanel, "Champion", 16.0f, {20.0f, 20.0f, 12.0f, 12.0f}), 420.0f);
    champ->AddComponent<ui::Image>()->color = style::Raised;
    // The two arrows page through the champions. The refresh shows each only when there is a
    // champion in that direction, and the page manager's flag for this arrow also tells which belt
    // to draw.
    ui::Button* champPrev = LiteralButton(champ, "PrevButton", "<", [page] { page->OnClickChampionPrevBtn(); }, Tone::Quiet,
                                          style::type::Heading);
    Width(champPrev->gameObject(), 100.0f);
    ui::Image* champImage = PictureBlock(champ, "Image", 200.0f);
    engine::GameObject* champText = Flex(Column(champ, "Text", 6.0f));
    Height(Label(champText, "Subtitle", ctx.key("champion_subtitle"), Left({style::type::Caption, style::Accent}))->gameObject(),
           60.0f);
    ui::Text* champName = Literal(champText, "Name", "", Left({style::type::Body, style::Text, ui::TextAnchor::MiddleLeft, true}));
    champName->richText = true;
    ui::Text* champTitle = Literal(champText, "Title", "", Left({style::type::Caption, style::TextDim}));
    // No width is given, so the belt takes the text column's width and whatever height the three
    // lines above it leave.
    ui::Image* champBelt = PictureBlock(champText, "Belt", -1.0f);
    Flex(champBelt->gameObject());
    ui::Button* champNext = LiteralButton(champ, "NextButton", ">", [page] { page->OnClickChampionNextBtn(); }, Tone::Quiet,
                                          style::type::Heading);
    Width(champNext->gameObject(), 100.0f);
    // The player's running feud in this promotion, when there is one.
    const FeudCardView pageFeud = BuildFeudCard(pagePanel, "Feud", 200.0f);
    ui::Text* pageGuide = Label(pagePanel, "Guide", ctx.key("tutorial_txt"), {style::type::Caption, style::Accent});
    Height(pageGuide->gameObject(), 70.0f);
    Spacer(pagePanel, 10.0f);
    Height(Button(pagePanel, "RosterButton", ctx.key("view_full_roster_btn"), [page] { page->RosterButton(); }, Tone::Quiet)
               ->gameObject(),
           style::ButtonHeight);
    Height(Button(pagePanel, "TalkButton", ctx.key("talk_to_promototer_btn"), [page] { page->TalkToPromoterButton(); })
               ->gameObject(),
           style::ButtonHeight);

    // ================= Roster =================
    engine::GameObject* rosterPanel = Flex(Column(screen, "Roster", 12.0f));
    // The roster grows with the catalogue: rows are made for what the list shows and reused.
    ui::VirtualList* rosterList = ui::VirtualList::Create(rosterPanel, "List");
    Flex(rosterList->gameObject());
    rosterList->rowHeight = 150.0f;
    rosterList->spacing = 12.0f;
    // The wrestler rows of the roster, separators left out; row i of the list shows shownRows[i].
    auto shownRows = std::make_shared<std::vector<int>>();
    // Makes a row without content; bindRow fills it, and fills it again each time the row is
    // reused. The child names given here are the keys bindRow looks up, so renaming one means
    // changing both places.
    rosterList->makeRow = [page](engine::GameObject* content) {
        auto index = std::make_shared<int>(0);
        engine::GameObject* row = TapCard(content, "Row", [page, index] { page->_rosterManager.ShowRousterInfo(*index); });
        PictureBlock(row, "Face", 120.0f);
        engine::GameObject* text = Flex(Column(row, "Text", 2.0f));
        Literal(text, "Name", "", Left({style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true}));
        Literal(text, "Detail", "", Left({style::type::Small, style::TextDim}));
        PictureBlock(row, "Belt", 200.0f);
        // The roster index this row shows, read by its tap.
        row->AddComponent<RowIndex>()->value = index;
        return row;
    };
    // Goes from the list's row to the roster's entry. With a separator at 0 and 3 and wrestlers at
    // 1, 2 and 4, shownRows is 1, 2, 4, so list row 2 shows roster entry 4, and 4 is the index
    // stored for the tap.
    rosterList->bindRow = [page, shownRows](engine::GameObject* row, int i) {
        const int at = (*shownRows)[static_cast<std::size_t>(i)];
        const UIRosterWrestler& r = page->_rosterManager.rows[static_cast<std::size_t>(at)];
        *row->GetComponent<RowIndex>()->value = at;
        // A portrait whose alpha is zero is given an empty path, which clears any face left over
        // from the row's previous wrestler.
        Picture(row->FindChild("Face")->GetComponent<ui::Image>(), r.portraitAlpha > 0 ? r.facePortraitPath : "");
        row->FindChild("Text")->FindChild("Name")->GetComponent<ui::Text>()->SetText(r.name);
        // One line serves both facts: a title when the wrestler has one to show, otherwise the tag
        // team.
        row->FindChild("Text")->FindChild("Detail")->GetComponent<ui::Text>()->SetText(r.titleShown ? r.titleText : r.tagTeam);
        Picture(row->FindChild("Belt")->GetComponent<ui::Image>(), r.beltVisible ? r.beltPath : "");
    };
    // The promotion the list was last filled for, or null while the roster is closed. It is only
    // compared and never followed, so it may outlive the promotion without harm.
    auto rosterShownFor = std::make_shared<const PromotionData*>(nullptr);
    // The details of one wrestler, over the roster. The list underneath stays as it was, so
    // closing returns to the same scroll position.
    Dialog rosterInfo = Modal(root, "RosterInformation", 1300.0f, 300);
    ui::Image* infoPortrait = PictureBlock(rosterInfo.card, "Portrait", -1.0f);
    Height(infoPortrait->gameObject(), 700.0f);
    ui::Text* infoName = Literal(rosterInfo.card, "Name", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(infoName->gameObject(), 100.0f);
    ui::Image* infoBelt = PictureBlock(rosterInfo.card, "Belt", -1.0f);
    Height(infoBelt->gameObject(), 160.0f);
    ui::Text* infoTitle = Literal(rosterInfo.card, "Title", "", {style::type::Label, style::Accent});
    Height(infoTitle->gameObject(), 70.0f);
    Height(Button(rosterInfo.card, "CloseButton", ctx.key("back_title"), [page] { page->_rosterManager.GoRosterList(); },
                  Tone::Quiet)
               ->gameObject(),
           style::ButtonHeight);

    // ================= Talk to the promoter =================
    engine::GameObject* talkPanel = Flex(Column(screen, "Talk", 12.0f));
    // The promoter speaks from the office: the portrait at the left, the name and the words beside it.
    constexpr float PromoterPortrait = 220.0f;
    // The left padding of 24 + 220 + 24 = 268 keeps the name and words clear of the portrait,
    // which is placed by its own rect and not by the column.
    engine::GameObject* promoterField =
        Height(Column(talkPanel, "Promoter", 6.0f, {24.0f + PromoterPortrait + 24.0f, 24.0f, 14.0f, 14.0f}), 330.0f);
    promoterField->AddComponent<ui::Image>()->color = style::Surface;
    ui::Image* promoterPortrait = Block(promoterField, "Portrait", ui::Color::White());
    promoterPortrait->raycastTarget = false;
    promoterPortrait->preserveAspect = true;
    {
        // The stretch to the parent is replaced by a fixed square: anchors and pivot at the middle
        // of the left edge, 220 each way, moved 24 to the right. In the field's height of 330 this
        // leaves 55 above and below.
        engine::RectTransform& r = FillParent(promoterPortrait->gameObject())->rect;
        r.anchorMin = {0.0f, 0.5f};
        r.anchorMax = {0.0f, 0.5f};
        r.pivot = {0.0f, 0.5f};
        r.sizeDelta = {PromoterPortrait, PromoterPortrait};
        r.anchoredPosition = {24.0f, 0.0f};
    }
    ui::Text* talkPromoterName =
        Literal(promoterField, "Name", "", Left({style::type::Label, style::Accent, ui::TextAnchor::MiddleLeft, true}));
    Height(talkPromoterName->gameObject(), 56.0f);
    ui::Text* talkPromoterText = Literal(promoterField, "Text", "", Left({style::type::Label, style::Text}));
    talkPromoterText->richText = true;
    Flex(talkPromoterText->gameObject());
    ui::Text* talkTitle = Label(talkPanel, "Title", ctx.key("INTERACT_WITH_PROMOTER"), {style::type::Label, style::TextDim});
    Height(talkTitle->gameObject(), 60.0f);
    engine::GameObject* subjects = Flex(Column(talkPanel, "Subjects", 10.0f));
    // The buttons in the order they stand on the page. The refresh walks this one list for
    // visibility, captions, colours and the common text size, so a subject added through
    // addSubject gets all of that without further code.
    std::vector<TalkOptionView> subjectViews;
    // A subject button's height, and how far its caption sits inside it (the buttons' own inset).
    static constexpr float SubjectHeight = 86.0f;
    static constexpr engine::Vec2 SubjectCaptionInset{24.0f, 8.0f};
    // Narrower than this, the subjects' column has not been laid out yet.
    static constexpr float MinSubjectWidth = 400.0f;
    // Captures by reference and is called only while the screen is being built; it must not be
    // stored. The caption is left empty because its text comes from the option at each refresh.
    auto addSubject = [&](const char* name, UITalkPromoterOption* option, std::function<void()> onClick) {
        ui::Button* b = LiteralButton(subjects, name, "", std::move(onClick), Tone::Quiet, style::type::Caption);
        CaptionOf(b)->richText = true;  // lines carry the player's name in capitals, already escaped
        Height(b->gameObject(), SubjectHeight);
        subjectViews.push_back({option, b});
    };
    addSubject("SendTapeButton", &talk->_sendTapeButton, [talk] { talk->SendTapeButton(); });
    addSubject("ContractButton", &talk->_talkContractButton, [talk] { talk->TalkContractButton(); });
    addSubject("PositionButton", &talk->_talkPositionButton, [talk] { talk->TalkPositionButton(); });
    addSubject("CancelBookingButton", &talk->_talkCancelBookingButton, [talk] { talk->TalkCancelBookingButton(); });
    addSubject("ReleaseButton", &talk->_talkReleaseButton, [talk] { talk->TalkReleaseButton(); });
    addSubject("EnterFeudButton", &talk->_enterFeudButton, [talk] { talk->EnterFeudButton(); });
    addSubject("EndFeudButton", &talk->_endFeudButton, [talk] { talk->EndFeudButton(); });
    addSubject("MidChallengeButton", &talk->_challengeMidCardButton, [talk] { talk->MidRechallenge(); });
    addSubject("WorldsChallengeButton", &talk->_challengeWorldsButton, [talk] { talk->WorldsRechallenge(); });
    addSubject("AgreeTierButton", &talk->_agreeTierButton, [talk] { talk->AgreeTierButtonClicked(); });
    addSubject("DenyTierButton", &talk->_denyTierButton, [talk] { talk->DenyTierButtonClicked(); });
    // The general replies follow the eleven named subjects in the same column and the same list,
    // so they take part in the shared text size too.
    for (int i = 0; i < WorldPromotionTalkToPromoterManager::OptionButtonCount; ++i)
        addSubject(("Option" + std::to_string(i)).c_str(), &talk->_optionButtons[static_cast<std::size_t>(i)],
                   [talk, i] { talk->OptionButton(i); });
    // The captions for which the text size was last worked out. It is empty at first, so the first
    // talk with any subject on offer is measured.
    auto subjectCaptions = std::make_shared<std::string>();
    engine::GameObject* talkButtons = Height(Row(talkPanel, "Buttons", 18.0f), style::ButtonHeight);
    ui::Button* talkBack = Button(talkButtons, "BackButton", ctx.key("back_title"), [talk] { talk->BackButton(); }, Tone::Quiet);
    ui::Button* talkNext = Button(talkButtons, "NextButton", ctx.key("next_btn"), [talk] { talk->NextButton(); });

    // The title challenge's exchange.
    Dialog rechallenge = Modal(root, "Rechallenge", 1100.0f, 300);
    ui::Text* reName = Literal(rechallenge.card, "Promoter", "", {style::type::Label, style::Accent});
    reName->richText = true;
    Height(reName->gameObject(), 60.0f);
    ui::Text* rePlayer = Literal(rechallenge.card, "Player", "", {style::type::Label, style::TextDim});
    rePlayer->richText = true;
    Height(rePlayer->gameObject(), 200.0f);
    ui::Text* reLine = Literal(rechallenge.card, "Line", "", {style::type::Label, style::Text});
    reLine->richText = true;
    Height(reLine->gameObject(), 200.0f);
    ui::Text* reSecond = Literal(rechallenge.card, "Second", "", {style::type::Label, style::Text});
    reSecond->richText = true;
    Height(reSecond->gameObject(), 200.0f);
    Height(Button(rechallenge.card, "ContinueButton", {"NEGOTIATION_STATE", "continue_btn"},
                  [talk] { talk->rechallengeManager.ContinueButton(); })
               ->gameObject(),
           style::ButtonHeight);

    // The feud picker.
    Dialog feud = Modal(root, "EnterFeud", 1500.0f, 300);
    Height(Label(feud.card, "Title", ctx.key("enterfeud_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           90.0f);
    ui::Text* feudLines = Literal(feud.card, "Lines", "", {style::type::Caption, style::TextDim});
    feudLines->richText = true;
    Height(feudLines->gameObject(), 260.0f);
    // Cells of 240 by 300 in three columns with gaps of 18 make two rows 618 high, which fits the
    // 640 given to the grid.
    engine::GameObject* tileGrid = Grid(feud.card, "Opponents", {240.0f, 300.0f}, {18.0f, 18.0f}, 3);
    Height(tileGrid, 640.0f);
    // The first feud's three explanation pages: a panel of its own over the rival's picture, in
    // the place of the lines and the rivals.
    engine::GameObject* explain = Height(Column(feud.card, "Explain", 20.0f, {40.0f, 40.0f, 30.0f, 30.0f}), 260.0f + 18.0f + 640.0f);
    explain->AddComponent<ui::Image>()->color = style::Raised;
    ui::Text* explainPage = Literal(explain, "Page", "", {style::type::Label, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(explainPage->gameObject(), 60.0f);
    ui::Image* explainPicture = PictureBlock(explain, "Picture", -1.0f);
    Height(explainPicture->gameObject(), 440.0f);
    ui::Text* explainText = Literal(explain, "Text", "", {style::type::Body, style::Text});
    Flex(explainText->gameObject());
    explain->SetActive(false);
    struct TileView {
        engine::GameObject* root;
        ui::Image* face;
        ui::Text* name;
    };
    // There is a tile for each rival the manager can offer; when it offers fewer, the refresh
    // hides the ones left over.
    std::array<TileView, WorldPromotionEnterFeudManager::RandomOpponentsCount> tiles{};
    for (int i = 0; i < WorldPromotionEnterFeudManager::RandomOpponentsCount; ++i) {
        TileView& t = tiles[static_cast<std::size_t>(i)];
        t.root = Column(tileGrid, "Tile" + std::to_string(i), 4.0f, {8.0f, 8.0f, 8.0f, 8.0f});
        t.root->AddComponent<ui::Image>()->color = style::Raised;
        // A tap only selects. The manager marks the tile, the refresh colours it, and nothing is
        // settled until the confirm button is pressed.
        t.root->AddComponent<ui::Button>()->onClick.AddListener([enterFeud, i] { enterFeud->RefreshSelectedOpponent(i); });
        t.face = PictureBlock(t.root, "Face", -1.0f);
        Flex(t.face->gameObject());
        t.name = Literal(t.root, "Name", "", {style::type::Small, style::Text});
        Height(t.name->gameObject(), 60.0f);
    }
    // This note and the back button are shown by the same flag, so a picker without a rival to
    // pick still has a way out.
    ui::Text* feudEmpty = Label(feud.card, "NoRival", ctx.key("no_rival"), {style::type::Label, style::TextDim});
    Height(feudEmpty->gameObject(), 90.0f);
    engine::GameObject* feudButtons = Height(Row(feud.card, "Buttons", 18.0f), style::ButtonHeight);
    // All three buttons exist from the start and share the row; which of them can be used at a
    // given moment is the feud manager's choice.
    ui::Button* feudClose = Button(feudButtons, "CloseButton", ctx.key("back_title"), [enterFeud] { enterFeud->OnCloseButtonClicked(); },
                                   Tone::Quiet);
    ui::Button* feudConfirm = Button(feudButtons, "ConfirmButton", {"LANGUAGE_STATE", "confirm_Btn"},
                                     [enterFeud] { enterFeud->OnConfirmButtonClicked(); });
    ui::Button* feudNext = Button(feudButtons, "NextButton", ctx.key("next_btn"), [enterFeud] { enterFeud->OnNextButtonClicked(); });

    // The end-feud confirmation.
    Dialog endFeudDialog = Modal(root, "EndFeud", 900.0f, 300);
    Height(Label(endFeudDialog.card, "Title", ctx.key("end_fued_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           90.0f);
    ui::Text* endFeudLines = Literal(endFeudDialog.card, "Lines", "", {style::type::Caption, style::TextDim});
    endFeudLines->richText = true;
    Height(endFeudLines->gameObject(), 300.0f);
    ui::Text* endFeudHappiness = Literal(endFeudDialog.card, "Happiness", "", {style::type::Body, style::Accent});
    Height(endFeudHappiness->gameObject(), 90.0f);
    Height(Button(endFeudDialog.card, "ConfirmButton", ctx.key("next_btn"), [endFeud] { endFeud->OnClickConfirmButton(); })
               ->gameObject(),
           style::ButtonHeight);

    // The bump confirmation after a signed contract: modal, it must be answered.
    Dialog bump = ConfirmDialog(root, "BumpConfirmation",
                                {.title = ctx.key("bump_title"),
                                 .body = ctx.key("bump_description"),
                                 .yes = ctx.key("yes_btn"),
                                 .no = ctx.key("no_btn"),
                                 .onYes = [talk] { talk->PopupYesButton(); },
                                 .onNo = [talk] { talk->PopupNoButton(); },
                                 .yesTone = Tone::Primary});
    // Placed above the ordinary dialogs at 300 and below the belt reveal at 500, so it covers any
    // of the former that is still open.
    bump.panel->AddComponent<ui::Canvas>()->SetOrder(400);

    // ================= Bookings =================
    engine::GameObject* book = Flex(Column(screen, "Bookings", 12.0f));
    engine::GameObject* weekRow = Height(Row(book, "Week", 12.0f), 96.0f);
    ui::Button* weekLeft = LiteralButton(weekRow, "LeftButton", "<", [bookings] { bookings->LeftButton(); }, Tone::Quiet,
                                         style::type::Heading);
    Width(weekLeft->gameObject(), 110.0f);
    ui::Text* weekTitle = Literal(weekRow, "Title", "", {style::type::Caption, style::Text, ui::TextAnchor::MiddleCenter, true});
    Flex(weekTitle->gameObject());
    ui::Button* weekRight = LiteralButton(weekRow, "RightButton", ">", [bookings] { bookings->RightButton(); }, Tone::Quiet,
                                          style::type::Heading);
    Width(weekRight->gameObject(), 110.0f);
    // Seven day columns side by side. Inside one, a title of 90, three slots of 170 and an add
    // button of 110, with four gaps of 8 and 12 of padding, come to 754 of the 820 available. A
    // fourth slot would not fit without changing these heights.
    engine::GameObject* calendar = Height(Row(book, "Calendar", 8.0f), 820.0f);
    struct ColumnView {
        ui::Image* back;
        ui::Text* title;
        std::array<ui::Button*, 3> slots;
        std::array<ui::Image*, 3> logos;
        ui::Button* add;
    };
    std::array<ColumnView, 7> columns{};
    for (int d = 0; d < 7; ++d) {
        ColumnView& c = columns[static_cast<std::size_t>(d)];
        engine::GameObject* col = Column(calendar, "Day" + std::to_string(d), 8.0f, {4.0f, 4.0f, 6.0f, 6.0f});
        col->AddComponent<ui::Image>()->color = style::Surface;
        // The whole day answers a tap: what it holds, or how to book it.
        col->AddComponent<ui::Button>()->onClick.AddListener([bookings, d] { bookings->TapDay(d); });
        // The background image is kept because its colour carries state: today, the tapped day or
        // neither.
        c.back = col->GetComponent<ui::Image>();
        c.title = Literal(col, "Title", "", {style::type::Small, style::TextDim});
        Height(c.title->gameObject(), 90.0f);
        for (int s = 0; s < 3; ++s) {
            // A slot lies over the day's own button and takes the press, so outside remove mode it
            // has to pass the tap on to the day itself. The mode is asked at the moment of the
            // tap, not when the button is built.
            ui::Button* slot = LiteralButton(col, "Slot" + std::to_string(s), "", [bookings, d, s] {
                if (bookings->inRemoveMode()) bookings->RemoveSelected(d, s);
                else bookings->TapDay(d);
            }, Tone::Flat, style::type::Small);
            Height(slot->gameObject(), 170.0f);
            c.logos[static_cast<std::size_t>(s)] = PictureBlock(slot->gameObject(), "Logo", -1.0f);
            c.slots[static_cast<std::size_t>(s)] = slot;
        }
        // Named by day only: the manager finds the free slot, so the view does not need to know
        // which of the three it will be.
        c.add = LiteralButton(col, "AddButton", "+", [bookings, d] { bookings->AddSelected(d); }, Tone::Primary, style::type::Heading);
        Height(c.add->gameObject(), 110.0f);
    }
    ui::Text* dayNote = Literal(book, "DayNote", "", {style::type::Caption, style::Accent});
    Height(dayNote->gameObject(), 90.0f);
    engine::GameObject* toBook = Flex(Column(book, "ToBook", 8.0f));
    // Plain text lines without a button; they tell what is still to be booked, while the choice
    // itself is made in the add dialog.
    std::array<ui::Text*, AddListSlots> toBookRows{};
    for (int i = 0; i < AddListSlots; ++i) {
        toBookRows[static_cast<std::size_t>(i)] = Literal(toBook, "Row" + std::to_string(i), "", Left({style::type::Caption, style::Text}));
        Height(toBookRows[static_cast<std::size_t>(i)]->gameObject(), 56.0f);
    }
    engine::GameObject* bookButtons = Height(Row(book, "Buttons", 16.0f), style::ButtonHeight);
    ui::Button* addButton = LiteralButton(bookButtons, "AddButton", "", [bookings] { bookings->AddButton(); }, Tone::Quiet);
    ui::Button* removeButton = LiteralButton(bookButtons, "RemoveButton", "", [bookings] { bookings->RemoveButton(); }, Tone::Quiet);
    ui::Button* saveButton = Button(bookButtons, "SaveButton", ctx.key("save_booking_title"), [bookings] { bookings->SaveButton(); },
                                    Tone::Confirm);

    Dialog addList = Modal(root, "AddList", 1000.0f, 300);
    std::array<ui::Button*, AddListSlots> addRows{};
    // Which promotion each row of the add dialog stands for. The refresh writes it and the row's
    // button reads it when tapped, so both need the same array. The rows cannot use the index of
    // the manager's list, because separators are left out of the dialog.
    auto addRowPromotion = std::make_shared<std::array<std::shared_ptr<PromotionData>, AddListSlots>>();
    for (int i = 0; i < AddListSlots; ++i) {
        addRows[static_cast<std::size_t>(i)] = LiteralButton(addList.card, "Option" + std::to_string(i), "",
                                                             [bookings, addRowPromotion, i] {
                                                                 bookings->AddPromotion((*addRowPromotion)[static_cast<std::size_t>(i)]);
                                                             },
                                                             Tone::Quiet, style::type::Caption);
        Height(addRows[static_cast<std::size_t>(i)]->gameObject(), 110.0f);
    }
    // Leaving without a choice goes through the same call as a choice, with a null promotion.
    Height(Button(addList.card, "NothingButton", ctx.key("back_title"), [bookings] { bookings->AddPromotion(nullptr); }, Tone::Flat)
               ->gameObject(),
           style::ButtonHeight);
    // Asks before adding. Both answers go to the same method, so the manager hears of a refusal as
    // well and can put the question away.
    Dialog addAll = Modal(root, "AddAvailable", 720.0f, 300);
    Height(Label(addAll.card, "Title", ctx.key("warning_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           110.0f);
    ui::Text* addAllText = Literal(addAll.card, "Description", "", {style::type::Label, style::TextDim});
    Height(addAllText->gameObject(), 230.0f);
    Height(Button(addAll.card, "YesButton", ctx.key("yes_btn"), [bookings] { bookings->DoAddAvailable(true); })->gameObject(),
           style::ButtonHeight);
    Height(Button(addAll.card, "NoButton", ctx.key("no_btn"), [bookings] { bookings->DoAddAvailable(false); }, Tone::Quiet)
               ->gameObject(),
           style::ButtonHeight);
    // Like the dialog above, it reports yes and no through one method.
    Dialog cancelWarning = ConfirmDialog(root, "CancelConfirmation",
                                         {.title = ctx.key("booking_warning_title"),
                                          .body = ctx.key("booking_warning_description"),
                                          .yes = ctx.key("yes_btn"),
                                          .no = ctx.key("no_btn"),
                                          .onYes = [bookings] { bookings->SaveConfirm(true); },
                                          .onNo = [bookings] { bookings->SaveConfirm(false); }});
    cancelWarning.panel->AddComponent<ui::Canvas>()->SetOrder(300);

    // ================= My work =================
    engine::GameObject* work = Flex(Column(screen, "MyWork", 10.0f));
    engine::GameObject* workRegions = Height(Row(work, "Regions", 10.0f), 90.0f);
    std::array<ui::Button*, 3> workRegionButtons{};
    for (int i = 0; i < 3; ++i)
        workRegionButtons[static_cast<std::size_t>(i)] = LiteralButton(
            workRegions, "Region" + std::to_string(i), "", [myWork, i] { myWork->RegionTabSelected(i); }, Tone::Quiet,
            style::type::Caption);
    engine::GameObject* workCountry = Height(Row(work, "Country", 12.0f), 90.0f);
    ui::Button* workCountryLeft = LiteralButton(workCountry, "LeftButton", "<", [myWork] { myWork->CountryLeftButton(); },
                                                Tone::Quiet, style::type::Heading);
    Width(workCountryLeft->gameObject(), 110.0f);
    ui::Text* workCountryText =
        Literal(workCountry, "Name", "", {style::type::Body, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Flex(workCountryText->gameObject());
    ui::Button* workCountryRight = LiteralButton(workCountry, "RightButton", ">", [myWork] { myWork->CountryRightButton(); },
                                                 Tone::Quiet, style::type::Heading);
    Width(workCountryRight->gameObject(), 110.0f);
    engine::GameObject* workCard = Flex(Column(work, "Card", 8.0f, {24.0f, 24.0f, 14.0f, 14.0f}));
    // The card is shown and hidden as a whole, together with the button row below it, so its parts
    // need no handling for the case without a promotion.
    workCard->AddComponent<ui::Image>()->color = style::Surface;
    engine::GameObject* workHead = Height(Row(workCard, "Head", 14.0f), 170.0f);
    ui::Button* workPromoLeft = LiteralButton(workHead, "PromotionLeftButton", "<", [myWork] { myWork->PromotionLeftButton(); },
                                              Tone::Quiet, style::type::Heading);
    Width(workPromoLeft->gameObject(), 90.0f);
    ui::Image* workLogo = PictureBlock(workHead, "Logo", 160.0f);
    engine::GameObject* workHeadText = Flex(Column(workHead, "Text", 4.0f));
    ui::Text* workPosition = Literal(workHeadText, "Position", "", Left({style::type::Label, style::Text, ui::TextAnchor::MiddleLeft, true}));
    ui::Text* workHappiness = Literal(workHeadText, "Happiness", "", Left({style::type::Caption, style::TextDim}));
    ui::Text* workRecord = Literal(workHeadText, "Record", "", Left({style::type::Caption, style::TextDim}));
    ui::Button* workPromoRight = LiteralButton(workHead, "PromotionRightButton", ">", [myWork] { myWork->PromotionRightButton(); },
                                               Tone::Quiet, style::type::Heading);
    Width(workPromoRight->gameObject(), 90.0f);
    struct MatchView {
        ui::Text* line;
        std::array<ui::Image*, 5> stars;
    };
    // One block for each of three matches, every block with a title, five stars and a line.
    std::array<MatchView, 3> matchViews{};
    // The order matters: the refresh fills the blocks from the highest-rated, the lowest-rated and
    // the last match, in that order, and only the position links a title to its record.
    const char* matchTitles[3] = {"heighest_rating_title", "lowest_rating_title", "last_match_title"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* block = Height(Column(workCard, std::string("Match") + std::to_string(i), 2.0f), 150.0f);
        engine::GameObject* top = Height(Row(block, "Top", 6.0f), 60.0f);
        Flex(Label(top, "Title", ctx.key(matchTitles[i]), Left({style::type::Caption, style::Accent}))->gameObject());
        for (int st = 0; st < 5; ++st) {
            matchViews[static_cast<std::size_t>(i)].stars[static_cast<std::size_t>(st)] =
                PictureBlock(top, ("Star" + std::to_string(st)).c_str(), 50.0f);
        }
        matchViews[static_cast<std::size_t>(i)].line = Literal(block, "Line", "", Left({style::type::Small, style::Text}));
        Flex(matchViews[static_cast<std::size_t>(i)].line->gameObject());
    }
    // High enough for two lines, since the main title and the middle title may both be listed.
    ui::Text* workTitles = Literal(workCard, "Titles", "", Left({style::type::Caption, style::Accent}));
    Height(workTitles->gameObject(), 100.0f);
    const FeudCardView workFeud = BuildFeudCard(workCard, "Feud", 180.0f);
    engine::GameObject* workButtons = Height(Row(work, "Buttons", 16.0f), style::ButtonHeight);
    ui::Button* workResults = Button(workButtons, "ResultsButton", ctx.key("show_results_btn"),
                                     [myWork] { myWork->OnShowResultsForPromotionClicked(); }, Tone::Quiet, style::type::Caption);
    ui::Button* workFeuds = Button(workButtons, "FeudsButton", ctx.key("show_previous_feuds_title"),
                                   [myWork] { myWork->OnShowFeudsForPromotionClicked(); }, Tone::Quiet, style::type::Caption);

    // The previous-results and previous-feuds pages, in place of the tab.
    engine::GameObject* resultsPage = Flex(Column(screen, "PreviousResults", 8.0f));
    ui::Text* resultsTitle = Literal(resultsPage, "Title", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(resultsTitle->gameObject(), 110.0f);
    // Nine rows, as many as the refresh fills; an entry past the ninth of the manager's page would
    // not be seen.
    std::array<ui::Text*, 9> resultRows{};
    for (int i = 0; i < 9; ++i) {
        resultRows[static_cast<std::size_t>(i)] = Literal(resultsPage, "Row" + std::to_string(i), "", Left({style::type::Caption, style::Text}));
        Height(resultRows[static_cast<std::size_t>(i)]->gameObject(), 100.0f);
    }
    engine::GameObject* feudsPage = Flex(Column(screen, "PreviousFeuds", 8.0f));
    ui::Text* feudsTitle = Literal(feudsPage, "Title", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(feudsTitle->gameObject(), 110.0f);
    std::array<ui::Text*, 10> feudRows{};
    for (int i = 0; i < 10; ++i) {
        feudRows[static_cast<std::size_t>(i)] = Literal(feudsPage, "Row" + std::to_string(i), "", Left({style::type::Caption, style::Text}));
        Height(feudRows[static_cast<std::size_t>(i)]->gameObject(), 100.0f);
    }

    // ================= Belt reveal =================
    engine::GameObject* beltPanel = Backdrop(root, "UnlockBelt", style::Backdrop);
    beltPanel->AddComponent<ui::Canvas>()->SetOrder(500);
    engine::GameObject* beltColumn = Column(beltPanel, "Content", 24.0f, {style::Margin, style::Margin, 200.0f, 160.0f});
    // Stretched to all four edges of the panel with no extra size; the margins come from the
    // column's padding, 200 at the top and 160 at the bottom.
    beltColumn->rect.anchorMin = {0.0f, 0.0f};
    beltColumn->rect.anchorMax = {1.0f, 1.0f};
    beltColumn->rect.sizeDelta = {0.0f, 0.0f};
    ui::Text* beltRibbon = Label(beltColumn, "Ribbon", ctx.key("congrat_title"), {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(beltRibbon->gameObject(), 160.0f);
    // A plain text field and not a language label, because the caption depends on how the title
    // came about and is chosen by the belt manager.
    ui::Text* beltSubtitle = Literal(beltColumn, "Subtitle", "", {style::type::Body, style::TextDim});
    Height(beltSubtitle->gameObject(), 90.0f);
    ui::Image* beltLogo = PictureBlock(beltColumn, "Logo", -1.0f);
    Height(beltLogo->gameObject(), 300.0f);
    ui::Text* beltInitials = Literal(beltColumn, "Initials", "", {style::type::Display, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(beltInitials->gameObject(), 1.0f);
    ui::Text* beltTitle = Literal(beltColumn, "Title", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(beltTitle->gameObject(), 160.0f);
    ui::Image* beltImage = PictureBlock(beltColumn, "Belt", -1.0f);
    Height(beltImage->gameObject(), 420.0f);
    // The strike over the belt, played on "DoLightning".
    const LightningStrike beltStrike = BuildLightningStrike(beltPanel);
    // Gives the belt manager the means for its strike. It starts the animation and the sound at a
    // moment inside its own sequence, and this screen only copies the resulting alpha.
    belt->_lightningAnimator = beltStrike.animator;
    belt->_lightningClip = GameSounds::Load(GameSounds::Lightning);
    ui::Button* beltNext = Button(beltColumn, "NextButton", ctx.key("next_btn"), [belt] { belt->NextButton(); });
    Height(beltNext->gameObject(), style::ButtonHeight);
    beltPanel->SetActive(false);

    // ================= The tutorial's territories guide =================
    // A dark backdrop over the whole screen with the guide and the first promotion card raised
    // above it: the card is the one way on.
    engine::GameObject* guideDim = Backdrop(screen, "TutorialDim", style::Scrim);
    // The backdrop is a child of the page column, so without this it would be stacked as one more
    // row and push the pages aside.
    guideDim->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    guideDim->AddComponent<ui::Canvas>()->SetOrder(1100);
    guideDim->SetActive(false);
    // Both canvases exist all the time and are merely reset when no guide runs. Raising an object
    // this way leaves it where the layout put it, so nothing moves when the backdrop comes up.
    ui::Canvas* guideCanvas = guide->gameObject()->AddComponent<ui::Canvas>();
    ui::Canvas* firstCardCanvas = cards.front().root->AddComponent<ui::Canvas>();
    guideCanvas->ResetOrder();
    firstCardCanvas->ResetOrder();

    // ================= Tab bar =================
    engine::GameObject* tabBar = TabBar(screen, {
                                                   {"HomeButton", ctx.key("home_title"), [m] { m->HomeButton(); }},
                                                   {"TerritoriesButton", ctx.key("territories_title"), [m] { m->SelectSubmenu(0); }},
                                                   {"BookingsButton", ctx.key("bookings_title"), [m] { m->SelectSubmenu(1); }},
                                                   {"MyWorkButton", ctx.key("mywork_title"), [m] { m->SelectSubmenu(2); }},
                                                   {"BackButton", ctx.key("back_title"), [m] { m->BackButton(); }},
                                               });
    std::array<ui::Button*, 3> tabButtons{};
    // The same order as the tab numbers, so that button i can be coloured for tab i. The names
    // have to match those given to the tab bar just above.
    const char* tabNames[3] = {"TerritoriesButton", "BookingsButton", "MyWorkButton"};
    for (int i = 0; i < 3; ++i)
        tabButtons[static_cast<std::size_t>(i)] = tabBar->FindChild(tabNames[i])->GetComponent<ui::Button>();

    // Everything is captured by copy, since this closure outlives the build: pointers, the arrays
    // of views and the shared states. It is mutable because the arrays inside it are read through
    // non-const references. It must be able to run at any time and more than once with the same
    // result, so it derives each widget's state anew and does not toggle anything.
    m->refreshView = [=]() mutable {
        const int tab = m->activeScreen();
        exitRoom->SetActive(TutorialRunning());
        // With a modal open the bar stays in view but takes no presses.
        Present(tabBar, m->tabBarShown, !m->ModalOpen());
        for (int i = 0; i < 3; ++i)
            tabButtons[static_cast<std::size_t>(i)]->gameObject()->GetComponent<ui::Image>()->color =
                i == tab ? ToneColor(Tone::Primary) : ToneColor(Tone::Quiet);
        // The promotion page, its roster and the talk all belong to the territories tab. Without
        // the tab in this test they would stay up when the player switches to bookings with a
        // promotion open.
        const bool inPage = tab == 0 && territories->inPromotion();
        terr->SetActive(tab == 0 && !inPage);
        pagePanel->SetActive(inPage && !page->inRoster() && !page->inPromoter());
        rosterPanel->SetActive(inPage && page->inRoster());
        // The talk needs two flags: it can be going on while its main content is put away. The
        // dialogs that belong to it are switched separately further down, so they can stand alone.
        talkPanel->SetActive(inPage && page->inPromoter() && talk->shown && talk->mainContentShown);
        book->SetActive(tab == 1);

        // Territories.
        for (int i = 0; i < 3; ++i) {
            ui::Button* b = regionButtons[static_cast<std::size_t>(i)];
            // The manager may have fewer regions than there are buttons; the test comes before any
            // access so that the list is not read past its end.
            const bool has = i < static_cast<int>(territories->regionTabs.size());
            Present(b->gameObject(), has);
            if (!has) continue;
            CaptionOf(b)->SetText(territories->regionTabs[static_cast<std::size_t>(i)].caption);
            b->gameObject()->GetComponent<ui::Image>()->color =
                territories->regionTabs[static_cast<std::size_t>(i)].selected ? ToneColor(Tone::Primary) : ToneColor(Tone::Quiet);
        }
        countryText->SetText(territories->countryText);
        Present(countryLeft->gameObject(), territories->countryLeftShown);
        Present(countryRight->gameObject(), territories->countryRightShown);
        Present(guide->gameObject(), territories->guideShown);
        // The last condition protects the lines below, which read the first card; front on an
        // empty list is undefined.
        const bool guided = tab == 0 && !inPage && territories->guideShown && !territories->cards.empty();
        guideDim->SetActive(guided);
        if (guided) {
            // The order comes from the first card's own data and has to be above the backdrop's
            // 1100 for the guide and the card to stand out from it. The other cards keep their
            // order and are covered.
            guideCanvas->SetOrder(territories->cards.front().sortOrder);
            firstCardCanvas->SetOrder(territories->cards.front().sortOrder);
        } else {
            guideCanvas->ResetOrder();
            firstCardCanvas->ResetOrder();
        }
        for (int i = 0; i < CardSlots; ++i) {
            CardView& c = cards[static_cast<std::size_t>(i)];
            const bool has = i < static_cast<int>(territories->cards.size());
            c.root->SetActive(has);
            if (!has) continue;
            const UITerritoriesPromotion& card = territories->cards[static_cast<std::size_t>(i)];
            // A locked card keeps its logo but in grey, so the player can tell which promotion it
            // is.
            Picture(c.logo, card.showLogo ? card.promotion->PromotionLogoPath() : "",
                    card.locked ? ui::Color{0.45f, 0.45f, 0.5f, 1.0f} : ui::Color::White());
            c.initials->SetText(card.initials);
            // The reason for the lock takes the place of the name, in the accent colour when the
            // lock can be opened now and dimmed when it cannot.
            c.name->SetText(card.locked ? card.lockText : card.name);
            c.name->color = card.locked ? (card.unlockable ? style::Accent : style::TextDim) : style::Text;
            c.detail->SetText(card.locked ? "" : TextOf({"WORLD_STATE", "miles_title"}) + " " + card.miles + "   " + card.date_title + " " + card.dates);
            Picture(c.lock, card.locked ? "UI/lock" : "", style::TextDim);
            c.root->GetComponent<ui::Image>()->color = card.locked ? style::Backdrop : style::Surface;
        }

        // Promotion page.
        if (page->promotion()) {
            // Skipped as a whole while no promotion is open: the belt and feud lines below follow
            // the promotion's pointer. The widgets then keep old content, which is not seen
            // because the page is inactive.
            Picture(pageLogo, page->logoPath);
            pageName->SetText(page->promotionName);
            // Looked up afresh at every refresh, so a feud begun or ended in the talk shows as
            // soon as the player returns to the page.
            pageFeud.Show(RunningFeudIn(*page->promotion()));
            pagePromoter->SetText(TextOf({"WORLD_STATE", "promoto_title"}) + ": " + page->promoterName);
            pageFounded->SetText(TextOf({"WORLD_STATE", "founded_title"}) + " " + page->foundedYear);
            showLine->SetText(page->eventName + "\n" + page->eventLocation + " - " + page->eventDay + " - " +
                              TextOf({"WORLD_STATE", "miles_title"}) + " " + page->milesCost);
            champName->SetText(page->championName);
            champTitle->SetText(page->championTitle);
            Picture(champImage, page->championImageShown ? page->championImagePath : "");
            // The page has no separate flag for which title is on view. The world champion comes
            // first, so a way back means that the middle title's champion is showing.
            const bool world = !page->championPrevShown;
            // The name "---" stands for no champion, and then no belt is drawn either.
            Picture(champBelt, page->championName == "---" ? "" : (world ? page->promotion()->TitleBeltPath() : page->promotion()->MidTitleBeltPath()));
            Present(champNext->gameObject(), page->championNextShown);
            Present(champPrev->gameObject(), page->championPrevShown);
            Present(pageGuide->gameObject(), page->guideShown);
        }

        // Roster: rebuilt once each time it opens.
        if (page->inRoster() && *rosterShownFor != page->promotion().get()) {
            *rosterShownFor = page->promotion().get();
            // Taps and rows go by roster index, so the separators are only skipped here and the
            // manager's own list stays whole. The list must be filled before SetCount, because
            // binding a row reads from it.
            shownRows->clear();
            const auto& rows = page->_rosterManager.rows;
            for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                if (!rows[static_cast<std::size_t>(r)].separator) shownRows->push_back(r);
            rosterList->SetCount(static_cast<int>(shownRows->size()));
            // A roster opened for another promotion starts at the top and not where the last one
            // was left. Refresh then binds the rows again, even if the count happens to be the
            // same as before.
            rosterList->ScrollTo(0);
            rosterList->Refresh();
        }
        // Forgetting the promotion on leaving makes the next opening fill the list again, also for
        // the same promotion, so changes to its roster in between are picked up.
        if (!page->inRoster()) *rosterShownFor = nullptr;
        const RosterInformation& info = page->_rosterManager.information;
        // Tied to the roster being open as well, so the details cannot stay over another page if
        // the roster is left while they are shown.
        rosterInfo.panel->SetActive(page->inRoster() && info.shown);
        if (info.shown) {
            Picture(infoPortrait, info.portraitEnabled ? info.portraitPath : "");
            infoName->SetText(info.name);
            Picture(infoBelt, info.beltShown ? info.beltPath : "");
            infoTitle->SetText(info.titleRowShown ? info.title : "");
        }

        // Talk.
        if (talk->shown) {
            // The promoter is in the room for the whole talk: portrait and name always, the
            // words when there are some.
            promoterField->SetActive(true);
            const PromotionData* talking = talk->promotion().get();
            // The name stands over the words whatever the line: the promotion's promoter.
            talkPromoterName->SetText(!talk->promoterNameText.empty() ? talk->promoterNameText
                                      : talking                        ? talking->promoterName
                                                                       : std::string());
            // The picture is found by the promoter's name, so the asset's name has to match it
            // exactly. If it does not, the portrait stays clear and the name and words are shown
            // as usual.
            Picture(promoterPortrait,
                    talking && !talking->promoterName.empty() ? "Promotions/Promoters/promoter_" + talking->promoterName + "_portrait_face"
                                                             : std::string());
            talkPromoterText->SetText(talk->promoterFieldShown ? talk->promotertext : std::string());
            Present(talkTitle->gameObject(), talk->titleShown);
            std::string shownCaptions;
            for (TalkOptionView& v : subjectViews) {
                // Captions are written for hidden options too, so an option that appears later has
                // the right text from its first frame.
                v.button->gameObject()->SetActive(v.option->shown);
                CaptionOf(v.button)->SetText(v.option->OptionText());
                // The line break keeps the captions apart, so that "ab" and "c" are not taken for
                // "a" and "bc". Only shown options count, which means that an option coming or
                // going also leads to a new measure.
                if (v.option->shown) shownCaptions += v.option->OptionText() + "\n";
                v.button->gameObject()->GetComponent<ui::Image>()->color =
                    v.option->selected ? ToneColor(Tone::Primary) : ToneColor(Tone::Quiet);
            }
            // The replies on offer share one size: the size at which the longest still fits.
            // Every reply's caption has the box of a full-width subject button; the column's
            // width is measured once the panel is laid out on the screen (until then it waits).
            // A panel just opened has not had its layout yet: it gets it before the measure.
            if (shownCaptions != *subjectCaptions && ui::RectMath::Size(subjects).x < MinSubjectWidth && subjects->scene())
                ui::UpdateLayout(*subjects->scene());
            // The button less its inset on both sides: 86 - 16 = 70 high, and for a column 1000
            // wide 1000 - 48 = 952 wide.
            const engine::Vec2 captionBox{ui::RectMath::Size(subjects).x - 2.0f * SubjectCaptionInset.x,
                                          SubjectHeight - 2.0f * SubjectCaptionInset.y};
            // Adding the inset back gives the column's width again. If it is still below 400 the
            // stored captions are left alone, so the difference remains and the next refresh tries
            // once more.
            if (shownCaptions != *subjectCaptions && captionBox.x + 2.0f * SubjectCaptionInset.x >= MinSubjectWidth) {
                // Starts at the normal caption size and only goes down. If the shown replies fit
                // at 34, 30 and 34, all of them get 30.
                float common = style::type::Caption;
                for (TalkOptionView& v : subjectViews)
                    if (v.option->shown) common = std::min(common, FittingSize(CaptionOf(v.button), style::type::Caption, captionBox));
                {
                    *subjectCaptions = shownCaptions;
                    for (TalkOptionView& v : subjectViews) {
                        ui::Text* caption = CaptionOf(v.button);
                        // With automatic sizing left on, each caption would choose its own size
                        // again and the common one would be lost.
                        caption->autoSize = false;
                        caption->fontSize = common;
                    }
                }
            }
            Present(talkBack->gameObject(), talk->backShown);
            Present(talkNext->gameObject(), talk->nextShown);
        }
        // Switched by its own flag and outside the talk's block, so it is also closed correctly
        // once the talk has ended.
        rechallenge.panel->SetActive(talk->rechallengeManager.shown);
        if (talk->rechallengeManager.shown) {
            reName->SetText(talk->rechallengeManager.promoterName);
            rePlayer->SetText(talk->rechallengeManager.playerText);
            reLine->SetText(talk->rechallengeManager.promoterText);
            reSecond->SetText(talk->rechallengeManager.secondPromoterText);
        }
        feud.panel->SetActive(enterFeud->shown);
        if (enterFeud->shown) {
            // While explaining, these lines are hidden and the tutorial text is shown by the
            // panel. Otherwise the player's and promoter's lines stand together, and the second
            // pair replaces the first when the manager asks for it.
            std::string lines = enterFeud->tutorialPage > 0 ? enterFeud->tutorialText
                                                            : enterFeud->playerText + "\n\n" + enterFeud->promoterText;
            if (enterFeud->tutorialPage == 0 && enterFeud->secondHoldersShown)
                lines = enterFeud->secondPlayerText + "\n\n" + enterFeud->secondPromoterText;
            feudLines->SetText(lines);
            const bool explaining = enterFeud->tutorialPage > 0;
            feudLines->gameObject()->SetActive(!explaining);
            tileGrid->SetActive(!explaining);
            explain->SetActive(explaining);
            if (explaining) {
                explainPage->SetText(std::to_string(enterFeud->tutorialPage) + " / 3");
                // The fallback when no rival is selected or the selected one has no portrait. If
                // several tiles were marked, the last one with a portrait would be used.
                std::string picture = "Show/versus";
                for (const UIFeudOpponentItem& item : enterFeud->tiles)
                    if (item.selected && !item.portraitPath.empty()) picture = item.portraitPath;
                Picture(explainPicture, picture);
                explainText->SetText(enterFeud->tutorialText);
            }
            for (int i = 0; i < WorldPromotionEnterFeudManager::RandomOpponentsCount; ++i) {
                TileView& t = tiles[static_cast<std::size_t>(i)];
                // A tile needs a rival behind it, a running selection and no explanation page.
                // Testing the count first also guards the access below.
                const bool has = i < static_cast<int>(enterFeud->tiles.size()) && enterFeud->opponentSelectionShown &&
                                 enterFeud->tutorialPage == 0;
                Present(t.root, has);
                if (!has) continue;
                const UIFeudOpponentItem& item = enterFeud->tiles[static_cast<std::size_t>(i)];
                Picture(t.face, item.portraitPath);
                t.name->SetText(item.opponentName);
                t.root->GetComponent<ui::Image>()->color = item.selected ? style::Accent : style::Raised;
            }
            Present(feudEmpty->gameObject(), enterFeud->closeShown);
            Present(feudClose->gameObject(), enterFeud->closeShown);
            Present(feudConfirm->gameObject(), enterFeud->confirmShown);
            // Next also has to work on the explanation pages, where it is the way from one to the
            // following, whatever the manager's flag says.
            Present(feudNext->gameObject(), enterFeud->nextShown || enterFeud->tutorialPage > 0);
        }
        endFeudDialog.panel->SetActive(endFeud->shown);
        if (endFeud->shown) {
            endFeudLines->SetText(endFeud->playerText + "\n\n" + endFeud->promoterText);
            endFeudHappiness->SetText(TextOf({"WORLD_STATE", "happiness_title"}) + " " + endFeud->happinessValue);
        }
        // Set outside the talk's block for the same reason as the challenge dialog: it must follow
        // its flag even when the talk is no longer shown.
        bump.panel->SetActive(talk->popupShown);

        // Bookings.
        if (tab == 1) {
            weekTitle->SetText(bookings->title);
            // Only the way back has a limit; the right arrow is not switched here and remains
            // available.
            Present(weekLeft->gameObject(), bookings->leftShown);
            for (int d = 0; d < 7; ++d) {
                ColumnView& c = columns[static_cast<std::size_t>(d)];
                // The columns are addressed without a check, so the manager has to hold seven days
                // whenever this tab is active.
                const UIBookingsCalendarWeekDay& day = bookings->columns[static_cast<std::size_t>(d)];
                // Today stands out in the week that holds it; a tapped day is framed in the note's colour.
                const bool today = d == bookings->TodayColumn();
                c.title->SetText(today ? TextOf({"WORLD_STATE", "booking_today"}) + "\n" + day.title : day.title);
                c.title->color = today ? style::Accent : style::TextDim;
                // Today's tint comes before the tapped day's, so tapping today changes the note
                // below but not the column's colour.
                c.back->color = today                           ? style::Accent.WithAlpha(0.3f)
                                : d == bookings->dayNoteColumn ? style::Raised
                                                               : style::Surface;
                for (int s = 0; s < 3; ++s) {
                    const UIBookingsCalendarEvent& e = day._slots[static_cast<std::size_t>(s)];
                    ui::Button* slot = c.slots[static_cast<std::size_t>(s)];
                    // A booked slot stays bright and answers a tap; its x shows when it can go.
                    Present(slot->gameObject(), e.shown);
                    CaptionOf(slot)->SetText(e.removeShown ? "x" : "");
                    // A slot may be shown without a promotion, so both are tested before the
                    // logo's path is asked for.
                    Picture(c.logos[static_cast<std::size_t>(s)], e.shown && e._promotion ? e._promotion->PromotionLogoPath() : "");
                }
                Present(c.add->gameObject(), day.addShown);
            }
            dayNote->SetText(bookings->dayNote);
            for (int i = 0; i < AddListSlots; ++i) {
                const bool has = i < static_cast<int>(bookings->promotionRows.size());
                // Unused lines are emptied and not hidden, so the lines above them keep their
                // positions.
                toBookRows[static_cast<std::size_t>(i)]->SetText(
                    has ? bookings->promotionRows[static_cast<std::size_t>(i)]._promotion->promotionName + ": " +
                              bookings->promotionRows[static_cast<std::size_t>(i)]._dates
                        : "");
            }
            CaptionOf(addButton)->SetText(bookings->addCaption);
            CaptionOf(removeButton)->SetText(bookings->removeCaption);
            Present(addButton->gameObject(), bookings->addShown);
            Present(removeButton->gameObject(), bookings->removeShown);
            Present(saveButton->gameObject(), bookings->saveShown);
        }
        addList.panel->SetActive(tab == 1 && bookings->addListShown);
        if (bookings->addListShown) {
            // Counts filled rows separately from the list's position. With a separator, A, B, a
            // separator and C, the slots 0, 1 and 2 get A, B and C.
            int slot = 0;
            for (const auto& row : bookings->addListRows) {
                // Once the slots are used up the remaining entries are passed over, which also
                // keeps the array from being written past its end.
                if (row.separator || slot >= AddListSlots) continue;
                (*addRowPromotion)[static_cast<std::size_t>(slot)] = row._promotion;
                addRows[static_cast<std::size_t>(slot)]->gameObject()->SetActive(true);
                CaptionOf(addRows[static_cast<std::size_t>(slot)])->SetText(row._promotion->promotionName + " - " + row._dates);
                ++slot;
            }
            // Goes on from the first unused slot. A promotion stored there from an earlier list
            // may remain, but its button is inactive and cannot pass it on.
            for (; slot < AddListSlots; ++slot) addRows[static_cast<std::size_t>(slot)]->gameObject()->SetActive(false);
        }
        addAll.panel->SetActive(tab == 1 && bookings->addAvailableShown);
        addAllText->SetText(bookings->addAvailableDescription);
        cancelWarning.panel->SetActive(tab == 1 && bookings->cancelConfirmationShown);

        // My work.
        const char* starSprite[3] = {"UI/star_empty", "UI/star_half", "UI/star_full"};
        // Filled whenever the manager is shown, whichever tab is active; whether the panel is seen
        // is decided after this block.
        if (myWork->shown) {
            for (int i = 0; i < 3; ++i) {
                ui::Button* b = workRegionButtons[static_cast<std::size_t>(i)];
                const bool has = i < static_cast<int>(myWork->regionCaptions.size());
                Present(b->gameObject(), has);
                if (!has) continue;
                CaptionOf(b)->SetText(myWork->regionCaptions[static_cast<std::size_t>(i)]);
                b->gameObject()->GetComponent<ui::Image>()->color =
                    i == myWork->selectedRegion() ? ToneColor(Tone::Primary) : ToneColor(Tone::Quiet);
            }
            workCountryText->SetText(myWork->countryText);
            Present(workCountryLeft->gameObject(), myWork->countryLeftShown);
            Present(workCountryRight->gameObject(), myWork->countryRightShown);
            Present(workCard, myWork->cardShown);
            Present(workButtons, myWork->cardShown);
            // The card's fields are read only when there is a card, so the loops below need no
            // tests of their own for a missing promotion.
            if (myWork->cardShown) {
                const UIWorldMyWorkField& f = myWork->card;
                Present(workPromoLeft->gameObject(), myWork->promotionLeftShown);
                Present(workPromoRight->gameObject(), myWork->promotionRightShown);
                Picture(workLogo, f.logoPath);
                workPosition->SetText(f.positionText);
                workHappiness->SetText(TextOf({"WORLD_STATE", "happiness_title"}) + " " + f.happinessValue);
                workRecord->SetText(TextOf({"WORLD_STATE", "wins_title"}) + " " + f.winsText + "   " +
                                    TextOf({"WORLD_STATE", "losses_title"}) + " " + f.lossText);
                const UIMatchRecord* records[3] = {&f.highest, &f.lowest, &f.last};
                for (int i = 0; i < 3; ++i) {
                    const UIMatchRecord& r = *records[i];
                    // An unfilled record still writes its texts as they are, but no win or loss,
                    // since its won flag would mean nothing.
                    matchViews[static_cast<std::size_t>(i)].line->SetText(
                        r.eventName + "  " + r.eventDate + "  " + r.opponent +
                        (r.filled ? "  " + TextOf({"WORLD_STATE", r.won ? "win" : "loss"}) : std::string()));
                    // The star's enum value is the index into starSprite, so the enumerators have
                    // to stay in the order empty, half, full.
                    for (int st = 0; st < 5; ++st)
                        Picture(matchViews[static_cast<std::size_t>(i)].stars[static_cast<std::size_t>(st)],
                                starSprite[static_cast<int>(r.stars[static_cast<std::size_t>(st)])],
                                r.stars[static_cast<std::size_t>(st)] == Star::Empty ? style::Muted : style::Accent);
                }
                std::string titles;
                if (f.titleShown) titles += f.titleName + " " + f.titleCount;
                // The break is added only if a main title came first, so a single title stands on
                // the first line.
                if (f.midTitleShown) titles += (titles.empty() ? "" : "\n") + f.midTitleName + " " + f.midTitleCount;
                workTitles->SetText(titles);
                // Without a feud an empty record is passed, which is what makes Show hide the
                // card. Skipping the call would leave the previous promotion's feud on it.
                workFeud.Show(myWork->feudInfoShown ? myWork->feudInfo : UIFeudInfo{});
                Present(workResults->gameObject(), myWork->resultContainerShown);
                Present(workFeuds->gameObject(), myWork->showPreviousFeudsShown);
            }
        }
        // The three views of this tab each follow their own manager's flag, so opening one of the
        // lists requires the manager to drop the tab's own flag.
        work->SetActive(tab == 2 && myWork->shown);
        resultsPage->SetActive(tab == 2 && results->shown);
        if (results->shown) {
            resultsTitle->SetText(results->titleText);
            for (int i = 0; i < 9; ++i) {
                // Filler entries count as missing, so a page padded to a fixed length shows blank
                // rows at its end.
                const bool has = i < static_cast<int>(results->rows.size()) && !results->rows[static_cast<std::size_t>(i)].filler;
                ui::Text* row = resultRows[static_cast<std::size_t>(i)];
                if (!has) {
                    row->SetText("");
                    continue;
                }
                const UIResultInfo& r = results->rows[static_cast<std::size_t>(i)];
                // Counts in half stars to stay with whole numbers. Three full stars and a half
                // make 7: 7 / 2 gives 3, the odd remainder adds ".5", and the row reads 3.5/5.
                int full = 0;
                for (Star st : r.stars) full += st == Star::Full ? 2 : st == Star::Half ? 1 : 0;
                row->SetText(r.date + "  " + r.eventName + "  " + r.opponent + "  " + r.tag + "  " +
                             std::to_string(full / 2) + (full % 2 ? ".5" : "") + "/5" +
                             (r.worldMark ? "  " + TextOf({"WORLD_STATE", "world_championship"}) : std::string()) +
                             (r.midMark ? "  " + r.midText : std::string()));
            }
        }
        feudsPage->SetActive(tab == 2 && oldFeuds->shown);
        if (oldFeuds->shown) {
            feudsTitle->SetText(oldFeuds->titleText);
            for (int i = 0; i < 10; ++i) {
                const bool has = i < static_cast<int>(oldFeuds->feudInfos.size()) && oldFeuds->feudInfos[static_cast<std::size_t>(i)].filled;
                // Null for a missing or unfilled feud, which leaves the row empty. It points into
                // the manager's list and is used only within this pass.
                const UIFeudInfo* c = has ? &oldFeuds->feudInfos[static_cast<std::size_t>(i)] : nullptr;
                feudRows[static_cast<std::size_t>(i)]->SetText(
                    c ? c->opponentNameText + "  " + c->heatText + "  " + TextOf({"WORLD_STATE", "matches_title"}) + " " +
                            c->matchesNumberText + "  " + TextOf({"WORLD_STATE", "promos_title"}) + " " + c->promosNumberText +
                            "  " + TextOf({"WORLD_STATE", "angles_title"}) + " " + c->anglesNumberText
                      : std::string());
            }
        }

        // Belt reveal.
        beltPanel->SetActive(belt->shown);
        if (belt->shown) {
            beltRibbon->color.a = belt->ribbonAlpha;
            beltSubtitle->SetText(belt->youveunlock_title);
            beltSubtitle->color.a = belt->subtitleAlpha;
            Picture(beltLogo, belt->logoShown ? belt->logoPath : "");
            // Must follow Picture, which has just set the whole colour. The order is the same for
            // the belt below, and turning it round would show both at full strength from the first
            // frame.
            beltLogo->color.a = belt->logoShown ? belt->promotionAlpha : 0.0f;
            beltInitials->SetText(belt->initialsShown ? belt->initials : "");
            beltInitials->color.a = belt->promotionAlpha;
            beltTitle->SetText(belt->titleNameText);
            beltTitle->color.a = belt->titleAlpha;
            // Scales the drawn title only; the column still reserves the same height, so the belt
            // below does not jump during the pop.
            beltTitle->gameObject()->rect.localScale = {belt->titleScale, belt->titleScale};
            Picture(beltImage, belt->beltPath);
            // Without a sprite the block was made clear, and raising its alpha would bring a plain
            // rectangle into view.
            beltImage->color.a = beltImage->sprite ? belt->beltAlpha : 0.0f;
            beltStrike.group->alpha = belt->lightningAlpha;
            // The button appears with the first bit of its fade. Whether it can be pressed is a
            // separate matter, taken from the manager, which refuses early presses itself as well.
            Present(beltNext->gameObject(), belt->nextAlpha > 0.0f, belt->nextInteractable);
            // Written after Present, so that the fade has the last word on the button's alpha.
            beltNext->gameObject()->GetComponent<ui::CanvasGroup>()->alpha = belt->nextAlpha;
        }
    };
    return ctx.CreateState<kWorldScreen>(m);
}
