// tolvaro_artgen: draws the game's own pictures (portraits, logos, belts, partner logos,
// publication mastheads and the interface set) from the wrestlers and promotions documents and
// the incidents banks into the build's asset folder.
//
//   tolvaro_artgen --source <assets dir> --out <generated assets dir> [--stamp <file>]
//
// Missing or malformed documents are reported and skipped: the interface set is drawn anyway.
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "WardrobeArt.h"
#include "ShowArt.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// One picture still to be drawn. The lists in main and AddWardrobe only queue jobs; the drawing
// happens later on worker threads. For that reason each draw function holds copies of what it
// needs, since the documents and loop variables it came from are gone by then. The path doubles as
// the job's identity when duplicates are dropped.
struct Job {
    Job(std::string p, std::function<Canvas()> d, std::string s = {})
        : path(std::move(p)), draw(std::move(d)), sidecar(std::move(s)) {}
    std::string path;  // relative to the output folder, without ".png"
    std::function<Canvas()> draw;
    std::string sidecar;  // a sheet's "<path>.sheet.json" text, when the picture is a sheet
};

// A name becomes part of a file name: keep it to one harmless path segment.
bool SafeSegment(const std::string& name) {
    // An empty segment would make a path that ends at its folder, and "." or ".." would lead out
    // of the intended one.
    if (name.empty() || name == "." || name == "..") return false;
    // The unsigned type matters: where plain char is signed, the bytes of a UTF-8 letter such as
    // "é" are negative and would fail the test against 0x20. Refusing control characters also
    // keeps line breaks out of the paths, which the list of drawn files needs because it stores
    // one path per line.
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\') return false;
    }
    return true;
}

// Gives the parsed document, or nothing after a message on the error stream, so a caller can wrap
// its whole section in one if and carry on without it.
std::optional<nlohmann::json> ReadDocument(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "artgen: " << file.string() << " not found, skipped\n";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With the last argument false the parser does not throw on bad input but returns a discarded
    // value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        std::cerr << "artgen: " << file.string() << " is not valid JSON, skipped\n";
        return std::nullopt;
    }
    return doc;
}

// A missing key, a value of another type and an obj that is no object all give the empty string,
// so callers test for empty alone.
std::string StringAt(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Returns a reference into obj, or to one shared empty array when there is no such list, so a
// range-for over the result needs no check. obj has to outlive the loop.
const nlohmann::json& ArrayAt(const nlohmann::json& obj, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!obj.is_object()) return empty;
    auto it = obj.find(key);
    return it != obj.end() && it->is_array() ? *it : empty;
}

// Queues the face and body portraits of one person. main passes the same set for the wrestlers
// document, the rosters and the shop staff, so somebody named in several of them is drawn once.
void AddWrestler(std::vector<Job>& jobs, std::set<std::string>& seen, const std::string& name) {
    // Recorded before the name is checked, so an unusable name that turns up again is reported
    // only the first time.
    if (!seen.insert(name).second) return;
    if (!SafeSegment(name)) {
        std::cerr << "artgen: wrestler name not usable in a path, skipped\n";
        return;
    }
    std::string base = "Wrestlers/Assets/wrestler_" + name;
    jobs.push_back({base + "_portrait_face", [name] { return WrestlerFace(name); }});
    jobs.push_back({base + "_portrait_body", [name] { return WrestlerBody(name); }});
}

// Every string of every "news" list anywhere in an incidents bank.
void CollectNews(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // Only a "news" value that is a list is harvested, and its entries are not searched
            // further. A "news" of another kind is walked like any other key.
            if (it.key() == "news" && it->is_array()) {
                for (const auto& n : *it)
                    if (n.is_string() && !n.get<std::string>().empty()) out.insert(n.get<std::string>());
            } else {
                CollectNews(*it, out);
            }
        }
    } else if (node.is_array()) {
        for (const auto& child : node) CollectNews(child, out);
    }
}

// A file that cannot be opened gives an empty set, so a first run, with no list yet, has nothing
// to remove.
std::set<std::string> ReadList(const fs::path& file) {
    std::set<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.insert(line);
    }
    return out;
}


// Takes six hex digits with or without the leading "#": "#8E8E93" loses its first character and
// becomes 0x8E8E93. A short form such as "#FFF" has the wrong length and gives the fallback.
Colour HexColour(const std::string& text, Colour fallback) {
    std::string t = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (t.size() != 6) return fallback;
    char* end = nullptr;
    unsigned long v = std::strtoul(t.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit, so the text counts only if it
    // stopped at the terminator. "8E8E9G" stops at the G and gives the fallback.
    return end && *end == 0 ? Colour::Hex(static_cast<uint32_t>(v)) : fallback;
}

// The wardrobe catalogue: every item's still sheet and animated layers per sex and colour, the
// bare bodies per sex and skin colour, the default hair, and a portrait per guest outfit.
void AddWardrobe(std::vector<Job>& jobs, const nlohmann::json& doc) {
    // The position is the meaning: index 0 and 1 match the bits of Item::sexes, and the index into
    // skins is the value stored in WardrobeLook::skin. The texts are also folder names in the
    // output, so reordering or renaming them moves or mislabels pictures.
    const char* sexes[] = {"Male", "FeMale"};
    const char* skins[] = {"European", "Asian", "Black"};
    // Queues a still sheet together with its sidecar. The look is copied into the job because
    // callers pass locals that end before the drawing starts.
    auto sheet = [&](const std::string& path, const WardrobeLook& look) {
        jobs.push_back({path, [look] { return WardrobeSheet(look); }, WardrobeSheetSidecar()});
    };
    for (int sx = 0; sx < 2; ++sx) {
        const bool female = sx == 1;
        for (int k = 0; k < 3; ++k) {
            WardrobeLook body;
            body.slot = WardrobeSlot::Body;
            body.female = female;
            body.skin = k;
            sheet(std::string("Wardrobe/") + sexes[sx] + "/Skin/" + skins[k], body);
        }
        WardrobeLook hair;
        hair.slot = WardrobeSlot::DefaultHair;
        hair.female = female;
        hair.main = Colour::Hex(0x3A2A1E);
        sheet(std::string("Wardrobe/") + sexes[sx] + "/DefaultHair", hair);
        jobs.push_back({std::string("Character Animation Sprites/") + sexes[sx] + "/DefaultHair/Bottom",
                        [hair] { return WardrobeAnimated(hair, LayerPart::Back); }});
    }
    // A catalogue entry with what its list says about it. The entry is a copy and may be a bare
    // string, which is just the name, or an object with "Name", "Colors" and other keys.
    struct Item {
        nlohmann::json entry;
        WardrobeSlot slot;
        const char* folder;
        int sexes;  // bit 0 male, bit 1 female
    };
    std::vector<Item> items;
    auto collect = [&](const char* key, WardrobeSlot slot, const char* folder, int sexMask) {
        for (const auto& e : ArrayAt(doc, key)) items.push_back({e, slot, folder, sexMask});
    };
    // Queued ahead of the lists, so if "Outfits" repeats the default outfit's name, the default's
    // entry is the one drawn. The contains test is required, since reading a missing key from a
    // const document is undefined.
    if (doc.is_object() && doc.contains("DefaultOutfit")) items.push_back({doc["DefaultOutfit"], WardrobeSlot::Outfit, "Fullbody", 3});
    collect("Outfits", WardrobeSlot::Outfit, "Fullbody", 3);
    collect("Masks", WardrobeSlot::Mask, "Mask", 3);
    collect("MaleHair", WardrobeSlot::Hair, "Hair", 1);
    collect("FeMaleHair", WardrobeSlot::Hair, "Hair", 2);
    collect("MaleBeards", WardrobeSlot::Beard, "Beard", 1);
    collect("FeMaleBeards", WardrobeSlot::Beard, "Beard", 2);
    // Holds sex, folder and name together, so a mask and an outfit may share a name, while a
    // second entry with the same three is passed over, colours included.
    std::set<std::string> seen;
    for (const Item& item : items) {
        std::string name = item.entry.is_string() ? item.entry.get<std::string>() : StringAt(item.entry, "Name");
        if (!SafeSegment(name)) {
            std::cerr << "artgen: wardrobe item name not usable in a path, skipped\n";
            continue;
        }
        WardrobeSlot slot = item.slot;
        // value() throws on anything but an object, hence the is_object test in front of it. A
        // cloak is drawn differently but keeps the outfit's "Fullbody" folder.
        if (slot == WardrobeSlot::Outfit && item.entry.is_object() && item.entry.value("Type", 0) == 4) slot = WardrobeSlot::Cloak;
        const bool guest = item.entry.is_object() && (item.entry.value("Leaderboard", false) || item.entry.value("Multiplayer", false));
        // Each colour variant, or the item's own colours when it has none.
        std::vector<std::pair<std::string, std::pair<Colour, Colour>>> variants;
        for (const auto& c : ArrayAt(item.entry, "Colors")) {
            std::string colour = StringAt(c, "Name");
            if (!SafeSegment(colour)) continue;
            variants.push_back({colour, {HexColour(StringAt(c, "Main"), Colour::Hex(0x8E8E93)),
                                         HexColour(StringAt(c, "Secondary"), Colour::Hex(0xF2F2F2))}});
        }
        // Reached when there is no colour list or none of its names is usable. The empty name
        // stands for "no colour folder"; it cannot clash with a real variant, because SafeSegment
        // refuses empty names.
        if (variants.empty()) variants.push_back({"", {NameColour(name), Colour::Hex(0xF2F2F2)}});
        for (int sx = 0; sx < 2; ++sx) {
            // The mask decides who gets the item: 3 passes both rounds, 1 only the male round (1
            // << 0) and 2 only the female one (1 << 1).
            if (!(item.sexes & (1 << sx))) continue;
            std::string key = std::string(sexes[sx]) + "/" + item.folder + "/" + name;
            if (!seen.insert(key).second) continue;
            for (const auto& [colour, tones] : variants) {
                WardrobeLook look;
                look.slot = slot;
                look.name = name;
                look.female = sx == 1;
                look.main = tones.first;
                look.secondary = tones.second;
                look.guest = guest;
                // The colour becomes one more folder level. An outfit X in Red gives
                // "Wardrobe/Male/Fullbody/X/Red" as its sheet, and without colours just
                // "Wardrobe/Male/Fullbody/X".
                std::string suffix = colour.empty() ? "" : "/" + colour;
                sheet("Wardrobe/" + key + suffix, look);
                std::string animated = "Character Animation Sprites/" + key + suffix;
                // Outfits and cloaks are drawn on the body, so they need one layer per skin
                // colour. The other slots carry no body and get a front and a back layer instead.
                // An outfit in two colours for both sexes therefore queues 2 x 2 x (1 sheet + 3
                // layers) = 16 pictures.
                if (slot == WardrobeSlot::Outfit || slot == WardrobeSlot::Cloak) {
                    for (int k = 0; k < 3; ++k) {
                        WardrobeLook skinned = look;
                        skinned.skin = k;
                        jobs.push_back({animated + "/" + skins[k], [skinned] { return WardrobeAnimated(skinned, LayerPart::Front); }});
                    }
                } else {
                    jobs.push_back({animated, [look] { return WardrobeAnimated(look, LayerPart::Front); }});
                    jobs.push_back({animated + "/Bottom", [look] { return WardrobeAnimated(look, LayerPart::Back); }});
                }
            }
            // Tied to the male round so that an item for both sexes gets one portrait, drawn in
            // its first colour variant.
            if (guest && sx == 0) {
                WardrobeLook look;
                look.slot = slot;
                look.name = name;
                look.main = variants[0].second.first;
                look.secondary = variants[0].second.second;
                look.guest = true;
                // Skin and hair style come from the hash of the name, not from the item's place in
                // the catalogue, so adding items does not change the others' guests. A hash of 10
                // gives skin 10 % 3 = 1 and style 10 % 4 = 2, "Slick Back".
                look.skin = static_cast<int>(NameHash(name) % 3);
                WardrobeLook hair;
                hair.slot = WardrobeSlot::Hair;
                const char* styles[] = {"Buzz Cut", "Mohawk Crest", "Slick Back", "Wild Mane"};
                hair.name = styles[NameHash(name) % 4];
                hair.main = Colour::Hex(0x2B2118);
                jobs.push_back({"NewGear/" + name, [look, hair] { return GuestPortrait(look, hair); }});
            }
        }
    }
}

}  // namespace

// Collects every job first, then makes the folders, draws in parallel, and last removes stale
// pictures and writes the stamp. Returns 2 for bad arguments, 1 if a picture could not be written,
// otherwise 0.
int main(int argc, char** argv) {
    fs::path source, out, stamp;
    // Arguments are read in pairs. A last flag without a value ends the loop unread, so a lone
    // "--out" leaves out empty and leads to the usage text.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--source") source = argv[i + 1];
        else if (flag == "--out") out = argv[i + 1];
        else if (flag == "--stamp") stamp = argv[i + 1];
        else {
            std::cerr << "artgen: unknown flag " << flag << "\n";
            return 2;
        }
    }
    // Only the output folder is required. Without a source the document sections are passed over
    // and the fixed pictures are still drawn.
    if (out.empty()) {
        std::cerr << "usage: tolvaro_artgen --source <assets dir> --out <output dir> [--stamp <file>]\n";
        return 2;
    }
    auto started = std::chrono::steady_clock::now();

    std::vector<Job> jobs;
    std::set<std::string> wrestlers;
    if (!source.empty()) {
        if (auto doc = ReadDocument(source / "Wrestlers" / "WrestlersInfo.json")) {
            for (const auto& w : ArrayAt(*doc, "Wrestlers")) AddWrestler(jobs, wrestlers, StringAt(w, "Name"));
        }
        if (auto doc = ReadDocument(source / "Promotions" / "PromotionsInfo.json")) {
            std::set<std::string> promotions, partners, promoters;
            for (const auto& p : ArrayAt(*doc, "Promotions")) {
                // Points into doc, which lives until the end of this block. What the jobs need is
                // copied out of it.
                const nlohmann::json* info = p.is_object() && p.contains("PromotionInfo") ? &p["PromotionInfo"] : nullptr;
                std::string name = info ? StringAt(*info, "Name") : std::string{};
                // A nameless promotion is passed over silently, but its partner, promoter and
                // roster below are still read.
                if (!name.empty() && promotions.insert(name).second) {
                    if (!SafeSegment(name)) {
                        std::cerr << "artgen: promotion name not usable in a path, skipped\n";
                    } else {
                        // One look serves the logo and both belts, so the three pictures agree.
                        PromotionLook look = MakePromotionLook(name, StringAt(*info, "Initials"));
                        std::string base = "Promotions/Assets/promotion_" + name;
                        jobs.push_back({base + "_logo", [look] { return PromotionLogo(look); }});
                        jobs.push_back({base + "_belt", [look] { return PromotionBelt(look, false); }});
                        jobs.push_back({base + "_mid_belt", [look] { return PromotionBelt(look, true); }});
                    }
                }
                std::string partner = info ? StringAt(*info, "StreamingPartner") : std::string{};
                if (!partner.empty() && partners.insert(partner).second) {
                    if (SafeSegment(partner)) {
                        jobs.push_back({"Promotions/Partners/" + partner, [partner] { return PartnerLogo(partner); }});
                    } else {
                        std::cerr << "artgen: partner name not usable in a path, skipped\n";
                    }
                }
                // The promoter's portrait, for the talk in the promoter's office.
                const nlohmann::json* promoter = p.is_object() && p.contains("PromoterInfo") ? &p["PromoterInfo"] : nullptr;
                std::string promoterName = promoter ? StringAt(*promoter, "Name") : std::string{};
                if (!promoterName.empty() && promoters.insert(promoterName).second) {
                    if (SafeSegment(promoterName)) {
                        jobs.push_back({"Promotions/Promoters/promoter_" + promoterName + "_portrait_face",
                                        [promoterName] { return WrestlerFace(promoterName); }});
                    } else {
                        std::cerr << "artgen: promoter name not usable in a path, skipped\n";
                    }
                }
                // Roster members missing from the wrestlers document still get a portrait.
                for (const auto& r : ArrayAt(p, "RosterInfo")) {
                    std::string w = StringAt(r, "Name");
                    // The empty test keeps nameless roster entries from being reported as unusable
                    // names.
                    if (!w.empty()) AddWrestler(jobs, wrestlers, w);
                }
            }
        }
    }
    // Publications named by the incidents banks of every language get a masthead.
    std::set<std::string> publications;
    std::error_code listError;
    // The overloads with an error code do not throw, so a missing folder simply means no
    // publications.
    if (!source.empty() && fs::is_directory(source / "JSON Files", listError)) {
        for (fs::directory_iterator it(source / "JSON Files", listError), end; !listError && it != end;
             it.increment(listError)) {
            fs::path bank = it->path() / "incidents.json";
            // For a folder without a bank this test may leave an error in listError. That does not
            // end the loop, because increment runs before the condition and resets the code when
            // it succeeds.
            if (fs::is_regular_file(bank, listError)) {
                if (auto doc = ReadDocument(bank)) CollectNews(*doc, publications);
            }
        }
    }
    for (const std::string& pub : publications) {
        if (SafeSegment(pub)) {
            jobs.push_back({"Art/Logos/Publications/" + pub, [pub] { return PublicationLogo(pub); }});
        } else {
            std::cerr << "artgen: publication name not usable in a path, skipped\n";
        }
    }
    if (!source.empty()) {
        // AddWardrobe copies the entries it uses, so the document may go away before the jobs run.
        if (auto doc = ReadDocument(source / "Wardrobe" / "WardrobeInfo.json")) AddWardrobe(jobs, *doc);
        // The shop's managers and referees get portraits like the wrestlers'.
        if (auto doc = ReadDocument(source / "Shop" / "BoostsStaff.json")) {
            for (const char* key : {"Managers", "Referees"})
                for (const auto& n : ArrayAt(*doc, key))
                    if (n.is_string()) AddWrestler(jobs, wrestlers, n.get<std::string>());
        }
    }
    // The titles of the weekly boards, revealed like a promotion's belt: the competition's
    // winner and runner-up and the one-on-one season's winner.
    struct BoardTitle {
        const char* name;
        const char* initials;
        bool second;
    };
    for (const BoardTitle& t : {BoardTitle{"Tolvaro", "TV", false}, BoardTitle{"Tolvaro_mid", "TV", true},
                                BoardTitle{"1on1 Multiplay", "1V1", false}}) {
        PromotionLook look = MakePromotionLook(t.name, t.initials);
        std::string base = std::string("Promotions/Assets/promotion_") + t.name;
        // Copied out because t is gone when the job runs; a job that captured t itself by
        // reference would read a dead object.
        const bool second = t.second;
        jobs.push_back({base + "_logo", [look] { return PromotionLogo(look); }});
        jobs.push_back({base + "_belt", [look, second] { return PromotionBelt(look, second); }});
        jobs.push_back({base + "_mid_belt", [look] { return PromotionBelt(look, true); }});
    }
    for (int prize = 1; prize <= 5; ++prize) {
        jobs.push_back({"Art/Prizes/prize_" + std::to_string(prize), [prize] { return PrizePicture(prize); }});
    }
    // The board rules mark each month's time-limited gear, for both sexes.
    for (int month = 1; month <= 12; ++month) {
        for (bool female : {false, true}) {
            jobs.push_back({std::string("Art/GearMarks/") + (female ? "FeMale" : "Male") + "/month_" + std::to_string(month),
                            [month, female] { return GearMark(month, female); }});
        }
    }
    // The picture is dereferenced without a test, so each name in this list must be one that
    // UiPicture can draw. The same goes for the show pictures below.
    for (const std::string& ui : UiPictureNames()) {
        jobs.push_back({"UI/" + ui, [ui] { return *UiPicture(ui); }});
    }
    for (const std::string& show : ShowPictureNames()) {
        jobs.push_back({"Show/" + show, [show] { return *ShowPicture(show); }});
    }

    // One job per picture: two jobs with the same path (the runner-up board title's belt is also
    // the competition title's second belt) would write the same file at once and fail the run.
    {
        std::set<std::string> paths;
        // Insertion fails for a path already present, so the job queued first stays. The set is
        // captured by reference because the algorithm may copy the predicate, and the copies must
        // share it.
        std::erase_if(jobs, [&paths](const Job& job) { return !paths.insert(job.path).second; });
    }

    std::error_code ec;
    fs::create_directories(out, ec);
    std::set<std::string> dirs;
    // All folders are made here, each once, before the threads start. A folder that cannot be made
    // is not reported at this point; its pictures fail to write later and are counted then.
    for (const Job& job : jobs) dirs.insert(fs::path(job.path).parent_path().string());
    for (const std::string& d : dirs) fs::create_directories(out / d, ec);

    // Hands out job indexes: each increment gives a different number, so no job is drawn twice.
    // The jobs themselves are not changed while the threads run and need no lock.
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex errMutex;
    auto worker = [&] {
        // With three jobs and two threads, indexes 0 to 2 are drawn, and each thread ends at the
        // first index of 3 or more that it receives.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Canvas picture = jobs[i].draw();
            fs::path file = out / (jobs[i].path + ".png");
            fs::path temp = out / (jobs[i].path + ".png.part");
            // Written beside and renamed, so a running game never reads half a file. Each worker
            // keeps its own error: one shared by the threads could report another's failure.
            std::error_code renameError;
            // The rename is tried only if the write succeeded. The comma then makes its error code
            // the value tested, so either failure lands in this branch.
            if (!picture.WritePng(temp.string()) || (fs::rename(temp, file, renameError), renameError)) {
                std::lock_guard lock(errMutex);
                std::cerr << "artgen: could not write " << file.string() << "\n";
                ++failures;
                continue;
            }
            if (!jobs[i].sidecar.empty()) {
                fs::path sheet = out / (jobs[i].path + ".sheet.json");
                std::ofstream(sheet, std::ios::trunc) << jobs[i].sidecar;
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, which max lifts to 1; a
    // machine with 32 threads is held to 16.
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // The workers use locals of main by reference, and failures is final only once all of them
    // have ended.
    for (auto& t : pool) t.join();

    // Remove pictures an earlier run drew for names that are gone; only files we listed.
    fs::path listFile = out / ".artgen-files";
    std::set<std::string> produced;
    // Built from the jobs and not from what was written, so an older picture stays in place when
    // redrawing it failed.
    for (const Job& job : jobs) {
        produced.insert(job.path + ".png");
        if (!job.sidecar.empty()) produced.insert(job.path + ".sheet.json");
    }
    // The old list has to be read before it is overwritten below. A run without a source lists
    // only the fixed pictures and so removes the wrestlers' and promotions' pictures of earlier
    // runs.
    for (const std::string& old : ReadList(listFile)) {
        // Entries with ".." could point outside the output folder, and joining an absolute path to
        // out would drop out altogether. The empty test has to come before old[0].
        if (produced.count(old) || old.find("..") != std::string::npos || old.empty() || old[0] == '/') continue;
        fs::remove(out / old, ec);
    }
    {
        std::ofstream list(listFile, std::ios::trunc);
        for (const std::string& p : produced) list << p << "\n";
    }

    if (failures > 0) return 1;
    // Written only when every picture succeeded, so a build step that depends on the stamp does
    // not take a failed run for a finished one.
    if (!stamp.empty()) {
        std::ofstream(stamp, std::ios::trunc) << jobs.size() << " pictures\n";
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << "artgen: " << jobs.size() << " pictures in " << ms << " ms\n";
    return 0;
}
