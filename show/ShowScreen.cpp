/*
 * Builds the widgets of the show night once, as five pages under one "Panel" object, and stores
 * pointers to them in a ShowManager on the screen root. Each page builder starts from ShowPage,
 * which supplies the backdrop, top bar and header, then adds its own rows. Fixed captions come
 * from translation keys, while texts filled in later start as placeholder literals. Presses go
 * straight to manager methods, so the builders decide nothing about the flow of the night. The
 * manager has to exist before the builders run, since they write into it and their listeners
 * capture its pointer.
 */
#include "show/ShowScreen.h"

#include <string>

#include "engine/Resources.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "ui/Button.h"
#include "ui/HorizontalOrVerticalLayoutGroup.h"
#include "ui/Image.h"
#include "ui/ScrollRect.h"
#include "ui/Widgets.h"

namespace {

using namespace screens;

// The event column fills this exactly: lines of 62, 64 and 40 with two gaps of 2 make 170, and the
// row's padding of 10 above and below brings it to 190. A taller line needs a taller header.
constexpr float HeaderHeight = 190.0f;
// Shared by ShowPage and the welcome page, which places its own title lower down.
constexpr float PanelTitleHeight = 90.0f;

// A picture that keeps its proportions inside whatever box the layout gives it. It is left out of
// hit testing, so it does not catch a press meant for the card around it. The white tint leaves
// the sprite's own colours unchanged, and the sprite may be null for a picture that is chosen
// later.
ui::Image* Picture(engine::GameObject* parent, std::string name, const char* sprite = nullptr) {
    ui::Image* image = Block(parent, std::move(name), ui::Color::White(), sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// A card of text on the hall's backdrop: a column with the surface colour.
engine::GameObject* Bubble(engine::GameObject* parent, std::string name, float height) {
    engine::GameObject* bubble = Height(Column(parent, std::move(name), 0.0f, {36.0f, 36.0f, 28.0f, 28.0f}), height);
    // The image sits on the column's own object, so the surface needs no separate background child
    // that would take a place in the layout.
    bubble->AddComponent<ui::Image>()->color = style::Surface;
    return bubble;
}

// A page of the show: the hall behind it, the top bar and the show's header (logo, event,
// place, date and the streaming partner).
ShowManager::Page ShowPage(ScreenBuildContext& ctx, engine::GameObject* root, const char* name, bool withTitle,
                           const char* titleKey) {
    ShowManager::Page p;
    p.root = screens::Page(root, style::Gap, BarPadding(true, false), name);
    // Reuses the Image that screens::Page puts on the page object as the backdrop; this function
    // relies on finding one there.
    auto* hall = p.root->GetComponent<ui::Image>();
    hall->sprite = engine::Resources::LoadSprite("Show/arena");
    // White is the neutral tint: another colour here would be multiplied into the hall's picture.
    hall->color = ui::Color::White();
    TopBar top = BuildTopBar(p.root);
    p.player = top.player;
    p.date = top.date;

    engine::GameObject* header = Height(Row(p.root, "Header", 20.0f, {24.0f, 24.0f, 10.0f, 10.0f}), HeaderHeight);
    // Not quite opaque, so the hall still shows through behind the header.
    header->AddComponent<ui::Image>()->color = style::Surface.WithAlpha(0.85f);
    // Width hands back the game object it was given, so the Image has to be fetched from it again
    // for the typed pointer.
    p.header.logo = Width(Picture(header, "Logo")->gameObject(), 162.0f)->GetComponent<ui::Image>();
    // The event column takes the width left between the logo's 162 and the partner's 200.
    engine::GameObject* info = Flex(Column(header, "Event", 2.0f));
    p.header.eventName = Literal(info, "EventName", "", Left({style::type::Heading, style::Text, {}, true}));
    Height(p.header.eventName->gameObject(), 62.0f);
    // The hall and its town take two lines where one is not enough ("En directo desde Ninth
    // Street Railyard Hall, St. Louis").
    p.header.place = Literal(info, "Place", "", Left({style::type::Small, style::TextDim}));
    Height(p.header.place->gameObject(), 64.0f);
    p.header.date = Literal(info, "Date", "", Left({style::type::Caption, style::Accent}));
    Height(p.header.date->gameObject(), 40.0f);
    p.header.partner = Width(Column(header, "Partner", 0.0f), 200.0f);
    p.header.partnerMark = Picture(p.header.partner, "Mark");
    Height(p.header.partnerMark->gameObject(), 100.0f);
    // titleKey is read only in this branch, which is why a page without a title may pass null.
    if (withTitle)
        Height(Label(p.root, "Title", ctx.key(titleKey), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
                   ->gameObject(),
               PanelTitleHeight);
    return p;
}

// The promoter's greeting above a two by two grid of segment cards. It asks ShowPage for no title,
// because here the title belongs between the greeting and the grid rather than under the header.
void BuildWelcome(ScreenBuildContext& ctx, engine::GameObject* root, ShowManager* m) {
    m->welcomePage = ShowPage(ctx, root, "Welcome", false, nullptr);
    engine::GameObject* page = m->welcomePage.root;
    engine::GameObject* promoter = Height(Row(page, "Promoter", 20.0f), 330.0f);
    Width(Picture(promoter, "Avatar", "UI/icon_manager")->gameObject(), 190.0f);
    engine::GameObject* talk = Flex(Column(promoter, "Talk", 8.0f));
    m->promoterName = Literal(talk, "PromoterName", "", Left({style::type::Label, style::Accent, {}, true}));
    Height(m->promoterName->gameObject(), 56.0f);
    // Not made with Bubble, which fixes a height: this one stretches over the space left under the
    // promoter's name.
    engine::GameObject* bubble = Flex(Column(talk, "Bubble", 0.0f, {30.0f, 30.0f, 20.0f, 20.0f}));
    bubble->AddComponent<ui::Image>()->color = style::Surface;
    m->promoterMessage = Literal(bubble, "Message", "", Left({style::type::Label}));
    m->promoterMessage->richText = true;  // the player's name in capitals; names are escaped
    Flex(m->promoterMessage->gameObject());

    Height(Label(page, "Title", ctx.key("segment_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           PanelTitleHeight);
    // Two rows of 380 and the gap of 30 need 2 * 380 + 30 = 790, the height set here. Another cell
    // size or a fifth card would have to change it too.
    engine::GameObject* grid = Height(Grid(page, "Options", {465.0f, 380.0f}, {30.0f, 30.0f}, 2), 790.0f);
    struct Def {
        const char* name;
        const char* sprite;
        const char* key;
        MatchType kind;
    };
    // The order fixes both a card's place in the grid and its index in the manager's options.
    const Def defs[4] = {{"MatchOption", "Show/option_match", "match_btn", MatchType::Match},
                         {"PromoOption", "Show/option_promo", "promo_btn", MatchType::Promo},
                         {"InRingOption", "Show/option_inring", "inring", MatchType::InRingAngle},
                         {"BackstageOption", "Show/option_backstage", "backring", MatchType::BackstageAngle}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* card = Column(grid, defs[i].name, 8.0f, {16.0f, 16.0f, 20.0f, 16.0f});
        auto* frame = card->AddComponent<ui::Image>();
        frame->color = style::Surface;
        // The listener outlives this function and its local table, so it gets its own copy of the
        // kind instead of a reference into defs.
        const MatchType kind = defs[i].kind;
        card->AddComponent<ui::Button>()->onClick.AddListener([m, kind] { m->SelectSegment(kind); });
        // Picture and caption fit the 380 high cell: 250 + 8 + 80 and a vertical padding of 36
        // make 374.
        Height(Picture(card, "Picture", defs[i].sprite)->gameObject(), 250.0f);
        Height(Label(card, "Caption", ctx.key(defs[i].key), {style::type::Label, style::Text, ui::TextAnchor::MiddleCenter, true})
                   ->gameObject(),
               80.0f);
        // Kind, card and background are kept together, so the manager can go from a kind to its
        // widgets without searching the tree.
        m->options[static_cast<size_t>(i)] = {kind, card, frame};
    }
    // The flexible spacer takes the free height and so holds the next button at the bottom of the
    // page.
    Flex(Spacer(page, 0.0f));
    m->nextButton = Height(Button(page, "NextButton", ctx.key("next_btn"), [m] { m->NextButton(); })->gameObject(),
                           style::ButtonHeight);
}

// Three opponent cards and the dialog for buying a manager. The index i ties the two sides
// together: a card's widgets are stored in offers[i], and its listeners pass the same i back to
// the manager, so both must keep the same numbering.
void BuildOpponents(ScreenBuildContext& ctx, engine::GameObject* root, ShowManager* m) {
    m->opponentPage = ShowPage(ctx, root, "Opponents", true, "select_oppenent_title");
    engine::GameObject* page = m->opponentPage.root;
    m->noOpponent = Height(Label(page, "NoOpponent", ctx.key("no_opponent"), {style::type::Body, style::TextDim})->gameObject(),
                           200.0f);
    m->noOpponent->SetActive(false);  // only when nobody is offered
    for (int i = 0; i < 3; ++i) {
        ShowManager::Offer& o = m->offers[static_cast<size_t>(i)];
        // The height covers the info row of 250, the gap of 8, the manager row of 120 and a
        // vertical padding of 32, which is 410.
        o.root = Height(Column(page, "Opponent" + std::to_string(i), 8.0f, {20.0f, 20.0f, 16.0f, 16.0f}), 420.0f);
        o.frame = o.root->AddComponent<ui::Image>();
        o.frame->color = style::Surface;
        // The whole card is a button for the opponent; the apply and next buttons inside it have
        // listeners of their own.
        o.root->AddComponent<ui::Button>()->onClick.AddListener([m, i] { m->OpponentButton(i); });

        engine::GameObject* info = Height(Row(o.root, "Info", 20.0f), 250.0f);
        o.portrait = Picture(info, "Portrait");
        Width(o.portrait->gameObject(), 240.0f);
        engine::GameObject* facts = Flex(Column(info, "Facts", 4.0f));
        o.name = Literal(facts, "Name", "", Left({style::type::Heading, style::Text, {}, true}));
        Height(o.name->gameObject(), 90.0f);
        // The two rows differ only in name, key and target. The tuple carries the address of the
        // offer's field, and the label made in each pass is stored through it.
        for (auto [rowName, key, value] : {std::tuple{"Difficulty", "difficulty_title", &o.difficulty},
                                           std::tuple{"Reward", "reward_title", &o.reward}}) {
            engine::GameObject* row = Height(Row(facts, rowName, 12.0f), 66.0f);
            Flex(Label(row, "Caption", ctx.key(key), Left({style::type::Label, style::TextDim}))->gameObject());
            *value = Literal(row, "Value", "", {style::type::Label, style::Accent, ui::TextAnchor::MiddleRight, true});
            Width((*value)->gameObject(), 220.0f);
        }
        o.belt = Picture(info, "Belt");
        Width(o.belt->gameObject(), 210.0f);

        o.managerRow = Height(Row(o.root, "Manager", 16.0f), 120.0f);
        o.managerPicture = Picture(o.managerRow, "Icon", "UI/icon_manager");
        Width(o.managerPicture->gameObject(), 100.0f);
        Width(Label(o.managerRow, "Title", ctx.key("manager_title"), Left({style::type::Label}))->gameObject(), 190.0f);
        o.managerCount = Literal(o.managerRow, "Count", "x0", {style::type::Label, style::Accent, ui::TextAnchor::MiddleCenter, true});
        Width(o.managerCount->gameObject(), 90.0f);
        // Starts without a caption; the label inside it is stored below so that the manager can
        // write the text.
        ui::Button* apply = LiteralButton(o.managerRow, "ApplyButton", "", [m, i] { m->ManagerButton(i); }, Tone::Quiet,
                                          style::type::Label);
        Flex(apply->gameObject());
        o.applyCaption = CaptionOf(apply);
        ui::Button* next = Button(o.managerRow, "NextButton", ctx.key("next_btn"), [m, i] { m->OpponentNextButton(i); },
                                  Tone::Confirm, style::type::Label);
        o.next = Width(next->gameObject(), 240.0f);
    }

    // The panel passed in has the screen root as its parent, so the dialog becomes a sibling of
    // the panel instead of part of one page. A root without a parent has to hold the dialog
    // itself.
    Dialog d = BuildDialog(root->parent() ? root->parent() : root, "BuyManager", 760.0f);
    m->buyDialog = d.panel;
    Height(Label(d.card, "Title", ctx.key("buy_manager_title"), {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true})
               ->gameObject(),
           100.0f);
    m->buyPicture = Picture(d.card, "Picture", "UI/icon_manager");
    Height(m->buyPicture->gameObject(), 200.0f);
    m->buyPrice = Literal(d.card, "Price", "", {style::type::Body});
    // Tags in the price line are interpreted, so a name put into it has to be escaped first.
    m->buyPrice->richText = true;
    Height(m->buyPrice->gameObject(), 180.0f);
    engine::GameObject* buttons = Height(Row(d.card, "Buttons", style::Gap), style::ButtonHeight);
    Button(buttons, "BackButton", ctx.key("back_btn"), [m] { m->BuyBackButton(); }, Tone::Quiet);
    m->buyButton = Button(buttons, "BuyButton", ctx.key("buy_btn"), [m] { m->BuyButton(); }, Tone::Confirm)->gameObject();
}

// The talk with the promoter: a message bubble, one next button and three replies in the same
// column. All of them are created active, and which ones show at a given moment is left to the
// manager.
void BuildOrder(ScreenBuildContext& ctx, engine::GameObject* root, ShowManager* m) {
    m->orderPage = ShowPage(ctx, root, "Order", true, "intract_with_promoter_title");
    engine::GameObject* page = m->orderPage.root;
    engine::GameObject* who = Height(Row(page, "Promoter", 20.0f), 130.0f);
    Width(Picture(who, "Avatar", "UI/icon_manager")->gameObject(), 130.0f);
    m->orderPromoterName = Literal(who, "PromoterName", "", Left({style::type::Heading, style::Accent, {}, true}));
    Flex(m->orderPromoterName->gameObject());
    engine::GameObject* bubble = Bubble(page, "Bubble", 460.0f);
    m->orderText = Literal(bubble, "Message", "", Left({style::type::Body}));
    m->orderText->richText = true;
    Flex(m->orderText->gameObject());
    m->orderNext = Height(Button(page, "NextButton", ctx.key("next_btn"), [m] { m->OrderNextButton(); })->gameObject(),
                          style::ButtonHeight);
    for (int i = 0; i < 3; ++i) {
        // The reply buttons are built once with empty captions and reused. The index in the
        // listener matches the slot in replies, so a press can be traced back to the text shown on
        // that button.
        ui::Button* reply = LiteralButton(page, "Reply" + std::to_string(i), "", [m, i] { m->ReplyButton(i); },
                                          Tone::Quiet, style::type::Label);
        Height(reply->gameObject(), 170.0f);
        CaptionOf(reply)->richText = true;
        m->replies[static_cast<size_t>(i)] = reply;
    }
}

// The night's card as a scrolling list. The list is left empty here: cardList is the content
// object that its rows belong under.
void BuildCard(ScreenBuildContext& ctx, engine::GameObject* root, ShowManager* m) {
    m->cardPage = ShowPage(ctx, root, "Card", true, "card_title");
    engine::GameObject* page = m->cardPage.root;
    m->cardScroll = ui::Widgets::CreateScrollView(page, "Scroll");
    // The scroll view takes the height left between the title and the button row, so a long card
    // scrolls instead of pushing the buttons off the page.
    Flex(m->cardScroll->gameObject());
    m->cardList = m->cardScroll->content.get();
    // Applies only where the scroll content is laid out by a vertical group; with another layout
    // the spacing is left as it is.
    if (auto* list = m->cardList->GetComponent<ui::VerticalLayoutGroup>()) list->spacing = 10.0f;
    engine::GameObject* buttons = Height(Row(page, "Buttons", style::Gap), style::ButtonHeight);
    Width(Picture(buttons, "TicketIcon", "UI/icon_tickets")->gameObject(), 110.0f);
    // "x1" is only the starting text. This caption and the go button's are both stored, so they
    // can change without rebuilding the row.
    ui::Button* ticket = LiteralButton(buttons, "TicketButton", "x1", [m] { m->TicketButton(); }, Tone::Quiet);
    m->ticketButton = Width(ticket->gameObject(), 200.0f);
    m->ticketCaption = CaptionOf(ticket);
    ui::Button* go = LiteralButton(buttons, "GoButton", "", [m] { m->GoToButton(); }, Tone::Confirm);
    // Takes the width that the icon's 110 and the ticket button's 200 leave free.
    Flex(go->gameObject());
    m->goCaption = CaptionOf(go);
}

// Presents the opponent with one large portrait, the name and a title tag. The portrait and name
// are filled in later, while the tag's text is fixed by its key.
void BuildHype(ScreenBuildContext& ctx, engine::GameObject* root, ShowManager* m) {
    m->hypePage = ShowPage(ctx, root, "Hype", true, "tonight_vs");
    engine::GameObject* page = m->hypePage.root;
    m->hypePortrait = Picture(page, "Portrait");
    Height(m->hypePortrait->gameObject(), 860.0f);
    engine::GameObject* nameBar = Height(Row(page, "NameBar", 0.0f, {24.0f, 24.0f, 8.0f, 8.0f}), 140.0f);
    nameBar->AddComponent<ui::Image>()->color = style::Surface;
    m->hypeName = Literal(nameBar, "OpponentName", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    // The row is stored rather than the label in it, so the tag can be shown or hidden together
    // with the space it takes.
    m->hypeWorldTitle = Height(Row(page, "WorldTitle", 16.0f), 90.0f);
    Label(m->hypeWorldTitle, "Tag", ctx.key("worldtitle"), {style::type::Body, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Flex(Spacer(page, 0.0f));
    Height(Button(page, "NextButton", ctx.key("next_btn"), [m] { m->HypeNextButton(); }, Tone::Confirm)->gameObject(),
           style::ButtonHeight);
}

}  // namespace

// Builds the complete screen under a new root and returns the state that drives it.
ShowMenuState* BuildShowScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<ShowManager>();
    manager->panels = PanelStack::Of(root);
    // "Panel" is live while the screen is; it holds one page per step of the night.
    manager->screen = Fill(root, "Panel");
    // Switched off before the pages are added, so none of them shows until the panel is turned on.
    manager->screen->SetActive(false);
    BuildWelcome(ctx, manager->screen, manager);
    BuildOpponents(ctx, manager->screen, manager);
    BuildOrder(ctx, manager->screen, manager);
    BuildCard(ctx, manager->screen, manager);
    BuildHype(ctx, manager->screen, manager);
    // Comes last, when the builders have filled in the manager's widget pointers. The state is
    // bound to this manager through kShowScreen, whose ways out and back step are members of
    // ShowManager.
    return ctx.CreateState<kShowScreen>(manager);
}
