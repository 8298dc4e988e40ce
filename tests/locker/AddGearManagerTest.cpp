/*
 * Runs a table of dates through AddGearManager::GuestOn and checks each guest found against the
 * wardrobe catalogue and the sprite resources. It then asks the pop-up itself to show a guest,
 * once on a day without one and once in German. All components live in one scene, which is started
 * before any of them is queried.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ItemWardrobeData.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "locker/AddGearManager.h"
#include "locker/WardrobeDataManager.h"
#include "shell/language/LanguageDataManager.h"

namespace {

TEST(AddGearManager, EachGuestHasItsWindowItsOutfitAndItsPicture) {
    struct Case {
        int month, day;
        const char* guest;  // empty: no guest
    };
    // Rows sit on both sides of a window's end: 1 and 4 November give the same guest and 5
    // November none, while April's guest is gone on the 2nd.
    const Case cases[] = {
        {4, 1, "Rook Calloway"}, {4, 2, ""},  {5, 1, "Marisol Vance"}, {5, 2, ""},
        {11, 1, "Brannoch Hale"}, {11, 4, "Brannoch Hale"}, {11, 5, ""},
        {12, 3, "Sigrun Ashby"}, {1, 2, "Teodor Krail"}, {2, 4, "Juniper Sol"}, {2, 5, ""},
        {3, 1, ""}, {6, 1, ""},
    };
    engine::Log::SetPrinting(false);
    engine::Scene scene;
    auto* services = scene.CreateObject("Services");
    auto* texts = services->AddComponent<LanguageDataManager>();
    auto* wardrobe = services->AddComponent<WardrobeDataManager>();
    auto* popUp = scene.CreateObject("NewGear")->AddComponent<AddGearManager>();
    scene.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.day << "/" << c.month);
        const engine::DateTime date(2027, c.month, c.day);
        const auto guest = AddGearManager::GuestOn(date);
        // The assertion stops the test on a mismatch, so the optional is read below only when it
        // holds a guest.
        ASSERT_EQ(guest.has_value(), c.guest[0] != 0);
        if (!guest) continue;
        EXPECT_EQ(guest->name, c.guest);
        EXPECT_EQ(guest->month, c.month);
        auto outfit = wardrobe->GetItemByName(guest->name);
        ASSERT_TRUE(outfit) << "the guest's outfit is in the catalogue";
        EXPECT_TRUE(outfit->leaderboard);
        EXPECT_EQ(outfit->usingMonth, c.month);
        EXPECT_TRUE(engine::Resources::HasSprite("NewGear/" + guest->name));
    }

    // Emptied first, so that a name written by the refused call would be noticed.
    popUp->shownName.clear();
    EXPECT_FALSE(popUp->ShowGuestFor(engine::DateTime(2027, 11, 5)));
    EXPECT_TRUE(popUp->shownName.empty()) << "outside every window nothing changes";
    texts->SetLanguage(Enums::Lang::Deutsch);
    ASSERT_TRUE(popUp->ShowGuestFor(engine::DateTime(2027, 1, 2)));
    EXPECT_EQ(popUp->shownName, "Teodor Krail");
    EXPECT_NE(popUp->shownDescription.find("Januar"), std::string::npos) << popUp->shownDescription;
    EXPECT_EQ(popUp->shownDescription.find("mth"), std::string::npos);
    engine::Log::SetPrinting(true);
}

}  // namespace
