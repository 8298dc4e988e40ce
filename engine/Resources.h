#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/Sprite.h"
#include "engine/Task.h"

namespace engine {

// The game's resources, loaded by path without an extension ("Language/English",
// "Wrestlers/Assets/wrestler_<name>_portrait_face").
//
// Where files are looked for: each root in order, by default the source tree's assets/ folder
// and then the build's generated asset folder (the pictures our art generator draws), so an
// asset someone made by hand wins over a generated one. Within a root the extensions are tried
// in order: text ".json", ".txt", then the exact name; pictures ".png", ".jpg", ".jpeg", then
// the exact name; sounds ".ogg", ".wav", then the exact name.
//
// The case rule: paths are taken verbatim and are case-sensitive, with spaces and mixed case
// as the game writes them ("Contract negotiation/Player/..."). A file must be named exactly as
// the game asks for it; nothing is lower-cased or searched case-insensitively.
//
// Refused paths (names can come from cloud data): empty, absolute, containing a backslash or
// a control character, or with an empty, "." or ".." segment. A refused path is logged once
// and loads nothing.
//
// Absence is "none" (nullopt, null, an empty list), never an exception. Each missing sprite is
// logged once: "Asset <path> could not be loaded from Resources folder.". A missing sound is
// not an error and is not logged.
//
// Caching: sprites, sheets, textures and clips are cached per path until UnloadUnused finds
// nobody else holding them; parsed JSON documents are kept for the whole run (they never
// change). All functions may be called from any thread.
class Resources {
public:
    // --- where to look ---
    // An installed game's own assets (<prefix>/share/tolvaro/assets beside <prefix>/bin) when
    // they are there, alone; otherwise the source assets/ folder and the build's generated one.
    static std::vector<std::filesystem::path> DefaultRoots();
    // The installed assets folder of a program at `executable`; empty when there is none.
    static std::filesystem::path InstalledRoot(const std::filesystem::path& executable);
    static std::vector<std::filesystem::path> Roots();
    // Tests point the loader at their own folders. Clears every cache.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void ResetRoots();

    // Whether a path may be used; the reason in *reason when not.
    static bool IsValidPath(std::string_view path, std::string* reason = nullptr);

    // --- text ---
    static std::optional<std::string> LoadText(std::string_view path);
    // Already done when it returns: the text, or the fault "not a text document".
    static Task<std::string> LoadTextAsync(std::string_view path);
    // The parsed document, shared and cached per path; null when missing or not valid JSON
    // (the latter is logged once).
    static std::shared_ptr<const nlohmann::ordered_json> LoadJson(std::string_view path);

    // --- pictures ---
    // The picture at the path over its whole texture, pivot at the centre; null ("none") when
    // missing, logged once.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // Every sprite at the path: the named rects of a sheet (a picture with a sidecar
    // "<name>.sheet.json", see below), else the picture itself; then every picture directly
    // inside a folder of that path, in byte order of their file names, earlier roots first.
    // Empty when there is none (not logged).
    //
    // Sidecar form: {"sprites": [{"name": "full", "x": 0, "y": 0, "width": 64, "height": 128,
    // "pivotX": 0.5, "pivotY": 0.5}, ...]} with x, y from the picture's top-left corner; a rect
    // outside the picture is skipped and logged.
    static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view path);
    // The sprite of LoadAllSprites whose name equals the given one exactly, or null.
    static std::shared_ptr<Sprite> LoadSubSprite(std::string_view path, std::string_view name);
    // The first picture found at the path (the first of LoadAllSprites), or null.
    static std::shared_ptr<Sprite> LoadFirstSprite(std::string_view path);

    // --- sounds ---
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    // Already done when it returns; its result is null when there is no such sound.
    static Task<std::shared_ptr<AudioClip>> LoadAudioClipAsync(std::string_view path);

    // --- checks without loading or logging (for the screen-wide resource test) ---
    static bool HasText(std::string_view path);
    static bool HasSprite(std::string_view path);
    static bool HasAudioClip(std::string_view path);

    // --- unloading ---
    // Drops every cached sprite, sheet, texture and clip that only the cache still holds;
    // anything a screen shows or a source plays is held there and stays. Returns how many
    // entries were dropped. The game calls it every 30 seconds and at match and search start.
    static size_t UnloadUnused();
    // Forgets everything, including which misses were already logged (for tests).
    static void ClearCaches();

    struct CacheCounts {
        size_t sprites = 0;
        size_t sheets = 0;
        size_t textures = 0;
        size_t clips = 0;
        size_t documents = 0;
    };
    static CacheCounts CachedCounts();
};

}  // namespace engine
