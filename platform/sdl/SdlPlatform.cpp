/*
 * Runs a scene in a window, and also renders draw lists to PNG files and opens web addresses. Each
 * turn of RunWindowed's loop gathers events, advances the scene and audio, and lets FramePacer
 * decide whether to sleep until something happens. The draw hook passes the UI's list to
 * WindowPainter, which skips identical frames and otherwise redraws just the changed part when the
 * last picture is still there. Text measuring and drawing share one font library, so the folder
 * must be set before either is created.
 */
#include "platform/sdl/SdlPlatform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/services/IAudio.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlEventFeeder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "ui/UISystem.h"

namespace platform {

namespace {

// Static inside the function, so it is built at first use and does not depend on the order in
// which globals are initialised.
std::filesystem::path& FontFolder() {
    static std::filesystem::path folder = FontLibrary::kDefaultFolder;
    return folder;
}

std::shared_ptr<FontLibrary>& FontsSlot() {
    static std::shared_ptr<FontLibrary> fonts;
    return fonts;
}

// A frame longer than this (a dragged window, a debugger stop) counts as this long.
constexpr float kLongestFrame = 0.25f;

// The window was exposed, resized or shown, or the renderer lost its textures (the kept
// picture among them): the next frame is drawn whole.
bool LosesPicture(const SDL_Event& e) {
    // Every window event counts, focus changes and moves included; the cost is one full redraw.
    return e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET;
}

}  // namespace

// Compares the list's fingerprint and the output size with what was last shown. When it returns
// true it also records whether the old picture has the same size and is still valid, which is what
// allows a partial redraw. The new values are stored at once, so the caller has to draw after a
// true result.
bool FramePacer::NeedsDrawing(std::uint64_t fingerprint, int outputWidth, int outputHeight) {
    const bool same = _valid && outputWidth == _width && outputHeight == _height;
    if (same && fingerprint == _shown) return false;
    _keeps = same;
    _valid = true;
    _shown = fingerprint;
    _width = outputWidth;
    _height = outputHeight;
    _drew = true;
    return true;
}

// Counts quiet frames towards idling. A drawn frame, input or a wanted frame restarts the count,
// except that a drawing the scene asked for in advance, with nothing else going on, goes straight
// to the idle threshold. A clock that changes once a second can thus sleep between its ticks.
void FramePacer::EndFrame(bool wanted, bool polling, bool askedInAdvance) {
    _polling = polling;
    if (_drew && askedInAdvance && !_input && !wanted && !polling) _stillFrames = kStillFramesBeforeIdle;
    else if (_drew || _input || wanted) _stillFrames = 0;
    else ++_stillFrames;
}

// Gives the changed area in output pixels, or nullopt when the whole frame has to be drawn.
std::optional<SDL_Rect> ChangedOutputRegion(const ui::DrawnFrame& before, const ui::DrawnFrame& now, int outputWidth,
                                           int outputHeight) {
    const Letterbox box(outputWidth, outputHeight);
    const std::optional<ui::Rect> part = ui::DrawList::ChangedRegion(
        before, now, Letterbox::kCanvasWidth, Letterbox::kCanvasHeight, kLargestPartRedrawn);
    if (!part || box.scale() <= 0.0f) return std::nullopt;
    const auto a = box.ToOutput(part->x, part->y);
    const auto b = box.ToOutput(part->xMax(), part->yMax());
    // Edges round outwards so that partly covered pixels are redrawn too. In a 540x960 output,
    // scale 0.5, canvas x 101 to 203 lands on 50.5 to 101.5 and becomes 50 to 102, a width of 52.
    SDL_Rect r{int(std::floor(a.x)), int(std::floor(a.y)), 0, 0};
    r.w = std::max(0, int(std::ceil(b.x)) - r.x);
    r.h = std::max(0, int(std::ceil(b.y)) - r.y);
    return r;
}

std::shared_ptr<FontLibrary> SharedFonts() {
    auto& fonts = FontsSlot();
    if (!fonts) fonts = std::make_shared<FontLibrary>(FontFolder());
    return fonts;
}

// Drops the shared library so the next SharedFonts call loads from the new folder. Whoever already
// holds the old one keeps it, and an installed measurer does not change until InstallTextMeasurer
// runs again.
void SetFontFolder(const std::filesystem::path& folder) {
    FontFolder() = folder;
    FontsSlot().reset();
}

void InstallTextMeasurer() {
    auto fonts = SharedFonts();
    if (fonts->available()) ui::SetTextMeasurer(std::make_shared<SdlTextMeasurer>(fonts));
    else ui::SetTextMeasurer(nullptr);
}

// Looks for the names of known CPU implementations anywhere in the string, ignoring case. The
// lambda takes unsigned char because tolower is undefined for negative values.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

namespace {

// The GL_RENDERER of the renderer's context, or "" when it is not a GL renderer.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Only the first six characters are compared, so \"opengles2\" passes as well as \"opengl\".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program need not link against a GL library; without a current
    // context the call would have no meaning.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* SoftwareOnSurface(SDL_Window* window) {
    // The window's surface is SDL's own picture in memory (shared with the X server where it
    // can be), not a texture on a renderer of its own behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Prefers an accelerated renderer, but gives up one whose GL runs on the CPU in favour of SDL's
// own software renderer. A driver chosen through the hint skips that test and is kept if it can be
// created. Null is returned only when the software renderer fails as well, with the reason in why
// if the caller passed it.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync, std::string* why) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool byHand = chosen && *chosen;
    if (byHand && SDL_strcasecmp(chosen, "software") == 0) return SoftwareOnSurface(window);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (renderer && !byHand) {
        const std::string gl = GlRendererOf(renderer);
        if (IsSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(renderer);
            renderer = SoftwareOnSurface(window);
            if (renderer) engine::Log::Info("[Window] " + gl + " draws on the CPU; the window draws with SDL's software renderer");
            else renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (!renderer) renderer = SoftwareOnSurface(window);
    if (!renderer && why) *why = SDL_GetError();
    return renderer;
}

WindowPainter::WindowPainter(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : _window(window), _renderer(renderer), _draw(std::make_unique<SdlRenderer>(renderer, std::move(fonts))) {
    SDL_RendererInfo info;
    _onSurface = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _targets = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
}

// The drawing object and the kept texture belong to the renderer, so the painter has to be
// destroyed before SDL_DestroyRenderer is called.
WindowPainter::~WindowPainter() {
    _draw.reset();
    if (_picture) SDL_DestroyTexture(_picture);
}

// Takes one of three ways: straight onto the window surface, whole frames for renderers without
// target textures, or through a kept texture. Each way ends by storing the drawn frame in _shown,
// the base for the next comparison; missing that would make the next changed region wrong.
void WindowPainter::Show(const ui::DrawList& list, FramePacer& pacer) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    // A frame that would draw what the window already shows is not drawn again.
    if (!pacer.NeedsDrawing(list.Fingerprint(), ow, oh)) return;
    _pushed.reset();
    ui::DrawnFrame now = list.Drawn();
    if (ow <= 0 || oh <= 0) {
        _draw->Draw(list, ow, oh);
        SDL_RenderPresent(_renderer);
        _shown = std::move(now);
        return;
    }
    if (_onSurface) {
        // The surface holds the last picture unless it was lost or resized (then drawn whole).
        std::optional<SDL_Rect> part =
            pacer.keepsPicture() ? ChangedOutputRegion(_shown, now, ow, oh) : std::nullopt;
        _draw->Draw(list, ow, oh, part ? &*part : nullptr);
        if (part) {
            SDL_Rect push;
            const SDL_Rect all{0, 0, ow, oh};
            // Outward rounding can reach past the edge, so the area is clipped to the output; with
            // no overlap it becomes empty and nothing is pushed.
            if (!SDL_IntersectRect(&*part, &all, &push)) push = SDL_Rect{0, 0, 0, 0};
            // SDL queues drawing commands. They must be carried out before the surface is copied
            // to the window, or the old pixels would be shown.
            SDL_RenderFlush(_renderer);
            if (push.w > 0 && push.h > 0) SDL_UpdateWindowSurfaceRects(_window, &push, 1);
            _pushed = push;
        } else {
            SDL_RenderPresent(_renderer);
        }
        _shown = std::move(now);
        return;
    }
    // After a present the back buffer's content is not guaranteed, and with no texture to keep a
    // copy in, each new picture is drawn whole.
    if (!_targets) {
        _draw->Draw(list, ow, oh);
        SDL_RenderPresent(_renderer);
        _shown = std::move(now);
        return;
    }
    bool whole = !pacer.keepsPicture();
    if (!_picture || _pictureW != ow || _pictureH != oh) {
        if (_picture) SDL_DestroyTexture(_picture);
        _picture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
        _pictureW = ow, _pictureH = oh;
        // A new texture holds no earlier picture, so a partial redraw would leave the rest
        // undefined.
        whole = true;
        if (_picture) {
            // Copied pixel for pixel: no blending, no filtering.
            SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(_picture, SDL_ScaleModeNearest);
        }
    }
    if (!_picture || SDL_SetRenderTarget(_renderer, _picture) != 0) {
        _draw->Draw(list, ow, oh);
    } else {
        const std::optional<SDL_Rect> part = whole ? std::nullopt : ChangedOutputRegion(_shown, now, ow, oh);
        _draw->Draw(list, ow, oh, part ? &*part : nullptr);
        // The target returns to the window and the entire kept picture is copied, even after a
        // partial redraw, because the back buffer may hold anything.
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _picture, nullptr, nullptr);
    }
    _shown = std::move(now);
    SDL_RenderPresent(_renderer);
}

// Returns 0 after a normal end and 1 when the window or renderer cannot be made; each failure
// releases what was already created, in reverse order.
int RunWindowed(engine::Scene& scene, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("[Window] Cannot open a window: ") + SDL_GetError());
        return 1;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any drawing
    // starts.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::Log::Error(std::string("[Window] Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 135, 240);
    std::string why;
    SDL_Renderer* renderer = CreateWindowRenderer(window, options.vsync, &why);
    if (!renderer) {
        engine::Log::Error("[Window] Cannot draw in the window: " + why);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }

    // Compared first because SetFontFolder throws away loaded fonts even when the folder is the
    // same.
    if (FontFolder() != options.fontFolder) SetFontFolder(options.fontFolder);
    InstallTextMeasurer();
    int frames = 0;
    {
        WindowPainter painter(window, renderer, SharedFonts());
        SdlEventFeeder feeder;
        FramePacer pacer;
        ui::InstallHooks(scene, [&](const ui::DrawList& list) { painter.Show(list, pacer); });
        if (!scene.started()) scene.Start();
        SDL_StartTextInput();

        // The display's refresh rate paces the frames when it is known (vsync waits in the
        // present as well); the asked rate otherwise.
        double fps = options.targetFps;
        SDL_DisplayMode mode;
        if (options.vsync && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 &&
            mode.refresh_rate > 0)
            fps = double(mode.refresh_rate);
        const double freq = double(SDL_GetPerformanceFrequency());
        // A target of 0 means no added delay between frames.
        const double target = fps > 0 ? 1.0 / fps : 0.0;
        Uint64 last = SDL_GetPerformanceCounter();
        for (bool quit = false; !quit;) {
            int ww = 0, wh = 0, ow = 0, oh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            const Letterbox box(ow, oh);
            // Sizes are read again on each turn, so a resize or a move to a display of another
            // density is picked up before events are mapped.
            feeder.SetGeometry(box, ww > 0 ? float(ow) / float(ww) : 1.0f, wh > 0 ? float(oh) / float(wh) : 1.0f);
            // The size of one output pixel in canvas units: at scale 0.5 it is 2.
            if (box.scale() > 0.0f) ui::SetOutputPixelSize(1.0f / box.scale());
            SDL_Event e;
            bool any = false;
            // A still screen sleeps until an event or until the scene wants a frame.
            if (pacer.idle()) {
                float wait = scene.SecondsUntilFrameWanted(FramePacer::kIdlePoll);
                // Rounded up to whole milliseconds: a wait of 0.0004 seconds would otherwise
                // become 0 and the loop would spin.
                if (wait > 0.0f && SDL_WaitEventTimeout(&e, int(std::ceil(wait * 1000.0f)))) {
                    any = true;
                    if (LosesPicture(e)) pacer.Invalidate();
                    if (feeder.Feed(e)) quit = true;
                }
            }
            // Takes whatever else is queued, so one frame answers all pending input.
            while (SDL_PollEvent(&e)) {
                any = true;
                if (LosesPicture(e)) pacer.Invalidate();  // exposed, resized, shown, textures lost...
                if (feeder.Feed(e)) quit = true;
            }
            if (quit) break;

            Uint64 now = SDL_GetPerformanceCounter();
            // Time spent asleep counts too, but at most 0.25 seconds of it: after a 2 second wait
            // the scene advances by 0.25.
            float dt = std::clamp(float(double(now - last) / freq), 0.0f, kLongestFrame);
            last = now;
            pacer.BeginFrame(any);
            scene.Frame(dt);
            engine::Audio::current().Update(dt);
            // Asked after the frame, so requests made while it ran are included. A held pointer
            // counts as wanting frames, which keeps the loop awake during a press.
            pacer.EndFrame(scene.SecondsUntilFrameWanted(FramePacer::kIdlePoll) <= 0.0f || feeder.pointerDown(),
                           scene.RoutinesWantEveryFrame(), scene.FrameAskedInAdvance());
            if (options.maxFrames > 0 && ++frames >= options.maxFrames) break;
            if (engine::Application::quitRequested()) break;

            if (!pacer.idle()) {
                // Only the rest of the frame's time is slept: at 60 fps, 5 ms of work leaves 11.67
                // ms, cut to 11. While idle, the event wait above takes the place of this delay.
                double spent = double(SDL_GetPerformanceCounter() - now) / freq;
                if (spent < target) SDL_Delay(Uint32((target - spent) * 1000.0));
            }
        }
        SDL_StopTextInput();
        ui::SetOutputPixelSize(1.0f);
        // Invoked while the painter and the hook still exist, so quit handlers run with the UI
        // intact.
        scene.onApplicationQuit.Invoke();
        // The draw hook must not outlive the renderer.
        ui::InstallHooks(scene, {});
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

// Draws into memory with a software renderer, so no window is needed. Returns true only when the
// file was written.
bool RenderDrawListToPng(const ui::DrawList& list, const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Log::Error("[Screenshot] Refused size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Error(std::string("[Screenshot] Cannot make a surface: ") + SDL_GetError());
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            SdlRenderer draw(renderer, SharedFonts());
            draw.Draw(list, width, height);
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) engine::Log::Error("[Screenshot] Cannot write " + path + ": " + IMG_GetError());
    } else {
        engine::Log::Error(std::string("[Screenshot] Cannot draw: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

bool IsOpenableUrl(const std::string& url) {
    std::string_view rest;
    if (url.rfind("https://", 0) == 0) rest = std::string_view(url).substr(8);
    else if (url.rfind("http://", 0) == 0) rest = std::string_view(url).substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || url.size() > 2048) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '\\' || c == '`';
    });
}

// True means that the opener was started, not that a page appeared; a later failure is only
// logged.
bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("[Application] Refused to open the address \"" + url.substr(0, 200) + "\"");
        return false;
    }
    // The desktop's own opener, run directly (no shell sees the address); its end is awaited
    // on a thread of its own so the window never waits for the browser.
    char opener[] = "xdg-open";
    // The argument array wants writable strings, hence the local copies.
    std::string address = url;
    char* argv[] = {opener, address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error code directly instead of setting errno.
    if (const int why = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ); why != 0) {
        engine::Log::Warning("[Application] No web browser for " + url + " (xdg-open: " + std::strerror(why) + ")");
        return false;
    }
    // Waiting collects the child's exit status, so no zombie process stays behind. The pid is
    // captured by value because the detached thread can outlive this call.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            engine::Log::Warning("[Application] xdg-open could not open the address");
    }).detach();
    return true;
}

bool RenderToPng(engine::Scene& scene, const std::string& path, int width, int height) {
    // Layout comes first, since the draw list is built from the scene as it stands.
    ui::UpdateLayout(scene);
    return RenderDrawListToPng(ui::BuildDrawList(scene), path, width, height);
}

}  // namespace platform
