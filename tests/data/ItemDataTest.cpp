/*
 * Applies items to a player record and checks what changes, then checks how wardrobe gear finds
 * its chosen colour and its pictures. ItemDataTest sets up a player with known amounts, calls
 * Bought and compares snapshots from before and after, with the money sound replaced by a counter.
 * ColorSelectionTest adds an in-memory preference store and a temporary resource folder, because
 * the colour index is read from preferences and the pictures from disk. Both replace program-wide
 * hooks in SetUp, after the base fixture is ready, and put them back in TearDown before the base
 * is taken down.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "DataSceneFixture.h"
#include "data/ColorSelectionUtils.h"
#include "data/ItemBoostsAirmilesData.h"
#include "data/ItemBoostsContractData.h"
#include "data/ItemBoostsManagerData.h"
#include "data/ItemBoostsMilesData.h"
#include "data/ItemBoostsRefereeData.h"
#include "data/ItemBundleData.h"
#include "data/ItemCashData.h"
#include "data/ItemLevelupData.h"
#include "data/ItemOverData.h"
#include "data/ItemTicketData.h"
#include "data/ItemWardrobeData.h"
#include "data/PromotionData.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Resources.h"

namespace {

using Pos = Enums::InventoryPosition;
using Snapshot = std::map<std::string, int64_t>;

// Builds an item of kind T with the two fields the boost kinds read. Kinds that ignore the
// position, such as cash or miles, can leave it at the default.
template <class T>
std::shared_ptr<T> Item(int quantity, Pos position = Pos::OPENER) {
    auto item = std::make_shared<T>();
    item->quantity = quantity;
    item->inventoryPosition = position;
    return item;
}

// The name is more than a label: the colour preference key and the picture folders are built from
// it.
std::shared_ptr<ItemWardrobeData> Gear(const char* name, int bonusOver,
                                       Enums::WardrobeType type = Enums::WardrobeType::Fullbody) {
    auto item = std::make_shared<ItemWardrobeData>();
    item->itemName = name;
    item->bonusOver = bonusOver;
    item->wardrobeType = type;
    return item;
}

class ItemDataTest : public DataSceneFixture {
protected:
    // The base SetUp comes first because FreshPlayer writes into the players service it provides.
    // The level table must also be in place before FreshPlayer works out the over needed for the
    // next level.
    void SetUp() override {
        DataSceneFixture::SetUp();
        // The lambda holds this fixture's address, so TearDown must put the default back before
        // the fixture is destroyed.
        ItemData::PlayMoneySFX = [this] { ++moneySounds; };
        // Level n ends at n x 100 over, which keeps the sums in the cases easy to follow.
        SetLevelTable({100, 200, 300, 400, 500, 600});
        FreshPlayer();
    }
    void TearDown() override {
        ItemData::PlayMoneySFX = &ItemData::PlayMoneyThroughEffects;
        DataSceneFixture::TearDown();
    }

    // Level 1 (0 of 100 over), some of everything.
    void FreshPlayer() {
        // The whole record is replaced rather than reset field by field, so wardrobe pieces and
        // level-up flags from an earlier case cannot leak into the next.
        players->playerData = std::make_shared<PlayerData>();
        PlayerData& p = player();
        p.level = 1;
        // level is written directly above, which does not refresh the over needed for the next
        // level; this call does.
        p.AvaliateNextLevelOver();
        p.SetOver(0);
        p.money(1000);
        p.miles(10);
        p.tickets(1);
        for (PlayerData::Inventory* inv : p.AllInventories()) {
            inv->Contract(4);
            inv->Manager(4);
            inv->Referee(4);
        }
        // Cleared last, so that nothing done while filling the record counts as a sound.
        moneySounds = 0;
    }

    // Flattens the player into named numbers, 7 general ones and 3 for each of the 6 inventories,
    // so that one loop can compare them all. The values are 64 bits wide, so subtracting two int
    // amounts cannot overflow.
    Snapshot Take() {
        PlayerData& p = player();
        Snapshot s{{"money", p.money()},   {"miles", p.miles()}, {"tickets", p.tickets()},
                   {"over", p.Over()},     {"level", p.level},   {"wardrobe", static_cast<int64_t>(p.wardrobe.size())},
                   {"sounds", moneySounds}};
        // The names are matched to AllInventories by index, so they must keep its order and its
        // length; a seventh inventory would read past this array.
        const char* names[] = {"opener", "lower", "mid", "upper", "main", "champion"};
        const auto all = p.AllInventories();
        for (size_t i = 0; i < all.size(); ++i) {
            s[std::string(names[i]) + ".contract"] = all[i]->Contract();
            s[std::string(names[i]) + ".manager"] = all[i]->Manager();
            s[std::string(names[i]) + ".referee"] = all[i]->Referee();
        }
        return s;
    }

    int moneySounds = 0;
};

// Every kind of item, applied to a player record: what changes, and that nothing else does.
TEST_F(ItemDataTest, EveryKindAppliesItselfToThePlayer) {
    // changes lists just the amounts that should move, as differences; an amount left out must
    // stay as it was. make is a function, so the item is built after the player has been renewed.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ItemData>()> make;
        Snapshot changes;
    };
    // Negative quantities show the floor at zero: 4 referees less 10 leave 0, a change of -4, and
    // 1000 money less 5000 a change of -1000. Level-up items move over to the threshold they pass,
    // so three levels from level 1 end on the 300 that closes level 3.
    const std::vector<Case> cases = {
        {"contract boosts", [] { return Item<ItemBoostsContractData>(3, Pos::MID_CARD); }, {{"mid.contract", 3}}},
        {"manager boosts", [] { return Item<ItemBoostsManagerData>(2, Pos::CHAMPION); }, {{"champion.manager", 2}}},
        {"referee boosts", [] { return Item<ItemBoostsRefereeData>(1, Pos::OPENER); }, {{"opener.referee", 1}}},
        {"main event boosts", [] { return Item<ItemBoostsContractData>(5, Pos::MAIN_EVENT); }, {{"main.contract", 5}}},
        {"boosts for no position", [] { return Item<ItemBoostsManagerData>(5, Pos::NONE); }, {}},
        {"negative boosts stop at 0", [] { return Item<ItemBoostsRefereeData>(-10, Pos::UPPER_CARD); },
         {{"upper.referee", -4}}},
        {"miles", [] { return Item<ItemBoostsMilesData>(3); }, {{"miles", 3}}},
        {"aeroplane", [] { return Item<ItemBoostsAirmilesData>(3); }, {{"miles", 3000}}},
        {"cash", [] { return Item<ItemCashData>(250); }, {{"money", 250}, {"sounds", 1}}},
        {"tickets", [] { return Item<ItemTicketData>(2); }, {{"tickets", 2}, {"sounds", 1}}},
        {"negative cash stops at 0", [] { return Item<ItemCashData>(-5000); }, {{"money", -1000}, {"sounds", 1}}},
        {"over",
         [] {
             auto item = Item<ItemOverData>(0);
             item->over = 40;
             return item;
         },
         {{"over", 40}}},
        {"over through a level",
         [] {
             // 150 passes the 100 of level 1 but not the 200 of level 2, so one level is gained.
             // Over is a running total that does not restart at a level, so it rises by the full
             // 150.
             auto item = Item<ItemOverData>(0);
             item->over = 150;
             return item;
         },
         {{"over", 150}, {"level", 1}}},
        {"one level", [] { return Item<ItemLevelupData>(1); }, {{"over", 100}, {"level", 1}}},
        {"three levels", [] { return Item<ItemLevelupData>(3); }, {{"over", 300}, {"level", 3}}},
        {"wardrobe gear", [] { return Gear("Tidewater Jacket", 30); }, {{"wardrobe", 1}, {"over", 30}}},
        {"bundle",
         [] {
             // The null entry must be stepped over and the parts after it still applied. Only the
             // cash makes a sound; the bundle adds none of its own.
             auto bundle = Item<ItemBundleData>(0);
             bundle->bundleItens = {Item<ItemCashData>(100), nullptr, Gear("Ember Mask", 20, Enums::WardrobeType::Mask),
                                    Item<ItemBoostsMilesData>(7)};
             return bundle;
         },
         {{"money", 100}, {"sounds", 1}, {"wardrobe", 1}, {"over", 20}, {"miles", 7}}},
        {"empty bundle", [] { return Item<ItemBundleData>(0); }, {}},
        {"plain item", [] { return std::make_shared<ItemData>(); }, {}},
    };
    for (const Case& c : cases) {
        FreshPlayer();
        const Snapshot before = Take();
        c.make()->Bought();
        const Snapshot after = Take();
        // Walking the snapshot instead of the expected changes is what catches side effects. A key
        // in changes has to be spelt as in Take, because one that matches nothing is never looked
        // up.
        for (const auto& [key, value] : before) {
            const auto expected = c.changes.count(key) ? c.changes.at(key) : 0;
            EXPECT_EQ(after.at(key) - value, expected) << c.what << ": " << key;
        }
    }
}

TEST_F(ItemDataTest, CountsStopAtTheLargestNumber) {
    // Only 10 miles are left below the limit, and five aeroplanes bring 5000, so a plain addition
    // would overflow.
    player().miles(std::numeric_limits<int>::max() - 10);
    Item<ItemBoostsAirmilesData>(5)->Bought();
    EXPECT_EQ(player().miles(), std::numeric_limits<int>::max());
    player().money(std::numeric_limits<int>::max());
    Item<ItemCashData>(1)->Bought();
    EXPECT_EQ(player().money(), std::numeric_limits<int>::max());
}

TEST_F(ItemDataTest, WithoutAPlayerNothingHappens) {
    // With no player record the sound counter is the one thing left to observe, and it shows that
    // Bought stops before the money sound too.
    players->playerData.reset();
    Item<ItemCashData>(10)->Bought();
    Item<ItemLevelupData>(2)->Bought();
    Gear("Lone Cape", 5)->Bought();
    EXPECT_EQ(moneySounds, 0);

    // Without an effects service the money sound is silence.
    FreshPlayer();
    ItemData::PlayMoneySFX = &ItemData::PlayMoneyThroughEffects;
    // A ticket is used because it plays the money sound. The count still goes from 1 to 2 with
    // nothing there to play it.
    Item<ItemTicketData>(1)->Bought();
    EXPECT_EQ(player().tickets(), 2);
}

// Two levels bought at once are reported as two, with both levels' perks.
TEST_F(ItemDataTest, LevelUpItemReportsEveryLevelAndEveryPerk) {
    // Perks and promotions are put in place before the purchase, because Bought grants the perks
    // and runs the unlock check itself.
    LevelProgressionDataManager::LevelUpPerks perk2;
    perk2.level = 2;
    perk2.money = 50;
    LevelProgressionDataManager::LevelUpPerks perk3;
    perk3.level = 3;
    perk3.miles = 7;
    perk3.manager = 2;
    perk3.inventoryPosition = Pos::LOWER_CARD;
    levels->_levelupPerksList = {perk2, perk3};

    auto atTwo = std::make_shared<PromotionData>();
    atTwo->promotionName = "Two";
    atTwo->promotionUnlockLevel = 2;
    auto atThree = std::make_shared<PromotionData>();
    atThree->promotionName = "Three";
    atThree->promotionUnlockLevel = 3;
    promotions->_allPromotionData = {atTwo, atThree};

    player().SetOver(25);  // a quarter of the way through level 1
    Item<ItemLevelupData>(2)->Bought();
    PlayerData& p = player();
    EXPECT_EQ(p.level, 3);
    // The item lifts over to the 200 that closes level 2, not by a fixed amount, so the 25 already
    // earned is not added on top.
    EXPECT_EQ(p.Over(), 200);
    EXPECT_TRUE(p.hasLeveledUp);
    EXPECT_EQ(p.levelUpQuantity, 2);
    EXPECT_FLOAT_EQ(p.oldOverLevelRatio, 0.25f);
    // That is the remaining 0.75 of level 1 plus the whole of level 2.
    EXPECT_FLOAT_EQ(p.overPercentageChanged, 1.75f);  // from 0.25 of level 1 to the start of level 3
    EXPECT_TRUE(levels->GotPerks());
    ASSERT_EQ(levels->PerksAcquired().size(), 2u);
    EXPECT_EQ(levels->PerksAcquired()[0].level, 2);
    EXPECT_EQ(levels->PerksAcquired()[1].level, 3);
    // The perks come on top of the starting amounts: 1000 + 50 money, 10 + 7 miles, and 4 + 2
    // managers in the lower card inventory alone.
    EXPECT_EQ(p.money(), 1050);
    EXPECT_EQ(p.miles(), 17);
    EXPECT_EQ(p.inventoryLowerCard.Manager(), 6);
    // The unlock check ran once, after both levels: it reports both promotions.
    EXPECT_EQ(promotions->GetPromotionsNewUnlocked().size(), 2u);

    // At the end of the level scale there is nothing to reach: over is not pushed to the cap.
    p.level = 30000;  // past the table each level needs level x 100000, beyond any int
    p.AvaliateNextLevelOver();
    // 30000 x 100000 is 3,000,000,000, above the int limit of 2,147,483,647, so the threshold is
    // held at that limit. The item takes this as the end of the scale and leaves both over and
    // level alone.
    ASSERT_EQ(p.OverToNextLevel(), std::numeric_limits<int>::max());
    p.SetOver(5000);
    Item<ItemLevelupData>(2)->Bought();
    EXPECT_EQ(p.Over(), 5000);
    EXPECT_EQ(p.level, 30000);
}

TEST_F(ItemDataTest, WardrobeGearPaysItsBonusOnlyOnFirstOwnership) {
    auto jacket = Gear("Tidewater Jacket", 30);
    jacket->Bought();
    // The second purchase finds the piece already owned: no second wardrobe entry, and over stays
    // at 30 instead of 60.
    jacket->Bought();
    EXPECT_EQ(player().wardrobe.size(), 1u);
    EXPECT_EQ(player().Over(), 30);
    EXPECT_TRUE(jacket->bought);

    // This path adds the piece and marks it bought like a purchase, but pays none of its 50 over.
    auto restored = Gear("Saltmarsh Boots", 50);
    restored->BoughtWithoutBonus();
    EXPECT_EQ(player().wardrobe.size(), 2u);
    EXPECT_EQ(player().Over(), 30);
    EXPECT_TRUE(restored->bought);

    // A bundle holding itself opens once.
    auto bundle = Item<ItemBundleData>(0);
    // Opening the inner reference again would recurse without end. The cash before it is paid
    // once, 1000 + 5, with one sound.
    bundle->bundleItens = {Item<ItemCashData>(5), bundle};
    bundle->Bought();
    EXPECT_EQ(player().money(), 1005);
    EXPECT_EQ(moneySounds, 1);
    bundle->bundleItens.clear();  // break the cycle so the test does not leak it
}

class ColorSelectionTest : public DataSceneFixture {
protected:
    void SetUp() override {
        DataSceneFixture::SetUp();
        // Preferences is handed the address of a fixture member, so TearDown sets it back to null
        // before the store is destroyed.
        engine::Preferences::SetCurrent(&store);
        std::random_device rd;
        // The random suffix keeps test runs on the same machine out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("tolvaro_items_" + std::to_string(rd()) + std::to_string(rd()));
        engine::Resources::SetRoots({root});
        cape = Gear("Storm Cape", 0, Enums::WardrobeType::Cloak);
        // Index 0 is Red, 1 Blue and 2 Gold. The text is also the name of the folder that holds
        // the pictures in that colour.
        cape->possibleColors = {{ui::Color::White(), ui::Color::Black(), "Red"},
                                {ui::Color::Black(), ui::Color::White(), "Blue"},
                                {ui::Color::White(), ui::Color::White(), "Gold"}};
    }
    void TearDown() override {
        engine::Resources::ResetRoots();
        engine::Preferences::SetCurrent(nullptr);
        std::error_code ec;
        // The overload with an error code does not throw, and a test that wrote no picture has no
        // folder to remove, which is no error either.
        std::filesystem::remove_all(root, ec);
        DataSceneFixture::TearDown();
    }
    // Writes a picture of one pixel with four channels, creating the folders on the way. The
    // ASSERT leaves only this helper, so after a failed write the calling test goes on.
    void Png(const std::string& relative) {
        const auto file = root / (relative + ".png");
        std::filesystem::create_directories(file.parent_path());
        const std::uint8_t pixels[4] = {1, 2, 3, 255};
        ASSERT_TRUE(stbi_write_png(file.string().c_str(), 1, 1, 4, pixels, 4));
    }

    engine::MemoryPreferenceStore store;
    std::filesystem::path root;
    std::shared_ptr<ItemWardrobeData> cape;
};

TEST_F(ColorSelectionTest, ChoiceIsStoredUnderTheItemName) {
    EXPECT_EQ(ColorSelectionUtils::GetPreferenceKey(*cape), "WardrobeDataKeyStorm Cape");
    EXPECT_EQ(ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(*cape), 0);  // nothing stored
    ColorSelectionUtils::SetWardrobeItemSelectedColorIndex(*cape, 2);
    EXPECT_EQ(store.GetInt("WardrobeDataKeyStorm Cape"), 2);
    EXPECT_EQ(ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(*cape), 2);
    EXPECT_EQ(cape->SelectedColorIndex(), 2);

    // A picked colour not yet stored wins while it is marked as picked.
    cape->wasColorModified = true;
    // The stored choice is still 2 here; the flag alone decides that the picked 1 is used.
    cape->modifiedIndex = 1;
    EXPECT_EQ(cape->SelectedColorIndex(), 1);
}

// Stored or picked numbers that name no variant (a hand-edited store, a shorter variant list
// in a new version) mean the first colour; nothing reads past the list.
TEST_F(ColorSelectionTest, IndicesThatNameNoVariantMeanTheFirstColour) {
    // With three variants, 0 to 2 are valid. 3 is the first index past the end, and the two int
    // limits would expose a check that does arithmetic on the index.
    for (int bad : {-1, -7, 3, 5, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        store.SetInt("WardrobeDataKeyStorm Cape", bad);
        // Cleared before the stored number is checked. Left set from the round before, the picked
        // index would win and hide it.
        cape->wasColorModified = false;
        EXPECT_EQ(ColorSelectionUtils::GetWardrobeItemSelectedColorIndex(*cape), 0) << bad;
        EXPECT_EQ(cape->SelectedColorIndex(), 0) << bad;
        cape->wasColorModified = true;
        cape->modifiedIndex = bad;
        EXPECT_EQ(cape->SelectedColorIndex(), 0) << bad;
    }
    ColorSelectionUtils::SetWardrobeItemSelectedColorIndex(*cape, -3);
    // The fallback of 99 shows that a 0 was really written: the bad index is corrected on the way
    // in as well as when it is read.
    EXPECT_EQ(store.GetInt("WardrobeDataKeyStorm Cape", 99), 0);

    auto plain = Gear("Plain Trunks", 0);
    EXPECT_EQ(plain->SelectedColorIndex(), -1);  // no variants at all
}

TEST_F(ColorSelectionTest, PicturesComeInTheChosenColourElseUncoloured) {
    // A cloak's pictures live in the full-body folder.
    Png("Wardrobe/Male/Fullbody/Storm Cape/Blue/full");
    Png("Wardrobe/Male/Fullbody/Storm Cape/Red/full");
    Png("Wardrobe/Male/Fullbody/Storm Cape/upper");
    Png("Character Animation Sprites/FeMale/Fullbody/Storm Cape/Blue/Asian");
    Png("Character Animation Sprites/Male/Fullbody/Storm Cape/Bottom");
    // The animated full-body picture is looked up by skin colour, which is why the female file
    // above is named Asian.
    player().playerSkinColor = Enums::SkinColor::Asian;

    const auto subSprite = [](const char* path, const char* name) { return engine::Resources::LoadSubSprite(path, name); };
    ColorSelectionUtils::SetWardrobeItemSelectedColorIndex(*cape, 1);
    // Two null pointers would compare equal, so the check below proves nothing until this one
    // holds. Comparing pointers also relies on the loader giving the same sprite for the same
    // path.
    ASSERT_NE(cape->FullbodyMaleSprite(), nullptr);
    EXPECT_EQ(cape->FullbodyMaleSprite(), subSprite("Wardrobe/Male/Fullbody/Storm Cape/Blue", "full"));
    EXPECT_EQ(cape->FullbodyFeMaleAnimatedSprite(),
              engine::Resources::LoadSprite("Character Animation Sprites/FeMale/Fullbody/Storm Cape/Blue/Asian"));
    // Missing in the colour: the uncoloured picture; missing both ways: none.
    EXPECT_EQ(cape->UpperbodyMaleSprite(), subSprite("Wardrobe/Male/Fullbody/Storm Cape", "upper"));
    EXPECT_EQ(cape->FaceBackMaleAnimatedSprite(),
              engine::Resources::LoadSprite("Character Animation Sprites/Male/Fullbody/Storm Cape/Bottom"));
    // The only female file is an animation sprite, and the lookup does not fall back to the male
    // wardrobe picture.
    EXPECT_EQ(cape->FullbodyFeMaleSprite(), nullptr);

    // A stored number past the variants shows the first colour.
    store.SetInt("WardrobeDataKeyStorm Cape", 5);
    // Index 5 turns into 0, so the picture comes from the Red folder and not from the uncoloured
    // one.
    EXPECT_EQ(cape->FullbodyMaleSprite(), subSprite("Wardrobe/Male/Fullbody/Storm Cape/Red", "full"));
}

}  // namespace
