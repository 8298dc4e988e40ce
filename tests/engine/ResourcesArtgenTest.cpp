/*
 * Runs the picture generator as a separate program on small JSON documents and checks the PNG
 * files it leaves. Each test writes documents into a source folder, runs the generator into an
 * output folder, then decodes the results to compare their sizes. One test also loads pictures
 * through the engine's resource loader and runs the generator again with fewer names, to see old
 * pictures removed. The other feeds it missing and malformed documents.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

#include "ResourcesFixture.h"
#include "engine/Resources.h"
#include "engine/SpriteDecoder.h"

namespace fs = std::filesystem;

namespace {

// Finds the generator from the build's asset folder: its parent, then tools. Without the macro the
// path is empty, and the existence check in SetUp fails the test.
fs::path Generator() {
#ifdef TOLVARO_BUILD_ASSETS
    return fs::path(TOLVARO_BUILD_ASSETS).parent_path() / "tools" / "tolvaro_artgen";
#else
    return {};
#endif
}

// Runs the generator from the source folder into the output folder; its exit status.
int RunGenerator(const fs::path& source, const fs::path& out) {
    // The single quotes keep a path with spaces together as one shell argument.
    std::string command = "'" + Generator().string() + "' --source '" + source.string() + "' --out '" +
                          out.string() + "' --stamp '" + (out / "stamp").string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code itself, so it has to be unpacked. A run
    // that did not exit normally gives -1, which cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height of the PNG at a path (without extension), or (-1, -1).
std::pair<int, int> SizeOf(const fs::path& withoutExtension) {
    std::ifstream in(withoutExtension.string() + ".png", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = engine::SpriteDecoder::Decode(bytes);
    return picture ? std::pair{picture->width, picture->height} : std::pair{-1, -1};
}

}  // namespace

class ResourcesArtgenTest : public ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        // The test programs are built after the generator, so it is always there.
        ASSERT_TRUE(fs::exists(Generator())) << "generator not built at " << Generator();
    }
};

TEST_F(ResourcesArtgenTest, DrawsEveryNamedPictureAtTheGamesPaths) {
    // The last three entries are unusable as file names: one has a slash, one is empty and one has
    // no Name. The run must still end with 0.
    Write(src / "Wrestlers/WrestlersInfo.json",
          R"({"Wrestlers":[{"Name":"Rex Hollow"},{"Name":"Mara Quill"},{"Name":"bad/name"},{"Name":""},{"Other":1}]})");
    // Also uneven on purpose: the second promotion has no roster or initials, the third has no
    // PromotionInfo, and the last entry is a number. Bo Kettle appears only in the roster here.
    Write(src / "Promotions/PromotionsInfo.json", R"({"Promotions":[
        {"PromotionInfo":{"Name":"Northern Iron","Initials":"NI","StreamingPartner":"Kilnstream"},
         "RosterInfo":[{"Name":"Rex Hollow"},{"Name":"Bo Kettle"}]},
        {"PromotionInfo":{"Name":"Coastal Pro","StreamingPartner":"Kilnstream"}},
        {"PromotionGameData":{}}, 7]})");
    Write(src / "JSON Files/English/incidents.json",
          R"({"Chirper":[{"incidentText":"t","news":["Ring Gazette","Mat Weekly"]}],"Clips":[{"news":[]}]})");
    // This document is an array at the top where the English one is an object, yet its publication
    // must be found as well.
    Write(src / "JSON Files/Deutsch/incidents.json", R"([{"news":["Ringblatt"]}])");
    ASSERT_EQ(RunGenerator(src, gen), 0);
    EXPECT_TRUE(fs::exists(gen / "stamp"));

    struct Case { std::string path; int w, h; };
    const std::vector<Case> cases = {
        {"Wrestlers/Assets/wrestler_Rex Hollow_portrait_face", 256, 256},
        {"Wrestlers/Assets/wrestler_Mara Quill_portrait_body", 256, 512},
        {"Wrestlers/Assets/wrestler_Bo Kettle_portrait_face", 256, 256},  // only on a roster
        {"Promotions/Assets/promotion_Northern Iron_logo", 256, 256},
        {"Promotions/Assets/promotion_Northern Iron_belt", 512, 256},
        {"Promotions/Assets/promotion_Coastal Pro_mid_belt", 512, 256},
        {"Promotions/Partners/Kilnstream", 256, 128},
        {"Art/Logos/Publications/Ring Gazette", 256, 128},
        {"Art/Logos/Publications/Ringblatt", 256, 128},
        {"UI/star_half", 128, 128},
        {"UI/button", 256, 96},
        {"UI/icon_referee", 128, 128},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeOf(gen / c.path), (std::pair{c.w, c.h})) << c.path;
    // Used as it stands, the slash in "bad/name" would make a folder called wrestler_bad, so that
    // folder must not exist.
    EXPECT_FALSE(fs::exists(gen / "Wrestlers/Assets/wrestler_bad"));

    // The loader finds them through the generated root.
    auto logo = engine::Resources::LoadSprite("Promotions/Assets/promotion_Northern Iron_logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width(), 256);
    // Pictures are flat shapes on a transparent ground: the corner is see-through, the middle is not.
    const auto& px = logo->texture()->pixels();
    // A pixel takes four bytes with alpha last, so index 3 is the alpha of the first pixel.
    EXPECT_EQ(px[3], 0);
    // Row 128, column 128 of a picture 256 wide: (128 * 256 + 128) * 4 + 3 is 131587, the alpha of
    // the middle pixel.
    EXPECT_EQ(px[(128 * 256 + 128) * 4 + 3], 255);
    EXPECT_NE(engine::Resources::LoadFirstSprite("Art/Logos/Publications/Mat Weekly"), nullptr);

    // A wrestler who leaves the documents loses the pictures drawn for him.
    Write(src / "Wrestlers/WrestlersInfo.json", R"({"Wrestlers":[{"Name":"Mara Quill"}]})");
    // Rex Hollow was on a roster too, so both documents must drop him before his pictures can go.
    Write(src / "Promotions/PromotionsInfo.json", R"({"Promotions":[]})");
    ASSERT_EQ(RunGenerator(src, gen), 0);
    EXPECT_FALSE(fs::exists(gen / "Wrestlers/Assets/wrestler_Rex Hollow_portrait_face.png"));
    EXPECT_FALSE(fs::exists(gen / "Promotions/Partners/Kilnstream.png"));
    EXPECT_EQ(SizeOf(gen / "Wrestlers/Assets/wrestler_Mara Quill_portrait_face"), (std::pair{256, 256}));
}

TEST_F(ResourcesArtgenTest, MissingOrBrokenDocumentsStillGiveTheInterfaceSet) {
    fs::path empty = base / "empty";
    // The source folder holds no documents, and that is not an error: the interface pictures need
    // none.
    ASSERT_EQ(RunGenerator(empty, gen), 0);
    EXPECT_EQ(SizeOf(gen / "UI/check"), (std::pair{128, 128}));

    Write(src / "Wrestlers/WrestlersInfo.json", "{not json");
    // This one is valid JSON of the wrong shape, an object where a list belongs, while the one
    // above does not parse at all.
    Write(src / "Promotions/PromotionsInfo.json", R"({"Promotions":{"PromotionInfo":"wrong shape"}})");
    // A new output folder, so the pictures found below cannot be left over from the first run.
    fs::path out = base / "out2";
    ASSERT_EQ(RunGenerator(src, out), 0);
    EXPECT_EQ(SizeOf(out / "UI/lock"), (std::pair{128, 128}));
    EXPECT_FALSE(fs::exists(out / "Wrestlers/Assets"));
}
