#pragma once
#include <filesystem>
#include <memory>
#include <string>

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

// Opens the window and runs the scene's frame loop at about targetFps with real frame times
// until the window is closed (or maxFrames ran): the scene is started if it was not, its input,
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
