/*
 * Builds the object tree of the tutorial and wires it to a TutorialMenuManager. Each step gets its
 * own sub-screen, which starts inactive; the widgets that change are stored in the manager, and
 * the buttons call back into it, so the layout lives here and the flow lives there. Above the
 * steps lies an exit button that a small component updates every frame. An overlay for the
 * promoter talk is added after the build, because it hangs on an object of another screen.
 */
#include "tutorial/TutorialScreen.h"

#include "screens/Effects.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/audio/GameSounds.h"
#include "shell/state/ScreenBlackboards.h"
#include "shell/language/UILangText.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/TutorialMenuPromoterInfoManager.h"
#include "world/WorldPromotionTalkToPromoterManager.h"
#include "ui/Canvas.h"

#include <string_view>

namespace {
using namespace screens;

// The exit button shows itself for exactly as long as the tutorial runs, on whatever screen.
// On the tutorial's own screen it sits in the title row, clear of the step's heading; on the
// other screens just under their top bar.
class TutorialExitLayer : public engine::Component {
public:
    engine::GameObject* button = nullptr;
    engine::GameObject* tutorialPage = nullptr;

protected:
    // Polls the tutorial every frame instead of waiting for an event; a missing manager or missing
    // info counts as not running. The component sits on the layer and not on the button, so hiding
    // the button does not stop the code that has to show it again.
    void Update() override {
        GameTutorialManager* t = GameTutorialManager::instance;
        const bool on = t && t->tutorialInfo && t->tutorialInfo->isDoingTutorial;
        if (!button) return;
        if (button->activeSelf() != on) button->SetActive(on);
        // activeInHierarchy also turns false when a parent of the page is off, which a check of
        // the page's own flag would miss.
        const bool ownScreen = tutorialPage && tutorialPage->activeInHierarchy();
        // The button hangs from the top edge and y counts upward, so -24 means 24 units below the
        // top.
        const float y = ownScreen ? -24.0f : -(style::TopBarHeight + style::Gap);
        if (button->rect.anchoredPosition.y != y) button->rect.anchoredPosition.y = y;
    }
};

engine::GameObject* StepScreen(engine::GameObject* page, const char* name) {
    engine::GameObject* s = Column(page, name, style::Gap, {style::Margin, style::Margin, style::Margin, style::Margin});
    Flex(s);
    // Inactive from the start, so a step stays out of sight until it is switched on.
    s->SetActive(false);
    return s;
}

// A practice move: the trainer's title and instructions, then the show's own game drawn on the
// tap area (the whole game takes the tap), the grade of the last tap and, once perfect, Next.
TutorialMenuManager::MoveScreen MoveStep(ScreenBuildContext& ctx, engine::GameObject* page, TutorialMenuManager* m,
                                         const char* name, const char* title, const char* content, Enums::MoveType kind,
                                         void (TutorialMenuManager::*tap)()) {
    // The three practice moves share this layout and differ only in their texts, the kind of game
    // and the handler of the tap. The caller keeps the returned pieces in the manager.
    TutorialMenuManager::MoveScreen s;
    s.root = StepScreen(page, name);
    Height(Label(s.root, "Title", ctx.key(title), {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true})->gameObject(), 140);
    Height(Label(s.root, "Content", ctx.key(content))->gameObject(), 200);
    s.result = Literal(s.root, "Result", "", {style::type::Heading});
    Height(s.result->gameObject(), 120);
    // tap points to a member function, so one lambda serves all three moves. It holds m as a plain
    // pointer, so the manager must live as long as the button; both belong to the same screen
    // root.
    ui::Button* tapArea = Button(s.root, "Tap", ctx.key("tap"), [m, tap] { (m->*tap)(); }, Tone::Quiet);
    Flex(tapArea->gameObject());
    if (auto* back = tapArea->gameObject()->GetComponent<ui::Image>()) back->color = style::Surface;
    // The last inset, 130, keeps the game off the caption below it: the caption is 110 high and
    // raised by 12, so it reaches up to 122.
    engine::GameObject* area = Fill(tapArea->gameObject(), "GameArea", {24, 24, 24, 130});
    s.game = BuildMoveGameView(area, 600.0f);
    // BuildMoveGameView is not told which move it is for; this narrows the view to the one
    // practised here.
    s.game.ShowOnly(kind);
    // The tap word sits under the game, clear of the bar, the ring and the hold.
    if (ui::Text* caption = CaptionOf(tapArea)) {
        engine::RectTransform& r = caption->gameObject()->rect;
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {1.0f, 0.0f};
        r.pivot = {0.5f, 0.0f};
        // The x anchors span the whole tap area, so a width of -48 means its width less 48, which
        // leaves 24 free on each side. The height is a plain 110 because both y anchors are 0.
        r.sizeDelta = {-48.0f, 110.0f};
        r.anchoredPosition = {0.0f, 12.0f};
        s.tapCaption = caption->gameObject()->GetComponent<UILangText>();
    }
    // All three moves call the same MoveNext, so the manager has to know by itself which move is
    // being practised.
    s.next = Button(s.root, "Next", ctx.key("next"), [m] { m->MoveNext(); }, Tone::Confirm);
    Height(s.next->gameObject(), style::ButtonHeight);
    return s;
}

// A highlight frame: four thin accent edges around an empty middle.
engine::GameObject* HighlightFrame(engine::GameObject* parent, const char* name) {
    engine::GameObject* f = parent->scene()->CreateObject(name, parent);
    f->SetActive(false);
    constexpr float edge = 8.0f;
    struct Edge {
        // min and max are the anchors of the edge; size is added to the stretch between them.
        const char* name;
        engine::Vec2 min, max, size;
    };
    // Y counts upward, so "Top" has both y anchors at 1. A size of 0 keeps the full length of the
    // stretched side, and edge gives the thickness.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, edge}},
                          {"Bottom", {0, 0}, {1, 0}, {0, edge}},
                          {"Left", {0, 0}, {0, 1}, {edge, 0}},
                          {"Right", {1, 0}, {1, 1}, {edge, 0}}};
    for (const Edge& e : edges) {
        ui::Image* line = Block(f, e.name, style::Accent);
        // The edges catch no taps, so the frame can lie over other widgets without blocking them.
        line->raycastTarget = false;
        engine::RectTransform& r = line->gameObject()->rect;
        r.anchorMin = e.min, r.anchorMax = e.max, r.sizeDelta = e.size;
        // Where both anchors meet on an axis, the pivot goes to that same side and the thickness
        // grows inward; on the stretched axis it is centred. For "Right" the x anchors 1 and 1
        // give pivot 1, and the y anchors 0 and 1 give 0.5.
        r.pivot = {e.min.x == e.max.x ? e.min.x : 0.5f, e.min.y == e.max.y ? e.min.y : 0.5f};
        r.anchoredPosition = {0, 0};
    }
    return f;
}

// The first object of that name anywhere below (the talk panel sits inside the world's page).
engine::GameObject* FindBelow(engine::GameObject* from, std::string_view name) {
    // A null start gives a null result, so the caller need not check first. The start object's own
    // name is not compared.
    if (!from) return nullptr;
    for (engine::GameObject* child : from->children()) {
        if (child->name() == name) return child;
        // The search goes depth first: everything under one child is tried before the next
        // sibling, so a deep match under the first child wins over a direct match in the second.
        if (engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

// The manager is created before the widgets because the button lambdas capture it, and the state
// is created last, when the manager's fields are filled in.
TutorialMenuState* BuildTutorialScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<TutorialMenuManager>();
    engine::GameObject* page = Page(root);
    m->screen = page;
    // The title keeps clear of the exit button in the top corner, on both sides so it stays
    // centred ("Обучение" ran under it).
    engine::GameObject* title = Height(Row(page, "Title", 0.0f, {TutorialExitWidth + style::Margin, TutorialExitWidth + style::Margin, 0.0f, 0.0f}),
                                       style::TitleHeight);
    Flex(Label(title, "Text", ctx.key("nav_title"), {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true})->gameObject());

    // The conversation: a trainer's words, one line per Next.
    m->messageScreen = StepScreen(page, "Message");
    Height(Label(m->messageScreen, "School", ctx.key("wrestlingschool"), {style::type::Heading, style::Accent})->gameObject(), 100);
    Height(Block(m->messageScreen, "Trainer", ui::Color{1, 1, 1, 1}, "Wrestlers/Assets/wrestler_Saoirse Dunleavy_portrait_body")->gameObject(), 700);
    ui::Image* bubble = Block(m->messageScreen, "Bubble", style::Surface);
    Height(bubble->gameObject(), 520);
    m->messageText = Literal(bubble->gameObject(), "Text", "", {style::type::Body});
    FillParent(m->messageText->gameObject(), {40, 40, 40, 40});
    Height(Button(m->messageScreen, "Next", ctx.key("next"), [m] { m->MessageNext(); })->gameObject(), style::ButtonHeight);

    // The practice opponent: three trainees, a manager to lend and the way to the ring.
    m->opponentScreen = StepScreen(page, "SelectOpponent");
    // Title and hint go into one list, so the manager can treat the header as a whole.
    m->opponentHeader.push_back(
        Height(Label(m->opponentScreen, "Title", ctx.key("selectyouropponent"), {style::type::Heading, style::Accent})->gameObject(), 120));
    m->opponentHeader.push_back(Height(Label(m->opponentScreen, "Hint", ctx.key("ateveryshow"))->gameObject(), 170));
    // The trainer's guide walks the choice: read, pick, lend the manager, go.
    ui::Image* guide = Block(m->opponentScreen, "Guide", style::Surface);
    Height(guide->gameObject(), 250);
    m->opponentGuide = guide->gameObject();
    m->opponentGuideText = Literal(guide->gameObject(), "Text", "", {style::type::Caption, style::Accent});
    // The right inset of 300 keeps the text clear of the button: 250 wide and set in by 24, it
    // takes up 274, which leaves a gap of 26.
    FillParent(m->opponentGuideText->gameObject(), {32, 300, 16, 16});
    m->opponentGuideNext = Button(guide->gameObject(), "Next", ctx.key("next"), [m] { m->OpponentGuideNext(); }, Tone::Confirm);
    engine::RectTransform& gn = m->opponentGuideNext->gameObject()->rect;
    // Anchors and pivot share one point, the middle of the right edge, so sizeDelta is the real
    // size and the -24 below moves the button inward from that edge.
    gn.anchorMin = gn.anchorMax = gn.pivot = {1.0f, 0.5f};
    gn.sizeDelta = {250.0f, style::ButtonHeight};
    gn.anchoredPosition = {-24.0f, 0.0f};
    // i stands for the same opponent in PracticeOpponents, opponentCards, opponentDifficultyTexts
    // and opponentRewardTexts. Each pass must add exactly one entry to each list, or the lists
    // drift apart.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* card = Row(m->opponentScreen, "Opponent" + std::to_string(i), style::Gap, {24, 24, 24, 24});
        Height(card, 230);
        auto* pick = card->AddComponent<ui::Image>();
        pick->color = style::Raised;
        auto* button = card->AddComponent<ui::Button>();
        // i is captured by value, so each card keeps its own number; a reference would point at a
        // loop variable that is gone when the press comes.
        button->onClick.AddListener([m, i] { m->SelectOpponent(i); });
        m->opponentCards.push_back(button);
        // The opponent's name is part of the picture's path as well as the label on the card, so a
        // changed spelling in PracticeOpponents also needs a picture of that name.
        const std::string face = std::string("Wrestlers/Assets/wrestler_") + TutorialMenuManager::PracticeOpponents[static_cast<std::size_t>(i)] + "_portrait_face";
        ui::Image* faceImage = Block(card, "Face", ui::Color{1, 1, 1, 1}, face.c_str());
        faceImage->raycastTarget = false;  // the whole card takes the press
        Width(faceImage->gameObject(), 180);
        engine::GameObject* info = Column(card, "Info", 8);
        Flex(info);
        Literal(info, "Name", TutorialMenuManager::PracticeOpponents[static_cast<std::size_t>(i)], Left({style::type::Body, style::Text, ui::TextAnchor::MiddleLeft, true}));
        m->opponentDifficultyTexts.push_back(Literal(info, "Difficulty", "", Left({style::type::Caption, style::TextDim})));
        m->opponentRewardTexts.push_back(Literal(info, "Reward", "", Left({style::type::Caption, style::TextDim})));
    }
    m->managerButton = Button(m->opponentScreen, "Manager", ctx.key("applymanager"), [m] { m->ToggleManager(); }, Tone::Quiet);
    Height(m->managerButton->gameObject(), style::ButtonHeight);
    m->proceedButton = Button(m->opponentScreen, "Proceed", ctx.key("proceedtomatch"), [m] { m->ConfirmOpponent(); }, Tone::Confirm);
    Height(m->proceedButton->gameObject(), style::ButtonHeight);

    // The kind of game and the tap handler are separate arguments and must belong to the same
    // move.
    m->power = MoveStep(ctx, page, m, "PowerMove", "taprighttimetitle", "taprighttimecontent", Enums::MoveType::POWER,
                        &TutorialMenuManager::PowerTap);
    m->submission = MoveStep(ctx, page, m, "SubmissionMove", "tapasfasttitle", "tapasfastcontent",
                             Enums::MoveType::SUBMISSION, &TutorialMenuManager::SubmissionTap);
    m->aerial = MoveStep(ctx, page, m, "AerialMove", "tapcirclerighttimetitle", "tapcirclerighttimecontent",
                         Enums::MoveType::AERIAL, &TutorialMenuManager::AerialTap);

    // The practice promo.
    m->promoScreen = StepScreen(page, "Promo");
    Height(Label(m->promoScreen, "Title", ctx.key("promotutorialtitle"), {style::type::Heading, style::Accent})->gameObject(), 140);
    Height(Label(m->promoScreen, "Content", ctx.key("promotutorialcontent"), {style::type::Caption})->gameObject(), 200);
    Height(Label(m->promoScreen, "Instruction", ctx.key("promotutorialinstruction"), {style::type::Caption, style::TextDim})->gameObject(), 110);
    ui::Image* timer = Block(m->promoScreen, "Timer", style::Surface);
    Height(timer->gameObject(), 40.0f);
    m->promoTimerField = timer->gameObject();
    m->promoTimerBar = Block(m->promoTimerField, "Bar", style::Accent);
    m->promoTimerBar->raycastTarget = false;
    // Starts at the full PromoTimerWidth, the width that stands for a full timer.
    m->promoTimerBar->gameObject()->rect.sizeDelta = {TutorialMenuManager::PromoTimerWidth, 40.0f};
    // The bar is a child of the field, so switching the field off hides both.
    m->promoTimerField->SetActive(false);
    // The lines sit on a two-column board and glide from cell to cell while they are mixed.
    engine::GameObject* tiles = Block(m->promoScreen, "Tiles", style::Clear)->gameObject();
    // The board is only a clear backdrop; with its raycast off, taps are left to the tiles.
    tiles->GetComponent<ui::Image>()->raycastTarget = false;
    // Five rows and the four gaps between them. With two columns that gives ten cells, so a
    // TileCount above ten needs a taller board.
    Height(tiles, 5 * TutorialMenuManager::PromoTileHeight + 4 * TutorialMenuManager::PromoTileGap.y);
    for (int i = 0; i < PromoGame::TileCount; ++i) {
        ui::Button* tile = LiteralButton(tiles, "Tile" + std::to_string(i), "", [m, i] { m->PromoTile(i); }, Tone::Quiet,
                                         style::type::Small);
        // Only the size is set here. The place is left open because the tiles move between cells.
        tile->gameObject()->rect.sizeDelta = {TutorialMenuManager::PromoTileWidth, TutorialMenuManager::PromoTileHeight};
        m->promoTiles.push_back(tile);
    }
    // This button and the one below show the same word but lead to different handlers: this one
    // starts the practice, the other leaves it once finished.
    m->promoStart = Button(m->promoScreen, "Start", ctx.key("next"), [m] { m->PromoStart(); }, Tone::Confirm);
    Height(m->promoStart->gameObject(), style::ButtonHeight);
    m->promoNext = Button(m->promoScreen, "Next", ctx.key("next"), [m] { m->PromoFinished(); });
    Height(m->promoNext->gameObject(), style::ButtonHeight);

    // The reveal of the first promotions.
    m->unlockScreen = StepScreen(page, "Unlock");
    ui::Text* ribbon = Label(m->unlockScreen, "Congrats", ctx.key("promounlockcongrate"), {style::type::Heading, style::Accent});
    Height(ribbon->gameObject(), 140);
    // The ribbon, the subtitle, the promotion and the Next button each get a CanvasGroup of their
    // own, so each can be faded without touching the others.
    m->unlockRibbonGroup = ribbon->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Text* subtitle = Label(m->unlockScreen, "Content", ctx.key("promounlockcontent"));
    Height(subtitle->gameObject(), 220);
    m->unlockSubtitleGroup = subtitle->gameObject()->AddComponent<ui::CanvasGroup>();
    engine::GameObject* promo = Column(m->unlockScreen, "Promotion", style::Gap);
    Height(promo, 720);
    m->unlockPromotionGroup = promo->AddComponent<ui::CanvasGroup>();
    // Logo and initials are both 560 high inside a column of 720, so there is room for one of them
    // at a time. Their equal height lets one stand in for the other without moving the name below.
    m->unlockLogo = Block(promo, "Logo", ui::Color{1, 1, 1, 1});
    Height(m->unlockLogo->gameObject(), 560);
    m->unlockInitials = Literal(promo, "Initials", "", {style::type::Display, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(m->unlockInitials->gameObject(), 560);
    m->unlockName = Literal(promo, "Name", "", {style::type::Heading});
    // The strike over the logo, played on "DoLightning".
    const LightningStrike strike = BuildLightningStrike(promo);
    m->unlockLightningGroup = strike.group;
    m->lightningAnimator = strike.animator;
    // Loaded while the screen is built, so the strike itself does not have to wait for the sound.
    m->lightningClip = GameSounds::Load(GameSounds::Lightning);
    // A wrapper column carries the group, so the fade covers the whole button, caption included.
    engine::GameObject* next = Column(m->unlockScreen, "NextGroup");
    Height(next, style::ButtonHeight);
    m->unlockNextGroup = next->AddComponent<ui::CanvasGroup>();
    Height(Button(next, "Next", ctx.key("next"), [m] { m->UnlockNext(); })->gameObject(), style::ButtonHeight);

    // The reward, item by item.
    m->rewardScreen = StepScreen(page, "Reward");
    Height(Label(m->rewardScreen, "Title", ctx.key("reward"), {style::type::Title, style::Accent})->gameObject(), 160);
    // One picture and two texts serve all items in turn. Their fixed heights keep the Next button
    // in place even when a text is empty.
    m->rewardImage = Block(m->rewardScreen, "Item", ui::Color{1, 1, 1, 1});
    Height(m->rewardImage->gameObject(), 620);
    m->rewardQuantity = Literal(m->rewardScreen, "Quantity", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(m->rewardQuantity->gameObject(), 160);
    m->rewardPosition = Literal(m->rewardScreen, "Position", "", {style::type::Heading, style::TextDim});
    Height(m->rewardPosition->gameObject(), 120);
    Height(Button(m->rewardScreen, "Next", ctx.key("next"), [m] { m->RewardNext(); })->gameObject(), style::ButtonHeight);

    // The exit button lies over every screen for as long as the tutorial runs.
    engine::GameObject* exitLayer = FillParent(ctx.scene().CreateObject("TutorialExit", root));
    auto* canvas = exitLayer->AddComponent<ui::Canvas>();
    // Above the 1400 of the tier overlay, which catches taps over the whole talk; a lower order
    // would put the exit button beneath it.
    canvas->SetOrder(1500);
    // Captures nothing and looks up the manager at the press, so a press without a running manager
    // does nothing.
    ui::Button* exit = Button(exitLayer, "ExitButton", {"HOME_STATE", "exit_tutorial_btn"}, [] {
        if (GameTutorialManager::instance) GameTutorialManager::instance->ExitTutorial();
    }, Tone::Danger, style::type::Caption);
    // Top right, just under the top bar of the screens it lies over.
    engine::RectTransform& at = exit->gameObject()->rect;
    at.anchorMin = at.anchorMax = at.pivot = {1.0f, 1.0f};
    at.sizeDelta = {TutorialExitWidth, TutorialExitRoom};
    // Only a starting place: TutorialExitLayer sets y again every frame, while x stays as given
    // here.
    at.anchoredPosition = {-style::Margin * 0.5f, -(style::TopBarHeight + style::Gap)};
    auto* exitLayerPlace = exitLayer->AddComponent<TutorialExitLayer>();
    exitLayerPlace->button = exit->gameObject();
    exitLayerPlace->tutorialPage = page;
    // Hidden until the layer's first Update finds the tutorial running.
    exit->gameObject()->SetActive(false);

    // The tier overlay lies over the talk to the promoter during the contract step: the screen
    // darkens around what the trainer explains, a frame marks it and a card says why.
    ctx.AfterBuild([](ScreenBuildContext& c) {
        // Looked up after the build because the talk belongs to another screen, which may not
        // exist yet while this one is built. Without it there is no overlay and nothing is wired.
        auto* talk = c.Find<WorldPromotionTalkToPromoterManager>();
        if (!talk) return;
        // As a child of the talk, the overlay can only be seen while the talk itself is active.
        engine::GameObject* panel = FillParent(c.scene().CreateObject("TutorialTierOverlay", talk->gameObject()));
        panel->AddComponent<ui::Canvas>()->SetOrder(1400);
        // Taps anywhere land on the overlay: the talk screen's own buttons wait for its end.
        panel->AddComponent<ui::Image>()->color = style::Clear;
        auto* tier = panel->AddComponent<TutorialMenuPromoterInfoManager>();
        tier->overlay = panel;
        // The names are indexed together with tier->shades, so both need the same length and the
        // same order: above, below, left, right.
        const char* shadeNames[] = {"ShadeAbove", "ShadeBelow", "ShadeLeft", "ShadeRight"};
        for (std::size_t i = 0; i < tier->shades.size(); ++i) {
            ui::Image* shade = Block(panel, shadeNames[i], style::Scrim);
            // The panel's own clear image already catches the taps, so the shades only darken.
            shade->raycastTarget = false;
            tier->shades[i] = shade->gameObject();
        }
        tier->questionFrame = HighlightFrame(panel, "QuestionFrame");
        tier->replicaFrame = HighlightFrame(panel, "ReplicaFrame");

        engine::GameObject* card = Column(panel, "Card", style::Gap, {48.0f, 48.0f, 36.0f, 36.0f});
        card->rect.anchorMin = {0.5f, 0.0f};
        card->rect.anchorMax = {0.5f, 0.0f};
        card->rect.pivot = {0.5f, 0.0f};
        // Anchors and pivot lie at the middle of the bottom edge, so this is the card's real size,
        // and the offset below lifts it 140 from the bottom.
        card->rect.sizeDelta = {style::DialogWidth + 60.0f, 600.0f};
        card->rect.anchoredPosition = {0.0f, 140.0f};
        card->AddComponent<ui::Image>()->color = style::Surface;
        tier->card = card;
        tier->promoterNameText = Literal(card, "Promoter", "", {style::type::Label, style::Accent});
        Height(tier->promoterNameText->gameObject(), 64);
        tier->buttonText = Literal(card, "Reply", "", {style::type::Caption, style::Text, ui::TextAnchor::MiddleCenter, true});
        Height(tier->buttonText->gameObject(), 120);
        tier->tutorialText = Literal(card, "Explanation", "", {style::type::Label, style::Text});
        Flex(tier->tutorialText->gameObject());
        Height(Button(card, "NextButton", {"TUTORIAL_STATE", "next"}, [tier] { tier->NextButton(); }, Tone::Confirm)->gameObject(),
               style::ButtonHeight);
        // Switched off once its parts are built; it waits for the talk to call
        // showTutorialTierInfo.
        panel->SetActive(false);

        // These objects are found by name, so the names must match those the talk's own screen
        // gives them. "Promoter" has to be a direct child of the panel, while the two buttons are
        // found by path. One that is missing is handed on as null.
        engine::GameObject* talkPanel = FindBelow(talk->gameObject(), "Talk");
        engine::GameObject* question = talkPanel ? talkPanel->FindChild("Promoter") : nullptr;
        engine::GameObject* agree = talkPanel ? talkPanel->Find("Subjects/AgreeTierButton") : nullptr;
        engine::GameObject* deny = talkPanel ? talkPanel->Find("Subjects/DenyTierButton") : nullptr;
        // The objects are captured once, but the option texts are read each time the hook runs, so
        // the card quotes the replies that the buttons offer at that moment.
        talk->showTutorialTierInfo = [talk, tier, question, agree, deny] {
            tier->ShowTutorialTierInfo(question, agree, deny, talk->_agreeTierButton.OptionText(),
                                       talk->_denyTierButton.OptionText(), talk->promoterNameText, talk->promotertext);
        };
        // The overlay can end in two ways: going through all its steps accepts the tier, while
        // clearing it only leaves the explanation.
        tier->onTutorialStepsFinished.AddListener([talk] { talk->FinishTutorialAndAcceptTier(); });
        tier->onCleared.AddListener([talk] { talk->LeaveTutorialTierInfo(); });
    });

    // The manager is complete by now: a state made earlier would hold one with empty widget
    // fields.
    return ctx.CreateState<kTutorialScreen>(m);
}
