/*
 * Draws a wrestling game's pictures in code: wrestlers, promotion logos and belts, partner and
 * publication logos, prize badges and interface icons. Looks for named subjects start at NameHash,
 * whose bits choose colours and styles, so equal names give equal pictures without anything being
 * stored. The painters then lay shapes on a fresh Canvas from back to front, and later fills cover
 * earlier ones, so the order of the calls is part of each drawing. Lettering goes through Text,
 * which sizes it with BitmapFont. The tables and constants are read-only, and each painter returns
 * its own canvas.
 */
#include "Art.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "BitmapFont.h"

namespace artgen {

using namespace shapes;

namespace {

constexpr float kPi = 3.14159265f;

const Colour kInk = Colour::Hex(0x23262E);
const Colour kWhite = Colour::Hex(0xFFFFFF);
const Colour kGold = Colour::Hex(0xF2C14E);
const Colour kGoldDeep = Colour::Hex(0xC8902A);
const Colour kSilver = Colour::Hex(0xD9DEE6);
const Colour kSilverDeep = Colour::Hex(0x9AA3B2);

// FigureOf picks from these tables by remainder, so reordering or resizing them changes existing
// wrestlers. The manager and referee icons also use fixed entries: skin 1, hair 0 and hair 3.
const Colour kSkinTones[] = {Colour::Hex(0xF3D2B3), Colour::Hex(0xE2B48C), Colour::Hex(0xC68E5E),
                             Colour::Hex(0x9C6B43), Colour::Hex(0x6E4A2F)};
const Colour kHairColours[] = {Colour::Hex(0x2B2118), Colour::Hex(0x5A3A22), Colour::Hex(0xB8862F),
                               Colour::Hex(0x8E8E93), Colour::Hex(0xA83A2A), Colour::Hex(0x16161A)};

Bounds Box(float x0, float y0, float x1, float y1) { return Bounds{x0, y0, x1, y1}; }

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. Y grows downwards
// on the canvas, so the start angle of -90 degrees puts the first point at the top.
Shape Star(float cx, float cy, float outer, float inner) {
    std::vector<float> pts;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = -kPi / 2 + i * kPi / 5;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    return Polygon(std::move(pts));
}

// A regular polygon with n corners, the first pointing up.
Shape Regular(float cx, float cy, float radius, int n, float turn = 0.0f) {
    std::vector<float> pts;
    for (int i = 0; i < n; ++i) {
        // turn counts in corner steps, not degrees. With n = 8, a turn of 0.5 adds 22.5 degrees
        // and gives a flat top; with n = 3, a turn of 0.75 adds 90 degrees, so the first corner
        // points right.
        float a = -kPi / 2 + (i + turn) * 2 * kPi / n;
        pts.push_back(cx + radius * std::cos(a));
        pts.push_back(cy + radius * std::sin(a));
    }
    return Polygon(std::move(pts));
}

// Centres text on (cx, cy) with the largest cell that fits the box, up to maxCell. A null shadow
// means none.
void Text(Canvas& c, std::string_view text, float cx, float cy, float boxW, float boxH, float maxCell,
          const Colour& colour, const Colour* shadow = nullptr) {
    float cell = BitmapFont::FitCell(text, boxW, boxH, maxCell);
    // The shadow goes first, about a third of a cell down and to the right, so that the letters
    // cover most of it.
    if (shadow) BitmapFont::DrawCentred(c, text, cx + cell * 0.35f, cy + cell * 0.35f, cell, *shadow);
    BitmapFont::DrawCentred(c, text, cx, cy, cell, colour);
}

// The traits that the portrait and the full-length picture share; both get them from FigureOf, so
// the two pictures match.
struct Figure {
    Colour skin, hair, gear, gearDeep, trim;
    int hairStyle;
};

// Each trait reads the hash from a different shift, so that skin, hair, trim and style vary
// separately. Changing a shift or a divisor gives existing names a new look.
Figure FigureOf(std::string_view name) {
    uint32_t h = NameHash(name);
    Figure f;
    f.skin = kSkinTones[(h >> 3) % 5];
    f.hair = kHairColours[(h >> 7) % 6];
    f.gear = NameColour(name);
    f.gearDeep = f.gear.Darker(0.35f);
    f.trim = (h >> 11) % 2 ? kGold : kWhite;
    f.hairStyle = static_cast<int>((h >> 13) % 4);
    return f;
}

// Head centred on (cx, cy) with half-width rx; hair and face in the figure's style.
void Head(Canvas& c, const Figure& f, float cx, float cy, float rx) {
    float ry = rx * 1.18f;
    // The shapes below stay inside this box: the ears reach 1.18 rx sideways and the crest about
    // 1.24 ry upwards. A new hair style that reaches further needs a larger box.
    Bounds around = Box(cx - rx * 1.6f, cy - ry * 1.6f, cx + rx * 1.6f, cy + ry * 1.6f);
    if (f.hairStyle == 3) {  // long hair falls behind the head
        c.Fill(RoundedBox(cx - rx * 1.12f, cy - ry * 0.95f, cx + rx * 1.12f, cy + ry * 1.05f, rx), f.hair, around);
    }
    Colour skinShade = f.skin.Darker(0.12f);
    c.Fill(Circle(cx - rx * 0.98f, cy + ry * 0.05f, rx * 0.2f), skinShade, around);
    c.Fill(Circle(cx + rx * 0.98f, cy + ry * 0.05f, rx * 0.2f), skinShade, around);
    Shape head = Ellipse(cx, cy, rx, ry);
    c.Fill(head, f.skin, around);
    // Cuts the hair off at 0.32 ry above the centre, which keeps it clear of the eyebrows at 0.2
    // to 0.24 ry above eye level.
    Shape top = RoundedBox(cx - rx * 2, cy - ry * 2, cx + rx * 2, cy - ry * 0.32f, 0);
    switch (f.hairStyle) {
        case 0:  // short crop
        // Long hair needs this cap as well, because the head has just covered the middle of the
        // hair drawn behind it.
        case 3:
            c.Fill(Intersect(Ellipse(cx, cy - ry * 0.08f, rx * 1.04f, ry * 1.02f), top), f.hair, around);
            break;
        case 1:  // a crest down the middle
            c.Fill(Capsule(cx, cy - ry * 1.05f, cx, cy - ry * 0.45f, rx * 0.22f), f.hair, around);
            break;
        // FigureOf yields styles 0 to 3, so this branch is style 2, the same value the mouth tests
        // for below.
        default:  // shaved head, with a beard instead
            c.Fill(Intersect(Ellipse(cx, cy + ry * 0.1f, rx * 0.98f, ry * 0.98f),
                             RoundedBox(cx - rx * 2, cy + ry * 0.42f, cx + rx * 2, cy + ry * 2, 0)),
                   f.hair, around);
            break;
    }
    float eyeY = cy + ry * 0.02f;
    c.Fill(Capsule(cx - rx * 0.55f, eyeY - ry * 0.2f, cx - rx * 0.18f, eyeY - ry * 0.24f, rx * 0.06f), f.hair.Darker(0.3f), around);
    c.Fill(Capsule(cx + rx * 0.18f, eyeY - ry * 0.24f, cx + rx * 0.55f, eyeY - ry * 0.2f, rx * 0.06f), f.hair.Darker(0.3f), around);
    c.Fill(Circle(cx - rx * 0.36f, eyeY, rx * 0.09f), kInk, around);
    c.Fill(Circle(cx + rx * 0.36f, eyeY, rx * 0.09f), kInk, around);
    c.Fill(Capsule(cx - rx * 0.06f, cy + ry * 0.12f, cx - rx * 0.1f, cy + ry * 0.3f, rx * 0.07f), skinShade, around);
    // The beard starts at 0.42 ry, so the mouth of style 2 lies on top of it and is drawn lighter
    // than the skin; on the other styles it is darker.
    float mouthY = cy + ry * (f.hairStyle == 2 ? 0.55f : 0.48f);
    c.Fill(Capsule(cx - rx * 0.26f, mouthY, cx + rx * 0.26f, mouthY, rx * 0.06f),
           f.hairStyle == 2 ? f.skin.Lighter(0.3f) : f.skin.Darker(0.35f), around);
}

}  // namespace

// Equal bytes give equal hashes on every platform: the arithmetic is unsigned and wraps, and each
// character is read as unsigned char. The result feeds every name-based colour and style here, so
// any change redraws them all. An empty name is valid and gives a fixed value.
uint32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    // Folds the high bits into the low ones, because callers take small remainders and read
    // separate bit ranges.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// The hue comes in 3600 steps, so a remainder of 900 gives 0.25. Other hash bits move saturation
// by up to 0.08 and lightness by up to 0.06 either way: the default saturation of 0.62 ends
// between 0.54 and 0.70.
Colour NameColour(std::string_view name, float saturation, float lightness) {
    uint32_t h = NameHash(name);
    float hue = static_cast<float>(h % 3600) / 3600.0f;
    float s = saturation + (static_cast<float>((h >> 16) % 100) / 100.0f - 0.5f) * 0.16f;
    float l = lightness + (static_cast<float>((h >> 24) % 100) / 100.0f - 0.5f) * 0.12f;
    // The shift can push a caller's value past either end, such as 0.97 + 0.07, hence the clamp.
    return Colour::Hsl(hue, std::clamp(s, 0.0f, 1.0f), std::clamp(l, 0.0f, 1.0f));
}

// Splits the name at characters the font cannot draw and at a capital after a small letter.
// Several words give one letter each, a single word gives its leading letters: with a limit of 2,
// "Iron Fist" becomes "IF" and "Rook" becomes "RO". A name with nothing drawable gives "?".
std::string Initials(std::string_view name, size_t maxLetters) {
    std::vector<std::string> words;
    std::string current;
    // Starting with a space keeps the first capital from counting as a word break.
    char previous = ' ';
    for (char ch : name) {
        // "RingStream" counts as two words, as a reader sees it.
        bool camel = std::isupper(static_cast<unsigned char>(ch)) && std::islower(static_cast<unsigned char>(previous));
        previous = ch;
        if (camel && !current.empty()) {
            words.push_back(current);
            current.clear();
        }
        if (BitmapFont::HasGlyph(ch)) {
            current.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        } else if (!current.empty()) {
            // Words are stored only when they hold something, so reading w[0] below always finds a
            // letter; doubled spaces add no empty word.
            words.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(current);
    std::string out;
    if (words.size() == 1) {
        out = words[0].substr(0, maxLetters);
    } else {
        for (const std::string& w : words) {
            if (out.size() >= maxLetters) break;
            out.push_back(w[0]);
        }
    }
    return out.empty() ? "?" : out;
}

// Given initials win over the name, once undrawable characters are dropped: "a.b.c.d.e" becomes
// "ABCD", cut at four. If nothing is left, up to three letters come from the name.
PromotionLook MakePromotionLook(std::string name, std::string initials) {
    PromotionLook look;
    std::string letters;
    for (char ch : initials) {
        if (BitmapFont::HasGlyph(ch)) letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    }
    look.initials = letters.empty() ? Initials(name, 3) : letters.substr(0, 4);
    uint32_t h = NameHash(name);
    float hue = static_cast<float>(h % 3600) / 3600.0f;
    look.primary = Colour::Hsl(hue, 0.62f, 0.36f);
    // The second colour sits a third of the wheel away, lighter, so the badge reads at a glance.
    float turn = (h >> 20) % 2 ? 0.33f : 0.5f;
    // One hash bit chooses between about a third of the wheel and the opposite side. The sum is
    // not reduced here and can pass 1, as in 0.9 + 0.5 = 1.4.
    look.secondary = Colour::Hsl(hue + turn, 0.7f, 0.62f);
    // The move comes last because Initials and NameHash still read name above.
    look.name = std::move(name);
    return look;
}

// A round portrait on a square canvas, with the area outside the circle left unpainted.
Canvas WrestlerFace(std::string_view name) {
    Canvas c(256, 256);
    Figure f = FigureOf(name);
    Shape frame = Circle(128, 128, 124);
    // The last two numbers are the heights between which the gradient runs; elsewhere they mostly
    // match the shape's own top and bottom.
    c.FillGradient(frame, f.gear.Lighter(0.55f), f.gear.Lighter(0.2f), 0, 256);
    // Shoulders in ring gear, clipped to the round frame.
    c.Fill(Intersect(Ellipse(128, 262, 100, 66), frame), f.gear);
    c.Fill(Intersect(Ring(Ellipse(128, 262, 100, 66), 5), frame), f.trim);
    c.Fill(RoundedBox(110, 160, 146, 212, 12), f.skin.Darker(0.1f));
    Head(c, f, 128, 116, 50);
    std::string initials = Initials(name);
    c.Fill(RoundedBox(96, 214, 160, 244, 12), f.gearDeep);
    // Two letters are 11 cells wide and 7 high, so the 52 by 22 box allows 4.7 by width and 3.1 by
    // height; the smaller value wins over the limit of 4.
    Text(c, initials, 128, 229, 52, 22, 4, f.trim);
    // The rim goes on last to cover the edge where the shoulders were clipped.
    c.Fill(Ring(frame, 4), f.gearDeep);
    return c;
}

// The full figure, built from the legs up so that each layer hides the joints of the one before.
// Limbs are placed around the centre line x = 128 by a side of -1 or 1.
Canvas WrestlerBody(std::string_view name) {
    Canvas c(256, 512);
    Figure f = FigureOf(name);
    Colour skinShade = f.skin.Darker(0.12f);
    Colour boots = f.gearDeep.Darker(0.3f);
    // Legs and boots.
    for (float side : {-1.0f, 1.0f}) {
        float hip = 128 + side * 24, foot = 128 + side * 30;
        c.Fill(Capsule(hip, 320, foot, 440, 19), f.gear.Darker(0.15f));
        c.Fill(Circle(128 + side * 28, 384, 18), f.trim);
        c.Fill(RoundedBox(foot - 22, 424, foot + 22 + side * 8, 494, 10), boots);
        c.Fill(RoundedBox(foot - 22, 424, foot + 22 + side * 8, 434, 4), f.trim);
    }
    // Arms.
    for (float side : {-1.0f, 1.0f}) {
        float shoulder = 128 + side * 62, hand = 128 + side * 82;
        c.Fill(Capsule(shoulder, 140, hand, 262, 17), skinShade);
        c.Fill(RoundedBox(hand - 18, 236, hand + 18, 254, 6), f.trim);
        c.Fill(Circle(hand, 274, 16), f.skin);
    }
    // Neck, torso and singlet.
    c.Fill(RoundedBox(112, 96, 144, 136, 10), skinShade);
    Shape torso = Polygon({64, 128, 192, 128, 170, 280, 86, 280});
    // The capsule rounds off the polygon's upper corners and overlaps the tops of the arms, hiding
    // where they begin.
    c.Fill(Union(torso, Capsule(70, 140, 186, 140, 16)), f.skin);
    Shape singlet = Polygon({92, 150, 164, 150, 170, 280, 86, 280});
    c.Fill(singlet, f.gear);
    c.Fill(Capsule(96, 132, 100, 160, 7), f.gear);
    c.Fill(Capsule(160, 132, 156, 160, 7), f.gear);
    // The trunks cover the round tops of the legs, which start at about y = 301.
    c.Fill(RoundedBox(84, 272, 172, 330, 14), f.gear.Darker(0.1f));
    c.Fill(RoundedBox(84, 272, 172, 286, 6), f.trim);
    Text(c, Initials(name), 128, 214, 60, 40, 6, f.trim);
    // Drawn last, because the chin reaches about y = 108 and has to cover the top of the neck at
    // 96.
    Head(c, f, 128, 66, 36);
    return c;
}

// The outline depends on the name's hash, the colours and letters on the look, so a look filled in
// by hand needs its name set too.
Canvas PromotionLogo(const PromotionLook& look) {
    Canvas c(256, 256);
    uint32_t h = NameHash(look.name);
    bool shield = (h >> 9) % 2 == 0;
    // The shield is a rounded box joined to a triangle, overlapping from y = 120 to 150 so that no
    // gap shows between them.
    Shape outer = shield ? Union(RoundedBox(24, 14, 232, 150, 26), Polygon({24, 120, 232, 120, 128, 246}))
                         : Regular(128, 128, 124, 8, 0.5f);
    // The same outline made smaller, so that the secondary colour stays visible as a border, 14
    // pixels wide at the shield's sides.
    Shape inner = shield ? Union(RoundedBox(38, 28, 218, 146, 18), Polygon({38, 120, 218, 120, 128, 226}))
                         : Regular(128, 128, 106, 8, 0.5f);
    c.Fill(outer, look.secondary);
    c.FillGradient(inner, look.primary.Lighter(0.12f), look.primary.Darker(0.25f), 20, 230);
    c.Fill(Ring(inner, 3), kWhite.WithAlpha(0.55f));
    c.Fill(Star(128, shield ? 56 : 50, 16, 7), look.secondary);
    Colour shadow = look.primary.Darker(0.6f).WithAlpha(0.8f);
    // Four letters take 23 cells, so on a shield the width of 150 limits the cell to about 6.5,
    // before the height or the maximum of 12 does.
    Text(c, look.initials, 128, shield ? 112 : 130, shield ? 150 : 160, shield ? 64 : 74, 12, kWhite, &shadow);
    if (!shield) c.Fill(RoundedBox(62, 176, 194, 186, 5), look.secondary);
    return c;
}

// A mid title gets silver, a strap in the promotion's colour and a smaller six-sided plate;
// otherwise the belt is gold on near-black with ten sides.
Canvas PromotionBelt(const PromotionLook& look, bool midTitle) {
    Canvas c(512, 256);
    Colour metal = midTitle ? kSilver : kGold;
    Colour metalDeep = midTitle ? kSilverDeep : kGoldDeep;
    Colour strap = midTitle ? look.primary.Darker(0.15f) : Colour::Hex(0x1E1B1A);
    Shape band = RoundedBox(8, 84, 504, 172, 40);
    c.Fill(band, strap);
    c.Fill(Ring(RoundedBox(16, 92, 496, 164, 34), 2.5f), strap.Lighter(0.35f));
    for (float side : {-1.0f, 1.0f}) {
        float cx = 256 + side * 168;
        Shape plate = RoundedBox(cx - 34, 98, cx + 34, 158, 14);
        c.FillGradient(plate, metal, metalDeep, 98, 158);
        c.Fill(Star(cx, 128, 16, 7), look.secondary);
        float far = 256 + side * 222;
        c.Fill(Circle(far, 128, 10), metalDeep);
    }
    float rx = midTitle ? 96 : 124, ry = midTitle ? 86 : 120;
    Shape plate = midTitle ? Regular(256, 128, ry, 6, 0.5f) : Regular(256, 128, ry, 10, 0.5f);
    // A dark backing behind the polygon, showing as a rim along its flat edges. Its half-width
    // blends both radii: 124 * 0.2 + 120 * 0.8 = 120.8 for the main title.
    c.Fill(Ellipse(256, 128, rx * 0.2f + ry * 0.8f, ry), metalDeep.Darker(0.2f));
    c.FillGradient(plate, metal.Lighter(0.25f), metalDeep, 128 - ry, 128 + ry);
    Shape centre = Ellipse(256, 128, ry * 0.72f, ry * 0.66f);
    c.Fill(centre, look.primary);
    c.Fill(Ring(centre, 4), metal.Lighter(0.4f));
    Colour shadow = look.primary.Darker(0.6f);
    Text(c, look.initials, 256, 128, ry * 1.1f, ry * 0.55f, 9, metal.Lighter(0.2f), &shadow);
    return c;
}

// The lettering is centred at 170 in a box 128 wide, so it starts no further left than 106, clear
// of the disc that ends at 94.
Canvas PartnerLogo(std::string_view partner) {
    Canvas c(256, 128);
    Colour base = NameColour(partner, 0.7f, 0.45f);
    Shape card = RoundedBox(4, 4, 252, 124, 26);
    c.FillGradient(card, base.Lighter(0.15f), base.Darker(0.2f), 4, 124);
    c.Fill(Circle(58, 64, 36), kWhite);
    c.Fill(Regular(62, 64, 20, 3, 0.75f), base);
    Text(c, Initials(partner, 3), 170, 64, 128, 60, 8, kWhite);
    return c;
}

Canvas PublicationLogo(std::string_view publication) {
    Canvas c(256, 128);
    Colour ink = NameColour(publication, 0.65f, 0.38f);
    Shape sheet = RoundedBox(4, 4, 252, 124, 16);
    c.Fill(sheet, Colour::Hex(0xFBF7EE));
    // Clipping to the sheet gives the header strip the same rounded upper corners.
    c.Fill(Intersect(sheet, RoundedBox(0, 0, 256, 30, 0)), ink);
    c.Fill(Ring(sheet, 3), ink);
    for (int i = 0; i < 3; ++i) {
        float x = 184 + i * 20.0f;
        c.Fill(Circle(x, 17, 4), Colour::Hex(0xFBF7EE));
    }
    // The text box spans y = 50 to 106, between the header strip and the thin rule at 108.
    Text(c, Initials(publication, 3), 128, 78, 200, 56, 8, kInk);
    c.Fill(RoundedBox(40, 108, 216, 112, 2), ink.WithAlpha(0.7f));
    return c;
}

// Values 1 to 4 have their own drawings; any other number, zero and negatives included, falls
// through to the rosette.
Canvas PrizePicture(int prize) {
    Canvas c(256, 256);
    const Colour bronze = Colour::Hex(0xCD7F45);
    if (prize >= 1 && prize <= 3) {
        const Colour face = prize == 1 ? kGold : prize == 2 ? kSilver : bronze;
        const Colour deep = prize == 1 ? kGoldDeep : prize == 2 ? kSilverDeep : bronze.Darker(0.3f);
        // The ribbon, then the medal hanging from it.
        c.Fill(Polygon({88, 8, 124, 8, 150, 120, 114, 120}), Colour::Hex(0x3D7FE0));
        c.Fill(Polygon({168, 8, 132, 8, 106, 120, 142, 120}), Colour::Hex(0xE0524A));
        c.Shadow(Circle(128, 160, 80), kInk.WithAlpha(0.35f), 10, 0, 6);
        c.Fill(Circle(128, 160, 80), deep);
        c.FillGradient(Circle(128, 160, 68), face.Lighter(0.25f), face, 92, 228);
        c.Fill(Ring(Circle(128, 160, 56), 4), deep.WithAlpha(0.6f));
        // A single digit is limited by height: 70 / 7 gives a cell of 10, below the 16 allowed by
        // width and the maximum of 12.
        Text(c, std::to_string(prize), 128, 162, 80, 70, 12, deep.Darker(0.2f));
        return c;
    }
    if (prize == 4) {
        c.Shadow(Circle(128, 128, 110), kInk.WithAlpha(0.3f), 10, 0, 6);
        c.Fill(Circle(128, 128, 110), Colour::Hex(0x3D7FE0));
        c.Fill(Ring(Circle(128, 128, 96), 6), kWhite.WithAlpha(0.8f));
        c.Fill(Star(128, 118, 74, 32), kGold);
        // The star's lower points end near y = 178 and this box starts at 191, so the number stays
        // clear of them.
        Text(c, "10", 128, 206, 60, 30, 6, kWhite);
        return c;
    }
    // The ribbon rosette.
    c.Fill(Polygon({96, 150, 128, 150, 104, 250, 80, 226}), Colour::Hex(0x3DBE7A).Darker(0.2f));
    c.Fill(Polygon({160, 150, 128, 150, 152, 250, 176, 226}), Colour::Hex(0x3DBE7A).Darker(0.2f));
    c.Shadow(Regular(128, 108, 92, 16), kInk.WithAlpha(0.3f), 8, 0, 5);
    c.Fill(Regular(128, 108, 92, 16), Colour::Hex(0x3DBE7A));
    c.Fill(Circle(128, 108, 62), kWhite);
    c.Fill(Star(128, 108, 44, 19), Colour::Hex(0x3DBE7A));
    return c;
}

// Keep this list in step with the branches of UiPicture: a name added here without a branch yields
// no picture. The list is built on the first call, and the returned reference stays valid.
const std::vector<std::string>& UiPictureNames() {
    static const std::vector<std::string> names = {
        "white",      "circle",       "button",       "panel",          "card",         "star_full",
        "star_half",  "star_empty",   "check",        "icon_money",     "icon_miles",   "icon_tickets",
        "icon_contract", "icon_manager", "icon_referee", "lock",        "arrow",        "close",
        "lightning",  "ribbon",       "rays",         "topbar",         "topbar_champion"};
    return names;
}

// Names are matched exactly, case included, and each call paints a new canvas.
std::optional<Canvas> UiPicture(std::string_view name) {
    const Colour blue = Colour::Hex(0x3D7FE0);
    const Colour green = Colour::Hex(0x3DBE7A);
    const Colour red = Colour::Hex(0xE0524A);
    const Colour grey = Colour::Hex(0xC9CED8);
    if (name == "white") {
        Canvas c(8, 8);
        // The box reaches two pixels past the canvas on each side, so its edges fall outside and
        // the whole tile is solid.
        c.Fill(RoundedBox(-2, -2, 10, 10, 0), kWhite);
        return c;
    }
    if (name == "circle") {
        Canvas c(128, 128);
        c.Fill(Circle(64, 64, 62), kWhite);
        return c;
    }
    if (name == "button") {
        Canvas c(256, 96);
        c.Fill(RoundedBox(2, 6, 254, 94, 30), blue.Darker(0.3f));
        // The face ends at y = 88 and the darker base at 94, which leaves a six-pixel lip below
        // that makes the button look raised.
        c.FillGradient(RoundedBox(2, 2, 254, 88, 30), blue.Lighter(0.15f), blue, 2, 88);
        c.Fill(RoundedBox(22, 10, 234, 26, 8), kWhite.WithAlpha(0.18f));
        return c;
    }
    if (name == "panel") {
        Canvas c(256, 256);
        c.Fill(RoundedBox(2, 2, 254, 254, 28), Colour::Hex(0xD5DBE5));
        c.Fill(RoundedBox(6, 6, 250, 250, 24), Colour::Hex(0xF5F7FB));
        return c;
    }
    if (name == "card") {
        Canvas c(256, 320);
        // The margins, 12 at the sides and 16 below, leave room for the shadow.
        Shape card = RoundedBox(12, 8, 244, 304, 22);
        c.Shadow(card, Colour::Hex(0x1A2030, 0.35f), 8, 0, 5);
        c.Fill(card, kWhite);
        c.Fill(Intersect(card, RoundedBox(0, 0, 256, 70, 0)), Colour::Hex(0xE9EEF7));
        return c;
    }
    if (name == "star_full" || name == "star_half" || name == "star_empty") {
        Canvas c(128, 128);
        // The three star pictures share both outlines, so one can replace another without a jump
        // in size.
        Shape star = Star(64, 68, 60, 25);
        c.Fill(star, name == "star_empty" ? grey : kGoldDeep);
        Shape inner = Star(64, 68, 50, 20);
        if (name == "star_empty") {
            c.Fill(inner, Colour::Hex(0xEEF0F4));
        } else if (name == "star_half") {
            // The pale inside goes on whole, then everything left of the centre line x = 64 is
            // repainted as a full star. The gold outline from the first fill remains on both
            // halves.
            c.Fill(inner, Colour::Hex(0xEEF0F4));
            c.Fill(Intersect(star, RoundedBox(-10, -10, 64, 140, 0)), kGoldDeep);
            c.Fill(Intersect(inner, RoundedBox(-10, -10, 64, 140, 0)), kGold);
        } else {
            c.Fill(inner, kGold);
        }
        return c;
    }
    if (name == "check") {
        Canvas c(128, 128);
        c.Fill(Circle(64, 64, 60), green);
        c.Fill(Capsule(36, 66, 56, 86, 9), kWhite);
        c.Fill(Capsule(56, 86, 94, 44, 9), kWhite);
        return c;
    }
    if (name == "icon_money") {
        Canvas c(128, 128);
        // The darker disc is larger and sits lower, so it shows as an edge under the coin: 124
        // against 118 at the bottom.
        c.Fill(Circle(64, 66, 58), kGoldDeep);
        c.Fill(Circle(64, 62, 56), kGold);
        c.Fill(Ring(Circle(64, 62, 44), 4), kGoldDeep);
        c.Fill(Star(64, 64, 28, 12), kGoldDeep);
        c.Fill(Star(64, 61, 26, 11), Colour::Hex(0xFFE08A));
        return c;
    }
    if (name == "icon_miles") {  // an aeroplane seen from above
        Canvas c(128, 128);
        Colour body = Colour::Hex(0x4A90E2);
        c.Fill(Polygon({64, 46, 122, 78, 122, 88, 64, 74, 6, 88, 6, 78}), body.Darker(0.15f));
        c.Fill(Polygon({64, 96, 92, 112, 92, 120, 64, 114, 36, 120, 36, 112}), body.Darker(0.15f));
        // The fuselage is drawn after the wings and tail to cover their middle.
        c.Fill(Capsule(64, 14, 64, 112, 11), body);
        c.Fill(Ellipse(64, 24, 5, 8), kWhite.WithAlpha(0.8f));
        return c;
    }
    if (name == "icon_tickets") {
        Canvas c(128, 128);
        Colour ticket = Colour::Hex(0xF08A4B);
        // The notches are cut out of the shape, not painted over, so the background shows through.
        // Their centres lie on the ticket's side edges, which makes them half circles.
        Shape t = Subtract(Subtract(RoundedBox(6, 30, 122, 98, 10), Circle(6, 64, 12)), Circle(122, 64, 12));
        c.Fill(t, ticket);
        for (int i = 0; i < 5; ++i) {
            float y = 38 + i * 12.5f;
            c.Fill(RoundedBox(84, y, 88, y + 7, 2), kWhite.WithAlpha(0.85f));
        }
        c.Fill(Star(48, 64, 20, 9), kWhite);
        return c;
    }
    if (name == "icon_contract") {
        Canvas c(128, 128);
        c.Fill(RoundedBox(22, 8, 106, 120, 10), Colour::Hex(0xB8C0CC));
        c.Fill(RoundedBox(24, 8, 104, 116, 9), kWhite);
        for (int i = 0; i < 4; ++i) {
            float y = 28 + i * 16.0f;
            // The fourth line stops at 70 to leave room for the seal, which begins at 72.
            c.Fill(RoundedBox(36, y, i == 3 ? 70 : 92, y + 6, 3), Colour::Hex(0x9AA3B2));
        }
        c.Fill(Circle(86, 96, 14), red);
        c.Fill(Star(86, 96, 8, 3.5f), kWhite);
        return c;
    }
    if (name == "icon_manager" || name == "icon_referee") {
        Canvas c(128, 128);
        bool referee = name == "icon_referee";
        Colour suit = referee ? kWhite : Colour::Hex(0x34495E);
        Shape body = Intersect(Ellipse(64, 122, 50, 46), RoundedBox(0, 0, 128, 124, 0));
        // Two pixels larger than the body each way, so a dark outline remains around it.
        c.Fill(Ellipse(64, 122, 52, 48), kInk);
        c.Fill(body, suit);
        if (referee) {
            for (int i = 0; i < 5; ++i) {
                float x = 22 + i * 18.0f;
                // Stripes 9 wide at steps of 18 leave equal white gaps; the intersection keeps
                // them within the curved shoulders.
                c.Fill(Intersect(body, RoundedBox(x, 60, x + 9, 130, 0)), kInk);
            }
        } else {
            c.Fill(Polygon({54, 78, 74, 78, 64, 92}), kWhite);
            c.Fill(Polygon({60, 80, 68, 80, 72, 110, 64, 118, 56, 110}), red);
        }
        c.Fill(RoundedBox(56, 52, 72, 80, 6), kSkinTones[1].Darker(0.1f));
        c.Fill(Circle(64, 42, 26), kSkinTones[1]);
        c.Fill(Intersect(Circle(64, 40, 27), RoundedBox(0, 0, 128, 32, 0)), kHairColours[referee ? 3 : 0]);
        return c;
    }
    if (name == "lock") {
        Canvas c(128, 128);
        // The shackle is cut off at y = 60, below the top of the body at 52, so the body hides the
        // cut ends.
        c.Fill(Intersect(Ring(RoundedBox(36, 12, 92, 80, 28), 12), RoundedBox(0, 0, 128, 60, 0)), kSilverDeep);
        c.FillGradient(RoundedBox(20, 52, 108, 120, 14), kGold, kGoldDeep, 52, 120);
        c.Fill(Circle(64, 80, 9), kInk);
        c.Fill(Capsule(64, 82, 64, 102, 5), kInk);
        return c;
    }
    if (name == "arrow") {  // points right; the game mirrors it for "back"
        Canvas c(128, 128);
        c.Fill(Capsule(44, 22, 88, 64, 11), kInk);
        c.Fill(Capsule(88, 64, 44, 106, 11), kInk);
        return c;
    }
    if (name == "lightning") {  // the strike over a newly revealed promotion
        Canvas c(256, 512);
        const Shape bolt = Polygon({158, 8, 52, 276, 124, 276, 78, 504, 214, 204, 140, 204, 204, 8});
        // Zero offsets keep the blurred copy centred behind the bolt, so it acts as a glow.
        c.Shadow(bolt, Colour::Hex(0xFFE27A).WithAlpha(0.9f), 22.0f, 0.0f, 0.0f);
        c.FillGradient(bolt, kWhite, Colour::Hex(0xFFF3B0), 8, 504);
        return c;
    }
    if (name == "ribbon") {  // the banner over a reward: "Congratulations!"
        Canvas c(512, 170);
        const Colour tail = kGoldDeep.Darker(0.15f);
        // The tails run on to x = 96 and 416, underneath the band that starts at 66 and ends at
        // 446, so they seem to come from behind it. The darker triangles below form the folds.
        c.Fill(Polygon({0, 46, 96, 46, 96, 160, 0, 160, 34, 103}), tail);
        c.Fill(Polygon({512, 46, 416, 46, 416, 160, 512, 160, 478, 103}), tail);
        c.Fill(Polygon({66, 126, 96, 160, 96, 126}), kGoldDeep.Darker(0.45f));
        c.Fill(Polygon({446, 126, 416, 160, 416, 126}), kGoldDeep.Darker(0.45f));
        const Shape band = RoundedBox(66, 10, 446, 126, 8);
        c.Shadow(band, kInk.WithAlpha(0.35f), 8, 0, 4);
        c.FillGradient(band, Colour::Hex(0xFFD972), kGold, 10, 126);
        c.Fill(RoundedBox(66, 110, 446, 126, 0), kGoldDeep);
        return c;
    }
    if (name == "rays") {  // the sunburst behind a new level
        Canvas c(512, 512);
        const int n = 18;
        for (int i = 0; i < n; ++i) {
            // Eighteen rays start 20 degrees apart and each is 10 degrees wide, so rays and gaps
            // are equal.
            const float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = a0 + 3.1415926f / n;
            c.Fill(Polygon({256, 256, 256 + 256 * std::cos(a0), 256 + 256 * std::sin(a0), 256 + 256 * std::cos(a1),
                            256 + 256 * std::sin(a1)}),
                   kGold.WithAlpha(0.28f));
        }
        c.Fill(Circle(256, 256, 150), kGold.WithAlpha(0.18f));
        return c;
    }
    if (name == "topbar" || name == "topbar_champion") {  // the top bar's backdrop, stretched
        // Nothing varies from left to right, so eight columns are enough and stretching the width
        // distorts nothing.
        Canvas c(8, 140);
        const Colour surface = Colour::Hex(0x292E3D);
        if (name == "topbar") {
            c.Fill(RoundedBox(-2, -2, 10, 142, 0), surface);
        } else {
            c.FillGradient(RoundedBox(-2, -2, 10, 142, 0), Colour::Hex(0x4A3E1E), surface, 0, 140);
            // Only the part down to y = 140 is on the canvas, which gives a gold line eight pixels
            // high along the bottom edge.
            c.Fill(RoundedBox(-2, 132, 10, 142, 0), kGold);
        }
        return c;
    }
    if (name == "close") {
        Canvas c(128, 128);
        c.Fill(Circle(64, 64, 60), red);
        c.Fill(Capsule(42, 42, 86, 86, 8), kWhite);
        c.Fill(Capsule(86, 42, 42, 86, 8), kWhite);
        return c;
    }
    return std::nullopt;
}

}  // namespace artgen
