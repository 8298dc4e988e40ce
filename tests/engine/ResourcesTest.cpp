/*
 * Checks how asset paths without an extension become text, JSON, sprites and sounds, by writing
 * small files into the fixture's two temporary roots and loading them back. Files of one name get
 * different contents or sizes, so the result tells which one was picked. The loader is static and
 * keeps what it has loaded, so the order of writes, loads and unloads inside a test decides what
 * that test proves. Captured log lines are counted to pin down how often a missing, broken or
 * refused asset is reported. The installed-game test builds a folder tree of its own instead of
 * using the roots.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ResourcesFixture.h"
#include "engine/Resources.h"

using engine::Resources;

namespace {
// Turns an absent document into a visible marker, so a table row can expect "not found" with a
// plain string comparison. An existing but empty document would give an empty string and not be
// taken for a missing one.
std::string TextOr(std::string_view path, std::string fallback = "<none>") {
    return Resources::LoadText(path).value_or(fallback);
}
}  // namespace

TEST_F(ResourcesFixture, LooksThroughRootsInOrderThenExtensionsVerbatim) {
    Write(src / "Language/English.json", "src json");
    Write(src / "Language/English.txt", "src txt");
    Write(gen / "Language/English.json", "gen json");
    // Deutsch exists in gen alone, so the search has to go on after src has no match.
    Write(gen / "Language/Deutsch.txt", "gen txt");
    Write(gen / "UserInfo", "exact name");
    Write(src / "JSON Files/English/Contract negotiation/Player/contract negotiation - player contract success.json",
          "spaced");
    // Both files sit in the same root, so the root order cannot settle this pair: the name with
    // .txt added is tried before the name exactly as given.
    Write(src / "Odd/Name.txt", "txt wins");
    Write(src / "Odd/Name", "exact loses");

    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"Language/English", "src json"},  // the first root wins, and .json before .txt
        {"Language/Deutsch", "gen txt"},   // only the later root has it
        {"UserInfo", "exact name"},        // a file without extension
        {"JSON Files/English/Contract negotiation/Player/contract negotiation - player contract success", "spaced"},
        {"Odd/Name", "txt wins"},
        {"language/english", "<none>"},    // case-sensitive: no folding
        {"Language", "<none>"},            // a folder is not a document
    };
    // The path is added to the failure message because every row fails on this same line.
    for (const Case& c : cases) EXPECT_EQ(TextOr(c.path), c.expected) << c.path;

    // Pictures follow the same root order: a hand-made picture hides the generated one.
    WritePng(gen / "Wrestlers/Assets/wrestler_Rex_portrait_face.png", 4, 4);
    // The logo is 8 x 6 in gen and 3 x 2 in src, so the width and height checked below show which
    // file was loaded.
    WritePng(gen / "Promotions/Assets/promotion_Iron_logo.png", 8, 6);
    WritePng(src / "Promotions/Assets/promotion_Iron_logo.png", 3, 2);
    auto face = Resources::LoadSprite("Wrestlers/Assets/wrestler_Rex_portrait_face");
    auto logo = Resources::LoadSprite("Promotions/Assets/promotion_Iron_logo");
    ASSERT_TRUE(face && logo);
    EXPECT_EQ(face->width(), 4);
    EXPECT_EQ(logo->width(), 3);
    EXPECT_EQ(logo->height(), 2);
    // A sprite is named after the last segment of its path, without folders or extension.
    EXPECT_EQ(logo->name(), "promotion_Iron_logo");

    // Sounds: .ogg before .wav.
    Write(gen / "Music/Theme.wav", "w");
    // Both sounds are in gen and the .ogg is written last, so neither the root nor the order of
    // writing explains the choice. The one-letter contents are not real audio, which shows that
    // loading a clip does not need to decode it.
    Write(gen / "Music/Theme.ogg", "o");
    auto clip = Resources::LoadAudioClip("Music/Theme");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Theme");
    EXPECT_EQ(std::filesystem::path(clip->file()).filename(), "Theme.ogg");
}

TEST_F(ResourcesFixture, MissingIsNoneAndEachMissingSpriteIsLoggedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("Promotions/Assets/promotion_Ghost_logo"), nullptr);
    // The repeated request returns null again but adds no second log line. The memory is per path:
    // the other missing sprite below still gets a line of its own.
    EXPECT_EQ(Resources::LoadSprite("Promotions/Assets/promotion_Ghost_logo"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Promotions/Partners/Nobody"), nullptr);
    EXPECT_EQ(log.Count("Asset Promotions/Assets/promotion_Ghost_logo could not be loaded from Resources folder."), 1);
    EXPECT_EQ(log.Count("Asset Promotions/Partners/Nobody could not be loaded from Resources folder."), 1);

    // Drops the sprite lines from above, so the emptiness check at the end of this block covers
    // only the calls made from here on. Those include the folder forms LoadAllSprites and
    // LoadFirstSprite, which stay silent when they find nothing.
    log.Clear();
    EXPECT_FALSE(Resources::LoadText("Language/Klingon").has_value());
    EXPECT_EQ(Resources::LoadJson("Language/Klingon"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("Audio/Commentary/Male/Intro/3"), nullptr);
    EXPECT_TRUE(Resources::LoadAllSprites("Art/Logos/Publications/None").empty());
    EXPECT_EQ(Resources::LoadFirstSprite("Art/Logos/Publications/None"), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "only sprites log their absence";

    // The task is already finished when the call returns, so no frame or wait is needed here. A
    // missing text is a fault with a message, not an empty result.
    auto missing = Resources::LoadTextAsync("LocalDeveloperDatabase/Level Progression");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_EQ(missing.Error(), "not a text document");

    Write(src / "LocalDeveloperDatabase/Level Progression.json", R"({"OverRequiredToLevelUp":[100]})");
    // This path was asked for while the file was missing. Clearing the caches makes sure that the
    // next answer comes from the new file and not from anything remembered about the earlier
    // request.
    Resources::ClearCaches();
    auto present = Resources::LoadTextAsync("LocalDeveloperDatabase/Level Progression");
    EXPECT_TRUE(present.IsCompletedSuccessfully());
    EXPECT_EQ(present.Result(), R"({"OverRequiredToLevelUp":[100]})");

    // Unlike a missing text, a missing clip completes successfully with a null result, so a caller
    // has to test the result and not only look for a fault.
    auto music = Resources::LoadAudioClipAsync("Music/Nothing");
    EXPECT_TRUE(music.IsCompletedSuccessfully());
    EXPECT_EQ(music.Result(), nullptr);
}

TEST_F(ResourcesFixture, RefusesPathsThatCouldLeaveTheRoot) {
    // A file beside the roots that the bad paths would reach.
    Write(base / "secret.txt", "secret");
    // The picture gives LoadSprite something to find outside the roots; without it a null result
    // would prove nothing about the path check.
    WritePng(base / "secret.png", 2, 2);
    // Some refused spellings, such as "./ok/name" and "ok//name", would lead a file system to this
    // very file. They are refused for their form, not because nothing is there.
    Write(src / "ok/name.txt", "fine");

    struct Case { std::string path; const char* reason; };
    // Each row pairs a path with the exact reason expected. Where two rules could apply, the row
    // also fixes which is reported: "..\secret" counts as a backslash, not as a relative segment.
    // The row with an embedded zero passes the length 8 explicitly, since building the string from
    // a plain literal would stop at the zero and leave the valid looking "ok/na".
    const std::vector<Case> refused = {
        {"", "empty path"},
        {"/etc/hostname", "absolute path"},
        {(base / "secret").string(), "absolute path"},
        {"../secret", "relative path segment"},
        {"ok/../../secret", "relative path segment"},
        {"./ok/name", "relative path segment"},
        {"ok//name", "empty path segment"},
        {"ok/", "empty path segment"},
        {"ok\\name", "backslash in path"},
        {"..\\secret", "backslash in path"},
        {"ok/na\nme", "control character in path"},
        {std::string("ok/na\0me", 8), "control character in path"},
        {"ok/\x7f", "control character in path"},
    };
    for (const Case& c : refused) {
        // A new capture for each row keeps the counts below from including lines of earlier rows.
        engine::LogCapture log;
        std::string reason;
        EXPECT_FALSE(Resources::IsValidPath(c.path, &reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_FALSE(Resources::LoadText(c.path).has_value()) << c.path;
        EXPECT_EQ(Resources::LoadSprite(c.path), nullptr) << c.path;
        EXPECT_EQ(Resources::LoadJson(c.path), nullptr) << c.path;
        EXPECT_EQ(Resources::LoadAudioClip(c.path), nullptr) << c.path;
        EXPECT_TRUE(Resources::LoadAllSprites(c.path).empty()) << c.path;
        // Five loads refuse the path, yet one line is logged. The next check shows that a refused
        // path is not also reported as a missing sprite.
        EXPECT_EQ(log.Count("Resources: refused path"), 1) << c.path;
        EXPECT_FALSE(log.Contains("could not be loaded")) << c.path;
        // One of the rows has a line break in its path; it must not reach the log as it is, or a
        // single entry would spread over two lines.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
    // These paths mark the limits of the rules: spaces are fine, and dots are refused only when
    // they make up a whole segment, so "..c" and "d.." pass.
    for (const char* ok : {"ok/name", "Match negotiation/match negotiation - conclude first attemp", "a.b/..c/d..",
                           "Character Animation Sprites/FeMale/Fullbody/Cape/Red/Asian"}) {
        EXPECT_TRUE(Resources::IsValidPath(ok)) << ok;
    }
    EXPECT_EQ(TextOr("ok/name"), "fine");
}

TEST_F(ResourcesFixture, JsonDocumentsAreParsedOnceAndShared) {
    Write(src / "Language/English.json", R"({"zeta":1,"alpha":{"k":"v"}})");
    auto first = Resources::LoadJson("Language/English");
    ASSERT_NE(first, nullptr);
    // Changing the file does not matter: documents never change while the game runs.
    Write(src / "Language/English.json", R"({"other":2})");
    // The file now holds different content, so getting the same pointer back proves that the
    // second load was answered from the cache.
    auto second = Resources::LoadJson("Language/English");
    EXPECT_EQ(first.get(), second.get());
    // A parser that sorts its keys would put "alpha" first here.
    EXPECT_EQ(first->begin().key(), "zeta");  // document order is kept
    EXPECT_EQ(first->at("alpha").at("k"), "v");
    // first and second still hold the document, so the unload pass must leave it in the cache.
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::LoadJson("Language/English").get(), first.get());

    Write(src / "Broken.json", "{\"a\": [1, 2");
    engine::LogCapture log;
    // The failure is remembered too: two loads of the broken file give one log line.
    EXPECT_EQ(Resources::LoadJson("Broken"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Broken"), nullptr);
    EXPECT_EQ(log.Count("Broken is not valid JSON"), 1);
    // The text itself is still there for whoever wants it raw.
    EXPECT_EQ(TextOr("Broken"), "{\"a\": [1, 2");

    // The three bytes in front are a UTF-8 byte order mark. It is removed when the text is loaded,
    // so neither callers nor the JSON parser see it before the opening brace.
    Write(src / "Bom.json", "\xEF\xBB\xBF{\"x\":1}");
    EXPECT_EQ(TextOr("Bom"), "{\"x\":1}");
    ASSERT_NE(Resources::LoadJson("Bom"), nullptr);
}

TEST_F(ResourcesFixture, SpritesCarryDecodedPixelsAndAStableTexture) {
    // 2 x 2: red, green / blue, half-transparent white; rows from the top.
    WritePng(src / "NewGear/Mask.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    auto sprite = Resources::LoadSprite("NewGear/Mask");
    ASSERT_NE(sprite, nullptr);
    // Without a sheet description the sprite covers the whole picture and its pivot is the centre.
    EXPECT_EQ(sprite->rect(), (engine::SpriteRect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->pivot(), (engine::Vec2{0.5f, 0.5f}));
    ASSERT_NE(sprite->texture(), nullptr);
    // Its size is read from the file at once; its pixels are decoded when first asked for.
    EXPECT_FALSE(sprite->texture()->decoded());
    EXPECT_EQ(sprite->texture()->width(), 2);
    EXPECT_EQ(sprite->texture()->pixels(),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));
    EXPECT_TRUE(sprite->texture()->decoded());
    EXPECT_NE(sprite->textureId(), 0u);
    // This compares the pointers, so the second load must return the same object and not just an
    // equal one.
    EXPECT_EQ(Resources::LoadSprite("NewGear/Mask"), sprite) << "cached per path";

    // A sheet of the same picture shares the decoded texture.
    auto all = Resources::LoadAllSprites("NewGear/Mask");
    // No .sheet.json lies beside this picture, so the list holds one sprite for the whole of it.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->textureId(), sprite->textureId());

    Write(src / "NewGear/Broken.png", "not a png at all");
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("NewGear/Broken"), nullptr);
    // An unreadable file leaves two log lines: one about the file itself and the usual one about
    // the asset that could not be loaded.
    EXPECT_TRUE(log.Contains("is not a picture we can read"));
    EXPECT_TRUE(log.Contains("Asset NewGear/Broken could not be loaded from Resources folder."));

    // A file whose header reads but whose pixels are cut off is a transparent picture of its
    // size, with a log line when it is first drawn: never pixels that do not match the size.
    WritePng(src / "NewGear/Cut.png", 3, 2);
    // The PNG signature and header chunk take the first 8 + 25 = 33 bytes, so cutting at 40 keeps
    // the 3 x 2 size readable but loses the pixel data.
    std::filesystem::resize_file(src / "NewGear/Cut.png", 40);
    auto cut = Resources::LoadSprite("NewGear/Cut");
    ASSERT_NE(cut, nullptr);
    // Calling pixels() is what triggers the decoding, so it has to come before the log check
    // below. The result is 3 * 2 * 4 = 24 zero bytes; the file was written with alpha 255, so none
    // of them come from it.
    EXPECT_EQ(cut->texture()->pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
    EXPECT_TRUE(log.Contains("could not be decoded; it stays transparent"));
}

TEST_F(ResourcesFixture, SheetsAndFoldersGiveNamedSpritesInAStableOrder) {
    const std::string sheet = "Wardrobe/Male/Fullbody/Cape/Red";
    WritePng(src / (sheet + ".png"), 64, 128);
    // The third entry would end at x = 40 + 32 = 72 in a picture 64 wide, and the fourth has no
    // name. Both are left out and counted under the same log wording, so two of the four sprites
    // remain.
    Write(src / (sheet + ".sheet.json"), R"({"sprites":[
        {"name":"full","x":0,"y":0,"width":32,"height":128},
        {"name":"upper","x":32,"y":0,"width":32,"height":64,"pivotX":0.5,"pivotY":1},
        {"name":"outside","x":40,"y":0,"width":32,"height":64},
        {"x":0,"y":0,"width":4,"height":4}]})");
    engine::LogCapture log;
    auto sprites = Resources::LoadAllSprites(sheet);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name(), "full");
    EXPECT_EQ(sprites[1]->name(), "upper");
    EXPECT_EQ(log.Count("lies outside the picture; skipped"), 2);
    auto upper = Resources::LoadSubSprite(sheet, "upper");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->rect(), (engine::SpriteRect{32, 0, 32, 64}));
    EXPECT_EQ(upper->pivot(), (engine::Vec2{0.5f, 1.0f}));
    // The texture coordinates are the rectangle divided by the picture size: x from 32/64 = 0.5 to
    // 64/64 = 1, y from 0/128 = 0 to 64/128 = 0.5.
    EXPECT_EQ(upper->uvMin(), (engine::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(upper->uvMax(), (engine::Vec2{1.0f, 0.5f}));
    EXPECT_EQ(Resources::LoadSubSprite(sheet, "Full"), nullptr) << "names match exactly";
    // All sprites cut from one sheet share a single texture.
    EXPECT_EQ(upper->textureId(), sprites[0]->textureId());

    // A folder: every picture in it by file name, earlier roots hiding later ones.
    const std::string folder = "Art/Logos/Publications/Gazette";
    // The files are written out of name order, so a sorted result cannot come from the order of
    // creation.
    WritePng(gen / folder / "b.png", 2, 2);
    WritePng(gen / folder / "a.png", 5, 5);
    WritePng(src / folder / "c.png", 3, 3);
    WritePng(src / folder / "a.png", 1, 1);
    Write(gen / folder / "notes.txt", "ignored");
    auto found = Resources::LoadAllSprites(folder);
    std::vector<std::string> names;
    for (auto& s : found) names.push_back(s->name());
    // Sorting happens inside each root, and the roots follow one another: src gives a and c, then
    // gen adds b, because its a is hidden. One sort over everything would have given a, b, c.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "b"}));
    ASSERT_NE(Resources::LoadFirstSprite(folder), nullptr);
    EXPECT_EQ(Resources::LoadFirstSprite(folder)->width(), 1);
}

TEST_F(ResourcesFixture, UnloadingKeepsWhatIsHeldAndDropsTheRest) {
    WritePng(src / "Promotions/Assets/promotion_A_logo.png", 2, 2);
    WritePng(src / "Promotions/Assets/promotion_B_logo.png", 2, 2);
    WritePng(src / "Wardrobe/Sheet.png", 4, 4);
    Write(src / "Wardrobe/Sheet.sheet.json", R"({"sprites":[{"name":"full","x":0,"y":0,"width":4,"height":4},
                                                            {"name":"upper","x":0,"y":0,"width":4,"height":2}]})");
    Write(src / "Music/Loop.ogg", "o");
    Write(src / "Music/Other.ogg", "o");

    auto shown = Resources::LoadSprite("Promotions/Assets/promotion_A_logo");
    // The result is dropped at once, so only the cache holds B when the unload pass runs. The same
    // goes for the second clip below.
    Resources::LoadSprite("Promotions/Assets/promotion_B_logo");
    // Only one sprite of the sheet is held, yet that is enough to keep the sheet and its texture
    // through the pass.
    auto upper = Resources::LoadSubSprite("Wardrobe/Sheet", "upper");
    auto playing = Resources::LoadAudioClip("Music/Loop");
    Resources::LoadAudioClip("Music/Other");
    ASSERT_TRUE(shown && upper && playing);
    // The id is kept as a plain number, so it can still be compared after the sprite has been let
    // go.
    auto shownTexture = shown->textureId();
    // Sheets are counted apart from single sprites: A and B make two sprites, and together with
    // the sheet they need three textures.
    EXPECT_EQ(Resources::CachedCounts().sprites, 2u);
    EXPECT_EQ(Resources::CachedCounts().textures, 3u);

    // B's sprite and texture, and the other clip, are gone; what is shown or playing stays.
    EXPECT_EQ(Resources::UnloadUnused(), 3u);
    // The pass reported 3 dropped objects: B's sprite, B's texture and the other clip. That leaves
    // one sprite, one sheet, two textures and one clip.
    auto counts = Resources::CachedCounts();
    EXPECT_EQ(counts.sprites, 1u);
    EXPECT_EQ(counts.sheets, 1u);
    EXPECT_EQ(counts.textures, 2u);
    EXPECT_EQ(counts.clips, 1u);
    EXPECT_EQ(Resources::LoadSprite("Promotions/Assets/promotion_A_logo"), shown);
    EXPECT_EQ(Resources::LoadSubSprite("Wardrobe/Sheet", "upper"), upper);
    EXPECT_EQ(Resources::LoadAudioClip("Music/Loop"), playing);
    EXPECT_EQ(shown->textureId(), shownTexture);

    // Let go of everything: the next pass empties the cache, and a reload decodes afresh.
    shown.reset();
    upper.reset();
    playing.reset();
    // A single pass must drop the sprites and also the textures they were using; no second pass is
    // needed.
    Resources::UnloadUnused();
    counts = Resources::CachedCounts();
    EXPECT_EQ(counts.sprites + counts.sheets + counts.textures + counts.clips, 0u);
    auto again = Resources::LoadSprite("Promotions/Assets/promotion_A_logo");
    ASSERT_NE(again, nullptr);
    // The reloaded picture gets a new texture id, so an id kept from before the unload must not be
    // used for it.
    EXPECT_NE(again->textureId(), shownTexture);
}

TEST_F(ResourcesFixture, AnInstalledGameFindsItsAssetsBesideItsProgram) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folders. A
    // leftover folder from an earlier process with the same id is removed first.
    const fs::path prefix = fs::temp_directory_path() / ("tolvaro_prefix_" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    // Not installed yet: nothing beside the program.
    EXPECT_TRUE(engine::Resources::InstalledRoot(prefix / "bin" / "tolvaro").empty());
    // The assets folder alone makes the difference: the program file is never created, only its
    // path is passed in. The build path tried later has the same share folder beside it and still
    // gets an empty answer.
    fs::create_directories(prefix / "share" / "tolvaro" / "assets" / "Language");
    EXPECT_EQ(engine::Resources::InstalledRoot(prefix / "bin" / "tolvaro"), prefix / "share" / "tolvaro" / "assets");
    // A program run from a build folder is not an installed one.
    EXPECT_TRUE(engine::Resources::InstalledRoot(prefix / "build" / "tolvaro").empty());
    // This tree lies outside the fixture's base folder, so TearDown would not remove it.
    fs::remove_all(prefix);
}
