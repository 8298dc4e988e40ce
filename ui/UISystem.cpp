/*
 * Turns the scene tree into a draw list and routes pointer input over the same view of it. Collect
 * flattens the active tree into nodes in draw order, each with the clip, alpha and input blocks it
 * inherits. BuildDrawList emits commands from the first node to the last, while hit testing reads
 * them backwards, so what is drawn on top is hit first. A press lives in the shared router state
 * from Down until Up or Cancel. The full-screen cover found while drawing is remembered, and the
 * next layout skips what it hides.
 */
#include "ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/Input.h"
#include "ui/InputField.h"
#include "ui/LayoutRebuilder.h"
#include "ui/PointerHandler.h"
#include "ui/RectMask.h"
#include "ui/RectMath.h"
#include "ui/ScrollRect.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextMetrics.h"
#include "ui/detail/Kinds.h"
#include "ui/detail/Router.h"

namespace ui {

namespace {

using engine::GameObject;
using engine::Vec2;

// A press that travels this far (reference pixels) turns into a drag.
constexpr float kDragThreshold = 10.0f;

// One active object with its inherited state already resolved. Rects are in world space, as hit
// tests need them; EmitGraphics converts them with ToDraw. The pointers are raw, so a node list is
// good only until the tree changes.
struct Node {
    GameObject* obj = nullptr;
    Placement pl;
    std::optional<Rect> clip;
    std::optional<Rect> outerClip;  // the clip above the nearest mask
    std::optional<Rect> mask;       // the nearest mask's rect (inverted images draw outside it)
    float alpha = 1.0f;
    const GameObject* stopper = nullptr;  // a canvas group that lets input through
    const GameObject* deaf = nullptr;     // a canvas without a raycaster
    int order = 0;
};

using detail::As;
using detail::KindsOf;

// Finds a scroll view that sits on the viewport's direct parent. Collect handles a scroll view on
// the viewport object itself in its own component loop.
bool IsViewportOf(const GameObject* g, const GameObject* owner) {
    if (!owner) return false;
    for (const auto& c : owner->components())
        if ((KindsOf(c.get()) & detail::kScrollRect) && c->enabled() && As<ScrollRect>(c.get())->viewportObject() == g)
            return true;
    return false;
}

// What a parent hands down. Collect takes it by value, so changes made for one subtree do not leak
// into its siblings.
struct Inherited {
    std::optional<Rect> clip, outerClip, mask;
    float alpha = 1.0f;
    const GameObject* stopper = nullptr;
    const GameObject* deaf = nullptr;
    int order = 0;
};

// One walk over the active tree: every object with what it inherits from above. Components
// are looked at once each, as this runs for the draw list every frame.
void Collect(GameObject* g, const Placement& pl, Inherited in, std::vector<Node>& out) {
    bool clipping = false;
    for (const auto& comp : g->components()) {
        engine::Component* c = comp.get();
        const std::uint32_t k = KindsOf(c);
        if (!(k & (detail::kCanvasGroup | detail::kCanvas | detail::kRectMask | detail::kScrollRect)) || !c->enabled()) continue;
        if (k & detail::kCanvasGroup) {
            auto* cg = As<CanvasGroup>(c);
            // Starts afresh from this group: under a parent at 0.5, a group at 0.8 gives 0.4, or
            // 0.8 when it ignores its parents.
            if (cg->ignoreParentGroups) {
                in.alpha = 1.0f;
                in.stopper = nullptr;
            }
            in.alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
            // The outermost group that lets input through is kept, so a blocking group further
            // down does not make its subtree hittable again; ignoring parent groups does.
            if (!cg->blocksRaycasts && !in.stopper) in.stopper = g;
        } else if (k & detail::kCanvas) {
            auto* cv = As<Canvas>(c);
            // The order replaces the inherited one and holds for the whole subtree until another
            // canvas overrides it.
            if (cv->overrideSorting) in.order = cv->sortingOrder;
            // The nearest canvas decides: one with a raycaster makes its subtree hittable again
            // under a canvas that has none.
            in.deaf = cv->raycaster ? nullptr : g;
        } else if (k & detail::kRectMask) {
            clipping = true;
        } else if ((k & detail::kScrollRect) && As<ScrollRect>(c)->viewportObject() == g) {
            clipping = true;
        }
    }
    if (!clipping) clipping = IsViewportOf(g, g->parent());
    // Pushed before its children, so a parent is drawn behind them. It gets the clip from above,
    // not its own: a mask does not clip the graphics on its own object, though its own canvas
    // group does fade them.
    out.push_back({g, pl, in.clip, in.outerClip, in.mask, in.alpha, in.stopper, in.deaf, in.order});
    Inherited child = in;
    if (clipping) {
        // Nested masks narrow the clip: x 0..100 above and a mask at 50..150 leave 50..100. The
        // clip above is kept apart, because an inverted image draws outside the mask and is bound
        // by the outer clip alone.
        child.outerClip = in.clip;
        child.mask = pl.world;
        child.clip = in.clip ? Rect::Intersect(*in.clip, pl.world) : pl.world;
    }
    for (std::size_t i = 0, n = g->childCount(); i < n; ++i) {
        GameObject* c = g->GetChild(i);
        if (!c->activeInHierarchy() || c->IsBeingDestroyed()) continue;
        Collect(c, RectMath::Place(pl, c->rect), child, out);
    }
}

// Gives the nodes in final draw order. The optional flag reports whether that differs from tree
// order, which BuildDrawList must know before it lets the layout skip anything.
std::vector<Node> CollectSorted(const engine::Scene& scene, bool* reordered = nullptr) {
    std::vector<Node> nodes;
    if (reordered) *reordered = false;
    GameObject* root = scene.root();
    if (!root || !root->activeInHierarchy()) return nodes;
    Collect(root, RectMath::RootPlacement(), Inherited{}, nodes);
    // Most frames no canvas overrides its order (or the overrides already run in tree order):
    // the sort, and the buffer a stable sort takes, are only paid when an order is out of turn.
    auto byOrder = [](const Node& a, const Node& b) { return a.order < b.order; };
    if (!std::is_sorted(nodes.begin(), nodes.end(), byOrder)) {
        // Must be stable: nodes of equal order keep their tree order, so a parent stays behind its
        // children.
        std::stable_sort(nodes.begin(), nodes.end(), byOrder);
        if (reordered) *reordered = true;
    }
    return nodes;
}

// ---- what an opaque panel hides ----

constexpr float kSolid = 0.999f;
// A solid shape smaller than this (canvas units squared) is not looked at as a cover: small
// marks and dividers hide little and would only cost the look.
constexpr float kLeastCoverArea = kReferenceWidth * kReferenceHeight / 100.0f;

bool HoldsCanvas(const Rect& r) { return r.x <= 0.0f && r.y <= 0.0f && r.xMax() >= kReferenceWidth && r.yMax() >= kReferenceHeight; }

// An image that paints its whole rect in one solid colour: enabled, no picture (a picture may
// have see-through pixels), no fill, hole or material, at full alpha.
bool PaintsSolid(const GameObject* g, float inheritedAlpha) {
    // A turned rect does not fill its upright box, so it cannot count as covering it.
    if (g->rect.rotation != 0.0f) return false;
    bool solid = false;
    for (const auto& comp : g->components()) {
        const std::uint32_t k = KindsOf(comp.get());
        if ((k & detail::kSelectable) && comp->enabled()) return false;  // its tint may fade it
        if (!(k & detail::kImage) || !comp->enabled()) continue;
        auto* img = As<Image>(comp.get());
        if (img->sprite || img->invertedMask || !img->material.empty() || img->EffectiveFillMethod() != FillMethod::None)
            continue;
        // One solid image is enough, whatever the other images on the object do. An alpha of 1
        // under an inherited 0.5 gives 0.5 and does not count.
        if (img->color.a * std::clamp(img->rendererAlpha, 0.0f, 1.0f) * inheritedAlpha >= kSolid) solid = true;
    }
    return solid;
}

// A node that paints the whole canvas solid: everything drawn before it is hidden.
bool CoversCanvas(const Node& n) { return !n.clip && n.alpha >= kSolid && HoldsCanvas(n.pl.world) && PaintsSolid(n.obj, n.alpha); }

// The last full-screen cover the draw list found, and the subtrees it hides (the earlier
// siblings of the cover and of each object above it, all drawn before it): the next frame's
// layout leaves those out while the cover still covers.
struct CoverRecord {
    // Compared by address, so a record made for one scene is not applied to another.
    const engine::Scene* scene = nullptr;
    const GameObject* cover = nullptr;
    // Must be tested before the raw cover pointer is followed, as the object may have been
    // destroyed since the last draw.
    std::weak_ptr<void> coverAlive;
    std::vector<const GameObject*> hidden;
    // Runs index for index with hidden: entry i tells whether hidden[i] still exists.
    std::vector<std::weak_ptr<void>> hiddenAlive;
};

// One record serves the whole program, so drawing a second scene replaces what the first one left.
CoverRecord& LastCover() {
    static CoverRecord record;
    return record;
}

// Climbs from the cover to the root and at each level takes the active siblings that come before
// the path. With root children A, B, C and the cover as second child of B after X, it records X,
// then A. B is left out because it holds the cover, and C because it is drawn later. A null cover
// just clears the record.
void RememberCover(const engine::Scene& scene, const GameObject* cover) {
    CoverRecord& r = LastCover();
    r = CoverRecord{};
    if (!cover) return;
    r.scene = &scene;
    r.cover = cover;
    r.coverAlive = cover->aliveToken();
    for (const GameObject* a = cover; a->parent(); a = a->parent()) {
        const GameObject* parent = a->parent();
        for (std::size_t i = 0, n = parent->childCount(); i < n; ++i) {
            const GameObject* sibling = parent->GetChild(i);
            if (sibling == a) break;
            if (!sibling->activeInHierarchy()) continue;
            r.hidden.push_back(sibling);
            r.hiddenAlive.push_back(sibling->aliveToken());
        }
    }
}

// The subtrees this frame's layout may leave out: those the last cover hid, when it is still
// there, shown and solid over the whole canvas.
std::vector<const GameObject*> HiddenByCover(const engine::Scene& scene) {
    CoverRecord& r = LastCover();
    if (r.scene != &scene || r.coverAlive.expired()) return {};
    // From here the cover is judged again on the live tree, since it may have been hidden, faded,
    // moved or resized after the last draw.
    const GameObject* cover = r.cover;
    if (!cover->activeInHierarchy() || cover->IsBeingDestroyed()) return {};
    float alpha = 1.0f;
    for (const GameObject* a = cover; a; a = a->parent())
        for (const auto& comp : a->components()) {
            const std::uint32_t k = KindsOf(comp.get());
            if (!comp->enabled()) continue;
            // A mask or scroll view on the cover or above it might clip it, so nothing is skipped
            // rather than working out the clip.
            if (k & (detail::kRectMask | detail::kScrollRect)) return {};
            // Groups that ignore their parents get no special care here. The product can then come
            // out lower than the drawn alpha but not higher, which at worst lays out more than
            // needed.
            if (k & detail::kCanvasGroup) alpha *= std::clamp(As<CanvasGroup>(comp.get())->alpha, 0.0f, 1.0f);
        }
    if (alpha < kSolid || !HoldsCanvas(RectMath::WorldRect(cover)) || !PaintsSolid(cover, alpha)) return {};
    // Subtrees destroyed since the draw are dropped, so the layout gets no dangling pointers.
    std::vector<const GameObject*> hidden;
    for (std::size_t i = 0; i < r.hidden.size(); ++i)
        if (!r.hiddenAlive[i].expired()) hidden.push_back(r.hidden[i]);
    return hidden;
}

// The draw-space rect a command can touch, within its clip (a turned shape by the circle
// about its centre; text by its runs, with room for glyphs that reach past their boxes).
Rect BoundsOf(const DrawCommand& c) {
    Rect b = c.rect;
    if (c.kind == DrawCommand::Kind::Text) {
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const TextLine& line : c.lines)
            for (const TextRun& run : line.runs) {
                // Room of half the font size on each side: a run of size 20 at x 100, 50 wide,
                // spans 90 to 160.
                const float pad = run.size * 0.5f;
                const float rx0 = run.position.x - pad, ry0 = line.y - pad;
                const float rx1 = run.position.x + run.width + pad, ry1 = line.y + line.height + pad;
                // The first run seeds the box. Growing it from the zero start values would stretch
                // it to the canvas origin.
                if (!any) x0 = rx0, y0 = ry0, x1 = rx1, y1 = ry1, any = true;
                x0 = std::min(x0, rx0), y0 = std::min(y0, ry0), x1 = std::max(x1, rx1), y1 = std::max(y1, ry1);
            }
        if (any) b = {x0, y0, x1 - x0, y1 - y0};
    }
    if (c.rotation != 0.0f) {
        // The turn is about the centre of the command's rect, and the radius reaches the farthest
        // corner of the box. A 30 by 40 rect has corners 25 away and becomes a 50 by 50 box, which
        // holds it at any angle. All four corners are measured because text bounds need not be
        // centred on the rect.
        const float cx = c.rect.x + c.rect.width * 0.5f, cy = c.rect.y + c.rect.height * 0.5f;
        const float r = std::max({std::hypot(b.x - cx, b.y - cy), std::hypot(b.xMax() - cx, b.y - cy),
                                  std::hypot(b.x - cx, b.yMax() - cy), std::hypot(b.xMax() - cx, b.yMax() - cy)});
        b = {cx - r, cy - r, 2 * r, 2 * r};
    }
    if (c.clip) b = Rect::Intersect(b, *c.clip);
    return b;
}

// The draw-space region a command paints solid, if it does (see PaintsSolid), else nothing.
std::optional<Rect> SolidRegion(const DrawCommand& c) {
    // The colour's alpha already includes group, renderer and tint alpha from EmitGraphics, so
    // this single test covers fading. A command with a hole cannot hide what shows through it.
    if (c.kind != DrawCommand::Kind::Image || c.sprite || c.hole || !c.material.empty() || c.rotation != 0.0f ||
        c.fillMethod != FillMethod::None || c.color.a < kSolid)
        return std::nullopt;
    Rect r = c.clip ? Rect::Intersect(c.rect, *c.clip) : c.rect;
    if (r.width * r.height < kLeastCoverArea) return std::nullopt;
    // A pixel in from each edge: what lies under the cover stays hidden however either rounds.
    const float in = OutputPixelSize() + 1.0f;
    // Stops before the inset would leave an empty or negative region.
    if (r.width <= 2 * in || r.height <= 2 * in) return std::nullopt;
    return Rect{r.x + in, r.y + in, r.width - 2 * in, r.height - 2 * in};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// Leaves out every command that a later solid shape hides whole.
void DropCovered(DrawList& list) {
    struct Solid {
        std::size_t index;
        Rect region;
    };
    // Filled in draw order, so the indexes rise and the last entry is the topmost solid shape.
    std::vector<Solid> solids;
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (auto r = SolidRegion(list.commands[i])) solids.push_back({i, *r});
    if (solids.empty()) return;
    std::vector<char> hidden(list.commands.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        if (solids.back().index <= i) break;  // nothing solid is drawn after this one
        const Rect b = BoundsOf(list.commands[i]);
        // Looks from the topmost solid down and stops at those drawn at or before this command, so
        // a shape does not hide itself or anything above it. A single region must hold the whole
        // command: two solids that each cover half of it do not add up.
        for (auto s = solids.rbegin(); s != solids.rend() && s->index > i; ++s)
            if (Inside(b, s->region)) {
                hidden[i] = 1;
                any = true;
                break;
            }
    }
    if (!any) return;
    // Closes the gaps in place and keeps the draw order: with the second of three commands hidden,
    // the third moves to slot 1 and the list shrinks to two. Skipping at == i avoids moving a
    // command onto itself.
    std::size_t at = 0;
    auto& cmds = list.commands;
    for (std::size_t i = 0; i < cmds.size(); ++i)
        if (!hidden[i]) {
            if (at != i) cmds[at] = std::move(cmds[i]);
            ++at;
        }
    cmds.resize(at);
}

// Decides whether this object takes a press at p; the caller has already checked that p lies in
// its rect. One accepting graphic is enough.
bool IsRaycastTarget(const Node& n, Vec2 p) {
    const GameObject* g = n.obj;
    bool anyGraphic = false, anyHandler = false;
    for (const auto& comp : g->components()) {
        const std::uint32_t k = KindsOf(comp.get());
        if (k & detail::kPointerHandler) anyHandler = anyHandler || comp->enabled();
        if (!(k & detail::kGraphic)) continue;
        anyGraphic = true;
        auto* gr = As<Graphic>(comp.get());
        if (!gr->enabled() || !gr->raycastTarget) continue;
        // An inverted image has a hole where its mask is: presses there fall through.
        if ((k & detail::kImage) && As<Image>(comp.get())->invertedMask && n.mask) {
            // The ordinary clip is not used here, since it lies within the mask and would reject
            // the very area where an inverted image is drawn.
            if (n.mask->Contains(p) || (n.outerClip && !n.outerClip->Contains(p))) continue;
            return true;
        }
        if (n.clip && !n.clip->Contains(p)) continue;
        return true;
    }
    // Reached when no graphic accepted the press. An object that has graphics is then passed over
    // even if it has a handler; one with no graphics at all is hit by its bare rect if an enabled
    // handler sits on it.
    if (anyGraphic || !anyHandler) return false;
    return !n.clip || n.clip->Contains(p);
}

// Gives the first enabled handler on this one object that the predicate accepts, or null, also for
// a null object. The kind bit is tested first so that only components marked as handlers pay for
// the dynamic_cast.
template <class Pred>
IPointerHandler* HandlerOn(const GameObject* g, Pred pred) {
    if (!g) return nullptr;
    for (const auto& c : g->components()) {
        if (!(KindsOf(c.get()) & detail::kPointerHandler) || !c->enabled()) continue;
        if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && pred(*h)) return h;
    }
    return nullptr;
}

// Climbs from the hit object to the nearest one with a fitting handler, so a press on a label
// reaches the button around it. It returns the object, not the handler, so callers can hold it
// weakly.
template <class Pred>
GameObject* FindHandler(GameObject* from, Pred pred) {
    for (GameObject* g = from; g; g = g->parent())
        if (HandlerOn(g, pred)) return g;
    return nullptr;
}

// The three are asked separately, so one press can find its press target and its drag target on
// different objects.
const auto kPress = [](const IPointerHandler& h) { return h.HandlesPress(); };
const auto kDrag = [](const IPointerHandler& h) { return h.HandlesDrag(); };
const auto kScroll = [](const IPointerHandler& h) { return h.HandlesScroll(); };

// Walks from the topmost node down. The first object that accepts the point ends the search even
// when nothing at or above it in the tree handles a press: the handler is then null, and what lies
// behind stays blocked.
HitResult HitNodes(const std::vector<Node>& nodes, Vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& n = *it;
        // Passed over rather than ending the search, so the press can reach what is drawn behind.
        if (n.deaf || n.stopper) continue;
        if (!n.pl.world.Contains(p)) continue;
        if (!IsRaycastTarget(n, p)) continue;
        return {n.obj, FindHandler(n.obj, kPress)};
    }
    return {};
}

// Gathers the graphics first and emits them afterwards, because the selectable that tints them may
// come later in the component list. The first enabled selectable gives the tint, and at most eight
// enabled graphics of one object are drawn.
void EmitGraphics(const Node& n, DrawList& out) {
    Graphic* graphics[8];
    std::size_t count = 0;
    Color tint = Color::White();
    bool tinted = false;
    for (const auto& comp : n.obj->components()) {
        const std::uint32_t k = KindsOf(comp.get());
        if (k & detail::kGraphic) {
            if (comp->enabled() && count < 8) graphics[count++] = As<Graphic>(comp.get());
        } else if ((k & detail::kSelectable) && !tinted && comp->enabled()) {
            tint = As<Selectable>(comp.get())->CurrentTint();
            tinted = true;
        }
    }
    for (std::size_t gi = 0; gi < count; ++gi) {
        Graphic* g = graphics[gi];
        float a = n.alpha * std::clamp(g->rendererAlpha, 0.0f, 1.0f) * tint.a;
        const std::uint32_t gk = KindsOf(g);
        if (gk & detail::kImage) {
            auto* img = static_cast<Image*>(g);
            // The tint's alpha is already in a, so it is set to 1 here; otherwise it would count
            // twice. A group at 0.5 and a tint alpha of 0.8 take an opaque image to 0.4.
            Color c = g->color * Color{tint.r, tint.g, tint.b, 1.0f};
            c.a *= a;
            if (c.a <= 0.0f) continue;
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Image;
            cmd.rect = ToDraw(n.pl.world);
            cmd.rotation = n.obj->rect.rotation;
            cmd.source = n.obj;
            // Drawn outside the mask: the mask becomes a hole and the clip above it bounds the
            // image. Without a mask above, the image is drawn like any other.
            if (img->invertedMask && n.mask) {
                if (n.outerClip) cmd.clip = ToDraw(*n.outerClip);
                cmd.hole = ToDraw(*n.mask);
            } else if (n.clip) {
                cmd.clip = ToDraw(*n.clip);
            }
            cmd.color = c;
            cmd.sprite = img->sprite;
            cmd.fillMethod = img->EffectiveFillMethod();
            cmd.fillAmount = std::clamp(img->fillAmount, 0.0f, 1.0f);
            cmd.fillOrigin = img->fillOrigin;
            cmd.fillClockwise = img->fillClockwise;
            cmd.preserveAspect = img->preserveAspect;
            cmd.material = img->material;
            out.commands.push_back(std::move(cmd));
        } else if (gk & detail::kText) {
            auto* txt = static_cast<Text*>(g);
            if (a <= 0.0f || txt->color.a <= 0.0f || txt->text.empty()) continue;
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.rect = ToDraw(n.pl.world);
            cmd.rotation = n.obj->rect.rotation;
            cmd.source = n.obj;
            if (n.clip) cmd.clip = ToDraw(*n.clip);
            // Carries the text's own colour with the faded alpha; the tint's colour reaches the
            // runs through BuildLines below.
            cmd.color = txt->color.WithAlpha(txt->color.a * a);
            cmd.material = txt->material;
            cmd.lines = txt->BuildLines(n.pl, Color{tint.r, tint.g, tint.b, a});
            out.commands.push_back(std::move(cmd));
        }
    }
}

// The blinking bar at the end of the focused field's text.
void EmitCaret(const Node& n, const Text& txt, float time, DrawList& out) {
    // Shown in the first half of each second: a time of 2.3 draws the bar, 2.7 does not.
    if (std::fmod(time, 1.0f) >= 0.5f) return;
    float x, y, h;
    std::vector<TextLine> lines = txt.text.empty() ? std::vector<TextLine>{} : txt.BuildLines(n.pl, Color::White());
    // The bar stands at the right edge of the last run. With no text, or a last line without runs,
    // its place comes from the alignment within the field's rect.
    if (!lines.empty() && !lines.back().runs.empty()) {
        const TextRun& r = lines.back().runs.back();
        x = r.position.x + r.width;
        y = lines.back().y;
        h = lines.back().height;
    } else {
        Rect dr = ToDraw(n.pl.world);
        // The measurer answers in unscaled units, so the height is multiplied by the object's
        // scale, unlike the line height taken from BuildLines above.
        h = GetTextMeasurer().LineHeight(txt.font, txt.fontSize, txt.bold) * n.pl.scale.y;
        x = dr.x + dr.width * AnchorX(txt.alignment);
        y = dr.y + (dr.height - h) * AnchorYFromTop(txt.alignment);
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Image;
    cmd.rect = {x, y, 3.0f, h};
    cmd.source = n.obj;
    if (n.clip) cmd.clip = ToDraw(*n.clip);
    cmd.color = txt.color.WithAlpha(txt.color.a * n.alpha);
    if (cmd.color.a > 0.0f) out.commands.push_back(std::move(cmd));
}

// Points where the pointer is, for the handler calls.
PointerData Data(Vec2 p, Vec2 delta) {
    // The press position comes from the router, so Down must store it before it calls a handler.
    PointerData d;
    d.position = p;
    d.pressPosition = detail::Router().pressPosition;
    d.delta = delta;
    return d;
}

std::string PathOf(const GameObject* g) { return g ? g->Path() : std::string("?"); }

}  // namespace

void ProcessInput(engine::Scene& scene) { Input::BeginFrame(scene); }

// Rebuilds the rects first, then updates sliders, then scroll views, since both work from rects
// that must be current. The components are gathered in full before any of them runs, and the lists
// hold raw pointers, so an update must not destroy a component still waiting its turn.
void UpdateLayout(engine::Scene& scene) {
    GameObject* root = scene.root();
    if (!root) return;
    // What a full-screen panel hides is not laid out while it hides it; the frame it shows
    // again lays it out before it is drawn.
    LayoutRebuilder::Rebuild(root, HiddenByCover(scene));
    std::vector<Slider*> sliders;
    std::vector<ScrollRect*> scrolls;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (const auto& c : g->components()) {
            const std::uint32_t k = KindsOf(c.get());
            if ((k & detail::kSlider) && c->enabled()) sliders.push_back(As<Slider>(c.get()));
            if ((k & detail::kScrollRect) && c->enabled()) scrolls.push_back(As<ScrollRect>(c.get()));
        }
        // Pushed last to first, so the first child is popped first and the walk follows tree
        // order.
        for (std::size_t i = g->childCount(); i-- > 0;)
            if (GameObject* ch = g->GetChild(i); ch->activeInHierarchy()) stack.push_back(ch);
    }
    for (Slider* s : sliders) s->UpdateVisuals();
    for (ScrollRect* s : scrolls) s->AfterLayout(scene.time().deltaTime);
}

// Collects the nodes, starts from the last full-screen cover, emits everything from there on and
// then drops the commands hidden by smaller solids. It also renews the cover record that the next
// UpdateLayout reads.
DrawList BuildDrawList(const engine::Scene& scene) {
    DrawList out;
    bool reordered = false;
    std::vector<Node> nodes = CollectSorted(scene, &reordered);
    // Nothing drawn before the last full-screen solid panel can be seen.
    std::size_t first = 0;
    // Searching from the end finds the topmost cover. With none, first stays 0 and the whole list
    // is drawn.
    for (std::size_t i = nodes.size(); i-- > 0;)
        if (CoversCanvas(nodes[i])) {
            first = i;
            break;
        }
    // The layout may skip what it hides when draw order is tree order (no canvas of a hidden
    // subtree sorted above the cover).
    RememberCover(scene, first > 0 && !reordered ? nodes[first].obj : nullptr);
    out.commands.reserve(nodes.size() - first);
    // The focused field is shared by all scenes, so the caret is drawn only if the field belongs
    // to this one.
    InputField* focused = EventSystem::focusedField();
    const GameObject* caretOn = focused && focused->gameObject() && focused->gameObject()->scene() == &scene
                                    ? focused->textComponent.get()
                                    : nullptr;
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        EmitGraphics(n, out);
        // Emitted right after its text, so the bar lies over the text while later nodes can still
        // cover it.
        if (n.obj == caretOn)
            if (Text* t = n.obj->GetComponent<Text>(); t && t->enabled()) EmitCaret(n, *t, scene.time().unscaledTime, out);
    }
    DropCovered(out);
    return out;
}

// Hooks the three frame steps into the scene. They capture its address, so the scene must stay in
// place while they are installed.
void InstallHooks(engine::Scene& scene, std::function<void(const DrawList&)> present) {
    engine::Scene* s = &scene;
    scene.onInput = [s] { ProcessInput(*s); };
    scene.onLayout = [s] { UpdateLayout(*s); };
    scene.onDraw = [s, present = std::move(present)] {
        // With no callback the draw list is not built, which also leaves the cover record as it
        // was; the input frame is ended either way.
        if (present) present(BuildDrawList(*s));
        Input::EndFrame();
    };
}

// Collects the tree anew on each call, so it sees what handlers have changed since the last one.
HitResult HitTest(const engine::Scene& scene, Vec2 screenPoint) { return HitNodes(CollectSorted(scene), screenPoint); }

// Carries a press from Down through Move to Up or Cancel. Targets are chosen once, at Down, and
// get the later calls even when the pointer has left them. The click is the exception: it needs a
// second hit test at the release.
void RoutePointer(engine::Scene& scene, PointerEvent event, Vec2 p) {
    detail::BindScene(&scene);
    auto& st = detail::Router();
    switch (event) {
        case PointerEvent::Down: {
            // A second Down ends the earlier press as a cancel: its target gets OnPointerUp but no
            // click.
            if (st.pressed) RoutePointer(scene, PointerEvent::Cancel, st.lastPosition);
            HitResult hit = HitTest(scene, p);
            GameObject* press = hit.handler;
            GameObject* drag = hit.object ? FindHandler(hit.object, kDrag) : nullptr;
            st.pressed = true;
            st.pressPosition = st.lastPosition = p;
            // Held weakly because handlers run between events and may destroy either target; each
            // later use looks it up again.
            st.pressTarget = engine::MakeWeak(press);
            st.dragTarget = engine::MakeWeak(drag);
            st.dragging = false;
            st.clickEligible = press != nullptr;
            // A press anywhere but on the focused field ends its edit.
            if (InputField* f = EventSystem::focusedField(); f && f->gameObject() != press) EventSystem::SetFocusedField(nullptr);
            // Done before OnPointerDown, so the handler finds the selection already moved. A press
            // on nothing clears it.
            EventSystem::SetSelectedGameObject(press);
            if (IPointerHandler* h = HandlerOn(press, kPress)) h->OnPointerDown(Data(p, {}));
            break;
        }
        case PointerEvent::Move: {
            Vec2 delta = p - st.lastPosition;
            // Kept up to date without a press too, so the next delta is measured from the latest
            // position.
            st.lastPosition = p;
            if (!st.pressed) break;
            GameObject* drag = st.dragTarget.Get();
            if (!st.dragging && drag) {
                Vec2 d = p - st.pressPosition;
                // Measured from the press, not from the last move, so slow movement adds up: 6
                // across and 8 down is 10 and starts the drag, 6 and 7 is about 9.2 and does not.
                if (std::sqrt(d.x * d.x + d.y * d.y) >= kDragThreshold) {
                    st.dragging = true;
                    // Dragging something other than the pressed control, such as the list around a
                    // button, gives up the click. A control that is its own drag target can still
                    // be clicked.
                    if (drag != st.pressTarget.Get()) st.clickEligible = false;
                    delta = d;  // the drag starts where the press did
                    if (IPointerHandler* h = HandlerOn(drag, kDrag)) h->OnBeginDrag(Data(p, {}));
                }
            }
            if (st.dragging)
                if (IPointerHandler* h = HandlerOn(st.dragTarget.Get(), kDrag)) h->OnDrag(Data(p, delta));
            break;
        }
        case PointerEvent::Up:
        case PointerEvent::Cancel: {
            if (!st.pressed) break;
            // Plays the last stretch as a move first. A release far from the last position can
            // thus start a drag, which may take away the click decided below.
            if (event == PointerEvent::Up && !(p == st.lastPosition)) RoutePointer(scene, PointerEvent::Move, p);
            GameObject* press = st.pressTarget.Get();
            bool click = event == PointerEvent::Up && st.clickEligible && press;
            // Cleared before the handlers run, so a Down routed from within one does not cancel
            // this press again. The handlers are called in the order up, click, end of drag; a
            // cancel gets the first and last but no click.
            st.pressed = false;
            if (IPointerHandler* h = HandlerOn(press, kPress)) h->OnPointerUp(Data(p, {}));
            // The release must land on the control the press started on.
            if (click && HitTest(scene, p).handler == press)
                if (IPointerHandler* h = HandlerOn(press, kPress)) h->OnPointerClick(Data(p, {}));
            if (st.dragging)
                if (IPointerHandler* h = HandlerOn(st.dragTarget.Get(), kDrag)) h->OnEndDrag(Data(p, {}));
            st.dragging = false;
            st.pressTarget = {};
            st.dragTarget = {};
            break;
        }
    }
}

// Sends the scroll to the nearest handler at or above the topmost object under p. It leaves the
// press state alone, so scrolling during a press does not end it.
void RouteScroll(engine::Scene& scene, Vec2 p, float deltaY) {
    detail::BindScene(&scene);
    HitResult hit = HitTest(scene, p);
    if (!hit.object) return;
    if (IPointerHandler* h = HandlerOn(FindHandler(hit.object, kScroll), kScroll)) h->OnScroll(Data(p, {}), deltaY);
}

// Returns the first reason a tap at the target's centre would not work, or nothing if it would.
// The cheap checks on the object itself come first, and the null and scene checks must precede the
// code that follows those pointers. The hit test comes late, so the more exact reasons win.
std::optional<std::string> WhyNotClickable(const GameObject* target) {
    if (!target) return "no such object";
    if (target->IsBeingDestroyed()) return "being destroyed";
    if (!target->activeInHierarchy()) {
        // Ends at the highest object that is switched off, as each one found further up replaces
        // the last: with a panel and its button both off, the panel is named.
        const GameObject* top = target;
        for (const GameObject* g = target; g; g = g->parent())
            if (!g->activeSelf()) top = g;
        return "hidden (" + PathOf(top) + " is inactive)";
    }
    if (Selectable* s = target->GetComponent<Selectable>()) {
        if (!s->enabled()) return std::string("disabled (its control is switched off)");
        if (!s->interactable) return std::string("not interactable");
        if (const GameObject* g = CanvasGroup::NonInteractableGroup(target))
            return "not interactable (canvas group at " + PathOf(g) + ")";
    }
    if (const GameObject* g = CanvasGroup::RaycastStopper(target))
        return "transparent to input (canvas group at " + PathOf(g) + ")";
    engine::Scene* scene = target->scene();
    if (!scene) return "not in a scene";
    // The same list serves the lookup and the hit test, so both judge one state of the tree.
    auto nodes = CollectSorted(*scene);
    auto it = std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.obj == target; });
    if (it == nodes.end()) return "hidden (not drawn)";
    Rect w = it->pl.world;
    if (w.width <= 0.0f || w.height <= 0.0f) return "has no size";
    Vec2 c = w.center();
    if (it->clip && !it->clip->Contains(c)) return std::string("clipped (outside its scroll view or mask)");
    if (!Rect{0, 0, kReferenceWidth, kReferenceHeight}.Contains(c)) return std::string("off screen");
    if (it->deaf) return "transparent to input (canvas at " + PathOf(it->deaf) + " has no raycaster)";
    HitResult hit = HitNodes(nodes, c);
    // A target without any press handler at or above it also counts as reached when it is itself
    // the topmost object hit.
    bool reaches = hit.handler == target || (hit.object == target && !hit.handler);
    if (!reaches) {
        if (!hit.object) return std::string("nothing takes input at its centre (no raycast target)");
        if (hit.object == target || hit.object->IsChildOf(target))
            return "covered by its own child control " + PathOf(hit.handler);
        return "covered by " + PathOf(hit.object);
    }
    // HitNodes pays no heed to alpha, so a fully faded control would still take the press; it is
    // turned down here.
    if (CanvasGroup::EffectiveAlpha(target) <= 0.0f) return std::string("invisible (alpha 0)");
    return std::nullopt;
}

// Sends a real Down and Up at the centre, so handlers, focus and selection act as for a tap.
// Success means that the checks passed and both events were sent, not that a handler did anything.
// The scene cannot be null here, since WhyNotClickable has ruled that out.
ClickResult Click(GameObject* target) {
    if (auto why = WhyNotClickable(target)) return {false, "cannot click " + PathOf(target) + ": " + *why};
    engine::Scene* scene = target->scene();
    Vec2 c = RectMath::WorldRect(target).center();
    RoutePointer(*scene, PointerEvent::Down, c);
    RoutePointer(*scene, PointerEvent::Up, c);
    return {true, ""};
}

}  // namespace ui
