/*
 * Draws the three move games from plain pictures and moves them to match the games' state.
 * BuildMoveGameView creates all three in the same area, ShowOnly picks the one to be seen, and the
 * Draw overload for that game is then called to place its moving part. The fixed zones repeat the
 * grade bounds of MinigameMath, so the two must change together.
 */
#include "show/MoveGameView.h"

#include <algorithm>

#include "screens/Parts.h"
#include "screens/Texts.h"
#include "show/MoveGames.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
using namespace screens;

constexpr ui::Color Good{0.18f, 0.62f, 0.32f, 0.55f};
constexpr ui::Color Great{0.93f, 0.62f, 0.16f, 0.8f};
constexpr ui::Color Perfect{0.98f, 0.86f, 0.30f, 1.0f};
constexpr ui::Color Gold{0.96f, 0.74f, 0.20f, 1.0f};

// A picture placed by size at the centre of its parent: the games move and size these.
ui::Image* Centred(engine::GameObject* parent, std::string name, ui::Color color, const char* sprite, float w, float h) {
    // Touches are switched off so that the pictures can't take a tap meant for the caller's tap
    // area.
    ui::Image* image = Block(parent, std::move(name), color, sprite);
    image->raycastTarget = false;
    image->gameObject()->rect.sizeDelta = {w, h};
    return image;
}
}  // namespace

MoveGameView BuildMoveGameView(engine::GameObject* area, float p_holdSize) {
    MoveGameView v;
    // power: a bar with its perfect middle and a marker sweeping over it
    v.power = Fill(area, "Power");
    constexpr float w = MoveGameView::PowerBarWidth;
    Centred(v.power, "Bar", ui::Color{0.50f, 0.20f, 0.22f, 1.0f}, nullptr, w, 90.0f);
    // The zones are as wide as the windows of PowerScore: 0.26 to 0.74 for grade 3, 0.38 to 0.62
    // for 4 and 0.47 to 0.53 for 5. They are laid from wide to narrow, so each leaves the edges of
    // the one before in view.
    Centred(v.power, "Good", Good, nullptr, w * 0.48f, 90.0f);
    Centred(v.power, "Great", Great, nullptr, w * 0.24f, 90.0f);
    Centred(v.power, "Perfect", Perfect, nullptr, w * 0.06f, 90.0f);
    v.powerMarker = Centred(v.power, "Marker", style::Text, nullptr, 22.0f, 180.0f);
    // aerial: the ring shrinks onto the target and grows back
    v.aerial = Fill(area, "Aerial");
    Centred(v.aerial, "TargetOuter", ui::Color{0.93f, 0.62f, 0.16f, 0.35f}, "UI/circle", 293.0f, 293.0f);
    // This disc and the backdrop-coloured one on top leave a ring from 193 to 226, the widths for
    // which AerialScore gives 5.
    Centred(v.aerial, "TargetPerfect", ui::Color{0.18f, 0.62f, 0.32f, 0.7f}, "UI/circle", 226.0f, 226.0f);
    Centred(v.aerial, "TargetInner", style::Backdrop, "UI/circle", 193.0f, 193.0f);
    // A starting size; Draw replaces it with the game's ring size.
    v.aerialRing = Centred(v.aerial, "Ring", ui::Color{0.95f, 0.95f, 0.97f, 0.55f}, "UI/circle", 515.0f, 515.0f);
    // submission: the opponent's red hold under the player's gold one, which grows as the
    // player wins; the outline marks the full hold
    v.submission = Fill(area, "Submission");
    const float hold = p_holdSize;
    // The goal disc is 24 wider than the hold, so a rim of 12 shows all round the red.
    Centred(v.submission, "Goal", Gold, "UI/circle", hold + 24.0f, hold + 24.0f);
    Centred(v.submission, "Opponent", style::Danger, "UI/circle", hold, hold);
    v.submissionCircle = Centred(v.submission, "Circle", Gold, "UI/circle", hold, hold);
    v.submissionLegend = Label(v.submission, "Legend", {"MATCH_STATE", "submissionmove_colours"},
                               {style::type::Caption, style::Text, ui::TextAnchor::MiddleCenter, true});
    engine::RectTransform& legend = v.submissionLegend->gameObject()->rect;
    // Anchors and pivot on the top edge make a strip as wide as the area and 120 high, hanging
    // from its top.
    legend.anchorMin = {0.0f, 1.0f};
    legend.anchorMax = {1.0f, 1.0f};
    legend.pivot = {0.5f, 1.0f};
    legend.sizeDelta = {0.0f, 120.0f};
    legend.anchoredPosition = {0.0f, 0.0f};
    return v;
}

void MoveGameView::ShowOnly(Enums::MoveType p_kind) {
    const bool aerialKind = p_kind == Enums::MoveType::AERIAL, holdKind = p_kind == Enums::MoveType::SUBMISSION;
    // The null checks let a view that was never built be called without effect.
    if (power) power->SetActive(!aerialKind && !holdKind);
    if (aerial) aerial->SetActive(aerialKind);
    if (submission) submission->SetActive(holdKind);
}

void MoveGameView::Draw(const PowerMoveGame& p_game) {
    // The slider's 0 to 1 is moved to be centred on the bar: 0.75 lies 0.25 x 860 = 215 right of
    // the middle, and 0 lies 430 left of it.
    if (powerMarker) powerMarker->gameObject()->rect.anchoredPosition.x = (p_game.SliderValue() - 0.5f) * PowerBarWidth;
}

void MoveGameView::Draw(const AerialMoveGame& p_game) {
    if (aerialRing) aerialRing->gameObject()->rect.sizeDelta = {p_game.RingSize(), p_game.RingSize()};
}

void MoveGameView::Draw(const SubmissionMoveGame& p_game) {
    if (!submissionCircle) return;
    // An even balance of 0.5 gives a scale of 0.6, so a hold of 760 is drawn 456 wide.
    const float scale = SubmissionMoveGame::Scale(p_game.Ratio(), HoldScaleAtZero, HoldScaleAtOne);
    submissionCircle->gameObject()->rect.localScale = {scale, scale};
}
