// What a frame costs on the software renderer at 540 x 960, against a bare SDL program that
// draws the same pictures with the cheapest calls SDL has: every texture uploaded and every
// text rendered beforehand, then per frame one clear and one fill, copy or geometry call per
// shape, clip rects set only where they change.
//
// - BM_Busiest*: the screen of the game with the most draw commands. Renderer draws its draw
//   list; Frame is the whole game frame (update, layout, draw list, drawing); Bare replays it.
// - BM_ShowNight*: 400 moving, turning sprites and 60 text runs, the show night's move games.
// - BM_MoveGame*: the match screen with a move game open over its commentary (Covered), and
//   the same frame with the commentary page switched off (Alone): the whole game frame.
//
// Compare the pairs of one run: Renderer / Bare is the renderer's overhead; MoveGameCovered /
// MoveGameAlone is what the commentary hidden under the move game still costs.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BenchScene.h"
#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "shell/state/KStateManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "show/MatchManager.h"
#include "show/MatchMoveManager.h"
#include "ui/UISystem.h"

namespace {

// BareReplay bakes this size into its positions and the Draw calls pass it on, so both sides of a
// comparison must use the same pair.
constexpr int kWidth = 540, kHeight = 960;

// A pixel surface and the software renderer that draws into it. Benchmarks declare it before
// whatever holds textures of that renderer, because locals are destroyed in reverse order and the
// textures must go first.
struct Surface {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // Declared after the surface it draws into, since members are initialised in declaration
    // order; a failed surface leaves the renderer null as well.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~Surface() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Clamps first, then adds 0.5 so the cast rounds to nearest: 0.5 gives 128, and 1.7 is held at
// 255.
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The draw list turned into raw SDL calls once; Run() makes only those calls.
class BareReplay {
public:
    // Resolves clips, positions, fonts and textures up front, turning an image command into one op
    // and a text command into one op per run that renders. The list is not kept, so a temporary
    // will do.
    BareReplay(SDL_Renderer* r, const ui::DrawList& list) : _r(r) {
        platform::Letterbox lb(kWidth, kHeight);
        auto fonts = platform::SharedFonts();
        for (const auto& cmd : list.commands) {
            Op base;
            if (cmd.clip) {
                auto a = lb.ToOutput(cmd.clip->x, cmd.clip->y), b = lb.ToOutput(cmd.clip->xMax(), cmd.clip->yMax());
                // SDL clip rects are whole pixels: the origin is truncated and the size rounded
                // up.
                base.clip = SDL_Rect{int(a.x), int(a.y), int(std::ceil(b.x - a.x)), int(std::ceil(b.y - a.y))};
                base.clipped = true;
            }
            // SDL turns clockwise for a positive angle, so the command's rotation is negated.
            base.angle = -cmd.rotation;
            if (cmd.kind == ui::DrawCommand::Kind::Image) {
                Op op = base;
                auto a = lb.ToOutput(cmd.rect.x, cmd.rect.y);
                op.dst = SDL_FRect{a.x, a.y, cmd.rect.width * lb.scale(), cmd.rect.height * lb.scale()};
                op.color = SDL_Color{Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b), Byte(cmd.color.a)};
                if (cmd.sprite) op.texture = Upload(*cmd.sprite), op.src = ToRect(cmd.sprite->rect());
                // Radial fills become a full quad whatever their fill amount, which stands for one
                // geometry call. An image without a usable texture falls back to a plain fill in
                // the command's colour.
                op.kind = cmd.fillMethod == ui::FillMethod::Radial360 ? Op::Geometry : op.texture ? Op::Copy : Op::Fill;
                if (op.kind == Op::Geometry) MakeQuad(op);
                _ops.push_back(op);
            } else if (fonts->available()) {
                for (const auto& line : cmd.lines)
                    for (const auto& run : line.runs) {
                        // The font is opened at its output size so the text needs no scaling
                        // later: at a scale of 0.5, size 28 opens at 14. The lower bound of 1
                        // keeps tiny text from asking for size 0.
                        TTF_Font* f = fonts->Get(run.font, std::max(1, int(std::lround(run.size * lb.scale()))), run.bold, run.italic);
                        // Rendered in white because Run() multiplies the texture by the run's
                        // colour, and white times a colour is that colour.
                        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
                        if (!s) continue;
                        Op op = base;
                        op.kind = Op::Copy;
                        op.texture = SDL_CreateTextureFromSurface(r, s);
                        _owned.push_back(op.texture);
                        auto p = lb.ToOutput(run.position.x, run.position.y);
                        op.dst = SDL_FRect{p.x, p.y, float(s->w), float(s->h)};
                        op.src = SDL_Rect{0, 0, s->w, s->h};
                        op.color = SDL_Color{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), Byte(run.color.a)};
                        // The texture has its own copy of the pixels, but the surface's width and
                        // height are read above, so it can be freed no earlier than here.
                        SDL_FreeSurface(s);
                        _ops.push_back(op);
                    }
            }
        }
    }
    // Must run while the renderer still exists. _byId points at textures that are also in _owned,
    // so freeing from _owned alone releases each one once.
    ~BareReplay() {
        for (SDL_Texture* t : _owned) SDL_DestroyTexture(t);
    }

    // Moves every op a little, as the show night's sprites move each frame.
    void Move(float t) {
        // Offsets are taken from home, not from the last position, so they never add up. The index
        // shifts the phase: at t = 1, op 3 gets an angle of 90 + 21 = 111. A Geometry op would not
        // follow, as its quad was built from the old dst.
        for (std::size_t i = 0; i < _ops.size(); ++i)
            if (_ops[i].moving) {
                _ops[i].dst.x = _ops[i].home.x + 30.0f * std::sin(t + float(i));
                _ops[i].angle = std::fmod(t * 90.0f + float(i) * 7.0f, 360.0f);
            }
    }
    // Marks ops from 'from' up to but not including 'to', cut off at the end of the list. The
    // current position becomes home, so call this before the first Move(); a later call would take
    // a shifted place as home.
    void MarkMoving(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < _ops.size(); ++i) _ops[i].moving = true, _ops[i].home = SDL_FPoint{_ops[i].dst.x, _ops[i].dst.y};
    }

    // Plays the ops in list order, so later ones land on top. It changes renderer and texture
    // state but not the ops, and can be repeated for each frame.
    void Run() {
        // The previous run may have ended with a clip set. The tracking below starts from "not
        // clipped", so without this reset the first unclipped ops would still be cut.
        SDL_RenderSetClipRect(_r, nullptr);
        SDL_SetRenderDrawColor(_r, 0, 0, 0, 255);
        SDL_RenderClear(_r);
        bool clipped = false;
        SDL_Rect clip{};
        for (Op& op : _ops) {
            // Touches the clip when it is switched on or off, or when two clipped ops in a row
            // have different rects. A run of ops under one clip costs a single call.
            if (op.clipped != clipped || (op.clipped && !SDL_RectEquals(&op.clip, &clip))) {
                SDL_RenderSetClipRect(_r, op.clipped ? &op.clip : nullptr);
                clipped = op.clipped, clip = op.clip;
            }
            switch (op.kind) {
                case Op::Fill:
                    // At alpha 255 blending would give the same pixels, so the cheaper plain write
                    // is used.
                    SDL_SetRenderDrawBlendMode(_r, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(_r, op.color.r, op.color.g, op.color.b, op.color.a);
                    SDL_RenderFillRectF(_r, &op.dst);
                    break;
                case Op::Copy:
                    // Colour and alpha mods belong to the texture, and ops showing the same sprite
                    // texture share one, so they are set again before each copy.
                    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                    SDL_SetTextureAlphaMod(op.texture, op.color.a);
                    // The rotating copy is the dearer path and is taken for a non-zero angle; the
                    // null centre turns the picture about the middle of dst.
                    if (op.angle != 0.0f) SDL_RenderCopyExF(_r, op.texture, &op.src, &op.dst, op.angle, nullptr, SDL_FLIP_NONE);
                    else SDL_RenderCopyF(_r, op.texture, &op.src, &op.dst);
                    break;
                case Op::Geometry: {
                    // Two triangles sharing the diagonal from corner 0 to corner 2.
                    static const int idx[6] = {0, 1, 2, 0, 2, 3};
                    SDL_RenderGeometry(_r, op.texture, op.quad, 4, idx, 6);
                    break;
                }
            }
        }
        // SDL may queue draw calls; flushing makes the pixel work happen inside the timed
        // iteration.
        SDL_RenderFlush(_r);
    }
    // Counts the fills, copies and geometry calls of a run, not the clip, colour and blend calls
    // around them.
    std::size_t size() const { return _ops.size(); }

private:
    // One prepared draw call. The quad is filled in for Geometry ops, and home means something
    // once MarkMoving() has set it.
    struct Op {
        enum Kind { Fill, Copy, Geometry } kind = Fill;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_FPoint home{};
        float angle = 0.0f;
        SDL_Color color{};
        SDL_Rect clip{};
        bool clipped = false;
        bool moving = false;
        SDL_Vertex quad[4];
    };
    static SDL_Rect ToRect(engine::SpriteRect r) { return {r.x, r.y, r.width, r.height}; }
    // Builds the corners clockwise from the top left, the order the indices in Run() expect. It
    // reads dst and color, so both must be set first. Texture coordinates run from 0 to 1, which
    // spans the whole texture.
    static void MakeQuad(Op& op) {
        const float xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
            op.quad[i] = SDL_Vertex{SDL_FPoint{op.dst.x + xs[i] * op.dst.w, op.dst.y + ys[i] * op.dst.h}, op.color,
                                    SDL_FPoint{xs[i], ys[i]}};
    }
    // Returns the texture for a sprite, uploading it on first use. Sprites cut from one source
    // texture share the upload through its id; a sprite with no texture or no width gives null.
    SDL_Texture* Upload(const engine::Sprite& s) {
        const auto& tex = s.texture();
        if (!tex || tex->width() <= 0) return nullptr;
        auto it = _byId.find(tex->id());
        if (it != _byId.end()) return it->second;
        SDL_Texture* t = SDL_CreateTexture(_r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(), tex->height());
        // The pitch is width * 4 because the pixels are tightly packed RGBA, four bytes each.
        SDL_UpdateTexture(t, nullptr, tex->pixels().data(), tex->width() * 4);
        // A texture made this way does not blend by default, so transparent pixels would overwrite
        // what lies beneath.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        _owned.push_back(t);
        _byId[tex->id()] = t;
        return t;
    }

    SDL_Renderer* _r;
    std::vector<Op> _ops;
    std::vector<SDL_Texture*> _owned;
    // Lookup by source texture id; the entries are owned through _owned.
    std::map<std::uint64_t, SDL_Texture*> _byId;
};

// ---- the busiest screen of the game ----

struct Busiest {
    KStateManager::states state = KStateManager::states::HOME_STATE;
    std::size_t commands = 0;
};

// Builds each state's screen in a scene of its own, runs three frames so it can settle, and counts
// its draw commands. The static makes the search run once per process, and later callers get the
// stored answer. On a tie the earlier state wins, because the comparison is strict.
Busiest FindBusiest() {
    static Busiest found = [] {
        Busiest best;
        platform::InstallTextMeasurer();
        for (int s = 0; s < KStateManager::StateCount; ++s) {
            engine::Scene scene;
            const auto state = static_cast<KStateManager::states>(s);
            BuildBenchScene(scene, state);
            ui::InstallHooks(scene, {});
            for (int i = 0; i < 3; ++i) scene.Frame(GameConfig::FrameTime);
            std::size_t n = ui::BuildDrawList(scene).commands.size();
            if (n > best.commands) best = {state, n};
        }
        return best;
    }();
    return found;
}

// The busiest screen, built and run for three frames with no draw callback, ready for a benchmark
// to draw.
struct BusyScene {
    engine::Scene scene;
    BusyScene() {
        // Comes before FindBusiest(), whose first call builds a scene for every state and would
        // otherwise log while doing so.
        engine::Log::SetPrinting(false);
        platform::InstallTextMeasurer();
        BuildBenchScene(scene, FindBusiest().state);
        ui::InstallHooks(scene, {});
        for (int i = 0; i < 3; ++i) scene.Frame(GameConfig::FrameTime);
    }
};

void BM_BusiestRenderer(benchmark::State& st) {
    Surface out;
    BusyScene busy;
    ui::DrawList list = ui::BuildDrawList(busy.scene);
    platform::SdlRenderer draw(out.renderer, platform::SharedFonts());
    // One draw before the loop, so first-use work such as filling the text cache stays out of the
    // timing.
    draw.Draw(list, kWidth, kHeight);
    for (auto _ : st) {
        draw.Draw(list, kWidth, kHeight);
        SDL_RenderFlush(out.renderer);
        benchmark::DoNotOptimize(out.surface->pixels);
    }
    st.SetLabel(ToString(FindBusiest().state));
    st.counters["commands"] = double(list.commands.size());
    // These describe the last frame drawn; the list does not change between frames.
    st.counters["copies"] = double(draw.lastFrameStats().copies);
    st.counters["fills"] = double(draw.lastFrameStats().fills);
    st.counters["geometry"] = double(draw.lastFrameStats().geometry);
}
BENCHMARK(BM_BusiestRenderer)->Unit(benchmark::kMillisecond);

void BM_BusiestFrame(benchmark::State& st) {
    Surface out;
    BusyScene busy;
    platform::SdlRenderer draw(out.renderer, platform::SharedFonts());
    // The lambda holds draw and out by reference, so it must not be called once they are gone.
    ui::InstallHooks(busy.scene, [&](const ui::DrawList& list) {
        draw.Draw(list, kWidth, kHeight);
        SDL_RenderFlush(out.renderer);
    });
    busy.scene.Frame(GameConfig::FrameTime);
    for (auto _ : st) {
        busy.scene.Frame(GameConfig::FrameTime);
        benchmark::DoNotOptimize(out.surface->pixels);
    }
    // draw is destroyed before busy, so the callback is removed here rather than left in a scene
    // that outlives what it refers to.
    ui::InstallHooks(busy.scene, {});
    st.SetLabel(ToString(FindBusiest().state));
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond);

void BM_BusiestBare(benchmark::State& st) {
    Surface out;
    BusyScene busy;
    // The list is read during construction; the loop then replays ops without touching the scene.
    BareReplay bare(out.renderer, ui::BuildDrawList(busy.scene));
    for (auto _ : st) {
        bare.Run();
        benchmark::DoNotOptimize(out.surface->pixels);
    }
    st.counters["calls"] = double(bare.size());
}
BENCHMARK(BM_BusiestBare)->Unit(benchmark::kMillisecond);

// ---- the show night: 400 moving, turning sprites and 60 text runs ----

std::shared_ptr<engine::Sprite> WrestlerSprite(int i) {
    const int size = 96;
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * size + std::size_t(x)) * 4];
            float dx = float(x) - size / 2.0f, dy = float(y) - size / 2.0f;
            // 96 * 96 / 4.2 is about 2194, a radius of roughly 46.8, so the disc stays just inside
            // the 48-pixel half width.
            bool inside = dx * dx + dy * dy < float(size * size) / 4.2f;
            p[0] = std::uint8_t(40 * i), p[1] = std::uint8_t(x * 2), p[2] = std::uint8_t(y * 2), p[3] = inside ? 255 : 0;
        }
    return engine::Sprite::FromPixels("wrestler", size, size, std::move(px));
}

// The order of the list is relied on elsewhere: command 0 is the background, 1 to 400 are the
// sprites and 401 to 460 the labels. MoveShowNight() and the MarkMoving(1, 401) call must change
// with it.
ui::DrawList ShowNight() {
    ui::DrawList list;
    ui::DrawCommand ring;
    ring.rect = {0, 0, 1080, 1920};
    ring.color = {0.15f, 0.1f, 0.2f, 1};
    list.commands.push_back(ring);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 6; ++i) sprites.push_back(WrestlerSprite(i));
    for (int i = 0; i < 400; ++i) {
        ui::DrawCommand cmd;
        // A grid of 20 columns and 20 rows: sprite 399 sits in column 19, row 19, at x = 990 and y
        // = 1620.
        cmd.rect = {40.0f + float(i % 20) * 50.0f, 100.0f + float(i / 20) * 80.0f, 72, 72};
        cmd.sprite = sprites[std::size_t(i) % sprites.size()];
        // The added 1 keeps the angle from being 0, so no sprite slips into the cheaper unrotated
        // copy.
        cmd.rotation = float(i * 7 % 360) + 1.0f;
        list.commands.push_back(cmd);
    }
    const char* lines[] = {"Vera Kolt climbs the ropes!", "Борис Гром отвечает ударом", "The crowd is on its feet",
                           "What a reversal!", "Публика ревёт", "Into the corner he goes"};
    for (int i = 0; i < 60; ++i) {
        ui::DrawCommand label;
        label.kind = ui::DrawCommand::Kind::Text;
        // Two columns of six rows, so positions repeat after 12 labels and five labels share each
        // place. Label 13 lands on label 1 with the same text, as 12 is also a multiple of the six
        // strings.
        label.rect = {40.0f + float(i % 2) * 520.0f, 1700.0f + float(i / 2 % 6) * 36.0f, 500, 36};
        ui::TextLine line;
        line.y = label.rect.y;
        line.height = 36;
        ui::TextRun run;
        run.text = lines[i % 6];
        run.size = 28;
        run.position = {label.rect.x, label.rect.y};
        run.width = 480;
        line.runs.push_back(run);
        label.lines.push_back(line);
        list.commands.push_back(label);
    }
    return list;
}

// Moves commands 1 to 400 from their home places, leaving the background and labels alone. Both
// containers need at least 401 entries with matching indices. The angle stays at 1 or more: at t =
// 1, sprite 3 gets 111 + 1 = 112.
void MoveShowNight(ui::DrawList& list, const std::vector<ui::Rect>& home, float t) {
    for (std::size_t i = 1; i <= 400; ++i) {
        list.commands[i].rect.x = home[i].x + 30.0f * std::sin(t + float(i));
        list.commands[i].rotation = std::fmod(t * 90.0f + float(i) * 7.0f, 360.0f) + 1.0f;
    }
}

void BM_ShowNightRenderer(benchmark::State& st) {
    Surface out;
    platform::SdlRenderer draw(out.renderer, platform::SharedFonts());
    ui::DrawList list = ShowNight();
    std::vector<ui::Rect> home;
    // Taken before anything moves, and indexed like the commands.
    for (const auto& c : list.commands) home.push_back(c.rect);
    draw.Draw(list, kWidth, kHeight);
    float t = 0;
    for (auto _ : st) {
        // Time advances by a fixed 1/60 per iteration, so the motion does not depend on how fast
        // the machine runs. The update is timed here, just as Move() is in the bare version.
        MoveShowNight(list, home, t += 1.0f / 60.0f);
        draw.Draw(list, kWidth, kHeight);
        SDL_RenderFlush(out.renderer);
        benchmark::DoNotOptimize(out.surface->pixels);
    }
    st.counters["copies"] = double(draw.lastFrameStats().copies);
    st.counters["textTextures"] = double(draw.textCache().size());
}
BENCHMARK(BM_ShowNightRenderer)->Unit(benchmark::kMillisecond);

void BM_ShowNightBare(benchmark::State& st) {
    Surface out;
    BareReplay bare(out.renderer, ShowNight());
    // Image commands give exactly one op each and come before the text, so op indices match
    // command indices here even if some text fails to render.
    bare.MarkMoving(1, 401);
    float t = 0;
    for (auto _ : st) {
        bare.Move(t += 1.0f / 60.0f);
        bare.Run();
        benchmark::DoNotOptimize(out.surface->pixels);
    }
}
BENCHMARK(BM_ShowNightBare)->Unit(benchmark::kMillisecond);

// ---- a move game over the match commentary ----

struct MoveGameScene {
    engine::Scene scene;
    MatchManager* match = nullptr;
    explicit MoveGameScene(bool commentaryUnder) {
        engine::Log::SetPrinting(false);
        platform::InstallTextMeasurer();
        BuildBenchScene(scene, KStateManager::states::SETTINGS_STATE);
        ui::InstallHooks(scene, {});
        for (int i = 0; i < 3; ++i) scene.Frame(GameConfig::FrameTime);
        // front() below needs a non-empty list, so the promotions are loaded if nothing has done
        // so yet.
        if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
        MatchInfo& info = ScreenBlackboards::instance->matchInfo;
        info.promotion = PromotionDataManager::instance->AllPromotionData().front();
        info.opponent = std::make_shared<PromotionData::PromotionWrestlerData>();
        info.opponent->wrestlerData = std::make_shared<WrestlerData>();
        info.opponent->wrestlerData->wrestlerName = "Brutus Kell";
        info.difficulty = 3.0f;
        // The switch comes after the match details are on the blackboard, so they are in place
        // when the match state is entered.
        KStateManager::instance->SwitchState(KStateManager::states::MATCH_STATE);
        for (int i = 0; i < 3; ++i) scene.Frame(GameConfig::FrameTime);
        match = scene.Find("Screens/Match")->GetComponent<MatchManager>();
        match->moves->Activate(Enums::MoveType::POWER, 3.0f, "Rita Vane lifts him for the slam!");
        // Half a minute's worth is not needed: 30 frames give the move game time to open before
        // anything is measured.
        for (int i = 0; i < 30; ++i) scene.Frame(GameConfig::FrameTime);
        if (!commentaryUnder && match->screen) match->screen->SetActive(false);
        // Lets the switched-off screen take effect before the first measured frame.
        scene.Frame(GameConfig::FrameTime);
    }
};

// Times whole game frames, drawing included, with the commentary left on or switched off.
void MoveGameFrame(benchmark::State& st, bool commentaryUnder) {
    Surface out;
    MoveGameScene game(commentaryUnder);
    platform::SdlRenderer draw(out.renderer, platform::SharedFonts());
    std::size_t commands = 0;
    ui::InstallHooks(game.scene, [&](const ui::DrawList& list) {
        commands = list.commands.size();
        draw.Draw(list, kWidth, kHeight);
        SDL_RenderFlush(out.renderer);
    });
    // An untimed frame through the new callback takes the first-draw cost and sets the command
    // count.
    game.scene.Frame(GameConfig::FrameTime);
    for (auto _ : st) {
        game.scene.Frame(GameConfig::FrameTime);
        benchmark::DoNotOptimize(out.surface->pixels);
    }
    // draw and commands are destroyed before game, so the callback that refers to them is taken
    // out first.
    ui::InstallHooks(game.scene, {});
    // Each iteration advances game time, so a long run could outlast the move game. The result
    // would then describe another picture, and is reported as an error instead.
    if (!game.match->moves->IsActive()) st.SkipWithError("the move game closed");
    st.counters["commands"] = double(commands);
}
void BM_MoveGameCovered(benchmark::State& st) { MoveGameFrame(st, true); }
void BM_MoveGameAlone(benchmark::State& st) { MoveGameFrame(st, false); }
BENCHMARK(BM_MoveGameCovered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveGameAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
