/*
 * Holds the wardrobe catalogue read from a JSON document and answers lookups by name, sorted lists
 * and skin pictures from it. Awake claims the single instance, loads the document, then registers
 * callbacks in SaveRecordLinks and StartupSteps, through which saves and new games reach this
 * object; OnDestroy takes them back. Lists and lookups hand out shared pointers to the same items,
 * so bought, used, cost and sorting changes made here show wherever an item is held. Skin pictures
 * load separately, at the first request.
 */
#include "locker/WardrobeDataManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/ItemWardrobeData.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveRecordLinks.h"
#include "shell/startup/StartupSteps.h"

using engine::json::Json;

namespace {

// The picture and save names double as folder names: one path segment, nothing odd.
bool UsableName(const std::string& name) {
    // The two dot names are refused because as a path segment they would mean the current or the
    // parent folder.
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned so that bytes of 0x80 and above, as in UTF-8 letters, pass. As signed
    // values they would be negative and fail the test against 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\') return false;
    return true;
}

// A missing key and a value that is not text both give an empty string, so callers can't tell them
// apart.
std::string StringField(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The fallback covers a missing key and a value of another kind; a number written as text is not
// converted.
template <class T>
T NumberField(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    return it->get<T>();
}

bool BoolField(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// White is the colour when the key is missing, empty or not text.
ui::Color ColorField(const Json& j, const char* key) {
    ui::Color c = ui::Color::White();
    const std::string hex = StringField(j, key);
    if (!hex.empty()) ui::Color::FromHex(hex.c_str(), hex.size(), c);
    return c;
}

// One catalogue entry; null (logged) when it has no usable name.
std::shared_ptr<ItemWardrobeData> ItemFrom(const Json& j, Enums::WardrobeType fallbackType, const char* list) {
    std::string name;
    // An entry may be a bare string, which is just a name, or an object with a "Name" and further
    // fields. Anything else leaves the name empty and is skipped by the check below.
    if (j.is_string()) name = j.get<std::string>();
    else if (j.is_object()) name = StringField(j, "Name");
    if (!UsableName(name)) {
        engine::Log::Warning(std::string("[Wardrobe] an entry of ") + list + " has no usable name and is skipped");
        return nullptr;
    }
    auto item = std::make_shared<ItemWardrobeData>();
    item->itemName = name;
    item->itemType = Enums::ItemType::WARDROBE;
    item->wardrobeType = fallbackType;
    // A bare name ends here with the list's type; its other fields keep the defaults of
    // ItemWardrobeData.
    if (!j.is_object()) return item;

    // The range is checked before the cast, so a number below 0 or above Cloak keeps the type of
    // the list instead of becoming an invalid enum value.
    const int type = NumberField<int>(j, "Type", static_cast<int>(fallbackType));
    if (type >= 0 && type <= static_cast<int>(Enums::WardrobeType::Cloak)) item->wardrobeType = static_cast<Enums::WardrobeType>(type);
    item->itemDescription = StringField(j, "Description");
    item->cost = NumberField<float>(j, "Cost", 0.0f);
    item->bonusOver = NumberField<int>(j, "BonusOver", 0);
    item->shouldShowBeard = BoolField(j, "ShowBeard", true);
    item->leaderboard = BoolField(j, "Leaderboard", false);
    item->multiplayer = BoolField(j, "Multiplayer", false);
    item->usingMonth = NumberField<int>(j, "UsingMonth", 0);
    item->usingCost = NumberField<float>(j, "UsingCost", 0.0f);
    item->afterBonus = NumberField<int>(j, "AfterBonus", 0);
    if (auto colors = j.find("Colors"); colors != j.end() && colors->is_array()) {
        for (const Json& c : *colors) {
            ItemWardrobeData::ColorVariantData variant;
            variant.name = c.is_object() ? StringField(c, "Name") : std::string();
            // A colour variant without a usable name is dropped without a log line, and the item
            // itself stays.
            if (!UsableName(variant.name)) continue;
            variant.mainColor = ColorField(c, "Main");
            variant.secondaryColor = ColorField(c, "Secondary");
            item->possibleColors.push_back(std::move(variant));
        }
    }
    if (auto stats = j.find("Stats"); stats != j.end() && stats->is_array()) {
        for (const Json& s : *stats) {
            if (!s.is_object()) continue;
            // The two vectors are parallel: index i of one belongs to index i of the other. Push
            // to both or to neither; a stat without a name still takes a place, with an empty
            // string.
            item->lstoptionName.push_back(StringField(s, "Name"));
            item->lstoptionValue.push_back(NumberField<int>(s, "Value", 0));
        }
    }
    return item;
}

void ReadList(const Json& document, const char* key, Enums::WardrobeType type, WardrobeDataManager::ItemList& out) {
    // Cleared before the key is looked up, so a document without this list empties it rather than
    // keeping the old entries.
    out.clear();
    auto it = document.find(key);
    if (it == document.end() || !it->is_array()) return;
    out.reserve(it->size());
    // Null results are left out here, which is why LoadCatalogue can use the items of a fresh list
    // without a null check.
    for (const Json& entry : *it)
        if (auto item = ItemFrom(entry, type, key)) out.push_back(std::move(item));
}

// Compares names exactly, including case, and walks the list from the front, so of two items with
// the same name the earlier one is found.
std::shared_ptr<ItemWardrobeData> FirstNamed(const WardrobeDataManager::ItemList& list, std::string_view name) {
    for (const auto& item : list)
        if (item && item->itemName == name) return item;
    return nullptr;
}

// Sorts a copy, so the catalogue order stays as loaded. Names compare byte by byte, which puts
// "Zed" before "abc"; equal names keep their catalogue order.
WardrobeDataManager::ItemList ByName(const WardrobeDataManager::ItemList& list) {
    WardrobeDataManager::ItemList out;
    for (const auto& item : list)
        if (item) out.push_back(item);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->itemName < b->itemName; });
    return out;
}

}  // namespace

void WardrobeDataManager::Awake() {
    // When the claim fails, this object loads nothing and registers nothing, so the links of the
    // first instance stay in force.
    if (!engine::ClaimInstance(instance, this, "Multiple WardrobeDataManager!")) return;
    LoadCatalogueDocument();
    // The callbacks capture this, so they must not outlive the object; OnDestroy clears them. This
    // one starts from an empty list, so the result holds just the items the save names.
    SaveRecordLinks::loadPlayerWardrobe = [this](const std::vector<std::pair<std::string, bool>>& saved) {
        ItemList wardrobe;
        LoadPlayerData(saved, wardrobe);
        return wardrobe;
    };
    SaveRecordLinks::itemByName = [this](const std::string& name) { return GetItemByName(name); };
    SaveRecordLinks::hairByName = [this](const std::string& name, Enums::Sex sex) { return GetHairByName(name, sex); };
    SaveRecordLinks::beardByName = [this](const std::string& name, Enums::Sex sex) { return GetBeardByName(name, sex); };
    SaveRecordLinks::resetAllWardrobe = [this] { ResetAllWardrobeData(); };
    // The board rewards are marked before the wrestlers load; a new game takes every outfit
    // back right after the player record is made afresh.
    StartupSteps::Add(this, {"wardrobe board items", StartupMoment::GameDataLoading, 100, [this] { ProcessLeaderboardItems(); }});
    StartupSteps::Add(this, {"wardrobe", StartupMoment::NewGame, 200, [this] { ResetAllWardrobeData(); }});
}

void WardrobeDataManager::OnDestroy() {
    StartupSteps::RemoveAll(this);
    // Only the instance that set the links may clear them; a duplicate being destroyed must leave
    // them alone. The test has to come before ReleaseInstance, which gives up the claim it relies
    // on.
    if (instance == this) {
        SaveRecordLinks::loadPlayerWardrobe = nullptr;
        SaveRecordLinks::itemByName = nullptr;
        SaveRecordLinks::hairByName = nullptr;
        SaveRecordLinks::beardByName = nullptr;
        SaveRecordLinks::resetAllWardrobe = nullptr;
    }
    engine::ReleaseInstance(instance, this);
}

void WardrobeDataManager::LoadCatalogue(const Json& document) {
    if (!document.is_object()) {
        engine::Log::Warning("[Wardrobe] the catalogue document is not an object; the catalogue stays empty");
        return;
    }
    ReadList(document, "Outfits", Enums::WardrobeType::Fullbody, _allOutfit);
    // Only whole-body gear and cloaks are outfits; masks only masks.
    std::erase_if(_allOutfit, [](const auto& item) {
        return item->wardrobeType != Enums::WardrobeType::Fullbody && item->wardrobeType != Enums::WardrobeType::Cloak;
    });
    ReadList(document, "Masks", Enums::WardrobeType::Mask, _allMask);
    // For masks, hair and beards the list decides: the type is forced back whatever the entry's
    // "Type" said, so these entries are corrected where outfits are removed.
    for (auto& item : _allMask) item->wardrobeType = Enums::WardrobeType::Mask;
    ReadList(document, "MaleHair", Enums::WardrobeType::Hair, _allMaleHair);
    ReadList(document, "FeMaleHair", Enums::WardrobeType::Hair, _allFeMaleHair);
    ReadList(document, "MaleBeards", Enums::WardrobeType::Beard, _allMaleBeard);
    ReadList(document, "FeMaleBeards", Enums::WardrobeType::Beard, _allFeMaleBeard);
    for (ItemList* list : {&_allMaleHair, &_allFeMaleHair})
        for (auto& item : *list) item->wardrobeType = Enums::WardrobeType::Hair;
    for (ItemList* list : {&_allMaleBeard, &_allFeMaleBeard})
        for (auto& item : *list) item->wardrobeType = Enums::WardrobeType::Beard;
    // Reset first, so a document without "DefaultOutfit", or with an unusable one, leaves no
    // default from an earlier load. The default is a separate object and is not added to
    // _allOutfit, so lookups by name and the shop list don't return it.
    _defaultOutfit = nullptr;
    if (auto it = document.find("DefaultOutfit"); it != document.end())
        _defaultOutfit = ItemFrom(*it, Enums::WardrobeType::Fullbody, "DefaultOutfit");
}

bool WardrobeDataManager::LoadCatalogueDocument() {
    // The result is tested before LoadCatalogue runs, so a missing document leaves the present
    // lists untouched.
    auto document = engine::Resources::LoadJson(CatalogueDocument);
    if (!document) {
        engine::Log::Warning("[Wardrobe] no catalogue document; the shop has no gear");
        return false;
    }
    LoadCatalogue(*document);
    return true;
}

void WardrobeDataManager::LoadSkinSprites() {
    // Both lists are emptied first, since the loop appends and a second call would otherwise
    // double the entries.
    _skinMaleSprites.clear();
    _skinFeMaleSprites.clear();
    for (Enums::Sex sex : {Enums::Sex::Male, Enums::Sex::Female}) {
        auto& list = sex == Enums::Sex::Female ? _skinFeMaleSprites : _skinMaleSprites;
        // The order here matters: GetSkinSprites uses the number of the player's skin colour as
        // the index into the list, so this order must match the enum's values.
        for (Enums::SkinColor skin : {Enums::SkinColor::European, Enums::SkinColor::Asian, Enums::SkinColor::Black}) {
            const std::string path = "Wardrobe/" + SexFolderName(sex) + "/Skin/" + EnumToString(skin);
            // One picture resource per sex and skin colour holds both framings, as sub-sprites
            // named "full" and "upper".
            list.push_back({engine::Resources::LoadSubSprite(path, "full"), engine::Resources::LoadSubSprite(path, "upper")});
        }
    }
}

void WardrobeDataManager::ProcessLeaderboardItems() {
    // The server's time is preferred over the device's clock, which is used only when there is no
    // connection manager. Just the month goes on to the next method, so the year plays no part.
    engine::DateTime now = InternetConnectionManager::instance ? InternetConnectionManager::instance->GetServerUtcNowTime()
                                                               : engine::Clock::NowUtc();
    ProcessLeaderboardItemsForMonth(now.Month());
}

void WardrobeDataManager::ProcessLeaderboardItemsForMonth(int p_month) {
    auto process = [p_month](const std::shared_ptr<ItemWardrobeData>& item) {
        if (!item) return;
        // Ordinary gear gets level 2 and keeps its price; the month rules below apply only to
        // items marked for a board.
        if (!(item->leaderboard || item->multiplayer)) {
            item->nSortingLevel = 2;
            return;
        }
        // January follows December.
        const int next = item->usingMonth % 12 + 1;
        if (p_month == item->usingMonth || p_month == next) {
            item->nSortingLevel = 4;  // the boards hand it out these two months
        } else if (p_month > item->usingMonth) {
            // With usingMonth 3, months 3 and 4 give level 4, months 5 to 12 arrive here, and
            // months 1 and 2 fall to the last branch. The cost and bonus are overwritten in the
            // shared item, and running this again writes the same values. The first ones come back
            // only with a fresh load of the catalogue.
            item->cost = item->usingCost;
            item->bonusOver = item->afterBonus;
            item->nSortingLevel = 3;
        } else {
            item->nSortingLevel = 4;
        }
    };
    // Only outfits and masks are processed; hair and beards keep the sorting level they have.
    for (const auto& item : _allOutfit) process(item);
    for (const auto& item : _allMask) process(item);
}

void WardrobeDataManager::LoadPlayerData(const std::vector<std::pair<std::string, bool>>& p_gears, ItemList& p_wardrobe) {
    // The first saved entry of each name wins.
    std::unordered_map<std::string_view, bool> saved;
    saved.reserve(p_gears.size());
    // The keys are views into the strings of p_gears, which must stay alive and unchanged while
    // the map is in use. try_emplace ignores a name already present: of ("A", true) and ("A",
    // false), the first stays and A is worn.
    for (const auto& [name, used] : p_gears) saved.try_emplace(name, used);
    std::unordered_set<const ItemWardrobeData*> owned;
    owned.reserve(p_wardrobe.size() + saved.size());
    // Items already in the caller's list are noted by address, so they are not added a second
    // time.
    for (const auto& item : p_wardrobe) owned.insert(item.get());

    auto apply = [&](const std::shared_ptr<ItemWardrobeData>& item) {
        if (!item) return;
        // Flags are cleared before the lookup, so gear that an earlier save had bought does not
        // stay bought. An item already in p_wardrobe but not named by the save loses its flags and
        // yet stays in the list.
        item->bought = false;
        item->used = false;
        auto it = saved.find(item->itemName);
        if (it == saved.end()) return;
        // insert reports true only for an address not seen before, so the test and the bookkeeping
        // are one step. Items are added in catalogue order, outfits before masks, not in the order
        // of the save.
        if (owned.insert(item.get()).second) p_wardrobe.push_back(item);
        item->bought = true;
        item->used = it->second;
    };
    for (const auto& item : _allOutfit) apply(item);
    for (const auto& item : _allMask) apply(item);
}

// Outfits are searched first, so a mask that shares its name with an outfit is not found here.
// Hair and beards have their own lookups.
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetItemByName(std::string_view p_itemName) const {
    if (auto item = FirstNamed(_allOutfit, p_itemName)) return item;
    return FirstNamed(_allMask, p_itemName);
}
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetMaleHairByName(std::string_view p_name) const {
    return FirstNamed(_allMaleHair, p_name);
}
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetFeMaleHairByName(std::string_view p_name) const {
    return FirstNamed(_allFeMaleHair, p_name);
}
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetMaleBeardByName(std::string_view p_name) const {
    return FirstNamed(_allMaleBeard, p_name);
}
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetFeMaleBeardByName(std::string_view p_name) const {
    return FirstNamed(_allFeMaleBeard, p_name);
}
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetHairByName(std::string_view p_name, Enums::Sex sex) const {
    return FirstNamed(HairOf(sex), p_name);
}
std::shared_ptr<ItemWardrobeData> WardrobeDataManager::GetBeardByName(std::string_view p_name, Enums::Sex sex) const {
    return FirstNamed(BeardsOf(sex), p_name);
}

// Builds a new list on every call, but its pointers lead to the catalogue's own items. The cost is
// the present one, after any month change, and nSortingLevel is not considered, so board gear is
// in the list too.
WardrobeDataManager::ItemList WardrobeDataManager::GetAllShopOutfitAndMaskUseCash() const {
    ItemList out;
    out.reserve(_allOutfit.size() + _allMask.size());
    for (const auto& item : _allOutfit)
        if (item) out.push_back(item);
    for (const auto& item : _allMask)
        if (item) out.push_back(item);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->cost < b->cost; });
    return out;
}

WardrobeDataManager::ItemList WardrobeDataManager::GetAllMaleHair() const { return ByName(_allMaleHair); }
WardrobeDataManager::ItemList WardrobeDataManager::GetAllFeMaleHair() const { return ByName(_allFeMaleHair); }
WardrobeDataManager::ItemList WardrobeDataManager::GetAllMaleBeard() const { return ByName(_allMaleBeard); }
WardrobeDataManager::ItemList WardrobeDataManager::GetAllFeMaleBeard() const { return ByName(_allFeMaleBeard); }

WardrobeDataManager::SkinSprites WardrobeDataManager::GetSkinSprites(Enums::Sex sex) {
    // Loads on first use, which is why this method can't be const. Loading fills three entries per
    // sex whatever the pictures turn out to be, so the lists are not empty afterwards and the load
    // isn't repeated.
    if ((sex == Enums::Sex::Female ? _skinFeMaleSprites : _skinMaleSprites).empty())
        LoadSkinSprites();
    const auto& list = sex == Enums::Sex::Female ? _skinFeMaleSprites : _skinMaleSprites;
    const PlayerDataManager* players = PlayerDataManager::instance;
    // Without a live player the first entry is used, the European one.
    const int skin = players && players->playerData ? static_cast<int>(players->playerData->playerSkinColor) : 0;
    // A skin number outside the list gives two null sprites instead of reading past the end.
    if (skin < 0 || skin >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(skin)];
}
WardrobeDataManager::SkinSprites WardrobeDataManager::GetMaleSkinSprites() { return GetSkinSprites(Enums::Sex::Male); }
WardrobeDataManager::SkinSprites WardrobeDataManager::GetFeMaleSkinSprites() { return GetSkinSprites(Enums::Sex::Female); }

// Clears only the flags in the catalogue; a player's wardrobe list that holds these items is not
// emptied here.
void WardrobeDataManager::ResetAllWardrobeData() {
    for (const auto& item : _allOutfit)
        if (item) item->bought = false;
    for (const auto& item : _allMask)
        if (item) item->bought = false;
}
