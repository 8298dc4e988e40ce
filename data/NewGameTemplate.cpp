/*
 * Builds the starting state of a career from the tuning document and turns it into player records.
 * Load fetches the text and FromText parses it over a template that already holds the built-in
 * values, so a failure at any stage still yields a usable template. ResetRecord and
 * InitialLiveRecord then each build a fresh PlayerData from it, the first with the full start and
 * the second with little more than tickets.
 */
#include "data/NewGameTemplate.h"

#include <cmath>
#include <limits>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// The order must match the boosts array and the inventory list in ResetRecord, because all three
// are joined by index: 2 is midCard here and inventoryMiddleCard there.
constexpr const char* kPositionKeys[6] = {"opener", "lowerCard", "midCard", "upperCard", "mainEvent", "champion"};

void Warn(std::string_view what, const std::string& rest) {
    engine::Log::Warning("[New game] " + std::string(what) + " " + rest);
}

int Floor(float stat) {
    // Casting NaN or infinity to int is undefined, so those become 0. Floor rounds down, not
    // towards zero: 3.7 gives 3 and -1.5 gives -2.
    if (!std::isfinite(stat)) return 0;
    return static_cast<int>(std::floor(stat));
}

}  // namespace

NewGameTemplate NewGameTemplate::Load() {
    auto text = engine::Resources::LoadText(TuningDocument);
    if (!text) {
        Warn(TuningDocument, "could not be loaded; the built-in new-game values are used");
        return {};
    }
    return FromText(*text, TuningDocument);
}

NewGameTemplate NewGameTemplate::FromText(std::string_view text, std::string_view what) {
    NewGameTemplate t;
    auto doc = engine::json::ParseOrNull(text);
    if (!doc || !doc->is_object()) {
        Warn(what, "is not a readable JSON object; the built-in new-game values are used");
        return t;
    }
    using engine::json::Read;
    const engine::json::Json& d = *doc;
    Read(d, "playerName", t.playerName);
    Read(d, "finisherName", t.finisherName);
    Read(d, "level", t.level);
    Read(d, "over", t.over);
    Read(d, "money", t.money);
    Read(d, "miles", t.miles);
    Read(d, "tickets", t.tickets);
    Read(d, "strength", t.strength);
    Read(d, "technical", t.technical);
    Read(d, "speed", t.speed);
    Read(d, "charisma", t.charisma);
    Read(d, "promotersApproval", t.promotersApproval);
    Read(d, "wrestlersApproval", t.wrestlersApproval);
    Read(d, "fansApproval", t.fansApproval);
    // The iterator stays in scope for the else branch, which tells a boosts key of the wrong type
    // (logged) from an absent one (silent).
    if (auto b = d.find("boosts"); b != d.end() && b->is_object()) {
        for (int i = 0; i < 6; ++i) {
            auto p = b->find(kPositionKeys[i]);
            // An absent position keeps its built-in boosts, so a document without opener still
            // grants 5 contracts, 1 manager and 1 referee.
            if (p == b->end()) continue;
            if (!p->is_object()) {
                Warn(what, std::string("boosts.") + kPositionKeys[i] + " is not an object; the built-in boosts are kept");
                continue;
            }
            Read(*p, "contract", t.boosts[i].contract);
            Read(*p, "manager", t.boosts[i].manager);
            Read(*p, "referee", t.boosts[i].referee);
        }
    } else if (b != d.end()) {
        Warn(what, "boosts is not an object; the built-in boosts are kept");
    }

    // A career starts at level 1 or above; the currencies and boosts never go below 0 (the
    // record's setters see to that), stats stay as written.
    const NewGameTemplate builtIn;
    if (t.level < 1) {
        Warn(what, "level " + std::to_string(t.level) + " is below 1; level " + std::to_string(builtIn.level) + " is used");
        t.level = builtIn.level;
    }
    // A stat that is not finite becomes 0, not the built-in 3.
    for (float* stat : {&t.strength, &t.technical, &t.speed, &t.charisma})
        if (!std::isfinite(*stat)) *stat = 0.0f;
    return t;
}

PlayerData NewGameTemplate::ResetRecord() const {
    PlayerData r;
    r.playerName = playerName;
    r.finisherName = finisherName;
    r.level = level;
    r.SetOver(over);
    r.money(money);
    r.miles(miles);
    r.tickets(tickets);
    r._strength = strength;
    r._technical = technical;
    r._speed = speed;
    r._charisma = charisma;
    // The reset fields take whole numbers while the stats above keep their fraction: a strength of
    // 3.7 is stored as 3.7 with a reset value of 3.
    r.strenghtReset = Floor(strength);
    r.technicalReset = Floor(technical);
    r.speedReset = Floor(speed);
    r.charismaReset = Floor(charisma);
    r._promotersApproval = promotersApproval;
    r._wrestlersApproval = wrestlersApproval;
    r._fansApproval = fansApproval;
    PlayerData::Inventory* inventories[6] = {&r.inventoryOpener,    &r.inventoryLowerCard, &r.inventoryMiddleCard,
                                             &r.inventoryUpperCard, &r.inventoryMainEvent, &r.inventoryChampion};
    for (int i = 0; i < 6; ++i) {
        inventories[i]->Contract(boosts[i].contract);
        inventories[i]->Manager(boosts[i].manager);
        inventories[i]->Referee(boosts[i].referee);
    }
    return r;
}

PlayerData NewGameTemplate::InitialLiveRecord() const {
    // Only tickets, level and over come from the template; money, miles, stats and boosts stay at
    // PlayerData's own defaults.
    PlayerData r;
    r.tickets(tickets);
    r.level = level;
    r.SetOver(over);
    r._overBasePreviousLevel = over;
    // The largest int serves as a threshold out of reach, so with an over of 0 the level spans 0
    // to 2147483647.
    r._overToNextLevel = std::numeric_limits<int>::max();
    return r;
}
