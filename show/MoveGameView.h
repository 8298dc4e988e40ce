#pragma once
#include "data/Enums.h"

namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
}
class PowerMoveGame;
class AerialMoveGame;
class SubmissionMoveGame;

// The drawing of the three move games, shared by the show's match and the school's practice so
// that both teach the same picture: the power bar with its coloured zones and a sweeping
// marker, the aerial ring closing onto its target, the submission hold in the player's gold
// growing over the opponent's red.
struct MoveGameView {
    static constexpr float PowerBarWidth = 860.0f;
    // The player's hold circle at balance 0 and at balance 1: it grows as the player wins, so
    // a full gold disc is a locked-in hold and a shrinking one is the opponent taking over.
    static constexpr float HoldScaleAtZero = 0.2f;
    static constexpr float HoldScaleAtOne = 1.0f;
    static constexpr float HoldSize = 760.0f;

    engine::GameObject* power = nullptr;
    ui::Image* powerMarker = nullptr;
    engine::GameObject* aerial = nullptr;
    ui::Image* aerialRing = nullptr;
    engine::GameObject* submission = nullptr;
    ui::Image* submissionCircle = nullptr;
    // Under the hold: whose colour is whose.
    ui::Text* submissionLegend = nullptr;

    // Shows the game of that kind (anything but aerial or submission is a power move), hides
    // the others.
    void ShowOnly(Enums::MoveType p_kind);
    void Draw(const PowerMoveGame& p_game);
    void Draw(const AerialMoveGame& p_game);
    void Draw(const SubmissionMoveGame& p_game);
};

// Builds the three games inside `area` (each fills it: "Power", "Aerial", "Submission"); the
// caller adds its own tap area over them. A smaller screen may draw the hold smaller.
MoveGameView BuildMoveGameView(engine::GameObject* area, float p_holdSize = MoveGameView::HoldSize);
