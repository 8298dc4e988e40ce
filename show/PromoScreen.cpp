/*
 * Builds the promo screen's objects and fills the PromoManager's scene fields with them. The
 * manager later drives these parts from its game: taps reach it through the tile buttons and the
 * result box, and it writes positions, texts and colours back. The fields must be filled before
 * the manager first syncs its view, which uses the timer and instructions without checking them.
 */
#include "show/PromoScreen.h"

#include "screens/PanelStack.h"
#include "show/PromoterFeedbackView.h"
#include "screens/Parts.h"
#include "screens/ScreenBuildContext.h"

PromoMenuState* BuildPromoScreen(ScreenBuildContext& ctx) {
    using namespace screens;
    engine::GameObject* root = ctx.CreateScreenRoot();
    auto* m = root->AddComponent<PromoManager>();
    m->panels = PanelStack::Of(root);

    // the top bar over the segment: level, money and miles, and the date
    engine::GameObject* page = Page(root, 16.0f, {style::Margin, style::Margin, style::TopBarHeight + 30.0f, 70.0f});
    // The manager shows and hides this page rather than the root it sits on itself.
    m->screen = page;
    const TopBar top = BuildTopBar(page);
    m->_playerHeadline = m->results.playerHeadline = top.player;
    m->_dateHeadline = m->results.dateHeadline = top.date;
    m->header = segment::BuildHeader(page);
    m->instructions = Label(page, "Instructions", ctx.key("promo_game_instruction"), {style::type::Label, style::Accent});
    Height(m->instructions->gameObject(), 120.0f);
    ui::Image* field = Block(page, "Timer", style::Surface);
    Height(field->gameObject(), 40.0f);
    m->timerField = field->gameObject();
    m->timerBar = Block(m->timerField, "Bar", style::Accent);
    m->timerBar->raycastTarget = false;
    // Only the height lasts: the manager rewrites the width as the clock runs, from this full 900
    // down to 0.
    m->timerBar->gameObject()->rect.sizeDelta = {PromoManager::TimerWidth, 40.0f};

    // the ten tiles sit on their grid cells and glide between them while they are mixed
    ui::Image* board = Block(page, "Tiles", style::Clear);
    board->raycastTarget = false;
    Flex(board->gameObject());
    for (int i = 0; i < PromoGame::TileCount; ++i) {
        // The loop index doubles as the game's tile id, so the buttons must be added in order. The
        // caption starts empty because the manager fills in the dealt line.
        ui::Button* tile = LiteralButton(board->gameObject(), "Tile" + std::to_string(i), "",
                                         [m, i] { m->SelectedOption(i); }, Tone::Quiet, style::type::Caption);
        tile->gameObject()->rect.sizeDelta = {PromoManager::TileWidth, PromoManager::TileHeight};
        ui::Text* text = CaptionOf(tile);
        m->tiles.push_back(tile);
        m->tileTexts.push_back(text);
    }
    // The box sits on the board with the tiles; its button leads to NextButton, which acts only
    // once the game has finished and no rating is set.
    m->result = segment::BuildResultBox(board->gameObject(), "PROMO_STATE", [m] { m->NextButton(); });
    m->result.root->rect.sizeDelta = {820.0f, 380.0f};
    // promos and angles share the promo's level and stats captions
    m->results.Build(root, m->panels, {segment::RatingCaptions::Promo(), "PROMO_STATE", "PROMO_STATE", "hasbeenunlocked_title", "PROMO_STATE", "promoters_title"});
    return ctx.CreateState<kPromoScreen>(m);
}
