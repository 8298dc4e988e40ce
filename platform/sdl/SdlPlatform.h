#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include "platform/sdl/FontLibrary.h"
#include "ui/DrawList.h"

namespace engine {
class Scene;
}

namespace platform {

struct WindowOptions {
    // The window's size in points; the canvas is scaled and letterboxed into any size.
    int width = 540;
    int height = 960;
    std::string title = "tolvaro";
    std::filesystem::path fontFolder = FontLibrary::kDefaultFolder;
    bool vsync = true;
    // Stop after this many frames (0: run until the window is closed). For smoke runs.
    int maxFrames = 0;
    float targetFps = 60.0f;
};

// The fonts every renderer and the measurer share (opened on first use). Main thread only.
std::shared_ptr<FontLibrary> SharedFonts();
// Uses another font folder from now on (tests, --font-dir); reopens the fonts.
void SetFontFolder(const std::filesystem::path& folder);
// Makes every label measure with the real fonts (or the UI fallback when there are none).
// Call before the scene's first layout so that the window and headless lay out alike.
void InstallTextMeasurer();

// When the window draws and when it sleeps. A frame is drawn only when its draw list differs
// from the one on the screen (or the window was exposed or resized). After a few frames in a
// row with no input, no new picture and no frame asked for, the window is idle: it waits for
// an event, for the earliest timed wait of a routine, or at most kIdlePoll seconds, whichever
// comes first, and runs one frame (a routine's condition, a component's Update) before it
// sleeps again. While a routine waits frame by frame (a tween, a loop polling a download, the
// music counting its track's time) the picture must stand still for longer before it sleeps:
// a tween changes the picture every frame and so never sleeps, a polling loop soon does.
class FramePacer {
public:
    static constexpr float kIdlePoll = 0.1f;
    static constexpr int kStillFramesBeforeIdle = 3;
    static constexpr int kStillFramesBeforeIdleWhilePolling = 30;

    bool idle() const {
        return _stillFrames >= (_polling ? kStillFramesBeforeIdleWhilePolling : kStillFramesBeforeIdle);
    }
    void BeginFrame(bool hadInput) {
        _input = hadInput;
        _drew = false;
    }
    // True (and remembered as shown) when a list with this digest must be drawn.
    bool NeedsDrawing(std::uint64_t fingerprint, int outputWidth, int outputHeight);
    // `wanted`: the next frame is wanted at once (RequestFrame, a pressed pointer); `polling`:
    // a routine waits for the next frame; `askedInAdvance`: what moved on this frame said when
    // it next moves (Scene::FrameAskedInAdvance), so a drawn frame with no input needs no
    // still frames after it: the window sleeps until the asked time at once.
    void EndFrame(bool wanted, bool polling, bool askedInAdvance = false);
    // The window's contents are lost or resized: the next frame is drawn whatever it shows.
    void Invalidate() {
        _valid = false;
        _stillFrames = 0;
    }
    bool drewLastFrame() const { return _drew; }
    // The window still holds the picture drawn last (not lost, not resized): a frame that
    // changes only part of it may draw that part alone.
    bool keepsPicture() const { return _keeps; }

private:
    std::uint64_t _shown = 0;
    int _width = 0, _height = 0;
    bool _valid = false;
    bool _drew = false;
    bool _keeps = false;
    bool _input = false;
    bool _polling = false;
    int _stillFrames = 0;
};

// The share of the canvas above which a frame is drawn whole rather than in part.
constexpr float kLargestPartRedrawn = 0.6f;
// The output pixels a frame must draw again over the one before it (an empty rect: none), or
// nothing when it is drawn whole.
std::optional<SDL_Rect> ChangedOutputRegion(const ui::DrawnFrame& before, const ui::DrawnFrame& now, int outputWidth,
                                           int outputHeight);

// Whether a GL_RENDERER string names a rasteriser that draws on the CPU (Mesa's llvmpipe,
// softpipe, swrast): "accelerated" in name only, and dearer than SDL's own software renderer,
// which can put a changed rectangle alone on the screen.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The window's renderer: an accelerated one on a real GPU (vsync when asked), SDL's software
// renderer on the window's surface where the GPU is a CPU rasteriser or there is none. An
// SDL_RENDER_DRIVER chosen by hand is kept as it is. Null, with the reason in `why`, when none.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync, std::string* why = nullptr);

class SdlRenderer;

// Draws a window's frames and puts them on the screen, redrawing only what changed when the
// window still holds the last picture. An accelerated renderer keeps the picture in a texture
// of the window's size, copied to the window whole each frame; the software renderer draws
// straight into the window's surface, which keeps the picture, and pushes only the changed
// rectangle to the screen. After a resize the next frame is drawn and pushed whole.
class WindowPainter {
public:
    WindowPainter(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    // Draws the list unless the window already shows it, and presents it.
    void Show(const ui::DrawList& list, FramePacer& pacer);
    bool onSurface() const { return _onSurface; }
    // What the last drawn frame pushed to the screen: none when it pushed the whole window, else
    // the rectangle (empty: nothing changed). Only the software renderer pushes a part.
    const std::optional<SDL_Rect>& lastPushed() const { return _pushed; }
    SdlRenderer& renderer() { return *_draw; }

private:
    SDL_Window* _window;
    SDL_Renderer* _renderer;
    std::unique_ptr<SdlRenderer> _draw;
    bool _onSurface = false;
    bool _targets = false;
    SDL_Texture* _picture = nullptr;
    int _pictureW = 0, _pictureH = 0;
    ui::DrawnFrame _shown;
    std::optional<SDL_Rect> _pushed;
};

// Opens the window and runs the scene's frame loop at the display's refresh rate (targetFps
// when it is not known) with real frame times, paced by a FramePacer, until the window is
// closed (or maxFrames ran): the scene is started if it was not, its input,
// layout and draw hooks are installed, the current audio backend is updated each frame. On
// close it raises Scene::onApplicationQuit and returns; the caller then destroys the scene.
// Returns 0, or 1 (after a log line) when no window can be opened.
int RunWindowed(engine::Scene& scene, const WindowOptions& options = {});

// Lays out the scene and draws its current frame with the window's renderer onto a software
// surface of width x height pixels (the whole reference canvas by default; a smaller size is the
// same picture scaled, letterboxed when the shape differs), and writes it as a PNG. Needs no
// display. False, with a log line, when the file cannot be written.
bool RenderToPng(engine::Scene& scene, const std::string& path, int width = 1080, int height = 1920);
bool RenderDrawListToPng(const ui::DrawList& list, const std::string& path, int width = 1080, int height = 1920);

// Opens a web address in the player's browser. Only http and https addresses are opened (the
// address may come from data); anything else is refused with a log line. True when handed on.
bool OpenUrl(const std::string& url);
// The check alone: an http(s) address with a host and no spaces or control characters.
bool IsOpenableUrl(const std::string& url);

}  // namespace platform
