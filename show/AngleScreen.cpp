/*
 * Builds the angle screen as a tree of objects under one root and gives the manager a pointer to
 * each part it drives. Both games and the result box are placed in the same game area. Clicks go
 * straight to the manager through handlers that hold its pointer, so the manager has to live as
 * long as the buttons. The screen state is created last, from the filled manager.
 */
#include "show/AngleScreen.h"

#include "screens/PanelStack.h"
#include "show/PromoterFeedbackView.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"
#include "shell/audio/GameSounds.h"

AngleMenuState* BuildAngleScreen(ScreenBuildContext& ctx) {
    using namespace screens;
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<AngleManager>();
    m->panels = PanelStack::Of(root);
    m->_bellSFX = GameSounds::Load(GameSounds::Bell);
    m->_crowdSFX = GameSounds::Load(GameSounds::Crowd);

    // the top bar over the segment: level, money and miles, and the date
    engine::GameObject* page = Page(root, 16.0f, {style::Margin, style::Margin, style::TopBarHeight + 30.0f, 70.0f});
    m->screen = page;
    const TopBar top = BuildTopBar(page);
    // The manager and its results flow share one top bar, so both work on the same headlines.
    m->_playerHeadline = m->results.playerHeadline = top.player;
    m->_dateHeadline = m->results.dateHeadline = top.date;
    m->header = segment::BuildHeader(page);
    m->stars = segment::BuildStars(page, "Stars", 130.0f);
    m->instruction = Literal(page, "Instruction", "", {style::type::Heading, style::Accent, ui::TextAnchor::MiddleCenter, true});
    Height(m->instruction->gameObject(), 110.0f);

    ui::Image* area = Block(page, "GameArea", style::Clear);
    // The area only holds the layout; with raycasts off it takes no clicks itself.
    area->raycastTarget = false;
    Flex(area->gameObject());
    // in the ring: nine lights in a square
    m->inRing = Grid(area->gameObject(), "Lights", {260.0f, 260.0f}, {40.0f, 40.0f}, 3);
    // Three cells of 260 and two gaps of 40 make 860 each way.
    m->inRing->rect.sizeDelta = {860.0f, 860.0f};
    for (int i = 0; i < 9; ++i) {
        ui::Image* light = Block(m->inRing, "Light" + std::to_string(i), style::Muted, "UI/circle");
        auto* button = light->gameObject()->AddComponent<ui::Button>();
        // The handler keeps its own copy of `i`, and the buttons are stored in the same order, so
        // `lights[i]` is the button that reports `i`.
        button->onClick.AddListener([m, i] { m->LightButton(i); });
        m->lights.push_back(button);
    }
    // backstage: six boxes in two rows
    m->backstage = Grid(area->gameObject(), "Boxes", {280.0f, 300.0f}, {30.0f, 40.0f}, 3);
    // Three cells of 280 and two gaps of 30 fill the 900 width; two rows of 300 and one gap of 40
    // take 640 of the 680 height.
    m->backstage->rect.sizeDelta = {900.0f, 680.0f};
    for (int i = 0; i < 6; ++i) {
        ui::Image* box = Block(m->backstage, "Box" + std::to_string(i), style::Muted, "UI/card");
        auto* button = box->gameObject()->AddComponent<ui::Button>();
        button->onClick.AddListener([m, i] { m->BoxButton(i); });
        m->boxes.push_back(button);
        ui::Image* content = Block(box->gameObject(), "Content", style::Clear, "UI/star_full");
        // The content lies over its box, so it must let the click through to the box's button.
        content->raycastTarget = false;
        content->preserveAspect = true;
        content->gameObject()->rect.sizeDelta = {180.0f, 180.0f};
        m->boxContents.push_back(content);
    }
    m->result = segment::BuildResultBox(area->gameObject(), "ANGLE_STATE", [m] { m->NextButton(); });
    m->result.root->rect.sizeDelta = {820.0f, 380.0f};
    // promos and angles share the promo's level and stats captions
    m->results.Build(root, m->panels, {segment::RatingCaptions::Angle(), "ANGLE_STATE", "PROMO_STATE", "hasbeenunlocked_title", "PROMO_STATE", "promoters_title"});
    return ctx.CreateState<kAngleScreen>(m);
}
