/*
 * Starts both tutorial rewards from built-in amounts, lets a JSON document override them field by
 * field, and copies the result into the level progression data. Load fetches the text and hands it
 * to FromText. Both return the built-in pair when there is nothing usable to read, so a caller
 * needs no error path of its own.
 */
#include "tutorial/TutorialRewards.h"

#include <algorithm>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
using Perks = LevelProgressionDataManager::LevelUpPerks;

Perks Make(int money, int miles, int contract, int manager, int referee) {
    Perks p;
    p.money = money, p.miles = miles, p.contract = contract, p.manager = manager, p.referee = referee;
    p.inventoryPosition = Enums::InventoryPosition::OPENER;
    return p;
}

// p arrives holding the built-in reward, so a block that is not an object leaves it whole. Amounts
// are limited at the end: a money of -50 becomes 0.
void ReadPerks(const engine::json::Json& j, Perks& p) {
    if (!j.is_object()) return;
    using engine::json::Read;
    Read(j, "money", p.money);
    Read(j, "miles", p.miles);
    Read(j, "contract", p.contract);
    Read(j, "manager", p.manager);
    Read(j, "referee", p.referee);
    std::string position;
    if (Read(j, "inventoryPosition", position)) {
        static const char* names[] = {"OPENER", "LOWER_CARD", "MID_CARD", "UPPER_CARD", "MAIN_EVENT", "CHAMPION", "NONE"};
        // The index is cast straight to the enum, so the table must stay in step with the enum's
        // values: "MID_CARD" at index 2 becomes value 2. An unknown name matches nothing and keeps
        // the position p had.
        for (int i = 0; i < 7; ++i)
            if (position == names[i]) p.inventoryPosition = static_cast<Enums::InventoryPosition>(i);
    }
    // A reward never takes anything away, and stays far from the ends of an int.
    for (int* v : {&p.money, &p.miles, &p.contract, &p.manager, &p.referee}) *v = std::clamp(*v, 0, 1'000'000'000);
}
}  // namespace

Perks TutorialRewards::BuiltInInitial() { return Make(1500, 400, 3, 2, 2); }
Perks TutorialRewards::BuiltInTutorial() { return Make(1000, 200, 2, 1, 1); }

TutorialRewards TutorialRewards::Load() {
    auto text = engine::Resources::LoadText(TuningDocument);
    if (!text) {
        engine::Log::Warning(std::string(TuningDocument) + " could not be loaded; the built-in tutorial rewards are used");
        // Empty braces run the default member initialisers, which are the built-in rewards.
        return {};
    }
    return FromText(*text, TuningDocument);
}

TutorialRewards TutorialRewards::FromText(std::string_view text, std::string_view what) {
    TutorialRewards r;
    auto doc = engine::json::ParseOrNull(text);
    if (!doc || !doc->is_object()) {
        engine::Log::Warning(std::string(what) + " is not a readable JSON object; the built-in tutorial rewards are used");
        return r;
    }
    // The two blocks are independent: a document with only "tutorialReward" keeps the initial
    // reward at 1500 money and 400 miles.
    if (doc->contains("initialReward")) ReadPerks((*doc)["initialReward"], r.initial);
    if (doc->contains("tutorialReward")) ReadPerks((*doc)["tutorialReward"], r.tutorial);
    return r;
}

void TutorialRewards::ApplyTo(LevelProgressionDataManager& levels) const {
    levels._initialReward = initial;
    levels._tutorialReward = tutorial;
}
