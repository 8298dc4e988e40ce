#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Json.h"

class ItemWardrobeData;
namespace engine {
class Sprite;
}

// The wardrobe catalogue: every outfit and mask the shop sells, the hair styles and beards that
// are always there, the default outfit and the bare bodies per sex and skin colour. One
// scene-wide instance. Items are shared: the player's wardrobe and worn slots hold these same
// objects, so a flag set here is seen everywhere.
class WardrobeDataManager : public engine::Component {
public:
    static inline WardrobeDataManager* instance = nullptr;

    // Where the catalogue document lives (resource path, no extension).
    static constexpr const char* CatalogueDocument = "Wardrobe/WardrobeInfo";

    using ItemList = std::vector<std::shared_ptr<ItemWardrobeData>>;

    // One sex and skin colour's bare body, full and upper body.
    struct SkinSprites {
        std::shared_ptr<engine::Sprite> fullBody;
        std::shared_ptr<engine::Sprite> upperBody;
    };

    ItemList _allOutfit;  // Fullbody and Cloak
    ItemList _allMask;
    ItemList _allMaleHair;
    ItemList _allFeMaleHair;
    ItemList _allMaleBeard;
    ItemList _allFeMaleBeard;
    std::shared_ptr<ItemWardrobeData> _defaultOutfit;
    // One entry per skin colour, European, Asian, Black.
    std::vector<SkinSprites> _skinMaleSprites;
    std::vector<SkinSprites> _skinFeMaleSprites;

    const std::shared_ptr<ItemWardrobeData>& DefaultOutfit() const { return _defaultOutfit; }

    // Fills the catalogue from the document's form (see docs/DATA.md, "Wardrobe"); replaces
    // what was there. Bad entries are skipped and logged. Linear in the number of items.
    void LoadCatalogue(const engine::json::Json& document);
    // The document at CatalogueDocument; false (catalogue left as it was) when it is missing.
    bool LoadCatalogueDocument();
    // Loads the bare-body pictures of both sexes (every skin colour).
    void LoadSkinSprites();

    // Board gear (competition and one-on-one) by the server clock's month: hidden in its own
    // month and the next; later in the year it sells for its after-price with its after-bonus
    // and sorts third; earlier it is hidden too. Every other item sorts second.
    void ProcessLeaderboardItems();
    void ProcessLeaderboardItemsForMonth(int p_month);

    // A saved wardrobe (name, worn): every outfit and mask becomes not bought and not worn, then
    // each one the save names (its first entry) is bought, worn as saved and added to the given
    // list when not already there. Unknown names are skipped. Linear in catalogue plus save.
    void LoadPlayerData(const std::vector<std::pair<std::string, bool>>& p_gears, ItemList& p_wardrobe);

    // The first outfit, then mask, of that name; null when none.
    std::shared_ptr<ItemWardrobeData> GetItemByName(std::string_view p_itemName) const;
    std::shared_ptr<ItemWardrobeData> GetMaleHairByName(std::string_view p_name) const;
    std::shared_ptr<ItemWardrobeData> GetFeMaleHairByName(std::string_view p_name) const;
    std::shared_ptr<ItemWardrobeData> GetMaleBeardByName(std::string_view p_name) const;
    std::shared_ptr<ItemWardrobeData> GetFeMaleBeardByName(std::string_view p_name) const;
    std::shared_ptr<ItemWardrobeData> GetHairByName(std::string_view p_name, Enums::Sex sex) const;
    std::shared_ptr<ItemWardrobeData> GetBeardByName(std::string_view p_name, Enums::Sex sex) const;

    // Every outfit and mask by cost, lowest first; equal costs keep catalogue order.
    ItemList GetAllShopOutfitAndMaskUseCash() const;
    // That list ordered by item name.
    ItemList GetAllMaleHair() const;
    ItemList GetAllFeMaleHair() const;
    ItemList GetAllMaleBeard() const;
    ItemList GetAllFeMaleBeard() const;
    const ItemList& HairOf(Enums::Sex sex) const { return sex == Enums::Sex::Female ? _allFeMaleHair : _allMaleHair; }
    const ItemList& BeardsOf(Enums::Sex sex) const { return sex == Enums::Sex::Female ? _allFeMaleBeard : _allMaleBeard; }

    // The bare body of that sex in the live player's skin colour (the pictures are loaded at the
    // first ask); empty sprites when the list has no entry for it.
    SkinSprites GetMaleSkinSprites();
    SkinSprites GetFeMaleSkinSprites();
    SkinSprites GetSkinSprites(Enums::Sex sex);

    // A new game: nothing bought. Worn flags and the other lists stay as they are.
    void ResetAllWardrobeData();

protected:
    void Awake() override;
    void OnDestroy() override;

};
