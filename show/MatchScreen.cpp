/*
 * Builds the match screen's tree of widgets and gives the manager pointers to the parts it drives.
 * One root carries the match, move and commentary managers as components, and the main page, the
 * move screen and the results are built under it. Buttons call straight back into the match
 * manager. The state is created last, when the manager's fields are filled.
 */
#include "show/MatchScreen.h"

#include "screens/PanelStack.h"
#include "show/PromoterFeedbackView.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/audio/GameSounds.h"
#include "show/MatchCommentaryManager.h"
#include "show/MatchMoveManager.h"
#include "show/MoveGameView.h"

namespace {

using namespace screens;

// The number of commentary cards on the page, and so the length of the manager's lineBoxes and
// lineLabels.
constexpr int ShownLines = 6;
// A commentary line sits this far inside its card.
constexpr float LineInsetX = 90.0f, LineInsetY = 14.0f;

// Builds the screen for a single move: commentary, instruction, game area and prompt. Inside the
// game area the order of creation counts: the game pictures come first, the tap area covers them,
// and the result box goes on last.
void BuildMoveScreen(ScreenBuildContext& ctx, engine::GameObject* root, MatchManager* m) {
    engine::GameObject* page = Page(root, style::Gap, {style::Margin, style::Margin, 120.0f, 120.0f}, "MoveScreen");
    m->moveScreen = page;
    m->moveCommentary = Literal(page, "Commentary", "", {style::type::Heading, style::Text, ui::TextAnchor::MiddleCenter, true});
    m->moveCommentary->richText = true;
    Height(m->moveCommentary->gameObject(), 260.0f);
    m->moveInstruction = Literal(page, "Instruction", "", {style::type::Label, style::TextDim});
    Height(m->moveInstruction->gameObject(), 110.0f);

    ui::Image* areaImage = Block(page, "GameArea", style::Clear);
    // The area is just a frame for its children, so it takes no touches itself.
    areaImage->raycastTarget = false;
    engine::GameObject* area = Flex(areaImage->gameObject());
    m->moveGames = BuildMoveGameView(area);

    engine::GameObject* tap = Fill(area, "TapArea");
    // A clear image gives the button a surface to be touched without hiding the game below. Unlike
    // the frame's image, it keeps its raycastTarget setting.
    tap->AddComponent<ui::Image>()->color = style::Clear;
    m->tapArea = tap->AddComponent<ui::Button>();
    // The handler holds a bare pointer to the manager, which is a component of the root this
    // button sits under.
    m->tapArea->onClick.AddListener([m] { m->TapButton(); });

    m->movePrompt = Literal(page, "Prompt", "", {style::type::Title, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(m->movePrompt->gameObject(), 130.0f);
    // the result shows over the game area, in front of the tap area
    m->moveResult = segment::BuildResultBox(area, "MATCH_STATE", [m] { m->MoveNextButton(); });
    m->moveResult.root->rect.sizeDelta = {820.0f, 380.0f};
    (void)ctx;
}

}  // namespace

MatchMenuState* BuildMatchScreen(ScreenBuildContext& ctx) {
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<MatchManager>();
    m->panels = PanelStack::Of(root);
    m->moves = root->AddComponent<MatchMoveManager>();
    m->commentary = root->AddComponent<MatchCommentaryManager>();
    // The commentary manager works with the same move manager as the match manager, so both see
    // one running move.
    m->commentary->moveManager = m->moves;
    m->commentary->_generalCommentaryQuantityRange = {1, 2};
    m->commentary->_newCommentaryBaseTime = 1.6f;
    m->commentary->_commentarySpeeds = {1, 2, 3};
    m->commentary->_bellSFX = GameSounds::Load(GameSounds::Bell);
    m->commentary->_crowdSFX = GameSounds::Load(GameSounds::Crowd);

    // the top bar over the segment: level, money and miles, and the date
    engine::GameObject* page = Page(root, 16.0f, {style::Margin, style::Margin, style::TopBarHeight + 30.0f, 80.0f});
    m->screen = page;
    const TopBar top = BuildTopBar(page);
    // The match page and the results share one pair of headline labels: the widgets exist once, in
    // the top bar, and both owners point at them.
    m->_playerHeadline = m->results.playerHeadline = top.player;
    m->_dateHeadline = m->results.dateHeadline = top.date;
    m->header = segment::BuildHeader(page);
    m->titleName = Literal(page, "TitleName", "", {style::type::Label, style::Accent, ui::TextAnchor::MiddleCenter, true});
    m->titleName->richText = true;  // the promotion's name in capitals; names are escaped
    Height(m->titleName->gameObject(), 70.0f);

    engine::GameObject* list = Flex(Column(page, "Commentary", 14.0f, {0.0f, 0.0f, 10.0f, 10.0f}));
    for (int i = 0; i < ShownLines; ++i) {
        ui::Image* box = Block(list, "Line" + std::to_string(i), style::Clear, "UI/card");
        box->raycastTarget = false;
        Height(box->gameObject(), 130.0f);
        // commentary lines carry their names' colours and capitals; names are escaped
        ui::Text* label = Literal(box->gameObject(), "Text", "", Left({style::type::Caption, style::TextOnLight}));
        label->richText = true;
        engine::RectTransform& r = label->gameObject()->rect;
        // With the anchors on the card's corners, sizeDelta is added to the card's own size. A
        // card 130 high less 2 x 14 leaves 102 for the words, and the width shrinks by 180.
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {1.0f, 1.0f};
        // the card's picture has a soft edge: the words keep clear of it on every side
        r.sizeDelta = {-2.0f * LineInsetX, -2.0f * LineInsetY};
        // Box and label are added in step, so one index names the same card in both lists.
        m->lineBoxes.push_back(box);
        m->lineLabels.push_back(label);
    }

    engine::GameObject* buttons = Height(Row(page, "Buttons", style::Gap), style::ButtonHeight);
    ui::Button* speed = LiteralButton(buttons, "SpeedButton", "", [m] { m->SpeedButton(); }, Tone::Quiet);
    Width(speed->gameObject(), 380.0f);
    // The button is made with an empty caption, and its label is kept so that the manager can
    // write the current speed into it.
    m->speedText = CaptionOf(speed);
    m->nextButton = Button(buttons, "NextButton", ctx.key("next_btn"), [m] { m->NextButton(); });
    Flex(m->nextButton->gameObject());

    BuildMoveScreen(ctx, root, m);
    m->results.Build(root, m->panels,
                     {segment::RatingCaptions::Match(), "MATCH_STATE", "SHOP_STATE", "hasbeenunlock_title", "MATCH_STATE", "promoter_title", true});
    return ctx.CreateState<kMatchScreen>(m);
}
