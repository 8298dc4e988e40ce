/*
 * Turns slash-separated asset paths, usually without an extension, into text, JSON, sprites and
 * sound clips found under an ordered list of root folders. A typical load takes the one mutex,
 * checks the path, looks in a cache, searches the roots, then builds the object and remembers it.
 * Failures are remembered too, so a file added later can stay unseen until the caches are cleared
 * or the roots replaced. Plain text is the exception: it is read from disk on each call. The
 * helpers that take a State expect the caller to hold its mutex.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/SpriteDecoder.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Tried in this order within one root. The empty entry comes last and matches a path that already
// carries its extension.
const std::initializer_list<const char*> kTextExtensions = {".json", ".txt", ""};
const std::initializer_list<const char*> kPictureExtensions = {".png", ".jpg", ".jpeg", ""};
const std::initializer_list<const char*> kSoundExtensions = {".ogg", ".wav", ""};
constexpr const char* kSheetSuffix = ".sheet.json";

// The root is kept beside the file because a picture's sheet description is looked for under the
// same root.
struct Found {
    fs::path root;
    fs::path file;
};

// Everything the loaders share, guarded by the mutex. It is not recursive, so a public method that
// locks must not be called while it is held.
struct State {
    std::mutex mutex;
    std::vector<fs::path> roots = Resources::DefaultRoots();
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    std::unordered_map<std::string, std::vector<std::shared_ptr<Sprite>>> sheets;
    // Keyed by file rather than by asset path: "ui/star" and "ui/star.png" can be two cached
    // sprites over one texture.
    std::unordered_map<std::string, std::shared_ptr<SpriteTexture>> textures;  // by file
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    // A null entry remembers a missing or broken document, so it is looked for once.
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>> documents;
    std::unordered_set<std::string> missingSprites;
    std::unordered_set<std::string> missingClips;
    std::unordered_set<std::string> refused;
    std::unordered_set<std::string> brokenFiles;

    // Leaves the roots alone and does not lock; callers do. Objects still held outside live on
    // through their shared pointers, but the next load builds new ones.
    void Clear() {
        sprites.clear();
        sheets.clear();
        textures.clear();
        clips.clear();
        documents.clear();
        missingSprites.clear();
        missingClips.clear();
        refused.clear();
        brokenFiles.clear();
    }
};

State& TheState() {
    static State state;
    return state;
}

// A path as it may appear in a log line: one line, control characters spelled out, bounded.
std::string Printable(std::string_view path) {
    std::string out;
    // The limit counts input bytes, before escaping: a newline becomes the four characters \x0a,
    // so 200 bytes can grow to 800 characters plus the dots.
    for (unsigned char ch : path.substr(0, 200)) {
        if (ch < 0x20 || ch == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", ch);
            out += buf;
        } else {
            out.push_back(static_cast<char>(ch));
        }
    }
    if (path.size() > 200) out += "...";
    return out;
}

// Checks the path and logs a refusal once per path.
bool Admit(State& s, std::string_view path) {
    std::string reason;
    if (Resources::IsValidPath(path, &reason)) return true;
    // The insert succeeds only the first time a path is refused, which keeps a repeated request
    // from filling the log.
    if (s.refused.insert(std::string(path)).second) {
        Log::Error("Resources: refused path \"" + Printable(path) + "\": " + reason);
    }
    return false;
}

std::string LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsFile(const fs::path& p) {
    // With an error code, a missing or inaccessible file answers false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<Found> Find(const State& s, std::string_view path, std::initializer_list<const char*> extensions) {
    // Roots are the outer loop, so a .jpg in an earlier root wins over a .png of the same path in
    // a later one.
    for (const fs::path& root : s.roots) {
        for (const char* ext : extensions) {
            fs::path candidate = root / (std::string(path) + ext);
            if (IsFile(candidate)) return Found{root, candidate};
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file yields an empty string, which callers can tell apart from nullopt for one that
    // could not be read.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::string> LoadTextLocked(State& s, std::string_view path) {
    if (!Admit(s, path)) return std::nullopt;
    auto found = Find(s, path, kTextExtensions);
    if (!found) return std::nullopt;
    auto text = ReadFile(found->file);
    // A byte-order mark is not part of the text.
    if (text && text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

// Returns the one texture for a file, or null for one that is not a readable picture. The name
// counts only when the texture is created; a later call with another name gets the cached object
// unchanged.
std::shared_ptr<SpriteTexture> TextureLocked(State& s, const fs::path& file, const std::string& name) {
    std::string key = file.string();
    if (auto it = s.textures.find(key); it != s.textures.end()) return it->second;
    if (s.brokenFiles.count(key)) return nullptr;
    auto text = ReadFile(file);
    std::string why = "unreadable";
    std::vector<std::uint8_t> bytes;
    std::optional<SpriteDecoder::Size> size;
    if (text) {
        bytes.assign(text->begin(), text->end());
        // Only the dimensions are needed now. They let sheet rects be checked against the picture
        // before its pixels exist.
        size = SpriteDecoder::Inspect(bytes, &why);
    }
    if (!size) {
        // Remembered by file, so a broken picture is read and reported once even when several
        // asset paths lead to it.
        s.brokenFiles.insert(key);
        Log::Error("Resources: " + Printable(key) + " is not a picture we can read (" + why + ")");
        return nullptr;
    }
    // The pixels are decoded the first time the picture is drawn (or read).
    auto texture = std::make_shared<SpriteTexture>(
        name, size->width, size->height, [bytes = std::move(bytes), key]() -> std::optional<std::vector<std::uint8_t>> {
            // Works only on its own captured bytes and key, not on State, so it can run later
            // without the mutex. A failure here is logged but not entered in brokenFiles.
            std::string why;
            auto picture = SpriteDecoder::Decode(bytes, &why);
            if (!picture) {
                Log::Error("Resources: " + Printable(key) + " is not a picture we can read (" + why + ")");
                return std::nullopt;
            }
            return std::move(picture->rgba);
        });
    s.textures[key] = texture;
    return texture;
}

// The sprites of one picture file: its sheet's named rects, else the whole picture.
void AddPictureSprites(State& s, const fs::path& file, const fs::path& sidecar, const std::string& name,
                       std::vector<std::shared_ptr<Sprite>>& out) {
    auto texture = TextureLocked(s, file, name);
    if (!texture) return;
    // No sheet description is the ordinary case for a single picture, so nothing is logged.
    if (!IsFile(sidecar)) {
        out.push_back(Sprite::Whole(texture, name));
        return;
    }
    auto text = ReadFile(sidecar);
    // Parsing without exceptions gives a discarded value on bad input. An unreadable description
    // is parsed as an empty string and takes the same way out: the whole picture. A valid but
    // empty "sprites" list is different and adds no sprite.
    auto doc = nlohmann::ordered_json::parse(text ? *text : std::string(), nullptr, false);
    auto list = doc.is_object() ? doc.find("sprites") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        Log::Error("Resources: sheet " + Printable(sidecar.string()) + " has no \"sprites\" list; the picture is used whole");
        out.push_back(Sprite::Whole(texture, name));
        return;
    }
    size_t index = 0;
    for (const auto& entry : *list) {
        auto intAt = [&](const char* key) -> std::optional<int> {
            auto it = entry.find(key);
            // A number written as 10.0 is not an integer to the parser and counts as absent, as
            // does a value outside int range such as 3000000000; neither is rounded or cut.
            if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
            auto v = it->get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            return static_cast<int>(v);
        };
        auto floatAt = [&](const char* key, float fallback) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
        };
        std::optional<int> x, y, w, h;
        std::string spriteName;
        if (entry.is_object()) {
            x = intAt("x"), y = intAt("y"), w = intAt("width"), h = intAt("height");
            auto n = entry.find("name");
            if (n != entry.end() && n->is_string()) spriteName = n->get<std::string>();
        }
        // The sums are widened so that x + width cannot overflow int. In a picture 256 wide, x =
        // 192 with width 64 ends at 256 and fits; width 65 is skipped.
        bool inside = x && y && w && h && *x >= 0 && *y >= 0 && *w > 0 && *h > 0 &&
                      static_cast<long long>(*x) + *w <= texture->width() &&
                      static_cast<long long>(*y) + *h <= texture->height();
        if (spriteName.empty() || !inside) {
            Log::Error("Resources: sheet " + Printable(sidecar.string()) + " entry " + std::to_string(index) +
                       " has no name or lies outside the picture; skipped");
        } else {
            out.push_back(std::make_shared<Sprite>(texture, SpriteRect{*x, *y, *w, *h},
                                                   Vec2{floatAt("pivotX", 0.5f), floatAt("pivotY", 0.5f)},
                                                   std::move(spriteName)));
        }
        // Advances for skipped entries too, so the number in the log is the zero-based position in
        // the list.
        ++index;
    }
}

bool IsPictureFileName(const std::string& file) {
    auto ends = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        // The comparison is case-sensitive, so "A.PNG" is not listed, and a name must have
        // something before the extension: ".png" alone fails.
        return file.size() > n && file.compare(file.size() - n, n, ext) == 0;
    };
    return ends(".png") || ends(".jpg") || ends(".jpeg");
}

// Finds a sound file and caches a clip made from its path; no sound data is read in this function.
std::shared_ptr<AudioClip> LoadClipLocked(State& s, std::string_view path) {
    if (!Admit(s, path)) return nullptr;
    std::string key(path);
    if (auto it = s.clips.find(key); it != s.clips.end()) return it->second;
    if (s.missingClips.count(key)) return nullptr;
    auto found = Find(s, path, kSoundExtensions);
    if (!found) {
        // Some sounds are meant to be absent (a commentary line without a voice): no error.
        s.missingClips.insert(key);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(LastSegment(path), found->file.string());
    s.clips[key] = clip;
    return clip;
}

}  // namespace

// An executable at /opt/game/bin/app leads to the assets folder under /opt/game/share. The result
// is empty unless the executable sits in a folder named bin and the assets hold a Language folder.
fs::path Resources::InstalledRoot(const fs::path& executable) {
    std::error_code ec;
    if (executable.empty() || executable.parent_path().filename() != "bin") return {};
    const fs::path root = executable.parent_path().parent_path() / "share" / "tolvaro" / "assets";
    return fs::is_directory(root / "Language", ec) ? root : fs::path();
}

std::vector<fs::path> Resources::DefaultRoots() {
    std::vector<fs::path> roots;
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, the error code is set and the build-time
    // folders below are used.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (fs::path installed = InstalledRoot(self); !installed.empty()) {
            // An installed copy uses its own assets alone, so the build-time folders cannot mix
            // into it.
            roots.push_back(installed);
            return roots;
        }
    }
#ifdef TOLVARO_SOURCE_ASSETS
    roots.emplace_back(TOLVARO_SOURCE_ASSETS);
#endif
#ifdef TOLVARO_BUILD_ASSETS
    roots.emplace_back(TOLVARO_BUILD_ASSETS);
#endif
    return roots;
}

std::vector<fs::path> Resources::Roots() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.roots;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.roots = std::move(roots);
    // Caches are keyed by asset path without the root, so old entries would keep serving files, or
    // remembered absences, from the previous roots. Both changes happen under one lock.
    s.Clear();
}

void Resources::ResetRoots() { SetRoots(DefaultRoots()); }

// Judges the text alone and does not touch the disk. The reason is written only on refusal.
// Joining an absolute path to a root would replace the root, and ".." would climb out of it, so
// both are refused.
bool Resources::IsValidPath(std::string_view path, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (path.empty()) return refuse("empty path");
    if (path.front() == '/') return refuse("absolute path");
    for (unsigned char ch : path) {
        if (ch == '\\') return refuse("backslash in path");
        if (ch < 0x20 || ch == 0x7f) return refuse("control character in path");
    }
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches "a//b" and also a trailing slash: for "a/" the last segment starts at the end of
        // the path and is empty.
        if (segment.empty()) return refuse("empty path segment");
        // Only whole segments count, so a name such as "a..b" passes.
        if (segment == "." || segment == "..") return refuse("relative path segment");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return LoadTextLocked(s, path);
}

Task<std::string> Resources::LoadTextAsync(std::string_view path) {
    // Documents are small and local: the read is done at once and the task handed back done.
    auto text = LoadText(path);
    // A refused, missing or unreadable path all fault with this same message.
    if (!text) return Task<std::string>::FromError("not a text document");
    return Task<std::string>::FromResult(std::move(*text));
}

std::shared_ptr<const nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string key(path);
    if (auto it = s.documents.find(key); it != s.documents.end()) return it->second;
    // Refused paths return here, before the store at the end, so they do not gain a null entry in
    // the document cache.
    if (!IsValidPath(path)) {
        Admit(s, path);
        return nullptr;
    }
    std::shared_ptr<const nlohmann::ordered_json> doc;
    if (auto text = LoadTextLocked(s, path)) {
        auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (parsed.is_discarded()) {
            Log::Error("Resources: " + key + " is not valid JSON");
        } else {
            doc = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
        }
    }
    // Stored even when null. A missing document is not logged; only one that fails to parse is.
    s.documents[key] = doc;
    return doc;
}

// Gives the whole picture and ignores any sheet description; LoadAllSprites is the one that cuts
// rects.
std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!Admit(s, path)) return nullptr;
    std::string key(path);
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
    if (s.missingSprites.count(key)) return nullptr;
    std::shared_ptr<SpriteTexture> texture;
    if (auto found = Find(s, path, kPictureExtensions)) texture = TextureLocked(s, found->file, LastSegment(path));
    // Reached both when no file was found and when the file is broken; the broken one has already
    // had its own line from TextureLocked.
    if (!texture) {
        s.missingSprites.insert(key);
        Log::Error("Asset " + key + " could not be loaded from Resources folder.");
        return nullptr;
    }
    auto sprite = Sprite::Whole(texture, LastSegment(path));
    s.sprites[key] = sprite;
    return sprite;
}

// A path may name a picture, a folder of pictures, or both. The picture's sprites come first, then
// those of the folder in each root, sorted by file name. The list is cached under the path even
// when empty, and finding nothing is not logged.
std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!Admit(s, path)) return {};
    std::string key(path);
    if (auto it = s.sheets.find(key); it != s.sheets.end()) return it->second;

    std::vector<std::shared_ptr<Sprite>> out;
    if (auto found = Find(s, path, kPictureExtensions)) {
        // For "ui/icons" the description is "ui/icons.sheet.json" in the root where the picture
        // was found.
        AddPictureSprites(s, found->file, found->root / (key + kSheetSuffix), LastSegment(path), out);
    }
    std::set<std::string> seen;  // a picture in an earlier root hides one of the same name
    for (const fs::path& root : s.roots) {
        fs::path dir = root / key;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        // Lists this folder only, without descending. An error while listing ends the loop and
        // keeps the files gathered so far.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string file = it->path().filename().string();
            if (IsPictureFileName(file) && IsFile(it->path())) files.push_back(it->path());
        }
        // Directory order is unspecified, so sorting is what makes the result, and
        // LoadFirstSprite, repeatable.
        std::sort(files.begin(), files.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
        for (const fs::path& file : files) {
            std::string stem = file.stem().string();
            // The name is compared without its extension, so this also applies inside one folder:
            // of star.jpg and star.png, star.jpg sorts first and is kept.
            if (!seen.insert(stem).second) continue;
            AddPictureSprites(s, file, dir / (stem + kSheetSuffix), stem, out);
        }
    }
    s.sheets[key] = out;
    return out;
}

std::shared_ptr<Sprite> Resources::LoadSubSprite(std::string_view path, std::string_view name) {
    // Takes no lock itself, because LoadAllSprites does. When names repeat, the first in list
    // order wins.
    for (auto& sprite : LoadAllSprites(path)) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

std::shared_ptr<Sprite> Resources::LoadFirstSprite(std::string_view path) {
    auto all = LoadAllSprites(path);
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return LoadClipLocked(s, path);
}

Task<std::shared_ptr<AudioClip>> Resources::LoadAudioClipAsync(std::string_view path) {
    // A missing clip is a completed task holding null, not a fault, unlike LoadTextAsync.
    return Task<std::shared_ptr<AudioClip>>::FromResult(LoadAudioClip(path));
}

bool Resources::HasText(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Uses IsValidPath instead of Admit, so asking about a bad path logs nothing.
    return IsValidPath(path) && Find(s, path, kTextExtensions).has_value();
}

bool Resources::HasSprite(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Looks on disk and not in the caches, and only for a file: a picture that cannot be decoded
    // still answers true.
    return IsValidPath(path) && Find(s, path, kPictureExtensions).has_value();
}

bool Resources::HasAudioClip(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return IsValidPath(path) && Find(s, path, kSoundExtensions).has_value();
}

size_t Resources::UnloadUnused() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    size_t dropped = 0;
    // Sprites first: a dropped sprite may leave its texture unheld.
    dropped += std::erase_if(s.sprites, [](const auto& e) { return e.second.use_count() == 1; });
    // A sheet goes as a whole: one sprite still held keeps its full list, and an empty list is
    // dropped. Each sheet adds one to the result, however many sprites it had.
    dropped += std::erase_if(s.sheets, [](const auto& e) {
        return std::all_of(e.second.begin(), e.second.end(), [](const auto& sp) { return sp.use_count() == 1; });
    });
    dropped += std::erase_if(s.textures, [](const auto& e) { return e.second.use_count() == 1; });
    dropped += std::erase_if(s.clips, [](const auto& e) { return e.second.use_count() == 1; });
    // Parsed documents and the remembered failures are not touched here; ClearCaches drops those.
    return dropped;
}

void Resources::ClearCaches() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.Clear();
}

Resources::CacheCounts Resources::CachedCounts() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    CacheCounts c;
    c.sprites = s.sprites.size();
    c.sheets = s.sheets.size();
    c.textures = s.textures.size();
    c.clips = s.clips.size();
    // Null entries only remember a failed lookup, so they are left out of the count.
    for (const auto& d : s.documents) c.documents += d.second ? 1 : 0;
    return c;
}

}  // namespace engine
