/*
 * Draws a wrestler's body, clothes, hair, beard and mask as layers that share one design space of
 * 256 x 512. The drawing functions use design coordinates only; a Pen turns them into canvas
 * pixels through its View and clips the result. DrawLayer chooses the function by slot, and the
 * public functions set up canvas and view and call it once per layer, from the body outwards.
 * Since everything hangs on the same head position and body measurements, moving one of those
 * means checking every garment, hairstyle and mask.
 */
#include "WardrobeArt.h"

#include <algorithm>
#include <cmath>

#include "Art.h"

namespace artgen {

using namespace shapes;

namespace {

// DrawLayer indexes this with a literal % 3 in two places and GearMark cycles through three as
// well, so adding a tone means changing those too.
const Colour kSkins[] = {Colour::Hex(0xF3D2B3), Colour::Hex(0xE2B48C), Colour::Hex(0x7A5234)};
const Colour kInk = Colour::Hex(0x23262E);
const Colour kUnder = Colour::Hex(0x2A2D36);

// Maps the figure's design space (256 x 512, head centred at 128, 66) onto part of a canvas,
// clipped to that part.
struct View {
    float s = 1.0f, ox = 0.0f, oy = 0.0f;
    // The clip is in canvas pixels, unlike the design coordinates passed to X and Y, so it has to
    // be set along with the scale and offset. The defaults show the whole figure at its own size.
    float cx0 = 0, cy0 = 0, cx1 = 256, cy1 = 512;
    float cr = 0;  // corner radius of the clip
    float X(float x) const { return ox + x * s; }
    float Y(float y) const { return oy + y * s; }
    float R(float r) const { return r * s; }
    Shape Clip() const { return RoundedBox(cx0, cy0, cx1, cy1, cr); }
    Bounds Area() const { return Bounds{cx0, cy0, cx1, cy1}; }
};

// Drawing in design coordinates through a view.
struct Pen {
    Canvas& c;
    View v;
    // The area only narrows the scan, which still visits a pixel or so beyond it. The intersection
    // is what truly cuts the shape and also gives the rounded corners.
    void Fill(const Shape& s, const Colour& col) const { c.Fill(Intersect(s, v.Clip()), col, v.Area()); }
    // The shapes:: prefix is needed: inside Pen the plain name would find this member instead of
    // the free function.
    Shape Circle(float x, float y, float r) const { return shapes::Circle(v.X(x), v.Y(y), v.R(r)); }
    Shape Ellipse(float x, float y, float rx, float ry) const { return shapes::Ellipse(v.X(x), v.Y(y), v.R(rx), v.R(ry)); }
    Shape Box(float x0, float y0, float x1, float y1, float r) const {
        return RoundedBox(v.X(x0), v.Y(y0), v.X(x1), v.Y(y1), v.R(r));
    }
    Shape Capsule(float ax, float ay, float bx, float by, float r) const {
        return shapes::Capsule(v.X(ax), v.Y(ay), v.X(bx), v.Y(by), v.R(r));
    }
    // Takes the points by value because it converts them in place, even positions as x and odd
    // ones as y.
    Shape Poly(std::vector<float> pts) const {
        for (size_t i = 0; i < pts.size(); ++i) pts[i] = i % 2 == 0 ? v.X(pts[i]) : v.Y(pts[i]);
        return Polygon(std::move(pts));
    }
};

// The head covers x 92 to 164 and y 23.5 to 108.5; hair, beard and mask are built from this same
// ellipse with small additions.
constexpr float kHeadX = 128, kHeadY = 66, kHeadRx = 36, kHeadRy = 42.5f;

// Body measurements per sex.
struct Build {
    // Half widths measured from the centre line at x = 128: a shoulder of 54 puts the shoulders at
    // 74 and 182.
    float shoulder, waist, hip;
};
Build BuildOf(bool female) { return female ? Build{54, 40, 46} : Build{62, 42, 44}; }

void BareBody(const Pen& p, bool female, const Colour& skin) {
    Build b = BuildOf(female);
    Colour shade = skin.Darker(0.12f);
    // Limbs come first and the torso later, so the torso covers the places where they join. The
    // side is -1 for the left of the picture and 1 for the right.
    for (float side : {-1.0f, 1.0f}) {
        float hip = 128 + side * 22, foot = 128 + side * 28;
        p.Fill(p.Capsule(hip, 320, foot, 470, female ? 16 : 18), shade);
        p.Fill(p.Box(foot - 18, 462, foot + 18 + side * 8, 494, 10), skin.Darker(0.2f));
        float shoulder = 128 + side * b.shoulder, hand = 128 + side * (b.shoulder + 18);
        p.Fill(p.Capsule(shoulder, 140, hand, 262, female ? 13 : 17), shade);
        p.Fill(p.Circle(hand, 274, female ? 13 : 16), skin);
    }
    p.Fill(p.Box(114, 96, 142, 136, 10), shade);
    Shape torso = p.Poly({128 - b.shoulder, 128, 128 + b.shoulder, 128, 128 + b.waist, 250, 128 + b.hip, 300,
                          128 - b.hip, 300, 128 - b.waist, 250});
    // One union instead of two fills, so the rounded shoulders and the torso are blended in a
    // single pass without a seam.
    p.Fill(Union(torso, p.Capsule(128 - b.shoulder + 6, 140, 128 + b.shoulder - 6, 140, 16)), skin);
    // Plain trunks (and a top for a woman) under any gear.
    p.Fill(p.Box(128 - b.hip, 280, 128 + b.hip, 330, 12), kUnder);
    if (female) p.Fill(p.Box(96, 168, 160, 206, 14), kUnder);
    // Head and face.
    p.Fill(p.Circle(kHeadX - kHeadRx * 0.98f, kHeadY + 2, 7), shade);
    p.Fill(p.Circle(kHeadX + kHeadRx * 0.98f, kHeadY + 2, 7), shade);
    p.Fill(p.Ellipse(kHeadX, kHeadY, kHeadRx, kHeadRy), skin);
    Colour brow = skin.Darker(0.55f);
    p.Fill(p.Capsule(108, 57, 121, 55, 2.2f), brow);
    p.Fill(p.Capsule(135, 55, 148, 57, 2.2f), brow);
    p.Fill(p.Circle(115, 66, 3.4f), kInk);
    p.Fill(p.Circle(141, 66, 3.4f), kInk);
    p.Fill(p.Capsule(126, 71, 125, 80, 2.4f), shade);
    p.Fill(p.Capsule(119, 88, 137, 88, 2.3f), female ? Colour::Hex(0xB5484F) : skin.Darker(0.35f));
}

// The cut of a garment, from its name.
int CutOf(std::string_view name, int cuts) { return static_cast<int>(NameHash(name) % static_cast<uint32_t>(cuts)); }

void Boots(const Pen& p, const Colour& main, const Colour& trim) {
    for (float side : {-1.0f, 1.0f}) {
        float foot = 128 + side * 28;
        // Outfit calls this after the legs, so the boot covers the rounded lower ends of the
        // tights.
        p.Fill(p.Box(foot - 21, 410, foot + 21 + side * 8, 496, 10), main.Darker(0.25f));
        p.Fill(p.Box(foot - 21, 410, foot + 21 + side * 8, 420, 4), trim);
        p.Fill(p.Capsule(foot - 8, 440, foot + 8, 440, 2), trim.WithAlpha(0.8f));
    }
}

void Emblem(const Pen& p, const Colour& colour, float cx, float cy, float r) {
    std::vector<float> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart from the top, alternate between the full radius and 0.45 of
        // it: r = 18 has its notches at 8.1, making a star of five points.
        float rr = i % 2 == 0 ? r : r * 0.45f;
        float a = -3.14159265f / 2 + i * 3.14159265f / 5;
        pts.push_back(cx + rr * std::cos(a));
        pts.push_back(cy + rr * std::sin(a));
    }
    p.Fill(p.Poly(pts), colour);
}

void Outfit(const Pen& p, const WardrobeLook& look) {
    Build b = BuildOf(look.female);
    const Colour& m = look.main;
    const Colour& t = look.secondary;
    // This one name has fixed colours and ignores those of the look. It also returns early, so no
    // emblem or robe is added to it.
    const bool isDefault = look.name == "Training Kit";
    if (isDefault) {
        // Grey shirt, shorts and trainers.
        Colour shirt = Colour::Hex(0x9AA0AA), shorts = Colour::Hex(0x3B4150);
        p.Fill(p.Poly({128 - b.shoulder - 4, 126, 128 + b.shoulder + 4, 126, 128 + b.waist + 4, 262, 128 - b.waist - 4, 262}), shirt);
        for (float side : {-1.0f, 1.0f})
            p.Fill(p.Capsule(128 + side * b.shoulder, 138, 128 + side * (b.shoulder + 6), 178, 18), shirt);
        p.Fill(p.Box(128 - b.hip - 4, 258, 128 + b.hip + 4, 360, 12), shorts);
        // A dark strip down the middle makes the single box read as two legs.
        p.Fill(p.Box(124, 300, 132, 360, 0), shirt.Darker(0.3f));
        for (float side : {-1.0f, 1.0f}) {
            float foot = 128 + side * 28;
            p.Fill(p.Box(foot - 19, 468, foot + 19 + side * 8, 496, 10), Colour::Hex(0xF2F2F2));
            p.Fill(p.Box(foot - 19, 486, foot + 19 + side * 8, 496, 4), Colour::Hex(0x2350B8));
        }
        return;
    }
    const int cut = CutOf(look.name, 3);
    // Legs: long tights (cut 0 and 2) or trunks and knee pads (cut 1).
    if (cut != 1) {
        for (float side : {-1.0f, 1.0f}) {
            float hip = 128 + side * 22, foot = 128 + side * 28;
            p.Fill(p.Capsule(hip, 316, foot, 440, look.female ? 18 : 20), m.Darker(0.1f));
            // The stripe follows the outer side of the leg, 10 from its centre line at the hip and
            // 12 lower down.
            p.Fill(p.Capsule(hip + side * 10, 320, foot + side * 12, 430, 3), t);
        }
    } else {
        for (float side : {-1.0f, 1.0f}) p.Fill(p.Box(128 + side * 28 - 20, 372, 128 + side * 28 + 20, 404, 10), t);
    }
    p.Fill(p.Box(128 - b.hip - 2, 274, 128 + b.hip + 2, 334, 14), m);
    p.Fill(p.Box(128 - b.hip - 2, 274, 128 + b.hip + 2, 288, 6), t);
    // Top: a singlet (cut 0), bare chest with a belt (cut 1) or a full suit with a stripe (cut 2).
    if (cut == 0 || look.female) {
        // Women get this top with every cut, so for them the cut only decides between tights and
        // knee pads.
        p.Fill(p.Poly({100, 140, 156, 140, 128 + b.waist, 250, 128 + b.hip, 290, 128 - b.hip, 290, 128 - b.waist, 250}), m);
        p.Fill(p.Capsule(104, 130, 106, 160, 6), m);
        p.Fill(p.Capsule(152, 130, 150, 160, 6), m);
        p.Fill(p.Poly({116, 150, 140, 150, 128, 176}), t);
    } else if (cut == 2) {
        p.Fill(p.Poly({128 - b.shoulder, 128, 128 + b.shoulder, 128, 128 + b.waist, 250, 128 + b.hip, 290, 128 - b.hip, 290,
                       128 - b.waist, 250}),
               m);
        for (float side : {-1.0f, 1.0f}) p.Fill(p.Capsule(128 + side * b.shoulder, 140, 128 + side * (b.shoulder + 12), 220, 17), m);
        p.Fill(p.Poly({120, 128, 136, 128, 150, 290, 138, 290}), t);
    }
    // The condition repeats the exception above: a woman with cut 1 wears the singlet, and no belt
    // is laid over it.
    if (cut == 1 && !look.female) p.Fill(p.Box(84, 256, 172, 276, 8), t);
    for (float side : {-1.0f, 1.0f}) {
        float hand = 128 + side * (b.shoulder + 18);
        p.Fill(p.Box(hand - 15, 236, hand + 15, 256, 6), t);
    }
    Boots(p, m, t);
    if (look.guest) Emblem(p, t, 128, 208, 18);
    // A cloak is the whole outfit with a robe on top, which is why this block comes after
    // everything else.
    if (look.slot == WardrobeSlot::Cloak) {
        // A long robe over the shoulders, open at the front.
        Colour robe = m.Darker(0.05f);
        for (float side : {-1.0f, 1.0f}) {
            float s = side;
            // Mirroring with s = -1 reverses the order of the corners, which does no harm because
            // Polygon does not depend on winding. The inner edges begin 20 from the centre,
            // leaving the front open.
            p.Fill(p.Poly({128 + s * 20, 118, 128 + s * (b.shoulder + 16), 128, 128 + s * (b.shoulder + 38), 420,
                           128 + s * 40, 430, 128 + s * 30, 250}),
                   robe);
            p.Fill(p.Capsule(128 + s * 30, 250, 128 + s * 40, 426, 4), t);
            p.Fill(p.Capsule(128 + s * 22, 120, 128 + s * 30, 250, 4), t);
        }
        // The collar goes last and bridges the gap between the two halves at the neck.
        p.Fill(p.Poly({96, 100, 160, 100, 168, 130, 88, 130}), t);
    }
}

// Hair: which parts sit in front of the face and which fall behind the head.
void Hair(const Pen& p, const std::string& name, const Colour& hair, LayerPart part) {
    // Whole makes both flags true, so a still picture gets both parts in one pass.
    const bool front = part != LayerPart::Back;
    const bool back = part != LayerPart::Front;
    Shape head = p.Ellipse(kHeadX, kHeadY, kHeadRx, kHeadRy);
    // Behind the head; on a still picture only what shows beside the face.
    auto behind = [&](const Shape& s) { p.Fill(part == LayerPart::Whole ? Subtract(s, head) : s, hair.Darker(0.1f)); };
    // Slightly larger than the head so no skin shows at the rim, and cut off at y = 50, which
    // leaves the brows at about 55 free.
    Shape cap = Intersect(p.Ellipse(kHeadX, kHeadY - 4, kHeadRx + 2, kHeadRy + 1), p.Box(60, 0, 196, 50, 0));
    if (name == "Buzz Cut") {
        if (front) p.Fill(Intersect(p.Ellipse(kHeadX, kHeadY - 2, kHeadRx + 1, kHeadRy), p.Box(60, 0, 196, 44, 0)), hair.WithAlpha(0.85f));
    } else if (name == "Mohawk Crest") {
        if (front) p.Fill(p.Capsule(kHeadX, 14, kHeadX, 48, 9), hair);
        if (back) behind(p.Capsule(kHeadX, 12, kHeadX + 4, 60, 9));
    } else if (name == "Slick Back") {
        if (back) behind(p.Ellipse(kHeadX, kHeadY - 2, kHeadRx + 6, kHeadRy + 4));
        if (front) p.Fill(cap, hair);
    } else if (name == "Wild Mane") {
        if (back) behind(Union(p.Ellipse(kHeadX, kHeadY + 14, kHeadRx + 20, kHeadRy + 26), p.Box(78, 60, 178, 140, 24)));
        if (front) {
            p.Fill(cap, hair);
            p.Fill(p.Ellipse(108, 40, 16, 10), hair);
            p.Fill(p.Ellipse(148, 40, 16, 10), hair);
        }
    } else if (name == "Pixie Cut") {
        // Styles with no part behind the head paint nothing for Back, and that layer then stays
        // transparent.
        if (front) {
            p.Fill(cap, hair);
            p.Fill(p.Poly({92, 44, 146, 30, 118, 60, 94, 66}), hair);
        }
    } else if (name == "High Ponytail") {
        if (back) behind(Union(p.Capsule(kHeadX + 18, 20, kHeadX + 42, 110, 12), p.Circle(kHeadX + 14, 20, 12)));
        if (front) p.Fill(cap, hair);
    } else if (name == "Braided Crown") {
        if (front) {
            p.Fill(cap, hair);
            // The beads rise along half a sine wave: y is 34 at the first, 26 at the middle one
            // and close to 34 again at the last.
            for (int i = 0; i < 7; ++i) p.Fill(p.Circle(96 + i * 10.6f, 34 - std::sin(i * 0.52f) * 8, 6), hair.Lighter(0.12f));
        }
    } else {  // long hair, the default and "Long Waves"
        // Names are compared exactly, so a misspelt or new style ends up here as long hair.
        if (back) behind(Union(p.Box(86, 30, 170, 150, 30), p.Ellipse(kHeadX, kHeadY - 4, kHeadRx + 8, kHeadRy + 6)));
        if (front) {
            p.Fill(cap, hair);
            // The notch at (128, 40) parts the fringe in the middle and keeps the forehead
            // visible.
            p.Fill(p.Poly({90, 44, 128, 26, 166, 44, 166, 60, 128, 40, 90, 60}), hair);
        }
    }
}

void Beard(const Pen& p, const std::string& name, const Colour& hair) {
    Shape jaw = Intersect(p.Ellipse(kHeadX, kHeadY + 2, kHeadRx + 1, kHeadRy + 2), p.Box(60, 74, 196, 130, 0));
    // On the same line as the mouth in BareBody but a little thicker, so cutting it out leaves the
    // lips clear of hair.
    Shape mouth = p.Capsule(119, 88, 137, 88, 3.5f);
    if (name == "Stubble") {
        p.Fill(Subtract(jaw, mouth), hair.WithAlpha(0.45f));
    } else if (name == "Goatee") {
        p.Fill(Subtract(Union(p.Ellipse(kHeadX, 100, 12, 10), p.Box(116, 80, 140, 86, 4)), mouth), hair);
    } else if (name == "Handlebar") {
        p.Fill(p.Poly({104, 78, 128, 82, 152, 78, 156, 70, 146, 84, 128, 86, 110, 84, 100, 70}), hair);
    } else {
        // Any other name gives a full beard, whose added ellipse reaches down to y = 124, below
        // the chin.
        p.Fill(Subtract(Union(jaw, p.Ellipse(kHeadX, 108, 26, 16)), mouth), hair);
    }
}

void Mask(const Pen& p, const WardrobeLook& look, LayerPart part) {
    const Colour& m = look.main;
    const Colour& t = look.secondary;
    // The back layer holds just the two ties behind the head. Whole does not draw them and looks
    // the same as Front.
    if (part == LayerPart::Back) {
        p.Fill(p.Capsule(kHeadX + 20, 60, kHeadX + 34, 120, 5), t);
        p.Fill(p.Capsule(kHeadX + 26, 60, kHeadX + 46, 112, 5), t.Darker(0.15f));
        return;
    }
    Shape hood = p.Ellipse(kHeadX, kHeadY - 1, kHeadRx + 3, kHeadRy + 3);
    Shape eyes = Union(p.Ellipse(115, 66, 10, 7), p.Ellipse(141, 66, 10, 7));
    Shape mouth = p.Ellipse(128, 88, 11, 6);
    const int cut = CutOf(look.name, 2);
    // Eyes and mouth are real holes, so the face below shows through; where nothing lies below,
    // they remain transparent.
    p.Fill(Subtract(hood, Union(eyes, mouth)), m);
    // Larger ellipses minus the eye holes leave a rim 3 units wide in the second colour.
    p.Fill(Subtract(Union(p.Ellipse(115, 66, 13, 10), p.Ellipse(141, 66, 13, 10)), eyes), t);
    if (cut == 0) p.Fill(p.Poly({128, 24, 138, 50, 128, 58, 118, 50}), t);
    else p.Fill(p.Capsule(96, 46, 160, 46, 3), t);
    // The pupils are repeated at the spots BareBody uses, so the mask has eyes even as a layer of
    // its own.
    p.Fill(p.Circle(115, 66, 3.4f), kInk);
    p.Fill(p.Circle(141, 66, 3.4f), kInk);
}

void DrawLayer(const Pen& p, const WardrobeLook& look, LayerPart part) {
    switch (look.slot) {
        // The remainder keeps larger skin numbers within the table: 4 picks entry 1.
        case WardrobeSlot::Body: BareBody(p, look.female, kSkins[look.skin % 3]); break;
        case WardrobeSlot::Outfit:
        case WardrobeSlot::Cloak:
            // The front and back layers carry the body beneath the clothes. For Whole the caller
            // has to draw the body first, as GuestPortrait does, or accept clothes alone.
            if (part != LayerPart::Whole) BareBody(p, look.female, kSkins[look.skin % 3]);
            Outfit(p, look);
            break;
        case WardrobeSlot::Hair: Hair(p, look.name, look.main, part); break;
        case WardrobeSlot::DefaultHair:
            Hair(p, look.female ? "Long Waves" : "Slick Back", look.main, part);
            break;
        case WardrobeSlot::Beard: Beard(p, look.name, look.main); break;
        case WardrobeSlot::Mask: Mask(p, look, part); break;
    }
}

}  // namespace

Canvas WardrobeSheet(const WardrobeLook& look) {
    Canvas c(512, 512);
    DrawLayer(Pen{c, View{}}, look, LayerPart::Whole);
    // Head and shoulders: design x 28..228, y 4..204 onto the top right square.
    View upper;
    // A scale of 1.28 makes 200 design units fill 256 pixels. The offsets then send x 28 to 256
    // and y 4 to 0, so x 228 lands on 512 and y 204 on 256.
    upper.s = 256.0f / 200.0f;
    upper.ox = 256 - 28 * upper.s;
    upper.oy = -4 * upper.s;
    // Without this clip the parts below y 204 would run on into the lower right square, which is
    // meant to stay empty.
    upper.cx0 = 256, upper.cy0 = 0, upper.cx1 = 512, upper.cy1 = 256;
    DrawLayer(Pen{c, upper}, look, LayerPart::Whole);
    return c;
}

std::string WardrobeSheetSidecar() {
    // These rectangles repeat the layout of WardrobeSheet by hand; moving or resizing a view there
    // means changing them here.
    return "{\"sprites\": [{\"name\": \"full\", \"x\": 0, \"y\": 0, \"width\": 256, \"height\": 512},\n"
           "  {\"name\": \"upper\", \"x\": 256, \"y\": 0, \"width\": 256, \"height\": 256}]}\n";
}

Canvas WardrobeAnimated(const WardrobeLook& look, LayerPart part) {
    Canvas c(256, 512);
    // Draws at design size with no offset, so layers made by separate calls line up when stacked.
    DrawLayer(Pen{c, View{}}, look, part);
    return c;
}

Canvas GuestPortrait(const WardrobeLook& outfit, const WardrobeLook& hair) {
    Canvas c(512, 512);
    Shape frame = RoundedBox(8, 8, 504, 504, 40);
    c.FillGradient(frame, outfit.main.Lighter(0.55f), outfit.main.Darker(0.35f), 0, 512);
    for (int i = 0; i < 12; ++i) {
        // One ray every 30 degrees, each 0.18 radians or about 10 degrees wide. Their length of
        // 400 exceeds the 383 to the farthest corner, so the frame decides where they end.
        float a = i * 3.14159265f / 6;
        c.Fill(Intersect(Polygon({256, 300, 256 + 400 * std::cos(a), 300 + 400 * std::sin(a), 256 + 400 * std::cos(a + 0.18f),
                                  300 + 400 * std::sin(a + 0.18f)}),
                         frame),
               Colour::Hex(0xFFFFFF, 0.10f));
    }
    View v;
    v.s = 0.95f;
    // Puts the centre line x = 128 on the canvas centre at 256. With the offset below, the boots
    // end at about 499, just above the clip at 504.
    v.ox = 256 - 128 * v.s;
    v.oy = 28;
    v.cx0 = 8, v.cy0 = 8, v.cx1 = 504, v.cy1 = 504;
    Pen p{c, v};
    // A copy of the outfit with another slot keeps its sex and skin, so the body fits the clothes
    // drawn over it.
    WardrobeLook body = outfit;
    body.slot = WardrobeSlot::Body;
    DrawLayer(p, body, LayerPart::Whole);
    DrawLayer(p, outfit, LayerPart::Whole);
    DrawLayer(p, hair, LayerPart::Whole);
    // Last, so the band covers the ends of the rays and of anything that reaches the frame.
    c.Fill(Ring(frame, 6), outfit.secondary);
    return c;
}

Canvas GearMark(int month, bool female) {
    // Each month's gear has its own pair of colours: ice, hearts, clover, storm, blossom, sun,
    // sparks, heat, harvest, night, leaves and snow.
    static const unsigned kTones[12][2] = {{0x7FC8F0, 0xE8F6FF}, {0xD63A5E, 0xFFD1DC}, {0x2E9E5B, 0xF2E28A},
                                           {0x5B4BB7, 0xC9E86A}, {0xE97BB5, 0xFFF1A8}, {0xF39A1E, 0xFFF3C4},
                                           {0xC8252C, 0x2F5FD0}, {0xE8602C, 0xFFD35A}, {0xB5651D, 0xF5C76B},
                                           {0x3B2A5C, 0xFF8A1F}, {0x7A5A2E, 0xD9A441}, {0xDDE8F2, 0x2F6DB5}};
    // Months outside the year are pulled to the nearest end: 0 counts as January and 13 as
    // December.
    const int m = std::clamp(month, 1, 12) - 1;
    const Colour main = Colour::Hex(kTones[m][0]);
    const Colour secondary = Colour::Hex(kTones[m][1]);
    Canvas c(256, 256);
    Shape badge = RoundedBox(6, 6, 250, 250, 56);
    c.FillGradient(badge, main.Lighter(0.45f), main.Darker(0.3f), 0, 256);
    View v;
    v.s = 220.0f / 200.0f;
    v.ox = 128 - 128 * v.s;
    // At a scale of 1.1 design y 4 lands on 34, and the clip at 250 cuts the figure near y 200, so
    // the badge shows head and chest.
    v.oy = 34 - 4 * v.s;
    // The same box and corner radius as the badge, so the figure cannot stick out at the round
    // corners.
    v.cx0 = 6, v.cy0 = 6, v.cx1 = 250, v.cy1 = 250, v.cr = 56;
    Pen p{c, v};
    WardrobeLook body;
    body.slot = WardrobeSlot::Body;
    body.female = female;
    body.skin = m % 3;
    DrawLayer(p, body, LayerPart::Whole);
    WardrobeLook outfit;
    outfit.slot = WardrobeSlot::Outfit;
    // The number matters beyond naming: CutOf hashes this text, so months can differ in cut as
    // well as in colour.
    outfit.name = "Month Gear " + std::to_string(m + 1);
    outfit.female = female;
    outfit.main = main;
    outfit.secondary = secondary;
    outfit.guest = true;
    DrawLayer(p, outfit, LayerPart::Whole);
    WardrobeLook hair;
    // This slot picks the style by sex and needs no name; the hair colour stays at the default of
    // the look.
    hair.slot = WardrobeSlot::DefaultHair;
    hair.female = female;
    DrawLayer(p, hair, LayerPart::Whole);
    c.Fill(Ring(badge, 8), secondary);
    return c;
}

}  // namespace artgen
