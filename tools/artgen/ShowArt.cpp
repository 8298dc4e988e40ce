/*
 * Draws the show pictures in fixed pixel coordinates, one function per picture, each returning a
 * fresh canvas that ShowPicture picks by name. Inside each function the fills run from back to
 * front, since later ones cover earlier ones. The ring is shared: DrawRing scales to the box it is
 * given and serves the arena as well as two of the option pictures. Sizes differ, with the arena
 * at 540 x 960 and the others at 256 x 256.
 */
#include "ShowArt.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using namespace shapes;

namespace {

// These colours are computed during start-up, because Hex is not constexpr, so static initialisers
// in other source files must not rely on them.
const Colour kNight = Colour::Hex(0x10131C);
const Colour kNightBlue = Colour::Hex(0x1D2740);
const Colour kRed = Colour::Hex(0xE0524A);
const Colour kGold = Colour::Hex(0xF2C14E);
const Colour kGoldDeep = Colour::Hex(0xC8902A);
const Colour kWhite = Colour::Hex(0xFFFFFF);
const Colour kInk = Colour::Hex(0x23262E);
const Colour kRope = Colour::Hex(0xE8E8EE);
const Colour kApron = Colour::Hex(0x2F5BA8);

Shape Regular(float cx, float cy, float radius, int n, float turn) {
    const float pi = 3.14159265f;
    std::vector<float> pts;
    for (int i = 0; i < n; ++i) {
        // Starts at the top and goes clockwise, as y grows downwards. The turn counts in corner
        // steps, not whole turns: with n = 4, a turn of 0.5 rotates by 45 degrees and gives a
        // square with level sides.
        const float a = -pi / 2 + (static_cast<float>(i) + turn) * 2 * pi / static_cast<float>(n);
        pts.push_back(cx + radius * std::cos(a));
        pts.push_back(cy + radius * std::sin(a));
    }
    return Polygon(std::move(pts));
}

// A ring seen from the front: posts, three ropes and the apron.
void DrawRing(Canvas& c, float x0, float x1, float top, float mat, float apron, float post) {
    // The arguments top, mat and apron are heights on the canvas and must increase in that order.
    // The floor is a trapezoid whose back edge is 40 higher and 30 shorter at each end, which
    // gives the depth.
    c.Fill(Polygon({x0 + 30, mat - 40, x1 - 30, mat - 40, x1, mat, x0, mat}), Colour::Hex(0xD8DCE6));
    c.FillGradient(RoundedBox(x0, mat, x1, apron, 4), kApron, kApron.Darker(0.45f), mat, apron);
    for (float px : {x0 + post, x1 - post}) c.Fill(RoundedBox(px - post, top, px + post, apron - 10, post * 0.5f), kInk);
    const float span = (mat - top) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        // Each rope sits in the middle of a third of the height: top 600 and mat 760 put them at
        // about 627, 680 and 733.
        const float y = top + span * (static_cast<float>(i) + 0.5f);
        c.Fill(Capsule(x0 + post, y, x1 - post, y, std::max(2.0f, post * 0.28f)), i == 1 ? kRed : kRope);
    }
}

Canvas Arena() {
    Canvas c(540, 960);
    // The box overshoots the canvas by 4 on every side so that its soft edge falls outside the
    // picture.
    c.FillGradient(RoundedBox(-4, -4, 544, 964, 0), kNight, kNightBlue, 0, 960);
    // Spotlights from the rig.
    const float beams[][2] = {{60, 400}, {270, 270}, {480, 140}};
    // Each pair holds the x of the lamp and the x where its beam lands. The fills are translucent,
    // so crossing beams add up and look brighter.
    for (const auto& b : beams)
        c.Fill(Polygon({b[0] - 18, 0, b[0] + 18, 0, b[1] + 120, 760, b[1] - 120, 760}), kWhite.WithAlpha(0.06f));
    c.Fill(RoundedBox(-4, 0, 544, 28, 0), Colour::Hex(0x0A0C12));
    for (int i = 0; i < 9; ++i) c.Fill(Circle(30.0f + i * 60.0f, 22, 9), Colour::Hex(0xFFF3C4).WithAlpha(0.9f));
    // The crowd: rows of heads, darker towards the back.
    for (int row = 0; row < 9; ++row) {
        const float y = 520.0f + row * 26.0f;
        const float shade = 0.18f + row * 0.05f;
        for (int i = 0; i < 24; ++i) {
            // Odd rows shift by 11, about half the spacing of 23, so heads show in the gaps of the
            // row behind.
            const float x = (row % 2 ? 11.0f : 0.0f) + i * 23.0f;
            c.Fill(Circle(x, y, 12), Colour::Hex(0x2A3450).Lighter(shade * 0.4f));
            // A fixed pattern stands in for chance and keeps the picture the same on every run:
            // row 0 raises a sign at heads 0, 11 and 22, row 1 at 9 and 20.
            if ((i * 7 + row * 3) % 11 == 0) c.Fill(RoundedBox(x - 3, y - 40, x + 3, y - 12, 2), kGold.WithAlpha(0.5f));
        }
    }
    // Drawn after the crowd so that the ring hides the heads behind it; the floor then begins
    // where the apron ends.
    DrawRing(c, 60, 480, 600, 760, 860, 10);
    c.FillGradient(RoundedBox(-4, 860, 544, 964, 0), Colour::Hex(0x151A28), kNight, 860, 960);
    return c;
}

Canvas Versus() {
    Canvas c(256, 256);
    // Three octagons on one centre, each 14 smaller than the last, leave two even bands as a
    // border.
    c.Fill(Regular(128, 128, 118, 8, 0.0625f), kGoldDeep);
    c.Fill(Regular(128, 128, 104, 8, 0.0625f), kRed);
    c.Fill(Regular(128, 128, 90, 8, 0.0625f), kRed.Lighter(0.12f));
    // "V" and "S" in thick strokes.
    c.Fill(Capsule(62, 88, 90, 168, 12), kWhite);
    // Starts on the end point of the stroke before, so the round ends merge into a joint without a
    // gap. The strokes of the "S" are chained the same way.
    c.Fill(Capsule(90, 168, 118, 88, 12), kWhite);
    c.Fill(Capsule(192, 92, 150, 92, 11), kWhite);
    c.Fill(Capsule(150, 92, 146, 124, 11), kWhite);
    c.Fill(Capsule(146, 124, 190, 134, 11), kWhite);
    c.Fill(Capsule(190, 134, 186, 166, 11), kWhite);
    c.Fill(Capsule(186, 166, 142, 166, 11), kWhite);
    return c;
}

Canvas OptionMatch() {
    Canvas c(256, 256);
    c.Fill(Circle(128, 128, 124), kApron.Darker(0.25f));
    DrawRing(c, 36, 220, 82, 170, 206, 8);
    // Two wrestlers locking up.
    c.Fill(Circle(104, 96, 15), Colour::Hex(0xE2B48C));
    c.Fill(Circle(152, 96, 15), Colour::Hex(0xC68E5E));
    c.Fill(RoundedBox(90, 110, 118, 160, 10), kRed);
    c.Fill(RoundedBox(138, 110, 166, 160, 10), kGoldDeep);
    // Comes last so that the arm lies across both bodies.
    c.Fill(Capsule(112, 122, 144, 118, 7), Colour::Hex(0xD4A27A));
    return c;
}

Canvas OptionPromo() {
    Canvas c(256, 256);
    c.Fill(Circle(128, 128, 124), Colour::Hex(0x6A3FB5));
    c.Fill(Ring(Circle(128, 128, 100), 6), kWhite.WithAlpha(0.15f));
    // A hand microphone, tilted.
    c.Fill(Capsule(104, 150, 70, 214, 16), kInk);
    c.Fill(Circle(138, 96, 50), Colour::Hex(0x9AA3B2));
    c.Fill(Circle(138, 96, 42), Colour::Hex(0xC9CED8));
    // Five bars each way, 14 apart. The corners of the grid are 39.6 from the centre, which keeps
    // them on the inner disc of radius 42.
    for (int i = -2; i <= 2; ++i) {
        c.Fill(Capsule(110, 96 + i * 14.0f, 166, 96 + i * 14.0f, 2.5f), Colour::Hex(0x8A93A2));
        c.Fill(Capsule(138 + i * 14.0f, 68, 138 + i * 14.0f, 124, 2.5f), Colour::Hex(0x8A93A2));
    }
    c.Fill(RoundedBox(92, 140, 128, 156, 6), kGold);
    return c;
}

Canvas OptionInRingAngle() {
    Canvas c(256, 256);
    c.Fill(Circle(128, 128, 124), Colour::Hex(0xB5403F));
    DrawRing(c, 36, 220, 82, 170, 206, 8);
    // A folding chair raised high and a flash.
    c.Fill(Polygon({150, 20, 118, 92, 146, 92, 120, 150, 190, 70, 160, 70, 182, 20}), kGold);
    c.Fill(RoundedBox(60, 60, 100, 100, 6), Colour::Hex(0xAEB6C4));
    c.Fill(Capsule(64, 100, 56, 150, 4), Colour::Hex(0xAEB6C4));
    c.Fill(Capsule(96, 100, 104, 150, 4), Colour::Hex(0xAEB6C4));
    return c;
}

Canvas OptionBackstageAngle() {
    Canvas c(256, 256);
    c.Fill(Circle(128, 128, 124), Colour::Hex(0x2E7D5B));
    // A locker-room door with a star, left ajar, light spilling out.
    c.Fill(Polygon({150, 52, 206, 40, 206, 214, 150, 206}), Colour::Hex(0xFFF3C4).WithAlpha(0.55f));
    c.Fill(RoundedBox(70, 40, 150, 210, 6), Colour::Hex(0x7A5234));
    c.Fill(RoundedBox(78, 48, 142, 202, 4), Colour::Hex(0x9A6B45));
    c.Fill(Regular(110, 96, 22, 5, 0.25f), kGold);
    c.Fill(Circle(134, 130, 6), kGoldDeep);
    return c;
}

}  // namespace

// Built on the first call and handed out by reference. A new picture needs its name here and a
// matching branch in ShowPicture.
const std::vector<std::string>& ShowPictureNames() {
    static const std::vector<std::string> names = {"arena", "versus", "option_match", "option_promo", "option_inring",
                                                   "option_backstage"};
    return names;
}

// Names match exactly, including case; an unknown one yields an empty optional rather than a blank
// canvas.
std::optional<Canvas> ShowPicture(std::string_view name) {
    if (name == "arena") return Arena();
    if (name == "versus") return Versus();
    if (name == "option_match") return OptionMatch();
    if (name == "option_promo") return OptionPromo();
    if (name == "option_inring") return OptionInRingAngle();
    if (name == "option_backstage") return OptionBackstageAngle();
    return std::nullopt;
}

}  // namespace artgen
