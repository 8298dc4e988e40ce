/*
 * Builds the widget tree of the one-on-one screen in code and hands its pieces to a
 * MultiplayManager. The manager goes on the root first, because the builders write straight into
 * its fields and the buttons keep its raw pointer for their clicks. Search, match and result are
 * three page-filling parts under one page, each built by its own function. Pieces that must start
 * hidden are switched off here; the three parts themselves are left active, so showing one at a
 * time is up to the manager.
 */
#include "multiplay/MultiplayScreen.h"

#include "show/MoveGameView.h"

#include "screens/Effects.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"

namespace {

using namespace screens;

// Fixes the table to this screen's own; captions from another table, such as MATCH_STATE or
// MultiplayScene, spell out both halves of the key instead.
const Key Say(const char* key) { return {"MULTIPLAY_STATE", key}; }

// A picture placed by size at the centre of its parent: the games move and size these.
ui::Image* Centred(engine::GameObject* parent, std::string name, ui::Color color, const char* sprite, float w, float h) {
    ui::Image* image = Block(parent, std::move(name), color, sprite);
    // The grade and time's-up cards are built after the tap area and lie over it, so the picture
    // must not catch the presses meant for the area beneath.
    image->raycastTarget = false;
    image->gameObject()->rect.sizeDelta = {w, h};
    return image;
}

TextStyle Big(ui::Color c = style::Text) { return {style::type::Heading, c, ui::TextAnchor::MiddleCenter, true}; }

// Puts the waiting block and the found card in one column with only the first active, so the
// change from searching to found is a switch of searchObject and foundObject and needs no
// rebuilding.
void BuildSearch(engine::GameObject* page, MultiplayManager* m) {
    engine::GameObject* search = FillParent(Column(Fill(page, "Search"), "Column", style::Gap, {style::Margin, style::Margin, 160.0f, 160.0f}));
    // The column's parent is the full-page filler, so switching opponentScreen off hides the whole
    // part with its padding. BuildMatch and BuildResult hand over their parents in the same way.
    m->opponentScreen = search->parent();
    Title(search, Say("title_1on1"));
    // the one-on-one's own belt, not the weekly competition's
    ui::Image* belt = Block(search, "Belt", ui::Color::White(), "Promotions/Assets/promotion_1on1 Multiplay_belt");
    belt->preserveAspect = true;
    Height(belt->gameObject(), 360.0f);
    // still looking
    engine::GameObject* looking = Column(search, "Looking", style::Gap);
    m->searchObject = looking;
    // A group on the block itself lets one alpha value fade the title, the remaining time and the
    // leave button together.
    m->_waitingfiledCanvasGroup = looking->AddComponent<ui::CanvasGroup>();
    Height(Label(looking, "SearchTitle", Say("search_opponent"), Big())->gameObject(), 140.0f);
    // Literal takes plain text and starts empty here because the words are only known while the
    // screen runs; Label takes a translation key. Swapping one for the other would show a key or
    // lose the translation.
    m->remainingTitle = Literal(looking, "Remaining", "", {style::type::Body, style::TextDim});
    Height(m->remainingTitle->gameObject(), 90.0f);
    Height(Button(looking, "Leave", Say("leave_btn"), [m] { m->LeaveSearch(); }, Tone::Quiet)->gameObject(), 130.0f);
    // found: the opponent and the countdown
    ui::Image* card = Block(search, "Found", style::Surface, "UI/card");
    m->foundObject = card->gameObject();
    engine::GameObject* found = Column(m->foundObject, "Column", style::Gap, {40.0f, 40.0f, 40.0f, 40.0f});
    FillParent(found);
    Height(Label(found, "FoundTitle", Say("found_opponent"), Big(style::Accent))->gameObject(), 110.0f);
    m->opponentName = Literal(found, "OpponentName", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(m->opponentName->gameObject(), 120.0f);
    m->difficultyLevel = Literal(found, "Difficulty", "", {style::type::Body, style::TextDim});
    Height(m->difficultyLevel->gameObject(), 80.0f);
    m->beginsTitle = Literal(found, "Begins", "", Big());
    Height(m->beginsTitle->gameObject(), 110.0f);
    // The card's height must hold its column: the four lines take 110 + 120 + 80 + 110 = 420 and
    // the padding 40 + 40, which leaves 100 of the 600 for the three gaps. A further line needs a
    // taller card.
    Height(m->foundObject, 600.0f);
    m->foundObject->SetActive(false);
    // The entrance's strike over the belt.
    const LightningStrike strike = BuildLightningStrike(search);
    m->_lightningCanvasGroup = strike.group;
    m->_lightningAnimator = strike.animator;
}

// Lays out the match from top to bottom: scores with the clock between them, instruction, game
// area, prompt and next button. The game area has no height of its own and is made flexible, so it
// takes what the fixed rows leave.
void BuildMatch(engine::GameObject* page, MultiplayManager* m) {
    engine::GameObject* match = FillParent(Column(Fill(page, "Moves"), "Column", style::Gap, BarPadding(true, false)));
    m->moveScreen = match->parent();
    engine::GameObject* scores = Row(match, "Scores", style::Gap);
    Height(scores, 120.0f);
    m->myscoreText = Literal(scores, "Mine", "YOU: 0", Left(Big(style::Accent)));
    m->discountText = Literal(scores, "Clock", "30", Big());
    // A fixed width keeps the clock's share of the row the same whether it shows two digits or
    // one.
    Width(m->discountText->gameObject(), 160.0f);
    m->opscoreText = Literal(scores, "Theirs", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleRight, true});
    m->instruction = Literal(match, "Instruction", "", {style::type::Label, style::TextDim});
    Height(m->instruction->gameObject(), 110.0f);

    ui::Image* areaImage = Block(match, "GameArea", style::Clear);
    // This image is only a clear holder for the layout; presses are the business of the TapArea
    // inside it.
    areaImage->raycastTarget = false;
    engine::GameObject* area = Flex(areaImage->gameObject());
    // The show's own drawing of the three games: the one-on-one teaches nothing different.
    const MoveGameView games = BuildMoveGameView(area);
    // The view struct is a local of this function, so its pointers are copied into the manager one
    // by one; the objects themselves belong to the tree under the game area.
    m->powerGame = games.power;
    m->powerMarker = games.powerMarker;
    m->powerBarWidth = MoveGameView::PowerBarWidth;
    m->aerialGame = games.aerial;
    m->aerialRing = games.aerialRing;
    m->submissionGame = games.submission;
    m->submissionCircle = games.submissionCircle;
    m->submissionCircleSize = MoveGameView::HoldSize;
    // the player's gold grows from a small disc to the full ring as the hold is won
    m->_circleMaxScale = MoveGameView::HoldScaleAtZero;
    // The two names run against the size: _circleMaxScale holds the scale at zero progress, the
    // small disc, and _circleMinScale the scale at full progress. Swapping them to suit the names
    // would make the gold shrink as the hold is won.
    m->_circleMinScale = MoveGameView::HoldScaleAtOne;
    engine::GameObject* tap = Fill(area, "TapArea");
    // The button needs a graphic to receive presses, so it gets an invisible one. It is added
    // after the games and therefore covers them, which makes a press anywhere in the area a Tap
    // whichever game is running.
    tap->AddComponent<ui::Image>()->color = style::Clear;
    tap->AddComponent<ui::Button>()->onClick.AddListener([m] { m->Tap(); });
    // the grade of the last move, over the game
    m->resultContainer = Centred(area, "Grade", style::Surface, "UI/card", 760.0f, 260.0f);
    m->resultObject = m->resultContainer->gameObject();
    m->resultText = Literal(Fill(m->resultObject, "Word"), "Text", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    FillParent(m->resultText->gameObject());
    m->resultObject->SetActive(false);
    m->timesupText = Centred(area, "TimesUp", style::Backdrop, "UI/card", 820.0f, 300.0f)->gameObject();
    FillParent(Label(m->timesupText, "Text", Say("timeisup_title"), {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true})->gameObject());
    m->timesupText->SetActive(false);

    m->prompt = Literal(match, "Prompt", "", {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(m->prompt->gameObject(), 130.0f);
    ui::Button* next = Button(match, "Next", {"MATCH_STATE", "next_btn"}, [m] { m->NextButton(); });
    Height(next->gameObject(), 140.0f);
    m->nextButton = next->gameObject();
    m->nextButton->SetActive(false);
}

void BuildResult(engine::GameObject* page, MultiplayManager* m) {
    engine::GameObject* result = FillParent(Column(Fill(page, "Result"), "Column", style::Gap, {style::Margin, style::Margin, 200.0f, 200.0f}));
    m->resultScreen = result->parent();
    Height(Label(result, "TheMatch", {"MultiplayScene", "the_match_title"}, {style::type::Body, style::TextDim})->gameObject(), 80.0f);
    m->_opName = Literal(result, "Opponent", "", {style::type::Title, style::Text, ui::TextAnchor::MiddleCenter, true});
    Height(m->_opName->gameObject(), 120.0f);
    ui::Image* ribbon = Block(result, "Won", ui::Color::White(), "Promotions/Assets/promotion_1on1 Multiplay_belt");
    ribbon->preserveAspect = true;
    // Height hands back the object it sized, so the manager keeps the whole ribbon or line for
    // switching on and off. None of the three outcome pieces is hidden here.
    m->_wonRibbon = Height(ribbon->gameObject(), 320.0f);
    m->_loseText = Height(Label(result, "SoClose", {"MultiplayScene", "so_close_title"}, Big(style::TextDim))->gameObject(), 120.0f);
    m->_drawText = Height(Label(result, "Unlucky", {"MultiplayScene", "unlucky_title"}, Big(style::TextDim))->gameObject(), 120.0f);
    m->_result = Literal(result, "Outcome", "", {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(m->_result->gameObject(), 140.0f);
    m->_pointsText = Literal(result, "Points", "", Big());
    Height(m->_pointsText->gameObject(), 100.0f);
    Height(Button(result, "Proceed", Say("proceed_btn"), [m] { m->ProceedButton(); })->gameObject(), 140.0f);
}

}  // namespace

// Creates the root, the manager and the page before the three parts, since each part needs both
// page and manager. The state is created last, from a manager whose widget fields are already
// filled.
MultiplayMenuState* BuildMultiplayScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* manager = root->AddComponent<MultiplayManager>();
    engine::GameObject* page = Page(root);
    manager->multiplayMenu = page;
    TopBar bar = BuildTopBar(page);
    manager->topBar = bar.root;
    manager->_playerHeadline = bar.player;
    manager->_dateHeadline = bar.date;
    BuildSearch(page, manager);
    BuildMatch(page, manager);
    BuildResult(page, manager);
    return ctx.CreateState<kMultiplayScreen>(manager);
}
